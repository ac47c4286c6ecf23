// What the data package's store and seat part binds by hand beside the code generated from its
// description (LMDataPlayerBindings.pkg); included by the generated source only. Each
// TOLUA_DISABLE_<name> leaves the generated function of that name out, and the function below
// takes its place (the generated deletes ask storeRefusal, for the description's "refused
// delete" lines, and refuse the store and the records it owns): the seat's
// nickname, head URL and avatar id, read through the seat's accessors (an anonymous match hides
// them); the login reset, whose kind native code does not take; the web key kept for scripts,
// cut to leave the buffer its terminator; and the lobby's scene filter, which filters a copy
// when it is handed the configuration's own list.
// Where the form is one call, the description's hand-bound line names the function it
// replaces and the generator writes the replacement.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/GameUpdateData.h"
#include "Data/Sub/LoginInfoData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/PresentData.h"
#include "Data/Sub/ServersTime.h"
#include "GameLogic/Logic/BehaviorTreasurePackage.h"
#include "bindings/BindingRecords.h"
#include "bindings/BindingSupport.h"

// The description's names of the part's types.
using LMString = std::string;
using std::vector;

namespace lmbindings {
namespace dataplayer {

inline constexpr char kStore[] = "LMDataManager";
inline constexpr char kPlayer[] = "LMPlayerData";
inline constexpr char kLogin[] = "LMLoginInfoData";
inline constexpr char kUpdate[] = "LMGameUpdateData";
inline constexpr char kOuter[] = "LMOuterGameData";
inline constexpr char kNickname[] = "m_szNickname";
inline constexpr char kHeadUrl[] = "m_strHeadUrl";
inline constexpr char kAvatarID[] = "m_iAvatarID";

// The web key kept for scripts: its first bytes, leaving the buffer its terminator.
inline constexpr size_t kMaxScriptWebKey = 1023;

// Whether the object is the store or one of the records it owns: the program keeps using them,
// so a script's delete must not free them.
inline bool heldByStore(const void* object) {
  const LMDataManager* store = LMDataManager::GetInstancePtr();
  if (object == store || object == store->getOuterGameData() || object == store->getGameUpdateData() ||
      object == store->getLoginInfoData()) {
    return true;
  }
  // View chair -1 gives the empty-player record.
  for (int chair = -1; chair < store->GetPlayerCount(); ++chair) {
    if (object == store->GetPlayerDataByViewChair(static_cast<int8_t>(chair))) return true;
  }
  return false;
}

// Internal linkage, as for every refusal: the generated delete calls it.
template <class V>
static const char* storeRefusal(const V* record) {
  return heldByStore(record) ? "error in function 'delete': the data store's own records are not the script's."
                             : nullptr;
}

template <std::string (LMPlayerData::*Get)() const, const char* Name>
int getShownText(lua_State* L) {
  auto* self = memberSelf<LMPlayerData>(L, kPlayer, Name);
  if (!self) return 0;
  pushValue(L, (self->*Get)(), kText);
  return 1;
}

template <void (LMPlayerData::*Set)(const std::string&), const char* Name>
int setShownText(lua_State* L) {
  auto* self = memberSelf<LMPlayerData>(L, kPlayer, Name);
  if (!self) return 0;
  if (const std::string* value = assignedValue<std::string>(L, kText)) {
    const std::string text = *value;
    (self->*Set)(text);
  }
  return 0;
}

}  // namespace dataplayer
}  // namespace lmbindings

#define TOLUA_DISABLE_tolua_get_LMPlayerData_m_iAvatarID
static int tolua_get_LMPlayerData_m_iAvatarID(lua_State* L) {
  using namespace lmbindings::dataplayer;
  auto* self = lmbindings::memberSelf<LMPlayerData>(L, kPlayer, kAvatarID);
  if (!self) return 0;
  tolua_pushnumber(L, self->GetAvatarID());
  return 1;
}

#define TOLUA_DISABLE_tolua_set_LMPlayerData_m_iAvatarID
static int tolua_set_LMPlayerData_m_iAvatarID(lua_State* L) {
  using namespace lmbindings::dataplayer;
  auto* self = lmbindings::memberSelf<LMPlayerData>(L, kPlayer, kAvatarID);
  if (!self || !lmbindings::assignedNumber(L)) return 0;
  self->SetAvatarID(lmbindings::toNumber<int32_t>(L, 2, 0));
  return 0;
}

// The kind (all kinds when left out) does not matter: the login type becomes none.
#define TOLUA_DISABLE_tolua_LMDataPlayerBindings_LMLoginInfoData_resetLoginInfo00
static int tolua_LMDataPlayerBindings_LMLoginInfoData_resetLoginInfo00(lua_State* L) {
  using namespace lmbindings::dataplayer;
  tolua_Error err{};
  if (!lmbindings::argumentsHold(
          L, tolua_isusertype(L, 1, kLogin, 0, &err) && tolua_isnumber(L, 2, 1, &err) && tolua_isnoobj(L, 3, &err),
          &err, "resetLoginInfo"))
    return 0;
  auto* self = lmbindings::Object<LMLoginInfoData>::at(L, 1);
  if (!self) return lmbindings::invalidSelf(L, "resetLoginInfo");
  self->resetLoginInfo();
  return 0;
}

// The whole previous key goes; a longer key is cut.
#define TOLUA_DISABLE_tolua_LMDataPlayerBindings_LMLoginInfoData_setPingoWebSkey00
static int tolua_LMDataPlayerBindings_LMLoginInfoData_setPingoWebSkey00(lua_State* L) {
  using namespace lmbindings::dataplayer;
  tolua_Error err{};
  if (!lmbindings::argumentsHold(
          L, tolua_isusertype(L, 1, kLogin, 0, &err) && tolua_iscppstring(L, 2, 0, &err) && tolua_isnoobj(L, 3, &err),
          &err, "setPingoWebSkey"))
    return 0;
  auto* self = lmbindings::Object<LMLoginInfoData>::at(L, 1);
  if (!self) return lmbindings::invalidSelf(L, "setPingoWebSkey");
  self->setPingoWebSkey(lmbindings::toCppString(L, 2).substr(0, kMaxScriptWebKey));
  return 0;
}

#define TOLUA_DISABLE_tolua_LMDataPlayerBindings_LMOuterGameData_getSceneDatasByPlayMode00
static int tolua_LMDataPlayerBindings_LMOuterGameData_getSceneDatasByPlayMode00(lua_State* L) {
  using namespace lmbindings::dataplayer;
  tolua_Error err{};
  if (!lmbindings::argumentsHold(
          L,
          tolua_isusertype(L, 1, kOuter, 0, &err) && tolua_isnumber(L, 2, 0, &err) && !tolua_isvaluenil(L, 3, &err) &&
              tolua_isusertype(L, 3, "std::vector<LMOneSceneData>", 0, &err) && tolua_isnoobj(L, 4, &err),
          &err, "getSceneDatasByPlayMode"))
    return 0;
  auto* self = lmbindings::Object<LMOuterGameData>::at(L, 1);
  if (!self) return lmbindings::invalidSelf(L, "getSceneDatasByPlayMode");
  std::vector<LMOneSceneData>& out = lmbindings::valueAt<std::vector<LMOneSceneData>>(L, 3);
  // Filling the configuration's own list from itself: filter a copy.
  std::vector<LMOneSceneData> scenes;
  self->getSceneDatasByPlayMode(lmbindings::toNumber<int32_t>(L, 2, 0), scenes);
  out = std::move(scenes);
  return 0;
}
