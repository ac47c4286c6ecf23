// The data package of the script bindings. Numbers reach their members converted as every
// package converts them (integers clamped, unsigned members taking the low 32 bits of the whole
// number); 64-bit integers and the texts held as the store's text type never become Lua values:
// their members are references into the record, assigned from another reference of the same
// type. Texts of the exchange records and the skill description are Lua strings.
#include "bindings/DataBindings.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>

#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/ExchangeDataManager.h"
#include "Data/Sub/RetentionData.h"
#include "GameLogic/Logic/ShopBuyRspParam.h"
#include "bindings/BindingSupport.h"

namespace lmbindings {

namespace {

constexpr char kRspParam[] = "ShopBuyRspParam";
constexpr char kExchangeInfo[] = "ExchangeInformationRsp";
constexpr char kExchangeRecord[] = "ExchangeRecordListData";

// --- Records: made by new (owned by the script), new_local or a call of the class (collected)

template <class V, const char* Type>
int newRecord(lua_State* L, bool local) {
  Check c(L);
  if (!c.table(Type).end(2).ok()) return c.fail(local ? "new_local" : "new");
  tolua_pushusertype(L, new V(), Type);
  if (local) tolua_register_gc(L, lua_gettop(L));
  return 1;
}
template <class V, const char* Type>
int newRecordOwned(lua_State* L) {
  return newRecord<V, Type>(L, false);
}
template <class V, const char* Type>
int newRecordLocal(lua_State* L) {
  return newRecord<V, Type>(L, true);
}

template <class V>
int collectRecord(lua_State* L) {
  delete toUser<V>(L, 1);
  return 0;
}

// The class with its constructors; no delete: only the collector frees a record, those of
// new_local and of calling the class.
template <class V, const char* Type>
void beginRecordClass(lua_State* L) {
  tolua_cclass(L, Type, Type, "", collectRecord<V>);
  tolua_beginmodule(L, Type);
  tolua_function(L, "new", newRecordOwned<V, Type>);
  tolua_function(L, "new_local", newRecordLocal<V, Type>);
  tolua_function(L, ".call", newRecordLocal<V, Type>);
}

#define LM_NUMBER(V, TYPE, F, M, NAME) \
  tolua_variable(L, NAME, getNumber<V, TYPE, F, &V::M, NAME>, setNumber<V, TYPE, F, &V::M, NAME>)
#define LM_TEXT(V, TYPE, M, NAME) tolua_variable(L, NAME, getText<V, TYPE, &V::M, NAME>, setText<V, TYPE, &V::M, NAME>)
#define LM_REFERENCE(V, TYPE, F, M, NAME, VALUE) \
  tolua_variable(L, NAME, getReference<V, TYPE, F, &V::M, NAME, VALUE>, setReference<V, TYPE, F, &V::M, NAME, VALUE>)

// --- ShopBuyRspParam

constexpr char kIndex[] = "m_nIndex";
constexpr char kMoneyType[] = "m_nMoneyType";
constexpr char kQueryLimit[] = "m_nQueryLimitGoodsCount";
constexpr char kAlreadyBuy[] = "m_nAlreadyBuyCount";
constexpr char kMaxBuy[] = "m_nMaxBuyCount";
constexpr char kSeq[] = "m_nSeq";
constexpr char kLeftDiamond[] = "m_nleftdiamond";
constexpr char kLeftBean[] = "m_n64LeftBean";
constexpr char kTips[] = "m_strTips";
constexpr char kBuyTime[] = "m_nBuyTime";
constexpr char kValidTime[] = "m_nValidTime";
constexpr char kItemCount[] = "m_nItemCount";
constexpr char kShopType[] = "m_nShopType";

void openShopBuyRspParam(lua_State* L) {
  using R = ShopBuyRspParam;
  beginRecordClass<R, kRspParam>(L);
  LM_NUMBER(R, kRspParam, uint32_t, m_nIndex, kIndex);
  LM_NUMBER(R, kRspParam, int32_t, m_nMoneyType, kMoneyType);
  LM_NUMBER(R, kRspParam, int32_t, m_nQueryLimitGoodsCount, kQueryLimit);
  LM_NUMBER(R, kRspParam, int32_t, m_nAlreadyBuyCount, kAlreadyBuy);
  LM_NUMBER(R, kRspParam, int32_t, m_nMaxBuyCount, kMaxBuy);
  LM_NUMBER(R, kRspParam, int32_t, m_nSeq, kSeq);
  LM_NUMBER(R, kRspParam, uint32_t, m_nleftdiamond, kLeftDiamond);
  LM_REFERENCE(R, kRspParam, int64_t, m_n64LeftBean, kLeftBean, kInt64);
  LM_REFERENCE(R, kRspParam, std::string, m_strTips, kTips, kText);
  LM_NUMBER(R, kRspParam, uint32_t, m_nBuyTime, kBuyTime);
  LM_NUMBER(R, kRspParam, uint32_t, m_nValidTime, kValidTime);
  LM_NUMBER(R, kRspParam, int32_t, m_nItemCount, kItemCount);
  LM_NUMBER(R, kRspParam, int32_t, m_nShopType, kShopType);
  tolua_endmodule(L);
}

// --- ExchangeInformationRsp and ExchangeRecordListData

constexpr char kTransparent[] = "strTransparent";
constexpr char kSourceItemId[] = "iSourceItemID";
constexpr char kSourceItemRemain[] = "iSourceItemRemain";
constexpr char kDestItemId[] = "iDestItemID";
constexpr char kDestItemNum[] = "iDestItemNum";
constexpr char kDesc[] = "strDesc";

void openExchangeInformationRsp(lua_State* L) {
  using R = ExchangeInformationRsp;
  beginRecordClass<R, kExchangeInfo>(L);
  LM_TEXT(R, kExchangeInfo, strTransparent, kTransparent);
  LM_NUMBER(R, kExchangeInfo, int32_t, iSourceItemID, kSourceItemId);
  LM_NUMBER(R, kExchangeInfo, int32_t, iSourceItemRemain, kSourceItemRemain);
  LM_NUMBER(R, kExchangeInfo, int32_t, iDestItemID, kDestItemId);
  LM_NUMBER(R, kExchangeInfo, int32_t, iDestItemNum, kDestItemNum);
  LM_TEXT(R, kExchangeInfo, strDesc, kDesc);
  tolua_endmodule(L);
}

constexpr char kDataIndex[] = "nDataIndex";
constexpr char kGiftName[] = "strGiftName";
constexpr char kExchanger[] = "strExchanger";
constexpr char kExchangeTime[] = "unExchangeTime";

void openExchangeRecordListData(lua_State* L) {
  using R = ExchangeRecordListData;
  beginRecordClass<R, kExchangeRecord>(L);
  LM_NUMBER(R, kExchangeRecord, int32_t, nDataIndex, kDataIndex);
  LM_TEXT(R, kExchangeRecord, strGiftName, kGiftName);
  LM_TEXT(R, kExchangeRecord, strExchanger, kExchanger);
  LM_NUMBER(R, kExchangeRecord, uint32_t, unExchangeTime, kExchangeTime);
  tolua_endmodule(L);
}

// --- LMDataManager (its ranked data) and the ranked skills the skill script reads

constexpr char kStore[] = "LMDataManager";
constexpr char kRanked[] = "LMCompetitiveData";
constexpr char kSkill[] = "Skill_competitive";
constexpr char kSkillMap[] = "SkillMap";
constexpr char kConstSkillMap[] = "const SkillMap";

int storeGetInstancePtr(lua_State* L) {
  Check c(L);
  if (!c.table(kStore).end(2).ok()) return c.fail("GetInstancePtr");
  tolua_pushusertype(L, LMDataManager::GetInstancePtr(), kStore);
  return 1;
}

int storeGetCompetitiveData(lua_State* L) {
  Check c(L);
  if (!c.self(kStore).end(2).ok()) return c.fail("getCompetitiveData");
  auto* self = toUser<LMDataManager>(L, 1);
  if (!self) return invalidSelf(L, "getCompetitiveData");
  tolua_pushusertype(L, self->getCompetitiveData(), kRanked);
  return 1;
}

// The ranked data of a method call; null after raising.
LMCompetitiveData* rankedSelf(lua_State* L, Check& c, int last, const char* name) {
  if (!c.end(last).ok()) {
    c.fail(name);
    return nullptr;
  }
  auto* self = toUser<LMCompetitiveData>(L, 1);
  if (!self) invalidSelf(L, name);
  return self;
}

int rankedGetCurSkillChair(lua_State* L) {
  Check c(L);
  c.self(kRanked);
  LMCompetitiveData* self = rankedSelf(L, c, 2, "getCurSkillChair");
  if (!self) return 0;
  tolua_pushnumber(L, self->getCurSkillChair());
  return 1;
}

int rankedGetCurSkillID(lua_State* L) {
  Check c(L);
  c.self(kRanked);
  LMCompetitiveData* self = rankedSelf(L, c, 2, "getCurSkillID");
  if (!self) return 0;
  tolua_pushnumber(L, self->getCurSkillID());
  return 1;
}

int rankedGetCurStSkill(lua_State* L) {
  Check c(L);
  c.self(kRanked);
  LMCompetitiveData* self = rankedSelf(L, c, 2, "getCurStSkill");
  if (!self) return 0;
  pushValue(L, self->getCurStSkill(), kSkill);
  return 1;
}

int rankedGetStSkill(lua_State* L) {
  Check c(L);
  c.self(kRanked).number(2).number(3);
  LMCompetitiveData* self = rankedSelf(L, c, 4, "getStSkill");
  if (!self) return 0;
  pushValue(L, self->getStSkill(static_cast<int8_t>(toByte(L, 2)), toInt(L, 3)), kSkill);
  return 1;
}

int rankedGetPlayerSkillInfos(lua_State* L) {
  Check c(L);
  c.self(kRanked).number(2);
  LMCompetitiveData* self = rankedSelf(L, c, 3, "getPlayerSkillInfos");
  if (!self) return 0;
  const LMCompetitiveData::SkillMap& skills = self->getPlayerSkillInfos(static_cast<int8_t>(toByte(L, 2)));
  tolua_pushusertype(L, const_cast<LMCompetitiveData::SkillMap*>(&skills), kConstSkillMap);
  return 1;
}

int rankedSumGameingCardPoint(lua_State* L) {
  Check c(L);
  c.self(kRanked).number(2).number(3);
  LMCompetitiveData* self = rankedSelf(L, c, 4, "sumGameingCardPoint");
  if (!self) return 0;
  self->sumGameingCardPoint(toInt(L, 2), toInt(L, 3));
  return 0;
}

int rankedGetGameingCardPoint(lua_State* L) {
  Check c(L);
  c.self(kRanked).number(2);
  LMCompetitiveData* self = rankedSelf(L, c, 3, "getGameingCardPoint");
  if (!self) return 0;
  tolua_pushnumber(L, self->getGameingCardPoint(toInt(L, 2)));
  return 1;
}

constexpr char kGameingScore[] = "m_nGameingScore";
constexpr char kPointChange[] = "m_nPointChange";
constexpr char kSkillPointType[] = "m_nSkillPointType";
constexpr char kSkillPoint[] = "m_nSkillPoint";
constexpr char kCurSkillID[] = "m_iCurSkillID";

// A view chair: a signed 8-bit number, written from its low 8 bits.
template <int8_t LMCompetitiveData::*Member, const char* Name>
int getChair(lua_State* L) {
  auto* self = memberSelf<LMCompetitiveData>(L, kRanked, Name);
  if (!self) return 0;
  tolua_pushnumber(L, self->*Member);
  return 1;
}

template <int8_t LMCompetitiveData::*Member, const char* Name>
int setChair(lua_State* L) {
  auto* self = memberSelf<LMCompetitiveData>(L, kRanked, Name);
  if (!self || !assignedNumber(L)) return 0;
  self->*Member = static_cast<int8_t>(toByte(L, 2));
  return 0;
}

constexpr char kCurSkillChair[] = "m_cCurSkillChair";

void openRankedData(lua_State* L) {
  tolua_cclass(L, kStore, kStore, "", nullptr);
  tolua_beginmodule(L, kStore);
  tolua_function(L, "GetInstancePtr", storeGetInstancePtr);
  tolua_function(L, "getCompetitiveData", storeGetCompetitiveData);
  tolua_endmodule(L);

  using R = LMCompetitiveData;
  // The store's own record: scripts neither make nor free one here.
  tolua_cclass(L, kRanked, kRanked, "", nullptr);
  tolua_beginmodule(L, kRanked);
  tolua_function(L, "getCurSkillChair", rankedGetCurSkillChair);
  tolua_function(L, "getCurSkillID", rankedGetCurSkillID);
  tolua_function(L, "getCurStSkill", rankedGetCurStSkill);
  tolua_function(L, "getStSkill", rankedGetStSkill);
  tolua_function(L, "getPlayerSkillInfos", rankedGetPlayerSkillInfos);
  tolua_function(L, "sumGameingCardPoint", rankedSumGameingCardPoint);
  tolua_function(L, "getGameingCardPoint", rankedGetGameingCardPoint);
  LM_NUMBER(R, kRanked, int32_t, m_nGameingScore, kGameingScore);
  LM_NUMBER(R, kRanked, int32_t, m_nPointChange, kPointChange);
  // The skill points the ranked unit holds the table's messages for (type 32): the skill's
  // presentation releases them.
  LM_NUMBER(R, kRanked, int32_t, m_nSkillPointType, kSkillPointType);
  LM_NUMBER(R, kRanked, int32_t, m_nSkillPoint, kSkillPoint);
  tolua_variable(L, kCurSkillChair, getChair<&R::m_cCurSkillChair, kCurSkillChair>,
                 setChair<&R::m_cCurSkillChair, kCurSkillChair>);
  LM_NUMBER(R, kRanked, int32_t, m_iCurSkillID, kCurSkillID);
  tolua_endmodule(L);
}

constexpr char kViewChair[] = "chViewChair";
constexpr char kSkillID[] = "iSkillID";
constexpr char kValueCount[] = "iValueCount";
constexpr char kValue[] = "Value";
constexpr char kSkillDesc[] = "strSkillDesc";

int skillGetViewChair(lua_State* L) {
  auto* self = memberSelf<Skill_competitive>(L, kSkill, kViewChair);
  if (!self) return 0;
  tolua_pushnumber(L, self->chViewChair);
  return 1;
}

int skillSetViewChair(lua_State* L) {
  auto* self = memberSelf<Skill_competitive>(L, kSkill, kViewChair);
  if (!self || !assignedNumber(L)) return 0;
  self->chViewChair = static_cast<int8_t>(toByte(L, 2));
  return 0;
}

// Value[i], i from 0: the array's table carries its record under ".self" (as tolua++ makes
// it); an index outside the eight values is refused.
Skill_competitive* skillValuesSelf(lua_State* L) {
  lua_pushstring(L, ".self");
  lua_rawget(L, 1);
  auto* self = static_cast<Skill_competitive*>(lua_touserdata(L, -1));
  lua_pop(L, 1);
  return self;
}

int skillValueIndex(lua_State* L) {
  tolua_Error err{};
  if (!tolua_isnumber(L, 2, 0, &err)) {
    tolua_error(L, "#vinvalid type in array indexing.", &err);
    return -1;
  }
  const int index = toInt(L, 2);
  if (index < 0 || index >= Skill_competitive::kMaxValues) {
    tolua_error(L, "array indexing out of range.", nullptr);
    return -1;
  }
  return index;
}

int skillGetValue(lua_State* L) {
  Skill_competitive* self = skillValuesSelf(L);
  const int index = skillValueIndex(L);
  if (!self || index < 0) return 0;
  tolua_pushnumber(L, self->Value[index]);
  return 1;
}

int skillSetValue(lua_State* L) {
  Skill_competitive* self = skillValuesSelf(L);
  const int index = skillValueIndex(L);
  if (!self || index < 0) return 0;
  tolua_Error err{};
  if (!tolua_isnumber(L, 3, 0, &err)) {
    tolua_error(L, "#vinvalid type in variable assignment.", &err);
    return 0;
  }
  self->Value[index] = toInt(L, 3);
  return 0;
}

void openSkill(lua_State* L) {
  using R = Skill_competitive;
  beginRecordClass<R, kSkill>(L);
  tolua_variable(L, kViewChair, skillGetViewChair, skillSetViewChair);
  LM_NUMBER(R, kSkill, int32_t, iSkillID, kSkillID);
  LM_NUMBER(R, kSkill, int32_t, iValueCount, kValueCount);
  tolua_array(L, kValue, skillGetValue, skillSetValue);
  LM_TEXT(R, kSkill, strSkillDesc, kSkillDesc);
  tolua_endmodule(L);
}

// --- LMRetentionData and its show types, read by the retention script

constexpr char kRetention[] = "LMRetentionData";
constexpr char kLastShowType[] = "m_enumLastShowType";
constexpr char kMissionComplete[] = "m_bIsMissionComplete";
constexpr char kMissionAlmostDone[] = "m_bIsMissionAlmostDone";
constexpr char kReallyBroken[] = "m_bIsSelfReallyBroken";
constexpr char kLeftSubsidy[] = "m_nLeftSubsidyTimes";
constexpr char kGotNextDayGift[] = "m_bHasGotNextDayGiftToday";
constexpr char kNeedGames[] = "m_nNeedGamesForNextDayGift";
constexpr char kNextDayGiftId[] = "m_nNextDayGiftID";
constexpr char kNewbieGiftNextDay[] = "m_bHasNewbieGiftNextDay";
constexpr char kTotalDailyNextDay[] = "m_bHasTotalDailyNextDay";

int retentionGetInstancePtr(lua_State* L) {
  Check c(L);
  if (!c.table(kRetention).end(2).ok()) return c.fail("GetInstancePtr");
  tolua_pushusertype(L, LMRetentionData::GetInstancePtr(), kRetention);
  return 1;
}

#define LM_FLAG(M, NAME)                                                                   \
  tolua_variable(L, NAME, getFlag<LMRetentionData, kRetention, &LMRetentionData::M, NAME>, \
                 setFlag<LMRetentionData, kRetention, &LMRetentionData::M, NAME>)

// delete: a record the script made; the shared record stays, as the program keeps reading it.
int retentionDelete(lua_State* L) {
  Check c(L);
  if (!c.self(kRetention).end(2).ok()) return c.fail("delete");
  auto* self = toUser<LMRetentionData>(L, 1);
  if (!self) return invalidSelf(L, "delete");
  if (self == LMRetentionData::GetInstancePtr()) {
    tolua_error(L, "error in function 'delete': the shared retention data is not the script's.", nullptr);
    return 0;
  }
  unmarkCollection(L, self);
  delete self;
  return 0;
}

void openRetentionData(lua_State* L) {
  using R = LMRetentionData;
  // The shared record, and records of the script's own with the same defaults.
  beginRecordClass<R, kRetention>(L);
  tolua_function(L, "delete", retentionDelete);
  tolua_function(L, "GetInstancePtr", retentionGetInstancePtr);
  LM_NUMBER(R, kRetention, int32_t, m_enumLastShowType, kLastShowType);
  LM_FLAG(m_bIsMissionComplete, kMissionComplete);
  LM_FLAG(m_bIsMissionAlmostDone, kMissionAlmostDone);
  LM_FLAG(m_bIsSelfReallyBroken, kReallyBroken);
  LM_NUMBER(R, kRetention, int32_t, m_nLeftSubsidyTimes, kLeftSubsidy);
  LM_FLAG(m_bHasGotNextDayGiftToday, kGotNextDayGift);
  LM_NUMBER(R, kRetention, int32_t, m_nNeedGamesForNextDayGift, kNeedGames);
  LM_NUMBER(R, kRetention, int32_t, m_nNextDayGiftID, kNextDayGiftId);
  LM_FLAG(m_bHasNewbieGiftNextDay, kNewbieGiftNextDay);
  LM_FLAG(m_bHasTotalDailyNextDay, kTotalDailyNextDay);
  tolua_endmodule(L);
  const struct {
    const char* name;
    int value;
  } kShowTypes[] = {
      {"E_RETENTION_SHOWTYPE_NONE", E_RETENTION_SHOWTYPE_NONE},
      {"E_RETENTION_SHOWTYPE_MISSION_COMPLETE", E_RETENTION_SHOWTYPE_MISSION_COMPLETE},
      {"E_RETENTION_SHOWTYPE_NEXTDAYGIFT_UNFINISH", E_RETENTION_SHOWTYPE_NEXTDAYGIFT_UNFINISH},
      {"E_RETENTION_SHOWTYPE_MISSION_ALMOSTDONE", E_RETENTION_SHOWTYPE_MISSION_ALMOSTDONE},
      {"E_RETENTION_SHOWTYPE_NEWBIEGIFT", E_RETENTION_SHOWTYPE_NEWBIEGIFT},
      {"E_RETENTION_SHOWTYPE_DOUBLE_DAILYGIFT", E_RETENTION_SHOWTYPE_DOUBLE_DAILYGIFT},
      {"E_RETENTION_SHOWTYPE_NEXTDAYGIFT", E_RETENTION_SHOWTYPE_NEXTDAYGIFT},
      {"E_RETENTION_SHOWTYPE_DAILYGIFT", E_RETENTION_SHOWTYPE_DAILYGIFT},
      {"E_RETENTION_SHOWTYPE_MAX", E_RETENTION_SHOWTYPE_MAX},
  };
  for (const auto& type : kShowTypes) tolua_constant(L, type.name, type.value);
}

#undef LM_FLAG
#undef LM_NUMBER
#undef LM_REFERENCE
#undef LM_TEXT

}  // namespace

int OpenDataBindings(lua_State* L) {
  tolua_open(L);
  for (const char* type : {kRspParam, kExchangeInfo, kExchangeRecord, kText, kInt64, kStore, kRanked, kSkill, kSkillMap,
                           kConstSkillMap, kRetention})
    tolua_usertype(L, type);
  tolua_module(L, nullptr, 0);
  tolua_beginmodule(L, nullptr);
  openShopBuyRspParam(L);
  openExchangeInformationRsp(L);
  openExchangeRecordListData(L);
  openRankedData(L);
  openSkill(L);
  openRetentionData(L);
  tolua_endmodule(L);
  return 1;
}

}  // namespace lmbindings
