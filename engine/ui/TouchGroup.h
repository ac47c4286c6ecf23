// The widget layer: a layer holding a root layout the size of the window, registered with
// the touch dispatcher. A press goes to the top-most widget under it that takes it (the
// children of a widget before the widget, later children before earlier ones), and that
// widget gets the moves and the release; hover and wheel steps go the same way. When the layer
// leaves the scene, or the hovered widget leaves it, that widget loses its hover look without a
// hover-out event.
#pragma once

#include <vector>

#include "engine/core/tree/CCLayer.h"

namespace cocos2d {
namespace ui {

class Layout;
class Widget;

class TouchGroup : public CCLayer {
public:
  static TouchGroup* create();
  TouchGroup();
  ~TouchGroup() override;

  bool init() override;
  void onExit() override;

  void addWidget(Widget* widget);
  void removeWidget(Widget* widget);
  void clear();
  Layout* getRootWidget() const { return m_pRootWidget; }
  Widget* getWidgetByName(const char* name);

  bool ccTouchBegan(CCTouch* touch, CCEvent* event, int button) override;
  void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
  void ccTouchEnded(CCTouch* touch, CCEvent* event, int button) override;
  void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;
  bool ccTouchHover(CCTouch* touch, CCEvent* event) override;
  // A delegate before this one took the hover or came to cover the pointer (a dialog): the lit
  // widget gets its hover-out.
  void ccTouchHoverLost(CCTouch* touch, CCEvent* event) override;
  bool ccTouchWheel(CCTouch* touch, CCEvent* event, float delta) override;

  Widget* getHoveredWidget() const { return m_pHoveredWidget; }

private:
  bool pressWalk(Widget* widget, CCTouch* touch, CCEvent* event);
  Widget* hoverWalk(Widget* widget, CCTouch* touch, CCEvent* event);
  bool wheelWalk(Widget* widget, const CCPoint& point, float delta);
  void setHovered(Widget* widget);

  Layout* m_pRootWidget = nullptr;     // a child
  std::vector<Widget*> m_selected;     // retained
  Widget* m_pHoveredWidget = nullptr;  // retained
};

}  // namespace ui
}  // namespace cocos2d
