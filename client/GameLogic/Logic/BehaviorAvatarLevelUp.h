// NLogic::CBehaviorAvatarLevelUp: the two paid upgrades of an avatar the level-up views start,
// a level raised with experience items and a skill raised to its next level, sent to the web
// service; their answers move the shop's avatar records and the player's money. It also tells
// the views which skills an avatar has at a level and what a skill upgrade costs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/Logic/Behavior.h"

namespace NLogic {

struct AvatarUpgradeReply;

class CBehaviorAvatarLevelUp : public LMFramework::CBehavior {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorAvatarLevelUp";
  static constexpr int kSkillCgiId = 32775;
  static constexpr int kAvatarCgiId = 32774;
  static constexpr const char* kSkillPath = "/cgi-bin/NewMobileKRL/MobileUpGradeAvatarSkill";
  static constexpr const char* kAvatarPath = "/cgi-bin/NewMobileKRL/MobileUpGradeAvatar";
  static constexpr int kMonitorType = 20000;
  static constexpr int kSkillMonitorId = 20006;
  static constexpr int kAvatarMonitorId = 20005;
  // The money-change notice's kind after a skill upgrade.
  static constexpr int kEconomicChangeKind = 7;
  // A discount rate is per 10000.
  static constexpr int32_t kFullRate = 10000;

  void registerEvents() override;
  void OnCgiRsp(int nCgiId, int bSuccess, int nResponseCode, const std::string& strResponse) override;

  // The non-zero skill ids of the avatar's level row, in column order; a negative level is the
  // avatar's highest. Empty for an unknown avatar or a missing row.
  static std::vector<int32_t> getSkillList(int32_t avatarId, int32_t level);
  // The skill record's cost, discounted while its discount window holds (server clock); 0 when
  // the skill table has no record of that skill.
  static int32_t getSkillUpgradeCost(int32_t skillId);

  void onRspUpgradeSkill(int nResult, const std::string& strBody);
  void onRspUpgradeAvatar(int nResult, const std::string& strBody);

private:
  int onReqUpgradeSkill(int nEventID, LMFramework::LMEventParam* pParam);
  int onReqUpgradeAvatar(int nEventID, LMFramework::LMEventParam* pParam);
};

}  // namespace NLogic
