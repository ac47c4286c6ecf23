// The chat area, the bubbles and the marquee drawn in a real window on the tests' own X server:
// a few lines in the history, a bubble at each seat, the phrase picker open and a notice
// resting in the strip. LM_WINDOW_SHOTS=<folder> keeps the frame as table_chat.png.
#include <gtest/gtest.h>

#include <memory>

#include "Data/Sub/Marquee/MarqueeDataManager.h"
#include "Display/InGameMain/TableChatFixture.h"
#include "engine/core/window/SdlWindow.h"
#include "support/WindowFrame.h"

namespace {

class TableChatWindowTest : public tablechat::TableChatFixture {
protected:
  TableChatWindowTest() { m_bWindowed = true; }
  void TearDown() override {
    LMMarqueeDataManager::getInstance()->reset();
    TableChatFixture::TearDown();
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
  const windowtest::Frame frame(m_window.get(), "table_chat.png");
  for (int chair = 0; chair < 3; ++chair) {
    cocos2d::ui::Widget* shown = bubble->getBubble(chair);
    ASSERT_TRUE(shown->isVisible()) << chair;
    EXPECT_TRUE(frame.drawnOverCloth(shown)) << "the bubble of chair " << chair;
  }
  cocos2d::ui::Widget* picker = talk("Panel_quickchat_playing");
  ASSERT_TRUE(picker->isVisible());
  EXPECT_NE(frame.colourAt(picker->convertToWorldSpace(cocos2d::CCPoint(160, 110))), frame.cloth());
  EXPECT_TRUE(control("Pnl_Marquee")->isVisible());
}

}  // namespace
