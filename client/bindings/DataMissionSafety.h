// What the data package's mission part binds by hand beside the code generated from its
// description (LMDataMissionBindings.pkg); included by the generated source only. Each
// TOLUA_DISABLE_<name> leaves the generated function of that name out, and the function below
// takes its place: the calls that copy their record before using it (it may be the item itself
// or one of the lists' own) and the listeners' keys; and the refusal the generated delete of the
// mail data asks (the description's "refused delete" line), which refuses the data store's own.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/DataMission.h"
#include "Data/Sub/MailData.h"
#include "bindings/BindingRecords.h"
#include "bindings/BindingSupport.h"

// The description's names of the part's types.
using LMString = std::string;
using std::vector;
using Callback = std::function<void()>;
using Key = std::pair<int, int>;

namespace lmbindings {
namespace datamission {

inline constexpr char kSysItem[] = "MissionSysItem";
inline constexpr char kMailData[] = "LMMailData";

inline bool isValue(lua_State* L, int i, const char* type, tolua_Error* err) {
  return !tolua_isvaluenil(L, i, err) && tolua_isusertype(L, i, type, 0, err);
}

// The key's player number is the unsigned reading of its second integer.
inline LMMailData::SendInfoKey sendInfoKey(const Key& key) {
  return LMMailData::SendInfoKey(key.first, static_cast<uint32_t>(key.second));
}

static const char* mailDataRefusal(const LMMailData* record) {
  return record == LMDataManager::GetInstancePtr()->getMailData()
             ? "error in function 'delete': the data store's mail data is not the script's."
             : nullptr;
}

}  // namespace datamission
}  // namespace lmbindings

#define TOLUA_DISABLE_tolua_LMDataMissionBindings_MissionSysItem_copyConfig00
static int tolua_LMDataMissionBindings_MissionSysItem_copyConfig00(lua_State* L) {
  using namespace lmbindings::datamission;
  tolua_Error err{};
  if (!lmbindings::argumentsHold(
          L, tolua_isusertype(L, 1, kSysItem, 0, &err) && isValue(L, 2, kSysItem, &err) && tolua_isnoobj(L, 3, &err),
          &err, "copyConfig"))
    return 0;
  auto* self = lmbindings::Object<MissionSysItem>::at(L, 1);
  if (!self) return lmbindings::invalidSelf(L, "copyConfig");
  const MissionSysItem other = lmbindings::valueAt<MissionSysItem>(L, 2);
  self->copyConfig(other);
  return 0;
}

#define TOLUA_DISABLE_tolua_LMDataMissionBindings_LMMailData_SaveMailRspList00
static int tolua_LMDataMissionBindings_LMMailData_SaveMailRspList00(lua_State* L) {
  using namespace lmbindings::datamission;
  tolua_Error err{};
  if (!lmbindings::argumentsHold(L,
                                 tolua_isusertype(L, 1, kMailData, 0, &err) && tolua_isnumber(L, 2, 0, &err) &&
                                     isValue(L, 3, "MailResponseMessage", &err) && tolua_isnoobj(L, 4, &err),
                                 &err, "SaveMailRspList"))
    return 0;
  auto* self = lmbindings::Object<LMMailData>::at(L, 1);
  if (!self) return lmbindings::invalidSelf(L, "SaveMailRspList");
  const MailResponseMessage mail = lmbindings::valueAt<MailResponseMessage>(L, 3);
  self->SaveMailRspList(lmbindings::toNumber<int>(L, 2, 0), mail);
  return 0;
}

#define TOLUA_DISABLE_tolua_LMDataMissionBindings_LMMailData_SaveSendInfo00
static int tolua_LMDataMissionBindings_LMMailData_SaveSendInfo00(lua_State* L) {
  using namespace lmbindings::datamission;
  tolua_Error err{};
  if (!lmbindings::argumentsHold(L,
                                 tolua_isusertype(L, 1, kMailData, 0, &err) && tolua_isnumber(L, 2, 0, &err) &&
                                     isValue(L, 3, "MailMessageSendInfo", &err) && tolua_isnoobj(L, 4, &err),
                                 &err, "SaveSendInfo"))
    return 0;
  auto* self = lmbindings::Object<LMMailData>::at(L, 1);
  if (!self) return lmbindings::invalidSelf(L, "SaveSendInfo");
  const MailMessageSendInfo info = lmbindings::valueAt<MailMessageSendInfo>(L, 3);
  self->SaveSendInfo(lmbindings::toNumber<int>(L, 2, 0), info);
  return 0;
}

#define TOLUA_DISABLE_tolua_LMDataMissionBindings_LMMailData_addSendInfoListener00
static int tolua_LMDataMissionBindings_LMMailData_addSendInfoListener00(lua_State* L) {
  using namespace lmbindings::datamission;
  tolua_Error err{};
  if (!lmbindings::argumentsHold(L,
                                 tolua_isusertype(L, 1, kMailData, 0, &err) &&
                                     isValue(L, 2, "std::function<void()>", &err) &&
                                     isValue(L, 3, "std::pair<int,int>", &err) && tolua_isnoobj(L, 4, &err),
                                 &err, "addSendInfoListener"))
    return 0;
  auto* self = lmbindings::Object<LMMailData>::at(L, 1);
  if (!self) return lmbindings::invalidSelf(L, "addSendInfoListener");
  self->addSendInfoListener(lmbindings::valueAt<Callback>(L, 2), sendInfoKey(lmbindings::valueAt<Key>(L, 3)));
  return 0;
}

#define TOLUA_DISABLE_tolua_LMDataMissionBindings_LMMailData_removeSendInfoListener00
static int tolua_LMDataMissionBindings_LMMailData_removeSendInfoListener00(lua_State* L) {
  using namespace lmbindings::datamission;
  tolua_Error err{};
  if (!lmbindings::argumentsHold(L,
                                 tolua_isusertype(L, 1, kMailData, 0, &err) &&
                                     isValue(L, 2, "std::pair<int,int>", &err) && tolua_isnoobj(L, 3, &err),
                                 &err, "removeSendInfoListener"))
    return 0;
  auto* self = lmbindings::Object<LMMailData>::at(L, 1);
  if (!self) return lmbindings::invalidSelf(L, "removeSendInfoListener");
  self->removeSendInfoListener(sendInfoKey(lmbindings::valueAt<Key>(L, 2)));
  return 0;
}
