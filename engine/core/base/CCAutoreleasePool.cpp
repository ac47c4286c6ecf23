// Autorelease pools.
#include "engine/core/base/CCAutoreleasePool.h"

#include <algorithm>

#include "engine/core/base/CCObject.h"

namespace cocos2d {

CCAutoreleasePool::CCAutoreleasePool() = default;

CCAutoreleasePool::~CCAutoreleasePool() { clear(); }

void CCAutoreleasePool::addObject(CCObject* object) {
  m_objects.push_back(object);
  ++object->m_uAutoReleaseCount;
}

bool CCAutoreleasePool::removeObject(CCObject* object) {
  auto it = std::remove(m_objects.begin(), m_objects.end(), object);
  if (it == m_objects.end()) return false;
  size_t removed = static_cast<size_t>(m_objects.end() - it);
  m_objects.erase(it, m_objects.end());
  object->m_uAutoReleaseCount -= static_cast<unsigned int>(std::min<size_t>(removed, object->m_uAutoReleaseCount));
  return true;
}

void CCAutoreleasePool::clear() {
  // Releasing may delete objects whose destructors autorelease others into this pool:
  // take the list out first and repeat until nothing is left.
  while (!m_objects.empty()) {
    std::vector<CCObject*> batch;
    batch.swap(m_objects);
    for (size_t i = 0; i < batch.size(); ++i) {
      CCObject* object = batch[i];
      if (!object) continue;
      // A later entry of the same object stays valid only while references remain.
      if (object->m_uAutoReleaseCount > 0) --object->m_uAutoReleaseCount;
      bool lastReference = object->retainCount() == 1;
      if (lastReference) {
        // Null out the object's other pending entries in this batch before it dies.
        for (size_t j = i + 1; j < batch.size(); ++j)
          if (batch[j] == object) batch[j] = nullptr;
        object->m_uAutoReleaseCount = 0;
      }
      object->release();
    }
  }
}

}  // namespace cocos2d
