// Scrambled configuration files: base-name key, trailer check, descrambling and the producer.
#include "ConfigTables/Config/ConfigScramble.h"

namespace {

const unsigned char kMarker[8] = {0x00, 0x00, 'R', 'Z', 'F', 'i', 'l', 'e'};
// Shared with every producer of scrambled files; changing them makes existing files plain.
constexpr uint32_t kHashMultiplier = 131;
constexpr int kKeyWeight = 13;
constexpr int kKeyModulus = 251;

unsigned char swapHalves(unsigned char b) { return static_cast<unsigned char>((b << 4) | (b >> 4)); }

}  // namespace

std::string configFileBaseName(const std::string& path) {
  std::string p = path;
  for (char& c : p)
    if (c == '\\') c = '/';
  if (p.empty() || p.back() == '/') return std::string();
  const size_t slash = p.rfind('/');
  return slash == std::string::npos ? p : p.substr(slash + 1);
}

int scrambleKeyOfName(const std::string& baseName) {
  // The whole weighted sum first, then one remainder: reducing as it goes gives another
  // remainder once the sum changes sign (a name with bytes of 0x80 and above).
  int64_t sum = 0;
  for (char c : baseName) sum += static_cast<int64_t>(static_cast<signed char>(c)) * kKeyWeight;
  return static_cast<int>(sum % kKeyModulus) & 0xFF;
}

uint32_t scrambleHashOfName(const std::string& baseName) {
  uint32_t h = 0;
  for (char c : baseName)
    h = h * kHashMultiplier + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
  return h & 0x7FFFFFFFu;
}

size_t checkScrambleTrailer(const unsigned char* data, size_t length, const std::string& path) {
  if (!data || length < kScrambleTrailerSize) return 0;
  const unsigned char* trailer = data + length - kScrambleTrailerSize;
  for (size_t i = 0; i < sizeof kMarker; ++i)
    if (trailer[i] != kMarker[i]) return 0;
  const uint32_t stored = uint32_t{trailer[8]} | (uint32_t{trailer[9]} << 8) | (uint32_t{trailer[10]} << 16) |
                          (uint32_t{trailer[11]} << 24);
  return stored == scrambleHashOfName(configFileBaseName(path)) ? kScrambleTrailerSize : 0;
}

void descrambleConfigText(unsigned char* data, size_t length, const std::string& path) {
  if (!data || length == 0) return;
  const auto key = static_cast<unsigned char>(scrambleKeyOfName(configFileBaseName(path)));
  for (size_t i = 0; i < length; ++i) data[i] = static_cast<unsigned char>(key ^ swapHalves(data[i]));
}

std::string scrambleConfigText(const std::string& plain, const std::string& path) {
  const std::string base = configFileBaseName(path);
  const auto key = static_cast<unsigned char>(scrambleKeyOfName(base));
  std::string out;
  out.reserve(plain.size() + kScrambleTrailerSize);
  for (char c : plain) out += static_cast<char>(swapHalves(static_cast<unsigned char>(c) ^ key));
  out.append(reinterpret_cast<const char*>(kMarker), sizeof kMarker);
  const uint32_t hash = scrambleHashOfName(base);
  for (int i = 0; i < 4; ++i) out += static_cast<char>((hash >> (8 * i)) & 0xFF);
  return out;
}
