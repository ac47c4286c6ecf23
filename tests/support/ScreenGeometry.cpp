// Reading a screen's texts and controls from the node tree, and the faults of their boxes.
#include "support/ScreenGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/base/CCArray.h"
#include "engine/core/base/CCProtocols.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/label/CCLabelAtlas.h"
#include "engine/core/label/CCLabelBMFont.h"
#include "engine/core/label/CCLabelFreeType.h"
#include "engine/core/sprites/CCSprite.h"
#include "engine/core/tree/CCNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"

namespace screengeometry {

using cocos2d::CCNode;
using cocos2d::CCRect;
using cocos2d::CCSize;
using cocos2d::ui::Widget;

namespace {

// Less overlap than this (pixels, each way) is a shared edge, not a cover.
constexpr float kSlack = 1.5f;
// Faults compares this with a font's height in window pixels after adding 0.01, so float rounding
// alone reports nothing: 11.995 passes and 11.98 is reported.
constexpr float kLowest = 12.f;

// Scales origin and size alike, about the point 0, 0. The reader keeps its boxes and clips in
// unscaled world units and calls this only when it stores a result, so a clip must not be compared
// with a stored box.
CCRect Scaled(const CCRect& r, float scale) {
  return CCRect(r.origin.x * scale, r.origin.y * scale, r.size.width * scale, r.size.height * scale);
}

// The node's box of the given size in the world, as an upright rectangle.
CCRect WorldBox(const CCNode* node, const CCSize& size) {
  return cocos2d::CCRectApplyAffineTransform(CCRect(0, 0, size.width, size.height), node->nodeToWorldTransform());
}

// The length of (b, d) gives the scale without its sign or turn: a mirrored node with d = -1 gives
// 1, and an even scale s turned by any angle gives s, from s·sin and s·cos.
float WorldScaleY(const CCNode* node) {
  const cocos2d::CCAffineTransform t = node->nodeToWorldTransform();
  return std::sqrt(t.b * t.b + t.d * t.d);
}

// Boxes that only touch or lie apart give a zero rectangle at 0, 0. That origin means nothing, so
// callers go by the size.
CCRect Intersection(const CCRect& a, const CCRect& b) {
  const float x0 = std::max(a.getMinX(), b.getMinX()), x1 = std::min(a.getMaxX(), b.getMaxX());
  const float y0 = std::max(a.getMinY(), b.getMinY()), y1 = std::min(a.getMaxY(), b.getMaxY());
  if (x1 <= x0 || y1 <= y0) return CCRect(0, 0, 0, 0);
  return CCRect(x0, y0, x1 - x0, y1 - y0);
}

// The common part must exceed the slack in both directions: boxes sharing a strip 1 wide and 50
// high do not overlap, with a strip 2 wide they do. A zero rectangle overlaps nothing.
bool Overlap(const CCRect& a, const CCRect& b) {
  const CCRect i = Intersection(a, b);
  return i.size.width > kSlack && i.size.height > kSlack;
}

// The slack is granted on each side: with an outer box from 0 to 100, an inner one from -1 to 101
// is still inside, and one ending at 102 is not.
bool Inside(const CCRect& inner, const CCRect& outer) {
  return inner.getMinX() >= outer.getMinX() - kSlack && inner.getMaxX() <= outer.getMaxX() + kSlack &&
         inner.getMinY() >= outer.getMinY() - kSlack && inner.getMaxY() <= outer.getMaxY() + kSlack;
}

std::string Box(const CCRect& r) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.0f,%.0f %.0fx%.0f)", r.origin.x, r.origin.y, r.size.width, r.size.height);
  return text;
}

// The name of the widget a node belongs to (itself or its nearest widget ancestor).
std::string NameOf(const CCNode* node) {
  for (const CCNode* n = node; n; n = n->getParent())
    if (const auto* w = dynamic_cast<const Widget*>(n)) return w->getName();
  return std::string();
}

// A node is not its own ancestor, so callers that also mean the node itself compare the pointers
// separately. A null node has no ancestors.
bool IsAncestor(const CCNode* ancestor, const CCNode* node) {
  for (const CCNode* n = node ? node->getParent() : nullptr; n; n = n->getParent())
    if (n == ancestor) return true;
  return false;
}

// The box of a FreeType text: its content, grown to the lines it holds when they need more
// height than its text area gives them.
CCRect TextBox(const cocos2d::CCLabelFreeType* label) {
  CCSize size = label->getContentSize();
  const float needed = static_cast<float>(label->getStringNumLines()) * label->getLineHeight();
  CCRect box = WorldBox(label, size);
  if (needed > size.height + kSlack) {
    // The needed height is in the label's own units and the box in world units, hence the scale.
    // Three lines of 20 in an area 40 high at scale 2 lack 20, so the box grows by 40, half below
    // and half above, and its middle stays in place.
    const float grow = (needed - size.height) * WorldScaleY(label);
    box.origin.y -= grow / 2.f;
    box.size.height += grow;
  }
  return box;
}

// Walks the tree depth first and numbers what it records as it goes, so a higher number means
// drawn later. The numbers and the screen build up over a walk, so each reading takes a fresh
// reader.
class Reader {
public:
  explicit Reader(float scale) : m_scale(scale) {}

  // The clip is in world units and counts only while clipping is true. A hidden node ends its
  // whole branch, so nothing below it is recorded.
  void walk(const CCNode* node, const CCRect& clip, bool clipping) {
    if (!node || !node->isVisible()) return;
    // Faded out (a timeline's end): drawn, but nothing of it or below it is seen.
    if (auto* rgba = dynamic_cast<cocos2d::CCRGBAProtocol*>(const_cast<CCNode*>(node)); rgba && rgba->getOpacity() == 0)
      return;
    const auto* widget = dynamic_cast<const Widget*>(node);
    // Label nodes are kept out of the pictures, or a text would be listed as a picture as well.
    // Sprites below a label are still recorded, and WhyNotVisibleText sets aside those that belong
    // to the text's own widget.
    if (const auto* sprite = dynamic_cast<const cocos2d::CCSprite*>(node);
        sprite && !dynamic_cast<const cocos2d::CCLabelFreeType*>(node) &&
        !dynamic_cast<const cocos2d::CCLabelBMFont*>(node) && !dynamic_cast<const cocos2d::CCLabelAtlas*>(node)) {
      const CCRect box = WorldBox(sprite, sprite->getContentSize());
      if (box.size.width > 0 && box.size.height > 0 && (!clipping || Overlap(box, clip)))
        screen.pictures.push_back({Scaled(box, m_scale), sprite, m_order++});
    }
    if (const auto* free = dynamic_cast<const cocos2d::CCLabelFreeType*>(node)) readFree(free, clip, clipping);
    CCRect area = clip;
    bool clips = clipping;
    if (widget) {
      // A container's colour ground is drawn under its children, over what was drawn before.
      if (const auto* layout = dynamic_cast<const cocos2d::ui::Layout*>(widget);
          layout && layout->getBackGroundColorType() != cocos2d::ui::LAYOUT_COLOR_NONE &&
          layout->getBackGroundColorOpacity() > 0) {
        const CCRect box = WorldBox(layout, layout->getSize());
        if (box.size.width > 0 && box.size.height > 0 && (!clipping || Overlap(box, clip)))
          screen.pictures.push_back({Scaled(box, m_scale), layout, m_order++});
      }
      // The widget is read against the clip it inherited, not its own: its clipping cuts only what
      // is below it. Reading comes after the colour ground, so the widget's text is numbered above
      // that ground.
      read(widget, clip, clipping);
      if (widget->isClippingEnabled()) {
        const CCRect own = WorldBox(widget, widget->getSize());
        // Nested clips only get narrower: 0 to 100 met by 80 to 150 leaves 80 to 100. When nothing
        // is left the area is a zero rectangle, and with clips set to true everything below then
        // fails the overlap test and is dropped.
        area = clips ? Intersection(clip, own) : own;
        clips = true;
      }
    }
    // The sorting is done on a copy of the pointers, so the engine's own child array keeps its
    // order.
    std::vector<const CCNode*> children;
    if (cocos2d::CCArray* list = node->getChildren())
      for (unsigned int i = 0; i < list->count(); ++i) children.push_back(static_cast<CCNode*>(list->objectAtIndex(i)));
    // Drawn as the engine draws them: by z order, then as they were added.
    std::stable_sort(children.begin(), children.end(), [](const CCNode* a, const CCNode* b) {
      return a->getZOrder() != b->getZOrder() ? a->getZOrder() < b->getZOrder()
                                              : a->getOrderOfArrival() < b->getOrderOfArrival();
    });
    for (const CCNode* child : children) walk(child, area, clips);
  }

  Screen screen;

private:
  // One widget can give both a control and a text, as a button with a title does. The control is
  // numbered first, so the title counts as drawn over its own button.
  void read(const Widget* widget, const CCRect& clip, bool clipping) {
    const CCRect box = WorldBox(widget, widget->getSize());
    // A container that takes touches (a backdrop that keeps clicks from the screen below, a
    // list) holds controls rather than being one.
    const bool container = dynamic_cast<const cocos2d::ui::Layout*>(widget) != nullptr;
    if (widget->isTouchEnabled() && !container && box.size.width > 0 && box.size.height > 0) {
      if (!clipping || Overlap(box, clip))
        screen.controls.push_back({widget->getName(), Scaled(box, m_scale), widget, m_order++});
    }
    std::string value;
    CCRect text;
    float height = 0.f;
    if (const auto* label = dynamic_cast<const cocos2d::ui::Label*>(widget)) {
      value = label->getStringValue();
      text = TextBox(label->getVirtualRenderer());
      // The height comes from the font and not from the box, since a text of several lines has a
      // tall box however small its letters are. A font of 20 at world scale 0.5 gives 10, which is
      // under the limit when the reader's scale is 1.
      height = label->getFontSize() * WorldScaleY(label->getVirtualRenderer());
    } else if (const auto* button = dynamic_cast<const cocos2d::ui::Button*>(widget)) {
      value = button->getTitleText();
      if (button->getTitleRenderer()) {
        text = TextBox(button->getTitleRenderer());
        height = button->getTitleFontSize() * WorldScaleY(button->getTitleRenderer());
      }
    } else if (const auto* field = dynamic_cast<const cocos2d::ui::TextField*>(widget);
               field && field->getVirtualRenderer()) {
      value = field->getStringValue();
      text = TextBox(field->getVirtualRenderer());
      height = field->getVirtualRenderer()->getFontSize() * WorldScaleY(field->getVirtualRenderer());
    } else if (const auto* font = dynamic_cast<const cocos2d::ui::LabelBMFont*>(widget);
               font && font->getVirtualRenderer()) {
      value = font->getStringValue();
      text = WorldBox(font->getVirtualRenderer(), font->getVirtualRenderer()->getContentSize());
      // No font size is read for bitmap and atlas texts, so the height of the box stands in for
      // it. The world scale is already in that box and must not be applied again.
      height = text.size.height;
    } else if (const auto* atlas = dynamic_cast<const cocos2d::ui::LabelAtlas*>(widget);
               atlas && atlas->getVirtualRenderer()) {
      value = atlas->getStringValue();
      text = WorldBox(atlas->getVirtualRenderer(), atlas->getVirtualRenderer()->getContentSize());
      height = text.size.height;
    }
    // Also the way out for widgets that are none of the kinds above, whose value stays empty.
    // Spaces and line breaks alone do not count as a text.
    if (value.find_first_not_of(" \n") == std::string::npos || text.size.width <= 0 || text.size.height <= 0) return;
    if (clipping && !Overlap(text, clip)) return;  // scrolled out of its list
    Text t;
    t.name = widget->getName();
    t.value = value;
    t.box = Scaled(text, m_scale);
    t.widget = widget;
    t.pixels = height * m_scale;
    // Marks a text that is partly cut: in a list from 0 to 100, one from 90 to 110 is kept and
    // marked. Faults then skips its window and widget checks, while WhyNotVisibleText does not
    // accept it as visible.
    t.clipped = clipping && !Inside(text, clip);
    t.order = m_order++;
    // A text of its own size stays inside it; a text sized by its characters inside its parent.
    const auto* parent = dynamic_cast<const Widget*>(widget->getParent());
    const bool ownSize =
        (!widget->isIgnoreContentAdaptWithSize() || dynamic_cast<const cocos2d::ui::Button*>(widget)) &&
        widget->getSize().width > 0 && widget->getSize().height > 0;
    // The widget's own box is also the fallback when the direct parent is no widget or has no
    // size.
    if (ownSize || !parent || parent->getSize().width <= 0 || parent->getSize().height <= 0) {
      t.own = Scaled(box, m_scale);
      t.ownName = t.name;
    } else {
      t.own = Scaled(WorldBox(parent, parent->getSize()), m_scale);
      t.ownName = parent->getName();
    }
    screen.texts.push_back(t);
  }

  // A text drawn by a plain label node rather than by a text widget (a rich text's line): it
  // stays inside the nearest widget that holds it.
  void readFree(const cocos2d::CCLabelFreeType* label, const CCRect& clip, bool clipping) {
    const CCNode* parent = label->getParent();
    if (dynamic_cast<const cocos2d::ui::Label*>(parent) || dynamic_cast<const cocos2d::ui::Button*>(parent) ||
        dynamic_cast<const cocos2d::ui::TextField*>(parent))
      return;  // read with its widget
    const std::string value = label->getString();
    const CCRect text = TextBox(label);
    if (value.find_first_not_of(" \n") == std::string::npos || text.size.width <= 0 || text.size.height <= 0) return;
    if (clipping && !Overlap(text, clip)) return;
    // The climb stops at the nearest widget. A label with none above it is left out, as the holder
    // supplies the name and the box to stay inside.
    const Widget* holder = nullptr;
    for (const CCNode* n = parent; n && !holder; n = n->getParent()) holder = dynamic_cast<const Widget*>(n);
    if (!holder) return;
    Text t;
    t.name = holder->getName();
    t.value = value;
    t.box = Scaled(text, m_scale);
    // Lines under one holder share this pointer, and the checks skip pairs with the same widget,
    // so such lines are not reported as covering each other.
    t.widget = holder;
    t.pixels = label->getFontSize() * WorldScaleY(label) * m_scale;
    t.clipped = clipping && !Inside(text, clip);
    t.order = m_order++;
    t.own = Scaled(WorldBox(holder, holder->getSize()), m_scale);
    t.ownName = holder->getName();
    screen.texts.push_back(t);
  }

  float m_scale;
  // One counter serves texts, controls and pictures, which is what makes order comparable across
  // the three lists.
  int m_order = 0;
};

// Names must match whole. With two names, an entry for the pair or for a alone matches, but one
// for b alone does not, so callers ask about b separately. The what of an entry must not be null,
// as a string is built from it.
bool Excepted(const std::vector<Exception>& exceptions, const std::string& a, const std::string& b = std::string()) {
  for (const Exception& e : exceptions) {
    const std::string what = e.what;
    if (what == a || (!b.empty() && (what == a + "~" + b || what == b + "~" + a))) return true;
  }
  return false;
}

}  // namespace

// The result holds pointers to the nodes it read, so it may be used only while the tree lives. The
// empty rectangle is never consulted, because clipping starts as false.
Screen Read(const CCNode* root, float scale) {
  Reader reader(scale);
  reader.walk(root, CCRect(), false);
  return reader.screen;
}

// The window must be in the units that Read's scale produced. Each pair is looked at once, texts
// against texts and controls against controls, and pictures play no part here.
std::vector<std::string> Faults(const Screen& screen, const CCSize& window, const std::vector<Exception>& exceptions) {
  std::vector<std::string> faults;
  const CCRect frame(0, 0, window.width, window.height);
  for (size_t i = 0; i < screen.texts.size(); ++i) {
    const Text& t = screen.texts[i];
    const std::string what = "text '" + t.name + "' \"" + t.value + "\" " + Box(t.box);
    if (Excepted(exceptions, t.name)) continue;
    if (!t.clipped && !Inside(t.box, frame)) faults.push_back(what + " is outside the window");
    if (!t.clipped && !Inside(t.box, t.own))
      faults.push_back(what + " is outside its widget '" + t.ownName + "' " + Box(t.own));
    if (t.pixels + 0.01f < kLowest) {
      char size[32];
      std::snprintf(size, sizeof size, "%.1f", t.pixels);
      faults.push_back(what + " is " + size + " pixels high");
    }
    for (size_t j = i + 1; j < screen.texts.size(); ++j) {
      const Text& u = screen.texts[j];
      if (u.widget == t.widget || Excepted(exceptions, u.name) || Excepted(exceptions, t.name, u.name)) continue;
      if (Overlap(t.box, u.box))
        faults.push_back(what + " and text '" + u.name + "' \"" + u.value + "\" " + Box(u.box) + " overlap");
    }
  }
  for (size_t i = 0; i < screen.controls.size(); ++i) {
    const Control& c = screen.controls[i];
    if (Excepted(exceptions, c.name)) continue;
    for (size_t j = i + 1; j < screen.controls.size(); ++j) {
      const Control& d = screen.controls[j];
      if (Excepted(exceptions, d.name) || Excepted(exceptions, c.name, d.name)) continue;
      // A control inside another lies over it by design, so only controls from separate branches
      // can cover each other.
      if (IsAncestor(c.widget, d.widget) || IsAncestor(d.widget, c.widget)) continue;
      if (Overlap(c.box, d.box))
        faults.push_back("control '" + c.name + "' " + Box(c.box) + " is covered by control '" + d.name + "' " +
                         Box(d.box));
    }
  }
  return faults;
}

namespace {

// Empty when a text the test picks is visible, else why not (`why` when none is picked).
template <class Pick>
std::string WhyNotVisibleText(const Screen& screen, const CCSize& window, Pick pick, std::string why) {
  const CCRect frame(0, 0, window.width, window.height);
  for (size_t i = 0; i < screen.texts.size(); ++i) {
    const Text& t = screen.texts[i];
    // The first picked text that passes every check settles the answer. Each failing one
    // overwrites the reason, so with several failures the last is reported.
    if (!pick(t)) continue;
    const std::string value = t.value;
    if (!Inside(t.box, frame)) {
      why = "\"" + value + "\" in '" + t.name + "' " + Box(t.box) + " is outside the window";
      continue;
    }
    if (t.clipped || !Inside(t.box, t.own)) {
      why = "\"" + value + "\" in '" + t.name + "' " + Box(t.box) + " is cut by '" + t.ownName + "' " + Box(t.own);
      continue;
    }
    std::string over;
    // Texts and controls drawn after it lie over it (a control over its own text does not).
    for (const Text& u : screen.texts)
      if (over.empty() && u.order > t.order && u.widget != t.widget && Overlap(t.box, u.box))
        over = "text '" + u.name + "' \"" + u.value + "\"";
    for (const Control& c : screen.controls)
      if (over.empty() && c.order > t.order && c.widget != t.widget && !IsAncestor(c.widget, t.widget) &&
          Overlap(t.box, c.box))
        over = "control '" + c.name + "'";
    // A picture drawn after it, not a part of its own widget, hiding a quarter of it or more.
    for (const Picture& p : screen.pictures) {
      if (!over.empty()) break;
      if (p.order < t.order || IsAncestor(t.widget, p.node) || IsAncestor(p.node, t.widget)) continue;
      // Shared area is weighed against the text's area, without slack: for a text of 100 by 20, a
      // picture over 25 by 20 of it hides 500 of 2000 and counts, one over 24 by 20 does not.
      const CCRect i = Intersection(t.box, p.box);
      if (i.size.width * i.size.height * 4.f >= t.box.size.width * t.box.size.height)
        over = "a picture " + Box(p.box) + (p.node->getParent() ? " of '" + NameOf(p.node) + "'" : std::string());
    }
    if (!over.empty()) {
      why = "\"" + value + "\" in '" + t.name + "' " + Box(t.box) + " is under " + over;
      continue;
    }
    return std::string();
  }
  return why;
}

}  // namespace

// The value may be any part of a text, in the same case: "12" is also found in "120".
std::string WhyNotVisible(const Screen& screen, const CCSize& window, const std::string& value) {
  return WhyNotVisibleText(
      screen, window, [&value](const Text& t) { return t.value.find(value) != std::string::npos; },
      "no visible text says \"" + value + "\"");
}

// Scale 1 keeps the boxes in design units, the same as the visible size. The result has one entry
// per value in the given order, so callers check the entries and not whether the list is empty.
std::vector<std::string> WhyNotSeen(const CCNode* root, const std::vector<std::string>& values) {
  const CCSize window = cocos2d::CCEGLView::sharedOpenGLView()->getVisibleSize();
  const Screen screen = Read(root, 1.f);
  std::vector<std::string> out;
  for (const std::string& value : values) out.push_back(WhyNotVisible(screen, window, value));
  return out;
}

std::string WhyNotBesideTitle(const CCNode* root, const Widget* label) {
  const auto* button = label ? dynamic_cast<const cocos2d::ui::Button*>(label->getParent()) : nullptr;
  if (!button) return "the text's widget is not a button's child";
  const Screen screen = Read(root, 1.f);
  const Text* text = nullptr;
  const Text* title = nullptr;
  for (const Text& t : screen.texts) {
    if (t.widget == label) text = &t;
    if (t.widget == button) title = &t;
  }
  if (!text) return "'" + label->getName() + "' shows no text";
  if (!title) return "'" + button->getName() + "' shows no title";
  const CCSize window = cocos2d::CCEGLView::sharedOpenGLView()->getVisibleSize();
  // Picked by address, so another text with the same words elsewhere on the screen cannot answer
  // for this one.
  const std::string seen = WhyNotVisibleText(
      screen, window, [text](const Text& t) { return &t == text; }, std::string());
  if (!seen.empty()) return seen;
  const CCRect box = WorldBox(button, button->getSize());
  const std::string what = "\"" + text->value + "\" " + Box(text->box);
  if (!Inside(text->box, box)) return what + " leaves the button '" + button->getName() + "' " + Box(box);
  // The left edge gets no slack: with a title ending at 60, a text starting at 59 is refused,
  // although an overlap of 1 passes elsewhere.
  if (Overlap(text->box, title->box) || text->box.getMinX() < title->box.getMaxX())
    return what + " is not right of the title \"" + title->value + "\" " + Box(title->box);
  return std::string();
}

}  // namespace screengeometry
