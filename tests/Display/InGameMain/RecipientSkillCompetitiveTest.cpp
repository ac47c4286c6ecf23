// The ranked table's skill dispatcher with a recording script in place of the shipped one: each
// skill use the table server reports goes to the clue dog (the own clue skill), to the golden
// touch or to the script, replays go to the dog or the script, leaving the room clears the
// script's table; and the shipped script itself: the x-ray eye raised, the table's messages held
// for a skill's points left to the bottom bar.
#include <gtest/gtest.h>

#include <string>

#include "RankedSkillsFixture.h"

namespace {

using rankedskills::Clue;
using rankedskills::Log;

class RecipientSkillCompetitiveTest : public rankedskills::RankedSkillsFixture {};

TEST_F(RecipientSkillCompetitiveTest, EachSkillUseGoesToTheDogTheGoldenTouchOrTheScript) {
  useRecordingScript();
  atRankedTable();
  ASSERT_EQ(scriptCalls(), "") << "the script is loaded with the table";
  EXPECT_EQ(dispatcher->getRequireRet(), 0);
  const std::vector<Clue> clues = {{"hat", true}, {"pipe", false}, {"coat", false}};
  const struct {
    const char* name;
    GameSvr::TableMsg use;
    Log heard;
    std::string calls;
  } kCases[] = {
      {"no skill", skillUse(0, 0), {}, ""},
      {"the own clue skill", dogUse(0, 0, clues), {"100640"}, ""},
      {"an opponent's clue skill", dogUse(1, 0, clues), {}, "startSkill 50100001;"},
      {"the golden touch", skillUse(2, rankedskills::kGoldenTouch), {"100641 n50140001 b0"}, ""},
      {"the own golden touch", skillUse(0, rankedskills::kGoldenTouch), {"100641 n50140001 b0"}, ""},
      {"the x-ray eye", skillUse(0, rankedskills::kXRaySkill), {}, "startSkill 50130001;"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    inject(c.use);
    Log heard;
    for (const std::string& line : locals.take())
      if (line.rfind("100640", 0) == 0 || line.rfind("100641", 0) == 0) heard.push_back(line);
    EXPECT_EQ(heard, c.heard);
    EXPECT_EQ(scriptCalls(), c.calls);
  }
  // The own clue record is handed to the dog whole.
  inject(dogUse(0, 2, clues, 1, 777));
  EXPECT_EQ(ranked()->m_stSkillMsg.iSkillID, rankedskills::kDogSkill);
  EXPECT_EQ(ranked()->m_stSkillMsg.stExtraInfo.iValue3, 777);
  EXPECT_EQ(ranked()->m_stSkillMsg.stExtraInfo.nItemNum, 3);
}

TEST_F(RecipientSkillCompetitiveTest, ReplaysLeaveAndTheDogsStartReachTheScript) {
  useRecordingScript();
  atRankedTable();
  // The own seat's skills of the round, as a return to the table brings them back.
  GameSvr::TableMsg replay;
  replay.iMsgType = 32;
  GameSvr::TableMsgReplaySkill& body = replay.stBody.stReplaySkill;
  const int32_t own[] = {rankedskills::kXRaySkill, rankedskills::kDogSkill, rankedskills::kGoldenTouch};
  body.astSkillRecordList[0].iSkillCount = 3;
  for (int i = 0; i < 3; ++i) body.astSkillRecordList[0].astSkillRecord[i].iSkillID = own[i];
  body.astSkillRecordList[1].iSkillCount = 1;
  body.astSkillRecordList[1].astSkillRecord[0].iSkillID = rankedskills::kXRaySkill + 1;
  inject(replay);
  // Once per seat reported: the own seat's skills each time, in id order, the dog's to the dog.
  Log dogInits;
  for (const std::string& line : locals.take())
    if (line == "100640") dogInits.push_back(line);
  EXPECT_EQ(dogInits.size(), 3u);
  EXPECT_EQ(ranked()->m_stSkillMsg.iSkillID, rankedskills::kDogSkill);
  // The x-ray eye and the golden touch each time; the current skill is the one stored last.
  EXPECT_EQ(scriptCalls(),
            "replaySkill 50140001;replaySkill 50140001;replaySkill 50130002;replaySkill 50130002;"
            "replaySkill 50130002;replaySkill 50130002;");

  CEventManager::GetInstancePtr()->SendEvent(100468, nullptr);
  EXPECT_EQ(scriptCalls(), "clearTable 50130002;");
  CEventManager::GetInstancePtr()->SendEvent(100639, nullptr);
  EXPECT_EQ(scriptCalls(), "startSkill 50130002;");

  // Gone with the table: no skill reaches the script any more.
  director()->replaceScene(cocos2d::CCScene::create());
  step(2);
  CEventManager::GetInstancePtr()->SendEvent(100639, nullptr);
  ranked()->setSkill(1, CompetitiveSkillMsg{});
  CEventManager::GetInstancePtr()->SendEvent(100412, nullptr);
  EXPECT_EQ(scriptCalls(), "");
}

TEST_F(RecipientSkillCompetitiveTest, TheShippedScriptRaisesTheXRayEyeAndLeavesHeldMessagesHeld) {
  locals.record({100402});
  atRankedTable();
  LMNOVAFacade::LMNOVAMsgChannel* held = channel();
  ASSERT_NE(held, nullptr);
  // A skill's points: the ranked unit holds the table's messages until the skill is shown.
  inject(pointUp(32, 0, 40, 40));
  ASSERT_TRUE(held->IsPauseGameMsg());
  EXPECT_EQ(ranked()->m_nSkillPointType, 32);
  inject(skillUse(1, rankedskills::kGoldenTouch));
  inject(pointUp(1, 6, 0, 46));
  EXPECT_EQ(held->GetHeldCount(), 2u);
  EXPECT_EQ(ranked()->m_nGameingScore, 40);
  EXPECT_TRUE(locals.take().empty());

  // The clue dog's start of its skill reaches the script, which leaves the skill's points and the
  // messages held for them to the bottom bar's points-added effect (its own tests): still held.
  CEventManager::GetInstancePtr()->SendEvent(100639, nullptr);
  kit->pump();  // the facade's next frame
  step();
  EXPECT_TRUE(held->IsPauseGameMsg());
  EXPECT_EQ(held->GetHeldCount(), 2u);
  EXPECT_EQ(ranked()->m_nSkillPointType, 32);
  EXPECT_EQ(locals.take(), (Log{"100639"}));
  // The bar's skill-points pop-up ends: the messages go on, in order.
  CEventManager::GetInstancePtr()->SendEvent(100113, nullptr);
  kit->pump();
  step();
  EXPECT_EQ(held->GetHeldCount(), 0u);
  EXPECT_EQ(ranked()->m_nGameingScore, 46);
  EXPECT_EQ(locals.take(), (Log{"100113", "100641 n50140001 b0", "100402 n1 b0"}));

  // The own x-ray eye: the bottom-card bar is told; nothing is let go.
  inject(skillUse(0, rankedskills::kXRaySkill));
  EXPECT_EQ(locals.take(), (Log{"100669 n50130001 b0"}));
  // An opponent's x-ray eye shows nothing here.
  inject(skillUse(2, rankedskills::kXRaySkill));
  EXPECT_TRUE(locals.take().empty());
}

}  // namespace
