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

  // What call does, as a plain function of the delegate: the bus keeps it beside a lone
  // subscriber's delegate and calls it without the virtual call's look-ups.
  using Invoker = int (*)(IDelegate* pDelegate, int nEventID, LMFramework::LMEventParam* pParam);
  Invoker invoker() const { return m_pfnInvoke; }

protected:
  // A class whose call is final may give its own, calling it directly.
  void setInvoker(Invoker pfnInvoke) { m_pfnInvoke = pfnInvoke; }

private:
  static int CallVirtual(IDelegate* pDelegate, int nEventID, LMFramework::LMEventParam* pParam) {
    return pDelegate->call(nEventID, pParam);
  }
  Invoker m_pfnInvoke = &CallVirtual;
};

// A member function of T taking (event id, parameter); what it returns is ignored, so
// handlers may return void, int or bool.
template <class T, class R = void>
class CDelegate : public IDelegate {
public:
  using Handler = R (T::*)(int, LMFramework::LMEventParam*);

  CDelegate(T* pObject, Handler pfnHandler) : m_pObject(pObject), m_pfnHandler(pfnHandler) { setInvoker(&Invoke); }

  // -1 when there is no object or no member function, else calls it and returns 0.
  int call(int nEventID, LMFramework::LMEventParam* pParam) final { return Invoke(this, nEventID, pParam); }

private:
  static int Invoke(IDelegate* pDelegate, int nEventID, LMFramework::LMEventParam* pParam) {
    const CDelegate* self = static_cast<const CDelegate*>(pDelegate);
    T* const object = self->m_pObject;
    const Handler handler = self->m_pfnHandler;
    if (object == nullptr || handler == nullptr) return -1;
    (object->*handler)(nEventID, pParam);
    return 0;
  }

  T* m_pObject;
  Handler m_pfnHandler;
};
