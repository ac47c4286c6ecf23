#include "Display/InGameMain/ChallengeFinal/ChallengeFinalText.h"

#include <ctime>

#include "Data/Sub/ChallengeData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "framework/StringUtil.h"

namespace NDisplay {
namespace finaltext {
namespace {

// The boards compose their texts in buffers of 260 bytes.
constexpr int kTextBuffer = 260;
constexpr unsigned kStrRankLine = 221;

std::string Bounded(std::string text) {
  if (text.size() >= static_cast<size_t>(kTextBuffer)) StringUtil::cutUtf8StringWithSuffix(text, kTextBuffer - 1, "");
  return text;
}

std::string Table(unsigned nStringId) {
  return LMDataManager::GetInstancePtr()->getOuterGameData()->getStringByID(nStringId);
}

}  // namespace

std::string RankLine() {
  const int rank = LMDataManager::GetInstancePtr()->getChallengeData()->m_matchInfo.iRank;
  // The table's text is a format from outside: only the checked formatter fills it.
  return Bounded(StringUtil::formatText(Table(kStrRankLine), {rank}));
}

std::string TableText(unsigned nStringId, const std::string& value) {
  return Bounded(StringUtil::formatText(Table(nStringId), {value}));
}

std::string DateOf(int64_t nSeconds) {
  const std::time_t at = static_cast<std::time_t>(nSeconds);
  std::tm local{};
  if (!localtime_r(&at, &local)) return std::string();
  char text[32];
  StringUtil::format(text, sizeof text, "%04d.%02d.%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  return text;
}

}  // namespace finaltext
}  // namespace NDisplay
