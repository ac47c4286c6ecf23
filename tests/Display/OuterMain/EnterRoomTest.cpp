// From a room click to the table, in the lobby: the enter-game answer (the table scene or the
// failure sound), the present-bean tips, the enter-room loading screen's showings and endings,
// and the wait for the table's package with its progress.
#include <gtest/gtest.h>

#include "Data/Sub/InGameUserData.h"
#include "Display/OuterMain/RecipientOuterAll.h"
#include "Display/OuterMain/RecipientOuterWaitingDownload.h"
#include "Source/Scene/LoadingSprite.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "gen/framework/Event/LMEventType.h"
#include "gen/lm_version.h"
#include "support/LobbyScreen.h"

namespace lobbyscreen {
namespace {

using NDisplay::CRecipientOuterEnterRoomLoading;
using NDisplay::CRecipientOuterWaitingDownload;

// Events reach the lobby by two routes. send() goes through the global event manager, as game code
// would, while offer() puts an event straight into the lobby's recipient list and tells whether a
// recipient consumed it. The results are then read from the panels' widgets, or from the records
// kept in locals and log.
class EnterRoomTest : public LobbyScreenFixture {
protected:
  void SetUp() override {
    LobbyScreenFixture::SetUp();
    // Sounds are requested through this event, so recording it lets a test read the failure sound
    // as text without playing anything.
    locals.record({LM_EV_UI_MUSIC_CONTROL});
  }
  // The parameter is a local that dies when this returns, so a handler may use it during the call
  // but must not keep its address. The default result of 0 means success in an enter-game answer.
  static void send(int id, int result = 0, const std::string& text = std::string()) {
    LMFramework::LMEventParamBase param;
    param.nParam1 = result;
    param.strParam1 = text;
    CEventManager::GetInstancePtr()->SendEvent(id, &param);
  }
  // A wait in frames of a tenth of a second: the time-outs waited for are whole seconds and
  // every wait ends at least a fifth of a second from one, and 60 frames a second made a
  // quarter of a minute's wait this program's dearest step.
  void seconds(float s) {
    // Adding 0.5 before the cast rounds to the nearest frame, since a float product can land just
    // under a whole number. For example 5.3 gives 53 frames and 0.4 gives 4.
    for (int i = 0, n = static_cast<int>(s * 10.f + 0.5f); i < n; ++i) director()->mainLoop(0.1f);
  }
  // False covers three states alike: no recipient, a recipient whose panel is not built, and a
  // built panel that is hidden.
  bool loadingShown() {
    auto* loading = panel<CRecipientOuterEnterRoomLoading>();
    return loading && loading->getLoadingPanel() && loading->getLoadingPanel()->isVisible();
  }
  // A window/server event offered to the lobby's recipients; true when none consumed it.
  bool offer(int type, int id, int percent, const std::string& first, const std::string& second = std::string()) {
    LMFramework::LMEventParamBase param;
    param.nParam1 = percent;
    param.strParam1 = first;
    param.strParam2 = second;
    return lobby()->dispatchEvent(type, id, &param, 0, 0);
  }
  CRecipientOuterWaitingDownload* waiting() { return panel<CRecipientOuterWaitingDownload>(); }
  std::string progressText() {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(waiting()->getPanel()->getOffspringByName("Lbl_Progress"));
    return label ? label->getStringValue() : "<none>";
  }
  // Needs an open panel, like progressText(). The -1 marks a missing bar and cannot be mistaken
  // for a percentage the tests expect.
  int progressBar() {
    auto* bar = dynamic_cast<cocos2d::ui::LoadingBar*>(waiting()->getPanel()->getOffspringByName("Ldb_Progress"));
    return bar ? bar->getPercent() : -1;
  }
};

TEST_F(EnterRoomTest, TheEnterGameAnswerBringsTheTableOrKeepsTheLobbyWithTheFailureSound) {
  openLobby();
  send(LM_EV_UI_PINGO_ENTER_GAME_RSP, 1);
  step();
  // An entry is the event's number followed by its text. Taking the entries also empties the
  // record, so the later check for no sound sees just what the successful answer caused.
  EXPECT_EQ(locals.take(), Log{"100236 Special/SpecSysReturnFail.ogg"});
  ASSERT_NE(lobby(), nullptr) << "a failed entry stays in the lobby";

  // The room unit set the table's scene when it sent the entry.
  LMDataManager::GetInstancePtr()->getInGameUserData()->setSceneID(kFirstScene);
  send(LM_EV_UI_PINGO_ENTER_GAME_RSP, 0);
  step(3);
  EXPECT_EQ(lobby(), nullptr);
  EXPECT_EQ(m_manager->getCurrentSceneName(), LMSceneManager::kGameScene);
  EXPECT_TRUE(locals.take().empty()) << "no sound on success";
}

TEST_F(EnterRoomTest, APresentBeanResultShowsItsTextForFiveSeconds) {
  for (const char* text : {"Beans sent", ""}) {
    SCOPED_TRACE(text);
    openLobby();
    send(LM_EV_UI_PRESENTBEAN_RESULT, 0, text);
    step();
    auto* label = dynamic_cast<cocos2d::ui::Label*>(control("Label_wenzi_tips"));
    ASSERT_NE(label, nullptr) << "the tips dialog is shown even for an empty text";
    EXPECT_EQ(label->getStringValue(), text);
    // Ends 0.3 seconds past the five-second limit, so the label has to be gone by then.
    seconds(5.3f);
    EXPECT_EQ(control("Label_wenzi_tips"), nullptr);
  }
}

// What shows the loading screen and what ends it, as sequences of events and waits.
TEST_F(EnterRoomTest, TheLoadingScreenShowsFromTheEntryUntilItsEnd) {
  struct Step {
    // seconds is read for "wait" alone; the other words act at once and leave it 0.
    const char* what;  // "show", "hide", "fail", "ok", "wait" (seconds), "taken" (the shared
                       // animation moves to another panel)
    float seconds;
    bool shown;  // after the step
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  // In the second row the screen is shown again at 10 seconds. After 14.7 more it is 24.7 seconds
  // from the first showing yet still up, and 0.5 later, at 15.2 from the second showing, it is
  // gone. A time-out that was not restarted would have hidden it at 15.
  const Case cases[] = {
      {"fifteen seconds at most", {{"show", 0, true}, {"wait", 14.8f, true}, {"wait", 0.4f, false}}},
      {"a second showing restarts the time-out",
       {{"show", 0, true}, {"wait", 10, true}, {"show", 0, true}, {"wait", 14.7f, true}, {"wait", 0.5f, false}}},
      {"the hide event", {{"show", 0, true}, {"wait", 1, true}, {"hide", 0, false}, {"wait", 15, false}}},
      {"a failed entry", {{"show", 0, true}, {"fail", 0, false}}},
      {"the animation's own end", {{"show", 0, true}, {"taken", 0, false}, {"wait", 16, false}}},
      {"hidden twice", {{"show", 0, true}, {"hide", 0, false}, {"hide", 0, false}, {"show", 0, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openLobby();
    // Each row assumes a hidden screen at its start, which the clean-up at the end of the loop
    // body provides.
    ASSERT_FALSE(loadingShown());
    for (const Step& s : c.steps) {
      SCOPED_TRACE(s.what);
      const std::string what = s.what;
      if (what == "show") send(LM_EV_UTE_REQ_SHOW_ENTER_ROOM_LOADING);
      if (what == "hide") send(LM_EV_UTE_REQ_HIDE_ENTER_ROOM_LOADING);
      if (what == "fail") send(LM_EV_UI_PINGO_ENTER_GAME_RSP, 1);
      if (what == "wait") seconds(s.seconds);
      // There is one shared animation, so starting it on another panel takes it from the loading
      // screen, which then hides without any hide event.
      if (what == "taken") LoadingSprite::getInstance()->startOnWidget(control("Panel_body_2"), 0);
      step();
      EXPECT_EQ(loadingShown(), s.shown);
    }
    // The "taken" row leaves the animation running on another panel, and the last row ends with
    // the screen showing. Both are stopped here so that nothing carries over into the next row.
    if (LoadingSprite* sprite = LoadingSprite::peekInstance()) sprite->stopOnWidget();
    send(LM_EV_UTE_REQ_HIDE_ENTER_ROOM_LOADING);
  }
}

TEST_F(EnterRoomTest, TheLoadingScreenRunsTheSharedAnimationAndStaysForASuccessfulEntry) {
  openLobby();
  send(LM_EV_UTE_REQ_SHOW_ENTER_ROOM_LOADING);
  step();
  ASSERT_TRUE(loadingShown());
  cocos2d::ui::Widget* host = control("Panel_body_5", "Pnl_Loading");
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(LoadingSprite::peekInstance()->getHost(), host);
  LMDataManager::GetInstancePtr()->getInGameUserData()->setSceneID(kFirstScene);
  send(LM_EV_UI_PINGO_ENTER_GAME_RSP, 0);
  // Checked before any frame runs, while the lobby still exists. The scene change comes with the
  // frames stepped below.
  EXPECT_TRUE(loadingShown()) << "kept until the lobby goes";
  step(3);
  EXPECT_EQ(lobby(), nullptr);
  EXPECT_FALSE(LoadingSprite::peekInstance()->isShowing()) << "dropped with the lobby";
}

TEST_F(EnterRoomTest, LeavingTheLobbyDropsTheScreenAndTheNextShowingBuildsItAgain) {
  openLobby();
  send(LM_EV_UTE_REQ_SHOW_ENTER_ROOM_LOADING);
  step();
  runEmptyScene();
  step();
  EXPECT_EQ(panel<CRecipientOuterEnterRoomLoading>(), nullptr);
  openLobby();
  auto* loading = panel<CRecipientOuterEnterRoomLoading>();
  ASSERT_NE(loading, nullptr);
  // The new lobby has a new recipient, but its panel is built on the first show request, not on
  // entry.
  EXPECT_EQ(loading->getLoadingPanel(), nullptr) << "dropped on exit";
  EXPECT_EQ(control("Panel_EnterRoom_Loading"), nullptr);
  send(LM_EV_UTE_REQ_SHOW_ENTER_ROOM_LOADING);
  step();
  EXPECT_TRUE(loadingShown());
  EXPECT_NE(control("Panel_body_5", "Panel_EnterRoom_Loading"), nullptr);
}

TEST_F(EnterRoomTest, TheDownloadWaitFollowsItsPackageToTheEnd) {
  openLobby();
  const std::string watched = CRecipientOuterWaitingDownload::WatchedPackage();
  // The package name carries the build's version number, so the expected text is put together from
  // the same constant.
  EXPECT_EQ(watched, std::string("vexel_0") + LM_BUILD_VERSION_NUMBER_TEXT + "_Pack_02.7z");
  EXPECT_EQ(waiting()->getPanel(), nullptr) << "nothing before it is asked for";
  // Clears what opening the lobby logged, leaving the statistic sent by the wait panel.
  log.clear();
  lobby()->sendLocalEvent(LOCAL_EVENT_RECIPIENT_OPEN_DOWNLOAD_WAIT, nullptr);
  step();
  cocos2d::ui::Widget* shown = waiting()->getPanel();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->isVisible());
  EXPECT_EQ(shown->getParent(), control("Panel_body_2"));
  EXPECT_EQ(progressText(), "0%");
  EXPECT_EQ(only({"statistic"}), Log{"statistic 10000 10011"});

  struct Progress {
    int percent;
    int bar;
    const char* text;
  };
  // The bar never drops below 5 in these rows while the text keeps the raw number: 1 gives a bar
  // of 5 with "1%", and -3 gives 5 with "-3%". From 47 on the two agree.
  const Progress steps[] = {{1, 5, "1%"}, {-3, 5, "-3%"}, {47, 47, "47%"}, {99, 99, "99%"}};
  for (const Progress& p : steps) {
    SCOPED_TRACE(p.percent);
    EXPECT_FALSE(offer(LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_RESOURCE_PROGRESS, p.percent, watched)) << "consumed";
    EXPECT_EQ(progressBar(), p.bar);
    EXPECT_EQ(progressText(), p.text);
  }
  // Another package's progress passes on to later panels and changes nothing.
  EXPECT_TRUE(offer(LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_RESOURCE_PROGRESS, 10, "vexel_0other_Pack_03.7z"));
  EXPECT_EQ(progressText(), "99%");
  // A second request reuses the panel.
  lobby()->sendLocalEvent(LOCAL_EVENT_RECIPIENT_OPEN_DOWNLOAD_WAIT, nullptr);
  step();
  // The same pointer proves the panel was reused and not rebuilt.
  EXPECT_EQ(waiting()->getPanel(), shown);
  EXPECT_TRUE(shown->isVisible());

  // Reaching 100 closes the panel, so shown must not be used after this line.
  EXPECT_FALSE(offer(LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_RESOURCE_PROGRESS, 100, watched));
  EXPECT_EQ(waiting()->getPanel(), nullptr) << "complete: closed";
  EXPECT_EQ(control("Pnl_WaitDownload"), nullptr);
}

TEST_F(EnterRoomTest, TheDownloadWaitClosesAtOverAHundredOnReadyAndOnAClick) {
  openLobby();
  const std::string watched = CRecipientOuterWaitingDownload::WatchedPackage();
  // Reports whether the panel exists after a frame, so each part below can assert that it starts
  // from an open wait.
  auto open = [&] {
    lobby()->sendLocalEvent(LOCAL_EVENT_RECIPIENT_OPEN_DOWNLOAD_WAIT, nullptr);
    step();
    return waiting()->getPanel() != nullptr;
  };
  ASSERT_TRUE(open());
  offer(LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_RESOURCE_PROGRESS, 120, watched);
  EXPECT_EQ(waiting()->getPanel(), nullptr) << "above a hundred";

  ASSERT_TRUE(open());
  // A ready event names its package in the second string, whereas progress names it in the first.
  // The first string here is the same in both ready calls, so the second one decides.
  EXPECT_TRUE(offer(LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_RESOURCE_READY, 0, "file.7z", "other.7z"));
  EXPECT_NE(waiting()->getPanel(), nullptr) << "another package's ready";
  EXPECT_FALSE(offer(LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_RESOURCE_READY, 0, "file.7z", watched));
  EXPECT_EQ(waiting()->getPanel(), nullptr) << "the package is ready";
  // Ready again with nothing shown: nothing happens.
  EXPECT_FALSE(offer(LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_RESOURCE_READY, 0, "file.7z", watched));
  EXPECT_EQ(control("Pnl_WaitDownload"), nullptr);
  offer(LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_RESOURCE_PROGRESS, 40, watched);
  EXPECT_EQ(control("Pnl_WaitDownload"), nullptr) << "progress builds nothing";

  ASSERT_TRUE(open());
  // Drops the 10011 entry logged on opening, so that the click's 10012 stands alone.
  log.clear();
  clickOn(waiting()->getPanel());
  EXPECT_EQ(waiting()->getPanel(), nullptr);
  EXPECT_EQ(only({"statistic"}), Log{"statistic 10000 10012"});
}

}  // namespace
}  // namespace lobbyscreen

namespace lobbyscreen {
namespace {

TEST_F(EnterRoomTest, TipsFollowOneAnotherAtTheEndOfTheirAnimationAndTheLastHides) {
  openLobby();
  auto* loading = panel<CRecipientOuterEnterRoomLoading>();
  // Set before the show request so that the screen starts on the first tip.
  loading->setLoadingTips({"first tip", "second tip", "third tip"});
  send(LM_EV_UTE_REQ_SHOW_ENTER_ROOM_LOADING);
  step();
  auto* tips = dynamic_cast<cocos2d::ui::Label*>(control("Panel_EnterRoom_Loading", "Label_Loading_Tips"));
  ASSERT_NE(tips, nullptr);
  // The first tip is already up, so the list begins with the second. The empty string stands for
  // the end of the list, where the label is expected to be hidden and its text is not checked.
  for (const char* expected : {"second tip", "third tip", ""}) {
    SCOPED_TRACE(expected);
    // The end of the animation is reported by hand, so the tips advance without waiting for it to
    // play.
    lobby()->onAnimationFinish(CRecipientOuterEnterRoomLoading::kTips, CRecipientOuterEnterRoomLoading::kTipsAnimation);
    EXPECT_EQ(tips->isVisible(), *expected != '\0');
    if (*expected) {
      EXPECT_EQ(tips->getStringValue(), expected);
    }
  }
  // Another animation's end changes nothing.
  tips->setVisible(true);
  // The last tip left the label hidden, so it was made visible first; otherwise a wrong reaction
  // to this animation could not be seen.
  lobby()->onAnimationFinish("Label_Loading_Tips", "Panel_top_main_chuxian");
  EXPECT_TRUE(tips->isVisible());
}

}  // namespace
}  // namespace lobbyscreen
