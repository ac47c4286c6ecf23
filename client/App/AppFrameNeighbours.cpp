// The program's frame neighbours.
#include "App/AppFrameNeighbours.h"

#include "GameLogic/NOVA/NovaGameService.h"

std::unique_ptr<LMFramework::IGameServiceFacade> CAppFrameNeighbours::createGameService() {
  return std::make_unique<NovaGameService>();
}
