// Lobby-only commands during a table game: with the real data store, local event bus and scene
// manager, an accepted command leaves the table, switches to the lobby and runs when the lobby
// scene reports ready; a refused one shows the table's text and records nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/RoundData.h"
#include "FakeUrlHandler/LMFakeUrlHandler.h"
#include "FakeUrlHandler/LMFakeUrlMgr.h"
#include "GameLogic/Logic/BehaviorStatistic.h"
#include "GameLogic/NOVA/LogicUnits.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/RecordingService.h"
#include "Source/Scene/SceneFixture.h"
#include "UrlTestOperations.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/sdk/AppStatus/AppStatusMsgPara.h"
#include "sdk/Log/LMLog.h"
#include "support/LogCapture.h"

namespace urlmgrtest {
namespace {

// SetUp stores this text under string 293, so the refusal test compares the dialog event against a
// text it knows.
const char kCannotLeave[] = "Finish this round before going to the lobby";

// The local events the deferral sends: "id" or, with a text, "id:text".
class UrlMgrEvents : public IEventHandler {
public:
  // Only these three ids are heard, so an empty `heard` proves that none of them was sent, not
  // that the bus was silent.
  UrlMgrEvents() {
    for (int id : {LM_EV_UI_PINGO_LEAVE_ROOM_REQ, LM_EV_UTU_ON_TOUCH_LEAVE_ROOM, LM_EV_LOCAL_UI_SHOW_DIALOG})
      subscribeEvent(id, this, &UrlMgrEvents::onEvent);
  }
  void onEvent(int nEventID, LMFramework::LMEventParam* pParam) {
    // The cast yields null for a null parameter or one without a text field, and then the id
    // stands alone. An empty text would still leave the colon, so "100006" and "100006:" are
    // different results.
    auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
    heard.push_back(std::to_string(nEventID) + (base ? ":" + base->strParam1 : std::string()));
  }
  std::vector<std::string> heard;
};

// The SDK below the game service: the statistics reports it is handed, as "type/subtype texts".
class UrlMgrStatisticSdk : public novatest::RecordingService {
public:
  // The report is noted before the base class handles the message, and the caller gets the base
  // class's answer, so recording does not alter the path under test.
  int SendTransparentMsg(NOVA::CMsg* msg, int timeout, uint32_t* seq) override {
    auto* report = msg ? dynamic_cast<AppStatus::CReportClientInfo*>(msg->GetPara()) : nullptr;
    if (report && msg->m_stHead.shMsgID == NLogic::CBehaviorStatistic::kMsgId) reports.push_back(describe(*report));
    return RecordingService::SendTransparentMsg(msg, timeout, seq);
  }
  // The type and subtype are the report's 4-byte value entries 21 and 22.
  static std::string describe(const AppStatus::CReportClientInfo& report) {
    // A negative length is clamped to zero; cast to size_t as it is, it would become a huge count.
    const std::string tlv(report.szTlvBuff, static_cast<size_t>(std::max(0, report.iTlvBuffLen)));
    // The step through uint8_t keeps bytes of 0x80 and above from being sign-extended where char
    // is signed, which would spoil the values joined below.
    auto byteAt = [&tlv](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(tlv[i])); };
    int64_t type = -1, subType = -1;
    // Each entry is a two-byte tag, a two-byte length and the value, high byte first. The bytes 00
    // 15 00 04 00 00 69 A0 give tag 21, length 4 and value 27040. The loop needs a whole four-byte
    // header to go on.
    for (size_t at = 0; at + 4 <= tlv.size();) {
      const uint32_t tag = byteAt(at) << 8 | byteAt(at + 1);
      const size_t length = byteAt(at + 2) << 8 | byteAt(at + 3);
      // Entries of other lengths are stepped over, and a value cut off by the end of the buffer is
      // not read.
      if (length == 4 && at + 8 <= tlv.size()) {
        const uint32_t value = byteAt(at + 4) << 24 | byteAt(at + 5) << 16 | byteAt(at + 6) << 8 | byteAt(at + 7);
        if (tag == 21) type = value;
        if (tag == 22) subType = value;
      }
      // Even a zero length moves on by the header, so the loop ends; a length reaching past the
      // buffer stops it.
      at += 4 + length;
    }
    // A type or subtype that was not found shows as -1.
    std::string line = std::to_string(type) + "/" + std::to_string(subType);
    for (int i = 0; i < report.nSNSFLowReportStrNum; ++i)
      line += " " + std::string(report.astSNSFLowReportStr[i].szReportStr,
                                static_cast<size_t>(report.astSNSFLowReportStr[i].nReportStrLen));
    return line;
  }
  std::vector<std::string> reports;
};

// Seats the player at a finished round in the game scene. The data store is shared by the whole
// process, so what SetUp changes there has to be put back in TearDown.
class FakeUrlMgrTest : public scenetest::SceneFixture {
protected:
  void SetUp() override {
    SceneFixture::SetUp();
    registerTestScene("LMOuterMainScene");
    registerTestScene("LMGameScene");
    // The old values are read before anything below overwrites them.
    LMDataManager* store = LMDataManager::GetInstancePtr();
    m_savedInGame = store->m_bIsLogicInGame;
    m_savedPlaying = store->getRoundData()->getIsPlaying();
    m_savedText = store->getOuterGameData()->getStringByID(293);
    store->getOuterGameData()->m_mapStringInfo[293] = kCannotLeave;
    m_facade.setOpenId("OPEN-URL");
    m_units = std::make_unique<novatest::ScopedUnitComponent>();
    m_units->add(NLogic::CBehaviorStatistic::kUnitName, &m_statistic);
    // The call list is shared between tests, so records of an earlier one are dropped.
    urlops_test::Calls().clear();
    LMFakeUrlMgr::getInstance();
    // At the table, a round over: the player may leave.
    manager()->replaceScene("LMGameScene");
    step();
    // Later expectations presume the table scene, so the test stops here if the switch did not
    // take place.
    ASSERT_EQ(manager()->getCurrentSceneName(), "LMGameScene");
    store->m_bIsLogicInGame = true;
    store->getRoundData()->setIsPlaying(false);
    // Both animation flags start raised, so a test can tell leaving the table, which lowers them,
    // from a refusal, which does not touch them.
    store->getInGameUserData()->m_stUIData.bShowingBeanAni = true;
    store->getInGameUserData()->m_stUIData.bShowingPlayCardsAni = true;
  }
  void TearDown() override {
    // The manager goes first, while the units, the store's test values and the scene fixture are
    // still in place.
    delete LMFakeUrlMgr::GetInstancePtr();
    m_units.reset();
    LMDataManager* store = LMDataManager::GetInstancePtr();
    store->m_bIsLogicInGame = m_savedInGame;
    store->getRoundData()->setIsPlaying(m_savedPlaying);
    store->getOuterGameData()->m_mapStringInfo[293] = m_savedText;
    store->getInGameUserData()->m_stUIData.Reset();
    SceneFixture::TearDown();
  }

  static LMInGameUserData::IGD_UI_DATA& uiData() {
    return LMDataManager::GetInstancePtr()->getInGameUserData()->m_stUIData;
  }
  static size_t pending() { return LMFakeUrlMgr::getInstance()->pendingOps().size(); }
  // The game logic clears the flag when it builds the lobby's units, then the lobby shows.
  void reachLobby() {
    // The flag has to be down before the step: if the lobby reports ready while it is set, the
    // command defers again instead of running.
    LMDataManager::GetInstancePtr()->m_bIsLogicInGame = false;
    step();
  }
  // Sends the ready report without any scene change, which lets a test choose the parameter, null
  // included.
  static void announce(LMFramework::LMEventParam* param) {
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_INNER_REPLACE_SCENE_DONE, param);
  }

  // Members are built in this order: the facade takes the address of the SDK, so the SDK has to
  // come first.
  UrlMgrStatisticSdk m_sdk;
  NovaGameService m_facade{&m_sdk};
  NLogic::CBehaviorStatistic m_statistic;
  std::unique_ptr<novatest::ScopedUnitComponent> m_units;
  LMFakeUrlHandler m_handler;
  UrlMgrEvents m_events;
  bool m_savedInGame = false;
  bool m_savedPlaying = false;
  std::string m_savedText;
};

TEST_F(FakeUrlMgrTest, AskingWithTheFlagClearAnswersAndChangesNothing) {
  struct Case {
    bool roundPlaying;
    int result;
  };
  // With the execute flag 0 the answer depends on the round alone: done when it is over, refused
  // while it is played.
  for (const Case& c : {Case{false, kUrlOpDone}, Case{true, kUrlOpRefusedAtTable}}) {
    LMDataManager::GetInstancePtr()->getRoundData()->setIsPlaying(c.roundPlaying);
    EXPECT_EQ(m_handler.go("llcustom@urltest_lobby~3", 0), c.result) << c.roundPlaying;
    step(2);
    EXPECT_EQ(pending(), 0u);
    EXPECT_TRUE(m_events.heard.empty());
    EXPECT_TRUE(m_sdk.reports.empty());
    EXPECT_EQ(manager()->getCurrentSceneName(), "LMGameScene");
    EXPECT_TRUE(uiData().bShowingBeanAni && uiData().bShowingPlayCardsAni);
  }
  // The operation was called both times, and each record shows its name, the numbers, the raw text
  // and the flag.
  EXPECT_EQ(urlops_test::Calls(),
            (std::vector<std::string>{"deferring urltest_lobby [3] 3 0", "deferring urltest_lobby [3] 3 0"}));
}

TEST_F(FakeUrlMgrTest, AnAcceptedCommandLeavesTheTableAndRunsOnceTheLobbyIsReady) {
  lmtest::LogCapture capture;
  EXPECT_EQ(m_handler.go("llcustom@urltest_lobby~4,5", 1), kUrlOpDone);
  EXPECT_EQ(pending(), 1u);
  // This reference is good only while the entry is in the list, so it is read before reachLobby
  // empties it.
  const FakeUrlPendingOp& op = LMFakeUrlMgr::getInstance()->pendingOps().back();
  EXPECT_EQ(op.m_pOperation, UrlOperationRegistry::getInstance().find(urlops_test::kLobbyName));
  EXPECT_EQ(op.m_vecParams, (std::vector<uint32_t>{4, 5}));
  EXPECT_EQ(op.m_strParam, "4,5");
  EXPECT_TRUE(op.m_bExecute);
  EXPECT_EQ(m_events.heard, (std::vector<std::string>{"100006", "100468"}));
  EXPECT_EQ(m_sdk.reports, std::vector<std::string>{"27040/27041 class UrlOperation *"});
  EXPECT_FALSE(uiData().bShowingBeanAni || uiData().bShowingPlayCardsAni);
  bool logged = false;
  for (const lmtest::CapturedRecord& r : capture.records())
    logged = logged || (r.level == NOVA::LOG_INFO && r.tag == "GAME" && r.text == "LMFakeUrlMgr::goFakeUrl");
  EXPECT_TRUE(logged);

  reachLobby();
  EXPECT_EQ(manager()->getCurrentSceneName(), "LMOuterMainScene");
  // The same command is called twice: at the table it defers, in the lobby it runs with the
  // parameters kept in the entry.
  EXPECT_EQ(urlops_test::Calls(),
            (std::vector<std::string>{"deferring urltest_lobby [4,5] 4,5 1", "urltest_lobby [4,5] 4,5 1"}));
  EXPECT_EQ(pending(), 0u);
  // A later ready report of the lobby finds nothing to run.
  LMFramework::LMEventParamBase again;
  again.strParam1 = "LMOuterMainScene";
  announce(&again);
  EXPECT_EQ(urlops_test::Calls().size(), 2u);
}

// Both commands are listed and both send their events and reports, but the lobby's report runs the
// last entry and clears the whole list.
TEST_F(FakeUrlMgrTest, OfTwoAcceptedCommandsOnlyTheLaterRuns) {
  EXPECT_EQ(m_handler.go("llcustom@urltest_lobby~1", 1), kUrlOpDone);
  EXPECT_EQ(m_handler.go("llcustom@urltest_lobby~2", 1), kUrlOpDone);
  EXPECT_EQ(pending(), 2u);
  EXPECT_EQ(m_events.heard, (std::vector<std::string>{"100006", "100468", "100006", "100468"}));
  EXPECT_EQ(m_sdk.reports.size(), 2u);
  // Drops the two "deferring" records, so that what remains comes from the lobby.
  urlops_test::Calls().clear();
  reachLobby();
  EXPECT_EQ(urlops_test::Calls(), std::vector<std::string>{"urltest_lobby [2] 2 1"});
  EXPECT_EQ(pending(), 0u);
}

TEST_F(FakeUrlMgrTest, ReadyReportsOfOtherScenesOrWithoutANameAreIgnored) {
  ASSERT_EQ(m_handler.go("llcustom@urltest_lobby~8", 1), kUrlOpDone);
  urlops_test::Calls().clear();
  LMFramework::LMEventParamBase game;
  game.strParam1 = "LMGameScene";
  LMFramework::LMEventParamBase unnamed;
  LMFramework::LMEventParamBase longer;
  // The trailing space shows that the scene name has to match exactly, not just by its beginning.
  longer.strParam1 = "LMOuterMainScene ";
  LMFramework::LMEventParam plain;  // no text at all
  for (LMFramework::LMEventParam* param :
       std::vector<LMFramework::LMEventParam*>{&game, &unnamed, &longer, &plain, nullptr}) {
    announce(param);
  }
  EXPECT_TRUE(urlops_test::Calls().empty());
  EXPECT_EQ(pending(), 1u);

  // The real lobby report still finds the command.
  LMDataManager::GetInstancePtr()->m_bIsLogicInGame = false;
  LMFramework::LMEventParamBase lobby;
  lobby.strParam1 = "LMOuterMainScene";
  announce(&lobby);
  EXPECT_EQ(urlops_test::Calls(), std::vector<std::string>{"urltest_lobby [8] 8 1"});
  EXPECT_EQ(pending(), 0u);
}

TEST_F(FakeUrlMgrTest, ARefusedCommandShowsWhyAndRecordsNothing) {
  LMDataManager::GetInstancePtr()->getRoundData()->setIsPlaying(true);
  EXPECT_EQ(m_handler.go("llcustom@urltest_lobby~6", 1), kUrlOpRefusedAtTable);
  EXPECT_EQ(m_events.heard, std::vector<std::string>{std::to_string(LM_EV_LOCAL_UI_SHOW_DIALOG) + ":" + kCannotLeave});
  EXPECT_EQ(pending(), 0u);
  EXPECT_TRUE(m_sdk.reports.empty());
  EXPECT_TRUE(uiData().bShowingBeanAni && uiData().bShowingPlayCardsAni);
  // Two steps give a wrongly queued scene switch the time to show.
  step(2);
  EXPECT_EQ(manager()->getCurrentSceneName(), "LMGameScene");
}

TEST_F(FakeUrlMgrTest, OutsideATableGameNothingIsDeferred) {
  LMDataManager::GetInstancePtr()->m_bIsLogicInGame = false;
  UrlOperation* op = UrlOperationRegistry::getInstance().find(urlops_test::kLobbyName);
  // Calls the manager directly, so the 0 is its own answer; it is the same for either flag.
  for (bool bExecute : {false, true}) EXPECT_EQ(LMFakeUrlMgr::getInstance()->goFakeUrl(op, {1}, "1", bExecute), 0);
  EXPECT_EQ(pending(), 0u);
  EXPECT_TRUE(m_events.heard.empty());
  EXPECT_TRUE(m_sdk.reports.empty());
}

TEST_F(FakeUrlMgrTest, ACommandThatDefersItselfAgainLeavesTheListEmpty) {
  ASSERT_EQ(m_handler.go("llcustom@urltest_lobby~9", 1), kUrlOpDone);
  // Forgets the events of the first deferral, so those checked below belong to the second.
  m_events.heard.clear();
  // The lobby reports ready while the table flag is still set: the command defers once more,
  // and what it appended goes with the run.
  step();
  EXPECT_EQ(manager()->getCurrentSceneName(), "LMOuterMainScene");
  EXPECT_EQ(urlops_test::Calls(),
            (std::vector<std::string>{"deferring urltest_lobby [9] 9 1", "deferring urltest_lobby [9] 9 1"}));
  EXPECT_EQ(m_events.heard, (std::vector<std::string>{"100006", "100468"}));
  // The entry appended during the run is removed too, so the command cannot keep deferring itself
  // from one ready report to the next.
  EXPECT_EQ(pending(), 0u);
}

}  // namespace
}  // namespace urlmgrtest
