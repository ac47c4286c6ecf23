// The sound requests (LM_EV_UI_MUSIC_CONTROL) heard on the local bus, as "operation path".
#pragma once

#include <string>
#include <vector>

#include "framework/Event/EventHandler.h"
#include "framework/Event/Param/LMMusicParam.h"
#include "gen/framework/Event/LMEventId.h"

namespace lmtest {

class SoundRequests : public IEventHandler {
public:
  SoundRequests() { subscribeEvent(LM_EV_UI_MUSIC_CONTROL, this, &SoundRequests::onMusic); }
  int onMusic(int, LMFramework::LMEventParam* pParam) {
    auto* music = dynamic_cast<LMMusicParam*>(pParam);
    heard.push_back(music ? std::to_string(music->m_enmOperation) + " " + music->m_strResPath : "no music parameter");
    return 0;
  }
  std::vector<std::string> heard;
};

}  // namespace lmtest
