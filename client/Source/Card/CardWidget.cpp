// The card widget: faces, overlays, flip, selection lift and clicks.
#include "Source/Card/CardWidget.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cstdio>
#include <cstdlib>
#include <set>

#include "engine/core/actions/CCActionCamera.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/input/CCTouch.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/core/textures/CCSpriteFrame.h"
#include "engine/core/textures/CCSpriteFrameCache.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMMusicParam.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "platform/JsonRead.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/LMComponentIds.h"

namespace cocos2d {
namespace ui {

namespace {

// Builds one playing card out of a blank face sprite and child sprites, all taken from one sprite
// sheet that the cards share. The constructor makes sure the sheet is recorded, then initWithKind
// chooses the blank face and creates the children from a table for the card type. Later
// setCardParam or setCardName store the card and go through showCard, which sets the display state
// first and then picks frames for the number, suits and pictures. An element is visible when it is
// both wanted and has a frame, and those two facts are kept apart so either can change alone.
const char* const kCardFolder = "image/UI/playing_pc/";
const char* const kCardLayout = "image/UI/playing_pc/CardWidgetEx_1.json";
const char* const kClickSound = "Special/SpecSelectCard.ogg";
constexpr int kSelectMoveTag = 0x5e1;
constexpr float kSelectMove = 0.015f;
constexpr float kLift = 20.f;

// An empty string means that no sheet is recorded yet; ensureSheetLoaded and addRecordedSheet both
// test for that.
std::string& sheetRecord() {
  static std::string s_sheet;
  return s_sheet;
}

// Blank face frame and nominal size of each template type.
const char* const kFaceFrames[4] = {"paimian_XL_PC.png", "paimian_L_PC.png", "paimian_M_PC.png", "paimian_S_PC.png"};
const char* const kPrefixes[4] = {"LargeCard_", "LargeCard_", "DipaiCard_", "MingCard_"};

// One element of a template type's face, in creation order. A frame ending in ".png" is a
// fixed image; any other is the type's prefix plus the name and its index.
struct FaceElement {
  LMCardWidget::Element element;
  const char* frame;
  // buildCardFace goes by this field: above 0 the full name is put together, so "num_" with 1 on
  // type 2 becomes "DipaiCard_num_1.png" in the card folder; 0 takes the frame name as it stands.
  // The 1 and 14 in the tables are starting frames, replaced when a card is shown.
  int index;
  float x, y, scale;
  int opacity;  // -1: not set
};

using E = LMCardWidget;
const std::vector<FaceElement>& faceTable(int kind) {
  // Row order is also drawing order, as children with equal z are drawn in the order they were
  // added: the halo comes last and lies on top. Types differ in what they have: only type 1 has
  // the second number and suit, only type 0 the show-cards logo, only type 2 the wild icon. The
  // kind is used as an index unchecked, so it must be 0 to 3.
  static const std::vector<FaceElement> kTables[4] = {
      {{E::kNumber, "num_", 1, 25, 140, 1, -1},
       {E::kSmallSuit, "huase_xiao_", 1, 25, 105, 1, -1},
       {E::kBigSuit, "huase_da_", 1, 83, 44, 1, -1},
       {E::kCourt, "huase_", 1, 82, 71, 1, -1},
       {E::kJokerTitle, "king_title_", 14, 27, 87, 1, -1},
       {E::kJokerPicture, "king_huase_", 14, 81, 78, 1, -1},
       {E::kCornerMark, "jiaobiao_PC.png", 0, 96, 130, 1, -1},
       {E::kMingPaiLogo, "mingpai_loge_playing.png", 0, 25, 36, 1, -1},
       {E::kDragMask, "mengban_PC.png", 0, 67, 86, 1, -1},
       {E::kBack, "paibei_PC.png", 0, 68, 86, 1, -1},
       {E::kHalo, "guangquan_XL.png", 0, 68, 86, 1, -1}},
      {{E::kNumber, "num_", 1, 16, 91, 0.65f, -1},
       {E::kSmallSuit, "huase_xiao_", 1, 16, 71, 0.65f, -1},
       {E::kNumber2, "num_", 1, 16, 29, 0.5f, 180},
       {E::kSmallSuit2, "huase_xiao_", 1, 16, 14, 0.5f, 180},
       {E::kBigSuit, "huase_da_", 1, 55, 28, 0.65f, -1},
       {E::kCourt, "huase_", 1, 51, 45, 0.65f, -1},
       {E::kJokerTitle, "king_title_", 14, 16, 57, 0.65f, -1},
       {E::kJokerPicture, "king_huase_", 14, 51, 51, 0.65f, -1},
       {E::kCornerMark, "jiaobiao_PC.png", 0, 61, 85, 0.65f, -1},
       {E::kDragMask, "mengban_PC.png", 0, 43, 56, 0.65f, -1},
       {E::kBack, "paibei_PC.png", 0, 43, 56, 0.65f, -1},
       {E::kHalo, "guangquan_L.png", 0, 44, 56, 1, -1}},
      {{E::kNumber, "num_", 1, 13, 75, 1, -1},
       {E::kSmallSuit, "huase_xiao_", 1, 13, 58, 1, -1},
       {E::kBigSuit, "huase_da_", 1, 43, 29, 1, -1},
       {E::kCourt, "huase_", 1, 41, 38, 1, -1},
       {E::kJokerTitle, "king_title_", 14, 14, 48, 1, -1},
       {E::kJokerPicture, "king_huase_", 14, 43, 42, 1, -1},
       {E::kCornerMark, "jiaobiao_PC.png", 0, 49, 70, 0.54f, -1},
       {E::kDragMask, "mengban_PC.png", 0, 36, 47, 0.53f, -1},
       {E::kBack, "paimian_Dipai_PC.png", 0, 36, 47, 1, -1},
       {E::kWildIcon, "LaiziIcon_1.png", 0, 52, 75, 1, -1},
       {E::kHalo, "guangquan_M.png", 0, 43, 56, 1, -1}},
      {{E::kNumber, "num_", 1, 11, 54, 1, -1},
       {E::kSmallSuit, "huase_xiao_", 1, 11, 40, 1, -1},
       {E::kBigSuit, "huase_da_", 1, 31, 22, 1, -1},
       {E::kCourt, "huase_", 1, 31, 27, 1, -1},
       {E::kJokerTitle, "king_title_", 14, 11, 35, 1, -1},
       {E::kJokerPicture, "king_huase_", 14, 32, 32, 1, -1},
       {E::kCornerMark, "jiaobiao_PC.png", 0, 35, 49, 0.43f, -1},
       {E::kDragMask, "mengban_PC.png", 0, 27, 34, 0.43f, -1},
       {E::kBack, "paimian_Dipai_PC.png", 0, 27, 34, 0.75f, -1},
       {E::kHalo, "guangquan_S.png", 0, 43, 56, 1, -1}},
  };
  return kTables[kind];
}

std::string numbered(const std::string& prefix, const char* name, int index) {
  return kCardFolder + prefix + name + std::to_string(index) + ".png";
}

// The frame from the cache, logged once per name when the sheet lacks it.
CCSpriteFrame* findFrame(const std::string& name) {
  CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name.c_str());
  if (!frame) {
    static std::set<std::string> s_missing;
    // insert reports true just for a name not seen before, which keeps cards that ask for the same
    // absent frame again and again from flooding the log.
    if (s_missing.insert(name).second)
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "LMCardWidget: frame %s is missing from the card sheet", name.c_str());
  }
  return frame;
}

void addRecordedSheet() {
  const std::string& sheet = sheetRecord();
  if (!sheet.empty()) CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(sheet.c_str());
}

}  // namespace

// --- the base: touch and selection

bool LMCardWidgetBase::init() {
  // This replaces a callback set earlier, so a different target has to be set after init.
  // CCSprite::init is not called from here: it would reset the texture and size that
  // initCardTexture has just given the card.
  setTouchCallback(this, static_cast<SEL_CardTouchEvent>(&LMCardWidgetBase::onTouch));
  setAnchorPoint(CCPoint(0.5f, 0.5f));
  return true;
}

bool LMCardWidgetBase::hitTest(const CCPoint& worldPoint) {
  // In the card's own space its position, scale and rotation are already undone, so the unscaled
  // content size is the right box to compare with. For a 136 by 172 card, local (136, 172) is a
  // hit and (137, 10) is not.
  const CCPoint local = convertToNodeSpace(worldPoint);
  const CCSize& size = getContentSize();
  return local.x >= 0 && local.x <= size.width && local.y >= 0 && local.y <= size.height;
}

bool LMCardWidgetBase::onCardTouchBegan(CCTouch* touch, CCEvent* event, int code) {
  (void)event;
  m_bTouchInside = false;
  m_touchBeganPos = touch->getLocation();
  if (hitTest(m_touchBeganPos)) m_bTouchInside = true;
  if (!m_bTouchInside) return false;
  setPressed(true);
  if (m_pTouchTarget && m_pfnTouch) (m_pTouchTarget->*m_pfnTouch)(this, code);
  return true;
}

void LMCardWidgetBase::onCardTouchEnded(CCTouch* touch, CCEvent* event, int code) {
  (void)event;
  m_touchEndedPos = touch->getLocation();
  // The pressed flag is read before it is cleared, because it decides the code passed on. A
  // release without a press on this card arrives as 5 instead of, say, 2, and onTouch ignores it.
  const bool pressed = m_bPressed;
  setPressed(false);
  if (m_pTouchTarget && m_pfnTouch) (m_pTouchTarget->*m_pfnTouch)(this, pressed ? code : 5);
}

void LMCardWidgetBase::onCardTouchCancelled(CCTouch* touch, CCEvent* event) {
  (void)touch, (void)event;
  // No callback runs on a cancel. With the flag cleared, a release that still follows is reported
  // as 5.
  setPressed(false);
}

void LMCardWidgetBase::setSelected(bool bSelected, bool bAnimate) {
  (void)bAnimate;
  if (bSelected == m_bSel) return;
  m_bSel = bSelected;
  playSelectMove(bSelected);
}

void LMCardWidgetBase::unselect(bool bAnimate) {
  (void)bAnimate;
  if (!m_bSel) return;
  m_bSel = false;
  playSelectMove(false);
}

void LMCardWidgetBase::playSelectMove(bool bUp) {
  // A newer lift or drop replaces the one still under way.
  stopActionByTag(kSelectMoveTag);
  // The height is counted from the rest height and not from where the card is now, so a move cut
  // short adds no drift: with a rest height of 30 the card goes to 50 when lifted and back to 30,
  // however often it is clicked.
  const CCPoint to(getPositionX(), m_fNormalPosY + (bUp ? kLift : 0.f));
  CCAction* action = CCMoveTo::create(kSelectMove, to);
  if (!bUp)
    action = CCSequence::createWithTwoActions(
        static_cast<CCFiniteTimeAction*>(action),
        CCCallFunc::create(this, callfunc_selector(LMCardWidgetBase::onUnselectMoveDone)));
  // The tag goes on the finished action, sequence included, so stopping it also drops the pending
  // callback. A card lifted again in mid-drop therefore doesn't run onUnselectMoveDone for the old
  // drop.
  action->setTag(kSelectMoveTag);
  runAction(action);
}

void LMCardWidgetBase::onUnselectMoveDone() { setDragMask(false); }

void LMCardWidgetBase::onTouch(LMCardWidgetBase* widget, int code) {
  (void)widget;
  if (!m_bTouchable || code != 2 || m_bInAction) return;
  LMMusicParam param;
  param.m_enmOperation = LM_EFFECT_PLAY;
  param.setMusicPath(kClickSound);
  // Without an event manager the sound is left out, but the selection below still toggles.
  if (LMFramework::LMEventManager* events = LMFramework::LMEventManager::GetInstancePtr()) {
    const LMFramework::LMEventHandle target = events->GetHandlerByName(LM_ID_MUSIC_CONTROLLER);
    events->SendEventToHandler(LM_EV_TP_CLIENT_INNER, LM_EV_UI_MUSIC_CONTROL, &param, target,
                               LMFramework::LMEventHandle());
  }
  const LMCardData data = getCardData();
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "LMCardWidgetBase::onTouch  m_bSel = %d, shape = %d, number = %d", m_bSel ? 1 : 0,
         data.shape, data.number);
  m_bSel = !m_bSel;
  playSelectMove(m_bSel);
  setDragMask(false);
}

// --- the card

const std::string& LMCardWidget::loadedSheet() { return sheetRecord(); }

bool LMCardWidget::ensureSheetLoaded() {
  if (!sheetRecord().empty()) return true;
  std::vector<std::string> textures;
  parseAndLoadResource(kCardLayout, textures);
  // Nothing is recorded on failure, so the next card constructed tries the layout file again.
  if (textures.empty()) return false;
  // The record has to be set before addRecordedSheet, which reads the path from it. Only the first
  // texture named in the layout is used.
  sheetRecord() = kCardFolder + textures.front();
  addRecordedSheet();
  return true;
}

// Only the name is forgotten; frames already in the sprite frame cache stay there.
void LMCardWidget::resetLoadedSheet() { sheetRecord().clear(); }

LMCardWidget::LMCardWidget() { ensureSheetLoaded(); }

LMCardWidget* LMCardWidget::create(int kind) {
  auto* card = new LMCardWidget();
  // The card is not in an autorelease pool yet at this point, so a failed one is deleted directly.
  if (!card->initWithKind(kind)) {
    delete card;
    return nullptr;
  }
  card->autorelease();
  return card;
}

bool LMCardWidget::initWithKind(int kind) {
  // This must come first: it rejects a kind outside 0 to 3 before buildCardFace uses it as an
  // index, and it sets the kind that showBack depends on. setDisplayState comes last since it
  // works on the children.
  if (!initCardTexture(kind)) return false;
  init();
  buildCardFace(kind);
  setDisplayState(kStateFace);
  return true;
}

bool LMCardWidget::initCardTexture(int kind) {
  if (kind < 0 || kind > 3) return false;
  // Re-adding reads the sheet again: only when the cache was purged since.
  m_strFaceFrame = std::string(kCardFolder) + kFaceFrames[kind];
  if (!CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(m_strFaceFrame.c_str())) addRecordedSheet();
  if (CCSpriteFrame* frame = findFrame(m_strFaceFrame)) {
    initWithSpriteFrame(frame);
  } else {
    // Without the sheet the card keeps its nominal size, so it still lays out and hits.
    static const float kSizes[4][2] = {{136, 172}, {86, 114}, {72, 94}, {54, 70}};
    initWithTexture(nullptr, CCRect(0, 0, kSizes[kind][0], kSizes[kind][1]));
  }
  setCardKind(kind);
  return true;
}

void LMCardWidget::buildCardFace(int kind) {
  const std::string prefix = kPrefixes[kind];
  for (const FaceElement& e : faceTable(kind)) {
    const std::string frame = e.index > 0 ? numbered(prefix, e.frame, e.index) : std::string(kCardFolder) + e.frame;
    auto* sprite = CCSprite::create();
    // The wanted flag and, below, the m_elements entry must be set before setElementFrame: it
    // returns at once when there is no sprite and reads the flag to decide visibility. The array
    // holds plain pointers; the sprites are kept alive by being children of the card.
    m_wanted[e.element] = true;
    sprite->setPosition(CCPoint(e.x, e.y));
    sprite->setScale(e.scale);
    addChild(sprite);
    m_elements[e.element] = sprite;
    setElementFrame(e.element, frame);
    if (e.opacity >= 0) sprite->setOpacity(static_cast<GLubyte>(e.opacity));
  }
}

void LMCardWidget::setElementFrame(Element element, const std::string& frame) {
  CCSprite* sprite = m_elements[element];
  if (!sprite) return;
  // The name is recorded even when the frame is missing. The sprite then keeps its old picture but
  // is hidden, and shows again once a frame is found, as long as it is still wanted. For an
  // element the type lacks, nothing is recorded.
  m_elementFrames[element] = frame;
  CCSpriteFrame* found = findFrame(frame);
  m_frameMissing[element] = found == nullptr;
  if (found) sprite->setDisplayFrame(found);
  sprite->setVisible(m_wanted[element] && found);
}

void LMCardWidget::showElement(Element element, bool bShow) {
  m_wanted[element] = bShow;
  if (CCSprite* sprite = m_elements[element]) sprite->setVisible(bShow && !m_frameMissing[element]);
}

std::string LMCardWidget::framePrefix() const { return kPrefixes[m_nCardKind]; }

// Values outside 1 to 3 become 0. On a finished card this changes which artwork names are asked
// for, but not the children or their positions.
void LMCardWidget::setCardKind(int kind) { m_nCardKind = kind >= 1 && kind <= 3 ? kind : 0; }

void LMCardWidget::setCardParam(int8_t shape, int8_t number, int8_t level, int8_t showNum) {
  m_cardData = LMCardData();
  m_cardData.shape = shape;
  m_cardData.number = number;
  m_cardData.level = level;
  m_cardData.nShowNum = showNum;
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "LMCardWidget::setCardParam shape = %d, num = %d, level = %d, showNum = %d", shape,
         number, level, showNum);
  // Shape 5 turns the wild flag on and nothing here turns it off, so a widget reused for an
  // ordinary card stays wild until setLaizi(false).
  if (shape == 5) m_bLaizi = true;
  // A wild card of an ordinary suit shows the number it stands for and passes its real one along:
  // shape 2, number 5, showNum 9 shows a 9 with 5 as the second number.
  const int shown = m_bLaizi && shape != 5 ? showNum : number;
  showCard(shape, shown, number);
}

void LMCardWidget::setCardName(const char* name) {
  m_strCardName = name ? name : "";
  int shape = 0, number = 0;
  // "[3,12]" gives shape 3 and number 12. A null or unreadable name leaves zeros, which showCard
  // turns into the back. Level and showNum keep their earlier values.
  if (name) std::sscanf(name, "[%2d,%2d]", &shape, &number);
  m_cardData.shape = static_cast<int8_t>(shape);
  m_cardData.number = static_cast<int8_t>(number);
  if (shape == 5) m_bLaizi = true;
  showCard(shape, number, -1);
}

void LMCardWidget::showCard(int shape, int shownNumber, int second) {
  // Face down wins over the card's values, but the callers have stored them already, so turning
  // the card up can show them. Jokers are recognised by number alone; a number or shape out of
  // range shows the back.
  if (m_bFaceDown) {
    setDisplayState(kStateBack);
  } else if (shownNumber == 14 || shownNumber == 15) {
    setDisplayState(kStateJoker);
    setJokerFace(shownNumber);
  } else if (shownNumber >= 1 && shownNumber <= 13 && shape >= 1 && shape <= 5) {
    // The state goes first because it shows the number, suits and court picture together and hides
    // the second pair; the setters after it then correct that for this card.
    setDisplayState(kStateFace);
    setCardShape(shape);
    setCardNumber(shape, shownNumber, second);
    setCardFigure(shape, shownNumber);
  } else {
    setDisplayState(kStateBack);
  }
}

void LMCardWidget::setCardShape(int shape) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "LMCardWidget::setCardShape nshape = %d,m_bLaizi = %d", shape, m_bLaizi ? 1 : 0);
  const int s = m_bLaizi ? 5 : shape;
  setElementFrame(kSmallSuit, numbered(framePrefix(), "huase_xiao_", s));
  // The second small suit keeps the card's real suit while the first shows the wild one, so
  // m_cardData must be stored before this runs.
  if (m_nCardKind == 1) setElementFrame(kSmallSuit2, numbered("LargeCard_", "huase_xiao_", m_cardData.shape));
}

void LMCardWidget::setCardNumber(int shape, int number, int second) {
  const bool redSuit = shape == 2 || shape == 4;
  // Number frames come in three runs of 13: 1 to 13 plain, 14 to 26 for shapes 2 and 4, 27 to 39
  // wild. A 5 of shape 2 uses 18, a wild 9 uses 35. The second number below stays in its suit's
  // own run.
  const int index = shape == 5 || m_bLaizi ? number + 26 : redSuit ? number + 13 : number;
  const int index2 = redSuit ? second + 13 : second;
  setElementFrame(kNumber, numbered(framePrefix(), "num_", index));
  setElementFrame(kNumber2, numbered(framePrefix(), "num_", index2));
  // The second number appears when a wild card stands for something else: 9 shown for a real 5
  // gives both, while a card standing for its own number shows one.
  const bool showSecond = m_bLaizi && second != -1 && second != number;
  showElement(kNumber2, showSecond);
  showElement(kSmallSuit2, showSecond);
}

void LMCardWidget::setCardFigure(int shape, int number) {
  if (shape == 5 || m_bLaizi) {
    setElementFrame(kBigSuit, numbered(framePrefix(), "huase_da_", 5));
  } else if (number < 11 || number > 13 || shape < 1 || shape > 4) {
    setElementFrame(kBigSuit, numbered(framePrefix(), "huase_da_", shape));
  } else {
    // Three pictures for each suit, numbered 1 to 12: shape 1 with 11 gives 3 + 11 - 13 = 1, and
    // shape 4 with 13 gives 12. The return below skips the common ending, which would show the big
    // suit instead.
    setElementFrame(kCourt, numbered(framePrefix(), "huase_", shape * 3 + number - 13));
    showElement(kCourt, true);
    showElement(kBigSuit, false);
    return;
  }
  showElement(kBigSuit, true);
  showElement(kCourt, false);
}

void LMCardWidget::setJokerFace(int number) {
  setElementFrame(kJokerTitle, numbered(framePrefix(), "king_title_", number));
  setElementFrame(kJokerPicture, numbered(framePrefix(), "king_huase_", number));
}

void LMCardWidget::setDisplayState(int state) {
  static const Element kFace[] = {kNumber, kSmallSuit, kBigSuit, kCourt};
  static const Element kSixFace[] = {kNumber, kNumber2, kSmallSuit, kSmallSuit2, kBigSuit, kCourt};
  switch (state) {
    case kStateFace:
      for (Element e : kFace) showElement(e, true);
      showElement(kNumber2, false);
      showElement(kSmallSuit2, false);
      showElement(kJokerTitle, false);
      showElement(kJokerPicture, false);
      showBack(false);
      break;
    case kStateJoker:
      for (Element e : kSixFace) showElement(e, false);
      showElement(kJokerTitle, true);
      showElement(kJokerPicture, true);
      showBack(false);
      break;
    case kStateBack:
      showBack(true);
      for (Element e : kSixFace) showElement(e, false);
      showElement(kJokerTitle, false);
      showElement(kJokerPicture, false);
      break;
    default: break;
  }
  // Each state change clears the overlays, so a corner mark, logo, wild icon or halo must be set
  // after setCardParam, setCardName or setLaizi.
  setShowCornerMark(false);
  showElement(kDragMask, false);
  setShowMingPaiLogo(false);
  setShowLaiziIcon(false, -1);
  setMarked(false);
  m_nDisplayState = state;
}

void LMCardWidget::showBack(bool bShow) {
  // Type 0 turns over by swapping its own texture and keeps its back child hidden; the other types
  // lay the back child over a face that stays the same.
  if (m_nCardKind == 0) {
    const std::string frame = std::string(kCardFolder) + (bShow ? "paibei_PC.png" : kFaceFrames[0]);
    if (CCSpriteFrame* found = findFrame(frame)) setDisplayFrame(found);
    m_strFaceFrame = frame;
    showElement(kBack, false);
  } else {
    showElement(kBack, bShow);
  }
}

void LMCardWidget::setLaizi(bool bLaizi) {
  m_bLaizi = bLaizi;
  // Frames are not chosen again here, so the wild number and suit colours appear with the next
  // setCardParam or setCardName.
  setDisplayState(m_nDisplayState);
}

void LMCardWidget::setFaceDown(bool bFaceDown) {
  if (bFaceDown == m_bFaceDown) return;
  // The flag must change before setCardParam runs, since showCard would otherwise still draw the
  // back. Values set while the card was face down come up here.
  m_bFaceDown = bFaceDown;
  if (bFaceDown)
    setDisplayState(kStateBack);
  else
    setCardParam(m_cardData.shape, m_cardData.number, m_cardData.level, m_cardData.nShowNum);
}

void LMCardWidget::setShowCornerMark(bool bShow) {
  showElement(kCornerMark, bShow);
  m_bShowCornerMark = bShow;
}

void LMCardWidget::setDragMask(bool bShow) { showElement(kDragMask, bShow); }

void LMCardWidget::setShowMingPaiLogo(bool bShow) {
  showElement(kMingPaiLogo, bShow);
  m_bShowMingPai = bShow;
}

void LMCardWidget::setMarked(bool bMarked) {
  showElement(kHalo, bMarked);
  m_bMarked = bMarked;
}

void LMCardWidget::setShowLaiziIcon(bool bShow, int index) {
  // An index of -1 keeps the icon's present frame, which lets setDisplayState hide the icon
  // without choosing one.
  if (index != -1) setElementFrame(kWildIcon, std::string(kCardFolder) + "LaiziIcon_" + std::to_string(index) + ".png");
  showElement(kWildIcon, bShow);
}

void LMCardWidget::playRotationAction(float duration, CCObject* target, SEL_CallFuncN callback) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "LMCardWidget::playRotationAction");
  const float half = duration / 2;
  CCArray* steps = CCArray::create();
  // The orbit runs from -180 to -90 degrees, where the card is edge-on, and the second from -90 to
  // 0. The swap sits between them so that it can't be seen: with a duration of 0.4 it happens at
  // 0.2 seconds.
  steps->addObject(CCOrbitCamera::create(half, 1, 0, -180, 90, 0, 0));
  steps->addObject(CCCallFuncN::create(this, callfuncN_selector(LMCardWidget::onActionCallback)));
  steps->addObject(CCOrbitCamera::create(half, 1, 0, -90, 90, 0, 0));
  if (target && callback) steps->addObject(CCCallFuncN::create(target, callback));
  runAction(CCSequence::create(steps));
}

void LMCardWidget::onActionCallback(CCNode* node) {
  (void)node;
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "LMCardWidget::onActionCallback");
  // Half-way through the flip: the face replaces the back.
  setFaceDown(false);
}

void LMCardWidget::setOpacity(GLubyte opacity) {
  CCSprite::setOpacity(opacity);
  // The list is null until a first child is added, so a call during early setup ends here. The
  // children get the same value one by one, replacing an opacity of their own from the table.
  CCArray* children = getChildren();
  if (!children) return;
  for (unsigned int i = 0; i < children->count(); ++i)
    if (auto* sprite = dynamic_cast<CCSprite*>(children->objectAtIndex(i))) sprite->setOpacity(opacity);
}

}  // namespace ui
}  // namespace cocos2d

bool parseCardTextures(const std::string& content, std::vector<std::string>& textures) {
  textures.clear();
  if (content.empty() || content[0] == '\0') return false;
  rapidjson::Document doc;
  const lm::JsonRead read = lm::ReadJson(&doc, content.data(), content.size());
  if (read == lm::JsonRead::kTooDeep) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "the card textures are refused: they %s", lm::JsonReadText(read));
    return false;
  }
  if (doc.HasParseError()) {
    LM_LOG(NOVA::LOG_INFO, "GAME", "parseAndLoadResource hase Parse Error");
    LM_LOG(NOVA::LOG_INFO, "GAME", "GetParseError %s\n", rapidjson::GetParseError_En(doc.GetParseError()));
    return false;
  }
  LM_LOG(NOVA::LOG_INFO, "GAME", "parseAndLoadResource json pasre sucess");
  // Valid JSON without a "textures" array still counts as success with an empty list, so a caller
  // that needs a name must look at the list and not just the result.
  if (!doc.IsObject()) return true;
  auto list = doc.FindMember("textures");
  if (list == doc.MemberEnd() || !list->value.IsArray()) return true;
  for (const auto& name : list->value.GetArray())
    if (name.IsString()) textures.emplace_back(name.GetString(), name.GetStringLength());
  return true;
}

void parseAndLoadResource(const char* layoutPath, std::vector<std::string>& textures) {
  textures.clear();
  if (!layoutPath) return;
  cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
  const std::string path = files->fullPathForFilename(layoutPath);
  unsigned long size = 0;
  unsigned char* data = files->getFileData(path.c_str(), "rb", &size);
  // The bytes are copied before the buffer is freed; getFileData hands its buffer over to the
  // caller. A null buffer becomes an empty string and is logged below.
  const std::string content = data ? std::string(reinterpret_cast<const char*>(data), size) : std::string();
  delete[] data;
  if (content.empty() || content[0] == '\0') {
    LM_LOG(NOVA::LOG_INFO, "GAME", "read json file[%s] error!\n", layoutPath);
    return;
  }
  parseCardTextures(content, textures);
}
