// A closed lobby popup's root and views, released on the next frame.
#include "Display/OuterMain/PopupLeftovers.h"

#include "Display/Logic/Resizable.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/Widget.h"

namespace NDisplay {

namespace {

// Holds objects for one more frame. retireRoot adds a reference of its own before it detaches the
// widget, retire queues the object and books a single run of releaseAll, and that run gives up one
// reference per entry.
cocos2d::CCScheduler* LeftoversScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

}  // namespace

CPopupLeftovers::~CPopupLeftovers() { releaseAll(); }

void CPopupLeftovers::retire(cocos2d::CCObject* pObject) {
  if (!pObject) return;
  // No reference is added here: the caller hands over one it owns, and releaseAll gives it up.
  m_objects.push_back(pObject);
  LeftoversScheduler()->scheduleSelector(schedule_selector(CPopupLeftovers::releaseAll), this, 0.f, 0, 0.f, false);
}

void CPopupLeftovers::retireRoot(CResizable* pOwner, cocos2d::ui::Widget*& pRoot) {
  if (!pRoot) return;
  if (pOwner) pOwner->removeFullScreenWidget(pRoot);
  pRoot->setVisible(false);
  pRoot->retain();
  pRoot->removeFromParent();
  retire(pRoot);
  pRoot = nullptr;
}

void CPopupLeftovers::releaseAll(float) {
  LeftoversScheduler()->unscheduleSelector(schedule_selector(CPopupLeftovers::releaseAll), this);
  std::vector<cocos2d::CCObject*> objects;
  // Emptied before the first release, so an object retired by a destructor run below joins
  // m_objects and not the vector being walked.
  objects.swap(m_objects);
  for (cocos2d::CCObject* object : objects) object->release();
}

}  // namespace NDisplay
