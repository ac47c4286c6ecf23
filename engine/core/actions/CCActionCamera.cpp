// Camera actions.
#include "engine/core/actions/CCActionCamera.h"

#include <cmath>

#include "engine/core/actions/ActionSupport.h"
#include "engine/core/tree/CCCamera.h"
#include "engine/core/tree/CCNode.h"

namespace cocos2d {

// Moves the eye of the target's camera over a sphere, from a start radius and two start angles by
// given changes. Initialising stores these values, startWithTarget() reads the camera's centre,
// and each update() computes the eye position from the progress alone, so steps do not build up
// error.
CCOrbitCamera* CCOrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                     float angleX, float deltaAngleX) {
  CCOrbitCamera* orbit = new CCOrbitCamera();
  return autoreleasedAction(
      orbit, orbit->initWithDuration(duration, radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX));
}

bool CCOrbitCamera::initWithDuration(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                     float angleX, float deltaAngleX) {
  m_fRadius = radius;
  m_fDeltaRadius = deltaRadius;
  m_fAngleZ = angleZ;
  m_fDeltaAngleZ = deltaAngleZ;
  m_fAngleX = angleX;
  m_fDeltaAngleX = deltaAngleX;
  return CCActionInterval::initWithDuration(duration);
}

void CCOrbitCamera::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  // Read once per run: a centre moved while the action runs does not shift the orbit.
  target->getCamera()->getCenterXYZ(&m_fCenterX, &m_fCenterY, &m_fCenterZ);
}

void CCOrbitCamera::update(float t) {
  // stop() clears the target, so a later update does nothing.
  if (!m_pTarget) return;
  m_fCurrentRadius = m_fRadius + m_fDeltaRadius * t;
  m_fCurrentAngleZ = m_fAngleZ + m_fDeltaAngleZ * t;
  m_fCurrentAngleX = m_fAngleX + m_fDeltaAngleX * t;
  // The radius is a multiple of getZEye(): 2 means twice that distance.
  const float r = m_fCurrentRadius * CCCamera::getZEye();
  const float za = CC_DEGREES_TO_RADIANS(m_fCurrentAngleZ);
  const float xa = CC_DEGREES_TO_RADIANS(m_fCurrentAngleX);
  // With both angles 0 the eye lies r along z from the centre; a z angle of 90 puts it r along x,
  // and an x angle of 90 as well turns that to y.
  m_pTarget->getCamera()->setEyeXYZ(m_fCenterX + r * std::sin(za) * std::cos(xa),
                                    m_fCenterY + r * std::sin(za) * std::sin(xa), m_fCenterZ + r * std::cos(za));
}

}  // namespace cocos2d
