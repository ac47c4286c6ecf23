// Reading and checking KELP resource files.
#include "ConfigTables/ResTable/KelpMemFile.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <new>

#include "ConfigTables/ResTable/ResFileOps.h"
#include "framework/DirUtil.h"
#include "sdk/InputLimits.h"
#include "sdk/Log/LMLog.h"

namespace {

int32_t readLe32(const unsigned char* p) {
  return static_cast<int32_t>(uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24));
}

void writeLe32(unsigned char* p, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(u >> (8 * i));
}

// Tables are downloaded: one over the configuration files' cap is refused, with a log line.
bool readRegularFile(const std::string& path, std::vector<unsigned char>& out) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return false;
  out.clear();
  unsigned char chunk[16384];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
    if (out.size() + got > NOVA::kMaxConfigFileBytes) {
      LM_LOG(NOVA::LOG_ERROR, "GAME", "record table %s refused: over %zu bytes", path.c_str(),
             NOVA::kMaxConfigFileBytes);
      out.clear();
      return false;
    }
    out.insert(out.end(), chunk, chunk + got);
  }
  return !std::ferror(file.get());
}

// Header length by format version; versions 6 and above carry their own.
int headLengthOf(int formatVersion) {
  if (formatVersion < 4) return 56;
  if (formatVersion == 4) return 96;
  return 132;
}

void refuse(const std::string& name, const char* why) {
  LM_LOG(NOVA::LOG_ERROR, "GAME", "record table %s refused: %s", name.c_str(), why);
}

// Turns each listed field of every record from a distance (field to target) into the
// target's offset in the data. Refuses lists and targets outside the data.
bool relocate(KelpTableData& t, int count, const std::string& name) {
  auto* data = reinterpret_cast<unsigned char*>(t.data.get());
  const int64_t size = t.dataSize;
  if (size < 4) {
    refuse(name, "no room for the relocation count");
    return false;
  }
  const int32_t n = readLe32(data + size - 4);
  if (n < 0 || n > kKelpMaxRelocations) {
    refuse(name, "relocation count out of range");
    return false;
  }
  const int64_t listStart = size - 4 - 4 * static_cast<int64_t>(n);
  if (listStart < static_cast<int64_t>(t.unit) * count) {
    refuse(name, "relocation list overlaps the records");
    return false;
  }
  std::vector<int32_t> fields(static_cast<size_t>(n));
  for (int32_t k = 0; k < n; ++k) {
    fields[static_cast<size_t>(k)] = readLe32(data + listStart + 4 * k);
    const int32_t f = fields[static_cast<size_t>(k)];
    if (f < 0 || static_cast<int64_t>(f) + 4 > t.unit) {
      refuse(name, "relocated field outside the record");
      return false;
    }
  }
  for (int r = 0; r < count; ++r) {
    for (int32_t f : fields) {
      const int64_t at = static_cast<int64_t>(r) * t.unit + f;
      const int64_t target = at + readLe32(data + at);
      if (target < 0 || target >= size) {
        refuse(name, "relocated field points outside the data");
        return false;
      }
      writeLe32(data + at, static_cast<int32_t>(target));
    }
  }
  return true;
}

}  // namespace

bool KelpMemFile::open(const std::string& name) {
  m_bytes.clear();
  m_pos = 0;
  std::string path = name;
  if (!DirUtil::isPathExist(path)) {
    path = DirUtil::getResourceDir() + name;
    if (!DirUtil::isPathExist(path)) path = DirUtil::getDocumentDir() + "bincfg/" + name;
  }
  m_path = path;
  return readRegularFile(path, m_bytes);
}

bool KelpMemFile::read(void* out, size_t length) {
  if (length > m_bytes.size() - m_pos) return false;
  if (length > 0) std::memcpy(out, m_bytes.data() + m_pos, length);
  m_pos += length;
  return true;
}

void KelpMemFile::seek(int64_t pos) {
  if (pos < 0) pos = 0;
  m_pos = static_cast<uint64_t>(pos) > m_bytes.size() ? m_bytes.size() : static_cast<size_t>(pos);
}

namespace {

// Reads exactly `length` bytes at `offset`: false otherwise. The seek answers with the position
// it reached, not a success code: a short file fails the read.
bool readAt(MemFile* file, long offset, void* out, size_t length) {
  ResFileOps.seek(file, offset, 0);
  return ResFileOps.read(out, length, 1, file) == 1;
}

// Closes the file through the table when the load ends.
struct ResFileCloser {
  void operator()(MemFile* file) const { ResFileOps.close(file); }
};

}  // namespace

int readKelpHead(MemFile* file, const std::string& name, stResHead& head, int& headLen) {
  unsigned char block[kKelpHeadBlock] = {};
  if (!readAt(file, 0, block, 56)) return -2;
  const int formatVersion = readLe32(block + 4) & 0xFFFFFF;
  if (formatVersion < 6) {
    headLen = headLengthOf(formatVersion);
    if (!readAt(file, 0, block, static_cast<size_t>(headLen))) return -2;
  } else {
    if (!readAt(file, 0, block, 136)) return -2;
    headLen = readLe32(block + 132);
    // The header block has room for 140 bytes; every header holds at least the 56 of the
    // oldest format.
    if (headLen < 56 || headLen > static_cast<int>(kKelpHeadBlock)) {
      LM_LOG(NOVA::LOG_ERROR, "GAME", "record table %s refused: header length %d", name.c_str(), headLen);
      return -2;
    }
    if (!readAt(file, 0, block, static_cast<size_t>(headLen))) return -2;
  }
  head.iMagic = readLe32(block);
  head.iVersion = readLe32(block + 4);
  head.iUnit = readLe32(block + 8);
  head.iCount = readLe32(block + 12);
  head.iHeadLen = formatVersion < 6 ? headLen : readLe32(block + 132);
  head.iExtraLen = readLe32(block + 136);
  return 0;
}

int checkKelpHead(const stResHead& head, int headLen, int64_t fileLength, const std::string& name) {
  if (head.iMagic != KELP_FILE_MAGIC) {
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "error: KELP_FILE_MAGIC(%d) != pstHead->stResHead.iMagic(%d)", KELP_FILE_MAGIC,
           head.iMagic);
    return -3;
  }
  if (head.iUnit <= 0) {
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "error: pstHead->stResHead.iUnit(%d) <= 0", head.iUnit);
    return -3;
  }
  if (head.iCount < 0) {
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "pstHead->stResHead.iCount(%d) < 0", head.iCount);
    return -3;
  }
  const int64_t records = static_cast<int64_t>(head.iUnit) * head.iCount;
  int64_t expected = -1;
  switch (head.iVersion) {
    case 3: expected = records + 56; break;
    case 4: expected = records + 96; break;
    case 5: expected = records + 132; break;
    case 6: expected = records + head.iHeadLen; break;
    case 7: expected = records + head.iExtraLen + head.iHeadLen; break;
    default: break;
  }
  if (expected >= 0 && expected != fileLength) {
    refuse(name, "file length differs from the header");
    return -3;
  }
  // Whatever the version, the records must lie inside the file.
  if (records > fileLength - headLen) {
    refuse(name, "records run past the end of the file");
    return -3;
  }
  return 0;
}

int readKelpFile(const std::string& name, KelpTableData& out) {
  out = KelpTableData();
  std::unique_ptr<MemFile, ResFileCloser> file(ResFileOps.open(name.c_str(), "rb"));
  if (!file) return -2;
  // The size: the position at the end.
  ResFileOps.seek(file.get(), 0, 2);
  const int64_t length = ResFileOps.tell(file.get());
  ResFileOps.seek(file.get(), 0, 0);
  stResHead head;
  int headLen = 0;
  if (readKelpHead(file.get(), name, head, headLen) != 0) return -2;
  if (head.iCount < 1) return 0;
  if (length <= 0 || length > INT32_MAX) return -1;
  if (checkKelpHead(head, headLen, length, name) != 0) return -3;

  KelpTableData t;
  t.dataSize = static_cast<int>(length - headLen);
  t.unit = head.iUnit;
  // One zero byte after the data ends every text, also one that runs to the end.
  t.data.reset(new (std::nothrow) char[static_cast<size_t>(t.dataSize) + 1]());
  if (!t.data) return -1;
  if (!readAt(file.get(), headLen, t.data.get(), static_cast<size_t>(t.dataSize))) return -2;
  if ((static_cast<uint32_t>(head.iVersion) >> 24) != 0 && !relocate(t, head.iCount, name)) return -3;
  out = std::move(t);
  return head.iCount;
}
