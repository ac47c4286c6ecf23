// The design size of the first scene's root and the scale between it and the window, computed
// once; loading sprites size themselves by its fit scale.
#pragma once

namespace cocos2d {
class CCSize;
}

class LMScreenMetrics {
public:
  // The one record (the toolkit context's), made on first use; null once the context stopped.
  static LMScreenMetrics* getInstance();

  // Recomputes every field from the design size and the window's frame size. A design size or
  // frame without area leaves the record as it was (logged): the rules divide by both.
  bool compute(const cocos2d::CCSize& designSize);

  float getFitScale() const { return m_fFitScale; }
  float getAspectRatio() const { return m_fAspectRatio; }
  float getDesignWidth() const { return m_fDesignWidth; }
  float getDesignHeight() const { return m_fDesignHeight; }
  float getCenterX() const { return m_fCenterX; }
  float getCenterY() const { return m_fCenterY; }
  float getScaleX() const { return m_fScaleX; }
  float getScaleY() const { return m_fScaleY; }
  float getTop() const { return m_fTop; }
  float getRight() const { return m_fRight; }
  float getBottom() const { return m_fBottom; }
  float getLeft() const { return m_fLeft; }

  // Whether the first root widget has been fitted (LMUILayerBase::addRootWidget).
  bool isFirstRootFitted() const { return m_bFirstRootFitted; }
  void setFirstRootFitted() { m_bFirstRootFitted = true; }

private:
  float m_fDesignWidth = 0, m_fDesignHeight = 0;
  float m_fCenterX = 0, m_fCenterY = 0;
  float m_fFitScale = 0;
  float m_fScaleX = 0, m_fScaleY = 0;
  float m_fTop = 0, m_fRight = 0, m_fBottom = 0, m_fLeft = 0;
  float m_fAspectRatio = 0;
  bool m_bFirstRootFitted = false;
};
