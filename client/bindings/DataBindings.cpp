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
#include "bindings/BindingRecords.h"
#include "bindings/BindingSupport.h"
#include "bindings/DataCommonBindings.h"
#include "bindings/DataMatchBindings.h"
#include "bindings/DataMissionBindings.h"
#include "bindings/DataPlayerBindings.h"
#include "bindings/DataRankedBindings.h"
#include "bindings/DataRoundBindings.h"
#include "bindings/DataSceneBindings.h"
#include "bindings/DataShopBindings.h"

namespace lmbindings {

namespace {

constexpr char kRspParam[] = "ShopBuyRspParam";
constexpr char kExchangeInfo[] = "ExchangeInformationRsp";
constexpr char kExchangeRecord[] = "ExchangeRecordListData";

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

int rankedGetCurSkillChair(lua_State* L) {
  Check c(L);
  c.self(kRanked);
  LMCompetitiveData* self = methodSelf<LMCompetitiveData>(L, c, 2, "getCurSkillChair");
  if (!self) return 0;
  tolua_pushnumber(L, self->getCurSkillChair());
  return 1;
}

int rankedGetCurSkillID(lua_State* L) {
  Check c(L);
  c.self(kRanked);
  LMCompetitiveData* self = methodSelf<LMCompetitiveData>(L, c, 2, "getCurSkillID");
  if (!self) return 0;
  tolua_pushnumber(L, self->getCurSkillID());
  return 1;
}

int rankedGetCurStSkill(lua_State* L) {
  Check c(L);
  c.self(kRanked);
  LMCompetitiveData* self = methodSelf<LMCompetitiveData>(L, c, 2, "getCurStSkill");
  if (!self) return 0;
  pushValue(L, self->getCurStSkill(), kSkill);
  return 1;
}

int rankedGetStSkill(lua_State* L) {
  Check c(L);
  c.self(kRanked).number(2).number(3);
  LMCompetitiveData* self = methodSelf<LMCompetitiveData>(L, c, 4, "getStSkill");
  if (!self) return 0;
  pushValue(L, self->getStSkill(static_cast<int8_t>(toByte(L, 2)), toInt(L, 3)), kSkill);
  return 1;
}

int rankedGetPlayerSkillInfos(lua_State* L) {
  Check c(L);
  c.self(kRanked).number(2);
  LMCompetitiveData* self = methodSelf<LMCompetitiveData>(L, c, 3, "getPlayerSkillInfos");
  if (!self) return 0;
  const LMCompetitiveData::SkillMap& skills = self->getPlayerSkillInfos(static_cast<int8_t>(toByte(L, 2)));
  pushInside(L, const_cast<LMCompetitiveData::SkillMap*>(&skills), kConstSkillMap);
  return 1;
}

int rankedSumGameingCardPoint(lua_State* L) {
  Check c(L);
  c.self(kRanked).number(2).number(3);
  LMCompetitiveData* self = methodSelf<LMCompetitiveData>(L, c, 4, "sumGameingCardPoint");
  if (!self) return 0;
  self->sumGameingCardPoint(toInt(L, 2), toInt(L, 3));
  return 0;
}

int rankedGetGameingCardPoint(lua_State* L) {
  Check c(L);
  c.self(kRanked).number(2);
  LMCompetitiveData* self = methodSelf<LMCompetitiveData>(L, c, 3, "getGameingCardPoint");
  if (!self) return 0;
  tolua_pushnumber(L, self->getGameingCardPoint(toInt(L, 2)));
  return 1;
}

constexpr char kGameingScore[] = "m_nGameingScore";
constexpr char kPointChange[] = "m_nPointChange";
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
// The ranked power, trusteeship times, scores and additions, and the ranked switches.
constexpr char kRanked_m_nPower[] = "m_nPower";
constexpr char kRanked_m_nPowerTimer[] = "m_nPowerTimer";
constexpr char kRanked_m_nMaxPower[] = "m_nMaxPower";
constexpr char kRanked_m_nSecondPerPower[] = "m_nSecondPerPower";
constexpr char kRanked_m_nTicketPower[] = "m_nTicketPower";
constexpr char kRanked_m_nHandClickTrustGiveTime[] = "m_nHandClickTrustGiveTime";
constexpr char kRanked_m_nTimeoutTrustGiveTime[] = "m_nTimeoutTrustGiveTime";
constexpr char kRanked_m_nLastContinueWinPoint[] = "m_nLastContinueWinPoint";
constexpr char kRanked_m_nRoundWinScore[] = "m_nRoundWinScore";
constexpr char kRanked_m_nSceneAddition[] = "m_nSceneAddition";
constexpr char kRanked_m_nItemAddition[] = "m_nItemAddition";
constexpr char kRanked_m_nSkillAddition[] = "m_nSkillAddition";
constexpr char kRanked_m_bTriggerReverseSkill[] = "m_bTriggerReverseSkill";
constexpr char kRanked_m_bCompetitiveAutoSit[] = "m_bCompetitiveAutoSit";
constexpr char kRanked_m_bFightCountAutoAdd[] = "m_bFightCountAutoAdd";

int rankedClearData(lua_State* L) {
  Check c(L);
  c.self(kRanked);
  if (LMCompetitiveData* self = methodSelf<LMCompetitiveData>(L, c, 2, "clearData")) self->clearData();
  return 0;
}

// The store's own fields of the round in play (chairs and orders as signed bytes).
constexpr char kStore_m_bNewRound[] = "m_bNewRound";
constexpr char kStore_m_cOrderStatus[] = "m_cOrderStatus";
constexpr char kStore_m_cOrderRsp[] = "m_cOrderRsp";
constexpr char kStore_m_nDealHandCardSize[] = "m_nDealHandCardSize";
constexpr char kStore_m_nDealHandCardIndex[] = "m_nDealHandCardIndex";
constexpr char kStore_m_nCurGiveCardType[] = "m_nCurGiveCardType";
constexpr char kStore_m_unTotalTimer[] = "m_unTotalTimer";
constexpr char kStore_m_nGiveCardTypeAniIDBomb[] = "m_nGiveCardTypeAniIDBomb";
constexpr char kStore_m_nGiveCardTypeAniIDKingBomb[] = "m_nGiveCardTypeAniIDKingBomb";
constexpr char kStore_m_nGiveCardTypeAniIDPlane[] = "m_nGiveCardTypeAniIDPlane";
constexpr char kStore_m_nGiveCardTypeAniIDConSingle[] = "m_nGiveCardTypeAniIDConSingle";
constexpr char kStore_m_nGiveCardTypeAniIDConTuple[] = "m_nGiveCardTypeAniIDConTuple";
constexpr char kStore_m_cViewChairWaitToGive[] = "m_cViewChairWaitToGive";
constexpr char kStore_m_cCurGiveChair[] = "m_cCurGiveChair";
constexpr char kStore_m_bIsShowingLastRound[] = "m_bIsShowingLastRound";
constexpr char kStore_m_bIsHintDisableGiveBtn[] = "m_bIsHintDisableGiveBtn";
constexpr char kStore_m_bDealChoodeCard[] = "m_bDealChoodeCard";
constexpr char kStore_m_bIsTurnToSelf[] = "m_bIsTurnToSelf";
constexpr char kStore_m_strCurrentSceneName[] = "m_strCurrentSceneName";
constexpr char kStore_m_bIsLogicInGame[] = "m_bIsLogicInGame";
constexpr char kStore_m_bIsNewbie[] = "m_bIsNewbie";
constexpr char kStore_m_bIsFirstToPlay[] = "m_bIsFirstToPlay";
constexpr char kStore_m_avatarCnt[] = "m_avatarCnt";
constexpr char kStore_m_bClickedQuickStart[] = "m_bClickedQuickStart";

// The ranked data's containers and fight information, as the ranked package registers them.
constexpr char kRanked_m_vecReliveDiamond[] = "m_vecReliveDiamond";
constexpr char kRanked_m_mapGameingCardPoint[] = "m_mapGameingCardPoint";
constexpr char kRanked_m_vecDropItemInfo[] = "m_vecDropItemInfo";
constexpr char kRanked_m_stFightInfor[] = "m_stFightInfor";
constexpr char kRankedIntList[] = "std::vector<int>";
constexpr char kRankedIntMap[] = "std::map<int,int>";
constexpr char kRankedDropList[] = "std::vector<DropItem_competitve>";
constexpr char kRankedFightInfo[] = "FightInfo_Competitive";

const char* rankedRefusal(const LMCompetitiveData* record) {
  return record == LMDataManager::GetInstancePtr()->getCompetitiveData()
             ? "error in function 'delete': the store's ranked data is not the script's."
             : nullptr;
}

void openRankedData(lua_State* L) {
  using S = LMDataManager;
  tolua_cclass(L, kStore, kStore, "", nullptr);
  tolua_beginmodule(L, kStore);
  tolua_function(L, "GetInstancePtr", storeGetInstancePtr);
  tolua_function(L, "getCompetitiveData", storeGetCompetitiveData);
  LM_BOOL(S, kStore, m_bNewRound, kStore_m_bNewRound);
  LM_NUMBER(S, kStore, int8_t, m_cOrderStatus, kStore_m_cOrderStatus);
  LM_NUMBER(S, kStore, int8_t, m_cOrderRsp, kStore_m_cOrderRsp);
  LM_NUMBER(S, kStore, int32_t, m_nDealHandCardSize, kStore_m_nDealHandCardSize);
  LM_NUMBER(S, kStore, int32_t, m_nDealHandCardIndex, kStore_m_nDealHandCardIndex);
  LM_NUMBER(S, kStore, int32_t, m_nCurGiveCardType, kStore_m_nCurGiveCardType);
  LM_NUMBER(S, kStore, uint32_t, m_unTotalTimer, kStore_m_unTotalTimer);
  LM_NUMBER(S, kStore, int32_t, m_nGiveCardTypeAniIDBomb, kStore_m_nGiveCardTypeAniIDBomb);
  LM_NUMBER(S, kStore, int32_t, m_nGiveCardTypeAniIDKingBomb, kStore_m_nGiveCardTypeAniIDKingBomb);
  LM_NUMBER(S, kStore, int32_t, m_nGiveCardTypeAniIDPlane, kStore_m_nGiveCardTypeAniIDPlane);
  LM_NUMBER(S, kStore, int32_t, m_nGiveCardTypeAniIDConSingle, kStore_m_nGiveCardTypeAniIDConSingle);
  LM_NUMBER(S, kStore, int32_t, m_nGiveCardTypeAniIDConTuple, kStore_m_nGiveCardTypeAniIDConTuple);
  LM_NUMBER(S, kStore, int8_t, m_cViewChairWaitToGive, kStore_m_cViewChairWaitToGive);
  LM_NUMBER(S, kStore, int8_t, m_cCurGiveChair, kStore_m_cCurGiveChair);
  LM_BOOL(S, kStore, m_bIsShowingLastRound, kStore_m_bIsShowingLastRound);
  LM_BOOL(S, kStore, m_bIsHintDisableGiveBtn, kStore_m_bIsHintDisableGiveBtn);
  LM_BOOL(S, kStore, m_bDealChoodeCard, kStore_m_bDealChoodeCard);
  LM_BOOL(S, kStore, m_bIsTurnToSelf, kStore_m_bIsTurnToSelf);
  LM_TEXT(S, kStore, m_strCurrentSceneName, kStore_m_strCurrentSceneName);
  LM_BOOL(S, kStore, m_bIsLogicInGame, kStore_m_bIsLogicInGame);
  LM_BOOL(S, kStore, m_bIsNewbie, kStore_m_bIsNewbie);
  LM_BOOL(S, kStore, m_bIsFirstToPlay, kStore_m_bIsFirstToPlay);
  LM_NUMBER(S, kStore, int16_t, m_avatarCnt, kStore_m_avatarCnt);
  LM_BOOL(S, kStore, m_bClickedQuickStart, kStore_m_bClickedQuickStart);
  tolua_endmodule(L);

  using R = LMCompetitiveData;
  // Scripts may make further records and free their own with delete.
  beginRecordClass<R, kRanked>(L, deleteRecord<R, kRanked, rankedRefusal>);
  tolua_function(L, "getCurSkillChair", rankedGetCurSkillChair);
  tolua_function(L, "getCurSkillID", rankedGetCurSkillID);
  tolua_function(L, "getCurStSkill", rankedGetCurStSkill);
  tolua_function(L, "getStSkill", rankedGetStSkill);
  tolua_function(L, "getPlayerSkillInfos", rankedGetPlayerSkillInfos);
  tolua_function(L, "sumGameingCardPoint", rankedSumGameingCardPoint);
  tolua_function(L, "getGameingCardPoint", rankedGetGameingCardPoint);
  tolua_function(L, "clearData", rankedClearData);
  LM_NUMBER(R, kRanked, int32_t, m_nPower, kRanked_m_nPower);
  LM_NUMBER(R, kRanked, int32_t, m_nPowerTimer, kRanked_m_nPowerTimer);
  LM_NUMBER(R, kRanked, int32_t, m_nMaxPower, kRanked_m_nMaxPower);
  LM_NUMBER(R, kRanked, int32_t, m_nSecondPerPower, kRanked_m_nSecondPerPower);
  LM_NUMBER(R, kRanked, int32_t, m_nTicketPower, kRanked_m_nTicketPower);
  LM_NUMBER(R, kRanked, int32_t, m_nHandClickTrustGiveTime, kRanked_m_nHandClickTrustGiveTime);
  LM_NUMBER(R, kRanked, int32_t, m_nTimeoutTrustGiveTime, kRanked_m_nTimeoutTrustGiveTime);
  LM_NUMBER(R, kRanked, int32_t, m_nLastContinueWinPoint, kRanked_m_nLastContinueWinPoint);
  LM_NUMBER(R, kRanked, int32_t, m_nRoundWinScore, kRanked_m_nRoundWinScore);
  LM_NUMBER(R, kRanked, int32_t, m_nSceneAddition, kRanked_m_nSceneAddition);
  LM_NUMBER(R, kRanked, int32_t, m_nItemAddition, kRanked_m_nItemAddition);
  LM_NUMBER(R, kRanked, int32_t, m_nSkillAddition, kRanked_m_nSkillAddition);
  LM_BOOL(R, kRanked, m_bTriggerReverseSkill, kRanked_m_bTriggerReverseSkill);
  LM_BOOL(R, kRanked, m_bCompetitiveAutoSit, kRanked_m_bCompetitiveAutoSit);
  LM_BOOL(R, kRanked, m_bFightCountAutoAdd, kRanked_m_bFightCountAutoAdd);
  LM_NUMBER(R, kRanked, int32_t, m_nGameingScore, kGameingScore);
  LM_NUMBER(R, kRanked, int32_t, m_nPointChange, kPointChange);
  tolua_variable(L, kCurSkillChair, getChair<&R::m_cCurSkillChair, kCurSkillChair>,
                 setChair<&R::m_cCurSkillChair, kCurSkillChair>);
  LM_NUMBER(R, kRanked, int32_t, m_iCurSkillID, kCurSkillID);
  using CardPoints = std::map<int32_t, int32_t>;
  LM_REFERENCE(R, kRanked, std::vector<int32_t>, m_vecReliveDiamond, kRanked_m_vecReliveDiamond, kRankedIntList);
  LM_REFERENCE(R, kRanked, CardPoints, m_mapGameingCardPoint, kRanked_m_mapGameingCardPoint, kRankedIntMap);
  LM_REFERENCE(R, kRanked, std::vector<DropItem_competitve>, m_vecDropItemInfo, kRanked_m_vecDropItemInfo,
               kRankedDropList);
  LM_REFERENCE(R, kRanked, FightInfo_Competitive, m_stFightInfor, kRanked_m_stFightInfor, kRankedFightInfo);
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

#define LM_FLAG(M, NAME) LM_BOOL(LMRetentionData, kRetention, M, NAME)

// delete: a record the script made; the shared record stays, as the program keeps reading it.
const char* retentionRefusal(const LMRetentionData* record) {
  return record == LMRetentionData::GetInstancePtr()
             ? "error in function 'delete': the shared retention data is not the script's."
             : nullptr;
}

void openRetentionData(lua_State* L) {
  using R = LMRetentionData;
  // The shared record, and records of the script's own with the same defaults.
  beginRecordClass<R, kRetention>(L, deleteRecord<R, kRetention, retentionRefusal>);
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

// The data layer's enumerations and limits as scripts see them: seats, accounts, modes, shops,
// items, table play, configuration table ids, string ids, mail and message codes, missions and
// matches (the retention show types are registered from their enumeration above).
const struct {
  const char* name;
  int value;
} kDataNumbers[] = {
    {"MAX_PLAYER_NUM", 3},
    {"E_LOGIN_TYPE_NONE", 0},
    {"E_LOGIN_TYPE_PC", 1},
    {"E_LOGIN_TYPE_CHIRP", 2},
    {"E_LOGIN_TYPE_MPINGO", 3},
    {"E_LOGIN_TYPE_HALL", 4},
    {"E_LOGIN_TYPE_ALL", 5},
    {"E_LOGIN_TYPE_GUEST", 6},
    {"E_LOGIN_NONE", 0},
    {"E_LOGIN_RECOUNT", 1},
    {"E_LOGIN_REMEMBER_PASSWORD", 2},
    {"E_LOGIN_AUTO_LOGIN", 4},
    {"E_PLAY_MODE_CLASSIC", 0},
    {"E_PLAY_MODE_LAIZI", 1},
    {"E_PLAY_MODE_CLASSIC_MATCH", 2},
    {"E_PLAY_MODE_LAIZI_MATCH", 3},
    {"E_PLAY_MODE_CLASSIC_COMPETITIVE", 4},
    {"E_PLAY_MODE_LAIZI_COMPETITIVE", 5},
    {"E_PLAY_MODE_CLASSIC_GLOBAL_MATCH", 6},
    {"E_PLAY_MODE_LAIZI_GLOBAL_MATCH", 7},
    {"E_PLAY_MODE_CLASSIC_ENOUGHPLAYE_MATCH", 8},
    {"E_PLAY_MODE_LAIZI_ENOUGHPLAYE_MATCH", 9},
    {"E_PLAY_MODE_SHUANGLAIZI", 21},
    {"E_PLAY_MODE_SHUANGLAIZI_MATCH", 22},
    {"E_PLAY_MODE_SHUANGLAIZI_GLOBAL_MATCH", 23},
    {"E_PLAY_MODE_SHUANGLAIZI_COMPETITIVE", 24},
    {"E_PLAY_MODE_SHUANGLAIZI_ENOUGHPLAYE_MATCH", 25},
    {"E_ROOM_TYPE_FRESHMAN", 0},
    {"E_ROOM_TYPE_SOPHOMORE", 1},
    {"E_ROOM_TYPE_NORMAL", 2},
    {"E_ROOM_TYPE_JUNIOR", 3},
    {"E_ROOM_TYPE_SENIOR", 4},
    {"E_ROOM_TYPE_QUICK", 5},
    {"E_ROOM_TYPE_ELITE", 6},
    {"E_ROOM_TYPE_TOP", 7},
    {"E_LIFE_STYLE_INVALID", -1},
    {"E_LIFE_STYLE_LEISURE", 0},
    {"E_LIFE_STYLE_COMPETITIVE", 1},
    {"E_LIFE_STYLE_FRIEND_TOGETHER", 2},
    {"E_LIFE_STYLE_OLYMPICMATCH", 3},
    {"E_MAX_LIFE_STYLE", 4},
    {"eUserInvalid", 0},
    {"eUserLookon", 1},
    {"eUserSitDown", 2},
    {"eUserReady", 3},
    {"eUserPlay", 4},
    {"eUserExit", 5},
    {"DATA_MAX_AVATAR_SKILL_NUM", 32},
    {"LOGININFO_SMALL_LEN", 256},
    {"E_INVALID_SHOP", -1},
    {"E_ALL_SHOP", 0},
    {"E_ROLE_SHOP", 1},
    {"E_BEAN_SHOP", 2},
    {"E_DIAMOND_SHOP", 3},
    {"E_POWER_SHOP", 4},
    {"E_PROP_ROUND_SHOP", 5},
    {"E_PROP_GAME_SHOP", 6},
    {"E_PROP_LEISURE_SHOP", 7},
    {"E_PROPERTY_SHOP", 8},
    {"E_ROUND_SHOP", 9},
    {"E_SHOP_COUNT", 15},
    {"E_INVALID_BAG", -1},
    {"E_ALL_BAG", 0},
    {"E_PROPERTY_BAG", 1},
    {"E_TICKET_BAG", 2},
    {"E_BAG_COUNT", 8},
    {"E_INVALID_GOTO", -1},
    {"E_NULL_GOTO", 0},
    {"E_DAILY_REWARD_GOTO", 1},
    {"E_ROLE_GOTO", 2},
    {"E_CAMPAION_GOTO", 3},
    {"E_DEFAULT_SHOP_GOTO", 4},
    {"E_PROPERTY_SHOP_GOTO", 5},
    {"E_TOT_POWER", 0},
    {"E_COSTTYPE_BEAN", 1},
    {"E_COSTTYPE_DIAMOND", 2},
    {"E_COSTTYPE_RMB", 3},
    {"E_COSTYPE_GOTO", 4},
    {"E_COSTYPE_CAN_NOT", 5},
    {"E_ITEM_EXP", 1},
    {"E_ITEM_ADDITION", 2},
    {"E_ITEM_SUPER", 3},
    {"E_ITEM_WIN", 4},
    {"E_ITEM_RECORD", 5},
    {"E_ITEM_TYPE_MATCH_TICKET", 6},
    {"E_ITEM_TYPE_EXCHANGE", 7},
    {"E_ITEM_TYPE_RED_ENVELOPE", 8},
    {"E_ITEM_TYPE_TREASURE_PACKAGE", 10},
    {"E_ITEM_TYPE_VIRTUAL_STAFF", 20},
    {"E_ITEM_TYPE_AVATAR", 28},
    {"E_ITEM_TYPE_LARK_BEAN", 29},
    {"E_ITEM_TYPE_DIAMOND", 30},
    {"E_ITEM_TYPE_HEART", 31},
    {"E_ITEM_TYPE_POWER", 32},
    {"E_ITEM_TYPE_BEAN", 33},
    {"E_ITEM_TYPE_SCENERY", 35},
    {"E_ITEM_TYPE_LIMITED_PACKAGE", 36},
    {"E_FLAG_QUERY_BEAN", 1},
    {"E_FLAG_QUERY_DIAMOND", 2},
    {"E_FLAG_QUERY_POWER", 4},
    {"E_FLAG_QUERY_AVATAR_LIST", 8},
    {"E_FLAG_QUERY_PLAYER_INFO", 16},
    {"ShopTagEnum_NoTag", 0},
    {"ShopTagEnum_Promotion", 1},
    {"ShopTagEnum_DisCount", 2},
    {"ShopTagEnum_TimeLimit", 3},
    {"ShopTagEnum_AmountLimit", 4},
    {"E_SHOPDATA_AVATAR_ZHISHU", 105},
    {"E_SHOPDATA_AVATAR_AILINNA", 104},
    {"E_SHOPDATA_AVATAR_KASHEN", 103},
    {"E_SHOPDATA_AVATAR_BEIER", 102},
    {"E_SHOPDATA_AVATAR_XIAOYAN", 101},
    {"E_SHOPDATA_AVATAR_XIAOZHI", 100},
    {"E_SHOPDATA_BEANS_3W", 200},
    {"E_SHOPDATA_BEANS_6W", 201},
    {"E_SHOPDATA_BEANS_10W", 202},
    {"E_SHOPDATA_BEANS_20W", 203},
    {"E_SHOPDATA_BEANS_50W", 204},
    {"E_SHOPDATA_BEANS_100W", 205},
    {"E_SHOPDATA_IOS_DIAMOND_60", 210},
    {"E_SHOPDATA_IOS_DIAMOND_180", 211},
    {"E_SHOPDATA_IOS_DIAMOND_300", 212},
    {"E_SHOPDATA_IOS_DIAMOND_680", 213},
    {"E_SHOPDATA_IOS_DIAMOND_1680", 214},
    {"E_SHOPDATA_IOS_DIAMOND_3280", 215},
    {"E_SHOPDATA_POWER_5", 300},
    {"E_SHOPDATA_POWER_10", 301},
    {"E_SHOPDATA_POWER_15", 302},
    {"E_SHOPDATA_ITEM_SCOREBONUS", 350},
    {"E_SHOPDATA_ITEM_SUPERBONUS", 351},
    {"E_SHOPDATA_ITEM_LIANSHENG", 352},
    {"E_SHOPDATA_ITEM_RECORDCARD_1", 353},
    {"E_SHOPDATA_ITEM_RECORDCARD_7", 354},
    {"E_SHOPDATA_FILLSCORE_1", 400},
    {"E_SHOPDATA_FILLSCORE_2", 401},
    {"E_SHOPDATA_FILLSCORE_3", 402},
    {"E_SHOPDATA_FILLSCORE_4", 403},
    {"E_SHOPDATA_REBORN_1", 450},
    {"E_SHOPDATA_REBORN_2", 451},
    {"E_SHOP_QUERN_GAME_SOURCE_MAIN", 0},
    {"E_SHOP_QUERN_GAME_SOURCE_TOP_ECSYS", 1},
    {"E_SHOP_QUERN_GAME_SOURCE_AVATAR", 2},
    {"EM_MR_TREASURE_BOX_RETCODE_OK", 0},
    {"EM_MR_TREASURE_BOX_RETCODE_ERR_UNKNOW", 1},
    {"EM_MR_TREASURE_BOX_RETCODE_SYS", 2},
    {"EM_MR_TREASURE_BOX_RETCODE_NOT_EXIST", 3},
    {"EM_MR_TREASURE_BOX_RETCODE_NOT_VALID_TIME", 4},
    {"EM_MR_TREASURE_BOX_RETCODE_PLAYER_LIMITED", 5},
    {"EM_MR_TREASURE_BOX_RETCODE_TOTAL_LIMITED", 6},
    {"EFE_SSS", 1},
    {"EFE_SS", 2},
    {"EFE_S", 3},
    {"EFE_A", 4},
    {"EFE_B", 5},
    {"EFE_C", 6},
    {"EFE_D", 7},
    {"E_UI_ICON_INFO_MING", 1},
    {"E_UI_ICON_INFO_MULIT", 2},
    {"E_UI_ICON_INFO_SUPER_MULIT", 3},
    {"E_UI_ICON_NONGMING", 4},
    {"E_UI_ICON_DADANG", 5},
    {"eGiveCardsTimeout_normal", 25},
    {"eGiveCardsTimeout_less", 5},
    {"eGiveCardsTimeout_less_Obvious", 5},
    {"eGiveCardsTimeout_less_2Joker", 3},
    {"E_GIVECARD_TIME_TYPE_NORMAL", 1},
    {"E_GIVECARD_TIME_TYPE_LESS", 2},
    {"E_GIVECARD_TIME_TYPE_LESS_OBVIOUS", 3},
    {"E_GIVECARD_TIME_TYPE_LESS_JOKER", 4},
    {"E_TIPS_GIVE_CARD_INVALID", 1},
    {"E_TIPS_GIVE_CARD_LESS", 2},
    {"eStartGameTimeout_30", 30},
    {"eUserReadyTimeout_30", 30},
    {"eOrderTimeout_10", 10},
    {"eMultyUpTimeout_8", 8},
    {"eMultyUpTimeout_6", 6},
    {"eGiveCardsTimeout_25", 25},
    {"eGiveCardsTimeout_10", 10},
    {"eGiveCardsTimeout_3", 3},
    {"eGiveCardsAniDelayTime_5", 5},
    {"eResultTimeout_1", 1},
    {"eTipsTimeout", 2},
    {"eResultCompetitiveLoading_3", 3},
    {"eCompetitiveContinueLoading_3", 3},
    {"eSendMsgTooQuickTimeout_6", 6},
    {"eOrderStatus", 0},
    {"eRobStatus", 1},
    {"LM_SUCCESS", 0},
    {"LM_TIMEOUT", -1},
    {"LM_EFFECT_DEAL", 0},
    {"LM_EFFECT_ORDER", 1},
    {"LM_EFFECT_NOT_ORDER", 2},
    {"LM_EFFECT_ROB", 3},
    {"LM_EFFECT_NOT_ROB", 4},
    {"LM_EFFECT_GIVE", 5},
    {"LM_EFFECT_NOT_GIVE", 6},
    {"LM_EFFECT_MUTIPLY", 7},
    {"LM_EFFECT_NOT_MUTIPLY", 8},
    {"LM_EFFECT_SHARE", 9},
    {"LM_EFFECT_MUTIPLY_SUPER", 10},
    {"LM_EFFECT_MUTIPLY_SUPER_SPECIAL", 11},
    {"eInvalid_Chair", -1},
    {"eOrder_Chair", -1},
    {"eSelf_ViewChair", 0},
    {"eRight_ViewChair", 1},
    {"eLeft_ViewChair", 2},
    {"eMax_ViewChair", 3},
    {"eNoMulty", 0},
    {"eSingleMulty", 1},
    {"eTwoMulty", 2},
    {"eSuperMulty", 4},
    {"E_TEXT_FLASH_ANIM_START", 0},
    {"E_TEXT_FLASH_ANIM_SUPERMULTI", 0},
    {"E_TEXT_FLASH_ANIM_CONGRATULATIONS_PROMOTION", 1},
    {"E_TEXT_FLASH_ANIM_MAX", 2},
    {"MAX_MULTITYPE", 6},
    {"enum_Normal_Multi", 0},
    {"enum_Share_Multi", 1},
    {"enum_Rob_Multi", 2},
    {"enum_Bottom_Multi", 3},
    {"enum_Bomb_Multi", 4},
    {"enum_Spring_Multi", 5},
    {"enum_Close_LClick", 0},
    {"enum_None_LClick", 1},
    {"enum_Change_LClick", 2},
    {"enum_Share_LClick", 3},
    {"enum_Start_LClick", 4},
    {"E_ENTER_GAME_CODE_OK", 0},
    {"E_ENTER_GAME_CODE_FAILED", 1},
    {"eStrDefault", -1},
    {"eStrAbandonGame", 0},
    {"eStrBeanLess", 1},
    {"eStrBeanMore", 2},
    {"eStrBeanMore3", 3},
    {"eStrHeartLow", 4},
    {"eStrHeartLow2", 5},
    {"eStrOutGameRecon", 6},
    {"eStrInGameRecon", 7},
    {"eStrSceneIDErr", 8},
    {"eStrEnterErr", 9},
    {"eStrLogoutConfirm", 10},
    {"eStrFeedbackSendSucess", 11},
    {"eStrFeedbackSendFail", 12},
    {"eStrInputIsEmpty", 13},
    {"eStrUpGradeAvatarFail", 14},
    {"eStrUpGradeSkillFail", 15},
    {"eStrShareTips_16", 16},
    {"eStrShareTips_17", 17},
    {"eStrShareTips_18", 18},
    {"eStrShareTips_19", 19},
    {"eStrShareTips_20", 20},
    {"eStrShareTips_21", 21},
    {"eStrShareTips_22", 22},
    {"eStrShareTips_23", 23},
    {"eStrShareTips_24", 24},
    {"eStrShareTips_25", 25},
    {"eStrShareTips_26", 26},
    {"eStrShareTips_27", 27},
    {"eStrShareTips_28", 28},
    {"eStrShareTips_29", 29},
    {"eStrLogoutMainsvr", 30},
    {"eStrSendPowerErr1", 31},
    {"eStrSendPowerErr2", 32},
    {"eStrSendPowerErr3", 33},
    {"eStrTellTA", 34},
    {"eStrInvitePingoFri", 35},
    {"eStrInviteNTFri", 36},
    {"eStrPlatformUninstalledNT", 37},
    {"eStrPlatformUninstalledPingo", 38},
    {"eStrPlatformPingoVersionLow", 39},
    {"eStrMailSystTips", 40},
    {"strRecvPowerFailErr1", 41},
    {"strRecvPowerFailErr2", 42},
    {"strRecvPowerFailErr3", 43},
    {"strRecvPowerFailErr4", 44},
    {"eStrShareTips_45", 45},
    {"eStrShareTips_46", 46},
    {"eStrShareTips_47", 47},
    {"eStrShareTips_48", 48},
    {"eStrShareTips_49", 49},
    {"eStrShareTips_50", 50},
    {"eStrShareTips_51", 51},
    {"eStrShareTips_52", 52},
    {"eStrEnrollErr", 53},
    {"eStrStartGameErr", 54},
    {"eStrTimeout", 55},
    {"eStrMulti", 56},
    {"eStrContinueWin", 57},
    {"eStrReconnectExit", 58},
    {"eStrExit", 59},
    {"eGroundUp", 60},
    {"eSkillUp", 61},
    {"eItemUp", 62},
    {"eSpringUp", 63},
    {"eStrBuyFail", 64},
    {"eStrSkillDescWarning", 65},
    {"eStrSkillDescAddHeart", 66},
    {"eStrSkillDescFirstOrder", 67},
    {"eStrSkillDescShareMulti", 68},
    {"eStrNewbieTips_69", 69},
    {"eStrNewbieTips_70", 70},
    {"eStrNewbieTips_71", 71},
    {"eStrNewbieTips_72", 72},
    {"eStrNewbieTips_73", 73},
    {"eStrNewbieTips_74", 74},
    {"eStrNewbieTips_75", 75},
    {"eStrNewbieTips_76", 76},
    {"eStrNewbieTips_77", 77},
    {"eStrNewbieTips_78", 78},
    {"eStrNewbieTips_79", 79},
    {"eStrNetStateChange", 80},
    {"eStrReliveTimerOut", 81},
    {"eStrEnrollCompetitiveErr", 82},
    {"eStrEndCompetitiveErr", 83},
    {"eStrNewbieTips_84", 84},
    {"eStrUserCancelLogin", 85},
    {"eStrStartRound", 86},
    {"eStrMissionCompletedNoNeedChange", 87},
    {"estrMissionCanChangeNotInGame", 88},
    {"eStrLarkBeanNotEnough", 89},
    {"eStrContinuousMissionTodayCompleted", 90},
    {"eStrContinuousMissionToday", 91},
    {"eStrContinuousMissionNextDay", 92},
    {"eStrContinuousMissionOpenNextDay", 93},
    {"eStrAddItemTips", 94},
    {"eStrUpgradeHighestTips", 95},
    {"eStrNetworkErrorTryAgain", 96},
    {"eStrGotRewards", 97},
    {"eStrHour", 98},
    {"eStrMinute", 99},
    {"eStrMissionOpenNextDayCanNotChange", 100},
    {"eStrItemExperienceTxt", 101},
    {"eStrNewbieTips_102", 102},
    {"eStrAcptMissionError", 103},
    {"eStrLoginError", 104},
    {"eStrLanyardErrorWithErrID", 105},
    {"eStrLoginErrorWithErrID", 106},
    {"eStrPlayerNumber", 107},
    {"eStrLoginOutError", 108},
    {"eStrGameIntroduction", 109},
    {"eStrGameVersion", 110},
    {"eStrNewbieInitFail", 111},
    {"eStrUpdateNeed", 112},
    {"eStrUpdateMust", 113},
    {"eStrQueryBeanFail", 114},
    {"eStrQueryDiamondFail", 115},
    {"eStrQueryPowerFail", 116},
    {"eStrSkillMax", 118},
    {"eStrNextSkill", 119},
    {"eStrUpdateSkillLevel", 120},
    {"eStrItemLeftTime", 121},
    {"eStrBuyAvatarForDiamond", 122},
    {"eStrAvatarBuyIng", 123},
    {"eStrBeanLess2", 124},
    {"eStrDiamondLess", 125},
    {"eStrBuyAvatarForBean", 126},
    {"eStrBuyAvatarSuccess", 127},
    {"eStrSvrBeanLess", 128},
    {"eRepeatBuy", 129},
    {"eStrPingo", 130},
    {"eStrNT", 131},
    {"eStrUpgradeFail", 133},
    {"eStrEndCompetitiveLocked", 134},
    {"sStrNoNetTips", 135},
    {"sStrDiamant", 136},
    {"sStrCompetitiveTimeOut", 137},
    {"sStrOtherPlayerExit", 138},
    {"eStrSurplus", 139},
    {"eStrFriendInvite", 140},
    {"eStrWildMode", 141},
    {"eStrClassicalMode", 142},
    {"eStrChatErrSoFast", 143},
    {"eStrChatErrSubstandard", 144},
    {"eStrChatForbid", 145},
    {"eStrChatAllow", 146},
    {"eStrReviveTimeout", 147},
    {"eStrContinueWinGoOn", 148},
    {"eStrContinueWinNow", 149},
    {"eStrMoreGameTips", 150},
    {"eStrFriendCloseTips", 151},
    {"eStrFirstWin", 152},
    {"eStrMaxSkill", 153},
    {"eStrPlayerInfoError", 154},
    {"eStrNTNotInstall", 155},
    {"eStrRecvItemErrorMailSystem", 156},
    {"eStrWithdraw", 157},
    {"eStrChangeMissionBeanLowerRoomLimit", 158},
    {"eStrChangeMissionError", 159},
    {"eStrUnitOne", 160},
    {"eStrUpgradeFail_2", 161},
    {"eStrUpgradeFail_3", 162},
    {"eStrUpgradeFail_4", 163},
    {"eStrLoginKeyInvalid", 164},
    {"eStrFreeUpgradeFail", 165},
    {"eStrQueryPlayerLvlFail", 166},
    {"eStrMingPaiMulti", 167},
    {"eStrAvatarCurrentLevel", 168},
    {"eStrAvatarMaxLevel", 169},
    {"eStrAvatarXunBaoTisp", 170},
    {"eStrExperienceNumTxt", 171},
    {"eStrNetChangeWifiToMobile", 172},
    {"eStrNetChangeMobileToWifi", 173},
    {"eStrNewbieTips_172", 174},
    {"eStrNewbieTips_173", 175},
    {"eStrNewbieTips_174", 176},
    {"eStrDiffAccountTips", 177},
    {"eStrPunishTips", 178},
    {"eStrPunishTipsWithUntilTime", 179},
    {"eStrPlayerNickName", 180},
    {"eStrSupeiPlayerTips", 181},
    {"eStrWaitBeginTips", 182},
    {"eStrSpring", 183},
    {"eStrVictory", 184},
    {"eStrNContinueWin", 185},
    {"eStrNDays", 186},
    {"sStrAppTitle", 187},
    {"eStrTipsInvalidCards", 188},
    {"eStrTipsLessThanLastCard", 189},
    {"eStrTipsMulit8000Self", 190},
    {"eStrTipsMulit8000Others", 191},
    {"eStrExitTips", 192},
    {"eStrTipsCuoheTimeout", 193},
    {"eStrTipsShengju", 194},
    {"eStrTipsNoShengju", 195},
    {"eStrTipsLastWeekShengju", 196},
    {"eStrDailyReward", 197},
    {"eStrTotalReward", 198},
    {"eStrJujianTips", 199},
    {"eStrJujianDibaoTips", 200},
    {"eStrLittleJoker", 201},
    {"eStrBigJoker", 202},
    {"eStrBuyJiPaiQi", 203},
    {"eStrTipsMulit8000SelfSuper", 204},
    {"eStrTipsMulit8000OthersSuper", 205},
    {"eStrTipsDailyRewardUseFixA", 206},
    {"eStrTipsDailyRewardUseFixB", 207},
    {"eStrTipsDailyRewardBuyFixA", 208},
    {"eStrTipsDailyRewardBuyFixB", 209},
    {"eStrSendBeanTooMuch1", 210},
    {"eStrSendBeanTooMuch2", 211},
    {"eStrRecvBeanTooMuch", 212},
    {"eStrMailTips_PC", 213},
    {"eStrRewardPack", 214},
    {"eStrRecMailFail_1", 215},
    {"eStrRecMailFail_2", 216},
    {"eStrShowError", 217},
    {"eStrChallengeEnrollTips", 218},
    {"eStrChallengeExceedBean01", 219},
    {"eStrChallengeExceedBean02", 220},
    {"eStrMatchBonusLvl", 221},
    {"eStrMatchBonusLvlTo", 222},
    {"estrChallengeFirst", 223},
    {"estrChallengeSecond", 224},
    {"estrChallengeThird", 225},
    {"estrChallengeLowClass", 226},
    {"estrChallengeMidClass", 227},
    {"estrChallengeHighClass", 228},
    {"estrChallengeWild", 229},
    {"estrChallengeDualWild", 230},
    {"estrChallengeDesc", 231},
    {"estrTicketFee", 232},
    {"eStrJoinGameUseDiam", 233},
    {"eStrJoinStartTimeNow2", 234},
    {"eStrJoinStartTimeNotNow2", 235},
    {"eStrFreeMatch", 236},
    {"eStrJoinGameUseTicket", 237},
    {"eStrNewbieActiveDate", 238},
    {"eStrMatchJoinError", 239},
    {"eStrMatchStartGameError", 240},
    {"eStrNewbieGuideExit_1", 241},
    {"eStrNewbieGuideExit_2", 242},
    {"eStrDiZhuGe", 243},
    {"eStrJoinGameWithTicket", 244},
    {"eStrEnterRoomError10516_01", 245},
    {"eStrEnterRoomError10516_02", 246},
    {"eStrBuyItemError208_01", 247},
    {"eStrBuyItemError208_02", 248},
    {"eStrBuyNotTheDate", 249},
    {"eStrBuyCheckTheDate", 250},
    {"eStrCongratulations", 251},
    {"estrChallengeDescEx", 252},
    {"eStrChangeAvatarFail_159022", 253},
    {"eStrLimitePackageDate", 254},
    {"eStrLimitePackageDateExpire", 255},
    {"eStrOpenTreasureFail_1", 256},
    {"eStrOpenTreasureFail_2", 257},
    {"eStrOpenTreasureFail_3", 258},
    {"eStrOpenTreasureFail_4", 259},
    {"eStrOpenTreasureFail_5", 260},
    {"eStrOpenTreasureFail_6", 261},
    {"eStrGetTreasureBoxTips", 262},
    {"eStrTreasure_OpenTimeLimited", 263},
    {"eStrMissionChangeDialog_1", 264},
    {"eStrMissionChangeDialog_2", 265},
    {"eStrExchangeJuanNeed", 266},
    {"eStrExchangeJuanHave", 267},
    {"eStrExchangeJuanHaveLess", 268},
    {"eStrExchangeGotoFillPesonal01", 269},
    {"eStrExchangeGotoFillPesonal02", 270},
    {"eStrCheatReportSuccTitle", 271},
    {"eStrCheatReportFailTitle", 272},
    {"sStrCheatRepostSucc", 273},
    {"sRtrCheatReportFailed", 274},
    {"eStrExchangeJuanTips", 275},
    {"eStrExchangeConfirmAddress", 276},
    {"eStrExchangeConfirmNumber01", 277},
    {"eStrExchangeConfirmNumber02", 278},
    {"eStrExchangeStuffSucess", 279},
    {"eStrExchangeStuffFail", 280},
    {"eStrHaveNoExchangeRecord01", 281},
    {"eStrHaveNoExchangeRecord02", 282},
    {"eStrGetExchangeRecordFail", 283},
    {"eStrQRCodeSource", 284},
    {"eStrNotAdult", 285},
    {"eStrHaveNotCheckProtocol", 286},
    {"eStrCommonErrorCode", 287},
    {"eStrInvitatonMessage", 288},
    {"eStrQRCodeSavedHead", 289},
    {"eStrQRCodeSavedTail", 290},
    {"eStrExchangeTips", 291},
    {"eStrErrorCodeAlreadyRegisterd", 292},
    {"eStrCantDoItInGame", 293},
    {"eStrCobaltVipRewardText", 294},
    {"ECFMC_BEGIN", 0},
    {"ECFMC_QUERY_LIMIT", 1},
    {"ECFMC_SEND_MSG", 2},
    {"ECFMC_RECV_MSG", 3},
    {"ECFMC_RECV_ALL_FRIEND_MSG", 4},
    {"ECFMC_RECV_ALL_SYS_MSG", 5},
    {"ECFMC_SEND_FRIEND_BEAN", 6},
    {"E_MESSAGE_NONE", 1},
    {"E_MESSAGE_NORMAL", 2},
    {"E_MESSAGE_SYSTEM", 3},
    {"E_MESSAGE_TAG_UNREAD", 1},
    {"E_MESSAGE_TAG_ALREADYREAD", 2},
    {"E_ITEM_HEART", 1},
    {"E_ITEM_DIAMOND", 2},
    {"E_ITEM_BEANS", 3},
    {"E_ITEM_AVATAR", 4},
    {"E_ITEM_PET", 5},
    {"EITEM_NORMAL_ITEM", 6},
    {"E_MAIL_TYPE_FRI", 1},
    {"E_MAIL_TYPE_SYS", 2},
    {"NKRL_QUERN_SUB_REASON_ADD_JJ_BE_SUMMONED_BACK", 1073},
    {"NKRL_QUERN_SUB_REASON_ADD_JJ_SUMMON_BACK_SUCCESS", 1074},
    {"NKRL_QUERN_SUB_REASON_ADD_JD_BE_SUMMONED_BACK", 1075},
    {"NKRL_QUERN_SUB_REASON_ADD_JD_SUMMON_BACK_SUCCESS", 1076},
    {"E_MESSAGE_WATTING", 0},
    {"E_MESSAGE_LOADING", 1},
    {"E_MESSAGE_SUCCESS", 2},
    {"E_MESSAGE_FAILURE", 3},
    {"ERR_CAN_NOT_SEND_DURING_COOL_DOWN", 1000},
    {"ERR_FAILED_TO_LOAD_HERON_FILE", 1001},
    {"ERR_FAILED_TO_CALL_CUBE_SERVICE", 1003},
    {"ERR_FAILED_TO_CALL_POST_SERVICE", 1004},
    {"ERR_CUBE_SERVICE_QUERY_FAILED", 1005},
    {"ERR_CUBE_SERVICE_RECORD_NULL", 1006},
    {"ERR_CUBE_SERVICE_FAILED_GET_BLOB", 1007},
    {"ERR_CUBE_SERVICE_NOT_MY_BLOB", 1008},
    {"ERR_CUBE_SERVICE_TOO_MANY_ROW", 1009},
    {"ERR_CUBE_SERVICE_FAILED_UPDATE_BLOB", 1010},
    {"ERR_FAILED_TO_READ_CONF", 1011},
    {"ERR_BAD_CONFIG_VALUE", 1012},
    {"ERR_ADD_MSG_FAILED", 1014},
    {"ERR_FETCH_MSG_FAILED", 1015},
    {"ERR_FETCH_MSG_NOT_FOUND", 1016},
    {"ERR_MSG_DEL_FAILED", 1017},
    {"ERR_EXPRESS_ITEM_FAILED", 1018},
    {"ERR_EXCEED_MAX_RECV_HEART_NUM", 1019},
    {"ERR_EXCEED_MAX_POWER_NUM", 1020},
    {"ERR_EXCEED_MAX_GIVE_NUM", 1021},
    {"ERR_ADD_GOODS_EXCEED_MAX_NUM", 1022},
    {"ERR_EXCEED_MAX_RECV_BEAN_NUM", 1023},
    {"ERR_EXCEED_MAX_RECV_ALL_NUM", 1024},
    {"ERR_EXPRESS_MATCH_TICKET_FAIL", 1025},
    {"ERR_SEND_BEAN_EXCEED_LIMIT", 1026},
    {"ERR_RECV_MAIL_PAYTOKEN_TIMEOUT", 1027},
    {"REWARD_UNIT_LEN", 50},
    {"MISSION_REWARD_NUM", 8},
    {"VEXEL_MISSION_STATUS_FINISH", 1},
    {"VEXEL_MISSION_STATUS_PROGRESS", 2},
    {"E_ALL_MISSION_NEWKRL", -1},
    {"E_LOOPDAILY_MISSION_CHAIN_NEWKRL", 11},
    {"E_DAILY_MISSION_CHAIN_NEWKRL", 12},
    {"E_CONTINUOUS_THREEDAY_MISSION_CHAIN_NEWKRL", 13},
    {"E_DAILY_FULI_SYS_TITLE_NEWKRL", 14},
    {"E_DAILY_FULI_SYS_SHARE_NEWKRL", 15},
    {"E_MISSION_ACCEPTED", 1},
    {"E_ACCEPT_FORBIDDEN", 2},
    {"E_MISSION_IS_ALLOCATE_BUT_NOT_ACCEPTED", 3},
    {"E_MISSION_CAN_BE_ACCEPTED", 4},
    {"E_MISSION_OVER", 5},
    {"E_MISSION_DAILY_FINISH", 6},
    {"E_MISSION_ACCEPT_READY", 7},
    {"E_MISSION_FINISH_NOT_RECORD", 8},
    {"E_SHARE_FRIEND_MISSION", 9},
    {"E_MISSION_THREEDAY_CURDAY_FINISH", 10},
    {"E_MISSION_STEP_FINISH", 11},
    {"VEXEL_EMF_CanAccepted", 1},
    {"VEXEL_EMF_NotFinished", 2},
    {"VEXEL_EMF_NotAward", 3},
    {"VEXEL_EMF_Award", 4},
    {"VEXEL_EMF_Failed", 5},
    {"VEXEL_EMF_OverDue", 6},
    {"VEXEL_EMF_CanStepSubmit", 7},
    {"CHANGE_MISSION_NEED_LARKBEAN_NUM", 300},
    {"SERVIECE_MAX_MISSION_NUM", 60},
    {"ID_MISSION_REQ_ALL", 0},
    {"ID_MISSION_REQ_ACCEPTED", 1},
    {"E_FETCH_MISSION_CMDID", 100},
    {"E_CHANGE_CURRENT_MISSION_CMDID", 101},
    {"E_ACCEPT_MISSION_CMDID", 104},
    {"E_CANCEL_MISSION_CMDID", 105},
    {"E_REPORT_MISSION_CMDID", 106},
    {"MISSION_ID_INVALID", 0},
    {"MISSION_ID_EXPITEM_FOR_AVATAR", 1},
    {"MISSION_ID_SEND_HEART_AND_TELL", 2},
    {"MISSION_ID_CLASSIC_WITH_COMPET_MODE_ROUND", 3},
    {"MISSION_ID_LAIZI_WITH_COMPET_MODE_ROUND", 4},
    {"MISSION_ID_DIAMOND_TO_BEAN", 5},
    {"MISSION_ID_TREASURE_HUNT_BY_DIAMOND", 6},
    {"MISSION_ID_BUY_TITEM", 7},
    {"MISSION_ID_RECHARGE_FOR_DIAMOND_THAN", 8},
    {"MISSION_ID_ROUND", 9},
    {"MISSION_ID_WIN", 10},
    {"MISSION_ID_WIN_MORE_THAN", 11},
    {"MISSION_ID_RAP_LANDLORD", 12},
    {"MISSION_ID_BE_LANDLORD", 13},
    {"MISSION_ID_BOMB", 14},
    {"MISSION_ID_CONTINUE_3", 15},
    {"MISSION_ID_MULTIPLE_PAIR", 16},
    {"MISSION_ID_COMPETITIVE_MODE_ROUND", 17},
    {"MISSION_ID_COMPETITIVE_MODE_WIN", 18},
    {"MISSION_ID_COMPETITIVE_MODE_WIN_MORE_THAN", 19},
    {"MISSION_ID_SCORE_LEVEL", 20},
    {"MISSION_ID_SUPPRESS", 21},
    {"MISSION_ID_SCORE_MORE_THAN", 22},
    {"MISSION_ID_GET_SCORE_BY_GIVE_CARD", 23},
    {"MISSION_ID_GET_SCORE_BY_DOUBLE", 24},
    {"MISSION_ID_GET_SCORE_BY_WIN_MORE_THAN", 25},
    {"TYPE_FRIEND_MISSION_NONE", 0},
    {"TYPE_FRIEND_MISSION_ASKHELP", 1},
    {"TYPE_FRIEND_MISSION_ASSIST", 2},
    {"E_GST_INIT", 0},
    {"E_GST_CREATED", 1},
    {"E_GST_CAN_JOIN", 2},
    {"E_GST_READY", 3},
    {"E_GST_INGAME", 4},
    {"E_GST_END", 5},
    {"E_GST_JOIN_END", 6},
    {"E_TT_DIAMOND", 0},
    {"E_TT_TICKET", 1},
    {"E_TT_LARKBEAN", 2},
    {"E_BT_DIAMOND", 0},
    {"E_BT_TICKET", 1},
    {"E_BT_LARKBEAN", 2},
    {"E_MT_RVQ", 0},
    {"E_MT_COMMON", 1},
    {"E_MT_CHALLENGE", 2},
    {"E_MT_OLYMPIC_CHALLENGE", 3},
    {"E_SERIES_TIMETYPE_DEFAULT", -1},
    {"E_SERIES_TIMETYPE_INTERVAL", 0},
    {"E_SERIES_TIMETYPE_TIMELIST", 1},
    {"E_SERIES_TIMETYPE_CHALLENGE", 2},
    {"E_SERIES_TIMETYPE_OLYMPIC_CHALLENGE", 3},
    {"E_CLIENT_ABILITY_BIT_SUPPORT_NEW_OLYMPIC_COMMON", 1},
    {"E_CLIENT_ABILITY_BIT_SUPPORT_NEW_OLYMPIC_CHALLENGE", 2},
    {"E_CLIENT_ABILITY_BIT_SUPPORT_RVQ_MAX_16_SERIES_PER_MATCH", 4},
    {"E_CLIENT_ABILITY_BIT_SUPPORT_NT_HONGBAO_MATCH", 8},
    {"E_CLIENT_ABILITY_BIT_SUPPORT_DOUBLE_LAIZI_MATCH", 16},
    {"STUFF_ID_MISSION_SYSTEM", 136},
    {"STUFF_ID_GLOBAL_LEVEL_EXP", 137},
    {"STUFF_ID_AVATAR_LEVELUP", 601},
    {"STUFF_ID_ITEMS", 628},
    {"STUFF_ID_SCENE", 629},
    {"STUFF_ID_SHOP", 630},
    {"STUFF_ID_SKILL", 605},
    {"STUFF_ID_COMPETITIVE_DATA", 632},
    {"STUFF_ID_COMMONINFO", 633},
    {"STUFF_ID_GLOBALEXP", 608},
    {"STUFF_ID_STRING_INFO", 635},
    {"STUFF_ID_SHOPUI", 621},
    {"STUFF_ID_SESSIONCFG", 622},
    {"STUFF_ID_DAILY_REWARD", 623},
    {"STUFF_ID_BAGUI", 624},
    {"STUFF_ID_NEWBIE_GIFTBAG", 636},
    {"STUFF_ID_TIPS", 641},
    {"STUFF_ID_SESSIONCFGNEW", 643},
    {"eumID_FRIEND_ROOM", 679},
    {"eumID_INTERA_EMOJ_PC", 680},
    {"eumID_CHAT_EMOJ_PC", 684},
    {"eumID_CHAT_VOICE_PC", 685},
    {"eumID_WEEK_RECHARGE_MISSION_PC", 698},
    {"eumID_EXPLANATION_BIN", 699},
    {"eumID_EXPLANATION_PARA_BIN", 700},
    {"enumID_WELFARE_EXCHANGE_DETAIL", 701},
    {"enumID_WELFARE", 702},
    {"eumID_EXCHANGE", 703},
    {"enumID_VerUdate_ILLUSTRATION", 708},
    {"eumID_MARQUEE", 709},
    {"ERR_TIME_OUT_MAIL_SYSTEM", 8000},
    {"ERR_GET_HOST_TIMER_OUT", 7000},
};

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
  for (const auto& number : kDataNumbers) tolua_constant(L, number.name, number.value);
  tolua_endmodule(L);
  tolua_LMDataPlayerBindings_open(L);
  tolua_LMDataSceneBindings_open(L);
  tolua_LMDataMissionBindings_open(L);
  tolua_LMDataCommonBindings_open(L);
  tolua_LMDataShopBindings_open(L);
  tolua_LMDataRoundBindings_open(L);
  tolua_LMDataMatchBindings_open(L);
  tolua_LMDataRankedBindings_open(L);
  return 1;
}

}  // namespace lmbindings
