// The resource cipher.
#include "engine/core/platform/ccResourceCipher.h"

#include <cstring>

namespace cocos2d {

namespace {
const unsigned char kCipherMark[8] = {0, 0, 'R', 'Z', 'F', 'i', 'l', 'e'};
}  // namespace

std::string ccFileName(const char* path) {
  if (!path) return std::string();
  const std::string p(path);
  const size_t slash = p.find_last_of("/\\");
  std::string name = slash == std::string::npos ? p : p.substr(slash + 1);
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return name;
}

uint32_t ccHash2(const char* name) {
  uint32_t h = 2166136261u;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name ? name : ""); *p; ++p) {
    h ^= *p;
    h *= 16777619u;
  }
  return h;
}

void ccEncrypt(unsigned char* data, unsigned long length, const char* path) {
  if (!data) return;
  // A xorshift keystream seeded by the name's hash (never zero).
  uint32_t state = ccHash2(ccFileName(path).c_str()) | 1u;
  for (unsigned long i = 0; i < length; ++i) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    data[i] ^= static_cast<unsigned char>(state >> 24);
  }
}

bool ccHasResourceTrailer(const unsigned char* data, unsigned long length, const char* path) {
  if (!data || length < kCCResourceTrailerSize) return false;
  const unsigned char* t = data + length - kCCResourceTrailerSize;
  if (std::memcmp(t, kCipherMark, sizeof kCipherMark) != 0) return false;
  const uint32_t h = ccHash2(ccFileName(path).c_str());
  return t[8] == (h & 0xFF) && t[9] == ((h >> 8) & 0xFF) && t[10] == ((h >> 16) & 0xFF) && t[11] == (h >> 24);
}

void ccWriteResourceTrailer(unsigned char* data, unsigned long length, const char* path) {
  unsigned char* t = data + length;
  std::memcpy(t, kCipherMark, sizeof kCipherMark);
  const uint32_t h = ccHash2(ccFileName(path).c_str());
  for (int i = 0; i < 4; ++i) t[8 + i] = static_cast<unsigned char>(h >> (8 * i));
}

}  // namespace cocos2d
