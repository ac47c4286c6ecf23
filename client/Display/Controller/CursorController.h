// The mouse pointer of the panels and scenes: the arrow or the hand, drawn from the program's own
// pictures or the system's as the machine-wide setting "UseSystemCursor" / "enable" says.
#pragma once

#include "engine/core/base/CCObject.h"

class LMCursorController : public cocos2d::CCObject {
public:
  static LMCursorController* getInstance();

  // The setting is read on every call: a change in the settings panel takes effect at once.
  void showArrowCursor();
  void showHandCursor();
};
