/*
 * Runs the card-playing controls at the table: which button image shows, what the selected cards
 * become, and how the answer is drawn. A click gathers the hand panel's selection into the shared
 * play set and sends a press event; the result event then either keeps the buttons up or removes
 * the cards and closes them. An empty play set stands for a pass. Widgets are found by name under
 * the provider's root, so setProvider has to run before the handlers have anything to show. Turn,
 * hint and selection flags live in the shared data store.
 */
#include "Display/InGameMain/RecipientGive.h"

#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/DateInfoData.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RetentionData.h"
#include "Data/Sub/RoundData.h"
#include "Data/Sub/ViewSeatUserData.h"
#include "Display/CommonRecipient/LMAvatarSound.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/InGameMain/SingClockGroup.h"
#include "Display/InGameMain/TableAccess.h"
#include "Display/InGameMain/TableWidgets.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "GameLogic/Logic/HandOrder.h"
#include "Source/Avatar/AvatarDeskManager.h"
#include "Source/Card/CardPanel.h"
#include "Source/GUI/CustomButton.h"
#include "Source/Scene/SceneBase.h"
#include "engine/core/base/CCString.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {
namespace {

using cocos2d::ui::Widget;

// These three tables are indexed by view chair: 0 is the own seat, 1 the right one, 2 the left
// one. The strings are node names looked up in the layout, so their uneven spelling has to stay.
const char* const kGiveSeatTips[3] = {"Panel_SeftTips_playing", "Panel_RightTips_playing", "Panel_leftTips_playing"};
const char* const kGiveHands[3] = {"Panel_selfHand_card", "Panel_rightMing_card", "Panel_leftMing_card"};
const char* const kGivePanels[3] = {"Panel_selfGive_card", "Panel_rightGive_card", "Panel_leftGive_card"};
constexpr const char* kButtons = "Panel_button_playing";
constexpr const char* kTimeOut = "Img_TimeOut";

void logMissing(const char* szName) { LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SHOW_CTRL]: node not valid! --> %s", szName); }

// A node missing from the layout is logged and passed over, so one absent widget does not stop the
// rest of the panel from updating.
void showNamed(Widget* pWidget, bool bShow, const char* szName) {
  if (pWidget)
    pWidget->setVisible(bShow);
  else
    logMissing(szName);
}

// The play mode of the table's scene; false when the scene is not known.
bool currentPlayMode(int* pMode) {
  // *pMode is written only when the scene is found. Callers start it at 0 and must go by the
  // return value, since 0 by itself would count as a mode without wild cards.
  LMOuterGameData* outer = store()->getOuterGameData();
  const LMOneSceneData* scene =
      outer ? outer->getSceneDataBySceneID(store()->getInGameUserData()->getSceneID()) : nullptr;
  if (!scene) return false;
  *pMode = scene->nPlayMode;
  return true;
}

// The two lists overlap: modes 5 and 24 are in both, 4 and 27 only in the ranked one.
// onUserSelectCardChange therefore tests them separately.
bool isWildMode(int mode) { return mode == 1 || mode == 3 || mode == 5 || mode == 7 || (mode >= 21 && mode <= 24); }
bool isRankedMode(int mode) { return mode == 4 || mode == 5 || mode == 24 || mode == 27; }

NLogic::ILocalRecordSettings* localRecords() {
  NLogic::ILocalRecordSettings* records = nullptr;
  fetchLogicBehavior(&records);
  return records;
}

// The panel's records live in the shared record file, under the sections and keys the settings
// panel and the setting unit use: "GiveCardStyle"/"Style", "TipsSelectBottomCard"/"Pig_Skill",
// "CardSetting"/"IsSortByLevel".
int localRecordInt(const char* section, const char* key, int defaultValue) {
  // Without the settings interface a read gives the default and a write is dropped, so the panel
  // still works but remembers nothing.
  NLogic::ILocalRecordSettings* records = localRecords();
  return records ? records->getLocalRecordInt(section, key, defaultValue, true) : defaultValue;
}

void setLocalRecordInt(const char* section, const char* key, int value) {
  if (NLogic::ILocalRecordSettings* records = localRecords()) records->setLocalRecordInt(section, key, value, true);
}

int ownHandCount() {
  const CardSet* hand = cards()->GetHandCards(0);
  return hand ? hand->GetCount() : 0;
}

}  // namespace

CRecipientGive::~CRecipientGive() {
  // onExit stops its timers one by one; this drops whatever is still scheduled, so that no
  // callback reaches a destroyed panel. The panel also owns one reference on each stored alert
  // effect and gives it back here.
  scheduler()->unscheduleAllForTarget(this);
  for (cocos2d::CCNode* effect : m_pAlertEffects)
    if (effect) effect->release();
}

Widget* CRecipientGive::root() const { return m_pProvider ? m_pProvider->getWidget() : nullptr; }

// Null for a chair outside 0 to 2 and also for a seat whose panel was not found in the layout, so
// the result has to be checked even for a valid chair.
cocos2d::ui::LMCardPanel* CRecipientGive::getHandPanel(int nViewChair) const {
  return nViewChair >= 0 && nViewChair < 3 ? m_pHandPanels[nViewChair] : nullptr;
}

void CRecipientGive::sendLocal(int nEventID, LMFramework::LMEventParam* pParam) {
  CEventManager::GetInstancePtr()->SendEvent(nEventID, pParam);
}

void CRecipientGive::playVoice(int nResType) {
  LMAvatarSoundParam param;
  param.enmResType = nResType;
  param.cViewChair = 0;
  param.nMusicKind = 1;
  LMAvatarSound::getInstance()->playEffect(param);
}

void CRecipientGive::bindTouch(Widget* pWidget, cocos2d::ui::SEL_TouchEvent selector) {
  tablewidgets::BindTouch(this, pWidget, selector);
}

void CRecipientGive::bindChild(Widget* pParent, const char* szName, cocos2d::ui::SEL_TouchEvent selector) {
  tablewidgets::BindChild(this, pParent, szName, selector);
}

// Acts on the play button of the style in use, which refreshGiveCardStyle points m_pPlayButton at.
// The lead image has its own button in m_pLeadPlayButton, which is not changed here.
void CRecipientGive::setPlayButtonEnabled(bool bEnabled) {
  if (!m_pPlayButton) return;
  m_pPlayButton->setBright(bEnabled);
  m_pPlayButton->setTouchEnabled(bEnabled);
}

void CRecipientGive::setProvider(IProvider* pProvider) {
  // Stored before anything else because root() reads it; with no root widget the rest of the setup
  // is skipped.
  m_pProvider = pProvider;
  Widget* pRoot = root();
  if (!pRoot) return;
  m_pContainer = dynamic_cast<cocos2d::ui::Layout*>(FindNamedWidget(pRoot, "Panel_Container"));
  // The seat panels have to be found before refreshGiveCardStyle runs, because it looks up the
  // pass icons inside them.
  for (int i = 0; i < 3; ++i)
    m_pSeatTipsPanels[i] = dynamic_cast<cocos2d::ui::Layout*>(FindNamedWidget(m_pContainer, kGiveSeatTips[i]));
  refreshGiveCardStyle();
  for (int i = 0; i < 3; ++i) {
    m_pHandPanels[i] = dynamic_cast<cocos2d::ui::LMCardPanel*>(FindNamedWidget(pRoot, kGiveHands[i]));
    m_pGivePanels[i] = dynamic_cast<cocos2d::ui::LMCardPanel*>(FindNamedWidget(pRoot, kGivePanels[i]));
    if (!m_pHandPanels[i]) LogNullMember(kGiveHands[i]);
    if (!m_pGivePanels[i]) LogNullMember(kGivePanels[i]);
  }
  // Starts at 1 because only the two other seats' open hands are resized; the own hand keeps the
  // size from the layout.
  for (int i = 1; i < 3; ++i) {
    if (!m_pHandPanels[i]) continue;
    m_pHandPanels[i]->setSize(cocos2d::CCSize(240, 112));
    if (i == 1) tablewidgets::PlaceRightOpenHand(m_pHandPanels[i], 770);
  }
  Widget* buttons = FindNamedWidget(pRoot, kButtons);
  const bool bStyle = localRecordInt("GiveCardStyle", "Style", 0) != 0;
  m_pShareButtonsImage =
      dynamic_cast<cocos2d::ui::ImageView*>(FindNamedWidget(buttons, bStyle ? "Img_BtnMingpai" : "Img_BtnMingpai_fan"));
  m_pPlayButtonsImage = dynamic_cast<cocos2d::ui::ImageView*>(
      FindNamedWidget(buttons, bStyle ? "Img_Button_Playing" : "Img_Button_Playing_fan"));
  for (int i = 0; i < 3; ++i) m_pPassIcons[i] = FindNamedWidget(m_pSeatTipsPanels[i], "Img_buchu");
  m_pPlayButton = FindNamedWidget(m_pPlayButtonsImage, "Btn_chupai");
  // The disabled state is read from the store, so a panel set up after onTips turned the buttons
  // off starts in that same state.
  const bool bDisabled = store()->m_bIsHintDisableGiveBtn;
  setPlayButtonEnabled(!bDisabled);
  setYaobuqi(bDisabled);
  m_pTipsPanel = dynamic_cast<cocos2d::ui::Layout*>(FindNamedWidget(m_pContainer, "Panel_Tipswenzi_playing"));
  m_pTipsLabel = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(m_pTipsPanel, "Label_Tips_playing"));
  // Both the empty area and the own hand lead to onTouchEmptyZone, so a right click plays and a
  // double click clears the selection over either of them.
  bindChild(pRoot, "Panel_tuipai_dianji", toucheventselector(CRecipientGive::onTouchEmptyZone));
  bindChild(pRoot, "Panel_selfHand_card", toucheventselector(CRecipientGive::onTouchEmptyZone));

  // Multi type 1 hides the multiple label and uses the mp_ pictures; other types show the label
  // with the mingpai_ ones. Both style images are prepared, so a later style change finds them
  // ready.
  const bool bPlainShare = store()->getInGameUserData()->getMultiType() == 1;
  for (const char* image : {"Img_BtnMingpai", "Img_BtnMingpai_fan"}) {
    Widget* shareImage = FindNamedWidget(buttons, image);
    showNamed(FindNamedWidget(shareImage, kMingMulti), !bPlainShare, kMingMulti);
    auto* share = dynamic_cast<cocos2d::ui::Button*>(FindNamedWidget(shareImage, "Btn_mingpai"));
    if (!share) continue;
    const char* normal = bPlainShare ? "image/UI/playing_pc/buttonImage/mp_Normal_playing.png"
                                     : "image/UI/playing_pc/buttonImage/mingpai_Normal_playing.png";
    const char* click = bPlainShare ? "image/UI/playing_pc/buttonImage/mp_Click_playing.png"
                                    : "image/UI/playing_pc/buttonImage/mingpai_Click_playing.png";
    const char* hover = bPlainShare ? "image/UI/playing_pc/buttonImage/mp_Mouseover_playing.png"
                                    : "image/UI/playing_pc/buttonImage/mingpai_Mouseover_playing.png";
    // CustomButton takes a fourth picture for hovering; a plain Button gets the first three only.
    if (auto* custom = dynamic_cast<cocos2d::ui::CustomButton*>(share))
      custom->loadTextures(normal, click, "", hover);
    else
      share->loadTextures(normal, click, "");
  }
}

// Switches between the two sets of button images without losing what is on screen: it notes what
// is visible, hides the old set, points the members at the new one and restores the visibility
// there. Style 0, the default, picks the names ending in _fan, for example Img_Button_Playing_fan;
// a nonzero style picks the plain names. On the first call the members are null, so nothing is
// restored.
void CRecipientGive::refreshGiveCardStyle() {
  Widget* buttons = FindNamedWidget(root(), kButtons);
  const bool bShareShown = m_pShareButtonsImage && m_pShareButtonsImage->isVisible();
  const bool bPlayShown = m_pPlayButtonsImage && m_pPlayButtonsImage->isVisible();
  // The old images are hidden while the members still point at them. After the lookup below they
  // could no longer be reached through the members, and both styles might stay on screen together.
  if (m_pShareButtonsImage) m_pShareButtonsImage->setVisible(false);
  if (m_pPlayButtonsImage) m_pPlayButtonsImage->setVisible(false);
  const bool bStyle = localRecordInt("GiveCardStyle", "Style", 0) != 0;
  m_pShareButtonsImage =
      dynamic_cast<cocos2d::ui::ImageView*>(FindNamedWidget(buttons, bStyle ? "Img_BtnMingpai" : "Img_BtnMingpai_fan"));
  m_pPlayButtonsImage = dynamic_cast<cocos2d::ui::ImageView*>(
      FindNamedWidget(buttons, bStyle ? "Img_Button_Playing" : "Img_Button_Playing_fan"));
  if (bShareShown && m_pShareButtonsImage) {
    m_pShareButtonsImage->setVisible(true);
    setMingMultiText(m_pShareButtonsImage);
    // The clock moves along with the visibility, because the image that hosted it may be the one
    // just hidden.
    CSingClockGroup::getInstance()->setClockHost(m_pShareButtonsImage);
    m_pCurrentButtonsImage = m_pShareButtonsImage;
  }
  if (bPlayShown && m_pPlayButtonsImage) {
    m_pPlayButtonsImage->setVisible(true);
    CSingClockGroup::getInstance()->setClockHost(m_pPlayButtonsImage);
    m_pCurrentButtonsImage = m_pPlayButtonsImage;
  }
  // The lead image has a single node for both styles, so the style does not enter its lookup and
  // its visibility is left alone.
  m_pLeadButtonImage = dynamic_cast<cocos2d::ui::ImageView*>(FindNamedWidget(buttons, "Img_BtnChupai"));
  m_pPlayButton = FindNamedWidget(m_pPlayButtonsImage, "Btn_chupai");
  m_pLeadPlayButton = FindNamedWidget(m_pLeadButtonImage, "Btn_chupai");
  m_pShareButton = FindNamedWidget(m_pShareButtonsImage, "Btn_mingpai");
  // The buttons of the newly chosen image have states of their own, so the stored disabled state
  // is applied to them again.
  const bool bDisabled = store()->m_bIsHintDisableGiveBtn;
  setPlayButtonEnabled(!bDisabled);
  setYaobuqi(bDisabled);
  for (int i = 0; i < 3; ++i) m_pPassIcons[i] = FindNamedWidget(m_pSeatTipsPanels[i], "Img_buchu");
  bindButtonHandlers();
  showNamed(FindNamedWidget(root(), kTimeOut), false, kTimeOut);
}

void CRecipientGive::bindButtonHandlers() {
  Widget* buttons = FindNamedWidget(root(), kButtons);
  const auto give = toucheventselector(CRecipientGive::onTouchButtonGiveCard);
  const auto pass = toucheventselector(CRecipientGive::onTouchButtonNotGiveCard);
  const auto hint = toucheventselector(CRecipientGive::onTouchButtonSuggestGiveCard);
  const auto share = toucheventselector(CRecipientGive::onTouchButtonShare);
  // Both style sets carry the handlers, so a style change needs no new binding.
  for (const char* playName : {"Img_Button_Playing", "Img_Button_Playing_fan"}) {
    Widget* play = FindNamedWidget(buttons, playName);
    bindChild(play, "Btn_chupai", give);
    bindChild(play, "Btn_buchu", pass);
    bindChild(play, "Btn_tishi", hint);
    // This button shares the hint handler. A left click asks for a hint, while a right click in
    // the own turn goes to sendGiveCardMsg, which lets an empty selection through as long as this
    // button is showing.
    bindChild(play, "Btn_yaobuqi", hint);
  }
  for (const char* shareName : {"Img_BtnMingpai", "Img_BtnMingpai_fan"}) {
    Widget* shareImage = FindNamedWidget(buttons, shareName);
    bindChild(shareImage, "Btn_chupai", give);
    bindChild(shareImage, "Btn_mingpai", share);
  }
  // Bound through the member, so refreshGiveCardStyle has to look up the lead image before it
  // calls this method.
  bindChild(m_pLeadButtonImage, "Btn_chupai", give);
  bindChild(FindNamedWidget(buttons, "Img_Button_pass"), "Btn_buchu", pass);
  bindChild(buttons, "Btn_tishi", hint);
}

// LM_EV_LOCAL_UI_SELFGIVERESULT closes the loop opened by the press event that sendGiveCardMsg,
// the pass button and onSelCardType send. The hint and suggestion handlers take their cards from
// the shared card manager, not from the event, so those sets must be filled before the event is
// sent.
void CRecipientGive::registerEvents() {
  subscribeEvent(LM_EV_LOCAL_UI_SELFGIVERESULT, this, &CRecipientGive::onLogic2UISelfGiveRsp);
  subscribeEvent(LM_EV_UI_USER_SELECT_CARD_CHANGE, this, &CRecipientGive::onUserSelectCardChange);
  subscribeEvent(LM_EV_LOGIC_LOCAL_AI_CHOOSECARDS, this, &CRecipientGive::onLogicAIChooseCards);
  subscribeEvent(LM_EV_LOCAL_UI_HINT, this, &CRecipientGive::onHint);
  subscribeEvent(LM_EV_LOCAL_UI_TIPS, this, &CRecipientGive::onTips);
  subscribeEvent(LM_EV_UIE_DO_PRESSED_SORT, this, &CRecipientGive::onPressedSort);
  subscribeEvent(LM_EV_UIE_SHOW_SELF_TURS_UI, this, &CRecipientGive::onShowSelfTrustUI);
  subscribeEvent(LM_EV_UTE_WILD_SELECTED, this, &CRecipientGive::onSelCardType);
  subscribeEvent(LM_EV_LOCAL_UI_REFRESH_GIVE_UI, this, &CRecipientGive::onRefreshGiveUI);
  subscribeEvent(LM_EV_UI_GAMEMSG_FIRST_GIVE, this, &CRecipientGive::onFirstGive);
  subscribeEvent(LM_EV_UI_LOCAL_REPLAY, this, &CRecipientGive::onReplay);
  subscribeEvent(LM_EV_LOCAL_UI_GIVE_CARD_TIME, this, &CRecipientGive::onGiveCardTime);
  subscribeEvent(LM_EV_LGE_RESULT_SAVED, this, &CRecipientGive::onResultSaved);
  subscribeEvent(LM_EV_LOCAL_UI_SOGIVERSP, this, &CRecipientGive::onLogic2UISoGiveRsp);
  subscribeEvent(LM_EV_ANIM_AVATAR_COMPLETED, this, &CRecipientGive::onAvatarActionComplete);
  subscribeEvent(LM_EV_ANIM_COMPLETED, this, &CRecipientGive::onCCBAnimationComplete);
  subscribeEvent(LM_EV_LGE_SOMEONE_SHARE, this, &CRecipientGive::onSomeoneShare);
  subscribeEvent(LM_EV_LOCAL_UI_RESETGIVE, this, &CRecipientGive::onResetGive);
  subscribeEvent(LM_EV_UIE_DO_PRESSED_LAST_ROUND, this, &CRecipientGive::onPressedLastRound);
  subscribeEvent(LM_EV_UTE_ANIMEND_SHOWWILD, this, &CRecipientGive::onWildRevealEnd);
}

void CRecipientGive::onEnter() {
  CRecipient::onEnter();
  // Visibility outlasts a stay at the table, so a time-out notice or alert from before is cleared
  // on entering as well as on leaving.
  showNamed(FindNamedWidget(root(), kTimeOut), false, kTimeOut);
  endAllAlert();
}

void CRecipientGive::onExit() {
  showNamed(FindNamedWidget(root(), kTimeOut), false, kTimeOut);
  scheduler()->unscheduleSelector(schedule_selector(CRecipientGive::hideTips), this);
  hideTimeOutTips();
  // Leaving while a play is shown: its hand-over will not come, the held messages go on.
  if (m_bHolding) resumeGameMessages();
  m_bOwnPlayFlying = false;
  scheduler()->unscheduleSelector(schedule_selector(CRecipientGive::onHandOverOverdue), this);
  // Back to idle values, so that nothing from this table still counts as awaited when the panel is
  // entered again.
  m_cAwaitingPlayAction = -1;
  m_nAwaitedEffect = 0;
  m_cAwaitedEffectSeat = -1;
  scheduler()->unscheduleSelector(schedule_selector(CRecipientGive::onWaitGiveTimer), this);
  scheduler()->unscheduleSelector(schedule_selector(CRecipientGive::timeToShowLastRound), this);
  // The last-round view ends with the table: left on, the next table's first play would end it
  // again and wipe the other seats' plays.
  store()->m_bIsShowingLastRound = false;
  endAllAlert();
  CRecipient::onExit();
}

// Hides all three images and then shows at most one: index 2 leaves only the play image, while an
// index outside 0 to 2 leaves none. In that last case m_pCurrentButtonsImage keeps pointing at the
// image shown before. The names serve the log only, so they carry no style suffix.
void CRecipientGive::showGiveCardsPanel(int nIndex, bool bVisible) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "showGiveCardsPanel iPannelIndex = %d  bVisible = %d ", nIndex, bVisible);
  cocos2d::ui::ImageView* images[3] = {m_pShareButtonsImage, m_pLeadButtonImage, m_pPlayButtonsImage};
  const char* const names[3] = {"Img_BtnMingpai", "Img_BtnChupai", "Img_Button_Playing"};
  for (int i = 0; i < 3; ++i) showNamed(images[i], false, names[i]);
  if (nIndex >= 0 && nIndex < 3) {
    showNamed(images[nIndex], true, names[nIndex]);
    if (nIndex == kPanelShare) setMingMultiText(m_pShareButtonsImage);
    if (images[nIndex]) m_pCurrentButtonsImage = images[nIndex];
  }
  // With the automatic pass setting on, opening the buttons passes at once through the normal
  // button handler, which ignores its sender. Callers that only close the buttons hand in false
  // and so cannot trigger a pass.
  if (bVisible && LMOneWordSetting::getInstance()->isAutoNotGiveCard())
    onTouchButtonNotGiveCard(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
}

// The three normal buttons and Btn_yaobuqi exclude each other. Only the play image of the style in
// use is changed, which is why refreshGiveCardStyle calls this again after a switch.
void CRecipientGive::setYaobuqi(bool bYaobuqi) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "%s, %d", "NDisplay::CRecipientGive::setYaobuqi", bYaobuqi);
  if (!m_pPlayButtonsImage) return;
  for (const char* name : {"Btn_chupai", "Btn_buchu", "Btn_tishi"})
    showNamed(FindNamedWidget(m_pPlayButtonsImage, name), !bYaobuqi, name);
  showNamed(FindNamedWidget(m_pPlayButtonsImage, "Btn_yaobuqi"), bYaobuqi, "Btn_yaobuqi");
}

// Both flags are needed: the button keeps its own visible flag while the image around it is
// hidden, so the button alone would still report true after the buttons are closed.
bool CRecipientGive::isYaobuqiShown() const {
  Widget* yaobuqi = FindNamedWidget(m_pPlayButtonsImage, "Btn_yaobuqi");
  return yaobuqi && yaobuqi->isVisible() && m_pPlayButtonsImage->isVisible();
}

// Refills the shared play set from the own hand's selection; without a hand panel the set is
// cleared, so cards of an earlier attempt are not sent again. An empty set goes out only while
// Btn_yaobuqi is showing, otherwise the player gets the invalid-cards tip and no event is sent.
void CRecipientGive::sendGiveCardMsg() {
  LM_LOG(NOVA::LOG_INFO, "GAME", "sendGiveCardMsg");
  CardSet& play = cards()->giveCards();
  if (m_pHandPanels[0])
    m_pHandPanels[0]->getSelectCardset(play);
  else
    play.Clear();
  if (isYaobuqiShown() || play.GetCount() > 0) {
    playVoice(LM_EFFECT_GIVE);
    sendLocal(LM_EV_UIE_BTN_PRESS_GIVE);
  } else {
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "[onTouchEmptyZone]: select set empty");
    showTips(true, getTipsText(1), true);
  }
}

void CRecipientGive::onTouchButtonGiveCard(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[onTouchEmptyZone]: TOUCH_EVENT_ENDED || TOUCH_EVENT_DBCLICK");
  sendGiveCardMsg();
}

void CRecipientGive::onTouchEmptyZone(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  if (nType == cocos2d::ui::TOUCH_EVENT_RIGHT_RELEASED) {
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "[onTouchEmptyZone]: TOUCH_EVENT_RIGHTENDED");
    // The empty zone can be clicked at any time, unlike the buttons, which are shown for a turn,
    // so the turn is checked before anything is sent.
    if (IsTurnSelfToGive()) {
      LM_LOG(NOVA::LOG_DEBUG, "GAME", "[onTouchEmptyZone]: right click in my turn");
      sendGiveCardMsg();
    }
  } else if (nType == cocos2d::ui::TOUCH_EVENT_DOUBLE_CLICK) {
    if (m_pHandPanels[0]) m_pHandPanels[0]->cancelSelect();
  }
}

void CRecipientGive::onTouchButtonSuggestGiveCard(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  if (nType == cocos2d::ui::TOUCH_EVENT_ENDED) {
    sendLocal(LM_EV_UI_LOCAL_HINT);
  } else if (nType == cocos2d::ui::TOUCH_EVENT_RIGHT_RELEASED) {
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "[onTouchButtonSuggestGiveCard]: TOUCH_EVENT_RIGHTENDED");
    if (isSelfTurnInPlay()) {
      LM_LOG(NOVA::LOG_DEBUG, "GAME", "[onTouchButtonSuggestGiveCard]: right click in my turn");
      sendGiveCardMsg();
    }
  }
}

void CRecipientGive::onTouchButtonNotGiveCard(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  LM_LOG(NOVA::LOG_INFO, "GAME", "onTouchButtonNotGiveCard");
  // The cleared set is what turns this press into a pass. The icon appears at once, before any
  // answer; result 1 shows it again.
  cards()->giveCards().Clear();
  showPassIconUI(0, true);
  sendLocal(LM_EV_UIE_BTN_PRESS_GIVE);
}

// The hover branches nudge the multiple label by one point and scale it to 1.1, then undo both.
// The move is relative, so each hover-in needs its hover-out or the label drifts from its place.
void CRecipientGive::onTouchButtonShare(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType) {
  Widget* label = FindNamedWidget(m_pShareButtonsImage, kMingMulti);
  if (nType == cocos2d::ui::TOUCH_EVENT_ENDED) {
    if (auto* pressed = dynamic_cast<Widget*>(pSender)) pressed->setVisible(false);
    LMFramework::LMEventParamBase param;
    param.nParam1 = 1;
    sendLocal(LM_EV_UIE_BTN_PRESS_SHARE, &param);
    playVoice(LM_EFFECT_SHARE);
  } else if (nType == cocos2d::ui::TOUCH_EVENT_HOVER_IN) {
    if (!label) return;
    label->setScale(1.1f);
    label->setPosition(label->getPosition() + cocos2d::CCPoint(1, 1));
  } else if (nType == cocos2d::ui::TOUCH_EVENT_HOVER_OUT) {
    if (!label) return;
    label->setScale(1.0f);
    label->setPosition(label->getPosition() - cocos2d::CCPoint(1, 1));
  }
}

void CRecipientGive::setMingMultiText(Widget* pWidget) {
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(pWidget, kMingMulti))) label->setText("x2");
}

bool CRecipientGive::isSelfTurnInPlay() const {
  return round()->m_nCurSOSection == kSectionPlay && round()->m_cOnTurnViewChair == 0;
}

// Stricter than isSelfTurnInPlay: the store's m_bIsTurnToSelf must be set too. Right clicks on the
// empty zone use this test, right clicks on the hint button only the weaker one.
bool CRecipientGive::IsTurnSelfToGive() const {
  const bool bRet = store()->m_bIsTurnToSelf && isSelfTurnInPlay();
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "IsTurnSelfToGive() bRet = %d", bRet);
  return bRet;
}

// True only for a watcher in a private room whose view of the own seat holds at least one card
// with number 0 and shape 0. Tips about a wrong play are held back in that case, as they would
// concern cards the watcher cannot see.
bool CRecipientGive::hasBlankHandCards() const {
  if (!store()->getDateInfoData()->m_bIsPrivateRoom || !store()->getViewSeatUserData()->m_bWatching) return false;
  const CardSet* hand = cards()->GetHandCards(0);
  if (!hand) return false;
  for (int16_t i = 0; i < hand->GetCount(); ++i) {
    const CCard* card = hand->GetCard(i);
    if (card && card->getNumber() == 0 && card->getShape() == 0) return true;
  }
  return false;
}

// Also false when the scene is not known, so false alone does not prove that wild cards are in
// play.
bool CRecipientGive::playsWithoutWildCards() const {
  int mode = 0;
  return currentPlayMode(&mode) && !isWildMode(mode);
}

// Kind 1 is the invalid-cards text, kind 2 the one for cards too low. Any other kind, or absent
// game data, gives an empty string.
std::string CRecipientGive::getTipsText(int nKind) const {
  LMOuterGameData* outer = store()->getOuterGameData();
  if (!outer) return std::string();
  if (nKind == 1) return outer->getStringByID(kStrTipsInvalidCards);
  if (nKind == 2) return outer->getStringByID(kStrTipsLessThanLastCard);
  return std::string();
}

// Handles the answer to a press event. Negative results return early, so the buttons stay up and
// the clock runs on for another try; 0 is an accepted play and 1 a pass, and both go on to the
// closing steps after the switch.
void CRecipientGive::onLogic2UISelfGiveRsp(int, LMFramework::LMEventParam* pParam) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "onLogic2UISelfGiveRsp");
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  const int result = param ? param->nParam1 : 0;
  cocos2d::ui::LMCardPanel* hand = m_pHandPanels[0];
  switch (result) {
    case -5:
    case -1: showTips(true, getTipsText(1), true); return;
    // The play can be read in more than one way, so the player is asked to choose and
    // onSelCardType sends the choice. The dialog gets only the time left: with a limit of 20 and 8
    // already used, it receives 12.
    case -4: {
      LMFramework::LMEventParamBase show;
      show.bParam1 = false;
      sendLocal(LM_EV_UTE_ASK_SHOWWILD, &show);
      LMFramework::LMEventParamBase select;
      select.nParam1 =
          store()->getInGameUserData()->m_nGiveCardLimit - CSingClockGroup::getInstance()->getSelfElapsed();
      sendLocal(LM_EV_UTE_ASK_SHOW_SELECT_CARDTYPE, &select);
      return;
    }
    case -3:
    case -2:
      if (hand) hand->cancelSelect();
      if (!hasBlankHandCards()) {
        LM_LOG(NOVA::LOG_DEBUG, "GAME", "logic 2 ui less");
        showTips(true, getTipsText(1), true);
      }
      if (m_pProvider) m_pProvider->playAvatar(0, kAvatarNormalPlay, false);
      return;
    case 0: {
      CardSet& play = cards()->giveCards();
      // The selection is cleared and then set from the play itself, so the cards that fly away are
      // those of the accepted play even if the player has clicked others since.
      if (hand) hand->cancelSelect();
      LM_LOG(NOVA::LOG_INFO, "GAME", "onLogic2UISelfGiveRsp pGive.size = %d", play.GetCount());
      if (hand) {
        hand->selectCards(&play, false);
        auto* scene = dynamic_cast<LMSceneBase*>(m_pProvider);
        hand->playRemoveGiveCardAnimation(scene,
                                          scene ? actionobjecteventselector(LMSceneBase::onUIActionCallback) : nullptr);
        if (!hand->getCurrentTimeline() || !scene) {
          // Nothing to fly (no card of the play in the panel): the cards go at once.
          onAnimationFinish(nullptr, cocos2d::CCString::create("LMCardAnimation_RemoveCard"));
        } else {
          // The table messages wait for the cards to land: the server's answer and the next
          // seats' plays would otherwise replace the current play before it is drawn.
          m_bOwnPlayFlying = true;
          // Pausing belongs together with m_bOwnPlayFlying: onExit resumes held messages and
          // clears the flag if the panel is left during the flight.
          pauseGameMessages();
        }
      }
      int32_t type = 0;
      play.GetType(&type);
      store()->m_nCurGiveCardType = type;
      // The last argument is true when the own hand has no cards left.
      if (m_pProvider) m_pProvider->playAvatar(0, kAvatarGiveCard, ownHandCount() < 1);
      break;
    }
    case 1:
      showPassIconUI(0, true);
      if (hand) hand->cancelSelect();
      playVoice(LM_EFFECT_NOT_GIVE);
      if (m_pProvider) m_pProvider->playAvatar(0, kAvatarNormalPlay, false);
      break;
    default: break;
  }
  // Reached after 0, 1 and unknown results: the turn is over for this panel, so buttons, clock and
  // tip go, and the card count at the avatar is brought up to date.
  showGiveCardsPanel(kPanelNone, false);
  CSingClockGroup::getInstance()->reset();
  sendLocal(LM_EV_LOCAL_UI_CLOCKS_RESET);
  showTips(false, std::string(), true);
  if (LMAvatarDeskManager* desk = LMAvatarDeskManager::getInstancePtr()) desk->updateAvatarCardCount(0, ownHandCount());
}

// Value 2 ends a selection and value 3 reports a changed one; others are ignored.
// m_bDealChoodeCard limits the suggestion to one request per selection: it is set when the request
// goes out and cleared once the selection is empty or ended.
void CRecipientGive::onUserSelectCardChange(int, LMFramework::LMEventParam* pParam) {
  LMDataManager* data = store();
  LM_LOG(NOVA::LOG_INFO, "GAME", "onUserSelectCardChange: LM_DATA_MGR->m_bDealChoodeCard:%d", data->m_bDealChoodeCard);
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return;
  cocos2d::ui::LMCardPanel* hand = m_pHandPanels[0];
  const int selected = hand ? hand->getSelectCardSize() : 0;
  if (param->nParam1 == 2) {
    data->m_bDealChoodeCard = false;
    return;
  }
  if (param->nParam1 != 3) return;
  if (selected == 0) {
    LM_LOG(NOVA::LOG_INFO, "GAME", "getSelectCardSize 0");
    data->m_bDealChoodeCard = false;
    return;
  }
  if (data->m_bDealChoodeCard) return;
  int mode = 0;
  const bool bKnown = currentPlayMode(&mode);
  if (bKnown && !isWildMode(mode)) {
    LM_LOG(NOVA::LOG_INFO, "GAME", "SendEvent LM_EV_UI_LOCAL_AI_CHOOSECARDS");
    // Set before the event goes out, so a selection change that arrives while the suggestion is
    // being worked out stops at the check above and does not ask again.
    data->m_bDealChoodeCard = true;
    // hand cannot be null here, because selected is 0 without a panel and that case has returned.
    hand->getSelectCardset(cards()->aiChosen());
    sendLocal(LM_EV_UI_LOCAL_AI_CHOOSECARDS);
  }
  // The ranked newbie's tip on the bottom cards, at most four times per player.
  const int shown = localRecordInt("TipsSelectBottomCard", "Pig_Skill", 0);
  if (shown >= kBottomTipLimit || !bKnown || !isRankedMode(mode)) return;
  LMPlayerData* self = data->GetPlayerDataByViewChair(0);
  if (!self || self->GetAvatarID() != kRankedTipAvatar) return;
  // One selected card whose number matches a bottom card is enough, and the loop stops at the
  // first match.
  CardSet selection;
  hand->getSelectCardset(selection);
  bool bBottom = false;
  for (int16_t i = 0; i < selection.GetCount() && !bBottom; ++i)
    if (const CCard* card = selection.GetCard(i)) bBottom = cards()->HasBottomNumber(card->getNumber());
  if (!bBottom) return;
  // The count is stored before the tip is sent, and only when a bottom card was really selected,
  // so other selections do not use up the limit.
  setLocalRecordInt("TipsSelectBottomCard", "Pig_Skill", shown + 1);
  LMFramework::LMEventParamBase tip;
  // The outer game data is known to exist here: bKnown is true only if currentPlayMode found the
  // scene in it.
  tip.strParam1 = data->getOuterGameData()->getStringByID(kStrBottomCardTip);
  sendLocal(LM_EV_UI_SHOW_INGAME_NEWBIE_TIPS, &tip);
}

// An empty suggestion leaves the player's selection as it is. Otherwise the flag is recomputed
// from what the panel really selected, so if no card was taken up, the next change may ask again.
void CRecipientGive::onLogicAIChooseCards(int, LMFramework::LMEventParam*) {
  CardSet& chosen = cards()->aiChosen();
  if (chosen.GetCount() == 0) return;
  if (m_pHandPanels[0]) m_pHandPanels[0]->selectCards(&chosen);
  store()->m_bDealChoodeCard = m_pHandPanels[0] && m_pHandPanels[0]->getSelectCardSize() > 0;
}

void CRecipientGive::onHint(int, LMFramework::LMEventParam*) {
  PlayEffectSound("Special/SpecSelectCard.ogg");
  if (!m_pHandPanels[0]) return;
  // Cleared first so that the hint replaces the player's selection and is not added to it.
  m_pHandPanels[0]->cancelSelect();
  m_pHandPanels[0]->selectCards(&cards()->hintSet());
}

// The index points into the readings of the play offered after result -4. A negative index, one
// past the end or an empty entry is logged and nothing is sent.
void CRecipientGive::onSelCardType(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  const int index = param ? param->nParam1 : -1;
  auto& readings = cards()->giveReadings();
  if (index < 0 || static_cast<size_t>(index) >= readings.size() || !readings[static_cast<size_t>(index)]) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[onSelCardType]: self give invalid! index=%d", index);
    return;
  }
  // The event is sent directly here. Going through sendGiveCardMsg would overwrite the chosen
  // reading with the hand panel's selection.
  cards()->giveCards().Copy(*readings[static_cast<size_t>(index)]);
  sendLocal(LM_EV_UIE_BTN_PRESS_GIVE);
}

void CRecipientGive::onTips(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param || hasBlankHandCards()) return;
  const int kind = param->nParam1;
  // Only kind 1 hides itself after a while. The kind 2 text stays until another call to showTips
  // replaces or hides it, for instance when an accepted play or a pass closes the turn.
  showTips(true, getTipsText(kind), kind == 1);
  if (kind == 2) {
    // Kept in the store as well as on the widgets, because setProvider and refreshGiveCardStyle
    // rebuild the button state from this flag.
    store()->m_bIsHintDisableGiveBtn = true;
    setPlayButtonEnabled(false);
    setYaobuqi(true);
    sendLocal(LM_EV_UI_SELF_CAN_NOT_GIVE_CARD, param);
    if (m_pHandPanels[0]) m_pHandPanels[0]->cancelSelect();
  } else if (kind == 3) {
    showTimeOutTips(param->nParam2, param->nParam3);
  }
}

void CRecipientGive::showTips(bool bShow, const std::string& strShow, bool bStartTimer) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "%s ,bShow:%d  strShow:%s bStartTimer:%d\xE3\x80\x91 \n",
         "NDisplay::CRecipientGive::showTips", bShow, strShow.c_str(), bStartTimer);
  if (!m_pTipsPanel) {
    LogNullMember("m_pPnlTipsInfo");
    return;
  }
  m_pTipsPanel->setVisible(bShow);
  // A timer left from an earlier tip would hide the new one too soon, so it is cancelled on every
  // call, also when the new tip has no timer. bStartTimer has no effect when hiding.
  scheduler()->unscheduleSelector(schedule_selector(CRecipientGive::hideTips), this);
  if (bShow) {
    if (m_pTipsLabel) m_pTipsLabel->setText(strShow);
    // Repeat 0 with a delay makes the timer fire once, kTipsSeconds from now.
    if (bStartTimer)
      scheduler()->scheduleSelector(schedule_selector(CRecipientGive::hideTips), this, kTipsSeconds, 0, kTipsSeconds,
                                    false);
  } else if (m_pTipsLabel) {
    m_pTipsLabel->setText("");
  }
}

void CRecipientGive::hideTips(float) { showTips(false, std::string(), true); }

void CRecipientGive::showTimeOutTips(int nCount, int nLimit) {
  // Shown only while the count is above 0 and below the limit: with a limit of 3, counts 1 and 2
  // bring up the notice, 0 and 3 do not.
  if (nCount <= 0 || nCount >= nLimit) return;
  Widget* pRoot = root();
  showNamed(FindNamedWidget(pRoot, kTimeOut), true, kTimeOut);
  if (m_pProvider) m_pProvider->playAnimation(nullptr, cocos2d::CCString::create(kTimeOut));
  char text[128];
  if (auto* first = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(pRoot, "Lab_TimeOut1"))) {
    StringUtil::format(text, sizeof text, "\xE6\x82\xA8\xE5\xB7\xB2\xE7\xBB\x8F\xE8\xB6\x85\xE6\x97\xB6%d\xE6\xAC\xA1",
                       nCount);
    first->setText(text);
  }
  if (auto* second = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(pRoot, "Lab_TimeOut2"))) {
    StringUtil::format(
        text, sizeof text,
        "\xE5\xA6\x82\xE6\x9E\x9C\xE8\xB6\x85\xE6\x97\xB6%d\xE6\xAC\xA1\xE5\xB0\x86\xE6\x89\x98\xE7\xAE\xA1"
        "\xE5\x87\xBA\xE7\x89\x8C",
        nLimit);
    second->setText(text);
  }
  // Scheduled to repeat forever, but hideTimeOutTips removes its own timer on the first call, so
  // the notice is hidden once.
  scheduler()->scheduleSelector(schedule_selector(CRecipientGive::hideTimeOutTips), this, kTimeOutTipsSeconds,
                                cocos2d::kCCRepeatForever, kTimeOutTipsSeconds, false);
}

void CRecipientGive::hideTimeOutTips(float) {
  scheduler()->unscheduleSelector(schedule_selector(CRecipientGive::hideTimeOutTips), this);
  if (Widget* timeOut = FindNamedWidget(root(), kTimeOut)) timeOut->setVisible(false);
}

void CRecipientGive::onShowSelfTrustUI(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (param) showSelfTrustUI(param->nParam1 != 0);
}

// Trust mode closes the buttons and locks the own cards against touch. Leaving it unlocks the
// cards but does not bring the buttons back; that takes another call to showGiveCardsPanel.
void CRecipientGive::showSelfTrustUI(bool bTrust) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "showSelfTrustUI_SetTrustBtnTrue:%d", bTrust);
  if (bTrust) {
    LM_LOG(NOVA::LOG_INFO, "GAME", "showSelfTrustUI_SetTrustBtnFalse");
    showGiveCardsPanel(kPanelNone, false);
  } else {
    LM_LOG(NOVA::LOG_INFO, "GAME", "showSelfTrustUI_SetTrustBtnTrue");
  }
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[showSelfTrustUI]: tuoguan panel show=%d", bTrust);
  if (m_pHandPanels[0]) m_pHandPanels[0]->setCardsTouchable(!bTrust);
}

void CRecipientGive::showPassIconUI(int nViewChair, bool bShow) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "showPassIconUI: m_cViewChair:%d, bShow:%d", nViewChair, bShow);
  if (nViewChair < 0 || nViewChair > 2) return;
  showNamed(m_pPassIcons[nViewChair], bShow, "Img_buchu");
  // Showing or hiding the own icon also ends the current selection, so the next one may ask for a
  // suggestion again.
  if (nViewChair == 0) store()->m_bDealChoodeCard = false;
}

// bByLevel holds the setting from before the press, so each branch applies the opposite: if it was
// true, the record becomes 0 and the hands are arranged by type; if false, it becomes 1 and they
// are sorted.
void CRecipientGive::onPressedSort(int, LMFramework::LMEventParam*) {
  const bool bByLevel = NLogic::isCardSortByLevel();
  NLogic::setCardSortByLevel(!bByLevel);
  setLocalRecordInt("CardSetting", "IsSortByLevel", bByLevel ? 0 : 1);
  // All three hands follow the setting, since other seats may have open hands too. The set is
  // reordered first because the animation is given that same set to spread out again.
  for (int chair = 0; chair < 3; ++chair) {
    CardSet* hand = cards()->GetHandCards(chair);
    if (!hand) continue;
    if (bByLevel)
      hand->ArrangeByType();
    else
      hand->Sort();
    if (m_pHandPanels[chair]) m_pHandPanels[chair]->playShrinkAndSpreadCardAnimation(hand, nullptr, nullptr);
  }
}

void CRecipientGive::onRefreshGiveUI(int, LMFramework::LMEventParam*) { refreshGiveCardStyle(); }

}  // namespace NDisplay
