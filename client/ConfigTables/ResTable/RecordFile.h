// The record-file entry points with their classic return codes, over the KELP loader, and the
// key comparators of the sorted-table search.
#pragma once

#include <cstdint>
#include <memory>

#include "ConfigTables/ResTable/KelpMemFile.h"

// What readRecordFileHead leaves: the head fields and the head's length in the file.
struct RecordFileHead {
  ::stResHead stResHead;
  int iHeadSize = 0;
};

// Loads the records (and what follows them) of a table file. The record count, 0 with nothing
// read and the outputs untouched; -11 a missing output or name; -2 an unreadable head or data;
// -1 no memory for the data; -3 a refused head or relocation list. The data buffer belongs to
// the caller; relocated fields hold offsets into it.
int loadRecordFile(std::unique_ptr<char[]>* data, int* dataSize, int* recordSize, const char* fileName,
                   RecordFileHead* head);
// Clears the head, then reads it: 0; -11 a null argument; -1 the file cannot be opened; -2 a
// short head.
int readRecordFileHead(const char* fileName, RecordFileHead* head);
// 0 when the head fits a file of that size, else -1 (the reason printed on the standard output).
int checkRecordFileHead(const RecordFileHead* head, int64_t fileSize);

// Key first, record second: negative, 0 or positive as the key is below, equal to or above
// the record's leading signed value of that width (compared, never subtracted, so keys far
// apart keep their order).
int compareKey16(const void* key, const void* record);
int compareKey32(const void* key, const void* record);
int compareKey64(const void* key, const void* record);

using RecordKeyCompare = int (*)(const void*, const void*);
// The comparator of a key width of 2, 4 or 8 bytes; null for another width.
RecordKeyCompare recordKeyCompareFor(int width);
