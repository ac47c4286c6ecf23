// Page script calls the client with any method name and any arguments (the page is outside
// input): the input is read as a name and a list of arguments, each either a number or a
// UTF-16 string. A call reaches a function only when the name matches one without letter
// case; the function gets exactly the string arguments, last first, each valid UTF-8 that
// decodes back to the string's characters.
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "Source/GUI/JsCallCppDispatch.h"
#include "platform/Web/RecordingWebHost.h"

namespace {

// Little-endian UTF-16 units of a piece: a length byte, then that many units (cut at the end).
std::u16string readUnits(const uint8_t*& p, const uint8_t* end) {
  std::u16string out;
  if (p >= end) return out;
  size_t count = *p++;
  while (count-- > 0 && end - p >= 2) {
    out.push_back(static_cast<char16_t>(p[0] | (p[1] << 8)));
    p += 2;
  }
  return out;
}

// Strict UTF-8 decoding back to UTF-16; false for any malformed or non-shortest form.
bool decodeUtf8(const std::string& text, std::u16string* out) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  for (size_t i = 0; i < n;) {
    const unsigned char c = p[i];
    const int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= n) return false;
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    static const uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    if (cp >= 0x10000) {
      out->push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      out->push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      out->push_back(static_cast<char16_t>(cp));
    }
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

// The string as the client must see it: unpaired surrogates replaced by U+FFFD.
std::u16string cleaned(const std::u16string& text) {
  std::u16string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t u = text[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      out += u;
      out += text[++i];
    } else {
      out += (u >= 0xD800 && u <= 0xDFFF) ? u'\uFFFD' : u;
    }
  }
  return out;
}

bool asciiNoCaseEqual(const std::u16string& a, const char* b) {
  size_t i = 0;
  for (; b[i]; ++i) {
    if (i >= a.size()) return false;
    char16_t x = a[i];
    char y = b[i];
    if (x >= u'A' && x <= u'Z') x = static_cast<char16_t>(x - u'A' + u'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != static_cast<unsigned char>(y)) return false;
  }
  return i == a.size();
}

}  // namespace

LM_FUZZ_TARGET(web_page_call) {
  const uint8_t* p = data;
  const uint8_t* end = data + size;
  const std::u16string method = readUnits(p, end);
  std::vector<VARIANT> scriptArgs;
  std::vector<std::u16string> strings;
  while (p < end && scriptArgs.size() < 64) {
    if (*p++ & 1) {
      scriptArgs.push_back(VARIANT::Int(p < end ? *p++ : 0));
    } else {
      scriptArgs.push_back(VARIANT::String(readUnits(p, end)));
      strings.push_back(scriptArgs.back().bstrVal);
    }
  }

  auto* script = new JsCallCppDispatch();
  std::vector<std::vector<std::string>> calls;
  for (const char* name : {"CppFakeUrl", "WebViewResult", "cppfakeurl"})
    script->addFunction(name, [&calls](std::vector<std::string> args) { calls.push_back(std::move(args)); });
  lm::RecordingWebHost host;
  host.setExternal(script);
  script->Release();
  const HRESULT hr = host.playScript(method, scriptArgs);

  const bool known = asciiNoCaseEqual(method, "CppFakeUrl") || asciiNoCaseEqual(method, "WebViewResult");
  if (hr != (known ? S_OK : E_NOTIMPL)) __builtin_trap();
  if (calls.size() != (known ? 1u : 0u)) __builtin_trap();
  if (!known) return 0;
  const std::vector<std::string>& got = calls[0];
  if (got.size() != strings.size()) __builtin_trap();
  for (size_t i = 0; i < got.size(); ++i) {
    std::u16string back;
    if (!decodeUtf8(got[i], &back)) __builtin_trap();
    if (back != cleaned(strings[strings.size() - 1 - i])) __builtin_trap();
  }
  return 0;
}
