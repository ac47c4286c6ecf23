// The parts of the program that the application object starts, feeds and stops but that live in
// the layers above the game logic: scenes, sound and music, local settings, resources and
// downloads, the window's managers, the operations bridge and the script bindings. Those layers
// implement the narrow interfaces under Neighbours/; this aggregate gathers them for the
// application object, which decides when each is called.
#pragma once

#include "App/Neighbours/AppBindings.h"
#include "App/Neighbours/AppOperationsBridge.h"
#include "App/Neighbours/AppResources.h"
#include "App/Neighbours/AppScenes.h"
#include "App/Neighbours/AppSettings.h"
#include "App/Neighbours/AppSound.h"
#include "App/Neighbours/AppStatistics.h"
#include "App/Neighbours/AppWindowManagers.h"

class IAppNeighbours : public IAppScenes,
                       public IAppResources,
                       public IAppSound,
                       public IAppSettings,
                       public IAppWindowManagers,
                       public IAppStatistics,
                       public IAppOperationsBridge,
                       public IAppBindings {
public:
  virtual ~IAppNeighbours() = default;
};
