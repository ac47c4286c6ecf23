// Fuzz target: the downloaded list of scene ids that show the report button takes any bytes;
// it yields at most one id per piece and answers the same question the same way twice.
#include <string>
#include <vector>

#include "Data/Sub/CommonInfoManager.h"
#include "FuzzTarget.h"

LM_FUZZ_TARGET(complaint_list) {
  if (size > (1u << 16)) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<int> ids;
  parseComplainSceneList(text, ids);
  // Pieces are separated by commas, so there are never more ids than bytes.
  if (ids.size() > text.size()) __builtin_trap();

  LMCommonInfoManager info;
  info.setResultComplain(text);
  info.setPersonalInfoComplain(text);
  const int probe = ids.empty() ? 0 : ids.back();
  const bool first = info.isResultComplainVisible(probe);
  if (first != info.isResultComplainVisible(probe)) __builtin_trap();
  if (!ids.empty() && !first) __builtin_trap();
  if (info.isPersonalInfoComplainVisible(probe) != first) __builtin_trap();
  return 0;
}
