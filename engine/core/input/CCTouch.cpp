// Touches.
#include "engine/core/input/CCTouch.h"

namespace cocos2d {

// Shifts the points so getDelta covers one step; startAt equalises them, giving zero delta.
void CCTouch::setTouchInfo(int id, float x, float y) {
  m_nId = id;
  m_prevPoint = m_point;
  m_point = CCPoint(x, y);
}

void CCTouch::startAt(const CCPoint& point) { m_prevPoint = m_point = m_startPoint = point; }

}  // namespace cocos2d
