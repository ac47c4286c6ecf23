// One pointer contact: where it is and was, in design coordinates, and its id.
#pragma once

#include "engine/core/base/CCGeometry.h"
#include "engine/core/base/CCObject.h"

namespace cocos2d {

class CCTouch : public CCObject {
public:
  CCTouch() = default;
  // Moves the touch: the old location becomes the previous one.
  void setTouchInfo(int id, float x, float y);
  int getID() const { return m_nId; }
  CCPoint getLocation() const { return m_point; }
  CCPoint getPreviousLocation() const { return m_prevPoint; }
  CCPoint getStartLocation() const { return m_startPoint; }
  CCPoint getDelta() const { return m_point - m_prevPoint; }
  // Location in the view (the same here: design coordinates).
  CCPoint getLocationInView() const { return m_point; }
  // Marks the start of a press (the start location).
  void startAt(const CCPoint& point);

private:
  int m_nId = 0;
  CCPoint m_point, m_prevPoint, m_startPoint;
};

// Mouse buttons as the touch handlers receive them.
enum {
  kCCMouseButtonLeft = 0,
  kCCMouseButtonRight = 1,
  kCCMouseButtonMiddle = 2,
};

}  // namespace cocos2d
