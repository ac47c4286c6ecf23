// One owner per layer for the layer's process-wide objects: a context makes them in a fixed
// order, stops the layer's workers, deletes the objects in reverse, and from its shut-down on
// the layer's gate refuses to make one again. The objects keep their own accessors; those ask
// the gate before making an object (TContextSlot does it for a class without a base).
#pragma once

#include <cstddef>
#include <mutex>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "sdk/ContextSlot.h"

namespace NOVA {

class CObjectContext;

// A layer's gate and the layer's objects, kept for the whole process (a late caller may come
// at exit). `objects` in their order of making: each one's constructor and destructor use only
// objects before it.
class CObjectGate {
public:
  CObjectGate(const char* layer, const ContextObject* objects, size_t count)
      : m_layer(layer), m_pObjects(objects), m_count(count) {}

  // False, the refusal logged once per class, while the layer's context shuts down and after
  // it has. Without a context, or while one runs, objects are made on first use.
  bool MayCreate(const std::type_info& type);
  size_t RefusedCount() const;
  // The context in force, or null.
  CObjectContext* Current() const;
  // The objects' names in their order of making, and those of them alive now.
  std::vector<std::string> Names() const;
  std::vector<std::string> Alive() const;

private:
  friend class CObjectContext;
  enum class EState { kOpen, kRunning, kStopping, kStopped };

  const char* m_layer;
  const ContextObject* m_pObjects;
  size_t m_count;
  mutable std::mutex m_mutex;  // guards the members below
  EState m_state = EState::kOpen;
  CObjectContext* m_pCurrent = nullptr;
  std::set<std::string> m_refusedNames;
  size_t m_refusedCount = 0;
};

class CObjectContext {
public:
  // Owns the gate's objects. `stopWorkers` (may be null) runs first at Stop, while every object
  // is there. At most one context per gate exists at a time; a second one is inert and its
  // Start fails.
  explicit CObjectContext(CObjectGate& gate, void (*stopWorkers)() = nullptr);
  // Stops the context when it runs; afterwards objects are made on first use again.
  virtual ~CObjectContext();
  CObjectContext(const CObjectContext&) = delete;
  CObjectContext& operator=(const CObjectContext&) = delete;

  // Deletes what was made before (outside a context, or by an earlier run), then makes every
  // object in order. False when this context is inert or already running.
  bool Start();
  // Stops the workers (their threads joined), then deletes the objects in reverse order. From
  // its start on the gate refuses to make an object, until the next Start or the context's end.
  // Does nothing while the context does not run.
  void Stop();
  bool IsRunning() const;

private:
  void DestroyAll();
  void SetState(CObjectGate::EState state);

  CObjectGate& m_gate;
  void (*m_fnStopWorkers)();
  bool m_bOwner = false;  // false for an inert second context
};

}  // namespace NOVA
