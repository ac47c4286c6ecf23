// What the data package's ranked part binds by hand beside the code generated from its
// description (LMDataRankedBindings.pkg); included by the generated source only: the refusals
// that the generated deletes of the challenge record and of a rank entry ask (the description's
// "refused delete" lines), which refuse the records the program owns and keeps using.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Data/Sub/ChallengeData.h"
#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerInfoManager.h"
#include "Data/Sub/PlayerRankInfo.h"
#include "bindings/BindingRecords.h"
#include "bindings/BindingSupport.h"

namespace lmbindings {
namespace dataranked {

inline constexpr char kChallenge[] = "LMChallengeData";
inline constexpr char kRankInfo[] = "CPlayerRankInfo";
inline constexpr char kRefusal[] = "error in function 'delete': the program's own record is not the script's.";

// delete refuses the records the program owns and keeps using (freeing them would leave the
// program reading freed memory): the data manager's challenge record; the rank manager's
// entries and its empty entry.
static const char* challengeRefusal(const LMChallengeData* record) {
  return record == LMDataManager::GetInstancePtr()->getChallengeData() ? kRefusal : nullptr;
}

static const char* rankRefusal(const CPlayerRankInfo* record) {
  PlayerInfoManager* manager = PlayerInfoManager::GetInstancePtr();
  const std::vector<CPlayerRankInfo>& list = manager->m_vecAllRankPlayerInfo;
  if (!list.empty() && record >= list.data() && record < list.data() + list.size()) return kRefusal;
  return record == &manager->GetPlayerRankInfoByUin(0) ? kRefusal : nullptr;
}

}  // namespace dataranked
}  // namespace lmbindings
