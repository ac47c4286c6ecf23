// The smallest automation object (reference count, identity, no type information) and the
// browser-event sink built on it, which takes every browser event and acts on none.
#pragma once

#include <atomic>

#include "platform/Web/Automation.h"

class LMSimpleDispatch : public IDispatch {
public:
  // With one reference, the creator's.
  LMSimpleDispatch() = default;
  LMSimpleDispatch(const LMSimpleDispatch&) = delete;
  LMSimpleDispatch& operator=(const LMSimpleDispatch&) = delete;

  HRESULT QueryInterface(const IID& riid, void** ppv) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT GetTypeInfoCount(unsigned*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(unsigned, LCID, void**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(const IID&, const char16_t* const*, unsigned, LCID, DISPID*) override { return E_NOTIMPL; }

protected:
  virtual ~LMSimpleDispatch() = default;

private:
  std::atomic<ULONG> m_refs{1};
};

// The browser's event sink: navigation and the other browser events are not observed.
class WebBrowserEventListener final : public LMSimpleDispatch {
public:
  HRESULT Invoke(DISPID, const IID&, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, unsigned*) override { return S_OK; }
};
