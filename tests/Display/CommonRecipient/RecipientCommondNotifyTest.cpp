// The server's command notices as a player meets them: the login behaviour turns each command
// of kinds 100 to 102 into a queued notice and raises 100436; the scene's notice panel shows one
// tips dialog at a time in arrival order (notices that came before the scene are shown when it
// enters), and closing a dialog shows the next one; closing a kind-100 or kind-101 notice ends
// the program.
#include "Display/CommonRecipient/RecipientCommondNotify.h"

#include <gtest/gtest.h>

#include <cstring>

#include "CarePanelsWorld.h"
#include "GameLogic/Logic/BehaviorLogin.h"
#include "engine/core/director/CCEGLView.h"
#include "gen/sdk/NotifyClientExeCmd/NotifyClientExeCmdMsgPara.h"

namespace carepanels {
namespace {

class CommondNotifyTest : public CareFixture {
protected:
  void TearDown() override {
    LMDataManager::GetInstancePtr()->m_vecClientCommandParams.clear();
    CareFixture::TearDown();
  }
  // The directory server's command as the SDK hands it to the login behaviour.
  void command(int kind, const char* text) {
    NotifyClientExeCmd::CNotifyClientExeCommond message;
    message.iFirstLvlCmd = kind;
    NotifyClientExeCmd::TReLoginSpecInfo& info = message.stValue.stReLoginSpecInfo;
    info.bErrMsgCodeFormat = 0;
    info.nErrMsgLen = static_cast<int16_t>(std::strlen(text));
    std::memcpy(info.szErrMsg, text, std::strlen(text) + 1);
    m_login.OnNotifyClientCommand(0, &message);
    frames(40);
  }
  void enterWithNotices() {
    enterPanels([this] {
      m_notify = new CRecipientCommondNotify();
      return std::vector<NDisplay::CRecipient*>{m_notify};
    });
    frames(40);
  }
  static cocos2d::ui::LMTipsDialog* current() {
    return dynamic_cast<cocos2d::ui::LMTipsDialog*>(LMDialogManager::getInstance()->getCurrentDialog());
  }
  static std::string shownText() {
    cocos2d::ui::LMTipsDialog* dialog = current();
    return dialog ? popuptest::LabelText(FindIn(dialog->getRootWidget(), "Label_neir_tips")) : "<no dialog>";
  }
  void press(const char* name) {
    cocos2d::ui::LMTipsDialog* dialog = current();
    ASSERT_NE(dialog, nullptr);
    clickOn(FindIn(dialog->getRootWidget(), name));
    frames(40);
  }
  static size_t queued() { return LMDataManager::GetInstancePtr()->m_vecClientCommandParams.size(); }
  static bool quitting() { return cocos2d::CCEGLView::sharedOpenGLView()->isEndRequested(); }

  NLogic::CBehaviorLogin m_login;
  CRecipientCommondNotify* m_notify = nullptr;
};

TEST_F(CommondNotifyTest, NoticesFromBeforeTheSceneAreShownOneAfterTheOtherWithoutQuitting) {
  command(102, "first warning");
  command(102, "second warning");
  ASSERT_EQ(queued(), 2u);
  enterWithNotices();
  ASSERT_NE(current(), nullptr);
  EXPECT_EQ(current()->getLayoutFile(), CRecipientCommondNotify::kNoticeLayout);
  EXPECT_EQ(current()->getDialogId(), 102);
  EXPECT_EQ(current()->getOwner(), scene()->getWidget());
  EXPECT_EQ(shownText(), "first warning");
  EXPECT_TRUE(LMDialogManager::getInstance()->getWaitingQueue().empty()) << "one notice at a time";
  press("Btn_queding_tips");
  EXPECT_EQ(shownText(), "second warning");
  EXPECT_EQ(queued(), 1u);
  press("Btn_quxiao_tips");
  EXPECT_EQ(current(), nullptr);
  EXPECT_EQ(queued(), 0u);
  EXPECT_FALSE(quitting());
}

// Notices arriving while one is up wait for it; each is shown once, in order, and closing
// removes the notice that was shown.
TEST_F(CommondNotifyTest, NoticesArrivingWhileOneIsUpWaitTheirTurn) {
  enterWithNotices();
  EXPECT_EQ(current(), nullptr);
  command(102, "one");
  command(102, "two");
  command(102, "three");
  EXPECT_TRUE(LMDialogManager::getInstance()->getWaitingQueue().empty());
  Lines shown;
  while (current() && shown.size() < 5) {
    shown.push_back(shownText());
    press("Btn_guanbi_tips");
  }
  EXPECT_EQ(shown, (Lines{"one", "two", "three"}));
  EXPECT_EQ(queued(), 0u);
  EXPECT_FALSE(quitting());
}

struct QuitCase {
  int kind;
  const char* button;
  const char* layout;
};

class CommondNotifyQuit : public CommondNotifyTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(CommondNotifyQuit, EveryButtonOfAQuittingNoticeEndsTheProgram) {
  const QuitCase& c = GetParam();
  enterWithNotices();
  command(c.kind, "your account is used elsewhere");
  ASSERT_NE(current(), nullptr);
  EXPECT_EQ(current()->getLayoutFile(), c.layout);
  EXPECT_EQ(shownText(), "your account is used elsewhere");
  EXPECT_FALSE(quitting());
  press(c.button);
  EXPECT_TRUE(quitting());
  EXPECT_EQ(queued(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CommondNotifyQuit,
                         ::testing::Values(QuitCase{100, "Btn_queding_tips", CRecipientCommondNotify::kNoticeLayout},
                                           QuitCase{100, "Btn_quxiao_tips", CRecipientCommondNotify::kNoticeLayout},
                                           QuitCase{100, "Btn_guanbi_tips", CRecipientCommondNotify::kNoticeLayout},
                                           QuitCase{101, "Btn_queding_tips", CRecipientCommondNotify::kQuitLayout},
                                           QuitCase{101, "Btn_guanbi_tips", CRecipientCommondNotify::kQuitLayout}));

// A notice left open when the scene goes stays queued and comes up again in the next scene.
TEST_F(CommondNotifyTest, ANoticeStillOpenWhenTheSceneGoesComesBackInTheNext) {
  enterWithNotices();
  command(102, "kept");
  ASSERT_EQ(shownText(), "kept");
  leavePanels();
  EXPECT_EQ(queued(), 1u);
  enterWithNotices();
  EXPECT_EQ(shownText(), "kept");
  press("Btn_queding_tips");
  EXPECT_EQ(queued(), 0u);
}

}  // namespace
}  // namespace carepanels
