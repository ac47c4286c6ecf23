// The treasure package notice: when a granted package shows, the box dialog, the opening of a
// box from the bag with its time-out, and the bag icon's bubble.
#include "Display/CommonRecipient/RecipientTreasurePackage.h"

#include <algorithm>
#include <cstdint>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/ItemInfoManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/RemindWareData.h"
#include "Data/Sub/ServersTime.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "GameLogic/Logic/BehaviorResultSeams.h"
#include "GameLogic/Logic/ItemQuery.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TipsDialog.h"
#include "Source/Scene/DetailTipsSprite.h"
#include "Source/Scene/LoadingSprite.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"
#include "engine/ui/reader/GUIReader.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamGetReward.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/LMComponentIds.h"

namespace NDisplay {

namespace {

constexpr const char* kTreasureTag = "GAME";

cocos2d::CCScheduler* TreasureScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

// The package an event carries, valid while the event is sent; null for none.
const TreasurePackage* PackageOf(const LMFramework::LMEventParamBase* pParam) {
  // The cast checks nothing, so this may be used only for events whose pParam points to a
  // TreasurePackage. A caller that needs the package after the event must copy it, as
  // onGetTreasurePackage does.
  return pParam ? static_cast<const TreasurePackage*>(pParam->pParam) : nullptr;
}

// The play mode of the scene the player is in; false when the scene is unknown.
bool CurrentPlayMode(int& nPlayMode) {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  LMOuterGameData* outer = store ? store->getOuterGameData() : nullptr;
  LMInGameUserData* inGame = store ? store->getInGameUserData() : nullptr;
  // The scene is looked up only when both data stores exist. On failure nPlayMode is left
  // untouched, so the caller must test the result before using it.
  const LMOneSceneData* scene = outer && inGame ? outer->getSceneDataBySceneID(inGame->getSceneID()) : nullptr;
  if (!scene) return false;
  nPlayMode = scene->nPlayMode;
  return true;
}

// Play modes in which a package is shown as soon as it arrives, without waiting for the result
// panel. This list and the one in ShowsAfterResult share no mode, so the order of the tests in
// checkShowPackage does not matter.
bool ShowsAtOnce(int nPlayMode) { return nPlayMode == 2 || nPlayMode == 3 || nPlayMode == 22 || nPlayMode == 29; }

bool ShowsAfterResult(int nPlayMode) {
  switch (nPlayMode) {
    case 0:
    case 1:
    case 21:
    case 26:
    case 4:
    case 5:
    case 24:
    case 27: return true;
    default: return false;
  }
}

TRemindWareItem* BubbleReminder() {
  CRemindWareData* reminders = CRemindWareData::getInstance();
  // The count is tested first so that an index is looked up only for a reminder that exists.
  // Callers get null when there is none and then leave the bubble alone.
  if (!reminders || reminders->countByKey(CRecipientTreasurePackage::kBubbleReminder) == 0) return nullptr;
  return reminders->itemByIndex(reminders->indexByName(CRecipientTreasurePackage::kBubbleReminder));
}

}  // namespace

CRecipientTreasurePackage::~CRecipientTreasurePackage() {
  // The scheduler and the action manager are both given this object as a raw target, for the
  // time-outs and for the tips animation. Both must let go of it here, or a later callback would
  // reach a destroyed object.
  TreasureScheduler()->unscheduleAllForTarget(this);
  cocos2d::extension::ActionManager::shareManager()->stopActionsReportingTo(this);
}

// Returns an empty string when the game data is not there, so callers can pass the result on
// without a test of their own.
std::string CRecipientTreasurePackage::stringOf(uint32_t nId) const {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  const LMOuterGameData* game = store ? store->getOuterGameData() : nullptr;
  return game ? game->getStringByID(nId) : std::string();
}

void CRecipientTreasurePackage::registerEvents() {
  subscribeEvent(LM_EV_UIE_GET_INROOM, this, &CRecipientTreasurePackage::onInRoom);
  subscribeEvent(LM_EV_UI_INNER_OUT_MAIN_FORCE_CLOSE_DIALOG, this, &CRecipientTreasurePackage::onForceClose);
}

void CRecipientTreasurePackage::onEnter() {
  CRecipient::onEnter();
  CResizable::onResize();
}

void CRecipientTreasurePackage::onExit() {
  // Called directly rather than by its timer: it cancels the pending timer and clears the
  // reminder, so the bubble does not outlast the table.
  hideBubble(0.f);
  releaseRewardRoot();
  CRecipient::onExit();
}

// Type and id must both match. The three package events answer false once handled; the result
// start and finish are only noted here and answer true, as does everything this class does not
// handle.
bool CRecipientTreasurePackage::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  if (nType == LM_EV_TP_LOGIC_EVENT && nEventID == LM_EV_LGE_GET_TREASURE_PACKAGE) {
    onGetTreasurePackage(pParam);
    return false;
  }
  if (nType == LM_EV_TP_MODULE_LOCAL && nEventID == LOCAL_EVENT_RECIPIENT_REQ_OPEN_TREASURE_BOX) {
    onReqOpenTreasureBox(pParam);
    return false;
  }
  if (nType == LM_EV_TP_LOGIC_EVENT && nEventID == LM_EV_LGE_OPEN_TREASURE_PACKAGE) {
    onOpenTreasurePackage(pParam);
    return false;
  }
  if (nType == LM_EV_TP_MODULE_LOCAL && nEventID == LOCAL_EVENT_RECIPIENT_RESULT_SHOW_START) {
    onShowResultStart();
    return true;
  }
  if (nType == LM_EV_TP_MODULE_LOCAL && nEventID == LOCAL_EVENT_RECIPIENT_RESULT_SHOW_FINISH) {
    onShowResultFinish();
    return true;
  }
  return true;
}

int CRecipientTreasurePackage::onInRoom(int, LMFramework::LMEventParam*) {
  // Entering a room starts a new wait for the result panel. Flags left over from the room before
  // would let a package show before the new result.
  m_bShowResultPanel = false;
  m_bShowResultFinish = false;
  return 0;
}

int CRecipientTreasurePackage::onForceClose(int, LMFramework::LMEventParam*) {
  // A forced close runs the same path as a finished press of the OK button. The sender may be null
  // because onTouchOK does not use it.
  onTouchOK(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
  return 0;
}

void CRecipientTreasurePackage::onGetTreasurePackage(LMFramework::LMEventParam* pParam) {
  const TreasurePackage* package = PackageOf(dynamic_cast<LMFramework::LMEventParamBase*>(pParam));
  if (!package) return;
  // The event's package is valid only while the event is sent, and showing may have to wait for
  // the result, so it is copied. A newer package replaces one still waiting. The flags are set
  // before checkShowPackage, which acts on them.
  m_treasurePackage = *package;
  m_bPackageShown = false;
  m_bPackageWaiting = true;
  NLogic::IItemQuery* items = nullptr;
  if (fetchLogicBehavior(&items)) items->reqQueryItems();
  checkShowPackage();
}

void CRecipientTreasurePackage::showIfWaiting() {
  // Both flags are tested so that a package is shown once, although the arrival of the package and
  // the end of the result can each lead here. onNotifyGetTresurePackage flips them.
  if (m_bPackageWaiting && !m_bPackageShown) onNotifyGetTresurePackage();
}

// Covers a package that arrives when its moment has already come. In the after-result modes one
// that comes earlier stays waiting, and onShowResultFinish shows it. With an unknown scene or a
// mode in neither list nothing is shown from here.
void CRecipientTreasurePackage::checkShowPackage() {
  int playMode = 0;
  if (!CurrentPlayMode(playMode)) return;
  if (ShowsAtOnce(playMode)) {
    showIfWaiting();
  } else if (ShowsAfterResult(playMode)) {
    if (m_bShowResultPanel && m_bShowResultFinish) showIfWaiting();
  }
}

void CRecipientTreasurePackage::onShowResultStart() {
  m_bShowResultPanel = true;
  LM_LOG(NOVA::LOG_INFO, kTreasureTag, "CRecipientTreasurePackage::onShowResultStart");
}

void CRecipientTreasurePackage::onShowResultFinish() {
  m_bShowResultFinish = true;
  // The start must have been seen as well, so a finish alone shows nothing. The play mode is not
  // asked for here: a package still waiting at this point is shown in whatever mode the table has.
  if (m_bShowResultPanel && m_bShowResultFinish) showIfWaiting();
}

void CRecipientTreasurePackage::onNotifyGetTresurePackage() {
  NLogic::IRetentionTips* retention = nullptr;
  if (fetchLogicBehavior(&retention)) retention->checkRetentionTips(1);
  // The panel must exist before the description is set and playRewardTreasure runs, since both
  // work on m_pRewardRoot. It stays hidden if the package turns out to hold no box.
  initRewardRoot();
  CResizable::onResize();
  m_bPackageWaiting = false;
  m_bPackageShown = true;
  m_bNotifyGetBox = true;
  // Boxes left from an earlier package are dropped, so the queue describes only the present one.
  m_vecBoxInfo.clear();
  const std::vector<TreasureReward>& package = m_treasurePackage.vecPackage;
  // One kDiamondPack or kMysteryPack is enough to choose the dialog, and then all rewards of the
  // package join the queue. A package without either skips the dialog and goes straight out as a
  // reward effect.
  const bool haveTreasure = std::any_of(package.begin(), package.end(), [](const TreasureReward& reward) {
    return reward.iItemID == kDiamondPack || reward.iItemID == kMysteryPack;
  });
  LM_LOG(NOVA::LOG_INFO, kTreasureTag,
         "CRecipientTreasurePackage::onNotifyGetTresurePackage pPackage->vecPackage.size() = %d, bHaveTreasure = %d, "
         "m_bShowResultPanel = %d",
         static_cast<int>(package.size()), haveTreasure ? 1 : 0, m_bShowResultPanel ? 1 : 0);
  if (haveTreasure) {
    for (const TreasureReward& reward : package) m_vecBoxInfo.emplace_back(reward.iItemID, reward.iItemCount);
    if (auto* label = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(m_pRewardRoot, "Lab_Describe")))
      label->setText(m_treasurePackage.strDescribe);
    playRewardTreasure();
  } else {
    sendReward(m_treasurePackage);
  }
}

void CRecipientTreasurePackage::fillReward(const TreasurePackage& package,
                                           LMFramework::LMEventParamGetReward& param) const {
  // The method is const but the event's source field takes a non-const pointer, hence the cast.
  // Nothing is changed through it here.
  param.nSourceID = const_cast<CRecipientTreasurePackage*>(this);
  // The event holds fixed arrays of kMaxItems entries, so a longer package is cut to that length.
  // Without the limit the loop would write past the arrays; nItemCount tells the receiver how many
  // entries are filled.
  const size_t count =
      std::min(package.vecPackage.size(), static_cast<size_t>(LMFramework::LMEventParamGetReward::kMaxItems));
  param.nItemCount = static_cast<int32_t>(count);
  LMItemInfoConfig* config = LMItemInfoConfig::getInstance();
  for (size_t i = 0; i < count; ++i) {
    const TreasureReward& reward = package.vecPackage[i];
    param.nItemNum[i] = reward.iItemCount;
    param.nItemID[i] = reward.iItemID;
    param.strItemName[i] = config ? config->getName(static_cast<uint32_t>(reward.iItemID)) : std::string();
  }
  param.nShowType = m_nBoxType;
}

void CRecipientTreasurePackage::sendReward(const TreasurePackage& package) {
  // The event lives on the stack, so a receiver must copy what it wants to keep after the send.
  LMFramework::LMEventParamGetReward param;
  fillReward(package, param);
  sendLocalEvent(LOCAL_EVENT_RECIPIENT_GET_REWARD_EFFECT, &param);
}

void CRecipientTreasurePackage::initRewardRoot() {
  cocos2d::ui::Layout* body = m_pProvider ? m_pProvider->getBody(kBody) : nullptr;
  // A panel of that name already in the body is reused, so repeated notices do not pile up copies.
  // Otherwise it is loaded from the layout file and added to the body; without a body there is no
  // panel.
  auto* panel = dynamic_cast<cocos2d::ui::Layout*>(body ? body->getChildByName(kPanelName) : nullptr);
  if (!panel && body) {
    const std::string path = std::string(kLayoutFolder) + kLayoutFile;
    cocos2d::ui::Widget* made = cocos2d::extension::GUIReader::shareReader()->widgetFromJsonFile(path.c_str());
    if (made) body->addChild(made);
    panel = dynamic_cast<cocos2d::ui::Layout*>(made);
  }
  if (panel) addFullScreenWidget(panel);
  m_pRewardRoot = panel;
  if (m_pRewardRoot)
    m_pRewardRoot->setVisible(false);
  else
    LogNullMember("m_pRewardRoot");
  BindChild(this, m_pRewardRoot, "CBtn_OK", toucheventselector(CRecipientTreasurePackage::onTouchOK));
  BindChild(this, m_pRewardRoot, "Pnl_Adapt_Tips", toucheventselector(CRecipientTreasurePackage::onTouchOK));
  BindChild(this, m_pRewardRoot, "Img_TreasureBox", toucheventselector(CRecipientTreasurePackage::onTouchTreasureBox));
}

void CRecipientTreasurePackage::playLight(const char* szAnchor, int nTag, const char* szName, bool bLoop) {
  cocos2d::ui::Widget* anchor = FindNamedWidget(m_pRewardRoot, szAnchor);
  if (!anchor) return;
  // A light with the same tag is removed first, so playing again replaces it instead of stacking a
  // second one. This happens before the new sprite is made, so if that fails the anchor is left
  // without a light.
  RemoveChildrenByTag(anchor, nTag);
  cocos2d::CCNode* light = CreateEffectSprite(szName);
  IEffectSprites* effects = DisplayServices::effectSprites;
  if (!light || !effects) return;
  // The sprite joins the tree before its animation starts. The tag given here is what later calls,
  // and refreshBoxView for the looping light, use to find it again.
  anchor->addChild(light, 0, nTag);
  light->setPosition(cocos2d::CCPoint(0.f, 0.f));
  effects->runAnimation(light, szName, false, bLoop);
}

void CRecipientTreasurePackage::playRewardTreasure() {
  LM_LOG(NOVA::LOG_INFO, kTreasureTag,
         "CRecipientTreasurePackage::playRewardTreasure m_vecBoxInfo.size = %d, m_bShowResultPanel = %d",
         static_cast<int>(m_vecBoxInfo.size()), m_bShowResultPanel ? 1 : 0);
  if (m_vecBoxInfo.empty()) return;
  if (m_pRewardRoot) showOnTop(m_pRewardRoot);
  CResizable::onResize();
  // The two lights have separate tags, so replacing or removing one leaves the other. The first
  // plays once and the second loops until refreshBoxView finds the queue empty.
  playLight("Pnl_ccb_point_Ex", kOnceLightTag, "guang04_common", false);
  playLight("Pnl_ccb_point", kLoopLightTag, "guang_effect", true);
  refreshBoxView();
}

void CRecipientTreasurePackage::refreshBoxView() {
  // An empty queue means the last box has been dismissed: the panel is hidden and the looping
  // light, which would not end by itself, is taken away.
  if (m_vecBoxInfo.empty()) {
    if (m_pRewardRoot)
      m_pRewardRoot->setVisible(false);
    else
      LogNullMember("m_pRewardRoot");
    RemoveChildrenByTag(FindNamedWidget(m_pRewardRoot, "Pnl_ccb_point"), kLoopLightTag);
    return;
  }
  // Only the front of the queue is drawn. An item that is not kDiamondPack takes the picture and
  // name of kMysteryPack, so the picture path is built from one of these two ids only.
  const int box = m_vecBoxInfo.front().first == kDiamondPack ? kDiamondPack : kMysteryPack;
  const char* name = box == kDiamondPack ? kDiamondName : kMysteryName;
  const std::string picture = std::string(kBoxPicturePrefix) + std::to_string(box) + ".png";
  if (auto* image = dynamic_cast<cocos2d::ui::ImageView*>(FindNamedWidget(m_pRewardRoot, "Img_TreasureBox")))
    image->loadTexture(picture.c_str());
  if (auto* image = dynamic_cast<cocos2d::ui::ImageView*>(FindNamedWidget(m_pRewardRoot, "Img_Box_Name")))
    image->loadTexture(name);
  cocos2d::extension::ActionManager* actions = cocos2d::extension::ActionManager::shareManager();
  if (cocos2d::extension::ActionObject* action = actions->getActionByName(kLayoutFile, kTipsAnimation)) {
    // Stopping first makes the animation start from its beginning when one box follows another.
    // Passing this object to play is why the destructor has to call stopActionsReportingTo.
    action->stop();
    action->play(this, actionobjecteventselector(CRecipientTreasurePackage::onTipsAnimationDone));
  }
}

// Nothing has to follow the end of the animation; the method exists to be the callback that play
// is given.
void CRecipientTreasurePackage::onTipsAnimationDone(cocos2d::extension::ActionObject*, cocos2d::CCNode*, bool) {}

void CRecipientTreasurePackage::popBoxInfo() {
  if (m_vecBoxInfo.empty()) return;
  // Removing the front entry makes the next box current, and the refresh then draws it or hides
  // the panel. With two boxes queued, the first call draws the second box and the next call hides
  // the panel.
  m_vecBoxInfo.erase(m_vecBoxInfo.begin());
  refreshBoxView();
}

void CRecipientTreasurePackage::onTouchOK(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  popBoxInfo();
  checkShowBubble();
  // The panel is released last because popBoxInfo still draws on it or hides it. After this
  // m_pRewardRoot is null until initRewardRoot runs for another package.
  releaseRewardRoot();
}

void CRecipientTreasurePackage::releaseRewardRoot() {
  // The layout's actions are released even when there is no panel, so this can be called
  // repeatedly, as happens when onExit follows a press of OK. The widget leaves the full-screen
  // list before its parent lets go of it.
  cocos2d::extension::ActionManager::shareManager()->releaseActionsByFile(kLayoutFile);
  if (!m_pRewardRoot) return;
  removeFullScreenWidget(m_pRewardRoot);
  m_pRewardRoot->removeFromParent();
  m_pRewardRoot = nullptr;
}

void CRecipientTreasurePackage::onTouchTreasureBox(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_HOVER_IN) {
    if (m_vecBoxInfo.empty()) return;
    LMItemInfoConfig* config = LMItemInfoConfig::getInstance();
    const ItemInfo* info = config ? config->find(static_cast<uint32_t>(m_vecBoxInfo.front().first)) : nullptr;
    if (!info) return;
    // The description is copied because a note may be appended to it, and the shared item
    // configuration must stay as it is. Items of kBoxItemType get a comma and the kTextBoxNote
    // text.
    std::string text = info->m_sDescribe;
    if (info->m_nType == kBoxItemType) text += "," + stringOf(kTextBoxNote);
    DetailTipsInfo tips;
    tips.strTitle = info->m_sName;
    tips.strDetail = text;
    tips.fWidth = kTipsWidth;
    DetailTipsSprite::getInstance()->setTipsContent(tips);
    DetailTipsSprite::getInstance()->showTips(0);
  } else if (type == cocos2d::ui::TOUCH_EVENT_HOVER_OUT) {
    DetailTipsSprite::getInstance()->hideTips();
  }
}

void CRecipientTreasurePackage::onReqOpenTreasureBox(LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return;
  // A timer still running from an earlier request is cancelled first, so each request gets the
  // full kOpenTimeout. It is started before the request is sent, so that an answer given during
  // the send finds a timer to cancel.
  TreasureScheduler()->unscheduleSelector(schedule_selector(CRecipientTreasurePackage::onOpenBoxTimeout), this);
  TreasureScheduler()->scheduleSelector(schedule_selector(CRecipientTreasurePackage::onOpenBoxTimeout), this,
                                        kOpenTimeout, false);
  LoadingSprite::getInstance()->startOnWidget(m_pProvider ? m_pProvider->getWidget() : nullptr, 0);
  // An item that is neither pack leaves m_nBoxType as it was. The value goes out later as
  // nShowType in fillReward.
  if (param->nParam1 == kDiamondPack) m_nBoxType = 1;
  if (param->nParam1 == kMysteryPack) m_nBoxType = 2;
  // The answer handler takes the box's id and sequence number from these members to remove that
  // one box from the bag, so they must be set before the request goes out.
  m_nBoxItemID = param->nParam1;
  m_nBoxItemSeq = param->nParam2;
  sendGlobalEvent(LM_EV_TP_UI_EVENT, LM_EV_UTE_REQ_OPEN_TRESURE_PACKAGE, param, LM_ID_GAME_LOGIC);
}

void CRecipientTreasurePackage::onOpenTreasurePackage(LMFramework::LMEventParam* pParam) {
  // The time-out and the loading picture end before the answer is examined, so a failed or
  // unusable answer also ends the wait.
  TreasureScheduler()->unscheduleSelector(schedule_selector(CRecipientTreasurePackage::onOpenBoxTimeout), this);
  if (LoadingSprite* loading = LoadingSprite::peekInstance()) loading->stopOnWidget();
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return;
  // Any result but 0 is a failure: result 3 shows the text with the id kTextFailureBase + 3. The
  // return leaves the box in the local item list and grants no reward.
  if (param->m_nResultID != 0) {
    // The result is the server's number: its text's id is counted in the table's own unsigned
    // ids, where no result can overflow it.
    showFailureTips(stringOf(static_cast<uint32_t>(param->m_nResultID) + static_cast<uint32_t>(kTextFailureBase)));
    return;
  }
  const TreasurePackage* package = PackageOf(param);
  if (!package) return;
  sendReward(*package);
  // The opened box is removed from the local list before the bag page is redrawn, or the page
  // would still show it. Both numbers must be set, since zero in either means that no box is
  // known.
  if (m_nBoxItemID != 0 && m_nBoxItemSeq != 0) {
    if (ItemInfoManager* items = ItemInfoManager::getInstance())
      items->deltItemInfoByID(static_cast<uint32_t>(m_nBoxItemID), m_nBoxItemSeq);
    if (IBagPanel* bag = DisplayServices::bagPanel) bag->refreshBagPage();
  }
  // The tab is rechecked even when no box was removed, and after the removal when there was one,
  // so it sees the updated items.
  if (IBagPanel* bag = DisplayServices::bagPanel) bag->recheckBagTab();
  LMFramework::LMEventParamBase change;
  change.nParam1 = 1;
  if (CEventManager* events = CEventManager::GetInstancePtr())
    events->SendEvent(LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE, &change);
}

void CRecipientTreasurePackage::showFailureTips(const std::string& text) {
  cocos2d::ui::Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  LMDialogManager* dialogs = LMDialogManager::getInstance();
  // Without a root widget or a dialog manager no dialog is made and the message is dropped. The
  // control names set below must match the widgets in kFailureLayout.
  cocos2d::ui::LMTipsDialog* dialog = root && dialogs ? dialogs->createTipsDialog(root, 1, kFailureLayout) : nullptr;
  if (!dialog) return;
  dialog->setControlNames("Btn_queding_tips", "Btn_quxiao_tips", "Label_neir_tips", "Btn_guanbi_tips", "", "");
  dialog->setTipsText(text, false);
  dialog->show();
}

void CRecipientTreasurePackage::onOpenBoxTimeout(float) {
  // The scheduler repeats a selector at its interval, so the callback cancels itself to fire once.
  // The request is not withdrawn: an answer that comes after the time-out is still handled in full
  // by onOpenTreasurePackage.
  TreasureScheduler()->unscheduleSelector(schedule_selector(CRecipientTreasurePackage::onOpenBoxTimeout), this);
  if (LoadingSprite* loading = LoadingSprite::peekInstance()) loading->stopOnWidget();
  showFailureTips(stringOf(kTextTimeout));
}

void CRecipientTreasurePackage::checkShowBubble() {
  LM_LOG(NOVA::LOG_INFO, kTreasureTag,
         "CRecipientTreasurePackage::checkShowBubble(), m_bNotifyGetBox= %d, m_bAlreadShowTips= %d",
         m_bNotifyGetBox ? 1 : 0, m_bAlreadShowTips ? 1 : 0);
  // Needs a package notice to have been shown first, and runs once. The second flag is set before
  // the search, so a search that finds no fitting box uses up the chance too.
  if (!m_bNotifyGetBox || m_bAlreadShowTips) return;
  m_bAlreadShowTips = true;
  const uint32_t now = static_cast<uint32_t>(LMServersTime::getInstance()->calcCurServersTime());
  ItemInfoManager* items = ItemInfoManager::getInstance();
  if (!items) return;
  const auto& held = items->m_vecUserItemPackage;
  // Looks for one held box that meets both time tests. With now at 100, an m_nValidTime of 99
  // passes and 98 does not, while an m_nStartTime of 101 passes and 100 does not. Null entries are
  // skipped.
  const bool found = std::any_of(held.begin(), held.end(), [now](const ItemInfo* item) {
    // The end plus one second in 32 bits, as the server's clock counts.
    return item && item->m_nType == kBoxItemType && now <= static_cast<uint32_t>(item->m_nValidTime + 1u) &&
           now < item->m_nStartTime;
  });
  if (!found) return;
  LM_LOG(NOVA::LOG_INFO, kTreasureTag, "CRecipientTreasurePackage::onAfterResult, should show bubble");
  if (TRemindWareItem* reminder = BubbleReminder()) {
    LM_LOG(NOVA::LOG_INFO, kTreasureTag, "CRecipientTreasurePackage::onAfterResult,find the config to show bubble");
    // The reminder's flag and text are filled in before the check event goes out, so listeners
    // find the new state. Without a configured reminder this part is skipped, but the hide timer
    // below still starts.
    reminder->bOperateShow = true;
    reminder->strText = stringOf(kTextBubble);
    CRemindWareData::getInstance()->indexOf(reminder);
    if (CEventManager* events = CEventManager::GetInstancePtr())
      events->SendEvent(LM_EV_LGE_TIMEOUT_REMIND_CHECK, nullptr);
  }
  // Cancelling first gives the bubble its full kBubbleSeconds from now. The selector would repeat,
  // so hideBubble unschedules itself.
  TreasureScheduler()->unscheduleSelector(schedule_selector(CRecipientTreasurePackage::hideBubble), this);
  TreasureScheduler()->scheduleSelector(schedule_selector(CRecipientTreasurePackage::hideBubble), this, kBubbleSeconds,
                                        false);
}

// Serves both the timer and onExit, and the time argument is unused. It may run when no bubble is
// showing: it then clears fields that are already clear and sends the check event again.
void CRecipientTreasurePackage::hideBubble(float) {
  TreasureScheduler()->unscheduleSelector(schedule_selector(CRecipientTreasurePackage::hideBubble), this);
  TRemindWareItem* reminder = BubbleReminder();
  if (!reminder) return;
  reminder->bOperateShow = false;
  reminder->strText = "";
  CRemindWareData::getInstance()->indexOf(reminder);
  if (CEventManager* events = CEventManager::GetInstancePtr())
    events->SendEvent(LM_EV_LGE_TIMEOUT_REMIND_CHECK, nullptr);
}

}  // namespace NDisplay
