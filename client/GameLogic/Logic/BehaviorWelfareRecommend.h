// NLogic::CBehaviorWelfareRecommend fetches the welfare centre's recommendation cover: the
// panel asks (33807 to the treasure-draw service), the answer's promoted entries (a match, a
// treasure draw or an exchange, with title, subtitle, icon and command) replace the data
// store's recommendation record, and the panel is told (100594) with the answer's result.
#pragma once

#include <cstdint>

#include "framework/Logic/Behavior.h"
#include "sdk/RunLoopObserver.h"

namespace MRDuoBaoSvrMsgPara {
struct CRspFetchShowArea;
}
class CWelfareRecommendData;

namespace NLogic {

class CBehaviorWelfareRecommend : public LMFramework::CBehavior, public NOVA::IRunLoopObserver {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorWelfareRecommend";
  static constexpr int kMsgId = 33807;
  static constexpr uint8_t kService = 82;
  static constexpr int kTimeoutMs = 8000;
  // The event's result when the answer came without body or did not decode.
  static constexpr int32_t kNoAnswer = -1;

  ~CBehaviorWelfareRecommend() override;

  void onEnter() override;
  void onExit() override;
  void registerEvents() override;
  void OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) override;
  // The request timer (none is started today) asks again.
  void OnTimer(uint32_t timerId, int64_t elapsed) override;

  // One request; the low 32 bits of the send result.
  int32_t reqRecommendInfo();

  // The record of a successful answer: at most 8 entries (a longer list is cut, logged).
  static void fillRecommendData(const MRDuoBaoSvrMsgPara::CRspFetchShowArea& rsp, CWelfareRecommendData& record);

private:
  uint32_t m_uReqTimerId = 0;
};

}  // namespace NLogic
