// The chat area, the bubbles and the marquee drawn in a real window on the tests' own X server:
// a few lines in the history, a bubble at each seat, the phrase picker open and a notice
// resting in the strip. LM_WINDOW_SHOTS=<folder> keeps the frame as table_chat.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Data/Sub/Marquee/MarqueeDataManager.h"
#include "Display/InGameMain/TableChatFixture.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/window/SdlWindow.h"

namespace {

class TableChatWindowTest : public tablechat::TableChatFixture {
protected:
  TableChatWindowTest() { m_bWindowed = true; }
  void TearDown() override {
    LMMarqueeDataManager::getInstance()->reset();
    TableChatFixture::TearDown();
  }
  // The drawn colour at a point of the table (design units, y up), as the view maps it.
  static int pixel(const std::vector<unsigned char>& frame, int width, int height, const cocos2d::CCPoint& at) {
    const cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
    const cocos2d::CCRect& port = view->getViewPortRect();
    const int px = static_cast<int>(port.origin.x + at.x * view->getScaleX());
    const int py = height - 1 - static_cast<int>(port.origin.y + at.y * view->getScaleY());
    const unsigned char* p = &frame[(static_cast<size_t>(py) * width + px) * 4];
    return p[0] * 65536 + p[1] * 256 + p[2];
  }
};

TEST_F(TableChatWindowTest, HistoryBubblesPickerAndNoticeAreDrawn) {
  LMMarqueeDataManager* notices = LMMarqueeDataManager::getInstance();
  notices->reset();
  auto notice = std::make_unique<MarqueeData>();
  notice->strContent = "<font color='#ffe070' size='14'>Double beans tonight at the classic tables</font>";
  notice->vecSceneFlag = {10002};
  notices->m_vecMarqueeItem.push_back(std::move(notice));
  notices->m_nSpeed = 400;
  runEmptyScene();
  ASSERT_NE(atTable(), nullptr);
  notify(101, 3, kHello);
  notify(102, 1, 0, textChat(10002, "<b>nice</b> hand!\nwell played"));
  notify(103, 7, kSmile);
  steps(0.3f);
  clickOn(talk("Btn_kuaijieyu_playing"));
  steps(1.f);
  int width = 0, height = 0;
  const std::vector<unsigned char> frame = m_window->readFrame(&width, &height);
  const char* dir = std::getenv("LM_WINDOW_SHOTS");
  if (dir && *dir) {
    EXPECT_TRUE(m_window->saveLastFrame(std::string(dir) + "/table_chat.png"));
  }

  const int cloth = pixel(frame, width, height, cocos2d::CCPoint(20, 330));
  for (int chair = 0; chair < 3; ++chair) {
    cocos2d::ui::Widget* shown = bubble->getBubble(chair);
    ASSERT_TRUE(shown->isVisible()) << chair;
    const cocos2d::CCSize size = shown->getSize();
    EXPECT_NE(
        pixel(frame, width, height, shown->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2))),
        cloth)
        << "the bubble of chair " << chair << " is drawn";
  }
  cocos2d::ui::Widget* picker = talk("Panel_quickchat_playing");
  ASSERT_TRUE(picker->isVisible());
  EXPECT_NE(pixel(frame, width, height, picker->convertToWorldSpace(cocos2d::CCPoint(160, 110))), cloth);
  EXPECT_TRUE(control("Pnl_Marquee")->isVisible());
}

}  // namespace
