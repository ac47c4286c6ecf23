// The round and the in-game user data from scripts. Scripts reach the store's own records
// (through the data manager) and may make records of their own with new (theirs until delete)
// or new_local and a call of the class (the collector's); the store's records are never the
// script's to delete. Chairs, orders and the other one-byte numbers are written from the low 8
// bits of the number. The three card objects stay owned by the round that made them: a script
// may take one out of use (nil) and put it back, never hand it to another round. The bidding,
// doubling and card-rule kinds reach scripts as collected copies under the enumerations' names.
#include "bindings/DataRoundBindings.h"

extern "C" {
#include <lauxlib.h>
}

#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/RoundData.h"
#include "Data/Sub/StItem.h"
#include "bindings/BindingRecords.h"
#include "bindings/BindingSupport.h"

namespace lmbindings {

// Named, so that the names of this file stay apart from those of the package's other sources
// when the build compiles them together.
namespace dataround {

namespace {

using UiData = LMInGameUserData::IGD_UI_DATA;

constexpr char kRound[] = "LMRoundData";
constexpr char kInGame[] = "LMInGameUserData";
constexpr char kUiData[] = "LMInGameUserData::IGD_UI_DATA";
constexpr char kMultiDetail[] = "MultiDetail_t";
constexpr char kHinter[] = "CCardsHinter";
constexpr char kAutomatic[] = "CCardsIntelligenceAuto";
constexpr char kRule[] = "CCardsRule";
constexpr char kItems[] = "vector<ST_ITEM>";
constexpr char kMultiType[] = "enMultiType";
constexpr char kOrderType[] = "enOrderType";
constexpr char kCardRuleType[] = "enumCardRuleType";

// --- records of the script's own, and the store's that it may not free

template <class V>
V* storeRecord();
template <>
LMRoundData* storeRecord<LMRoundData>() {
  return LMDataManager::GetInstancePtr()->getRoundData();
}
template <>
LMInGameUserData* storeRecord<LMInGameUserData>() {
  return LMDataManager::GetInstancePtr()->getInGameUserData();
}

// delete on nil does nothing; the store's record stays, as the table logic keeps using it.
template <class V, const char* Type>
const char* roundRefusal(const V* record) {
  static const std::string message =
      std::string("error in function 'delete': the data store's ") + Type + " is not the script's.";
  return record == storeRecord<V>() ? message.c_str() : nullptr;
}

template <class V, const char* Type>
void beginOwnedClass(lua_State* L) {
  beginRecordClass<V, Type>(L, deleteRecord<V, Type, roundRefusal<V, Type>>);
}

// --- methods

template <typename R>
void pushResult(lua_State* L, const R& value) {
  if constexpr (std::is_same<R, bool>::value) {
    tolua_pushboolean(L, value ? 1 : 0);
  } else if constexpr (std::is_same<R, std::string>::value) {
    lua_pushlstring(L, value.data(), value.size());
  } else {
    tolua_pushnumber(L, static_cast<lua_Number>(value));
  }
}

// A chair or another one-byte number keeps the low 8 bits of the argument.
template <typename A>
A argumentAt(lua_State* L, int i) {
  if constexpr (std::is_same<A, bool>::value) {
    return toBool(L, i);
  } else if constexpr (std::is_same<A, std::string>::value) {
    return toString(L, i);
  } else if constexpr (std::is_same<A, int8_t>::value) {
    return static_cast<int8_t>(toByte(L, i));
  } else {
    return static_cast<A>(toInt(L, i));
  }
}

template <typename A>
void checkArgument(Check& c, int i) {
  if constexpr (std::is_same<A, bool>::value) {
    c.optBoolean(i);
  } else if constexpr (std::is_same<A, std::string>::value) {
    c.string(i);
  } else {
    c.number(i);
  }
}

template <class V, const char* Type, void (V::*Op)(), const char* Name>
int callOp(lua_State* L) {
  Check c(L);
  c.self(Type);
  if (V* self = methodSelf<V>(L, c, 2, Name)) (self->*Op)();
  return 0;
}

template <class V, const char* Type, typename R, R (V::*Get)() const, const char* Name>
int callGet(lua_State* L) {
  Check c(L);
  c.self(Type);
  V* self = methodSelf<V>(L, c, 2, Name);
  if (!self) return 0;
  pushResult(L, (self->*Get)());
  return 1;
}

// A setter of one argument, converted as the native parameter's type (`Script` where the
// binding converts narrower than the parameter, as a chair given to an int).
template <class V, const char* Type, typename A, void (V::*Set)(A), const char* Name, typename Script = std::decay_t<A>>
int callSet(lua_State* L) {
  Check c(L);
  c.self(Type);
  checkArgument<Script>(c, 2);
  if (V* self = methodSelf<V>(L, c, 3, Name)) (self->*Set)(argumentAt<Script>(L, 2));
  return 0;
}

#define LM_ROUND_NAMED(NAME, ...)         \
  do {                                    \
    static constexpr char name[] = NAME;  \
    tolua_function(L, name, __VA_ARGS__); \
  } while (0)
#define LM_ROUND_OP(V, TYPE, M) LM_ROUND_NAMED(#M, callOp<V, TYPE, &V::M, name>)
#define LM_ROUND_GET(V, TYPE, R, M) LM_ROUND_NAMED(#M, callGet<V, TYPE, R, &V::M, name>)
#define LM_ROUND_SET(V, TYPE, A, M) LM_ROUND_NAMED(#M, callSet<V, TYPE, A, &V::M, name>)

// --- properties

#define LM_ROUND_PROPERTY(M, GET, SET) \
  do {                                 \
    static constexpr char name[] = #M; \
    tolua_variable(L, name, GET, SET); \
  } while (0)
// A member bound by BIND, which names it `name`.
#define LM_ROUND_MEMBER(M, BIND)       \
  do {                                 \
    static constexpr char name[] = #M; \
    BIND;                              \
  } while (0)
#define LM_ROUND_NUMBER(V, TYPE, F, M) LM_ROUND_MEMBER(M, LM_NUMBER(V, TYPE, F, M, name))
#define LM_ROUND_BOOL(V, TYPE, M) LM_ROUND_MEMBER(M, LM_BOOL(V, TYPE, M, name))
#define LM_ROUND_TEXT(V, TYPE, M) LM_ROUND_MEMBER(M, LM_TEXT(V, TYPE, M, name))
#define LM_ROUND_REFERENCE(V, TYPE, F, M, VALUE) LM_ROUND_MEMBER(M, LM_REFERENCE(V, TYPE, F, M, name, VALUE))

// --- LMRoundData

// setRoundData(scene id, round id): the round id's text after the call comes back.
int roundSetRoundData(lua_State* L) {
  Check c(L);
  c.self(kRound).number(2).string(3);
  auto* self = methodSelf<LMRoundData>(L, c, 4, "setRoundData");
  if (!self) return 0;
  const std::string roundId = toString(L, 3);
  self->setRoundData(toInt(L, 2), roundId);
  pushString(L, roundId);
  return 1;
}

int roundGetViewChairWaitToGive(lua_State* L) {
  Check c(L);
  c.self(kRound).number(2);
  auto* self = methodSelf<LMRoundData>(L, c, 3, "getViewChairWaitToGive");
  if (!self) return 0;
  tolua_pushnumber(L, self->getViewChairWaitToGive(static_cast<int8_t>(toByte(L, 2))));
  return 1;
}

// A card object of the round: nil while it is out of use.
template <typename T, T* (LMRoundData::*Get)() const, const char* ValueType, const char* Name>
int roundCardObject(lua_State* L) {
  Check c(L);
  c.self(kRound);
  auto* self = methodSelf<LMRoundData>(L, c, 2, Name);
  if (!self) return 0;
  pushInside(L, (self->*Get)(), ValueType);
  return 1;
}

template <typename T, T* (LMRoundData::*Get)() const, const char* ValueType, const char* Name>
int getCardObject(lua_State* L) {
  auto* self = memberSelf<LMRoundData>(L, kRound, Name);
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

#define LM_ROUND_CARD_OBJECT(T, GET, SET, M, VALUE)                        \
  LM_ROUND_PROPERTY(M, (getCardObject<T, &LMRoundData::GET, VALUE, name>), \
                    (setCardObject<T, &LMRoundData::SET, VALUE, name>))

void openRoundData(lua_State* L) {
  using R = LMRoundData;
  beginOwnedClass<R, kRound>(L);
  LM_ROUND_OP(R, kRound, Reset);
  LM_ROUND_OP(R, kRound, ResetMultiData);
  LM_ROUND_OP(R, kRound, ResetCheatReport);
  tolua_function(L, "setRoundData", roundSetRoundData);
  LM_ROUND_GET(R, kRound, bool, IsMySelfLord);
  LM_ROUND_GET(R, kRound, int8_t, GetViewChairOfLord);
  LM_ROUND_SET(R, kRound, int8_t, SetViewChairOfLord);
  LM_ROUND_NAMED("setSpring", callSet<R, kRound, int, &R::setSpring, name, int8_t>);
  tolua_function(L, "getViewChairWaitToGive", roundGetViewChairWaitToGive);
  LM_ROUND_SET(R, kRound, bool, setIsPlaying);
  LM_ROUND_GET(R, kRound, bool, getIsPlaying);
  LM_ROUND_NUMBER(R, kRound, uint32_t, m_unSuggestIndex);
  LM_ROUND_BOOL(R, kRound, m_bReplay);
  LM_ROUND_NUMBER(R, kRound, uint32_t, m_nLastRoundEndClicked);
  LM_ROUND_NUMBER(R, kRound, int8_t, m_cSpring);
  LM_ROUND_NUMBER(R, kRound, int32_t, m_nCurSOSection);
  LM_ROUND_NUMBER(R, kRound, int8_t, m_cFirstFinish);
  LM_ROUND_BOOL(R, kRound, m_bStartSkill);
  LM_ROUND_NUMBER(R, kRound, int8_t, m_cCurSkillChair);
  LM_ROUND_NUMBER(R, kRound, int32_t, m_iCurSkillID);
  LM_ROUND_NUMBER(R, kRound, int32_t, m_nWildNumber);
  LM_ROUND_NUMBER(R, kRound, int32_t, m_nExWildNumber);
  LM_ROUND_BOOL(R, kRound, m_bIsUseContinuousWin);
  LM_ROUND_REFERENCE(R, kRound, std::vector<ST_ITEM>, m_vecInGameUseItemList, kItems);
  LM_ROUND_BOOL(R, kRound, m_bLastRoundWin);
  LM_ROUND_BOOL(R, kRound, m_bFirstGame);
  LM_ROUND_NUMBER(R, kRound, int8_t, chChair);
  LM_ROUND_NUMBER(R, kRound, int8_t, chMultiMode);
  LM_ROUND_NUMBER(R, kRound, int8_t, chMulti);
  LM_ROUND_NUMBER(R, kRound, int8_t, chEnd);
  LM_ROUND_NUMBER(R, kRound, int8_t, chCurChair);
  LM_ROUND_NUMBER(R, kRound, int8_t, chNextChar);
  LM_ROUND_NUMBER(R, kRound, int8_t, chOrder);
  LM_ROUND_NUMBER(R, kRound, int8_t, chFirstChair);
  LM_ROUND_NUMBER(R, kRound, int8_t, m_cLordViewChair);
  LM_ROUND_NUMBER(R, kRound, int32_t, m_cMaxShareTimes);
  LM_ROUND_NUMBER(R, kRound, int32_t, m_nSceneID);
  LM_ROUND_TEXT(R, kRound, m_strRoundID);
  LM_ROUND_GET(R, kRound, bool, IsOnTurnChairValid);
  LM_ROUND_GET(R, kRound, bool, IsLastPlayerTurnEnd);
  LM_ROUND_GET(R, kRound, int8_t, GetLastTurnChair);
  LM_ROUND_SET(R, kRound, int8_t, SetLastTurnChair);
  LM_ROUND_GET(R, kRound, int8_t, GetOnTurnViewChair);
  LM_ROUND_SET(R, kRound, int8_t, SetOnTurnViewChair);
  LM_ROUND_GET(R, kRound, bool, IsMyselfFirstGiveCard);
  LM_ROUND_NAMED("GetCCardsIntelligenceAuto",
                 roundCardObject<CCardsIntelligenceAuto, &R::GetCCardsIntelligenceAuto, kAutomatic, name>);
  LM_ROUND_NAMED("GetCardsHinter", roundCardObject<CCardsHinter, &R::GetCardsHinter, kHinter, name>);
  LM_ROUND_NAMED("GetCardsRule", roundCardObject<CCardsRule, &R::GetCardsRule, kRule, name>);
  LM_ROUND_SET(R, kRound, int, SetBottomMulti);
  LM_ROUND_GET(R, kRound, int, GetBottomMulti);
  LM_ROUND_SET(R, kRound, const std::string&, SetBottomMultiDesc);
  LM_ROUND_GET(R, kRound, std::string, GetBottomMultiDesc);
  LM_ROUND_NUMBER(R, kRound, int8_t, m_cOnTurnViewChair);
  LM_ROUND_NUMBER(R, kRound, int32_t, m_nTimerOutNumber);
  LM_ROUND_NUMBER(R, kRound, int8_t, m_cLastGiveViewChair);
  LM_ROUND_NUMBER(R, kRound, int8_t, m_cLastTurnViewChair);
  LM_ROUND_NUMBER(R, kRound, int8_t, m_cLastTurnChair);
  LM_ROUND_CARD_OBJECT(CCardsHinter, GetCardsHinter, SetCardsHinter, m_pCCardsHinter, kHinter);
  LM_ROUND_CARD_OBJECT(CCardsIntelligenceAuto, GetCCardsIntelligenceAuto, SetCCardsIntelligenceAuto,
                       m_pCCardsIntelligenceAuto, kAutomatic);
  LM_ROUND_NUMBER(R, kRound, int32_t, m_nBottomMulti);
  LM_ROUND_TEXT(R, kRound, m_strBottomMultiText);
  LM_ROUND_CARD_OBJECT(CCardsRule, GetCardsRule, SetCardsRule, m_pRule, kRule);
  tolua_endmodule(L);
}

// --- LMInGameUserData, its UI flags and the kinds of the table

// A kind travels as a copy of its number under the enumeration's name (collectCopy frees it).
template <int32_t (LMInGameUserData::*Get)() const, const char* Kind, const char* Name>
int getKind(lua_State* L) {
  Check c(L);
  c.self(kInGame);
  auto* self = methodSelf<LMInGameUserData>(L, c, 2, Name);
  if (!self) return 0;
  tolua_pushusertype(L, new int32_t((self->*Get)()), Kind);
  tolua_register_gc(L, lua_gettop(L));
  return 1;
}

template <void (LMInGameUserData::*Set)(int32_t), const char* Kind, const char* Name>
int setKind(lua_State* L) {
  Check c(L);
  c.self(kInGame).value(2, Kind);
  auto* self = methodSelf<LMInGameUserData>(L, c, 3, Name);
  if (!self) return 0;
  if (const auto* kind = toUser<int32_t>(L, 2)) (self->*Set)(*kind);
  return 0;
}

#define LM_ROUND_KIND(GET, SET, KIND)                                \
  LM_ROUND_NAMED(#GET, getKind<&LMInGameUserData::GET, KIND, name>); \
  LM_ROUND_NAMED(#SET, setKind<&LMInGameUserData::SET, KIND, name>)

// The give-card limit is unsigned to scripts: -1 reads back as 4294967295.
constexpr char kGiveCardLimit[] = "m_nGiveCardLimit";

int getGiveCardLimit(lua_State* L) {
  auto* self = memberSelf<LMInGameUserData>(L, kInGame, kGiveCardLimit);
  if (!self) return 0;
  tolua_pushnumber(L, static_cast<uint32_t>(self->m_nGiveCardLimit));
  return 1;
}

int setGiveCardLimit(lua_State* L) {
  auto* self = memberSelf<LMInGameUserData>(L, kInGame, kGiveCardLimit);
  if (!self || !assignedNumber(L)) return 0;
  self->m_nGiveCardLimit = static_cast<int32_t>(toUnsigned(L, 2));
  return 0;
}

// Assigning the UI flags copies the two animation flags; the start request stays the table's.
constexpr char kUiDataMember[] = "m_stUIData";

int setUiData(lua_State* L) {
  auto* self = memberSelf<LMInGameUserData>(L, kInGame, kUiDataMember);
  if (!self) return 0;
  if (const auto* flags = assignedValue<UiData>(L, kUiData)) {
    self->m_stUIData.bShowingBeanAni = flags->bShowingBeanAni;
    self->m_stUIData.bShowingPlayCardsAni = flags->bShowingPlayCardsAni;
  }
  return 0;
}

void openInGameUserData(lua_State* L) {
  using G = LMInGameUserData;
  beginOwnedClass<G, kInGame>(L);
  // The nested flags have no constructors and no collector: scripts only reach the record's.
  tolua_cclass(L, "IGD_UI_DATA", kUiData, "", nullptr);
  tolua_beginmodule(L, "IGD_UI_DATA");
  LM_ROUND_BOOL(UiData, kUiData, bShowingBeanAni);
  LM_ROUND_BOOL(UiData, kUiData, bShowingPlayCardsAni);
  tolua_endmodule(L);
  LM_ROUND_OP(G, kInGame, Reset);
  LM_ROUND_GET(G, kInGame, bool, IsMySelfOnTable);
  LM_ROUND_GET(G, kInGame, int32_t, getBackgroundSceneID);
  LM_ROUND_SET(G, kInGame, int32_t, setBackgroundSceneID);
  LM_ROUND_GET(G, kInGame, bool, bCanShowUpHandCard);
  LM_ROUND_SET(G, kInGame, bool, setCanShowUpHandCard);
  LM_ROUND_GET(G, kInGame, bool, bCanMultiUp);
  LM_ROUND_SET(G, kInGame, bool, setCanMultiUp);
  LM_ROUND_KIND(getMultiType, setMultiType, kMultiType);
  LM_ROUND_KIND(getOrderType, setOrderType, kOrderType);
  LM_ROUND_KIND(getCardRuleType, setCardRuleType, kCardRuleType);
  LM_ROUND_SET(G, kInGame, int32_t, setSceneID);
  LM_ROUND_GET(G, kInGame, int32_t, getSceneID);
  LM_ROUND_NUMBER(G, kInGame, uint32_t, m_unTicket);
  LM_ROUND_NUMBER(G, kInGame, uint32_t, m_unMoneyLimit);
  LM_ROUND_NUMBER(G, kInGame, int32_t, m_TriggerPresentBeans);
  LM_ROUND_NUMBER(G, kInGame, int16_t, m_shSvrID);
  LM_ROUND_NUMBER(G, kInGame, int16_t, m_shRoomID);
  LM_ROUND_BOOL(G, kInGame, m_bIsReplay);
  LM_ROUND_BOOL(G, kInGame, m_bIsNeedLogout);
  LM_ROUND_REFERENCE(G, kInGame, std::string, m_strLogoutMsg, kText);
  LM_ROUND_BOOL(G, kInGame, m_bIsEnterOKAutoSit);
  tolua_variable(L, kUiDataMember, (getReference<G, kInGame, UiData, &G::m_stUIData, kUiDataMember, kUiData>),
                 setUiData);
  LM_ROUND_NUMBER(G, kInGame, uint8_t, m_ucSvrRoomType);
  LM_ROUND_NUMBER(G, kInGame, uint32_t, m_dwTalkSwitch);
  tolua_variable(L, kGiveCardLimit, getGiveCardLimit, setGiveCardLimit);
  LM_ROUND_NUMBER(G, kInGame, int32_t, m_iOrderTimeout);
  LM_ROUND_NUMBER(G, kInGame, int32_t, m_iMultipleTimeout);
  LM_ROUND_NUMBER(G, kInGame, int32_t, m_iScoreBeanScale);
  LM_ROUND_NUMBER(G, kInGame, int32_t, m_eLifeStyle);
  LM_ROUND_NUMBER(G, kInGame, int32_t, m_nTicketKeyLen);
  LM_ROUND_REFERENCE(G, kInGame, std::string, m_strTicketKey, kText);
  LM_ROUND_NUMBER(G, kInGame, int32_t, m_nMatchType);
  LM_ROUND_NUMBER(G, kInGame, int32_t, m_nTimeType);
  LM_ROUND_NUMBER(G, kInGame, int32_t, m_nMatchResultType);
  LM_ROUND_BOOL(G, kInGame, m_bHasEmptyBomb);
  LM_ROUND_BOOL(G, kInGame, m_bAlreadyLocked);
  tolua_endmodule(L);
}

// One kind of multiple and its count; no bound operation yields one, scripts make none.
void openMultiDetail(lua_State* L) {
  using M = MultiDetail_t;
  tolua_cclass(L, kMultiDetail, kMultiDetail, "", nullptr);
  tolua_beginmodule(L, kMultiDetail);
  LM_ROUND_NUMBER(M, kMultiDetail, int32_t, MultiType);
  LM_ROUND_NUMBER(M, kMultiDetail, int32_t, TypeCount);
  tolua_endmodule(L);
}

}  // namespace

#undef LM_ROUND_NAMED
#undef LM_ROUND_OP
#undef LM_ROUND_GET
#undef LM_ROUND_SET
#undef LM_ROUND_PROPERTY
#undef LM_ROUND_MEMBER
#undef LM_ROUND_NUMBER
#undef LM_ROUND_BOOL
#undef LM_ROUND_TEXT
#undef LM_ROUND_REFERENCE
#undef LM_ROUND_CARD_OBJECT
#undef LM_ROUND_KIND

void open(lua_State* L) {
  tolua_open(L);
  for (const char* type : {kRound, kInGame, kUiData, kMultiDetail, kHinter, kAutomatic, kRule, kItems, kMultiType,
                           kOrderType, kCardRuleType, kText})
    tolua_usertype(L, type);
  for (const char* kind : {kMultiType, kOrderType, kCardRuleType}) setCopyCollector<int32_t>(L, kind);
  tolua_module(L, nullptr, 0);
  tolua_beginmodule(L, nullptr);
  openRoundData(L);
  openInGameUserData(L);
  openMultiDetail(L);
  tolua_endmodule(L);
}

}  // namespace dataround

int OpenDataRoundBindings(lua_State* L) {
  dataround::open(L);
  return 1;
}

}  // namespace lmbindings
