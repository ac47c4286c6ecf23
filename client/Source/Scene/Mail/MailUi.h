// Small helpers the mail panel, its rows and the mail detail share.
#pragma once

#include "Source/GUI/LMButton.h"
#include "engine/ui/Widget.h"
#include "sdk/Log/LMLog.h"

namespace mailui {

// Shows or hides a part of a panel: visible and enabled together (the enabled flag reaches
// every child). A missing part is logged under its name and skipped.
inline void ShowPart(cocos2d::ui::Widget* pWidget, bool bShow, const char* szName) {
  if (!pWidget) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SHOW_CTRL]: node not valid! --> %s", szName);
    return;
  }
  pWidget->setVisible(bShow);
  pWidget->setEnabled(bShow);
}

// The named descendant (a direct child first, then depth first in child order); null when
// either is missing.
inline cocos2d::ui::Widget* FindPart(cocos2d::ui::Widget* pParent, const char* szName) {
  if (!pParent || !szName) return nullptr;
  if (cocos2d::ui::Widget* child = pParent->getChildByName(szName)) return child;
  return pParent->getOffspringByName(szName);
}

// Forgets the widget's listeners: a controller that goes must not be told of a touch, nor of
// the pointer leaving a widget it had entered.
inline void Unbind(cocos2d::ui::Widget* pWidget) {
  if (!pWidget) return;
  if (auto* button = dynamic_cast<cocos2d::ui::LMButton*>(pWidget)) button->addClickEventListener(nullptr, nullptr);
  pWidget->addTouchEventListener(nullptr, nullptr);
}

}  // namespace mailui
