// The lobby screen for the tests of the forms the player types into: button taps spaced so that
// no two make a double click, text typed into a field through a click and the keyboard, the
// marks beside a field, whether a widget shows, and the lobby's tips dialog closed by its OK.
#pragma once

#include <string>

#include "Source/GUI/DialogBase.h"
#include "Source/GUI/DialogManager.h"
#include "engine/ui/TextField.h"
#include "support/LobbyScreen.h"

namespace lobbyscreen {

class FormScreenFixture : public LobbyScreenFixture {
protected:
  // A click on a button, then time enough that the next click on it is not a double click.
  void tap(cocos2d::ui::Widget* button) {
    clickOn(button);
    step(20);
  }
  // A click into the field, the text typed (nothing for an empty text), one frame on.
  void typeInto(cocos2d::ui::Widget* field, const std::string& text) {
    clickOn(field);
    if (!text.empty()) cocos2d::CCEGLView::sharedOpenGLView()->handleCharInput(text);
    step();
  }
  void backspace(int times = 1) {
    for (int i = 0; i < times; ++i) cocos2d::CCEGLView::sharedOpenGLView()->handleKeyDown(8);
    step();
  }
  // The marks beside the field (in its holder): "right", "wrong" (with the circle), "none", or
  // "mixed".
  static std::string marksOf(cocos2d::ui::Widget* field) {
    cocos2d::ui::Widget* holder = field ? field->getWidgetParent() : nullptr;
    auto shown = [&](const char* mark) {
      cocos2d::ui::Widget* w = holder ? holder->getOffspringByName(mark) : nullptr;
      return w && w->isVisible();
    };
    const bool right = shown("Img_Right"), wrong = shown("Img_Wrong"), circle = shown("Img_Circle_wrong");
    if (right && !wrong && !circle) return "right";
    if (!right && wrong && circle) return "wrong";
    if (!right && !wrong && !circle) return "none";
    return "mixed";
  }
  // The widget and every holder above it are visible.
  bool shown(const char* name) {
    cocos2d::ui::Widget* w = control(name);
    for (cocos2d::ui::Widget* at = w; at; at = at->getWidgetParent())
      if (!at->isVisible()) return false;
    return w != nullptr;
  }
  // The current tips dialog's root, or null.
  static cocos2d::ui::Widget* dialogRoot() {
    LMDialogManager* dialogs = LMDialogManager::getInstance();
    cocos2d::ui::LMDialogBase* dialog = dialogs ? dialogs->getCurrentDialog() : nullptr;
    return dialog ? dialog->getRootWidget() : nullptr;
  }
  // The player closes the current tips dialog with its visible OK button.
  void dismissDialog() {
    cocos2d::ui::Widget* root = dialogRoot();
    if (!root) return;
    for (const char* ok : {"Btn_QueDing_Playing", "Btn_queding_tips"}) {
      cocos2d::ui::Widget* button = root->getOffspringByName(ok);
      bool visible = button != nullptr;
      for (cocos2d::ui::Widget* at = button; at && at != root; at = at->getWidgetParent())
        visible = visible && at->isVisible();
      if (visible) {
        tap(button);
        return;
      }
    }
  }
};

}  // namespace lobbyscreen
