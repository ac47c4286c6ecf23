// Fuzz target: a stored match reminder (key and value split at the first newline) takes any
// bytes; what it reads back, written out again in the stored form, reads the same.
#include <string>

#include "Display/Functional/MatchRemindController.h"
#include "FuzzTarget.h"

LM_FUZZ_TARGET(remind_pair) {
  if (size > 512) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const size_t cut = text.find('\n');
  const std::string key = text.substr(0, cut);
  const std::string value = cut == std::string::npos ? std::string() : text.substr(cut + 1);
  const TRemindInfo info = ParseRemindPair(key, value);
  const std::string key2 = std::to_string(info.nSeriesId) + "|" + std::to_string(info.nGameId) + "|" +
                           std::to_string(info.nJoinCountdownTime);
  const std::string value2 = std::to_string(info.nGameStartServersTime) + "|" + info.strMatchName;
  const TRemindInfo again = ParseRemindPair(key2, value2);
  if (again.nSeriesId != info.nSeriesId || again.nGameId != info.nGameId ||
      again.nJoinCountdownTime != info.nJoinCountdownTime ||
      again.nGameStartServersTime != info.nGameStartServersTime || again.strMatchName != info.strMatchName)
    __builtin_trap();
  return 0;
}
