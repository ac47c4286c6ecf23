// The wild-card panel drawn in a real window on the tests' own X server: a one-wild table with
// the wild card's last turn under its caption, and the list of three readings with the first
// highlighted beside its countdown. LM_WINDOW_SHOTS=<folder> keeps the frames as
// table_wild_reveal.png and table_wild_choice.png.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "BottomCardsFixture.h"
#include "Display/InGameMain/RecipientChooseWild.h"
#include "engine/core/window/SdlWindow.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "support/WindowFrame.h"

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
  const windowtest::Frame reveal(m_window.get(), "table_wild_reveal.png");
  EXPECT_NE(reveal.colourAt(card, 0.5f, 0.25f), reveal.cloth()) << "the wild card is drawn";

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
  const windowtest::Frame choice(m_window.get(), "table_wild_choice.png");
  ASSERT_EQ(choose->getCardTypeItems().size(), 3u);
  auto* first =
      dynamic_cast<cocos2d::ui::LMCardPanel*>(choose->getCardTypeItems()[0]->getChildByName("CardPanel_cardtype_0"));
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->getCardChildrenCount(), 5);
  EXPECT_TRUE(choice.drawnOverCloth(first->getCardAt(0))) << "the first reading's cards are drawn";
}

}  // namespace
