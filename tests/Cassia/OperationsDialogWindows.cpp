// GTK and WebKit seen from the test: compiled apart (GTK's flags do not suit the program's
// shared precompiled header).
#include "OperationsDialogWindows.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace cassiatest {

namespace {

WebKitWebView* ViewIn(GtkWidget* window) {
  GtkWidget* child = GTK_IS_BIN(window) ? gtk_bin_get_child(GTK_BIN(window)) : nullptr;
  return child != nullptr && WEBKIT_IS_WEB_VIEW(child) ? WEBKIT_WEB_VIEW(child) : nullptr;
}

}  // namespace

std::vector<DialogWindow> DialogWindows() {
  std::vector<DialogWindow> out;
  GList* windows = gtk_window_list_toplevels();
  for (GList* item = windows; item != nullptr; item = item->next) {
    GtkWidget* window = GTK_WIDGET(item->data);
    WebKitWebView* view = ViewIn(window);
    if (view == nullptr) continue;
    DialogWindow dialog;
    const char* title = gtk_window_get_title(GTK_WINDOW(window));
    const char* uri = webkit_web_view_get_uri(view);
    dialog.title = title ? title : "";
    dialog.address = uri ? uri : "";
    dialog.visible = gtk_widget_get_visible(window);
    out.push_back(dialog);
  }
  g_list_free(windows);
  return out;
}

bool VisibleDialog(const std::string& title, DialogWindow* out) {
  for (const DialogWindow& dialog : DialogWindows()) {
    if (dialog.visible && dialog.title == title) {
      if (out) *out = dialog;
      return true;
    }
  }
  return false;
}

bool PressEscape(const std::string& title) {
  GtkWidget* target = nullptr;
  GList* windows = gtk_window_list_toplevels();
  for (GList* item = windows; item != nullptr; item = item->next) {
    GtkWidget* window = GTK_WIDGET(item->data);
    const char* name = gtk_window_get_title(GTK_WINDOW(window));
    if (ViewIn(window) != nullptr && gtk_widget_get_visible(window) && name != nullptr && title == name)
      target = window;
  }
  g_list_free(windows);
  if (target == nullptr) return false;
  GdkEvent* event = gdk_event_new(GDK_KEY_PRESS);
  event->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(target)));
  event->key.keyval = GDK_KEY_Escape;
  event->key.send_event = TRUE;
  gtk_widget_event(target, event);
  gdk_event_free(event);
  return true;
}

bool MainContextHasWork() { return g_main_context_pending(nullptr) != FALSE; }

void PumpMainContext() {
  for (int i = 0; i < 200 && g_main_context_pending(nullptr); ++i) g_main_context_iteration(nullptr, FALSE);
}

bool ScreenPixel(int x, int y, unsigned char rgb[3]) {
  GdkWindow* root = gdk_get_default_root_window();
  GdkPixbuf* shot = root ? gdk_pixbuf_get_from_window(root, x, y, 1, 1) : nullptr;
  if (shot == nullptr) return false;
  const guchar* pixel = gdk_pixbuf_get_pixels(shot);
  rgb[0] = pixel[0];
  rgb[1] = pixel[1];
  rgb[2] = pixel[2];
  g_object_unref(shot);
  return true;
}

bool SaveScreen(const std::string& path) {
  GdkWindow* root = gdk_get_default_root_window();
  if (root == nullptr) return false;
  GdkPixbuf* shot = gdk_pixbuf_get_from_window(root, 0, 0, gdk_window_get_width(root), gdk_window_get_height(root));
  if (shot == nullptr) return false;
  const bool saved = gdk_pixbuf_save(shot, path.c_str(), "png", nullptr, nullptr) != FALSE;
  g_object_unref(shot);
  return saved;
}

}  // namespace cassiatest
