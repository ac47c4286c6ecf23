// The lobby's quick-start corner.
#include "Display/OuterMain/RecipientQuickSelect.h"

#include <string>

#include "ConfigTables/Config/ConfigManager.h"
#include "ConfigTables/Config/LMConfigDataBase.h"
#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerConfigManager.h"
#include "Data/Sub/PlayerData.h"
#include "Display/Functional/DropHeartAnim.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/ResizeManager.h"
#include "Display/Logic/WidgetCache.h"
#include "Display/OuterMain/SelectPanels/SelectFlow.h"
#include "Display/OuterMain/StaminaHearts.h"
#include "GameLogic/Logic/BehaviorCompetitive.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "GameLogic/Logic/BehaviorOuterRoom.h"
#include "Source/ResManager/SpriteCCB.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/FakeUrlOps.h"

namespace NDisplay {

namespace {

// Runs the corner's buttons: the quick start and the welfare centre, or in their place the ranked
// start and continue buttons. Events and touches lead to a few shared steps: shiftRoomName changes
// the room name, placeWelfareButton places the first pair, showRankedPair switches to the ranked
// one, and quickEnterGame takes the player into a room. The selected game type, mode and scene
// live in the shared outer game data, not here. m_bQuickStartVisible holds the last visibility
// asked for, so that the quick start can be restored after another panel has covered the lobby.
const std::string kQuickSelectWelfareCommand = "llcustom@" + FAKE_URL_OP_WELFARE_UI;

using cocos2d::ui::Widget;

// Stands for "no value in the file" when the remembered choice is read, for the mode index as well
// as the game type.
constexpr int kGameTypeUnset = -1;
constexpr int kQuickSelectRankedModeIndex = 1;
constexpr int kCommonInfoTable = 633;
constexpr int kBeanChangedBit = 1;
constexpr const char* kRoomNameOld = "Label_changci_main";
constexpr const char* kRoomNameNew = "Label_changci_main_Copy";
constexpr const char* kHoverHolder = "Panel_maodian_main";
constexpr float kHoverScale = 1.05f;
constexpr int kStartEffectZ = -1;

LMOuterGameData* QuickOuter() { return LMDataManager::GetInstancePtr()->getOuterGameData(); }
cocos2d::CCScheduler* QuickScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

// Play modes of the ranked rooms, which cost stamina.
bool IsStaminaPlayMode(int nPlayMode) { return nPlayMode == 4 || nPlayMode == 5 || nPlayMode == 24 || nPlayMode == 27; }

// Puts the looping effect on the button in place of the one under that tag.
void ReplaceStartEffect(Widget* pButton, int nTag, const char* szName) {
  if (!pButton) return;
  RemoveChildrenByTag(pButton, nTag);
  const std::string name = szName;
  CCSpriteCCB* effect = CCSpriteCCB::createByCcbi(("image/CCB/CCBEffect/" + name + ".ccbi").c_str());
  if (!effect || !effect->hasAnimation(szName))
    effect = CCSpriteCCB::createByCcbi(("image/CCB/main_ccb/" + name + ".ccbi").c_str());
  if (!effect) return;
  // Over the button's picture, under its texts.
  pButton->addChild(effect, kStartEffectZ, nTag);
  // 11 above the button's anchor point, where a button's own picture is centred.
  effect->setPosition(cocos2d::CCPoint(0, 11));
  effect->runAnimation(szName, false, true, true);
}

void ReportQuickStatistic(int nType, int nSubType) {
  NLogic::IClientStatistic* statistic = nullptr;
  if (fetchLogicBehavior(&statistic)) statistic->oWrenClientStatistic(nType, nSubType);
}

std::string RecommendedRoomName() {
  NLogic::CBehaviorOuterRoom* rooms = nullptr;
  return fetchLogicBehavior(&rooms) ? rooms->getRecommandSceneName() : std::string();
}

}  // namespace

CRecipientQuickSelect::~CRecipientQuickSelect() {
  // The scheduler calls back through a plain target pointer, so a delayed show still pending must
  // not outlive the object.
  QuickScheduler()->unscheduleAllForTarget(this);
  if (m_pDropHeartAnim) m_pDropHeartAnim->release();
}

// Searches the provider's whole widget tree on each call and gives null without a provider, so
// callers need no check of their own before asking.
Widget* CRecipientQuickSelect::rootChild(const char* name) const {
  Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  return root ? root->getOffspringByName(name) : nullptr;
}

void CRecipientQuickSelect::setProvider(IProvider* pProvider) {
  // Set before anything else, since rootChild, and through it the panel lookup and
  // refreshWelfareButton, goes through m_pProvider.
  m_pProvider = pProvider;
  m_pPnlQuickSelect = dynamic_cast<cocos2d::ui::Layout*>(rootChild(kPanel));
  if (m_pPnlQuickSelect) {
    m_pBtnQuickStart = m_pPnlQuickSelect->getOffspringByName(kQuickStart);
    m_pBtnWelfare = m_pPnlQuickSelect->getOffspringByName(kWelfare);
    m_pBtnQuickStartFight = m_pPnlQuickSelect->getOffspringByName(kQuickStartFight);
  }
  BindChild(this, m_pPnlQuickSelect, kQuickStart, toucheventselector(CRecipientQuickSelect::onTouchQuickStart));
  BindChild(this, m_pPnlQuickSelect, kWelfare, toucheventselector(CRecipientQuickSelect::onTouchWelfare));
  BindTouch(this, m_pBtnQuickStartFight, toucheventselector(CRecipientQuickSelect::onTouchQuickStartFight));
  BindChild(this, m_pPnlQuickSelect, kContinueFight, toucheventselector(CRecipientQuickSelect::onTouchContinueFight));
  refreshWelfareButton();
}

void CRecipientQuickSelect::registerEvents() {
  subscribeEvent(LM_EV_UIE_SET_QUICKSTART_VISIBLE, this, &CRecipientQuickSelect::onSetQuickStartVisible);
  subscribeEvent(LM_EV_UIE_SET_WELFARE_VISIBLE, this, &CRecipientQuickSelect::onSetWelfareVisible);
  subscribeEvent(LM_EV_LGE_RSP_UI_FETCH_FIGHT_DETAIL, this, &CRecipientQuickSelect::onFightDetailRsp);
  subscribeEvent(LM_EV_NTE_TRANSFORM_NOTIFY_DOWNLOAD_COMPLETE, this, &CRecipientQuickSelect::onDownloadComplete);
  subscribeEvent(LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE, this, &CRecipientQuickSelect::onEconomicInfoChange);
  subscribeEvent(LM_EV_UTU_OUT_MAIN_MODLE_DISPLAY, this, &CRecipientQuickSelect::onOutMainModuleDisplay);
  subscribeEvent(LOCAL_EVENT_RECIPIENT_NORIFY_QUICK_ENTERGAME, this, &CRecipientQuickSelect::onQuickEnterGame);
  subscribeEvent(LM_EV_UI_QUICK_SELECT_SHOW_FIGHT_START, this, &CRecipientQuickSelect::onShowFightStart);
  subscribeEvent(LM_EV_UI_QUICK_SELECT_SHOW_FIGHT_CONTINUE, this, &CRecipientQuickSelect::onShowFightContinue);
}

void CRecipientQuickSelect::readRememberedChoice() {
  LMOuterGameData* outer = QuickOuter();
  // The flag is in the shared data, so the file is read once and not on each entry to the lobby.
  // Clearing it before the read means that a failed read is not repeated either, and a choice made
  // later is not overwritten on coming back.
  if (!outer->m_bIsFirstInGame) return;
  outer->m_bIsFirstInGame = false;
  uint32_t uin = 0;
  if (LMPlayerData* self = LMDataManager::GetInstancePtr()->GetSelfPlayer())
    uin = self->GetPlayerUin();
  else
    LM_LOG(NOVA::LOG_EVENT, "GAME", "player invalid!");
  // The file is chosen by the player's uin; with no player the uin stays 0, and the lookup goes on
  // with that.
  const std::string path = NLogic::CBehaviorOuterRoom::QuickStartFile(uin);
  ConfigManager* manager = ConfigManager::GetInstance();
  // Read afresh; the data object belongs to the manager and is not kept here.
  LMConfigDataBase* data = (manager && !path.empty()) ? manager->GetConfigData(path, CONFIG_FILE_INI, true) : nullptr;
  // Without a file both values come from the session's configuration.
  if (!data) {
    outer->setCurSelectGameType(outer->m_SessionCfg.nDefaultGameType);
    outer->m_nCurSelectPlayModeIndex = outer->m_SessionCfg.nDefaultQuickStart;
    return;
  }
  // Each key falls back on its own: a file with GameType 3 and no ModeIndex gives game type 3
  // together with the session's default mode index. A stored -1 counts as missing.
  int gameType = data->getIntValue("QuickStart", "GameType", false, kGameTypeUnset);
  if (gameType == kGameTypeUnset) gameType = outer->m_SessionCfg.nDefaultGameType;
  outer->setCurSelectGameType(gameType);
  int modeIndex = data->getIntValue("QuickStart", "ModeIndex", false, kGameTypeUnset);
  if (modeIndex == kGameTypeUnset) modeIndex = outer->m_SessionCfg.nDefaultQuickStart;
  outer->m_nCurSelectPlayModeIndex = modeIndex;
  LM_LOG(NOVA::LOG_INFO, "GAME", "CurSelectGameType = %d, m_nCurSelectPlayModeIndex = %d", gameType, modeIndex);
}

void CRecipientQuickSelect::onEnter() {
  CRecipient::onEnter();
  // Restored first, so that the selection is in place when refreshQuickStartDesc asks for the
  // recommended room.
  readRememberedChoice();
  refreshQuickStartDesc();
  refreshWelfareButton();
  // Both ranked buttons start hidden; the fight start and fight continue events bring one of them
  // back through showRankedPair.
  ShowWidget(m_pPnlQuickSelect ? m_pPnlQuickSelect->getOffspringByName(kQuickStartFight) : nullptr, false,
             kQuickStartFight);
  ShowWidget(m_pPnlQuickSelect ? m_pPnlQuickSelect->getOffspringByName(kContinueFight) : nullptr, false,
             kContinueFight);
  Widget* area = rootChild(selectflow::kSelectArea);
  // The last visibility asked for is applied again here, as the event that set it may have come
  // before this entry.
  ShowWidget(area ? area->getOffspringByName(kQuickStart) : nullptr, m_bQuickStartVisible, kQuickStart);
  placeWelfareButton(LMCommonInfoManager::getInstance()->m_bEnableWelfareSystem &&
                     QuickOuter()->m_nCurShownSelectPlayPanel == 0);
}

void CRecipientQuickSelect::onExit() {
  if (m_pBtnQuickStart) RemoveChildrenByTag(m_pBtnQuickStart, kQuickStartEffectTag);
  if (m_pBtnWelfare) RemoveChildrenByTag(m_pBtnWelfare, kWelfareEffectTag);
  // A show still waiting for its delay would otherwise fire after the lobby has been left.
  QuickScheduler()->unscheduleSelector(schedule_selector(CRecipientQuickSelect::onDelayedShowQuickStart), this);
  CRecipient::onExit();
}

void CRecipientQuickSelect::onResize() {
  CRecipient::onResize();
  Widget* background = rootChild("ImgTopBg_main");
  CResizeManager* sizes = CResizeManager::peekInstance();
  if (!background || !sizes) return;
  // The background follows the client's width only and keeps its own height.
  background->setSize(cocos2d::CCSize(sizes->getClientSize().width, background->getSize().height));
}

// Each button has two name labels, so that the timeline can run from the old name to the new one.
// The text now in the new label moves to the old label before the new name is written: with "A"
// showing and "B" coming, the labels become "A" and "B" and then the animation plays. The reverse
// order would put "B" in both. If either label is missing, nothing changes and no notice is sent.
void CRecipientQuickSelect::shiftRoomName(Widget* pButton, const std::string& name, const char* animation,
                                          bool bNotify) {
  auto* oldName = dynamic_cast<cocos2d::ui::Label*>(pButton ? pButton->getOffspringByName(kRoomNameOld) : nullptr);
  auto* newName = dynamic_cast<cocos2d::ui::Label*>(pButton ? pButton->getOffspringByName(kRoomNameNew) : nullptr);
  if (!oldName || !newName) return;
  oldName->setText(newName->getStringValue());
  newName->setText(name);
  if (bNotify && m_pProvider) {
    LMFramework::LMEventParamBase param;
    param.strParam1 = name;
    sendLocalEvent(LOCAL_EVENT_RECIPIENT_NORIFY_QUICK_DESC, &param);
  }
  if (m_pProvider) selectflow::PlayTimeline(m_pProvider, kMainLayout, animation);
}

void CRecipientQuickSelect::refreshQuickStartDesc() {
  const std::string name = RecommendedRoomName();
  // Both buttons take the same name, but only this call notifies, so listeners hear of one change
  // once.
  shiftRoomName(m_pBtnQuickStart, name, kQuickStart, true);
  shiftRoomName(m_pBtnQuickStartFight, name, kQuickStartFight, false);
  ReplaceStartEffect(m_pBtnQuickStart, kQuickStartEffectTag, kStartEffect);
}

// Does the work of refreshQuickStartDesc and also makes the button visible, hides the ranked pair
// and renews the welfare effect. The welfare button's own visibility and place are left to
// placeWelfareButton.
void CRecipientQuickSelect::showQuickStart() {
  if (m_pBtnQuickStart) m_pBtnQuickStart->setVisible(true);
  showRankedPair(false, false);  // the quick start takes its place back from the ranked pair
  const std::string name = RecommendedRoomName();
  shiftRoomName(m_pBtnQuickStart, name, kQuickStart, true);
  shiftRoomName(m_pBtnQuickStartFight, name, kQuickStartFight, false);
  ReplaceStartEffect(m_pBtnQuickStart, kQuickStartEffectTag, kStartEffect);
  ReplaceStartEffect(m_pBtnWelfare, kWelfareEffectTag, kWelfareEffect);
}

// Leaves m_bQuickStartVisible alone; onSetQuickStartVisible has already stored the new value
// before it calls this.
void CRecipientQuickSelect::hideQuickStart() {
  if (m_pBtnQuickStart) m_pBtnQuickStart->setVisible(false);
  ShowWidget(rootChild(kWelfare), false, kWelfare);
}

// The welfare button needs both its switch in the common info and no select panel open, which is
// the value 0. It is worked out afresh on each call, so it also replaces what onSetWelfareVisible
// last set.
void CRecipientQuickSelect::refreshWelfareButton() {
  placeWelfareButton(LMCommonInfoManager::getInstance()->m_bEnableWelfareSystem &&
                     QuickOuter()->m_nCurShownSelectPlayPanel == 0);
}

void CRecipientQuickSelect::placeWelfareButton(bool bShow) {
  Widget* quickStart = rootChild(kQuickStart);
  Widget* welfare = rootChild(kWelfare);
  Widget* centre = rootChild("Panel_QuickStartAnchor_Center");
  Widget* right = rootChild("Panel_QuickStartAnchor_Right");
  // All four widgets are needed; with one missing, neither visibility nor position changes, so the
  // two buttons cannot end up half arranged.
  if (!quickStart || !welfare || !centre || !right) return;
  welfare->setVisible(bShow);
  if (bShow) ReplaceStartEffect(welfare, kWelfareEffectTag, kWelfareEffect);
  // With the welfare button shown the quick start moves to the right anchor, and without it to the
  // centre. Positions are relative to the parent, so the anchors have to share the button's
  // coordinate space.
  quickStart->setPosition((bShow ? right : centre)->getPosition());
}

void CRecipientQuickSelect::openDownloadWait() { sendLocalEvent(LOCAL_EVENT_RECIPIENT_OPEN_DOWNLOAD_WAIT, nullptr); }

// Shared by both start buttons and the local quick-enter event. Three ways lead on: the download
// wait while the layout package is not ready, the ranked panel when the ranked mode is selected
// and bInStyle is set, and otherwise the session itself. The ranked way returns early and sends no
// statistic; the other two reach the report at the end.
void CRecipientQuickSelect::quickEnterGame() {
  if (!m_pProvider) return;
  LMOuterGameData* outer = QuickOuter();
  NLogic::CBehaviorOuterRoom* rooms = nullptr;
  const bool haveRooms = fetchLogicBehavior(&rooms);
  if (haveRooms) rooms->getRecommandSceneName();
  CWidgetCache* cache = CWidgetCache::getInstance();
  if (!cache || !cache->isLayoutPackageReady()) {
    openDownloadWait();
  } else {
    LMCompetitiveData* ranked = LMDataManager::GetInstancePtr()->getCompetitiveData();
    if (outer->m_nCurSelectPlayModeIndex == kQuickSelectRankedModeIndex && ranked->m_stFightInfor.bInStyle) {
      CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_REQ_SHOW_COMPETITIVE, nullptr);
      return;
    }
    NLogic::IEnterRoomScene* check = nullptr;
    const LMOneSceneData* room = outer->getSceneDataBySceneID(outer->m_nCurSelectSceneID);
    bool readyWithoutHearts = false;
    // The order of the conditions matters: the hearts fly only after the entry check has passed
    // and the room is known to be of a stamina mode. With play mode 4 and hearts in flight the
    // flag stays false and the animation's callback reports ready; with mode 4 and no flight it
    // becomes true. For a mode outside the list no hearts are tried and it stays false. A failed
    // check skips the hearts but not doInSession.
    if (fetchLogicBehavior(&check) &&
        check->checkCanEnterScene(static_cast<uint32_t>(outer->m_nCurSelectSceneID), nullptr) ==
            NLogic::CBehaviorOuterRoom::kCanEnter &&
        room && IsStaminaPlayMode(room->nPlayMode))
      readyWithoutHearts = !playRemoveHeartAnimation();
    LMDataManager::GetInstancePtr()->m_bClickedQuickStart = true;
    if (haveRooms) rooms->doInSession();
    LMDataManager::GetInstancePtr()->getInGameUserData()->m_bIsEnterOKAutoSit = true;
    // The ranked room is entered once the hearts have landed: hearts that could not fly land at
    // once, after the enrolment went out, or the room would never be entered.
    if (readyWithoutHearts) onDropHeartFinished();
  }
  ReportQuickStatistic(kStatisticMain,
                       outer->m_nCurSelectPlayType == -1 ? kStatisticQuickPlay : kStatisticQuickSession);
}

// False means that no hearts are flying, so no callback will follow and the caller has to run
// onDropHeartFinished itself. The animation object is kept in m_pDropHeartAnim and released in the
// destructor.
bool CRecipientQuickSelect::playRemoveHeartAnimation() {
  return FlyStaminaHearts(m_pProvider ? m_pProvider->getWidget() : nullptr, m_pBtnQuickStartFight, m_pDropHeartAnim,
                          this, callfunc_selector(CRecipientQuickSelect::onDropHeartFinished));
}

// Reached from the end of the heart animation or directly from quickEnterGame, and in both cases
// it tells the ranked logic that the room may be entered.
void CRecipientQuickSelect::onDropHeartFinished() {
  NLogic::CBehaviorCompetitive* ranked = nullptr;
  if (fetchLogicBehavior(&ranked)) ranked->setReadyToEnter();
}

void CRecipientQuickSelect::onTouchContinueFight(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  CWidgetCache* cache = CWidgetCache::getInstance();
  // The same gate as in quickEnterGame: without the layout package the wait opens and the scene is
  // left untouched.
  if (!cache || !cache->isLayoutPackageReady()) {
    openDownloadWait();
    return;
  }
  LMCompetitiveData* ranked = LMDataManager::GetInstancePtr()->getCompetitiveData();
  ranked->m_bCompetitiveAutoSit = false;
  // The fight's scene is stored before enterCurrentScene, which is given no id of its own.
  LMDataManager::GetInstancePtr()->getInGameUserData()->setSceneID(ranked->m_stFightInfor.iSceneID);
  NLogic::CBehaviorOuterRoom* rooms = nullptr;
  if (fetchLogicBehavior(&rooms)) rooms->enterCurrentScene();
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_REQ_SHOW_ENTER_ROOM_LOADING, nullptr);
}

void CRecipientQuickSelect::onTouchQuickStart(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  // Hovering scales this inner holder by 1.05 and not the button, so the button's own size and
  // position stay as placeWelfareButton left them. A press puts the scale back to 1, as leaving
  // does.
  Widget* holder = m_pBtnQuickStart ? m_pBtnQuickStart->getOffspringByName(kHoverHolder) : nullptr;
  switch (type) {
    case cocos2d::ui::TOUCH_EVENT_ENDED: quickEnterGame(); break;
    case cocos2d::ui::TOUCH_EVENT_BEGAN:
    case cocos2d::ui::TOUCH_EVENT_HOVER_OUT:
      if (holder) holder->setScale(1.0f);
      break;
    case cocos2d::ui::TOUCH_EVENT_HOVER_IN:
      if (holder) holder->setScale(kHoverScale);
      break;
    default: break;
  }
}

void CRecipientQuickSelect::onTouchQuickStartFight(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) quickEnterGame();
}

void CRecipientQuickSelect::onTouchWelfare(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  // Until the guide key is set in the player's configuration, a click leads to the picture guide
  // and neither opens the welfare page nor counts as an opening. The key is only read here, not
  // written.
  if (!LMPlayerConfigManager::getInstance()->getValue(selectflow::kSectionNewbie, kWelfareGuideKey, false)) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "NDisplay::CRecipientQuickSelect::onTouchWelfare");
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_SHOW_WELFARE_SEQUENCE_IMAGE_GUIDE, nullptr);
    return;
  }
  ReportQuickStatistic(kStatisticWelfare, kStatisticWelfareOpen);
  if (ILMFakeUrlHandler* urls = DisplayServices::fakeUrlHandler) urls->go(kQuickSelectWelfareCommand, 1);
}

int CRecipientQuickSelect::onSetQuickStartVisible(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return 0;
  // Stored as well as applied, because onEnter and onDelayedShowQuickStart read it later to
  // restore the button.
  m_bQuickStartVisible = param->bParam1;
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s,%d", "NDisplay::CRecipientQuickSelect::onSetQuickStartVisible",
         m_bQuickStartVisible ? 1 : 0);
  if (m_bQuickStartVisible)
    showQuickStart();
  else
    hideQuickStart();
  return 0;
}

int CRecipientQuickSelect::onSetWelfareVisible(int, LMFramework::LMEventParam* pParam) {
  // Takes the sender's word without looking at the welfare switch or the open panel; the next
  // refreshWelfareButton decides by those again.
  if (auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam)) placeWelfareButton(param->bParam1);
  return 0;
}

int CRecipientQuickSelect::onFightDetailRsp(int, LMFramework::LMEventParam*) {
  refreshQuickStartDesc();
  return 0;
}

int CRecipientQuickSelect::onDownloadComplete(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // The event comes for other tables too; they leave the button as it is.
  if (param && param->nParam1 == kCommonInfoTable) refreshWelfareButton();
  return 0;
}

int CRecipientQuickSelect::onEconomicInfoChange(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // nParam1 is a set of bits, so it is masked and not compared: 3 contains bit 1 and refreshes the
  // name, while 2 does not.
  if (param && (param->nParam1 & kBeanChangedBit)) refreshQuickStartDesc();
  return 0;
}

int CRecipientQuickSelect::onOutMainModuleDisplay(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  Widget* area = rootChild(selectflow::kSelectArea);
  if (!param || !area) return 0;
  // While the ranked panel is on show, or when the main module is going away, both buttons are
  // hidden at once and no new delayed show is started.
  if (QuickOuter()->m_bIsCompetivitePanelOnShown || !param->bParam1) {
    ShowWidget(area->getOffspringByName(kQuickStart), false, kQuickStart);
    ShowWidget(area->getOffspringByName(kWelfare), false, kWelfare);
    return 0;
  }
  // Dropping a pending show first restarts the delay, so several display events in a row end in
  // one show, counted from the last of them.
  QuickScheduler()->unscheduleSelector(schedule_selector(CRecipientQuickSelect::onDelayedShowQuickStart), this);
  QuickScheduler()->scheduleSelector(schedule_selector(CRecipientQuickSelect::onDelayedShowQuickStart), this,
                                     kDelayedShowSeconds, false);
  return 0;
}

void CRecipientQuickSelect::onDelayedShowQuickStart(float) {
  // A scheduled selector repeats at its interval until it is removed, so it removes itself to run
  // once.
  QuickScheduler()->unscheduleSelector(schedule_selector(CRecipientQuickSelect::onDelayedShowQuickStart), this);
  Widget* area = rootChild(selectflow::kSelectArea);
  // Showing follows the stored flag: if the quick start was switched off during the delay, it
  // stays hidden here.
  ShowWidget(area ? area->getOffspringByName(kQuickStart) : nullptr, m_bQuickStartVisible, kQuickStart);
  // Back from the ranked panel: the quick start pair takes the ranked pair's place again.
  if (m_bQuickStartVisible) showRankedPair(false, false);
  refreshWelfareButton();
}

int CRecipientQuickSelect::onQuickEnterGame(int, LMFramework::LMEventParam*) {
  quickEnterGame();
  return 0;
}

int CRecipientQuickSelect::onShowFightStart(int, LMFramework::LMEventParam*) {
  Widget* fight = m_pPnlQuickSelect ? m_pPnlQuickSelect->getOffspringByName(kQuickStartFight) : nullptr;
  showRankedPair(true, false);
  // The ranked start carries its effect under a tag of its own, so renewing it does not touch the
  // quick start's effect.
  ReplaceStartEffect(fight, kFightEffectTag, kStartEffect);
  return 0;
}

int CRecipientQuickSelect::onShowFightContinue(int, LMFramework::LMEventParam*) {
  Widget* fight = m_pPnlQuickSelect ? m_pPnlQuickSelect->getOffspringByName(kQuickStartFight) : nullptr;
  showRankedPair(false, true);
  // The start button has just been hidden in favour of the continue button, so its looping effect
  // is taken off; onShowFightStart puts a new one on.
  if (fight) RemoveChildrenByTag(fight, kFightEffectTag);
  return 0;
}

// Sets both ranked buttons in one call, so showing one hides the other. With (false, false) it
// hides the two and stops there, leaving it to the caller to show the quick start. With either one
// true it also hides the quick start and the welfare button, but m_bQuickStartVisible keeps its
// value, which lets onDelayedShowQuickStart bring the quick start back later.
void CRecipientQuickSelect::showRankedPair(bool bFight, bool bContinue) {
  ShowWidget(m_pPnlQuickSelect ? m_pPnlQuickSelect->getOffspringByName(kQuickStartFight) : nullptr, bFight,
             kQuickStartFight);
  ShowWidget(m_pPnlQuickSelect ? m_pPnlQuickSelect->getOffspringByName(kContinueFight) : nullptr, bContinue,
             kContinueFight);
  // The ranked buttons stand where the quick start and the welfare centre do: one pair at a time.
  if (!bFight && !bContinue) return;
  Widget* area = rootChild(selectflow::kSelectArea);
  ShowWidget(area ? area->getOffspringByName(kQuickStart) : nullptr, false, kQuickStart);
  ShowWidget(area ? area->getOffspringByName(kWelfare) : nullptr, false, kWelfare);
}

}  // namespace NDisplay
