// The engine's `create` pattern in one place: a new object, initialised by `init`, handed
// back autoreleased; null (and the object gone) when `init` fails.
#pragma once

namespace cocos2d {

template <typename T, typename Init>
T* ccCreateAutoreleased(Init init) {
  T* object = new T();
  if (!init(object)) {
    object->release();
    return nullptr;
  }
  object->autorelease();
  return object;
}

}  // namespace cocos2d
