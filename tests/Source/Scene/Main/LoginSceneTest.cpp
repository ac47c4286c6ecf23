// The login scene as the scene manager and the director drive it: waiting for the resource
// update with its progress texts, the three login paths (platform hand-over, the tester's file,
// neither), the confirmations that make the player ready and the time-outs, the step to the
// lobby or the table, the stopping dialogs clicked through the window and the start times kept
// per user.
#include <gtest/gtest.h>

#include "ConfigTables/Config/ConfigManager.h"
#include "ConfigTables/Config/LMConfigDataBase.h"
#include "Data/Sub/OuterGameData.h"
#include "LoginSceneFixture.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/DirUtil.h"
#include "support/LogCapture.h"
#include "support/ResizeNotice.h"
#include "support/ViewInput.h"

namespace gamescenetest {
namespace {

// Adds to the fixture what these tests read: the local events, noted in the bench's log beside the
// logins and lobby entries, and a capture of the program's own log output. The two are separate:
// only() looks at the noted calls, capture at the written log lines.
class LoginSceneTest : public LoginSceneFixture {
protected:
  void SetUp() override {
    LoginSceneFixture::SetUp();
    for (int id : {LM_EV_UIE_LOGIN_REPLAY_ENTER, LM_EV_UI_BACKGROUND_INFO_RSP})
      locals.subscribeEvent(id, &locals, &LocalEvents::onEvent);
  }
  std::string label(LMLoginSceneEx* scene, const char* name) {
    auto* widget = dynamic_cast<cocos2d::ui::Label*>(control(scene, name));
    return widget ? widget->getStringValue() : "<none>";
  }
  // A hand-over login that succeeded: result, avatar list and newbie flag as given.
  void confirm(bool bAvatars, bool bFlag) {
    // Event 4 carries the login's result in nParam1: 0 is a success, and the failed-login cases
    // below send 17 with the text to show.
    send(4, 0);
    if (bAvatars) send(LM_EV_LTU_RSP_GET_AVATAR_LIST);
    if (bFlag) send(LM_EV_LTU_RSP_NEWBIE_GUIDE_FLAG);
  }
  // The 5150 in the path is the uin that the fixture puts into the login info before each test;
  // both must change together, or the test reads another user's file.
  LMConfigDataBase* startTimes() {
    return ConfigManager::GetInstance()->GetConfigData(DirUtil::getWritableDir() + "SaveData/LocalData5150",
                                                       CONFIG_FILE_INI, true);
  }
  // A new view in place of one whose end was asked for, at the bench's size.
  void freshView() {
    // The purge must come before the next sharedOpenGLView(), which otherwise hands back the old
    // view with its end still requested. The director then needs the new pointer, and the size has
    // to be set again because the layout checks count in kWidth and kHeight.
    cocos2d::CCEGLView::purgeSharedOpenGLView();
    director()->setOpenGLView(cocos2d::CCEGLView::sharedOpenGLView());
    cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(kWidth, kHeight);
  }
  LocalEvents locals;
  lmtest::LogCapture capture;
};

// Runs the scene once per update state and compares the outcome with the waits flag: states 1 and
// 2 log in during startLogin(), states 0 and 3 only register the scene as receiver.
TEST_F(LoginSceneTest, ResourceStatesOneAndTwoStartTheLoginAtOnceOthersWaitWithTheirPanel) {
  struct Case {
    int state;
    bool waits;
  };
  for (const Case& c : {Case{1, false}, Case{2, false}, Case{0, true}, Case{3, true}}) {
    SCOPED_TRACE(c.state);
    // The four passes share one log, so entries of the previous pass would spoil the exact
    // comparison below.
    log.clear();
    resources.state = c.state;
    resources.receiver = nullptr;
    LMLoginSceneEx* scene = startLogin();
    ASSERT_NE(scene, nullptr);
    // Holds for waiting states too: the download panel appears with the first progress report, not
    // with the registration.
    EXPECT_FALSE(visible(scene, "Panel_ResourceLoading"));
    EXPECT_EQ(resources.receiver == scene, c.waits);
    EXPECT_EQ(visible(scene, "Panel_LoginLoading"), !c.waits);
    // The login, the lobby preloaded, the background information asked for.
    EXPECT_EQ(only({"hand-over", "lobby built", "local 100029"}),
              c.waits ? Log{} : (Log{"hand-over login", "lobby built", "local 100029"}));
    // The text comes from LoginUnit::getLoginStartText() and is set in every state, even while the
    // panel for the login is still hidden.
    EXPECT_EQ(label(scene, "Label_wenzi"), "正在登录");
    runEmptyScene();
    EXPECT_EQ(resources.receiver, nullptr) << "leaving takes the registration back";
  }
}

// Calls the progress callback directly with chosen numbers, so no download has to run. State 3
// keeps the scene waiting, which lets the last check prove that progress alone starts no login.
TEST_F(LoginSceneTest, DownloadProgressShowsPercentSizesBarAndSpark) {
  resources.state = 3;
  LMLoginSceneEx* scene = startLogin();
  ASSERT_NE(scene, nullptr);
  LMOuterGameData* outer = LMDataManager::GetInstancePtr()->getOuterGameData();
  // Entry 340 is the format for the counters and receives the second counter first: counters 1 and
  // 9 print "file 9 of 1". Entry 343 is put in front of the percentage once the download is
  // complete.
  outer->m_mapStringInfo[340] = "file %d of %d";
  outer->m_mapStringInfo[343] = "Done";
  struct Case {
    double total, downloaded;
    int counter1, counter2;
    const char* counters;
    const char* progress;
    int bar;
  };
  // The rows cover the edges. A total of 0 must not divide, and gives 0.00%. 1048575 of 2097152
  // bytes is 49.99995%, which the text rounds to 50.00% while the bar cuts to 49; as it is one
  // byte short of a megabyte it prints as 1024.00KB. A negative download counts as 0 percent,
  // though its size keeps the sign. The bar never falls below 4 in these rows.
  const Case kCases[] = {
      {0, 0, 1, 9, "file 9 of 1", "0.00%  0.00KB/0.00KB", 4},
      {2097152, 1048576, 2, 3, "file 3 of 2", "50.00%  1.00MB/2.00MB", 50},
      {2097152, 1048575, 2, 3, "file 3 of 2", "50.00%  1024.00KB/2.00MB", 49},
      {1048576, 1048576, 0, 0, "file 0 of 0", "Done  100.00%  1.00MB/1.00MB", 100},
      {4096, -5, 0, 0, "file 0 of 0", "0.00%  -0.00KB/4.00KB", 4},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.progress);
    scene->onResourceProgress(LMLoginSceneEx::kDownloadingStatus, c.total, c.downloaded, c.counter1, c.counter2);
    EXPECT_TRUE(visible(scene, "Panel_ResourceLoading"));
    EXPECT_FALSE(visible(scene, "Panel_LoginLoading"));
    EXPECT_FALSE(visible(scene, "Lab_init"));
    EXPECT_EQ(label(scene, "Lab_Txt_Resource"), c.counters);
    EXPECT_EQ(label(scene, "Lab_Progress_Resource"), c.progress);
    EXPECT_EQ(dynamic_cast<cocos2d::ui::LoadingBar*>(control(scene, "LoadingBar_Resource"))->getPercent(), c.bar);
    // The spark follows the bar's end at 8 units per percent from an offset of 23: a bar of 50
    // puts it at 423, the lowest bar of 4 at 55.
    EXPECT_FLOAT_EQ(control(scene, "Img_Spark")->getPosition().x, c.bar * 8 + 23.f);
  }
  // A table text that asks for memory prints its placeholders as they are; a long one is cut.
  outer->m_mapStringInfo[340] = "%s%n";
  scene->onResourceProgress(LMLoginSceneEx::kDownloadingStatus, 10, 5, 1, 2);
  EXPECT_EQ(label(scene, "Lab_Txt_Resource"), "%s%n");
  outer->m_mapStringInfo[340] = std::string(300, 'x') + "%d";
  scene->onResourceProgress(LMLoginSceneEx::kDownloadingStatus, 10, 5, 1, 2);
  // The cut falls at 260 characters, ahead of the %d that stands after 300, so no number appears
  // at the end.
  EXPECT_EQ(label(scene, "Lab_Txt_Resource"), std::string(260, 'x'));
  // Another status hides both panels and shows the start text.
  scene->onResourceProgress(7, 10, 5, 1, 2);
  // The panel was visible after the calls before, so this shows that the status switches it off
  // and does not merely leave it unshown.
  EXPECT_FALSE(visible(scene, "Panel_ResourceLoading"));
  EXPECT_TRUE(visible(scene, "Lab_init"));
  EXPECT_EQ(only({"hand-over"}), Log{}) << "no login while the update runs";
}

// Covers both ways out of the wait, first the update's callback and then the time-out. Time is
// given to mainLoop() as the length of a single frame, so minutes pass in one call.
TEST_F(LoginSceneTest, TheLoginStartsWhenTheUpdateEndsOrAfterFiveMinutes) {
  resources.state = 3;
  LMLoginSceneEx* scene = startLogin();
  ASSERT_NE(scene, nullptr);
  resources.receiver->downloadAllCompletedCallback();
  EXPECT_EQ(only({"hand-over"}), Log{"hand-over login"});
  // The jump goes past the whole time-out; a timer left running after the callback would start a
  // second login here.
  director()->mainLoop(LMLoginSceneEx::kResourceTimeout + 1);
  EXPECT_EQ(only({"hand-over"}), Log{"hand-over login"}) << "the time-out went with the update's end";

  runEmptyScene();
  log.clear();
  m_manager->preloadScene(LMLoginSceneEx::kSceneName);
  scene = startLogin();
  ASSERT_EQ(resources.receiver, scene);
  // One second short of the limit nothing may happen; the 1.5 seconds that follow end about half a
  // second beyond it, so the login must fall between the two calls.
  director()->mainLoop(LMLoginSceneEx::kResourceTimeout - 1);
  EXPECT_EQ(only({"hand-over"}), Log{});
  director()->mainLoop(1.5f);
  EXPECT_EQ(only({"hand-over"}), Log{"hand-over login"});
  EXPECT_EQ(resources.receiver, nullptr) << "the registration is taken back";
}

// The update's end is the scene's last word from the resource manager: the silent packages it
// downloads next report no progress over the login's waiting animation, and the manager's own
// end-of-update hook, which follows, starts no second login.
TEST_F(LoginSceneTest, TheUpdatesEndHandsTheSceneBackAndStartsOneLogin) {
  resources.state = 3;
  LMLoginSceneEx* scene = startLogin();
  ASSERT_NE(scene, nullptr);
  ASSERT_EQ(resources.receiver, scene);
  resources.receiver->downloadAllCompletedCallback();
  EXPECT_EQ(resources.receiver, nullptr) << "the registration is taken back";
  EXPECT_TRUE(visible(scene, "Panel_LoginLoading"));
  scene->downloadAllCompletedCallback();
  EXPECT_EQ(only({"hand-over", "lobby built", "local 100029"}),
            (Log{"hand-over login", "lobby built", "local 100029"}));

  // Shown again, the scene waits for and begins a login of its own.
  runEmptyScene();
  log.clear();
  scene = startLogin();
  ASSERT_EQ(resources.receiver, scene);
  resources.receiver->downloadAllCompletedCallback();
  EXPECT_EQ(only({"hand-over"}), Log{"hand-over login"});
}

TEST_F(LoginSceneTest, TheThreeConfirmationsLeadToTheLobbyATenthOfASecondLater) {
  LMLoginSceneEx* scene = startLogin();
  ASSERT_NE(scene, nullptr);
  // The settable clock moves apart from the director's frames. These 12500 milliseconds become the
  // start's duration when the third confirmation arrives, which is what getStartTime() gives
  // below.
  clock.advance(12500);
  confirm(true, false);
  // For a hand-over login this event is no confirmation: it names the scene to go to, and the
  // count stays at 2 until the newbie flag arrives.
  send(LM_EV_UI_LOGIN_END_RSP, 0, LMSceneManager::kOuterMainScene);
  EXPECT_EQ(scene->getReadyCount(), 2);
  step();
  EXPECT_EQ(runningName(), LMLoginSceneEx::kSceneName);
  send(LM_EV_LTU_RSP_NEWBIE_GUIDE_FLAG);
  EXPECT_EQ(scene->getReadyCount(), 3);
  EXPECT_EQ(scene->getStartTime(), 12500u) << "the start's duration";
  EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getUinForBugreport(), 5150u);
  step();
  EXPECT_EQ(runningName(), LMLoginSceneEx::kSceneName) << "not before a tenth of a second";
  // Together with the frames already run this passes the tenth of a second; the step after it lets
  // the director put the new scene on.
  director()->mainLoop(0.1f);
  step();
  EXPECT_EQ(runningName(), LMSceneManager::kOuterMainScene);
  // One "lobby built" for the whole way means that the lobby preloaded at the login's start is the
  // one entered, not a second one.
  EXPECT_EQ(only({"lobby"}), (Log{"lobby built", "lobby enter"}));
}

// The time-out has two outcomes, depending on whether event 4 came with a success: with it the
// missing confirmations are taken as given, without it the player does not become ready.
TEST_F(LoginSceneTest, ASuccessfulLoginWithoutTheOtherConfirmationsLeavesAfterFiftySeconds) {
  LMLoginSceneEx* scene = startLogin();
  ASSERT_NE(scene, nullptr);
  send(4, 0);
  send(LM_EV_UI_LOGIN_END_RSP, 0, LMSceneManager::kOuterMainScene);
  director()->mainLoop(LMLoginSceneEx::kLoginTimeout - 1);
  // At sixty frames a second, ten frames are about a sixth of a second, so the sum stays below the
  // limit until the 1.5 seconds below cross it.
  step(10);
  EXPECT_EQ(runningName(), LMLoginSceneEx::kSceneName);
  director()->mainLoop(1.5f);
  // Only one confirmation was sent; the time-out itself raises the count to the full 3.
  EXPECT_EQ(scene->getReadyCount(), 3);
  director()->mainLoop(0.2f);
  step();
  EXPECT_EQ(runningName(), LMSceneManager::kOuterMainScene);

  // Without a login result the time-out makes nobody ready.
  runEmptyScene();
  m_manager->preloadScene(LMLoginSceneEx::kSceneName);
  scene = startLogin();
  director()->mainLoop(LMLoginSceneEx::kLoginTimeout + 1);
  step();
  EXPECT_EQ(scene->getReadyCount(), 0);
  EXPECT_FALSE(visible(scene, "Panel_LoginLoading")) << "the waiting ends";
  EXPECT_EQ(runningName(), LMLoginSceneEx::kSceneName);
}

// The scene is kept between showings: a second login counts its own confirmations, and its
// time-out without a login result leads nowhere.
TEST_F(LoginSceneTest, TheKeptSceneShownAgainCountsTheNewLoginsConfirmationsAfresh) {
  m_manager->preloadScene(LMLoginSceneEx::kSceneName);  // kept, as the program keeps it
  LMLoginSceneEx* first = startLogin();
  ASSERT_NE(first, nullptr);
  send(4, 0);
  send(LM_EV_LTU_RSP_GET_AVATAR_LIST);
  send(LM_EV_LTU_RSP_NEWBIE_GUIDE_FLAG);
  ASSERT_EQ(first->getReadyCount(), 3);
  director()->mainLoop(0.2f);
  step();
  ASSERT_EQ(runningName(), LMSceneManager::kOuterMainScene);

  LMLoginSceneEx* again = startLogin();
  ASSERT_EQ(again, first) << "the kept scene";
  // The first showing ended with 3. Were that count or the earlier login result kept, the time-out
  // below would lead to the lobby without any answer to the new login.
  EXPECT_EQ(again->getReadyCount(), 0);
  director()->mainLoop(LMLoginSceneEx::kLoginTimeout + 1);
  step();
  EXPECT_EQ(again->getReadyCount(), 0);
  EXPECT_EQ(runningName(), LMLoginSceneEx::kSceneName) << "no login was answered";
  send(4, 0);
  send(LM_EV_LTU_RSP_GET_AVATAR_LIST);
  // Two new confirmations give exactly 2, so neither the earlier showing nor the time-out has
  // added to the count.
  EXPECT_EQ(again->getReadyCount(), 2);
}

// Each of the three events is tried as the first one in a showing of its own, since any of them
// alone has to raise the count from 0 to 3.
TEST_F(LoginSceneTest, ADeveloperLoginLeavesAtTheFirstConfirmation) {
  for (int first : {LM_EV_UI_LOGIN_END_RSP, LM_EV_LTU_RSP_GET_AVATAR_LIST, LM_EV_LTU_RSP_NEWBIE_GUIDE_FLAG}) {
    SCOPED_TRACE(first);
    runEmptyScene();
    m_manager->preloadScene(LMLoginSceneEx::kSceneName);
    LMLoginSceneEx* scene = startLogin();
    // Changed only after the start: the scene begins with the usual hand-over, and the type is
    // looked at again when a confirmation arrives.
    loginInfo()->setLoginType(E_LOGIN_TYPE_PC);
    send(first, 0, LMSceneManager::kOuterMainScene);
    EXPECT_EQ(scene->getReadyCount(), 3);
    director()->mainLoop(0.2f);
    step();
    EXPECT_NE(runningName(), LMLoginSceneEx::kSceneName);
    // Put back so that the next pass starts with the hand-over login again.
    loginInfo()->setLoginType(E_LOGIN_TYPE_LOBBY);
  }
}

TEST_F(LoginSceneTest, ReplayAndRoomEntryLeadToTheTableWhenItsLayoutIsThere) {
  m_store = std::make_unique<lmtest::OneSceneStore>(kSceneId, 26);
  LMLoginSceneEx* scene = startLogin();
  ASSERT_NE(scene, nullptr);
  send(LM_EV_LGE_LOGIN_REPLAY);
  EXPECT_EQ(only({"local 100286"}), Log{"local 100286"}) << "the logic enters the room again";
  // A result other than 0 is a refused entry, so the scene must stay; the same event with 0 leads
  // to the table just below.
  send(LM_EV_NTE_HALL_NOTIFY_ENTER_ROOM, 3);
  step();
  EXPECT_EQ(runningName(), LMLoginSceneEx::kSceneName) << "a failed entry changes nothing";
  send(LM_EV_NTE_HALL_NOTIFY_ENTER_ROOM, 0);
  step();
  EXPECT_EQ(runningName(), LMGameScene::kSceneName);

  // Without the table's package: a replay goes to the lobby, an entry only logs.
  leaveTable();
  m_program.write("Download/IncreDown.ini", "");
  // The cache has to read its key files again for the emptied list to take effect; the assertion
  // below makes sure that the layout package really counts as absent before the rest is judged.
  CWidgetCache::getInstance()->loadKeyFilesFrom(m_resources + "/");
  m_manager->preloadScene(LMLoginSceneEx::kSceneName);
  scene = startLogin();
  ASSERT_FALSE(CWidgetCache::getInstance()->isLayoutPackageReady());
  send(LM_EV_NTE_HALL_NOTIFY_ENTER_ROOM, 0);
  step();
  EXPECT_TRUE(capture.contains("Widget files not exist"));
  EXPECT_EQ(runningName(), LMLoginSceneEx::kSceneName);
  // The replay leads to the lobby only for a ready player, so all three confirmations go first.
  confirm(true, true);
  send(LM_EV_LGE_LOGIN_REPLAY, 0, LMSceneManager::kOuterMainScene);
  director()->mainLoop(0.2f);
  step();
  EXPECT_EQ(runningName(), LMSceneManager::kOuterMainScene);
}

// A held game: the lock query's answer and the room entry may come in the tenth of a second
// between the player's readiness and the step to the lobby. The table they lead to stays.
TEST_F(LoginSceneTest, ARoomEntryWhileTheStepToTheLobbyWaitsKeepsTheTable) {
  m_store = std::make_unique<lmtest::OneSceneStore>(kSceneId, 26);
  // The entry must win whether or not the lobby was already named as the next scene, hence one
  // pass with the login's end and one without.
  for (bool bLoginEnd : {false, true}) {
    SCOPED_TRACE(bLoginEnd ? "with the login's end" : "without the login's end");
    runEmptyScene();
    m_manager->preloadScene(LMLoginSceneEx::kSceneName);
    LMLoginSceneEx* scene = startLogin();
    ASSERT_NE(scene, nullptr);
    if (bLoginEnd) send(LM_EV_UI_LOGIN_END_RSP, 0, LMSceneManager::kOuterMainScene);
    confirm(true, true);
    ASSERT_EQ(scene->getReadyCount(), 3);
    // Half of the tenth of a second: the step to the lobby is already scheduled but has not run
    // when the room entry arrives.
    director()->mainLoop(0.05f);
    send(LM_EV_NTE_HALL_NOTIFY_ENTER_ROOM, 0);
    EXPECT_EQ(m_manager->getCurrentSceneName(), LMGameScene::kSceneName);
    // Now the scheduled step falls due, 0.15 seconds after readiness. It has to notice that the
    // manager's current scene is no longer the login; the log line checked below shows that it ran
    // and gave way.
    director()->mainLoop(0.1f);
    step(3);
    EXPECT_EQ(runningName(), LMGameScene::kSceneName) << "the step to the lobby came after the entry";
    EXPECT_NE(dynamic_cast<LMGameScene*>(director()->getRunningScene()), nullptr);
    EXPECT_EQ(only({"lobby enter"}), Log{});
    EXPECT_TRUE(capture.contains("[onGotoNextScene]: [[Login]] already replaced by LMGameScene"));
    leaveTable();
  }
}

TEST_F(LoginSceneTest, APunishedAccountStaysOnTheLoginScene) {
  LMLoginSceneEx* scene = startLogin();
  ASSERT_NE(scene, nullptr);
  send(4, 0);
  // Sent to the scene's own handle as a logic event, unlike send(), which goes through
  // CEventManager to its subscribers.
  LMFramework::LMEventManager::GetInstancePtr()->SendEventToHandler(LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_PUNISHED, nullptr,
                                                                    scene->getHandle(), LMFramework::LMEventHandle());
  EXPECT_FALSE(scene->mayLeave());
  EXPECT_FALSE(visible(scene, "Panel_LoginLoading"));
  EXPECT_FALSE(visible(scene, "Panel_ResourceLoading"));
  // With the result sent above these complete the three confirmations, which would lead any other
  // hand-over login to the lobby. The full second that follows is ten times the usual delay.
  send(LM_EV_LTU_RSP_GET_AVATAR_LIST);
  send(LM_EV_LTU_RSP_NEWBIE_GUIDE_FLAG);
  send(LM_EV_UI_LOGIN_END_RSP, 0, LMSceneManager::kOuterMainScene);
  director()->mainLoop(1.f);
  step();
  EXPECT_EQ(runningName(), LMLoginSceneEx::kSceneName);
}

// The file is used only because both conditions hold: no hand-over, as the login type is none, and
// the developer switch is on.
TEST_F(LoginSceneTest, TheTestersFileLogsInWithItsUinAndPassword) {
  TestKeysUnit::keys = {LMLoginSceneEx::kDeveloperSwitch};
  loginInfo()->setLoginType(E_LOGIN_TYPE_NONE);
  m_program.write(LMLoginSceneEx::kDeveloperFile, "uin=007, pw=abc\n");
  LMLoginSceneEx* scene = startLogin();
  ASSERT_NE(scene, nullptr);
  // The uin is read as a number, so 007 reaches the facade as 7, while the password is passed on
  // as text. The filter also names the hand-over to prove that only one path ran.
  EXPECT_EQ(only({"password", "hand-over"}), Log{"password login 7 abc"});
  // The type changes with the file login, and from then on the first confirmation is enough to
  // leave.
  EXPECT_EQ(loginInfo()->getLoginType(), E_LOGIN_TYPE_PC);
  EXPECT_FALSE(capture.contains("abc")) << "the password reaches no log";
  EXPECT_EQ(dialog(), nullptr);
}

TEST_F(LoginSceneTest, AMissingOrRefusedTestersFileLogsNobodyIn) {
  TestKeysUnit::keys = {LMLoginSceneEx::kDeveloperSwitch};
  loginInfo()->setLoginType(E_LOGIN_TYPE_NONE);
  LMLoginSceneEx* scene = startLogin();
  ASSERT_NE(scene, nullptr);
  step();
  EXPECT_EQ(dialogText(), "自己人，悄悄说\n兄贵，你的 uinpw.txt 呢");
  clickOk();
  EXPECT_FALSE(cocos2d::CCEGLView::sharedOpenGLView()->isEndRequested()) << "this message only informs";
  EXPECT_EQ(runningName(), LMLoginSceneEx::kSceneName);

  // One character above the limit, so the smallest length that must be refused.
  const std::string secret(DeveloperLogin::kMaxPassword + 1, 's');
  m_program.write(LMLoginSceneEx::kDeveloperFile, "uin=5, pw=" + secret + "\n");
  runEmptyScene();
  m_manager->preloadScene(LMLoginSceneEx::kSceneName);
  startLogin();
  EXPECT_EQ(only({"password"}), Log{});
  EXPECT_TRUE(capture.contains("the password is longer than allowed"));
  // Looks for just the beginning of the password, so that a log line with a shortened copy would
  // be found as well.
  EXPECT_FALSE(capture.contains(secret.substr(0, 20)));
  // A refused file must not leave the developer type behind, as that type would make a single
  // confirmation count as a complete login.
  EXPECT_EQ(loginInfo()->getLoginType(), E_LOGIN_TYPE_NONE);
}

// Each case brings up the dialog in one of two ways, by starting without a hand-over or by a
// failed result, and then presses one of its buttons with a real click through the window.
TEST_F(LoginSceneTest, NoHandOverAndNoSwitchOrAFailedLoginEndTheApplicationOnEveryButton) {
  struct Case {
    bool failedLogin;
    const char* text;
    const char* button;  // the table's name, then the scenes' own
    const char* ownButton;
  };
  // Nothing goes on behind the dialog: cancelling or closing it too ends the client.
  for (const Case& c : {Case{false, "请您从Pingo游戏大厅开启翠岭克尔牌！", "Btn_queding_tips", "Btn_QueDing_Playing"},
                        Case{true, "账号已冻结", "Btn_queding_tips", "Btn_QueDing_Playing"},
                        Case{false, "请您从Pingo游戏大厅开启翠岭克尔牌！", "Btn_quxiao_tips", "Btn_QuXiao_Playing"},
                        Case{true, "账号已冻结", "Btn_quxiao_tips", "Btn_QuXiao_Playing"},
                        Case{true, "账号已冻结", "Btn_guanbi_tips", "Btn_guanbi_tips"}}) {
    SCOPED_TRACE(std::string(c.text) + " " + c.button);
    runEmptyScene();
    m_manager->preloadScene(LMLoginSceneEx::kSceneName);
    // Type none without the developer switch brings the refusal at once; the failed login needs a
    // hand-over first, so that event 4 finds a login in progress.
    loginInfo()->setLoginType(c.failedLogin ? E_LOGIN_TYPE_LOBBY : E_LOGIN_TYPE_NONE);
    LMLoginSceneEx* scene = startLogin();
    ASSERT_NE(scene, nullptr);
    // The dialog takes the client's size (this frame's) as it shows.
    ASSERT_TRUE(lmtest::SendResizeNotice());
    if (c.failedLogin) {
      EXPECT_TRUE(visible(scene, "Panel_LoginLoading"));
      send(4, 17, c.text);
      EXPECT_FALSE(visible(scene, "Panel_LoginLoading")) << "the waiting stops";
    }
    step();
    EXPECT_EQ(dialogText(), c.text);
    // Showing the dialog must not end the client by itself; the request may come only with the
    // click.
    EXPECT_FALSE(cocos2d::CCEGLView::sharedOpenGLView()->isEndRequested());
    cocos2d::ui::Widget* button = shownControl(c.button, c.ownButton);
    ASSERT_NE(button, nullptr);
    clickOn(button);
    EXPECT_TRUE(cocos2d::CCEGLView::sharedOpenGLView()->isEndRequested());
    // The request stays with the shared view, so the next case would fail its check for no request
    // without a new one.
    freshView();
  }
}

TEST_F(LoginSceneTest, ItsTitleStripCarriesTheWindowsButtonsAndCloseAsksBeforeTheClientEnds) {
  // The question is taken from text entry 192; a wording of the test's own shows that the dialog
  // reads the table.
  LMDataManager::GetInstancePtr()->getOuterGameData()->m_mapStringInfo[192] = "Leave the game?";
  runEmptyScene();
  m_manager->preloadScene(LMLoginSceneEx::kSceneName);
  LMLoginSceneEx* scene = startLogin();
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(lmtest::SendResizeNotice());
  step();
  // The strip spans the top of the window with its buttons in the right corner, drawn inside it.
  cocos2d::ui::Widget* strip = control(scene, "Panel_title");
  ASSERT_NE(strip, nullptr);
  EXPECT_TRUE(strip->isVisible());
  // The y axis points up, so the top of the window is kHeight and the strip's upper edge has to
  // meet it.
  EXPECT_NEAR(viewinput::WorldBox(strip).getMaxY(), kHeight, 1.0f) << "the strip ends at the window's top";
  for (const char* name : {"Btn_setting", "Btn_min", "Btn_close"}) {
    SCOPED_TRACE(name);
    cocos2d::ui::Widget* button = control(scene, name);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    const cocos2d::CCRect box = viewinput::WorldBox(button);
    EXPECT_GT(box.getMinX(), kWidth / 2.0f);
    EXPECT_LE(box.getMaxX(), kWidth + 0.5f);
    EXPECT_GT(box.getMinY(), kHeight - 40.0f);
    EXPECT_LE(box.getMaxY(), kHeight + 0.5f);
  }
  // One of maximise and restore, as the window stands.
  EXPECT_NE(visible(scene, "Btn_max"), visible(scene, "Btn_normal"));

  // Closing asks first; cancelling keeps the client, confirming ends it.
  clickOn(control(scene, "Btn_close"));
  ASSERT_NE(dialog(), nullptr) << "the close button asks before the client ends";
  EXPECT_EQ(dialogText(), "Leave the game?");
  cocos2d::ui::Widget* box = dialog()->getOffspringByName("Img_tips_bg");
  ASSERT_NE(box, nullptr);
  const cocos2d::CCRect boxOnScreen = viewinput::WorldBox(box);
  // In the middle of the window below its title strip.
  EXPECT_NEAR(boxOnScreen.getMidX(), kWidth / 2, 1.0f);
  // Counted from the bottom, the middle of the area below the strip is half of what the strip
  // leaves: with a strip of 40 in a window of 600 that would be 280.
  EXPECT_NEAR(boxOnScreen.getMidY(), (kHeight - viewinput::WorldBox(strip).size.height) / 2, 1.0f);
  EXPECT_FALSE(cocos2d::CCEGLView::sharedOpenGLView()->isEndRequested());
  cocos2d::ui::Widget* cancel = dialog()->getOffspringByName("Btn_quxiao_tips");
  ASSERT_NE(cancel, nullptr);
  clickOn(cancel);
  step();
  EXPECT_EQ(dialog(), nullptr);
  EXPECT_FALSE(cocos2d::CCEGLView::sharedOpenGLView()->isEndRequested()) << "cancelling keeps the client";
  EXPECT_EQ(runningName(), LMLoginSceneEx::kSceneName);

  // Half a second on, so that the next click on the button is no double click.
  step(30);
  clickOn(control(scene, "Btn_close"));
  clickOk();
  EXPECT_TRUE(cocos2d::CCEGLView::sharedOpenGLView()->isEndRequested());
  // The view is shared beyond this test, so the one asked to end must not be left for the next.
  freshView();
}

class LoginSceneWithoutBehaviourTest : public LoginSceneTest {
protected:
  // Set in the constructor because SetUp() already reads it while the units are added; a change in
  // a test body would come too late.
  LoginSceneWithoutBehaviourTest() { m_bLoginUnit = false; }
};

TEST_F(LoginSceneWithoutBehaviourTest, AHandOverWaitsForTheLaunchersLogin) {
  LMLoginSceneEx* scene = startLogin();
  ASSERT_NE(scene, nullptr);
  step();
  // With the login type set to lobby, the lack of a login unit is no reason to send the user away;
  // the dialog is for a start without any hand-over.
  EXPECT_EQ(dialog(), nullptr) << "no refusal";
  EXPECT_TRUE(visible(scene, "Panel_LoginLoading"));
  EXPECT_EQ(label(scene, "Label_wenzi"), "");
  confirm(true, true);
  director()->mainLoop(0.2f);
  step();
  EXPECT_EQ(runningName(), LMSceneManager::kOuterMainScene);
}

TEST_F(LoginSceneTest, StartDurationsFillNineSlotsPerUser) {
  // One round more than there are slots, so that the last finds them all taken.
  for (int start = 1; start <= LMLoginSceneEx::kStartSlots + 1; ++start) {
    runEmptyScene();
    m_manager->preloadScene(LMLoginSceneEx::kSceneName);
    startLogin();
    // The extra 999 milliseconds show that the stored value is cut to whole seconds: round 3 lasts
    // 3999 and must be kept as 3, not 4.
    clock.advance(static_cast<uint64_t>(start) * 1000 + 999);
    confirm(true, true);
    director()->mainLoop(0.2f);
    step();
  }
  LMConfigDataBase* times = startTimes();
  ASSERT_NE(times, nullptr);
  for (int i = 1; i <= LMLoginSceneEx::kStartSlots; ++i)
    EXPECT_EQ(times->getIntValue("LoadTime", "Last_" + std::to_string(i), false, 0), i) << i;
  // The earlier slots are also unchanged by the check above, so a full list neither grows nor
  // starts over.
  EXPECT_EQ(times->getString("LoadTime", "Last_10", false), "") << "the tenth start writes nothing";
}

// A start is measured once: a developer login is ready at each confirmation, and the waiting
// time-out of a punished account (which stays) checks readiness again; neither measures the
// start anew nor fills a further slot.
TEST_F(LoginSceneTest, AStartIsRecordedOnceWhateverFollowsItsReadiness) {
  for (bool bDeveloper : {true, false}) {
    SCOPED_TRACE(bDeveloper ? "developer login" : "punished hand-over");
    runEmptyScene();
    m_manager->preloadScene(LMLoginSceneEx::kSceneName);
    LMLoginSceneEx* scene = startLogin();
    ASSERT_NE(scene, nullptr);
    // Both passes write to the same user's file, so the second start must land in slot 2. Its
    // duration differs as well, 6000 against 3000 milliseconds, which keeps the two entries apart.
    const int slot = bDeveloper ? 1 : 2;
    clock.advance(static_cast<uint64_t>(slot) * 3000);
    if (bDeveloper) {
      loginInfo()->setLoginType(E_LOGIN_TYPE_PC);
      send(LM_EV_LTU_RSP_GET_AVATAR_LIST);
      // Readiness was reached one event earlier. If the next confirmation measured again, the
      // duration would come out as 7000 instead of 3000.
      clock.advance(4000);
      send(LM_EV_LTU_RSP_NEWBIE_GUIDE_FLAG);
      send(LM_EV_UI_LOGIN_END_RSP, 0, LMSceneManager::kOuterMainScene);
    } else {
      send(4, 0);
      LMFramework::LMEventManager::GetInstancePtr()->SendEventToHandler(
          LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_PUNISHED, nullptr, scene->getHandle(), LMFramework::LMEventHandle());
      send(LM_EV_LTU_RSP_GET_AVATAR_LIST);
      send(LM_EV_LTU_RSP_NEWBIE_GUIDE_FLAG);
      // Two clocks are moved: this one would lengthen a second measurement by a minute, and the
      // long frame after it sets off the login time-out that checks readiness again.
      clock.advance(60000);
      director()->mainLoop(LMLoginSceneEx::kLoginTimeout + 1);
    }
    EXPECT_EQ(scene->getStartTime(), static_cast<uint64_t>(slot) * 3000) << "the start's own duration";
    director()->mainLoop(0.2f);
    step();
    loginInfo()->setLoginType(E_LOGIN_TYPE_LOBBY);
    LMConfigDataBase* times = startTimes();
    ASSERT_NE(times, nullptr);
    EXPECT_EQ(times->getIntValue("LoadTime", "Last_" + std::to_string(slot), false, 0), slot * 3);
    // The slot after this start's own must still be empty; a second recording of the same start
    // would have filled it.
    EXPECT_EQ(times->getString("LoadTime", "Last_" + std::to_string(slot + 1), false), "") << "one slot per start";
  }
}

}  // namespace
}  // namespace gamescenetest
