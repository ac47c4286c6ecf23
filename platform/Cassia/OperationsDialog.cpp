// The dialog window over WebKitGTK.
#include "platform/Cassia/OperationsDialog.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstdlib>
#include <set>

#include "platform/Cassia/OperationsAnswer.h"
#include "platform/Web/WebViewNavigation.h"

namespace lmops {

namespace {

constexpr int kMinWidth = 320;
constexpr int kMinHeight = 240;
constexpr int kDefaultWidth = 960;
constexpr int kDefaultHeight = 600;
constexpr const char* kCloseLabel = "关闭";

// One context for every dialog: ephemeral, so nothing of the pages is written to disk.
WebKitWebContext* DialogContext() {
  static WebKitWebContext* context = webkit_web_context_new_ephemeral();
  return context;
}

// A dialog a quarter smaller than the game window, never smaller than a readable page.
void DialogSize(int gameWidth, int gameHeight, int* width, int* height) {
  *width = gameWidth > 0 ? gameWidth * 3 / 4 : kDefaultWidth;
  *height = gameHeight > 0 ? gameHeight * 3 / 4 : kDefaultHeight;
  if (*width < kMinWidth) *width = kMinWidth;
  if (*height < kMinHeight) *height = kMinHeight;
}

}  // namespace

struct OperationsDialog::Gtk {
  OperationsDialog* owner = nullptr;
  GtkWidget* window = nullptr;
  WebKitWebView* view = nullptr;
  std::string caFile;
  std::set<std::string> allowedHosts;  // hosts whose certificate was checked against caFile

  GtkWidget* closeButton = nullptr;

  static gboolean onDelete(GtkWidget* widget, GdkEvent*, gpointer) {
    // Closing the window hides the dialog; the next show uses it again.
    gtk_widget_hide(widget);
    return TRUE;
  }

  // The dialog's own close button, in its bar above the page: a screen without a window manager
  // draws no close button on the window.
  static void onClose(GtkButton*, gpointer self) { gtk_widget_hide(static_cast<Gtk*>(self)->window); }

  // Escape closes the dialog as its close button does.
  static gboolean onKey(GtkWidget* widget, GdkEventKey* event, gpointer) {
    if (event->keyval != GDK_KEY_Escape) return FALSE;
    gtk_widget_hide(widget);
    return TRUE;
  }

  // Links to in-app commands go to the client; pages lead only to https addresses; new windows
  // are not opened.
  static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                 gpointer self) {
    return lm::DecideWebNavigation(decision, type, [self](const char* uri) {
      const std::string address = uri ? uri : "";
      const std::string link = FakeLinkOf(address);
      if (!link.empty()) {
        auto* gtk = static_cast<Gtk*>(self);
        if (gtk->owner->m_sink) gtk->owner->m_sink(link);
        return false;
      }
      return IsPageAddress(address);
    });
  }

  // A page whose certificate the configured authority signed is trusted for its host, once.
  static gboolean onTlsErrors(WebKitWebView* view, gchar* failingUri, GTlsCertificate* certificate,
                              GTlsCertificateFlags, gpointer self) {
    auto* gtk = static_cast<Gtk*>(self);
    if (gtk->caFile.empty() || failingUri == nullptr || certificate == nullptr) return FALSE;
    GUri* uri = g_uri_parse(failingUri, G_URI_FLAGS_NONE, nullptr);
    if (uri == nullptr) return FALSE;
    const std::string host = g_uri_get_host(uri) ? g_uri_get_host(uri) : "";
    const int port = g_uri_get_port(uri) > 0 ? g_uri_get_port(uri) : 443;
    g_uri_unref(uri);
    if (host.empty() || gtk->allowedHosts.count(host)) return FALSE;
    GError* error = nullptr;
    GTlsCertificate* authority = g_tls_certificate_new_from_file(gtk->caFile.c_str(), &error);
    if (authority == nullptr) {
      std::fprintf(stderr, "cassia: the authority file is not read: %s\n", error ? error->message : "?");
      if (error) g_error_free(error);
      return FALSE;
    }
    GSocketConnectable* identity = g_network_address_new(host.c_str(), static_cast<guint16>(port));
    const GTlsCertificateFlags problems = g_tls_certificate_verify(certificate, identity, authority);
    g_object_unref(identity);
    g_object_unref(authority);
    if (problems != 0) {
      std::fprintf(stderr, "cassia: a dialog page's certificate was refused (flags 0x%x)\n",
                   static_cast<unsigned>(problems));
      return FALSE;
    }
    gtk->allowedHosts.insert(host);
    webkit_web_context_allow_tls_certificate_for_host(DialogContext(), certificate, host.c_str());
    webkit_web_view_load_uri(view, failingUri);
    return TRUE;
  }
};

OperationsDialog::OperationsDialog(LinkSink sink) : m_sink(std::move(sink)) {}

OperationsDialog::~OperationsDialog() {
  if (m_pGtk != nullptr) {
    if (m_pGtk->window) gtk_widget_destroy(m_pGtk->window);  // the view goes with its window
    delete m_pGtk;
  }
}

bool OperationsDialog::DisplayAvailable() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((x == nullptr || *x == '\0') && (wayland == nullptr || *wayland == '\0')) return false;
  static int state = 0;  // 0 not tried, 1 running, -1 no display
  if (state == 0) {
    // The program may have started GTK for its own pages already; else the program's locale
    // stays as it is (GTK would take the environment's, and its decimal mark with it).
    if (gdk_display_get_default() == nullptr) gtk_disable_setlocale();
    state = gtk_init_check(nullptr, nullptr) ? 1 : -1;
  }
  return state == 1;
}

bool OperationsDialog::show(const std::string& title, const std::string& page, int gameWidth, int gameHeight,
                            const std::string& caFile) {
  if (!IsPageAddress(page) || !DisplayAvailable()) return false;
  if (m_pGtk == nullptr) {
    m_pGtk = new Gtk();
    m_pGtk->owner = this;
    m_pGtk->view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", DialogContext(), nullptr));
    g_signal_connect(m_pGtk->view, "decide-policy", G_CALLBACK(&Gtk::onDecidePolicy), m_pGtk);
    g_signal_connect(m_pGtk->view, "load-failed-with-tls-errors", G_CALLBACK(&Gtk::onTlsErrors), m_pGtk);
    m_pGtk->window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_keep_above(GTK_WINDOW(m_pGtk->window), TRUE);
    gtk_window_set_position(GTK_WINDOW(m_pGtk->window), GTK_WIN_POS_CENTER);
    gtk_window_set_skip_taskbar_hint(GTK_WINDOW(m_pGtk->window), TRUE);
    g_signal_connect(m_pGtk->window, "delete-event", G_CALLBACK(&Gtk::onDelete), m_pGtk);
    g_signal_connect(m_pGtk->window, "key-press-event", G_CALLBACK(&Gtk::onKey), m_pGtk);
    GtkWidget* bar = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
    m_pGtk->closeButton = gtk_button_new_with_label(kCloseLabel);
    g_signal_connect(m_pGtk->closeButton, "clicked", G_CALLBACK(&Gtk::onClose), m_pGtk);
    gtk_box_pack_end(GTK_BOX(bar), m_pGtk->closeButton, FALSE, FALSE, 4);
    GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_box_pack_start(GTK_BOX(column), bar, FALSE, FALSE, 2);
    gtk_box_pack_start(GTK_BOX(column), GTK_WIDGET(m_pGtk->view), TRUE, TRUE, 0);
    gtk_container_add(GTK_CONTAINER(m_pGtk->window), column);
  }
  m_pGtk->caFile = caFile;
  int width = 0;
  int height = 0;
  DialogSize(gameWidth, gameHeight, &width, &height);
  m_strTitle = title;
  gtk_window_set_title(GTK_WINDOW(m_pGtk->window), title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(m_pGtk->window), width, height);
  gtk_window_resize(GTK_WINDOW(m_pGtk->window), width, height);
  webkit_web_view_load_uri(m_pGtk->view, page.c_str());
  gtk_widget_show_all(m_pGtk->window);
  gtk_window_present(GTK_WINDOW(m_pGtk->window));
  return true;
}

void OperationsDialog::close() {
  if (m_pGtk != nullptr && m_pGtk->window != nullptr) gtk_widget_hide(m_pGtk->window);
  m_strTitle.clear();
}

std::string OperationsDialog::title() const { return isShown() ? m_strTitle : std::string(); }

bool OperationsDialog::isShown() const {
  return m_pGtk != nullptr && m_pGtk->window != nullptr && gtk_widget_get_visible(m_pGtk->window);
}

}  // namespace lmops
