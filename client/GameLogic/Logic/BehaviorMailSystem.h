// NLogic::CBehaviorMailSystem: the player's mailbox. It fetches the mails from the post server
// (friend and system lists, treasure-draw award notices), deletes mails there, and talks to
// the mail web service for the day's gift limits, gifts to friends and the receipt of mails
// with their items; results go to the data store and to the mail panel as local events.
#pragma once

#include <cstdint>
#include <string>

#include "GameLogic/Logic/PlayerInfoNeighbourSeams.h"
#include "framework/Logic/Behavior.h"
#include "sdk/RunLoopObserver.h"

class LMEventParamUIProcessMailSystemResp;

namespace NLogic {

struct MailCgiReply;

// Commands of the mail web service (the panel also sends 7 and 8, received like 4 and 5).
enum EMailCgiCommand {
  ECFMC_BEGIN = 0,
  ECFMC_QUERY_LIMIT = 1,
  ECFMC_SEND_MSG = 2,
  ECFMC_RECV_MSG = 3,
  ECFMC_RECV_ALL_FRIEND_MSG = 4,
  ECFMC_RECV_ALL_SYS_MSG = 5,
  ECFMC_SEND_FRIEND_BEAN = 6,
};

// What a mail carries.
enum EMailItem { E_ITEM_HEART = 1, E_ITEM_DIAMOND = 2, E_ITEM_BEANS = 3, E_ITEM_AVATAR = 4, E_ITEM_PET = 5 };

// The web service's "CgiRet" codes; the panel picks its message from them.
enum EMailCgiRet {
  ERR_CAN_NOT_SEND_DURING_COOL_DOWN = 1000,
  ERR_FAILED_TO_LOAD_HERON_FILE = 1001,
  ERR_FAILED_TO_CALL_CUBE_SERVICE = 1003,
  ERR_FAILED_TO_CALL_POST_SERVICE = 1004,
  ERR_CUBE_SERVICE_QUERY_FAILED = 1005,
  ERR_CUBE_SERVICE_RECORD_NULL = 1006,
  ERR_CUBE_SERVICE_FAILED_GET_BLOB = 1007,
  ERR_CUBE_SERVICE_NOT_MY_BLOB = 1008,
  ERR_CUBE_SERVICE_TOO_MANY_ROW = 1009,
  ERR_CUBE_SERVICE_FAILED_UPDATE_BLOB = 1010,
  ERR_FAILED_TO_READ_CONF = 1011,
  ERR_BAD_CONFIG_VALUE = 1012,
  ERR_ADD_MSG_FAILED = 1014,
  ERR_FETCH_MSG_FAILED = 1015,
  ERR_FETCH_MSG_NOT_FOUND = 1016,
  ERR_MSG_DEL_FAILED = 1017,
  ERR_EXPRESS_ITEM_FAILED = 1018,
  ERR_EXCEED_MAX_RECV_HEART_NUM = 1019,
  ERR_EXCEED_MAX_POWER_NUM = 1020,
  ERR_EXCEED_MAX_GIVE_NUM = 1021,
  ERR_ADD_GOODS_EXCEED_MAX_NUM = 1022,
  ERR_EXCEED_MAX_RECV_BEAN_NUM = 1023,
  ERR_EXCEED_MAX_RECV_ALL_NUM = 1024,
  ERR_EXPRESS_MATCH_TICKET_FAIL = 1025,
  ERR_SEND_BEAN_EXCEED_LIMIT = 1026,
  ERR_RECV_MAIL_PAYTOKEN_TIMEOUT = 1027,
  ERR_GET_HOST_TIMER_OUT = 7000,
  ERR_TIME_OUT_MAIL_SYSTEM = 8000,
};

class CBehaviorMailSystem : public LMFramework::CBehavior, public NOVA::IRunLoopObserver, public IMailMessageFetch {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorMailSystem";
  // Post server messages, sent to the mission warehouse and post service.
  static constexpr int kFetchMsgId = 11001;
  static constexpr int kDeleteMsgId = 11008;
  static constexpr uint8_t kPostService = 154;
  static constexpr int kTimeoutMs = 8000;
  // The mail web service.
  static constexpr int kMailCgiId = 32772;
  static constexpr const char* kMailCgiPath = "/cgi-bin/CommonMobileCGI/Common_PostMsg";
  // A fetch that announced more replies, or failed, gives up after this long without a reply.
  static constexpr uint32_t kFetchTimeoutMs = 5000;
  // Items with a meaning here.
  static constexpr int32_t kPowerItem = 30000000;
  static constexpr int32_t kBeanItem = 40000001;
  static constexpr int32_t kDiamondItem = 40000010;
  static constexpr int32_t kFukaItem = 33000000;
  static constexpr int32_t kNoRefreshItem = 30030003;
  // The economic-change kind of each received item, and the information refreshed after it.
  static constexpr int kEconomicChangeKind = 263;
  static constexpr int64_t kItemQueryFlag = 32;

  ~CBehaviorMailSystem() override;

  void registerEvents() override;
  void OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) override;
  void OnCgiRsp(int nCgiId, int bSuccess, int nResponseCode, const std::string& strResponse) override;
  void OnTimer(uint32_t timerId, int64_t elapsed) override;

  // Fetches the mailbox from that mail id on; nothing for a negative id.
  void reqFetchMail(int32_t firstMailId);
  // The player's money changed by mail: fetches from the cursor, unless it is negative.
  void onMessageChange() override;
  // Removes the mail here at once and asks the post server to delete it; the send's result.
  int ReqDelMail(int32_t mailId);
  int getUnreadSysMailNum();
  int getUnreadFriMailNum();
  // Raises the award effect of the newest award notice not yet shown, when there is one.
  void notifyWelfareAwardEffect();
  // Drops an armed fetch time-out.
  void reset();

  int32_t getFetchBeginID() const { return m_nFetchBeginID; }

private:
  int onProcessMailSystemReq(int nEventID, LMFramework::LMEventParam* pParam);
  void onRspFetch(const NOVA::CUnknowMsgPara& body);
  void onRspDelete(const NOVA::CUnknowMsgPara& body);
  void OnPspMailSystem(int nResult, const std::string& body);
  void applyReceived(const MailCgiReply& reply, int cmd, LMEventParamUIProcessMailSystemResp& out);
  void armFetchTimeout();
  void cancelFetchTimeout();
  void recomputeBeginIdAfterDelete();
  int sendFetch(int32_t firstMailId);

  uint32_t m_unFetchTimerID = 0;
  int32_t m_nFetchBeginID = 0;
};

}  // namespace NLogic
