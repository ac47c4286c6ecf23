// Fuzz target: the in-app URL command texts that web pages, marquees and server texts hand to
// the command component. Whatever the bytes, the parts read back are the text's own parts: the
// name runs from behind the first prefix to the first "~", the parameter text is the rest, a
// parameter holding "http" gives no numbers, and no more numbers than comma-separated pieces.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "FakeUrlHandler/LMFakeUrlHandler.h"
#include "FuzzTarget.h"

LM_FUZZ_TARGET(url_command_text) {
  if (size > 4096) return 0;
  const std::string url(reinterpret_cast<const char*>(data), size);
  std::vector<uint32_t> numbers = {7};
  std::string strParam = "stale";
  const std::string name = LMFakeUrlHandler::parseFakeUrl(url, numbers, strParam);

  const size_t prefix = url.find("llcustom@");
  if (prefix == std::string::npos) {
    if (!name.empty() || !strParam.empty() || !numbers.empty()) __builtin_trap();
    return 0;
  }
  if (name.find('~') != std::string::npos) __builtin_trap();
  const std::string rest = url.substr(prefix + 9);
  const bool hasTilde = rest.find('~') != std::string::npos;
  if (rest != (hasTilde ? name + "~" + strParam : name)) __builtin_trap();
  if (!hasTilde && !strParam.empty()) __builtin_trap();
  if (strParam.find("http") != std::string::npos && !numbers.empty()) __builtin_trap();
  const size_t pieces = static_cast<size_t>(std::count(strParam.begin(), strParam.end(), ',')) + 1;
  if (numbers.size() > pieces) __builtin_trap();

  // The parts written back as a command read the same again.
  std::vector<uint32_t> again;
  std::string againParam;
  const std::string rebuilt = std::string("llcustom@") + name + (hasTilde ? "~" + strParam : std::string());
  if (LMFakeUrlHandler::parseFakeUrl(rebuilt, again, againParam) != name) __builtin_trap();
  if (again != numbers || againParam != strParam) __builtin_trap();
  return 0;
}
