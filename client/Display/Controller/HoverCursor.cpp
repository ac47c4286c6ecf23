// The pointer over a touchable widget, through the cursor controller.
#include "Display/Controller/HoverCursor.h"

#include "Display/Controller/CursorController.h"

bool ShowCursorForHover(cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_HOVER_IN && type != cocos2d::ui::TOUCH_EVENT_HOVER_OUT) return false;
  LMCursorController* cursor = LMCursorController::getInstance();
  if (!cursor) return true;
  if (type == cocos2d::ui::TOUCH_EVENT_HOVER_IN)
    cursor->showHandCursor();
  else
    cursor->showArrowCursor();
  return true;
}
