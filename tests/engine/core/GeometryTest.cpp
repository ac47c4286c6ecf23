// Geometry values and affine transforms.
#include <gtest/gtest.h>

#include "engine/core/base/CCAffineTransform.h"
#include "engine/core/base/CCGeometry.h"

using namespace cocos2d;

namespace {

// Checks rectangles and affine transforms against values worked out by hand. Transforms are built
// up from the identity, applied to points and then undone, with a tolerance wherever a rotation
// brings in rounding.
TEST(Geometry, RectContainsAndIntersects) {
  // Spans x from 10 to 40 and y from 20 to 60; points on the edges count as inside.
  CCRect r(10, 20, 30, 40);
  EXPECT_FLOAT_EQ(r.getMaxX(), 40);
  EXPECT_FLOAT_EQ(r.getMidY(), 40);
  struct Case {
    CCPoint p;
    bool inside;
  };
  const Case kCases[] = {
      {{10, 20}, true}, {{40, 60}, true}, {{25, 30}, true}, {{9.9f, 30}, false}, {{25, 60.1f}, false}};
  for (const auto& c : kCases) EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
  // Starts one unit inside the far corner, so the two overlap; the next one starts at x 41, just
  // past the edge.
  EXPECT_TRUE(r.intersectsRect(CCRect(39, 59, 10, 10)));
  EXPECT_FALSE(r.intersectsRect(CCRect(41, 0, 10, 10)));
  EXPECT_TRUE(r.unionWithRect(CCRect(0, 0, 5, 5)).equals(CCRect(0, 0, 40, 60)));
}

TEST(Geometry, TransformsComposeInOrderAndInvert) {
  CCAffineTransform t = CCAffineTransformTranslate(CCAffineTransformIdentity, 10, 5);
  t = CCAffineTransformScale(t, 2, 3);
  // Scale first, then translate.
  CCPoint p = CCPointApplyAffineTransform(CCPoint(1, 1), t);
  // 1 * 2 + 10 is 12, and 1 * 3 + 5 is 8.
  EXPECT_FLOAT_EQ(p.x, 12);
  EXPECT_FLOAT_EQ(p.y, 8);
  CCAffineTransform r = CCAffineTransformRotate(CCAffineTransformIdentity, 1.5707963f);
  CCPoint q = CCPointApplyAffineTransform(CCPoint(1, 0), r);  // counter-clockwise
  EXPECT_NEAR(q.x, 0, 1e-6);
  EXPECT_NEAR(q.y, 1, 1e-6);
  CCAffineTransform both = CCAffineTransformConcat(t, r);  // t, then r
  CCPoint b = CCPointApplyAffineTransform(CCPoint(1, 1), both);
  // The quarter turn takes (12, 8) to (-8, 12); the other order would give another point.
  EXPECT_NEAR(b.x, -8, 1e-5);
  EXPECT_NEAR(b.y, 12, 1e-5);
  CCPoint back = CCPointApplyAffineTransform(b, CCAffineTransformInvert(both));
  EXPECT_NEAR(back.x, 1, 1e-5);
  EXPECT_NEAR(back.y, 1, 1e-5);
  // The result is the upright box around the turned corners: 2 x 1 becomes 1 x 2 and reaches left
  // to x -1.
  CCRect box = CCRectApplyAffineTransform(CCRect(0, 0, 2, 1), r);
  EXPECT_NEAR(box.origin.x, -1, 1e-6);
  EXPECT_NEAR(box.size.width, 1, 1e-6);
  EXPECT_NEAR(box.size.height, 2, 1e-6);
}

}  // namespace
