// Camera actions: move the target node's camera. Headless drawing does not project through
// the camera, but its state follows the action frame by frame.
#pragma once

#include "engine/core/actions/CCActionInterval.h"

namespace cocos2d {

// Moves the eye on a sphere around the camera's centre: radius, the angle from the z axis
// ("z angle") and the angle around it ("x angle") each go from a start value by a change
// over the duration. Angles in degrees.
class CCOrbitCamera : public CCActionInterval {
public:
  static CCOrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                               float angleX, float deltaAngleX);
  bool initWithDuration(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX,
                        float deltaAngleX);
  void startWithTarget(CCNode* target) override;
  void update(float t) override;

  // The radius and angles at the last update.
  float getRadius() const { return m_fCurrentRadius; }
  float getAngleZ() const { return m_fCurrentAngleZ; }
  float getAngleX() const { return m_fCurrentAngleX; }

private:
  float m_fRadius = 0.f, m_fDeltaRadius = 0.f;
  float m_fAngleZ = 0.f, m_fDeltaAngleZ = 0.f;
  float m_fAngleX = 0.f, m_fDeltaAngleX = 0.f;
  float m_fCenterX = 0.f, m_fCenterY = 0.f, m_fCenterZ = 0.f;
  float m_fCurrentRadius = 0.f, m_fCurrentAngleZ = 0.f, m_fCurrentAngleX = 0.f;
};

}  // namespace cocos2d
