// The prize activity's tests: the real manager, record store, request manager and event bus with
// the test host, the records loaded as the server sends them, the prize web service's answers
// handed in as the activity-centre panel hands them, and an ear on the bus.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ActivityCenter/Cgi/LMActivityCGIRequestMgr.h"
#include "ActivityCenter/EventBus/ActivityCenterEventManager.h"
#include "ActivityCenter/Manager/ActivityCenterManager.h"
#include "ActivityCenter/Prize/LMPrizeActivityLogic.h"
#include "ActivityCenter/ActivityTestHost.h"

namespace prizetest {

// Every bus event a prize activity raises or causes, one line each.
class Ear : public actest::EventEar {
public:
  Ear() {
    for (int id : {AC_EV_RED_FLAG_CHANGED, AC_EV_READ_STATE_CHANGED, AC_EV_SHOW_REWARD, AC_EV_REQUEST_CONFIG,
                   AC_EV_NOTIFICATION_OUT, AC_EV_PRIZE_MESSAGE, AC_EV_PRIZE_SUCCESS, AC_EV_ITEM_HOVER})
      ActivityCenterEventManager::getInstance()->registerEvent(id, this, [this, id](void* p) {
        const auto* para = static_cast<const ActivityEventPara*>(p);
        std::string line = std::to_string(id);
        if (id == AC_EV_PRIZE_MESSAGE || id == AC_EV_NOTIFICATION_OUT) {
          line += ":" + std::to_string(para->m_nIntValue) + ":" + para->m_strValue;
        } else if (id == AC_EV_PRIZE_SUCCESS) {
          line += ":" + std::to_string(para->m_nIntValue) + ":" +
                  (para->m_bValue ? std::string("query") : std::to_string(para->m_nIntValue2));
        } else if (id == AC_EV_SHOW_REWARD) {
          const auto* list = reinterpret_cast<const ActivityRewardList*>(para->m_pData);
          line += ":" + std::to_string(list->nCount);
          for (int i = 0; i < list->nCount && i < ActivityRewardList::kMaxRewards; ++i)
            line +=
                ":" + std::to_string(list->arrRewards[i].nItemID) + "x" + std::to_string(list->arrRewards[i].nCount);
        } else if (id == AC_EV_ITEM_HOVER) {
          line += ":" + std::to_string(para->m_nIntValue) + ":" + std::to_string(para->m_nIntValue2) + ":" +
                  (para->m_bValue ? "in" : "out");
        }
        heard.push_back(line);
        return true;
      });
  }
};

// The host and the centre's objects, made fresh for a test and gone after it.
struct World {
  World() {
    delete ActivityCenterEventManager::GetInstancePtr();
    ActivityCenterConfigStore::getInstance()->clear();
    host = new actest::TestHost();
    host->account.uin = 42;
    host->account.accounttype = 4;
    host->account.gameid = 7;
    host->account.clienttype = 2;
    host->account.openid = "OID";
    host->account.openkey = "OKEY-1";
    host->account.pf = "pf1";
    host->account.paytoken = "PTOK-2";
    host->account.webskey = "WSK-3";
    manager = ActivityCenterManager::getInstance();
    manager->refresh(false, false);
    ear = std::make_unique<Ear>();
  }
  ~World() {
    ear.reset();
    delete manager;  // the host and the prize logic with it
    delete LMActivityCGIRequestMgr::GetInstancePtr();
    delete ActivityCenterEventManager::GetInstancePtr();
  }
  // The records as configuration 9 of the server's answer.
  void Load(const std::vector<ActivityCenterConfig>& records) {
    ActivityConfigAnswer answer;
    const std::string blob = actest::Blob(records);
    answer.entries.push_back({9, true, static_cast<int32_t>(blob.size()), blob.data()});
    ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_CONFIG_LIST_IN, &answer);
    host->cgiRequests.clear();
  }
  // The prize web service's answer, as the panel hands it in.
  void Answer(const std::string& body, int error = 0) {
    ActivityCgiResponse response;
    response.data = body.data();
    response.length = static_cast<int32_t>(body.size());
    response.nErrorCode = error;
    response.nResponseIndex = LMActivityCGIRequestMgr::kResponseIndexBase + ACTIVITY_CGI_PRIZE;
    response.uRequestId = actest::OldestWaitingId(response.nResponseIndex);
    ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_CGI_RESPONSE_IN, &response);
  }
  LMPrizeActivityLogic* logic() const { return dynamic_cast<LMPrizeActivityLogic*>(manager->m_pPrizeLogic.get()); }
  ActivityCenterConfig* record(int id) const { return ActivityCenterConfigStore::getInstance()->findConfig(id); }

  actest::TestHost* host = nullptr;
  ActivityCenterManager* manager = nullptr;
  std::unique_ptr<Ear> ear;
};

// A prize record (kind 2) with its award list.
inline ActivityCenterConfig PrizeRecord(int32_t id, const std::string& awards) {
  ActivityCenterConfig r = actest::Record(id, id, 1);
  r.set_activitytype(2);
  r.set_awardlist(awards);
  r.set_description("Draw a prize " + std::to_string(id));
  return r;
}

// A status answer; extra members are added before the closing brace.
inline std::string Status(int id, int ret, int total, int used, const std::string& extra = "") {
  return "{\"ret\":" + std::to_string(ret) + ",\"activityid\":" + std::to_string(id) +
         ",\"target\":5,\"progress\":2,\"max_cnt\":4,\"total_cnt\":" + std::to_string(total) +
         ",\"used_cnt\":" + std::to_string(used) + extra + "}";
}

}  // namespace prizetest
