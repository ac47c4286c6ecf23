// The script object a web view installs as its page's external object: page script calls
// external.<name>(...) and the client function registered under that name (any letter case)
// runs with the call's string arguments, in the automation order (the script's last argument
// first), as UTF-8. Nothing is returned to the page.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "platform/Web/Automation.h"

class JsCallCppDispatch final : public IDocHostUIHandlerDispatch {
public:
  using JsFunction = std::function<void(std::vector<std::string>)>;
  // Whether page calls may reach the functions now (the owner's check of the page); a call
  // refused by it is answered as an unknown name and logged.
  using CallGate = std::function<bool()>;

  // With one reference, the creator's.
  JsCallCppDispatch() = default;
  JsCallCppDispatch(const JsCallCppDispatch&) = delete;
  JsCallCppDispatch& operator=(const JsCallCppDispatch&) = delete;

  // Appends an entry; an existing name is not checked (the first of equal names wins).
  void addFunction(const std::string& name, JsFunction function);
  void setCallGate(CallGate gate) { m_gate = std::move(gate); }
  size_t functionCount() const { return m_functions.size(); }

  // UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
  static std::string toUtf8(const std::u16string& text);

  HRESULT QueryInterface(const IID& riid, void** ppv) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT GetTypeInfoCount(unsigned* pctinfo) override;
  HRESULT GetTypeInfo(unsigned iTInfo, LCID lcid, void** ppTInfo) override;
  HRESULT GetIDsOfNames(const IID& riid, const char16_t* const* rgszNames, unsigned cNames, LCID lcid,
                        DISPID* rgDispId) override;
  HRESULT Invoke(DISPID dispIdMember, const IID& riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
                 VARIANT* pVarResult, EXCEPINFO* pExcepInfo, unsigned* puArgErr) override;

  HRESULT ShowContextMenu(DWORD dwID, DWORD x, DWORD y, IUnknown* pcmdtReserved, IDispatch* pdispReserved,
                          HRESULT* dwRetVal) override;
  HRESULT GetHostInfo(DWORD* pdwFlags, DWORD* pdwDoubleClick) override;
  HRESULT ShowUI(DWORD, IUnknown*, IUnknown*, IUnknown*, IUnknown*, HRESULT*) override { return E_NOTIMPL; }
  HRESULT HideUI() override { return E_NOTIMPL; }
  HRESULT UpdateUI() override { return E_NOTIMPL; }
  HRESULT EnableModeless(bool) override { return E_NOTIMPL; }
  HRESULT OnDocWindowActivate(bool) override { return E_NOTIMPL; }
  HRESULT OnFrameWindowActivate(bool) override { return E_NOTIMPL; }
  HRESULT ResizeBorder(long, long, long, long, IUnknown*, bool) override { return E_NOTIMPL; }
  HRESULT TranslateAccelerator(void*, DWORD, uintptr_t, intptr_t, const BSTR&, DWORD, HRESULT*) override {
    return E_NOTIMPL;
  }
  HRESULT GetOptionKeyPath(BSTR*, DWORD) override { return E_NOTIMPL; }
  HRESULT GetDropTarget(IUnknown*, IUnknown**) override { return E_NOTIMPL; }
  HRESULT GetExternal(IDispatch** ppDispatch) override;
  HRESULT TranslateUrl(DWORD, const BSTR&, BSTR*) override { return E_NOTIMPL; }
  HRESULT FilterDataObject(IUnknown*, IUnknown**) override { return E_NOTIMPL; }

private:
  ~JsCallCppDispatch() = default;

  struct Entry {
    std::string name;
    JsFunction function;
  };
  std::vector<Entry> m_functions;
  CallGate m_gate;
  std::atomic<ULONG> m_refs{1};
};
