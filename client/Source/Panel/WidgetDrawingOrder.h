// The drawing order of a list cell made at run time: its widgets numbered for the batched
// renderer so that each draws over its parent and the siblings before it.
#pragma once

namespace cocos2d::ui {
class Widget;
}

// Gives the widget and every descendant widget increasing global z-orders, depth first, each
// parent before its children, starting at 1. The nodes a widget draws with (its renderers)
// take that widget's number. Null does nothing.
void resetWidgetGlobalZOrder(cocos2d::ui::Widget* pWidget);
