// The chat area, the bubbles and the marquee drawn in a real window on the tests' own X server:
// a few lines in the history, a bubble at each seat, the phrase picker open and a notice
// resting in the strip. LM_WINDOW_SHOTS=<folder> keeps the frame as table_chat.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "Data/Sub/Marquee/MarqueeDataManager.h"
#include "Display/InGameMain/TableChatFixture.h"
#include "Source/GUI/RichLabel.h"
#include "engine/core/window/SdlWindow.h"
#include "support/ScreenGeometry.h"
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
  notice->strContent = "<font color='#ffe070' size='14'>今晚经典场豆子翻倍</font>";
  notice->vecSceneFlag = {10002};
  notices->m_vecMarqueeItem.push_back(std::move(notice));
  notices->m_nSpeed = 400;
  runEmptyScene();
  ASSERT_NE(atTable(), nullptr);
  notify(101, 3, kHello);
  notify(102, 1, 0, textChat(10002, "<b>好</b> 牌！\n打得漂亮"));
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
  // The fed message is seen in the history and its bubble: inside its line and the window, under
  // no other text, control or picture.
  for (const std::string& why : screengeometry::WhyNotSeen(director()->getRunningScene(), {"牌！", "打得漂亮"}))
    EXPECT_EQ(why, "");
}

// Every label a line of the history shows, with its box in the window.
void CollectLabels(cocos2d::CCNode* node, std::vector<cocos2d::CCRect>* boxes) {
  cocos2d::CCArray* children = node->getChildren();
  for (unsigned i = 0; children && i < children->count(); ++i) {
    auto* child = dynamic_cast<cocos2d::CCNode*>(children->objectAtIndex(i));
    if (!child || !child->isVisible()) continue;
    if (dynamic_cast<cocos2d::ui::RichLabel*>(child)) {
      const cocos2d::CCSize size = child->getContentSize();
      const cocos2d::CCPoint a = child->convertToWorldSpace(cocos2d::CCPointZero);
      const cocos2d::CCPoint b = child->convertToWorldSpace(cocos2d::CCPoint(size.width, size.height));
      boxes->push_back(
          cocos2d::CCRect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)));
    }
    CollectLabels(child, boxes);
  }
}

TEST_F(TableChatWindowTest, LongMessagesWrapInsideTheHistoryBox) {
  runEmptyScene();
  ASSERT_NE(atTable(), nullptr);
  // The history shows unfolded.
  if (talk("CBtn_fold")->isVisible()) clickOn(talk("CBtn_fold"));
  const std::string words = kLongPhrase;
  const std::string unbroken = "Aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
  std::string wide;
  for (int i = 0; i < 30; ++i) wide += "快";
  for (const std::string& text : {words, unbroken, wide}) notify(102, 1, 0, textChat(10002, text));
  steps(0.5f);
  const windowtest::Frame frame(m_window.get(), "table_chat_long.png");
  cocos2d::ui::Widget* box = talk("ListView_chat");
  ASSERT_NE(box, nullptr);
  const cocos2d::CCPoint origin = box->convertToWorldSpace(cocos2d::CCPointZero);
  const float right = box->convertToWorldSpace(cocos2d::CCPoint(box->getSize().width, 0)).x;
  cocos2d::ui::CustomListView* list = chat->getHistoryList();
  ASSERT_NE(list, nullptr);
  // The table's welcome line first, then the three messages, each on more than one row.
  ASSERT_EQ(4u, list->getItems()->count());
  for (unsigned i = 0; i < list->getItems()->count(); ++i) {
    std::vector<cocos2d::CCRect> labels;
    CollectLabels(list->getItem(i), &labels);
    ASSERT_FALSE(labels.empty()) << "line " << i;
    float lowest = 1e9f, highest = -1e9f, tallest = 0.f;
    for (const cocos2d::CCRect& label : labels) {
      EXPECT_GE(label.getMinX(), origin.x - 0.5f) << "line " << i;
      EXPECT_LE(label.getMaxX(), right + 0.5f) << "line " << i;
      lowest = std::min(lowest, label.getMinY());
      highest = std::max(highest, label.getMaxY());
      tallest = std::max(tallest, label.size.height);
    }
    if (i > 0) {
      EXPECT_GT(highest - lowest, 1.5f * tallest) << "line " << i << " wraps";
    }
  }
}

}  // namespace
