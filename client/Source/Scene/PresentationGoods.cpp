// Reading the shop table's short texts.
#include "Source/Scene/PresentationGoods.h"

#include <climits>

namespace ShopText {

namespace {

// Empty parts are kept: "" gives one empty part and "1;2;" gives three, which the caller's count
// of two then rejects.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

bool readUnsigned(const std::string& text, uint32_t* value) {
  // 4294967295 has ten digits, so longer texts fail at once, even with leading zeros, and v stays
  // far below the 64-bit limit.
  if (text.empty() || text.size() > 10) return false;
  uint64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<uint64_t>(c - '0');
  }
  // Ten digits can still be too large: 4294967296 passes the length check and fails here, leaving
  // *value untouched.
  if (v > UINT32_MAX) return false;
  *value = static_cast<uint32_t>(v);
  return true;
}

}  // namespace

std::vector<std::pair<uint32_t, uint32_t>> parsePresentationGoods(const std::string& text) {
  std::vector<std::pair<uint32_t, uint32_t>> pairs;
  if (text == "0") return pairs;
  for (const std::string& entry : split(text, ',')) {
    const std::vector<std::string> parts = split(entry, ';');
    uint32_t id = 0, count = 0;
    // A bad entry is dropped without ending the loop: "101;2,abc;1,7;3" gives (101, 2) and (7, 3).
    if (parts.size() == 2 && readUnsigned(parts[0], &id) && readUnsigned(parts[1], &count))
      pairs.emplace_back(id, count);
  }
  return pairs;
}

int32_t leadingInteger(const std::string& text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t v = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    v = v * 10 + (text[i] - '0');
    // Checked after each digit, so v cannot overflow however long the text is. "-2147483648" also
    // ends here, and the lower bound is its exact value.
    if (v > INT32_MAX) return negative ? INT32_MIN : INT32_MAX;
  }
  return static_cast<int32_t>(negative ? -v : v);
}

}  // namespace ShopText
