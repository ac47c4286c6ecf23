// Record-file entry points and key comparators.
#include "ConfigTables/ResTable/RecordFile.h"

#include <cstring>
#include <string>

#include "ConfigTables/ResTable/ResFileOps.h"

namespace {

// Puts fixed return codes over the KELP loader and supplies the key comparators of the binary
// search. loadRecordFile reads the head first, and only when it promises records does readKelpFile
// go through the file by name again. The three comparators share this template and differ only in
// the integer type they read.
template <class T>
int compareLeading(const void* key, const void* record) {
  T k;
  T r;
  // Copied rather than cast, because a byte-packed record may start at an address unsuited to T.
  std::memcpy(&k, key, sizeof k);
  std::memcpy(&r, record, sizeof r);
  return k < r ? -1 : (k > r ? 1 : 0);
}

}  // namespace

int readRecordFileHead(const char* fileName, RecordFileHead* head) {
  if (fileName == nullptr || head == nullptr) return -11;
  *head = RecordFileHead();
  MemFile* file = ResFileOps.open(fileName, "rb");
  if (file == nullptr) return -1;
  const int rc = readKelpHead(file, fileName, head->stResHead, head->iHeadSize);
  ResFileOps.close(file);
  return rc == 0 ? 0 : -2;
}

int checkRecordFileHead(const RecordFileHead* head, int64_t fileSize) {
  if (head == nullptr) return -1;
  return checkKelpHead(head->stResHead, head->iHeadSize, fileSize, "") == 0 ? 0 : -1;
}

int loadRecordFile(std::unique_ptr<char[]>* data, int* dataSize, int* recordSize, const char* fileName,
                   RecordFileHead* head) {
  if (data == nullptr || dataSize == nullptr || recordSize == nullptr || fileName == nullptr || head == nullptr)
    return -11;
  if (readRecordFileHead(fileName, head) != 0) return -2;
  // An empty table is a success without data, so callers must test for a count above 0 before
  // using the outputs.
  if (head->stResHead.iCount < 1) return 0;
  KelpTableData table;
  const int count = readKelpFile(fileName, table);
  // The head promised records, so a count of 0 here is a failure and becomes -2; negative codes
  // pass through unchanged.
  if (count <= 0) return count < 0 ? count : -2;
  *data = std::move(table.data);
  *dataSize = table.dataSize;
  *recordSize = table.unit;
  return count;
}

int compareKey16(const void* key, const void* record) { return compareLeading<int16_t>(key, record); }
int compareKey32(const void* key, const void* record) { return compareLeading<int32_t>(key, record); }
int compareKey64(const void* key, const void* record) { return compareLeading<int64_t>(key, record); }

RecordKeyCompare recordKeyCompareFor(int width) {
  switch (width) {
    case 2: return &compareKey16;
    case 4: return &compareKey32;
    case 8: return &compareKey64;
    // Width 1 ends here too; findSorted then compares the values itself.
    default: return nullptr;
  }
}
