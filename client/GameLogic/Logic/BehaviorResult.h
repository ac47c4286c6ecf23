// Game results: the common result of a hand (scores, beans, levels, remaining hands, tips)
// and the two room variants, the challenge match's room ranking and the competitive room's
// points, bonuses and dropped items. Nothing is sent to a server.
#pragma once

#include "framework/Logic/Behavior.h"

namespace LMFramework {
class LMEventParam;
}

namespace NLogic {

class CBehaviorResult : public LMFramework::CBehavior {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorResult";
  static constexpr int kMsgResult = 5;
  static constexpr int kEvResultSaved = 100344;
  static constexpr int kResultSection = 8;

  void registerEvents() override;
  // After the result is stored and announced; the variants add their own steps.
  virtual void onResultSaved() {}

  void onResultRsp(int nEventID, LMFramework::LMEventParam* pParam);
};

class CBehaviorResultChallenge : public CBehaviorResult {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorResultChallenge";
  static constexpr int kEvRoomRanking = 40165;
  static constexpr int kEvChallengeRoundSet = 100385;
  // A point gain no ranking has set yet.
  static constexpr int32_t kGainNotSet = 65535;
  // A seat's entry carries its player id plus this.
  static constexpr int32_t kMatchIdOffset = 20000;

  void registerEvents() override;
  void onResultSaved() override;
  void onChallengePlayerData(int nEventID, LMFramework::LMEventParam* pParam);

  bool isWaitingForRanking() const { return m_bWaitRanking; }

  // Where the challenge data keeps each view chair's last match point and point gain.
  static int32_t& lastMatchPoint(int viewChair);
  static int32_t& pointGain(int viewChair);
  // The score (match total) of that view chair's player entry.
  static int32_t& entryScore(int viewChair);

private:
  bool m_bWaitRanking = false;
};

class CBehaviorResultCompetitive : public CBehaviorResult {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorResultCompetitive";
  static constexpr int kMsgChallengePoint = 17;
  static constexpr int kMsgDropItem = 35;
  static constexpr int kMaxSkills = 8;

  void registerEvents() override;
  void onRspCompetitionResult(int nEventID, LMFramework::LMEventParam* pParam);
  void onCompetitionDropItemRsp(int nEventID, LMFramework::LMEventParam* pParam);
};

}  // namespace NLogic
