// NLogic::CBehaviorPingoShare carries the server's share offers to the share panel and the
// player's share reports back. It lives in every unit manager, so offers reach the lobby and
// the tables alike.
#pragma once

#include <cstdint>

#include "framework/Logic/Behavior.h"

namespace MRReactRtiMsgPara {
struct CNotifyShareInfo;
struct CNotifyReportShareResult;
}  // namespace MRReactRtiMsgPara

namespace NLogic {

class LMEventShareReport;

class CBehaviorPingoShare : public LMFramework::CBehavior {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorPingoShare";
  static constexpr int kShareInfoMsgId = 31902;
  static constexpr int kReportShareMsgId = 31901;
  static constexpr uint8_t kService = 160;
  static constexpr int kTimeoutMs = 8000;

  void registerEvents() override;
  void OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) override;

  // Keeps the offer in the store's share data and tells the UI (100486).
  void onShareInfoNotify(const MRReactRtiMsgPara::CNotifyShareInfo& offer);
  // 100485: sends the share report of an LMEventShareReport; another parameter sends nothing.
  int onReportShare(int nEventID, LMFramework::LMEventParam* pParam);

  // The report as it goes out: the account fields of the login, then the reported values.
  // False (nothing to send) when the report holds more values than the message carries.
  static bool fillReport(const LMEventShareReport& report, MRReactRtiMsgPara::CNotifyReportShareResult& msg);
};

}  // namespace NLogic
