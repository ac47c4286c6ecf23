// The director's touch dispatcher. Here: whether the operations overlay takes the mouse
// (set at launch); touch delegates and targeted dispatch live with the input module.
#pragma once

#include "engine/core/base/CCObject.h"

namespace cocos2d {

class CCTouchDispatcher : public CCObject {
public:
  CCTouchDispatcher() = default;

  bool init() { return true; }

  // While set, mouse input belongs to the operations overlay drawn above the scene.
  void setMouseCassia(bool enabled) { m_bMouseCassia = enabled; }
  bool isMouseCassia() const { return m_bMouseCassia; }

  void setDispatchEvents(bool dispatch) { m_bDispatchEvents = dispatch; }
  bool isDispatchEvents() const { return m_bDispatchEvents; }

private:
  bool m_bMouseCassia = false;
  bool m_bDispatchEvents = true;
};

}  // namespace cocos2d
