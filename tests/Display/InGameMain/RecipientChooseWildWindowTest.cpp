// The wild-card panel drawn in a real window on the tests' own X server: a one-wild table with
// the wild card's last turn under its caption, and the list of three readings with the first
// highlighted beside its countdown. LM_WINDOW_SHOTS=<folder> keeps the frames as
// table_wild_reveal.png and table_wild_choice.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BottomCardsFixture.h"
#include "Display/InGameMain/RecipientChooseWild.h"
#include "engine/core/window/SdlWindow.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"

namespace {

class RecipientChooseWildWindowTest : public bottomcards::BottomCardsFixture {
protected:
  RecipientChooseWildWindowTest() { m_bWindowed = true; }
  void makePanels(NDisplay::CProvider* provider, GameSceneMode mode) override {
    BottomCardsFixture::makePanels(provider, mode);
    choose = new NDisplay::CRecipientChooseWild();
    choose->init(provider);
    provider->addRecipient(choose);
  }
  void TearDown() override {
    LMDataManager::GetInstancePtr()->getCardManager()->giveReadings().clear();
    BottomCardsFixture::TearDown();
  }
  // The frame's colour at a window point (y up), and the frame kept when asked for.
  std::vector<unsigned char> shoot(const char* name, int* width, int* height) {
    std::vector<unsigned char> frame = m_window->readFrame(width, height);
    const char* dir = std::getenv("LM_WINDOW_SHOTS");
    if (dir && *dir) {
      EXPECT_TRUE(m_window->saveLastFrame(std::string(dir) + "/" + name));
    }
    return frame;
  }
  static int colourAt(const std::vector<unsigned char>& frame, int width, int height, const cocos2d::CCPoint& at) {
    const int px = static_cast<int>(at.x), py = height - 1 - static_cast<int>(at.y);
    const unsigned char* p = &frame[(static_cast<size_t>(py) * width + px) * 4];
    return p[0] * 65536 + p[1] * 256 + p[2];
  }
  NDisplay::CRecipientChooseWild* choose = nullptr;  // owned by the scene
};

TEST_F(RecipientChooseWildWindowTest, TheRevealAndTheListOfReadingsAreDrawn) {
  runEmptyScene();
  ASSERT_NE(sitDown(bottomcards::kOneWild), nullptr);
  injectDeal();
  injectWild(9, 0);
  steps(1.6f);
  cocos2d::ui::LMCardWidget* card = choose->getFlipCard();
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(card->isLaizi());
  int width = 0, height = 0;
  std::vector<unsigned char> frame = shoot("table_wild_reveal.png", &width, &height);
  const int cloth = colourAt(frame, width, height, cocos2d::CCPoint(20, 330));
  const cocos2d::CCSize size = card->getContentSize();
  EXPECT_NE(
      colourAt(frame, width, height, card->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 4))),
      cloth)
      << "the wild card is drawn";

  // Three readings of a straight with the wild nine standing in.
  auto& readings = LMDataManager::GetInstancePtr()->getCardManager()->giveReadings();
  for (const std::vector<uint8_t>& codes : {std::vector<uint8_t>{3, 4, 5, 6, 7}, std::vector<uint8_t>{4, 5, 6, 7, 8},
                                            std::vector<uint8_t>{5, 6, 7, 8, 9}}) {
    readings.push_back(std::make_unique<CardSet>());
    readings.back()->AddCardsByCode(codes.data(), static_cast<int>(codes.size()));
  }
  LMFramework::LMEventParamBase hide;
  CEventManager::GetInstancePtr()->SendEvent(100269, &hide);
  LMFramework::LMEventParamBase ask;
  ask.nParam1 = 9;
  CEventManager::GetInstancePtr()->SendEvent(100272, &ask);
  step(2);
  frame = shoot("table_wild_choice.png", &width, &height);
  ASSERT_EQ(choose->getCardTypeItems().size(), 3u);
  auto* first =
      dynamic_cast<cocos2d::ui::LMCardPanel*>(choose->getCardTypeItems()[0]->getChildByName("CardPanel_cardtype_0"));
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->getCardChildrenCount(), 5);
  cocos2d::ui::LMCardWidget* three = first->getCardAt(0);
  const cocos2d::CCSize face = three->getContentSize();
  EXPECT_NE(
      colourAt(frame, width, height, three->convertToWorldSpace(cocos2d::CCPoint(face.width / 2, face.height / 2))),
      cloth)
      << "the first reading's cards are drawn";
}

}  // namespace
