// The accelerometer.
#include "engine/core/input/CCAccelerometer.h"

namespace cocos2d {

// The reading lives on the stack, so the delegate must copy whatever it needs after the call.
void CCAccelerometer::update(double x, double y, double z, double timestamp) {
  if (!m_pDelegate) return;
  CCAcceleration value;
  value.x = x, value.y = y, value.z = z, value.timestamp = timestamp;
  m_pDelegate->didAccelerate(&value);
}

}  // namespace cocos2d
