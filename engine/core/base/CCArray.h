// An ordered array of retained engine objects.
#pragma once

#include <vector>

#include "engine/core/base/CCObject.h"

namespace cocos2d {

class CCArray : public CCObject {
public:
  static const unsigned int kInvalidIndex = 0xffffffffu;

  static CCArray* create();
  static CCArray* createWithObject(CCObject* object);
  static CCArray* createWithArray(CCArray* other);
  static CCArray* createWithCapacity(unsigned int capacity);

  CCArray();
  ~CCArray() override;

  bool init() { return true; }
  bool initWithCapacity(unsigned int capacity);

  unsigned int count() const { return static_cast<unsigned int>(m_data.size()); }
  unsigned int capacity() const { return static_cast<unsigned int>(m_data.capacity()); }
  // kInvalidIndex when absent.
  unsigned int indexOfObject(const CCObject* object) const;
  // Null when the index is out of range.
  CCObject* objectAtIndex(unsigned int index) const;
  CCObject* lastObject() const;
  bool containsObject(const CCObject* object) const;
  bool isEqualToArray(const CCArray* other) const;

  // Null objects are refused.
  void addObject(CCObject* object);
  void addObjectsFromArray(const CCArray* other);
  // An index past the end appends.
  void insertObject(CCObject* object, unsigned int index);
  void removeLastObject(bool releaseObj = true);
  // Removes the first occurrence.
  void removeObject(CCObject* object, bool releaseObj = true);
  void removeObjectAtIndex(unsigned int index, bool releaseObj = true);
  void removeObjectsInArray(const CCArray* other);
  void removeAllObjects();
  // Removes by swapping with the last element (order not kept).
  void fastRemoveObject(CCObject* object);
  void fastRemoveObjectAtIndex(unsigned int index);
  void exchangeObjectAtIndex(unsigned int index1, unsigned int index2);
  void replaceObjectAtIndex(unsigned int index, CCObject* object, bool releaseObject = true);
  void reverseObjects();

  // Direct access for in-place ordering by the engine (sorting children keeps references).
  std::vector<CCObject*>& data() { return m_data; }
  const std::vector<CCObject*>& data() const { return m_data; }

private:
  std::vector<CCObject*> m_data;
};

}  // namespace cocos2d

// Iterates an array by index; stops early when the array shrinks during the loop.
#define CCARRAY_FOREACH(__array__, __object__)                                                                         \
  if ((__array__) != nullptr)                                                                                          \
    for (unsigned int __idx_##__object__ = 0; __idx_##__object__ < (__array__)->count() &&                             \
                                              (((__object__) = (__array__)->objectAtIndex(__idx_##__object__)), true); \
         ++__idx_##__object__)

#define CCARRAY_FOREACH_REVERSE(__array__, __object__)                                \
  if ((__array__) != nullptr)                                                         \
    for (unsigned int __idx_##__object__ = (__array__)->count();                      \
         __idx_##__object__ > 0 && __idx_##__object__ <= (__array__)->count() &&      \
         (((__object__) = (__array__)->objectAtIndex(__idx_##__object__ - 1)), true); \
         --__idx_##__object__)
