// The round and the in-game user data from Lua scripts: the store's own records and records of
// the script's own, their members read and written with their conversions, the methods with the
// store's card manager and seats behind them, the logged changes, the resets, the card objects
// that stay with their round, and the kinds that travel as collected copies.
#include <gtest/gtest.h>

extern "C" {
#include <lua.h>
}
#include <tolua++.h>

#include <initializer_list>
#include <string>

#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Source/CardsIntelligenceAuto.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "DataBindingsFixture.h"
#include "sdk/Log/LMLog.h"
#include "support/LogCapture.h"

namespace {

// The scripts find the store's records under the globals `round` and `user`, as the data
// manager hands them out.
class DataRoundBindingsTest : public bindingtest::DataBindingsFixture {
protected:
  // The base fixture comes first because the pushes below use its Lua state L. Both records go in
  // with tolua_pushusertype, which hands the script a plain pointer without ownership, so the
  // collector never frees a record that belongs to the data manager.
  void SetUp() override {
    DataBindingsFixture::SetUp();
    tolua_pushusertype(L, round(), "LMRoundData");
    lua_setglobal(L, "round");
    tolua_pushusertype(L, user(), "LMInGameUserData");
    lua_setglobal(L, "user");
  }
  // Runs after a failed test as well, so a case that stops halfway through an ASSERT still leaves
  // the store in order. A member that a new test changes has to be covered here, or its value
  // reaches the tests that run later.
  void TearDown() override {
    // The store lives on across tests: what these tests change goes back to a new record's values.
    LMRoundData* r = round();
    // Reset leaves the turn chair, the bottom multiple's text, the last-round and first-game
    // flags, the skill ID and the order as they are, so these are put back one by one below. The
    // scene number and the round ID survive Reset too, and ResetCheatReport clears those two.
    r->Reset();
    r->ResetCheatReport();
    r->SetOnTurnViewChair(-1);
    r->SetLastTurnChair(-1);
    r->m_cLastGiveViewChair = -1;
    r->m_cLastTurnViewChair = 0;
    r->m_strBottomMultiText.clear();
    r->m_unSuggestIndex = 0;
    // The new record's value here is 1, not 0. The same holds for m_nCurSOSection, and
    // m_bFirstGame starts as true, as the test of the defaults shows.
    r->m_nLastRoundEndClicked = 1;
    r->m_cSpring = 0;
    r->m_nCurSOSection = 1;
    r->m_iCurSkillID = 0;
    r->m_bLastRoundWin = false;
    r->m_bFirstGame = true;
    r->chChair = r->chMultiMode = r->chMulti = r->chEnd = 0;
    r->chCurChair = r->chNextChar = r->chOrder = r->chFirstChair = 0;
    LMInGameUserData* u = user();
    // Reset restores the scene, the card limit and the match kinds but keeps the ticket, both
    // timeouts and the background scene, so those are written back by hand after it.
    u->Reset();
    u->m_unTicket = u->m_unMoneyLimit = u->m_dwTalkSwitch = 0;
    u->m_shSvrID = u->m_shRoomID = 0;
    u->m_ucSvrRoomType = 1;
    u->m_iOrderTimeout = u->m_iMultipleTimeout = 10;
    u->m_strLogoutMsg.clear();
    u->m_stUIData.Reset();
    u->setBackgroundSceneID(-1);
    u->setMultiType(1);
    u->setOrderType(0);
    u->setCardRuleType(0);
    // The hand and the seat's state belong to the card manager and the player data, not to either
    // record, so neither Reset above reaches them. The tests of the first play and of the local
    // player on the table change them.
    LMDataManager::GetInstancePtr()->getCardManager()->GetHandCards(0)->Clear();
    LMDataManager::GetInstancePtr()->GetPlayerDataByViewChair(0)->m_nPlayerState = 0;
    EngineFixture::TearDown();
  }
  // Each member of the record under the global `object` set to the value reads back as given.
  struct MemberCase {
    // The name alone; expectMembers puts the global's name and a dot before it.
    const char* member;
    // Lua source, not a finished value: a string carries its own quotes, as in 'x3', and an
    // expression such as 4294967296 + 3 is worked out by the script.
    const char* value;
    // The text tostring gives after the write, which differs from the value wherever the member's
    // type narrows it.
    const char* read;
  };
  // For "round" and the case m_cSpring, 257 this runs "round.m_cSpring = 257" and then "v =
  // tostring(round.m_cSpring)", and compares v with "1". The cases run in order on one record, so
  // when a member is listed twice the later value is the one that stays for the checks after the
  // call.
  void expectMembers(const std::string& object, std::initializer_list<MemberCase> cases) {
    for (const MemberCase& c : cases) {
      const std::string member = object + "." + c.member;
      // An ASSERT in a helper returns from the helper only: the remaining cases are skipped, while
      // the calling test goes on with its own checks.
      ASSERT_EQ(run(member + " = " + c.value + "\nv = tostring(" + member + ")"), "") << member << " = " << c.value;
      EXPECT_EQ(globalString("v"), c.read) << member << " = " << c.value;
    }
  }
  // Each chunk sets `v` to its result.
  struct ResultCase {
    // May hold several statements. They act on the shared record, so what one case sets is still
    // there for the next.
    const char* code;
    // Compared as text, so a chunk may leave a number in v: a chair of 1 matches "1".
    const char* result;
  };
  // The order of the cases matters, since no reset takes place between them: the case of
  // ResetCheatReport, for one, clears the scene 7 and the ID 'abc' that the case before it stored.
  void expectResults(std::initializer_list<ResultCase> cases) {
    for (const ResultCase& c : cases) {
      ASSERT_EQ(run(c.code), "") << c.code;
      EXPECT_EQ(globalString("v"), c.result) << c.code;
    }
  }

  // Asks the data manager on each call and keeps no pointer, so comparing round() with a fresh
  // lookup after a refused delete shows that the manager still holds the same record.
  static LMRoundData* round() { return LMDataManager::GetInstancePtr()->getRoundData(); }
  static LMInGameUserData* user() { return LMDataManager::GetInstancePtr()->getInGameUserData(); }
};

// --- LMRoundData

TEST_F(DataRoundBindingsTest, RoundRecordsOfTheScriptsOwnHaveTheDefaults) {
  // Four ways to make a record: new, new_local and a call of the class, with the extra arguments 7
  // and 1, 2 ignored. The defaults of all four are joined into one text. The script then writes to
  // a and deletes it, and delete with nil passes without an error.
  ASSERT_EQ(run("a = LMRoundData:new()\nb = LMRoundData:new_local()\nc = LMRoundData(7)\n"
                "d = LMRoundData:new_local(1, 2)\n"
                "defaults = ''\nfor _, r in ipairs({a, b, c, d}) do\n"
                "  defaults = defaults .. r.m_nCurSOSection .. r.m_nLastRoundEndClicked .. tostring(r.m_bFirstGame) .."
                " r.m_cLordViewChair .. r.m_cMaxShareTimes .. r.m_cOnTurnViewChair .. r.m_cFirstFinish .."
                " r.m_cCurSkillChair .. r.m_cLastGiveViewChair .. r.m_cLastTurnChair .. r.m_nSceneID .."
                " '[' .. r.m_strRoundID .. r.m_strBottomMultiText .. ']' .. tostring(r:getIsPlaying()) .."
                " tostring(r:GetCardsHinter() ~= nil and r:GetCardsRule() ~= nil and"
                " r:GetCCardsIntelligenceAuto() ~= nil) .. ';'\n"
                "end\n"
                "a.m_nSceneID = 9\n"
                "own = tostring(a:GetCardsHinter() ~= round:GetCardsHinter())\n"
                "a:delete()\n"
                "LMRoundData.delete(nil)"),
            "");
  // In the order of the loop: section 1, last round end 1, first game true, lord -1, share times
  // 1, then -1 for the turn, first finish, skill, last give and last turn chairs, scene 0, both
  // texts empty between the brackets, not playing, and all three card objects present.
  const std::string one = "11true-11-1-1-1-1-10[]falsetrue;";
  EXPECT_EQ(globalString("defaults"), one + one + one + one);
  EXPECT_EQ(globalString("own"), "true") << "each record makes its own card objects";
  EXPECT_EQ(round()->m_nSceneID, 0) << "a script's record is not the store's";
  EXPECT_NE(global<LMRoundData>("b"), round());
  // The store's round stays, as the table logic keeps using it.
  EXPECT_NE(run("round:delete()").find("not the script's"), std::string::npos);
  // The refused delete must leave the pointer in place and the record readable; the script's read
  // of m_nCurSOSection just below goes through the same global.
  EXPECT_EQ(round(), LMDataManager::GetInstancePtr()->getRoundData());
  EXPECT_EQ(run("n = round.m_nCurSOSection"), "");
  EXPECT_EQ(globalNumber("n"), 1);
}

TEST_F(DataRoundBindingsTest, RoundMembersKeepTheirTypes) {
  // Numbers lose their fraction towards zero, so 2.9 gives 2 and -2.9 gives -2. One-byte members
  // then keep the low 8 bits as a signed value: 200 becomes 200 - 256 = -56. An int member clamps
  // instead of wrapping, so 1e12 ends at 2147483647. For a text, nil is accepted and empties it,
  // which is why m_strRoundID comes a second time at the end.
  expectMembers("round", {
                             {"m_unSuggestIndex", "-1", "4294967295"},  // unsigned: the low 32 bits
                             {"m_nLastRoundEndClicked", "4", "4"},
                             {"m_cSpring", "257", "1"},  // one byte: its low 8 bits
                             {"m_cFirstFinish", "-1", "-1"},
                             {"m_cCurSkillChair", "2.9", "2"},
                             {"chChair", "1", "1"},
                             {"chMultiMode", "2", "2"},
                             {"chMulti", "200", "-56"},
                             {"chEnd", "1", "1"},
                             {"chCurChair", "2", "2"},
                             {"chNextChar", "0", "0"},
                             {"chOrder", "3", "3"},
                             {"chFirstChair", "-2.9", "-2"},
                             {"m_cLordViewChair", "2", "2"},
                             {"m_cOnTurnViewChair", "1", "1"},
                             {"m_cLastGiveViewChair", "2", "2"},
                             {"m_cLastTurnViewChair", "2", "2"},
                             {"m_cLastTurnChair", "0", "0"},
                             {"m_nCurSOSection", "7", "7"},
                             {"m_iCurSkillID", "50130001", "50130001"},
                             {"m_nWildNumber", "'5'", "5"},              // a numeric string is its number
                             {"m_nExWildNumber", "1e12", "2147483647"},  // an int: clamped
                             {"m_cMaxShareTimes", "300", "300"},         // an int despite its prefix
                             {"m_nSceneID", "-4", "-4"},
                             {"m_nTimerOutNumber", "3", "3"},
                             {"m_nBottomMulti", "6", "6"},
                             {"m_bReplay", "true", "true"},
                             {"m_bStartSkill", "true", "true"},
                             {"m_bIsUseContinuousWin", "true", "true"},
                             {"m_bLastRoundWin", "true", "true"},
                             {"m_bFirstGame", "false", "false"},
                             {"m_strRoundID", "'r-1'", "r-1"},
                             {"m_strBottomMultiText", "'x3'", "x3"},
                             {"m_strRoundID", "nil", ""},
                         });
  // The writes reached the store's own record.
  const LMRoundData* r = round();
  // Reading back in Lua would not be enough: tolua++ can keep a value under an unknown name in a
  // table beside the object, where it reads back well and never reaches C++. These checks look at
  // the members themselves.
  EXPECT_EQ(r->m_cSpring, 1);
  EXPECT_EQ(r->chMulti, -56);
  EXPECT_EQ(r->m_cMaxShareTimes, 300);
  EXPECT_EQ(r->m_strBottomMultiText, "x3");
  // The script wrote the property m_cOnTurnViewChair, and the getter returns the same chair, so
  // both work on one value.
  EXPECT_EQ(r->GetOnTurnViewChair(), 1);
  EXPECT_FALSE(r->m_bFirstGame);
  // A value of another kind is refused and changes nothing.
  for (const char* code : {"round.m_nSceneID = {}", "round.m_cSpring = nil", "round.m_bReplay = 1",
                           "round.m_strRoundID = {}", "round.m_vecInGameUseItemList = 3"}) {
    // Unlike a text, a number member does not take nil, and a boolean member takes no number, not
    // even 1. Each refusal arrives as a script error, which run returns as a text that is not
    // empty.
    EXPECT_NE(run(code), "") << code;
  }
  // The values still stand as the table of members above left them: -4, 1 and true. A refused
  // write must not store half a conversion or a zero.
  EXPECT_EQ(r->m_nSceneID, -4);
  EXPECT_EQ(r->m_cSpring, 1);
  EXPECT_TRUE(r->m_bReplay);
}

TEST_F(DataRoundBindingsTest, RoundMethodsFromScripts) {
  // The turn to give goes round three seats: 0 to 1, 1 to 2, 2 to 0. Chair numbers are cut to 8
  // bits before use, so 258 counts as 2: as the lord it is stored as 2, and IsMySelfLord is false
  // because only chair 0 is the local player. On the turn, -1 and 3 are invalid and 2 is valid.
  // setRoundData gives back its text as a single result, so "abc17abc" is 'abc', the count 1, the
  // scene 7 and the stored 'abc'.
  expectResults({
      {"v = round:getViewChairWaitToGive(0)", "1"},
      {"v = round:getViewChairWaitToGive(1)", "2"},
      {"v = round:getViewChairWaitToGive(2)", "0"},
      {"v = round:getViewChairWaitToGive(-1)", "0"},
      // A chair that is no seat hands the turn to the local player, as the data layer does.
      {"v = round:getViewChairWaitToGive(-2)", "0"},
      {"v = round:getViewChairWaitToGive(258)", "0"},  // the low 8 bits: 2
      {"round:SetViewChairOfLord(0) v = tostring(round:IsMySelfLord()) .. round:GetViewChairOfLord()", "true0"},
      {"round:SetViewChairOfLord(258) v = tostring(round:IsMySelfLord()) .. round.m_cLordViewChair", "false2"},
      {"round:setSpring(257) v = round.m_cSpring", "1"},
      {"round:SetLastTurnChair(2) v = round:GetLastTurnChair() .. round.m_cLastTurnChair", "22"},
      {"round.m_cLastTurnViewChair = 2 v = tostring(round:IsLastPlayerTurnEnd())", "true"},
      {"round.m_cLastTurnViewChair = 1 v = tostring(round:IsLastPlayerTurnEnd())", "false"},
      {"round:SetOnTurnViewChair(-1) v = tostring(round:IsOnTurnChairValid()) .. round:GetOnTurnViewChair()",
       "false-1"},
      {"round:SetOnTurnViewChair(3) v = tostring(round:IsOnTurnChairValid())", "false"},
      {"round.m_cOnTurnViewChair = 2 v = tostring(round:IsOnTurnChairValid()) .. round:GetOnTurnViewChair()", "true2"},
      {"round:SetBottomMulti(6) v = round:GetBottomMulti() .. round.m_nBottomMulti", "66"},
      {"round:SetBottomMultiDesc('x6') v = round:GetBottomMultiDesc() .. round.m_strBottomMultiText", "x6x6"},
      {"round:SetBottomMultiDesc(12) v = round:GetBottomMultiDesc()", "12"},
      {"v = round:setRoundData(7, 'abc') .. select('#', round:setRoundData(7, 'abc')) .. round.m_nSceneID .."
       " round.m_strRoundID",
       "abc17abc"},
      {"round:ResetCheatReport() v = round.m_nSceneID .. '[' .. round.m_strRoundID .. ']'", "0[]"},
      {"round:setIsPlaying(true) v = tostring(round:getIsPlaying())", "true"},
      {"round:setIsPlaying() v = tostring(round:getIsPlaying())", "false"},
  });
  // The native getters agree with the last values the scripts stored. The number 12 was passed
  // where a text is expected and is kept as "12".
  EXPECT_EQ(round()->GetBottomMultiDesc(), "12");
  EXPECT_EQ(round()->GetLastTurnChair(), 2);
  // Missing or mistyped arguments are refused.
  for (const char* code : {"round:SetViewChairOfLord()", "round:setRoundData('x')", "round:getViewChairWaitToGive({})",
                           "round:setIsPlaying(1)", "LMRoundData.GetBottomMulti(nil)"}) {
    // setIsPlaying without an argument counts as false in the cases above, yet a number in its
    // place is an error. The last chunk calls the method with a dot and nil, so there is no record
    // to work on, and that has to end as a script error rather than a null access.
    EXPECT_NE(run(code), "") << code;
  }
}

TEST_F(DataRoundBindingsTest, PlayingChangesAreLogged) {
  // The capture has to exist before the script runs, as it collects what is logged during its
  // lifetime.
  lmtest::LogCapture capture;
  // The second call changes nothing, since the value is already true, but it still has to write a
  // line: the setter logs each call and not only real changes.
  ASSERT_EQ(run("round:setIsPlaying(true)\nround:setIsPlaying(true)"), "");
  const auto records = capture.records();
  // An ASSERT, because the loop below passes over records that do not match and would succeed
  // without checking anything if no line had been logged.
  ASSERT_EQ(capture.count("[setIsPlaying]: [[DataChg]] change value"), 2u);
  EXPECT_EQ(capture.count("[setIsPlaying]: [[DataChg]] change value 0 to 1"), 1u);
  EXPECT_EQ(capture.count("[setIsPlaying]: [[DataChg]] change value 1 to 1"), 1u);
  for (const auto& record : records) {
    // Other code may log while the script runs; the level and the tag are checked for the setter's
    // lines only.
    if (record.text.find("setIsPlaying") == std::string::npos) continue;
    EXPECT_EQ(record.level, NOVA::LOG_DEBUG);
    EXPECT_EQ(record.tag, "GAME");
  }
  EXPECT_TRUE(round()->getIsPlaying());
}

TEST_F(DataRoundBindingsTest, TheLocalPlayersTurnClearsTheAutomaticSearch) {
  // Taken once, before the cases: it is the object the store's round works with, so the counters
  // set and read here are the ones that SetOnTurnViewChair clears.
  CCardsIntelligenceAuto* automatic = round()->GetCCardsIntelligenceAuto();
  ASSERT_NE(automatic, nullptr);
  struct Case {
    const char* code;
    int chair;
    bool clears;
  };
  // What decides is the chair after it is cut to 8 bits, not the number passed, so 256 clears just
  // as 0 does. Writing 0 through the property ends with the same chair but does not go through the
  // setter, so a script that relies on the clearing has to call the method.
  const Case kCases[] = {
      {"round:SetOnTurnViewChair(1)", 1, false},
      {"round.m_cOnTurnViewChair = 0", 0, false},  // the property only stores
      {"round:SetOnTurnViewChair(2)", 2, false},
      {"round:SetOnTurnViewChair(256)", 0, true},  // the low 8 bits: 0
      {"round:SetOnTurnViewChair(0)", 0, true},
  };
  for (const Case& c : kCases) {
    // Both counters are made nonzero again for each case, or a case that clears would leave zeros
    // behind and the next one could not show whether it had cleared anything.
    automatic->m_add.m_nTried = 1;
    automatic->m_del.m_nTried = 1;
    ASSERT_EQ(run(c.code), "") << c.code;
    EXPECT_EQ(automatic->m_add.m_nTried == 0 && automatic->m_del.m_nTried == 0, c.clears) << c.code;
    // The chair is stored in every case, whether or not the search was cleared.
    EXPECT_EQ(round()->GetOnTurnViewChair(), c.chair) << c.code;
  }
}

TEST_F(DataRoundBindingsTest, TheFirstPlayIsTheLocalPlayersWithTwentyCards) {
  // The local player's hand, seat 0 of the store's card manager. The pointer stays in use through
  // the loop, which empties and refills this one hand.
  CardSet* hand = LMDataManager::GetInstancePtr()->getCardManager()->GetHandCards(0);
  ASSERT_NE(hand, nullptr);
  // Starting with 20 and then going down shows that the answer is worked out from the hand at each
  // call and not remembered from the first yes. 19 sits right next to the limit.
  for (const int count : {20, 17, 19, 0}) {
    hand->Clear();
    // Each pair is different: i % 4 runs through 0 to 3 while 3 + i / 4 rises by one after every
    // four cards, so 20 cards end at i = 19 with the pair 3, 7.
    for (int i = 0; i < count; ++i) hand->AddCard(static_cast<uint8_t>(i % 4), static_cast<uint8_t>(3 + i / 4));
    // Makes sure the hand took all the cards, so a wrong answer below cannot come from a card that
    // was turned away.
    ASSERT_EQ(hand->GetCount(), count);
    // Whatever the round record: a script's own record reads the store's hand too.
    ASSERT_EQ(run("v = tostring(round:IsMyselfFirstGiveCard()) .. tostring(LMRoundData():IsMyselfFirstGiveCard())"),
              "");
    EXPECT_EQ(globalString("v"), count == 20 ? "truetrue" : "falsefalse") << count;
  }
}

TEST_F(DataRoundBindingsTest, ResetClearsTheRoundAndKeepsTheTurnAndTheTexts) {
  // The lists and the multiple details are filled from C++ and the plain members from the script.
  // Each member expected to be cleared gets a value other than its default first, or Reset could
  // skip it unnoticed.
  LMRoundData* r = round();
  r->m_vecInGameUseItemList.resize(2);
  r->m_vecReplayItemList[1].resize(1);
  r->m_stMultiDetail[2].astDetail[4].TypeCount = 8;
  r->m_stMultiDetail[2].astDetail[4].MultiType = 5;
  ASSERT_EQ(run("round.m_bReplay = true\nround.m_bStartSkill = true\nround.m_cCurSkillChair = 1\n"
                "round.m_bIsUseContinuousWin = true\nround.m_nTimerOutNumber = 4\nround.m_cFirstFinish = 2\n"
                "round:SetViewChairOfLord(1)\nround.m_nWildNumber = 5\nround.m_nExWildNumber = 6\n"
                "round:setIsPlaying(true)\nround.m_cMaxShareTimes = 4\nround:SetBottomMulti(3)\n"
                "round:SetBottomMultiDesc('x3')\nround:SetOnTurnViewChair(2)\nround:setRoundData(5, 'id')\n"
                "round.m_bLastRoundWin = true\nround.m_bFirstGame = false\nround.m_iCurSkillID = 9\nround.chOrder = 3\n"
                "lord = tostring(round:IsMySelfLord())\n"
                "round:Reset()\n"
                "cleared = tostring(round.m_bReplay) .. tostring(round.m_bStartSkill) .. round.m_cCurSkillChair .."
                " tostring(round.m_bIsUseContinuousWin) .. round.m_nTimerOutNumber .. round.m_cFirstFinish .."
                " round.m_cLordViewChair .. round.m_nWildNumber .. round.m_nExWildNumber .."
                " tostring(round:getIsPlaying()) .. round.m_cMaxShareTimes .. round:GetBottomMulti()\n"
                "kept = round.m_strBottomMultiText .. round:GetOnTurnViewChair() .. round.m_nSceneID .."
                " round.m_strRoundID .. tostring(round.m_bLastRoundWin) .. tostring(round.m_bFirstGame) .."
                " round.m_iCurSkillID .. round.chOrder"),
            "");
  // The script reads this before the Reset: the lord is chair 1 at that moment, and the local
  // player is chair 0.
  EXPECT_EQ(globalString("lord"), "false");
  // In order: replay and skill start false, skill chair -1, continuous win false, timeouts 0,
  // first finish -1, lord -1, both wild numbers 0, not playing, share times 1 and bottom multiple
  // 0. The share times go back to 1, not to 0.
  EXPECT_EQ(globalString("cleared"), "falsefalse-1false0-1-100false10");
  // Reads as the text x3, the turn chair 2, the scene 5, the ID 'id', last round won true, first
  // game false, skill 9 and order 3, all as the script set them before the Reset.
  EXPECT_EQ(globalString("kept"), "x325idtruefalse93");
  EXPECT_TRUE(r->m_vecInGameUseItemList.empty());
  EXPECT_TRUE(r->m_vecReplayItemList[1].empty());
  EXPECT_EQ(r->m_stMultiDetail[2].astDetail[4].TypeCount, 0);
  // The count goes to 0, but the kind goes back to 2, the same number as the outer index of this
  // detail. The detail under index 1, checked below, goes back to 1.
  EXPECT_EQ(r->m_stMultiDetail[2].astDetail[4].MultiType, 2);
  // The multiple details alone.
  r->m_stMultiDetail[0].astDetail[1].TypeCount = 3;
  r->m_stMultiDetail[1].astDetail[0].MultiType = 4;
  // Stands for the rest of the round: ResetMultiData must leave it at 7, whereas the full Reset
  // above brought it to 0.
  r->m_nWildNumber = 7;
  ASSERT_EQ(run("round:ResetMultiData()"), "");
  EXPECT_EQ(r->m_stMultiDetail[0].astDetail[1].TypeCount, 0);
  EXPECT_EQ(r->m_stMultiDetail[1].astDetail[0].MultiType, 1);
  EXPECT_EQ(r->m_nWildNumber, 7);
}

// A kind of multiple and its count: scripts read and write the record they are handed.
TEST_F(DataRoundBindingsTest, MultiDetailsFromScripts) {
  // A reference into the array of the store's round, so the pointer pushed below stays good as
  // long as the round does, and the script's writes can be read here without fetching anything
  // again.
  MultiDetail_t& detail = round()->m_stMultiDetail[1].astDetail[3];
  detail.TypeCount = 4;
  tolua_pushusertype(L, &detail, "MultiDetail_t");
  lua_setglobal(L, "detail");
  ASSERT_EQ(
      run("read = detail.MultiType .. ' ' .. detail.TypeCount\n"
          "detail.TypeCount = 8.7\ndetail.MultiType = 5\n"
          "made = tostring(MultiDetail_t.new) .. tostring(MultiDetail_t.new_local) .. tostring(MultiDetail_t.delete)"),
      "");
  // The 4 is the count set above. The kind was not set in this test: 1 is what a reset gives the
  // details under outer index 1.
  EXPECT_EQ(globalString("read"), "1 4");
  EXPECT_EQ(detail.TypeCount, 8);
  EXPECT_EQ(detail.MultiType, 5);
  EXPECT_EQ(globalString("made"), "nilnilnil") << "scripts make none";
  EXPECT_NE(run("MultiDetail_t()"), "");
}

// The card objects stay with the round that made them: scripts take one out of use and put it
// back, but never hand it to another round, so none is shared, freed twice or lost.
TEST_F(DataRoundBindingsTest, CardObjectsStayWithTheirRound) {
  // rawequal compares the Lua objects themselves and leaves out any __eq of the class, so it
  // proves that the property and the getter hand out the very same object. h, ai and rule keep the
  // three objects within reach while the round's members are nil. Chair 0 is set during that time
  // because it is the one that would clear the automatic search, which is then absent.
  ASSERT_EQ(run("mine = LMRoundData()\n"
                "h = mine.m_pCCardsHinter\nai = mine.m_pCCardsIntelligenceAuto\nrule = mine.m_pRule\n"
                "kinds = tolua.type(h) .. ' ' .. tolua.type(ai) .. ' ' .. tolua.type(rule)\n"
                "same = tostring(rawequal(h, mine:GetCardsHinter()) and rawequal(ai, mine:GetCCardsIntelligenceAuto())"
                " and rawequal(rule, mine:GetCardsRule()))\n"
                "mine.m_pCCardsHinter = nil\nmine.m_pCCardsIntelligenceAuto = nil\nmine.m_pRule = nil\n"
                "gone = tostring(mine:GetCardsHinter()) .. tostring(mine:GetCCardsIntelligenceAuto()) .."
                " tostring(mine.m_pRule)\n"
                "mine:SetOnTurnViewChair(0)\n"
                "turn = mine:GetOnTurnViewChair()\n"
                "mine.m_pCCardsHinter = h\nmine.m_pCCardsIntelligenceAuto = ai\nmine.m_pRule = rule\n"
                "back = tostring(rawequal(mine:GetCardsHinter(), h) and rawequal(mine.m_pRule, rule))"),
            "");
  EXPECT_EQ(globalString("kinds"), "CCardsHinter CCardsIntelligenceAuto CCardsRule");
  EXPECT_EQ(globalString("same"), "true");
  EXPECT_EQ(globalString("gone"), "nilnilnil");
  EXPECT_EQ(globalNumber("turn"), 0) << "with nothing to clear the chair is still stored";
  EXPECT_EQ(globalString("back"), "true");
  const LMRoundData* mine = global<LMRoundData>("mine");
  ASSERT_NE(mine, nullptr);
  // The script's text "back" covers the hinter and the rule; this check covers the third object.
  EXPECT_NE(mine->GetCCardsIntelligenceAuto(), nullptr);
  // Another round's object, or an object of another class, is refused.
  CCardsHinter* storeHinter = round()->GetCardsHinter();
  // Here h is in use by mine, and the next check tries the other direction, from the store's round
  // to the script's. The message is looked for in both, so that an error for some other reason
  // does not pass as this refusal.
  EXPECT_NE(run("round.m_pCCardsHinter = h").find("belongs to another round"), std::string::npos);
  EXPECT_NE(run("mine.m_pRule = round.m_pRule").find("belongs to another round"), std::string::npos);
  EXPECT_NE(run("mine.m_pCCardsHinter = rule"), "");
  EXPECT_NE(run("mine.m_pRule = 3"), "");
  // A refused assignment must not drop the object that was there: both rounds still hold the ones
  // they had before the four attempts.
  EXPECT_EQ(round()->GetCardsHinter(), storeHinter);
  EXPECT_EQ(mine->GetCardsRule(), global<CCardsRule>("rule"));
  EXPECT_EQ(mine->GetCardsHinter(), global<CCardsHinter>("h"));
}

TEST_F(DataRoundBindingsTest, ItemsUsedInTheGameAreAReference) {
  // Three items with a mark in the last one, so the check of the copy below covers both the length
  // and the content.
  round()->m_vecInGameUseItemList.resize(3);
  round()->m_vecInGameUseItemList[2].iItemID = 77;
  // Reading the property gives the script a handle to the round's own list and copies nothing;
  // only the assignment to another record makes a second list.
  ASSERT_EQ(run("items = round.m_vecInGameUseItemList\nkind = tolua.type(items)\n"
                "mine = LMRoundData()\nmine.m_vecInGameUseItemList = items"),
            "");
  EXPECT_EQ(globalString("kind"), "vector<ST_ITEM>");
  const LMRoundData* mine = global<LMRoundData>("mine");
  ASSERT_NE(mine, nullptr);
  ASSERT_EQ(mine->m_vecInGameUseItemList.size(), 3u) << "assigning copies the list";
  EXPECT_EQ(mine->m_vecInGameUseItemList[2].iItemID, 77);
  // The reference sees the store's later changes.
  round()->m_vecInGameUseItemList.clear();
  // The same handle is assigned again without reading the property anew. The three items in mine
  // give way to an empty list, which shows both that the handle follows the store and that an
  // assignment replaces the list rather than adding to it.
  ASSERT_EQ(run("mine.m_vecInGameUseItemList = items"), "");
  EXPECT_TRUE(mine->m_vecInGameUseItemList.empty());
}

// --- LMInGameUserData

TEST_F(DataRoundBindingsTest, InGameRecordsOfTheScriptsOwnHaveTheDefaults) {
  // The two nested UI flags are read through m_stUIData, so their defaults count too. a gets the
  // scene 4 just before it is deleted, which must not reach the store's record.
  ASSERT_EQ(run("a = LMInGameUserData:new()\nb = LMInGameUserData:new_local()\nc = LMInGameUserData()\n"
                "defaults = ''\nfor _, r in ipairs({a, b, c}) do\n"
                "  defaults = defaults .. r:getSceneID() .. ' ' .. r.m_unTicket .. r.m_unMoneyLimit .. ' ' .."
                " r.m_TriggerPresentBeans .. ' ' .. r.m_shSvrID .. r.m_shRoomID .. tostring(r.m_bIsReplay) .."
                " tostring(r.m_bIsNeedLogout) .. tostring(r.m_bIsEnterOKAutoSit) .."
                " tostring(r.m_stUIData.bShowingBeanAni) .. tostring(r.m_stUIData.bShowingPlayCardsAni) .. ' ' .."
                " r.m_ucSvrRoomType .. r.m_dwTalkSwitch .. ' ' .. r.m_nGiveCardLimit .. ' ' .. r.m_iOrderTimeout .."
                " r.m_iMultipleTimeout .. r.m_iScoreBeanScale .. r.m_eLifeStyle .. r.m_nTicketKeyLen .."
                " r.m_nMatchType .. r.m_nTimeType .. r.m_nMatchResultType .. tostring(r.m_bHasEmptyBomb) .."
                " tostring(r.m_bAlreadyLocked) .. ' ' .. r:getBackgroundSceneID() .. tostring(r:bCanMultiUp()) .."
                " tostring(r:bCanShowUpHandCard()) .. ';'\n"
                "end\n"
                "a:setSceneID(4)\n"
                "a:delete()"),
            "");
  // The values that are not zero or false: 1000 beans, room type 1, card limit 25, both timeouts
  // 10, life style, match kind and time kind -1, background scene -1, and the two permissions
  // true. "10 25" is the room type 1 with the talk switch 0, then the limit.
  const std::string one = "0 00 1000 00falsefalsefalsefalsefalse 10 25 10100-10-1-10falsefalse -1truetrue;";
  EXPECT_EQ(globalString("defaults"), one + one + one);
  EXPECT_EQ(user()->getSceneID(), 0) << "a script's record is not the store's";
  EXPECT_NE(run("user:delete()").find("not the script's"), std::string::npos);
  EXPECT_EQ(user(), LMDataManager::GetInstancePtr()->getInGameUserData());
  // Still readable and at its default after the refused delete.
  EXPECT_EQ(user()->m_nGiveCardLimit, 25);
}

TEST_F(DataRoundBindingsTest, InGameMembersKeepTheirTypes) {
  // Unsigned members wrap where int members clamp: -1 becomes 4294967295, and 2 to the power of 32
  // plus 3 becomes 3. A short keeps 16 bits, so 70000 gives 70000 - 65536 = 4464, and the room
  // type is an unsigned byte, so -1 reads as 255.
  expectMembers(
      "user",
      {
          {"m_unTicket", "-1", "4294967295"},  {"m_unMoneyLimit", "4294967296 + 3", "3"},
          {"m_dwTalkSwitch", "1", "1"},        {"m_nGiveCardLimit", "-1", "4294967295"},  // unsigned despite its prefix
          {"m_nGiveCardLimit", "15.5", "15"},  {"m_TriggerPresentBeans", "2000", "2000"},
          {"m_iOrderTimeout", "12", "12"},     {"m_iMultipleTimeout", "8", "8"},
          {"m_iScoreBeanScale", "-3", "-3"},   {"m_eLifeStyle", "2", "2"},
          {"m_nTicketKeyLen", "16", "16"},     {"m_nMatchType", "3", "3"},
          {"m_nTimeType", "1", "1"},           {"m_nMatchResultType", "2", "2"},
          {"m_shSvrID", "70000", "4464"},                                        // a short: the low 16 bits
          {"m_shRoomID", "-5", "-5"},          {"m_ucSvrRoomType", "257", "1"},  // one byte
          {"m_ucSvrRoomType", "-1", "255"},    {"m_bIsReplay", "true", "true"},
          {"m_bIsNeedLogout", "true", "true"}, {"m_bIsEnterOKAutoSit", "true", "true"},
          {"m_bHasEmptyBomb", "true", "true"}, {"m_bAlreadyLocked", "true", "true"},
      });
  const LMInGameUserData* u = user();
  // m_nGiveCardLimit and m_ucSvrRoomType were each written twice above, and the later writes, 15.5
  // and -1, are the ones that count.
  EXPECT_EQ(u->m_nGiveCardLimit, 15);
  EXPECT_EQ(u->m_shSvrID, 4464);
  EXPECT_EQ(u->m_ucSvrRoomType, 255);
  EXPECT_TRUE(u->m_bAlreadyLocked);
  // m_strTicketKey refuses a plain Lua string: it takes an LMString object such as another text
  // member hands out. That sets it apart from the round's text members, which accept strings
  // directly.
  for (const char* code : {"user.m_unTicket = {}", "user.m_nGiveCardLimit = nil", "user.m_bIsReplay = 0",
                           "user.m_strTicketKey = 'key'", "user.m_stUIData = 1"}) {
    EXPECT_NE(run(code), "") << code;
  }
  EXPECT_EQ(u->m_nGiveCardLimit, 15);
  EXPECT_TRUE(u->m_bIsReplay);
}

TEST_F(DataRoundBindingsTest, InGameTextsAndUiFlagsAreReferences) {
  LMInGameUserData* u = user();
  // The length is given because the text has a zero byte inside; without it the constructor would
  // stop there and keep only "bye". The copies are compared at full length further down.
  u->m_strLogoutMsg = std::string("bye\0x", 5);
  u->m_stUIData.bAutoStartGame = true;
  // flags is taken from the store's record before the last line assigns over it. At that point
  // user has the bean flag set and mine the card flag, so the assignment has to switch one off and
  // the other on.
  ASSERT_EQ(run("mine = LMInGameUserData()\n"
                "msg = user.m_strLogoutMsg\nkinds = tolua.type(msg) .. ' ' .. type(msg) .. ' ' .."
                " tolua.type(user.m_stUIData)\n"
                "mine.m_strTicketKey = msg\nmine.m_strLogoutMsg = msg\n"
                "flags = user.m_stUIData\nflags.bShowingBeanAni = true\n"
                "nested = tostring(LMInGameUserData.IGD_UI_DATA ~= nil) .. tostring(LMInGameUserData.IGD_UI_DATA.new)"
                " .. tostring(IGD_UI_DATA)\n"
                "mine.m_stUIData.bShowingPlayCardsAni = true\n"
                "user.m_stUIData = mine.m_stUIData"),
            "");
  EXPECT_EQ(globalString("kinds"), "LMString userdata LMInGameUserData::IGD_UI_DATA");
  // The class is found inside LMInGameUserData, it offers no new, and there is no global of that
  // name: true, nil, nil.
  EXPECT_EQ(globalString("nested"), "truenilnil") << "the flags' class lives in the record's class table";
  const LMInGameUserData* mine = global<LMInGameUserData>("mine");
  ASSERT_NE(mine, nullptr);
  // All five bytes arrive, the zero byte included, so the text is not passed on as a C string.
  EXPECT_EQ(mine->m_strTicketKey, std::string("bye\0x", 5));
  EXPECT_EQ(mine->m_strLogoutMsg, std::string("bye\0x", 5));
  // Assigning copies the two animation flags; the start request stays as it was.
  EXPECT_FALSE(u->m_stUIData.bShowingBeanAni);
  // This true came from mine, just as the false in the check before it replaced the true that the
  // script had set through flags.
  EXPECT_TRUE(u->m_stUIData.bShowingPlayCardsAni);
  EXPECT_TRUE(u->m_stUIData.bAutoStartGame);
  EXPECT_FALSE(mine->m_stUIData.bAutoStartGame);
  // The reference follows the record.
  u->m_stUIData.bShowingBeanAni = true;
  // flags still points at the store's record after the assignment, which copied values into the
  // record and did not exchange it.
  ASSERT_EQ(run("bean = tostring(flags.bShowingBeanAni)"), "");
  EXPECT_EQ(globalString("bean"), "true");
}

TEST_F(DataRoundBindingsTest, InGameMethodsFromScripts) {
  // The two set and get pairs of the multiple permission go through false and back to true, so
  // neither answer can be just the default. setSceneID drops the fraction, and 3.7 gives 3.
  expectResults({
      {"v = user:getBackgroundSceneID()", "-1"},
      {"user:setBackgroundSceneID(12) v = user:getBackgroundSceneID()", "12"},
      {"user:setCanMultiUp(false) v = tostring(user:bCanMultiUp())", "false"},
      {"user:setCanMultiUp(true) v = tostring(user:bCanMultiUp())", "true"},
      {"user:setCanShowUpHandCard(false) v = tostring(user:bCanShowUpHandCard())", "false"},
      {"user:setCanShowUpHandCard() v = tostring(user:bCanShowUpHandCard())", "false"},
      {"user:setSceneID(3.7) v = user:getSceneID()", "3"},
  });
  EXPECT_EQ(user()->getBackgroundSceneID(), 12);
  EXPECT_EQ(user()->getSceneID(), 3);
  // A number argument cannot be left out, and the permission takes a boolean only, so 1 is
  // refused.
  EXPECT_NE(run("user:setSceneID()"), "");
  EXPECT_NE(run("user:setCanMultiUp(1)"), "");
}

TEST_F(DataRoundBindingsTest, InGameResetAndTheLoggedSceneChanges) {
  lmtest::LogCapture capture;
  // The script calls setSceneID once and then Reset. The ticket, the timeouts and the background
  // scene are set to values of their own to show that Reset leaves them alone.
  ASSERT_EQ(
      run("user:setSceneID(5)\nuser.m_bIsNeedLogout = true\nuser.m_nGiveCardLimit = 10\n"
          "user.m_eLifeStyle = 2\nuser.m_nTicketKeyLen = 8\nuser.m_nMatchType = 1\nuser.m_nTimeType = 0\n"
          "user.m_nMatchResultType = 2\nuser.m_iOrderTimeout = 15\nuser.m_iMultipleTimeout = 20\n"
          "user.m_unTicket = 4\nuser:setBackgroundSceneID(9)\n"
          "user:Reset()\n"
          "after = user:getSceneID() .. tostring(user.m_bIsNeedLogout) .. user.m_nGiveCardLimit .."
          " user.m_eLifeStyle .. user.m_nTicketKeyLen .. user.m_nMatchType .. user.m_nTimeType .."
          " user.m_nMatchResultType .. ' ' .. user.m_iOrderTimeout .. user.m_iMultipleTimeout .. user.m_unTicket .."
          " user:getBackgroundSceneID()"),
      "");
  // Before the space are the values Reset restores: scene 0, logout false, limit 25, life style
  // -1, key length 0, match kind -1, time kind -1, match result 0. After it are the ones it keeps:
  // timeouts 15 and 20, ticket 4, background scene 9.
  EXPECT_EQ(globalString("after"), "0false25-10-1-10 152049");
  EXPECT_EQ(capture.count("[setSceneID]: change value 0 to 5"), 1u);
  // The script itself never sets the scene back to 0, so this line comes from Reset, which goes
  // through setSceneID and therefore logs the change as well.
  EXPECT_EQ(capture.count("[setSceneID]: change value 5 to 0"), 1u);
  for (const auto& record : capture.records()) {
    if (record.text.find("setSceneID") == std::string::npos) continue;
    EXPECT_EQ(record.level, NOVA::LOG_DEBUG);
    EXPECT_EQ(record.tag, "GAME");
  }
}

// The bidding, doubling and card-rule kinds travel as copies under the enumerations' names:
// scripts hand back what a getter gave them, of the right name only.
TEST_F(DataRoundBindingsTest, TableKindsAreCollectedCopies) {
  // Three different values, 2, 1 and 3, so a getter or setter tied to the wrong member would show.
  LMInGameUserData* u = user();
  u->setMultiType(2);
  u->setOrderType(1);
  u->setCardRuleType(3);
  ASSERT_EQ(run("multi = user:getMultiType()\norder = user:getOrderType()\nrule = user:getCardRuleType()\n"
                "kinds = tolua.type(multi) .. ' ' .. tolua.type(order) .. ' ' .. tolua.type(rule)\n"
                "user:setMultiType(user:getMultiType())\n"
                "mine = LMInGameUserData()\nmine:setMultiType(multi)\nmine:setOrderType(order)\n"
                "mine:setCardRuleType(rule)\n"
                "fresh = LMInGameUserData():getMultiType()"),
            "");
  EXPECT_EQ(globalString("kinds"), "enMultiType enOrderType enumCardRuleType");
  // The script handed the store's own value straight back, and the round trip leaves it unchanged.
  EXPECT_EQ(u->getMultiType(), 2);
  const LMInGameUserData* mine = global<LMInGameUserData>("mine");
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine->getMultiType(), 2);
  EXPECT_EQ(mine->getOrderType(), 1);
  EXPECT_EQ(mine->getCardRuleType(), 3);
  // A copy: changing the record later leaves the value the script holds.
  u->setMultiType(5);
  ASSERT_EQ(run("mine:setMultiType(multi)\nother = LMInGameUserData()\nother:setMultiType(fresh)"), "");
  EXPECT_EQ(mine->getMultiType(), 2);
  // fresh was read from a temporary record that nothing refers to afterwards. Its value stands on
  // its own and still gives 1, the default.
  EXPECT_EQ(global<LMInGameUserData>("other")->getMultiType(), 1);
  // A number, nil or a kind of another name is refused.
  for (const char* code : {"mine:setMultiType(2)", "mine:setMultiType(nil)", "mine:setMultiType(order)",
                           "mine:setCardRuleType(multi)", "mine:setOrderType()"}) {
    // The class name is what gets checked, not the number inside: order holds 1, a usable number,
    // and is still refused as a multi kind.
    EXPECT_NE(run(code), "") << code;
  }
  // The refused calls left the kinds that mine took over earlier.
  EXPECT_EQ(mine->getMultiType(), 2);
  EXPECT_EQ(mine->getOrderType(), 1);
  // The copies are freed by the collector (the leak checker sees any that is not).
  ASSERT_EQ(run("multi = nil order = nil rule = nil fresh = nil\nfor i = 1, 50 do user:getOrderType() end\n"
                "collectgarbage('collect')"),
            "");
}

TEST_F(DataRoundBindingsTest, TheLocalPlayerIsOnTheTableUnlessInvalidOrGone) {
  // The seat record is shared by all the cases, and the bindings look it up themselves, so a
  // change made through this pointer is what the scripts see.
  LMPlayerData* self = LMDataManager::GetInstancePtr()->GetPlayerDataByViewChair(0);
  ASSERT_NE(self, nullptr);
  struct Case {
    // Written to the seat's m_nPlayerState as a plain number.
    int32_t state;
    const char* onTable;  // of the store's record and of a script's own: both read the seat
  };
  // 0 and 5 count as off the table, while 1, 2 and 4 count as on it. The yes and no answers
  // alternate at the start, so an answer kept from the case before would fail.
  const Case kCases[] = {{5, "falsefalse"}, {1, "truetrue"}, {0, "falsefalse"}, {2, "truetrue"}, {4, "truetrue"}};
  for (const Case& c : kCases) {
    self->m_nPlayerState = c.state;
    // The record made inside the chunk has had nothing set, yet it must give the same answer as
    // the store's, because the state is read from the seat and not from the record.
    ASSERT_EQ(run("v = tostring(user:IsMySelfOnTable()) .. tostring(LMInGameUserData():IsMySelfOnTable())"), "");
    EXPECT_EQ(globalString("v"), c.onTable) << c.state;
  }
}

}  // namespace
