// The base of the light-weight panel controllers that are not recipients (bag and mail items,
// mission panels, shop cells): an engine object that hears window/server events and local
// events and drives one widget.
#pragma once

#include "engine/core/base/CCObject.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/LMEventHandler.h"

namespace cocos2d::ui {
class Widget;
}

class LMUIController : public cocos2d::CCObject, public LMFramework::LMEventHandler, public IEventHandler {
public:
  // Registers as a window/server handler and keeps the three values.
  LMUIController(cocos2d::ui::Widget* pRootWidget, cocos2d::CCObject* pParent, int nValue);
  ~LMUIController() override;

  // Whether the controller can be used (at least: it has its widget).
  virtual bool isValid() = 0;
  // Stops what the controller started; true.
  virtual bool stopAllSchedules() = 0;

  // The child of that name under `pParent`, or under the root widget without one; null for an
  // empty name or when neither is set.
  cocos2d::ui::Widget* getCtrl(const char* szName, cocos2d::ui::Widget* pParent = nullptr) const;
  // Invisible and disabled; nothing for null.
  static void hideCtrl(cocos2d::ui::Widget* pWidget);

  cocos2d::ui::Widget* getRootWidget() const { return m_pRootWidget; }
  void setRootWidget(cocos2d::ui::Widget* pRoot) { m_pRootWidget = pRoot; }
  cocos2d::CCObject* getParentObject() const { return m_pParent; }
  int getValue() const { return m_nValue; }

protected:
  cocos2d::ui::Widget* m_pRootWidget;  // not retained
  cocos2d::CCObject* m_pParent;        // not retained
  int m_nValue;
};
