// Message dumps in the log, version numbers.
#include "ConfigTables/ResTable/LMDataUtil.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "framework/StringUtil.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/Log/LMLog.h"

// Moves message dumps into the log and turns version texts into numbers. A dumper first fills the
// one shared buffer, then OutputVisualize copies the text up to its terminator, or to the buffer's
// end if there is none, and logs it in numbered pieces. The buffer is not cleared afterwards, so
// each dump has to be written before its call. The two version functions use different layouts,
// bit fields and decimal places, so their results must not be compared with each other.
char* LMDataUtil::visualizeBuffer() {
  static const std::unique_ptr<char[]> buffer(new char[kVisualizeBufferSize]());
  return buffer.get();
}

void LMDataUtil::OutputVisualize(const char* direction, const char* functionName) {
  const char* text = visualizeBuffer();
  std::string rest(text, strnlen(text, kVisualizeBufferSize));
  int index = 0;
  while (!rest.empty()) {
    size_t take = rest.size() < kVisualizeChunk ? rest.size() : kVisualizeChunk;
    if (rest.size() > kVisualizeChunk) {
      // Cuts just after the last line feed among the first 2872 characters: one at index 2800
      // gives a piece of 2801. A single longer line is split at 2872.
      const size_t lastLf = rest.rfind('\n', take - 1);
      if (lastLf != std::string::npos) take = lastLf + 1;
    }
    const std::string chunk = rest.substr(0, take);
    rest.erase(0, take);
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "OutputVisualize %s %s logIndex=%d\n%s", direction ? direction : "",
           functionName ? functionName : "", index, chunk.c_str());
    ++index;
  }
}

uint32_t parseVersionText(const std::string& text) {
  const size_t dot1 = text.find('.');
  int first = 0, second = 0, third = 0;
  if (dot1 == std::string::npos) {
    first = std::atoi(text.c_str());
  } else {
    first = std::atoi(text.substr(0, dot1).c_str());
    const size_t dot2 = text.find('.', dot1 + 1);
    second = std::atoi(text.substr(dot1 + 1, dot2 == std::string::npos ? std::string::npos : dot2 - dot1 - 1).c_str());
    if (dot2 != std::string::npos) {
      const size_t dot3 = text.find('.', dot2 + 1);
      third = std::atoi(text.substr(dot2 + 1, dot3 == std::string::npos ? std::string::npos : dot3 - dot2 - 1).c_str());
    }
  }
  // "1.2.3" gives 0x01020003. Missing parts count as 0, and a part too big for its field keeps its
  // low bits: 256 as first part becomes 0.
  return ((static_cast<uint32_t>(first) & 0xFF) << 24) | ((static_cast<uint32_t>(second) & 0xFF) << 16) |
         (static_cast<uint32_t>(third) & 0xFFFF);
}

int computeClientVersion(const std::string& versionText) {
  std::vector<std::string> parts;
  StringUtil::split(versionText, ".", parts);
  int64_t numbers[3] = {0, 0, 0};
  for (size_t i = 0; i < parts.size() && i < 3; ++i) numbers[i] = std::atoi(parts[i].c_str());
  // "2.13.4" gives 213004. The sum is 64-bit because a major of 30000 already exceeds int; the
  // result is then clamped.
  const int64_t value = numbers[0] * 100000 + numbers[1] * 1000 + numbers[2];
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int>(value);
}

int computeClientVersion() { return computeClientVersion(NOVA::LMDeviceInfo::GetInstance()->GetClientVersion()); }
