// GTK and WebKit seen from the test: compiled apart (GTK's flags do not suit the program's
// shared precompiled header).
#include "OperationsDialogWindows.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <gdk/gdkx.h>
#include <X11/extensions/XTest.h>

namespace cassiatest {

namespace {

// The first widget of that type at or under `widget`, depth first.
GtkWidget* FindOfType(GtkWidget* widget, GType type) {
  if (G_TYPE_CHECK_INSTANCE_TYPE(widget, type)) return widget;
  if (!GTK_IS_CONTAINER(widget)) return nullptr;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  GtkWidget* found = nullptr;
  for (GList* item = children; item != nullptr && found == nullptr; item = item->next)
    found = FindOfType(GTK_WIDGET(item->data), type);
  g_list_free(children);
  return found;
}

WebKitWebView* ViewIn(GtkWidget* window) {
  GtkWidget* view = FindOfType(window, WEBKIT_TYPE_WEB_VIEW);
  return view != nullptr ? WEBKIT_WEB_VIEW(view) : nullptr;
}

// The visible dialog window of that title, else null.
GtkWidget* VisibleDialogWindow(const std::string& title) {
  GtkWidget* target = nullptr;
  GList* windows = gtk_window_list_toplevels();
  for (GList* item = windows; item != nullptr; item = item->next) {
    GtkWidget* window = GTK_WIDGET(item->data);
    const char* name = gtk_window_get_title(GTK_WINDOW(window));
    if (ViewIn(window) != nullptr && gtk_widget_get_visible(window) && name != nullptr && title == name)
      target = window;
  }
  g_list_free(windows);
  return target;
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
  GtkWidget* target = VisibleDialogWindow(title);
  if (target == nullptr) return false;
  GdkEvent* event = gdk_event_new(GDK_KEY_PRESS);
  event->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(target)));
  event->key.keyval = GDK_KEY_Escape;
  event->key.send_event = TRUE;
  gtk_widget_event(target, event);
  gdk_event_free(event);
  return true;
}

bool DialogButton(const std::string& title, std::string* label, int* x, int* y) {
  GtkWidget* window = VisibleDialogWindow(title);
  GtkWidget* button = window ? FindOfType(window, GTK_TYPE_BUTTON) : nullptr;
  if (button == nullptr || !gtk_widget_is_drawable(button)) return false;
  GtkAllocation box;
  gtk_widget_get_allocation(button, &box);
  if (box.width <= 1 || box.height <= 1) return false;
  int left = 0;
  int top = 0;
  if (!gtk_widget_translate_coordinates(button, window, 0, 0, &left, &top)) return false;
  const char* text = gtk_button_get_label(GTK_BUTTON(button));
  if (label) *label = text ? text : "";
  *x = left + box.width / 2;
  *y = top + box.height / 2;
  return true;
}

bool ClickInDialog(const std::string& title, int x, int y) {
  GtkWidget* window = VisibleDialogWindow(title);
  GdkWindow* surface = window ? gtk_widget_get_window(window) : nullptr;
  if (surface == nullptr || !GDK_IS_X11_DISPLAY(gdk_window_get_display(surface))) return false;
  int left = 0;
  int top = 0;
  gdk_window_get_origin(surface, &left, &top);
  // The pointer itself moved there and its first button pressed and released, as the X server's
  // input devices do it.
  Display* display = GDK_DISPLAY_XDISPLAY(gdk_window_get_display(surface));
  int event = 0;
  int error = 0;
  int major = 0;
  int minor = 0;
  if (!XTestQueryExtension(display, &event, &error, &major, &minor)) return false;
  XTestFakeMotionEvent(display, -1, left + x, top + y, CurrentTime);
  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  XTestFakeButtonEvent(display, 1, False, CurrentTime);
  XFlush(display);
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
