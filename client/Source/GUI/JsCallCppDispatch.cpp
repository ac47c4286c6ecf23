// Name look-up, argument conversion and the reference count of the page's script object.
#include "Source/GUI/JsCallCppDispatch.h"

#include <cwctype>

#include "sdk/Log/LMLog.h"

namespace {

// Case-insensitive comparison of a registered name, widened byte by byte, with the page's name.
bool sameName(const std::string& entry, const char16_t* name) {
  size_t i = 0;
  for (; i < entry.size(); ++i) {
    if (name[i] == 0) return false;
    const auto a = static_cast<wint_t>(static_cast<unsigned char>(entry[i]));
    const auto b = static_cast<wint_t>(name[i]);
    if (std::towlower(a) != std::towlower(b)) return false;
  }
  return name[i] == 0;
}

void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::string JsCallCppDispatch::toUtf8(const std::u16string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    appendUtf8(out, cp);
  }
  return out;
}

void JsCallCppDispatch::addFunction(const std::string& name, JsFunction function) {
  m_functions.push_back({name, std::move(function)});
}

HRESULT JsCallCppDispatch::QueryInterface(const IID& riid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IDocHostUIHandler ||
      riid == IID_IDocHostUIHandlerDispatch) {
    *ppv = static_cast<IDocHostUIHandlerDispatch*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

ULONG JsCallCppDispatch::AddRef() { return ++m_refs; }

ULONG JsCallCppDispatch::Release() {
  const ULONG left = --m_refs;
  if (left == 0) delete this;
  return left;
}

HRESULT JsCallCppDispatch::GetTypeInfoCount(unsigned*) { return E_NOTIMPL; }

HRESULT JsCallCppDispatch::GetTypeInfo(unsigned, LCID, void**) { return E_NOTIMPL; }

HRESULT JsCallCppDispatch::GetIDsOfNames(const IID&, const char16_t* const* rgszNames, unsigned cNames, LCID,
                                         DISPID* rgDispId) {
  if (!rgszNames || cNames == 0 || !rgszNames[0] || !rgDispId) return E_NOTIMPL;
  if (m_gate && !m_gate()) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "JsCallCppDispatch: call of %s refused, the page may not call the client",
           toUtf8(rgszNames[0]).c_str());
    return E_NOTIMPL;
  }
  for (size_t i = 0; i < m_functions.size(); ++i) {
    if (sameName(m_functions[i].name, rgszNames[0])) {
      rgDispId[0] = static_cast<DISPID>(i);
      return S_OK;
    }
  }
  return E_NOTIMPL;
}

HRESULT JsCallCppDispatch::Invoke(DISPID dispIdMember, const IID& riid, LCID, WORD, DISPPARAMS* pDispParams, VARIANT*,
                                  EXCEPINFO*, unsigned*) {
  if (riid != IID_NULL) return E_INVALIDARG;
  if (dispIdMember < 0 || static_cast<size_t>(dispIdMember) >= m_functions.size()) return S_FALSE;
  // The page is checked again: it may have moved on since the name was looked up.
  if (m_gate && !m_gate()) return S_FALSE;
  std::vector<std::string> args;
  if (pDispParams)
    for (const VARIANT& arg : pDispParams->rgvarg)
      if (arg.vt == VT_BSTR) args.push_back(toUtf8(arg.bstrVal));
  // A copy: the function may add entries to this table or let the view go.
  JsFunction function = m_functions[static_cast<size_t>(dispIdMember)].function;
  AddRef();
  if (function) function(std::move(args));
  Release();
  return S_OK;
}

HRESULT JsCallCppDispatch::ShowContextMenu(DWORD, DWORD, DWORD, IUnknown*, IDispatch*, HRESULT* dwRetVal) {
  if (dwRetVal) *dwRetVal = S_OK;
  return S_OK;
}

HRESULT JsCallCppDispatch::GetHostInfo(DWORD*, DWORD*) { return S_OK; }

HRESULT JsCallCppDispatch::GetExternal(IDispatch** ppDispatch) {
  if (!ppDispatch) return E_POINTER;
  *ppDispatch = this;
  AddRef();
  return S_OK;
}
