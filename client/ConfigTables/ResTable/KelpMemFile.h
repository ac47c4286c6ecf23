// KELP resource files, the format of the binary record tables: a little-endian header (magic,
// version with flag bits, record size, record count, header and extra lengths) followed by
// the records, a string area and, when flagged, a relocation list. The whole file is read into
// memory once; every length and offset in it is checked against the bytes really there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

constexpr int32_t KELP_FILE_MAGIC = 0x5345534D;  // the bytes "MSES"
constexpr size_t kKelpHeadBlock = 140;           // the largest header the client reads
constexpr int kKelpMaxRelocations = 256;

// The header fields the client uses.
struct stResHead {
  int32_t iMagic = 0;
  int32_t iVersion = 0;   // low 24 bits: format version; high 8 bits: flags (relocation list)
  int32_t iUnit = 0;      // record size
  int32_t iCount = 0;     // number of records
  int32_t iHeadLen = 0;   // header length (versions 6 and above)
  int32_t iExtraLen = 0;  // bytes after the records (version 7)
};

// A table file held in memory: reads succeed only when the bytes are there. The in-memory file
// operations of ResFileOps hold one each.
class KelpMemFile {
public:
  // Tries the name as given, then resource folder + name, then document folder + "bincfg/" +
  // name, and reads the first that exists whole. False when none is a readable file, or (logged)
  // when it is larger than NOVA::kMaxConfigFileBytes (4 MiB), the cap of downloaded files.
  bool open(const std::string& name);
  // Reads exactly `length` bytes or nothing.
  bool read(void* out, size_t length);
  // Moves to `pos`, clamped into the file.
  void seek(int64_t pos);
  size_t tell() const { return m_pos; }
  size_t size() const { return m_bytes.size(); }
  const std::string& path() const { return m_path; }

private:
  std::vector<unsigned char> m_bytes;
  size_t m_pos = 0;
  std::string m_path;
};

// The records and string area of a loaded table.
struct KelpTableData {
  std::unique_ptr<char[]> data;  // dataSize bytes and one zero byte after them
  int dataSize = 0;
  int unit = 0;
};

struct MemFile;

// Reads the header from an open table file (through ResFileOps): 0, or -2 when the file is too
// short or its header length is refused (logged with `name`).
int readKelpHead(MemFile* file, const std::string& name, stResHead& head, int& headLen);
// Checks magic, record size, count and the file length against the header: 0 or -3.
int checkKelpHead(const stResHead& head, int headLen, int64_t fileLength, const std::string& name);
// Loads a table, all its file access through ResFileOps: opened "rb", the size told at its end,
// the header read from the start, the body read in one call after it. The record count (0: no
// records, nothing loaded), or -1 (no memory, or a size that cannot be told), -2 (no file, an
// unreadable header or data), -3 (refused header or relocation list).
int readKelpFile(const std::string& name, KelpTableData& out);
