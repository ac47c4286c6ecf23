// The panel-opening commands as their callers hand them over: the event each raises (on the local
// bus, to the lobby's main UI or on the activity centre's bus) with its parameter, only with the
// execute flag set, their numbers and defaults, their logs, the lobby-only ones during a table
// game, and the ones that call a UI object (bag, newbie guide, weekly report).
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/RoundData.h"
#include "Data/Sub/ShopData.h"
#include "Data/Sub/WelfareWeeklyReportData.h"
#include "FakeUrlHandler/UrlOperation.h"
#include "FakeUrlHandler/UrlOperationRegistry.h"
#include "GameLogic/Logic/BehaviorWelfareWeeklyReport.h"
#include "GameLogic/Logic/LogicUnitManagerBase.h"
#include "Source/GUI/NewbieGuideController.h"
#include "engine/ui/Widget.h"
#include "support/GameLogicStart.h"
#include "PanelOperationsFixture.h"

namespace {

using Lines = std::vector<std::string>;
using panelops_test::PanelOperationsFixture;

class PanelOperationsTest : public PanelOperationsFixture {
protected:
  void SetUp() override {
    PanelOperationsFixture::SetUp();
    // These values live in process-wide objects and some tests change them, so they are set again
    // before each case.
    ShopDataManager* shop = ShopDataManager::getInstancePtr();
    shop->m_nCurrentRoleID = 10000123;
    // Type 2 is what makes levelup_ui send b1=1 in the event table; the test that sets type 0
    // expects b1=0.
    shop->m_nCurrentRoleType = 2;
    // Any count above zero lets show_RVQ_Offer get past its ticket check. With 0 it returns 4
    // before it does anything else.
    LMMatchDataManager::getInstance()->getOfflineTicketInfo().iTicketNum = 2;
  }
  // The first flag puts the player at a table, the second decides what the deferral does there:
  // while playing it refuses with 2, otherwise it accepts with 0 and, if the execute flag is set,
  // queues the command.
  void inTableGame(bool bPlaying) {
    store()->m_bIsLogicInGame = true;
    store()->getRoundData()->setIsPlaying(bPlaying);
  }
  // Compares the whole text, not a part of it. "Op_ShowRVQOffer::exec" therefore doesn't match a
  // record that goes on with ", iTicketNum <= 0", and tests rely on this to tell the two apart.
  bool logged(const lmtest::LogCapture& log, const std::string& text, int level, const char* tag) {
    for (const lmtest::CapturedRecord& record : log.records())
      if (record.text == text && record.level == level && record.tag == tag) return true;
    return false;
  }
  // Call this again at each use and don't keep the reference: one test deletes the manager between
  // commands, and the list goes with it.
  const std::vector<FakeUrlPendingOp>& pending() { return LMFakeUrlMgr::getInstance()->pendingOps(); }
};

// Commands that raise one event, in the lobby: what they raise with the flag set, and their
// result, which the flag does not change.
struct PanelOpsEventCase {
  const char* command;
  // 0 doesn't mean that something was raised: new_shop_ui~9 raises nothing and still returns 0. In
  // this table only explanation_ui without a number returns 1.
  int result;
  // In the order take() builds: lines from the local and activity buses first, then those of the
  // main UI. A row with both kinds would have to list mainUI last, whichever was raised first.
  Lines heard;
};

// A command without its number falls back on a default of its own: -1 for mission_ui and
// outerRank_ui, 0 for welfare_exchange, the general shop for shop_ui. Page numbers aren't shared
// between the two shops either: shop_ui~2 raises 100188, but new_shop_ui~2 raises 100190.
const PanelOpsEventCase kPanelOpsEventCases[] = {
    {"llcustom@dailyreward_ui", 0, {"mainUI 9,100265 -"}},
    {"llcustom@mail_ui", 0, {"local 100216 -"}},
    {"llcustom@newbiegift_ui", 0, {"mainUI 9,100266 -"}},
    {"llcustom@setting_ui", 0, {"mainUI 9,100287 -"}},
    {"llcustom@fankui_ui", 0, {"mainUI 9,100241 n1=0 n2=0 b1=0 s1=Feedback"}},
    {"llcustom@mission_ui", 0, {"mainUI 8,100541 n1=-1 n2=0 b1=0 s1="}},
    {"llcustom@mission_ui~4", 0, {"mainUI 8,100541 n1=4 n2=0 b1=0 s1="}},
    {"llcustom@mission_ui~-1", 0, {"mainUI 8,100541 n1=-1 n2=0 b1=0 s1="}},
    {"llcustom@roleshop_ui", 0, {"local 100190 -"}},
    {"llcustom@xunbao_ui", 0, {"local 100191 -"}},
    {"llcustom@levelup_ui", 0, {"local 100212 n1=10000123 n2=0 b1=1 s1="}},
    {"llcustom@welfare_ui", 0, {"local 100577 -"}},
    {"llcustom@outerRank_ui", 0, {"local 100595 n1=-1 n2=0 b1=0 s1="}},
    {"llcustom@outerRank_ui~3", 0, {"local 100595 n1=3 n2=0 b1=0 s1="}},
    {"llcustom@rvqmatch_ui", 0, {"local 100553 -"}},
    {"llcustom@activate_RVQ_Ticket", 0, {"local 100551 -"}},
    {"llcustom@welfare_newbieGuide_ui", 0, {"local 100602 -"}},
    {"llcustom@open_tillbox", 0, {"local 100667 -"}},
    // The shop's pages: 2, 3 and 4 have their own, anything else is the general shop.
    {"llcustom@shop_ui", 0, {"local 100187 -"}},
    {"llcustom@shop_ui~1", 0, {"local 100187 -"}},
    {"llcustom@shop_ui~2", 0, {"local 100188 -"}},
    {"llcustom@shop_ui~3", 0, {"local 100189 -"}},
    {"llcustom@shop_ui~4", 0, {"local 100462 -"}},
    {"llcustom@shop_ui~9", 0, {"local 100187 -"}},
    {"see llcustom@shop_ui~2", 0, {"local 100188 -"}},
    // The new shop's pages 0 to 8; any other shows nothing.
    {"llcustom@new_shop_ui", 0, {"local 100187 -"}},
    {"llcustom@new_shop_ui~0", 0, {"local 100187 -"}},
    {"llcustom@new_shop_ui~1", 0, {"local 100188 -"}},
    {"llcustom@new_shop_ui~2", 0, {"local 100190 -"}},
    {"llcustom@new_shop_ui~3", 0, {"local 100189 -"}},
    {"llcustom@new_shop_ui~4", 0, {"local 100191 -"}},
    {"llcustom@new_shop_ui~5", 0, {"local 100192 -"}},
    {"llcustom@new_shop_ui~6", 0, {"local 100193 -"}},
    {"llcustom@new_shop_ui~7", 0, {"local 100199 -"}},
    {"llcustom@new_shop_ui~8", 0, {"local 100462 -"}},
    {"llcustom@new_shop_ui~9", 0, {}},
    {"llcustom@new_shop_ui~-1", 0, {}},
    {"llcustom@explanation_ui~7", 0, {"local 100478 n1=7 n2=0 b1=0 s1="}},
    {"llcustom@explanation_ui", 1, {}},
    {"llcustom@welfare_exchange~12", 0, {"local 100518 n1=12 n2=0 b1=0 s1="}},
    {"llcustom@welfare_exchange", 0, {"local 100518 n1=0 n2=0 b1=0 s1="}},
    {"llcustom@show_RVQ_Offer", 0, {"local 100600 -"}},
    // The activity centre's tab and activity: one, two, or neither when there are more.
    {"llcustom@activity_ui", 0, {"activity 13 n1=-1 n2=-1 b1=0 s1="}},
    {"llcustom@activity_ui~2", 0, {"activity 13 n1=2 n2=-1 b1=0 s1="}},
    {"llcustom@activity_ui~2,5", 0, {"activity 13 n1=2 n2=5 b1=0 s1="}},
    {"llcustom@activity_ui~2,5,7", 0, {"activity 13 n1=-1 n2=-1 b1=0 s1="}},
};

// Each row runs with the flag clear first. As take() empties the recorders, whatever that run
// raised by mistake is reported there and can't be counted as the second run's event.
TEST_F(PanelOperationsTest, EachCommandRaisesItsEventOnlyWithTheFlagSetAndReturnsTheSameEitherWay) {
  for (const PanelOpsEventCase& c : kPanelOpsEventCases) {
    EXPECT_EQ(go(c.command, false), c.result) << c.command << " (flag clear)";
    EXPECT_EQ(take(), Lines{}) << c.command << " (flag clear)";
    EXPECT_EQ(go(c.command, true), c.result) << c.command;
    // The whole list is compared, so a second event among the recorded ones fails the row just as
    // an absent one does.
    EXPECT_EQ(take(), c.heard) << c.command;
  }
}

TEST_F(PanelOperationsTest, TheRegistryRunsTheFamilyByNameAsTheComponentDoes) {
  const UrlOperationRegistry& registry = UrlOperationRegistry::getInstance();
  for (const char* name : {"dailyreward_ui",
                           "mail_ui",
                           "newbieguide_ui",
                           "newbiegift_ui",
                           "shop_ui",
                           "new_shop_ui",
                           "bag_ui",
                           "setting_ui",
                           "activity_ui",
                           "fankui_ui",
                           "mission_ui",
                           "rvqmatch_ui",
                           "roleshop_ui",
                           "xunbao_ui",
                           "levelup_ui",
                           "welfare_ui",
                           "outerRank_ui",
                           "activate_RVQ_Ticket",
                           "show_RVQ_Offer",
                           "explanation_ui",
                           "welfare_newbieGuide_ui",
                           "welfare_exchange",
                           "welfare_weeklyreport",
                           "open_tillbox"})
    EXPECT_NE(registry.find(name), nullptr) << name;
  // Calls the registry directly with the name, the parsed numbers, the raw text and the flag, so
  // the command text isn't parsed here. Numbers travel unsigned: 4294967293 is 2^32 - 3, and the
  // event must carry it as -3.
  EXPECT_EQ(registry.execute("outerRank_ui", {4294967293u}, "-3", true), 0);
  EXPECT_EQ(take(), (Lines{"local 100595 n1=-3 n2=0 b1=0 s1="}));
  // Names are matched exactly.
  EXPECT_EQ(go("llcustom@Mail_ui", true), 1);
  EXPECT_EQ(take(), Lines{});
}

TEST_F(PanelOperationsTest, TheLevelUpViewGetsTheWornRoleAndWhetherItIsOfTheSecondKind) {
  // Overrides the type 2 from SetUp; the role's number stays, so only b1 may differ from the
  // levelup_ui row in the event table.
  ShopDataManager::getInstancePtr()->m_nCurrentRoleType = 0;
  EXPECT_EQ(go("llcustom@levelup_ui", true), 0);
  EXPECT_EQ(take(), (Lines{"local 100212 n1=10000123 n2=0 b1=0 s1="}));
}

TEST_F(PanelOperationsTest, CommandsLogTheirEntryTheirNumbersAndTheirRefusals) {
  struct Case {
    const char* command;
    bool bExecute;
    // Each entry must match one record in full, level and tag included. Other records may be
    // present, and the order isn't checked.
    std::vector<std::tuple<std::string, int, const char*>> logs;  // text, level, tag
    // Searched for as fragments, unlike logs, so a short piece such as "strParam" rules out every
    // longer line that contains it.
    std::vector<const char*> absent;                              // fragments never logged
  };
  // Most entry lines are expected with the flag clear too, as for setting_ui and bag_ui, but
  // welfare_exchange must log nothing then. A command that falls back on a default logs twice:
  // shop_ui first notes the empty array, then its entry with param1=0.
  const Case kCases[] = {
      {"llcustom@mail_ui~abc", true, {{"Op_OpenMailUI strParam=abc", 3, "GAME"}}, {}},
      {"llcustom@setting_ui", false, {{"Op_OpenSettingUI strParam=", 3, "GAME"}}, {}},
      {"llcustom@outerRank_ui~3", true, {{"Op_OpenOuterRank strParam=3", 3, "GAME"}}, {}},
      {"llcustom@open_tillbox~x", true, {{"Op_OpenTillBox", 3, "GAME"}}, {"strParam"}},
      {"llcustom@activate_RVQ_Ticket~1", true, {}, {"Op_ActivateRVQTicket"}},
      {"llcustom@welfare_newbieGuide_ui", true, {}, {"Op_ShowWelfareNewbieGuide"}},
      {"llcustom@shop_ui",
       true,
       {{"Op_OpenShopUI:param_array.empty", 3, "GAME"}, {"Op_OpenShopUI param1=0, strParam=", 3, "GAME"}},
       {"Op_OpenShopUI strParam"}},
      {"llcustom@shop_ui~4", false, {{"Op_OpenShopUI param1=4, strParam=4", 3, "GAME"}}, {"param_array.empty"}},
      {"llcustom@new_shop_ui~9",
       true,
       {{"Op_OpenNewShopUI param1=9, strParam=9", 3, "GAME"},
        {"Op_OpenNewShopUI::exec NOT FOUND showType == 9", 1, "NOVA"}},
       {}},
      {"llcustom@new_shop_ui",
       false,
       {{"Op_OpenNewShopUI:param_array.empty", 3, "GAME"}, {"Op_OpenNewShopUI param1=0, strParam=", 3, "GAME"}},
       {"NOT FOUND"}},
      {"llcustom@bag_ui",
       false,
       {{"Op_OpenBagUI:param_array.empty", 3, "GAME"}, {"Op_OpenBagUI param1=0, strParam=", 3, "GAME"}},
       {}},
      {"llcustom@explanation_ui", true, {{"Op_OpenExplanationUI:param_array.empty", 1, "NOVA"}}, {"param1="}},
      {"llcustom@explanation_ui~5", true, {{"Op_OpenExplanationUI param1=5, strParam=5", 3, "GAME"}}, {}},
      {"llcustom@welfare_exchange",
       true,
       {{"Op_OpenWelfareExchange::exec, param_array.empty", 3, "GAME"},
        {"Op_OpenWelfareExchange::exec param1=0, strParam=", 3, "GAME"}},
       {}},
      {"llcustom@welfare_exchange~3", false, {}, {"Op_OpenWelfareExchange"}},
      {"llcustom@show_RVQ_Offer", false, {{"Op_ShowRVQOffer::exec", 2, "GAME"}}, {"iTicketNum"}},
      {"llcustom@activity_ui~1,2", true, {{"Op_OpenActivityUI strParam=1,2", 3, "GAME"}}, {}},
      {"llcustom@newbieguide_ui", false, {{"Op_OpenNbGuideUI strParam=", 3, "GAME"}}, {}},
  };
  for (const Case& c : kCases) {
    // One capture per row, so that a line logged by an earlier command can't satisfy this one.
    lmtest::LogCapture log;
    go(c.command, c.bExecute);
    for (const auto& [text, level, tag] : c.logs)
      EXPECT_TRUE(logged(log, text, level, tag)) << c.command << ": " << text << "\n" << log.allText();
    for (const char* fragment : c.absent) EXPECT_FALSE(log.contains(fragment)) << c.command << ": " << fragment;
    take();
  }
}

// Both routes must carry the same two numbers. For example ~3,8 gives n1=3 and n2=8 on either bus,
// and ~3,8,1 gives -1 and -1, as three numbers are not cut down to the first two.
TEST_F(PanelOperationsTest, TheActivityCentreOpensOnItsOwnBusInTheLobbyAndThroughTheLogicAtTheTable) {
  struct Case {
    const char* command;
    bool bInGame;
    Lines heard;
  };
  const Case kCases[] = {
      {"llcustom@activity_ui", false, {"activity 13 n1=-1 n2=-1 b1=0 s1="}},
      {"llcustom@activity_ui~3", false, {"activity 13 n1=3 n2=-1 b1=0 s1="}},
      {"llcustom@activity_ui~3,8", false, {"activity 13 n1=3 n2=8 b1=0 s1="}},
      {"llcustom@activity_ui~3,8,1", false, {"activity 13 n1=-1 n2=-1 b1=0 s1="}},
      {"llcustom@activity_ui", true, {"local 100336 n1=-1 n2=-1 b1=0 s1="}},
      {"llcustom@activity_ui~3", true, {"local 100336 n1=3 n2=-1 b1=0 s1="}},
      {"llcustom@activity_ui~3,8", true, {"local 100336 n1=3 n2=8 b1=0 s1="}},
      {"llcustom@activity_ui~3,8,1", true, {"local 100336 n1=-1 n2=-1 b1=0 s1="}},
  };
  for (const Case& c : kCases) {
    // The route depends on this flag alone; no scene is entered here, so the command must not need
    // one.
    store()->m_bIsLogicInGame = c.bInGame;
    EXPECT_EQ(go(c.command, false), 0) << c.command;
    EXPECT_EQ(take(), Lines{}) << c.command;
    EXPECT_EQ(go(c.command, true), 0) << c.command;
    EXPECT_EQ(take(), c.heard) << c.command << (c.bInGame ? " at the table" : "");
    // It never hands itself to the deferral: the player stays at the table.
    EXPECT_TRUE(pending().empty()) << c.command;
  }
}

// The ticket check has to come before the table check. In the other order the command would reach
// the deferral at a table, and the result would be the deferral's instead of 4.
TEST_F(PanelOperationsTest, WithoutTicketsTheOfferIsRefusedInAndOutOfATableGame) {
  LMMatchDataManager::getInstance()->getOfflineTicketInfo().iTicketNum = 0;
  for (bool bInGame : {false, true}) {
    for (bool bExecute : {false, true}) {
      store()->m_bIsLogicInGame = bInGame;
      lmtest::LogCapture log;
      EXPECT_EQ(go("llcustom@show_RVQ_Offer", bExecute), 4) << bInGame << bExecute;
      EXPECT_TRUE(logged(log, "Op_ShowRVQOffer::exec, iTicketNum <= 0", 2, "GAME"));
      EXPECT_EQ(take(), Lines{});
      EXPECT_TRUE(pending().empty());
    }
  }
}

// The lobby-only members at the table hand themselves to the deferral and raise nothing of
// their own: the deferral's result is theirs.
const char* const kPanelOpsDeferring[] = {
    "llcustom@dailyreward_ui",       "llcustom@newbiegift_ui",
    "llcustom@welfare_ui",           "llcustom@outerRank_ui~3",
    "llcustom@rvqmatch_ui",          "llcustom@activate_RVQ_Ticket",
    "llcustom@welfare_exchange",     "llcustom@welfare_newbieGuide_ui",
    "llcustom@welfare_weeklyreport", "llcustom@show_RVQ_Offer",
};

TEST_F(PanelOperationsTest, LobbyOnlyMembersAtATableThatMayNotBeLeftGetTheDeferralsRefusal) {
  inTableGame(true);
  for (const char* command : kPanelOpsDeferring) {
    // With the flag clear the caller still learns of the refusal from the result, but no dialog
    // may appear.
    EXPECT_EQ(go(command, false), 2) << command;
    EXPECT_EQ(take(), Lines{}) << command;
    EXPECT_EQ(go(command, true), 2) << command;
    // Only the deferral's dialog: the member's own event is not raised.
    const Lines heard = take();
    // Has to stop on an empty list, since the next line reads its first element.
    ASSERT_EQ(heard.size(), 1u) << command;
    // Only the start is compared, so what the dialog's event carries may change without breaking
    // this test.
    EXPECT_EQ(heard[0].rfind("local 100111", 0), 0u) << command << ": " << heard[0];
    EXPECT_TRUE(pending().empty()) << command;
  }
}

TEST_F(PanelOperationsTest, LobbyOnlyMembersAtATableThatMayBeLeftAreDeferredAndRaiseNothingThemselves) {
  const UrlOperationRegistry& registry = UrlOperationRegistry::getInstance();
  for (const char* command : kPanelOpsDeferring) {
    // Each command starts with a new, empty deferral; otherwise the entry queued by the command
    // before would make the size below 2. In the first round the pointer may be null, which delete
    // accepts.
    delete LMFakeUrlMgr::GetInstancePtr();
    inTableGame(false);
    {
      lmtest::LogCapture log;
      EXPECT_EQ(go(command, false), 0) << command;
      EXPECT_TRUE(log.contains("LMFakeUrlMgr::goFakeUrl")) << command;
    }
    EXPECT_EQ(take(), Lines{}) << command;
    EXPECT_TRUE(pending().empty()) << command;
    EXPECT_EQ(go(command, true), 0) << command;
    // Both events come from the deferral and are the same for each command in the list. The
    // command's own event, such as 100577 for welfare_ui, must not be among them yet.
    EXPECT_EQ(take(), (Lines{"local 100006 -", "local 100468 -"})) << command;
    ASSERT_EQ(pending().size(), 1u) << command;
    // Cuts the name out of the command: "llcustom@" is 9 characters long. For
    // "llcustom@outerRank_ui~3" the '~' is at 21, so 12 characters are taken. Without a '~', find
    // gives npos, the length stays huge and substr stops at the end of the text.
    const std::string name = std::string(command).substr(9, std::string(command).find('~') - 9);
    // Compares addresses: the queue must hold the registry's own object, not a copy of it.
    EXPECT_EQ(pending()[0].m_pOperation, registry.find(name)) << command;
  }
}

TEST_F(PanelOperationsTest, TheOfferAtATableLogsThatItWasHandedOver) {
  // The two tickets from SetUp are needed here as well, or the command would end at its ticket
  // check and never be handed over.
  inTableGame(false);
  lmtest::LogCapture log;
  EXPECT_EQ(go("llcustom@show_RVQ_Offer", true), 0);
  EXPECT_TRUE(logged(log, "Op_ShowRVQOffer::exec, LM_DATA_MGR->m_bIsLogicInGame", 2, "GAME"));
  // The record above begins with this same text, but logged() compares whole texts, so this shows
  // that the plain entry line was not written as well.
  EXPECT_FALSE(logged(log, "Op_ShowRVQOffer::exec", 2, "GAME"));
}

TEST_F(PanelOperationsTest, TheWelfareAreaOpensOnceTheLobbyIsUpAfterTheTableWasLeft) {
  // Starts from the table's scene, so that finding the lobby current further down proves a change
  // of scene.
  enter(kTable);
  // Drops whatever entering the scene may have raised, so that the next take() holds the command's
  // events only.
  take();
  inTableGame(false);
  EXPECT_EQ(go("llcustom@welfare_ui", true), 0);
  EXPECT_EQ(take(), (Lines{"local 100006 -", "local 100468 -"}));
  // The logic builds the lobby's units (which ends the table game) before the lobby is shown.
  store()->m_bIsLogicInGame = false;
  // Must come after the in-game flag is cleared. If the queued command ran while it was still set,
  // welfare_ui would go back to the deferral instead of raising 100577.
  step(2);
  EXPECT_EQ(m_scenes->getCurrentSceneName(), kLobby);
  EXPECT_EQ(take(), (Lines{"local 100577 -"}));
  // The entry must be gone once it has run, or a later visit to the lobby could open the area
  // again.
  EXPECT_TRUE(pending().empty());
}

TEST_F(PanelOperationsTest, TheNewbieGuideStartsOnlyOverTheLobby) {
  struct Case {
    const char* what;
    const char* scene;  // null: no scene runs
    int result;
    const char* log;
    int level;
    const char* tag;
  };
  // The row without a scene has to stay first: enter() leaves its scene running, and nothing in
  // the loop takes it away again. Only the table's scene gives 2; having no scene, or another one,
  // gives 1.
  const Case kCases[] = {
      {"without a scene", nullptr, 1, nullptr, 0, nullptr},
      {"at the table", kTable, 2, "Op_OpenNbGuideUI LM_SCENE_MGR->getCurSceneName() == LM_SCENE_GAME ", 2, "GAME"},
      {"at the login", kLogin, 1, "Op_OpenNbGuideUI LMOuterMainScene is NULL!", 1, "NOVA"},
  };
  LMNewbieGuideController* guide = LMNewbieGuideController::getInstance();
  ASSERT_NE(guide, nullptr);
  for (const Case& c : kCases) {
    if (c.scene) enter(c.scene);
    // Result and log must be the same for both values, so the scene is checked before the flag is
    // looked at.
    for (bool bExecute : {false, true}) {
      lmtest::LogCapture log;
      EXPECT_EQ(go("llcustom@newbieguide_ui", bExecute), c.result) << c.what;
      if (c.log) {
        EXPECT_TRUE(logged(log, c.log, c.level, c.tag)) << c.what << "\n" << log.allText();
      }
      EXPECT_EQ(guide->getRootWidget(), nullptr) << c.what;
      EXPECT_FALSE(log.contains("StartGuide")) << c.what;
    }
  }

  panelops_test::PanelOpsScene* lobby = enter(kLobby);
  ASSERT_NE(lobby, nullptr);
  EXPECT_EQ(go("llcustom@newbieguide_ui", false), 0);
  EXPECT_EQ(guide->getRootWidget(), nullptr);
  // Despite its name, this is the state before the guide has run: a call with the flag clear
  // leaves it there, and executing moves it on to kStateFirstStep.
  EXPECT_EQ(guide->getCurrentState(), LMNewbieGuideController::kStateStarted);
  lmtest::LogCapture log;
  EXPECT_EQ(go("llcustom@newbieguide_ui", true), 0);
  // The guide works on the lobby's own root widget, not on one it loads for itself.
  EXPECT_EQ(guide->getRootWidget(), lobby->getWidget());
  EXPECT_EQ(guide->getCurrentState(), LMNewbieGuideController::kStateFirstStep);
  EXPECT_TRUE(log.contains("#newbie# LMNewbieGuideController::StartGuide()"));
}

TEST_F(PanelOperationsTest, TheBagOpensInTheRunningScenesBodyOnTheAskedTab) {
  lmtest::LayoutBuilder layout(800, 600);
  layout.root("Layout", "Panel_bag_root").size(600, 400);
  // The file has to exist before the first executing call, because without it the bag widget stays
  // null.
  m_dir.write(LMBagController::kLayoutFile, layout.json());
  panelops_test::PanelOpsScene* lobby = enter(kLobby);
  ASSERT_NE(lobby, nullptr);
  LMBagController* bag = LMBagController::getInstance();

  EXPECT_EQ(go("llcustom@bag_ui~2", false), 0);
  EXPECT_EQ(bag->getBagWidget(), nullptr);
  // -1 stands for no open tab. It can't be mistaken for tab 0, which is what the command opens
  // when it is given no number.
  EXPECT_EQ(bag->getOpenTab(), -1);

  struct Case {
    const char* command;
    int tab;
  };
  // The bag isn't closed between the rows, so the second and third act on an open panel. Plain
  // bag_ui must go back to tab 0 although tab 2 was showing, and 12 must arrive as it is, without
  // being limited to some range.
  for (const Case& c : {Case{"llcustom@bag_ui~2", 2}, Case{"llcustom@bag_ui", 0}, Case{"llcustom@bag_ui~12", 12}}) {
    EXPECT_EQ(go(c.command, true), 0) << c.command;
    ASSERT_NE(bag->getBagWidget(), nullptr) << c.command;
    EXPECT_EQ(bag->getOpenTab(), c.tab) << c.command;
    EXPECT_EQ(bag->getBagWidget()->getName(), std::string("Panel_bag_root"));
    EXPECT_EQ(bag->getBagWidget()->getParent(), lobby->getWidget()->getChildByName("Panel_body_2")) << c.command;
    EXPECT_TRUE(bag->getBagWidget()->isVisible());
  }
  // One panel however often it is opened.
  EXPECT_EQ(lobby->getWidget()->getChildByName("Panel_body_2")->getChildrenCount(), 1u);
}

TEST_F(PanelOperationsTest, ABagWithoutItsLayoutIsLoggedAndTheCommandStillDone) {
  // The lobby is running and has its body panel, so the layout file is the one thing the bag
  // lacks. The failure shows in the log and in the null widget but not in the result, which stays
  // 0.
  enter(kLobby);
  lmtest::LogCapture log;
  EXPECT_EQ(go("llcustom@bag_ui~1", true), 0);
  EXPECT_EQ(LMBagController::getInstance()->getBagWidget(), nullptr);
  EXPECT_TRUE(logged(log, "LMBagController::openBag cannot read image/UI/Bag_pc/Bag_pc.json", 1, "NOVA"));
}

// The lobby's logic with its weekly report behaviour.
class PanelOpsReportUnits : public LMFramework::CLogicUnitManagerBase {
public:
  void createUnits() override {
    addUnit(new NLogic::CBehaviorWelfareWeeklyReport(), NLogic::CBehaviorWelfareWeeklyReport::kUnitName);
  }
};

TEST_F(PanelOperationsTest, TheWeeklyReportIsAskedOfTheLogicsBehaviourWhenThereIsOne) {
  // Set before the first call, so that the silence there is due to the absent logic and not to an
  // empty report.
  store()->getWelfareWeeklyReportData()->nBigNamesNum = 1;
  // No logic: nothing to ask, still done.
  EXPECT_EQ(go("llcustom@welfare_weeklyreport", true), 0);
  EXPECT_EQ(take(), Lines{});

  // Started only after the first half, which needs a process without any game logic. The same
  // command with the same data then raises 100618.
  ASSERT_NE(lmtest::StartGameLogicWith<PanelOpsReportUnits>(), nullptr);
  EXPECT_EQ(go("llcustom@welfare_weeklyreport", false), 0);
  EXPECT_EQ(take(), Lines{});
  // A held report with big names shows at once.
  EXPECT_EQ(go("llcustom@welfare_weeklyreport", true), 0);
  EXPECT_EQ(take(), (Lines{"local 100618 n1=0 n2=0 b1=0 s1="}));
  // Reached even when a check above fails, because those are EXPECTs. An ASSERT placed between the
  // start and this line would leave the logic running for the next test.
  lmtest::StopGameLogic();
}

}  // namespace
