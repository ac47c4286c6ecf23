// Points, sizes and rectangles in engine coordinates (origin bottom-left, y up).
#pragma once

namespace cocos2d {

// Provides plain float value types for 2D layout and vector arithmetic. A rectangle is built from
// a point and a size, and its edges are computed from them on demand, so there is no cached state
// to keep in step. The arithmetic operators return new values and leave their operands alone; only
// the set methods and direct field writes change an object. The ccp functions are thin wrappers
// over the point operators and methods, and the Make macros convert their arguments to float
// first.
class CCSize;

class CCPoint {
public:
  float x;
  float y;

  CCPoint() : x(0), y(0) {}
  CCPoint(float px, float py) : x(px), y(py) {}
  // Only declared here because CCSize is still incomplete; the body follows once its fields are
  // known.
  explicit CCPoint(const CCSize& size);

  void setPoint(float px, float py) {
    x = px;
    y = py;
  }
  // Exact float comparison, which == and != share. Results of arithmetic may differ in the last
  // bits, so fuzzyEquals suits computed positions better.
  bool equals(const CCPoint& other) const { return x == other.x && y == other.y; }
  bool fuzzyEquals(const CCPoint& other, float variance) const;

  CCPoint operator+(const CCPoint& o) const { return CCPoint(x + o.x, y + o.y); }
  CCPoint operator-(const CCPoint& o) const { return CCPoint(x - o.x, y - o.y); }
  CCPoint operator-() const { return CCPoint(-x, -y); }
  CCPoint operator*(float a) const { return CCPoint(x * a, y * a); }
  // The divisor is not checked: a zero yields infinities or NaN, as float division does.
  CCPoint operator/(float a) const { return CCPoint(x / a, y / a); }
  bool operator==(const CCPoint& o) const { return equals(o); }
  bool operator!=(const CCPoint& o) const { return !equals(o); }

  float getLength() const;
  // Skips the square root, which is enough for comparing distances: test against the squared
  // radius, such as 25 for a radius of 5.
  float getLengthSq() const { return x * x + y * y; }
  float getDistance(const CCPoint& other) const { return (*this - other).getLength(); }
  float dot(const CCPoint& other) const { return x * other.x + y * other.y; }
  // The sign tells the turning direction: (1, 0) with (0, 1) gives 1, so a positive result means
  // `other` lies counter-clockwise from this vector when y points up.
  float cross(const CCPoint& other) const { return x * other.y - y * other.x; }
  // Unit vector in the same direction; (1, 0) for the zero vector.
  CCPoint normalize() const;
  float getAngle() const;
  // Rotates this point by the angle of `other` (complex multiplication).
  CCPoint rotate(const CCPoint& other) const { return CCPoint(x * other.x - y * other.y, x * other.y + y * other.x); }
  // Alpha is not clamped. From (0, 0) to (10, 20), 0.25 gives (2.5, 5) and 1.5 runs past the end
  // to (15, 30).
  CCPoint lerp(const CCPoint& other, float alpha) const { return *this * (1.f - alpha) + other * alpha; }
};

class CCSize {
public:
  float width;
  float height;

  CCSize() : width(0), height(0) {}
  CCSize(float w, float h) : width(w), height(h) {}
  // Explicit, like the reverse conversion in CCPoint, so that a point never silently passes for a
  // size.
  explicit CCSize(const CCPoint& point) : width(point.x), height(point.y) {}

  void setSize(float w, float h) {
    width = w;
    height = h;
  }
  bool equals(const CCSize& other) const { return width == other.width && height == other.height; }
  CCSize operator+(const CCSize& o) const { return CCSize(width + o.width, height + o.height); }
  CCSize operator-(const CCSize& o) const { return CCSize(width - o.width, height - o.height); }
  CCSize operator*(float a) const { return CCSize(width * a, height * a); }
  CCSize operator/(float a) const { return CCSize(width / a, height / a); }
  bool operator==(const CCSize& o) const { return equals(o); }
  bool operator!=(const CCSize& o) const { return !equals(o); }
};

// Stored as the minimum corner plus the extent. The getMin and getMax methods give ordered edges
// only while width and height are not negative, and nothing here normalises a negative size.
class CCRect {
public:
  CCPoint origin;
  CCSize size;

  CCRect() = default;
  CCRect(float x, float y, float width, float height) : origin(x, y), size(width, height) {}

  void setRect(float x, float y, float width, float height) {
    origin.setPoint(x, y);
    size.setSize(width, height);
  }
  float getMinX() const { return origin.x; }
  float getMidX() const { return origin.x + size.width / 2.f; }
  // Derived from the origin, so moving the origin shifts this edge too: x 10 with width 30 gives
  // 40.
  float getMaxX() const { return origin.x + size.width; }
  float getMinY() const { return origin.y; }
  float getMidY() const { return origin.y + size.height / 2.f; }
  float getMaxY() const { return origin.y + size.height; }
  bool equals(const CCRect& other) const { return origin.equals(other.origin) && size.equals(other.size); }
  // Edges included.
  bool containsPoint(const CCPoint& point) const;
  bool intersectsRect(const CCRect& other) const;
  // The smallest rectangle holding both.
  CCRect unionWithRect(const CCRect& other) const;
  bool operator==(const CCRect& o) const { return equals(o); }
};

// Must stay inline, since the header is included by several sources and a plain definition would
// be emitted in each.
inline CCPoint::CCPoint(const CCSize& size) : x(size.width), y(size.height) {}

inline CCPoint ccp(float x, float y) { return CCPoint(x, y); }
inline CCPoint ccpAdd(const CCPoint& a, const CCPoint& b) { return a + b; }
inline CCPoint ccpSub(const CCPoint& a, const CCPoint& b) { return a - b; }
inline CCPoint ccpMult(const CCPoint& a, float s) { return a * s; }
inline CCPoint ccpNeg(const CCPoint& a) { return -a; }
inline CCPoint ccpMidpoint(const CCPoint& a, const CCPoint& b) { return (a + b) * 0.5f; }
inline float ccpDot(const CCPoint& a, const CCPoint& b) { return a.dot(b); }
inline float ccpLength(const CCPoint& a) { return a.getLength(); }
inline float ccpDistance(const CCPoint& a, const CCPoint& b) { return a.getDistance(b); }
inline CCPoint ccpNormalize(const CCPoint& a) { return a.normalize(); }

// The casts let integers and doubles be passed without narrowing warnings, but they apply after
// the argument is evaluated: 7 / 2 becomes 3, not 3.5. The full qualification lets the macros work
// outside the namespace.
#define CCPointMake(x, y) cocos2d::CCPoint(static_cast<float>(x), static_cast<float>(y))
#define CCSizeMake(w, h) cocos2d::CCSize(static_cast<float>(w), static_cast<float>(h))
#define CCRectMake(x, y, w, h) \
  cocos2d::CCRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h))

// A namespace-scope const is private to each source by default; extern makes these refer to the
// single definitions in CCGeometry.cpp.
extern const CCPoint CCPointZero;
extern const CCSize CCSizeZero;
extern const CCRect CCRectZero;

}  // namespace cocos2d
