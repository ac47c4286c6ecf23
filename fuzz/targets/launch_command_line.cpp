// Fuzz target: the launcher's hand-over keys cut from any command line. Each value is a piece
// of the line, the channel id parses from any text, and the masked line for the log keeps every
// blank of the line in place.
#include <algorithm>
#include <cctype>
#include <string>

#include "App/MsgChannel.h"
#include "FuzzTarget.h"

namespace {

size_t Blanks(const std::string& text) {
  return static_cast<size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }));
}

}  // namespace

LM_FUZZ_TARGET(launch_command_line) {
  if (size > (1u << 20)) return 0;
  const std::string line(reinterpret_cast<const char*>(data), size);
  const LaunchKeys keys = CMsgChannel::CutKeys(line);
  for (const std::string* value : {&keys.strChannel, &keys.strId, &keys.strLaunchPara})
    if (!value->empty() && line.find(*value) == std::string::npos) __builtin_trap();
  CMsgChannel::PlatformStringOf(CMsgChannel::ParseChannelId(keys.strChannel));
  CMsgChannel::PlatformStringOf(CMsgChannel::ParseChannelId(line));
  if (Blanks(CMsgChannel::MaskForLog(line)) != Blanks(line)) __builtin_trap();
  return 0;
}
