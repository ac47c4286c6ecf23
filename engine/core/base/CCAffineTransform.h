// 2D affine transforms: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
#pragma once

#include "engine/core/base/CCGeometry.h"

namespace cocos2d {

struct CCAffineTransform {
  float a, b, c, d;
  float tx, ty;
};

CCAffineTransform CCAffineTransformMake(float a, float b, float c, float d, float tx, float ty);
CCAffineTransform CCAffineTransformMakeIdentity();
extern const CCAffineTransform CCAffineTransformIdentity;

CCPoint CCPointApplyAffineTransform(const CCPoint& point, const CCAffineTransform& t);
CCSize CCSizeApplyAffineTransform(const CCSize& size, const CCAffineTransform& t);
// The axis-aligned bounds of the transformed rectangle.
CCRect CCRectApplyAffineTransform(const CCRect& rect, const CCAffineTransform& t);

CCAffineTransform CCAffineTransformTranslate(const CCAffineTransform& t, float tx, float ty);
// Angle in radians, counter-clockwise.
CCAffineTransform CCAffineTransformRotate(const CCAffineTransform& t, float angle);
CCAffineTransform CCAffineTransformScale(const CCAffineTransform& t, float sx, float sy);
// t1 applied first, then t2.
CCAffineTransform CCAffineTransformConcat(const CCAffineTransform& t1, const CCAffineTransform& t2);
bool CCAffineTransformEqualToTransform(const CCAffineTransform& t1, const CCAffineTransform& t2);
// The inverse; the identity for a singular transform.
CCAffineTransform CCAffineTransformInvert(const CCAffineTransform& t);

}  // namespace cocos2d
