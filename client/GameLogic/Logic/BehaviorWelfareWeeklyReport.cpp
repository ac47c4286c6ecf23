// The weekly welfare report: request, answer and record.
#include "GameLogic/Logic/BehaviorWelfareWeeklyReport.h"

#include <algorithm>
#include <memory>
#include <string>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/WelfareWeeklyReportData.h"
#include "GameLogic/Logic/DuoBaoRequests.h"
#include "GameLogic/Logic/SessionAccount.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/GameLogic/MRDuoBaoSvrMsgPara/MRDuoBaoSvrMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Transaction/MsgHead.h"
#include "sdk/UnknowMsgPara.h"

namespace NLogic {

namespace {

constexpr const char* kReportTag = "GAME";
constexpr const char* kReportName = "NLogic::CBehaviorWelfareWeeklyReport";
// Bounds the small-award and special-person loops of fillRecord; the player's own awards and the
// big awards take their bounds from the record class instead.
constexpr int kMaxListed = 10;

// A text of the answer by its length field, within its room.
template <size_t N>
std::string ReportText(const char (&field)[N], int16_t length) {
  // The sign is tested before the cast: -1 turned into size_t would be huge, and min would then
  // return the whole field. With N = 32, a length of 40 gives 32 bytes and a length of 0 gives "".
  if (length <= 0) return std::string();
  return std::string(field, std::min<size_t>(static_cast<size_t>(length), N));
}

// The first `count` entries, never more than the list holds.
int Listed(int count, int room) { return std::clamp(count, 0, room); }

// Null while there is no data manager. CheckAndShowWeeklyReport takes that as no report held and
// sends a request; onRspFetchWeeklyReport logs it and drops the answer.
CWelfareWeeklyReportData* ReportRecord() {
  LMDataManager* data = LMDataManager::GetInstancePtr();
  return data != nullptr ? data->getWelfareWeeklyReportData() : nullptr;
}

}  // namespace

// The answer comes back under the same id as the request, so this one id is registered for both.
// Without a service instance the notify registration is skipped, while the handler is still
// registered.
void CBehaviorWelfareWeeklyReport::registerEvents() {
  NovaMsgManager::GetInstance()->registerMsgHandler(kMsgId, this);
  if (NovaGameService* facade = NovaGameService::GetInstancePtr()) facade->RegisterNotifyMsgId(kMsgId);
}

// The event carries only a result code, not the report, so the record must be filled before this
// is called. The code is 0 for a held report, otherwise the answer's own result or kUndecodable.
void CBehaviorWelfareWeeklyReport::showReport(int result) {
  LMFramework::LMEventParamBase param;
  param.m_nResultID = result;
  CEventManager::GetInstancePtr()->DispatchEvent(LM_EV_UI_SHOW_WELFARE_WEEKLY_REPORT, &param);
}

void CBehaviorWelfareWeeklyReport::CheckAndShowWeeklyReport() {
  const CWelfareWeeklyReportData* record = ReportRecord();
  // The big-names count is the sign of a held report. A report that arrived with a count of 0 does
  // not pass, so it is asked for again on each call.
  if (record != nullptr && record->nBigNamesNum != 0) {
    LM_LOG(NOVA::LOG_INFO, kReportTag, "%s, already have data", kReportName);
    showReport(0);
    return;
  }
  LM_LOG(NOVA::LOG_EVENT, kReportTag, "%s, not found Data ,request for it", kReportName);
  reqFetchWeeklyReport();
}

// Returns -1 without sending when there is no service. Otherwise the report arrives later through
// OnRecvMsg; the return value tells only about the send.
int32_t CBehaviorWelfareWeeklyReport::reqFetchWeeklyReport() {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return -1;
  auto req = std::make_unique<MRDuoBaoSvrMsgPara::CReqFetchWeeklyReport>();
  // An open id or open key too long for its field goes empty.
  FillDuoBaoWeeklyReportRequest(*req, SessionServiceAccount(*facade), DuoBaoClientVersion(), facade->getOpenKey());
  const int64_t sent = facade->SendMsgPara(kMsgId, 0, 0, kService, req.get(), kTimeoutMs, nullptr);
  return static_cast<int32_t>(static_cast<uint32_t>(sent));
}

void CBehaviorWelfareWeeklyReport::OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead,
                                             const NOVA::CUnknowMsgPara* pMsg) {
  // Answers under other ids, or without a head, are ignored here.
  if (pMsgHead != nullptr && pMsgHead->shMsgID == kMsgId) onRspFetchWeeklyReport(nResult, pMsg);
}

void CBehaviorWelfareWeeklyReport::onRspFetchWeeklyReport(int nResult, const NOVA::CUnknowMsgPara* pMsg) {
  LM_LOG(NOVA::LOG_INFO, kReportTag, "%s, nResult = %d", "NLogic::CBehaviorWelfareWeeklyReport::onRspFetchWeeklyReport",
         nResult);
  CWelfareWeeklyReportData* record = ReportRecord();
  // The order matters: pMsg is tested before GetData is called on it. Each of these failures ends
  // in the log alone, with no event for the popup, unlike an answer that has a body but does not
  // decode, which is shown with kUndecodable.
  if (nResult != 0 || pMsg == nullptr || pMsg->GetData() == nullptr || record == nullptr) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "%s, return error: %d", kReportName, nResult);
    return;
  }
  // The argument is evaluated first, so the record already holds the new report when the event
  // goes out.
  showReport(saveRspWeeklyReportToData(pMsg->GetData(), pMsg->GetLength(), *record));
}

int CBehaviorWelfareWeeklyReport::saveRspWeeklyReportToData(const char* body, int16_t length,
                                                            CWelfareWeeklyReportData& record) {
  // Decoding goes into a separate object, so a failed Unpack returns before the record is touched.
  auto rsp = std::make_unique<MRDuoBaoSvrMsgPara::CRspFetchWeeklyReport>();
  if (rsp->Unpack(body, length) != 0) {
    LM_LOG(NOVA::LOG_ERROR, kReportTag, "%s: report of %d bytes does not decode, the held one stays", kReportName,
           static_cast<int>(length));
    return kUndecodable;
  }
  LM_LOG(NOVA::LOG_INFO, kReportTag, "%s, pRspFetchWeeklyReport->nResultID = %d", kReportName, rsp->nResultID);
  // Runs for a non-zero nResultID too: an answer that decodes but reports a failure still replaces
  // the held report, whereas one that does not decode leaves it alone.
  fillRecord(*rsp, record);
  return rsp->nResultID;
}

void CBehaviorWelfareWeeklyReport::fillRecord(const MRDuoBaoSvrMsgPara::CRspFetchWeeklyReport& rsp,
                                              CWelfareWeeklyReportData& record) {
  // The extra text goes only with a report that has big names.
  const std::string extra = record.strExtra;
  // Has to come before the lists are filled, since they grow by push_back and would otherwise
  // continue behind the entries of the previous report.
  record.reset();
  record.strExtra = extra;
  record.nResultID = rsp.nResultID;
  // After a failed result the record holds just that result and the carried-over extra text; the
  // rest stays as reset() left it.
  if (rsp.nResultID != 0) return;
  record.strDesc = ReportText(rsp.szDesc, rsp.nDescLen);
  record.strDate = ReportText(rsp.szDate, rsp.nDateLen);
  // The count is stored as sent, but only the first element of stMyInfo is read, whatever the
  // number. The friend and big-names blocks below work the same way.
  record.nMyInfoNum = rsp.nMyInfoNum;
  if (rsp.nMyInfoNum > 0) {
    const MRDuoBaoSvrMsgPara::DuoBaoMyInfo& mine = rsp.stMyInfo[0];
    record.iFukaIncr = mine.iFukaIncr;
    // The count inside the block comes from the answer, so it is clamped to the room: -3 gives no
    // pass, and a number above kMaxMyAward stops at kMaxMyAward.
    for (int i = 0; i < Listed(mine.nAwardNum, static_cast<int>(CWelfareWeeklyReportData::kMaxMyAward)); ++i) {
      const MRDuoBaoSvrMsgPara::DuoBaoMyAward& award = mine.astMyAward[i];
      record.vecMyAward.push_back(
          {award.nAwardTimes, ReportText(award.szTitle, award.nTitleLen), ReportText(award.szIconUrl, award.nIconLen)});
    }
    record.dwJoinNum = static_cast<int32_t>(mine.dwJoinNum);
  }
  record.nFriendInfoNum = rsp.nFriendInfoNum;
  if (rsp.nFriendInfoNum > 0) {
    const MRDuoBaoSvrMsgPara::DuoBaoFriendInfo& friends = rsp.stFriendInfo[0];
    record.nAwardType = friends.nAwardType;
    for (int i = 0; i < Listed(friends.nBigAwardNum, static_cast<int>(CWelfareWeeklyReportData::kMaxBigAward)); ++i) {
      const MRDuoBaoSvrMsgPara::DuoBaoBigAward& award = friends.astBigAward[i];
      record.vecBigAward.push_back({award.dwGameUin, ReportText(award.szHead, award.nHeadLen),
                                    ReportText(award.szTitle, award.nTitleLen),
                                    ReportText(award.szDesc, award.nDescLen)});
    }
    for (int i = 0; i < Listed(friends.nSmallAwardNum, kMaxListed); ++i) {
      const MRDuoBaoSvrMsgPara::DuoBaoSmallAward& award = friends.astSmallAward[i];
      record.vecSmallAward.push_back({award.dwGameUin, ReportText(award.szHead, award.nHeadLen)});
    }
  }
  // CheckAndShowWeeklyReport later reads this field to decide between showing the record and
  // asking again.
  record.nBigNamesNum = rsp.nBigNamesNum;
  if (rsp.nBigNamesNum > 0) {
    const MRDuoBaoSvrMsgPara::DuoBaoBigNames& names = rsp.stBigNames[0];
    for (int i = 0; i < Listed(names.nSpecPersonNum, kMaxListed); ++i) {
      const MRDuoBaoSvrMsgPara::DuoBaoSpecPerson& person = names.astSpecPerson[i];
      record.vecSpecPerson.push_back(
          {person.iAccountType, person.iClientType, person.dwGameUin, ReportText(person.szHead, person.nHeadLen),
           ReportText(person.szTitle, person.nTitleLen), ReportText(person.szDesc, person.nDescLen)});
    }
    record.strExtra = ReportText(names.szExtra, names.nExtraLen);
  }
}

}  // namespace NLogic
