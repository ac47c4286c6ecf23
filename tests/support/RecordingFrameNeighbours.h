// The frame's neighbours for the UI's tests: nothing above the frame (no game service, sound,
// scenes, count-downs, popups or background scene); each event the UI's event centre offers to
// the running scene is noted as "type,id" and goes to offerOn, which says whether it was
// handled (not handled by default).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/Frame/FrameNeighbours.h"

namespace lmtest {

class RecordingFrameNeighbours : public LMFramework::IFrameNeighbours {
public:
  std::unique_ptr<LMFramework::IGameServiceFacade> createGameService() override { return nullptr; }
  void updateGameSound() override {}
  void updateCurrentScene(float) override {}
  void tickCountDowns(float) override {}
  void updatePopupPanels(float) override {}
  bool offerToBackScene(int, int, LMFramework::LMEventParam*, const LMFramework::LMEventHandle&) override {
    return false;
  }
  bool offerToRunningScene(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                           const LMFramework::LMEventHandle& sender) override {
    offered.push_back(std::to_string(nType) + "," + std::to_string(nEventID));
    return offerOn(nType, nEventID, pParam, sender);
  }
  virtual bool offerOn(int, int, LMFramework::LMEventParam*, const LMFramework::LMEventHandle&) { return false; }

  std::vector<std::string> offered;
};

}  // namespace lmtest
