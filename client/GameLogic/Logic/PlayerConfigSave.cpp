// Saving a section of the per-player configuration.
#include "GameLogic/Logic/PlayerConfigSave.h"

#include "GameLogic/Control/GetBehavior.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"

namespace NLogic {

// Asks the saver, when there is one, to write its cache first, then dispatches the event in either
// case, so listeners run after the disk write was requested.
void savePlayerConfigModule(int type) {
  IPlayerConfigSaver* saver = nullptr;
  if (getBehavior(&saver)) saver->savePlayerConfigModule(type);
  LMFramework::LMEventParamBase param;
  param.nParam1 = type;
  CEventManager::GetInstancePtr()->DispatchEvent(kEvSavePlayerConfigModule, &param);
}

}  // namespace NLogic
