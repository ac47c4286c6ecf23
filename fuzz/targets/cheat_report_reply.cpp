// Fuzz target: the report CGI's answer takes any bytes; a text that is no JSON object always
// gives the transport's result with no message.
#include <string>

#include "FuzzTarget.h"
#include "GameLogic/Logic/BehaviorComplain.h"

LM_FUZZ_TARGET(cheat_report_reply) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string message = "stale";
  const int result = NLogic::CBehaviorComplain::readReply(-77, text, &message);
  if (text.find('{') == std::string::npos && (result != -77 || !message.empty())) __builtin_trap();
  return 0;
}
