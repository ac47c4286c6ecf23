// Internal to the actions: the autoreleased result of a `create`, or null when init failed.
#pragma once

namespace cocos2d {

template <typename T>
T* autoreleasedAction(T* action, bool ok) {
  if (!ok) {
    action->release();
    return nullptr;
  }
  action->autorelease();
  return action;
}

}  // namespace cocos2d
