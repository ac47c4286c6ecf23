// Easing curves.
#include "engine/core/actions/CCTweenFunction.h"

#include <cmath>

namespace cocos2d {
namespace tweenfunc {

namespace {
// Maps linear progress to eased progress with stateless functions; the in-out curves join two
// half-size curves at t = 0.5.
const float kHalfPi = 1.5707963267948966f;
const float kPi = 3.14159265358979323846f;
// Curves built from trigonometry miss their ends by a rounding error: pin them.
float pinned(float t, float value) { return t <= 0.f ? 0.f : t >= 1.f ? 1.f : value; }
}  // namespace

float linear(float t) { return t; }

float sineEaseIn(float t) { return pinned(t, 1.f - std::cos(t * kHalfPi)); }

float sineEaseOut(float t) { return pinned(t, std::sin(t * kHalfPi)); }

float sineEaseInOut(float t) { return pinned(t, -0.5f * (std::cos(kPi * t) - 1.f)); }

float easeIn(float t, float rate) { return std::pow(t, rate); }

float easeOut(float t, float rate) { return std::pow(t, 1.f / rate); }

float easeInOut(float t, float rate) {
  // Doubled so that each half spans one unit. With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives
  // 0.875.
  t *= 2.f;
  if (t < 1.f) return 0.5f * std::pow(t, rate);
  return 1.f - 0.5f * std::pow(2.f - t, rate);
}

float quadEaseIn(float t) { return t * t; }

float quadEaseOut(float t) { return -t * (t - 2.f); }

float quadEaseInOut(float t) {
  t *= 2.f;
  if (t < 1.f) return 0.5f * t * t;
  t -= 1.f;
  return -0.5f * (t * (t - 2.f) - 1.f);
}

}  // namespace tweenfunc
}  // namespace cocos2d
