// The node camera.
#include "engine/core/tree/CCCamera.h"

namespace cocos2d {

namespace {
void store(float* to, float v) {
  // Lets callers of the getters pass null for a component they do not need.
  if (to) *to = v;
}
}  // namespace

float CCCamera::getZEye() { return 1.f; }

// The constructor relies on this to give the eye, centre and up fields their first values, as they
// have no initialisers of their own.
void CCCamera::restore() {
  m_fEyeX = m_fEyeY = 0.f;
  m_fEyeZ = getZEye();
  m_fCenterX = m_fCenterY = m_fCenterZ = 0.f;
  m_fUpX = 0.f;
  m_fUpY = 1.f;
  m_fUpZ = 0.f;
  m_bDirty = false;
}

void CCCamera::setEyeXYZ(float x, float y, float z) {
  m_fEyeX = x;
  m_fEyeY = y;
  m_fEyeZ = z;
  // Set even when the new values equal the old ones; only restore() or setDirty(false) clears it.
  m_bDirty = true;
}

void CCCamera::setCenterXYZ(float x, float y, float z) {
  m_fCenterX = x;
  m_fCenterY = y;
  m_fCenterZ = z;
  m_bDirty = true;
}

void CCCamera::setUpXYZ(float x, float y, float z) {
  m_fUpX = x;
  m_fUpY = y;
  m_fUpZ = z;
  m_bDirty = true;
}

void CCCamera::getEyeXYZ(float* x, float* y, float* z) const {
  store(x, m_fEyeX);
  store(y, m_fEyeY);
  store(z, m_fEyeZ);
}

void CCCamera::getCenterXYZ(float* x, float* y, float* z) const {
  store(x, m_fCenterX);
  store(y, m_fCenterY);
  store(z, m_fCenterZ);
}

void CCCamera::getUpXYZ(float* x, float* y, float* z) const {
  store(x, m_fUpX);
  store(y, m_fUpY);
  store(z, m_fUpZ);
}

}  // namespace cocos2d
