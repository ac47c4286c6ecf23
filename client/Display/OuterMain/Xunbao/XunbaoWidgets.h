// Small widget helpers the treasure-hunt views share: finding a named widget below another,
// binding a handler the way the program binds buttons, showing and hiding a named widget with
// the usual log lines, and writing a label's text.
#pragma once

#include <string>

#include "Source/GUI/LMButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "sdk/Log/LMLog.h"

namespace xunbaoui {

// The first widget of that name below the parent (its own children first); null without parent.
inline cocos2d::ui::Widget* XunbaoFind(cocos2d::ui::Widget* parent, const char* name) {
  if (!parent || !name || !*name) return nullptr;
  if (cocos2d::ui::Widget* child = parent->getChildByName(name)) return child;
  return parent->getOffspringByName(name);
}

// A button in click mode takes the click listener, any other widget the touch listener.
inline void XunbaoBind(cocos2d::ui::Widget* widget, cocos2d::CCObject* target, cocos2d::ui::SEL_TouchEvent selector) {
  if (!widget) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SET_COMMON_TOUCHEVENT]: wgt NULL");
    return;
  }
  auto* button = dynamic_cast<cocos2d::ui::LMButton*>(widget);
  if (button && button->isPressedActionEnabled())
    button->addClickEventListener(target, selector);
  else
    widget->addTouchEventListener(target, selector);
}

// The named child of a parent bound as above; a missing parent logs its own line.
inline void XunbaoBindByName(cocos2d::ui::Widget* parent, const char* name, cocos2d::CCObject* target,
                             cocos2d::ui::SEL_TouchEvent selector) {
  if (!parent) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SET_TOUCHEVENT_BY_PARAM_AND_FUNC]: pBaseWidget NULL!");
    return;
  }
  XunbaoBind(XunbaoFind(parent, name), target, selector);
}

// Shown means visible and enabled together; a missing widget is logged with its name.
inline void XunbaoShow(cocos2d::ui::Widget* widget, const char* name, bool show) {
  if (!widget) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SHOW_CTRL]: node not valid! --> %s", name ? name : "");
    return;
  }
  widget->setVisible(show);
  widget->setEnabled(show);
}

inline void XunbaoShowByName(cocos2d::ui::Widget* parent, const char* name, bool show) {
  XunbaoShow(XunbaoFind(parent, name), name, show);
}

// The text of a label found by name; nothing when it is not a label.
inline void XunbaoSetText(cocos2d::ui::Widget* parent, const char* name, const std::string& text) {
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(XunbaoFind(parent, name))) label->setText(text);
}

}  // namespace xunbaoui
