// The prize exchange's contact popup.
#include "Display/CommonRecipient/PersonalInfo/RecipientExchangePersonInfor.h"

#include "Data/Sub/ExchangeDataManager.h"
#include "Display/CommonRecipient/PersonalInfo/TextFieldCtrlPersonalInfo.h"
#include "Display/CommonRecipient/PersonalInfo/TextFieldCtrlXC_TEL.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/Provider.h"
#include "Display/Logic/WidgetCache.h"
#include "GameLogic/Logic/BehaviorExchange.h"
#include "Source/GUI/PopupPanelManager.h"
#include "Source/Scene/LoadingSprite.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/Layout.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace {

cocos2d::CCScheduler* ExchangeFormScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

// Synchronously, as the requesters expect the answer before the call returns.
void SendExchangeFormEvent(int nEventID, LMFramework::LMEventParam* pParam = nullptr) {
  if (CEventManager* events = CEventManager::GetInstancePtr()) events->SendEvent(nEventID, pParam);
}

}  // namespace

// No later frame can be counted on here, so what retireForms queues is released at once.
// Unscheduling comes last, as retireForms has just scheduled a callback on this object.
CRecipientExchangePersonInfor::~CRecipientExchangePersonInfor() {
  stopLoading();
  retireForms();
  releaseRetired(0);
  ExchangeFormScheduler()->unscheduleAllForTarget(this);
}

void CRecipientExchangePersonInfor::registerEvents() {
  subscribeEvent(LM_EV_UTE_SHOW_SHOP_EXCHANGE_PERSONINFO, this, &CRecipientExchangePersonInfor::onShowRequest);
  subscribeEvent(LM_EV_LGE_CGI_RSP_UPLOAD_PERSON_INFORMATION, this, &CRecipientExchangePersonInfor::onUploadResult);
  subscribeEvent(LM_EV_UI_HIDE_EXCHANGE_PERSONAL_INFO, this, &CRecipientExchangePersonInfor::onHideRequest);
}

int CRecipientExchangePersonInfor::onShowRequest(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param || !param->pParam) return 0;
  // The request is copied, so the sender's object need not outlive the event. It must be stored
  // before requestShow, because onShow picks the form from it.
  m_request = *static_cast<const ExchangeInfoRequest*>(param->pParam);
  requestShow();
  return 0;
}

int CRecipientExchangePersonInfor::onHideRequest(int, LMFramework::LMEventParam*) {
  hidePanel();
  return 0;
}

void CRecipientExchangePersonInfor::onEnter() {
  CRecipient::onEnter();
  NLogic::CBehaviorExchange* exchange = nullptr;
  // Asks for the contact details only while none are held. initPersonalInfoView later uses the
  // same test to choose the form's mode.
  if (fetchLogicBehavior(&exchange) && !LMExchangeDataManager::getInstancePtr()->isHasSavePersonInfo())
    exchange->reqDownloadPersonalInformation();
}

void CRecipientExchangePersonInfor::onExit() {
  stopLoading();
  retireForms();
  // Closed only when open: a lobby left without the popup tells no requester anything.
  if (isOpen()) hidePanel();
  CRecipient::onExit();
}

// Looks for this popup by address among the open panels; without a manager it counts as closed.
bool CRecipientExchangePersonInfor::isOpen() const {
  LMPopupPanelManager* popups = LMPopupPanelManager::peekInstance();
  if (!popups) return false;
  for (LMPopupPanelNormal* panel : popups->getOpenNormalPanels())
    if (panel == this) return true;
  return false;
}

void CRecipientExchangePersonInfor::onShow() {
  LM_LOG(NOVA::LOG_INFO, "GAME", "%s", "CRecipientExchangePersonInfor::onShow");
  // Requests outside an exchange and goods coupons get the postal form, phone and XC coupons the
  // number form. For any other exchange type no form is built.
  if (!m_request.bForExchange) {
    initPersonalInfoView();
  } else if (m_request.nExType == EX_TYPE_GOODS_COUPON) {
    initPersonalInfoView();
  } else if (m_request.nExType == EX_TYPE_TEL_COUPON || m_request.nExType == EX_TYPE_XC_COUPON) {
    initXC_TelView();
  }
}

void CRecipientExchangePersonInfor::onHide() {
  // A form opened again may save again, whatever became of the last one's save.
  m_bSaveAwaited = false;
  // Finds nothing to do when onExit has already retired the forms, since their pointers are null
  // by then.
  retireForms();
  SendExchangeFormEvent(LM_EV_UTU_WELFARE_CLOSE_ENSURE_AWARD);
}

// Tries the panel already held, then a child of that name under the provider's root, and last a
// new widget from the layout. pPanel is set only on success, so a failed call can be repeated.
bool CRecipientExchangePersonInfor::loadPanel(cocos2d::ui::Widget*& pPanel, const char* szRoot, const char* szLayout,
                                              const char* szCaller) {
  if (pPanel) return true;
  cocos2d::ui::Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  if (!root) return false;
  pPanel = root->getChildByName(szRoot);
  if (pPanel) return true;
  CWidgetCache* cache = CWidgetCache::getInstance();
  cocos2d::ui::Widget* made = cache ? cache->createWidgetFromJsonFile(szLayout) : nullptr;
  cocos2d::ui::Layout* body = m_pProvider->getBody(kBody);
  if (!made || !body) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "%s now the json is not exist!", szCaller);
    return false;
  }
  LM_LOG(NOVA::LOG_EVENT, "GAME", "%s json is exist", szCaller);
  body->addChild(made);
  addFullScreenWidget(made);
  pPanel = made;
  return true;
}

void CRecipientExchangePersonInfor::initPersonalInfoView() {
  static const char* const kCaller = "CRecipientExchangePersonInfor::initPersonalInfoView";
  if (!loadPanel(m_pPostalPanel, kPostalRoot, kPostalLayout, "CRecipientExchangePersonInfor::loadWidget1")) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "%s can't load json for exist", kCaller);
    // Closes the popup rather than leaving it open without a form.
    hidePanel();
    return;
  }
  showOnTop(m_pPostalPanel);
  m_pPostalPanel->setVisible(true);
  onResize();
  const bool saved = LMExchangeDataManager::getInstancePtr()->isHasSavePersonInfo();
  // The old controller may be the one whose callback led here, so it is retired instead of
  // released on the spot.
  retire(m_pPostalCtrl);
  m_pPostalCtrl = new TextFieldCtrlPersonalInfo();
  m_pPostalCtrl->setRootWidget(m_pPostalPanel);
  m_pPostalCtrl->setExchangeRequest(m_request);
  m_pPostalCtrl->setCallbacks(this, callfunc_selector(CRecipientExchangePersonInfor::onClose),
                              callfunc_selector(CRecipientExchangePersonInfor::onSubmitPersonalInfo),
                              callfunc_selector(CRecipientExchangePersonInfor::onConfirmAward));
  // Mode 1 is for details already saved, 0 for details still to be entered. It is set last, once
  // the controller has its panel, request and callbacks.
  m_pPostalCtrl->setMode(saved ? 1 : 0);
}

void CRecipientExchangePersonInfor::initXC_TelView() {
  static const char* const kCaller = "CRecipientExchangePersonInfor::initXC_TelView";
  if (!loadPanel(m_pNumberPanel, kNumberRoot, kNumberLayout, "CRecipientExchangePersonInfor::loadWidget2")) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "%s can't load json for exist", kCaller);
    hidePanel();
    return;
  }
  showOnTop(m_pNumberPanel);
  m_pNumberPanel->setVisible(true);
  onResize();
  retire(m_pNumberCtrl);
  m_pNumberCtrl = new TextFieldCtrlXC_TEL();
  m_pNumberCtrl->setRootWidget(m_pNumberPanel);
  m_pNumberCtrl->setCallbacks(this, callfunc_selector(CRecipientExchangePersonInfor::onClose),
                              numberconfirmed_selector(CRecipientExchangePersonInfor::onConfirmNumber));
  m_pNumberCtrl->setExchangeRequest(m_request);
  // onShow lets just two types through, so this is true for the phone coupon and false for the XC
  // coupon.
  m_pNumberCtrl->initView(m_request.nExType != EX_TYPE_XC_COUPON);
}

void CRecipientExchangePersonInfor::onClose() { hidePanel(); }

void CRecipientExchangePersonInfor::onSubmitPersonalInfo() {
  // One save at a time: a second press while the answer is awaited sends nothing.
  if (m_bSaveAwaited) return;
  // Flag and loading state are set before the event goes out. An answer arriving within the send
  // calls stopLoading, and setting them afterwards would leave the popup waiting for an answer it
  // already had.
  m_bSaveAwaited = true;
  startLoading(kLoadingSeconds);
  SendExchangeFormEvent(LM_EV_UTE_REQ_SAVE_EXCHANGE_INFORMATION);
}

// Hands the requester's pointer back so that it can recognise its own request. The postal form
// passes an empty number. The parameter lives on the stack, which works because the event is
// delivered before the call returns.
void CRecipientExchangePersonInfor::sendEnsureAward(const std::string& number) {
  LMFramework::LMEventParamBase param;
  param.pParam = m_request.pRequester;
  param.strParam1 = number;
  SendExchangeFormEvent(LM_EV_UTU_WELFARE_CLICK_ENSURE_AWARD, &param);
}

void CRecipientExchangePersonInfor::onConfirmAward() { sendEnsureAward(std::string()); }

void CRecipientExchangePersonInfor::onConfirmNumber(const std::string& number) { sendEnsureAward(number); }

int CRecipientExchangePersonInfor::onUploadResult(int, LMFramework::LMEventParam* pParam) {
  stopLoading();
  // A missing parameter counts as a failure, like any result other than 0, and closes the popup.
  if (!pParam || pParam->nResult != 0) {
    hidePanel();
    return 0;
  }
  // The form may have been closed while the answer was on its way, in which case there is no
  // controller to switch to the saved mode.
  if (m_pPostalCtrl) m_pPostalCtrl->setMode(1);
  return 0;
}

void CRecipientExchangePersonInfor::startLoading(float fSeconds) {
  // Removing an earlier timer first makes the new wait run its full length.
  ExchangeFormScheduler()->unscheduleSelector(schedule_selector(CRecipientExchangePersonInfor::loadingTimeout), this);
  ExchangeFormScheduler()->scheduleSelector(schedule_selector(CRecipientExchangePersonInfor::loadingTimeout), this,
                                            fSeconds, false);
  // The running scene's body is preferred, with this popup's own provider as the fallback. If
  // neither has one, no animation is shown but the timeout still runs.
  NDisplay::CProvider* provider = TextFieldCtrlBase::runningProvider();
  cocos2d::ui::Widget* body = provider ? provider->getBody(kLoadingBody) : nullptr;
  if (!body && m_pProvider) body = m_pProvider->getBody(kLoadingBody);
  if (LoadingSprite* loading = LoadingSprite::getInstance(); loading && body) {
    // The animation is shared, so a callback left by another user must not fire when this popup
    // stops it.
    loading->setStopCallback(nullptr);
    loading->startOnWidget(body, 0);
    m_pLoadingHost = body;
  }
}

bool CRecipientExchangePersonInfor::isLoading() const {
  // Compared by address only: the host may be gone with its scene.
  LoadingSprite* loading = LoadingSprite::peekInstance();
  return loading && m_pLoadingHost && loading->isShowing() && loading->getHost() == m_pLoadingHost;
}

// Ends the wait for a save, whatever the reason, and may be called when nothing is loading.
// Clearing the flag lets the form save again.
void CRecipientExchangePersonInfor::stopLoading() {
  m_bSaveAwaited = false;
  ExchangeFormScheduler()->unscheduleSelector(schedule_selector(CRecipientExchangePersonInfor::loadingTimeout), this);
  // The shared animation is stopped only where this popup runs it.
  if (isLoading()) LoadingSprite::peekInstance()->stopOnWidget();
  // Cleared only after isLoading has compared it; earlier, the popup would no longer recognise its
  // own animation and would leave it running.
  m_pLoadingHost = nullptr;
}

void CRecipientExchangePersonInfor::loadingTimeout(float) {
  // The timer repeats, so it is removed here to fire just once. An answer that comes after the
  // popup has closed finds no controller to update.
  stopLoading();
  hidePanel();
}

// Takes over the caller's reference and gives it up on the scheduler's next pass, so an object can
// be retired from inside its own callback. Null is ignored.
void CRecipientExchangePersonInfor::retire(cocos2d::CCObject* pObject) {
  if (!pObject) return;
  m_retired.push_back(pObject);
  ExchangeFormScheduler()->scheduleSelector(schedule_selector(CRecipientExchangePersonInfor::releaseRetired), this, 0.f,
                                            0, 0.f, false);
}

void CRecipientExchangePersonInfor::retireForms() {
  // Controllers are queued before the panels and released in that order, so each goes before the
  // widgets it was given.
  retire(m_pPostalCtrl);
  retire(m_pNumberCtrl);
  m_pPostalCtrl = nullptr;
  m_pNumberCtrl = nullptr;
  for (cocos2d::ui::Widget** panel : {&m_pPostalPanel, &m_pNumberPanel}) {
    if (!*panel) continue;
    removeFullScreenWidget(*panel);
    // Kept alive until the next frame: the click that closed the form may still be running.
    (*panel)->retain();
    (*panel)->removeFromParent();
    retire(*panel);
    *panel = nullptr;
  }
}

void CRecipientExchangePersonInfor::releaseRetired(float) {
  // Also cancels the pending callback when the destructor calls this directly.
  ExchangeFormScheduler()->unscheduleSelector(schedule_selector(CRecipientExchangePersonInfor::releaseRetired), this);
  std::vector<cocos2d::CCObject*> retired;
  // The list is emptied before anything is released, so an object retired during a release joins
  // the next pass and does not disturb this loop.
  retired.swap(m_retired);
  for (cocos2d::CCObject* object : retired) object->release();
}
