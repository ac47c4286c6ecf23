// The one owner of the SDK's process-wide objects (the NOVASingleton classes). Start makes them
// in a fixed order; Stop joins the worker threads and deletes them in reverse. The objects stay
// reachable through their GetInstance, which after Stop refuses to make them again.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace NOVA {

class CSdkContext {
public:
  // At most one context exists at a time; a second one is inert (logged) and its Start fails.
  CSdkContext();
  // Stops the context when it runs. Afterwards, as in a program that never made a context,
  // the objects are made on first use again.
  ~CSdkContext();
  CSdkContext(const CSdkContext&) = delete;
  CSdkContext& operator=(const CSdkContext&) = delete;

  // Deletes what was made before (outside a context, or by an earlier run), then makes every
  // object in the fixed order. False when this context is inert or already running.
  bool Start();
  // Stops the workers (report service, HTTP clients, name cache, downloads, then the logger's
  // writer), every thread joined; then deletes the objects in reverse order. From its start on
  // GetInstance refuses to make an object, until the next Start or the context's end. Does
  // nothing while the context does not run.
  void Stop();

  bool IsRunning() const;
  // The context in force, or null.
  static CSdkContext* Current();

  // The classes in their order of making, and those of them alive now.
  static std::vector<std::string> ObjectNames();
  static std::vector<std::string> AliveObjects();
  // Objects refused since the process started (late callers after a shut-down).
  static size_t RefusedCount();

private:
  static void DestroyAll();

  bool m_bOwner = false;  // false for an inert second context
};

}  // namespace NOVA
