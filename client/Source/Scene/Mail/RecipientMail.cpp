// The mail panel: requests, replies, time-outs and the red dots of the mail entries.
#include "Source/Scene/Mail/RecipientMail.h"

#include <algorithm>
#include <vector>

#include "Data/Sub/AvatarBaseData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/MailData.h"
#include "Data/Sub/RemindWareData.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "GameLogic/Logic/BehaviorMailSystem.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "GameLogic/Protocol/LMEventParamUIProcessMailSystemReq.h"
#include "GameLogic/Protocol/LMEventParamUIProcessMailSystemResp.h"
#include "Source/Scene/Mail/MailDialog.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"
#include "engine/ui/reader/GUIReader.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace {

constexpr const char* kMailControllerTag = "LMMailController";
// Query flag of the personal information that carries the avatars.
constexpr int64_t kMailAvatarQueryFlag = 8;

cocos2d::CCScheduler* MailScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

LMMailData* MailStore() { return LMDataManager::GetInstancePtr()->getMailData(); }

// Decides which replies onGetRsp treats as the result of receiving mails. A reply with another
// command still ends the loading state and updates the red dots, but shows neither rewards nor a
// failure tip.
bool IsReceiveCommand(int nCmd) {
  return nCmd == NLogic::ECFMC_RECV_MSG || nCmd == NLogic::ECFMC_RECV_ALL_FRIEND_MSG ||
         nCmd == NLogic::ECFMC_RECV_ALL_SYS_MSG || nCmd == CRecipientMail::kCmdRecvAllFriend ||
         nCmd == CRecipientMail::kCmdRecvAllSystem;
}

}  // namespace

CRecipientMail::CRecipientMail() : LMFramework::LMEventHandler(true) {}

// The timers go first, so that no time-out is left to call an object that no longer exists; then
// the dialog and its widget are given up.
CRecipientMail::~CRecipientMail() {
  MailScheduler()->unscheduleAllForTarget(this);
  releaseMailWidget();
}

// The mails are fetched on entering, before a panel has to exist, so that the red dots can follow
// the reply. This is why the reply and time-out handlers test m_pMailDialog before using it.
void CRecipientMail::onEnter() {
  CRecipient::onEnter();
  reReqData();
}

// Closing twice does no harm, as releaseMailWidget clears both pointers and skips null ones. The
// limit query comes after the timers are removed and arms none itself, so no time-out stays
// behind.
void CRecipientMail::onExit() {
  hidePanel();
  closeMailPanel();
  MailScheduler()->unscheduleAllForTarget(this);
  reqQueryLimit();
  CRecipient::onExit();
}

void CRecipientMail::registerEvents() {
  subscribeEvent(LM_EV_UI_REFRESH_MAIL_MSG_RSP, this, &CRecipientMail::onRefreshMailMsgRsp);
  subscribeEvent(LM_EV_UTE_SHOW_MAIL_DIALOG, this, &CRecipientMail::onShowMailDialog);
  subscribeEvent(LM_EV_UTE_HIDE_MAIL_DIALOG, this, &CRecipientMail::onHideMailDialog);
  subscribeEvent(LM_EV_UI_RECV_ITEM_RSP, this, &CRecipientMail::onGetRsp);
  // sendMailItemGet raises this event itself, so a touch on a row and any other sender of the
  // event take the same path through onShowMailItemGet.
  subscribeEvent(LM_EV_UTE_SHOW_MAIL_ITEM_GET, this, &CRecipientMail::onShowMailItemGet);
  subscribeEvent(LM_EV_UI_INNER_OUT_MAIN_FORCE_CLOSE_DIALOG, this, &CRecipientMail::onForceCloseDialog);
}

// ---- the list fetch --------------------------------------------------------------------------

void CRecipientMail::reReqData() {
  LM_LOG(NOVA::LOG_EVENT, kMailControllerTag, "LMMailController::reReqData()");
  MailStore()->resetMailMessage();
  NLogic::CBehaviorMailSystem* mail = nullptr;
  if (fetchLogicBehavior(&mail)) mail->reqFetchMail(0);
  // The timer is armed even if the mail behaviour could not be fetched and no request went out;
  // the loading state then ends in the failure state instead of lasting forever. It is set to
  // repeat, and onRefreshTimeOut removes it on its first call, which makes it fire once.
  MailScheduler()->scheduleSelector(schedule_selector(CRecipientMail::onRefreshTimeOut), this, kTimeOutSeconds,
                                    cocos2d::kCCRepeatForever, 0.f, false);
}

void CRecipientMail::reloadMailList() {
  reReqData();
  if (m_pMailDialog) m_pMailDialog->setLoading(true);
}

// Only the waiting ends here; the request is not cancelled. A reply that comes later is still
// taken by onRefreshMailMsgRsp, which does not need a running timer.
void CRecipientMail::onRefreshTimeOut(float) {
  LM_LOG(NOVA::LOG_EVENT, kMailControllerTag, "LMMailController::onRefreshTimeOut");
  MailScheduler()->unscheduleSelector(schedule_selector(CRecipientMail::onRefreshTimeOut), this);
  if (m_pMailDialog) m_pMailDialog->onLoadTimeOut();
}

// Loading is switched off before the dialog rebuilds its list, and the timer is stopped so that it
// cannot report a failure over a list that has arrived. The red dots are updated even with no
// dialog open.
int CRecipientMail::onRefreshMailMsgRsp(int, LMFramework::LMEventParam*) {
  if (m_pMailDialog) m_pMailDialog->setLoading(false);
  MailScheduler()->unscheduleSelector(schedule_selector(CRecipientMail::onRefreshTimeOut), this);
  if (m_pMailDialog) m_pMailDialog->onMailListRefreshed();
  updateRedDot();
  return 0;
}

// ---- the panel -------------------------------------------------------------------------------

int CRecipientMail::onShowMailDialog(int, LMFramework::LMEventParam*) {
  requestShow();
  return 0;
}

int CRecipientMail::onHideMailDialog(int, LMFramework::LMEventParam*) {
  hidePanel();
  return 0;
}

// If hiding has already led to closeMailPanel, the dialog pointer is null and the rest is skipped;
// otherwise the dialog is closed and released here.
int CRecipientMail::onForceCloseDialog(int, LMFramework::LMEventParam*) {
  hidePanel();
  if (m_pMailDialog) {
    m_pMailDialog->onClose();
    releaseMailWidget();
  }
  return 0;
}

// The order matters: the dialog is built on the widget, and createMailDialog does nothing without
// one. Both steps keep what already exists, so a repeated call is harmless.
void CRecipientMail::onInit() {
  createMailWidget();
  createMailDialog();
}

// Closing releases the widget and the dialog, so each showing goes through onInit again. The
// widget must be in place before the resize and the opening action; the dialog fills its content
// last.
void CRecipientMail::onShow() {
  onInit();
  onResize();
  cocos2d::extension::ActionManager::shareManager()->playActionByName(kLayoutFile, kOpenAction, this, nullptr);
  if (m_pMailDialog) m_pMailDialog->show();
}

void CRecipientMail::onHide() { closeMailPanel(); }

void CRecipientMail::createMailWidget() {
  cocos2d::ui::Widget* root = getProviderWidget();
  cocos2d::ui::Widget* found = root ? root->getChildByName(kBodyPanel) : nullptr;
  if (found == nullptr && root != nullptr) found = root->getOffspringByName(kBodyPanel);
  auto* body = dynamic_cast<cocos2d::ui::Layout*>(found);
  if (!body) {
    LM_LOG(NOVA::LOG_ERROR, kMailControllerTag, "LMMailController::createMailWidget: no %s", kBodyPanel);
    return;
  }
  // A second showing without a close in between keeps the panel it has.
  if (m_pMailWidget) return;
  cocos2d::ui::Widget* widget = cocos2d::extension::GUIReader::shareReader()->widgetFromJsonFile(kLayout);
  if (!widget) {
    LM_LOG(NOVA::LOG_ERROR, kMailControllerTag, "LMMailController::createMailWidget: cannot read %s", kLayout);
    return;
  }
  // No reference is taken for m_pMailWidget: the body panel holds the widget as its child, and the
  // pointer is valid only until releaseMailWidget removes it.
  m_pMailWidget = widget;
  body->addChild(m_pMailWidget);
  addFullScreenWidget(m_pMailWidget);
}

// The new dialog's first reference belongs to this object and is given back by release() in
// releaseMailWidget. If the layout could not be read there is no widget, so the dialog stays null
// and the callers skip it.
void CRecipientMail::createMailDialog() {
  if (m_pMailDialog || !m_pMailWidget) return;
  m_pMailDialog = new LMMailDialog(m_pMailWidget, this);
  m_pMailDialog->initWidget(true, nullptr);
}

// onClose must run while the dialog still has its widgets, hence before the release. It can be
// called with nothing open; then only the red dots are updated.
void CRecipientMail::closeMailPanel() {
  if (m_pMailDialog) m_pMailDialog->onClose();
  releaseMailWidget();
  updateRedDot();
}

void CRecipientMail::releaseMailWidget() {
  // The dialog first: it drives the widget until it goes.
  if (m_pMailDialog) {
    m_pMailDialog->release();
    m_pMailDialog = nullptr;
  }
  if (m_pMailWidget) {
    // The layout's timelines hold its widgets: a later showing must play its own, new ones.
    cocos2d::extension::ActionManager::shareManager()->releaseActionsByFile(kLayoutFile);
    // The widget leaves the full-screen list before it leaves its parent, because removeFromParent
    // may drop the last reference and leave the pointer dangling.
    removeFullScreenWidget(m_pMailWidget);
    m_pMailWidget->removeFromParent();
    m_pMailWidget = nullptr;
  }
}

cocos2d::ui::Widget* CRecipientMail::getProviderWidget() { return m_pProvider ? m_pProvider->getWidget() : nullptr; }

// ---- mail requests ---------------------------------------------------------------------------

void CRecipientMail::sendMailRequest(int nCmd, int nMsgType, int nMsgId) {
  LMEventParamUIProcessMailSystemReq req;
  req.cmd = nCmd;
  req.msgtype = nMsgType;
  req.msgid = nMsgId;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_CGIMSG_PROCESS_MAIL_SYSTEM_REQ, &req);
}

// Called before the request is sent: were a reply handled during the send, onGetRsp would find no
// timer to stop, and one armed afterwards would report a failure for a request that succeeded. All
// receive requests share this one timer, and any reply reaching onGetRsp stops it.
void CRecipientMail::armCgiTimeOut() {
  MailScheduler()->scheduleSelector(schedule_selector(CRecipientMail::onCgiTimeOut), this, kTimeOutSeconds,
                                    cocos2d::kCCRepeatForever, 0.f, false);
}

void CRecipientMail::sendMailItemGet(int nMsgId) {
  LMFramework::LMEventParamBase param;
  param.nParam1 = nMsgId;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOW_MAIL_ITEM_GET, &param);
}

int CRecipientMail::onShowMailItemGet(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return 0;
  // The mail is copied, so its type and id stay usable whatever happens to the store during the
  // calls below. An id of -1 marks a mail that was not found; returning before the timer and the
  // loading state are set leaves the dialog as it was.
  const MailResponseMessage mail = MailStore()->getMailDataByMsgID(param->nParam1);
  if (mail.unMsgID == -1) return 0;
  armCgiTimeOut();
  if (m_pMailDialog) m_pMailDialog->setLoading(true);
  sendMailRequest(kCmdRecvOne, mail.unMsgType, mail.unMsgID);
  return 0;
}

// A whole tab is received by command alone, so type and id are sent as -1. Every kind other than
// E_MAIL_TYPE_FRI is treated as the system tab.
void CRecipientMail::reqRecvAllMail(int nTabKind) {
  armCgiTimeOut();
  if (m_pMailDialog) m_pMailDialog->setLoading(true);
  sendMailRequest(nTabKind == E_MAIL_TYPE_FRI ? kCmdRecvAllFriend : kCmdRecvAllSystem, -1, -1);
}

// Sent without a time-out or loading state, since it also runs from onExit, when the panel is
// already closed.
void CRecipientMail::reqQueryLimit() {
  // One parameter object for both queries, as the behaviour reads it during each send.
  LMEventParamUIProcessMailSystemReq req;
  req.cmd = kCmdQueryLimit;
  req.msgtype = kLimitTypeBean;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_CGIMSG_PROCESS_MAIL_SYSTEM_REQ, &req);
  req.msgtype = kLimitTypeHeart;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_CGIMSG_PROCESS_MAIL_SYSTEM_REQ, &req);
}

void CRecipientMail::onCgiTimeOut(float) {
  // The timer repeats, so it is removed before the dialog check; otherwise it would keep firing
  // with no dialog open.
  MailScheduler()->unscheduleSelector(schedule_selector(CRecipientMail::onCgiTimeOut), this);
  if (!m_pMailDialog) return;
  m_pMailDialog->setLoading(false);
  m_pMailDialog->showFailTips(0, std::string());
}

// The timer and the loading state end first, for every reply, even one of an unexpected type. For
// a receive command, either code being non-zero counts as failure: m_nCgiRet 0 with m_nResult 1
// shows the tip and leaves the mails in the list.
int CRecipientMail::onGetRsp(int, LMFramework::LMEventParam* pParam) {
  MailScheduler()->unscheduleSelector(schedule_selector(CRecipientMail::onCgiTimeOut), this);
  if (m_pMailDialog) m_pMailDialog->setLoading(false);
  auto* rsp = dynamic_cast<LMEventParamUIProcessMailSystemResp*>(pParam);
  if (!rsp) {
    updateRedDot();
    return 0;
  }
  LM_LOG(NOVA::LOG_EVENT, kMailControllerTag, "LMMailController::onGetRsp m_nCmd : %d ,cgiRet = %d ,result = %d",
         rsp->m_nCmd, rsp->m_nCgiRet, rsp->m_nResult);
  if (IsReceiveCommand(rsp->m_nCmd) && m_pMailDialog) {
    if (rsp->m_nCgiRet != 0 || rsp->m_nResult != 0) {
      m_pMailDialog->showFailTips(rsp->m_nCgiRet, std::string());
    } else {
      // The second argument is true only for a single mail, whose rewards are shown all at once;
      // after receiving a whole tab they are shown one by one.
      m_pMailDialog->onRecvItemSuccess(rsp->m_vecItemInfo, rsp->m_nCmd == kCmdRecvOne);
      const LMAvatarBaseData* avatars = LMAvatarBaseData::GetInstancePtr();
      // One avatar among the items is enough, and the information is queried once per reply
      // however many there are.
      const bool avatarReceived =
          std::any_of(rsp->m_vecItemInfo.begin(), rsp->m_vecItemInfo.end(),
                      [avatars](const MailItemInfo& item) { return avatars->IsEffectiveAvatar(item.m_nItemID); });
      NLogic::IPlayerInfoEvents* playerInfo = nullptr;
      if (avatarReceived && fetchLogicBehavior(&playerInfo)) playerInfo->QueryInfoBitFlag(kMailAvatarQueryFlag);
      // The dialog may have gone while the reward effect was handed on.
      if (m_pMailDialog) m_pMailDialog->removeRecvMails(rsp->m_vecRecvMsgIDs);
    }
  }
  updateRedDot();
  return 0;
}

// The event goes out first, and the dialog is tested only afterwards, so a dialog closed while the
// event is handled is not touched. Only the tab on view is rebuilt.
void CRecipientMail::onRewardTipsClosed() {
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE, nullptr);
  if (m_pMailDialog) m_pMailDialog->refreshMailList(m_pMailDialog->getCurTab());
}

// ---- red dots --------------------------------------------------------------------------------

void CRecipientMail::updateRedDot() {
  LMMailData* store = MailStore();
  // Mails of both kinds count, read or not: one system mail that was opened but is still in the
  // store keeps the dots on, and they go off only when both lists are empty.
  const size_t mails =
      store->getMailDataByType(E_MAIL_TYPE_FRI).size() + store->getMailDataByType(E_MAIL_TYPE_SYS).size();
  const bool on = mails >= 1;
  CRemindWareData* reminders = CRemindWareData::getInstance();
  for (const char* key : {kLobbyRedDot, kTableRedDot}) {
    // A key with no registered reminder is skipped, so the lobby and table entries work
    // independently of each other.
    if (reminders->countByKey(key) == 0) continue;
    TRemindWareItem* item = reminders->itemByIndex(reminders->indexByName(key));
    if (!item) continue;
    item->bOperateShow = on;
    reminders->indexOf(item);
  }
  CEventManager::GetInstancePtr()->PostEvent(LM_EV_LGE_TIMEOUT_REMIND_CHECK, nullptr);
}
