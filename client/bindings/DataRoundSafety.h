// What the data package's round part binds by hand beside the code generated from its
// description (LMDataRoundBindings.pkg); included by the generated source only. Each
// TOLUA_DISABLE_<name> leaves the generated function of that name out, and the function below
// takes its place: the card objects (the round keeps them private), handed out as references
// into their round and put back only into the round that made them; the record's UI flags, of
// which an assignment copies the two animation flags; and the give-card limit, unsigned to
// scripts. The generated deletes ask the refusals of the store's round and in-game records (the
// description's "refused delete" lines).
// Where the form is one call, the description's hand-bound line names the function it
// replaces and the generator writes the replacement.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/RoundData.h"
#include "Data/Sub/StItem.h"
#include "bindings/BindingRecords.h"
#include "bindings/BindingSupport.h"

// The description's names of the part's types: the kinds are numbers the records keep.
using LMString = std::string;
using std::vector;
using enOrderType = int32_t;
using enumCardRuleType = int32_t;

namespace lmbindings {
namespace dataround {

inline constexpr char kRound[] = "LMRoundData";
inline constexpr char kInGame[] = "LMInGameUserData";
inline constexpr char kUiData[] = "LMInGameUserData::IGD_UI_DATA";
inline constexpr char kHinter[] = "CCardsHinter";
inline constexpr char kAutomatic[] = "CCardsIntelligenceAuto";
inline constexpr char kRule[] = "CCardsRule";
inline constexpr char kHinterMember[] = "m_pCCardsHinter";
inline constexpr char kAutomaticMember[] = "m_pCCardsIntelligenceAuto";
inline constexpr char kRuleMember[] = "m_pRule";
inline constexpr char kUiDataMember[] = "m_stUIData";
inline constexpr char kGiveCardLimit[] = "m_nGiveCardLimit";
inline constexpr char kGetCCardsIntelligenceAutoCall[] = "GetCCardsIntelligenceAuto";
inline constexpr char kGetCardsHinterCall[] = "GetCardsHinter";
inline constexpr char kGetCardsRuleCall[] = "GetCardsRule";

// delete refuses the store's record: the table logic keeps using it. Internal linkage, as
// for every refusal: the generated delete calls it.
static const char* roundRefusal(const LMRoundData* record) {
  return record == LMDataManager::GetInstancePtr()->getRoundData()
             ? "error in function 'delete': the data store's LMRoundData is not the script's."
             : nullptr;
}

static const char* inGameRefusal(const LMInGameUserData* record) {
  return record == LMDataManager::GetInstancePtr()->getInGameUserData()
             ? "error in function 'delete': the data store's LMInGameUserData is not the script's."
             : nullptr;
}

// A card object of the round, as a reference into it: nil while it is out of use.
template <typename T, T* (LMRoundData::*Get)() const, const char* ValueType, const char* Name>
int cardObject(lua_State* L) {
  tolua_Error err{};
  if (!argumentsHold(L, tolua_isusertype(L, 1, kRound, 0, &err) && tolua_isnoobj(L, 2, &err), &err, Name)) return 0;
  auto* self = Object<LMRoundData>::at(L, 1);
  if (!self) return invalidSelf(L, Name);
  pushInside(L, (self->*Get)(), ValueType);
  return 1;
}

template <typename T, T* (LMRoundData::*Get)() const, const char* ValueType, const char* Name>
int getCardObject(lua_State* L) {
  auto* self = memberSelf<LMRoundData>(L, "const LMRoundData", Name);
  if (!self) return 0;
  pushInside(L, (self->*Get)(), ValueType);
  return 1;
}

// nil takes the object out of use; only the round's own object puts it back.
template <typename T, bool (LMRoundData::*Set)(T*), const char* ValueType, const char* Name>
int setCardObject(lua_State* L) {
  auto* self = memberSelf<LMRoundData>(L, kRound, Name);
  if (!self) return 0;
  tolua_Error err{};
  if (!tolua_isusertype(L, 2, ValueType, 0, &err)) {
    tolua_error(L, "#vinvalid type in variable assignment.", &err);
    return 0;
  }
  if (!(self->*Set)(toUser<T>(L, 2))) {
    char message[128];
    std::snprintf(message, sizeof message, "error in assigning '%s': the card object belongs to another round.", Name);
    tolua_error(L, message, nullptr);
  }
  return 0;
}

}  // namespace dataround
}  // namespace lmbindings

#define TOLUA_DISABLE_tolua_set_LMInGameUserData_m_stUIData
static int tolua_set_LMInGameUserData_m_stUIData(lua_State* L) {
  using namespace lmbindings::dataround;
  auto* self = lmbindings::memberSelf<LMInGameUserData>(L, kInGame, kUiDataMember);
  if (!self) return 0;
  if (const auto* flags = lmbindings::assignedValue<LMInGameUserData::IGD_UI_DATA>(L, kUiData)) {
    self->m_stUIData.bShowingBeanAni = flags->bShowingBeanAni;
    self->m_stUIData.bShowingPlayCardsAni = flags->bShowingPlayCardsAni;
  }
  return 0;
}

// -1 reads back as 4294967295.
#define TOLUA_DISABLE_tolua_get_LMInGameUserData_unsigned_m_nGiveCardLimit
static int tolua_get_LMInGameUserData_unsigned_m_nGiveCardLimit(lua_State* L) {
  using namespace lmbindings::dataround;
  auto* self = lmbindings::memberSelf<LMInGameUserData>(L, "const LMInGameUserData", kGiveCardLimit);
  if (!self) return 0;
  tolua_pushnumber(L, static_cast<uint32_t>(self->m_nGiveCardLimit));
  return 1;
}
