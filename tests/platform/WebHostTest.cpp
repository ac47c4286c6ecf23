// The automation helpers every web host uses (a page call's look-up and argument order, UTF-8
// pages' strings to UTF-16) and the headless host's records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Web/Automation.h"
#include "platform/Web/RecordingWebHost.h"
#include "platform/Web/WebHost.h"

namespace {

// Answers one name ("go", id 3) and records what Invoke gets.
class Probe : public IDispatch {
public:
  HRESULT QueryInterface(const IID&, void**) override { return E_NOINTERFACE; }
  // Only counts. Release never deletes, so a Probe can live on the stack and its count can still
  // be read after a host has let go of it.
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override { return --refs; }
  HRESULT GetTypeInfoCount(unsigned*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(unsigned, LCID, void**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(const IID& riid, const char16_t* const* names, unsigned count, LCID, DISPID* ids) override {
    if (riid != IID_NULL || count != 1) return E_INVALIDARG;
    // The name is read only up to its first null character, which matters for the "go\0x" call
    // below.
    if (std::u16string(names[0]) != u"go") return E_NOTIMPL;
    ids[0] = 3;
    return S_OK;
  }
  HRESULT Invoke(DISPID id, const IID& riid, LCID, WORD flags, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                 unsigned*) override {
    invoked.push_back(id);
    EXPECT_EQ(riid, IID_NULL);
    EXPECT_EQ(flags, DISPATCH_METHOD);
    // Arguments are kept in the order they arrive in rgvarg, so a test sees the reversal. A value
    // that is not a string is written as "#" and one character, which works for 0 to 9: 5 becomes
    // "#5".
    for (const VARIANT& v : params->rgvarg)
      args.push_back(v.vt == VT_BSTR ? v.bstrVal : u"#" + std::u16string(1, char16_t(u'0' + v.lVal)));
    return S_OK;
  }
  // Starts at one for the test's own hold, so 2 means that a host holds the object as well.
  ULONG refs = 1;
  std::vector<DISPID> invoked;
  std::vector<std::u16string> args;
};

TEST(WebAutomation, APageCallLooksTheNameUpThenInvokesWithTheLastArgumentFirst) {
  Probe probe;
  EXPECT_EQ(lm::CallExternalMethod(&probe, u"go", {VARIANT::String(u"a"), VARIANT::Int(5), VARIANT::String(u"c")}),
            S_OK);
  EXPECT_EQ(probe.invoked, std::vector<DISPID>{3});
  EXPECT_EQ(probe.args, (std::vector<std::u16string>{u"c", u"#5", u"a"}));
  // The look-up fails, its code is handed back and nothing is invoked.
  EXPECT_EQ(lm::CallExternalMethod(&probe, u"stop", {}), E_NOTIMPL);
  // Probe would take this name for "go" and accept it, so the refusal has to come from
  // CallExternalMethod before the look-up.
  EXPECT_EQ(lm::CallExternalMethod(&probe, std::u16string(u"go\0x", 4), {}), E_NOTIMPL);
  EXPECT_EQ(lm::CallExternalMethod(nullptr, u"go", {}), E_POINTER);
  // Still one: none of the three failed calls reached Invoke.
  EXPECT_EQ(probe.invoked.size(), 1u);
}

TEST(WebAutomation, Utf8TextBecomesUtf16AndBrokenBytesBecomeReplacements) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  };
  // Broken input gives one U+FFFD for each byte, not one for each sequence: the three bytes of the
  // encoded surrogate become three replacements. A valid character beyond U+FFFF becomes a
  // surrogate pair.
  const Case cases[] = {
      {"", u""},
      {"llcustom@a~b", u"llcustom@a~b"},
      {"\xC5\x81\xC5\xBE", u"\u0141\u017E"},
      {"\xE4\xB8\xAD", u"\u4E2D"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
      {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // an overlong "/"
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // a surrogate written as UTF-8
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
      {"a\xE4\xB8", u"a\uFFFD\uFFFD"},                    // cut short
      {"\xFF", u"\uFFFD"},
  };
  for (const Case& c : cases) EXPECT_EQ(lm::Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
}

TEST(RecordingWebHostTest, RecordsWhatTheViewAskedAndHoldsItsObjects) {
  // Declared outside the inner block so that the counts can be checked once the host is gone, and
  // ahead of both hosts so that they outlive them.
  Probe external, sink;
  {
    lm::RecordingWebHost host;
    host.setExternal(&external);
    host.adviseEvents(&sink);
    EXPECT_EQ(external.refs, 2u);
    EXPECT_EQ(sink.refs, 2u);
    host.navigate(u"https://a.example/\u00e9", 12);
    // The host records the address in narrow form, with U+00E9 as the single byte E9 and not as
    // its two UTF-8 bytes.
    EXPECT_EQ(host.currentUrl(), "https://a.example/\xE9");
    host.moveWindow(1, 2, 3, 4);
    host.showWindow(true);
    EXPECT_EQ(host.rect(), (lm::RecordingWebHost::Rect{1, 2, 3, 4}));
    EXPECT_TRUE(host.shown());
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    ASSERT_TRUE(host.capturePixels(&w, &h, &rgba));
    // Four bytes for each pixel of the 3 by 4 window, 48 in all.
    EXPECT_EQ(rgba.size(), 3u * 4u * 4u);
    // With a width of 0 there is nothing to capture, and the call reports false.
    host.moveWindow(1, 2, 0, 4);
    EXPECT_FALSE(host.capturePixels(&w, &h, &rgba));
    EXPECT_EQ(host.playScript(u"go", {VARIANT::String(u"x")}), S_OK);
    EXPECT_EQ(external.args, std::vector<std::u16string>{u"x"});
  }
  // Destroying the host released both objects, which leaves the test's own hold.
  EXPECT_EQ(external.refs, 1u);
  EXPECT_EQ(sink.refs, 1u);

  // Without a browser nothing reaches a page and page script reaches nobody.
  lm::RecordingWebHost broken(false);
  broken.setExternal(&external);
  broken.navigate(u"https://a.example/", 12);
  broken.setSilent(true);
  EXPECT_TRUE(broken.navigations().empty());
  EXPECT_EQ(broken.silentSets(), 0);
  // An external object has been set, yet the call answers E_POINTER, as it does for a null object.
  EXPECT_EQ(broken.playScript(u"go", {}), E_POINTER);
}

TEST(RecordingWebHostTest, TheFactoryMakesTheStandInUntilAnotherIsInstalled) {
  auto host = lm::MakeWebHost(nullptr, true);
  ASSERT_NE(dynamic_cast<lm::RecordingWebHost*>(host.get()), nullptr);
  // The second argument of MakeWebHost arrives as the popup flag.
  EXPECT_TRUE(dynamic_cast<lm::RecordingWebHost*>(host.get())->isPopup());
  int made = 0;
  // The lambda holds a reference to the local counter, so the factory must be taken out again
  // before this test returns.
  lm::SetWebHostFactory([&made](void*, bool) {
    ++made;
    return std::unique_ptr<lm::IWebHost>(new lm::RecordingWebHost(false));
  });
  // The installed factory builds hosts without a browser, so false shows that it was used instead
  // of the default.
  EXPECT_FALSE(lm::MakeWebHost(nullptr, false)->hasBrowser());
  EXPECT_EQ(made, 1);
  // Null brings the default factory back, which the next line confirms by getting a host with a
  // browser.
  lm::SetWebHostFactory(nullptr);
  EXPECT_TRUE(lm::MakeWebHost(nullptr, false)->hasBrowser());
}

}  // namespace
