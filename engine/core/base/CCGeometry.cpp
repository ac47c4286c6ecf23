// Points, sizes and rectangles.
#include "engine/core/base/CCGeometry.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {

// Defines the shared zero constants and the point and rectangle operations that are not inline.
const CCPoint CCPointZero(0, 0);
const CCSize CCSizeZero(0, 0);
const CCRect CCRectZero(0, 0, 0, 0);

bool CCPoint::fuzzyEquals(const CCPoint& other, float variance) const {
  // The axes are compared separately: with variance 3, (0, 0) and (3, 3) match although they lie
  // about 4.24 apart.
  return std::fabs(x - other.x) <= variance && std::fabs(y - other.y) <= variance;
}

float CCPoint::getLength() const { return std::sqrt(x * x + y * y); }

CCPoint CCPoint::normalize() const {
  float length = getLength();
  // Dividing by a zero length would give NaN. As a normal case, (3, 4) has length 5 and becomes
  // (0.6, 0.8).
  if (length == 0.f) return CCPoint(1.f, 0.f);
  return *this / length;
}

// In radians from -pi to pi, measured from the positive x axis.
float CCPoint::getAngle() const { return std::atan2(y, x); }

bool CCRect::containsPoint(const CCPoint& point) const {
  return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY() && point.y <= getMaxY();
}

bool CCRect::intersectsRect(const CCRect& other) const {
  // The strict comparisons make rectangles that share only an edge or a corner count as
  // intersecting.
  return !(getMaxX() < other.getMinX() || other.getMaxX() < getMinX() || getMaxY() < other.getMinY() ||
           other.getMaxY() < getMinY());
}

// A zero-sized rectangle still counts: CCRectZero with (10, 10, 5, 5) gives (0, 0, 15, 15).
CCRect CCRect::unionWithRect(const CCRect& other) const {
  float minX = std::min(getMinX(), other.getMinX());
  float minY = std::min(getMinY(), other.getMinY());
  float maxX = std::max(getMaxX(), other.getMaxX());
  float maxY = std::max(getMaxY(), other.getMaxY());
  return CCRect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace cocos2d
