// The play panel drawn in a real window on the tests' own X server: the own turn on the shipped
// layout with two cards lifted, the play buttons and the own clock in its last seconds; the other
// seats' plays as the table shows them, with a card-count warning (a lamp lit at the seat), a
// pass and a tip; the time-out notice clear of the table's logo and caption.
// LM_WINDOW_SHOTS=<folder> keeps the frames as table_play.png, table_turns.png,
// table_time_out.png and table_time_out_wide.png.
#include <gtest/gtest.h>

#include "Display/InGameMain/RecipientGive.h"
#include "Display/InGameMain/RecipientInGameNewbieTipsNormal.h"
#include "Display/Logic/ResizeManager.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/window/SdlWindow.h"
#include "peers/TableMessages.h"
#include "support/ClassicHand.h"
#include "support/DrawnBoxes.h"
#include "support/ScreenGeometry.h"
#include "support/WindowFrame.h"
#include "support/TableScreen.h"

namespace {

class RecipientGiveWindowTest : public tablescreen::TableScreenFixture {
protected:
  RecipientGiveWindowTest() { m_bWindowed = true; }
  void SetUp() override {
    TableScreenFixture::SetUp();
    panels = [this](NDisplay::CProvider* provider, GameSceneMode) {
      panel = new NDisplay::CRecipientGive();
      panel->setProvider(provider);
      provider->addRecipient(panel);
      auto* tips = new NDisplay::CRecipientInGameNewbieTipsNormal();
      tips->init(provider);
      provider->addRecipient(tips);
    };
  }
  NDisplay::CRecipientGive* panel = nullptr;
};

TEST_F(RecipientGiveWindowTest, TheOwnTurnShowsLiftedCardsButtonsAndTheClock) {
  runEmptyScene();
  ASSERT_NE(sitDown(0), nullptr);
  dealOwnHand({3, 16, 4, 5, 18, 7, 8, 9, 10, 11, 12, 13, 1});
  ownTurn(false);
  panel->showGiveCardsPanel(NDisplay::CRecipientGive::kPanelPlay, true);
  CSingClockGroup::getInstance()->showSelfClock(panel->getCurrentButtonsImage(), 15, nullptr, nullptr, true);
  clickCard(2);
  clickCard(3);
  steps(10.5f);  // five seconds left: the alarm runs
  step(2);
  ASSERT_EQ(handPanel()->getSelectCardSize(), 2);
  const windowtest::Frame frame(m_window.get(), "table_play.png");
  ASSERT_EQ(frame.width(), static_cast<int>(kWidth));
  cocos2d::ui::Widget* play = panel->getCurrentButtonsImage()->getChildByName("Btn_chupai");
  ASSERT_NE(play, nullptr);
  EXPECT_NE(frame.colourAt(play->convertToWorldSpaceAR(cocos2d::CCPoint(0, 0))), frame.cloth())
      << "the play button is drawn";
  cocos2d::ui::LMCardWidget* lifted = handPanel()->getCardAt(2);
  cocos2d::ui::LMCardWidget* resting = handPanel()->getCardAt(1);
  EXPECT_GT(lifted->convertToWorldSpace(cocos2d::CCPoint(0, 0)).y,
            resting->convertToWorldSpace(cocos2d::CCPoint(0, 0)).y)
      << "the selected cards stand higher";
}

TEST_F(RecipientGiveWindowTest, OtherSeatsPlaysAWarningAPassAndATipAreDrawn) {
  runEmptyScene();
  ASSERT_NE(sitDown(0), nullptr);
  dealOwnHand({3, 16, 4, 5, 18, 7, 8, 9, 10, 11, 12, 13, 1});
  CCardManager* cards = LMDataManager::GetInstancePtr()->getCardManager();
  *cards->GetHandCount(1) = 17;
  *cards->GetHandCount(2) = 4;
  // The right seat passes, the left seat plays a pair down to two cards.
  ASSERT_TRUE(kit->injectTableMsg(peers::tablemsg::Pass(1, 2)));
  step();
  kit->pump();
  ASSERT_TRUE(kit->injectTableMsg(peers::tablemsg::Notice(2, 0, {9, 22}, 3, 9)));
  step();
  kit->pump();
  LMFramework::LMEventParamBase tip;
  tip.strParam1 = "压过这对牌，或者不出";
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_SHOW_INGAME_NEWBIE_TIPS, &tip);
  steps(0.3f);
  auto* given = dynamic_cast<cocos2d::ui::LMCardPanel*>(control("Panel_leftGive_card"));
  ASSERT_NE(given, nullptr);
  ASSERT_EQ(given->getCardChildrenCount(), 2);
  ASSERT_TRUE(control("Panel_RightTips_playing", "Img_buchu")->isVisible());
  ASSERT_NE(control("Panel_qingduTips7"), nullptr);
  const windowtest::Frame frame(m_window.get(), "table_turns.png");
  ASSERT_EQ(frame.width(), static_cast<int>(kWidth));
  EXPECT_TRUE(frame.drawnOverCloth(given->getCardAt(0))) << "the left seat's pair is drawn";
  cocos2d::ui::Widget* pass = control("Panel_RightTips_playing", "Img_buchu");
  EXPECT_NE(frame.colourAt(pass->convertToWorldSpaceAR(cocos2d::CCPoint(0, 0))), frame.cloth())
      << "the right seat's pass mark is drawn";
  // The left seat's warning is a lamp lit about its warning point, not a light over its cards.
  cocos2d::ui::Widget* lamp = control("Panel_leftTips_playing", "Panel_jingbao_guadian");
  ASSERT_TRUE(lamp && lamp->isVisible());
  constexpr int kAmber = 0xffc800;
  EXPECT_GT(frame.countNear(lamp, kAmber, 48, 8.f), 10) << "the lamp is lit";
  // A lit lamp, filled: its middle glows (amber to white), where a ring would leave the seat.
  const int middle = frame.colourAt(lamp, 0.5f, 0.5f);
  EXPECT_TRUE((middle >> 16 & 0xff) > 200 && (middle >> 8 & 0xff) > 150)
      << std::hex << middle << ": the lamp's middle is lit";
  EXPECT_EQ(frame.countNear(given, kAmber, 48), 0) << "no warning light over the played cards";
}

// The logic's notice of a timed-out turn (the first of three allowed) stands clear of the table's
// logo and its caption, in the tests' window and in a wide one.
TEST_F(RecipientGiveWindowTest, TheTimeOutNoticeLeavesTheTableLogoInSight) {
  runEmptyScene();
  ASSERT_NE(sitDown(0), nullptr);
  dealOwnHand({3, 16, 4, 5, 18, 7, 8, 9, 10, 11, 12, 13, 1});
  LMFramework::LMEventParamBase timedOut;
  timedOut.nParam1 = 3;
  timedOut.nParam2 = 1;
  timedOut.nParam3 = 3;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LOCAL_UI_TIPS, &timedOut);
  step();
  cocos2d::ui::Widget* notice = control("Img_TimeOut");
  ASSERT_TRUE(notice->isVisible());
  const struct {
    float width, height;
    const char* shot;
  } kFrames[] = {{800, 600, "table_time_out.png"}, {1280, 720, "table_time_out_wide.png"}};
  for (const auto& f : kFrames) {
    SCOPED_TRACE(f.shot);
    cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(f.width, f.height);
    NDisplay::CResizeManager::getInstance()->EventProc(LM_EV_TP_CLIENT_INNER, LM_EV_LOCAL_UI_RESIZE, nullptr, {});
    steps(0.5f);
    ASSERT_TRUE(notice->isVisible()) << "shown for three seconds";
    const windowtest::Frame frame(m_window.get(), f.shot);
    EXPECT_TRUE(frame.drawnOverCloth(notice));
    const cocos2d::CCRect box = drawnboxes::OwnBox(notice);
    for (const char* name : {"Img_DeskLogo", "Label_ccDifen"}) {
      const cocos2d::CCRect plate = drawnboxes::OwnBox(control(name));
      EXPECT_FALSE(drawnboxes::Overlap(box, plate))
          << "the notice " << drawnboxes::Describe(box) << " over '" << name << "' " << drawnboxes::Describe(plate);
    }
    EXPECT_EQ(screengeometry::WhyNotSeen(director()->getRunningScene(), {"您已经超时1次", "如果超时3次将托管出牌"}),
              (std::vector<std::string>{"", ""}));
  }
}

}  // namespace
