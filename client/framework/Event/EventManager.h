// The local event bus: joins the game logic and the UI inside the process, on the main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <vector>

#include "framework/Event/Param/LMEventParam.h"

class IDelegate;

// Subscribers of an event id are called in ascending handler key. SendEvent delivers at once;
// PostEvent delivers at once on an idle bus, and during a delivery queues a copy (Clone) that
// is delivered right after the event being delivered, in posting order, ahead of what was
// queued before (depth first). Subscriptions changed for an id while that id is being
// delivered take effect when its delivery ends. Id 0 is no event.
//
// Deliveries nest (a subscriber may send): the bus keeps the ids being delivered as a stack,
// so every deferred change is applied to the id it was asked for, when the outermost delivery
// of that id ends; only the outermost delivery drains the queue, so each queued copy is
// delivered and deleted once. No lock: main thread only (cross-thread events go through
// LMFramework::LMEventManager).
class CEventManager {
public:
  // The one bus, created on first use and never destroyed.
  static CEventManager* GetInstancePtr();

  CEventManager();
  CEventManager(const CEventManager&) = delete;
  CEventManager& operator=(const CEventManager&) = delete;
  virtual ~CEventManager();

  // Stores pDelegate under (nEventID, nHandlerID) and returns nHandlerID, deleting a delegate
  // stored there before. -1 for id 0 or a null delegate (not taken); 0 when nEventID is being
  // delivered (taken, applied when that delivery ends).
  virtual int RegisterEvent(int nEventID, int nHandlerID, IDelegate* pDelegate);
  // Removes and deletes the delegate under (nEventID, nHandlerID), and the id with its last
  // subscription. Deferred while nEventID is being delivered; nothing for id 0 or what is not
  // stored.
  virtual void UnRegisterEvent(int nHandlerID, int nEventID);

  // Delivers at once; the parameter stays the caller's.
  void SendEvent(int nEventID, LMFramework::LMEventParam* pParam);
  // The same as SendEvent.
  void DispatchEvent(int nEventID, LMFramework::LMEventParam* pParam);
  // Delivers at once when the bus is idle, else queues a Clone of the parameter (null for a
  // null parameter or a class without a copy). The caller keeps its parameter.
  void PostEvent(int nEventID, LMFramework::LMEventParam* pParam);

  // Inspection, for owners' checks and tests.
  bool HasEvent(int nEventID) const;
  size_t GetSubscriberCount(int nEventID) const;
  bool IsDelivering() const { return m_nDepth != 0; }
  // The id of the innermost delivery under way, 0 when idle.
  int GetCurrentEventID() const { return m_nDepth == 0 ? 0 : m_vecDelivering[m_nDepth - 1]; }
  size_t GetPendingCount() const { return m_listPending.size(); }

private:
  struct PendingEvent {
    int nEventID;
    std::unique_ptr<LMFramework::LMEventParam> pParam;
  };
  using DelegateMap = std::map<int, std::unique_ptr<IDelegate>>;

  bool isBeingDelivered(int nEventID) const;
  void rebuildIndex();
  void deferChange(int nEventID, int nHandlerID, IDelegate* pDelegate);
  bool hasDeferredRemoval(int nEventID, int nHandlerID) const;
  void deliver(int nEventID, LMFramework::LMEventParam* pParam);
  // deliver's way for several subscribers or with changes waiting.
  void deliverAll(int nEventID, LMFramework::LMEventParam* pParam);
  // What follows a delivery: the changes deferred for the id, then the queue.
  void finishDelivery(int nEventID);
  void applyDeferred(int nEventID);
  void drainPending();

  std::map<int, DelegateMap> m_mapEvents;
  // Ids being delivered, innermost last (an id nested in itself stands there more than once).
  // The first m_nDepth entries; the vector keeps its size, so a delivery writes its id in place
  // and puts the depth back afterwards, with no allocation and no reading back.
  std::vector<int> m_vecDelivering;
  size_t m_nDepth = 0;
  // An open-addressing index of m_mapEvents (id 0 marks a free slot), rebuilt when an id comes
  // or goes: a delivery looks its id up in a step or two instead of walking the tree. An id
  // with one subscriber has its delegate in its slot, so that delivery reads nothing else.
  struct IndexSlot {
    int nEventID;
    IDelegate* pLone;  // the one subscriber's delegate; null with more than one
    int (*pfnLone)(IDelegate*, int, LMFramework::LMEventParam*);  // pLone's invoker (IDelegate::invoker)
    DelegateMap* pDelegates;
  };
  // The index slot of an id, or null.
  const IndexSlot* findSlot(int nEventID) const;
  // Sets pLone of the id's slot after its subscriptions changed.
  void refreshLone(int nEventID);
  std::vector<IndexSlot> m_vecIndex;
  int m_nIndexShift = 32;
  uint32_t m_nIndexMask = 0;
  // Per id being delivered: handler key -> new delegate, or null for an unsubscription.
  std::map<int, DelegateMap> m_mapDeferred;
  std::list<PendingEvent> m_listPending;
  size_t m_nInsertPos;
  bool m_bDraining;
};
