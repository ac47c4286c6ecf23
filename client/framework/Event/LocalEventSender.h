// The owner through which a local-event handler raises events to its surroundings (a logic-unit
// manager, a scene).
#pragma once

#include <string>

#include "framework/Event/Param/LMEventParam.h"

namespace LMFramework {

class ILocalEventSender {
public:
  virtual ~ILocalEventSender() = default;
  // Raise a local event on behalf of a handler.
  virtual void sendLocalEvent(int nEventID, LMEventParam* pParam) = 0;
  // Send a window/server event to the handler of that name.
  virtual void sendGlobalEvent(int nType, int nEventID, LMEventParam* pParam, const std::string& strTarget) = 0;
};

}  // namespace LMFramework
