// The deal and bidding panels drawn in a real window on the tests' own X server: the deal half
// way with the show-cards offer at x3 and the left seat's open hand, then the own call buttons
// with the right seat's refusal and the own clock. LM_WINDOW_SHOTS=<folder> keeps the frames as
// table_deal_offer.png and table_bidding.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "RoundPanelsFixture.h"
#include "Source/Card/CardPanel.h"
#include "Source/Card/CardWidget.h"
#include "engine/core/window/SdlWindow.h"

namespace {

class RoundPanelsWindowTest : public roundpanels::RoundPanelsFixture {
protected:
  RoundPanelsWindowTest() { m_bWindowed = true; }
  // The drawn colour at a window point (y up).
  static int colourAt(const std::vector<unsigned char>& frame, int width, int height, const cocos2d::CCPoint& at) {
    const int px = static_cast<int>(at.x), py = height - 1 - static_cast<int>(at.y);
    const unsigned char* p = &frame[(static_cast<size_t>(py) * width + px) * 4];
    return p[0] * 65536 + p[1] * 256 + p[2];
  }
  // The frame now, kept under the name when shots are asked for; true when the widget's middle
  // is drawn in another colour than the empty cloth.
  bool drawnOverCloth(cocos2d::ui::Widget* widget, const char* shot) {
    const cocos2d::CCSize size = widget->getSize();
    return drawnOverCloth(widget->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)), shot);
  }
  // The same for a window point (y up).
  bool drawnOverCloth(const cocos2d::CCPoint& middle, const char* shot) {
    step(2);
    int width = 0, height = 0;
    const std::vector<unsigned char> frame = m_window->readFrame(&width, &height);
    EXPECT_EQ(width, static_cast<int>(kWidth));
    const char* dir = std::getenv("LM_WINDOW_SHOTS");
    if (dir && *dir) {
      EXPECT_TRUE(m_window->saveLastFrame(std::string(dir) + "/" + shot));
    }
    const int cloth = colourAt(frame, width, height, cocos2d::CCPoint(20, 330));
    EXPECT_TRUE(middle.x >= 0 && middle.x < width && middle.y >= 0 && middle.y < height) << "in the window";
    return middle.x >= 0 && middle.x < width && middle.y >= 0 && middle.y < height &&
           colourAt(frame, width, height, middle) != cloth;
  }
};

TEST_F(RoundPanelsWindowTest, TheDealOfferAndTheCallButtonsAreDrawn) {
  runEmptyScene();
  ASSERT_NE(sitDown(0), nullptr);
  injectDeal();
  steps(0.2f * 9);
  GameSvr::TableMsg share = msgOf(9);
  share.stBody.stShare.bShareChair = 2;
  share.stBody.stShare.chShareType = 4;
  share.stBody.stShare.nCardNum = 6;
  const uint8_t codes[6] = {3, 16, 29, 42, 5, 6};
  std::copy(codes, codes + 6, share.stBody.stShare.acCards);
  inject(share);
  EXPECT_TRUE(drawnOverCloth(control("Img_Mingpai4", "Btn_mingpai"), "table_deal_offer.png"));
  // The open hand: the middle of its last card (the panel reaches past the cards it holds).
  auto* open = dynamic_cast<cocos2d::ui::LMCardPanel*>(control("Panel_leftMing_card"));
  ASSERT_NE(open, nullptr);
  ASSERT_EQ(open->getCardChildrenCount(), 6);
  cocos2d::CCNode* last = open->getCardAt(5);
  ASSERT_NE(last, nullptr);
  const cocos2d::CCSize face = last->getContentSize();
  EXPECT_TRUE(drawnOverCloth(last->convertToWorldSpace(cocos2d::CCPoint(face.width / 2, face.height / 2)),
                             "table_deal_offer.png"))
      << "the open hand";

  steps(2.f);  // the deal ends
  injectOrder(-1, 1, 0);
  injectOrder(1, 0, -1);
  steps(3.f);
  ASSERT_TRUE(shown("Panel_button_playing", "Img_BtnJiaodizhu"));
  EXPECT_TRUE(drawnOverCloth(control("Img_BtnJiaodizhu", "Btn_jiaodizhu"), "table_bidding.png"));
  EXPECT_TRUE(drawnOverCloth(control("Panel_RightTips_playing", "Img_bujiao"), "table_bidding.png"));
}

}  // namespace
