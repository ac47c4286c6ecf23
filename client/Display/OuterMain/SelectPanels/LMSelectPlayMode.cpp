// The play-mode panel of the lobby's selection chain.
#include "Display/OuterMain/SelectPanels/LMSelectPlayMode.h"

#include <cstdio>

#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerConfigManager.h"
#include "Display/CommonRecipient/TableRandom.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/OuterMain/SelectPanels/SelectFlow.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "GameLogic/Logic/PlayerConfigSave.h"
#include "Source/GUI/CustomButton.h"
#include "Source/GUI/PopupPanelManager.h"
#include "Source/ResManager/SpriteCCB.h"
#include "engine/core/director/CCNotificationCenter.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {

namespace {

using cocos2d::ui::Layout;
using cocos2d::ui::Widget;

// Button names count from 1, while configuration indexes count from 0: button 2 belongs to mode
// index 1, the ranked one.
constexpr const char* kModeButtonFormat = "Btn_Mode%02d";
// Joined to a button's name with an underscore, so button 2 looks for
// "Btn_Mode02_Label_renshuNum_main".
constexpr const char* kModeCountSuffix = "Label_renshuNum_main";
constexpr const char* kModeLock = "Img_lock";
constexpr const char* kModeLockText = "Label_lock_jinji";
constexpr const char* kModeHintAnchor = "Panel_Mode02";
constexpr const char* kModeFinger = "shouzhidianji";
constexpr const char* kModeEffectFolder = "image/CCB/main_ccb/";
constexpr float kModeFrameTime = 0.07f;

// Pads the number to two digits: 3 gives "Btn_Mode03". The returned string is a temporary, so a
// caller that passes its c_str() on must use it within the same expression or keep the string in a
// local.
std::string ModeButtonName(int n) {
  char name[32];
  std::snprintf(name, sizeof name, kModeButtonFormat, n);
  return name;
}

// Searches in two steps because the same layout name is looked up under more than one area; naming
// the area first picks the right one. Gives null when the root, the area or the name is missing,
// or when the node found is not a Layout.
Layout* FindModeLayout(Widget* pRoot, const char* area, const char* name) {
  Widget* holder = pRoot ? pRoot->getOffspringByName(area) : nullptr;
  return dynamic_cast<Layout*>(holder ? holder->getOffspringByName(name) : nullptr);
}

}  // namespace

// A null provider clears both layouts. The methods that use m_pSelectPlay test it first, so a
// panel without its layout does nothing instead of crashing.
void LMSelectPlayMode::setProvider(IProvider* pProvider) {
  m_pProvider = pProvider;
  Widget* root = pProvider ? pProvider->getWidget() : nullptr;
  m_pHookSelectPlay = FindModeLayout(root, selectflow::kHookPanel, selectflow::kSelectPlay);
  m_pSelectPlay = FindModeLayout(root, selectflow::kSelectArea, selectflow::kSelectPlay);
}

// The two refresh methods serve both as handlers and as direct calls, which is why their
// parameters have defaults. LM_EV_UTE_REQ_SHOW_COMPETITIVE is also sent by selectPlayMode, so the
// panel reacts to its own ranked request and hides the list there.
void LMSelectPlayMode::registerEvents() {
  subscribeEvent(LM_EV_UIE_SWITCH_TO_MODE, this, &LMSelectPlayMode::onSwitchToSelectPlayMode);
  subscribeEvent(LM_EV_UIE_SWITCH_TO_SESSION, this, &LMSelectPlayMode::onSwitchToSelectPlaySession);
  subscribeEvent(LM_EV_UIE_SWITCH_TO_ROOM, this, &LMSelectPlayMode::onSwitchToSelectPlayRoom);
  subscribeEvent(LM_EV_UIE_UPDATE_MODE_COMPETITIVE_LOCK, this, &LMSelectPlayMode::refreshCompetitiveLock);
  subscribeEvent(LM_EV_UTE_REQ_SHOW_COMPETITIVE, this, &LMSelectPlayMode::onSwitchToSelectPlayCompetitive);
  subscribeEvent(LM_EV_UI_PLAYER_CONFIG_CHANGE_RSP, this, &LMSelectPlayMode::onPlayerConfigChange);
  subscribeEvent(LM_EV_UI_ONLINE_NUMBER_RSP, this, &LMSelectPlayMode::refreshOnlineNumbers);
  subscribeEvent(LM_EV_UTU_OUT_MAIN_MODLE_DISPLAY, this, &LMSelectPlayMode::onOutMainModuleDisplay);
}

// Prepares the buttons before the appear timeline starts, then holds back popups until that
// timeline ends. The flag is raised before playing because handleAnimationEnd is what lowers it.
void LMSelectPlayMode::onEnter() {
  CRecipient::onEnter();
  selectflow::StopAtLastFrame(selectflow::kMainLayout, kHookAppear);
  initPlayModeButtons();
  if (LMPopupPanelManager* popups = LMPopupPanelManager::getInstance()) {
    // Entering again while a hold is still kept must not request a second wait, since
    // releasePopupHold gives back just one.
    if (!m_bHoldingPopups) popups->requestWait();
    m_bHoldingPopups = true;
  }
  m_bAppearing = true;
  if (!selectflow::PlayTimeline(m_pProvider, selectflow::kMainLayout, kAppear)) {
    // Nothing would report the end: the list stands as it is and the hold goes now.
    LM_LOG(NOVA::LOG_ERROR, "GAME", "LMSelectPlayMode::onEnter no timeline %s", kAppear);
    handleAnimationEnd(kAppear, kAppear);
  }
}

// Leaving may cut the appear timeline short, so its end cannot be relied on to release the popups.
// The timeline is put at its last frame, the hold is given back here, and the finger hint is taken
// off its button.
void LMSelectPlayMode::onExit() {
  if (m_bAppearing) {
    m_bAppearing = false;
    selectflow::StopAtLastFrame(selectflow::kMainLayout, kAppear);
  }
  releasePopupHold();
  RemoveChildrenByTag(fingerHolder(), kFingerTag);
  CRecipient::onExit();
}

// Can be called from both the appear's end and onExit: the flag is lowered before going on, so a
// second call returns at once and waits and releases stay paired.
void LMSelectPlayMode::releasePopupHold() {
  if (!m_bHoldingPopups) return;
  m_bHoldingPopups = false;
  if (LMPopupPanelManager* popups = LMPopupPanelManager::getInstance()) popups->requestGoingOn();
}

Widget* LMSelectPlayMode::modeButton(int n) const {
  return m_pSelectPlay ? m_pSelectPlay->getOffspringByName(ModeButtonName(n).c_str()) : nullptr;
}

// The finger hint hangs on an anchor inside button 2, the ranked mode's button; null when either
// node is missing.
Widget* LMSelectPlayMode::fingerHolder() const {
  Widget* button = modeButton(2);
  return button ? button->getOffspringByName(kModeHintAnchor) : nullptr;
}

// Walks the configured modes, not the buttons. With three modes configured, button 4 is left as
// the layout has it; with five, the fifth is logged and skipped.
void LMSelectPlayMode::initPlayModeButtons() {
  if (!m_pSelectPlay) return;
  selectflow::SetFrameTime(selectflow::kMainLayout, kDisappear, kModeFrameTime);
  selectflow::SetFrameTime(selectflow::kMainLayout, kAppear, kModeFrameTime);
  // One handler per button, in button order, because the touch callback carries no number of its
  // own. The table has kModeButtons entries, so raising that constant needs another handler here.
  static const cocos2d::ui::SEL_TouchEvent kHandlers[kModeButtons] = {
      toucheventselector(LMSelectPlayMode::onTouchMode01), toucheventselector(LMSelectPlayMode::onTouchMode02),
      toucheventselector(LMSelectPlayMode::onTouchMode03), toucheventselector(LMSelectPlayMode::onTouchMode04)};
  const std::vector<MODE_BTN_CFG>& modes = selectflow::Config().vecModeBtnCfg;
  for (size_t i = 1; i <= modes.size(); ++i) {
    const std::string name = ModeButtonName(static_cast<int>(i));
    Widget* button = m_pSelectPlay->getOffspringByName(name.c_str());
    // The upper bound is tested before kHandlers[i - 1] is read further down; without it a fifth
    // configured mode would index past the table.
    if (!button || i > kModeButtons) {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SHOW_CTRL]: node not valid! --> %s", name.c_str());
      continue;
    }
    const MODE_BTN_CFG& mode = modes[i - 1];
    // A mode offering no session would do nothing when chosen: its card stays off the list
    // (the ranked mode lists its own panel, not sessions).
    const bool offered = static_cast<int>(i) - 1 == kRankedModeIndex || !mode.vecSessionBtnCfgIndex.empty();
    button->setVisible(offered);
    if (!offered) continue;
    BindChild(this, m_pSelectPlay, name.c_str(), kHandlers[i - 1]);
    if (auto* custom = dynamic_cast<cocos2d::ui::CustomButton*>(button)) {
      cocos2d::ui::CustomButtonCCBInfo hover;
      hover.strCCBFileName = std::string(kModeEffectFolder) + mode.strCCBName + "_ButtonHover.ccbi";
      hover.strCCBAniName = mode.strCCBName + "_ButtonHover";
      hover.bHoldLastFrame = false;
      hover.bLoop = true;
      // Idle starts as a copy of hover to share its looping settings; only the file and animation
      // names are replaced.
      cocos2d::ui::CustomButtonCCBInfo idle = hover;
      idle.strCCBFileName = std::string(kModeEffectFolder) + mode.strCCBName + "_ButtonNormal.ccbi";
      idle.strCCBAniName = mode.strCCBName + "_ButtonNormal";
      custom->setHoverCCB(hover);
      custom->setNormalCCB(idle, true);
      custom->setHoverCCBPosition(cocos2d::CCPoint(-13, -80));
      custom->setNormalCCBPosition(cocos2d::CCPoint(-13, -80));
    }
    button->setEnableCeilPositionWithTextureName(true, "sidai_" + mode.strCCBName + ".png");
  }
  refreshOnlineNumbers();
  refreshCompetitiveLock();
}

// Goes through all four buttons whatever the configuration holds, so a button without a configured
// mode shows 0 and not an old number. The count label is looked up from the list, not from inside
// its button.
int LMSelectPlayMode::refreshOnlineNumbers(int, LMFramework::LMEventParam*) {
  if (!m_pSelectPlay) return 0;
  const std::vector<MODE_BTN_CFG>& modes = selectflow::Config().vecModeBtnCfg;
  for (int i = 1; i <= kModeButtons; ++i) {
    const uint32_t value = static_cast<size_t>(i) <= modes.size() ? modes[static_cast<size_t>(i - 1)].onlineNumber : 0;
    if (!modeButton(i)) continue;
    const std::string name = ModeButtonName(i) + "_" + kModeCountSuffix;
    auto* label = dynamic_cast<cocos2d::ui::Label*>(m_pSelectPlay->getOffspringByName(name.c_str()));
    if (!label) continue;
    label->setText(std::to_string(value));
    // The new number can be wider or narrower than the old one, so the surrounding layout is asked
    // to place its children again.
    if (auto* parent = dynamic_cast<Layout*>(label->getParent())) parent->requestDoLayout();
  }
  return 0;
}

// Works on button 2 alone. When the player's level is reached, touch is enabled and the lock
// hidden; otherwise touch is disabled, the lock shown and the required level written into its
// text. It sets both states fully, so it can run again after any change.
int LMSelectPlayMode::refreshCompetitiveLock(int, LMFramework::LMEventParam*) {
  Widget* button = modeButton(2);
  if (!button) return 0;
  Widget* lock = button->getOffspringByName(kModeLock);
  if (LMLevelGateData::getInstance()->isSelfLevelReached()) {
    button->setTouchEnabled(true);
    ShowWidget(lock, false, kModeLock);
    return 0;
  }
  button->setTouchEnabled(false);
  ShowWidget(lock, true, kModeLock);
  const std::string text = StringUtil::formatText(selectflow::Outer()->getStringByID(kLockTextId),
                                                  {LMCommonInfoManager::getInstance()->m_nUnlockCompetitiveLevel});
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(button->getOffspringByName(kModeLockText)))
    label->setText(text.substr(0, 259));
  else
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SHOW_CTRL]: node not valid! --> %s", kModeLockText);
  return 0;
}

// Shared body of the four handlers. Button numbers become mode indexes here: button 2 calls
// doClickPlayModeBtn(1). Only the end of a touch chooses a mode; the other cases just scale the
// button, with a press and a hover-out both giving 0.95 and a hover-in 0.98.
void LMSelectPlayMode::onTouchMode(int nButton, cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  auto* button = dynamic_cast<Widget*>(pSender);
  switch (type) {
    case cocos2d::ui::TOUCH_EVENT_ENDED:
      // Posted before the click is handled, so observers hear of it even when the index is then
      // rejected.
      cocos2d::CCNotificationCenter::sharedNotificationCenter()->postNotification("RoomClick", button);
      doClickPlayModeBtn(nButton - 1);
      break;
    case cocos2d::ui::TOUCH_EVENT_BEGAN:
    case cocos2d::ui::TOUCH_EVENT_HOVER_OUT:
      if (button) button->setScale(kPressScale);
      break;
    case cocos2d::ui::TOUCH_EVENT_HOVER_IN:
      if (button) button->setScale(kHoverScale);
      break;
    default: break;
  }
}

void LMSelectPlayMode::onTouchMode01(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  onTouchMode(1, pSender, type);
}
void LMSelectPlayMode::onTouchMode02(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  onTouchMode(2, pSender, type);
}
void LMSelectPlayMode::onTouchMode03(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  onTouchMode(3, pSender, type);
}
void LMSelectPlayMode::onTouchMode04(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  onTouchMode(4, pSender, type);
}

void LMSelectPlayMode::hideList(const char* where) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s,panel false", where);
  if (m_pSelectPlay) m_pSelectPlay->setVisible(false);
}

// The ranked mode is requested right away, without the disappear timeline. Any other mode only
// stores its index and starts that timeline; the request follows when the marker reaches
// handleAnimationEnd. An index without a configured mode changes nothing.
void LMSelectPlayMode::doClickPlayModeBtn(int nIndex) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "void LMSelectPlayMode::doClickPlayModeBtn nIndex = %d", nIndex);
  if (!selectflow::ModeAt(nIndex)) return;
  if (nIndex == kRankedModeIndex) {
    // Records the first click on the ranked mode. Later clicks find the flag set and skip both the
    // write and the save.
    if (!selectflow::Flag(selectflow::kSectionUnlock, kUnlockFirstClickKey, true)) {
      LMPlayerConfigManager::getInstance()->setValue(selectflow::kSectionUnlock, kUnlockFirstClickKey, true);
      NLogic::savePlayerConfigModule(selectflow::kSectionUnlock);
    }
    // Must be false before the request goes out: onSwitchToSelectPlayCompetitive hides the list
    // only when no switch is running.
    m_bSwitching = false;
    if (selectflow::Outer()->m_nCurShownSelectPlayPanel != selectflow::kPanelModes)
      hideList("NDisplay::LMSelectPlayMode::doClickPlayModeBtn");
    m_nSelectIndex = nIndex;
    selectPlayMode();
    return;
  }
  m_nSelectIndex = nIndex;
  // While this is set, the switch handlers leave the list visible so that its disappear timeline
  // can finish; the timeline's end then hides it.
  m_bSwitching = true;
  if (!selectflow::PlayTimeline(m_pProvider, selectflow::kMainLayout, kDisappear)) {
    // Without the timeline nothing would come back: its marker and end come at once.
    LM_LOG(NOVA::LOG_ERROR, "GAME", "LMSelectPlayMode::doClickPlayModeBtn no timeline %s", kDisappear);
    // The marker has to come before the end, as in a played timeline: it sends the request while
    // m_bSwitching is still set, and the end then reads the panel number that the request may have
    // changed.
    handleAnimationEnd(kDisappearMarker, kDisappear);
    handleAnimationEnd(kDisappear, kDisappear);
  }
}

// Acts on the stored index, since it usually runs later than the click. Ranked asks for its own
// panel; a mode with bChooseSession asks for its session list; any other goes straight to the
// rooms of its first session, so a session list of {7, 9} asks for the rooms of 7.
void LMSelectPlayMode::selectPlayMode() {
  const MODE_BTN_CFG* mode = selectflow::ModeAt(m_nSelectIndex);
  if (!mode) return;
  if (m_nSelectIndex == kRankedModeIndex) {
    selectflow::SendLocal(LM_EV_UTE_REQ_SHOW_COMPETITIVE);
    return;
  }
  if (mode->vecSessionBtnCfgIndex.empty()) return;
  if (mode->bChooseSession) {
    LMFramework::LMEventParamBase param;
    param.nParam1 = m_nSelectIndex;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_SWITCH_TO_SESSION, &param);
    return;
  }
  const int first = mode->vecSessionBtnCfgIndex.front();
  selectflow::SendSwitchToRoom(selectflow::Outer()->getEntryValueByIndex(first), m_nSelectIndex, first, 0, true);
}

void LMSelectPlayMode::onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) {
  handleAnimationEnd(selectflow::NameOf(pSender), selectflow::NameOf(pData));
}

// Tells events apart by a pair of names. A timeline's end carries its own name twice, while the
// marker carries the marker's name first and the timeline's second. Pairs that match no branch are
// ignored.
void LMSelectPlayMode::handleAnimationEnd(const std::string& first, const std::string& second) {
  if (first == kDisappear && second == kDisappear) {
    m_bSwitching = false;
    // The list stays visible if the mode panel is still the current one, for instance when the
    // request led to no other panel.
    if (selectflow::Outer()->m_nCurShownSelectPlayPanel != selectflow::kPanelModes)
      hideList("NDisplay::LMSelectPlayMode::onAnimationFinish");
  } else if (first == kDisappearMarker && second == kDisappear) {
    selectPlayMode();
  } else if (first == kAppear && second == kAppear) {
    m_bAppearing = false;
    releasePopupHold();
    checkCompetitiveGuide();
  }
}

// A forced call skips every test, even the visibility of the list. Otherwise the guide must not
// have been shown yet, the flag under key 0 must be set, the level reached and the list visible.
bool LMSelectPlayMode::guideAllowed(bool bForced) const {
  if (bForced) return true;
  if (selectflow::Flag(selectflow::kSectionUnlock, kUnlockGuideShownKey, true)) return false;
  if (!selectflow::Flag(selectflow::kSectionUnlock, 0, false)) return false;
  if (!LMLevelGateData::getInstance()->isSelfLevelReached()) return false;
  return m_pSelectPlay && m_pSelectPlay->isVisible();
}

// Runs at the end of the appear timeline. A player without ranked games gets the guide event; one
// who has played gets the finger hint on the ranked button instead, unless that was already shown.
void LMSelectPlayMode::checkCompetitiveGuide() {
  IClientTestKeys* keys = nullptr;
  const bool testKey = fetchLogicBehavior(&keys) && keys->hasClientTestKey("CompetitiveNewbie");
  // With the test key, a draw divisible by 4 forces the guide: 8 does, 9 does not. Without the key
  // no number is drawn.
  const bool forced = testKey && TableRandom() % 4 == 0;
  const int games = LMDataManager::GetInstancePtr()->getCompetitiveData()->m_nTotalGameCnt;
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "UNLOCK_GUIDE_PC = %d, CanUnlock = %d, GameCnt = %d",
         selectflow::Flag(selectflow::kSectionUnlock, kUnlockGuideShownKey, true) ? 1 : 0,
         LMLevelGateData::getInstance()->isSelfLevelReached() ? 1 : 0, games);
  if (!guideAllowed(forced)) return;
  if (games == 0) {
    LMFramework::LMEventParamBase param;
    param.nParam1 = 1;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOW_COMPETITIVE_GUIDE, &param);
    return;
  }
  if (!forced && selectflow::Flag(selectflow::kSectionNewbie, kNewbieFingerShownKey, true)) return;
  Widget* holder = fingerHolder();
  if (holder) {
    // An earlier finger is removed first, so repeated appearances leave one finger and not a stack
    // of them.
    RemoveChildrenByTag(holder, kFingerTag);
    CCSpriteCCB* finger =
        CCSpriteCCB::createByCcbi((std::string("image/CCB/CCBEffect/") + kModeFinger + ".ccbi").c_str());
    // The second folder is tried both when the first gives no sprite and when its sprite has no
    // animation manager, since the hint is to be animated.
    if (!finger || !finger->getAnimationManager())
      finger = CCSpriteCCB::createByCcbi((std::string(kModeEffectFolder) + kModeFinger + ".ccbi").c_str());
    if (finger) {
      holder->addChild(finger, 0, kFingerTag);
      finger->setPosition(cocos2d::CCPoint(100, 100));
      finger->runAnimation(kModeFinger, false, true, true);
    }
  }
  NLogic::IClientStatistic* statistic = nullptr;
  // Reported even when the finger's holder is missing, so the count follows the decision to hint,
  // not the sprite.
  if (fetchLogicBehavior(&statistic)) statistic->oWrenClientStatistic(kGuideStatisticType, kGuideStatisticSubType);
}

// Unlike checkCompetitiveGuide, the test key alone forces the guide here, with no draw, and the
// number of games played is not looked at.
int LMSelectPlayMode::onPlayerConfigChange(int, LMFramework::LMEventParam*) {
  IClientTestKeys* keys = nullptr;
  const bool forced = fetchLogicBehavior(&keys) && keys->hasClientTestKey("CompetitiveNewbie");
  if (!guideAllowed(forced)) return 0;
  LMFramework::LMEventParamBase param;
  param.nParam1 = 1;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOW_COMPETITIVE_GUIDE, &param);
  return 0;
}

// Return to the mode list. It is made visible before its timeline starts, because hideList turned
// it off on the way out. The end of the timeline goes through handleAnimationEnd, so the guide
// check runs again on each return.
int LMSelectPlayMode::onSwitchToSelectPlayMode(int, LMFramework::LMEventParam*) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "LMSelectPlayMode::onSwitchToSelectPlayMode");
  if (m_pSelectPlay) m_pSelectPlay->setVisible(true);
  m_bAppearing = true;
  if (!selectflow::PlayTimeline(m_pProvider, selectflow::kMainLayout, kAppear)) m_bAppearing = false;
  refreshOnlineNumbers();
  selectflow::SendVisible(LM_EV_UIE_SET_QUICKSTART_VISIBLE, true);
  selectflow::SendVisible(LM_EV_UIE_SET_WELFARE_VISIBLE, LMCommonInfoManager::getInstance()->m_bEnableWelfareSystem);
  return 0;
}

// During a click's switch the list is left to the disappear timeline; a request from elsewhere has
// no such timeline, so the list is hidden at once.
int LMSelectPlayMode::onSwitchToSelectPlaySession(int, LMFramework::LMEventParam*) {
  if (!m_bSwitching) hideList("LMSelectPlayMode::onSwitchToSelectPlaySession");
  return 0;
}

int LMSelectPlayMode::onSwitchToSelectPlayCompetitive(int, LMFramework::LMEventParam*) {
  if (!m_bSwitching) hideList("LMSelectPlayMode::onSwitchToSelectPlayRoom");
  return 0;
}

// Hiding does not depend on the parameter, but the shown-panel state does. The ranked flag and the
// panel number are written together from nParam1 so that they agree; handleAnimationEnd later
// compares that number to decide whether to hide the list.
int LMSelectPlayMode::onSwitchToSelectPlayRoom(int, LMFramework::LMEventParam* pParam) {
  if (!m_bSwitching) hideList("LMSelectPlayMode::onSwitchToSelectPlayRoom");
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return 0;
  LMOuterGameData* outer = selectflow::Outer();
  outer->m_bIsCompetivitePanelOnShown = param->nParam1 == selectflow::kPanelRanked;
  outer->m_nCurShownSelectPlayPanel = param->nParam1;
  return 0;
}

// bParam1 picks the direction for both timelines, so the hook panel and the mode list come in or
// go out together. m_bAppearing and m_bSwitching are not touched here.
int LMSelectPlayMode::onOutMainModuleDisplay(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return 0;
  selectflow::PlayTimelineSilently(selectflow::kMainLayout, param->bParam1 ? kHookAppear : kHookDisappear);
  selectflow::PlayTimelineSilently(selectflow::kMainLayout, param->bParam1 ? kAppear : kDisappear);
  return 0;
}

}  // namespace NDisplay
