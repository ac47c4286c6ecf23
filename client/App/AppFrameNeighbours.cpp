// The program's frame neighbours.
#include "App/AppFrameNeighbours.h"

#include "GameLogic/NOVA/NovaEventHandler.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "Source/Audio/GameSound.h"

std::unique_ptr<LMFramework::IGameServiceFacade> CAppFrameNeighbours::createGameService() {
  // The service makes its SDK event handler in its set-up.
  NovaEventHandler::Install();
  return std::make_unique<NovaGameService>();
}

void CAppFrameNeighbours::updateGameSound() { getGameSound().update(); }
