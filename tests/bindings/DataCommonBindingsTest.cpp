// The data package's common information and exchange from Lua scripts: the tip records made by
// each constructor with their defaults, their 64-bit times as references; the common
// information's members under the names scripts know, its role-tip lookup and cheat-report
// scenes, its opaque lists; the exchange requests and offers with the exchange kinds in the
// offer's class table; the contact details' checks; the exchange data's copies, checks and
// clearing, run against the store's own singletons.
#include <gtest/gtest.h>

extern "C" {
#include <lua.h>
}
#include <tolua++.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/ExchangeDataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/ItemInfoManager.h"
#include "Data/Sub/MatchDataManager.h"
#include "GameLogic/Logic/BehaviorExchange.h"
#include "DataBindingsFixture.h"

namespace {

// Extends the shared fixture with a tear-down only. The cases write straight into program-wide
// singletons, and some assert values that hold only for untouched ones, such as the card times "5
// 3 5" in CommonInfoMembersFromScripts, so a singleton that a new case changes needs its reset
// added here.
class DataCommonBindingsTest : public bindingtest::DataBindingsFixture {
protected:
  // The singletons live for the whole program: each case leaves them as it found them.
  void TearDown() override {
    *LMCommonInfoManager::getInstance() = LMCommonInfoManager();
    LMExchangeDataManager* exchange = LMExchangeDataManager::getInstancePtr();
    // This empties the records and zeroes the three record counters, but it does not cover the
    // offers or the contact details, so those get their own lines below.
    exchange->clearExchangeRecord();
    exchange->m_vecExchangeItem.clear();
    exchange->setPersonInfor(PersonInformation());
    // The package holds plain pointers to items that are locals of a test body and are gone by the
    // time TearDown runs. Clearing drops the pointers without following them.
    ItemInfoManager::getInstance()->m_vecUserItemPackage.clear();
    LMMatchDataManager::getInstance()->getOfflineTicketInfo().iTicketNum = 0;
    // DataBindingsFixture overrides SetUp alone, so the engine's tear-down is named directly. This
    // override replaces it, and the engine part would not be taken down without the call. It comes
    // last, after the singletons are reset.
    EngineFixture::TearDown();
  }
};

TEST_F(DataCommonBindingsTest, TipRecordsFromScripts) {
  // The three ways to construct are covered for BtnTipsInfo, and two of them for RoleTipsInfo. The
  // default texts are joined between brackets, so a single non-empty one would break the expected
  // "[] 0". The defaults are read before the assignments further down the same script, and that
  // order has to stay.
  ASSERT_EQ(run("a = BtnTipsInfo:new()\nb = BtnTipsInfo:new_local()\nc = BtnTipsInfo()\n"
                "r = RoleTipsInfo()\ns = RoleTipsInfo:new_local()\n"
                "defaults = '[' .. a.strBtnTips .. b.strBtnTips .. c.strBtnTips .. r.strHuntBtnTips .. r.strBuyBtnTips"
                " .. r.strUpgradeBtnTips .. '] ' .. r.unRoleID\n"
                "kinds = tolua.type(a.un64BeginShowBtnTipsTime) .. ' ' .. tolua.type(r.un64EndShowUpgradeBtnTipsTime)\n"
                "noDelete = tostring(BtnTipsInfo.delete == nil and RoleTipsInfo.delete == nil)\n"
                "r.unRoleID = -1\nr.strHuntBtnTips = 'hunt'\nr.strUpgradeBtnTips = 'up'\nc.strBtnTips = 'tip'\n"
                "role = r.unRoleID"),
            "");
  EXPECT_EQ(globalString("defaults"), "[] 0");
  EXPECT_EQ(globalString("kinds"), "uint64_t uint64_t");
  EXPECT_EQ(globalString("noDelete"), "true");
  EXPECT_EQ(globalNumber("role"), 4294967295.0) << "unsigned: the low 32 bits";
  // These point at the native objects behind the script's globals. They are used again after later
  // scripts have run, which works because a, c, r and s stay assigned and so keep their records
  // from being collected.
  BtnTipsInfo* a = global<BtnTipsInfo>("a");
  BtnTipsInfo* c = global<BtnTipsInfo>("c");
  RoleTipsInfo* r = global<RoleTipsInfo>("r");
  RoleTipsInfo* s = global<RoleTipsInfo>("s");
  ASSERT_TRUE(a && c && r && s);
  EXPECT_EQ(a->un64BeginShowBtnTipsTime, 0u);
  EXPECT_EQ(r->un64BeginShowBuyBtnTipsTime, 0u);
  EXPECT_EQ(c->strBtnTips, "tip");
  EXPECT_EQ(r->strHuntBtnTips, "hunt");
  EXPECT_EQ(r->strUpgradeBtnTips, "up");

  // The times are references into the record: handed from one record to another, every one of
  // the nine reaches its own member.
  a->un64BeginShowBtnTipsTime = 0xFFFFFFFFFFFFFFF0u;
  // Both values are picked to expose a lossy path. 5000000000 does not fit in 32 bits and would
  // come out as 705032704, and 0xFFFFFFFFFFFFFFF0 has no exact double, so a trip through a Lua
  // number would round it up to 2^64.
  a->un64EndShowBtnTipsTime = 5000000000u;
  // Six different small values, one per member, so that an accessor wired to a neighbouring member
  // shows up as a wrong or swapped entry in the comparison below.
  r->un64BeginShowHuntBtnTipsTime = 11;
  r->un64EndShowHuntBtnTipsTime = 12;
  r->un64BeginShowBuyBtnTipsTime = 13;
  r->un64EndShowBuyBtnTipsTime = 14;
  r->un64BeginShowUpgradeBtnTipsTime = 15;
  r->un64EndShowUpgradeBtnTipsTime = 16;
  // Indexing with a built name runs the same accessors as the dotted form: with n = 'Hunt' the key
  // is 'un64BeginShowHuntBtnTipsTime'. Each assignment reads a reference from one record and
  // writes its value into another, so getter and setter are tested together.
  ASSERT_EQ(run("c.un64BeginShowBtnTipsTime = a.un64BeginShowBtnTipsTime\n"
                "c.un64EndShowBtnTipsTime = a.un64EndShowBtnTipsTime\n"
                "for _, n in ipairs({'Hunt', 'Buy', 'Upgrade'}) do\n"
                "  s['un64BeginShow' .. n .. 'BtnTipsTime'] = r['un64BeginShow' .. n .. 'BtnTipsTime']\n"
                "  s['un64EndShow' .. n .. 'BtnTipsTime'] = r['un64EndShow' .. n .. 'BtnTipsTime']\n"
                "end"),
            "");
  EXPECT_EQ(c->un64BeginShowBtnTipsTime, 0xFFFFFFFFFFFFFFF0u);
  EXPECT_EQ(c->un64EndShowBtnTipsTime, 5000000000u);
  // The members are listed in the order in which 11 to 16 were given out. The extra parentheses
  // keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ((std::vector<uint64_t>{s->un64BeginShowHuntBtnTipsTime, s->un64EndShowHuntBtnTipsTime,
                                   s->un64BeginShowBuyBtnTipsTime, s->un64EndShowBuyBtnTipsTime,
                                   s->un64BeginShowUpgradeBtnTipsTime, s->un64EndShowUpgradeBtnTipsTime}),
            (std::vector<uint64_t>{11, 12, 13, 14, 15, 16}));
  // A time is no number: numbers, texts and nil are refused and change nothing.
  for (const char* code : {"c.un64BeginShowBtnTipsTime = 3", "c.un64BeginShowBtnTipsTime = nil",
                           "s.un64EndShowBuyBtnTipsTime = 'x'", "s.unRoleID = {}", "c.strBtnTips = {}"}) {
    // Each piece of code runs as a script of its own, so one refusal does not keep the next from
    // being tried. The globals c and s are still there from the scripts above.
    EXPECT_NE(run(code), "") << code;
  }
  EXPECT_EQ(c->un64BeginShowBtnTipsTime, 0xFFFFFFFFFFFFFFF0u);
  EXPECT_EQ(s->un64EndShowBuyBtnTipsTime, 14u);
  EXPECT_EQ(c->strBtnTips, "tip");
  // The record made by new belongs to the script and has no delete: native code frees it here.
  delete a;
}

// Every member of the common information under the name scripts know, read and written in place.
TEST_F(DataCommonBindingsTest, CommonInfoMembersFromScripts) {
  using M = LMCommonInfoManager;
  M* info = M::getInstance();
  // The three card times and two unlock levels are compared with their defaults, so this script
  // has to run before the loop below overwrites them. rawequal skips metamethods: two calls of
  // getInstance must give the very same userdata, not merely two that compare equal.
  ASSERT_EQ(
      run("info = LMCommonInfoManager:getInstance()\n"
          "same = tostring(rawequal(info, LMCommonInfoManager:getInstance()))\n"
          "times = info.m_nGiveCardLessObvious .. ' ' .. info.m_nGiveCardLess2Joker .. ' ' .."
          " info.m_nGiveCardLessNormal .. ' ' .. info.m_unlockMatchLevel .. ' ' .. info.m_unlockCompetitiveLevel"),
      "");
  EXPECT_EQ(global<M>("info"), info);
  EXPECT_EQ(globalString("same"), "true");
  EXPECT_EQ(globalString("times"), "5 3 5 2 3");

  // Pairs the name a script uses with the native member behind it. They often differ, as
  // m_nGiveCardLessObvious and m_nLessObviousTime do, so the pointer to member lets one loop check
  // the native side without going through the binding.
  const struct {
    const char* name;
    int32_t M::*member;
  } kNumbers[] = {
      {"m_nShunZiScore_Max", &M::m_nShunZiScore_Max},
      {"m_nLianduiScore_Max", &M::m_nLianduiScore_Max},
      {"m_nSanDaiScore_Max", &M::m_nSanDaiScore_Max},
      {"m_nPlaneScore_Max", &M::m_nPlaneScore_Max},
      {"m_nBombScore_Max", &M::m_nBombScore_Max},
      {"m_nSuppressScore_Max", &M::m_nSuppressScore_Max},
      {"m_nFinishScore_Max", &M::m_nFinishScore_Max},
      {"m_nUpgradeAvatarPriceDiffer", &M::m_nUpgradeAvatarPriceDiffer},
      {"m_nGiveCardLessObvious", &M::m_nLessObviousTime},
      {"m_nGiveCardLess2Joker", &M::m_nLessJokerTime},
      {"m_nGiveCardLessNormal", &M::m_nLessNormalTime},
      {"m_unlockMatchLevel", &M::m_nUnlockMatchLevel},
      {"m_unlockCompetitiveLevel", &M::m_nUnlockCompetitiveLevel},
  };
  int value = 100;
  for (const auto& number : kNumbers) {
    // Every row gets a number of its own. The first writes "101.7" from the script and expects 101
    // in the member, the fraction cut off; then native code stores -101 and the script must read
    // that. Writing and reading are thus checked against the native member separately, so two
    // matching mistakes cannot cancel out.
    ++value;
    const std::string code = std::string("info.") + number.name + " = " + std::to_string(value) + ".7";
    ASSERT_EQ(run(code), "") << code;
    EXPECT_EQ(info->*number.member, value) << number.name;
    info->*number.member = -value;
    ASSERT_EQ(run(std::string("v = info.") + number.name), "") << number.name;
    EXPECT_EQ(globalNumber("v"), -value) << number.name;
  }

  // The same pairing for the texts. The last two are the scene lists in text form, which the
  // visibility checks parse; this case only stores and reads them.
  const struct {
    const char* name;
    std::string M::*member;
  } kTexts[] = {
      {"m_strMoneyMarketDailyRollingSubTitles", &M::m_strDailyRollingSubTitles},
      {"m_strMoneyMarketSpecRollingSubTitles", &M::m_strSpecialRollingSubTitles},
      {"m_strDiamondBgURL", &M::m_strDiamondBgURL},
      {"m_strDailyLastWeekRankRewardTips", &M::m_strDailyRewardTips},
      {"m_strSpecLastWeekRankRewardTips", &M::m_strSpecialRewardTips},
      {"m_strDailyContinueLoginGiftTips", &M::m_strDailyGiftTips},
      {"m_strSpecContinueLoginGiftTips", &M::m_strSpecialGiftTips},
      {"m_strMissionClientOpenUrl", &M::m_strMissionClientOpenUrl},
      {"m_strGUID", &M::m_strGUID},
      {"m_strXunbaoImg", &M::m_strXunBaoImg},
      {"m_strPersonCheatSceneID", &M::m_strPersonalInfoComplain},
      {"m_strResultCheatSceneID", &M::m_strResultComplain},
  };
  for (const auto& text : kTexts) {
    // The text written contains the member's own name, so a setter that reached another row's
    // member would leave this one without the expected text.
    ASSERT_EQ(run(std::string("info.") + text.name + " = 'set " + text.name + "'"), "") << text.name;
    EXPECT_EQ(info->*text.member, std::string("set ") + text.name);
    // The native text starts with 'n' and a zero byte. A getter that stopped at the zero would
    // give length 1, where the whole text of m_strGUID has 2 + 9 = 11 bytes.
    info->*text.member = std::string("n\0", 2) + text.name;
    ASSERT_EQ(run(std::string("v = info.") + text.name + "\nkind = type(v)\nlength = #v"), "") << text.name;
    EXPECT_EQ(globalString("kind"), "string") << text.name;
    EXPECT_EQ(globalNumber("length"), 2 + std::string(text.name).size()) << text.name;
  }

  const struct {
    const char* name;
    bool M::*member;
  } kFlags[] = {
      {"m_bIsMoreGamesVisible", &M::m_bMoreGamesVisible},
      {"m_bIsIosCheck", &M::m_bIosCheck},
      {"m_bOpenFriendMode", &M::m_bHaoYouTongWan},
      {"m_bIsSysCheck", &M::m_bIsSysCheck},
  };
  for (const auto& flag : kFlags) {
    // The old value is read in the same script before the write, so "false" is the flag's default
    // and not something this loop left behind.
    ASSERT_EQ(run(std::string("before = tostring(info.") + flag.name + ")\ninfo." + flag.name + " = true"), "")
        << flag.name;
    EXPECT_EQ(globalString("before"), "false") << flag.name;
    EXPECT_TRUE(info->*flag.member) << flag.name;
    // Lua counts 1 as true in a condition, yet the setter takes real booleans only, so a script
    // has to write true or false itself.
    EXPECT_NE(run(std::string("info.") + flag.name + " = 1"), "") << flag.name << ": only booleans";
    EXPECT_TRUE(info->*flag.member) << flag.name;
  }

  // The six show-window times: unsigned 64-bit references into the store, copied among each other.
  const struct {
    const char* name;
    // The native members are signed while scripts see the type uint64_t. The stamps used here are
    // positive, so both readings give the same number.
    int64_t M::*member;
  } kTimes[] = {
      {"m_un64SpecRollingSubTitlesBeginTime", &M::m_n64SpecRollingSubTitlesShowTimeBegin},
      {"m_un64SpecRollingSubTitlesEndTime", &M::m_n64SpecRollingSubTitlesShowTimeEnd},
      {"m_un64SpecLastWeekRankRewardTipsBeginTime", &M::m_n64SpecRewardTipsShowTimeBegin},
      {"m_un64SpecLastWeekRankRewardTipsEndTime", &M::m_n64SpecRewardTipsShowTimeEnd},
      {"m_un64SpecContinueLoginGiftTipsBeginTime", &M::m_n64SpecGiftTipsShowTimeBegin},
      {"m_un64SpecContinueLoginGiftTipsEndTime", &M::m_n64SpecGiftTipsShowTimeEnd},
  };
  ASSERT_EQ(run("tip = BtnTipsInfo()"), "");
  BtnTipsInfo* tip = global<BtnTipsInfo>("tip");
  ASSERT_NE(tip, nullptr);
  // Raised before each use, so the rows work with 1700000001 to 1700000006 and a value left by an
  // earlier row cannot pass for the current one.
  int64_t stamp = 1700000000;
  for (const auto& time : kTimes) {
    ++stamp;
    info->*time.member = stamp;
    // One script tests both directions. The member's time goes into the tip's begin time, then the
    // tip's end time, still 0 because nothing sets it, goes back into the member. That is why the
    // tip is expected to hold the stamp and the member 0.
    ASSERT_EQ(run(std::string("kind = tolua.type(info.") + time.name + ")\ntip.un64BeginShowBtnTipsTime = info." +
                  time.name + "\ninfo." + time.name + " = tip.un64EndShowBtnTipsTime"),
              "")
        << time.name;
    EXPECT_EQ(globalString("kind"), "uint64_t") << time.name;
    EXPECT_EQ(tip->un64BeginShowBtnTipsTime, static_cast<uint64_t>(stamp)) << time.name;
    EXPECT_EQ(info->*time.member, 0) << time.name;
    EXPECT_NE(run(std::string("info.") + time.name + " = 5"), "") << time.name;
  }
  // No script makes or frees the common information.
  EXPECT_NE(run("x = LMCommonInfoManager()"), "");
  // A member missing from a class table reads as nil, so this shows that the two functions are not
  // registered at all, where the line above shows only that calling the class fails.
  ASSERT_EQ(run("none = tostring(LMCommonInfoManager.new == nil and LMCommonInfoManager.delete == nil)"), "");
  EXPECT_EQ(globalString("none"), "true");
  EXPECT_EQ(M::getInstance(), info);
}

TEST_F(DataCommonBindingsTest, RoleTipsLookupCopiesTheFirstEntryOfTheRole) {
  LMCommonInfoManager* info = LMCommonInfoManager::getInstance();
  RoleTipsInfo first;
  first.unRoleID = 7;
  first.strBuyBtnTips = "first";
  first.un64EndShowBuyBtnTipsTime = 99;
  // A copy of the first entry, with the same role 7 and the same end time 99. Only the buy text
  // differs, so that text alone tells which of the two the lookup returned.
  RoleTipsInfo second = first;
  second.strBuyBtnTips = "second";
  RoleTipsInfo other;
  other.unRoleID = 4294967295u;
  other.strHuntBtnTips = "all ones";
  // The order matters: "first" has to stand before "second" for the first-match rule to be
  // visible, and "other" in front makes the search for role 7 pass over an entry that does not
  // match.
  info->m_vecRoleTipsInfo = {other, first, second};
  struct Case {
    const char* role;
    const char* found;
    const char* buy;  // the record's buy tip after the call; "kept" when untouched
  };
  // Role 9 matches no entry and must leave the record alone. Role -1 becomes 4294967295 and finds
  // "other", whose buy text is empty; the expected "" shows that a match overwrites the whole
  // record, empty texts included.
  const Case kCases[] = {
      {"7", "true", "first"},
      {"7.9", "true", "first"},  // an unsigned argument: the whole part
      {"9", "false", "kept"},
      {"-1", "true", ""},  // 4294967295
  };
  for (const Case& c : kCases) {
    // Each case fills a new record whose buy text starts as 'kept'. With a record shared between
    // cases, the text found for role 7 would still be there when role 9 is looked up.
    const std::string code = std::string("out = RoleTipsInfo()\nout.strBuyBtnTips = 'kept'\n") +
                             "found = tostring(LMCommonInfoManager:getInstance():getOneRoleTipsInfoByRoleID(" + c.role +
                             ", out))\nbuy = out.strBuyBtnTips\nhunt = out.strHuntBtnTips";
    ASSERT_EQ(run(code), "") << c.role;
    EXPECT_EQ(globalString("found"), c.found) << c.role;
    EXPECT_EQ(globalString("buy"), c.buy) << c.role;
  }
  // The global holds what the last case of the loop left, so the row for role -1 has to stay at
  // the end of the table.
  EXPECT_EQ(globalString("hunt"), "all ones");
  // The loop looks at texts only. This call checks from native code that the 64-bit time and the
  // role number are copied along with them.
  ASSERT_EQ(run("out = RoleTipsInfo()\nLMCommonInfoManager:getInstance():getOneRoleTipsInfoByRoleID(7, out)"), "");
  RoleTipsInfo* out = global<RoleTipsInfo>("out");
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->un64EndShowBuyBtnTipsTime, 99u);
  EXPECT_EQ(out->unRoleID, 7u);
  // Without a record to fill (nil, nothing, another kind) the call is refused.
  for (const char* code : {"LMCommonInfoManager:getInstance():getOneRoleTipsInfoByRoleID(7, nil)",
                           "LMCommonInfoManager:getInstance():getOneRoleTipsInfoByRoleID(7)",
                           "LMCommonInfoManager:getInstance():getOneRoleTipsInfoByRoleID(7, BtnTipsInfo())"}) {
    // The record is an output argument and its type is checked as well: a BtnTipsInfo is refused
    // although it is a tip record too, because it is not the type the lookup fills.
    EXPECT_NE(run(code), "") << code;
  }
}

TEST_F(DataCommonBindingsTest, CheatReportScenesAreParsedOnce) {
  LMCommonInfoManager* info = LMCommonInfoManager::getInstance();
  // The order of the steps is the test. Asking while the text is empty gives false and leaves the
  // list open for parsing later. The next question parses '1001,1002', and from then on the text
  // is not looked at again, so after it changes to '1003' the answers are still false for 1003 and
  // true for 1001. The result scenes have a list of their own: 1002 is not in it, while 5.5 is cut
  // to 5 and is.
  ASSERT_EQ(run("info = LMCommonInfoManager:getInstance()\n"
                "emptyList = tostring(info:isPersonalInfoComplainVisible(0))\n"
                "info.m_strPersonCheatSceneID = '1001,1002'\n"
                "info.m_strResultCheatSceneID = '5'\n"
                "a = tostring(info:isPersonalInfoComplainVisible(1002))\n"
                "b = tostring(info:isPersonalInfoComplainVisible(1003))\n"
                "c = tostring(info:isResultComplainVisible(1002)) .. tostring(info:isResultComplainVisible(5.5))\n"
                "info.m_strPersonCheatSceneID = '1003'\n"
                "d = tostring(info:isPersonalInfoComplainVisible(1003)) .. "
                "tostring(info:isPersonalInfoComplainVisible(1001))"),
            "");
  EXPECT_EQ(globalString("emptyList"), "false");
  EXPECT_EQ(globalString("a"), "true");
  EXPECT_EQ(globalString("b"), "false");
  EXPECT_EQ(globalString("c"), "falsetrue");
  EXPECT_EQ(globalString("d"), "falsetrue") << "the parsed list stays as it was";
  // Checks the parsed numbers themselves, in the order of the text. The person list does not
  // contain the later 1003.
  EXPECT_EQ(info->m_vecPersonalInfoComplain, (std::vector<int>{1001, 1002}));
  EXPECT_EQ(info->m_vecResultComplain, (std::vector<int>{5}));
  EXPECT_NE(run("info:isResultComplainVisible()"), "") << "the scene is needed";
}

// The lists are opaque: scripts hold them and store them into members of the same type only.
TEST_F(DataCommonBindingsTest, CommonInfoListsAreOpaqueReferences) {
  LMCommonInfoManager* info = LMCommonInfoManager::getInstance();
  // Only the person list is filled; the result list is still empty, so whatever it holds
  // afterwards came from the script's assignment. The other lists get contents that can be
  // recognised after they are stored back into themselves.
  info->m_vecPersonalInfoComplain = {3, 4};
  info->m_vecTreasureHuntBtnTips.resize(2);
  info->m_vecTreasureHuntBtnTips[1].strBtnTips = "hunt";
  MoreGamesItem game;
  game.strItemAppName = "Cards";
  info->m_vecMoreGamesItem = {game};
  info->m_vecReportReason = {"cheat"};
  // The assignment between the two scene lists copies {3, 4}, and the scene check then answers
  // from the filled list without any text to parse. The three assignments after it store a list
  // into itself through a reference, where source and target are one object, and must not lose its
  // elements.
  ASSERT_EQ(run("info = LMCommonInfoManager:getInstance()\n"
                "kinds = tolua.type(info.m_vecTreasureHuntBtnTips) .. '|' .. tolua.type(info.m_vecRoleTipsInfo) .."
                " '|' .. tolua.type(info.m_vecMoreGamesData) .. '|' .. tolua.type(info.m_vecPersonCheatSceneID) .."
                " '|' .. tolua.type(info.m_vecResultCheatSceneID) .. '|' .. tolua.type(info.m_vecStrCheatReason)\n"
                "info.m_vecResultCheatSceneID = info.m_vecPersonCheatSceneID\n"
                "info.m_vecTreasureHuntBtnTips = info.m_vecTreasureHuntBtnTips\n"
                "info.m_vecMoreGamesData = info.m_vecMoreGamesData\n"
                "info.m_vecStrCheatReason = info.m_vecStrCheatReason\n"
                "shown = tostring(info:isResultComplainVisible(4))"),
            "");
  // These are the names under which the types are registered, and they need not match the native
  // ones: the list of MoreGamesItem is std::vector<LMMoreGamesItemData> to a script. Assignments
  // are checked against such names, so changing one in a single place would make valid assignments
  // fail.
  EXPECT_EQ(globalString("kinds"),
            "std::vector<BtnTipsInfo>|std::vector<RoleTipsInfo>|std::vector<LMMoreGamesItemData>|std::vector<int>|"
            "std::vector<int>|std::vector<std::string>");
  EXPECT_EQ(info->m_vecResultComplain, (std::vector<int>{3, 4}));
  EXPECT_EQ(globalString("shown"), "true");
  ASSERT_EQ(info->m_vecTreasureHuntBtnTips.size(), 2u);
  EXPECT_EQ(info->m_vecTreasureHuntBtnTips[1].strBtnTips, "hunt");
  ASSERT_EQ(info->m_vecMoreGamesItem.size(), 1u);
  EXPECT_EQ(info->m_vecMoreGamesItem[0].strItemAppName, "Cards");
  EXPECT_EQ(info->m_vecReportReason, (std::vector<std::string>{"cheat"}));
  // Another container, a record, a number or nil is refused and changes nothing.
  for (const char* code :
       {"info.m_vecResultCheatSceneID = info.m_vecStrCheatReason",
        "info.m_vecRoleTipsInfo = info.m_vecTreasureHuntBtnTips", "info.m_vecTreasureHuntBtnTips = BtnTipsInfo()",
        "info.m_vecMoreGamesData = 0", "info.m_vecPersonCheatSceneID = nil", "info.m_vecStrCheatReason = 'cheat'"}) {
    // The refused values include near misses: a list of another element type, and a single
    // BtnTipsInfo where a list of them is expected.
    EXPECT_NE(run(code), "") << code;
  }
  // The person list still holds {3, 4} too, so the earlier assignment copied the elements and did
  // not move them out.
  EXPECT_EQ(info->m_vecPersonalInfoComplain, (std::vector<int>{3, 4}));
  EXPECT_EQ(info->m_vecResultComplain, (std::vector<int>{3, 4}));
  EXPECT_EQ(info->m_vecTreasureHuntBtnTips.size(), 2u);
  EXPECT_EQ(info->m_vecReportReason.size(), 1u);
}

// A more-games entry as scripts see it: its tag a number, its texts references of the store's
// text type; scripts make no entry of their own.
TEST_F(DataCommonBindingsTest, MoreGamesEntriesFromScripts) {
  MoreGamesItem a;
  // Above 2147483647, the largest signed 32-bit number, so a getter that treated the tag as signed
  // would give the script a negative number.
  a.unItemTag = 4000000000u;
  a.strItemAppID = "app";
  a.strItemAppIconUrl = "icon";
  a.strItemAppDownloadUrl = "down";
  a.strItemAppName = "name";
  a.strItemAppSize = "size";
  a.strItemAppDesc = "desc";
  MoreGamesItem b;
  // Scripts cannot construct this type, so native code hands its own locals to the script. This
  // push passes a bare pointer and gives no ownership to Lua: the collector does not free the
  // object, and the object has to outlive its use by the script.
  tolua_pushusertype(L, &a, "MoreGamesItem");
  lua_setglobal(L, "a");
  tolua_pushusertype(L, &b, "MoreGamesItem");
  lua_setglobal(L, "b");
  // The six texts are copied by built names, 'strItemApp' followed by the part in the list. Each
  // holds a different word in a, so a mixed-up accessor changes the list compared below.
  ASSERT_EQ(run("tag = a.unItemTag\nkind = tolua.type(a.strItemAppName)\n"
                "for _, n in ipairs({'ID', 'IconUrl', 'DownloadUrl', 'Name', 'Size', 'Desc'}) do\n"
                "  b['strItemApp' .. n] = a['strItemApp' .. n]\n"
                "end\n"
                "b.unItemTag = -2"),
            "");
  EXPECT_EQ(globalNumber("tag"), 4000000000.0);
  EXPECT_EQ(globalString("kind"), "LMString");
  EXPECT_EQ((std::vector<std::string>{b.strItemAppID, b.strItemAppIconUrl, b.strItemAppDownloadUrl, b.strItemAppName,
                                      b.strItemAppSize, b.strItemAppDesc}),
            (std::vector<std::string>{"app", "icon", "down", "name", "size", "desc"}));
  EXPECT_EQ(b.unItemTag, 4294967294u);
  EXPECT_NE(run("b.strItemAppName = 'text'"), "") << "a text of the store's type is no Lua string";
  EXPECT_EQ(b.strItemAppName, "name");
  EXPECT_NE(run("x = MoreGamesItem()"), "");
  // Besides the check, this sets both globals to nil, so no script variable refers to the two
  // local entries once the function returns.
  ASSERT_EQ(run("none = tostring(MoreGamesItem.new == nil and MoreGamesItem.new_local == nil)\na = nil\nb = nil"), "");
  EXPECT_EQ(globalString("none"), "true");
}

TEST_F(DataCommonBindingsTest, ExchangeRequestsAndOffersFromScripts) {
  // The defaults are summed and joined before anything is assigned, so the expected 0 and "[]"
  // describe new records. The assignments then mix the conversions: -3.7 is cut to -3, 1e12 is
  // clamped to 2147483647, '40' becomes 40, the number 123456789 becomes the text of its digits,
  // and -1 in the unsigned exID becomes 4294967295.
  ASSERT_EQ(run("req = ExchangeInformationReq()\nowned = ExchangeInformationReq:new()\n"
                "range = ExchangeRecordReq:new_local()\noffer = ExchangeItem()\n"
                "sum = req.iExchangeID + req.iSourceItemNum + req.iSourceItemID + req.iDestItemNum + req.iDestItemID"
                " + owned.iExchangeID + range.nFrom + range.nTo + offer.exID + offer.exType + offer.exSrcNum"
                " + offer.exSrcID + offer.exTargetNum + offer.exTargetID\n"
                "texts = '[' .. req.strPingo .. req.strPhone .. offer.exSrcName .. offer.exTargetName .."
                " offer.exTargetIcon .. ']'\n"
                "req.iExchangeID = 12\nreq.iSourceItemNum = -3.7\nreq.iSourceItemID = 33000000\n"
                "req.iDestItemNum = 1e12\nreq.iDestItemID = '40'\nreq.strPingo = 123456789\nreq.strPhone = '555'\n"
                "range.nFrom = 1\nrange.nTo = 20\n"
                "offer.exID = -1\noffer.exType = ExchangeItem.EX_TYPE_GOODS_COUPON\noffer.exSrcNum = 10\n"
                "offer.exSrcID = 33000000\noffer.exSrcName = 'card'\noffer.exTargetNum = 2\noffer.exTargetID = 7\n"
                "offer.exTargetName = 'phone credit'\noffer.exTargetIcon = 'icon.png'\n"
                "kinds = ExchangeItem.EX_TYPE_NONE .. ExchangeItem.EX_TYPE_TEL_COUPON .."
                " ExchangeItem.EX_TYPE_XC_COUPON .. ExchangeItem.EX_TYPE_GOODS_COUPON\n"
                "global = tostring(EX_TYPE_GOODS_COUPON)\n"
                "noDelete = tostring(ExchangeItem.delete == nil and ExchangeRecordReq.delete == nil and"
                " ExchangeInformationReq.delete == nil)"),
            "");
  EXPECT_EQ(globalNumber("sum"), 0);
  EXPECT_EQ(globalString("texts"), "[]");
  // The four kinds are joined without a separator, so "0123" checks their values and their order
  // at once. They are found in the offer's class table only; the global of the same name is nil.
  EXPECT_EQ(globalString("kinds"), "0123");
  EXPECT_EQ(globalString("global"), "nil");
  EXPECT_EQ(globalString("noDelete"), "true");
  // The request's native type is in the namespace NLogic, while scripts use the bare name.
  auto* req = global<NLogic::ExchangeInformationReq>("req");
  auto* range = global<ExchangeRecordReq>("range");
  auto* offer = global<ExchangeItem>("offer");
  ASSERT_TRUE(req && range && offer);
  EXPECT_EQ(req->iExchangeID, 12);
  EXPECT_EQ(req->iSourceItemNum, -3);
  EXPECT_EQ(req->iSourceItemID, 33000000);
  EXPECT_EQ(req->iDestItemNum, 2147483647);
  EXPECT_EQ(req->iDestItemID, 40);
  EXPECT_EQ(req->strPingo, "123456789");
  EXPECT_EQ(req->strPhone, "555");
  EXPECT_EQ(range->nFrom, 1);
  EXPECT_EQ(range->nTo, 20);
  EXPECT_EQ(offer->exID, 4294967295u);
  EXPECT_EQ(offer->exType, static_cast<uint32_t>(EX_TYPE_GOODS_COUPON));
  EXPECT_EQ(offer->exSrcNum, 10u);
  EXPECT_EQ(offer->exSrcID, 33000000u);
  EXPECT_EQ(offer->exSrcName, "card");
  EXPECT_EQ(offer->exTargetNum, 2u);
  EXPECT_EQ(offer->exTargetID, 7u);
  EXPECT_EQ(offer->exTargetName, "phone credit");
  EXPECT_EQ(offer->exTargetIcon, "icon.png");
  // The text member is tried with a table and not with nil, because nil is accepted for a text and
  // writes the empty one. For a number nil is refused.
  for (const char* code : {"req.iExchangeID = {}", "range.nTo = nil", "offer.exTargetName = {}"}) {
    EXPECT_NE(run(code), "") << code;
  }
  EXPECT_EQ(req->iExchangeID, 12);
  EXPECT_EQ(range->nTo, 20);
  EXPECT_EQ(offer->exTargetName, "phone credit");
  // The record made by new belongs to the script: native code frees it here.
  delete global<NLogic::ExchangeInformationReq>("owned");
}

TEST_F(DataCommonBindingsTest, ContactDetailsChecksAndReset) {
  // Fills the six texts that isValid requires and leaves out bSave and the e-mail address, which
  // the cases set for themselves.
  const char* kFilled =
      "p.name = 'Ann'\np.idCardNo = '110'\np.phoneNum = '555'\np.pingo = '42'\np.zipCode = '100000'\n"
      "p.address = 'Road 1'\n";
  struct Case {
    const char* change;
    const char* valid;
  };
  // Each row that empties a field spoils exactly one, with the flag set, so a "false" can come
  // only from that field. The name is emptied with nil to cover the other way of writing an empty
  // text.
  const Case kCases[] = {
      {"p.bSave = true", "true"},
      {"p.bSave = true\np.EMail = ''", "true"},  // the e-mail address is not required
      {"p.bSave = false", "false"},              // filled but not saved
      {"p.bSave = true\np.zipCode = ''", "false"},
      {"p.bSave = true\np.name = nil", "false"},
      {"p.bSave = true\np.idCardNo = ''", "false"},
      {"p.bSave = true\np.phoneNum = ''", "false"},
      {"p.bSave = true\np.pingo = ''", "false"},
      {"p.bSave = true\np.address = ''", "false"},
  };
  for (const Case& c : kCases) {
    // The change has to come after the fill, which would otherwise overwrite it. A new record for
    // each case keeps a field emptied in one row from failing the next.
    const std::string code =
        std::string("p = PersonInformation()\n") + kFilled + c.change + "\nvalid = tostring(p:isValid())";
    ASSERT_EQ(run(code), "") << c.change;
    EXPECT_EQ(globalString("valid"), c.valid) << c.change;
  }
  // The new record is read before it is filled. Everything is then set, the flag and e-mail
  // address too, so that reset has something to clear and something to keep.
  ASSERT_EQ(
      run(std::string("p = PersonInformation:new_local()\nfresh = tostring(p.bSave) .. '[' .. p.name .. p.EMail .."
                      " p.address .. ']'\n") +
          kFilled + "p.bSave = true\np.EMail = 'ann@example.com'\np:reset()\nafter = tostring(p:isValid())"),
      "");
  EXPECT_EQ(globalString("fresh"), "false[]");
  EXPECT_EQ(globalString("after"), "false");
  PersonInformation* p = global<PersonInformation>("p");
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->bSave);
  // The joined text is empty only if all six parts are, so one comparison covers each field that
  // reset has to clear.
  EXPECT_EQ(p->name + p->idCardNo + p->phoneNum + p->pingo + p->zipCode + p->address, "");
  EXPECT_EQ(p->EMail, "ann@example.com") << "reset keeps the e-mail address";
}

TEST_F(DataCommonBindingsTest, ExchangeDataFromScripts) {
  LMExchangeDataManager* exchange = LMExchangeDataManager::getInstancePtr();
  // Deliberately incomplete: the flag is set, but of the required texts only the name is. This
  // gives the later "false" from isHasSavePersonInfo, which needs complete details and not just
  // the flag.
  PersonInformation stored;
  stored.bSave = true;
  stored.name = "Ann";
  stored.EMail = "ann@example.com";
  exchange->setPersonInfor(stored);
  ExchangeItem offer;
  offer.exID = 5;
  // An offer with source item 0 is really in the list, so the "false" for isExchangeID(0) comes
  // from a rule about 0 and not from a failed search.
  offer.exSrcID = 0;
  ExchangeItem second;
  second.exID = 6;
  second.exSrcID = 4294967295u;
  exchange->m_vecExchangeItem = {offer, second};
  exchange->m_nTotalExchangeRecord = 8;
  // The argument -1 becomes 4294967295 and matches the second offer, and 7 matches none, hence
  // "falsetruefalse". The closing garbage collection runs while "offers" is still a global, so the
  // list must survive it and still be readable from native code below.
  ASSERT_EQ(run("x = LMExchangeDataManager:getInstancePtr()\n"
                "copy = x:getPersonInfor()\n"
                "copyText = tostring(copy.bSave) .. ' ' .. copy.name .. ' ' .. tolua.type(copy)\n"
                "copy.name = 'Bob'\n"
                "offers = x:getExchangeItemList()\n"
                "offersKind = tolua.type(offers)\n"
                "ids = tostring(x:isExchangeID(0)) .. tostring(x:isExchangeID(-1)) .. tostring(x:isExchangeID(7))\n"
                "saved = tostring(x:isHasSavePersonInfo())\n"
                "counters = x.m_nTotalExchangeRecord .. ' ' .. x.m_nExchangeStart .. ' ' .. x.m_nExchangeTo\n"
                "x.m_nExchangeStart = 1\nx.m_nExchangeTo = 20.5\n"
                "collectgarbage()"),
            "");
  EXPECT_EQ(globalString("copyText"), "true Ann PersonInformation");
  EXPECT_EQ(exchange->getPersonInfor().name, "Ann") << "the script changed its copy only";
  EXPECT_EQ(globalString("offersKind"), "vector<ExchangeItem>");
  auto* offers = global<std::vector<ExchangeItem>>("offers");
  ASSERT_NE(offers, nullptr);
  ASSERT_EQ(offers->size(), 2u);
  // A different address together with equal contents shows that the script received a copy of the
  // list. The manager's own list is not reachable through it.
  EXPECT_NE(offers, &exchange->m_vecExchangeItem);
  EXPECT_EQ((*offers)[1].exID, 6u);
  EXPECT_EQ(globalString("ids"), "falsetruefalse") << "item 0 is never an exchange item";
  EXPECT_EQ(globalString("saved"), "false") << "the stored details are not complete";
  EXPECT_EQ(globalString("counters"), "8 0 0");
  EXPECT_EQ(exchange->m_nExchangeStart, 1);
  EXPECT_EQ(exchange->m_nExchangeTo, 20);

  // Details stored from a script are copied; complete ones count as saved. reset keeps the offers,
  // the counters and the e-mail address.
  ASSERT_EQ(run("p = PersonInformation()\np.bSave = true\np.name = 'Cy'\np.idCardNo = '1'\np.phoneNum = '2'\n"
                "p.pingo = '3'\np.zipCode = '4'\np.address = '5'\np.EMail = 'cy@example.com'\n"
                "x:setPersonInfor(p)\np.name = 'changed later'\n"
                "savedNow = tostring(x:isHasSavePersonInfo())\n"
                "x:reset()\n"
                "afterReset = tostring(x:isHasSavePersonInfo()) .. ' ' .. x:getPersonInfor().EMail .. ' ' .."
                " x.m_nTotalExchangeRecord .. ' ' .. tostring(x:isExchangeID(4294967295))"),
            "");
  EXPECT_EQ(globalString("savedNow"), "true");
  EXPECT_EQ(globalString("afterReset"), "false cy@example.com 8 true");
  EXPECT_EQ(exchange->m_personInfo.name, "");
  EXPECT_EQ(exchange->m_vecExchangeItem.size(), 2u);
  // Without details to copy (nil, nothing, another kind) the call is refused and changes nothing.
  for (const char* code : {"x:setPersonInfor(nil)", "x:setPersonInfor()", "x:setPersonInfor(ExchangeItem())"}) {
    // A refused call must not empty the stored details either; the e-mail address left by the
    // reset above is checked for that after the loop.
    EXPECT_NE(run(code), "") << code;
  }
  EXPECT_EQ(exchange->m_personInfo.EMail, "cy@example.com");
  EXPECT_NE(run("y = LMExchangeDataManager()"), "");
}

TEST_F(DataCommonBindingsTest, ExchangeTabAndAvailability) {
  LMExchangeDataManager* exchange = LMExchangeDataManager::getInstancePtr();
  ItemInfo coupon;
  coupon.m_nType = E_ITEM_TYPE_EXCHANGE;
  ItemInfo plain;
  // One more than the exchange type, which is enough to make it an item of another kind.
  plain.m_nType = E_ITEM_TYPE_EXCHANGE + 1;
  ExchangeItem offer;  // its exchange window is long past
  offer.exSrcID = 33000001;
  struct Case {
    std::vector<ItemInfo*> bag;
    bool hasOffer;
    int32_t tickets;
    const char* shown;
  };
  // Two separate ways lead to the tab: an exchange item in the bag together with at least one
  // offer, or a positive number of offline tickets. Dropping either half of the first gives
  // "false", and so does a ticket count of -1, so merely being different from zero is not enough.
  const Case kCases[] = {
      {{&plain, &coupon}, true, 0, "true"},
      {{&coupon}, false, 0, "false"},  // nothing to exchange it for
      {{&plain}, true, 0, "false"},    // no exchange item in the bag
      {{&plain}, false, 1, "true"},    // an offline ticket shows the tab alone
      {{}, false, -1, "false"},
  };
  for (const Case& c : kCases) {
    // Bag, offers and tickets are all set again for each row. A ticket left over from the fourth
    // row, for example, would show the tab in the fifth.
    ItemInfoManager::getInstance()->m_vecUserItemPackage = c.bag;
    exchange->m_vecExchangeItem.clear();
    if (c.hasOffer) exchange->m_vecExchangeItem.push_back(offer);
    LMMatchDataManager::getInstance()->getOfflineTicketInfo().iTicketNum = c.tickets;
    ASSERT_EQ(run("x = LMExchangeDataManager:getInstancePtr()\nshown = tostring(x:isCanShowExchangeTab())\n"
                  "available = tostring(x:bHasAvailableExchange())"),
              "");
    EXPECT_EQ(globalString("shown"), c.shown) << c.bag.size() << " " << c.hasOffer << " " << c.tickets;
    EXPECT_EQ(globalString("available"), "false") << "no offer inside its exchange window";
    // The bag's exchange items are taken afresh on every call.
    std::vector<ItemInfo*> coupons;
    // Builds the expected list from the bag, in bag order. The second row expects the coupon and
    // the third an empty list, so a manager that added to its earlier result would fail there.
    for (ItemInfo* item : c.bag) {
      if (item == &coupon) coupons.push_back(item);
    }
    EXPECT_EQ(exchange->m_vecExchangeItemsInBag, coupons) << c.bag.size();
  }
}

TEST_F(DataCommonBindingsTest, ExchangeRecordsStayTheManagers) {
  LMExchangeDataManager* exchange = LMExchangeDataManager::getInstancePtr();
  exchange->m_nTotalExchangeRecord = 3;
  exchange->m_nExchangeStart = 1;
  exchange->m_nExchangeTo = 2;
  // The manager owns its records through smart pointers, although the type name scripts see speaks
  // of plain ones. A script holds a reference to the list and does not own the records in it.
  exchange->m_vecExchangeRecord.push_back(std::make_unique<ExchangeRecordListData>());
  exchange->m_vecExchangeRecord.push_back(std::make_unique<ExchangeRecordListData>());
  exchange->m_vecExchangeRecord[1]->strGiftName = "coupon";
  // Reads the list and writes the same reference back, so source and target are one object. A
  // setter that cleared the target before taking over the source would lose both records.
  ASSERT_EQ(run("x = LMExchangeDataManager:getInstancePtr()\n"
                "records = x.m_vecExchangeRecord\nkind = tolua.type(records)\n"
                "x.m_vecExchangeRecord = records"),
            "");
  EXPECT_EQ(globalString("kind"), "std::vector<ExchangeRecordListData*>");
  ASSERT_EQ(exchange->m_vecExchangeRecord.size(), 2u) << "storing the list back keeps it";
  EXPECT_EQ(exchange->m_vecExchangeRecord[1]->strGiftName, "coupon");
  for (const char* code : {"x.m_vecExchangeRecord = nil", "x.m_vecExchangeRecord = 2",
                           "x.m_vecExchangeRecord = LMCommonInfoManager:getInstance().m_vecPersonCheatSceneID"}) {
    // A list of another element type is refused like nil or a number, so these records cannot be
    // replaced by the integers of a scene list.
    EXPECT_NE(run(code), "") << code;
  }
  EXPECT_EQ(exchange->m_vecExchangeRecord.size(), 2u);
  // The counters were set to 3, 1 and 2 above, so "0 0 0" shows that clearing resets them together
  // with the list. TearDown relies on the same call.
  ASSERT_EQ(run("x:clearExchangeRecord()\n"
                "counters = x.m_nTotalExchangeRecord .. ' ' .. x.m_nExchangeStart .. ' ' .. x.m_nExchangeTo"),
            "");
  EXPECT_EQ(globalString("counters"), "0 0 0");
  EXPECT_TRUE(exchange->m_vecExchangeRecord.empty());
}

}  // namespace
