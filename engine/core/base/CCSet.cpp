// Sets of engine objects.
#include "engine/core/base/CCSet.h"

namespace cocos2d {

// Holds one reference per distinct object: adding retains only when the pointer is newly inserted,
// and removing releases only when it was present.
CCSet* CCSet::create() {
  CCSet* set = new CCSet();
  set->autorelease();
  return set;
}

CCSet::~CCSet() { removeAllObjects(); }

void CCSet::addObject(CCObject* object) {
  if (!object || !m_objects.insert(object).second) return;
  object->retain();
}

void CCSet::removeObject(CCObject* object) {
  if (!object || m_objects.erase(object) == 0) return;
  object->release();
}

void CCSet::removeAllObjects() {
  std::set<CCObject*> objects;
  // Emptied first, so destructors that reach back here find no released pointers.
  objects.swap(m_objects);
  for (CCObject* object : objects) object->release();
}

}  // namespace cocos2d
