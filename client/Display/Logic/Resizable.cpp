// The window-size mix-in.
#include "Display/Logic/Resizable.h"

#include "Display/Logic/ResizeManager.h"
#include "engine/ui/Widget.h"

namespace NDisplay {

CResizable::CResizable() {
  if (CResizeManager* manager = CResizeManager::getInstance()) manager->addResizable(this);
}

CResizable::~CResizable() {
  m_setFullScreenWidgets.clear();
  // Peeked, not made: a resizable that outlives the display context has nothing to leave.
  if (CResizeManager* manager = CResizeManager::peekInstance()) manager->removeResizable(this);
}

void CResizable::onResize() {
  if (m_setFullScreenWidgets.empty()) return;
  CResizeManager* manager = CResizeManager::peekInstance();
  const cocos2d::CCSize body = manager ? manager->getBodySize() : cocos2d::CCSize();
  for (cocos2d::ui::Widget* widget : m_setFullScreenWidgets) {
    widget->setAnchorPoint(cocos2d::CCPoint(0, 0));
    widget->setPosition(cocos2d::CCPoint(0, 0));
    widget->setSize(body);
    widget->setContentSize(body);
    widget->sortAllChildren();
  }
}

bool CResizable::onWindowResize(LMFramework::LMEventParam* pParam) {
  (void)pParam;
  onResize();
  return false;
}

void CResizable::addFullScreenWidget(cocos2d::ui::Widget* pWidget) {
  if (!pWidget) return;
  m_setFullScreenWidgets.insert(pWidget);
  // Laid over the whole body, the widget (a popup with its backdrop) covers what the scene drew
  // before it, the pictures whose drawing runs late (the heads) included.
  pWidget->setCoversScene(true);
}

void CResizable::removeFullScreenWidget(cocos2d::ui::Widget* pWidget) { m_setFullScreenWidgets.erase(pWidget); }

void CResizable::enableResize() {
  if (CResizeManager* manager = CResizeManager::getInstance()) manager->addResizable(this);
  onResize();
}

void CResizable::disableResize() {
  if (CResizeManager* manager = CResizeManager::peekInstance()) manager->removeResizable(this);
}

}  // namespace NDisplay
