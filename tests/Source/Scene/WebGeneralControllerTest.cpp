// The web-general controller over a scene root with "Panel_body_3": the page's address with the
// player's values from the real game service facade, the frame sized by the address's suffix,
// the page's two functions played as page script through the headless web host, closing by
// click, and the events it sends.
#include <gtest/gtest.h>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/Logic/DisplayServices.h"
#include "GameLogic/NOVA/LogicUnits.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "Source/GUI/LMWebView.h"
#include "Source/GUI/OperatorPages.h"
#include "Source/GUI/ToolkitFixture.h"
#include "Source/Scene/LMWebGeneralController.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "platform/Web/RecordingWebHost.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/FreshSdk.h"
#include "sdk/LMDeviceInfo.h"
#include "support/LogCapture.h"

using namespace cocos2d;

namespace {

// The player-information unit, recording its queries.
class PlayerInfoUnit : public LMFramework::CLogicUnit, public NLogic::IPlayerInfoEvents {
public:
  // The flag is only recorded and no answer is sent. The closing tests expect 259 exactly once for
  // each page closed.
  void QueryInfoBitFlag(int64_t flag) override { queries.push_back(flag); }
  void OnFetchSelfInfo(int, const std::string&, int, const std::string&) override {}
  std::vector<int64_t> queries;
};

// Takes the place of the program's command handler through DisplayServices::fakeUrlHandler. Each
// command is stored with its flag, as in "llcustom@a|1", so both the order and the flag can be
// compared.
class UrlCommands : public ILMFakeUrlHandler {
public:
  bool handleUrl(const std::string&) override { return true; }
  int go(const std::string& command, int flag) override {
    ran.push_back(command + "|" + std::to_string(flag));
    return 0;
  }
  std::vector<std::string> ran;
};

// The local events the controller sends, in order: "id" or "id:string".
class LocalEvents : public IEventHandler {
public:
  // Subscribing in the constructor means the recorder already listens when SetUp runs, as it is a
  // member of the fixture. In the expected lists 100664 is the open event, 100665 the close event
  // and 100475 the page's result.
  LocalEvents() {
    for (int id : {LM_EV_UI_CASSIA_NOTIFY_OPEN_WEBVIEW, LM_EV_UI_CASSIA_NOTIFY_CLOSE_WEBVIEW, LM_EV_UTE_WEBVIEW_RESULT})
      subscribeEvent(id, this, &LocalEvents::onEvent);
  }
  int onEvent(int id, LMFramework::LMEventParam* param) {
    // A null parameter or one of another type fails the cast and is recorded as the bare id. That
    // is how an event sent without a string differs from one with an empty string, which would end
    // in a colon.
    auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(param);
    heard.push_back(std::to_string(id) + (base ? ":" + base->strParam1 : ""));
    return 0;
  }
  std::vector<std::string> heard;
};

// An https address on a listed host, so the page gets the player's values and may call the two
// functions.
const char kPage[] = "https://act.landlord-game.net/pay/index.html";

// Gives the singleton controller a scene root, a service to read session values from and recorders
// for everything it sends out. The tests open pages through the controller and then look at the
// headless host, the recorders and the widget tree.
class WebGeneralControllerTest : public toolkittest::ToolkitFixture {
protected:
  void SetUp() override {
    ToolkitFixture::SetUp();
    m_layer = LMUILayerBase::create();
    m_scene->addChild(m_layer);
    m_root = ui::Layout::create();
    m_root->setName("Panel_root");
    m_root->setSize(CCSize(kWidth, kHeight));
    m_body3 = ui::Layout::create();
    m_body3->setName("Panel_body_3");
    m_body3->setSize(CCSize(kWidth, kHeight));
    m_root->addChild(m_body3);
    m_layer->addRootWidget(m_root);
    writePageLayout();
    // The service has to exist before a page is opened, because the address is built from the
    // values it holds.
    m_service = std::make_unique<NovaGameService>();
    m_units.add(NLogic::IPlayerInfoEvents::kUnitName, &m_info);
    NDisplay::DisplayServices::fakeUrlHandler = &m_commands;
    LMOperatorPages::resetHosts();
    // The controller gets its root before it is entered, in the order a scene uses. The step then
    // lets the frame settle before a test starts.
    controller()->setRootWidget(m_root, 0, m_layer);
    controller()->onEnter();
    step();
  }
  void TearDown() override {
    // Leaving comes first because closing a page queries the player-information unit, which must
    // still be registered. After that the controller lets go of the root, which goes away with the
    // scene.
    controller()->onExit();
    controller()->setRootWidget(nullptr, 0, nullptr);
    // The handler is a member of this fixture, so the global pointer must not outlive it.
    NDisplay::DisplayServices::fakeUrlHandler = nullptr;
    m_units.clear();
    m_service.reset();
    ToolkitFixture::TearDown();
  }
  static LMWebGeneralController* controller() { return LMWebGeneralController::getInstance(); }
  // Where a child of the frame is drawn (its anchor point) in the frame's own space.
  static CCPoint inFrame(ui::Widget* frame, ui::Widget* child) {
    // The child's anchor point is in its own space, so it goes through world space to reach the
    // frame's. The result counts from the frame's lower left corner: the button of the unchanged
    // layout gives x 521.
    return frame->convertToNodeSpace(child->convertToWorldSpace(child->getAnchorPointInPoints()));
  }
  // The frame 500 x 400 in the middle of the body, the placeholder 470 x 370 in the frame's
  // middle and the close button, 40 high, at its top right corner.
  void writePageLayout() {
    lmtest::LayoutBuilder layout(kWidth, kHeight);
    auto& root = layout.root("Layout", "Panel_webview").size(kWidth, kHeight);
    auto& frame = root.child("ImageView", "Img_tongyong").size(500, 400).pos(400, 300).anchor(0.5, 0.5);
    frame.child("ImageView", "Img_tongyongyemian").size(470, 370).pos(250, 200).anchor(0.5, 0.5);
    frame.child("Button", "Btn_close").size(40, 40).pos(521, 379).anchor(0.5, 0.5).touch();
    m_dir.write("image/UI/WebView_pc/WebView_tongyong_pc.json", layout.json());
  }
  void setSession() {
    NOVA::LoginResult& login = NOVA::CNovaDataMgr::GetInstance()->m_loginResult;
    // This number is above 2147483647, so it appears correctly in the address only if it is
    // handled as unsigned.
    login.dwUin = 4000000001u;
    login.nAccountType = 3;
    // The keys and tokens hold characters that mean something in an address, so a missing escape
    // would split or end a parameter. The "~" in the web key matters as well, since the same
    // character begins the size suffix.
    login.ReceivedSkey() = "@S key&=";
    login.WebKey() = "w~k";
    NOVA::CNovaDataMgr::GetInstance()->m_userInfo.dwClientType = 7;
    m_service->setOpenId("OPEN1");
    m_service->setOpenKey("k=1&2");
    m_service->setPf("pf_x");
    m_service->setAppId("app9");
    m_service->setPayToken("pay tok");
    m_service->setPlatformId(10001);
    LMDataManager::GetInstancePtr()->getOuterGameData()->m_nGameID = 2000;
  }
  // Null when no page is open or the view uses another kind of host. The host belongs to the
  // present view, so it has to be asked for again after each opening.
  lm::RecordingWebHost* host() {
    ModalWebView* view = controller()->getWebView();
    return view ? dynamic_cast<lm::RecordingWebHost*>(view->getWebHost()) : nullptr;
  }
  ui::Widget* find(const char* name) {
    ui::Widget* page = controller()->getPageWidget();
    return page ? page->getOffspringByName(name) : nullptr;
  }

  // Declared first, so it is built before the other members and destroyed after them.
  sdktest::FreshSdk m_sdk;
  std::unique_ptr<NovaGameService> m_service;
  novatest::ScopedUnitComponent m_units;
  PlayerInfoUnit m_info;
  UrlCommands m_commands;
  LocalEvents m_events;
  LMUILayerBase* m_layer = nullptr;
  ui::Layout* m_root = nullptr;
  ui::Layout* m_body3 = nullptr;
};

TEST_F(WebGeneralControllerTest, OperatorPagesGetTheSessionValuesInTheirFixedOrder) {
  // Empty values still give their keys.
  const std::string empty =
      "&openid=&openkey=&pf=&clienttype=0&accounttype=-1&gameid=2000&clientver=217020015&accesstoken=&appid=&skey=";
  // The game id is set here because the expected text contains gameid=2000 even when no session
  // has been filled in.
  LMDataManager::GetInstancePtr()->getOuterGameData()->m_nGameID = 2000;
  // The device id's hexadecimal digits and dashes pass as they are.
  const std::string device = "&systemversion=" + NOVA::LMDeviceInfo::GetInstance()->GetDeviceId();
  struct Case {
    std::string address;
    std::string expected;
  };
  // The values follow a "?" when the address has none, and an "&" when it already has a "?" or a
  // "#". A size suffix is taken off before the values are added and put back at the very end:
  // "p~800*600" becomes "p?uin=0...&paytoken=~800*600".
  const Case cases[] = {
      {"https://a.landlord-game.net/p", "https://a.landlord-game.net/p?uin=0" + empty},
      {"https://a.landlord-game.net/p?x=1", "https://a.landlord-game.net/p?x=1&uin=0" + empty},
      {"https://a.landlord-game.net/p#top", "https://a.landlord-game.net/p#top&uin=0" + empty},
      {"https://a.landlord-game.net/p~800*600", "https://a.landlord-game.net/p?uin=0" + empty},
  };
  for (const Case& c : cases) {
    const std::string url = LMWebGeneralController::buildPageUrl(c.address);
    EXPECT_EQ(url.substr(0, c.expected.size()), c.expected) << c.address;
    EXPECT_EQ(url.substr(c.expected.size()), device + "&webskey=&pfkey=pfkey&channelid=0&paytoken=" +
                                                 (c.address.find('~') != std::string::npos ? "~800*600" : ""))
        << c.address;
  }

  // With real values each one is escaped by itself: "k=1&2" becomes "k%3D1%262" and is used for
  // both openkey and accesstoken. "w~k" becomes "w%7Ek", so the only bare "~" left is the one
  // before the size.
  setSession();
  EXPECT_EQ(LMWebGeneralController::buildPageUrl("https://a.landlord-game.net/p~800*600"),
            "https://a.landlord-game.net/p?uin=4000000001&openid=OPEN1&openkey=k%3D1%262&pf=pf_x&clienttype=7"
            "&accounttype=3&gameid=2000&clientver=217020015&accesstoken=k%3D1%262&appid=app9&skey=%40S%20key%26%3D" +
                device + "&webskey=w%7Ek&pfkey=pfkey&channelid=10001&paytoken=pay%20tok~800*600");

  // Pages off the list or without https get no values.
  for (const char* other :
       {"http://a.landlord-game.net/p", "https://shop.example/p?x", "https://a.landlord-game.net.x.example/"})
    EXPECT_EQ(LMWebGeneralController::buildPageUrl(other), other);
}

TEST_F(WebGeneralControllerTest, TheSizeSuffixIsReadWithRangeChecks) {
  struct Case {
    const char* address;
    const char* url;
    unsigned width, height;
  };
  // The address ends at the first "~", and width and height are read separately, so "x*600" loses
  // only its width. Text, a negative number or a value above 4294967295 reads as 0 and does not
  // wrap round. Without a "*" both are 0, and with a second suffix the height is 0.
  const Case cases[] = {
      {"https://p/a~800*600", "https://p/a", 800, 600},
      {"https://p/a", "https://p/a", 0, 0},
      {"https://p/a~800", "https://p/a", 0, 0},
      {"https://p/a~x*600", "https://p/a", 0, 600},
      {"https://p/a~0*600", "https://p/a", 0, 600},
      {"https://p/a~-5*600", "https://p/a", 0, 600},
      {"https://p/a~4294967295*1", "https://p/a", 4294967295u, 1},
      {"https://p/a~4294967296*99999999999999999999", "https://p/a", 0, 0},
      {"https://p/a~1*2~3*4", "https://p/a", 1, 0},
      {"~*", "", 0, 0},
  };
  for (const Case& c : cases) {
    std::string url;
    // Both start at 9, a value no case expects, so an output that the function left unwritten
    // would show up.
    unsigned width = 9, height = 9;
    LMWebGeneralController::parseSizeSuffix(c.address, &url, &width, &height);
    EXPECT_EQ(url, c.url) << c.address;
    EXPECT_EQ(width, c.width) << c.address;
    EXPECT_EQ(height, c.height) << c.address;
  }
}

TEST_F(WebGeneralControllerTest, OpensOverTheBodyInAFrameSizedByTheSuffix) {
  setSession();
  // Capturing starts before the page opens, so whatever is logged during the opening is included
  // in the check at the end.
  lmtest::LogCapture log;
  controller()->showWebView(true, std::string(kPage) + "~800*600");
  step();
  ASSERT_NE(controller()->getPageWidget(), nullptr);
  EXPECT_EQ(controller()->getPageWidget()->getParent(), m_body3);
  ASSERT_NE(host(), nullptr);
  ASSERT_EQ(host()->navigations().size(), 1u);
  EXPECT_EQ(host()->navigations()[0].flags, 12);
  // The address is compared with the one built from kPage alone: the size suffix must not reach
  // the browser.
  EXPECT_EQ(host()->currentUrl(), LMWebGeneralController::buildPageUrl(kPage));
  EXPECT_TRUE(host()->shown());

  ui::Widget* frame = find("Img_tongyong");
  ui::Widget* place = find("Img_tongyongyemian");
  ui::Widget* close = find("Btn_close");
  // The suffix sets the frame's size, and the placeholder keeps the margin it has in the layout:
  // 500 - 470 = 30 and 400 - 370 = 30, so it becomes 770 x 570.
  EXPECT_EQ(frame->getSize().width, 800);
  EXPECT_EQ(frame->getSize().height, 600);
  EXPECT_EQ(place->getSize().width, 770);
  EXPECT_EQ(place->getSize().height, 570);
  EXPECT_TRUE(frame->isResizeCompensation());
  // Measured from the frame's anchor point (400, 300 in the frame).
  EXPECT_FLOAT_EQ(inFrame(frame, close).x - 400, 406);
  // The button keeps to the new top right corner: half the width plus 6 across, and half the
  // height less half of its own 40 and 1 more up, which is 279.
  EXPECT_FLOAT_EQ(inFrame(frame, close).y - 300, 300 - 20 - 1);
  // The placeholder stays in the frame's middle, and the page window over it.
  EXPECT_FLOAT_EQ(inFrame(frame, place).x, 400);
  EXPECT_FLOAT_EQ(inFrame(frame, place).y, 300);
  // The frame fills the whole 800 x 600 window, so the page begins at half the 30 unit margin, 15
  // from the left and the top.
  EXPECT_EQ(host()->rect(), (lm::RecordingWebHost::Rect{15, 15, 770, 570}));
  EXPECT_EQ(m_events.heard, std::vector<std::string>{"100664"});
  // No session value reaches the log.
  for (const char* secret : {"OPEN1", "k=1", "k%3D1", "%40S", "w%7Ek", "pay", "4000000001"})
    EXPECT_FALSE(log.contains(secret)) << secret;
}

TEST_F(WebGeneralControllerTest, WithoutAUsableSuffixTheLayoutSizesStay) {
  // One usable number is not enough: "~0*600" has a good height and still leaves both sizes as the
  // layout has them.
  for (const char* suffix : {"", "~0*600", "~800", "~800*0"}) {
    controller()->showWebView(true, std::string(kPage) + suffix);
    step();
    EXPECT_EQ(find("Img_tongyong")->getSize().width, 500) << suffix;
    EXPECT_EQ(find("Img_tongyongyemian")->getSize().height, 370) << suffix;
    EXPECT_EQ(inFrame(find("Img_tongyong"), find("Btn_close")).x, 521) << suffix;
    // The 500 x 400 frame in the middle starts at (150, 100), and the placeholder's margin of 15
    // gives (165, 115).
    EXPECT_EQ(host()->rect(), (lm::RecordingWebHost::Rect{165, 115, 470, 370})) << suffix;
  }
}

TEST_F(WebGeneralControllerTest, OpeningAgainReplacesTheViewInTheSamePanel) {
  controller()->showWebView(true, kPage);
  step();
  ui::Widget* page = controller()->getPageWidget();
  ModalWebView* first = controller()->getWebView();
  controller()->showWebView(true, "https://b.landlord-game.net/q");
  step();
  // The panel is reused while the view is made anew, so a widget pointer stays good across the
  // second opening and a view pointer does not.
  EXPECT_EQ(controller()->getPageWidget(), page);
  EXPECT_NE(controller()->getWebView(), first);
  // The three are the placeholder, the close button and one web view. A fourth would mean that the
  // old view was left in the frame.
  EXPECT_EQ(find("Img_tongyong")->getChildrenCount(), 3u);
  // Replacing the view announces a second opening without a close event in between.
  EXPECT_EQ(m_events.heard, (std::vector<std::string>{"100664", "100664"}));
}

TEST_F(WebGeneralControllerTest, CppFakeUrlClosesThePageThenRunsEachCommandInListOrder) {
  struct Case {
    std::vector<VARIANT> scriptArgs;
    std::vector<std::string> ran;
  };
  // The arguments are given in script order, but the list the controller receives has the last one
  // first, as COM passes them. So "llcustom@b" runs before "llcustom@a". Empty strings and values
  // that are not strings are passed over.
  const Case cases[] = {
      {{VARIANT::String(u"llcustom@a"), VARIANT::String(u""), VARIANT::String(u"llcustom@b")},
       {"llcustom@b|1", "llcustom@a|1"}},
      {{VARIANT::String(u""), VARIANT::Int(3)}, {}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    // The recorders last for the whole test, so each case starts by emptying them.
    m_commands.ran.clear();
    m_info.queries.clear();
    m_events.heard.clear();
    controller()->showWebView(true, kPage);
    step();
    lm::RecordingWebHost* page = host();
    ASSERT_NE(page, nullptr);
    // The page's function is found whatever the case of its name; other tests call it
    // "CppFakeUrl". It closes the page inside the call, so the checks that follow need no frame
    // step.
    EXPECT_EQ(page->playScript(u"cppfakeurl", c.scriptArgs), S_OK);
    EXPECT_EQ(controller()->getPageWidget(), nullptr);
    EXPECT_EQ(controller()->getWebView(), nullptr);
    EXPECT_EQ(m_commands.ran, c.ran);
    // The query and the close event are sent even when the list holds no command to run.
    EXPECT_EQ(m_info.queries, std::vector<int64_t>{259});
    EXPECT_EQ(m_events.heard, (std::vector<std::string>{"100664", "100665"}));
    step();
  }
}

TEST_F(WebGeneralControllerTest, APageOffTheListRunsNothing) {
  controller()->showWebView(true, "https://elsewhere.example/p");
  step();
  // Capturing starts after the page is open, so "refused" can come only from the two script calls.
  lmtest::LogCapture log;
  EXPECT_EQ(host()->currentUrl(), "https://elsewhere.example/p");
  EXPECT_EQ(host()->playScript(u"CppFakeUrl", {VARIANT::String(u"llcustom@a")}), E_NOTIMPL);
  EXPECT_EQ(host()->playScript(u"WebViewResult", {VARIANT::String(u"r")}), E_NOTIMPL);
  EXPECT_TRUE(m_commands.ran.empty());
  // A refused call leaves the page open, although the same call from a listed page would close it.
  EXPECT_NE(controller()->getPageWidget(), nullptr);
  EXPECT_TRUE(log.contains("refused"));
  // A page that led the browser off the list is refused the same way.
  controller()->showWebView(true, kPage);
  step();
  // The address that counts is the browser's at the moment of the call, not the one the page was
  // opened with.
  host()->setCurrentUrl("https://elsewhere.example/");
  EXPECT_EQ(host()->playScript(u"CppFakeUrl", {VARIANT::String(u"llcustom@a")}), E_NOTIMPL);
  EXPECT_TRUE(m_commands.ran.empty());
}

TEST_F(WebGeneralControllerTest, WebViewResultSendsTheFirstListElement) {
  controller()->showWebView(true, kPage);
  step();
  m_events.heard.clear();
  // With no argument the call still succeeds but sends no event.
  EXPECT_EQ(host()->playScript(u"WebViewResult", {}), S_OK);
  EXPECT_TRUE(m_events.heard.empty());
  // The arguments arrive last first, so the first list element is the script's "last".
  EXPECT_EQ(host()->playScript(u"webviewresult", {VARIANT::String(u"first"), VARIANT::String(u"last")}), S_OK);
  EXPECT_EQ(m_events.heard, std::vector<std::string>{"100475:last"});
  // Unlike the command function, reporting a result does not close the page.
  EXPECT_NE(controller()->getPageWidget(), nullptr);
}

TEST_F(WebGeneralControllerTest, TheCloseButtonsClickClosesThePage) {
  controller()->showWebView(true, kPage);
  step();
  // Drops the open event, so that only what the click causes is compared.
  m_events.heard.clear();
  // The button at (521, 379) in the frame whose corner is at (150, 100).
  click(150 + 521, 100 + 379);
  step();
  EXPECT_EQ(controller()->getPageWidget(), nullptr);
  EXPECT_EQ(m_info.queries, std::vector<int64_t>{259});
  EXPECT_EQ(m_events.heard, std::vector<std::string>{"100665"});
  // The page widget is removed from the body and not just hidden.
  EXPECT_EQ(m_body3->getChildrenCount(), 0u);
}

TEST_F(WebGeneralControllerTest, AMissingLayoutOrButtonIsLoggedAndHandled) {
  lmtest::LogCapture log;
  // Without the body panel there is nothing to put the page in, so no page is made and the failure
  // appears only in the log.
  controller()->setRootWidget(ui::Layout::create(), 0, m_layer);  // no "Panel_body_3"
  controller()->showWebView(true, kPage);
  EXPECT_EQ(controller()->getPageWidget(), nullptr);
  EXPECT_TRUE(log.contains("[SET_TOUCHEVENT_BY_PARAM_AND_FUNC]: pBaseWidget NULL!"));

  controller()->setRootWidget(m_root, 0, m_layer);
  lmtest::LayoutBuilder layout(kWidth, kHeight);
  // This layout has neither placeholder nor close button. It replaces the file before the next
  // opening, which must still show the page and size the frame to 400.
  layout.root("Layout", "Panel_webview").size(kWidth, kHeight).child("ImageView", "Img_tongyong").size(300, 200);
  m_dir.write("image/UI/WebView_pc/WebView_tongyong_pc.json", layout.json());
  controller()->showWebView(true, std::string(kPage) + "~400*300");
  step();
  EXPECT_TRUE(log.contains("[SET_COMMON_TOUCHEVENT]: wgt NULL"));
  ASSERT_NE(controller()->getPageWidget(), nullptr);
  EXPECT_TRUE(host()->shown());
  EXPECT_EQ(find("Img_tongyong")->getSize().width, 400);
  // TearDown calls onExit once more, so leaving with no page open has to work too.
  controller()->onExit();
  EXPECT_EQ(controller()->getPageWidget(), nullptr);
  EXPECT_TRUE(log.contains("LMWebGeneralController::unLoadWidget"));
}

}  // namespace
