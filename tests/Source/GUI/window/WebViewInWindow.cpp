// The web view over the real browser in a window: a page of the loopback HTTPS peer shows in
// its own window over the placeholder, a click in the page reaches the client's CppFakeUrl
// through the view's script object, a page of another host reaches nothing, nor does a frame
// of another host inside an operator page, and a snapshot holds the page's picture.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

#include "Source/GUI/JsCallCppDispatch.h"
#include "Source/GUI/LMWebView.h"
#include "Source/GUI/OperatorPages.h"
#include "engine/core/base/CCLog.h"
#include "engine/core/textures/CCImage.h"
#include "engine/core/textures/CCTexture2D.h"
#include "engine/core/tree/CCScene.h"
#include "engine/core/window/GtkWebHost.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TouchGroup.h"
#include "engine/window/WindowFixture.h"
#include "peers/HttpPeer.h"

namespace {

// The whole page is one red button; a click calls the client with two arguments.
const char kPage[] =
    "<!DOCTYPE html><html><body style='margin:0;background:#d02818'>"
    "<button id='go' style='width:100%;height:100vh;border:0;background:#d02818' "
    "onclick=\"external.CppFakeUrl('llcustom@first', 'second')\">pay</button></body></html>";

// An operator page (red, as kPage) framing a page of another host. The frame tries every way to
// the client it can name, then tells the top page, which calls the client itself.
const char kFramingPage[] =
    "<!DOCTYPE html><html><body style='margin:0;background:#d02818'>"
    "<script>window.addEventListener('message', function (e) {"
    "  if (e.data === 'frame-ran') external.CppFakeUrl('the top page after the frame');"
    "});</script>"
    "<iframe src='%FRAME%' style='width:20px;height:20px;border:0'></iframe></body></html>";
const char kFramedPage[] =
    "<!DOCTYPE html><html><body><script>"
    "try { window.webkit.messageHandlers.lmExternal.postMessage({m: 'CppFakeUrl', a: [{s: 'handler'}]}); }"
    "catch (e) {}"
    "try { window.webkit.messageHandlers.lmBridge.postMessage({m: 'CppFakeUrl', a: [{s: 'bridge'}]}); }"
    "catch (e) {}"
    "try { external.CppFakeUrl('own external'); } catch (e) {}"
    "try { window.top.external.CppFakeUrl('top external'); } catch (e) {}"
    "try { window.top.document.dispatchEvent(new Event('lm-external-call')); } catch (e) {}"
    "parent.postMessage('frame-ran', '*');"
    "</script></body></html>";

std::vector<std::string>* g_engineLog = nullptr;
void KeepEngineLine(const char* line) {
  if (g_engineLog) g_engineLog->push_back(line);
}

std::string HtmlAnswer(const std::string& body) {
  return "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

class WebViewInWindowTest : public enginetest::WindowFixture {
protected:
  void SetUp() override {
    WindowFixture::SetUp();
    // An environment with a locale of its own, which GTK must not make the program's.
    setenv("LC_ALL", "C.UTF-8", 1);
    lm::SetWebHostFactory(cocos2d::MakeGtkWebHostFactory(m_window.get()));
    m_window->setPollHook(&cocos2d::PumpGtkWebHosts);
    m_peer.SetResponder([this](const peers::HttpPeerRequest&, const std::string& path) -> std::string {
      if (path == "/page") return HtmlAnswer(kPage);
      if (path == "/frame") return HtmlAnswer(kFramedPage);
      if (path != "/framing") return "";
      std::string body = kFramingPage;
      // The same loopback peer under another host name.
      const std::string base = m_peer.Base();
      body.replace(body.find("%FRAME%"), 7, "https://localhost" + base.substr(base.rfind(':')) + "/frame");
      return HtmlAnswer(body);
    });
    cocos2d::AllowGtkWebCertificate(peers::SharedTestCertificates().certPem, "127.0.0.1");
    cocos2d::AllowGtkWebCertificate(peers::SharedTestCertificates().certPem, "localhost");
    LMOperatorPages::setHosts({"127.0.0.1"});

    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    cocos2d::ui::TouchGroup* group = cocos2d::ui::TouchGroup::create();
    scene->addChild(group);
    m_root = cocos2d::ui::Layout::create();
    m_root->setSize(cocos2d::CCSize(kWidth, kHeight));
    // The game's window in green, so the page's window over it shows in the screen shot.
    m_root->setBackGroundColorType(cocos2d::ui::LAYOUT_COLOR_SOLID);
    m_root->setBackGroundColor(cocos2d::ccc3(30, 110, 60));
    group->addWidget(m_root);
    m_place = cocos2d::ui::ImageView::create();
    m_place->ignoreContentAdaptWithSize(false);
    m_place->setSize(cocos2d::CCSize(200, 150));
    m_place->setAnchorPoint(cocos2d::CCPoint(0, 0));
    m_place->setPosition(cocos2d::CCPoint(60, 40));
    m_root->addChild(m_place);
    director()->runWithScene(scene);
  }
  void TearDown() override {
    if (m_view) {
      m_view->removeFromParent();
      m_view->release();
      m_view = nullptr;
    }
    drawFrame();
    m_window->setPollHook(nullptr);
    lm::SetWebHostFactory(nullptr);
    LMOperatorPages::resetHosts();
    m_peer.Stop();
    WindowFixture::TearDown();
  }

  // One frame of the run loop: the window's events (GTK's among them), then the engine's frame.
  void frame() {
    m_window->pollEvents();
    drawFrame();
  }
  ModalWebView* openPage(const std::string& url) {
    m_view = ModalWebView::create();
    m_view->retain();
    m_root->addChild(m_view);
    m_view->bindToWidget(m_place);
    m_view->addJsFunction("CppFakeUrl", [this](std::vector<std::string> args) { m_calls.push_back(args); });
    m_view->openUrl(url);
    m_view->setVisible(true);
    return m_view;
  }
  GtkWidget* pageWidget() { return static_cast<GtkWidget*>(cocos2d::GtkWebViewWidget(m_view->getWebHost())); }
  // Frames until the page's window shows the page's red, at most ~20 s.
  bool waitForPage() {
    for (int i = 0; i < 1200; ++i) {
      frame();
      int w = 0, h = 0;
      std::vector<unsigned char> rgba;
      if (m_view->getWebHost()->capturePixels(&w, &h, &rgba) && rgba.size() >= 4 && rgba[0] > 180 && rgba[1] < 80)
        return true;
      g_usleep(10000);
    }
    return false;
  }
  // A click in the page, as the page's window receives it from the pointer.
  void clickPage(int x, int y) {
    GtkWidget* widget = pageWidget();
    GdkWindow* target = gtk_widget_get_window(widget);
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
    const GdkEventType kinds[] = {GDK_MOTION_NOTIFY, GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE};
    for (GdkEventType kind : kinds) {
      GdkEvent* event = gdk_event_new(kind);
      if (kind == GDK_MOTION_NOTIFY) {
        event->motion.window = GDK_WINDOW(g_object_ref(target));
        event->motion.x = x;
        event->motion.y = y;
      } else {
        event->button.window = GDK_WINDOW(g_object_ref(target));
        event->button.x = x;
        event->button.y = y;
        event->button.button = 1;
      }
      gdk_event_set_device(event, pointer);
      gtk_widget_event(widget, event);
      gdk_event_free(event);
      for (int i = 0; i < 10; ++i) {
        frame();
        g_usleep(10000);
      }
    }
  }
  bool waitForCalls(size_t count) {
    for (int i = 0; i < 500 && m_calls.size() < count; ++i) {
      frame();
      g_usleep(10000);
    }
    return m_calls.size() >= count;
  }
  // The whole screen (the game window and the page's window over it) for a person to look at.
  void keepScreen(const std::string& name) {
    const char* dir = std::getenv("LM_WINDOW_SHOTS");
    if (!dir || !*dir) return;
    GdkWindow* root = gdk_get_default_root_window();
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(root, 0, 0, gdk_window_get_width(root), gdk_window_get_height(root));
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(gdk_pixbuf_save(shot, (std::string(dir) + "/" + name + ".png").c_str(), "png", nullptr, nullptr));
    g_object_unref(shot);
  }

  peers::CHttpPeer m_peer{&peers::SharedTestCertificates()};
  cocos2d::ui::Layout* m_root = nullptr;
  cocos2d::ui::ImageView* m_place = nullptr;
  ModalWebView* m_view = nullptr;
  std::vector<std::vector<std::string>> m_calls;
};

TEST_F(WebViewInWindowTest, AClickInAnOperatorPageReachesTheClient) {
  openPage(m_peer.Base() + "/page");
  ASSERT_TRUE(waitForPage()) << "the page did not show";
  EXPECT_EQ(m_view->getWebHost()->currentUrl(), m_peer.Base() + "/page");
  // GTK left the program's locale alone.
  EXPECT_STREQ(setlocale(LC_NUMERIC, nullptr), "C");

  // The page's window lies over the placeholder: 60 from the left, 240 - 40 - 150 from the top.
  int gameX = 0, gameY = 0, pageX = 0, pageY = 0, pageW = 0, pageH = 0;
  m_window->getScreenPosition(&gameX, &gameY);
  GtkWidget* top = gtk_widget_get_toplevel(pageWidget());
  gtk_window_get_position(GTK_WINDOW(top), &pageX, &pageY);
  gtk_window_get_size(GTK_WINDOW(top), &pageW, &pageH);
  EXPECT_EQ(pageX - gameX, 60);
  EXPECT_EQ(pageY - gameY, 50);
  EXPECT_EQ(pageW, 200);
  EXPECT_EQ(pageH, 150);
  keepScreen("web_page_over_window");

  clickPage(100, 75);
  ASSERT_TRUE(waitForCalls(1)) << "the click did not reach the client";
  EXPECT_EQ(m_calls[0], (std::vector<std::string>{"second", "llcustom@first"}));

  // The still picture of the page, as a covered modal view shows it.
  cocos2d::ui::ImageView* shot = m_view->takeSnapshot();
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->getSize().width, 200);
  EXPECT_EQ(shot->getSize().height, 150);
}

TEST_F(WebViewInWindowTest, AFrameOfAnotherHostInsideAnOperatorPageCannotCallTheClient) {
  std::vector<std::string> lines;
  g_engineLog = &lines;
  const cocos2d::CCLogSink previous = cocos2d::CCSetLogSink(KeepEngineLine);
  openPage(m_peer.Base() + "/framing");
  ASSERT_TRUE(waitForPage()) << "the page did not show";
  // The top page calls once it hears the frame ran: every call of the frame came before.
  ASSERT_TRUE(waitForCalls(1)) << "the operator page did not reach the client";
  for (int i = 0; i < 30; ++i) {
    frame();
    g_usleep(10000);
  }
  cocos2d::CCSetLogSink(previous);
  g_engineLog = nullptr;
  EXPECT_EQ(m_calls, (std::vector<std::vector<std::string>>{{"the top page after the frame"}}));
  size_t refused = 0;
  for (const std::string& line : lines)
    if (line.find("outside the client's bridge is refused") != std::string::npos) ++refused;
  EXPECT_EQ(refused, 1u) << "the frame's message to the page world's handler";
}

TEST_F(WebViewInWindowTest, APageOfAnotherHostReachesNothing) {
  LMOperatorPages::setHosts({"landlord-game.net"});
  openPage(m_peer.Base() + "/page");
  ASSERT_TRUE(waitForPage()) << "the page did not show";
  clickPage(100, 75);
  for (int i = 0; i < 60; ++i) {
    frame();
    g_usleep(10000);
  }
  EXPECT_TRUE(m_calls.empty());
}

}  // namespace
