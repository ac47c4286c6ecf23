// The lobby's part in last week's rank rewards: on entering the lobby it has the game logic run
// its pop-up checks, and when a rank list's answer grants the player a reward it queues a
// reward pop-up for that list.
#pragma once

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"
#include "framework/Event/LMEventHandler.h"

namespace LMFramework {
class LMEventParam;
}

class LMLastWeekRankManager : public cocos2d::CCObject,
                              public NDisplay::CRecipient,
                              public LMFramework::LMEventHandler {
public:
  // Listens for the rank lists' answers from now on.
  LMLastWeekRankManager();
  ~LMLastWeekRankManager() override;

  const char* getName() const override { return "class LMLastWeekRankManager"; }
  void init(NDisplay::IProvider* pProvider) override { NDisplay::CRecipient::init(pProvider); }
  // The base's entry, then the pop-up checks of the game logic.
  void onEnter() override;

  int onLastWeekRankInfo(int nEventID, LMFramework::LMEventParam* pParam);
};
