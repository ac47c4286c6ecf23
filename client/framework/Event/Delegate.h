// The callables of local-event subscriptions: one member function bound to its object.
#pragma once

#include "framework/Event/Param/LMEventParam.h"

// The callable of one subscription; the event bus owns it.
class IDelegate {
public:
  IDelegate() = default;
  IDelegate(const IDelegate&) = delete;
  IDelegate& operator=(const IDelegate&) = delete;
  virtual ~IDelegate() = default;

  virtual int call(int nEventID, LMFramework::LMEventParam* pParam) {
    (void)nEventID;
    (void)pParam;
    return 0;
  }
};

// A member function of T taking (event id, parameter); what it returns is ignored, so
// handlers may return void, int or bool.
template <class T, class R = void>
class CDelegate : public IDelegate {
public:
  using Handler = R (T::*)(int, LMFramework::LMEventParam*);

  CDelegate(T* pObject, Handler pfnHandler) : m_pObject(pObject), m_pfnHandler(pfnHandler) {}

  // -1 when there is no object or no member function, else calls it and returns 0.
  int call(int nEventID, LMFramework::LMEventParam* pParam) override {
    if (m_pObject == nullptr || m_pfnHandler == nullptr) return -1;
    (m_pObject->*m_pfnHandler)(nEventID, pParam);
    return 0;
  }

private:
  T* m_pObject;
  Handler m_pfnHandler;
};
