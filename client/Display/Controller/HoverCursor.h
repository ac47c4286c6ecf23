// The pointer over a touchable widget: the hand while it is over the widget, the arrow once it
// has left, for the panels' own touch handlers.
#pragma once

#include "engine/ui/Widget.h"

// Shows the pointer a hover event asks for and answers true; false for the other touch events,
// which the caller handles.
bool ShowCursorForHover(cocos2d::ui::TouchEventType type);
