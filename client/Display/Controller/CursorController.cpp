// The pointer switches.
#include "Display/Controller/CursorController.h"

#include "Display/Logic/LobbyUnits.h"
#include "engine/core/director/CCEGLView.h"

namespace {

// True (the default): the program's own pictures.
bool UseOwnCursor() {
  NLogic::ILocalRecordSettings* records = nullptr;
  // Without the local records the default applies, as if the setting were 1.
  if (!fetchLogicBehavior(&records)) return true;
  // Despite the section's name, 1 selects the program's own pictures. Any other stored value, such
  // as 0 or 2, selects the system pointer, and a missing entry counts as 1.
  return records->getLocalRecordInt("UseSystemCursor", "enable", 1, true) == 1;
}

}  // namespace

LMCursorController* LMCursorController::getInstance() {
  static LMCursorController controller;
  return &controller;
}

void LMCursorController::showArrowCursor() {
  cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
  if (UseOwnCursor())
    view->switchCursorToCustArrow();
  else
    view->switchCursorToSysArrow();
}

void LMCursorController::showHandCursor() {
  cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
  if (UseOwnCursor())
    view->switchCursorToCustHand();
  else
    view->switchCursorToSysHand();
}
