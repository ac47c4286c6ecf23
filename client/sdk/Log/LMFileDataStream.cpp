// stdio file stream of the SDK.
#include "sdk/Log/LMFileDataStream.h"

#include <cstddef>

namespace NOVA {

const char* LMFileDataStream::FopenMode(int mode) {
  switch (mode) {
    case 1: return "rb";
    case 2:
    case 10: return "wb";
    case 3: return "r+b";
    case 4:
    case 6: return "ab";
    case 7: return "a+b";
    case 11: return "w+b";
    case 17:
    case 19: return "r+t";
    case 18:
    case 27: return "w+t";
    case 20:
    case 22:
    case 23: return "a+t";
    default: return nullptr;
  }
}

LMFileDataStream::~LMFileDataStream() { Close(); }

bool LMFileDataStream::Open(const char* path, int mode) {
  const char* fmode = FopenMode(mode);
  if (!fmode || !path) return m_pFile != nullptr;
  // Text and binary are the same on POSIX: the "t" is dropped rather than left to the C library.
  char posixMode[4] = {0, 0, 0, 0};
  for (size_t i = 0, j = 0; fmode[i] != '\0' && j < 3; ++i)
    if (fmode[i] != 't') posixMode[j++] = fmode[i];
  Close();  // a stream reopened on another file lets go of the one it had
  m_pFile = std::fopen(path, posixMode);
  m_uSize = 0;
  return m_pFile != nullptr;
}

void LMFileDataStream::Close() {
  if (m_pFile) {
    std::fflush(m_pFile);
    std::fclose(m_pFile);
    m_pFile = nullptr;
  }
  m_uSize = 0;
}

uint32_t LMFileDataStream::Read(void* buffer, uint32_t count) {
  if (!m_pFile || !buffer) return 0;
  return static_cast<uint32_t>(std::fread(buffer, 1, count, m_pFile));
}

uint32_t LMFileDataStream::Write(const void* data, uint32_t count) {
  if (!m_pFile || !data) return 0;
  return static_cast<uint32_t>(std::fwrite(data, 1, count, m_pFile));
}

bool LMFileDataStream::Seek(uint32_t offset) {
  if (!m_pFile || offset > 2147483647u) return false;
  return std::fseek(m_pFile, static_cast<long>(offset), SEEK_SET) == 0;
}

uint32_t LMFileDataStream::Tell() {
  if (!m_pFile) return 0;
  const long pos = std::ftell(m_pFile);
  return pos < 0 ? 0 : static_cast<uint32_t>(pos);
}

uint32_t LMFileDataStream::GetSize() {
  if (!m_pFile || m_uSize != 0) return m_uSize;
  const long here = std::ftell(m_pFile);
  if (here < 0) return 0;
  if (std::fseek(m_pFile, 0, SEEK_END) != 0) return 0;
  const long end = std::ftell(m_pFile);
  if (std::fseek(m_pFile, here, SEEK_SET) != 0 || end < 0) return 0;
  m_uSize = static_cast<uint32_t>(end);
  return m_uSize;
}

bool LMFileDataStream::IsEnd() {
  if (!m_pFile) return true;
  // At or past the last byte: nothing more to read.
  return Tell() >= GetSize();
}

bool LMFileDataStream::Flush() { return m_pFile && std::fflush(m_pFile) == 0; }

}  // namespace NOVA
