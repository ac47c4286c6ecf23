// The window's managers: the resize manager and the dialog manager.
#pragma once

#include "framework/Event/LMEventHandle.h"

class IAppWindowManagers {
public:
  virtual void ensureResizeManager() = 0;
  virtual LMFramework::LMEventHandle getDialogManagerHandle() = 0;

protected:
  ~IAppWindowManagers() = default;
};
