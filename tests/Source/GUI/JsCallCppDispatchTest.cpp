// The page's script object: names looked up without letter case, string arguments handed over
// in the automation order as UTF-8, the result codes of look-up and call, the interfaces it
// answers for and its reference count. Page calls are played through the headless web host,
// as a page's script would make them.
#include <gtest/gtest.h>

#include <memory>

#include "Source/GUI/JsCallCppDispatch.h"
#include "platform/Web/RecordingWebHost.h"
#include "support/LogCapture.h"

namespace {

using Args = std::vector<std::string>;

class JsCallCppDispatchTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_script = new JsCallCppDispatch();
    m_host.setExternal(m_script);
  }
  void TearDown() override { m_script->Release(); }
  // A function that records its name and arguments.
  JsCallCppDispatch::JsFunction recorder(const std::string& name) {
    return [this, name](Args args) { calls.push_back({name, std::move(args)}); };
  }
  HRESULT play(const std::u16string& method, std::vector<VARIANT> args = {}) { return m_host.playScript(method, args); }

  struct Call {
    std::string name;
    Args args;
  };
  std::vector<Call> calls;
  JsCallCppDispatch* m_script = nullptr;
  lm::RecordingWebHost m_host;
};

TEST_F(JsCallCppDispatchTest, NamesResolveWithoutLetterCaseToTheFirstEntry) {
  m_script->addFunction("WebViewResult", recorder("result"));
  m_script->addFunction("CppFakeUrl", recorder("first"));
  m_script->addFunction("cppfakeurl", recorder("second"));
  struct Case {
    std::u16string method;
    std::string reached;
  };
  const Case cases[] = {{u"webviewresult", "result"},
                        {u"WEBVIEWRESULT", "result"},
                        {u"CppFakeUrl", "first"},
                        {u"cppfakeurl", "first"},
                        {u"CPPFAKEURL", "first"}};
  for (const Case& c : cases) {
    calls.clear();
    EXPECT_EQ(play(c.method), S_OK);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, c.reached);
  }
  // A prefix or an extension of a registered name is another name.
  for (const char16_t* other : {u"CppFake", u"CppFakeUrlX", u""}) EXPECT_EQ(play(other), E_NOTIMPL);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(JsCallCppDispatchTest, StringArgumentsArriveInTheAutomationOrderAsUtf8) {
  m_script->addFunction("f", recorder("f"));
  struct Case {
    std::vector<VARIANT> scriptArgs;
    Args expected;
  };
  const Case cases[] = {
      {{VARIANT::String(u"a"), VARIANT::String(u"b")}, {"b", "a"}},
      {{VARIANT::String(u"a"), VARIANT::Int(7), VARIANT::String(u"c")}, {"c", "a"}},
      {{VARIANT::Int(1), VARIANT::Int(2)}, {}},
      {{}, {}},
      {{VARIANT::String(u"")}, {""}},
      // Outside one byte: Ł (U+0141) in UTF-8; ž and ŀ never turn into the command separators.
      {{VARIANT::String(u"\u0141")}, {"\xC5\x81"}},
      {{VARIANT::String(u"llcustom\u017Eopen\u0140x")}, {"llcustom\xC5\xBEopen\xC5\x80x"}},
      {{VARIANT::String(u"\u4E2D\U0001F600")}, {"\xE4\xB8\xAD\xF0\x9F\x98\x80"}},
      // An unpaired surrogate is no character.
      {{VARIANT::String(std::u16string(1, char16_t(0xD800)) + u"z")}, {"\xEF\xBF\xBDz"}},
  };
  for (const Case& c : cases) {
    calls.clear();
    EXPECT_EQ(play(u"f", c.scriptArgs), S_OK);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, c.expected);
  }
}

TEST_F(JsCallCppDispatchTest, LookUpAndCallAnswerTheirResultCodes) {
  m_script->addFunction("f", recorder("f"));
  m_script->addFunction("g", recorder("g"));
  EXPECT_EQ(play(u"missing"), E_NOTIMPL);

  DISPPARAMS params;
  VARIANT result;
  EXCEPINFO exception;
  unsigned argError = 0;
  struct Case {
    DISPID id;
    const IID* riid;
    HRESULT expected;
  };
  const Case cases[] = {{0, &IID_IDispatch, E_INVALIDARG},
                        {5, &IID_IUnknown, E_INVALIDARG},
                        {-1, &IID_NULL, S_FALSE},
                        {2, &IID_NULL, S_FALSE},
                        {1, &IID_NULL, S_OK},
                        {0, &IID_NULL, S_OK}};
  for (const Case& c : cases)
    EXPECT_EQ(m_script->Invoke(c.id, *c.riid, 0, DISPATCH_PROPERTYGET, &params, &result, &exception, &argError),
              c.expected);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].name, "g");
  EXPECT_EQ(calls[1].name, "f");
  // The outputs are left as they were.
  EXPECT_EQ(result.vt, VT_EMPTY);
  EXPECT_EQ(argError, 0u);
  EXPECT_EQ(m_script->GetTypeInfoCount(nullptr), E_NOTIMPL);
  EXPECT_EQ(m_script->GetTypeInfo(0, 0, nullptr), E_NOTIMPL);
}

TEST_F(JsCallCppDispatchTest, AnswersForItsThreeInterfacesAndIsItsOwnExternalObject) {
  for (const IID* riid : {&IID_IUnknown, &IID_IDispatch, &IID_IDocHostUIHandler}) {
    void* out = nullptr;
    ASSERT_EQ(m_script->QueryInterface(*riid, &out), S_OK);
    EXPECT_EQ(out, static_cast<IDocHostUIHandlerDispatch*>(m_script));
    m_script->Release();
  }
  void* out = &out;
  EXPECT_EQ(m_script->QueryInterface(IID_NULL, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);

  IDispatch* external = nullptr;
  ASSERT_EQ(m_script->GetExternal(&external), S_OK);
  EXPECT_EQ(external, static_cast<IDispatch*>(m_script));
  external->Release();

  HRESULT menu = E_NOTIMPL;
  EXPECT_EQ(m_script->ShowContextMenu(0, 0, 0, nullptr, nullptr, &menu), S_OK);
  EXPECT_EQ(menu, S_OK);
  EXPECT_EQ(m_script->GetHostInfo(nullptr, nullptr), S_OK);
  EXPECT_EQ(m_script->HideUI(), E_NOTIMPL);
  EXPECT_EQ(m_script->GetOptionKeyPath(nullptr, 0), E_NOTIMPL);
}

TEST_F(JsCallCppDispatchTest, ARefusingGateAnswersEveryNameAsUnknownAndLogsIt) {
  bool trusted = false;
  m_script->addFunction("f", recorder("f"));
  m_script->setCallGate([&trusted] { return trusted; });
  lmtest::LogCapture log;
  EXPECT_EQ(play(u"f", {VARIANT::String(u"x")}), E_NOTIMPL);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(log.contains("call of f refused"));
  trusted = true;
  EXPECT_EQ(play(u"F", {VARIANT::String(u"x")}), S_OK);
  EXPECT_EQ(calls.size(), 1u);
}

TEST(JsCallCppDispatchLife, TheLastReleaseFreesTheObjectAndItsFunctionsOnce) {
  auto token = std::make_shared<int>(0);
  auto* script = new JsCallCppDispatch();
  script->addFunction("f", [token](Args) {});
  {
    lm::RecordingWebHost host;
    host.setExternal(script);
    EXPECT_EQ(script->AddRef(), 3u);
    EXPECT_EQ(script->Release(), 2u);
  }
  EXPECT_EQ(token.use_count(), 2);
  EXPECT_EQ(script->Release(), 0u);
  EXPECT_EQ(token.use_count(), 1);
}

TEST(JsCallCppDispatchLife, AFunctionMayReleaseTheLastOutsideReferenceDuringItsCall) {
  auto* script = new JsCallCppDispatch();
  lm::RecordingWebHost* host = new lm::RecordingWebHost();
  host->setExternal(script);
  script->Release();
  bool ran = false;
  script->addFunction("close", [&host, &ran](Args) {
    delete host;  // the page goes with its host: the object must live until the call returns
    host = nullptr;
    ran = true;
  });
  DISPPARAMS params;
  EXPECT_EQ(script->Invoke(0, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr), S_OK);
  EXPECT_TRUE(ran);
}

}  // namespace
