// The SDK event handler's room entry: success in its order with the data store it fills,
// the reconnect path, failures with the server's or the SDK's code, the held-player notice of
// a quick entry and of the lock-status answer, and the bean-pool state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "sdk/Transaction/GameSvrTransaction/ReconnectRoomTransaction.h"
#include "support/LogCapture.h"
#include "Data/Source/CardsIntelligenceAuto.h"
#include "Data/Sub/BankruptCareInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/DateInfoData.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "GameLogic/NOVA/EventHandlerFixture.h"
#include "gen/GameLogic/GameSvrMsgPara/GameSvrMsgPara.h"
#include "gen/sdk/AppQuickGameSvr/AppQuickGameMsgPara.h"
#include "gen/sdk/NOVAPARA/NOVA_GameSvrMsgPara.h"
#include "sdk/Transaction/GameSvrTransaction/QuickEnterRoomResult.h"

namespace {

using eventtest::Calls;
using eventtest::Raw;

// Drives room entry by filling one login reply, packing it and handing it to the handler as the
// SDK would. The results are then read in three places: the call list, the records sent to
// "lm_GameLogic", and the data store. A reply is a list of typed entries, and the entry for the
// own player decides whether the events are raised at all. This scene id is both the current scene
// and the only row of the scene table, and the two must match for the game logic to be built.
constexpr uint32_t kScene = 7001;

// Fills one list entry with the own player. The type number and the member of stValue belong
// together, so both are set here. The defaults for money and heart come back in the byte records
// that the success test compares.
void RoomEntryPlayerInfo(GameSvr::GameSvrTLV& tlv, int32_t id, int16_t status, int64_t money = 900, int16_t heart = 3) {
  tlv.nType = 10001;
  GameSvr::GameSvrTlvPlayerInfo& value = tlv.stValue.stPlayerInfo;
  value.iPlayerID = id;
  value.dwUin = 5550000u + static_cast<uint32_t>(id);
  value.nPlayerStatus = status;
  value.nTableID = 12;
  value.nSeatID = 1;
  value.nNickLen = 3;
  // Copies three characters without a terminator; nNickLen carries the length.
  std::memcpy(value.szNick, "Ann", 3);
  value.llBean = money;
  value.nHeartValue = heart;
}

// Fills one list entry with the room's settings. The numbers differ from each other where they
// can, so that a value stored in the wrong field shows up in the success test.
void RoomInfo(GameSvr::GameSvrTLV& tlv, int32_t noPresentBean, int16_t cardRule) {
  tlv.nType = 10010;
  GameSvr::GameSvrTlvRoomInfo& value = tlv.stValue.stRoomInfo;
  value.iTriggerPresentBeans = 321;
  value.iPresentBeanState = noPresentBean;
  value.dwMoneyLimit = 40000;
  value.dwTicket = 17;
  value.iMatchResultType = 2;
  value.nOrderType = 3;
  // This switch is off while the two other yes/no settings are on, so mixing them up would fail a
  // check.
  value.nCanMultiUp = 0;
  value.nMultiType = 4;
  value.nCanShowUpHandCard = 1;
  value.nCardRuleType = cardRule;
  value.nHasEmptyBomb = 1;
}

// Gives each test a store with one known scene and an empty reply to fill. The store is a
// singleton, so what the constructor plants there is taken out again by the destructor.
class EventHandlerRoomEntryTest : public ::testing::Test, public eventtest::EventHandlerFixture {
protected:
  EventHandlerRoomEntryTest() {
    LMDataManager* store = LMDataManager::GetInstancePtr();
    store->getInGameUserData()->setSceneID(static_cast<int32_t>(kScene));
    LMOneSceneData scene;
    scene.unSceneID = kScene;
    scene.nPlayMode = 1;
    scene.nRoomType = 5;
    store->getOuterGameData()->m_vecSceneData = {scene};
    store->getOuterGameData()->m_mapStringInfo[8] = "enter failed";
    // The logic is built only while it is not in the game, so the flag must be down for
    // "initInner" to appear.
    store->m_bIsLogicInGame = false;
    reply = std::make_unique<GameSvr::CResponseLoginRZPara>();
  }
  ~EventHandlerRoomEntryTest() override {
    LMDataManager* store = LMDataManager::GetInstancePtr();
    store->getOuterGameData()->m_vecSceneData.clear();
    store->getOuterGameData()->m_mapStringInfo.erase(8);
  }
  // The calls that show the entry's visible effects, in order.
  Calls Effects() const {
    Calls out;
    for (const std::string& call : calls) {
      // Here rfind with position 0 tests for a prefix. Calls outside this selection are dropped,
      // so the expected lists stay limited to the entry itself.
      if (call.rfind("local", 0) == 0 || call.rfind("room", 0) == 0 || call == "initInner" ||
          call == "SendReConnectInfoToGame" || call.rfind("RequestGameSvrInfo", 0) == 0 ||
          call.rfind("onEnterRoomFail", 0) == 0) {
        out.push_back(call);
      }
    }
    return out;
  }
  // Packs the reply and passes the raw bytes on, so the handler's own unpacking is exercised too.
  // The code is the SDK's result, while the server's result travels inside the reply. A failed
  // assertion leaves only this helper, not the calling test.
  void EnterDirect(int code) {
    auto raw = Raw(*reply);
    ASSERT_TRUE(raw);
    handler->OnEnterRoomDirectEnd(code, raw.get());
  }
  LMInGameUserData* inGame() const { return LMDataManager::GetInstancePtr()->getInGameUserData(); }

  std::unique_ptr<GameSvr::CResponseLoginRZPara> reply;
};

TEST_F(EventHandlerRoomEntryTest, ASuccessfulEntryRaisesItsEventsInOrder) {
  reply->iValue9 = 77;
  reply->nTLVNum = 2;
  RoomInfo(reply->astTLV[0], 5, 2);
  RoomEntryPlayerInfo(reply->astTLV[1], 31, 0);
  // Raised beforehand so that the later check proves the entry clears it.
  LMDataManager::GetInstancePtr()->getDateInfoData()->m_bIsPrivateRoom = true;
  EnterDirect(0);
  // The local event 100005 comes before the logic is built, and the room records come after it,
  // when there is logic to receive them. The reconnect information closes the sequence.
  EXPECT_EQ(Effects(), (Calls{"local 100005 0 0 ", "initInner", "local 100417 0 0 ", "room 40020 result 0 len 4",
                              "room 40169 result 0 len 15848", "room 40005 result 0 len 40",
                              "room 40022 result 0 len 12", "SendReConnectInfoToGame", "room 40018 result 0 len 4"}));
  EXPECT_FALSE(LMDataManager::GetInstancePtr()->getDateInfoData()->m_bIsPrivateRoom);
  EXPECT_EQ(inGame()->m_dwTalkSwitch, 77u);
  EXPECT_EQ(inGame()->m_TriggerPresentBeans, 321);
  EXPECT_EQ(inGame()->m_unMoneyLimit, 40000u);
  EXPECT_EQ(inGame()->m_unTicket, 17u);
  EXPECT_EQ(inGame()->m_nMatchResultType, 2);
  EXPECT_EQ(inGame()->getOrderType(), 3);
  EXPECT_FALSE(inGame()->bCanMultiUp());
  EXPECT_EQ(inGame()->getMultiType(), 4);
  EXPECT_TRUE(inGame()->bCanShowUpHandCard());
  EXPECT_EQ(inGame()->getCardRuleType(), 2);
  EXPECT_TRUE(inGame()->m_bHasEmptyBomb);
  EXPECT_EQ(handler->myself().iPlayerID, 31);
  EXPECT_EQ(handler->getPlayerStatus(), 0);

  // The records: 40020 the value, 40169 the own player, 40005 ids and money, 40022 the hearts.
  const auto& others = channelRecorder.others;
  // An assertion, because the lines below index into the list and would read past its end if a
  // record were missing.
  ASSERT_EQ(others.size(), 5u);
  int32_t value = 0;
  // The record is a plain byte buffer, so the integer is copied out instead of being read through
  // a cast pointer. The 5 is the value given to RoomInfo.
  std::memcpy(&value, others[0].m_szData, 4);
  EXPECT_EQ(value, 5);
  int32_t count = 0;
  int32_t playerId = 0;
  std::memcpy(&count, others[1].m_szData, 4);
  // The player's id is read at offset 8 of the record, and the count at offset 0.
  std::memcpy(&playerId, others[1].m_szData + 8, 4);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(playerId, 31);
  // The player's default money of 900 is 0x384, so with the low byte first it must appear as 0x84,
  // 3.
  const unsigned char money[40] = {31, 0, 0, 0, 12,   0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                   0,  0, 0, 0, 0x84, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(0, std::memcmp(others[2].m_szData, money, sizeof money));
  const unsigned char heart[12] = {31, 0, 0, 0, 12, 0, 1, 0, 3, 0, 0, 0};
  EXPECT_EQ(0, std::memcmp(others[3].m_szData, heart, sizeof heart));
  // A fresh entry tells the game logic the game server is there: 40018 with 3.
  std::memcpy(&value, others[4].m_szData, 4);
  EXPECT_EQ(value, 3);
}

TEST_F(EventHandlerRoomEntryTest, AReturningPlayerTakesTheReplayPathInstead) {
  reply->nTLVNum = 1;
  // Status 3 in place of 0 is the only thing that selects the other path. It also appears as the
  // second number of event 100417.
  RoomEntryPlayerInfo(reply->astTLV[0], 31, 3);
  EnterDirect(0);
  // Game server information is requested before anything else, and neither SendReConnectInfoToGame
  // nor record 40018 follows. Record 40020 is absent as well, because this reply has no room
  // settings.
  EXPECT_EQ(Effects(),
            (Calls{"RequestGameSvrInfo(8000,0)", "local 100005 0 0 ", "initInner", "local 100417 0 3 ",
                   "room 40169 result 0 len 15848", "room 40005 result 0 len 40", "room 40022 result 0 len 12"}));
}

TEST_F(EventHandlerRoomEntryTest, TheReconnectInfoIsRaisedOnceUntilTheNetworkStateIsReset) {
  // Counts in the recorder's own list, which keeps growing over all entries of the test, so the
  // expected totals are cumulative.
  const auto reconnectInfos = [this] {
    return std::count_if(channelRecorder.others.begin(), channelRecorder.others.end(),
                         [](const LMNOVAOtherMsgParam& p) { return p.m_nCmd == 40018; });
  };
  reply->nTLVNum = 1;
  RoomEntryPlayerInfo(reply->astTLV[0], 31, 0);
  EnterDirect(0);
  // An identical second entry adds no 40018, because the network state remembers that kind 3 was
  // already reported.
  EnterDirect(0);
  EXPECT_EQ(reconnectInfos(), 1);
  EXPECT_EQ(networkState.getLastReconnectKind(), 3);
  // Forgets the last reported kind, so the next entry reports it again and the total goes from 1
  // to 2.
  networkState.reset();
  EnterDirect(0);
  EXPECT_EQ(reconnectInfos(), 2);
}

TEST_F(EventHandlerRoomEntryTest, MatchAndTimeTypesFollowTheReplyAndThePlayMode) {
  struct Case {
    int16_t matchType;
    int32_t timeType;
    int32_t playMode;
    int32_t expectMatch, expectTime;
  };
  // In play mode 1 negative values are replaced, the match type by 0 and the time type by -1,
  // while 5 and 6 pass through. Modes 2, 22 and 29 force both to 2 whatever the reply says. Mode
  // 21 keeps the reply's 9 and 9, so the forced modes are not simply a range from 2 to 29.
  const Case kCases[] = {{-3, -7, 1, 0, -1}, {5, 6, 1, 5, 6},  {-3, -7, 22, 2, 2},
                         {9, 9, 2, 2, 2},    {9, 9, 29, 2, 2}, {9, 9, 21, 9, 9}};
  for (const Case& c : kCases) {
    LMDataManager::GetInstancePtr()->getOuterGameData()->m_vecSceneData[0].nPlayMode = c.playMode;
    reply->nTLVNum = 1;
    RoomEntryPlayerInfo(reply->astTLV[0], 31, 0);
    reply->nOlympicMatchType = c.matchType;
    reply->iOlympicSeriesTimeType = c.timeType;
    // Set again in each round, since every entry has to clear it.
    inGame()->m_bIsReplay = true;
    EnterDirect(0);
    EXPECT_EQ(inGame()->m_nMatchType, c.expectMatch) << c.playMode;
    EXPECT_EQ(inGame()->m_nTimeType, c.expectTime) << c.playMode;
    EXPECT_FALSE(inGame()->m_bIsReplay);
  }
}

TEST_F(EventHandlerRoomEntryTest, TheCardRuleFlagAndTheNoPresentBeanValueFollowTheSettings) {
  CCardsIntelligenceAuto fresh;
  EXPECT_EQ(fresh.m_nCardRuleFlag, 1);
  CCardsIntelligenceAuto* automatic = LMDataManager::GetInstancePtr()->getRoundData()->GetCCardsIntelligenceAuto();
  ASSERT_NE(automatic, nullptr);
  struct Case {
    int16_t cardRule;
    int32_t noPresentBean;
    int flag;
    bool raises40020;
  };
  // Only card rule 1 turns the flag off. It comes first, so the 1 expected in the next row must
  // have been written and cannot be the default left standing. For the bean value -1 means no
  // record, whereas 0 is a real value and is sent.
  for (const Case& c : {Case{1, -1, 0, false}, Case{2, 0, 1, true}, Case{0, 8, 1, true}}) {
    calls.clear();
    reply->nTLVNum = 2;
    RoomInfo(reply->astTLV[0], c.noPresentBean, c.cardRule);
    // The player entry is needed even though only settings are checked, because without it no room
    // record is raised.
    RoomEntryPlayerInfo(reply->astTLV[1], 31, 0);
    EnterDirect(0);
    EXPECT_EQ(automatic->m_nCardRuleFlag, c.flag) << c.cardRule;
    bool raised = false;
    for (const std::string& call : calls) raised = raised || call.rfind("room 40020", 0) == 0;
    EXPECT_EQ(raised, c.raises40020) << c.noPresentBean;
  }
}

// Without a player entry the reply still updates the store, but no event, record or logic start
// may follow. The value 5 in the room settings would have raised 40020 had a player been present.
TEST_F(EventHandlerRoomEntryTest, AnEntryWithoutPlayerInformationOnlyTakesTheSettings) {
  reply->nTLVNum = 3;
  RoomInfo(reply->astTLV[0], 5, 1);
  reply->astTLV[1].nType = 10021;
  reply->astTLV[1].stValue.stTlv10021.iValue1 = 66;
  reply->astTLV[2].nType = 10022;
  reply->astTLV[2].stValue.stTlv10022.iAnonymousMatch = 1;
  EnterDirect(0);
  EXPECT_TRUE(Effects().empty());
  EXPECT_EQ(inGame()->getBackgroundSceneID(), 66);
  EXPECT_TRUE(LMMatchDataManager::getInstance()->getIsAnonymousMatch());
  // The second entry shows that the flag is also taken back, not only set.
  reply->astTLV[2].stValue.stTlv10022.iAnonymousMatch = 0;
  EnterDirect(0);
  EXPECT_FALSE(LMMatchDataManager::getInstance()->getIsAnonymousMatch());
}

TEST_F(EventHandlerRoomEntryTest, AnUnknownSceneLeavesTheLogicUnbuiltButRaisesTheEvents) {
  // The table now knows only 7002 while the current scene is still 7001, so the lookup finds
  // nothing and "initInner" must be missing between the two events.
  LMDataManager::GetInstancePtr()->getOuterGameData()->m_vecSceneData[0].unSceneID = kScene + 1;
  reply->nTLVNum = 1;
  RoomEntryPlayerInfo(reply->astTLV[0], 31, 0);
  EnterDirect(0);
  const Calls effects = Effects();
  ASSERT_GE(effects.size(), 2u);
  EXPECT_EQ(effects[0], "local 100005 0 0 ");
  EXPECT_EQ(effects[1], "local 100417 0 0 ");
  // Nor is it built again while the logic is in the game.
  calls.clear();
  // The scene is made known again, so the in-game flag is the only thing left that can prevent the
  // build.
  LMDataManager::GetInstancePtr()->getOuterGameData()->m_vecSceneData[0].unSceneID = kScene;
  LMDataManager::GetInstancePtr()->m_bIsLogicInGame = true;
  EnterDirect(0);
  LMDataManager::GetInstancePtr()->m_bIsLogicInGame = false;
  for (const std::string& call : calls) EXPECT_NE(call, "initInner");
}

TEST_F(EventHandlerRoomEntryTest, FailuresShowTheServersAnswerOrTheSdkCode) {
  // A value other than 0, so the check below proves that a failed entry resets the view state.
  LMDataManager::GetInstancePtr()->getOuterGameData()->setMatchViewState(6);
  reply->dwResultID = 10516;
  reply->nMsgLen = 9;
  std::memcpy(reply->szMsg, "room full", 9);
  // The SDK reports success here, yet the entry fails because the server's result inside the reply
  // is not 0. Code and text are then both the server's.
  EnterDirect(0);
  EXPECT_EQ(Effects(), (Calls{"local 100417 10516 0 room full", "onEnterRoomFail(10516,room full)"}));
  EXPECT_EQ(LMDataManager::GetInstancePtr()->getOuterGameData()->m_nMatchViewState, 0);

  calls.clear();
  // With no reply there is no server text, so the message is composed from string 8 and the SDK's
  // code.
  handler->OnEnterRoomDirectEnd(123060011, nullptr);
  EXPECT_EQ(Effects(), (Calls{"local 100417 123060011 0 enter failed 123060011",
                              "onEnterRoomFail(123060011,enter failed 123060011)"}));
  // A reconnect ends the same way.
  calls.clear();
  handler->OnReconnectRoomEnd(123060011, nullptr);
  EXPECT_EQ(Effects().size(), 2u);
  // A reconnection that outlasted the seat is named in the log, not left an unknown error.
  calls.clear();
  {
    // The capture covers only this block, so the count of 1 belongs to this reconnect and not to
    // the failures before it.
    lmtest::LogCapture capture;
    handler->OnReconnectRoomEnd(NOVA::CReconnectRoomTransaction::kSeatNotKept, nullptr);
    EXPECT_EQ(Effects(), (Calls{"local 100417 123070046 0 enter failed 123070046",
                                "onEnterRoomFail(123070046,enter failed 123070046)"}));
    EXPECT_EQ(1u, capture.count("OnEnterRoomFailed 123070046, the game server did not take the player back while it "
                                "kept the seat"));
  }
  // A held player without a quick-entry record is a failure too.
  calls.clear();
  // The same code with a record leads to the held-player notice in the next test. With a null
  // record there is nothing to report from, so it ends as an ordinary failure.
  handler->OnEnterRoomByQuickEnd(NovaEventHandler::kHeldInOtherRoom, nullptr, nullptr);
  EXPECT_EQ(Effects(), (Calls{"local 100417 123070033 0 enter failed 123070033",
                              "onEnterRoomFail(123070033,enter failed 123070033)"}));
}

TEST_F(EventHandlerRoomEntryTest, AHeldPlayerIsReportedWithTheLifeStyleOfTheExtensionList) {
  struct Case {
    std::string ext;
    int16_t lifeStyle;
  };
  // The explicit lengths are needed because the data contains zero bytes, at which a plain literal
  // would end. A list without a usable entry, an empty one included, gives life style 0 and still
  // produces the notice.
  const Case kCases[] = {
      {std::string("\x00\x01\x00\x01\x00\x04\x00\x00\x00\x03", 10), 3},
      {std::string("\x00\x02\x00\x05\x00\x01\x09\x00\x01\x00\x04\x00\x00\x01\x02", 15), 258},
      {std::string("\x00\x01\x00\x01\x00\x02\x00\x03", 8), 0},
      {std::string("\x00\x01\x00\x02\x00\x04\x00\x00\x00\x03", 10), 0},
      {std::string(), 0},
  };
  for (const Case& c : kCases) {
    calls.clear();
    NOVA::TQuickEnterRoomResult record;
    record.bIsLocked = true;
    record.nLockSvrID = 21;
    record.nLockRoomID = 22;
    record.dwSceneID = 23;
    record.dwSearchSceneID = 24;
    // Deliberately different from the lock server 21, as the notice must name the server that
    // holds the player.
    record.nSvrID = 99;
    record.nExtBufLen = static_cast<int16_t>(c.ext.size());
    std::memcpy(record.szExtBuf, c.ext.data(), c.ext.size());
    handler->OnEnterRoomByQuickEnd(NovaEventHandler::kHeldInOtherRoom, &record, nullptr);
    // The notice replaces the failure: neither event 100417 nor onEnterRoomFail may appear beside
    // it.
    EXPECT_EQ(Effects(), (Calls{"local 100043 quick"}));
    const LMNOVAQuickSvrParamRsp& notice = localRecorder.quickSvr;
    // The notice reports 0 although the SDK's code was an error, because being held is an answer
    // and not a failure.
    EXPECT_EQ(notice.m_nResultID, 0);
    EXPECT_EQ(notice.m_cIsInGame, 1);
    EXPECT_EQ(notice.iLifeStyle, c.lifeStyle) << c.ext.size();
    EXPECT_EQ(notice.nSvrID, 21);
    EXPECT_EQ(notice.nRoomID, 22);
    EXPECT_EQ(notice.m_iSceneID, 23);
    EXPECT_EQ(notice.m_iSearchSceneID, 24);
  }
}

TEST_F(EventHandlerRoomEntryTest, TheLockStatusAnswerReportsOnlyALockedPlayer) {
  AppQuickGameSvr::CRspRecommandRoom answer;
  answer.stSearchResultInfo.nSvrID = 31;
  answer.stSearchResultInfo.nRoomID = 32;
  answer.stSearchResultInfo.dwSceneID = 33;
  answer.stSearchInfo.stSearchTypeDefinedCondition.stSearchCondition.dwSceneID = 34;
  // The array also holds a terminator, so ten bytes are copied by count and not by string length,
  // which would be 0 here.
  const char ext[] = "\x00\x01\x00\x01\x00\x04\x00\x00\x00\x07";
  answer.nExtBufLen = 10;
  std::memcpy(answer.szExtBuf, ext, 10);
  answer.bIsLocked = 0;
  // Three answers that must stay silent: a player who is not locked, a locked one with a failing
  // code, and a missing answer. They are checked together after the third.
  handler->OnQueryLockStatus(0, &answer, 1);
  answer.bIsLocked = 1;
  handler->OnQueryLockStatus(123060011, &answer, 1);
  handler->OnQueryLockStatus(0, nullptr, 1);
  EXPECT_TRUE(Effects().empty());
  answer.bIsLocked = 200;  // any lock byte, also one above 127, reads as in a game
  handler->OnQueryLockStatus(0, &answer, 1);
  EXPECT_EQ(Effects(), (Calls{"local 100043 quick"}));
  const LMNOVAQuickSvrParamRsp& notice = localRecorder.quickSvr;
  // The lock byte 200 is turned into 1 and not copied as it is.
  EXPECT_EQ(notice.m_cIsInGame, 1);
  EXPECT_EQ(notice.m_cFlag, 0);
  EXPECT_EQ(notice.iLifeStyle, 7);
  EXPECT_EQ(notice.nSvrID, 31);
  EXPECT_EQ(notice.nRoomID, 32);
  EXPECT_EQ(notice.m_iSceneID, 33);
  // The searched scene comes from the search condition, while server, room and scene come from the
  // search result.
  EXPECT_EQ(notice.m_iSearchSceneID, 34);
}

TEST_F(EventHandlerRoomEntryTest, TheBeanPoolStateIsTakenFromWithinItsValue) {
  reply->nTLVNum = 2;
  RoomEntryPlayerInfo(reply->astTLV[0], 31, 0);
  reply->astTLV[1].nType = 10024;
  GameSvr::GameSvrTlvTaoDouInfo& value = reply->astTLV[1].stValue.stTaoDouInfo;
  value.dwIsFinished = 0;
  value.iCurScore = -250;
  value.iEndTimeStamp = 1700000000;
  value.iValue4 = 9;
  value.iPairNum = 2;
  value.astPair[0].iValue1 = 1;
  value.astPair[0].iValue2 = 2;
  value.astPair[1].iValue1 = 3;
  value.astPair[1].iValue2 = 4;
  EnterDirect(0);
  CBankruptCareInfoManager* taoDou = LMDataManager::GetInstancePtr()->getBankruptCareInfoManager();
  EXPECT_EQ(taoDou->getTaoDouStatus(), 1);
  EXPECT_EQ(taoDou->iTaoDouScore, -250);
  EXPECT_EQ(taoDou->getEndTimeStamp(), 1700000000);
  EXPECT_EQ(taoDou->iTaoDouValue4, 9);
  EXPECT_EQ(taoDou->m_vecTaoDouPairs, (std::vector<std::pair<int32_t, int32_t>>{{1, 2}, {3, 4}}));
  // The score goes to two places, the bean-pool manager and the own player, and both must agree.
  EXPECT_EQ(LMDataManager::GetInstancePtr()->GetSelfPlayer()->m_n64Score, -250);
  // An active pool, and a count beyond what the value holds.
  value.dwIsFinished = 1;
  value.iPairNum = 1000;
  // Calls the success step directly with the unpacked reply, so the count of 1000 reaches the
  // handler as it stands, without going through packing.
  handler->OnEnterRoomSucc(*reply);
  EXPECT_EQ(taoDou->getTaoDouStatus(), 2);
  // The handler must stop at what the value can hold instead of trusting the count, or it would
  // read beyond the array.
  EXPECT_LE(taoDou->m_vecTaoDouPairs.size(), 216u);
}

// Packs one reply and unpacks the same bytes with both message definitions. They name the fields
// differently, such as iValue6 and dwDialogID, so agreement has to come from position and size. A
// change to one definition alone should fail here.
TEST_F(EventHandlerRoomEntryTest, OneLoginReplyReadsTheSameOnBothSides) {
  reply->dwResultID = 10516;
  reply->nMsgLen = 4;
  std::memcpy(reply->szMsg, "busy", 4);
  reply->iValue6 = 4711;
  reply->nTLVNum = 2;
  RoomEntryPlayerInfo(reply->astTLV[0], 31, 0);
  reply->astTLV[1].nType = 10021;
  reply->astTLV[1].stValue.stTlv10021.iValue1 = 66;
  auto raw = Raw(*reply);
  ASSERT_TRUE(raw);
  auto sdkSide = std::make_unique<NOVAPARA::CResponseLoginRZPara>();
  ASSERT_EQ(sdkSide->Unpack(raw->GetData(), raw->GetLength()), 0);
  auto gameSide = std::make_unique<GameSvr::CResponseLoginRZPara>();
  ASSERT_EQ(gameSide->Unpack(raw->GetData(), raw->GetLength()), 0);
  EXPECT_EQ(sdkSide->iResultID, 10516);
  // The result is unsigned on this side and signed on the other, so it is cast before being
  // compared with the same number.
  EXPECT_EQ(static_cast<int32_t>(gameSide->dwResultID), 10516);
  EXPECT_EQ(sdkSide->dwDialogID, 4711u);
  EXPECT_EQ(gameSide->iValue6, 4711);
  ASSERT_EQ(sdkSide->nTLVNum, 2);
  ASSERT_EQ(gameSide->nTLVNum, 2);
  EXPECT_EQ(sdkSide->astTLVs[0].type(), 10001);
  EXPECT_EQ(sdkSide->astTLVs[1].type(), 10021);
  EXPECT_EQ(gameSide->astTLV[0].stValue.stPlayerInfo.iPlayerID, 31);
  EXPECT_EQ(gameSide->astTLV[1].stValue.stTlv10021.iValue1, 66);
}

}  // namespace
