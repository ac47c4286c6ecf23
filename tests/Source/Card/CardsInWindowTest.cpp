// A hand drawn in a real window on the tests' own X server, from the generated card sheet: the
// faces stand in their overlapping row, a selected card is lifted above the others, and the
// table shows between and around them; a marked card glows gold about its edge. LM_WINDOW_SHOTS=
// <folder> keeps the frames as card_hand.png and card_hand_marked.png.
#include "CardFixture.h"
#include "engine/core/tree/CCScene.h"
#include "engine/window/WindowFixture.h"

namespace enginetest {
namespace {

class CardsInWindowTest : public WindowFixture {
protected:
  // A hand of the cards (shape, number) from the generated sheet in an overlapping row at (10, 40)
  // of an empty scene.
  template <size_t N>
  cocos2d::ui::LMCardPanel* hand(const int (&cards)[N][2]) {
    cardtest::copyCardSheet(m_dir.path());
    cocos2d::ui::LMCardWidget::resetLoadedSheet();
    m_scene = runEmptyScene();
    cocos2d::ui::LMCardPanel* panel = cocos2d::ui::LMCardPanel::create();
    panel->setCardTemplateType(2);
    panel->ignoreContentAdaptWithSize(false);
    panel->setSize(cocos2d::CCSize(300, 140));
    panel->setAnchorPoint(cocos2d::CCPointZero);
    panel->setPosition(cocos2d::CCPoint(10, 40));
    panel->setCardDeltaWidth(28);
    m_scene->addChild(panel);
    CardSet set;
    for (const auto& c : cards) set.AddCard(static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]));
    panel->addCardSet(&set, false, true);
    return panel;
  }
  cocos2d::CCScene* m_scene = nullptr;
};

TEST_F(CardsInWindowTest, AHandWithALiftedCardIsDrawnFromTheSheet) {
  const int cards[][2] = {{1, 1}, {2, 5}, {3, 10}, {4, 11}, {1, 12}, {2, 13}, {0, 14}, {0, 15}};
  cocos2d::ui::LMCardPanel* panel = hand(cards);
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
  m_scene->removeAllChildren();
}

// A marked card wears its halo: a gold glow along its edge that fades within a few points, the
// face inside left as it is; the unmarked card beside it has no glow.
TEST_F(CardsInWindowTest, AMarkedCardGlowsGoldAlongItsEdgeOnly) {
  const int cards[][2] = {{1, 3}, {2, 5}, {3, 9}};
  cocos2d::ui::LMCardPanel* panel = hand(cards);
  panel->markCardsByNumber({5});
  step(3);
  drawFrame();
  keepShot("card_hand_marked");
  auto gold = [](const Rgba& c) { return c.r > 200 && c.g > 150 && c.g < 240 && c.b < 150; };
  const struct {
    int index;
    bool marked;
  } kCases[] = {{0, false}, {1, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.index);
    cocos2d::ui::LMCardWidget* card = panel->getCardAt(c.index);
    const float left = 10 + card->getPositionX() - 36, middle = 40 + card->getPositionY();
    EXPECT_EQ(gold(pixelAt(left + 1, middle)), c.marked) << "on the card's left edge";
    const Rgba inside = pixelAt(left + 14, middle);
    EXPECT_GT(inside.r + inside.g + inside.b, 3 * 235) << "the face inside its edge as it is";
  }
  m_scene->removeAllChildren();
}

}  // namespace
}  // namespace enginetest
