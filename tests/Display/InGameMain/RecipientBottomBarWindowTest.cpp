// The bottom bar drawn in a real window on the tests' own X server, at the real normal table with
// every panel of the mode: the own beans and multiple, the round's buttons after the first play,
// the multiple's breakdown under the pointer and the card counter in use at the right edge.
// LM_WINDOW_SHOTS=<folder> keeps the frame as table_bottom_bar.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "BottomBarFixture.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/window/SdlWindow.h"

namespace {

class RecipientBottomBarWindowTest : public bottombar::BottomBarFixture {
protected:
  RecipientBottomBarWindowTest() { m_bWindowed = true; }
  // The drawn colour at a point of the table (world units, y up), as the view maps it.
  static int pixelAt(const std::vector<unsigned char>& frame, int width, int height, const cocos2d::CCPoint& at) {
    const cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
    const cocos2d::CCRect& port = view->getViewPortRect();
    const int px = static_cast<int>(port.origin.x + at.x * view->getScaleX());
    const int py = height - 1 - static_cast<int>(port.origin.y + at.y * view->getScaleY());
    const unsigned char* p = &frame[(static_cast<size_t>(py) * width + px) * 4];
    return p[0] * 65536 + p[1] * 256 + p[2];
  }
  static cocos2d::CCPoint middleOf(cocos2d::ui::Widget* widget) {
    const cocos2d::CCSize size = widget->getSize();
    return widget->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
  }
};

TEST_F(RecipientBottomBarWindowTest, BarButtonsBreakdownAndCounterAreDrawn) {
  realTable = true;
  LMPlayerData* self = store()->GetPlayerDataByViewChair(0);
  self->m_n64Bean = 123456;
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
  moveOnto(in("Panel_requ_beizhu"));
  steps(0.5f);
  int width = 0, height = 0;
  const std::vector<unsigned char> frame = m_window->readFrame(&width, &height);
  const char* dir = std::getenv("LM_WINDOW_SHOTS");
  if (dir && *dir) {
    EXPECT_TRUE(m_window->saveLastFrame(std::string(dir) + "/table_bottom_bar.png"));
  }

  const int cloth = pixelAt(frame, width, height, cocos2d::CCPoint(20, 330));
  for (const char* name : {"Btn_paixu_playing", "Panel_doukuang_playing", "Panel_beikuang_playing"})
    EXPECT_NE(pixelAt(frame, width, height, middleOf(in(name))), cloth) << name << " is drawn";
  ASSERT_TRUE(in("Panel_JBXQ_playing")->isVisible());
  EXPECT_NE(pixelAt(frame, width, height, middleOf(in("Img_XQdi_playing"))), cloth) << "the breakdown is drawn";
  cocos2d::ui::Widget* counterPanel = counter();
  ASSERT_TRUE(counterPanel->isVisible());
  const cocos2d::CCSize size = counterPanel->getSize();
  const cocos2d::CCPoint corner = counterPanel->convertToWorldSpace(cocos2d::CCPoint(size.width, 0));
  EXPECT_NEAR(corner.x, director()->getWinSize().width, 1.f) << "the counter ends at the right edge";
  EXPECT_NE(pixelAt(frame, width, height, middleOf(counterPanel)), cloth) << "the counter is drawn";
  auto* multiple = dynamic_cast<cocos2d::ui::LabelBMFont*>(in("LabelBMFont_beishu"));
  ASSERT_NE(multiple, nullptr);
  EXPECT_EQ(multiple->getStringValue(), "12");
}

}  // namespace
