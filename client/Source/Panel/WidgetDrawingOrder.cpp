// Numbering a widget tree for drawing.
#include "Source/Panel/WidgetDrawingOrder.h"

#include "engine/core/base/CCArray.h"
#include "engine/ui/Widget.h"

namespace {

// The recursive set may reach descendants, so it runs before they get their own numbers. The
// counter is shared by reference: a root, its child, that child's child and a second child get 1,
// 2, 3, 4.
void NumberWidget(cocos2d::ui::Widget* pWidget, float& fNext) {
  pWidget->setGlobalZOrderRecursively(fNext);
  fNext += 1.f;
  cocos2d::CCArray* children = pWidget->getChildren();
  if (!children) return;
  for (cocos2d::CCObject* child : children->data())
    if (auto* widget = dynamic_cast<cocos2d::ui::Widget*>(child)) NumberWidget(widget, fNext);
}

}  // namespace

void resetWidgetGlobalZOrder(cocos2d::ui::Widget* pWidget) {
  if (!pWidget) return;
  float next = 1.f;
  NumberWidget(pWidget, next);
}
