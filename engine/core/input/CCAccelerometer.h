// The accelerometer: one delegate hears every reading. A desktop has none, so readings come
// only from whoever injects them (a test, a device back end); the interval is kept for them.
#pragma once

namespace cocos2d {

struct CCAcceleration {
  double x = 0, y = 0, z = 0;
  double timestamp = 0;
};

class CCAccelerometerDelegate {
public:
  virtual ~CCAccelerometerDelegate() = default;
  virtual void didAccelerate(CCAcceleration* accelerationValue) { (void)accelerationValue; }
};

class CCAccelerometer {
public:
  // Null stops the readings.
  void setDelegate(CCAccelerometerDelegate* delegate) { m_pDelegate = delegate; }
  CCAccelerometerDelegate* getDelegate() const { return m_pDelegate; }
  // Seconds between readings.
  void setAccelerometerInterval(float interval) { m_fInterval = interval > 0.f ? interval : m_fInterval; }
  float getAccelerometerInterval() const { return m_fInterval; }
  // A reading, handed to the delegate.
  void update(double x, double y, double z, double timestamp);

private:
  CCAccelerometerDelegate* m_pDelegate = nullptr;  // not retained
  float m_fInterval = 1.f / 60;
};

}  // namespace cocos2d
