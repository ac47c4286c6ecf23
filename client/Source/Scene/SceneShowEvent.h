// The parameter of the scene-shown window event (7, 100226) a scene sends to the popup-panel
// manager once its entry has finished.
#pragma once

#include "framework/Event/Param/LMEventParam.h"

class LMSceneShowEvent : public LMFramework::LMEventParam {
public:
  LMFramework::LMEventParam* Clone() const override { return new LMSceneShowEvent(*this); }
};
