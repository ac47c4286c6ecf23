// Room entry and quick start in the lobby world: the selected scene's entry and why it is
// refused, the entry failures the game peer answers (the ban, the lock retry, full rooms,
// bean-pool rooms, plain errors), the recommendation by beans, the held game of the quick
// server, the leave notification and the room change from inside a room.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/DateInfoData.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RetentionData.h"
#include "GameLogic/Logic/BehaviorEnterRoom.h"
#include "GameLogic/Logic/BehaviorOuterRoom.h"
#include "GameLogic/Logic/LogicUnitMakers.h"
#include "GameLogic/Logic/RoomEntrySeams.h"
#include "gen/GameLogic/GameSvrMsgPara/GameSvrMsgPara.h"
#include "gen/sdk/NOVAPARA/NOVA_GameSvrMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "support/LobbyWorld.h"
#include "support/TempDir.h"
#include "framework/Base/LMComponentIds.h"

namespace {

using Calls = std::vector<std::string>;
using NLogic::CBehaviorOuterRoom;

constexpr int32_t kClassic = 9;       // classic, beans 1000 to 100000, recommended 1000 to 50000
constexpr int32_t kClassicRich = 10;  // classic, recommended from 50000 without bound
constexpr int32_t kRanked = 31;       // ranked (mode 27), any beans
constexpr int32_t kRankedLow = 32;    // ranked, beans up to 2000
constexpr int32_t kBeanPool = 40;     // bean pool (mode 28)
constexpr int32_t kSmall = 12;        // classic, recommended below 1000
constexpr int32_t kHidden = 13;       // classic, recommended below 1000, its button hidden
constexpr int32_t kNoTable = 50;      // a mode without a table of its own: the lobby stays current
constexpr int16_t kLockServer = 12;
constexpr int16_t kLockRoom = 5;

// The units the room entry calls into, made in place of the ranked, punishment, login and
// player-information units, noting every call.
class RoomEntryNeighbours : public LMFramework::CLogicUnit,
                            public NLogic::IRankedFightEnrol,
                            public NLogic::IPunishEnterRoomFail,
                            public NLogic::ILogoutMessage,
                            public NLogic::IPlayerInfoEvents {
public:
  explicit RoomEntryNeighbours(Calls* calls) : m_calls(calls) {}
  void onReqEnrollFight(uint32_t scene, int type) override {
    m_calls->push_back("enrol " + std::to_string(scene) + " " + std::to_string(type));
  }
  void onEnterRoomFail(int error, const std::string& text) override {
    m_calls->push_back("ban " + std::to_string(error) + " " + text);
  }
  void showLogoutMessage(const std::string& text) override { m_calls->push_back("logout " + text); }
  void QueryInfoBitFlag(int64_t flag) override { m_calls->push_back("query " + std::to_string(flag)); }
  void OnFetchSelfInfo(int, const std::string&, int, const std::string&) override {}

private:
  Calls* m_calls;
};

const char* const kRoomEntryNeighbourNames[] = {
    NLogic::IRankedFightEnrol::kUnitName, NLogic::IPunishEnterRoomFail::kUnitName, NLogic::ILogoutMessage::kUnitName,
    NLogic::IPlayerInfoEvents::kUnitName};

LMOneSceneData RoomScene(int32_t id, int32_t mode, int64_t low, int64_t up, int64_t promoLow, int64_t promoUp,
                         const std::string& name) {
  LMOneSceneData scene;
  scene.unSceneID = static_cast<uint32_t>(id);
  scene.nPlayMode = mode;
  scene.n64BeanLow = low;
  scene.u64BeanUp = up;
  scene.n64BeanShowLow = low;
  scene.n64BeanPromoLow = promoLow;
  scene.n64BeanPromoUp = promoUp;
  scene.strSceneName = name;
  return scene;
}

class RoomEntryTest : public lobbytest::LobbyWorld {
protected:
  void SetUp() override {
    for (const char* name : kRoomEntryNeighbourNames) {
      NLogic::SetLogicUnitMaker(name, [this] { return new RoomEntryNeighbours(&calls); });
    }
    InstallMakers();
    ASSERT_TRUE(LogIn());
    outerRoom = Unit<CBehaviorOuterRoom>();
    enterRoom = Unit<CBehaviorEnterRoom>();
    ASSERT_NE(outerRoom, nullptr);
    ASSERT_NE(enterRoom, nullptr);

    LMOuterGameData* outer = Outer();
    outer->m_vecSceneData = {RoomScene(kClassic, 0, 1000, 100000, 1000, 50000, "Plain"),
                             RoomScene(kClassicRich, 0, 50000, -1, 50000, -1, "Rich"),
                             RoomScene(kRanked, 27, 0, -1, 0, -1, "Ranked"),
                             RoomScene(kRankedLow, 27, 0, 2000, 0, 2000, "RankedLow"),
                             RoomScene(kBeanPool, 28, 0, -1, 0, -1, "Pool"),
                             RoomScene(kSmall, 0, 0, -1, 0, 1000, "Small"),
                             RoomScene(kHidden, 0, 0, -1, 0, 1000, "Hidden"),
                             RoomScene(kNoTable, 9, 0, -1, 0, -1, "NoTable")};
    outer->m_mapStringInfo[6] = "a game holds you";
    outer->m_mapStringInfo[8] = "no such scene";
    outer->m_mapStringInfo[246] = "entry refused";
    outer->m_mapStringInfo[248] = "try again later";
    // Play mode 0 (classic): a session with the hidden room, the plain and the rich one, then a
    // session with the small room; play mode 1 (ranked): the low ranked room, then the other.
    SESSION_CFG& cfg = outer->m_SessionCfg;
    cfg.vecSessionBtnCfg.resize(3);
    cfg.vecSessionBtnCfg[0].vecRoomCfg = {{false, kHidden}, {true, kClassic}, {true, kClassicRich}};
    cfg.vecSessionBtnCfg[1].vecRoomCfg = {{true, kSmall}};
    cfg.vecSessionBtnCfg[2].vecRoomCfg = {{true, kRankedLow}, {true, kRanked}};
    cfg.vecModeBtnCfg.resize(2);
    cfg.vecModeBtnCfg[0].vecSessionBtnCfgPtr = {&cfg.vecSessionBtnCfg[0], &cfg.vecSessionBtnCfg[1]};
    cfg.vecModeBtnCfg[1].vecSessionBtnCfgPtr = {&cfg.vecSessionBtnCfg[2]};
    outer->m_nCurSelectPlayModeIndex = 0;
    outer->m_nCurSelectGameType = 1;
    store()->GetSelfPlayer()->m_uUin = lobbytest::kUin;
    Beans(5000);
    store()->getCompetitiveData()->m_nPower = 3;
    LMRetentionData::GetInstancePtr()->m_nLeftSubsidyTimes = 0;
    local.listen({LM_EV_UTE_REQ_SHOW_ENTER_ROOM_LOADING, LM_EV_LOCAL_UI_SHOW_DIALOG, LM_EV_UTE_SHOW_SHOP_ROUND,
                  LM_EV_UI_SHOW_BUY_POWER, LM_EV_LGE_SHOW_ERROR, LM_EV_UI_PINGO_ENTER_GAME_RSP,
                  LM_EV_QUICKSVR_RSP_DEALED, LM_EV_UI_ENTERROOM_FROM_INGAME_RSP, LM_EV_NTE_HALL_NOTIFY_ENTER_ROOM});
  }
  void TearDown() override {
    LobbyWorld::TearDown();
    for (const char* name : kRoomEntryNeighbourNames) NLogic::SetLogicUnitMaker(name, nullptr);
    LMOuterGameData* outer = Outer();
    outer->m_vecSceneData.clear();
    outer->m_SessionCfg = SESSION_CFG();
    outer->m_nCurSelectSceneID = 0;
    outer->m_nCurSelectPlayModeIndex = 0;
    outer->m_nCurSelectGameType = 1;
    outer->m_bIsEnterRoomFromInRoom = false;
    outer->m_nWantToEnterSceneID = 0;
    for (uint32_t id : {6u, 8u, 246u, 248u}) outer->m_mapStringInfo.erase(id);
    store()->getInGameUserData()->Reset();
    store()->getInGameUserData()->m_bIsReplay = false;
    store()->getInGameUserData()->m_bAlreadyLocked = false;
    store()->getCompetitiveData()->m_nPower = 0;
    store()->getCompetitiveData()->m_stFightInfor = FightInfo_Competitive();
    store()->getDateInfoData()->m_bIsInGameOnQuickSvr = false;
    store()->m_bIsFirstToPlay = false;
    store()->m_bIsLogicInGame = false;
    store()->GetSelfPlayer()->m_n64Bean = 0;
  }
  virtual void InstallMakers() {}

  static LMDataManager* store() { return LMDataManager::GetInstancePtr(); }
  static LMOuterGameData* Outer() { return store()->getOuterGameData(); }
  static LMInGameUserData* Table() { return store()->getInGameUserData(); }
  static void Beans(int64_t beans) { store()->GetSelfPlayer()->m_n64Bean = beans; }

  void Select(int32_t scene) { Outer()->m_nCurSelectSceneID = scene; }
  std::vector<lobbytest::HeardEvent> Heard(int id) const { return local.Heard(id); }
  // The failures the UI heard: the shown errors as "kind/code title|body", the entry answers
  // as "answer N".
  Calls FailureEvents() const {
    Calls seen;
    for (const lobbytest::HeardEvent& e : local.events) {
      if (e.id == LM_EV_LGE_SHOW_ERROR) {
        seen.push_back("error " + std::to_string(e.param.nParam1) + "/" + std::to_string(e.param.nParam2) + " " +
                       e.param.strParam1 + "|" + e.param.strParam2);
      } else if (e.id == LM_EV_UI_PINGO_ENTER_GAME_RSP) {
        seen.push_back("answer " + std::to_string(e.param.nParam1));
      }
    }
    return seen;
  }
  // The room login's answer: refused with the code and text, or accepted at table 7.
  static peers::CGamePeer::LoginAnswer Refusal(int32_t code, const std::string& text = std::string()) {
    peers::CGamePeer::LoginAnswer answer;
    answer.result = code;
    answer.text = text;
    return answer;
  }
  static peers::CGamePeer::LoginAnswer Accepted() {
    peers::CGamePeer::LoginAnswer answer;
    answer.dialogId = 101;
    answer.playerId = 101;
    answer.uin = lobbytest::kUin;
    answer.tableId = 7;
    answer.seatId = 1;
    answer.bean = 5000;
    return answer;
  }
  bool EnteredRoom() { return Data()->m_userInfo.nRoomStatus == 4; }
  // Enters the scene through the lobby's quick entry, the game peer accepting.
  void EnterScene(int32_t scene) {
    gamePeer.AnswerRoomEntry(Accepted());
    Select(scene);
    outerRoom->doInSession();
    ASSERT_TRUE(RunUntil([&] { return EnteredRoom(); }));
  }
  // The directory's recommendation: a game on server 12, room 5 of that scene holds the player.
  void HeldIn(uint32_t scene) {
    roomtest::Recommend held;
    held.scene = scene;
    held.locked = 1;
    held.lockServer = kLockServer;
    held.lockRoom = kLockRoom;
    directory.SetReply(6100, roomtest::RecommendPara(held, nettest::kGameId));
  }
  // The game server answers the leave with that result.
  void AnswerLeave(uint32_t result) {
    GameSvr::CResponseLogoutRZPara leave;
    leave.dwResultID = result;
    Answer(15802, leave);
  }
  // The extras of the room logins (15801) the game peer received, as "type:bytes".
  std::vector<std::string> LoginExtras(uint16_t type) {
    std::vector<std::string> found;
    for (const lobbytest::SentRequest& sent : Sent(15801)) {
      const auto login = Decode<NOVAPARA::CRequestLoginRZPara>(sent);
      if (login == nullptr) {
        found.push_back("undecodable");
        continue;
      }
      for (int i = 0; i < login->nTLVNum && i < static_cast<int>(sizeof login->astTLVs / sizeof login->astTLVs[0]);
           ++i) {
        const NOVAPARA::NOVATLV& tlv = login->astTLVs[i];
        if (tlv.type() == type) found.push_back(std::string(tlv.value(), tlv.length()));
      }
    }
    return found;
  }

  Calls calls;
  CBehaviorOuterRoom* outerRoom = nullptr;
  CBehaviorEnterRoom* enterRoom = nullptr;
};

TEST_F(RoomEntryTest, SelectedSceneIsEnteredOrRefusedWithTheRightEvent) {
  struct Case {
    const char* name;
    int32_t scene;
    int64_t beans;
    int power;
    std::vector<int> events;  // local events in order
    const char* dialog1;      // LM_EV_LOCAL_UI_SHOW_DIALOG's texts and kind, when raised
    const char* dialog2;
    int dialogKind;
    Calls neighbourCalls;
    bool quickEntry;  // the directory heard a recommendation request
    int32_t selectedAfter;
  };
  const Case kCases[] = {
      {"plain", kClassic, 5000, 3, {LM_EV_UTE_REQ_SHOW_ENTER_ROOM_LOADING}, "", "", 0, {}, true, kClassic},
      {"ranked", kRanked, 5000, 3, {}, "", "", 0, {"enrol 31 0"}, false, kRanked},
      {"ranked, power 2", kRanked, 5000, 2, {LM_EV_UI_SHOW_BUY_POWER}, "", "", 0, {}, false, kRanked},
      {"too many beans",
       kClassic,
       200000,
       3,
       {LM_EV_LOCAL_UI_SHOW_DIALOG},
       "豆子太多啦，Rich",
       "更适合您的水平哦，现在就去吧",
       33,
       {},
       false,
       kClassicRich},
      {"too many beans, ranked",
       kRankedLow,
       5000,
       3,
       {LM_EV_LOCAL_UI_SHOW_DIALOG},
       "豆子太多啦，Ranked",
       "更适合您的水平哦",
       33,
       {},
       false,
       kRankedLow},
      {"too few beans", kClassic, 10, 3, {LM_EV_UTE_SHOW_SHOP_ROUND}, "", "", 0, {}, false, kClassic},
      {"no scene", 0, 5000, 3, {LM_EV_LOCAL_UI_SHOW_DIALOG}, "no such scene", "", 0, {}, false, 0},
      {"unknown scene", 77, 5000, 3, {LM_EV_LOCAL_UI_SHOW_DIALOG}, "no such scene", "", 0, {}, false, 77},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    local.events.clear();
    calls.clear();
    Table()->Reset();
    Beans(c.beans);
    store()->getCompetitiveData()->m_nPower = c.power;
    Select(c.scene);
    const size_t recommendsBefore = directory.CountOf(6100);

    outerRoom->doInSession();
    Frames(30);

    EXPECT_EQ(local.Ids(), c.events);
    EXPECT_EQ(calls, c.neighbourCalls);
    EXPECT_EQ(Outer()->m_uBuyBeanSceneId, static_cast<uint32_t>(c.scene));
    EXPECT_EQ(Outer()->m_nCurSelectSceneID, c.selectedAfter);
    EXPECT_EQ(directory.CountOf(6100) > recommendsBefore, c.quickEntry);
    EXPECT_EQ(Table()->getSceneID(), c.quickEntry ? c.scene : 0);
    const auto dialogs = Heard(LM_EV_LOCAL_UI_SHOW_DIALOG);
    if (!dialogs.empty()) {
      EXPECT_EQ(dialogs[0].param.strParam1, c.dialog1);
      EXPECT_EQ(dialogs[0].param.strParam2, c.dialog2);
      EXPECT_EQ(dialogs[0].param.nParam1, c.dialogKind);
    }
    for (const auto& e : Heard(LM_EV_UTE_SHOW_SHOP_ROUND)) {
      EXPECT_EQ(e.param.nParam1, 1);
      EXPECT_FALSE(e.param.bParam1);
    }
    for (const auto& e : Heard(LM_EV_UI_SHOW_BUY_POWER)) EXPECT_EQ(e.param.nParam1, 1);
  }
}

TEST_F(RoomEntryTest, QuickStartSettingIsSavedAtEveryEntry) {
  Outer()->m_nCurSelectGameType = 2;
  Outer()->m_nCurSelectPlayModeIndex = 1;
  Select(0);
  outerRoom->doInSession();
  const std::string text = lmtest::ReadFile(CBehaviorOuterRoom::QuickStartFile(lobbytest::kUin));
  EXPECT_NE(text.find("[QuickStart]"), std::string::npos) << text;
  EXPECT_NE(text.find("GameType=2"), std::string::npos) << text;
  EXPECT_NE(text.find("ModeIndex=1"), std::string::npos) << text;
  EXPECT_NE(CBehaviorOuterRoom::QuickStartFile(lobbytest::kUin).find("SaveData/LocalData5150.ini"), std::string::npos);
}

// A check result no case handles is only logged.
class RoomEntryOtherCheck : public CBehaviorEnterRoom {
public:
  int checkCanEnterScene(uint32_t, std::string*) override { return 9; }
};

class RoomEntryOtherResultTest : public RoomEntryTest {
protected:
  void InstallMakers() override {
    NLogic::SetLogicUnitMaker(CBehaviorEnterRoom::kUnitName, [] { return new RoomEntryOtherCheck(); });
  }
  void TearDown() override {
    NLogic::SetLogicUnitMaker(CBehaviorEnterRoom::kUnitName, nullptr);
    RoomEntryTest::TearDown();
  }
};

TEST_F(RoomEntryOtherResultTest, UnhandledCheckResultIsLoggedAndNothingElse) {
  Select(kClassic);
  const size_t recommendsBefore = directory.CountOf(6100);
  outerRoom->doInSession();
  Frames(20);
  EXPECT_TRUE(local.events.empty());
  EXPECT_EQ(directory.CountOf(6100), recommendsBefore);
  EXPECT_NE(capture.allText().find("NLogic::CBehaviorOuterRoom::doInSession EnterRoom result = 9, someone forget do "
                                   "something for this case"),
            std::string::npos);
}

TEST_F(RoomEntryTest, EntryFailuresFromTheGamePeer) {
  struct Case {
    const char* name;
    int32_t scene;
    int32_t code;
    const char* text;
    Calls failures;
    Calls neighbourCalls;
  };
  const Case kCases[] = {
      {"banned", kClassic, 10606, "banned till May", {"answer -1"}, {"ban 10606 banned till May"}},
      {"room full", kClassic, 11007, "", {"error 0/0 entry refused|try again later", "answer -1"}, {}},
      {"plain error", kClassic, 12345, "", {"error 36/12345 errCode :12345|", "answer -1"}, {}},
      {"plain error with text", kClassic, 12346, "room closed", {"error 36/12346 room closed|", "answer -1"}, {}},
      {"bean pool", kBeanPool, 12347, "pool closed", {"error 36/12347 no such scene|", "answer -1"}, {"query 512"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    local.events.clear();
    calls.clear();
    Table()->Reset();
    Table()->m_unTicket = 99;
    gamePeer.AnswerRoomEntry(Refusal(c.code, c.text));
    Select(c.scene);
    outerRoom->doInSession();
    ASSERT_TRUE(RunUntil([&] { return !Heard(LM_EV_UI_PINGO_ENTER_GAME_RSP).empty(); }));
    Frames(10);
    EXPECT_EQ(FailureEvents(), c.failures);
    EXPECT_EQ(calls, c.neighbourCalls);
    // The entry's state is cleared.
    EXPECT_EQ(Table()->getSceneID(), 0);
    EXPECT_EQ(Table()->m_unTicket, 0u);
    EXPECT_EQ(Table()->m_eLifeStyle, -1);
    EXPECT_FALSE(Table()->m_bIsReplay);
  }
}

TEST_F(RoomEntryTest, LockedEntryIsRetriedOnceSilentlyThenShown) {
  gamePeer.AnswerRoomEntry(Refusal(10516));
  Select(kClassic);
  outerRoom->doInSession();
  ASSERT_TRUE(RunUntil([&] { return Heard(LM_EV_NTE_HALL_NOTIFY_ENTER_ROOM).size() == 1; }));
  // The first lock: no error, no answer, the retry runs with the scene as it was.
  EXPECT_TRUE(FailureEvents().empty());
  EXPECT_TRUE(Table()->m_bAlreadyLocked);
  EXPECT_EQ(Table()->getSceneID(), kClassic);
  ASSERT_TRUE(RunUntil([&] { return Heard(LM_EV_NTE_HALL_NOTIFY_ENTER_ROOM).size() == 2; }));
  Frames(10);
  EXPECT_EQ(FailureEvents(), (Calls{"error 0/0 entry refused|try again later", "answer -1"}));
  EXPECT_FALSE(Table()->m_bAlreadyLocked);
  EXPECT_EQ(Table()->getSceneID(), 0);
  EXPECT_EQ(gamePeer.CountOf(15801), 2u);
}

TEST_F(RoomEntryTest, LockedOnceThenTheRetryEnters) {
  gamePeer.AnswerRoomEntry(Refusal(10516));
  Select(kClassic);
  outerRoom->doInSession();
  ASSERT_TRUE(RunUntil([&] { return Heard(LM_EV_NTE_HALL_NOTIFY_ENTER_ROOM).size() == 1; }));
  gamePeer.AnswerRoomEntry(Accepted());
  ASSERT_TRUE(RunUntil([&] { return EnteredRoom(); }));
  Frames(10);
  // Only the entry's own answer (0) reaches the UI.
  EXPECT_EQ(FailureEvents(), (Calls{"answer 0"}));
  EXPECT_EQ(Table()->getSceneID(), kClassic);
}

TEST_F(RoomEntryTest, RecommendationByBeans) {
  struct Case {
    const char* name;
    int64_t beans;
    bool firstToPlay;
    int modeIndex;
    int gameType;
    int scene;
    int roomIndex;
  };
  const Case kCases[] = {
      {"low limit inclusive", 1000, false, 0, 1, kClassic, 1},
      {"below the up limit", 49999, false, 0, 1, kClassic, 1},
      {"up limit exclusive", 50000, false, 0, 1, kClassicRich, 2},
      {"no upper bound", 5000000000LL, false, 0, 1, kClassicRich, 2},
      {"hidden room skipped, index per session", 500, false, 0, 1, kSmall, 0},
      {"first to play: shown bounds", 60000, true, 0, 1, kClassic, 1},
      {"mode index -1 is button 0", 1000, false, -1, 1, kClassic, 1},
      {"mode index past the end is button 0", 1000, false, 2, 1, kClassic, 1},
      {"another category", 1000, false, 0, 2, 0, -1},
      {"ranked category", 1000, false, 1, 4, kRankedLow, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Beans(c.beans);
    store()->m_bIsFirstToPlay = c.firstToPlay;
    int index = 99;
    EXPECT_EQ(outerRoom->getRecommandSceneIDByModeIndexAndPlayMode(c.modeIndex, c.gameType, &index), c.scene);
    EXPECT_EQ(index, c.roomIndex);
  }
  EXPECT_NE(capture.allText().find("NOT FOUND RECOMMAND ROOM!!!  nCurSelectGameType=2, nCurSelectPlayModeIndex=0"),
            std::string::npos);
}

TEST_F(RoomEntryTest, RecommendationEdges) {
  int index = 99;
  // The limits are their low 32 bits: an up limit of 2^32 + 1000 stops at 1000.
  Outer()->getSceneDataBySceneID(kSmall)->n64BeanPromoUp = (1LL << 32) + 1000;
  Beans(999);
  EXPECT_EQ(outerRoom->getRecommandSceneIDByModeIndexAndSessionIndex(0, 1, &index), kSmall);
  EXPECT_EQ(index, 0);
  Beans(1000);
  EXPECT_EQ(outerRoom->getRecommandSceneIDByModeIndexAndSessionIndex(0, 1, &index), 0);
  EXPECT_EQ(index, -1);
  // An out-of-range session is session 0, without the category test.
  EXPECT_EQ(outerRoom->getRecommandSceneIDByModeIndexAndSessionIndex(0, 7, &index), kClassic);
  EXPECT_EQ(index, 1);
  // The running ranked fight's scene is the ranked mode's recommendation.
  Outer()->m_nCurSelectPlayModeIndex = 1;
  store()->getCompetitiveData()->m_stFightInfor.bInStyle = true;
  store()->getCompetitiveData()->m_stFightInfor.iSceneID = kRanked;
  EXPECT_EQ(outerRoom->getRecommandSceneIDOfCurMode(), kRanked);
  EXPECT_EQ(outerRoom->getRecommandSceneName(), "Ranked");
  EXPECT_EQ(Outer()->m_nCurSelectSceneID, kRanked);
  // No play-mode buttons: nothing, logged.
  Outer()->m_SessionCfg.vecModeBtnCfg.clear();
  EXPECT_EQ(outerRoom->getRecommandSceneIDByModeIndexAndPlayMode(0, 1, &index), 0);
  EXPECT_EQ(outerRoom->getRecommandSceneIDByModeIndexAndSessionIndex(0, 0, &index), 0);
  EXPECT_EQ(index, -1);
  const std::string log = capture.allText();
  EXPECT_NE(log.find("getRecommandSceneIDByModeIndexAndPlayMode:vecModeBtnCfg.size() == 0"), std::string::npos);
  EXPECT_NE(log.find("getRecommandSceneIDByModeIndexAndSessionIndex:vecModeBtnCfg.size() == 0"), std::string::npos);
}

TEST_F(RoomEntryTest, HeldGameIsOfferedAndEnteredDirectlyWithTheTicketRecord) {
  HeldIn(kClassicRich);
  Select(kClassic);
  outerRoom->doInSession();
  ASSERT_TRUE(RunUntil([&] { return !Heard(LM_EV_QUICKSVR_RSP_DEALED).empty(); }));
  // The tips dialog offers the return; the held game's server, room and scene are kept.
  const auto dialogs = Heard(LM_EV_LOCAL_UI_SHOW_DIALOG);
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].param.strParam1, "a game holds you");
  EXPECT_EQ(dialogs[0].param.strParam2, "");
  EXPECT_EQ(dialogs[0].param.nParam1, 2);
  EXPECT_TRUE(Table()->m_bIsReplay);
  EXPECT_TRUE(store()->getDateInfoData()->m_bIsInGameOnQuickSvr);
  EXPECT_EQ(Table()->getSceneID(), kClassicRich);
  EXPECT_EQ(Table()->m_shSvrID, kLockServer);
  EXPECT_EQ(Table()->m_shRoomID, kLockRoom);
  EXPECT_EQ(Table()->m_nTicketKeyLen, 0);
  EXPECT_EQ(Table()->m_eLifeStyle, 0);

  // The player takes the offer: a direct entry into server 12, room 5 with the ticket record.
  Table()->m_strTicketKey = "TICKET-0042";
  Table()->m_nTicketKeyLen = 11;
  const size_t loginsBefore = gamePeer.CountOf(15801);
  const size_t recommendsBefore = directory.CountOf(6100);
  gamePeer.AnswerRoomEntry(Accepted());
  outerRoom->enterCurrentScene();
  ASSERT_TRUE(RunUntil([&] { return EnteredRoom(); }));
  EXPECT_EQ(gamePeer.CountOf(15801), loginsBefore + 1);
  EXPECT_EQ(directory.CountOf(6100), recommendsBefore);  // no recommendation: a direct entry
  EXPECT_EQ(Data()->m_userInfo.nGameSvrId, kLockServer);
  // The ticket record: the 16-bit key length, then the key.
  EXPECT_EQ(LoginExtras(4), (std::vector<std::string>{std::string("\0\x0b", 2) + "TICKET-0042"}));
}

TEST_F(RoomEntryTest, MatchTicketKeyIsCutToItsField) {
  struct Case {
    const char* name;
    int length;
    size_t keyBytes;
    std::string record;
  };
  const std::string key(200, 'k');
  const Case kCases[] = {
      {"whole field", 128, 128, std::string("\0\x80", 2) + key.substr(0, 128)},
      {"longer than the field", 200, 200, std::string("\0\x80", 2) + key.substr(0, 128)},
      {"shorter than the text", 3, 200, std::string("\0\x03", 2) + "kkk"},
      {"negative", -4, 200, std::string("\0\0", 2)},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    gamePeer.AnswerRoomEntry(Refusal(12345));
    const size_t before = gamePeer.CountOf(15801);
    Table()->m_strTicketKey = key.substr(0, c.keyBytes);
    Table()->m_nTicketKeyLen = c.length;
    Table()->m_shSvrID = kLockServer;
    Table()->m_shRoomID = kLockRoom;
    outerRoom->EnterGame(kClassic, CBehaviorOuterRoom::kLifeStyleMatch);
    ASSERT_TRUE(RunUntil([&] { return gamePeer.CountOf(15801) == before + 1; }));
    EXPECT_EQ(LoginExtras(4).back(), c.record);
    ASSERT_TRUE(RunUntil([&] { return Table()->m_eLifeStyle == -1 && Table()->getSceneID() == 0; }));
  }
  // The key never reaches the log.
  EXPECT_EQ(capture.allText().find("kkkk"), std::string::npos);
}

TEST_F(RoomEntryTest, QuickServerAnswerForTheSceneSetEntersAtOnce) {
  HeldIn(kClassic);
  gamePeer.AnswerRoomEntry(Accepted());
  Select(kClassic);
  outerRoom->doInSession();
  ASSERT_TRUE(RunUntil([&] { return EnteredRoom(); }));
  EXPECT_EQ(Heard(LM_EV_QUICKSVR_RSP_DEALED).size(), 1u);
  EXPECT_TRUE(Heard(LM_EV_LOCAL_UI_SHOW_DIALOG).empty());
  EXPECT_EQ(Data()->m_userInfo.nGameSvrId, kLockServer);
  EXPECT_TRUE(LoginExtras(4).empty());
}

TEST_F(RoomEntryTest, LobbyLeaveRequestLeavesAndTellsTheLobby) {
  // A room whose mode has no table of its own: the lobby's units stay current.
  EnterScene(kNoTable);
  ASSERT_EQ(logic->getCurrentUnitManager(), logic->getOuterUnitManager());
  AnswerLeave(0);
  Table()->m_bIsNeedLogout = true;
  Table()->m_strLogoutMsg = "logged in elsewhere";
  Table()->m_nGiveCardLimit = 20;
  // The UI's leave request, a window event of type 0 to the game logic.
  eventManager.SendEventToHandler(0, LM_EV_UI_PINGO_LEAVE_ROOM_REQ, nullptr,
                                  eventManager.GetHandlerByName(LM_ID_GAME_LOGIC), mainUi.getHandle());
  ASSERT_TRUE(RunUntil([&] { return !mainUi.Heard(LM_EV_UI_PINGO_LEAVE_ROOM_RSP).empty(); }));
  EXPECT_EQ(gamePeer.CountOf(15802), 1u);
  const auto left = mainUi.Heard(LM_EV_UI_PINGO_LEAVE_ROOM_RSP);
  EXPECT_EQ(left[0].type, 0);
  EXPECT_FALSE(left[0].hasParam);
  EXPECT_EQ(calls, (Calls{"logout logged in elsewhere"}));
  // The table data is reset.
  EXPECT_FALSE(Table()->m_bIsNeedLogout);
  EXPECT_EQ(Table()->getSceneID(), 0);
  EXPECT_EQ(Table()->m_nGiveCardLimit, 25);
  EXPECT_EQ(Table()->m_eLifeStyle, -1);
}

TEST_F(RoomEntryTest, RoomChangeFromTheTable) {
  EnterScene(kClassic);
  ASSERT_NE(logic->getCurrentUnitManager(), logic->getOuterUnitManager());
  // The table's own enter-room unit, as the in-room panel finds it.
  auto* change = Unit<NLogic::IEnterRoomScene>();
  ASSERT_NE(change, nullptr);
  AnswerLeave(0);
  local.events.clear();
  const size_t recommendsBefore = directory.CountOf(6100);
  const size_t loginsBefore = gamePeer.CountOf(15801);
  change->enterScene(kClassicRich);
  EXPECT_TRUE(Outer()->m_bIsEnterRoomFromInRoom);
  EXPECT_EQ(Outer()->m_nWantToEnterSceneID, kClassicRich);
  // Left, the wanted scene is entered quickly, and the change ends with success.
  ASSERT_TRUE(RunUntil([&] { return !Heard(LM_EV_UI_ENTERROOM_FROM_INGAME_RSP).empty(); }));
  const auto ends = Heard(LM_EV_UI_ENTERROOM_FROM_INGAME_RSP);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].param.nParam1, 1);
  EXPECT_TRUE(ends[0].param.bParam1);
  EXPECT_FALSE(Outer()->m_bIsEnterRoomFromInRoom);
  EXPECT_EQ(gamePeer.CountOf(15802), 1u);
  EXPECT_EQ(directory.CountOf(6100), recommendsBefore + 1);
  EXPECT_EQ(gamePeer.CountOf(15801), loginsBefore + 1);
  EXPECT_EQ(Table()->getSceneID(), kClassicRich);
  // The lobby was not told of the leave: the change owned it.
  EXPECT_TRUE(mainUi.Heard(LM_EV_UI_PINGO_LEAVE_ROOM_RSP).empty());
}

TEST_F(RoomEntryTest, RefusedLeaveKeepsTheRoomChangeLeaving) {
  EnterScene(kClassic);
  auto* change = Unit<NLogic::IEnterRoomScene>();
  ASSERT_NE(change, nullptr);
  AnswerLeave(7);
  local.events.clear();
  const size_t recommendsBefore = directory.CountOf(6100);
  change->enterScene(kClassicRich);
  ASSERT_TRUE(RunUntil([&] { return !Heard(LM_EV_UI_ENTERROOM_FROM_INGAME_RSP).empty(); }));
  Frames(10);
  const auto ends = Heard(LM_EV_UI_ENTERROOM_FROM_INGAME_RSP);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].param.nParam1, 0);
  EXPECT_FALSE(ends[0].param.bParam1);
  EXPECT_TRUE(Outer()->m_bIsEnterRoomFromInRoom);
  EXPECT_EQ(directory.CountOf(6100), recommendsBefore);
}

}  // namespace
