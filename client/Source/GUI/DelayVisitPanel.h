// A layout that draws some of its descendant widgets after everything else of its subtree, so
// they show on top while keeping their place, size and transform in the layout.
#pragma once

#include <vector>

#include "engine/ui/Layout.h"

class LMDelayVisitPanel : public cocos2d::ui::Layout {
public:
  static LMDelayVisitPanel* create();
  // Lets every registered widget go.
  ~LMDelayVisitPanel() override;

  // Registers the widget (retained, drawn last); a registered one is ignored.
  void addDelayVisitWidget(cocos2d::ui::Widget* pWidget);
  // The named widget under the root, when there is one.
  void addDelayVisitWidgetByName(cocos2d::ui::Widget* pRoot, const char* szName);
  void clearDelayVisitWidgets();
  // The layout's own drawing, then each registered widget in registration order.
  void visit() override;

  const std::vector<cocos2d::ui::Widget*>& getDelayVisitWidgets() const { return m_widgets; }

private:
  std::vector<cocos2d::ui::Widget*> m_widgets;  // retained
};
