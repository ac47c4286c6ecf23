// The developer test panel's commands as the kit's SDK service receives them: the automatic
// players switch to the game server, the preset values and the first-play switch as table
// commands.
#include "GameLogic/Logic/BehaviorTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gen/GameLogic/GameSvrMsgParaKRLTlv/GameSvrMsgParaKRLTlv.h"
#include "support/TableKit.h"

namespace {

using NLogic::CBehaviorTest;

// The members are built from top to bottom, so the seats and the kit with its recording SDK exist
// before the unit that sends through them, and the unit is destroyed first.
class TestCommandsTest : public ::testing::Test {
protected:
  tablekit::ThreeSeats seats;
  tablekit::TableKit kit;
  CBehaviorTest unit;
};

TEST_F(TestCommandsTest, TheAutomaticPlayersSwitchGoesToTheGameServerAsOneByte) {
  unit.reqDebugWithAI(true);
  unit.reqDebugWithAI(false);
  const auto& msgs = kit.sdk().msgs;
  ASSERT_EQ(msgs.size(), 2u);
  // Both messages share id, service and time-out; the switch itself travels in the body alone.
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(msgs[i].id, 15872);
    EXPECT_EQ(msgs[i].service, 2);
    EXPECT_EQ(msgs[i].timeoutMs, 8000);
  }
  EXPECT_EQ(msgs[0].body, std::string(1, '\x01'));
  // The count-and-character constructor is needed here: a plain "\x00" literal would end at its
  // first byte and give an empty string.
  EXPECT_EQ(msgs[1].body, std::string(1, '\x00'));
}

TEST_F(TestCommandsTest, PresetValuesAreTheOrderChairThenThreeMultiplesAndThreeScoresBigEndian) {
  struct Case {
    const char* what;
    std::vector<int32_t> multiples, scores;
    std::string body;  // the 25 bytes after the command's head
  };
  // The explicit lengths keep the embedded zero bytes. One chair byte and two groups of 12 make
  // 25; -10 becomes FF FF FF F6 and 256 becomes 00 00 01 00.
  const std::string full = std::string("\x02", 1) + std::string("\0\0\0\x01\0\0\0\x02\0\0\0\x03", 12) +
                           std::string("\xFF\xFF\xFF\xF6\0\0\x01\0\x7F\xFF\xFF\xFF", 12);
  const Case kCases[] = {
      {"three each", {1, 2, 3}, {-10, 256, 0x7FFFFFFF}, full},
      {"more than three: the rest is not sent", {1, 2, 3, 4, 5}, {-10, 256, 0x7FFFFFFF, 9}, full},
      {"fewer: zeros", {7}, {}, std::string("\x02\0\0\0\x07", 5) + std::string(20, '\0')},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // Commands pile up in the SDK, so without this the second row would find two of type 58.
    kit.sdk().commands.clear();
    unit.sendDebugScores(2, c.multiples, c.scores);
    const auto sent = kit.sdk().commandsOfType(58);
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_GE(sent[0].bytes.size(), 25u);
    // Comparing from the end leaves the length of the command's head open.
    EXPECT_EQ(sent[0].bytes.substr(sent[0].bytes.size() - 25), c.body);
    ASSERT_TRUE(sent[0].cmd);
    EXPECT_EQ(sent[0].cmd->stBody.stTestValues.bOrderChair, 2);
  }
}

TEST_F(TestCommandsTest, TheFirstPlaySwitchIsOneByte) {
  unit.sendFirstGive(1);
  unit.sendFirstGive(0);
  const auto sent = kit.sdk().commandsOfType(46);
  ASSERT_EQ(sent.size(), 2u);
  ASSERT_TRUE(sent[0].cmd && sent[1].cmd);
  EXPECT_EQ(sent[0].cmd->stBody.stNoRule.chNoRule, 1);
  EXPECT_EQ(sent[1].cmd->stBody.stNoRule.chNoRule, 0);
  EXPECT_EQ(sent[0].bytes.back(), '\x01');
}

}  // namespace
