// The UI's named receiver of window/server events ("lm_mainUI"): routes resize notices to the
// resize manager, keeps the picture download address, offers the rest to the title bar, the
// background scene and the running scene.
#pragma once

#include <string>

#include "framework/Base/LMSingleton.h"
#include "framework/Event/LMEventHandler.h"

namespace LMFramework {

class IFrameNeighbours;

class LMUIEventCenter : public LMSingleton<LMUIEventCenter>, public LMEventHandler {
public:
  // Registers at once under "lm_mainUI". The neighbours (may be null) are only used.
  explicit LMUIEventCenter(IFrameNeighbours* pNeighbours);
  ~LMUIEventCenter() override;

  bool EventProc(int nType, int nEventID, LMEventParam* pParam, LMEventHandle sender) override;

  // The base address of remote pictures, empty until the UI sets it.
  static const std::string& GetPictureDownloadAddress();
  static void SetPictureDownloadAddress(const std::string& address);

private:
  IFrameNeighbours* m_pNeighbours;
};

}  // namespace LMFramework
