// Where things lie on the table as drawn: the box a node and everything visible under it draw
// in, in window points, and the box of a card panel's cards (the panel itself reaches past them).
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "Source/Card/CardPanel.h"
#include "Source/Card/CardWidget.h"
#include "engine/core/base/CCAffineTransform.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/base/CCGeometry.h"
#include "engine/core/tree/CCNode.h"

namespace drawnboxes {

// The smallest box holding both; an empty box adds nothing.
inline cocos2d::CCRect Union(const cocos2d::CCRect& a, const cocos2d::CCRect& b) {
  if (a.size.width <= 0 || a.size.height <= 0) return b;
  if (b.size.width <= 0 || b.size.height <= 0) return a;
  const float left = std::min(a.getMinX(), b.getMinX()), right = std::max(a.getMaxX(), b.getMaxX());
  const float bottom = std::min(a.getMinY(), b.getMinY()), top = std::max(a.getMaxY(), b.getMaxY());
  return cocos2d::CCRect(left, bottom, right - left, top - bottom);
}

// Whether the boxes share more than an edge (half a point either way is no overlap).
inline bool Overlap(const cocos2d::CCRect& a, const cocos2d::CCRect& b) {
  const float width = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
  const float height = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
  return width > 0.5f && height > 0.5f;
}

// Whether the inner box lies within the outer one (half a point of slack on every side).
inline bool Inside(const cocos2d::CCRect& inner, const cocos2d::CCRect& outer) {
  return inner.getMinX() >= outer.getMinX() - 0.5f && inner.getMaxX() <= outer.getMaxX() + 0.5f &&
         inner.getMinY() >= outer.getMinY() - 0.5f && inner.getMaxY() <= outer.getMaxY() + 0.5f;
}

// The box as "left..right x bottom..top" in whole points, for failure messages.
inline std::string Describe(const cocos2d::CCRect& box) {
  auto whole = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
  return whole(box.getMinX()) + ".." + whole(box.getMaxX()) + " x " + whole(box.getMinY()) + ".." +
         whole(box.getMaxY());
}

// The node's own box in window points, without its children.
inline cocos2d::CCRect OwnBox(cocos2d::CCNode* node) {
  return cocos2d::CCRectApplyAffineTransform(
      cocos2d::CCRect(0, 0, node->getContentSize().width, node->getContentSize().height), node->nodeToWorldTransform());
}

// The box a node and everything visible under it draw in, in window points.
inline cocos2d::CCRect DrawnBox(cocos2d::CCNode* node) {
  cocos2d::CCRect box = OwnBox(node);
  if (cocos2d::CCArray* children = node->getChildren())
    for (unsigned i = 0; i < children->count(); ++i) {
      auto* child = static_cast<cocos2d::CCNode*>(children->objectAtIndex(i));
      if (child->isVisible()) box = Union(box, DrawnBox(child));
    }
  return box;
}

// The box the panel's cards draw in; empty when it holds none.
inline cocos2d::CCRect CardsBox(cocos2d::ui::LMCardPanel* panel) {
  cocos2d::CCRect box;
  for (int i = 0; panel && i < panel->getCardChildrenCount(); ++i) box = Union(box, DrawnBox(panel->getCardAt(i)));
  return box;
}

}  // namespace drawnboxes
