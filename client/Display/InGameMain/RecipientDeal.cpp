/*
 * Runs the deal from the deal message to the end event. beginDeal picks one of two ways: a
 * repeating timer whose dealTick adds one card at a time, or panel animations whose progress
 * arrives as events in onNoShuffleDealOne. Both end in finishDeal, which squares the table with
 * the data store, sends the end event and clears m_bDealing. The position in the hand lives in the
 * store (m_nDealHandCardIndex and m_nDealHandCardSize), and arrays of three are indexed by view
 * chair: 0 own, 1 right, 2 left. setProvider has to run first, since it finds the panels that the
 * other methods draw on.
 */
#include "Display/InGameMain/RecipientDeal.h"

#include <cstdlib>
#include <string>

#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Source/CardWild.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "Display/CommonRecipient/LMAvatarSound.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/InGameMain/TableAccess.h"
#include "Display/InGameMain/TableWidgets.h"
#include "Display/Logic/IProvider.h"
#include "Source/Avatar/AvatarDeskManager.h"
#include "Source/Card/CardDispatchController.h"
#include "Source/Card/CardPanel.h"
#include "Source/Card/CardSetSmoothAction.h"
#include "Source/ResManager/AnimationManager.h"
#include "Source/ResManager/AnimationParam.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/Label.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMMusicParam.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {
namespace {

using cocos2d::ui::LMCardPanel;
using cocos2d::ui::Widget;
using namespace tablewidgets;

constexpr int kSectionDealt = 3;
constexpr int kShareBeforeDeal = 5;
constexpr const char* kExcitingMusic = "MusicEx/MusicEx_Exciting.ogg";

const char* const kNoShuffle[2] = {"Panel_NoShuffleDealRight", "Panel_NoShuffleDealLeft"};

// Without own player data this is 0, the same as not having shared, so the offer stays possible.
int8_t ownShareType() { return self() ? self()->m_cShareType : 0; }

// The play mode decides. A scene that cannot be found counts as mode -1 and so takes the timed
// deal; note that 28 is not in the list.
bool isNoShuffleScene() {
  LMOuterGameData* outer = store()->getOuterGameData();
  const LMOneSceneData* scene =
      outer ? outer->getSceneDataBySceneID(store()->getInGameUserData()->getSceneID()) : nullptr;
  const int32_t mode = scene ? scene->nPlayMode : -1;
  return mode == 26 || mode == 27 || mode == 29 || mode == 30 || mode == 31;
}

void playExcitingMusic() {
  LMMusicParam music;
  music.m_enmOperation = 3;
  music.m_strResPath = kExcitingMusic;
  SendLocal(LM_EV_UI_MUSIC_CONTROL, &music);
}

}  // namespace

// The scheduler calls back through this object, so its timers have to go before the object does.
CRecipientDeal::~CRecipientDeal() { scheduler()->unscheduleAllForTarget(this); }

Widget* CRecipientDeal::root() const { return m_pProvider ? m_pProvider->getWidget() : nullptr; }

int CRecipientDeal::shareMultipleFor(int nDealt) { return nDealt <= 6 ? 4 : nDealt <= 12 ? 3 : 2; }

// Counts the cards drawn in the own panel, not those in the store; the two differ while the deal
// runs.
int CRecipientDeal::ownPanelCount() const {
  return m_pHandCardContainer[0] ? m_pHandCardContainer[0]->getCardChildrenCount() : 0;
}

void CRecipientDeal::setProvider(IProvider* pProvider) {
  m_pProvider = pProvider;
  Widget* pRoot = root();
  // Without a root the pointers keep their earlier values, null at first; the users of the panels
  // check for null.
  if (!pRoot) return;
  Widget* buttons = FindNamedWidget(pRoot, "Panel_button_playing");
  m_pMingpaiPanel = FindNamedWidget(buttons, "Img_Mingpai4");
  m_pMultypleLabel =
      dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(FindNamedWidget(m_pMingpaiPanel, "Btn_mingpai"), kMingMulti));
  for (int i = 0; i < 3; ++i) {
    m_pHandCardContainer[i] = dynamic_cast<LMCardPanel*>(FindNamedWidget(pRoot, kHands[i]));
    m_pOutCardContainer[i] = dynamic_cast<LMCardPanel*>(FindNamedWidget(pRoot, kGives[i]));
  }
  for (int i = 1; i < 3; ++i) {
    LMCardPanel* side = m_pHandCardContainer[i];
    if (!side) continue;
    side->setVerticalType(1);
    side->setSize(cocos2d::CCSize(240, 112));
    // The right hand's position depends on its width: 770 goes with 240 here and 570 with 440 in
    // showOtherHand, both adding up to 1010. Change the two numbers together.
    if (i == 1) PlaceRightOpenHand(side, 770);
  }
  for (const char* name : kNoShuffle)
    if (auto* panel = dynamic_cast<LMCardPanel*>(FindNamedWidget(pRoot, name))) panel->clear();
  // Has to follow the lookups above, as it works on the panel and label they found.
  initShareButton();
  BindChild(this, m_pMingpaiPanel, "Btn_mingpai", toucheventselector(CRecipientDeal::onTouchButtonMingPai));
}

void CRecipientDeal::initShareButton() {
  // Multi type 1 offers sharing without a multiple: the label is hidden and the button takes the
  // other texture set.
  const bool bPlain = store()->getInGameUserData()->getMultiType() == 1;
  if (m_pMultypleLabel)
    m_pMultypleLabel->setVisible(!bPlain);
  else
    LogNullMember("m_pMultypleLabel");
  LoadButtonTextures(FindNamedWidget(m_pMingpaiPanel, "Btn_mingpai"), bPlain ? "mp" : "mingpai");
}

void CRecipientDeal::registerEvents() {
  subscribeEvent(LM_EV_UI_GAMEMSG_DEALCARD, this, &CRecipientDeal::onDealCard);
  subscribeEvent(LM_EV_LGE_SOMEONE_SHARE, this, &CRecipientDeal::onShareRsp);
  subscribeEvent(LM_EV_UI_LOCAL_NO_SHUFFLE_DEAL_ONE, this, &CRecipientDeal::onNoShuffleDealOne);
  subscribeEvent(LM_EV_UI_LOCAL_NO_SHUFFLE_FOLD, this, &CRecipientDeal::onNoShuffleFold);
}

// Starts the deal when a global match scene is entered with the round already in the dealt
// section. The two last conditions keep it from restarting a running deal or dealing over a hand
// that is already drawn.
void CRecipientDeal::onEnter() {
  const int32_t scene = store()->getInGameUserData()->getSceneID();
  if (store()->isGlobalMatchScene(scene) && round()->m_nCurSOSection == kSectionDealt && !m_bDealing &&
      ownPanelCount() == 0) {
    beginDeal();
    m_bDealing = true;
  }
  CRecipient::onEnter();
}

// Breaks the deal off without finishDeal, so no end event is sent. Clearing m_bDealing lets
// onEnter start again and keeps late no-shuffle reports from finishing a deal that was left.
void CRecipientDeal::onExit() {
  scheduler()->unscheduleSelector(schedule_selector(CRecipientDeal::dealTick), this);
  m_bDealing = false;
  ShowNamed(m_pMingpaiPanel, false, "Img_Mingpai4");
  CRecipient::onExit();
}

void CRecipientDeal::onDealCard(int, LMFramework::LMEventParam*) {
  for (const char* tips : kSeatTips)
    ShowNamed(FindNamedWidget(FindNamedWidget(root(), tips), "Img_handup"), false, "Img_handup");
  // A share made before the deal (5) survives into the round, and the offer is hidden as it has
  // been used. Any other type is left from earlier and goes back to 0, otherwise dealTick would
  // take the hand as shared and not offer it.
  if (LMPlayerData* own = self()) {
    if (own->m_cShareType == kShareBeforeDeal)
      ShowNamed(m_pMingpaiPanel, false, "Img_Mingpai4");
    else
      own->m_cShareType = 0;
  }
  if (!store()->getInGameUserData()->bCanShowUpHandCard()) ShowNamed(m_pMingpaiPanel, false, "Img_Mingpai4");
  FlashWindow();
  m_bDealing = true;
  beginDeal();
}

void CRecipientDeal::beginDeal() {
  if (!isNoShuffleScene()) {
    PlayVoice(LM_EFFECT_DEAL, 0);
    startDeal();
    return;
  }
  // No timer runs on this path; the reports to onNoShuffleDealOne carry the deal to its end. The
  // check comes before any panel is cleared, so a missing hand leaves the table as it was.
  const CardSet* hand = cards()->GetHandCards(0);
  if (!hand) return;
  if (LMCardPanel* own = m_pHandCardContainer[0]) {
    own->clear();
    own->playNoShuffleDealCardSelf(hand, nullptr, nullptr);
  }
  for (int side = 0; side < 2; ++side) {
    auto* panel = dynamic_cast<LMCardPanel*>(FindNamedWidget(root(), kNoShuffle[side]));
    if (!panel) continue;
    panel->setVisible(true);
    panel->clear();
    // The flag is true for the second name, the left panel.
    panel->playNoShuffleDealCardOther(hand, side == 1, nullptr, nullptr);
  }
}

void CRecipientDeal::startDeal() {
  const CardSet* hand = cards()->GetHandCards(0);
  if (hand) {
    for (int i = 0; i < 3; ++i) {
      if (LMCardPanel* panel = m_pHandCardContainer[i]) {
        panel->clear();
        panel->setShowCornerMark(false);
        LM_LOG(NOVA::LOG_DEBUG, "GAME", "[onInRoom]: clear handcard container!");
      }
      if (LMCardPanel* panel = m_pOutCardContainer[i]) {
        panel->clear();
        panel->setShowCornerMark(false);
        LM_LOG(NOVA::LOG_DEBUG, "GAME", "[onInRoom]: clear outcard container!");
      }
      if (i > 0 && m_pHandCardContainer[i]) {
        // showOtherHand may have widened a side panel to 440 in the last round, so the closed-hand
        // width is restored and the right one moved to match.
        m_pHandCardContainer[i]->setSize(cocos2d::CCSize(240, m_pHandCardContainer[i]->getSize().height));
        if (i == 1) PlaceRightOpenHand(m_pHandCardContainer[i], 770);
      }
    }
    // Cards can't be picked while they are still arriving; finishDeal allows it again.
    if (m_pHandCardContainer[0]) m_pHandCardContainer[0]->setCardsTouchable(false);
    store()->m_nDealHandCardSize = hand->GetCount();
  }
  // Collected for the log line only; an empty seat stays 0.
  int sex[3] = {};
  for (int8_t v = 0; v < 3; ++v)
    if (LMPlayerData* seat = store()->GetPlayerDataByViewChair(v)) sex[v] = seat->m_cSex;
  LM_LOG(NOVA::LOG_INFO, "GAME", "self sex=%d,left sex=%d,right sex=%d", sex[0], sex[2], sex[1]);
  store()->m_nDealHandCardIndex = 0;
  // A deal message during a running deal starts it again from the first card.
  scheduler()->unscheduleSelector(schedule_selector(CRecipientDeal::dealTick), this);
  // Repeats until finishDeal or onExit unschedules it. A hand of 17 takes 17 ticks for the cards
  // and one more to notice the end, about 3.6 seconds.
  scheduler()->scheduleSelector(schedule_selector(CRecipientDeal::dealTick), this, kDealInterval,
                                cocos2d::kCCRepeatForever, 0.f, false);
}

void CRecipientDeal::dealTick(float) {
  // The panel's count decides, not the index, so a hand drawn whole by other code during the deal
  // ends it on the next tick.
  if (ownPanelCount() >= store()->m_nDealHandCardSize) {
    LM_LOG(NOVA::LOG_INFO, "GAME", "updateTimer endTimer, HandCardSize%d", store()->m_nDealHandCardSize);
    finishDeal();
    return;
  }
  // Asked anew on each tick, so the offer can appear or vanish during the deal. Once a share type
  // is set the panel is left alone here, which keeps a clicked offer hidden.
  if (ownShareType() == 0) {
    if (store()->getInGameUserData()->bCanShowUpHandCard()) {
      ShowNamed(m_pMingpaiPanel, true, "Img_Mingpai4");
      // Uses the count before this tick's card: with 6 cards drawn the label still says x4 while
      // the seventh is dealt, and turns to x3 on the next tick.
      updateShareMulti(ownPanelCount());
    } else {
      ShowNamed(m_pMingpaiPanel, false, "Img_Mingpai4");
    }
  } else {
    LM_LOG(NOVA::LOG_INFO, "GAME", "LMGameDealCards not show share button,state=%d", ownShareType());
  }
  dealOneCard();
}

void CRecipientDeal::dealOneCard() {
  const CardSet* hand = cards()->GetHandCards(0);
  const int index = store()->m_nDealHandCardIndex;
  // The hand is fetched again for each card and may have changed since the deal began, so the
  // index is checked against its present size. Without a card the index does not advance.
  const CCard* card =
      hand && index >= 0 && index < hand->GetCount() ? hand->GetCard(static_cast<int16_t>(index)) : nullptr;
  if (!card) return;
  const auto* wild = dynamic_cast<const CCardWild*>(card);
  // An ordinary card fails the cast and counts as not wild; a wild-capable one still has to say
  // that it is wild now.
  const bool bWild = wild && wild->isWild();
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "m_nHandCardIndex:%d,card shape=%d,num=%d,level=%d, bLaizi = %d", index,
         card->getShape(), card->getNumber(), card->getLevel(), bWild);
  if (m_pHandCardContainer[0]) {
    LMCardDispatchController::getInstance()->dispatchCard(
        m_pHandCardContainer[0], static_cast<int8_t>(card->getShape()), static_cast<int8_t>(card->getNumber()),
        static_cast<int8_t>(card->getLevel()), bWild);
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "m_pHandCardContainer[eSelf_ViewChair] cur card num:%d", ownPanelCount());
  }
  // Advanced before the counters are drawn, so they include this card: after the first one both
  // sides show 1.
  store()->m_nDealHandCardIndex = index + 1;
  if (LMAvatarDeskManager* desk = LMAvatarDeskManager::getInstancePtr()) {
    // The seat being dealt is the own one.
    desk->updateAvatarCardCount(0, handCount(0));
    // The other seats' cards are not dealt one by one here; their counters simply keep pace with
    // the own hand.
    desk->updateAvatarLeftCardCound(2, store()->m_nDealHandCardIndex);
    desk->updateAvatarLeftCardCound(1, store()->m_nDealHandCardIndex);
  }
}

// Reached from the timer and from the no-shuffle reports, so it stops the timer and the card
// dispatch in either case.
void CRecipientDeal::finishDeal() {
  ShowNamed(m_pMingpaiPanel, false, "Img_Mingpai4");
  LMCardPanel* own = m_pHandCardContainer[0];
  if (own) own->setCardsTouchable(true);
  scheduler()->unscheduleSelector(schedule_selector(CRecipientDeal::dealTick), this);
  LMCardDispatchController::getInstance()->stopDispatch();
  const int count = ownPanelCount();
  const bool bLord = round()->m_cLordViewChair == 0;
  // Redraws the own hand from the store if the panel is short: below 17 cards for anyone, and up
  // to 19 when the own seat is the lord. So 16 is redrawn, 17 stays as it is for the others, but
  // 17 is redrawn for the lord, whose panel is left alone from 20 on.
  if (own && (count < 17 || (bLord && count <= 19))) {
    own->clear();
    if (const CardSet* hand = cards()->GetHandCards(0)) own->addCardSet(hand, true, true);
  }
  LM_LOG(NOVA::LOG_INFO, "GAME", "onExit GET_SELF_PLAYER()->m_cShareType = %d", ownShareType());
  if (own) {
    own->setCardsTouchable(true);
    // Any non-zero share type marks the hand as shown, whether it was shared before or during the
    // deal.
    own->setShowMingPaiLogo(ownShareType() != 0);
  }
  LMAvatarSound::getInstance()->stopEffect(LM_EFFECT_DEAL);
  // Every seat's figure shows the hand count of the data store, whatever ended the deal: the
  // counters follow the own cards dealt, and a redraw of the own hand (the wild reveal) or the
  // no-shuffle reports of one side end it with the other side's counter behind.
  if (LMAvatarDeskManager* desk = LMAvatarDeskManager::getInstancePtr()) {
    for (int viewChair = 0; viewChair < 3; ++viewChair) {
      desk->updateAvatarCardCount(viewChair, handCount(viewChair));
      if (viewChair != 0) desk->updateAvatarLeftCardCound(viewChair, handCount(viewChair));
    }
  }
  SendLocal(LM_EV_UTE_ANIMEND_DEAL_CARDS);
  m_bDealing = false;
}

void CRecipientDeal::onNoShuffleDealOne(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return;
  const int n = param->nParam1;
  if (LMAvatarDeskManager* desk = LMAvatarDeskManager::getInstancePtr())
    desk->updateAvatarLeftCardCound(param->bParam1 ? 2 : 1, n);
  // Sounds on the first card and on the two where the multiple falls: 7 brings x3 and 13 brings
  // x2.
  if (n == 1 || n == 7 || n == 13) playSound(kDealSoundId, -1);
  if (n == 1) {
    // The offer is decided once, on the first card, unlike the timed deal, which asks on each
    // tick.
    const bool bOffer = store()->getInGameUserData()->bCanShowUpHandCard() && ownShareType() != kShareBeforeDeal;
    ShowNamed(m_pMingpaiPanel, bOffer, "Img_Mingpai4");
  }
  updateShareMulti(n);
  // The sides report separately, so 17 can arrive twice. The first one finishes the deal and
  // clears m_bDealing, which makes the second harmless and keeps the end event from being sent
  // again.
  if (n >= kNoShuffleFull && m_bDealing) finishDeal();
}

void CRecipientDeal::onNoShuffleFold(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (param && param->bParam1) playSound(kFoldSoundId, -1);
}

// The text is also input: onTouchButtonMingPai reads the multiple back from it, so the single
// leading character has to stay.
void CRecipientDeal::updateShareMulti(int nDealt) {
  if (m_pMultypleLabel) m_pMultypleLabel->setText("x" + std::to_string(shareMultipleFor(nDealt)));
}

// Multiples 2 to 5 are their own share type; anything else, such as the 0 of an empty label,
// becomes 1. The result is never 0, which would mean not shared.
int CRecipientDeal::shareTypeOfMultiple(int nMultiple, const std::string&) const {
  return nMultiple >= 2 && nMultiple <= 5 ? nMultiple : 1;
}

void CRecipientDeal::onTouchButtonMingPai(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  if (nType == cocos2d::ui::TOUCH_EVENT_ENDED) {
    ShowNamed(m_pMingpaiPanel, false, "Img_Mingpai4");
    const std::string text = m_pMultypleLabel ? m_pMultypleLabel->getStringValue() : std::string();
    // Skips the "x": "x3" gives 3. A text of one character or none gives 0.
    const int multiple = text.size() > 1 ? std::atoi(text.c_str() + 1) : 0;
    const int shareType = shareTypeOfMultiple(multiple, text);
    // Stored before the event goes out, so the next dealTick already sees the hand as shared and
    // does not bring the offer back.
    if (LMPlayerData* own = self()) own->m_cShareType = static_cast<int8_t>(shareType);
    LMFramework::LMEventParamBase param;
    param.nParam1 = shareType;
    SendLocal(LM_EV_UIE_BTN_PRESS_SHARE, &param);
    PlayVoice(LM_EFFECT_SHARE, 0);
    return;
  }
  Widget* label = FindNamedWidget(m_pMingpaiPanel, kMingMulti);
  if (!label) return;
  if (nType == cocos2d::ui::TOUCH_EVENT_HOVER_IN) {
    label->setScale(1.05f);
    // The hover-out branch takes back this same offset, so the two have to stay equal or the label
    // would drift with each pass of the pointer.
    label->setPosition(label->getPosition() + cocos2d::CCPoint(1, 1));
  } else if (nType == cocos2d::ui::TOUCH_EVENT_HOVER_OUT) {
    label->setScale(1.0f);
    label->setPosition(label->getPosition() - cocos2d::CCPoint(1, 1));
  }
}

void CRecipientDeal::playShareEffect(int nViewChair) {
  LMAnimationManager::getInstance()->playCardTypeAnimation(
      "CCBMingPai", 0, new LMAnimationCCBCardTypeInfo(static_cast<int8_t>(nViewChair)));
}

// A null or foreign parameter counts as chair -1 and is logged as an error; other chairs outside 0
// to 2, and shares arriving in the play section, are dropped silently. The avatar and music then
// run for whichever seat shared.
void CRecipientDeal::onShareRsp(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  const int v = param ? param->nParam1 : -1;
  if (v == -1) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "[onShareRsp]: viewChair=-1");
    return;
  }
  if (v < 0 || v > 2 || round()->m_nCurSOSection == kSectionPlay) return;
  // The own cards are already face up, so only the button goes and the effect plays; another
  // seat's hand has to be drawn.
  if (v == 0) {
    ShowNamed(FindNamedWidget(m_pMingpaiPanel, "Btn_Mingpai4_Playing"), false, "Btn_Mingpai4_Playing");
    playShareEffect(0);
  } else {
    showOtherHand(v);
  }
  if (m_pProvider) m_pProvider->playAvatar(static_cast<uint8_t>(v), kAvatarDispCard, false);
  playExcitingMusic();
}

// One open hand gets a wide panel, two get narrow ones. If the left player shares first, that
// panel is 440 wide; when the right one follows, both are cleared, set to 240 and drawn again. The
// choice rests on m_bShare of both seats, so the player data must be up to date before the share
// event arrives.
void CRecipientDeal::showOtherHand(int nViewChair) {
  PlayVoice(LM_EFFECT_SHARE, 0);
  LMCardPanel* panel = m_pHandCardContainer[nViewChair];
  if (!panel) return;
  panel->clear();
  LMPlayerData* right = store()->GetPlayerDataByViewChair(1);
  LMPlayerData* left = store()->GetPlayerDataByViewChair(2);
  const bool bBothShown = right && left && right->m_bShare && left->m_bShare;
  if (!bBothShown) {
    panel->setSize(cocos2d::CCSize(440, 112));
    if (nViewChair == 1) PlaceRightOpenHand(panel, 570);
    if (const CardSet* hand = cards()->GetHandCards(nViewChair)) panel->addCardSet(hand, true, true);
  } else {
    for (int i = 1; i < 3; ++i) {
      LMCardPanel* side = m_pHandCardContainer[i];
      if (!side) continue;
      side->clear();
      side->setSize(cocos2d::CCSize(240, 112));
      if (i == 1) PlaceRightOpenHand(side, 770);
      if (const CardSet* hand = cards()->GetHandCards(i)) side->addCardSet(hand, true, true);
    }
  }
  // Only the panel of the player who shared now is shown and animated, even when both were redrawn
  // above.
  panel->setVisible(true);
  panel->runAction(LMCardSetSmoothAction::create(nViewChair == 2 ? 0 : 1));
  playShareEffect(nViewChair);
}

}  // namespace NDisplay
