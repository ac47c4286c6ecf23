// One playing card on the table: a sprite whose texture is the blank face of one of four card
// sizes, with child sprites for the number, suits, court picture, joker artwork and overlays
// (corner mark, drag mask, back, show-cards logo, wild icon, halo). It can be turned face down,
// flipped up, lifted as selected, and toggles itself on clicks the card panel passes on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/sprites/CCSprite.h"

namespace cocos2d {
class CCEvent;
class CCTouch;

namespace ui {

// The card shown: shape 1-4 (5 the wild suit), number 1-13, 14 small and 15 big joker, the
// card model's level, and the number a wild card stands for (-1 when none).
struct LMCardData {
  int8_t shape = 0;
  int8_t number = 0;
  int8_t level = 0;
  int8_t nShowNum = -1;
};

class LMCardWidgetBase;
typedef void (CCObject::*SEL_CardTouchEvent)(LMCardWidgetBase*, int);

// Touch handling on one card, the selection lift and the card operations the panel uses.
class LMCardWidgetBase : public CCSprite {
public:
  // The touch callback points at the card's own onTouch; anchor in the middle.
  bool init() override;

  // The panel hands the card under a touch these three (code 0 on a press; on a release the
  // engine's click kind, 2 for an ordinary click).
  bool onCardTouchBegan(CCTouch* touch, CCEvent* event, int code);
  void onCardTouchEnded(CCTouch* touch, CCEvent* event, int code);
  void onCardTouchCancelled(CCTouch* touch, CCEvent* event);
  // Inside the card's content box, edges included.
  bool hitTest(const CCPoint& worldPoint);

  // Lifts (or lowers) the card by 20 above its rest height in 0.015 s; nothing when unchanged.
  void setSelected(bool bSelected, bool bAnimate = true);
  void unselect(bool bAnimate = true);
  bool isSelected() const { return m_bSel; }
  void setTouchable(bool bTouchable) { m_bTouchable = bTouchable; }
  bool isTouchable() const { return m_bTouchable; }
  void setPressed(bool bPressed) { m_bPressed = bPressed; }
  bool isTouchInside() const { return m_bTouchInside; }
  void setTouchCallback(CCObject* target, SEL_CardTouchEvent callback) {
    m_pTouchTarget = target;
    m_pfnTouch = callback;
  }

  // Plays the click sound and toggles the selection on an ordinary click (code 2) of a
  // touchable card that is not being animated.
  virtual void onTouch(LMCardWidgetBase* widget, int code);

  virtual void setCardKind(int kind) = 0;
  virtual int getCardKind() const = 0;
  virtual void setCardParam(int8_t shape, int8_t number, int8_t level, int8_t showNum) = 0;
  virtual void setCardName(const char* name) = 0;
  virtual const std::string& getCardName() const = 0;
  virtual void setShowCornerMark(bool bShow) = 0;
  virtual bool isShowCornerMark() const = 0;
  virtual void setDragMask(bool bShow) = 0;
  virtual LMCardData getCardData() const = 0;

  // Written by the panel's layout; read by the animations.
  float m_fNormalPosY = 0.f;
  int m_nCardIndex = 0;
  // Set while an animation moves the card: clicks are ignored.
  bool m_bInAction = false;
  // The card-by-card deal's slide: from, to, and milliseconds since it started.
  float m_fDispatchFromX = 0.f;
  float m_fDispatchToX = 0.f;
  float m_fDispatchElapsed = 0.f;

protected:
  void playSelectMove(bool bUp);
  void onUnselectMoveDone();

  bool m_bSel = false;
  bool m_bTouchInside = false;
  bool m_bPressed = false;
  bool m_bTouchable = true;
  CCPoint m_touchBeganPos;
  CCPoint m_touchEndedPos;
  CCObject* m_pTouchTarget = nullptr;  // not retained (the card itself by default)
  SEL_CardTouchEvent m_pfnTouch = nullptr;
};

class LMCardWidget : public LMCardWidgetBase {
public:
  // The card's child sprites.
  enum Element {
    kNumber,
    kNumber2,
    kSmallSuit,
    kSmallSuit2,
    kBigSuit,
    kCourt,
    kJokerTitle,
    kJokerPicture,
    kCornerMark,
    kDragMask,
    kBack,
    kMingPaiLogo,
    kWildIcon,
    kHalo,
    kElementCount
  };
  enum DisplayState { kStateFace = 0, kStateJoker = 1, kStateBack = 2 };

  // A new autoreleased card of template type 0 to 3; null for any other type.
  static LMCardWidget* create(int kind);
  LMCardWidget();

  bool initWithKind(int kind);

  void setCardKind(int kind) override;
  int getCardKind() const override { return m_nCardKind; }
  void setCardParam(int8_t shape, int8_t number, int8_t level, int8_t showNum) override;
  // "[shape,number]": stores shape and number and shows that card.
  void setCardName(const char* name) override;
  const std::string& getCardName() const override { return m_strCardName; }
  void setShowCornerMark(bool bShow) override;
  bool isShowCornerMark() const override { return m_bShowCornerMark; }
  void setDragMask(bool bShow) override;
  LMCardData getCardData() const override { return m_cardData; }

  void setLaizi(bool bLaizi);
  bool isLaizi() const { return m_bLaizi; }
  void setFaceDown(bool bFaceDown);
  bool isFaceDown() const { return m_bFaceDown; }
  void setMarked(bool bMarked);
  bool isMarked() const { return m_bMarked; }
  void setShowMingPaiLogo(bool bShow);
  bool isShowMingPaiLogo() const { return m_bShowMingPai; }
  void setShowLaiziIcon(bool bShow, int index);
  void setDisplayState(int state);
  int getDisplayState() const { return m_nDisplayState; }
  void setCardShape(int shape);
  void setCardNumber(int shape, int number, int second);
  void setCardFigure(int shape, int number);
  void setJokerFace(int number);

  // The flip: the back turns edge-on in d/2, the face replaces it and turns flat in d/2, then
  // the target's callback gets the card.
  void playRotationAction(float duration, CCObject* target, SEL_CallFuncN callback);
  void setOpacity(GLubyte opacity) override;

  // The element sprite (null when the template type has none), and the frame it shows.
  CCSprite* getElement(Element element) const { return m_elements[element]; }
  const std::string& getElementFrame(Element element) const { return m_elementFrames[element]; }
  // The frame name of the card's own face ("image/UI/playing_pc/...").
  const std::string& getFaceFrame() const { return m_strFaceFrame; }

  // Set by an insertion of the bottom cards: laid out apart until the hand is rebuilt.
  bool m_bNewInserted = false;

  // The sheet the layout file named ("image/UI/playing_pc/" + its first texture); empty
  // until a card or panel has read it.
  static const std::string& loadedSheet();
  // Reads the layout file again when no sheet is recorded; true when one is.
  static bool ensureSheetLoaded();
  // Forgets the recorded sheet (tests: a fresh resource root).
  static void resetLoadedSheet();

private:
  bool initCardTexture(int kind);
  void buildCardFace(int kind);
  void showCard(int shape, int shownNumber, int second);
  void setElementFrame(Element element, const std::string& frame);
  void showElement(Element element, bool bShow);
  void showBack(bool bShow);
  void onActionCallback(CCNode* node);
  std::string framePrefix() const;

  CCSprite* m_elements[kElementCount] = {};
  std::string m_elementFrames[kElementCount];
  bool m_frameMissing[kElementCount] = {};
  // Whether the element should show (it does while its frame is there).
  bool m_wanted[kElementCount] = {};
  bool m_bLaizi = false;
  bool m_bShowMingPai = false;
  bool m_bMarked = false;
  bool m_bShowCornerMark = false;
  int m_nCardKind = 0;
  std::string m_strCardName;
  LMCardData m_cardData;
  int m_nDisplayState = kStateFace;
  bool m_bFaceDown = false;
  std::string m_strFaceFrame;
};

}  // namespace ui
}  // namespace cocos2d

// Reads the card layout file and appends its "textures" names to the list (emptied first).
void parseAndLoadResource(const char* layoutPath, std::vector<std::string>& textures);
// The same on the file's text; false (and the list empty) for empty or invalid JSON.
bool parseCardTextures(const std::string& content, std::vector<std::string>& textures);
