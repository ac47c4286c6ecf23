// Match reminders over a settable clock and stepped frames: when a reminder is shown, entered or
// dropped, which dialog (lobby or in-game banner) and with what, the five-second entry, the
// series event as the series unit sends it, and the reminders kept in the player's record. The
// dialogs are stand-ins that press their buttons; the game logic holds stand-in units.
#include <gtest/gtest.h>

#include <map>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/Functional/MatchRemindDialogs.h"
#include "MatchRemindFixture.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "framework/Base/LMComponentIds.h"

namespace {

using Log = std::vector<std::string>;

using matchremindtest::kGame;
using matchremindtest::kSeries;
using matchremindtest::RecordsUnit;

// Dialogs as nodes over their owner; a press closes the dialog and then reports the button.
class StandInDialogs : public IMatchRemindDialogs {
public:
  StandInDialogs() { instance = this; }
  ~StandInDialogs() { instance = nullptr; }
  cocos2d::CCNode* showCountdownDialog(cocos2d::CCNode* pOwner, const RemindDialogSpec& spec,
                                       ButtonCallback onButton) override {
    // Each name gets its own brackets, so an empty one still shows as [] and its position in the
    // list counts in the comparison.
    std::string names;
    for (const std::string& n : spec.controlNames) names += "[" + n + "]";
    shown.push_back((spec.bLobby ? "lobby " : "banner ") + std::to_string(spec.nType) + " " + spec.layout + " " +
                    names + " " + spec.text + " " + spec.countdownLabel + " " + std::to_string(spec.nSeconds) +
                    (spec.bAnimated ? "" : " still"));
    if (!makes) return nullptr;
    // create() returns an autoreleased node, and the owner's child list is what keeps it alive
    // past the frame. `open` holds the bare pointer without a reference.
    cocos2d::CCNode* dialog = cocos2d::CCNode::create();
    pOwner->addChild(dialog);
    open.push_back({dialog, spec.nType, std::move(onButton)});
    return dialog;
  }
  cocos2d::CCNode* findDialogByType(int nType) override {
    // Searched from the newest entry back, so with two open dialogs of one type the later one is
    // found.
    for (auto it = open.rbegin(); it != open.rend(); ++it)
      if (it->type == nType) return it->node;
    return nullptr;
  }
  void closeDialogsOfOwner(cocos2d::CCNode* pOwner) override {
    // Logged even if the owner has no dialog open, so an empty list means that no close was asked
    // for at all.
    closedOwners.push_back(pOwner);
    // Only dialogs whose parent is this owner go, and their callbacks are not run: a close by
    // owner reports no button. erase() gives the next entry, so the iterator moves on only where
    // nothing was removed.
    for (auto it = open.begin(); it != open.end();) {
      if (it->node->getParent() != pOwner) {
        ++it;
        continue;
      }
      it->node->removeFromParent();
      it = open.erase(it);
    }
  }
  // The newest dialog's button.
  void press(RemindDialogButton button) {
    ASSERT_FALSE(open.empty());
    // The entry is copied and taken out of the list before the callback runs, so the controller
    // already finds the dialog gone and may open or close others meanwhile.
    Open dialog = open.back();
    open.pop_back();
    // Removal from the parent may drop the last reference. The extra one keeps the node valid
    // while the callback is handed it.
    dialog.node->retain();
    dialog.node->removeFromParent();
    dialog.callback(button, dialog.node);
    dialog.node->release();
  }
  struct Open {
    cocos2d::CCNode* node;
    int type;
    ButtonCallback callback;
  };
  std::vector<Open> open;
  Log shown;
  std::vector<cocos2d::CCNode*> closedOwners;
  bool makes = true;
};

class MatchRemindTest : public matchremindtest::MatchRemindFixture {
protected:
  // The base SetUp makes the scene and resets the controller, so the parent can be attached and
  // handed over only after it.
  void SetUp() override {
    MatchRemindFixture::SetUp();
    m_parent = cocos2d::CCNode::create();
    m_scene->addChild(m_parent);
    controller()->setParent(m_parent, 30);
  }

  StandInDialogs m_dialogs;
  cocos2d::CCNode* m_parent = nullptr;
};

TEST_F(MatchRemindTest, ShownAtItsAlertSecondOrAtOnceNeverWhenPast) {
  struct Case {
    const char* what;
    int32_t leftAtAdd;  // start - countdown - now when added
    int wait;           // seconds waited afterwards (one check a second)
    bool shown;
  };
  const Case kCases[] = {
      {"due now", 0, 0, true},
      {"due in three seconds, seen at the third check", 3, 3, true},
      {"due in three seconds, not yet at the second", 3, 2, false},
      {"already past", -1, 30, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    controller()->reset();
    controller()->setParent(m_parent, 30);
    m_dialogs.shown.clear();
    // The alert time is the start less the countdown. With 3 left the start is 63 seconds off and
    // the third check finds the reminder due. With -1 the start is 59 seconds off, so after 30
    // seconds of waiting it is still 29 away and the entry must remain.
    const int32_t countdown = 60;
    add(now() + countdown + c.leftAtAdd, countdown);
    pass(c.wait);
    EXPECT_EQ(m_dialogs.shown.size(), c.shown ? 1u : 0u);
    ASSERT_NE(entry(countdown), nullptr) << "kept until its start";
    EXPECT_EQ(entry(countdown)->bShowing, c.shown);
  }
}

TEST_F(MatchRemindTest, LongFrameOverTheAlertTimeStillShowsIt) {
  // The alert time is two seconds off and the clock jumps to three, so a check for the exact
  // second would miss it. Unlike an alert time already past when added, this one passed while the
  // reminder was waiting.
  add(now() + 60 + 2, 60);
  // One frame of three seconds: the check comes one second after the alert time.
  m_clock.advance(3000);
  step(60);
  EXPECT_EQ(m_dialogs.shown.size(), 1u);
  EXPECT_TRUE(entry(60)->bShowing);
}

TEST_F(MatchRemindTest, LobbyDialogAndBannerByScene) {
  struct Case {
    const char* what;
    bool gameScene;
    int sceneMode;  // play mode of the running table's scene
    const char* dialog;
  };
  const Case kCases[] = {
      {"lobby", false, 0,
       "lobby 19 image/UI/Tips_1/Tips_MatchRemind.json [Btn_EnterGame][Btn_Known][Lab_Txt_matchname]"
       "[Btn_guanbi_tips][][] 您报名的【Cup】 Lab_Txt_CountDown 60"},
      {"classic table", true, 0,
       "banner 23 image/UI/Tips_1/Tips_Match_Top.json [][Btn_Close][Lab_Txt_Fix01][][][] 您报名的【Cup】将在 "
       "Lab_Txt_Tips_CountDown 60 still"},
      {"match table", true, 2, nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    controller()->reset();
    controller()->setParent(m_parent, 30);
    m_dialogs.shown.clear();
    // Cleared after the reset and setParent, so the log compared below holds just what the add
    // sends.
    m_commands.gone.clear();
    m_currentScene.gameScene = c.gameScene;
    // The play mode is reached through the scene id, so 4100 has to stand both in the scene list
    // and as the user's current scene.
    LMDataManager* store = LMDataManager::GetInstancePtr();
    LMOneSceneData scene;
    scene.unSceneID = 4100;
    scene.nPlayMode = c.sceneMode;
    store->getOuterGameData()->m_vecSceneData = {scene};
    store->getInGameUserData()->setSceneID(4100);
    // Start less countdown is now, so the reminder is due within the add itself and no frame has
    // to be stepped.
    add(now() + 60, 60);
    EXPECT_EQ(m_dialogs.shown, c.dialog ? Log{c.dialog} : Log{});
    EXPECT_EQ(m_commands.gone, Log{"llcustom@notify_icon 1"}) << "the icon is told in every case";
    EXPECT_EQ(entry(60)->bShowing, c.dialog != nullptr);
  }
}

TEST_F(MatchRemindTest, OneDialogPerGameAndNoneWithTheFlagClear) {
  // Two reminders of one game with the same start: the first is due at once, the second in 30
  // seconds. When that comes the start is still 30 seconds off, so the five-second entry has not
  // yet closed the first dialog.
  add(now() + 60, 60);
  add(now() + 60, 30);
  ASSERT_EQ(m_dialogs.shown.size(), 1u);
  pass(30);
  EXPECT_EQ(m_dialogs.shown.size(), 1u) << "the earlier dialog of the game is still up";
  EXPECT_FALSE(entry(30)->bShowing);

  controller()->reset();
  controller()->setParent(m_parent, 30);
  m_dialogs.shown.clear();
  // SetUp sets this flag to true for each test, so clearing it here does not carry over.
  LMMatchDataManager::getInstance()->setIsCanShowMatchRemind(false);
  add(now() + 60, 60);
  EXPECT_TRUE(m_dialogs.shown.empty());
  EXPECT_FALSE(entry(60)->bShowing);
}

TEST_F(MatchRemindTest, FiveSecondsBeforeTheStartTheLobbyDialogEntersTheMatch) {
  add(now() + 60, 60);
  ASSERT_EQ(m_dialogs.open.size(), 1u);
  // After 54 seconds six are left and nothing is sent. The next second leaves five, and the
  // request goes out.
  pass(54);
  EXPECT_TRUE(m_requests.empty());
  pass(1);
  EXPECT_EQ(m_requests, Log{"9,100309 7/5"});
  EXPECT_EQ(LMDataManager::GetInstancePtr()->getInGameUserData()->m_eLifeStyle, 3);
  EXPECT_EQ(m_loading.calls, Log{"show 30"});
  EXPECT_EQ(m_dialogs.closedOwners, std::vector<cocos2d::CCNode*>{m_parent});
  EXPECT_TRUE(m_dialogs.open.empty());
  // Entering takes the entry out before its start is reached. It was the only one, so the check
  // stops as well.
  EXPECT_EQ(entry(60), nullptr);
  EXPECT_FALSE(controller()->isChecking()) << "nothing left to check";
}

TEST_F(MatchRemindTest, FiveSecondsBeforeTheStartInAGameSceneNothingHappens) {
  add(now() + 60, 60);
  // Switched after the lobby dialog is up, so the scene that counts is the one at the five-second
  // mark. After 56 seconds four are left: the mark is behind, the start still ahead, and the entry
  // stays.
  m_currentScene.gameScene = true;
  pass(56);
  EXPECT_TRUE(m_requests.empty());
  EXPECT_TRUE(m_dialogs.closedOwners.empty());
  ASSERT_NE(entry(60), nullptr);
}

TEST_F(MatchRemindTest, ButtonsAnswerTheReminder) {
  struct Case {
    RemindDialogButton button;
    Log requests;
    bool dismissed;
  };
  const Case kCases[] = {
      {RemindDialogButton::kOK, {"9,100309 7/5"}, true},
      {RemindDialogButton::kCancel, {}, true},
      {RemindDialogButton::kClose, {}, true},
      // The dialog closed itself at the end of its count-down: no answer, no longer showing.
      {RemindDialogButton::kExpired, {}, false},
  };
  for (const Case& c : kCases) {
    // Re-adding the same series, game and countdown keeps an entry's flags, so without the reset a
    // dismissal would carry over into the next case.
    controller()->reset();
    controller()->setParent(m_parent, 30);
    m_requests.clear();
    add(now() + 60, 60);
    m_dialogs.press(c.button);
    EXPECT_EQ(m_requests, c.requests);
    // A press leaves the entry in the list, even kOK, which sends the request. This differs from
    // the five-second entry, which removes it.
    ASSERT_NE(entry(60), nullptr);
    EXPECT_FALSE(entry(60)->bShowing);
    EXPECT_EQ(entry(60)->bDismissed, c.dismissed);
  }
  // The self-closed dialog's entry does not hold the check to the end: it goes at its start.
  m_currentScene.gameScene = true;
  // The entry left over is the one of the last case, kExpired. The game scene rules out the
  // five-second entry, so its removal can come only from the start passing, 60 seconds on.
  pass(61);
  EXPECT_EQ(entry(60), nullptr);
  EXPECT_FALSE(controller()->isChecking());
}

TEST_F(MatchRemindTest, SeriesEventAddsOneReminderPerAlertTimeAndStoresThem) {
  struct Case {
    int matchType;
    const char* name;
  };
  // With type 1 the name is the series title alone. With type 0 the match title goes in front,
  // "Cup " and "Spring" giving "Cup Spring".
  const Case kCases[] = {{1, "Spring"}, {0, "Cup Spring"}};
  for (const Case& c : kCases) {
    controller()->reset();
    controller()->setParent(m_parent, 30);
    RecordsUnit::pairs.clear();
    LMMatchDataManager* matches = LMMatchDataManager::getInstance();
    TSeriesInfo series;
    series.nSeriesId = kSeries;
    series.nMatchId = 3;
    series.strTitle = "Spring";
    // 600 seconds leave both alert times, 120 and 60 seconds before the start, well ahead, so the
    // entries are only added and no dialog comes into play.
    series.tCurGame.nStartTime = static_cast<int32_t>(now() + 600);
    matches->setAllSeriesInfo({series});
    TMatchInfo match;
    match.nMatchId = 3;
    match.nMatchType = c.matchType;
    match.strTitle = "Cup ";
    matches->setAllMatchInfo({match});
    TAlertTimeInfo alerts;
    alerts.nSeries_id = kSeries;
    alerts.vecAlertTime = {120, 60};
    matches->setAllAlertTime({alerts});

    LMFramework::LMEventParamBase param;
    param.nParam1 = kSeries;
    param.nParam2 = kGame;
    // No frame is stepped between the send and the checks, so the handler has to add and store the
    // reminders within this call.
    EXPECT_TRUE(m_events->SendEventToHandler(LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_MATCH_GAME_ADD_REMIND, &param,
                                             m_events->GetHandlerByName(LM_ID_MATCH_REMIND_CONTROLLER),
                                             LMFramework::LMEventHandle()));
    ASSERT_EQ(controller()->getReminds().size(), 2u);
    EXPECT_EQ(entry(120)->strMatchName, c.name);
    const std::string value = std::to_string(now() + 600) + "|" + c.name;
    // The countdown is part of the key, so the two alert times make two records. Both hold the
    // same value, the start and the name.
    EXPECT_EQ(RecordsUnit::pairs, (std::map<std::string, std::string>{{"7|5|120", value}, {"7|5|60", value}}));
  }
  // Unknown series, no alert times, no parameter: handled, nothing added.
  controller()->reset();
  // The first round has an unknown series while the alert times of kSeries are still set. The
  // second has the known series with its alert times taken away.
  for (int32_t series : {99, kSeries}) {
    if (series == kSeries) LMMatchDataManager::getInstance()->setAllAlertTime({});
    LMFramework::LMEventParamBase param;
    param.nParam1 = series;
    EXPECT_TRUE(m_events->SendEventToHandler(LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_MATCH_GAME_ADD_REMIND, &param,
                                             m_events->GetHandlerByName(LM_ID_MATCH_REMIND_CONTROLLER),
                                             LMFramework::LMEventHandle()));
  }
  EXPECT_TRUE(controller()->getReminds().empty());
}

TEST_F(MatchRemindTest, StoredRemindersComeBackAndPassedOnesLeaveTheRecord) {
  const std::string future = std::to_string(now() + 600);
  // The map sorts its keys as text, which puts "7|5|120" first and "8" last among those kept. "8"
  // has no game or countdown but a start still ahead, so it stays, with -1 and 0 for the missing
  // parts.
  RecordsUnit::pairs = {
      {"7|5|120", future + "|Cup"},
      {"7|6|60", std::to_string(now() - 10) + "|Old"},
      {"8", future},
      {"9|1|30", ""},
  };
  controller()->initReminds();
  const std::list<TRemindInfo>& reminds = controller()->getReminds();
  ASSERT_EQ(reminds.size(), 2u);
  EXPECT_EQ(reminds.front().strMatchName, "Cup");
  EXPECT_EQ(reminds.back().nSeriesId, 8);
  EXPECT_EQ(reminds.back().nGameId, -1);
  EXPECT_EQ(reminds.back().nJoinCountdownTime, 0);
  EXPECT_EQ(reminds.back().strMatchName, "");
  EXPECT_EQ(RecordsUnit::pairs.count("7|6|60"), 0u) << "passed: dropped from the record too";
  EXPECT_EQ(RecordsUnit::pairs.count("9|1|30"), 0u) << "start 0 has passed";
  EXPECT_EQ(RecordsUnit::pairs.count("7|5|120"), 1u);
}

TEST_F(MatchRemindTest, ReAddingUpdatesStartAndNameAndKeepsTheFlags) {
  add(now() + 60, 60, "Cup");
  ASSERT_TRUE(entry(60)->bShowing);
  // The series, game and countdown are the same, so the entry is updated and not doubled. Its
  // alert time moves to 30 seconds ahead, yet it still counts as showing because its dialog is up.
  add(now() + 90, 60, "Cup B");
  ASSERT_EQ(controller()->getReminds().size(), 1u);
  EXPECT_EQ(entry(60)->nGameStartServersTime, now() + 90);
  EXPECT_EQ(entry(60)->strMatchName, "Cup B");
  EXPECT_TRUE(entry(60)->bShowing);
}

TEST_F(MatchRemindTest, StoredPairsReadWhatTheyHold) {
  struct Case {
    const char* key;
    const char* value;
    int32_t series, game, countdown;
    uint32_t start;
    const char* name;
  };
  // A series or game that is missing, not a number or too large for 32 bits reads as -1, a
  // countdown or start as 0. A negative start is 0 too, while 4294967295, the largest 32-bit
  // value, is kept. The name is all that follows the first bar, so "z|A|B" gives "A|B".
  const Case kCases[] = {
      {"7|5|120", "1000|Cup", 7, 5, 120, 1000, "Cup"},
      {"7|5", "1000", 7, 5, 0, 1000, ""},
      {"", "", -1, -1, 0, 0, ""},
      {"x|5|y", "z|A|B", -1, 5, 0, 0, "A|B"},
      {"99999999999|5|1", "-4|", -1, 5, 1, 0, ""},
      {"7|5|120|9", "4294967295|", 7, 5, 0, 4294967295u, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.value);
    const TRemindInfo info = ParseRemindPair(c.key, c.value);
    EXPECT_EQ(info.nSeriesId, c.series);
    EXPECT_EQ(info.nGameId, c.game);
    EXPECT_EQ(info.nJoinCountdownTime, c.countdown);
    EXPECT_EQ(info.nGameStartServersTime, c.start);
    EXPECT_EQ(info.strMatchName, c.name);
  }
}

TEST_F(MatchRemindTest, ParentIsForgottenWhenItsSceneGoes) {
  m_parent->removeFromParent();
  add(now() + 60, 60);
  EXPECT_TRUE(m_dialogs.shown.empty()) << "no dialog without a running owner";
  EXPECT_FALSE(entry(60)->bShowing) << "still pending";
  // The one count left is the reference from create(), which the autorelease pool still holds.
  // Stepping a frame before this line could drain the pool and free the node.
  EXPECT_EQ(m_parent->retainCount(), 1u) << "the controller let it go";
}

}  // namespace
