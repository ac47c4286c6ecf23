// 2D affine transforms.
#include "engine/core/base/CCAffineTransform.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {

// Applies, combines and inverts 2D transforms held as plain values; each function returns a new
// value and leaves its arguments as they were. Translate, rotate and scale put the new step before
// the given transform, so it acts in that transform's own coordinates, while concatenation takes
// its two transforms in the order they are applied.
const CCAffineTransform CCAffineTransformIdentity = {1, 0, 0, 1, 0, 0};

CCAffineTransform CCAffineTransformMake(float a, float b, float c, float d, float tx, float ty) {
  return CCAffineTransform{a, b, c, d, tx, ty};
}

CCAffineTransform CCAffineTransformMakeIdentity() { return CCAffineTransformIdentity; }

CCPoint CCPointApplyAffineTransform(const CCPoint& p, const CCAffineTransform& t) {
  return CCPoint(t.a * p.x + t.c * p.y + t.tx, t.b * p.x + t.d * p.y + t.ty);
}

CCSize CCSizeApplyAffineTransform(const CCSize& s, const CCAffineTransform& t) {
  // A size has no position, so the translation is left out. Width or height can come out negative,
  // for instance under a negative scale.
  return CCSize(t.a * s.width + t.c * s.height, t.b * s.width + t.d * s.height);
}

CCRect CCRectApplyAffineTransform(const CCRect& rect, const CCAffineTransform& t) {
  const CCPoint corners[4] = {
      CCPointApplyAffineTransform(CCPoint(rect.getMinX(), rect.getMinY()), t),
      CCPointApplyAffineTransform(CCPoint(rect.getMaxX(), rect.getMinY()), t),
      CCPointApplyAffineTransform(CCPoint(rect.getMinX(), rect.getMaxY()), t),
      CCPointApplyAffineTransform(CCPoint(rect.getMaxX(), rect.getMaxY()), t),
  };
  // All four corners count, since rotation, shear or a negative scale can make any of them the
  // extreme one.
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const CCPoint& p : corners) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return CCRect(minX, minY, maxX - minX, maxY - minY);
}

CCAffineTransform CCAffineTransformTranslate(const CCAffineTransform& t, float tx, float ty) {
  // The offset passes through the linear part first: with a scale of 2 and tx = 10, moving by 3
  // gives tx = 16, not 13.
  return CCAffineTransform{t.a, t.b, t.c, t.d, t.tx + t.a * tx + t.c * ty, t.ty + t.b * tx + t.d * ty};
}

CCAffineTransform CCAffineTransformRotate(const CCAffineTransform& t, float angle) {
  float s = std::sin(angle);
  float c = std::cos(angle);
  return CCAffineTransform{t.a * c + t.c * s, t.b * c + t.d * s, t.c * c - t.a * s, t.d * c - t.b * s, t.tx, t.ty};
}

CCAffineTransform CCAffineTransformScale(const CCAffineTransform& t, float sx, float sy) {
  return CCAffineTransform{t.a * sx, t.b * sx, t.c * sy, t.d * sy, t.tx, t.ty};
}

CCAffineTransform CCAffineTransformConcat(const CCAffineTransform& t1, const CCAffineTransform& t2) {
  return CCAffineTransform{t1.a * t2.a + t1.b * t2.c,           t1.a * t2.b + t1.b * t2.d,
                           t1.c * t2.a + t1.d * t2.c,           t1.c * t2.b + t1.d * t2.d,
                           t1.tx * t2.a + t1.ty * t2.c + t2.tx, t1.tx * t2.b + t1.ty * t2.d + t2.ty};
}

bool CCAffineTransformEqualToTransform(const CCAffineTransform& t1, const CCAffineTransform& t2) {
  // Exact comparison without tolerance: equal transforms reached by different calculations may
  // differ by rounding.
  return t1.a == t2.a && t1.b == t2.b && t1.c == t2.c && t1.d == t2.d && t1.tx == t2.tx && t1.ty == t2.ty;
}

CCAffineTransform CCAffineTransformInvert(const CCAffineTransform& t) {
  float det = t.a * t.d - t.b * t.c;
  // Only a determinant of exactly zero counts as singular; a tiny one is still divided by and
  // gives very large values.
  if (det == 0.f) return CCAffineTransformIdentity;
  float inv = 1.f / det;
  return CCAffineTransform{
      inv * t.d, -inv * t.b, -inv * t.c, inv * t.a, inv * (t.c * t.ty - t.d * t.tx), inv * (t.b * t.tx - t.a * t.ty)};
}

}  // namespace cocos2d
