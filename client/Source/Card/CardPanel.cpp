// The card panel: hand list, layout, touch selection, removal and the layout reader.
#include "Source/Card/CardPanel.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>

#include "Data/Source/CardSet.h"
#include "Data/Source/CardWild.h"
#include "Display/Logic/DisplayServices.h"
#include "Source/Card/CardDispatchController.h"
#include "Source/Card/CardWidget.h"
#include "Source/GUI/CustomWidgetRegistry.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/input/CCTouch.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace cocos2d {
namespace ui {

namespace {

// Keeps a hand of card widgets in a grid and turns touches into a selection that can be read or
// removed. Cards enter through addCardWidget, relayout derives their positions, z-orders and
// indexes from their order in m_arrCards, and the touch handlers collect pressed and swept cards
// until the release toggles them. The selected state lives on the widgets; m_arrSelectCard is a
// snapshot rebuilt from them before it is read. Changes go out as an event carrying a reason. A
// second list holds the side row, which has its own layout, and the end of the code registers the
// panel with the layout reader and the display services.
const char* const kPanelCardLayout = "image/UI/playing_pc/CardWidgetEx_1.json";
// Sent in nParam1 of the selection event. cancelSelect uses the touch reason too, so it also
// arrives for changes made by code.
constexpr int kReasonTouch = 3;
constexpr int kReasonRemoved = 2;

CCTouchDispatcher* touchDispatcher() {
  CCDirector* director = CCDirector::sharedDirector();
  return director ? director->getTouchDispatcher() : nullptr;
}

// A non-object, an absent key and a value that is not a number all give the fallback.
float customFloat(const rapidjson::Value& json, const char* key, float fallback) {
  if (!json.IsObject()) return fallback;
  auto it = json.FindMember(key);
  return it != json.MemberEnd() && it->value.IsNumber() ? static_cast<float>(it->value.GetDouble()) : fallback;
}

}  // namespace

// --- the retained card lists

void LMCardPanel::CardList::push(LMCardWidget* card) {
  // Each entry holds one reference. Duplicates are not checked here, so addCardWidget and the
  // touch code test contains first.
  card->retain();
  m_cards.push_back(card);
}

bool LMCardPanel::CardList::remove(LMCardWidget* card) {
  auto found = std::find(m_cards.begin(), m_cards.end(), card);
  if (found == m_cards.end()) return false;
  // The entry goes before the release, so the list does not hold a pointer to a card that the
  // release destroys.
  m_cards.erase(found);
  card->release();
  return true;
}

bool LMCardPanel::CardList::contains(const LMCardWidget* card) const {
  return std::find(m_cards.begin(), m_cards.end(), card) != m_cards.end();
}

void LMCardPanel::CardList::clear() {
  std::vector<LMCardWidget*> cards;
  // Swapped out first: while the releases run, the member list is already empty, and code reached
  // from a card's destructor finds no half-released entries.
  cards.swap(m_cards);
  for (LMCardWidget* card : cards) card->release();
}

// --- life

LMCardPanel::LMCardPanel() {
  if (!LMCardWidget::ensureSheetLoaded())
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[Res Lack]LMCardPanel::LMCardPanel, %s is lack", kPanelCardLayout);
}

LMCardPanel::~LMCardPanel() {
  if (!m_bExitProcessed) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "LMCardPanel::~LMCardPanel  had not process OnExit");
    // The same unregistering as in onExit, for a panel destroyed after entering the stage without
    // a matching exit.
    if (CCTouchDispatcher* dispatcher = touchDispatcher()) dispatcher->removeDelegate(this);
    LMCardDispatchController::getInstance()->forgetPanel(this);
  }
  m_arrTouchCard.clear();
  m_arrSelectCard.clear();
  m_arrMoveSelect.clear();
  m_arrCards.clear();
  m_mapAttachNode.clear();
}

LMCardPanel* LMCardPanel::create() {
  auto* panel = new LMCardPanel();
  if (!panel->init()) {
    delete panel;
    return nullptr;
  }
  // The caller gets no reference of its own and must retain the panel or add it to a parent to
  // keep it.
  panel->autorelease();
  return panel;
}

CCObject* LMCardPanel::createInstance() { return create(); }

Widget* LMCardPanel::createCloneInstance() { return create(); }

void LMCardPanel::copySpecialProperties(Widget* model) {
  Layout::copySpecialProperties(model);
  if (auto* panel = dynamic_cast<LMCardPanel*>(model)) setCardsTouchable(panel->isCardsTouchable());
}

bool LMCardPanel::init() {
  if (!Layout::init()) return false;
  LM_LOG(NOVA::LOG_INFO, "GAME", "LMCardPanel::init");
  relayout();
  return true;
}

void LMCardPanel::onEnter() {
  Layout::onEnter();
  // Priority -1 has the panel asked before delegates of priority 0. The last argument leaves
  // touches unswallowed, so delegates further down still receive them.
  if (CCTouchDispatcher* dispatcher = touchDispatcher()) dispatcher->addTargetedDelegate(this, -1, false);
  m_bExitProcessed = false;
}

void LMCardPanel::onExit() {
  extension::LMCardAnimation::onExit();
  // Tells the destructor that the unregistering below has been done; onEnter resets it.
  m_bExitProcessed = true;
  if (CCTouchDispatcher* dispatcher = touchDispatcher()) dispatcher->removeDelegate(this);
  // A deal into a panel that left the stage ends there.
  LMCardDispatchController::getInstance()->forgetPanel(this);
}

// --- the grid

CCSize LMCardPanel::getCardSize() {
  switch (m_nCardTemplateType) {
    case 0: return CCSize(136, 172);
    case 1: return CCSize(86, 114);
    case 2: return CCSize(72, 94);
    case 3: return CCSize(54, 70);
    default: return CCSize(0, 0);
  }
}

int LMCardPanel::getCardsPerRow() {
  // Guards the division below: without a positive step the cards stand one to a row.
  if (m_fDeltaWidth <= 0) return 1;
  // The first card needs its full width, each further one a single step. Width 800, card 136 and
  // step 40 give floor(664 / 40) + 1 = 17.
  const int perRow = static_cast<int>(std::floor((getSize().width - getCardSize().width) / m_fDeltaWidth)) + 1;
  // A panel narrower than one card still holds one card a row.
  return std::max(1, perRow);
}

int LMCardPanel::getRowCount() {
  const int perRow = getCardsPerRow();
  // Rounds up: 20 cards at 17 a row give (20 + 16) / 17 = 2 rows, and an empty hand gives 0.
  return (getCardChildrenCount() + perRow - 1) / perRow;
}

LMCardWidget* LMCardPanel::getCardAt(int index) {
  // Out-of-range indexes give null, which attachToCard and getAttachedNode rely on instead of
  // checking the index themselves.
  if (index < 0 || index >= getCardChildrenCount()) return nullptr;
  return m_arrCards[static_cast<size_t>(index)];
}

int LMCardPanel::cardCode(int shape, int number) {
  // Numbers 14 and 15 have fixed codes whatever the shape. The rest run in blocks of 13 per shape:
  // shape 2, number 3 gives 16, and shape 4, number 13 gives 52, just below these two.
  if (number == 14) return 53;
  if (number == 15) return 54;
  return number + (shape - 1) * 13;
}

// --- adding

LMCardWidget* LMCardPanel::makeCard(const CCard* card, bool laizi) {
  LMCardWidget* widget = LMCardWidget::create(m_nCardTemplateType);
  if (!card || !widget) return nullptr;
  widget->setTouchable(m_bCardsTouchable);
  // Stays -1 for a card that is not shown as wild; a wild one passes the number to display
  // instead.
  int showNum = -1;
  // The cast is valid because a non-zero wildKind marks the object as a CCardWild, so the kind
  // must be tested before it.
  const auto* wild = laizi && card->wildKind() != 0 ? static_cast<const CCardWild*>(card) : nullptr;
  if (wild && wild->isWild()) {
    // A free wild card (no substitute yet) shows its own number.
    const CCard* real = wild->realCard();
    showNum = real ? real->getNumber() : card->getNumber();
    widget->setLaizi(true);
  } else {
    widget->setLaizi(false);
  }
  widget->setCardParam(static_cast<int8_t>(card->getShape()), static_cast<int8_t>(card->getNumber()),
                       static_cast<int8_t>(card->getLevel()), static_cast<int8_t>(showNum));
  widget->setTouchable(m_bCardsTouchable);
  return widget;
}

void LMCardPanel::addCard(int shape, int number, int level, bool laizi) {
  LMCardWidget* card = LMCardWidget::create(m_nCardTemplateType);
  if (!card) return;
  int showNum = -1;
  if (laizi) {
    card->setLaizi(true);
    showNum = number;
  }
  card->setCardParam(static_cast<int8_t>(shape), static_cast<int8_t>(number), static_cast<int8_t>(level),
                     static_cast<int8_t>(showNum));
  card->setTouchable(m_bCardsTouchable);
  // Lays the whole hand out again for each card; for several cards addCardSet does it once at the
  // end.
  addCardWidget(card, true);
}

void LMCardPanel::addCardSet(const CardSet* set, bool laizi, bool relayoutNow) {
  if (!set) return;
  for (int i = 0; i < set->GetCount(); ++i)
    if (LMCardWidget* widget = makeCard(set->GetCard(static_cast<int16_t>(i)), laizi)) addCardWidget(widget, false);
  if (relayoutNow) {
    relayout();
  } else {
    // Without a relayout the cards get no position here, which is left to the caller. The marks
    // are still renewed, because the last card has changed.
    setShowCornerMark(m_bShowCornerMark);
    setShowMingPaiLogo(m_bShowMingPaiLogo);
  }
}

void LMCardPanel::addCardWidget(LMCardWidget* card, bool relayoutNow) {
  if (!card) return;
  // Listing a card twice would give it two places in the grid and a second reference.
  if (!m_arrCards.contains(card)) m_arrCards.push(card);
  addNode(card);
  if (relayoutNow) relayout();
}

void LMCardPanel::addCardSetToSideRow(const CardSet* set, bool laizi, bool layout) {
  if (!set) return;
  for (int i = 0; i < set->GetCount(); ++i)
    if (LMCardWidget* widget = makeCard(set->GetCard(static_cast<int16_t>(i)), laizi)) addToSideRow(widget);
  if (layout) layoutSideRow();
}

void LMCardPanel::addToSideRow(CCNode* node) {
  if (!node) return;
  // This list takes no reference of its own, so removeChild and clear must drop the entry together
  // with the node.
  m_vecSideCards.push_back(node);
  addNode(node);
}

// Puts a card at an index by rebuilding the hand in the new order, so that nodes, z-orders and
// list agree. The index is clamped: 20 on a hand of 17 becomes 17, the end, and a negative one
// becomes 0. The insert count and the card's flag tell layoutInserted which cards are newcomers;
// the count grows with each call until clear resets it.
void LMCardPanel::insertCard(LMCardWidget* card, int index) {
  if (!card) return;
  ++m_nInsertCount;
  card->m_bNewInserted = true;
  std::vector<LMCardWidget*> order = m_arrCards.items();
  const int at = std::max(0, std::min(index, static_cast<int>(order.size())));
  order.insert(order.begin() + at, card);
  // removeAllCards drops the references of the list and the nodes. This extra one keeps the old
  // cards alive until they are added again.
  for (LMCardWidget* c : order) c->retain();
  removeAllCards();
  for (LMCardWidget* c : order) addCardWidget(c, true);
  for (LMCardWidget* c : order) c->release();
  // Has to follow the adds: each of them runs relayout, which puts the cards back into the
  // ordinary grid.
  layoutInserted();
  setShowCornerMark(m_bShowCornerMark);
}

void LMCardPanel::attachToCard(CCNode* node, int index) {
  LMCardWidget* card = getCardAt(index);
  if (!node || !card) return;
  // A card carries one attached node; a further one for the same card is ignored and not added to
  // the panel.
  if (m_mapAttachNode.count(card)) return;
  m_mapAttachNode[card] = node;
  addNode(node);
  // Gives the new node its height and z-order. layoutInserted then sets the x positions again,
  // since relayout has moved the cards to the ordinary grid.
  relayout();
  layoutInserted();
  setShowCornerMark(m_bShowCornerMark);
}

CCNode* LMCardPanel::getAttachedNode(int index) {
  // An index without a card looks up null, which attachToCard never stores, so the result is null
  // as well.
  auto found = m_mapAttachNode.find(getCardAt(index));
  return found == m_mapAttachNode.end() ? nullptr : found->second;
}

void LMCardPanel::markInsertedCards(const std::vector<int>& indexes) {
  for (int index : indexes)
    if (LMCardWidget* card = getCardAt(index)) card->m_bNewInserted = true;
}

// --- layout

void LMCardPanel::relayout() {
  if (m_arrCards.empty()) return;
  layoutHorizontal(m_nCardAlignType);
  if (m_nVerticalType == kVerticalFromTop)
    layoutRowsFromTop();
  else
    layoutRowsFromBottom();
  setShowCornerMark(m_bShowCornerMark);
  setShowMingPaiLogo(m_bShowMingPaiLogo);
}

void LMCardPanel::onSizeChanged() {
  extension::LMCardAnimation::onSizeChanged();
  if (m_arrCards.empty()) return;
  std::vector<float> lifts;
  lifts.reserve(m_arrCards.size());
  // A selected card may stand above its normal height, and relayout would drop it there. The
  // offset is saved and put back on the new height: a card at 106 with normal height 86 has lift
  // 20, and stands at 120 if the new normal height is 100.
  for (size_t i = 0; i < m_arrCards.size(); ++i)
    lifts.push_back(m_arrCards[i]->getPositionY() - m_arrCards[i]->m_fNormalPosY);
  relayout();
  for (size_t i = 0; i < m_arrCards.size(); ++i)
    if (lifts[i] != 0.f) m_arrCards[i]->setPositionY(m_arrCards[i]->m_fNormalPosY + lifts[i]);
}

// Sets x alone; layoutRows sets y. Each row is aligned by its own card count, so a short last row
// is centred or pushed right by itself. With width 800, card 136, step 40 and 20 cards, the last
// row holds 3 and spans 216: centred it stands at 360, 400 and 440, aligned right at 652, 692 and
// 732.
void LMCardPanel::layoutHorizontal(int align) {
  const int n = getCardChildrenCount();
  const int perRow = getCardsPerRow();
  const int beforeLast = (getRowCount() - 1) * perRow;
  const float W = getSize().width;
  const float w = getCardSize().width;
  const float d = m_fDeltaWidth;
  for (int i = 0; i < n; ++i) {
    LMCardWidget* card = m_arrCards[static_cast<size_t>(i)];
    // Rows before the last are full; the last holds the remainder.
    const int inRow = i < beforeLast ? perRow : n - beforeLast;
    const float column = static_cast<float>(i % perRow) * d + w / 2;
    float x = column;
    if (align == kAlignRight) {
      // Values other than left and right centre the row.
      x = column + W - ((inRow - 1) * d + w);
    } else if (align != kAlignLeft) {
      x = column + W / 2 - ((inRow - 1) * d + w) / 2;
      LM_LOG(NOVA::LOG_DEBUG, "GAME", "LMCardPanel::MeasureCenter fWidth = %f", x);
    }
    card->setPositionX(x);
    placeAttachment(card);
  }
}

void LMCardPanel::measureCenter() { layoutHorizontal(kAlignCenter); }
void LMCardPanel::layoutLeft() { layoutHorizontal(kAlignLeft); }
void LMCardPanel::layoutRight() { layoutHorizontal(kAlignRight); }
void LMCardPanel::layoutRowsFromBottom() { layoutRows(false); }
void LMCardPanel::layoutRowsFromTop() { layoutRows(true); }

void LMCardPanel::layoutRows(bool fromTop) {
  const int perRow = getCardsPerRow();
  const float h = getCardSize().height;
  const float H = getSize().height;
  // From the bottom the first row gets the highest number, so the hand reads downwards and its
  // last row rests on the floor. With card height 172, row step 60 and two rows the centres are at
  // 146 and 86; from the top of a panel 300 high they are at 214 and 154.
  int row = fromTop ? 0 : getRowCount() - 1;
  int column = 0;
  for (size_t i = 0; i < m_arrCards.size(); ++i) {
    if (column == perRow) {
      column = 0;
      row += fromTop ? 1 : -1;
    }
    ++column;
    const float y = fromTop ? H - h / 2 - row * m_fDeltaHeight : h / 2 + row * m_fDeltaHeight;
    LMCardWidget* card = m_arrCards[i];
    // Later cards cover earlier ones, which is why findTouchedCard searches from the end.
    card->setZOrder(static_cast<int>(i));
    card->setPositionY(y);
    // The resting height, from which onSizeChanged measures how far a card is lifted.
    card->m_fNormalPosY = y;
    // dragCoversCard uses this index to recognise the first card, so it has to follow each change
    // of order.
    card->m_nCardIndex = static_cast<int>(i);
    auto found = m_mapAttachNode.find(card);
    if (found != m_mapAttachNode.end()) {
      found->second->setZOrder(static_cast<int>(i));
      // An attached node shares its card's z-order and sits 5 below its centre; placeAttachment
      // puts it 2 to the right.
      found->second->setPositionY(y - 5);
    }
  }
}

void LMCardPanel::placeAttachment(LMCardWidget* card) {
  auto found = m_mapAttachNode.find(card);
  if (found != m_mapAttachNode.end()) found->second->setPositionX(card->getPositionX() + 2);
}

// Centres a single row as if the inserted cards took no room, and stacks each of them on a place
// of the old row. It walks from the right, with slot as the place of the next old card. For A X B
// C with X inserted, m is 3: C takes place 2, B place 1, and X place 1 too, on top of B. With
// width 800, card 136 and step 40 that place is x 400.
void LMCardPanel::layoutInserted() {
  const int n = getCardChildrenCount();
  const int m = n - m_nInsertCount;
  const float d = m_fDeltaWidth;
  const float w = getCardSize().width;
  const float W = getSize().width;
  const float left = m >= 1 ? W / 2 - ((m - 1) * d + w) / 2 : W / 2;
  int slot = m - 1;
  for (int i = n - 1; i >= 1; --i) {
    LMCardWidget* card = m_arrCards[static_cast<size_t>(i)];
    float x;
    // An inserted card whose index lies beyond the old count takes the last old place. For A B C
    // X, slot + 1 would be 3, one step outside the row.
    if (card->m_bNewInserted && i > m - 1) {
      x = (m - 1) * d + w / 2 + left;
    } else if (card->m_bNewInserted) {
      x = (slot + 1) * d + w / 2 + left;
    } else {
      x = slot * d + w / 2 + left;
      // Moves on for old cards alone, so neighbouring newcomers share one place.
      --slot;
    }
    card->setPositionX(x);
    placeAttachment(card);
  }
}

void LMCardPanel::layoutSideRow() {
  const int s = static_cast<int>(m_vecSideCards.size());
  const float d = m_fDeltaWidth;
  const float w = getCardSize().width;
  // Centred like a single hand row: three cards 136 wide with step 150 in a width of 800 give left
  // 182 and centres 250, 400 and 550. The height uses half of each node's own size, so their lower
  // edges line up at the panel's bottom.
  const float left = getSize().width / 2 - ((s - 1) * d + w) / 2;
  for (int i = 0; i < s; ++i) {
    CCNode* card = m_vecSideCards[static_cast<size_t>(i)];
    card->setPosition(CCPoint(i * d + w / 2 + left, card->getContentSize().height / 2));
  }
}

void LMCardPanel::setShowCornerMark(bool show) {
  m_bShowCornerMark = show;
  const size_t n = m_arrCards.size();
  // The other cards are switched off explicitly, because one that was last before an add or a
  // reorder may still show the mark.
  for (size_t i = 0; i < n; ++i) m_arrCards[i]->setShowCornerMark(i + 1 == n ? show : false);
}

void LMCardPanel::setShowMingPaiLogo(bool show) {
  m_bShowMingPaiLogo = show;
  const size_t n = m_arrCards.size();
  for (size_t i = 0; i < n; ++i) m_arrCards[i]->setShowMingPaiLogo(i + 1 == n ? show : false);
}

void LMCardPanel::setShowLaiziIconOnLast(bool show, int index) {
  const size_t n = m_arrCards.size();
  for (size_t i = 0; i < n; ++i) {
    if (i + 1 == n)
      m_arrCards[i]->setShowLaiziIcon(show, index);
    else
      m_arrCards[i]->setShowLaiziIcon(false, -1);
  }
}

// --- touch

bool LMCardPanel::hitCardArea(const CCPoint& point) {
  // Tests the box between the first card's lower-left corner and the last card's upper-right one,
  // with the anchor points taken into account. The point must be in panel coordinates, as the card
  // positions are.
  if (m_arrCards.empty()) return false;
  LMCardWidget* first = m_arrCards[0];
  LMCardWidget* last = m_arrCards[m_arrCards.size() - 1];
  const CCPoint low = first->getPosition() - CCPoint(first->getContentSize().width * first->getAnchorPoint().x,
                                                     first->getContentSize().height * first->getAnchorPoint().y);
  const CCPoint high = last->getPosition() + CCPoint(last->getContentSize().width * (1 - last->getAnchorPoint().x),
                                                     last->getContentSize().height * (1 - last->getAnchorPoint().y));
  return point.x >= low.x && point.y >= low.y && point.x <= high.x && point.y <= high.y;
}

// Finds the topmost card under the touch and lists it as pressed. The result tells whether the
// panel is visible, not whether a card was hit, so ccTouchBegan looks at the list instead.
bool LMCardPanel::findTouchedCard(CCTouch* touch, CCEvent* event) {
  if (!isVisible()) return false;
  for (size_t i = m_arrCards.size(); i-- > 0;) {
    LMCardWidget* card = m_arrCards[i];
    card->onCardTouchBegan(touch, event, 0);
    if (card->isTouchInside() && !m_arrTouchCard.contains(card)) {
      m_arrTouchCard.push(card);
      break;
    }
  }
  return true;
}

bool LMCardPanel::ccTouchBegan(CCTouch* touch, CCEvent* event, int button) {
  (void)button;
  // With untouchable cards the panel still claims a touch on its card area, but lists no card, so
  // the release toggles nothing.
  if (!m_bCardsTouchable) return hitCardArea(convertToNodeSpace(touch->getLocation()));
  findTouchedCard(touch, event);
  return !m_arrTouchCard.empty();
}

void LMCardPanel::ccTouchMoved(CCTouch* touch, CCEvent* event) {
  (void)event;
  if (!m_bCardsTouchable) return;
  updateDragSelection(convertToNodeSpace(touch->getStartLocation()), convertToNodeSpace(touch->getLocation()));
}

// Returns 1 when the drag covers the card, 0 when it does not, and -1 when the finger is above or
// below the panel, which leaves the card as it was. Neighbours overlap, so the strip of one step
// from the left edge counts. With left 200 and step 40, a leftward drag from 300 covers the card
// once it reaches 240; a rightward one from 150 covers it from 200 on.
int LMCardPanel::dragCoversCard(const CCPoint& start, const CCPoint& current, LMCardWidget* card) {
  if (current.y < 0 || current.y > boundingBox().size.height) return -1;
  const float d = m_fDeltaWidth;
  const float left = card->getPositionX() - card->getContentSize().width / 2;
  if (start.x > current.x) return current.x <= left + d && start.x >= left ? 1 : 0;
  // A rightward drag has to start left of a card to cover it. The first card also accepts a start
  // within its own first step.
  const float strip = card->m_nCardIndex == 0 ? d : 0.f;
  return start.x <= left + strip && current.x >= left ? 1 : 0;
}

void LMCardPanel::updateDragSelection(const CCPoint& start, const CCPoint& current) {
  for (LMCardWidget* card : std::vector<LMCardWidget*>(m_arrCards.items())) {
    if (m_arrTouchCard.contains(card)) {
      // The pressed card stays masked wherever the drag goes. It is kept out of m_arrMoveSelect,
      // as the release would otherwise handle it twice.
      card->setDragMask(true);
      continue;
    }
    const int covered = dragCoversCard(start, current, card);
    if (covered == 1) {
      if (!m_arrMoveSelect.contains(card)) {
        m_arrMoveSelect.push(card);
        card->setDragMask(true);
      }
    } else if (covered == 0) {
      // Dragging back takes the card out again. Selection changes at the release, so nothing has
      // to be undone here.
      m_arrMoveSelect.remove(card);
      card->setDragMask(false);
    }
  }
}

void LMCardPanel::ccTouchEnded(CCTouch* touch, CCEvent* event, int button) {
  if (!m_bCardsTouchable) {
    // The cards were taken away while held: the touch ends without a toggle, and none of its
    // cards stays listed (or masked) for the next one.
    for (LMCardWidget* card : m_arrTouchCard.items()) card->setDragMask(false);
    for (LMCardWidget* card : m_arrMoveSelect.items()) card->setDragMask(false);
    m_arrMoveSelect.clear();
    ccTouchCancelled(touch, event);
    return;
  }
  // The engine reports which button was released: the left one is an ordinary click.
  const int code = button == kCCMouseButtonLeft    ? TOUCH_EVENT_ENDED
                   : button == kCCMouseButtonRight ? TOUCH_EVENT_RIGHT_RELEASED
                                                   : TOUCH_EVENT_CANCELED;
  // Held here: a card's own handler may lead to its removal.
  CardList touched;
  for (LMCardWidget* card : m_arrTouchCard.items()) touched.push(card);
  // Emptied before the handlers run, so a touch that starts from within one begins with a fresh
  // list.
  m_arrTouchCard.clear();
  for (LMCardWidget* card : touched.items()) {
    card->setDragMask(false);
    card->onCardTouchEnded(touch, event, code);
  }
  CardList moved;
  for (LMCardWidget* card : m_arrMoveSelect.items()) moved.push(card);
  m_arrMoveSelect.clear();
  for (LMCardWidget* card : moved.items()) {
    const LMCardData data = card->getCardData();
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "LMCardPanel::ccTouchEnded m_arrMoveSelect shape = %d, number = %d", data.shape,
           data.number);
    // A sweep toggles: cards that were already selected become unselected.
    card->setSelected(!card->isSelected());
    card->setDragMask(false);
  }
  // Sent once after all the toggles, so a listener that reads the selection gets the finished
  // state.
  sendSelectionChanged(kReasonTouch);
}

void LMCardPanel::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
  CardList touched;
  for (LMCardWidget* card : m_arrTouchCard.items()) touched.push(card);
  m_arrTouchCard.clear();
  for (LMCardWidget* card : touched.items()) card->onCardTouchCancelled(touch, event);
}

bool LMCardPanel::ccTouchHover(CCTouch* touch, CCEvent* event) {
  (void)touch, (void)event;
  return true;
}

void LMCardPanel::sendSelectionChanged(int reason) {
  LMFramework::LMEventParamBase param;
  param.nParam1 = reason;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_USER_SELECT_CARD_CHANGE, &param);
}

// --- selection

void LMCardPanel::refreshSelectedCards() {
  // Rebuilt from the widgets, in hand order. Selecting a card does not update this list, so code
  // that reads it must call this first.
  m_arrSelectCard.clear();
  for (LMCardWidget* card : m_arrCards.items())
    if (card->isSelected()) m_arrSelectCard.push(card);
}

int LMCardPanel::getSelectCardSize() {
  refreshSelectedCards();
  return static_cast<int>(m_arrSelectCard.size());
}

void LMCardPanel::getSelectCardset(CardSet& set) {
  set.Clear();
  refreshSelectedCards();
  for (LMCardWidget* card : m_arrSelectCard.items()) {
    const LMCardData data = card->getCardData();
    // Shape and number go into the set; the level is merely logged.
    set.AddCard(static_cast<uint8_t>(data.shape), static_cast<uint8_t>(data.number));
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "[getSelectCardset]: shape = %d, number = %d, level = %d", data.shape, data.number,
           data.level);
  }
}

void LMCardPanel::cancelSelect() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "LMCardPanel::cancelSelect getCardChildrenCount() = %d", getCardChildrenCount());
  for (LMCardWidget* card : m_arrCards.items()) card->unselect();
  // Goes out even when nothing was selected, so selectCards, takeOutCards and clear send it too.
  sendSelectionChanged(kReasonTouch);
}

void LMCardPanel::selectCard(int shape, int number, bool animate) {
  for (LMCardWidget* card : m_arrCards.items()) {
    const LMCardData data = card->getCardData();
    // There is no early exit: if two cards share shape and number, both are selected. No event is
    // sent from here.
    if (data.shape == shape && data.number == number) card->setSelected(true, animate);
  }
}

void LMCardPanel::selectCards(const CardSet* set, bool animate) {
  if (!set) return;
  // Replaces the selection instead of adding to it. The event comes from this call, before the new
  // cards are selected.
  cancelSelect();
  for (int i = 0; i < set->GetCount(); ++i)
    if (const CCard* card = set->GetCard(static_cast<int16_t>(i)))
      selectCard(card->getShape(), card->getNumber(), animate);
}

void LMCardPanel::markCardsByNumber(const std::vector<int>& numbers) {
  // Adds marks and takes none away, so calls with different numbers accumulate.
  for (LMCardWidget* card : m_arrCards.items())
    if (std::find(numbers.begin(), numbers.end(), card->getCardData().number) != numbers.end()) card->setMarked(true);
}

void LMCardPanel::setCardsTouchable(bool touchable) {
  if (m_bCardsTouchable) m_arrSelectCard.clear();
  m_bCardsTouchable = touchable;
  for (LMCardWidget* card : m_arrCards.items()) card->setTouchable(touchable);
}

// --- removal

void LMCardPanel::removeChild(CCNode* child, bool cleanup) {
  // Handles three kinds of child: a hand card goes with its attached node and list entry, another
  // node of the panel also leaves the side row if it is in it, and the rest is left to Layout. The
  // hand is not laid out again, so callers do that when they are done.
  auto* card = dynamic_cast<LMCardWidget*>(child);
  if (card && m_arrCards.contains(card)) {
    // The list and the node may hold the last references, and both go before the function is
    // finished with the card.
    card->retain();
    auto found = m_mapAttachNode.find(card);
    if (found != m_mapAttachNode.end()) {
      CCNode* attached = found->second;
      // Erased before the node is removed, so the map keeps no pointer to a node that may be
      // destroyed.
      m_mapAttachNode.erase(found);
      removeNode(attached);
    }
    m_arrCards.remove(card);
    removeNode(card);
    card->release();
    return;
  }
  if (child && std::find(getNodes().begin(), getNodes().end(), child) != getNodes().end()) {
    auto side = std::find(m_vecSideCards.begin(), m_vecSideCards.end(), child);
    if (side != m_vecSideCards.end()) m_vecSideCards.erase(side);
    removeNode(child);
    return;
  }
  Layout::removeChild(child, cleanup);
}

void LMCardPanel::removeSelectedCards(uint8_t* buffer, int* count) {
  refreshSelectedCards();
  if (m_arrSelectCard.empty()) return;
  // On entry count is the room in the buffer, on return the number of codes written. With room for
  // 2 and three selected cards, all three leave the hand and count becomes 2. A null count means
  // no room, so no codes are written.
  const int room = count ? *count : 0;
  int written = 0;
  // A separate retained list, so the loop does not depend on m_arrSelectCard, which a selection
  // query would rebuild.
  CardList selected;
  for (LMCardWidget* card : m_arrSelectCard.items()) selected.push(card);
  for (LMCardWidget* card : selected.items()) {
    const LMCardData data = card->getCardData();
    const int code = cardCode(data.shape, data.number);
    if (buffer && written < room) buffer[written++] = static_cast<uint8_t>(code);
    removeChild(card, true);
  }
  if (count) *count = written;
  m_arrSelectCard.clear();
  // Sent before relayout: listeners see the reduced hand with the remaining cards still at their
  // old places.
  sendSelectionChanged(kReasonRemoved);
  relayout();
}

void LMCardPanel::takeOutCards(const CardSet* set) {
  cancelSelect();
  if (!set) return;
  for (int i = 0; i < set->GetCount(); ++i)
    if (const CCard* card = set->GetCard(static_cast<int16_t>(i))) selectCard(card->getShape(), card->getNumber());
  // No room and no buffer: the cards are removed without reporting their codes.
  int none = 0;
  removeSelectedCards(nullptr, &none);
}

void LMCardPanel::takeOutFirstCards(uint8_t* buffer, int n) {
  if (!buffer) return;
  for (int i = 0; i < n && i < getCardChildrenCount(); ++i) getCardAt(i)->setSelected(true);
  int none = 0;
  removeSelectedCards(nullptr, &none);
}

void LMCardPanel::removeCard(int shape, int number) {
  // Counts down because removeChild shortens the list; the indexes still to visit stay valid. All
  // cards of this shape and number go, not just the first.
  for (int i = getCardChildrenCount() - 1; i >= 0; --i) {
    LMCardWidget* card = getCardAt(i);
    const LMCardData data = card->getCardData();
    if (data.shape == shape && data.number == number) removeChild(card, true);
  }
  relayout();
}

void LMCardPanel::removeCards(const CardSet* set) {
  if (!set) return;
  for (int i = 0; i < set->GetCount(); ++i)
    if (const CCard* card = set->GetCard(static_cast<int16_t>(i))) removeCard(card->getShape(), card->getNumber());
}

void LMCardPanel::removeAllCards() {
  // Local references keep the cards alive while the member list is emptied and their nodes leave,
  // so code run by a removal already sees an empty hand.
  CardList cards;
  for (LMCardWidget* card : m_arrCards.items()) cards.push(card);
  m_arrCards.clear();
  for (LMCardWidget* card : cards.items()) removeNode(card);
  std::map<LMCardWidget*, CCNode*> attached;
  // Attached nodes leave with their cards, and the map is emptied first for the same reason.
  attached.swap(m_mapAttachNode);
  for (auto& entry : attached) removeNode(entry.second);
}

void LMCardPanel::clear(int unused) {
  (void)unused;
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "LMCardPanel::clear, CardName = %s", getName().c_str());
  // Comes first, since the running animation works on the cards that are about to go.
  stopCurrentAnimation();
  // A deal running into the panel ends with its cards: it would slide the next cards to where
  // it never placed them.
  LMCardDispatchController::getInstance()->forgetPanel(this);
  // Runs while the cards still exist, so they can be unselected; its event therefore goes out
  // before the hand is empty.
  cancelSelect();
  removeAllChildren();
  removeAllCards();
  // Walks a copy, so the loop does not depend on the member list, which is emptied afterwards.
  for (CCNode* node : std::vector<CCNode*>(m_vecSideCards)) removeNode(node);
  m_vecSideCards.clear();
  // layoutInserted subtracts this count from the hand size, so a leftover would misplace the next
  // hand.
  m_nInsertCount = 0;
}

// --- settings

void LMCardPanel::setCardTemplateType(int type) { m_nCardTemplateType = type >= 1 && type <= 3 ? type : 0; }

void LMCardPanel::setCardDeltaWidth(float width) {
  m_fDeltaWidth = width;
  relayout();
}

void LMCardPanel::setDeltaHeight(float height) {
  m_fDeltaHeight = height;
  relayout();
}

void LMCardPanel::setCardAlignType(int type) {
  m_nCardAlignType = type;
  relayout();
}

void LMCardPanel::setVerticalType(int type) {
  m_nVerticalType = type;
  relayout();
}

// --- the reader

LMCardPanelReader* LMCardPanelReader::getInstance() {
  static LMCardPanelReader s_reader;
  return &s_reader;
}

void LMCardPanelReader::setCustomProperties(const std::string& className, CCObject* widget,
                                            const rapidjson::Value& properties) {
  (void)className;
  auto* panel = dynamic_cast<LMCardPanel*>(widget);
  if (!panel) return;
  // Set first because it decides the card size, which the layouts run by the later setters read.
  panel->setCardTemplateType(lmgui::customInt(properties, "CardTemplateType", 0));
  panel->setShowCornerMark(lmgui::customTrue(properties, "SetCardLordLogo"));
  // An absent step becomes 0, and getCardsPerRow then allows one card a row.
  panel->setCardDeltaWidth(customFloat(properties, "DeltaWidth", 0.f));
  panel->setDeltaHeight(customFloat(properties, "DeltaHeight", 0.f));
  panel->setCardAlignType(lmgui::customInt(properties, "CardAlignType", 0));
}

}  // namespace ui
}  // namespace cocos2d

namespace {

// The display framework's view of the panels: marks through the real panel.
class CCardPanels : public NDisplay::ICardPanels {
public:
  void markCardsByNumber(cocos2d::ui::LMCardPanel* pPanel, const std::vector<int>& numbers) override {
    if (pPanel) pPanel->markCardsByNumber(numbers);
  }
};

CCardPanels g_cardPanels;

const bool kCardPanelsRegistered = [] {
  // Runs during static initialisation and leaves a service that is already installed in place.
  if (!NDisplay::DisplayServices::cardPanels) NDisplay::DisplayServices::cardPanels = &g_cardPanels;
  return true;
}();

// Binds the class name used in layout data to the factory and the property hook, also during
// static initialisation, so such widgets can be built without a call from elsewhere.
const LMWidgetReaderRegistration g_cardPanelRegistration(
    "LMCardPanel", &cocos2d::ui::LMCardPanel::createInstance, cocos2d::ui::LMCardPanelReader::getInstance(),
    parseselector(cocos2d::ui::LMCardPanelReader::setCustomProperties));

}  // namespace
