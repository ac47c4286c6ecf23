// The one owner of the SDK's process-wide objects (the NOVASingleton classes). Start makes them
// in a fixed order; Stop joins the worker threads and deletes them in reverse. The objects stay
// reachable through their GetInstance, which after Stop refuses to make them again.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "sdk/ObjectContext.h"

namespace NOVA {

// The SDK's gate, asked by NOVASingleton::GetInstance.
CObjectGate& SdkGate();

class CSdkContext : public CObjectContext {
public:
  // Stop first stops the workers: report service, HTTP clients, name cache, downloads, then
  // the logger's writer, every thread joined.
  CSdkContext();

  // The context in force, or null.
  static CSdkContext* Current() { return static_cast<CSdkContext*>(SdkGate().Current()); }
  // The classes in their order of making, and those of them alive now.
  static std::vector<std::string> ObjectNames() { return SdkGate().Names(); }
  static std::vector<std::string> AliveObjects() { return SdkGate().Alive(); }
  // Objects refused since the process started (late callers after a shut-down).
  static size_t RefusedCount() { return SdkGate().RefusedCount(); }
};

}  // namespace NOVA
