// The first widget of a name in a tree, depth first in child order, as the program's recursive
// name search finds it.
#pragma once

#include <string>

#include "engine/core/base/CCArray.h"
#include "engine/ui/Widget.h"

namespace restest {

inline cocos2d::ui::Widget* seek(cocos2d::ui::Widget* root, const std::string& name) {
  if (!root || root->getName() == name) return root;
  cocos2d::CCArray* children = root->getChildren();
  for (unsigned int i = 0; children && i < children->count(); ++i)
    if (cocos2d::ui::Widget* found = seek(dynamic_cast<cocos2d::ui::Widget*>(children->objectAtIndex(i)), name))
      return found;
  return nullptr;
}

}  // namespace restest
