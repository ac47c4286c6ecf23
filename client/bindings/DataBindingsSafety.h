// What the data package's own records bind by hand beside the code generated from their
// description (LMDataRecordsBindings.pkg); included by the generated source only: the refusals that
// the generated deletes of the ranked data and the retention data ask (the description's
// "refused delete" lines), which refuse the records the program owns and keeps using.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/ExchangeDataManager.h"
#include "Data/Sub/RetentionData.h"
#include "GameLogic/Logic/ShopBuyRspParam.h"
#include "bindings/BindingRecords.h"
#include "bindings/BindingSupport.h"
#include "gen/bindings/LMDataBindings/LMDataNumber.h"

// The description's names of the package's types and of its numbers.
using LMString = std::string;
using SkillMap = LMCompetitiveData::SkillMap;
using namespace lmdatanumbers;

namespace lmbindings {
namespace dataown {

inline constexpr char kRanked[] = "LMCompetitiveData";
inline constexpr char kRetention[] = "LMRetentionData";

// Internal linkage, as for every refusal: the generated delete calls them.
static const char* rankedRefusal(const LMCompetitiveData* record) {
  return record == LMDataManager::GetInstancePtr()->getCompetitiveData()
             ? "error in function 'delete': the store's ranked data is not the script's."
             : nullptr;
}

static const char* retentionRefusal(const LMRetentionData* record) {
  return record == LMRetentionData::GetInstancePtr()
             ? "error in function 'delete': the shared retention data is not the script's."
             : nullptr;
}

}  // namespace dataown
}  // namespace lmbindings
