// The card panel as the table uses it: read from a layout with its custom properties, cards laid
// out in rows, selected by clicks and drags through the window, removed and marked.
#include <gtest/gtest.h>

#include "CardFixture.h"
#include "Data/Source/CardWild.h"
#include "Display/Logic/DisplayServices.h"
#include "engine/core/director/CCTouchDispatcher.h"
#include "support/LogCapture.h"

namespace cardtest {
namespace {

using cocos2d::ui::LMCardPanel;
using cocos2d::ui::LMCardWidget;

// The helpers report hand positions from the live panel on each call, so a test can compare them
// halfway through a gesture as well as after it. Most expected positions follow from one sum: a
// template 1 card is 86 wide and 114 high, so in a row starting at `left` with spacing 30, card i
// has its centre at left + 43 + 30 * i.
class CardPanelTest : public CardFixture {
protected:
  std::vector<int> selected(LMCardPanel* panel) {
    std::vector<int> out;
    for (int i = 0; i < panel->getCardChildrenCount(); ++i)
      if (panel->getCardAt(i)->isSelected()) out.push_back(i);
    return out;
  }
  // The cards whose drag mask shows.
  static std::vector<int> maskedCards(LMCardPanel* panel) {
    std::vector<int> out;
    for (int i = 0; i < panel->getCardChildrenCount(); ++i) {
      // The null test comes first because a card may hand back no mask sprite; such a card counts
      // as unmasked, the same as one whose mask is hidden.
      cocos2d::CCSprite* mask = panel->getCardAt(i)->getElement(LMCardWidget::kDragMask);
      if (mask && mask->isVisible()) out.push_back(i);
    }
    return out;
  }
  // Gives the first parameter of each selection event in order of arrival, so comparing the whole
  // list checks both the number of events and what each carried. An event without the expected
  // parameter type shows up as -1.
  std::vector<int> selectionEvents() {
    std::vector<int> out;
    for (const HeardEvent& e : m_events.of(LM_EV_UI_USER_SELECT_CARD_CHANGE)) out.push_back(e.nParam1);
    return out;
  }
  LMCardPanel* touchablePanel(int cards, PanelSpec spec = PanelSpec()) {
    LMCardPanel* panel = loadPanel(spec);
    // A panel read from the layout starts out untouchable, so the switch has to be turned on
    // before any click can select a card.
    panel->setCardsTouchable(true);
    CardSet set = hand(cards);
    panel->addCardSet(&set, false, true);
    // Whatever the setup sent is dropped here, so a test can compare the event list with exactly
    // what its own input caused.
    m_events.heard.clear();
    return panel;
  }
};

TEST_F(CardPanelTest, TheLayoutReaderAppliesTheFiveCustomProperties) {
  PanelSpec spec;
  spec.templateType = 2;
  spec.lordLogo = true;
  spec.deltaWidth = 22.5;
  spec.deltaHeight = 31;
  spec.align = 2;
  LMCardPanel* panel = loadPanel(spec);
  // The custom values are checked twice: first on the panel's getters, then on the cards added
  // afterwards, because a card takes its kind and corner mark from the panel.
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->getCardTemplateType(), 2);
  EXPECT_TRUE(panel->isShowCornerMark());
  EXPECT_FLOAT_EQ(panel->getCardDeltaWidth(), 22.5f);
  EXPECT_FLOAT_EQ(panel->getDeltaHeight(), 31.f);
  EXPECT_EQ(panel->getCardAlignType(), 2);
  EXPECT_FALSE(panel->isCardsTouchable());
  CardSet set = hand(3);
  panel->addCardSet(&set, false, true);
  EXPECT_EQ(panel->getCardAt(0)->getCardKind(), 2);
  EXPECT_FALSE(panel->getCardAt(1)->isShowCornerMark());
  EXPECT_TRUE(panel->getCardAt(2)->isShowCornerMark()) << "the lord logo sits on the last card";
  // A panel made in code has the defaults.
  LMCardPanel* plain = LMCardPanel::create();
  EXPECT_EQ(plain->getCardTemplateType(), 0);
  EXPECT_FLOAT_EQ(plain->getCardDeltaWidth(), 0.f);
  // A template type of 9 is refused and the previous value, here the default 0, stays in place.
  plain->setCardTemplateType(9);
  EXPECT_EQ(plain->getCardTemplateType(), 0);
}

// One row of the layout table: the panel's card template, width W and card spacing d, then n cards
// with alignment 0 centred, 1 left or 2 right. The rest is expected: cards per row, rows, and the
// centre x of the first and last card in the panel's own space.
struct LayoutCase {
  const char* what;
  int type;
  double W, d;
  int n, align;
  int perRow, rows;
  float firstX, lastX;
};

// Worked through for the first case: (600 - 86) / 30 gives 17 whole steps, so 18 cards fit. That
// row is 17 * 30 + 86 = 596 wide, starts at 2 and puts the first centre at 45. The two cards left
// over span 116, start at 242, and the last one is centred at 242 + 30 + 43 = 315. However narrow
// the panel, a row still holds one card.
TEST_F(CardPanelTest, CardsAreLaidOutInRowsByWidthSpacingAndAlignment) {
  const LayoutCase kCases[] = {
      {"18 a row, 20 cards, centred", 1, 600, 30, 20, 0, 18, 2, 45, 315},
      {"no spacing: one a row", 1, 600, 0, 3, 0, 1, 3, 300, 300},
      {"17 large cards in 1000, centred", 0, 1000, 30, 17, 0, 29, 1, 260, 740},
      {"left", 1, 600, 30, 5, 1, 18, 1, 43, 43 + 4 * 30},
      {"right", 1, 600, 30, 5, 2, 18, 1, 600 - (4 * 30 + 86) + 43, 600 - 43},
      {"far narrower than a card: one a row", 1, 20, 30, 3, 0, 1, 3, 10, 10},
      {"narrower by less than the spacing", 1, 70, 30, 2, 0, 1, 2, 35, 35},
  };
  for (const LayoutCase& c : kCases) {
    SCOPED_TRACE(c.what);
    PanelSpec spec;
    spec.templateType = c.type;
    spec.deltaWidth = c.d;
    spec.align = c.align;
    spec.width = c.W;
    // Each case loads a new table, since spacing, alignment and template reach the panel through
    // the layout that is read.
    LMCardPanel* panel = loadPanel(spec);
    ASSERT_NE(panel, nullptr);
    CardSet set = hand(c.n);
    panel->addCardSet(&set, false, true);
    EXPECT_EQ(panel->getCardsPerRow(), c.perRow);
    EXPECT_EQ(panel->getRowCount(), c.rows);
    EXPECT_NEAR(panel->getCardAt(0)->getPositionX(), c.firstX, 0.01);
    EXPECT_NEAR(panel->getCardAt(c.n - 1)->getPositionX(), c.lastX, 0.01);
    for (int i = 0; i < c.n; ++i) {
      // Index and z order must both equal the place in the hand: a later card is drawn over its
      // left neighbour, which leaves only the left strip of the lower card visible.
      EXPECT_EQ(panel->getCardAt(i)->m_nCardIndex, i);
      EXPECT_EQ(panel->getCardAt(i)->getZOrder(), i);
    }
    // loadPanel overwrites m_root without taking the old table down, so the table is removed here;
    // otherwise the panels of earlier cases would pile up on the stage.
    m_root->removeFromParent();
    m_root = nullptr;
  }
}

// The window's resize widens the own hand's panel: its cards stand centred in the new width at
// once, the selected one still raised.
TEST_F(CardPanelTest, APanelMadeWiderOrNarrowerLaysItsCardsOutAgain) {
  PanelSpec spec;
  spec.width = 600;
  spec.deltaWidth = 30;
  LMCardPanel* panel = loadPanel(spec);
  CardSet set = hand(10);
  panel->addCardSet(&set, false, true);
  panel->getCardAt(3)->setSelected(true, false);
  // A second of engine time passes before the lift is sampled, so the height compared after each
  // resize is a settled one.
  advance(1);
  const float lifted = panel->getCardAt(3)->getPositionY() - panel->getCardAt(3)->m_fNormalPosY;
  // With a lift of zero the comparison after the resize would hold even for a card that had
  // dropped, so the test stops here in that case.
  ASSERT_GT(lifted, 0.f);
  // Ten cards take nine steps and one full card, 356 in all. At width 900 the first centre is 450
  // - 178 + 43 = 315 and the last 585; at width 450 they are 90 and 360.
  const float spread = 9 * 30 + 86;
  for (float width : {900.f, 450.f}) {
    SCOPED_TRACE(width);
    // No relayout call follows: setSize alone has to move the cards, and it must keep the raised
    // card's offset from its rest height.
    panel->setSize(cocos2d::CCSize(width, panel->getSize().height));
    EXPECT_NEAR(panel->getCardAt(0)->getPositionX(), width / 2 - spread / 2 + 43, 0.01);
    EXPECT_NEAR(panel->getCardAt(9)->getPositionX(), width / 2 + spread / 2 - 43, 0.01);
    EXPECT_FLOAT_EQ(panel->getCardAt(3)->getPositionY() - panel->getCardAt(3)->m_fNormalPosY, lifted);
    EXPECT_FLOAT_EQ(panel->getCardAt(4)->getPositionY(), panel->getCardAt(4)->m_fNormalPosY);
  }
}

TEST_F(CardPanelTest, RowsStandOnTheBottomEdgeOrHangFromTheTop) {
  LMCardPanel* panel = loadPanel();
  CardSet set = hand(20);
  panel->addCardSet(&set, false, true);
  // Card height, row spacing and panel height. Twenty cards make rows of 18 and 2, so from the
  // bottom edge the rows stand at y 97 and 57; hanging from the top they stand at 143 and 103.
  const float h = 114, e = 40, H = 200;
  EXPECT_FLOAT_EQ(panel->getCardAt(0)->getPositionY(), h / 2 + e) << "first row above";
  EXPECT_FLOAT_EQ(panel->getCardAt(17)->getPositionY(), h / 2 + e);
  EXPECT_FLOAT_EQ(panel->getCardAt(18)->getPositionY(), h / 2);
  EXPECT_FLOAT_EQ(panel->getCardAt(18)->m_fNormalPosY, h / 2);
  // The last row's two cards are centred under the first.
  EXPECT_NEAR(panel->getCardAt(18)->getPositionX(), 300 - (30 + 86) / 2.f + 43, 0.01);
  panel->setVerticalType(1);
  EXPECT_FLOAT_EQ(panel->getCardAt(0)->getPositionY(), H - h / 2);
  EXPECT_FLOAT_EQ(panel->getCardAt(19)->getPositionY(), H - h / 2 - e);
}

TEST_F(CardPanelTest, AClickOnTheOverlapTogglesTheUpperCardWithItsSound) {
  LMCardPanel* panel = touchablePanel(5);
  LMCardWidget* third = panel->getCardAt(2);
  // A point inside cards 1, 2 and 3: the highest index takes it.
  const cocos2d::CCPoint overlap = world(third->getPositionX() - 30, third->getPositionY());
  // Five cards span 206 and start at 197, so their centres are 240, 270, 300, 330 and 360. The
  // click at panel x 270 is inside the cards at indexes 0, 1 and 2, while the card at index 3
  // begins only at 287, so index 2 is the topmost one hit.
  clickAt(overlap);
  advance(0.05);
  EXPECT_EQ(selected(panel), std::vector<int>({2}));
  EXPECT_FLOAT_EQ(third->getPositionY(), third->m_fNormalPosY + 20);
  EXPECT_EQ(m_music.heard, std::vector<std::string>({"1 Special/SpecSelectCard.ogg"}));
  EXPECT_EQ(selectionEvents(), std::vector<int>({3}));
  // A second click (later than a double click) lowers it back to its rest height.
  advance(0.5);
  clickAt(overlap);
  advance(0.05);
  EXPECT_TRUE(selected(panel).empty());
  EXPECT_FLOAT_EQ(third->getPositionY(), third->m_fNormalPosY);
  EXPECT_EQ(selectionEvents(), std::vector<int>({3, 3}));
}

TEST_F(CardPanelTest, OtherButtonsCardsInActionAndUntouchableCardsDoNotToggle) {
  struct Case {
    const char* what;
    int button;
    bool inAction;
    bool touchable;
    bool toggles;
  };
  const Case kCases[] = {
      {"left click", cocos2d::kCCMouseButtonLeft, false, true, true},
      {"right click", cocos2d::kCCMouseButtonRight, false, true, false},
      {"card in action", cocos2d::kCCMouseButtonLeft, true, true, false},
      {"untouchable panel", cocos2d::kCCMouseButtonLeft, false, false, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    LMCardPanel* panel = touchablePanel(4);
    panel->setCardsTouchable(c.touchable);
    LMCardWidget* last = panel->getCardAt(3);
    last->m_bInAction = c.inAction;
    m_music.heard.clear();
    // With four cards the last centre is at 345, a point the card at index 2 (272 to 358) covers
    // too. Expecting no sound in the refused cases therefore also shows that the click does not
    // pass through to the card beneath.
    clickAt(world(last->getPositionX(), last->getPositionY()), c.button);
    advance(0.05);
    EXPECT_EQ(last->isSelected(), c.toggles);
    EXPECT_EQ(m_music.heard.size(), c.toggles ? 1u : 0u);
    // Every release on a touchable panel tells of a possible change.
    EXPECT_EQ(selectionEvents().size(), c.touchable ? 1u : 0u);
    // The table and its events are cleared for the next case, so the counts above stay per case.
    m_root->removeFromParent();
    m_root = nullptr;
    m_events.heard.clear();
  }
}

TEST_F(CardPanelTest, ADragTogglesTheCardsItCrossesAndDraggingBackLetsThemGo) {
  LMCardPanel* panel = touchablePanel(10);
  const float d = 30;
  // Ten cards start at x 122, so the strip of card i runs from 122 + 30 * i for 30 units. Its
  // middle belongs to card i alone as the topmost card: for card 3 that is 227, and card 4 begins
  // at 242.
  const cocos2d::CCPoint start = stripOf(panel->getCardAt(3), d);
  press(start.x, start.y);
  const cocos2d::CCPoint far = stripOf(panel->getCardAt(7), d);
  moveTo(far.x, far.y);
  auto masked = [&] { return maskedCards(panel); };
  // The pointer reported only the press and one move, yet the cards between are masked too: the
  // drag covers the whole range from the first card to the current one, not just the cards where a
  // move landed.
  EXPECT_EQ(masked(), std::vector<int>({3, 4, 5, 6, 7}));
  const cocos2d::CCPoint back = stripOf(panel->getCardAt(5), d);
  moveTo(back.x, back.y);
  EXPECT_EQ(masked(), std::vector<int>({3, 4, 5})) << "cards no longer covered lose their mask";
  release(back.x, back.y);
  advance(0.05);
  // Masks only preview the drag. The selection changes on release, for the cards still covered
  // then, so 6 and 7, which were let go, stay unselected.
  EXPECT_EQ(selected(panel), std::vector<int>({3, 4, 5}));
  EXPECT_TRUE(masked().empty());
  EXPECT_EQ(m_music.heard.size(), 1u) << "only the card where the drag began clicks";
  EXPECT_EQ(selectionEvents(), std::vector<int>({3}));
  // A leftward drag from card 8 over 7 and 6 toggles them (5 was selected: it drops).
  const cocos2d::CCPoint from = stripOf(panel->getCardAt(8), d);
  press(from.x, from.y);
  const cocos2d::CCPoint to = stripOf(panel->getCardAt(5), d);
  moveTo(to.x, to.y);
  release(to.x, to.y);
  advance(0.05);
  EXPECT_EQ(selected(panel), std::vector<int>({3, 4, 6, 7, 8}));
  // A drag that leaves the panel's height changes nothing of the drag list.
  const cocos2d::CCPoint first = stripOf(panel->getCardAt(0), d);
  press(first.x, first.y);
  // The panel ends at window y 250 and this move goes to 550. Its x, 337 in panel space, is within
  // the strip of card 7, so ignoring the height would have toggled cards 0 to 7; instead only card
  // 0, where the press began, changes.
  moveTo(first.x + 200, kPanelY + 500);
  release(first.x + 200, kPanelY + 500);
  advance(0.05);
  EXPECT_EQ(selected(panel), std::vector<int>({0, 3, 4, 6, 7, 8}));
}

// The table takes the cards away while the player holds a drag (trust, the end of the turn):
// the release toggles nothing, and the next click starts with no card of the old touch.
TEST_F(CardPanelTest, ATouchHeldWhileTheCardsBecomeUntouchableLeavesNothingForTheNextClick) {
  LMCardPanel* panel = touchablePanel(10);
  const float d = 30;
  auto masked = [&] { return maskedCards(panel); };
  const cocos2d::CCPoint start = stripOf(panel->getCardAt(3), d);
  press(start.x, start.y);
  const cocos2d::CCPoint over = stripOf(panel->getCardAt(5), d);
  moveTo(over.x, over.y);
  ASSERT_EQ(masked(), std::vector<int>({3, 4, 5}));
  // The switch falls between press and release on purpose: cards 3 to 5 are already in the drag
  // list, and neither that list nor its masks may outlive the touch.
  panel->setCardsTouchable(false);
  release(over.x, over.y);
  advance(0.05);
  EXPECT_TRUE(selected(panel).empty());
  EXPECT_TRUE(masked().empty()) << "no drag mask stays on the untouchable hand";
  EXPECT_TRUE(selectionEvents().empty());
  EXPECT_TRUE(m_music.heard.empty());

  panel->setCardsTouchable(true);
  advance(0.5);
  const cocos2d::CCPoint eighth = stripOf(panel->getCardAt(8), d);
  // Card 8 is outside the abandoned range, so any card left over from the old touch would show up
  // as an extra entry in the selection.
  clickAt(eighth);
  advance(0.05);
  EXPECT_EQ(selected(panel), std::vector<int>({8})) << "only the card clicked toggles";
  EXPECT_EQ(m_music.heard.size(), 1u);
  EXPECT_TRUE(masked().empty());
}

// A card's code is (shape - 1) * 13 + number, so shape 2 number 4 gives 17 and shape 4 number 13
// gives 52. The jokers, numbers 14 and 15, are 53 and 54 whatever their shape.
TEST_F(CardPanelTest, RemovingSelectedCardsWritesTheirCodesAsFarAsThereIsRoom) {
  LMCardPanel* panel = loadPanel();
  CardSet set;
  set.AddCard(1, 3);
  set.AddCard(2, 4);
  set.AddCard(0, 14);
  set.AddCard(3, 9);
  panel->addCardSet(&set, false, true);
  panel->getCardAt(3)->setSelected(true);
  panel->getCardAt(2)->setSelected(true);
  panel->getCardAt(1)->setSelected(true);
  uint8_t buffer[3] = {0, 0, 0};
  // The count goes in as the room in the buffer and comes out as the number of codes written.
  // Three cards are selected and two fit: the codes follow hand order, not the order of selection,
  // and the third card is still removed though its code is not written.
  int count = 2;
  panel->removeSelectedCards(buffer, &count);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(buffer[0], 4 + 13);
  EXPECT_EQ(buffer[1], 53) << "the small joker's code";
  EXPECT_EQ(buffer[2], 0);
  ASSERT_EQ(panel->getCardChildrenCount(), 1);
  EXPECT_EQ(panel->getCardAt(0)->getCardData().number, 3);
  // The single entry also shows that the three direct setSelected calls sent no selection event;
  // only the removal did.
  EXPECT_EQ(selectionEvents(), std::vector<int>({2}));
  EXPECT_NEAR(panel->getCardAt(0)->getPositionX(), 300, 0.01) << "laid out again";
  // Nothing selected: nothing written, count untouched, no event.
  count = 7;
  panel->removeSelectedCards(buffer, &count);
  EXPECT_EQ(count, 7);
  EXPECT_EQ(selectionEvents().size(), 1u);
  EXPECT_EQ(LMCardPanel::cardCode(4, 13), 52);
  EXPECT_EQ(LMCardPanel::cardCode(1, 15), 54);
}

TEST_F(CardPanelTest, SelectingASetSendsOneEventAndTakingCardsOutRemovesThem) {
  LMCardPanel* panel = loadPanel();
  CardSet set = hand(8);
  panel->addCardSet(&set, false, true);
  panel->getCardAt(0)->setSelected(true);
  CardSet wanted;
  wanted.AddCard(1, 3);
  wanted.AddCard(1, 5);
  // The new set replaces the selection instead of adding to it: card 0 is lowered, and numbers 3
  // and 5 are found at indexes 2 and 4. One event covers the whole change.
  panel->selectCards(&wanted);
  EXPECT_EQ(selected(panel), std::vector<int>({2, 4}));
  EXPECT_EQ(selectionEvents(), std::vector<int>({3}));
  CardSet read;
  panel->getSelectCardset(read);
  ASSERT_EQ(read.GetCount(), 2);
  EXPECT_EQ(read.GetCard(1)->getNumber(), 5);
  panel->takeOutCards(&wanted);
  EXPECT_EQ(panel->getCardChildrenCount(), 6);
  // The arguments are shape and number, not an index. Numbers 1, 2, 4, 6, 7 and 8 are left at this
  // point, so removing number 1 brings 2 to the front.
  panel->removeCard(1, 1);
  EXPECT_EQ(panel->getCardAt(0)->getCardData().number, 2);
  uint8_t unused[4] = {};
  panel->takeOutFirstCards(unused, 2);
  EXPECT_EQ(panel->getCardChildrenCount(), 3);
  EXPECT_EQ(unused[0], 0) << "the buffer receives nothing";
  panel->cancelSelect();
  EXPECT_EQ(selectionEvents().back(), 3);
}

// An attachment belongs to the card, not to the index it was given. It sits 2 right of and 5 below
// the card's centre and takes the card's index as z order. When a card to the left goes, it is
// found under the lower index, and the relayout brings its z order down from 3 to 2.
TEST_F(CardPanelTest, AnAttachmentStaysOnItsCardWhenAnotherCardIsRemoved) {
  LMCardPanel* panel = loadPanel();
  CardSet set = hand(5);
  panel->addCardSet(&set, false, true);
  cocos2d::CCNode* effect = cocos2d::CCNode::create();
  panel->attachToCard(effect, 3);
  cocos2d::CCNode* second = cocos2d::CCNode::create();
  panel->attachToCard(second, 3);
  EXPECT_EQ(panel->getAttachedNode(3), effect) << "the first attachment stays";
  EXPECT_EQ(second->getParent(), nullptr);
  LMCardWidget* card = panel->getCardAt(3);
  EXPECT_FLOAT_EQ(effect->getPositionX(), card->getPositionX() + 2);
  EXPECT_FLOAT_EQ(effect->getPositionY(), card->getPositionY() - 5);
  EXPECT_EQ(effect->getZOrder(), 3);
  panel->removeCard(1, 1);
  ASSERT_EQ(panel->getCardAt(2), card);
  EXPECT_EQ(panel->getAttachedNode(2), effect);
  EXPECT_EQ(panel->getAttachedNode(3), nullptr);
  panel->relayout();
  EXPECT_FLOAT_EQ(effect->getPositionX(), card->getPositionX() + 2);
  EXPECT_EQ(effect->getZOrder(), 2);
  // Removing its card takes it away.
  panel->removeCard(1, 4);
  EXPECT_EQ(effect->getParent(), nullptr);
  // Inserting a card drops every attachment.
  cocos2d::CCNode* third = cocos2d::CCNode::create();
  panel->attachToCard(third, 0);
  // Inserting shifts the indexes as a removal does, but here attachments are dropped instead of
  // following their cards, so a caller has to attach them again afterwards.
  panel->insertCard(LMCardWidget::create(1), 1);
  EXPECT_EQ(third->getParent(), nullptr);
  EXPECT_EQ(panel->getCardChildrenCount(), 4);
  EXPECT_TRUE(panel->getCardAt(1)->m_bNewInserted);
}

TEST_F(CardPanelTest, InsertedCardsWaitOnTheSlotOfTheNextOldCard) {
  LMCardPanel* panel = loadPanel();
  CardSet set = hand(4);
  panel->addCardSet(&set, false, true);
  LMCardWidget* inserted = LMCardWidget::create(1);
  inserted->setCardParam(4, 13, 11, -1);
  panel->insertCard(inserted, 2);
  // The row is measured for the four old cards only: 3 * 30 + 86 = 176, starting at 212. The
  // centres are therefore 255, 285, 315, 315 and 345, with the inserted card and the old card
  // behind it sharing 315.
  const float left = 300 - (3 * 30 + 86) / 2.f;
  // Old cards keep a centred row of four; the new card stands where old card 2 stood.
  EXPECT_NEAR(panel->getCardAt(1)->getPositionX(), 1 * 30 + 43 + left, 0.01);
  EXPECT_NEAR(panel->getCardAt(2)->getPositionX(), 2 * 30 + 43 + left, 0.01);
  EXPECT_NEAR(panel->getCardAt(3)->getPositionX(), 2 * 30 + 43 + left, 0.01);
  EXPECT_NEAR(panel->getCardAt(4)->getPositionX(), 3 * 30 + 43 + left, 0.01);
  EXPECT_EQ(panel->getInsertCount(), 1);
  // Clearing must reset the insert count along with the cards, because the layout treats inserted
  // cards differently from the rest.
  panel->clear();
  EXPECT_EQ(panel->getInsertCount(), 0);
  EXPECT_EQ(panel->getCardChildrenCount(), 0);
}

TEST_F(CardPanelTest, WildCardsShowTheNumberTheyStandFor) {
  LMCardPanel* panel = loadPanel();
  CardSet set;
  set.AddCard(2, 5);
  set.AddCard(3, 5);
  set.AddCard(1, 8);
  auto* standing = static_cast<CCardWild*>(set.GetCard(0));
  standing->applyWild(5);
  ASSERT_TRUE(standing->changeTo(9 + 13));  // the 9 of hearts
  static_cast<CCardWild*>(set.GetCard(1))->applyWild(5);
  // The capture starts before the cards are added, since a failed lookup would be logged while
  // they are being built.
  lmtest::LogCapture log;
  panel->addCardSet(&set, true, true);
  // The free wild card (no stand-in yet) is drawn as itself, not looked up as a substitute.
  EXPECT_FALSE(log.contains("[getRealCard]")) << log.allText();
  struct Expect {
    bool laizi;
    int shown;
    const char* number;
  };
  const Expect kWild[] = {
      {true, 9, "LargeCard_num_35.png"}, {true, 5, "LargeCard_num_31.png"}, {false, -1, "LargeCard_num_8.png"}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    LMCardWidget* card = panel->getCardAt(i);
    EXPECT_EQ(card->isLaizi(), kWild[i].laizi);
    EXPECT_EQ(card->getCardData().nShowNum, kWild[i].shown);
    EXPECT_EQ(card->getElementFrame(LMCardWidget::kNumber), std::string("image/UI/playing_pc/") + kWild[i].number);
  }
  // Without wild display the same set shows plain cards.
  panel->clear();
  panel->addCardSet(&set, false, true);
  EXPECT_FALSE(panel->getCardAt(0)->isLaizi());
  EXPECT_EQ(panel->getCardAt(0)->getElementFrame(LMCardWidget::kNumber), "image/UI/playing_pc/LargeCard_num_18.png");
  // A single wild card shows its own number with the wild images.
  panel->addCard(4, 7, 5, true);
  LMCardWidget* added = panel->getCardAt(3);
  EXPECT_TRUE(added->isLaizi());
  EXPECT_EQ(added->getElementFrame(LMCardWidget::kNumber), "image/UI/playing_pc/LargeCard_num_33.png");
  // A clone keeps the cards-touchable flag.
  panel->setCardsTouchable(true);
  auto* copy = dynamic_cast<LMCardPanel*>(panel->clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->isCardsTouchable());
  // Marking inserted cards skips indexes outside the hand.
  panel->markInsertedCards({1, -1, 40});
  EXPECT_TRUE(panel->getCardAt(1)->m_bNewInserted);
  EXPECT_FALSE(panel->getCardAt(0)->m_bNewInserted);
}

TEST_F(CardPanelTest, MarksReachThePanelThroughTheDisplayServices) {
  LMCardPanel* panel = loadPanel();
  // Fourteen cards run one past the first shape, so number 1 occurs at indexes 0 and 13. Both must
  // be marked, which shows that marking goes by number and not by a single card.
  CardSet set = hand(14);
  panel->addCardSet(&set, false, true);
  ASSERT_NE(NDisplay::DisplayServices::cardPanels, nullptr);
  NDisplay::DisplayServices::cardPanels->markCardsByNumber(panel, {1, 7});
  for (int i = 0; i < 14; ++i) {
    const int number = panel->getCardAt(i)->getCardData().number;
    EXPECT_EQ(panel->getCardAt(i)->isMarked(), number == 1 || number == 7) << i;
  }
  // A null panel must simply be ignored; the call passes by returning.
  NDisplay::DisplayServices::cardPanels->markCardsByNumber(nullptr, {1});
}

TEST_F(CardPanelTest, APanelDestroyedWithoutLeavingTheStageLogsAndUnregisters) {
  // The panel is made with new and entered by hand, without a parent, so the test holds the only
  // reference of its own and the release below runs the destructor with onExit never called.
  auto* panel = new LMCardPanel();
  ASSERT_TRUE(panel->init());
  panel->onEnter();
  cocos2d::CCTouchDispatcher* dispatcher = director()->getTouchDispatcher();
  EXPECT_TRUE(dispatcher->hasDelegate(panel));
  lmtest::LogCapture log;
  panel->release();
  EXPECT_TRUE(log.contains("LMCardPanel::~LMCardPanel  had not process OnExit"));
  // The panel is already destroyed here, so its pointer serves only as the address to look up. A
  // delegate left registered would make the dispatcher send touches to freed memory.
  EXPECT_FALSE(dispatcher->hasDelegate(panel));
  // Entering and leaving registers and unregisters.
  LMCardPanel* staged = loadPanel();
  EXPECT_TRUE(dispatcher->hasDelegate(staged));
  EXPECT_FALSE(staged->isExitProcessed());
  // The extra reference keeps the panel alive through its removal from the stage, so the lookup
  // still has a live object and the last release happens while the second log capture is
  // listening.
  staged->retain();
  m_root->removeFromParent();
  m_root = nullptr;
  EXPECT_FALSE(dispatcher->hasDelegate(staged));
  lmtest::LogCapture quiet;
  staged->release();
  EXPECT_FALSE(quiet.contains("had not process OnExit"));
}

TEST_F(CardPanelTest, SideRowAndLastCardOverlays) {
  LMCardPanel* panel = loadPanel();
  CardSet bottom = hand(3);
  panel->addCardSetToSideRow(&bottom, false, true);
  ASSERT_EQ(panel->getSideCards().size(), 3u);
  // Three cards span 146 and start at 227, so the middle one is centred at 300. Its y of 57 is
  // half the card height, which puts the row on the panel's bottom edge.
  const float left = 300 - (2 * 30 + 86) / 2.f;
  EXPECT_NEAR(panel->getSideCards()[1]->getPositionX(), 30 + 43 + left, 0.01);
  EXPECT_FLOAT_EQ(panel->getSideCards()[1]->getPositionY(), 57);
  EXPECT_EQ(panel->getCardChildrenCount(), 0) << "the side row is not the hand";
  CardSet set = hand(3);
  panel->addCardSet(&set, false, true);
  panel->setShowMingPaiLogo(true);
  panel->setShowLaiziIconOnLast(true, 1);
  // The mark is switched on after the cards are in place, so the panel has to update the hand it
  // already holds, and only its last card.
  panel->setShowCornerMark(true);
  EXPECT_TRUE(panel->getCardAt(2)->isShowCornerMark());
  EXPECT_FALSE(panel->getCardAt(0)->isShowCornerMark());
  // Clearing empties the side row too, although those cards are not counted as part of the hand.
  panel->clear();
  EXPECT_TRUE(panel->getSideCards().empty());
}

}  // namespace
}  // namespace cardtest
