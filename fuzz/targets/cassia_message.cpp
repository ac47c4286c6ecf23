// Fuzz target: the operations-activity library's messages as the bridge reads them. Whatever the
// bytes, the answer is 0 or 1, a text that is not one JSON object is rejected, and the entries
// the bridge keeps are real ones: keyed by an activity's command or an icon-state type, the
// command entries only "open" or "close".
#include <rapidjson/document.h>

#include <string>

#include "Cassia/LMCassiaController.h"
#include "FuzzTarget.h"

LM_FUZZ_TARGET(cassia_message) {
  if (size > 8192) return 0;
  // Never started: nothing the messages ask for reaches a library.
  static LMCassiaController* const bridge = new LMCassiaController("libcassia_fuzz_absent.so");
  const std::string text(reinterpret_cast<const char*>(data), size);
  const int result = bridge->handleMessage(text);
  if (result != 0 && result != 1) __builtin_trap();

  rapidjson::Document doc;
  doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
  if ((doc.HasParseError() || !doc.IsObject()) && result != 1) __builtin_trap();

  const std::string prefix = LMCassiaController::kEntryKeyPrefix;
  for (const auto& entry : bridge->getEntryStates()) {
    if (entry.first.empty() || entry.first == prefix) __builtin_trap();
    if (entry.first.rfind(prefix, 0) == 0 && entry.second != "open" && entry.second != "close") __builtin_trap();
  }
  for (const auto& point : bridge->getRedPoints()) {
    if (point.first.empty() || point.first == prefix) __builtin_trap();
  }
  return 0;
}
