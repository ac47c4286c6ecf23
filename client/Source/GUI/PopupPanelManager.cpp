// The popup queue.
#include "Source/GUI/PopupPanelManager.h"

#include <algorithm>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "Source/GUI/PopupPanel.h"
#include "Source/GUI/ToolkitContext.h"
#include "Source/GUI/ToolkitServices.h"
#include "engine/ui/TouchGroup.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"

namespace {

// Panels that are UI layers are held by reference; recipients are kept by their owners.
template <class Panel>
void retainLayer(Panel* panel) {
  // The cast gives null for a panel that is not a UI layer, so nothing is retained for it;
  // releaseLayer makes the same test, which keeps the two calls paired.
  if (auto* layer = dynamic_cast<cocos2d::ui::TouchGroup*>(panel)) layer->retain();
}

template <class Panel>
void releaseLayer(Panel* panel) {
  if (auto* layer = dynamic_cast<cocos2d::ui::TouchGroup*>(panel)) layer->release();
}

// Removes the first match only and keeps the order of the rest. The result tells the caller
// whether the list held the item, and so whether there is a reference to let go.
template <class T>
bool eraseFirst(std::vector<T*>& list, T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

template <class T>
bool holds(const std::vector<T*>& list, const T* item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

bool inList(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

LMPopupPanelManager* LMPopupPanelManager::getInstance() { return ToolkitSlot<LMPopupPanelManager>::Get(); }

LMPopupPanelManager* LMPopupPanelManager::peekInstance() { return ToolkitSlot<LMPopupPanelManager>::Peek(); }

LMPopupPanelManager::LMPopupPanelManager() : LMFramework::LMEventHandler(true) {}

// Each round reads the front of the list afresh, so a removeUI or a destructor that changes the
// list leaves no stale iterator behind.
LMPopupPanelManager::~LMPopupPanelManager() {
  // Each panel leaves its list before it is let go: its destructor asks the lists again.
  for (std::vector<LMPopupPanelBase*>* list : {&m_queue, &m_release}) {
    while (!list->empty()) {
      LMPopupPanelBase* panel = list->front();
      list->erase(list->begin());
      panel->removeUI();
      releaseLayer(panel);
    }
  }
  // The slot is cleared before the release for the same reason: forgetPanel may run from inside
  // it.
  if (LMPopupPanelBase* showing = m_pShowing) {
    m_pShowing = nullptr;
    showing->removeUI();
    releaseLayer(showing);
  }
  while (!m_normals.empty()) {
    LMPopupPanelNormal* panel = m_normals.front();
    m_normals.erase(m_normals.begin());
    panel->removeUI();
    releaseLayer(panel);
  }
}

// Any single blocker refuses and logs the whole state; a scene missing from m_showScenes refuses
// without a log. With no data manager, replay and newbie count as false. Open normal panels are
// not tested here but in getNextPanelByPriority.
bool LMPopupPanelManager::isCanShow() {
  LMDataManager* data = LMDataManager::GetInstancePtr();
  const bool replay = data && data->getInGameUserData() && data->getInGameUserData()->m_bIsReplay;
  const std::string scene = ToolkitServices::currentSceneName();
  const bool inGame = scene == "LMGameScene";
  const bool loading = ToolkitServices::loadingShowing();
  const bool newbie = data && data->m_bIsNewbie;
  if (m_pShowing || m_nWaitReq > 0 || m_bPause || replay || inGame || loading || newbie) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "LMPopupPanelManager::isCanShow() false");
    LM_LOG(NOVA::LOG_EVENT, "GAME", "m_pPanelShowing = %s", m_pShowing ? m_pShowing->getDialogName() : "NULL");
    LM_LOG(NOVA::LOG_EVENT, "GAME",
           "m_nWaitReq = %d,m_bPause = %d,bIsReplay = %d,bIsSceneInGame = %d,bIsLoading = %d,bIsNewbie = %d",
           m_nWaitReq, m_bPause ? 1 : 0, replay ? 1 : 0, inGame ? 1 : 0, loading ? 1 : 0, newbie ? 1 : 0);
    return false;
  }
  return inList(m_showScenes, scene);
}

void LMPopupPanelManager::tryShow() {
  if (isCanShow()) showNext();
}

// The slot is filled before onShow runs, so a panel that another one queues from inside its onShow
// finds the slot busy and waits its turn.
void LMPopupPanelManager::showNext() {
  LMPopupPanelBase* panel = getNextPanelByPriority();
  if (!panel) return;
  // The queue's reference passes to the showing slot.
  m_pShowing = panel;
  panel->onShow();
  NLogic::IClientStatistic* statistic = nullptr;
  if (getBehavior(&statistic)) statistic->oWrenClientStatistic(10000, 10010);
  eraseFirst(m_queue, panel);
}

// Picks without removing; showNext takes the panel out of the queue. An open normal panel gives
// null and leaves the queue as it is. The strict comparison keeps the earliest of equals: with
// priorities 3, 5, 5 the first 5 wins.
LMPopupPanelBase* LMPopupPanelManager::getNextPanelByPriority() {
  if (!m_normals.empty()) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "%s, now has popnormal panel count = %d",
           "LMPopupPanelManager::getNextPanelByPriority", static_cast<int>(m_normals.size()));
    for (size_t i = 0; i < m_normals.size(); ++i)
      LM_LOG(NOVA::LOG_EVENT, "GAME", "%s, nIndex = %d, %s", "LMPopupPanelManager::getNextPanelByPriority",
             static_cast<int>(i), m_normals[i]->getDialogName());
    return nullptr;
  }
  LMPopupPanelBase* best = nullptr;
  for (LMPopupPanelBase* panel : m_queue)
    if (!best || panel->getPriority() > best->getPriority()) best = panel;
  return best;
}

// Exact match, the earliest one queued. The showing panel is normally not found, as it has left
// the queue.
LMPopupPanelBase* LMPopupPanelManager::getPanelByPriority(int nPriority) const {
  for (LMPopupPanelBase* panel : m_queue)
    if (panel->getPriority() == nPriority) return panel;
  return nullptr;
}

// Asking again moves a queued panel to the back: with A and B both at priority 5, adding A again
// gives B, A, and B shows first. The showing panel is ignored, so it cannot wait behind itself.
void LMPopupPanelManager::addPanel(LMPopupPanelBase* pPanel) {
  if (!pPanel || pPanel == m_pShowing) return;
  // The old entry goes together with its reference, so a panel stands in the queue once and is
  // retained once.
  if (eraseFirst(m_queue, pPanel)) releaseLayer(pPanel);
  retainLayer(pPanel);
  m_queue.push_back(pPanel);
  tryShow();
}

// The panel leaves the list before removeUI, so a nested close that drains again cannot handle it
// twice.
void LMPopupPanelManager::drainRelease() {
  while (!m_release.empty()) {
    LMPopupPanelBase* panel = m_release.front();
    m_release.erase(m_release.begin());
    panel->removeUI();
    releaseLayer(panel);
  }
}

// Closing the showing panel frees the slot and tries the next one. A queued panel is dropped
// without having been shown, and nothing new is tried because no slot came free. Either way the
// drain also lets go of panels parked by onSceneExit.
void LMPopupPanelManager::onPanelClosed(LMPopupPanelBase* pPanel) {
  if (!pPanel) return;
  if (pPanel == m_pShowing) {
    m_release.push_back(m_pShowing);
    // Must be null before tryShow, since isCanShow refuses while the slot is taken.
    m_pShowing = nullptr;
    drainRelease();
    tryShow();
    return;
  }
  if (eraseFirst(m_queue, pPanel)) m_release.push_back(pPanel);
  drainRelease();
}

// Shows without asking isCanShow. A panel already open is neither retained nor shown a second
// time.
void LMPopupPanelManager::addNormalPanel(LMPopupPanelNormal* pPanel) {
  if (pPanel && !holds(m_normals, pPanel)) {
    retainLayer(pPanel);
    m_normals.push_back(pPanel);
    pPanel->onShow();
  }
  m_bRetry = true;
}

// The next queued panel is not shown from inside this call; the flag leaves that to the next
// update.
void LMPopupPanelManager::onNormalPanelClosed(LMPopupPanelNormal* pPanel) {
  if (pPanel && eraseFirst(m_normals, pPanel)) releaseLayer(pPanel);
  m_bRetry = true;
}

void LMPopupPanelManager::requestWait() {
  LM_LOG(NOVA::LOG_EVENT, "GAME", "%s m_nWaitReqs:%d", "LMPopupPanelManager::requestWait", m_nWaitReq);
  ++m_nWaitReq;
}

// Waits are counted: after two requestWait calls the first call here goes from 2 to 1 and shows
// nothing, the second reaches 0 and tries. A surplus call stays at 0, so a later requestWait still
// blocks.
void LMPopupPanelManager::requestGoingOn() {
  LM_LOG(NOVA::LOG_EVENT, "GAME", "%s m_nWaitReqs:%d", "LMPopupPanelManager::requestGoingOn", m_nWaitReq);
  if (--m_nWaitReq < 0) m_nWaitReq = 0;
  if (m_nWaitReq == 0) tryShow();
}

// The wait count is left alone, so an outstanding requestWait still blocks.
void LMPopupPanelManager::resume() {
  m_bPause = false;
  tryShow();
}

// The queue is emptied before the releases, because a panel destroyed by one calls forgetPanel,
// which would otherwise change the vector being walked. No removeUI is called, and the showing
// panel stays.
void LMPopupPanelManager::clearQueue() {
  std::vector<LMPopupPanelBase*> queue;
  queue.swap(m_queue);
  for (LMPopupPanelBase* panel : queue) releaseLayer(panel);
}

// In a scene that is in neither list, the showing panel gives up the slot and is parked in
// m_release; its removeUI waits for the next onPanelClosed or the manager's destruction.
void LMPopupPanelManager::onSceneExit() {
  if (!m_pShowing) return;
  const std::string scene = ToolkitServices::currentSceneName();
  if (inList(m_showScenes, scene) || inList(m_keepScenes, scene)) return;
  m_release.push_back(m_pShowing);
  m_pShowing = nullptr;
}

void LMPopupPanelManager::update(float dt) {
  (void)dt;
  if (!m_bRetry) return;
  // Cleared first, so a normal panel opened or closed during tryShow can ask for another try. A
  // refused try is not repeated each frame; it waits for the next trigger.
  m_bRetry = false;
  tryShow();
}

bool LMPopupPanelManager::EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                                    LMFramework::LMEventHandle sender) {
  if (nType == LM_EV_TP_CLIENT_INNER && nEventID == LM_EV_UI_MSG_SCENE_SHOW) {
    tryShow();
    return true;
  }
  return LMFramework::LMEventHandler::EventProc(nType, nEventID, pParam, sender);
}

void LMPopupPanelManager::forgetPanel(LMPopupPanelBase* pPanel) {
  // Its references are gone with it: nothing to release.
  while (eraseFirst(m_queue, pPanel)) {
  }
  while (eraseFirst(m_release, pPanel)) {
  }
  // Without this, isCanShow would ask a destroyed panel for its name. The next panel is not tried
  // here, so it waits for another trigger.
  if (m_pShowing == pPanel) m_pShowing = nullptr;
}

void LMPopupPanelManager::forgetNormalPanel(LMPopupPanelNormal* pPanel) {
  while (eraseFirst(m_normals, pPanel)) {
  }
}
