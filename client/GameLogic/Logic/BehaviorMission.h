// NLogic::CBehaviorMission: keeps the player's missions. It fetches the mission list from the
// mission warehouse, claims rewards and changes the current step of a chain there, asks the
// mission server for the status of missions and follows its progress notices; every reply is
// folded into the mission store (DataMission) and told to the UI through local events. It also
// answers the panels' questions about the list (complete or almost-done missions, tabs with a
// reward), claims finished continuous-mission steps by itself, builds the friend-mission page
// address, talks to the mission CGI and loads the weekly-recharge mission's configuration.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GameLogic/Logic/ConfigFileSeams.h"
#include "framework/Logic/Behavior.h"

class MissionSysItem;
struct MissionFriendEntry;

namespace MRMissionWareHouse {
struct CRspFetMissionFmWHPara;
struct CRspAcptMissionFmWHPara;
struct TMRMNewMissionInfo;
struct TMRMPlayerPlugMission;
}  // namespace MRMissionWareHouse
namespace MissionSvr {
struct CRspFetchMissionStatusPara;
}
namespace MRMissionProgress {
struct CNotifyClientMissionProgress;
}

namespace NLogic {

class CBehaviorMission : public LMFramework::CBehavior, public IMissionConfigReload {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorMission";

  // Server messages and their services.
  static constexpr int kFetchMsgId = 16006;
  static constexpr int kAcceptMsgId = 16008;
  static constexpr int kShareFriendMsgId = 16074;
  static constexpr int kStatusMsgId = 7304;
  static constexpr int kProgressMsgId = 7320;
  static constexpr uint8_t kWareHouseService = 154;
  static constexpr uint8_t kStatusService = 73;
  static constexpr int kTimeoutMs = 8000;
  static constexpr int kClientFlag = 3;
  // Mission CGI replies.
  static constexpr int kStatusCgiId = 32790;
  static constexpr int kRewardCgiId = 32791;
  static constexpr const char* kMissionCgi = "/cgi-bin/CommonMobileCGI/Common_Mission";

  // Warehouse commands.
  static constexpr int kCmdFetch = 100;
  static constexpr int kCmdChange = 101;
  static constexpr int kCmdAccept = 104;
  static constexpr int kCmdCancel = 105;
  static constexpr int kCmdReport = 106;

  // Request states.
  static constexpr int kIdle = 0;
  static constexpr int kRequestSent = 1;
  static constexpr int kReplyArrived = 2;

  // Ids per status request.
  static constexpr int kMaxStatusIds = 64;
  // The mission whose status counts the games to the next-day gift.
  static constexpr int kNextDayGiftMission = 343;
  // The weekly-recharge mission: CGI mission id, download item, record table.
  static constexpr int kWeekRechargeMission = 852;
  static constexpr int kWeekRechargeStuff = 698;
  static constexpr int kWeekRechargeTable = 5;

  // Friend-mission kinds.
  static constexpr int kFriendNone = 0;
  static constexpr int kFriendAskHelp = 1;
  static constexpr int kFriendAssist = 2;

  void registerEvents() override;
  void onExit() override;
  // Back to idle: request state and fetch flag 0.
  virtual void reset();
  void OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) override;
  void OnCgiRsp(int nCgiId, int bSuccess, int nResponseCode, const std::string& strResponse) override;

  // The configuration behaviour's reload after login: the weekly-recharge mission.
  void reloadMissionConfig() override { loadWeekRechargeMissionConfig(); }

  // --- requests
  // Fetches the missions of that kind (-1 all), command 100.
  void requestMissionInfo(int nMissionType);
  void requestMissionInfoByType(int nMissionType) { requestMissionInfo(nMissionType); }
  // Changes the current step of chain 12 or 13; false when there is none to change.
  bool requestChangeMissionInfo(int nMissionType);
  // Claims the reward of a listed mission; false when nothing was sent.
  bool reqGetMissionReward(int nMissionID);
  void requestGetMissionReward(int nMissionType, int nMissionID, uint32_t dwFriendUin, int nFriendMissionID,
                               int nFriendAccountType, int nFriendClientType);
  // The mission server's status of those missions (the first 64).
  void RefreshMissionProgress(const std::vector<int32_t>& missionIds);
  // Adds the plug-in missions of the groups.
  void UpdatePluginMission(int nGroupCount, const MRMissionWareHouse::TMRMPlayerPlugMission* pGroups);

  // --- queries
  MissionSysItem* getMissionItemByID(int nMissionID);
  MissionSysItem* GetCompleteMission();
  MissionSysItem* GetAlmostDoneMission();
  bool IsMissionAlmostDone();
  bool haveMissionCompleteCanRewardInMissionPanel();
  // Tabs holding a rewardable panel mission (kinds 16 to 18 count as one).
  int getMissionTypeCompleteCanRewardInMissionPanelCount();
  bool hasMissionTypeCompleteCanReward(int nMissionType);
  bool hasActivityMissionCompleteCanReward();
  bool isMissionInMissionPanel(int nMissionID);
  MissionSysItem* getCurChallengeMission();
  MissionSysItem* getCurContinusMission();
  void getContinusMissions(std::vector<MissionSysItem*>& out);
  const MissionFriendEntry* getCurAskHelpInfo() const;
  const MissionFriendEntry* getCurAssistInfo() const;
  int getFriendMissionType(int nMissionID) const;
  // Claims the first finished continuous step other than step 2; true when a claim went out.
  bool checkDayContinueMissionReqAccpt();
  // Rewardable first, rewarded last, the rest between; each group in its order.
  static void sortMissionsByState(std::vector<MissionSysItem>& missions);
  std::string getFriendMissionWebUrl(int nSource);

  // --- mission CGI and the weekly-recharge mission
  void reqMissionStatusCgi(const std::vector<int32_t>& missionIds);
  void reqMissionGetRewardCgi(int nMissionID);
  void loadWeekRechargeMissionConfig();

  int getRequestState() const { return m_nRequestState; }
  int getFetchSucceeded() const { return m_nFetchSucceeded; }

  // Complete and rewardable (allocation 1 or 9, state 3, shown, kind 13 only at step 2).
  static bool isCompleteCanReward(const MissionSysItem& mission);
  // In progress under the same rule, state 2.
  static bool isInProgress(const MissionSysItem& mission);

private:
  int onChangeMissionReq(int nEventID, LMFramework::LMEventParam* pParam);
  int onDownloadComplete(int nEventID, LMFramework::LMEventParam* pParam);

  void sendFetch(int nMissionType, int nCmd, int nMissionID);
  void rspMissionAllInfo(const MRMissionWareHouse::CRspFetMissionFmWHPara* pRsp);
  void rspGetMissionRewardInfo(const MRMissionWareHouse::CRspAcptMissionFmWHPara* pRsp);
  void onRspShareFriendMission(int nResult);
  void OnResponseFetchMissionStatus(const MissionSvr::CRspFetchMissionStatusPara& rsp);
  void rspFetchMissionStatus(const MissionSvr::CRspFetchMissionStatusPara* pRsp);
  void notifyMissionProgress(const MRMissionProgress::CNotifyClientMissionProgress* pNotify);
  // A record from a new-mission entry; false when the mission is not configured.
  bool buildMissionRecord(const MRMissionWareHouse::TMRMNewMissionInfo& entry, MissionSysItem& out, bool logMissing);
  // The record appended at the end of the list, a record of the same id removed first.
  static void putMissionRecord(const MissionSysItem& record);
  void storeFriendMissions(const MRMissionWareHouse::CRspFetMissionFmWHPara& rsp);
  void onStatusCgiRsp(const std::string& strResponse);
  void onRewardCgiRsp(const std::string& strResponse);
  void sendMissionCgi(int nCgiId, const std::string& strQuery);
  // Panel order, stable, in place.
  void sortMissionList();
  bool welfareMissionsShown() const;

  int m_nRequestState = kIdle;
  int m_nFetchSucceeded = 0;
  // The continuous step claimed without the player whose answer has not come yet (0 none): the
  // notices and fetches before that answer still show it finished, and must not claim it again.
  int m_nContinueClaimOut = 0;
  int32_t m_nClientVersion = -1;
};

}  // namespace NLogic
