// What the data package's round part binds by hand beside the code generated from its
// description (LMDataRoundBindings.pkg); included by the generated source only. Each
// TOLUA_DISABLE_<name> leaves the generated function of that name out, and the function below
// takes its place: the deletes that refuse the store's round and in-game records; the card
// objects (the round keeps them private), handed out as references into their round and put
// back only into the round that made them; the record's UI flags, of which an assignment copies the two animation flags; and
// the give-card limit, unsigned to scripts.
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

// delete refuses the store's record: the table logic keeps using it. Internal linkage: the
// address is a constant that delete can test.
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

#define TOLUA_DISABLE_tolua_LMDataRoundBindings_LMRoundData_delete00
static int tolua_LMDataRoundBindings_LMRoundData_delete00(lua_State* L) {
  using namespace lmbindings::dataround;
  return lmbindings::deleteRecord<LMRoundData, kRound, roundRefusal>(L);
}

#define TOLUA_DISABLE_tolua_LMDataRoundBindings_LMInGameUserData_delete00
static int tolua_LMDataRoundBindings_LMInGameUserData_delete00(lua_State* L) {
  using namespace lmbindings::dataround;
  return lmbindings::deleteRecord<LMInGameUserData, kInGame, inGameRefusal>(L);
}

#define TOLUA_DISABLE_tolua_LMDataRoundBindings_LMRoundData_GetCCardsIntelligenceAuto00
static int tolua_LMDataRoundBindings_LMRoundData_GetCCardsIntelligenceAuto00(lua_State* L) {
  using namespace lmbindings::dataround;
  static constexpr char name[] = "GetCCardsIntelligenceAuto";
  return cardObject<CCardsIntelligenceAuto, &LMRoundData::GetCCardsIntelligenceAuto, kAutomatic, name>(L);
}

#define TOLUA_DISABLE_tolua_LMDataRoundBindings_LMRoundData_GetCardsHinter00
static int tolua_LMDataRoundBindings_LMRoundData_GetCardsHinter00(lua_State* L) {
  using namespace lmbindings::dataround;
  static constexpr char name[] = "GetCardsHinter";
  return cardObject<CCardsHinter, &LMRoundData::GetCardsHinter, kHinter, name>(L);
}

#define TOLUA_DISABLE_tolua_LMDataRoundBindings_LMRoundData_GetCardsRule00
static int tolua_LMDataRoundBindings_LMRoundData_GetCardsRule00(lua_State* L) {
  using namespace lmbindings::dataround;
  static constexpr char name[] = "GetCardsRule";
  return cardObject<CCardsRule, &LMRoundData::GetCardsRule, kRule, name>(L);
}

#define TOLUA_DISABLE_tolua_get_LMRoundData_m_pCCardsHinter_ptr
static int tolua_get_LMRoundData_m_pCCardsHinter_ptr(lua_State* L) {
  using namespace lmbindings::dataround;
  return getCardObject<CCardsHinter, &LMRoundData::GetCardsHinter, kHinter, kHinterMember>(L);
}

#define TOLUA_DISABLE_tolua_set_LMRoundData_m_pCCardsHinter_ptr
static int tolua_set_LMRoundData_m_pCCardsHinter_ptr(lua_State* L) {
  using namespace lmbindings::dataround;
  return setCardObject<CCardsHinter, &LMRoundData::SetCardsHinter, kHinter, kHinterMember>(L);
}

#define TOLUA_DISABLE_tolua_get_LMRoundData_m_pCCardsIntelligenceAuto_ptr
static int tolua_get_LMRoundData_m_pCCardsIntelligenceAuto_ptr(lua_State* L) {
  using namespace lmbindings::dataround;
  return getCardObject<CCardsIntelligenceAuto, &LMRoundData::GetCCardsIntelligenceAuto, kAutomatic, kAutomaticMember>(
      L);
}

#define TOLUA_DISABLE_tolua_set_LMRoundData_m_pCCardsIntelligenceAuto_ptr
static int tolua_set_LMRoundData_m_pCCardsIntelligenceAuto_ptr(lua_State* L) {
  using namespace lmbindings::dataround;
  return setCardObject<CCardsIntelligenceAuto, &LMRoundData::SetCCardsIntelligenceAuto, kAutomatic, kAutomaticMember>(
      L);
}

#define TOLUA_DISABLE_tolua_get_LMRoundData_m_pRule_ptr
static int tolua_get_LMRoundData_m_pRule_ptr(lua_State* L) {
  using namespace lmbindings::dataround;
  return getCardObject<CCardsRule, &LMRoundData::GetCardsRule, kRule, kRuleMember>(L);
}

#define TOLUA_DISABLE_tolua_set_LMRoundData_m_pRule_ptr
static int tolua_set_LMRoundData_m_pRule_ptr(lua_State* L) {
  using namespace lmbindings::dataround;
  return setCardObject<CCardsRule, &LMRoundData::SetCardsRule, kRule, kRuleMember>(L);
}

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
