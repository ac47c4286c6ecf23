// The operations dialog: one activity's page in a window of its own above the game window
// (WebKitGTK). A link to an in-app command followed in the page is not opened: it goes to the
// client. GTK runs on the main thread and is pumped by whoever iterates GLib's default context
// (the game window's frame). Without a display there is no dialog.
#pragma once

#include <functional>
#include <string>

namespace lmops {

class OperationsDialog {
public:
  // Called (main thread, inside GTK's callbacks) with each in-app command the page followed.
  using LinkSink = std::function<void(const std::string& link)>;

  explicit OperationsDialog(LinkSink sink);
  ~OperationsDialog();
  OperationsDialog(const OperationsDialog&) = delete;
  OperationsDialog& operator=(const OperationsDialog&) = delete;

  // A display to show dialogs on: DISPLAY or WAYLAND_DISPLAY set and GTK started on it.
  static bool DisplayAvailable();

  // Shows `page` (an https address) titled `title`, sized for a game window of that size;
  // pages whose certificate an authority of `caFile` signed are trusted as well as the system's.
  // False without a display.
  bool show(const std::string& title, const std::string& page, int gameWidth, int gameHeight,
            const std::string& caFile);
  void close();
  bool isShown() const;
  // The title of the dialog shown now; "" while none shows.
  std::string title() const;

private:
  struct Gtk;
  LinkSink m_sink;
  Gtk* m_pGtk = nullptr;
  std::string m_strTitle;
};

}  // namespace lmops
