// The frame's side of the UI's event centre ("lm_mainUI") in the end-to-end tests: what the
// logic tells the UI goes on to the running scene, lobby or table, as in the program.
#pragma once

#include "Source/Scene/SceneBase.h"
#include "engine/core/director/CCDirector.h"
#include "support/RecordingFrameNeighbours.h"

namespace lobbyroad {

class SceneNeighbours : public lmtest::RecordingFrameNeighbours {
public:
  bool offerOn(int nType, int nEventID, LMFramework::LMEventParam* pParam,
               const LMFramework::LMEventHandle& sender) override {
    auto* scene = dynamic_cast<LMSceneBase*>(cocos2d::CCDirector::sharedDirector()->getRunningScene());
    return scene != nullptr && scene->EventProc(nType, nEventID, pParam, sender);
  }
};

}  // namespace lobbyroad
