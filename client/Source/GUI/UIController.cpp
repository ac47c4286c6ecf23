// UI controller base.
#include "Source/GUI/UIController.h"

#include "engine/ui/Widget.h"

// Holds the three borrowed values of a panel controller and offers subclasses a name lookup that
// starts at a given parent or the root widget.
LMUIController::LMUIController(cocos2d::ui::Widget* pRootWidget, cocos2d::CCObject* pParent, int nValue)
    : LMFramework::LMEventHandler(true), m_pRootWidget(pRootWidget), m_pParent(pParent), m_nValue(nValue) {}

LMUIController::~LMUIController() = default;

cocos2d::ui::Widget* LMUIController::getCtrl(const char* szName, cocos2d::ui::Widget* pParent) const {
  if (!szName || !*szName) return nullptr;
  cocos2d::ui::Widget* under = pParent ? pParent : m_pRootWidget;
  return under ? under->getOffspringByName(szName) : nullptr;
}

// Visibility and enabled state go off together, so showing the widget again means restoring both.
void LMUIController::hideCtrl(cocos2d::ui::Widget* pWidget) {
  if (!pWidget) return;
  pWidget->setVisible(false);
  pWidget->setEnabled(false);
}
