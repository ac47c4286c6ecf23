// The deal and bidding panels drawn in a real window on the tests' own X server: the deal half
// way with the show-cards offer at x3 and the left seat's open hand, then the own call buttons
// with the right seat's refusal and the own clock; in a room that counts the show-cards multiple,
// the offer's multiple inside its button. LM_WINDOW_SHOTS=<folder> keeps the frames as
// table_deal_offer.png, table_bidding.png and table_deal_offer_multiple.png.
#include <gtest/gtest.h>

#include "Data/Sub/InGameUserData.h"
#include "RoundPanelsFixture.h"
#include "Source/Card/CardPanel.h"
#include "Source/Card/CardWidget.h"
#include "engine/core/window/SdlWindow.h"
#include "support/ScreenGeometry.h"
#include "support/WindowFrame.h"

namespace {

class RoundPanelsWindowTest : public roundpanels::RoundPanelsFixture {
protected:
  RoundPanelsWindowTest() { m_bWindowed = true; }
  // The frame two frames from now, kept under the name when shots are asked for.
  windowtest::Frame frameNow(const char* shot) {
    step(2);
    return windowtest::Frame(m_window.get(), shot);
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
  EXPECT_TRUE(frameNow("table_deal_offer.png").drawnOverCloth(control("Img_Mingpai4", "Btn_mingpai")));
  // The open hand: the middle of its last card (the panel reaches past the cards it holds).
  auto* open = dynamic_cast<cocos2d::ui::LMCardPanel*>(control("Panel_leftMing_card"));
  ASSERT_NE(open, nullptr);
  ASSERT_EQ(open->getCardChildrenCount(), 6);
  cocos2d::CCNode* last = open->getCardAt(5);
  ASSERT_NE(last, nullptr);
  EXPECT_TRUE(frameNow("table_deal_offer.png").drawnOverCloth(last)) << "the open hand";

  steps(2.f);  // the deal ends
  injectOrder(-1, 1, 0);
  injectOrder(1, 0, -1);
  steps(3.f);
  ASSERT_TRUE(shown("Panel_button_playing", "Img_BtnJiaodizhu"));
  const windowtest::Frame bidding = frameNow("table_bidding.png");
  EXPECT_TRUE(bidding.drawnOverCloth(control("Img_BtnJiaodizhu", "Btn_jiaodizhu")));
  // The bid buttons' words are seen, and the deal's show-cards offer is gone: no "明牌" beside them.
  EXPECT_EQ(screengeometry::WhyNotSeen(director()->getRunningScene(), {"叫地主", "不叫", "明牌"}),
            (std::vector<std::string>{"", "", "no visible text says \"明牌\""}));
  cocos2d::ui::Widget* refusal = control("Panel_RightTips_playing", "Img_bujiao");
  EXPECT_TRUE(bidding.drawnOverCloth(refusal));
  // The seat's tip says what the seat did: its words are drawn in white over the mark.
  EXPECT_GT(bidding.countNear(refusal, 0xffffff, 40), 20) << "the refusal's words";
}

// Where the room counts the multiple, the deal's offer shows it inside its button, beside its word.
TEST_F(RoundPanelsWindowTest, TheDealOffersMultipleStandsInsideItsButton) {
  store()->getInGameUserData()->setMultiType(0);
  runEmptyScene();
  ASSERT_NE(sitDown(0), nullptr);
  injectDeal();
  steps(0.2f * 9);
  cocos2d::ui::Widget* offer = control("Img_Mingpai4", "Btn_mingpai");
  ASSERT_NE(offer, nullptr);
  EXPECT_TRUE(frameNow("table_deal_offer_multiple.png").drawnOverCloth(offer));
  cocos2d::ui::Widget* multiple = offer->getChildByName("CLab_MingMulti");
  ASSERT_TRUE(multiple && multiple->isVisible());
  EXPECT_EQ(screengeometry::WhyNotBesideTitle(director()->getRunningScene(), multiple), "");
}

}  // namespace
