// A row or block of card widgets placed by designers in the table layouts ("LMCardPanel"):
// the player's hand, a seat's played cards, an open hand, the bottom cards. It lays the cards
// out in overlapping rows, turns clicks and drags into a selection with a lift, and raises
// LM_EV_UI_USER_SELECT_CARD_CHANGE whenever the selection may have changed. Its base runs the
// card animations through the operations implemented here.
#pragma once

#include <rapidjson/fwd.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Source/Card/CardAnimation.h"
#include "engine/core/director/CCTouchDispatcher.h"

class CCard;
class CardSet;

namespace cocos2d {
namespace ui {

class LMCardWidget;

class LMCardPanel : public CCTouchDelegate, public extension::LMCardAnimation {
public:
  // Horizontal alignments and the vertical anchoring.
  enum { kAlignCenter = 0, kAlignLeft = 1, kAlignRight = 2 };
  enum { kVerticalFromTop = 1 };

  static LMCardPanel* create();
  static CCObject* createInstance();
  LMCardPanel();
  ~LMCardPanel() override;

  bool init() override;
  void onEnter() override;
  void onExit() override;
  std::string getDescription() const override { return "LMCardPanel"; }
  // A panel the window's resize makes wider or narrower lays its cards out again to its new
  // edges; a raised card stays raised.
  void onSizeChanged() override;

  // --- touches from the director's dispatcher (priority -1, not swallowed)
  bool ccTouchBegan(CCTouch* touch, CCEvent* event, int button) override;
  void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
  void ccTouchEnded(CCTouch* touch, CCEvent* event, int button) override;
  void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;
  bool ccTouchHover(CCTouch* touch, CCEvent* event) override;

  // A card of the hand leaves with its attachment; any other node leaves the panel.
  void removeChild(CCNode* child, bool cleanup) override;
  using extension::LMCardAnimation::removeChild;

  // --- the animation interface
  int getCardChildrenCount() override { return static_cast<int>(m_arrCards.size()); }
  LMCardWidget* getCardAt(int index) override;
  const std::vector<CCNode*>& getSideCards() override { return m_vecSideCards; }
  void insertCard(LMCardWidget* card, int index) override;
  int getCardTemplateType() override { return m_nCardTemplateType; }
  CCSize getCardSize() override;
  int getCardsPerRow() override;
  int getRowCount() override;
  float getDeltaHeight() override { return m_fDeltaHeight; }
  float getCardDeltaWidth() override { return m_fDeltaWidth; }
  CCSize getPanelSize() override { return getSize(); }
  CCPoint getPanelPosition() override { return getPosition(); }
  int getSelectCardSize() override;
  void clear(int unused = 0) override;
  void addCardSet(const CardSet* set, bool laizi, bool relayout) override;
  void relayout() override;
  int getCardAlignType() override { return m_nCardAlignType; }
  bool isReservedFlag() override { return false; }

  // --- adding
  void addCard(int shape, int number, int level, bool laizi);
  void addCardWidget(LMCardWidget* card, bool relayout);
  void addCardSetToSideRow(const CardSet* set, bool laizi, bool layout);
  void addToSideRow(CCNode* node);
  // A node (a skill effect) drawn right above the card at the index, moving with it.
  void attachToCard(CCNode* node, int index);
  CCNode* getAttachedNode(int index);
  void markInsertedCards(const std::vector<int>& indexes);

  // --- selection
  void cancelSelect();
  void getSelectCardset(CardSet& set);
  void selectCard(int shape, int number, bool animate = true);
  void selectCards(const CardSet* set, bool animate = true);
  void markCardsByNumber(const std::vector<int>& numbers);
  void refreshSelectedCards();

  // --- removal
  // Writes the card codes of the selected cards (at most *count) into the buffer and removes
  // them; *count becomes the number written. Nothing when no card is selected.
  void removeSelectedCards(uint8_t* buffer, int* count);
  void takeOutCards(const CardSet* set);
  void takeOutFirstCards(uint8_t* buffer, int n);
  void removeCard(int shape, int number);
  void removeCards(const CardSet* set);
  void removeAllCards();

  // --- settings
  void setCardsTouchable(bool touchable);
  bool isCardsTouchable() const { return m_bCardsTouchable; }
  void setCardTemplateType(int type);
  void setCardDeltaWidth(float width);
  void setDeltaHeight(float height);
  void setCardAlignType(int type);
  void setVerticalType(int type);
  int getVerticalType() const { return m_nVerticalType; }
  void setShowCornerMark(bool show);
  bool isShowCornerMark() const { return m_bShowCornerMark; }
  void setShowMingPaiLogo(bool show);
  void setShowLaiziIconOnLast(bool show, int index);
  int getInsertCount() const { return m_nInsertCount; }
  bool isExitProcessed() const { return m_bExitProcessed; }

  // The card code of a card: number + (shape - 1) x 13, 53 and 54 for the jokers.
  static int cardCode(int shape, int number);

protected:
  Widget* createCloneInstance() override;
  void copySpecialProperties(Widget* model) override;

private:
  // Cards held by a list (retained while listed).
  class CardList {
  public:
    ~CardList() { clear(); }
    void push(LMCardWidget* card);
    bool remove(LMCardWidget* card);
    bool contains(const LMCardWidget* card) const;
    void clear();
    size_t size() const { return m_cards.size(); }
    bool empty() const { return m_cards.empty(); }
    LMCardWidget* operator[](size_t i) const { return m_cards[i]; }
    const std::vector<LMCardWidget*>& items() const { return m_cards; }

  private:
    std::vector<LMCardWidget*> m_cards;
  };

  bool findTouchedCard(CCTouch* touch, CCEvent* event);
  bool hitCardArea(const CCPoint& point);
  void updateDragSelection(const CCPoint& start, const CCPoint& current);
  int dragCoversCard(const CCPoint& start, const CCPoint& current, LMCardWidget* card);
  void measureCenter();
  void layoutLeft();
  void layoutRight();
  void layoutHorizontal(int align);
  void layoutRowsFromBottom();
  void layoutRowsFromTop();
  void layoutRows(bool fromTop);
  void layoutInserted();
  void layoutSideRow();
  void placeAttachment(LMCardWidget* card);
  LMCardWidget* makeCard(const CCard* card, bool laizi);
  void sendSelectionChanged(int reason);

  CardList m_arrTouchCard;
  int m_nCardTemplateType = 0;
  bool m_bShowCornerMark = false;
  bool m_bShowMingPaiLogo = false;
  float m_fDeltaWidth = 0.f;
  float m_fDeltaHeight = 0.f;
  int m_nCardAlignType = kAlignCenter;
  int m_nVerticalType = 0;
  bool m_bCardsTouchable = false;
  std::vector<CCNode*> m_vecSideCards;  // panel nodes
  CardList m_arrSelectCard;
  CardList m_arrMoveSelect;
  int m_nInsertCount = 0;
  bool m_bExitProcessed = true;
  CardList m_arrCards;
  // Attachments follow their card, wherever removals move it in the hand.
  std::map<LMCardWidget*, CCNode*> m_mapAttachNode;
};

// Reads the panel's five custom properties from a layout.
class LMCardPanelReader : public CCObject {
public:
  static LMCardPanelReader* getInstance();
  void setCustomProperties(const std::string& className, CCObject* widget, const rapidjson::Value& properties);
};

}  // namespace ui
}  // namespace cocos2d
