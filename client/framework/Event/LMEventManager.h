// The window/server event manager: typed events between named parts of the program, sent at
// once or queued for the next frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/Base/LMSingleton.h"
#include "framework/Event/LMEventHandle.h"
#include "framework/Event/Param/LMEventParam.h"
#include "sdk/Log/LMMutex.h"

namespace LMFramework {

class LMEventHandler;

// One instance, made and deleted by the frame dispatcher. Handlers, sends and the per-frame
// delivery run on the main thread; any thread may post (PostEventToHandler), which is how
// worker threads hand events to the main thread.
class LMEventManager : public LMSingleton<LMEventManager> {
public:
  static constexpr size_t kReservedSlots = 128;

  LMEventManager();
  // Forgets every handler and discards both queues undelivered (their copies are deleted).
  virtual ~LMEventManager();

  // Puts the handler into the lowest free slot (appending when none is free) and, for a
  // non-empty name, maps the name to it (replacing an earlier handler of that name).
  LMEventHandle RegisterHandler(LMEventHandler* pHandler, const std::string& strName);
  // Frees the handle's slot when it still holds that registration (true); independently drops
  // the name when it maps to that handler. False for (0, 0) and stale handles.
  bool UnRegisterHandler(const LMEventHandle& handle, const std::string& strName);
  // Drops every slot and name that hold the handler; its destructor calls this, so no name
  // ever maps to a destroyed handler.
  void ForgetHandler(const LMEventHandler* pHandler);
  // The named handler's own handle, or (0, 0) when the name is not registered.
  LMEventHandle GetHandlerByName(const std::string& strName);

  // Calls EventProc of the target now (or of every handler, in slot order, for the target
  // "all", returning true). False for (0, 0) and for a handle whose registration has gone.
  // The parameter stays the caller's.
  bool SendEventToHandler(int nType, int nEventID, LMEventParam* pParam, const LMEventHandle& target,
                          const LMEventHandle& sender);
  // Queues the event with a Clone of the parameter for the next DispatchQueuedEvents. False
  // only for (0, 0); a target that has gone by then is skipped and the copy deleted.
  bool PostEventToHandler(int nType, int nEventID, LMEventParam* pParam, const LMEventHandle& target,
                          const LMEventHandle& sender);
  // Delivers what was queued before this call; what handlers post meanwhile waits for the
  // next call. False when nothing was queued.
  bool DispatchQueuedEvents();

  // Inspection, for owners' checks and tests.
  size_t GetSlotCount() const { return m_vecHandlers.size(); }
  size_t GetQueuedCount();

private:
  struct QueuedEvent {
    int nType;
    int nEventID;
    std::unique_ptr<LMEventParam> pParam;
    LMEventHandle target;
    LMEventHandle sender;
  };

  // The handler that still holds the registration the handle names, or null.
  LMEventHandler* findTarget(const LMEventHandle& handle) const;
  void deliver(int nType, int nEventID, LMEventParam* pParam, const LMEventHandle& target, const LMEventHandle& sender);

  std::vector<LMEventHandler*> m_vecHandlers;
  std::vector<uint32_t> m_vecSerials;  // the registration held by each slot
  std::map<std::string, LMEventHandler*> m_mapNames;
  std::list<QueuedEvent> m_listQueue;  // entries wait here for the next frame
  NOVA::LMMutex m_mutex;               // recursive: a handler may send, register or post again
};

}  // namespace LMFramework
