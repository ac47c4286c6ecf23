// The lobby screen with its operating row as at a fresh entry, for the tests of the row's icons
// and of the operations entries in it.
#pragma once

#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/RemindWareData.h"
#include "Data/Sub/ServersTime.h"
#include "Display/CommonRecipient/RecipientOperating.h"
#include "platform/Clock.h"
#include "support/LobbyScreen.h"

namespace lobbyscreen {

// No game recommended yet, no reminders, the servers' clock at the wall clock's second and no
// room chosen (a case run before may have entered one).
class OperatingRowFixture : public LobbyScreenFixture {
protected:
  void SetUp() override {
    LobbyScreenFixture::SetUp();
    NDisplay::CRecipientOperating::resetLastRecommendGame();
    CRemindWareData::getInstance()->clear();
    LMServersTime::getInstance()->setServersTime(static_cast<int>(lm::WallMs() / 1000));
    LMDataManager::GetInstancePtr()->getInGameUserData()->setSceneID(0);
  }
};

}  // namespace lobbyscreen
