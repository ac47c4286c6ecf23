// NLogic::CBehaviorBankruptCare: the care a player gets who ran out of beans. It keeps the
// server's care notice (title, content, the command to run), activates the bean pool (a room
// where a broke player earns beans back until an end time) when the player's diamonds are
// below the configured limit, follows the pool's status, asks for the pool's reward once the
// pool is finished and hands it to the main UI's reward popup.
#pragma once

#include <cstdint>

#include "GameLogic/Logic/PlayerInfoNeighbourSeams.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "framework/Logic/Behavior.h"

namespace LogicSvc_PersonalInfo {
struct CRspQueryInfoByBitflag;
struct TLVRSPQueryTaoDouInfo;
}  // namespace LogicSvc_PersonalInfo

namespace NLogic {

class CBehaviorBankruptCare : public LMFramework::CBehavior, public IBankruptCareEvents, public IReliefStateReader {
public:
  static constexpr const char* kUnitName = IBankruptCareEvents::kUnitName;
  // Server messages: the game server's progress notice, the activation and the reward.
  static constexpr int kProgressMsgId = 15864;
  static constexpr int kActivateMsgId = 17069;
  static constexpr int kRewardMsgId = 17070;
  static constexpr uint8_t kBeanPoolService = 160;
  static constexpr int kTimeoutMs = 8000;
  // The directory server's command that carries the care notice.
  static constexpr int kCareCommand = 201;
  // The notice type that offers the bean pool.
  static constexpr int32_t kBeanPoolCareType = 102;
  // The player-information bit of the bean pool's status.
  static constexpr int64_t kTaoDouQueryFlag = 512;
  // The reward popup's kind for the bean pool.
  static constexpr int32_t kRewardShowType = 4;
  // Bean-pool states.
  static constexpr int32_t kTaoDouNone = 0;
  static constexpr int32_t kTaoDouRunning = 1;
  static constexpr int32_t kTaoDouFinished = 2;
  // DecodeTaoDouInfo's answers when the record is missing or does not decode.
  static constexpr int kTaoDouRecordMissing = 255;
  static constexpr int kTaoDouRecordBroken = 254;

  void registerEvents() override;
  void onExit() override;
  void OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) override;
  // A directory-server command; 201 is the care notice.
  void OnNotifyClientCommand(int result, NOVA::CMsgPara* para) override;

  // The bean pool's status from a player-information reply that asked for it: 0 when read (or
  // when the server reported an error), else 255 or 254; a failure is asked again once.
  int DecodeTaoDouInfo(const LogicSvc_PersonalInfo::CRspQueryInfoByBitflag& rsp);
  // The same from the player-information behaviour's reading: the record when it decoded
  // (whatever its result), else null with `bFound` telling a broken record from a missing one.
  int DecodeTaoDouInfo(const LogicSvc_PersonalInfo::TLVRSPQueryTaoDouInfo* pRecord, bool bFound) override;
  // Activates the bean pool, unless the player holds at least the configured diamonds: then
  // the care notice is dropped and nothing sent.
  void reqActivateTaoDou();

  int getRetryCount() const { return m_nCountRetryQueryTaoDouInfo; }
  bool isRewardPending() const { return m_bRewardPending; }
  // The retry count back to 0 and no reward in flight.
  void reset();

private:
  int onCheckRequestTaoDouReward(int nEventID, LMFramework::LMEventParam* pParam);
  int onGetRewardFinish(int nEventID, LMFramework::LMEventParam* pParam);
  void onRspActivateTaoDou(const NOVA::CUnknowMsgPara& body);
  void onNotifyBankruptPlayModeReward(const NOVA::CUnknowMsgPara& body);
  void onRspGetBankruptPlayModeReward(const NOVA::CUnknowMsgPara* body);
  void queryTaoDouInfo();

  int m_nCountRetryQueryTaoDouInfo = 0;
  // A reward request waits for its reply (or the facade's time-out); no second one goes.
  bool m_bRewardPending = false;
};

}  // namespace NLogic
