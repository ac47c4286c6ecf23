// The activity centre's short number text and its cache of converted fixed texts.
#include "ActivityCenter/Common/ActivityCommon.h"

#include <locale>
#include <map>
#include <sstream>

#include "framework/StringUtil.h"

namespace {

// A static inside a function is built at its first use, so the cache is ready even for a call made
// during static initialisation.
std::map<std::string, std::string>& ActivityGbkCache() {
  static std::map<std::string, std::string> cache;
  return cache;
}

}  // namespace

std::string formatShortNumber(int64_t value, bool chineseUnit) {
  if (value < 10000) return std::to_string(value);
  const int64_t unit = value < 100000000 ? 10000 : 100000000;
  const int64_t q = value / unit;
  // The fraction in hundredths of the unit, 0 to 99. For 123456, q is 12 and f is 34; two whole
  // digits leave room for one decimal, so f becomes 3, scale 10 and the text "12.3w".
  int64_t f = (value % unit) / (unit / 100);
  int digits = 0;
  for (int64_t rest = q; rest > 0; rest /= 10) ++digits;
  std::ostringstream text;
  // The classic locale fixes the point as decimal sign and keeps grouping marks out, whatever the
  // global locale is.
  text.imbue(std::locale::classic());
  if (digits > 2 || f == 0) {
    text << q;
  } else {
    int64_t cut = 1;
    for (int i = 1; i < digits; ++i) cut *= 10;
    f /= cut;
    float scale = 1.0f;
    for (int i = digits; i < 3; ++i) scale *= 10.0f;
    text << static_cast<float>(static_cast<float>(q) + static_cast<float>(f) / scale);
  }
  if (chineseUnit)
    text << gbkToUtf8Cached(unit == 10000 ? "\xCD\xF2" : "\xD2\xDA");  // 万, 亿
  else
    text << (unit == 10000 ? "w" : "e");
  return text.str();
}

const std::string& gbkToUtf8Cached(const char* literal) {
  static const std::string kEmpty;
  if (literal == nullptr) return kEmpty;
  std::map<std::string, std::string>& cache = ActivityGbkCache();
  auto it = cache.find(literal);
  if (it != cache.end()) return it->second;
  std::string utf8;
  StringUtil::gbkToUtf8Chars(utf8, literal, -1);
  // The key is the literal's content, not its address. References into a std::map survive later
  // insertions, so texts handed out earlier stay valid as the cache grows.
  return cache.emplace(literal, std::move(utf8)).first->second;
}

size_t gbkToUtf8CachedCount() { return ActivityGbkCache().size(); }
