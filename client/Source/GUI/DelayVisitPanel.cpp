// The layout that draws chosen widgets last.
#include "Source/GUI/DelayVisitPanel.h"

#include <algorithm>

LMDelayVisitPanel* LMDelayVisitPanel::create() {
  auto* panel = new LMDelayVisitPanel();
  if (!panel->init()) {
    panel->release();
    return nullptr;
  }
  panel->autorelease();
  return panel;
}

LMDelayVisitPanel::~LMDelayVisitPanel() { clearDelayVisitWidgets(); }

void LMDelayVisitPanel::addDelayVisitWidget(cocos2d::ui::Widget* pWidget) {
  // A second entry would draw the widget twice and retain it twice.
  if (!pWidget || std::find(m_widgets.begin(), m_widgets.end(), pWidget) != m_widgets.end()) return;
  m_widgets.push_back(pWidget);
  pWidget->retain();
  pWidget->setDelayDraw(true);
}

void LMDelayVisitPanel::addDelayVisitWidgetByName(cocos2d::ui::Widget* pRoot, const char* szName) {
  if (!pRoot || !szName) return;
  addDelayVisitWidget(pRoot->getOffspringByName(szName));
}

void LMDelayVisitPanel::clearDelayVisitWidgets() {
  std::vector<cocos2d::ui::Widget*> widgets;
  // The list is emptied before the widgets are released, so code run by a release finds no entry
  // for a widget already let go.
  widgets.swap(m_widgets);
  for (cocos2d::ui::Widget* widget : widgets) {
    widget->setDelayDraw(false);
    widget->release();
  }
}

void LMDelayVisitPanel::visit() {
  // The layout's own pass has to come first; the delayed widgets then draw over it, a later
  // registered one over an earlier one.
  cocos2d::ui::Layout::visit();
  for (cocos2d::ui::Widget* widget : m_widgets) widget->visitDelayed();
}
