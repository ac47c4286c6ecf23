// NLogic::CBehaviorExchange: the welfare and activity exchanges. It sends an exchange of items
// for other items (with the winner's ID card, phone and messenger number for real-goods
// prizes), fetches the player's exchange records and the exchanges' current limits, keeps the
// player's personal details for real-goods prizes on the register-info web service (uploaded and
// downloaded as Base64 JSON), and passes the activity exchanges' queries and replies between the
// activity centre and the item-exchange server. Personal details never reach a log.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/Logic/Behavior.h"

struct PersonInformation;

namespace NLogic {

// An exchange the panels ask for, passed by address in nParam1 of 100323.
struct ExchangeInformationReq {
  int32_t iExchangeID = 0;
  int32_t iSourceItemNum = 0;
  int32_t iSourceItemID = 0;
  int32_t iDestItemNum = 0;
  int32_t iDestItemID = 0;
  std::string strPingo;  // the messenger number as decimal text
  std::string strPhone;
};

class CBehaviorExchange : public LMFramework::CBehavior {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorExchange";
  // Server messages.
  static constexpr int kExchangeMsgId = 16084;
  static constexpr int kRecordMsgId = 16085;
  static constexpr int kConfigMsgId = 17034;
  static constexpr int kActivityInfoMsgId = 17074;
  static constexpr int kActivityExchangeMsgId = 17075;
  static constexpr uint8_t kWarehouseService = 154;
  static constexpr uint8_t kInfoService = 160;
  static constexpr int kTimeoutMs = 8000;
  // The register-info web service.
  static constexpr int kUploadCgiId = 32782;
  static constexpr int kDownloadCgiId = 32783;
  static constexpr const char* kRegisterInfoPath = "/cgi-bin/CommonMobileCGI/Mobile_LarkKRL_Activity_RegisterInfo";
  static constexpr int kWebTimeoutSec = 120;
  // The Base64 text of the uploaded details has room for this many characters.
  static constexpr int kMaxUploadBase64 = 2047;
  // The monitor of exchanges.
  static constexpr int kMonitorKind = 20000;
  static constexpr int kMonitorExchange = 20010;

  void registerEvents() override;
  void OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) override;
  void OnCgiRsp(int nCgiId, int bSuccess, int nResponseCode, const std::string& strResponse) override;

  // The limits of the exchanges, with the transparent data of the last such reply.
  void reqFetchExchangeCfg();
  // The stored details are asked for unless they are saved and complete.
  void reqDownloadPersonalInformation();
  void reqFetchActivityItemExchangeInfo(const std::vector<int32_t>& exchangeIds);
  void reqActivityItemExchange(int32_t exchangeId);

  // {"name":..,"ident":..,"phone":..,"address":..,"post":..,"sex":"0","pingo":..}
  static std::string makePersonInfoJson(const PersonInformation& info);
  // The details of a downloaded JSON object; false when the text is not one.
  static bool readPersonInfoJson(const std::string& text, PersonInformation& out);

private:
  int onReqExchangeStuff(int nEventID, LMFramework::LMEventParam* pParam);
  int onReqSavePersonInformation(int nEventID, LMFramework::LMEventParam* pParam);
  int onReqExchangeRecord(int nEventID, LMFramework::LMEventParam* pParam);
  void onRspExchangeStuff(int nResult, const NOVA::CUnknowMsgPara* pMsg);
  void onRspExchangeRecord(int nResult, const NOVA::CUnknowMsgPara* pMsg);
  void onExtraExchangeItemRsp(const NOVA::CUnknowMsgPara& body);
  void onRspActivity(int nResult, const NOVA::CUnknowMsgPara* pMsg, int nMsgId);
  void onRspUploadPersonalInformation(int nResponseCode, const std::string& strBody);
  void onRspDownloadPersoalInformation(const std::string& strBody);
  static void sendUploadAnswer(int nResult);
};

}  // namespace NLogic
