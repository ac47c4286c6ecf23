// The bottom bar drawn in a real window on the tests' own X server, at the real normal table with
// every panel of the mode: the own beans and multiple, the round's buttons after the first play,
// the multiple's breakdown under the pointer and the card counter in use at the right edge, clear
// of the chat's open history and, with the history folded by its button, of the chat's buttons.
// LM_WINDOW_SHOTS=<folder> keeps the frames as table_bottom_bar.png, table_bottom_bar_wide.png,
// table_bottom_bar_1280x720.png and table_bottom_bar_folded.png.
#include <gtest/gtest.h>

#include "BottomBarFixture.h"
#include "Display/Logic/ResizeManager.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/label/CCLabelAtlas.h"
#include "engine/core/label/CCLabelBMFont.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelBMFont.h"
#include "support/DrawnBoxes.h"
#include "support/ScreenGeometry.h"
#include "support/WindowFrame.h"

namespace {

class RecipientBottomBarWindowTest : public bottombar::BottomBarFixture {
protected:
  RecipientBottomBarWindowTest() { m_bWindowed = true; }
};

TEST_F(RecipientBottomBarWindowTest, BarButtonsBreakdownAndCounterAreDrawn) {
  realTable = true;
  LMPlayerData* self = store()->GetPlayerDataByViewChair(0);
  self->m_n64Bean = 8888;
  self->m_n64Multi = 12;
  runEmptyScene();
  ASSERT_NE(seated(), nullptr);
  cocos2d::ui::Widget* barRoot = control("Panel_body_1")->getChildByName("Panel_BottomBar_Normal");
  ASSERT_NE(barRoot, nullptr);
  auto in = [&](const char* name) { return barRoot->getOffspringByName(name); };
  send(LM_EV_UI_GAMEMSG_FIRST_GIVE);
  send(LM_EV_UI_GAMEMSG_MULTY_CHANGE_BOTTOM_BAR);
  counterIsAnItem();
  ST_ITEM used;
  used.iItemID = static_cast<int32_t>(kCounter);
  store()->getRoundData()->m_vecInGameUseItemList = {used};
  windowEvent(LM_EV_TP_UI_EVENT, LM_EV_UI_LOCAL_USE_ITEM);

  // The window's size reaches the table as the program sends it (at the scene's entry and at
  // every change of the frame); the bar follows each size, the counter each frame after it.
  const struct {
    float width, height;
    const char* shot;
  } kFrames[] = {{800, 600, "table_bottom_bar.png"},
                 {1200, 700, "table_bottom_bar_wide.png"},
                 {1280, 720, "table_bottom_bar_1280x720.png"}};
  // The counter's counts and the chat's parts that must stay clear of it.
  auto counterBox = [&] { return drawnboxes::OwnBox(counter()->getChildByName("Img_jipaiqi_bg")); };
  auto clearOf = [&](const char* name) -> ::testing::AssertionResult {
    const cocos2d::CCRect part = drawnboxes::OwnBox(in(name)), box = counterBox();
    if (!drawnboxes::Overlap(part, box)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the counter " << drawnboxes::Describe(box) << " over '" << name << "' "
                                         << drawnboxes::Describe(part);
  };
  const std::vector<std::string> kCounted = {"大王", "小王", "快捷", "发送"};
  for (const auto& f : kFrames) {
    SCOPED_TRACE(f.shot);
    cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(f.width, f.height);
    NDisplay::CResizeManager::getInstance()->EventProc(LM_EV_TP_CLIENT_INNER, LM_EV_LOCAL_UI_RESIZE, nullptr, {});
    moveAway();
    moveOnto(in("Panel_requ_beizhu"));
    steps(0.5f);
    const windowtest::Frame frame(m_window.get(), f.shot);

    cocos2d::ui::Widget* container = in("Pnl_Container");
    EXPECT_FLOAT_EQ(container->getSize().width, NDisplay::CResizeManager::getInstance()->getBodySize().width);
    EXPECT_FLOAT_EQ(in("Pnl_ContainerCenter")->getSize().width, container->getSize().width - 600);
    for (const char* name : {"Btn_tuoguan_playing", "Btn_shanglun_playing", "Btn_paixu_playing", "Btn_jipaiqi_playing",
                             "Panel_doukuang_playing", "Panel_beikuang_playing"})
      EXPECT_TRUE(frame.drawnOverCloth(in(name))) << name;
    // The buttons end at the window's right edge.
    cocos2d::ui::Widget* buttons = in("Panel_button");
    const cocos2d::CCPoint right = buttons->convertToWorldSpace(cocos2d::CCPoint(buttons->getSize().width, 0));
    EXPECT_NEAR(right.x, director()->getWinSize().width, 1.f);
    ASSERT_TRUE(in("Panel_JBXQ_playing")->isVisible());
    EXPECT_TRUE(frame.drawnOverCloth(in("Img_XQdi_playing"))) << "the breakdown";
    cocos2d::ui::Widget* counterPanel = counter();
    ASSERT_TRUE(counterPanel->isVisible());
    const cocos2d::CCSize size = counterPanel->getSize();
    const cocos2d::CCPoint corner = counterPanel->convertToWorldSpace(cocos2d::CCPoint(size.width, 0));
    EXPECT_NEAR(corner.x, director()->getWinSize().width, 1.f) << "the counter ends at the right edge";
    EXPECT_TRUE(frame.drawnOverCloth(counterPanel->getChildByName("Img_jipaiqi_bg"))) << "the counter";
    ASSERT_TRUE(in("Panel_liaotianneirong_playing")->isVisible()) << "the chat's history is open";
    for (const char* part : {"Panel_liaotianneirong_playing", "Btn_kuaijieyu_playing", "Btn_shuru_playing"})
      EXPECT_TRUE(clearOf(part));
    EXPECT_EQ(screengeometry::WhyNotSeen(director()->getRunningScene(), kCounted),
              std::vector<std::string>(kCounted.size()));
    // The bean count and the multiple in their bitmap fonts' colours (gold, orange).
    auto* multiple = dynamic_cast<cocos2d::ui::LabelBMFont*>(in("LabelBMFont_beishu"));
    auto* beans = dynamic_cast<cocos2d::ui::LabelBMFont*>(in("LabelBMFont_douzi"));
    ASSERT_TRUE(multiple && beans && multiple->getVirtualRenderer() && beans->getVirtualRenderer());
    EXPECT_EQ(multiple->getStringValue(), "12");
    EXPECT_EQ(beans->getStringValue(), "8888");
    EXPECT_EQ(screengeometry::WhyNotSeen(director()->getRunningScene(), {"8888", "12"}),
              (std::vector<std::string>{"", ""}));
    EXPECT_GT(frame.countNear(beans->getVirtualRenderer(), 0xffd65a), 20) << "the beans are drawn";
    EXPECT_GT(frame.countNear(multiple->getVirtualRenderer(), 0xffaa3c), 20) << "the multiple is drawn";
  }
  // Folded, the history gives its place to the counter, which comes down there, still above the
  // chat's buttons; unfolded, it goes back above the history.
  moveAway();
  clickOn(in("CBtn_UnFold"));
  steps(0.5f);
  ASSERT_FALSE(in("Panel_liaotianneirong_playing")->isVisible()) << "the history is folded";
  const windowtest::Frame folded(m_window.get(), "table_bottom_bar_folded.png");
  EXPECT_TRUE(folded.drawnOverCloth(counter()->getChildByName("Img_jipaiqi_bg")));
  // Its counts are drawn, in their white digits on the counter's dark ground.
  auto* count = dynamic_cast<cocos2d::ui::LabelAtlas*>(counter()->getOffspringByName("Atl_Num_3"));
  ASSERT_TRUE(count && count->getVirtualRenderer());
  EXPECT_GT(folded.countNear(count->getVirtualRenderer(), 0xffffff, 12), 10) << "the count of the threes";
  for (const char* part : {"Btn_kuaijieyu_playing", "Btn_biaoqing_playing", "Btn_shuru_playing", "CBtn_fold"})
    EXPECT_TRUE(clearOf(part));
  const cocos2d::CCRect history = drawnboxes::OwnBox(in("Panel_liaotianneirong_playing"));
  EXPECT_LE(counterBox().getMaxY(), history.getMaxY()) << "the counter came down into the history's place";
  EXPECT_EQ(screengeometry::WhyNotSeen(director()->getRunningScene(), kCounted),
            std::vector<std::string>(kCounted.size()));
  clickOn(in("CBtn_fold"));
  steps(0.5f);
  ASSERT_TRUE(in("Panel_liaotianneirong_playing")->isVisible());
  EXPECT_TRUE(clearOf("Panel_liaotianneirong_playing"));
}

}  // namespace
