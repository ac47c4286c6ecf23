// Copying by the engine's protocol: `copyWithZone` makes a new object (one reference, owned by
// the caller) with the state of this one; the zone names an object of the caller's own class
// to fill instead, when a subclass copies through its base.
#pragma once

namespace cocos2d {

class CCObject;

class CCZone {
public:
  explicit CCZone(CCObject* object = nullptr) : m_pCopyObject(object) {}
  CCObject* m_pCopyObject;
};

class CCCopying {
public:
  virtual ~CCCopying() = default;
  // Null for a class that cannot be copied.
  virtual CCObject* copyWithZone(CCZone* zone) {
    (void)zone;
    return nullptr;
  }
};

}  // namespace cocos2d
