// NLogic::CBehaviorCompetitive: ranked play. In the lobby it fetches the fight detail (the run,
// the tier, a new season's rewards), enrols in a ranked scene and enters it once both the
// enrolment answer and the lobby's readiness are there, and fetches the tier history; at a
// ranked table it follows the game's points, skill points and hearts, ends the fight and asks
// for a relive over the web. Everything it learns goes into the competitive data of the store.
#pragma once

#include <cstdint>
#include <string>

#include "GameLogic/Control/CompetitiveUnitSeams.h"
#include "GameLogic/Logic/RoomEntrySeams.h"
#include "framework/Logic/Behavior.h"

namespace NLogic {

struct ReliveReply;

class CBehaviorCompetitive : public LMFramework::CBehavior,
                             public ICompetitiveRequests,
                             public IFightRecordRequests,
                             public IRankedFightEnrol {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorCompetitive";
  // Fight service messages, their head's service byte and time-out.
  static constexpr int kMsgFetchFightDetail = 16201;
  static constexpr int kMsgEnrollFight = 16202;
  static constexpr int kMsgEndFight = 16204;
  static constexpr int kMsgFetchFightDuanRecord = 16212;
  static constexpr uint8_t kFightService = 162;
  static constexpr int kFightTimeoutMs = 8000;
  // The relive's web request.
  static constexpr int kReliveCgiId = 32769;
  static constexpr const char* kRelivePath = "/cgi-bin/fight/fight_relive";
  static constexpr int kReliveMonitorType = 20000;
  static constexpr int kReliveMonitorId = 20007;
  // Relive answers with their own handling.
  static constexpr int kReliveTotalCountChanged = 10007;
  static constexpr int kReliveHeartsChanged = 10011;
  // Table messages read here: the synchronised points, the game's start, a point rise, and the
  // heart record the game service builds.
  static constexpr int kMsgSyncPoint = 28;
  static constexpr int kMsgGameStart = 101;
  static constexpr int kMsgPointUp = 19;
  static constexpr int kMsgHeartCount = 40022;
  // Point types: 30 and 31 count as 6; a skill point of type 32 holds the table messages.
  static constexpr int kSkillPointHoldType = 32;
  // The enrol type that only asks (the lobby decides about the entry).
  static constexpr int kEnrollTypeAsk = 1;
  // The player-information query after a season's rewards: beans, diamonds, power, avatars and
  // welfare cards.
  static constexpr int64_t kSeasonRewardQuery = 271;
  static constexpr int16_t kLifeStyleCompetitive = 1;

  void registerEvents() override;
  void onEnter() override;
  void onExit() override;
  void OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) override;
  void OnCgiRsp(int nCgiId, int bSuccess, int nResponseCode, const std::string& strResponse) override;

  // Requests to the fight service; each returns the send result (the fight service's own
  // refusal of an open id too long for the request: -1, nothing sent).
  int onReqFetchFightDetail();
  void onReqEnrollFight(uint32_t unSceneId, int nEnrollType) override;
  void onReqEndFight(int32_t bForceEnd, int32_t nEndReason) override;
  int sendEndFight(int32_t bForceEnd, int32_t nEndReason);
  int onReqFetchFightDuanRecord() override;
  void reqRelive(int32_t nReliveTimes, uint32_t unFirstRelive) override;

  // The lobby is ready to enter; enters at once when the enrolment has been answered. False
  // when the enrolment has already failed: nothing will be entered.
  bool setReadyToEnter();
  // Enters the enrolled scene as a ranked fight, when the lobby is ready.
  void enterFightRoom();

  // The replies, as they arrive (also reached by the message handler above).
  void OnReliveRsp(int nResult, const std::string& strText);

  int32_t getEnrolledSceneId() const { return m_iEnrolledSceneId; }
  bool isReadyToEnter() const { return m_bReadyToEnter; }
  bool isEnrollAnswered() const { return m_bEnrollAnswered; }

private:
  int onFetchFightDetailEvent(int nEventID, LMFramework::LMEventParam* pParam);
  int onEnterRoomNotify(int nEventID, LMFramework::LMEventParam* pParam);
  int onRspSyncCompetitionPoint(int nEventID, LMFramework::LMEventParam* pParam);
  int onNotifyGameStart(int nEventID, LMFramework::LMEventParam* pParam);
  int onPointChangeRsp(int nEventID, LMFramework::LMEventParam* pParam);
  int onChangeHeartCount(int nEventID, LMFramework::LMEventParam* pParam);

  void OnResponseQueryCompetitiveData(int nResult, const NOVA::CUnknowMsgPara* pMsg);
  void OnResponseEnrollFight(int nResult, const NOVA::CUnknowMsgPara* pMsg);
  void OnResponseEndFight(int nResult, const NOVA::CUnknowMsgPara* pMsg);
  void OnResponseFetchFightDuanRecord(int nResult, const NOVA::CUnknowMsgPara* pMsg);
  void applyRelive(const ReliveReply& reply);
  void clearFlags();
  void refuseEnrolment();

  int32_t m_iEnrolledSceneId = 0;
  bool m_bReadyToEnter = false;
  bool m_bEnrollAnswered = false;
  bool m_bEnrollRefused = false;
};

// The rank lists that a tier change makes stale: the page sinks of the winning-round,
// competitive-score and global competitive-score lists empty their data.
void onFightDuanChanged();

}  // namespace NLogic
