// Fuzz target: any bytes as the answers of the welfare centre's recommendation cover (33807) and
// weekly report (33811). What decodes fills the records within their room: at most 8
// recommendations, 10 awards, 5 big and 10 small friend awards and 10 big names.
#include <cstdint>
#include <memory>

#include "Data/Sub/WelfareRecommendData.h"
#include "Data/Sub/WelfareWeeklyReportData.h"
#include "FuzzTarget.h"
#include "GameLogic/Logic/BehaviorWelfareRecommend.h"
#include "GameLogic/Logic/BehaviorWelfareWeeklyReport.h"
#include "gen/GameLogic/MRDuoBaoSvrMsgPara/MRDuoBaoSvrMsgPara.h"

LM_FUZZ_TARGET(welfare_replies) {
  if (size > 32767) return 0;
  const char* body = reinterpret_cast<const char*>(data);
  const auto length = static_cast<int16_t>(size);

  auto cover = std::make_unique<MRDuoBaoSvrMsgPara::CRspFetchShowArea>();
  if (cover->Unpack(body, length) == 0) {
    CWelfareRecommendData record;
    NLogic::CBehaviorWelfareRecommend::fillRecommendData(*cover, record);
    if (record.nCount < 0 || record.nCount > CWelfareRecommendData::kMaxItems) __builtin_trap();
  }

  CWelfareWeeklyReportData report;
  (void)NLogic::CBehaviorWelfareWeeklyReport::saveRspWeeklyReportToData(body, length, report);
  if (report.vecMyAward.size() > 10 || report.vecBigAward.size() > 5 || report.vecSmallAward.size() > 10 ||
      report.vecSpecPerson.size() > 10)
    __builtin_trap();
  return 0;
}
