// The rank list's send-heart button on a fixture layout read by the real reader, fed by the real
// mail data and server-time keeper, its count-down driven by the run loop on the settable clock.
#include <gtest/gtest.h>

#include <memory>

#include "Data/Sub/MailData.h"
#include "Data/Sub/PlayerData.h"
#include "LobbyPiecesFixture.h"
#include "Source/Scene/RankListSendHeartUIController.h"
#include "engine/ui/Label.h"

using cocos2d::ui::Widget;

namespace {

constexpr uint32_t kUin = 4242;

// Each test follows one path: make() builds a controller over three widgets of the loaded layout,
// sent() saves a send record in the mail data, the controller hears of it through the send-info
// listener, and shown() and m_label tell what it did. advance() then moves the clock in
// milliseconds to drive the count-down.
class RankListSendHeartTest : public scenetest::LobbyPiecesFixture {
protected:
  void SetUp() override {
    LobbyPiecesFixture::SetUp();
    lmtest::LayoutBuilder layout(800, 600);
    auto& root = layout.root("Layout", "Panel_item").size(400, 60);
    root.child("Button", "Btn_SendHeart_Ranking").size(60, 30).pos(300, 10);
    root.child("Layout", "Panel_yisong").size(100, 30).pos(280, 10).child("Label", "Label_songDou").size(80, 20);
    root.child("Layout", "Panel_lazy").size(60, 30).pos(200, 10);
    m_root = load(layout);
    ASSERT_NE(m_root, nullptr);
    m_send = m_root->getChildByName("Btn_SendHeart_Ranking");
    m_sent = m_root->getChildByName("Panel_yisong");
    m_lazy = m_root->getChildByName("Panel_lazy");
    m_label = dynamic_cast<cocos2d::ui::Label*>(m_sent->getChildByName("Label_songDou"));
    // Touch starts disabled so that a later isTouchEnabled() being true can only be the
    // controller's doing.
    m_send->setTouchEnabled(false);
    m_lazy->setVisible(false);  // left alone by a controller without it
  }
  void TearDown() override {
    // The controller must go while the mail data and the run loop of the base fixture are still
    // up, because its destruction takes away its listener there and its timer. Left to the
    // member's own destructor, that would happen after TearDown.
    m_ctrl.reset();
    LobbyPiecesFixture::TearDown();
  }
  void make(int kind = LMRankListSendHeartUIController::kSendKindHeart, bool withLazy = false) {
    m_ctrl = std::make_unique<LMRankListSendHeartUIController>(m_send, m_sent, withLazy ? m_lazy : nullptr, kind, kUin);
  }
  LMMailData* mail() { return store()->getMailData(); }
  int serverNow() { return LMServersTime::getInstance()->calcCurServersTime(); }
  // The time is in server seconds. Two values are special: 0 stands for no send, and 0xFFFFFFFF
  // for a send made right now.
  void sent(int kind, uint32_t when) { mail()->SaveSendInfo(kind, MailMessageSendInfo{kUin, when}); }
  // Which widgets show: "s" send, "c" count-down, "l" lazy player, "-" each hidden.
  std::string shown() const {
    // A running count-down reads "-c-", for example, and a player who sees none of the widgets
    // reads "---".
    return std::string(m_send->isVisible() ? "s" : "-") + (m_sent->isVisible() ? "c" : "-") +
           (m_lazy->isVisible() ? "l" : "-");
  }

  Widget* m_root = nullptr;
  Widget* m_send = nullptr;
  Widget* m_sent = nullptr;
  Widget* m_lazy = nullptr;
  cocos2d::ui::Label* m_label = nullptr;
  std::unique_ptr<LMRankListSendHeartUIController> m_ctrl;
};

TEST_F(RankListSendHeartTest, NoSendShowsTheSendButtonAndRunsNoTimer) {
  // Shown beforehand, so that the last "-" below proves the controller hid it.
  m_lazy->setVisible(true);
  make(LMRankListSendHeartUIController::kSendKindHeart, true);
  EXPECT_EQ(shown(), "s--") << "only the send widget at the start";
  sent(LMRankListSendHeartUIController::kSendKindHeart, 0);
  EXPECT_EQ(shown(), "s--");
  EXPECT_EQ(m_ctrl->getTimerId(), 0u);
  EXPECT_TRUE(m_send->isTouchEnabled());
}

TEST_F(RankListSendHeartTest, ASendStartsACountDownOfTheRestOfTheCoolDownTickingEachSecond) {
  mail()->m_nCoolDownTime_Heart = 3600;
  make();
  // 10 of the 3600 seconds are used up, so 3590 remain, which is 59 minutes 50 seconds.
  sent(LMRankListSendHeartUIController::kSendKindHeart, serverNow() - 10);
  EXPECT_EQ(shown(), "-c-");
  EXPECT_EQ(m_label->getStringValue(), "00:59:50");
  EXPECT_NE(m_ctrl->getTimerId(), 0u);
  // 900 ms is short of a full second, so the text stays; the next 100 ms complete it and bring the
  // tick.
  advance(900);
  EXPECT_EQ(m_label->getStringValue(), "00:59:50");
  advance(100);
  EXPECT_EQ(m_label->getStringValue(), "00:59:49");
  advance(5000);
  EXPECT_EQ(m_label->getStringValue(), "00:59:44");
}

TEST_F(RankListSendHeartTest, AtZeroTheTimerGoesAndTheSendButtonComesBackTouchable) {
  // Each kind has its own cool-down field, so the bean's is set here and the controller is made
  // for the same kind.
  mail()->m_nCoolDownTime_Bean = 3;
  make(LMRankListSendHeartUIController::kSendKindBean);
  sent(LMRankListSendHeartUIController::kSendKindBean, serverNow());
  EXPECT_EQ(m_label->getStringValue(), "00:00:03");
  EXPECT_FALSE(m_send->isTouchEnabled());
  advance(2000);
  EXPECT_EQ(m_label->getStringValue(), "00:00:01");
  advance(1000);
  EXPECT_EQ(shown(), "s--");
  EXPECT_TRUE(m_send->isTouchEnabled());
  EXPECT_EQ(m_ctrl->getTimerId(), 0u);
  // Running the timers once more and counting them shows that the timer has left the run loop,
  // beyond the controller's id being 0.
  NOVA::LMRunLoop::GetInstance()->RunTimers();
  EXPECT_EQ(NOVA::LMRunLoop::GetInstance()->TimerCount(), 0u);
}

TEST_F(RankListSendHeartTest, TheLabelCountsHoursBeyondTwoDigitsAndMinusOneMeansNow) {
  struct Case {
    uint32_t coolDown;
    int64_t sentAgo;  // -1: the stored "now"
    const char* text;
  } cases[] = {
      {400000, 0, "111:06:40"},
      {86400, -1, "24:00:00"},
      {70, 5, "00:01:05"},
  };
  make();
  // One controller takes all the cases, so each new send has to replace the count-down still
  // running from the one before. The hours are not cut to two digits: 400000 s is 111 h (399600 s)
  // and 400 s, hence 111:06:40.
  for (const Case& c : cases) {
    mail()->m_nCoolDownTime_Heart = c.coolDown;
    sent(LMRankListSendHeartUIController::kSendKindHeart,
         c.sentAgo < 0 ? 0xFFFFFFFFu : static_cast<uint32_t>(serverNow() - c.sentAgo));
    EXPECT_EQ(m_label->getStringValue(), c.text) << c.coolDown;
  }
  // A send time cleared while counting ends the count-down.
  sent(LMRankListSendHeartUIController::kSendKindHeart, 0);
  EXPECT_EQ(shown(), "s--");
  EXPECT_EQ(m_ctrl->getTimerId(), 0u);
}

TEST_F(RankListSendHeartTest, TheRestIsTakenFromTheServerClockAndCountedOnTheLocalOne) {
  // The server is 1000 s ahead of the PC.
  LMServersTime::getInstance()->setServersTime(static_cast<int>(m_clock.WallMs() / 1000) + 1000);
  mail()->m_nCoolDownTime_Heart = 3600;
  make();
  // The send lies 990 s ahead of the PC's clock. Measured by that clock the rest would be 3600 +
  // 990 = 4590 s, or 01:16:30; the server's clock gives 3590 s.
  sent(LMRankListSendHeartUIController::kSendKindHeart, serverNow() - 10);
  EXPECT_EQ(m_label->getStringValue(), "00:59:50");
  // A kind without cool-down never counts.
  auto other = std::make_unique<LMRankListSendHeartUIController>(m_lazy, m_sent, nullptr, 2, kUin + 1);
  // This controller has m_lazy as its send widget, so m_lazy being visible below means its send
  // button is showing. Its kind and player differ from those of m_ctrl.
  mail()->SaveSendInfo(2, MailMessageSendInfo{kUin + 1, static_cast<uint32_t>(serverNow())});
  EXPECT_EQ(other->getTimerId(), 0u);
  EXPECT_TRUE(m_lazy->isVisible());
}

TEST_F(RankListSendHeartTest, ALazyPlayerShowsTheLazyWidgetAndAPunishedPlayerSeesNothing) {
  mail()->m_nCoolDownTime_Heart = 3600;
  mail()->SaveLazyPlayerInfo({kUin});
  make(LMRankListSendHeartUIController::kSendKindHeart, true);
  // The cool-down has 3590 s left, yet the lazy widget takes the place of the count-down and no
  // timer starts.
  sent(LMRankListSendHeartUIController::kSendKindHeart, serverNow() - 10);
  EXPECT_EQ(shown(), "--l");
  EXPECT_EQ(m_ctrl->getTimerId(), 0u);

  // The lazy mark is cleared first, so that the hidden widgets below come from the punishment
  // alone. Both cases are tried: without a send the button would show, with a recent one the
  // count-down would.
  mail()->ResetLazyPlayerInfo();
  store()->GetSelfPlayer()->m_shPunishType = 7;
  sent(LMRankListSendHeartUIController::kSendKindHeart, 0);
  EXPECT_EQ(shown(), "---");
  sent(LMRankListSendHeartUIController::kSendKindHeart, serverNow() - 10);
  EXPECT_EQ(shown(), "---");
}

TEST_F(RankListSendHeartTest, DestructionTakesTheListenerAndTheTimerAway) {
  mail()->m_nCoolDownTime_Heart = 3600;
  make();
  sent(LMRankListSendHeartUIController::kSendKindHeart, serverNow() - 10);
  ASSERT_NE(m_ctrl->getTimerId(), 0u);
  m_ctrl.reset();
  // The listener map is keyed by kind and player together; an entry left behind would point to a
  // deleted controller.
  EXPECT_EQ(mail()->m_mapSendInfoListener.count(LMMailData::SendInfoKey(1, kUin)), 0u);
  advance(2000);  // no tick reaches the deleted controller
  // A fresh send after the destruction must start no new timer either.
  sent(LMRankListSendHeartUIController::kSendKindHeart, serverNow());
  EXPECT_EQ(NOVA::LMRunLoop::GetInstance()->TimerCount(), 0u);
}

}  // namespace
