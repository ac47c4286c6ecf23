// WebKitGTK behind the web view: window placement over the game window, navigation, the page's
// external object and the page's picture.
#include "engine/core/window/GtkWebHost.h"

#include <gdk/gdkx.h>
#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "engine/core/base/CCLog.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/window/SdlWindow.h"
#include "platform/Web/Automation.h"
#include "platform/Web/WebViewNavigation.h"

namespace cocos2d {

namespace {

// The page's calls reach the client only through a script world of the client's own, which page
// scripts cannot enter, and only from the top frame: the bridge script runs there alone. The
// handler of the page's world (kRefusedHandler, reachable from every frame) only logs.
constexpr const char* kBridgeWorld = "lm-page-bridge";
constexpr const char* kBridgeHandler = "lmBridge";
constexpr const char* kRefusedHandler = "lmExternal";
// Page calls kept per delivery, and arguments per call: a page cannot flood the client.
constexpr size_t kMaxQueuedCalls = 64;
constexpr guint kMaxArgs = 64;
// Navigation flags of the view: neither read from nor written to the cache.
constexpr int32_t kNoReadFromCache = 4;

// `external` for the top frame's page script: any method name hands the name and the arguments
// (strings as strings, everything else as a number) to the bridge, as JSON text in an attribute
// of the document for the length of one synchronous event. A frame of another origin cannot
// reach the top frame's document, nor its `external`.
const char kExternalScript[] = R"JS((function () {
  var external = new Proxy({}, {
    get: function (target, name) {
      if (typeof name !== 'string' || name === 'then') return undefined;
      return function () {
        var args = [];
        for (var i = 0; i < arguments.length; ++i) {
          var v = arguments[i];
          args.push(typeof v === 'string' ? { s: v } : { n: typeof v === 'number' ? v : 0 });
        }
        var root = document.documentElement;
        if (!root) return;
        root.setAttribute('data-lm-external-call', JSON.stringify({ m: name, a: args }));
        try {
          document.dispatchEvent(new Event('lm-external-call'));
        } finally {
          root.removeAttribute('data-lm-external-call');
        }
      };
    }
  });
  try {
    Object.defineProperty(window, 'external', { value: external, configurable: true, writable: true });
  } catch (e) {
    window.external = external;
  }
})();)JS";

// The bridge, in the client's script world of the top frame: it passes each call the top frame's
// `external` hands over to the client's handler, which that world alone can see.
const char kBridgeScript[] = R"JS((function () {
  var handlers = window.webkit && window.webkit.messageHandlers;
  var handler = handlers && handlers.lmBridge;
  if (!handler || window.top !== window) return;
  document.addEventListener('lm-external-call', function () {
    var root = document.documentElement;
    var text = root && root.getAttribute('data-lm-external-call');
    if (typeof text !== 'string') return;
    var call;
    try {
      call = JSON.parse(text);
    } catch (e) {
      return;
    }
    if (!call || typeof call.m !== 'string' || !Array.isArray(call.a)) return;
    handler.postMessage({ m: call.m, a: call.a });
  }, true);
})();)JS";

bool StartGtk() {
  static int state = 0;  // 0 not tried, 1 running, -1 no display
  if (state == 0) {
    // The program's locale stays as it is (GTK would take the environment's, and with it the
    // decimal mark of every number the program prints and reads).
    gtk_disable_setlocale();
    state = gtk_init_check(nullptr, nullptr) ? 1 : -1;
  }
  return state == 1;
}

// One context for every page window: ephemeral, so nothing of the pages (cache, cookies,
// storage) is written to disk. Kept to the exit.
WebKitWebContext* PageContext() {
  static WebKitWebContext* context = webkit_web_context_new_ephemeral();
  return context;
}

bool IsWebScheme(const char* uri) {
  if (!uri) return false;
  return g_ascii_strncasecmp(uri, "https:", 6) == 0 || g_ascii_strncasecmp(uri, "http:", 5) == 0 ||
         g_ascii_strncasecmp(uri, "about:", 6) == 0;
}

struct PageCall {
  std::u16string method;
  std::vector<VARIANT> args;
};

class GtkWebHost;
std::set<GtkWebHost*>& LiveHosts() {
  static std::set<GtkWebHost*> hosts;
  return hosts;
}

class GtkWebHost final : public lm::IWebHost {
public:
  GtkWebHost(CSdlWindow* window, bool popup) : m_pWindow(window), m_bPopup(popup) {
    LiveHosts().insert(this);
    if (!StartGtk()) {
      CCLog("GtkWebHost: no display for the web page");
      return;
    }
    WebKitUserContentManager* content = webkit_user_content_manager_new();
    g_signal_connect(content, "script-message-received::lmBridge", G_CALLBACK(&GtkWebHost::onScriptMessage), this);
    g_signal_connect(content, "script-message-received::lmExternal", G_CALLBACK(&GtkWebHost::onRefusedMessage), this);
    webkit_user_content_manager_register_script_message_handler_in_world(content, kBridgeHandler, kBridgeWorld);
    webkit_user_content_manager_register_script_message_handler(content, kRefusedHandler);
    WebKitUserScript* script = webkit_user_script_new(kExternalScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, script);
    webkit_user_script_unref(script);
    WebKitUserScript* bridge =
        webkit_user_script_new_for_world(kBridgeScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                         WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kBridgeWorld, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, bridge);
    webkit_user_script_unref(bridge);
    m_pView = WEBKIT_WEB_VIEW(
        g_object_new(WEBKIT_TYPE_WEB_VIEW, "user-content-manager", content, "web-context", PageContext(), nullptr));
    g_object_unref(content);
    g_signal_connect(m_pView, "decide-policy", G_CALLBACK(&GtkWebHost::onDecidePolicy), this);
    g_signal_connect(m_pView, "script-dialog", G_CALLBACK(&GtkWebHost::onScriptDialog), this);
    g_signal_connect(m_pView, "load-failed", G_CALLBACK(&GtkWebHost::onLoadFailed), this);
    g_signal_connect(m_pView, "load-failed-with-tls-errors", G_CALLBACK(&GtkWebHost::onTlsFailed), this);
    m_pTop = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_decorated(GTK_WINDOW(m_pTop), FALSE);
    gtk_window_set_skip_taskbar_hint(GTK_WINDOW(m_pTop), TRUE);
    gtk_window_set_skip_pager_hint(GTK_WINDOW(m_pTop), TRUE);
    gtk_window_set_keep_above(GTK_WINDOW(m_pTop), TRUE);
    gtk_container_add(GTK_CONTAINER(m_pTop), GTK_WIDGET(m_pView));
    // The page's window stays above the game window it belongs to.
    gtk_widget_realize(m_pTop);
    GdkDisplay* display = gdk_display_get_default();
    if (m_pWindow && GDK_IS_X11_DISPLAY(display)) {
      if (unsigned long game = m_pWindow->getX11Window()) {
        GdkWindow* parent = gdk_x11_window_foreign_new_for_display(display, game);
        if (parent) {
          gdk_window_set_transient_for(gtk_widget_get_window(m_pTop), parent);
          g_object_unref(parent);
        }
      }
    }
  }

  ~GtkWebHost() override {
    LiveHosts().erase(this);
    if (m_pTop) gtk_widget_destroy(m_pTop);  // the view goes with its window
    if (m_pExternal) m_pExternal->Release();
    if (m_pSink) m_pSink->Release();
  }

  bool hasBrowser() const override { return m_pView != nullptr; }

  void setExternal(IDispatch* external) override {
    if (external) external->AddRef();
    if (m_pExternal) m_pExternal->Release();
    m_pExternal = external;
  }

  void adviseEvents(IDispatch* sink) override {
    if (!m_pView) return;
    if (sink) sink->AddRef();
    if (m_pSink) m_pSink->Release();
    m_pSink = sink;
  }

  void setSilent(bool silent) override { m_bSilent = silent; }

  void navigate(const std::u16string& url, int32_t flags) override {
    if (!m_pView) return;
    std::string bytes;
    for (char16_t unit : url) bytes += static_cast<char>(unit & 0xFF);
    WebKitURIRequest* request = webkit_uri_request_new(bytes.c_str());
    if (SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(request)) {
      if (flags & kNoReadFromCache) {
        soup_message_headers_replace(headers, "Cache-Control", "no-cache");
        soup_message_headers_replace(headers, "Pragma", "no-cache");
      }
    }
    webkit_web_view_load_request(m_pView, request);
    g_object_unref(request);
  }

  std::string currentUrl() const override {
    const char* uri = m_pView ? webkit_web_view_get_uri(m_pView) : nullptr;
    return uri ? uri : "";
  }

  void moveWindow(int left, int top, int width, int height) override {
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    if (!m_pTop) return;
    int x = 0, y = 0;
    if (m_pWindow) m_pWindow->getScreenPosition(&x, &y);
    gtk_window_move(GTK_WINDOW(m_pTop), x + left, y + top);
    if (width > 0 && height > 0) gtk_window_resize(GTK_WINDOW(m_pTop), width, height);
    applyVisibility();
  }

  void showWindow(bool show) override {
    m_bShown = show;
    applyVisibility();
  }

  // The page's window has the keyboard itself; the game loop's messages are not the page's.
  bool translateAccelerator(void*) override { return false; }

  bool capturePixels(int* width, int* height, std::vector<unsigned char>* rgba) override {
    if (!m_pTop || m_width <= 0 || m_height <= 0 || !gtk_widget_get_mapped(m_pTop)) return false;
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(gtk_widget_get_window(m_pTop), 0, 0, m_width, m_height);
    if (!shot) return false;
    const int w = gdk_pixbuf_get_width(shot), h = gdk_pixbuf_get_height(shot);
    const int channels = gdk_pixbuf_get_n_channels(shot), stride = gdk_pixbuf_get_rowstride(shot);
    const guchar* pixels = gdk_pixbuf_get_pixels(shot);
    rgba->assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 255);
    for (int row = 0; row < h; ++row)
      for (int col = 0; col < w; ++col) {
        const guchar* from = pixels + row * stride + col * channels;
        unsigned char* to =
            &(*rgba)[(static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(col)) * 4];
        std::memcpy(to, from, channels >= 4 ? 4 : 3);
      }
    g_object_unref(shot);
    *width = w;
    *height = h;
    return w > 0 && h > 0;
  }

  // The calls that arrived since the last delivery, to the external object. This host may be
  // destroyed by one of them: the caller checks it is still alive before each.
  bool deliverOne() {
    if (m_calls.empty()) return false;
    PageCall call = std::move(m_calls.front());
    m_calls.erase(m_calls.begin());
    IDispatch* external = m_pExternal;
    if (!external) return true;
    external->AddRef();
    lm::CallExternalMethod(external, call.method, call.args);
    external->Release();
    return true;
  }

  GtkWidget* viewWidget() const { return m_pView ? GTK_WIDGET(m_pView) : nullptr; }

private:
  void applyVisibility() {
    if (!m_pTop) return;
    if (m_bShown && m_width > 0 && m_height > 0)
      gtk_widget_show_all(m_pTop);
    else
      gtk_widget_hide(m_pTop);
  }

  // A message to the page world's handler, from any frame's own script: never a call.
  static void onRefusedMessage(WebKitUserContentManager*, WebKitJavascriptResult*, gpointer self) {
    auto* host = static_cast<GtkWebHost*>(self);
    const char* uri = host->m_pView ? webkit_web_view_get_uri(host->m_pView) : nullptr;
    CCLog("GtkWebHost: a page script's message outside the client's bridge is refused (page %s)", uri ? uri : "?");
  }

  static void onScriptMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self) {
    auto* host = static_cast<GtkWebHost*>(self);
    if (host->m_calls.size() >= kMaxQueuedCalls) return;
    JSCValue* message = webkit_javascript_result_get_js_value(result);
    if (!message || !jsc_value_is_object(message)) return;
    PageCall call;
    JSCValue* method = jsc_value_object_get_property(message, "m");
    if (method && jsc_value_is_string(method)) {
      gchar* text = jsc_value_to_string(method);
      call.method = lm::Utf8ToUtf16(text ? text : "");
      g_free(text);
    }
    if (method) g_object_unref(method);
    if (call.method.empty()) return;
    JSCValue* args = jsc_value_object_get_property(message, "a");
    if (args && jsc_value_is_array(args)) {
      JSCValue* length = jsc_value_object_get_property(args, "length");
      const gint32 count = length ? jsc_value_to_int32(length) : 0;
      if (length) g_object_unref(length);
      for (guint i = 0; i < static_cast<guint>(std::max(count, 0)) && i < kMaxArgs; ++i) {
        JSCValue* arg = jsc_value_object_get_property_at_index(args, i);
        JSCValue* text = arg && jsc_value_is_object(arg) ? jsc_value_object_get_property(arg, "s") : nullptr;
        if (text && jsc_value_is_string(text)) {
          gchar* utf8 = jsc_value_to_string(text);
          call.args.push_back(VARIANT::String(lm::Utf8ToUtf16(utf8 ? utf8 : "")));
          g_free(utf8);
        } else {
          JSCValue* number = arg && jsc_value_is_object(arg) ? jsc_value_object_get_property(arg, "n") : nullptr;
          call.args.push_back(VARIANT::Int(number ? jsc_value_to_int32(number) : 0));
          if (number) g_object_unref(number);
        }
        if (text) g_object_unref(text);
        if (arg) g_object_unref(arg);
      }
    }
    if (args) g_object_unref(args);
    host->m_calls.push_back(std::move(call));
  }

  // Pages and the links in them lead only to web addresses (no local files, no other schemes);
  // a page's new windows are not opened: there is one page window.
  static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                 gpointer) {
    return lm::DecideWebNavigation(decision, type, &IsWebScheme);
  }

  // Silent: the page's alert, confirm and prompt boxes are not shown (answered as dismissed).
  static gboolean onScriptDialog(WebKitWebView*, WebKitScriptDialog*, gpointer self) {
    return static_cast<GtkWebHost*>(self)->m_bSilent ? TRUE : FALSE;
  }

  // The address is not logged: an operator page's address holds the player's session values.
  static gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar*, GError* error, gpointer) {
    CCLog("GtkWebHost: the page did not load: %s", error ? error->message : "?");
    return FALSE;
  }
  static gboolean onTlsFailed(WebKitWebView*, gchar*, GTlsCertificate*, GTlsCertificateFlags errors, gpointer) {
    CCLog("GtkWebHost: the page's certificate was refused (flags 0x%x)", static_cast<unsigned>(errors));
    return FALSE;
  }

  CSdlWindow* m_pWindow;
  [[maybe_unused]] bool m_bPopup;
  GtkWidget* m_pTop = nullptr;
  WebKitWebView* m_pView = nullptr;
  IDispatch* m_pExternal = nullptr;
  IDispatch* m_pSink = nullptr;
  bool m_bSilent = false;
  bool m_bShown = false;
  int m_left = 0, m_top = 0, m_width = 0, m_height = 0;
  std::vector<PageCall> m_calls;
};

}  // namespace

lm::WebHostFactory MakeGtkWebHostFactory(CSdlWindow* window) {
  return [window](void*, bool popup) { return std::unique_ptr<lm::IWebHost>(new GtkWebHost(window, popup)); };
}

void PumpGtkWebHosts() {
  // Only while a page is open or the operations library is in use (its dialog and its messages to
  // the client wait in the default context too); else the frame leaves GLib alone.
  const CCDirector* director = CCDirector::sharedDirector();
  if (LiveHosts().empty() && !(director != nullptr && director->isDrawCassia())) return;
  // Bounded, so a busy page cannot hold up the game's frame.
  for (int i = 0; i < 200 && g_main_context_pending(nullptr); ++i) g_main_context_iteration(nullptr, FALSE);
  if (LiveHosts().empty()) return;
  std::vector<GtkWebHost*> hosts(LiveHosts().begin(), LiveHosts().end());
  for (GtkWebHost* host : hosts)
    while (LiveHosts().count(host) && host->deliverOne()) {
    }
}

void AllowGtkWebCertificate(const std::string& pem, const std::string& host) {
  if (!StartGtk()) return;
  GError* error = nullptr;
  GTlsCertificate* certificate = g_tls_certificate_new_from_pem(pem.c_str(), -1, &error);
  if (!certificate) {
    CCLog("GtkWebHost: certificate not read: %s", error ? error->message : "?");
    if (error) g_error_free(error);
    return;
  }
  webkit_web_context_allow_tls_certificate_for_host(PageContext(), certificate, host.c_str());
  g_object_unref(certificate);
}

void* GtkWebViewWidget(lm::IWebHost* host) {
  auto* gtk = dynamic_cast<GtkWebHost*>(host);
  return gtk ? gtk->viewWidget() : nullptr;
}

}  // namespace cocos2d
