// The frame's neighbours of the running client for the UI's tests: what the UI's event centre
// offers to the running scene goes on to the running program scene, lobby or table, as in the
// program (noted as RecordingFrameNeighbours notes it).
#pragma once

#include "Source/Scene/SceneBase.h"
#include "engine/core/director/CCDirector.h"
#include "support/RecordingFrameNeighbours.h"

namespace lmtest {

class RunningSceneNeighbours : public RecordingFrameNeighbours {
public:
  bool offerOn(int nType, int nEventID, LMFramework::LMEventParam* pParam,
               const LMFramework::LMEventHandle& sender) override {
    auto* scene = dynamic_cast<LMSceneBase*>(cocos2d::CCDirector::sharedDirector()->getRunningScene());
    return scene != nullptr && scene->EventProc(nType, nEventID, pParam, sender);
  }
};

}  // namespace lmtest
