// In-memory files over KelpMemFile, and the loader's operations table.
#include "ConfigTables/ResTable/ResFileOps.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

#include "ConfigTables/ResTable/KelpMemFile.h"

// Offers stdio-like calls on files held by KelpMemFile, reached directly or through the ResFileOps
// table. MemFileOpen creates a handle that owns its file, and the caller must give it back to
// MemFileClose, which deletes it. The other calls share the handle's read position and accept a
// null handle.
struct MemFile {
  char szName[256] = {};
  KelpMemFile file;

  int seek(long offset, int origin);
};

ResFileOperations ResFileOps = {&MemFileOpen, &MemFileClose, &MemFileRead, &MemFileSeek, &MemFileTell};

namespace {

// Only reading modes: "r" or "rb", never one that would create, truncate or append.
bool isReadMode(const char* mode) {
  // After the 'r' only 'b' and 't' may follow: "rb" passes, "r+" and "rw" are refused.
  return mode != nullptr && mode[0] == 'r' && std::strchr(mode, '+') == nullptr &&
         std::strspn(mode + 1, "bt") == std::strlen(mode + 1);
}

}  // namespace

int MemFile::seek(long offset, int origin) {
  const auto size = static_cast<int64_t>(file.size());
  int64_t base;
  switch (origin) {
    case 0: base = 0; break;
    case 1: base = static_cast<int64_t>(file.tell()); break;
    case 2: base = size; break;
    // An unknown origin leaves the position alone and reports it.
    default: return static_cast<int>(file.tell());
  }
  int64_t target;
  // A sum beyond 64 bits goes to the end of the file, or to the start for a negative offset.
  if (__builtin_add_overflow(base, static_cast<int64_t>(offset), &target)) target = offset < 0 ? 0 : size;
  file.seek(target);  // clamps into 0 .. size
  // Returns the new position, where fseek would return 0.
  return static_cast<int>(file.tell());
}

MemFile* MemFileOpen(const char* name, const char* mode) {
  if (name == nullptr || !isReadMode(mode)) return nullptr;
  auto* opened = new (std::nothrow) MemFile();
  if (opened == nullptr) return nullptr;
  // The handle is freed here, so a null result leaves the caller nothing to close.
  if (!opened->file.open(name)) {
    delete opened;
    return nullptr;
  }
  std::snprintf(opened->szName, sizeof opened->szName, "%s", name);
  return opened;
}

int MemFileClose(MemFile* file) {
  delete file;
  return 0;
}

size_t MemFileRead(void* dest, size_t size, size_t count, MemFile* file) {
  size_t bytes = 0;
  // The overflow check keeps a wrapped product from passing as a small read.
  if (file == nullptr || dest == nullptr || file->file.size() == 0 || __builtin_mul_overflow(size, count, &bytes) ||
      bytes == 0)
    return 0;
  // The result is the full count or 0, never a partial count as fread may give.
  return file->file.read(dest, bytes) ? count : 0;
}

int MemFileSeek(MemFile* file, long offset, int origin) { return file ? file->seek(offset, origin) : -1; }

long MemFileTell(MemFile* file) { return file ? static_cast<long>(file->file.tell()) : -1; }
