// What the operations library's dialogs look like from inside the process: its GTK windows (the
// library shares the process's GTK), GLib's default context pumped as the game window's frame
// pumps it, and the screen's pixels.
#pragma once

#include <string>
#include <vector>

namespace cassiatest {

struct DialogWindow {
  std::string title;
  std::string address;  // the page its web view shows
  bool visible = false;
};

// The process's top-level GTK windows that hold a web view.
std::vector<DialogWindow> DialogWindows();
// The visible one of that title, else null (copied into `out`).
bool VisibleDialog(const std::string& title, DialogWindow* out = nullptr);
// A press of Escape delivered to the visible dialog of that title; false when none shows.
bool PressEscape(const std::string& title);
// The dialog's button (its label, its middle in the dialog window's coordinates) of the visible
// dialog of that title; false when none is drawn.
bool DialogButton(const std::string& title, std::string* label, int* x, int* y);
// A press and release of the pointer's first button at a point of the visible dialog of that
// title, sent through the display; false when none shows.
bool ClickInDialog(const std::string& title, int x, int y);
// GLib's default context has work waiting (a delivery the library scheduled), without running it.
bool MainContextHasWork();
// One bounded round of GLib's default context.
void PumpMainContext();
// The screen's colour at a point; false when the screen cannot be read.
bool ScreenPixel(int x, int y, unsigned char rgb[3]);
// The whole screen as a PNG file.
bool SaveScreen(const std::string& path);

}  // namespace cassiatest
