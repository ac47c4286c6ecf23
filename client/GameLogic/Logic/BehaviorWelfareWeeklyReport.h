// NLogic::CBehaviorWelfareWeeklyReport brings the welfare centre's weekly report to the screen:
// a report already held with its big names shows at once, otherwise it is asked of the
// treasure-draw service (33811); the answer fills the data store's weekly report record and the
// report popup is asked to show (100618) with the answer's result.
#pragma once

#include <cstdint>

#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "framework/Logic/Behavior.h"

namespace MRDuoBaoSvrMsgPara {
struct CRspFetchWeeklyReport;
}
class CWelfareWeeklyReportData;

namespace NLogic {

class CBehaviorWelfareWeeklyReport : public LMFramework::CBehavior, public IWelfareWeeklyReport {
public:
  static constexpr const char* kUnitName = IWelfareWeeklyReport::kUnitName;
  static constexpr int kMsgId = 33811;
  static constexpr uint8_t kService = 82;
  static constexpr int kTimeoutMs = 8000;
  // The popup's result for an answer that did not decode (the record is kept).
  static constexpr int kUndecodable = -1;

  void registerEvents() override;
  void OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) override;

  // Shows the held report when it lists big names, else asks for it.
  void CheckAndShowWeeklyReport() override;
  // The request; the low 32 bits of the send result.
  int32_t reqFetchWeeklyReport();
  void onRspFetchWeeklyReport(int nResult, const NOVA::CUnknowMsgPara* pMsg);
  // The answer's bytes into the record; its result (kUndecodable with the record kept).
  static int saveRspWeeklyReportToData(const char* body, int16_t length, CWelfareWeeklyReportData& record);
  static void fillRecord(const MRDuoBaoSvrMsgPara::CRspFetchWeeklyReport& rsp, CWelfareWeeklyReportData& record);

private:
  static void showReport(int result);
};

}  // namespace NLogic
