// The data package from Lua scripts: the purchase reply record made by each constructor with
// its defaults, its numbers read and written with their conversions, the 64-bit balance and the
// tips text as references into the record, and refused assignments; the exchange outcome and
// record row likewise, their texts as Lua strings.
#include <gtest/gtest.h>

extern "C" {
#include <lua.h>
}
#include <tolua++.h>

#include <string>

#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/ExchangeDataManager.h"
#include "Data/Sub/RetentionData.h"
#include "GameLogic/Logic/ShopBuyRspParam.h"
#include "DataBindingsFixture.h"

namespace {

class DataBindingsTest : public bindingtest::DataBindingsFixture {
protected:
};

TEST_F(DataBindingsTest, ShopBuyRspParamConstructorsGiveTheDefaults) {
  ASSERT_EQ(run("a = ShopBuyRspParam:new()\n"
                "b = ShopBuyRspParam:new_local()\n"
                "c = ShopBuyRspParam()\n"
                "money = a.m_nMoneyType .. b.m_nMoneyType .. c.m_nMoneyType\n"
                "rest = a.m_nIndex + a.m_nQueryLimitGoodsCount + a.m_nAlreadyBuyCount + a.m_nMaxBuyCount + a.m_nSeq"
                " + a.m_nleftdiamond + a.m_nBuyTime + a.m_nValidTime + a.m_nItemCount + a.m_nShopType\n"
                "noDelete = tostring(a.delete == nil)"),
            "");
  EXPECT_EQ(globalString("money"), "222");
  EXPECT_EQ(globalNumber("rest"), 0);
  EXPECT_EQ(globalString("noDelete"), "true");
  for (const char* name : {"a", "b", "c"}) {
    const ShopBuyRspParam* r = global<ShopBuyRspParam>(name);
    ASSERT_NE(r, nullptr) << name;
    EXPECT_EQ(r->m_n64LeftBean, 0) << name;
    EXPECT_EQ(r->m_strTips, "") << name;
  }
  // The record made by new belongs to the script and has no delete: native code frees it here.
  delete global<ShopBuyRspParam>("a");
}

TEST_F(DataBindingsTest, ShopBuyRspParamNumbersKeepTheirTypes) {
  struct Case {
    const char* member;
    const char* value;
    double read;
  };
  const Case kCases[] = {
      {"m_nIndex", "7", 7},
      {"m_nIndex", "-1", 4294967295.0},  // unsigned: the low 32 bits
      {"m_nleftdiamond", "4294967296 + 5", 5},
      {"m_nBuyTime", "12.9", 12},
      {"m_nValidTime", "-2", 4294967294.0},
      {"m_nMoneyType", "1", 1},
      {"m_nQueryLimitGoodsCount", "-3.7", -3},
      {"m_nAlreadyBuyCount", "4", 4},
      {"m_nMaxBuyCount", "1e12", 2147483647},  // signed: clamped
      {"m_nSeq", "-1e12", -2147483647},
      {"m_nItemCount", "'8'", 8},  // a numeric string is its number
      {"m_nShopType", "10", 10},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(readBack("ShopBuyRspParam()", c.member, c.value), c.read) << c.member << " = " << c.value;
  }
  ASSERT_EQ(run("r = ShopBuyRspParam()\nr.m_nIndex = 9\nr.m_nShopType = 4\nr.m_nMoneyType = 1"), "");
  const ShopBuyRspParam* r = global<ShopBuyRspParam>("r");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->m_nIndex, 9u);
  EXPECT_EQ(r->m_nShopType, 4);
  EXPECT_EQ(r->m_nMoneyType, 1);
  // Something that is no number is refused and changes nothing.
  EXPECT_NE(run("r.m_nShopType = {}"), "");
  EXPECT_NE(run("r.m_nIndex = nil"), "");
  EXPECT_EQ(r->m_nShopType, 4);
  EXPECT_EQ(r->m_nIndex, 9u);
}

TEST_F(DataBindingsTest, ShopBuyRspParamBalanceAndTipsAreReferences) {
  ASSERT_EQ(run("a = ShopBuyRspParam()\nb = ShopBuyRspParam()"), "");
  ShopBuyRspParam* a = global<ShopBuyRspParam>("a");
  ShopBuyRspParam* b = global<ShopBuyRspParam>("b");
  ASSERT_TRUE(a && b);
  a->m_n64LeftBean = 5000000000LL;
  a->m_strTips = std::string("bought\0x", 8);
  // Scripts hold and hand on the values; the record behind a reference sees later changes.
  ASSERT_EQ(run("bean = a.m_n64LeftBean\n"
                "tips = a.m_strTips\n"
                "b.m_n64LeftBean = bean\n"
                "b.m_strTips = tips\n"
                "kinds = tolua.type(bean) .. ' ' .. tolua.type(tips) .. ' ' .. type(tips)"),
            "");
  EXPECT_EQ(globalString("kinds"), "int64_t LMString userdata");
  EXPECT_EQ(b->m_n64LeftBean, 5000000000LL);
  EXPECT_EQ(b->m_strTips, std::string("bought\0x", 8));
  a->m_n64LeftBean = -5;
  ASSERT_EQ(run("b.m_n64LeftBean = bean"), "");
  EXPECT_EQ(b->m_n64LeftBean, -5);
  // A number, a string, nil or a reference of the other type is refused and changes nothing.
  for (const char* code : {"b.m_n64LeftBean = 3", "b.m_n64LeftBean = nil", "b.m_n64LeftBean = tips",
                           "b.m_strTips = 'text'", "b.m_strTips = bean", "b.m_strTips = nil"}) {
    EXPECT_NE(run(code), "") << code;
  }
  EXPECT_EQ(b->m_n64LeftBean, -5);
  EXPECT_EQ(b->m_strTips, std::string("bought\0x", 8));
}

TEST_F(DataBindingsTest, ExchangeRecordsFromScripts) {
  ASSERT_EQ(run("a = ExchangeInformationRsp()\n"
                "b = ExchangeInformationRsp:new_local()\n"
                "r = ExchangeRecordListData()\n"
                "owned = ExchangeRecordListData:new()\n"
                "sum = a.iSourceItemID + a.iSourceItemRemain + a.iDestItemID + a.iDestItemNum + b.iDestItemID"
                " + r.nDataIndex + r.unExchangeTime + owned.nDataIndex\n"
                "a.iSourceItemID = 2001\n"
                "a.iDestItemNum = -3.7\n"
                "r.unExchangeTime = -1\n"
                "r.nDataIndex = 1e12\n"
                "kinds = tolua.type(a.strDesc) .. ' ' .. tolua.type(r.strGiftName)"),
            "");
  EXPECT_EQ(globalNumber("sum"), 0);
  EXPECT_EQ(globalString("kinds"), "string string");
  ExchangeInformationRsp* a = global<ExchangeInformationRsp>("a");
  ExchangeInformationRsp* b = global<ExchangeInformationRsp>("b");
  ExchangeRecordListData* r = global<ExchangeRecordListData>("r");
  ASSERT_TRUE(a && b && r);
  EXPECT_EQ(a->iSourceItemID, 2001);
  EXPECT_EQ(a->iDestItemNum, -3);
  EXPECT_EQ(r->unExchangeTime, 4294967295u);
  EXPECT_EQ(r->nDataIndex, 2147483647);
  EXPECT_TRUE(b->strTransparent.empty() && b->strDesc.empty() && r->strExchanger.empty());

  // Texts are Lua strings of all their bytes, read and written from scripts.
  a->strDesc = "Exchanged";
  a->strTransparent = std::string("t\0r", 3);
  ASSERT_EQ(run("b.strDesc = a.strDesc\nb.strTransparent = a.strTransparent\nr.strGiftName = a.strDesc\n"
                "r.strExchanger = 'Ann'\nlength = #a.strTransparent\ndesc = a.strDesc"),
            "");
  EXPECT_EQ(b->strDesc, "Exchanged");
  EXPECT_EQ(b->strTransparent, std::string("t\0r", 3));
  EXPECT_EQ(r->strGiftName, "Exchanged");
  EXPECT_EQ(r->strExchanger, "Ann");
  EXPECT_EQ(globalNumber("length"), 3);
  EXPECT_EQ(globalString("desc"), "Exchanged");
  // Values of another kind are refused and change nothing; nil writes the empty text.
  for (const char* code :
       {"r.strExchanger = {}", "a.iSourceItemID = {}", "r.nDataIndex = a.strDesc", "b.strDesc = {}"}) {
    EXPECT_NE(run(code), "") << code;
  }
  EXPECT_EQ(a->iSourceItemID, 2001);
  EXPECT_EQ(b->strDesc, "Exchanged");
  EXPECT_EQ(r->strExchanger, "Ann");
  ASSERT_EQ(run("b.strDesc = nil"), "");
  EXPECT_EQ(b->strDesc, "");
  // The record made by new belongs to the script: native code frees it here.
  delete global<ExchangeRecordListData>("owned");
}

// The ranked data as the skill script reads it: the store's own record through the data manager,
// the current skill, a seat's stored skill as a copy the script owns, the card points by type.
class RankedDataBindingsTest : public DataBindingsTest {
protected:
  void TearDown() override {
    LMCompetitiveData* ranked = LMDataManager::GetInstancePtr()->getCompetitiveData();
    ranked->resetSeatSkills();
    ranked->clearData();
    DataBindingsTest::TearDown();
  }
};

TEST_F(RankedDataBindingsTest, TheSkillScriptReadsTheCurrentAndStoredSkills) {
  LMCompetitiveData* ranked = LMDataManager::GetInstancePtr()->getCompetitiveData();
  CompetitiveSkillMsg record;
  record.iSkillID = 50130001;
  record.iValueCount = 3;
  record.aiValue[0] = 7;
  record.aiValue[2] = -4;
  const std::string desc(140, 'x');  // longer than a skill's text keeps
  record.nSkillDescLen = 140;
  desc.copy(record.szSkillDesc, CompetitiveSkillMsg::kMaxDesc);
  ranked->setSkill(2, record);
  ASSERT_EQ(run("ranked = LMDataManager:GetInstancePtr():getCompetitiveData()\n"
                "chair = ranked:getCurSkillChair()\n"
                "id = ranked:getCurSkillID()\n"
                "cur = ranked:getCurStSkill()\n"
                "curText = cur.chViewChair .. ' ' .. cur.iSkillID .. ' ' .. cur.iValueCount .. ' ' .. cur.Value[0]"
                " .. ' ' .. cur.Value[2] .. ' ' .. #cur.strSkillDesc\n"
                "missing = ranked:getStSkill(1, 50130001)\n"
                "missingText = missing.chViewChair .. ' ' .. missing.iSkillID .. ' ' .. missing.iValueCount"
                " .. ' [' .. missing.strSkillDesc .. ']'\n"
                "seat = tolua.type(ranked:getPlayerSkillInfos(2))\n"
                "fresh = Skill_competitive()\n"
                "freshChair = fresh.chViewChair\n"
                "fresh.chViewChair = 257\n"
                "wrapped = fresh.chViewChair"),
            "");
  EXPECT_EQ(globalNumber("chair"), 2);
  EXPECT_EQ(globalNumber("id"), 50130001);
  EXPECT_EQ(globalString("curText"), "2 50130001 3 7 -4 127");
  EXPECT_EQ(globalString("missingText"), "1 0 0 []");
  EXPECT_EQ(globalString("seat"), "const SkillMap");
  EXPECT_EQ(globalNumber("freshChair"), -1);
  EXPECT_EQ(globalNumber("wrapped"), 1) << "a chair keeps its low 8 bits";
  // The copies belong to the script; the store's record is not touched through them.
  ASSERT_EQ(run("cur.iSkillID = 5\ncur.Value[1] = 9"), "");
  EXPECT_EQ(ranked->getCurSkill().iSkillID, 50130001);
  // Value indexes outside the eight values are refused.
  EXPECT_NE(run("x = cur.Value[8]"), "");
  EXPECT_NE(run("cur.Value[-1] = 3"), "");
}

// The card points from scripts; the pending skill points are the bottom bar's and no script's.
TEST_F(RankedDataBindingsTest, CardPointsFromScripts) {
  LMCompetitiveData* ranked = LMDataManager::GetInstancePtr()->getCompetitiveData();
  ranked->m_nSkillPointType = 32;
  ranked->m_nSkillPoint = 40;
  ASSERT_EQ(run("ranked = LMDataManager:GetInstancePtr():getCompetitiveData()\n"
                "ranked:sumGameingCardPoint(30, 5)\n"
                "ranked:sumGameingCardPoint(6, 2)\n"
                "six = ranked:getGameingCardPoint(6)\n"
                "thirty = ranked:getGameingCardPoint(30)\n"
                "held = tostring(ranked.m_nSkillPointType) .. ' ' .. tostring(ranked.m_nSkillPoint)\n"
                "ranked.m_nGameingScore = 12"),
            "");
  EXPECT_EQ(globalNumber("six"), 7);
  EXPECT_EQ(globalNumber("thirty"), 0);
  EXPECT_EQ(globalString("held"), "nil nil");
  EXPECT_EQ(ranked->m_nGameingScore, 12);
  EXPECT_NE(run("ranked:getGameingCardPoint()"), "") << "the type is needed";
}

// Retention records of the script's own: each constructor gives the defaults, apart from the
// shared record; delete frees one of them but leaves the shared record to the program.
TEST_F(DataBindingsTest, RetentionRecordsOfTheScriptsOwn) {
  LMRetentionData* shared = LMRetentionData::GetInstancePtr();
  shared->m_nLeftSubsidyTimes = 9;
  ASSERT_EQ(run("a = LMRetentionData:new()\nb = LMRetentionData:new_local()\nc = LMRetentionData()\n"
                "defaults = ''\nfor _, r in ipairs({a, b, c}) do\n"
                "  defaults = defaults .. r.m_nLeftSubsidyTimes .. ' ' .. r.m_nNeedGamesForNextDayGift .. ' ' .."
                " r.m_nNextDayGiftID .. ' ' .. r.m_enumLastShowType .. ' ' .. tostring(r.m_bIsMissionComplete) .. ';'\n"
                "end\n"
                "a.m_nLeftSubsidyTimes = 1\n"
                "sharedLeft = LMRetentionData:GetInstancePtr().m_nLeftSubsidyTimes\n"
                "a:delete()"),
            "");
  const std::string one = "2 5 31000003 0 false;";
  EXPECT_EQ(globalString("defaults"), one + one + one);
  EXPECT_EQ(globalNumber("sharedLeft"), 9) << "the script's records are not the shared one";
  EXPECT_NE(global<LMRetentionData>("b"), shared);
  EXPECT_NE(run("LMRetentionData:GetInstancePtr():delete()").find("shared retention data"), std::string::npos);
  EXPECT_EQ(LMRetentionData::GetInstancePtr(), shared);
  EXPECT_EQ(shared->m_nLeftSubsidyTimes, 9);
  shared->m_nLeftSubsidyTimes = 2;
}

// The data layer's numbers under their own names, irregular ones included; the exchange kinds
// are no globals.
TEST_F(DataBindingsTest, DataNumbersAreScriptConstants) {
  const struct {
    const char* name;
    double value;
  } kNumbers[] = {
      {"MAX_PLAYER_NUM", 3},
      {"E_PLAY_MODE_CLASSIC", 0},
      {"E_PLAY_MODE_SHUANGLAIZI", 21},
      {"E_SHOP_COUNT", 15},
      {"E_BAG_COUNT", 8},
      {"eGiveCardsTimeout_less", 5},
      {"eGiveCardsTimeout_less_Obvious", 5},
      {"eGiveCardsTimeout_normal", 25},
      {"eGiveCardsTimeout_25", 25},
      {"eInvalid_Chair", -1},
      {"eOrder_Chair", -1},
      {"E_TT_LARKBEAN", 2},
      {"E_BT_LARKBEAN", 2},
      {"eStrDefault", -1},
      {"eStrNewbieTips_172", 174},
      {"eStrNewbieTips_174", 176},
      {"STUFF_ID_MISSION_SYSTEM", 136},
      {"STUFF_ID_ITEMS", 628},
      {"ERR_CAN_NOT_SEND_DURING_COOL_DOWN", 1000},
      {"ERR_TIME_OUT_MAIL_SYSTEM", 8000},
      {"ERR_GET_HOST_TIMER_OUT", 7000},
      {"E_RETENTION_SHOWTYPE_DAILYGIFT", 7},
  };
  for (const auto& number : kNumbers) {
    lua_getglobal(L, number.name);
    EXPECT_TRUE(lua_isnumber(L, -1)) << number.name;
    EXPECT_EQ(lua_tonumber(L, -1), number.value) << number.name;
    lua_pop(L, 1);
  }
  ASSERT_EQ(run("coupon = tostring(EX_TYPE_XC_COUPON)"), "");
  EXPECT_EQ(globalString("coupon"), "nil");
}

// The store's fields of the round in play, read and written in place from a script.
TEST_F(DataBindingsTest, StoreFieldsFromScripts) {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  ASSERT_NE(store, nullptr);
  store->m_nCurGiveCardType = 12;
  store->m_strCurrentSceneName = "LMGameScene";
  store->m_bIsTurnToSelf = true;
  ASSERT_EQ(run("s = LMDataManager:GetInstancePtr()\n"
                "read = s.m_nCurGiveCardType .. ' ' .. s.m_strCurrentSceneName .. ' ' .. tostring(s.m_bIsTurnToSelf)\n"
                "s.m_cCurGiveChair = 257\ns.m_avatarCnt = 70000\ns.m_unTotalTimer = -1\n"
                "s.m_bClickedQuickStart = true\ns.m_strCurrentSceneName = 'LMOuterMainScene'"),
            "");
  EXPECT_EQ(globalString("read"), "12 LMGameScene true");
  EXPECT_EQ(store->m_cCurGiveChair, 1) << "a chair keeps its low 8 bits";
  EXPECT_EQ(store->m_avatarCnt, static_cast<int16_t>(70000 & 0xFFFF));
  EXPECT_EQ(store->m_unTotalTimer, 4294967295u);
  EXPECT_TRUE(store->m_bClickedQuickStart);
  EXPECT_EQ(store->m_strCurrentSceneName, "LMOuterMainScene");
  store->m_nCurGiveCardType = 0;
  store->m_strCurrentSceneName.clear();
  store->m_bIsTurnToSelf = false;
  store->m_cCurGiveChair = 0;
  store->m_avatarCnt = 0;
  store->m_unTotalTimer = 0;
  store->m_bClickedQuickStart = false;
}

// The ranked record's power, times, scores and switches from a script, and its clearing, which
// keeps the trusteeship times and the current skill.
TEST_F(DataBindingsTest, RankedFieldsAndClearing) {
  LMCompetitiveData* ranked = LMDataManager::GetInstancePtr()->getCompetitiveData();
  ASSERT_NE(ranked, nullptr);
  ASSERT_EQ(run("r = LMDataManager:GetInstancePtr():getCompetitiveData()\n"
                "times = r.m_nHandClickTrustGiveTime .. ' ' .. r.m_nTimeoutTrustGiveTime\n"
                "r.m_nPower = 7\nr.m_nMaxPower = 9\nr.m_nSkillAddition = 3\nr.m_bCompetitiveAutoSit = true\n"
                "r.m_nHandClickTrustGiveTime = 1500\nr.m_iCurSkillID = 50130001\n"
                "before = r.m_nPower .. ' ' .. r.m_nMaxPower .. ' ' .. tostring(r.m_bCompetitiveAutoSit)\n"
                "r:clearData()\n"
                "after = r.m_nPower .. ' ' .. r.m_nMaxPower .. ' ' .. r.m_nSkillAddition .. ' ' .."
                " tostring(r.m_bCompetitiveAutoSit) .. ' ' .. r.m_nHandClickTrustGiveTime .. ' ' .. r.m_iCurSkillID"),
            "");
  EXPECT_EQ(globalString("times"), "1000 10000");
  EXPECT_EQ(globalString("before"), "7 9 true");
  EXPECT_EQ(globalString("after"), "0 0 0 false 1500 50130001");
  ranked->m_nHandClickTrustGiveTime = 1000;
  ranked->m_iCurSkillID = 0;
}

}  // namespace
