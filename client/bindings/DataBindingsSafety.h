// What the data package's own records bind by hand beside the code generated from their
// description (LMDataBindings.pkg); included by the generated source only. Each
// TOLUA_DISABLE_<name> leaves the generated function of that name out, and the function below
// takes its place: the deletes of the ranked data and the retention data, which refuse the
// records the program owns and keeps using.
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

// Internal linkage: the addresses are constants that delete can test.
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

#define TOLUA_DISABLE_tolua_LMDataBindings_LMCompetitiveData_delete00
static int tolua_LMDataBindings_LMCompetitiveData_delete00(lua_State* L) {
  using namespace lmbindings::dataown;
  return lmbindings::deleteRecord<LMCompetitiveData, kRanked, rankedRefusal>(L);
}

#define TOLUA_DISABLE_tolua_LMDataBindings_LMRetentionData_delete00
static int tolua_LMDataBindings_LMRetentionData_delete00(lua_State* L) {
  using namespace lmbindings::dataown;
  return lmbindings::deleteRecord<LMRetentionData, kRetention, retentionRefusal>(L);
}
