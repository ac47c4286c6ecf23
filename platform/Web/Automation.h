// The automation types through which page script reaches the client: result codes, interface
// ids, strings (UTF-16), variants and argument arrays, and the three interfaces the client's
// script object implements. Our own small definitions of the browser-hosting conventions, so
// the web view and every web host (headless or real) speak the same calls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using HRESULT = int32_t;
using DISPID = int32_t;
using LCID = uint32_t;
using ULONG = uint32_t;
using DWORD = uint32_t;
using WORD = uint16_t;
using BSTR = std::u16string;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);

struct IID {
  uint32_t data1;
  uint16_t data2;
  uint16_t data3;
  uint8_t data4[8];
};
bool operator==(const IID& a, const IID& b);
inline bool operator!=(const IID& a, const IID& b) { return !(a == b); }

extern const IID IID_NULL;
extern const IID IID_IUnknown;
extern const IID IID_IDispatch;
extern const IID IID_IDocHostUIHandler;
extern const IID IID_IDocHostUIHandlerDispatch;

// Call kinds of Invoke.
constexpr WORD DISPATCH_METHOD = 1;
constexpr WORD DISPATCH_PROPERTYGET = 2;

enum VARTYPE : uint16_t { VT_EMPTY = 0, VT_I4 = 3, VT_R8 = 5, VT_BSTR = 8, VT_DISPATCH = 9, VT_BOOL = 11 };

struct VARIANT {
  VARTYPE vt = VT_EMPTY;
  int32_t lVal = 0;
  double dblVal = 0;
  BSTR bstrVal;
  static VARIANT String(BSTR text) {
    VARIANT v;
    v.vt = VT_BSTR;
    v.bstrVal = std::move(text);
    return v;
  }
  static VARIANT Int(int32_t value) {
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = value;
    return v;
  }
};

// The arguments of a call in the automation order: the script's last argument first.
struct DISPPARAMS {
  std::vector<VARIANT> rgvarg;
};

struct EXCEPINFO {
  BSTR description;
};

class IUnknown {
public:
  virtual HRESULT QueryInterface(const IID& riid, void** ppv) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

protected:
  ~IUnknown() = default;
};

class IDispatch : public IUnknown {
public:
  virtual HRESULT GetTypeInfoCount(unsigned* pctinfo) = 0;
  virtual HRESULT GetTypeInfo(unsigned iTInfo, LCID lcid, void** ppTInfo) = 0;
  // Only the first of `cNames` names is looked up by the client's objects.
  virtual HRESULT GetIDsOfNames(const IID& riid, const char16_t* const* rgszNames, unsigned cNames, LCID lcid,
                                DISPID* rgDispId) = 0;
  virtual HRESULT Invoke(DISPID dispIdMember, const IID& riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
                         VARIANT* pVarResult, EXCEPINFO* pExcepInfo, unsigned* puArgErr) = 0;

protected:
  ~IDispatch() = default;
};

// The document host's UI handler, in its dispatch form: the page's context menu, host flags,
// key translation and the external object that page script calls.
class IDocHostUIHandlerDispatch : public IDispatch {
public:
  virtual HRESULT ShowContextMenu(DWORD dwID, DWORD x, DWORD y, IUnknown* pcmdtReserved, IDispatch* pdispReserved,
                                  HRESULT* dwRetVal) = 0;
  virtual HRESULT GetHostInfo(DWORD* pdwFlags, DWORD* pdwDoubleClick) = 0;
  virtual HRESULT ShowUI(DWORD dwID, IUnknown* pActiveObject, IUnknown* pCommandTarget, IUnknown* pFrame,
                         IUnknown* pDoc, HRESULT* dwRetVal) = 0;
  virtual HRESULT HideUI() = 0;
  virtual HRESULT UpdateUI() = 0;
  virtual HRESULT EnableModeless(bool fEnable) = 0;
  virtual HRESULT OnDocWindowActivate(bool fActivate) = 0;
  virtual HRESULT OnFrameWindowActivate(bool fActivate) = 0;
  virtual HRESULT ResizeBorder(long left, long top, long right, long bottom, IUnknown* pUIWindow,
                               bool fFrameWindow) = 0;
  virtual HRESULT TranslateAccelerator(void* hWnd, DWORD nMessage, uintptr_t wParam, intptr_t lParam,
                                       const BSTR& bstrGuidCmdGroup, DWORD nCmdID, HRESULT* dwRetVal) = 0;
  virtual HRESULT GetOptionKeyPath(BSTR* pbstrKey, DWORD dw) = 0;
  virtual HRESULT GetDropTarget(IUnknown* pDropTarget, IUnknown** ppDropTarget) = 0;
  virtual HRESULT GetExternal(IDispatch** ppDispatch) = 0;
  virtual HRESULT TranslateUrl(DWORD dwTranslate, const BSTR& bstrURLIn, BSTR* pbstrURLOut) = 0;
  virtual HRESULT FilterDataObject(IUnknown* pDO, IUnknown** ppDORet) = 0;

protected:
  ~IDocHostUIHandlerDispatch() = default;
};

namespace lm {

// What a page does when its script calls `external.<method>(args...)`: the name is looked up
// (GetIDsOfNames), then the method is invoked with the arguments in the automation order.
// The look-up's failure is the call's result (E_NOTIMPL for a name holding a NUL, which no
// function has); the call's otherwise.
HRESULT CallExternalMethod(IDispatch* external, const std::u16string& method, const std::vector<VARIANT>& scriptArgs);

// UTF-8 to UTF-16 (a byte that starts no valid sequence becomes U+FFFD), for hosts whose
// pages hand over UTF-8.
std::u16string Utf8ToUtf16(const std::string& text);

}  // namespace lm
