// The frame dispatcher.
#include "framework/Frame/LMFrameDispatcher.h"

#include "framework/Event/LMEventManager.h"
#include "framework/Frame/FrameNeighbours.h"
#include "framework/Frame/GameServiceFacade.h"
#include "framework/Frame/LMUIEventCenter.h"
#include "platform/ComponentManager.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/Log/LMLog.h"

// Builds, drives and tears down the event manager, the UI event centre and the game-service
// facade. The neighbours are optional: without them no facade is made, and update still dispatches
// queued events and ticks the components. They are held by raw pointer, so they must stay valid
// while update runs.
LMFrameDispatcher::LMFrameDispatcher(LMFramework::IFrameNeighbours* pNeighbours) : m_pNeighbours(pNeighbours) {
  m_pEventManager = std::make_unique<LMFramework::LMEventManager>();
  m_pUIEventCenter = std::make_unique<LMFramework::LMUIEventCenter>(pNeighbours);
  if (m_pNeighbours) m_pGameService = m_pNeighbours->createGameService();
  if (m_pGameService) m_pGameService->setup();
  LM_LOG(NOVA::LOG_EVENT, "Logger", "******************** Begin Log %s *******************",
         NOVA::LMDeviceInfo::GetInstance()->GetClientVersion().c_str());
}

LMFrameDispatcher::~LMFrameDispatcher() {
  // The explicit resets fix the order; left to the members' own destruction, the facade would go
  // first, as it is declared last.
  m_pUIEventCenter.reset();
  m_pEventManager.reset();
  if (m_pGameService) m_pGameService->shutdown();
  m_pGameService.reset();
}

void LMFrameDispatcher::update(float dt) {
  // Events already queued are delivered before the scene, count-downs and panels update in this
  // frame.
  m_pEventManager->DispatchQueuedEvents();
  if (m_pNeighbours) m_pNeighbours->updateGameSound();
  lm_common::ComponentManager::GetInstance()->tick(static_cast<double>(dt));
  if (m_pNeighbours) {
    m_pNeighbours->updateCurrentScene(dt);
    m_pNeighbours->tickCountDowns(dt);
  }
  if (m_pGameService) m_pGameService->update();
  if (m_pNeighbours) m_pNeighbours->updatePopupPanels(dt);
}
