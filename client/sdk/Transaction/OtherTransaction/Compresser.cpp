// zlib, or the plugged-in second compressor, by type.
#include "sdk/Transaction/OtherTransaction/Compresser.h"

#include <zlib.h>

namespace NOVA {

CCompresser::~CCompresser() { m_pSecond = nullptr; }

int CCompresser::Compress(const uint8_t* src, uint32_t srcSize, uint8_t* dest, uint32_t* destSize, int type) {
  if (type == kTypeZlib) return CompressBuffer(src, srcSize, dest, destSize);
  if (type == kTypeSecond && m_pSecond != nullptr) return m_pSecond->CompressBuffer(src, srcSize, dest, destSize);
  return -1;
}

int CCompresser::CompressBuffer(const uint8_t* src, uint32_t srcSize, uint8_t* dest, uint32_t* destSize) {
  if (destSize == nullptr) return Z_STREAM_ERROR;
  uLongf size = *destSize;
  const int result = compress2(dest, &size, src, srcSize, 9);
  if (result == Z_OK) *destSize = static_cast<uint32_t>(size);
  return result;
}

int CCompresser::Uncompress(const uint8_t* src, uint32_t srcSize, uint8_t* dest, uint32_t* destSize, int type) {
  if (type == kTypeZlib) return UncompressBuffer(src, srcSize, dest, destSize);
  if (type == kTypeSecond && m_pSecond != nullptr) return m_pSecond->UncompressBuffer(src, srcSize, dest, destSize);
  return -1;
}

int CCompresser::UncompressBuffer(const uint8_t* src, uint32_t srcSize, uint8_t* dest, uint32_t* destSize) {
  if (destSize == nullptr) return Z_STREAM_ERROR;
  uLongf size = *destSize;
  const int result = uncompress(dest, &size, src, srcSize);
  if (result == Z_OK) *destSize = static_cast<uint32_t>(size);
  return result;
}

int CCompresser::QueryByType(int32_t value1, int32_t value2, int type) {
  if (type == kTypeSecond && m_pSecond != nullptr) return m_pSecond->QueryByType(value1, value2, kTypeSecond);
  return 0;
}

}  // namespace NOVA
