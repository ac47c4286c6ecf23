// What the data package's common part binds by hand beside the code generated from its
// description (LMDataCommonBindings.pkg); included by the generated source only. Each
// TOLUA_DISABLE_<name> leaves the generated function of that name out, and the function below
// takes its place: the scene-id lists' setters, which take either spelling of their type, and
// the exchange records' list, which the manager owns (scripts hold it and hand it back).
// Where the form is one call, the description's hand-bound line names the function it
// replaces and the generator writes the replacement.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/ExchangeDataManager.h"
#include "GameLogic/Logic/BehaviorExchange.h"
#include "bindings/BindingRecords.h"
#include "bindings/BindingSupport.h"

// The description's names of the part's types.
using LMMoreGamesItemData = MoreGamesItem;
using LMString = std::string;
using NLogic::ExchangeInformationReq;
using std::vector;

namespace lmbindings {
namespace datacommon {

inline constexpr char kCommonInfo[] = "LMCommonInfoManager";
inline constexpr char kExchange[] = "LMExchangeDataManager";
inline constexpr char kRecordList[] = "std::vector<ExchangeRecordListData*>";

}  // namespace datacommon
}  // namespace lmbindings

// The records' list: a reference into the manager.
#define TOLUA_DISABLE_tolua_get_LMExchangeDataManager_m_vecExchangeRecord
static int tolua_get_LMExchangeDataManager_m_vecExchangeRecord(lua_State* L) {
  using namespace lmbindings::datacommon;
  auto* self = lmbindings::memberSelf<LMExchangeDataManager>(L, kExchange, "m_vecExchangeRecord");
  if (!self) return 0;
  lmbindings::pushInside(L, &self->m_vecExchangeRecord, kRecordList);
  return 1;
}

// A second list holding the same records would free them twice. The only such list scripts can
// reach is the manager's own, so storing it back changes nothing.
#define TOLUA_DISABLE_tolua_set_LMExchangeDataManager_m_vecExchangeRecord
static int tolua_set_LMExchangeDataManager_m_vecExchangeRecord(lua_State* L) {
  using namespace lmbindings::datacommon;
  auto* self = lmbindings::memberSelf<LMExchangeDataManager>(L, kExchange, "m_vecExchangeRecord");
  if (!self) return 0;
  tolua_Error err{};
  const bool fits = !tolua_isvaluenil(L, 2, &err) && tolua_isusertype(L, 2, kRecordList, 0, &err);
  if (!fits || tolua_tousertype(L, 2, nullptr) != &self->m_vecExchangeRecord)
    tolua_error(L, "#vinvalid type in variable assignment.", &err);
  return 0;
}
