// Interface ids, the page-call helper and the UTF-8 reader of the automation types.
#include "platform/Web/Automation.h"

#include <cstring>

const IID IID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IDocHostUIHandler = {0xbd3f23c0, 0xd43e, 0x11cf, {0x89, 0x3b, 0x00, 0xaa, 0x00, 0xbd, 0xce, 0x1a}};
const IID IID_IDocHostUIHandlerDispatch = {
    0x425b5af0, 0x65f1, 0x11d1, {0x96, 0x11, 0x00, 0x00, 0xf8, 0x1e, 0x0d, 0x0d}};

bool operator==(const IID& a, const IID& b) {
  return a.data1 == b.data1 && a.data2 == b.data2 && a.data3 == b.data3 &&
         std::memcmp(a.data4, b.data4, sizeof a.data4) == 0;
}

namespace lm {

HRESULT CallExternalMethod(IDispatch* external, const std::u16string& method, const std::vector<VARIANT>& scriptArgs) {
  if (!external) return E_POINTER;
  // Names are handed over as terminated strings: one with a NUL inside would be looked up as
  // its first part, which is not the name the page called.
  if (method.find(u'\0') != std::u16string::npos) return E_NOTIMPL;
  const char16_t* names[1] = {method.c_str()};
  DISPID id = -1;
  HRESULT hr = external->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
  if (hr != S_OK) return hr;
  DISPPARAMS params;
  params.rgvarg.assign(scriptArgs.rbegin(), scriptArgs.rend());
  VARIANT result;
  EXCEPINFO exception;
  unsigned argError = 0;
  return external->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, &result, &exception, &argError);
}

std::u16string Utf8ToUtf16(const std::string& text) {
  std::u16string out;
  out.reserve(text.size());
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char c = p[i];
    int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1Fu) : extra == 2 ? (c & 0x0Fu) : (c & 0x07u);
    bool ok = extra >= 0 && i + static_cast<size_t>(extra) < n;
    for (int k = 1; ok && k <= extra; ++k) {
      if ((p[i + k] & 0xC0) != 0x80)
        ok = false;
      else
        cp = (cp << 6) | (p[i + k] & 0x3Fu);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    static const uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (ok && (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    if (!ok) {
      out.push_back(u'\uFFFD');
      ++i;
      continue;
    }
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

}  // namespace lm
