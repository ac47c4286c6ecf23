// An ordered array of retained engine objects.
#include "engine/core/base/CCArray.h"

#include <algorithm>

namespace cocos2d {

// Keeps object pointers in order with one retain for each slot, so an object stored twice is held
// twice. The adding, inserting and replacing methods ignore null, which lets the others use
// elements unchecked. Lookups compare pointers, while comparing two arrays asks the elements
// themselves. Removal takes the object out of the vector before releasing it, so a destructor that
// looks at the array no longer finds that slot.
CCArray* CCArray::create() {
  CCArray* array = new CCArray();
  array->autorelease();
  return array;
}

CCArray* CCArray::createWithObject(CCObject* object) {
  CCArray* array = create();
  array->addObject(object);
  return array;
}

CCArray* CCArray::createWithArray(CCArray* other) {
  CCArray* array = create();
  array->addObjectsFromArray(other);
  return array;
}

CCArray* CCArray::createWithCapacity(unsigned int capacity) {
  CCArray* array = create();
  array->initWithCapacity(capacity);
  return array;
}

CCArray::CCArray() = default;

CCArray::~CCArray() { removeAllObjects(); }

bool CCArray::initWithCapacity(unsigned int capacity) {
  // Only reserves memory; the array stays empty.
  m_data.reserve(capacity);
  return true;
}

unsigned int CCArray::indexOfObject(const CCObject* object) const {
  auto it = std::find(m_data.begin(), m_data.end(), object);
  // The first match counts when an object is stored more than once.
  return it == m_data.end() ? kInvalidIndex : static_cast<unsigned int>(it - m_data.begin());
}

CCObject* CCArray::objectAtIndex(unsigned int index) const { return index < m_data.size() ? m_data[index] : nullptr; }

CCObject* CCArray::lastObject() const { return m_data.empty() ? nullptr : m_data.back(); }

bool CCArray::containsObject(const CCObject* object) const { return indexOfObject(object) != kInvalidIndex; }

bool CCArray::isEqualToArray(const CCArray* other) const {
  if (!other || other->count() != count()) return false;
  for (unsigned int i = 0; i < count(); ++i)
    if (!m_data[i]->isEqual(other->m_data[i])) return false;
  return true;
}

void CCArray::addObject(CCObject* object) {
  if (!object) return;
  object->retain();
  m_data.push_back(object);
}

void CCArray::addObjectsFromArray(const CCArray* other) {
  // Adding an array to itself would grow the vector while the loop below walks it, so that call
  // does nothing.
  if (!other || other == this) return;
  for (CCObject* object : other->m_data) addObject(object);
}

void CCArray::insertObject(CCObject* object, unsigned int index) {
  if (!object) return;
  object->retain();
  // An index at or past the end appends instead of failing.
  if (index >= m_data.size()) {
    m_data.push_back(object);
    return;
  }
  m_data.insert(m_data.begin() + index, object);
}

void CCArray::removeLastObject(bool releaseObj) {
  if (m_data.empty()) return;
  CCObject* object = m_data.back();
  m_data.pop_back();
  // Without the release, the array's hold on the object passes to the caller, who has to release
  // it.
  if (releaseObj) object->release();
}

void CCArray::removeObject(CCObject* object, bool releaseObj) {
  unsigned int index = indexOfObject(object);
  if (index != kInvalidIndex) removeObjectAtIndex(index, releaseObj);
}

void CCArray::removeObjectAtIndex(unsigned int index, bool releaseObj) {
  if (index >= m_data.size()) return;
  CCObject* object = m_data[index];
  m_data.erase(m_data.begin() + index);
  if (releaseObj) object->release();
}

void CCArray::removeObjectsInArray(const CCArray* other) {
  if (!other) return;
  // Removing one by one would change the very vector being walked.
  if (other == this) {
    removeAllObjects();
    return;
  }
  // Each entry takes out one match: removing [A] from [A, A, B] leaves [A, B].
  for (CCObject* object : other->m_data) removeObject(object);
}

void CCArray::removeAllObjects() {
  // Releasing may run destructors that look at this array: empty it first.
  std::vector<CCObject*> old;
  old.swap(m_data);
  for (CCObject* object : old) object->release();
}

void CCArray::fastRemoveObject(CCObject* object) {
  unsigned int index = indexOfObject(object);
  if (index != kInvalidIndex) fastRemoveObjectAtIndex(index);
}

void CCArray::fastRemoveObjectAtIndex(unsigned int index) {
  if (index >= m_data.size()) return;
  CCObject* object = m_data[index];
  // The last object fills the gap, which avoids shifting the rest but changes the order: removing
  // index 1 from [A, B, C, D] leaves [A, D, C].
  m_data[index] = m_data.back();
  m_data.pop_back();
  object->release();
}

void CCArray::exchangeObjectAtIndex(unsigned int index1, unsigned int index2) {
  if (index1 >= m_data.size() || index2 >= m_data.size()) return;
  std::swap(m_data[index1], m_data[index2]);
}

void CCArray::replaceObjectAtIndex(unsigned int index, CCObject* object, bool releaseObject) {
  if (index >= m_data.size() || !object) return;
  // Retained first, so that replacing an object by itself cannot free it when the array has the
  // only hold.
  object->retain();
  CCObject* old = m_data[index];
  m_data[index] = object;
  if (releaseObject) old->release();
}

void CCArray::reverseObjects() { std::reverse(m_data.begin(), m_data.end()); }

}  // namespace cocos2d
