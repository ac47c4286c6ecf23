// The non-visual half of the prize activities (kind 2): asks the prize web service for the draw
// status of an activity or to make one draw, keeps one draw status per activity, writes the draws
// left and the claim state into the activity's record, and tells the prize module and the main
// UI through the activity-centre event bus (16 message, 17 success, 3, 8 and 4).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ActivityCenter/Manager/ActivityKindLogic.h"
#include "engine/core/base/CCObject.h"

// The draw status of one activity, as its last successful answer gave it.
struct PrizeStatus {
  int32_t nActivityID = 0;
  int32_t nMaxCount = 0;
  int32_t nUsedCount = 0;
  int32_t nTarget = 0;
  int32_t nProgress = 0;
  int32_t nCostItemID = -1;  // -1: draws are earned, not paid
  int32_t nCostItemNum = 0;
  int64_t llPlayerItemNum = 0;
};

// The prize web service's answer as read. bUsable is false when the body is no JSON object or
// lacks one of the required keys, or one of them is no integer.
struct PrizeAnswer {
  bool bUsable = false;
  std::string strParseError;  // the parser's text, empty when the body parsed
  int32_t nRet = 0;
  std::string strMsg;
  int32_t nActivityID = 0;
  int32_t nTarget = 0;
  int32_t nProgress = 0;
  int32_t nMaxCount = 0;
  int32_t nTotalCount = 0;
  int32_t nUsedCount = 0;
  std::optional<int32_t> nRewardIdx;
  bool bHasCost = false;  // all three cost keys were there
  int32_t nCostItemID = 0;
  int32_t nCostItemNum = 0;
  int64_t llPlayerItemNum = 0;
};
PrizeAnswer ParsePrizeAnswer(const char* pBody, size_t nLength);

struct ActivityCgiResponse;

class LMPrizeActivityLogic : public cocos2d::CCObject, public IPrizeActivityLogic {
public:
  LMPrizeActivityLogic();
  ~LMPrizeActivityLogic() override;

  // nCmd 1 asks for the status, 2 draws. False without sending when the activity has no record,
  // else whether the request manager took the request.
  bool GetPrizeCgiRequest(int nCmd, int32_t nActivityID) override;
  // Handler of the request manager's answers addressed to this object.
  bool OnGetPrizeCgiRsp(const ActivityCgiResponse* pResponse);
  // Null when no answer for the activity succeeded yet.
  PrizeStatus* findPrizeStatus(int32_t nActivityID);
  void clearPrizeStatus() override;

  const std::vector<PrizeStatus*>& prizeStatus() const { return m_vecPrizeStatus; }

private:
  void raiseMessage(const std::string& strText);

  std::vector<PrizeStatus*> m_vecPrizeStatus;  // owned, in creation order
};
