// The avatar upgrades over the web service: the query texts of a skill upgrade and of a level
// upgrade, and what their JSON answers say. Every query value is percent-encoded; an answer that
// is not a JSON object reads as result -1 with nothing else.
#pragma once

#include <cstdint>
#include <string>

namespace NLogic {

// What the skill view asks for: the avatar, its sequence, the money kind and price, the skill
// held and the skill wanted.
struct SkillUpgradeOrder {
  int32_t avatarId = 0;
  int32_t avatarSeq = 0;
  int32_t costType = 0;
  uint32_t cost = 0;
  int64_t curSkillId = 0;
  int64_t dstSkillId = 0;
};

// What the level view asks for: the experience items as "count,id;count,id", the experience
// they add, the current level and experience and the level wanted.
struct AvatarUpgradeOrder {
  int32_t avatarId = 0;
  int32_t avatarSeq = 0;
  int32_t costType = 0;
  float cost = 0.0f;
  std::string expItems;
  uint32_t addExp = 0;
  uint32_t curLevel = 0;
  int64_t dstLevel = 0;
  int64_t curExp = 0;
};

// The account's part of both queries.
struct UpgradeAccount {
  std::string payToken;
  std::string pf;
};

std::string SkillUpgradeQuery(const SkillUpgradeOrder& order, const UpgradeAccount& account);
std::string AvatarUpgradeQuery(const AvatarUpgradeOrder& order, const UpgradeAccount& account);
// A float as the stream writes it by default: six significant digits (1500, 1.23457e+06).
std::string DefaultFloatText(float value);

// One upgrade answer. Members missing or of another type keep their defaults; the money is
// only taken when "curmoney" is a whole number from 0 to the largest signed 64-bit value.
struct AvatarUpgradeReply {
  bool isObject = false;
  int32_t result = 0;
  std::string resultText;
  uint32_t avatarId = 0;
  bool hasMoney = false;
  uint64_t curMoney = 0;
  int32_t costType = 0;
  int32_t dstSkillId = 0;
  uint32_t avatarExp = 0;
  int32_t avatarLevel = 0;
};

// The transport's result stands until the answer's own "result" replaces it; not an object:
// -1. The skill answer reads "dstskillid", the level answer "avatarexp" and "avatarlvl".
AvatarUpgradeReply ReadSkillUpgradeReply(int transportResult, const std::string& body);
AvatarUpgradeReply ReadAvatarUpgradeReply(int transportResult, const std::string& body);

// The monitor's text of an answer: "m_nResult=..&avatarid=..&curmoney=..&costtype=..".
std::string UpgradeMonitorText(const AvatarUpgradeReply& reply);

}  // namespace NLogic
