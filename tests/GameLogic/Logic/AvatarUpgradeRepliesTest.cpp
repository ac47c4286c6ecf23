// The upgrade answers' readers: members by name and type, the transport result kept until the
// answer's own, -1 for a body that is no JSON object, and money only as a whole number a signed
// 64-bit field holds; the monitor text of an answer.
#include <gtest/gtest.h>

#include <string>

#include "GameLogic/Logic/AvatarUpgradeReplies.h"

namespace {

using NLogic::AvatarUpgradeReply;

TEST(AvatarUpgradeRepliesTest, MembersAreTakenByNameAndType) {
  struct Case {
    const char* what;
    const char* body;
    int result;
    bool hasMoney;
    uint64_t money;
    uint32_t avatar;
    int32_t skill;
  };
  const Case kCases[] = {
      {"whole", R"({"result":0,"avatarid":10012,"curmoney":5000,"costtype":2,"dstskillid":30003})", 0, true, 5000,
       10012, 30003},
      {"no result member keeps the transport's", R"({"avatarid":1})", 200, false, 0, 1, 0},
      {"wrong types", R"({"result":"0","curmoney":"5","avatarid":-3,"dstskillid":1.5})", 200, false, 0, 0, 0},
      {"negative money", R"({"result":0,"curmoney":-1})", 0, false, 0, 0, 0},
      {"money beyond 64 signed bits", R"({"result":0,"curmoney":18446744073709551615})", 0, false, 0, 0, 0},
      {"largest money", R"({"result":0,"curmoney":9223372036854775807})", 0, true, 9223372036854775807ull, 0, 0},
      {"not an object", R"([1,2])", -1, false, 0, 0, 0},
      {"not JSON", "", -1, false, 0, 0, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const AvatarUpgradeReply reply = NLogic::ReadSkillUpgradeReply(200, c.body);
    EXPECT_EQ(reply.result, c.result);
    EXPECT_EQ(reply.hasMoney, c.hasMoney);
    EXPECT_EQ(reply.curMoney, c.money);
    EXPECT_EQ(reply.avatarId, c.avatar);
    EXPECT_EQ(reply.dstSkillId, c.skill);
  }
  const AvatarUpgradeReply level =
      NLogic::ReadAvatarUpgradeReply(0, R"({"result":3,"resultstr":"x","avatarexp":900,"avatarlvl":4,"costtype":1})");
  EXPECT_EQ(level.result, 3);
  EXPECT_EQ(level.resultText, "x");
  EXPECT_EQ(level.avatarExp, 900u);
  EXPECT_EQ(level.avatarLevel, 4);
  EXPECT_EQ(NLogic::UpgradeMonitorText(level), "m_nResult=3&avatarid=0&curmoney=0&costtype=1");
}

TEST(AvatarUpgradeRepliesTest, FloatsAreWrittenWithSixSignificantDigits) {
  EXPECT_EQ(NLogic::DefaultFloatText(1500.0f), "1500");
  EXPECT_EQ(NLogic::DefaultFloatText(1234567.0f), "1.23457e+06");
  EXPECT_EQ(NLogic::DefaultFloatText(0.5f), "0.5");
}

}  // namespace
