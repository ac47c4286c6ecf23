// A node's camera: eye, centre and up vector. Headless drawing does not project through it;
// the orbit-camera action moves the eye, and tests read it back.
#pragma once

#include "engine/core/base/CCObject.h"

namespace cocos2d {

class CCCamera : public CCObject {
public:
  CCCamera() { restore(); }

  // Eye at (0, 0, getZEye()), looking at the origin with y up.
  void restore();
  // The default eye distance.
  static float getZEye();

  void setEyeXYZ(float x, float y, float z);
  void setCenterXYZ(float x, float y, float z);
  void setUpXYZ(float x, float y, float z);
  void getEyeXYZ(float* x, float* y, float* z) const;
  void getCenterXYZ(float* x, float* y, float* z) const;
  void getUpXYZ(float* x, float* y, float* z) const;
  // Whether the camera moved away from its default since the last restore.
  bool isDirty() const { return m_bDirty; }
  void setDirty(bool dirty) { m_bDirty = dirty; }

private:
  float m_fEyeX, m_fEyeY, m_fEyeZ;
  float m_fCenterX, m_fCenterY, m_fCenterZ;
  float m_fUpX, m_fUpY, m_fUpZ;
  bool m_bDirty = false;
};

}  // namespace cocos2d
