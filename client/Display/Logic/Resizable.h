// The window-size mix-in: a panel that follows the window registers with the resize manager and
// keeps its full-screen widgets, which every resize lays over the body area.
#pragma once

#include <set>

namespace cocos2d::ui {
class Widget;
}

namespace LMFramework {
class LMEventParam;
}

namespace NDisplay {

class CResizable {
public:
  // Registers with the resize manager at once.
  CResizable();
  // Forgets the widgets and unregisters.
  virtual ~CResizable();
  CResizable(const CResizable&) = delete;
  CResizable& operator=(const CResizable&) = delete;

  virtual const char* getName() const { return "class NDisplay::CResizable"; }
  // Lays every full-screen widget over the body area: anchor and position 0, body size.
  virtual void onResize();
  // Called by the manager on every resize: onResize; false.
  virtual bool onWindowResize(LMFramework::LMEventParam* pParam);

  // Null and widgets already kept are ignored. Widgets are not retained. A full-screen widget
  // covers the scene: deferred drawing queued before it is drawn under it.
  void addFullScreenWidget(cocos2d::ui::Widget* pWidget);
  void removeFullScreenWidget(cocos2d::ui::Widget* pWidget);
  // Forgets every widget (they are not retained: the scene that holds them is going).
  void clearFullScreenWidgets() { m_setFullScreenWidgets.clear(); }
  // Registers with the manager and lays the widgets out once.
  void enableResize();
  void disableResize();

  const std::set<cocos2d::ui::Widget*>& getFullScreenWidgets() const { return m_setFullScreenWidgets; }

private:
  std::set<cocos2d::ui::Widget*> m_setFullScreenWidgets;
};

}  // namespace NDisplay
