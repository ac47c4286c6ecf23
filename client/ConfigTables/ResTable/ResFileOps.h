// The file operations of the record-table loader, in the shapes of fopen, fclose, fread, fseek
// and ftell: the table ResFileOps, through which the loader makes all its file access, set
// before any code runs to the in-memory operations below. An in-memory file reads the whole
// table file when opened and serves every later read, seek and tell from memory.
#pragma once

#include <cstddef>

// One open in-memory file; callers hold it as an opaque handle.
struct MemFile;

struct ResFileOperations {
  MemFile* (*open)(const char* name, const char* mode);
  int (*close)(MemFile* file);
  size_t (*read)(void* dest, size_t size, size_t count, MemFile* file);
  int (*seek)(MemFile* file, long offset, int origin);
  long (*tell)(MemFile* file);
};

extern ResFileOperations ResFileOps;

// Looks the name up as given, then under the resource folder, then under the document folder's
// "bincfg/", and reads the first file found whole (KelpMemFile). Null when none can be read, or
// for a mode that would write (the file is read-only); nothing is logged for a missing file.
MemFile* MemFileOpen(const char* name, const char* mode);
// Frees the file; 0, also for null.
int MemFileClose(MemFile* file);
// All or nothing: copies size × count bytes from the position and returns count, else (fewer
// bytes left, a product past the size type, no item, no file) copies nothing and returns 0,
// the position kept.
size_t MemFileRead(void* dest, size_t size, size_t count, MemFile* file);
// Moves to the offset from the start (origin 0), the position (1) or the end (2), clamped into
// the file; another origin keeps the position. Returns the new position, never a failure:
// a seek to the start returns 0, which the loader takes for success. -1 for no file.
int MemFileSeek(MemFile* file, long offset, int origin);
// The position, -1 for no file.
long MemFileTell(MemFile* file);
