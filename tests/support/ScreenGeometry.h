// What a screen shows a player, read from the engine's node tree: every visible text (a label's,
// a button's title, a bitmap or atlas number, a text field's) and every visible control (a widget
// that takes clicks), each with its box in window pixels; and the faults of a legible screen:
// a text outside its own widget or the window, two texts over each other, a control covered by
// another, a text lower than 12 pixels. A control is a widget that takes touches and is no
// container (a backdrop or a list holds controls).
#pragma once

#include <string>
#include <vector>

#include "engine/core/base/CCGeometry.h"

namespace cocos2d {
class CCNode;
namespace ui {
class Widget;
}
}  // namespace cocos2d

namespace screengeometry {

struct Text {
  std::string name;     // the widget's name
  std::string value;    // what it says
  cocos2d::CCRect box;  // where its characters are drawn (window pixels, y up)
  cocos2d::CCRect own;  // the widget it must stay inside (its own box, or its parent's)
  std::string ownName;
  float pixels = 0.f;  // its font's height on screen
  const cocos2d::ui::Widget* widget = nullptr;
  bool clipped = false;  // partly hidden by a clipping ancestor (a list scrolled)
  int order = 0;         // place in the drawing order
};

struct Control {
  std::string name;
  cocos2d::CCRect box;
  const cocos2d::ui::Widget* widget = nullptr;
  int order = 0;
};

// A picture drawn on the screen (a sprite: a widget's image, a card, an effect), with its
// place in the drawing order: one drawn after a text lies over it.
struct Picture {
  cocos2d::CCRect box;
  const cocos2d::CCNode* node = nullptr;
  int order = 0;
};

struct Screen {
  std::vector<Text> texts;
  std::vector<Control> controls;
  std::vector<Picture> pictures;
};

// The visible texts and controls under the root; `scale` turns design units into window pixels
// (the root's own scale aside, as the resize manager sets none in a test that draws nothing).
Screen Read(const cocos2d::CCNode* root, float scale);

// A pair or a widget the faults leave out, with the reason: "Lbl_Count" (a text or control of
// that name), or "Lbl_Count~Img_Icon" (the pair, either order).
struct Exception {
  const char* what;
  const char* reason;
};

// The faults of the screen inside the window (pixels, origin at 0, 0), one line each.
std::vector<std::string> Faults(const Screen& screen, const cocos2d::CCSize& window,
                                const std::vector<Exception>& exceptions = {});

// Empty when a text saying `value` is visible: inside the window, not under another text or
// control drawn over it, inside its widget; else why not.
std::string WhyNotVisible(const Screen& screen, const cocos2d::CCSize& window, const std::string& value);

// For each of the values, why a player cannot see it on the running screen under the root (in
// the view's visible design area): empty lines for the texts that are seen.
std::vector<std::string> WhyNotSeen(const cocos2d::CCNode* root, const std::vector<std::string>& values);

// Empty when the text of `label`, a child of a button, is visible and stands inside that button,
// right of the button's title and clear of it (a button's multiple or count); else why not.
std::string WhyNotBesideTitle(const cocos2d::CCNode* root, const cocos2d::ui::Widget* label);

}  // namespace screengeometry
