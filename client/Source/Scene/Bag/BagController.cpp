// The bag's controller: opening, closing, the item service's events and the go-to requests.
#include "Source/Scene/Bag/BagController.h"

#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/ServersTime.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/Provider.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/ItemQuery.h"
#include "Source/Scene/Bag/BagDialog.h"
#include "Source/Scene/SceneManager.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"
#include "engine/ui/reader/ActionManager.h"
#include "engine/ui/reader/GUIReader.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/LMEventManager.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/LMComponentIds.h"

namespace {

// The panels over the bag reach the one controller through the display's services; registered
// before main, the controller made on first use.
class BagPanelSeam : public NDisplay::IBagPanel {
public:
  // Runs the bag window's life through one controller, which the panel service object below also
  // exposes to other panels. Opening loads the layout into the scene, creates the dialog and picks
  // a column; the dialog then asks for items through requestItemInfo, and the answer comes back as
  // an event that is handed to the dialog. The dialog exists only while the layout is loaded, so
  // the event handlers test it first. Closing deletes the dialog before the layout it points into.
  BagPanelSeam() {
    if (!NDisplay::DisplayServices::bagPanel) NDisplay::DisplayServices::bagPanel = this;
  }
  void closeBag() override { LMBagController::getInstance()->closeBag(); }
  bool openBag(int nTab) override { return LMBagController::getInstance()->openBag(nTab); }
  void refreshBagPage() override { LMBagController::getInstance()->updateBagUI(); }
  void recheckBagTab() override { LMBagController::getInstance()->refreshCurrentTab(); }
};

BagPanelSeam g_bagPanelSeam;

}  // namespace

LMBagController* LMBagController::getInstance() {
  // Built on the first call, which also subscribes the events, and destroyed at process exit.
  static LMBagController controller;
  return &controller;
}

LMBagController::LMBagController() : LMFramework::LMEventHandler(true) { registerLocalEvents(); }

LMBagController::~LMBagController() {
  // Events go first so that no handler meets a half-destroyed controller; the dialog goes before
  // the widget because it holds plain pointers into it.
  unRegisterAllEvents();
  delete m_pBagDialog;
  m_pBagDialog = nullptr;
  if (m_pBagWidget != nullptr) m_pBagWidget->release();
  m_pBagWidget = nullptr;
}

void LMBagController::registerLocalEvents() {
  subscribeEvent(LM_EV_UI_UPDATE_BAG_UI, this, &LMBagController::onUpdateBagUI);
  subscribeEvent(LM_EV_LTU_UPDATE_BAGUI_CFG, this, &LMBagController::onBagUIConfigUpdate);
  subscribeEvent(LM_EV_UI_GAMEMSG_GETITEMINFO, this, &LMBagController::onGetItemInfo);
  subscribeEvent(LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE, this, &LMBagController::onSelfEconomicInfoChange);
  subscribeEvent(LM_EV_UI_INNER_OUT_MAIN_FORCE_CLOSE_DIALOG, this, &LMBagController::onForceCloseDialog);
}

bool LMBagController::bindScene(cocos2d::ui::Widget* pParent, int nFlag, int nValue) {
  (void)nFlag;
  (void)nValue;
  m_pParentWidget = pParent;
  return true;
}

cocos2d::ui::Widget* LMBagController::sceneRoot() const {
  LMSceneManager* scenes = LMSceneManager::GetInstancePtr();
  NDisplay::CProvider* provider = scenes != nullptr ? scenes->getCurrentProvider() : nullptr;
  if (provider == nullptr) return m_pParentWidget;
  // While its scene runs the bound root is the running scene's; one bound by a scene that has
  // gone since is never touched.
  cocos2d::ui::Widget* running = provider->getWidget();
  return running != nullptr ? running : m_pParentWidget;
}

int LMBagController::onSelfEconomicInfoChange(int, LMFramework::LMEventParam*) {
  if (m_pBagDialog != nullptr) {
    m_pBagDialog->updateBeans();
    m_pBagDialog->updateDiamonds();
  }
  return 0;
}

void LMBagController::onItemInfoSucceeded() {
  if (m_pBagDialog != nullptr) m_pBagDialog->onItemsArrived();
}

void LMBagController::onItemInfoFailed() {
  if (m_pBagDialog != nullptr) m_pBagDialog->onItemsTimeout();
}

void LMBagController::updateBagUI() {
  if (m_pBagDialog != nullptr) m_pBagDialog->refreshCurrentColumn();
}

int LMBagController::onUpdateBagUI(int, LMFramework::LMEventParam*) {
  updateBagUI();
  return 0;
}

bool LMBagController::refreshBagTabs() { return m_pBagDialog != nullptr && m_pBagDialog->show(); }

void LMBagController::closeAndRelease() {
  hidePanel();
  releaseBagUI();
  m_nOpenTab = -1;
}

void LMBagController::closeBag() { closeAndRelease(); }

int LMBagController::onBagUIConfigUpdate(int, LMFramework::LMEventParam*) {
  if (m_pBagDialog != nullptr) m_pBagDialog->refreshTabs();
  return 0;
}

int LMBagController::onGetItemInfo(int, LMFramework::LMEventParam* pParam) {
  // An event without a parameter counts as a failure, like a result other than 0.
  if (pParam == nullptr || pParam->m_nResultID != 0)
    onItemInfoFailed();
  else
    onItemInfoSucceeded();
  return 0;
}

int LMBagController::onForceCloseDialog(int, LMFramework::LMEventParam*) {
  hideBag(0);
  return 0;
}

bool LMBagController::openBag(int nTab) { return showBag(nTab); }

// Also works on a bag that is already open: createBagUI then returns at once and just the column
// is picked again.
bool LMBagController::showBag(int nTab) {
  requestShow();
  if (!createBagUI()) {
    // Nothing to show: the popup list must not keep a bag that never opened.
    hidePanel();
    return false;
  }
  m_nOpenTab = nTab;
  if (m_pBagWidget != nullptr && m_pBagDialog != nullptr) {
    // For 0 the type -1 is passed, which showTab turns into the current column unless some column
    // has that type. So 2 means the first column of bag type 2, while 3 means the column at index
    // 3.
    if (nTab == 0)
      m_pBagDialog->showTab(-1);
    else if (nTab == 1 || nTab == 2 || nTab == 6)
      m_pBagDialog->showTab(nTab);
    else
      m_pBagDialog->selectTab(nTab);
    // The mark is what refreshCurrentTab looks for and what hideBag takes off again.
    m_vecOpenMarks.push_back(0);
    // A layout without a tab list can select no column, which is what shows the window.
    if (!m_pBagDialog->hasTabList()) {
      m_pBagWidget->setVisible(true);
      m_pBagWidget->setEnabled(true);
    }
  }
  cocos2d::extension::ActionManager::shareManager()->playActionByName(kLayoutName, kOpenAction);
  onResize();
  return true;
}

bool LMBagController::createBagUI() {
  // A loaded layout is reused, with its dialog.
  if (m_pBagWidget != nullptr) return true;
  cocos2d::ui::Widget* root = sceneRoot();
  if (root == nullptr) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "LMBagController::openBag no scene to open the bag in");
    return false;
  }
  auto* body = dynamic_cast<cocos2d::ui::Layout*>(NDisplay::FindNamedWidget(root, kParentPanel));
  // Null both when the panel is missing and when it is not a layout.
  if (body == nullptr) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "LMBagController::openBag the scene has no %s", kParentPanel);
    return false;
  }
  cocos2d::ui::Widget* bag = cocos2d::extension::GUIReader::shareReader()->widgetFromJsonFile(kLayoutFile);
  if (bag == nullptr) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "LMBagController::openBag cannot read %s", kLayoutFile);
    return false;
  }
  // The controller's own reference keeps the widget alive apart from its parent until releaseBagUI
  // gives it up.
  bag->retain();
  m_pBagWidget = bag;
  // Stays hidden until a column is selected, since startLoading in the dialog is what shows the
  // window.
  m_pBagWidget->setVisible(false);
  addFullScreenWidget(m_pBagWidget);
  body->addChild(m_pBagWidget);
  initBagDialog();
  if (m_pBagWidget != nullptr && m_pBagDialog != nullptr) m_pBagDialog->show();
  return true;
}

void LMBagController::initBagDialog() {
  // A living dialog is bound again by force, which replaces its grid; a new one binds itself in
  // its constructor.
  if (m_pBagDialog != nullptr) {
    m_pBagDialog->bindWidget(true, m_pBagWidget);
    return;
  }
  m_pBagDialog = new LMBagDialog(m_pBagWidget, this, 0, this);
}

void LMBagController::hideBag(int nKind) {
  if (nKind != 0) return;
  // Done even when no layout is loaded, so the popup list is cleared in either case.
  hidePanel();
  if (m_pBagWidget == nullptr) return;
  if (m_pBagDialog != nullptr) m_pBagDialog->hideDialog();
  if (!m_vecOpenMarks.empty() && m_vecOpenMarks.back() == 0) m_vecOpenMarks.pop_back();
  releaseBagUI();
  m_nOpenTab = -1;
}

void LMBagController::releaseBagUI() {
  // Order matters: the layout's actions stop while their widgets exist, the dialog goes while the
  // widgets it points to exist, and the widget leaves its parent before the controller's reference
  // is dropped.
  cocos2d::extension::ActionManager::shareManager()->stopActionsByFile(kLayoutName);
  if (m_pBagDialog != nullptr) {
    m_pBagDialog->hide();
    delete m_pBagDialog;
    m_pBagDialog = nullptr;
  }
  if (m_pBagWidget != nullptr) {
    removeFullScreenWidget(m_pBagWidget);
    m_pBagWidget->removeFromParent();
    m_pBagWidget->release();
    m_pBagWidget = nullptr;
  }
}

void LMBagController::gotoByType(int nGotoType) {
  switch (nGotoType) {
    case E_DAILY_REWARD_GOTO: {
      LMFramework::LMEventManager* events = LMFramework::LMEventManager::GetInstancePtr();
      if (events != nullptr) {
        ensureRegistered();
        sendEvent(LM_EV_TP_UI_EVENT, LM_EV_UIE_BTN_PRESS_DAILY_REWARD, nullptr,
                  events->GetHandlerByName(LM_ID_MAIN_UI));
      }
      break;
    }
    case E_DEFAULT_SHOP_GOTO: CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOW_SHOP, nullptr); break;
    case E_PROPERTY_SHOP_GOTO: CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOW_SHOP_PROP, nullptr); break;
    default: break;
  }
  // The bag closes for unknown kinds too. This deletes the dialog, so a dialog method that calls
  // here must not use its members afterwards.
  hideBag(0);
}

void LMBagController::refreshCurrentTab() {
  if (m_pBagDialog == nullptr || m_vecOpenMarks.empty() || m_vecOpenMarks.back() != 0) return;
  m_pBagDialog->showTab(-1);
}

void LMBagController::requestItemInfo() {
  NLogic::IItemQuery* items = nullptr;
  if (getBehavior(&items)) items->reqQueryItems();
}

uint64_t LMBagController::getLeftSeconds(const ItemInfo& item, bool bUseStartTime) {
  const uint64_t end = bUseStartTime ? item.m_nStartTime : item.m_nValidTime;
  // The server time is cut to 32 bits and then widened for the unsigned comparison.
  const uint64_t now = static_cast<uint32_t>(LMServersTime::getInstance()->calcCurServersTime());
  // Unsigned on purpose: an end below the margin wraps to a very large count.
  const uint64_t t = end - kLeftSecondsMargin;
  if (now >= t) return 0;
  // The current second is counted in: with an end of 1000 the limit is 997, so 990 gives 8, 996
  // gives 2 and 997 already gives 0.
  return t - now + 1;
}
