// What a lobby popup lets go when it closes: its root widget and its views, kept alive until the
// next frame and released then. A window closed from one of its own buttons is still inside that
// button's handler when it closes.
#pragma once

#include <vector>

#include "engine/core/base/CCObject.h"

namespace cocos2d::ui {
class Widget;
}

namespace NDisplay {

class CResizable;

class CPopupLeftovers : public cocos2d::CCObject {
public:
  // Releases whatever is still kept.
  ~CPopupLeftovers() override;

  // Released on the next frame (nothing for null).
  void retire(cocos2d::CCObject* pObject);
  // The window's root leaves its owner's full-screen set and its parent now, hidden, and is
  // released on the next frame; the pointer is cleared.
  void retireRoot(CResizable* pOwner, cocos2d::ui::Widget*& pRoot);
  // Releases everything kept.
  void releaseAll(float dt = 0.f);

private:
  std::vector<cocos2d::CCObject*> m_objects;
};

}  // namespace NDisplay
