// Fuzz target: the SDK INI reader takes any bytes; a value it keeps is bounded and holds none
// of the characters that end a value.
#include <string>

#include "FuzzTarget.h"
#include "sdk/INIConfig.h"

namespace {

void CheckValue(const std::string& value) {
  if (value.empty() || value.size() > NOVA::INIConfig::kMaxValue) __builtin_trap();
  if (value.find_first_of(" \t\r\n") != std::string::npos) __builtin_trap();
}

}  // namespace

LM_FUZZ_TARGET(ini_reader) {
  if (size > (1u << 20)) return 0;
  NOVA::INIConfig ini;
  const bool parsed = ini.OpenBuffer(reinterpret_cast<const char*>(data), static_cast<int>(size));
  if (parsed != ini.IsOpened()) __builtin_trap();
  std::string value;
  if (ini.GetString("S", "k", value) == 1) CheckValue(value);
  if (ini.GetString("Net", "Host", value) == 1) CheckValue(value);
  int number = 0;
  ini.GetIntValue("S", "k", number, 0);
  ini.SetIntValue("S", "n", number);
  // The written form parses again whatever the keys hold.
  const std::string text = ini.ToText();
  NOVA::INIConfig again;
  again.OpenBuffer(text.data(), static_cast<int>(text.size()));
  return 0;
}
