/*
 * Runs two displays for wild cards, both driven by table events. The reveal is a chain of
 * callbacks: a card flips until its counter runs out, an effect plays on it, and the card flies to
 * a target if one is set. Each way this chain ends sends the same end event, because the announcer
 * of the wild waits for it. The choice builds one numbered item per reading, sizes the background,
 * places the items around its centre and runs a countdown; a pick sends the reading's index and
 * closes the list. Both share the root widget, which initWildUI must have set first.
 */
#include "Display/InGameMain/RecipientChooseWild.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Sub/DataManager.h"
#include "Display/Functional/LMUIUtility.h"
#include "Display/InGameMain/TableAccess.h"
#include "Display/InGameMain/TableWidgets.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/WidgetCache.h"
#include "Source/Card/CardPanel.h"
#include "Source/Card/CardWidget.h"
#include "Source/ResManager/SpriteCCB.h"
#include "engine/core/actions/CCActionCamera.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutParameter.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMMusicParam.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {
namespace {

using cocos2d::CCPoint;
using cocos2d::CCSize;
using cocos2d::ui::LMCardPanel;
using cocos2d::ui::Widget;
using tablewidgets::SendLocal;
using tablewidgets::ShowNamed;

constexpr int kKeyEnter = 13;
constexpr int kKeyLeft = 37;
constexpr int kKeyUp = 38;
constexpr int kKeyRight = 39;
constexpr int kKeyDown = 40;
constexpr int kFlipCardStyle = 1;
constexpr int kReadingCardStyle = 3;
// The reading names' one-point outline, dark blue.
const cocos2d::ccColor4B kReadingOutline = {41, 62, 118, 255};
constexpr float kItemHeight = 68.f;
// One row is an item plus the gap below it: 68 + 16 = 84. setAlignMode takes the last gap off
// again with its - 16, so a change here or in kItemHeight must be carried over to it.
constexpr float kRowStep = 84.f;
// Indexed by the kind that comes in nParam2 of the show event; onAskShowWild lets only 0 to 2
// through.
constexpr const char* kCaptions[3] = {"Img_danlaizi_xuanzhong", "Img_shuanglaizi_xuanzhong_tianlaizi",
                                      "Img_shuanglaizi_xuanzhong_dilaizi"};
constexpr const char* kSelectedMark = "Img_shuanglaizi_xuanzhong";

// Searches all levels below the parent. A null parent gives null, so lookups can be chained
// without a check between them.
Widget* Find(Widget* parent, const char* name) { return parent ? parent->getOffspringByName(name) : nullptr; }

// Looks one level down only, so an item's numbered parts are found in that item and nowhere else.
Widget* DirectChild(Widget* parent, const std::string& name) {
  return parent ? parent->getChildByName(name.c_str()) : nullptr;
}

// The child widgets of the list's background (its picture is a child node, not a widget).
void RemoveItems(Widget* list) {
  if (!list || !list->getChildren()) return;
  // Collected first and removed in a second pass: removeFromParent shortens the children array,
  // and removing inside the index loop would skip entries.
  std::vector<Widget*> items;
  cocos2d::CCArray* children = list->getChildren();
  for (unsigned i = 0; i < children->count(); ++i)
    if (auto* item = dynamic_cast<Widget*>(children->objectAtIndex(i))) items.push_back(item);
  for (Widget* item : items) item->removeFromParent();
}

// Radius and X angles stay fixed, so the card only turns by deltaZ degrees, starting from angleZ.
cocos2d::CCOrbitCamera* Orbit(float seconds, float angleZ, float deltaZ) {
  return cocos2d::CCOrbitCamera::create(seconds, 1, 0, angleZ, deltaZ, 0, 0);
}

// Each widget registers its own name here so that siblings can refer to it: the label of a reading
// is placed against the name of its card panel, so the two names must stay in step.
cocos2d::ui::RelativeLayoutParameter* Placed(const std::string& name, const char* relativeTo,
                                             cocos2d::ui::RelativeAlign align, const cocos2d::ui::Margin& margin) {
  auto* parameter = cocos2d::ui::RelativeLayoutParameter::create();
  parameter->setRelativeName(name.c_str());
  parameter->setRelativeToWidgetName(relativeTo);
  parameter->setAlign(align);
  parameter->setMargin(margin);
  return parameter;
}

}  // namespace

// The scheduler and a running flight both call back into this object, so both are cut here even if
// onExit never ran.
CRecipientChooseWild::~CRecipientChooseWild() {
  scheduler()->unscheduleAllForTarget(this);
  stopMoveAnim();
}

void CRecipientChooseWild::registerEvents() {
  subscribeEvent(LM_EV_UTE_ASK_SHOWWILD, this, &CRecipientChooseWild::onAskShowWild);
  subscribeEvent(LM_EV_UTE_ASK_HIDEWILD, this, &CRecipientChooseWild::onAskHideWild);
  subscribeEvent(LM_EV_UTE_ASK_SHOW_SELECT_CARDTYPE, this, &CRecipientChooseWild::onAskShowSelectCardType);
  subscribeEvent(LM_EV_UTE_UPDATE_WILD_ANIM_POS, this, &CRecipientChooseWild::onUpdateWildAnimPos);
}

// --- the layout

void CRecipientChooseWild::initWildUI() {
  // Repeated calls do nothing once a root is set, so each show event can call this freely.
  // releaseWildUI clears the root and lets the next call load it again.
  if (m_pWildRoot || !m_pProvider) return;
  if (Widget* own = DirectChild(m_pProvider->getWidget(), "Panel_laizi")) {
    // A scene that brings its own panel wins over the layout file. The reveal and card-type panel
    // pointers then stay null, which is why flipWildCard has a way to end the reveal without a
    // card.
    if (dynamic_cast<cocos2d::ui::Layout*>(own)) {
      m_pWildRoot = own;
      m_bSceneWildRoot = true;
      return;
    }
  }
  cocos2d::ui::Layout* body = m_pProvider->getBody(2);
  CWidgetCache* cache = CWidgetCache::getInstance();
  Widget* root = body && cache ? cache->createWidgetFromJsonFile(kLayoutFile) : nullptr;
  if (!root) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[initWildUI]: %s not loaded", kLayoutFile);
    return;
  }
  m_pWildRoot = root;
  body->addChild(root);
  m_pPnlLaiziAnim = Find(root, "Panel_laizixuanze");
  m_pPnlCardType = Find(root, "Panel_CardType");
  if (m_pPnlLaiziAnim)
    m_pPnlLaiziAnim->setVisible(false);
  else
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "null ptr! name=%s", "m_pPnlLaiziAnim");
  // The same handler serves the whole card-type panel and its close button, so a click on the
  // panel beside the readings closes the list as well.
  const auto close = toucheventselector(CRecipientChooseWild::onCloseTouched);
  if (m_pPnlCardType) m_pPnlCardType->addTouchEventListener(this, close);
  tablewidgets::BindChild(this, m_pPnlCardType, "Btn_close", close);
  // Hidden until a reveal or a list of readings asks for it; both show the root themselves before
  // their own panel.
  root->setVisible(false);
  addFullScreenWidget(root);
}

// Undoes initWildUI and stops whatever still runs. Timers, flight and card actions go first, while
// the widgets they work on still exist; the pointers are cleared last. A root owned by the scene
// is only forgotten, not removed.
void CRecipientChooseWild::releaseWildUI() {
  cocos2d::extension::ActionManager::shareManager()->releaseActionsByFile("laizi_1.json");
  stopMoveAnim();
  scheduler()->unscheduleSelector(schedule_selector(CRecipientChooseWild::hideWildSelectedMark), this);
  scheduler()->unscheduleSelector(schedule_selector(CRecipientChooseWild::onCardTypeClockTick), this);
  if (m_pFlipCard) {
    m_pFlipCard->stopAllActions();
    m_pFlipCard->removeFromParent();
  }
  if (m_pWildRoot && !m_bSceneWildRoot) {
    removeFullScreenWidget(m_pWildRoot);
    m_pWildRoot->removeFromParent();
  }
  m_bSceneWildRoot = false;
  m_vecCardTypeItems.clear();
  m_pWildRoot = nullptr;
  m_pPnlLaiziAnim = nullptr;
  m_pPnlCardType = nullptr;
  m_pFlipCard = nullptr;
  m_nFlipCount = 0;
  m_nSelectIndex = 0;
  detachWithIME();
}

void CRecipientChooseWild::onExit() {
  releaseWildUI();
  CRecipient::onExit();
}

// Takes only the effect off the card and leaves the card for reuse. showSelectWildCardAnimation
// calls it too, so that an effect left from an earlier reveal is gone before the new flips start.
void CRecipientChooseWild::onExitCleanup() {
  if (!m_pFlipCard) return;
  while (cocos2d::CCNode* effect = m_pFlipCard->getChildByTag(kEffectTag)) effect->removeFromParent();
}

// --- the reveal

void CRecipientChooseWild::onAskShowWild(int, LMFramework::LMEventParam* pParam) {
  initWildUI();
  onResize();
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return;
  if (!param->bParam1) {
    hideSelectWildCardAni();
    return;
  }
  // The kind is used as an index into kCaptions further on, so values outside 0 to 2 must stop
  // here.
  if (param->nParam2 < 0 || param->nParam2 > 2) return;
  if (m_pWildRoot)
    m_pWildRoot->setVisible(true);
  else
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "null ptr! name=%s", "m_pWildRoot");
  showSelectWildCardAnimation(param->nParam1, param->nParam2);
}

// Closes the list of readings; the reveal is not touched by this event.
void CRecipientChooseWild::onAskHideWild(int, LMFramework::LMEventParam*) { closeCardTypeSelect(); }

// The target is in world coordinates, as showCardMoveAnim compares it with the card's world
// position. It is kept from reveal to reveal, and a new value counts for the current one only if
// it arrives before the effect on the card ends.
void CRecipientChooseWild::onUpdateWildAnimPos(int, LMFramework::LMEventParam* pParam) {
  if (auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam))
    m_ptWildTarget = CCPoint(param->fParam1, param->fParam2);
}

void CRecipientChooseWild::showSelectWildCardAnimation(int nNumber, int nKind) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[showSelectWildCardAnimation]: show wild ani!");
  if (m_pPnlLaiziAnim) m_pPnlLaiziAnim->setVisible(true);
  Widget* root = m_pWildRoot;
  // All three captions are hidden before one is shown; otherwise a second reveal of another kind
  // would leave two visible.
  for (int i : {1, 2, 0}) ShowNamed(Find(root, kCaptions[i]), false, kCaptions[i]);
  ShowNamed(Find(root, kCaptions[nKind]), true, kCaptions[nKind]);
  m_nWildNumber = nNumber;
  LMMusicParam music;
  music.m_enmOperation = LM_EFFECT_PLAY;
  music.m_strResPath = "Special/Special_laizixuanze.ogg";
  SendLocal(LM_EV_UI_MUSIC_CONTROL, &music);
  // A reveal asked for while one runs starts over: the running flips and flight stop first.
  stopMoveAnim();
  if (m_pFlipCard) {
    m_pFlipCard->stopAllActions();
    onExitCleanup();
  }
  // With 5 flips the counter runs 5, 4, 3, 2, 1 at the start of each flip: four random faces, then
  // the wild card.
  m_nFlipCount = kFlips;
  flipWildCard();
}

// Runs one flip and is called again by onFlipRestart for the next. The card is created on the
// first reveal and reused afterwards, so opacity, position and scale are reset here: an earlier
// flight leaves it moved, shrunk and faded out.
void CRecipientChooseWild::flipWildCard() {
  if (!m_pFlipCard) {
    Widget* holder = Find(m_pPnlLaiziAnim, "Panel_paiguadian");
    m_pFlipCard = holder ? cocos2d::ui::LMCardWidget::create(kFlipCardStyle) : nullptr;
    if (!m_pFlipCard) {
      // Nothing to turn over (a scene's own wild layout has no reveal area): whoever announced
      // the wild waits for the reveal's end, so it ends here.
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "[flipWildCard]: no card to turn; the reveal ends");
      hideSelectWildCardAni();
      SendLocal(LM_EV_UTE_ANIMEND_SHOWWILD_PRE);
      return;
    }
    holder->addNode(m_pFlipCard);
  }
  m_pFlipCard->setOpacity(255);
  m_pFlipCard->setPosition(CCPoint(0, 0));
  m_pFlipCard->setScale(1.f);
  m_pFlipCard->setFaceDown(true);
  cocos2d::CCArray* steps = cocos2d::CCArray::create();
  // The card turns from edge-on through its back to edge-on again, 90 to 178 and 182 to 272
  // degrees. The face is swapped at that moment, when it can't be seen, and the card then opens
  // from -90 to 0.
  steps->addObject(Orbit(0.1f, 90, 88));
  steps->addObject(Orbit(0.1f, 182, 90));
  steps->addObject(cocos2d::CCCallFunc::create(this, callfunc_selector(CRecipientChooseWild::onFlipTurned)));
  steps->addObject(Orbit(0.05f, -90, 90));
  steps->addObject(cocos2d::CCCallFunc::create(this, callfunc_selector(CRecipientChooseWild::onFlipEnded)));
  // The counter is read while the sequence is built, before onFlipTurned lowers it. At 1 no
  // restart is added, so the last flip stops face up. In all this takes 4 * 0.3 + 0.25 = 1.45 s.
  if (m_nFlipCount >= 2) {
    steps->addObject(Orbit(0.05f, 0, 90));
    steps->addObject(cocos2d::CCCallFunc::create(this, callfunc_selector(CRecipientChooseWild::onFlipRestart)));
  }
  m_pFlipCard->runAction(cocos2d::CCSequence::create(steps));
}

void CRecipientChooseWild::onFlipTurned() {
  if (!m_pFlipCard) return;
  m_pFlipCard->setFaceDown(false);
  // The value before the decrement decides the face: 5 to 2 show a random card, 1 shows the wild.
  // The counter is then 0, which onFlipEnded takes as the sign to go on.
  const int old = m_nFlipCount--;
  if (old >= 2) {
    m_pFlipCard->setLaizi(false);
    const int shape = std::rand() % 4 + 1;
    const int number = std::rand() % 13 + 1;
    m_pFlipCard->setCardParam(static_cast<int8_t>(shape), static_cast<int8_t>(number), kWildLevel, -1);
  } else {
    m_pFlipCard->setCardParam(kWildShape, static_cast<int8_t>(m_nWildNumber), kWildLevel,
                              static_cast<int8_t>(m_nWildNumber));
  }
}

void CRecipientChooseWild::onFlipRestart() {
  if (!m_pFlipCard) return;
  m_pFlipCard->stopAllActions();
  flipWildCard();
}

// Called at the end of every flip, but passes its first check only after the last one, when the
// counter has reached 0.
void CRecipientChooseWild::onFlipEnded() {
  if (m_nFlipCount > 0 || !m_pFlipCard) return;
  m_pFlipCard->setLaizi(true);
  m_pFlipCard->setCardParam(kWildShape, static_cast<int8_t>(m_nWildNumber), kWildLevel,
                            static_cast<int8_t>(m_nWildNumber));
  m_pFlipCard->stopAllActions();
  // A document that does not read gives a sprite that never completes: taken as none.
  CCSpriteCCB* effect = CCSpriteCCB::createByCcbi(kEffectFile);
  if (!effect || !effect->hasAnimation("xuanlaizi")) {
    // Whoever announced the wild waits for the reveal's end: it ends here.
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[onFlipEnded]: %s not created; the reveal ends", kEffectFile);
    hideSelectWildCardAni();
    SendLocal(LM_EV_UTE_ANIMEND_SHOWWILD_PRE);
    return;
  }
  // The tag is what onExitCleanup searches for; the same number as z-order keeps the effect above
  // the card's other children.
  m_pFlipCard->addChild(effect, kEffectTag, kEffectTag);
  const CCSize size = m_pFlipCard->getContentSize();
  effect->setPosition(CCPoint(size.width / 2, size.height / 2));
  effect->setScale(0.73f);
  effect->setCompletedListener(this, callfunc_selector(CRecipientChooseWild::onWildEffectEnd));
  effect->runAnimation("xuanlaizi", false, false, true);
}

void CRecipientChooseWild::onWildEffectEnd() {
  // A target of exactly (0, 0) stands for no target: the reveal then ends on the spot, without a
  // flight.
  if ((m_ptWildTarget.x == 0 && m_ptWildTarget.y == 0) || !m_pFlipCard) {
    hideSelectWildCardAni();
    SendLocal(LM_EV_UTE_ANIMEND_SHOWWILD_PRE);
    return;
  }
  showCardMoveAnim();
}

void CRecipientChooseWild::showCardMoveAnim() {
  if (!m_pFlipCard) return;
  stopMoveAnim();
  using namespace cocos2d::extension;
  ActionObject* flight = ActionObject::create();
  flight->setName(kMoveAnimName);
  flight->setLoop(false);
  // One frame lasts 0.1 s, so the flight to frame 5 takes 0.5 s. Half of the way is covered by
  // frame 4 and the other half in the last frame.
  flight->setUnitTime(0.1f);
  ActionNode* node = ActionNode::create();
  node->setObject(m_pFlipCard);
  // The distance is measured in world space but added to the card's position in its parent, so the
  // two agree only while no scale or rotation lies above the card.
  const CCPoint d = m_ptWildTarget - m_pFlipCard->convertToWorldSpace(CCPoint(0, 0));
  const CCPoint p = m_pFlipCard->getPosition();
  LMUIUtility::addMoveFrame(0, p, node->getFrameList(kKeyframeMove), 0);
  LMUIUtility::addMoveFrame(4, p + d * 0.5f, node->getFrameList(kKeyframeMove), 0);
  LMUIUtility::addMoveFrame(5, p + d, node->getFrameList(kKeyframeMove), 0);
  LMUIUtility::addScaleFrame(0, 1.0f, node->getFrameList(kKeyframeScale), 0);
  LMUIUtility::addScaleFrame(5, 0.8f, node->getFrameList(kKeyframeScale), 0);
  LMUIUtility::addFadeFrame(0, 255, node->getFrameList(kKeyframeFade), 0);
  // The fade ends one frame before the move, so the card is already invisible when it reaches the
  // target.
  LMUIUtility::addFadeFrame(4, 0, node->getFrameList(kKeyframeFade), 0);
  flight->addActionNode(node);
  m_pMoveAnim = flight;
  // create() returns an autoreleased object, so the flight needs its own reference to outlive this
  // frame. stopMoveAnim gives it back, at the next reveal, on release or in the destructor.
  m_pMoveAnim->retain();
  m_pMoveAnim->play(this, actionobjecteventselector(CRecipientChooseWild::onAnimationCallback));
  scheduler()->unscheduleSelector(schedule_selector(CRecipientChooseWild::hideWildSelectedMark), this);
  scheduler()->scheduleSelector(schedule_selector(CRecipientChooseWild::hideWildSelectedMark), this, 0.1f, false);
}

void CRecipientChooseWild::stopMoveAnim() {
  if (!m_pMoveAnim) return;
  cocos2d::extension::ActionObject* flight = m_pMoveAnim;
  // The member is cleared before stop and release, so a call that comes back here in between finds
  // null and can't release the flight twice.
  m_pMoveAnim = nullptr;
  flight->stop();
  flight->release();
}

void CRecipientChooseWild::hideWildSelectedMark(float) {
  // The timer was scheduled without a repeat count and would fire every 0.1 s; removing it here
  // makes it a single shot.
  scheduler()->unscheduleSelector(schedule_selector(CRecipientChooseWild::hideWildSelectedMark), this);
  ShowNamed(Find(m_pWildRoot, kSelectedMark), false, kSelectedMark);
}

void CRecipientChooseWild::onAnimationCallback(cocos2d::extension::ActionObject* pAnimation, cocos2d::CCNode*,
                                               bool bNodeDone) {
  // The callback comes for single nodes as well as for the whole flight; only the latter may end
  // the reveal, or the end event would go out more than once.
  if (bNodeDone || !pAnimation) return;
  LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientChooseWild::onAnimationCallback ");
  if (std::string(pAnimation->getName()) != kMoveAnimName) return;
  hideSelectWildCardAni();
  SendLocal(LM_EV_UTE_ANIMEND_SHOWWILD_PRE);
}

// Hides the panel and the mark but sends nothing. Callers that end a reveal send the end event
// themselves; a show event with bParam1 false only hides.
void CRecipientChooseWild::hideSelectWildCardAni() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[hideSelectWildCardAni]: hide wild ani!");
  if (m_pPnlLaiziAnim)
    m_pPnlLaiziAnim->setVisible(false);
  else
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "null ptr! name=%s", "m_pPnlLaiziAnim");
  ShowNamed(Find(m_pWildRoot, kSelectedMark), false, kSelectedMark);
}

// --- the list of readings

Widget* CRecipientChooseWild::background() const { return Find(m_pWildRoot, "Img_paixing01_laizi"); }

void CRecipientChooseWild::onAskShowSelectCardType(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return;
  const auto& readings = LMDataManager::GetInstancePtr()->getCardManager()->giveReadings();
  Widget* list = background();
  // With fewer than two readings there is nothing to choose, so the list stays closed and no
  // selection is sent.
  if (readings.size() < 2 || !list) return;
  if (m_pWildRoot) m_pWildRoot->setVisible(true);
  ShowNamed(m_pPnlCardType, true, "Panel_CardType");
  attachWithIME();
  RemoveItems(list);
  // The vector holds plain pointers to children of the background, so it must be emptied whenever
  // those are removed.
  m_vecCardTypeItems.clear();
  // A list opened again starts over at its first reading.
  m_nSelectIndex = 0;
  // Borrowed pointers for the layout below; the readings stay owned by the card manager's list.
  // Positions match the items, and an empty entry is kept so that the indexes do not shift.
  std::vector<const CardSet*> shown;
  for (size_t i = 0; i < readings.size(); ++i) {
    shown.push_back(readings[i].get());
    cocos2d::ui::Layout* item = cocos2d::ui::Layout::create();
    // The reading's index is part of the name of the item and its parts. initCardTypeItem,
    // alignItemsX and setCardTypeHighlight find them by these names, so a rename must be made in
    // all of them.
    const std::string n = std::to_string(i);
    item->setName(("Panel_cardtype_" + n).c_str());
    item->setLayoutType(cocos2d::ui::LAYOUT_RELATIVE);
    item->setAnchorPoint(CCPoint(0.5f, 0.5f));
    LMCardPanel* cards = LMCardPanel::create();
    cards->setName(("CardPanel_cardtype_" + n).c_str());
    cards->setLayoutParameter(Placed(cards->getName(), "", cocos2d::ui::RELATIVE_CENTER_IN_PARENT, {}));
    item->addChild(cards);
    auto* frame = cocos2d::ui::ImageView::create();
    frame->setName(("ImageView_cardtype_" + n).c_str());
    frame->setScale9Enabled(true);
    frame->loadTexture("image/UI/playing_pc/laizikuang.png");
    frame->setCapInsets(cocos2d::CCRect(9, 10, 2, 2));
    frame->setVisible(false);
    frame->setLayoutParameter(Placed(frame->getName(), "", cocos2d::ui::RELATIVE_CENTER_IN_PARENT, {}));
    item->addChild(frame, -1);  // the highlight lies under the cards
    auto* label = cocos2d::ui::Label::create();
    label->setName(("Label_cardtype_" + n).c_str());
    label->setFontSize(15);
    label->setColor(cocos2d::ccc3(255, 255, 255));
    label->enableOutline(kReadingOutline, 1);
    label->setLayoutParameter(Placed(label->getName(), cards->getName().c_str(),
                                     cocos2d::ui::RELATIVE_LOCATION_LEFT_OF_CENTER, cocos2d::ui::Margin(0, 0, 10, 0)));
    item->addChild(label);
    list->addChild(item);
    m_vecCardTypeItems.push_back(item);
  }
  const int cardCount = shown[0] ? shown[0]->GetCount() : 0;
  m_nAlignMode = calcAlignMode(static_cast<int>(shown.size()), cardCount);
  setAlignMode(m_nAlignMode, shown);
  startCardTypeClock(param->nParam1);
  onResize();
}

// Two columns (1) need more than three readings of at most 10 cards. Four readings of 10 cards
// give 1; four of 11, or three of 5, give 0.
int CRecipientChooseWild::calcAlignMode(int nReadings, int nCards) { return nReadings > 3 && nCards <= 10 ? 1 : 0; }

// Up to 8 cards use the full step: 8 give 36 * 8 + 18 = 306. From 9 to 13 the width stays 320 and
// the cards move closer; 9 give 266 / 8 = 33, cut to a whole number. From 14 on the step stays 22
// and the width grows again, 340 for 14. The division is reached only with 9 or more cards, so
// never with a zero divisor.
void CRecipientChooseWild::calcCardPanelSize(int nCards, float* pWidth, float* pStep) {
  if (nCards >= 14) {
    *pWidth = 22.f * nCards + 32.f;
    *pStep = 22.f;
  } else if (36 * nCards + 18 < 320) {
    *pWidth = 36.f * nCards + 18.f;
    *pStep = 36.f;
  } else {
    *pWidth = 320.f;
    *pStep = static_cast<float>(266 / (nCards - 1));
  }
}

// Expects the items to be in m_vecCardTypeItems already. The first reading's card count sets the
// width and step for all items, so without it nothing is laid out.
void CRecipientChooseWild::setAlignMode(int nMode, const std::vector<const CardSet*>& vecShowCards) {
  if (vecShowCards.empty() || !vecShowCards[0]) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[setAlignMode]: vecShowCards[0] invalid!");
    return;
  }
  float width = 0, step = 0;
  calcCardPanelSize(vecShowCards[0]->GetCount(), &width, &step);
  const int count = static_cast<int>(vecShowCards.size());
  for (int i = 0; i < count; ++i) {
    if (vecShowCards[static_cast<size_t>(i)])
      initCardTypeItem(i, *vecShowCards[static_cast<size_t>(i)], CCSize(width, kItemHeight), step);
    else
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "[setAlignMode]: vecShowCards[%d] invalid!", i);
  }
  // An odd count in two columns leaves the last row half filled: 5 readings need (5 + 1) / 2 = 3
  // rows. Three rows are 84 * 3 - 16 = 236 high.
  const int rows = nMode == 1 ? (count + 1) / 2 : count;
  const float h = kRowStep * rows - 16;
  const float w = nMode == 1 ? 2 * width + 158 : width + 60;
  // The background first: the items are placed around its centre.
  layoutCardTypeBackground(w, h);
  alignItemsX(nMode);
  alignItemsY(nMode);
  // Matches m_nSelectIndex, which onAskShowSelectCardType has just set to 0.
  setCardTypeHighlight(0, true);
}

void CRecipientChooseWild::initCardTypeItem(int nIndex, const CardSet& cards, const CCSize& size, float fStep) {
  if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_vecCardTypeItems.size()) return;
  Widget* item = m_vecCardTypeItems[static_cast<size_t>(nIndex)];
  const std::string n = std::to_string(nIndex);
  item->setSize(size);
  if (auto* panel = dynamic_cast<LMCardPanel*>(DirectChild(item, "CardPanel_cardtype_" + n))) {
    panel->clear();
    panel->clear();
    panel->setCardTemplateType(kReadingCardStyle);
    panel->setCardDeltaWidth(fStep);
    panel->addCardSet(&cards, true, true);
    // Touches must reach the panel as a whole, not a single card, because the index is stored on
    // the panel and read back from it in onCardTypeTouched.
    panel->setCardsTouchable(false);
    panel->setSize(size);
    panel->relayout();
    panel->setUserDataInt(static_cast<unsigned int>(nIndex));
    panel->setTouchEnabled(true);
    panel->addTouchEventListener(this, toucheventselector(CRecipientChooseWild::onCardTypeTouched));
  }
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(DirectChild(item, "Label_cardtype_" + n))) {
    std::string text;
    const bool bomb = getCardTypeName(cards, &text);
    label->setText(text);
    if (bomb) {
      label->setColor(cocos2d::ccc3(250, 239, 121));
      label->enableOutline(kReadingOutline, 1);
    }
  }
  if (Widget* frame = DirectChild(item, "ImageView_cardtype_" + n)) frame->setSize(size);
}

// Several type codes share one name. A code not listed keeps the initial text and does not count
// as a bomb, and a null pText asks for the bomb flag alone.
bool CRecipientChooseWild::getCardTypeName(const CardSet& cards, std::string* pText) {
  int32_t type = 0;
  cards.GetType(&type);
  const char* text = "";
  bool bomb = false;
  switch (type) {
    case 1: text = "单张"; break;
    case 2: text = "顺子"; break;
    case 3: text = "对子"; break;
    case 4: text = "连对"; break;
    case 5: text = "三不带"; break;
    case 6:
    case 9:
    case 10: text = "飞机"; break;
    case 7: text = "三带一"; break;
    case 8: text = "三带二"; break;
    case 13: text = "四带二"; break;
    case 14: text = "四带两对"; break;
    case 15:
    case 20:
    case 21:
    case 22:
    case 23:
    case 24:
      text = "炸弹";
      bomb = true;
      break;
    case 25:
      text = "王炸";
      bomb = true;
      break;
    default: break;
  }
  if (pText) *pText = text;
  return bomb;
}

// Leaves room for the name to the left of each panel. With 5 cards (width 198) in two columns the
// background is 626 wide and the centres are 313 - 118 = 195 and 313 + 178 = 491. The panels cover
// 96 to 294 and 392 to 590. In one column the 30 to the right also gives 96 on the left.
void CRecipientChooseWild::alignItemsX(int nMode) {
  if (m_vecCardTypeItems.empty()) return;
  Widget* first = DirectChild(m_vecCardTypeItems[0], "CardPanel_cardtype_0");
  const float w0 = first ? first->getSize().width : 0.f;
  Widget* list = background();
  const float cx = list ? list->getSize().width / 2 : 0.f;
  for (size_t i = 0; i < m_vecCardTypeItems.size(); ++i) {
    float x = 30.f;
    if (nMode == 1) x = i % 2 == 0 ? -(w0 / 2 + 19) : w0 / 2 + 79;
    m_vecCardTypeItems[i]->setPositionX(cx + x);
  }
}

void CRecipientChooseWild::alignItemsY(int nMode) {
  const int count = static_cast<int>(m_vecCardTypeItems.size());
  const int rows = nMode == 1 ? (count + 1) / 2 : count;
  // Whole-number division picks the rows above the centre; an even count adds half a step. Three
  // rows start at 84 and go 84, 0, -84; four start at 84 + 42 = 126 and go 126, 42, -42, -126. All
  // are then lowered by 8.
  const float top = kRowStep * ((rows - 1) / 2) + (rows % 2 == 0 ? 42.f : 0.f);
  Widget* list = background();
  const float cy = list ? list->getSize().height / 2 : 0.f;
  for (int i = 0; i < count; ++i) {
    const int k = nMode == 1 ? i / 2 : i;
    m_vecCardTypeItems[static_cast<size_t>(i)]->setPositionY(cy + top - kRowStep * k - 8);
  }
}

// Adds the border around the rows and moves the clock and close button along with the new top
// edge. The size must be set before the items are aligned, as both align methods read the
// background's centre from it.
void CRecipientChooseWild::layoutCardTypeBackground(float fWidth, float fHeight) {
  Widget* list = background();
  Widget* clock = Find(m_pWildRoot, "Panel_clock");
  if (!m_pWildRoot || !list || !clock) return;
  const float bw = fWidth + 72, bh = fHeight + 98;
  list->setSize(CCSize(bw, bh));
  const CCPoint at = list->getPosition();
  clock->setPositionY(at.y + bh / 2 - 36);
  if (Widget* close = Find(m_pPnlCardType, "Btn_close")) {
    const CCSize size = close->getSize();
    close->setPosition(CCPoint(at.x + bw / 2 - size.width / 2 + 10, at.y + bh / 2 - size.height / 2 + 10));
  }
}

// --- the choice

void CRecipientChooseWild::selectCardType(int nIndex) {
  // Indexes out of range are dropped without wrapping round, which is what stops the arrow keys at
  // the ends of the list.
  if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_vecCardTypeItems.size() || nIndex == m_nSelectIndex) return;
  setCardTypeHighlight(m_nSelectIndex, false);
  m_nSelectIndex = nIndex;
  setCardTypeHighlight(nIndex, true);
}

void CRecipientChooseWild::setCardTypeHighlight(int nIndex, bool bOn) {
  if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_vecCardTypeItems.size()) return;
  if (Widget* frame =
          DirectChild(m_vecCardTypeItems[static_cast<size_t>(nIndex)], "ImageView_cardtype_" + std::to_string(nIndex)))
    frame->setVisible(bOn);
}

// The number is the position in the list as giveReadings returned it, so whoever receives it must
// look it up in the same order.
void CRecipientChooseWild::sendSelected(int nIndex) {
  LMFramework::LMEventParamBase chosen;
  chosen.nParam1 = nIndex;
  SendLocal(LM_EV_UTE_WILD_SELECTED, &chosen);
}

void CRecipientChooseWild::onCardTypeTouched(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType) {
  auto* panel = dynamic_cast<cocos2d::CCNode*>(pSender);
  if (!panel) return;
  // Read before anything else, since closing the list takes this panel out of the layout.
  const int index = static_cast<int>(panel->getUserDataInt());
  if (nType == cocos2d::ui::TOUCH_EVENT_ENDED) {
    selectCardType(index);
    sendSelected(index);
    closeCardTypeSelect();
  } else if (nType == cocos2d::ui::TOUCH_EVENT_HOVER_IN) {
    // Hovering moves only the highlight, so Enter afterwards picks the reading last hovered over.
    selectCardType(index);
  }
}

void CRecipientChooseWild::keydownEvent(int virtualKey) {
  if (m_vecCardTypeItems.empty()) return;
  if (virtualKey == kKeyEnter) {
    // Sent before closing, because closeCardTypeSelect sets the index back to 0.
    sendSelected(m_nSelectIndex);
    closeCardTypeSelect();
    return;
  }
  // A key without a move keeps the highlight where it is.
  const int step = m_nAlignMode == 1 ? 2 : 1;
  int target = m_nSelectIndex;
  if (virtualKey == kKeyUp) target = m_nSelectIndex - step;
  if (virtualKey == kKeyDown) target = m_nSelectIndex + step;
  if (m_nAlignMode == 1 && virtualKey == kKeyLeft && m_nSelectIndex % 2 == 1) target = m_nSelectIndex - 1;
  if (m_nAlignMode == 1 && virtualKey == kKeyRight && m_nSelectIndex % 2 == 0) target = m_nSelectIndex + 1;
  selectCardType(target);
}

// Closes without sending a selection.
void CRecipientChooseWild::onCloseTouched(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  if (nType == cocos2d::ui::TOUCH_EVENT_ENDED) closeCardTypeSelect();
}

void CRecipientChooseWild::startCardTypeClock(int nSeconds) {
  m_nLeftSeconds = nSeconds;
  Widget* clock = Find(m_pPnlCardType, "Panel_clock");
  // Without a clock in the layout no countdown starts, and the list stays open until a pick or a
  // close.
  if (!clock) return;
  if (auto* label = dynamic_cast<cocos2d::ui::LabelBMFont*>(Find(clock, "LabelBMFont_time")))
    label->setText(std::to_string(nSeconds).c_str());
  scheduler()->unscheduleSelector(schedule_selector(CRecipientChooseWild::onCardTypeClockTick), this);
  // The first tick comes after one second. With 15 seconds the 15th tick brings the count to 0 and
  // ends the choice; zero or a negative value still gives one tick, which ends it after a second.
  scheduler()->scheduleSelector(schedule_selector(CRecipientChooseWild::onCardTypeClockTick), this, 1.0f,
                                static_cast<unsigned int>(nSeconds > 0 ? nSeconds : 0), 0.f, false);
}

void CRecipientChooseWild::onCardTypeClockTick(float) {
  --m_nLeftSeconds;
  Widget* clock = Find(m_pWildRoot, "Panel_clock");
  if (!clock) return;
  if (m_nLeftSeconds < 1) {
    // Running out of time sends the first reading, whichever one is highlighted.
    sendSelected(0);
    closeCardTypeSelect();
    return;
  }
  if (auto* label = dynamic_cast<cocos2d::ui::LabelBMFont*>(Find(clock, "LabelBMFont_time")))
    label->setText(std::to_string(m_nLeftSeconds).c_str());
}

// The common end of a pick, a close, a timeout and the hide event. It can also run with no list
// open, so each step has to cope with nothing to undo. Detaching from the keyboard here keeps
// later keys from reaching keydownEvent.
void CRecipientChooseWild::closeCardTypeSelect() {
  scheduler()->unscheduleSelector(schedule_selector(CRecipientChooseWild::onCardTypeClockTick), this);
  // Before the first reveal the layout is not loaded yet: no choice can be open, and its panel
  // is not missing from it.
  if (m_pWildRoot) ShowNamed(m_pPnlCardType, false, "Panel_CardType");
  RemoveItems(background());
  m_vecCardTypeItems.clear();
  m_nSelectIndex = 0;
  detachWithIME();
}

}  // namespace NDisplay
