// The activity centre's road tests: a host that sends the centre's web requests through the
// game's activity behaviour, and a lobby world that hands the web answers back to the centre as
// the activity-centre panel does.
#pragma once

#include <cstdint>
#include <string>

#include "ActivityCenter/ActivityTestHost.h"
#include "ActivityCenter/Cgi/LMActivityCGIRequestMgr.h"
#include "ActivityCenter/Config/ActivityCenterConfigStore.h"
#include "ActivityCenter/EventBus/ActivityCenterEventManager.h"
#include "GameLogic/Logic/BehaviorActivityCenter.h"
#include "gen/framework/Event/LMEventId.h"
#include "support/LobbyWorld.h"

namespace actest {

// The host sends the activity centre's web requests through the game's activity behaviour.
class RoadHost : public TestHost {
public:
  explicit RoadHost(NLogic::CBehaviorActivityCenter* center) : m_center(center) {}
  void sendCgiRequest(const std::string& strPathAndQuery, int nResponseIndex, uint32_t uRequestId) override {
    TestHost::sendCgiRequest(strPathAndQuery, nResponseIndex, uRequestId);
    m_center->sendActivityCgi(strPathAndQuery, nResponseIndex, uRequestId);
  }
  NLogic::CBehaviorActivityCenter* m_center;
};

// A lobby world with the activity centre started on the real road.
class ActivityRoadWorld : public lobbytest::LobbyWorld {
protected:
  // Logs in, listens for the web answers, starts the centre's bus and store afresh and makes the
  // road host for the lobby's user with account type 4.
  void StartCentre() {
    ASSERT_TRUE(LogIn());
    auto* center = Unit<NLogic::CBehaviorActivityCenter>();
    ASSERT_NE(center, nullptr);
    local.listen({LM_EV_ACTIVITY_CENTER_RESPONSE_CGI});
    delete ActivityCenterEventManager::GetInstancePtr();
    ActivityCenterConfigStore::getInstance()->clear();
    host = new RoadHost(center);
    host->account.uin = lobbytest::kUin;
    host->account.accounttype = 4;
  }
  // Frames until an answer came back, then hands every new one on as the panel does (its first
  // 1024 bytes, as AC_EV_CGI_RESPONSE_IN).
  bool AnswerArrives() {
    const bool came = RunUntil([&] { return local.Heard(LM_EV_ACTIVITY_CENTER_RESPONSE_CGI).size() > handed; });
    const auto& events = local.Heard(LM_EV_ACTIVITY_CENTER_RESPONSE_CGI);
    for (size_t i = handed; i < events.size(); ++i) {
      const std::string body = events[i].param.strParam1.substr(0, 1024);
      ActivityCgiResponse response;
      response.data = body.data();
      response.length = static_cast<int32_t>(body.size());
      response.nErrorCode = events[i].result;
      response.nResponseIndex = events[i].param.nParam1;
      response.uRequestId = events[i].param.unParam1;
      ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_CGI_RESPONSE_IN, &response);
    }
    handed = events.size();
    return came;
  }

  RoadHost* host = nullptr;  // deleted with the centre's manager
  size_t handed = 0;         // answers handed on so far
};

}  // namespace actest
