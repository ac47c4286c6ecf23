// A hand drawn in a real window on the tests' own X server, from the generated card sheet: the
// faces stand in their overlapping row, a selected card is lifted above the others, and the
// table shows between and around them. LM_WINDOW_SHOTS=<folder> keeps the frame as
// card_hand.png.
#include "CardFixture.h"
#include "engine/core/tree/CCScene.h"
#include "engine/window/WindowFixture.h"

namespace enginetest {
namespace {

using CardsInWindowTest = WindowFixture;

TEST_F(CardsInWindowTest, AHandWithALiftedCardIsDrawnFromTheSheet) {
  cardtest::copyCardSheet(m_dir.path());
  cocos2d::ui::LMCardWidget::resetLoadedSheet();
  cocos2d::CCScene* scene = runEmptyScene();
  cocos2d::ui::LMCardPanel* panel = cocos2d::ui::LMCardPanel::create();
  panel->setCardTemplateType(2);
  panel->ignoreContentAdaptWithSize(false);
  panel->setSize(cocos2d::CCSize(300, 140));
  panel->setAnchorPoint(cocos2d::CCPointZero);
  panel->setPosition(cocos2d::CCPoint(10, 40));
  panel->setCardDeltaWidth(28);
  scene->addChild(panel);
  CardSet set;
  const int cards[][2] = {{1, 1}, {2, 5}, {3, 10}, {4, 11}, {1, 12}, {2, 13}, {0, 14}, {0, 15}};
  for (const auto& c : cards) set.AddCard(static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]));
  panel->addCardSet(&set, false, true);
  panel->setShowCornerMark(true);
  panel->getCardAt(3)->setSelected(true);
  step(3);
  drawFrame();
  keepShot("card_hand");
  cocos2d::ui::LMCardWidget* first = panel->getCardAt(0);
  cocos2d::ui::LMCardWidget* lifted = panel->getCardAt(3);
  const float faceLeft = 10 + first->getPositionX() - 36;
  // The first card's uncovered strip shows its face, not the table.
  const Rgba face = pixelAt(faceLeft + 3, 40 + first->getPositionY());
  EXPECT_GT(face.r + face.g + face.b, 3 * 150) << "a light card face";
  // Above the row only the lifted card is drawn.
  const float aboveRow = 40 + first->getPositionY() + 47 + 10;
  EXPECT_TRUE(colourNear(pixelAt(10 + first->getPositionX(), aboveRow), Rgba{0, 0, 0, 255}));
  const Rgba top = pixelAt(10 + lifted->getPositionX() + 20, aboveRow);
  EXPECT_GT(top.r + top.g + top.b, 3 * 150) << "the lifted card stands 20 higher";
  // Beside the row the table shows.
  EXPECT_TRUE(colourNear(pixelAt(5, 60), Rgba{0, 0, 0, 255}));
  scene->removeAllChildren();
}

}  // namespace
}  // namespace enginetest
