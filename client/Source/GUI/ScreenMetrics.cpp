// Screen metrics.
#include "Source/GUI/ScreenMetrics.h"

#include "Source/GUI/ToolkitContext.h"
#include "engine/core/director/CCEGLView.h"
#include "sdk/Log/LMLog.h"

// Turns a design size and the window's frame size into scale factors, centre and edges in one
// shared record. Both sizes are checked before the first field is written, so a failed call never
// leaves a mix of old and new values.
LMScreenMetrics* LMScreenMetrics::getInstance() { return ToolkitSlot<LMScreenMetrics>::Get(); }

bool LMScreenMetrics::compute(const cocos2d::CCSize& designSize) {
  const cocos2d::CCSize frame = cocos2d::CCEGLView::sharedOpenGLView()->getFrameSize();
  if (designSize.width <= 0 || designSize.height <= 0 || frame.width <= 0 || frame.height <= 0) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "LMScreenMetrics::compute design %.1fx%.1f frame %.1fx%.1f: no area, unchanged",
           designSize.width, designSize.height, frame.width, frame.height);
    return false;
  }
  m_fAspectRatio = static_cast<float>(static_cast<double>(frame.width) / static_cast<double>(frame.height));
  m_fScaleX = frame.width / designSize.width;
  m_fScaleY = frame.height / designSize.height;
  // The smaller ratio lets the whole design fit: a 1280x720 design in a 1920x900 frame gives 1.5
  // and 1.25, so 1.25 is kept.
  m_fFitScale = m_fScaleY > m_fScaleX ? m_fScaleX : m_fScaleY;
  m_fDesignWidth = designSize.width;
  m_fDesignHeight = designSize.height;
  m_fCenterX = designSize.width / 2;
  m_fCenterY = designSize.height / 2;
  // Right and top are the last whole units inside the design: a width of 1280 gives 1279.
  m_fRight = designSize.width - 1;
  m_fTop = designSize.height - 1;
  m_fLeft = 0;
  m_fBottom = 0;
  return true;
}
