// Fuzz target: the download record file takes any bytes (the deployment puts it in the program
// folder). Loading answers without fault, keeps no text over 259 bytes and finds exactly the
// names it holds; what a save writes loads back to the same records (a second save writes the
// same bytes).
#include <cstdio>
#include <string>

#include "Download/Source/DownloadRecordBook.h"
#include "FuzzScratch.h"
#include "FuzzTarget.h"

namespace {

std::string ReadRecordFile(const std::string& path) {
  std::string bytes;
  if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
    char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
    std::fclose(file);
  }
  return bytes;
}

void CheckRecordOf(const DownloadRecordBook& book, const std::string& name) {
  const DownloadRecord record = book.FindRecord(name);
  if (record.ResName.size() > 259 || record.ResLocation.size() > 259 || record.TargetUrl.size() > 259) {
    __builtin_trap();
  }
  if (book.IsRecordDone(name) ? record.ResName != name : record.ResID != -1) __builtin_trap();
}

}  // namespace

LM_FUZZ_TARGET(download_records) {
  if (size > 65536) return 0;
  const std::string path = lmfuzz::ScratchDir() + "/DownLoadRecord.ini";
  lmfuzz::WriteInput(path, data, size);
  DownloadRecordBook book(path);
  book.LoadRecords();
  for (const char* name : {"", "a", "n", "pkg.7z"}) CheckRecordOf(book, name);
  if (!book.SaveRecords()) __builtin_trap();
  const std::string written = ReadRecordFile(path);
  DownloadRecordBook again(path);
  again.LoadRecords();
  for (const char* name : {"", "a", "n", "pkg.7z"}) {
    if (book.IsRecordDone(name) != again.IsRecordDone(name)) __builtin_trap();
  }
  if (!again.SaveRecords() || ReadRecordFile(path) != written) __builtin_trap();
  return 0;
}
