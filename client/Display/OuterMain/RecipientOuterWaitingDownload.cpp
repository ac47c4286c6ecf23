// The lobby's wait for the table's resource package.
#include "Display/OuterMain/RecipientOuterWaitingDownload.h"

#include <algorithm>

#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/WidgetCache.h"
#include "Display/OuterMain/SelectPanels/SelectFlow.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "gen/lm_version.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {

namespace {

// Builds the wait panel when the local open request arrives, follows the watched package's
// progress and ready events on it, and takes it down again. Events come in through onEvent, where
// the handlers compare the package name and answer whether the event passes on. m_pPanel is the
// shared state: closing detaches the panel and clears the pointer, so the methods test it before
// use. Completion, a click and leaving the lobby all end in closePanel.
void ReportWaitStatistic(int nSubType) {
  NLogic::IClientStatistic* statistic = nullptr;
  if (fetchLogicBehavior(&statistic))
    statistic->oWrenClientStatistic(CRecipientOuterWaitingDownload::kStatisticCommon, nSubType);
}

}  // namespace

std::string CRecipientOuterWaitingDownload::WatchedPackage() {
  return std::string("vexel_0") + LM_BUILD_VERSION_NUMBER_TEXT + "_Pack_0" + std::to_string(kPackage) + ".7z";
}

void CRecipientOuterWaitingDownload::onEnter() {
  CRecipient::onEnter();
  setProgress(1);
}

void CRecipientOuterWaitingDownload::onExit() {
  closePanel();
  CRecipient::onExit();
}

bool CRecipientOuterWaitingDownload::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  if (nType == LM_EV_TP_LOGIC_EVENT && nEventID == LM_EV_LGE_RESOURCE_PROGRESS) return onResourceProgress(pParam);
  if (nType == LM_EV_TP_LOGIC_EVENT && nEventID == LM_EV_LGE_RESOURCE_READY) return onResourceReady(pParam);
  if (nType == LM_EV_TP_MODULE_LOCAL && nEventID == LOCAL_EVENT_RECIPIENT_OPEN_DOWNLOAD_WAIT) {
    show();
    return false;
  }
  return true;
}

void CRecipientOuterWaitingDownload::createPanel() {
  cocos2d::ui::Layout* body = m_pProvider ? m_pProvider->getBody(kBody) : nullptr;
  if (!body) return;
  // A panel already under the body is taken over as it is; the layout is loaded and the click
  // bound only when none is found.
  m_pPanel = body->getOffspringByName(kPanel);
  if (!m_pPanel) {
    CWidgetCache* cache = CWidgetCache::getInstance();
    const std::string path = std::string(kLayoutFolder) + kLayout;
    if (cocos2d::ui::Widget* tree = cache ? cache->createWidgetFromJsonFile(path.c_str()) : nullptr)
      body->addChild(tree);
    m_pPanel = body->getOffspringByName(kPanel);
    BindChild(this, body, kPanel, toucheventselector(CRecipientOuterWaitingDownload::onTouchPanel));
  }
  if (!m_pPanel) return;
  addFullScreenWidget(m_pPanel);
  m_pPanel->setVisible(false);
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(m_pPanel->getOffspringByName(kLabel))) {
    label->setText("0%");
    label->enableOutline(cocos2d::ccc4(69, 57, 20, 255), 1);
  }
}

void CRecipientOuterWaitingDownload::show() {
  createPanel();
  if (!m_pPanel) return;
  onResize();
  showOnTop(m_pPanel);
  selectflow::PlayTimeline(m_pProvider, kLayout, kAnimation);
  LM_LOG(NOVA::LOG_EVENT, "GAME", "[show]: enter!");
  ReportWaitStatistic(kStatisticShown);
}

void CRecipientOuterWaitingDownload::setProgress(int nPercent) {
  if (!m_pPanel) return;
  // The bar is held between 5 and 100 while the label keeps the raw figure: 1 gives a bar of 5
  // with the text "1%", and 100 fills the bar and closes the panel below.
  const int bar = std::min(100, std::max(5, nPercent));
  if (auto* loading = dynamic_cast<cocos2d::ui::LoadingBar*>(m_pPanel->getOffspringByName(kBar)))
    loading->setPercent(bar);
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(m_pPanel->getOffspringByName(kLabel)))
    label->setText(std::to_string(nPercent) + "%");
  // Stays last, because hide() clears m_pPanel, which the lookups above go through.
  if (bar == 100) hide();
}

bool CRecipientOuterWaitingDownload::onResourceProgress(LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // A progress event names its package in strParam1, the ready event in strParam2.
  if (!param || param->strParam1 != WatchedPackage()) return true;
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[onResourceProgress]: process %d", param->nParam1);
  setProgress(param->nParam1);
  return false;
}

bool CRecipientOuterWaitingDownload::onResourceReady(LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param || param->strParam2 != WatchedPackage()) return true;
  // With no panel up there is nothing to close, yet the event is still consumed.
  if (m_pPanel && m_pPanel->isVisible()) {
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "[onResourceReady]: finish %s", param->strParam1.c_str());
    hide();
  }
  return false;
}

void CRecipientOuterWaitingDownload::onTouchPanel(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  hide();
  // Reported for a click only; a close on completion goes straight to hide() and sends no such
  // figure.
  ReportWaitStatistic(kStatisticClosed);
}

void CRecipientOuterWaitingDownload::hide() {
  if (m_pPanel) m_pPanel->setVisible(false);
  closePanel();
}

void CRecipientOuterWaitingDownload::closePanel() {
  // Stopped before the panel goes, so that the layout's timeline does not go on driving removed
  // widgets.
  cocos2d::extension::ActionManager::shareManager()->stopActionsByFile(kLayout);
  if (!m_pPanel) return;
  removeFullScreenWidget(m_pPanel);
  // Detaching may drop the last reference, so the pointer is cleared at once. A second call, such
  // as onExit after hide(), then returns early.
  m_pPanel->removeFromParent();
  m_pPanel = nullptr;
}

}  // namespace NDisplay
