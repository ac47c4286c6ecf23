// The competitive skill unit: a skill use and the replay of every seat's skills go to the
// competitive data under the seat's view chair, the change-wild request goes out as message 48
// and its answer comes back to the UI. The local player sits at chair 1 here, so server and
// view chairs differ.
#include "GameLogic/Logic/BehaviorSkill.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/CompetitiveSkillMsg.h"
#include "GameLogic/Logic/LogicUnitMakers.h"
#include "GiveTestSupport.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/Param/LMEventParamGameMessage.h"
#include "gen/GameLogic/GameSvrMsgParaKRLTlv/GameSvrMsgParaKRLTlv.h"

namespace {

using givetest::MessageOf;
using NLogic::CBehaviorSkill;

// Server chair -> view chair with the local player at chair 1.
constexpr int kViewOfChair[3] = {2, 0, 1};

// The skill events with the two fields the change-wild answer fills.
class SkillTap : public IEventHandler {
public:
  SkillTap() {
    for (int id : {100412, 100413, 100414}) subscribeEvent(id, this, &SkillTap::on);
  }
  std::vector<std::string> heard;

private:
  void on(int id, LMFramework::LMEventParam* param) {
    auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(param);
    heard.push_back(base == nullptr ? std::to_string(id)
                                    : std::to_string(id) + " " + std::to_string(base->nResult) + " " +
                                          std::to_string(base->nParam1));
  }
};

GameSvr::SkillRecord SkillRecordOf(int32_t id, std::vector<int32_t> values) {
  GameSvr::SkillRecord r;
  r.iSkillID = id;
  r.iValueCount = static_cast<int32_t>(values.size());
  for (size_t i = 0; i < values.size() && i < 8; ++i) r.aiValue[i] = values[i];
  return r;
}

class BehaviorSkillTest : public givetest::TableFixture {
protected:
  BehaviorSkillTest() {
    for (int chair = 0; chair < 3; ++chair) {
      LMPlayerData* seat = store()->GetPlayerDataByViewChair(static_cast<int8_t>(kViewOfChair[chair]));
      seat->m_cChair = static_cast<int8_t>(chair);
      seat->m_cViewChair = static_cast<int8_t>(kViewOfChair[chair]);
    }
    competitive()->resetSeatSkills();
    std::unique_ptr<LMFramework::CLogicUnit> made(NLogic::MakeLogicUnit(CBehaviorSkill::kUnitName));
    if (dynamic_cast<CBehaviorSkill*>(made.get()) != nullptr) unit.reset(static_cast<CBehaviorSkill*>(made.release()));
    if (unit) unit->onEnter();
  }
  ~BehaviorSkillTest() override {
    competitive()->resetSeatSkills();
    for (int8_t v = 0; v < 3; ++v) {
      store()->GetPlayerDataByViewChair(v)->m_cChair = v;
      store()->GetPlayerDataByViewChair(v)->m_cViewChair = v;
    }
  }

  size_t keptCount() {
    size_t n = 0;
    for (int8_t v = 0; v < 3; ++v) n += competitive()->getPlayerSkillInfos(v).size();
    return n;
  }

  std::unique_ptr<CBehaviorSkill> unit;
  SkillTap tap;
};

TEST_F(BehaviorSkillTest, ASkillUseIsKeptUnderTheSeatsViewChairAndAnnounced) {
  ASSERT_NE(unit, nullptr) << "the maker table makes the real unit";
  auto body = std::make_unique<GameSvr::TableMsgSkill>();
  body->chChair = 0;
  body->stSkillRecord = SkillRecordOf(40012, {3, 15, 7});
  const std::string text = "change the wild number";
  body->nSkillDescLen = static_cast<int16_t>(text.size());
  std::memcpy(body->szSkillDesc, text.data(), text.size());
  body->iExtraType = 1;
  body->stExtra.stExtraInfo.iValue1 = 11;
  body->stExtra.stExtraInfo.nItemNum = 2;
  body->stExtra.stExtraInfo.astItems[1].iValue3 = 77;
  body->stExtra.stExtraInfo.astItems[1].nDataLen = 3;
  std::memcpy(body->stExtra.stExtraInfo.astItems[1].szData, "abc", 3);
  body->stExtra.stExtraInfo.iValue3 = 33;

  EXPECT_FALSE(unit->onEvent(1, 30, MessageOf(*body).get())) << "consumed";
  EXPECT_EQ(tap.heard, std::vector<std::string>{"100412"});
  EXPECT_EQ(competitive()->getCurSkillChair(), 2);
  EXPECT_EQ(competitive()->getCurSkillID(), 40012);
  const CompetitiveSkillMsg* skill = kept(2, 40012);
  ASSERT_NE(skill, nullptr);
  EXPECT_EQ(skill->chChair, 0);
  EXPECT_EQ(skill->iValueCount, 3);
  EXPECT_EQ(std::vector<int32_t>(skill->aiValue, skill->aiValue + 3), (std::vector<int32_t>{3, 15, 7}));
  EXPECT_EQ(std::string(skill->szSkillDesc, static_cast<size_t>(skill->nSkillDescLen)), text);
  EXPECT_EQ(skill->iExtraType, 1);
  EXPECT_EQ(skill->stExtraInfo.iValue1, 11);
  EXPECT_EQ(skill->stExtraInfo.nItemNum, 2);
  EXPECT_EQ(skill->stExtraInfo.astItems[1].iValue3, 77);
  EXPECT_EQ(std::string(skill->stExtraInfo.astItems[1].szData, 3), "abc");
  EXPECT_EQ(skill->stExtraInfo.iValue3, 33);
  EXPECT_EQ(competitive()->getStSkill(2, 40012).strSkillDesc, text);

  // The same skill again replaces the copy; a one-byte extra comes through as well.
  body->stSkillRecord = SkillRecordOf(40012, {9});
  body->iExtraType = 0;
  body->stExtra.stValue.bValue = 5;
  EXPECT_FALSE(unit->onEvent(1, 30, MessageOf(*body).get()));
  ASSERT_NE(kept(2, 40012), nullptr);
  EXPECT_EQ(kept(2, 40012)->iValueCount, 1);
  EXPECT_EQ(kept(2, 40012)->bExtraValue, 5);
  EXPECT_EQ(keptCount(), 1u);
}

TEST_F(BehaviorSkillTest, OtherEventsPassOnAndASkillOfAnEmptyChairIsDropped) {
  ASSERT_NE(unit, nullptr);
  GameSvr::TableMsgSkill body;
  body.chChair = 2;
  body.stSkillRecord = SkillRecordOf(10001, {1});
  struct Offer {
    int type;
    int id;
  };
  for (const Offer& o : {Offer{1, 31}, Offer{1, 48}, Offer{2, 30}, Offer{10000, 32}}) {
    EXPECT_TRUE(unit->onEvent(o.type, o.id, MessageOf(body).get())) << o.type << "/" << o.id;
  }
  EXPECT_EQ(keptCount(), 0u);

  // Nobody sits at chair 2 any more: the skill is not filed under the empty record's chair.
  store()->GetPlayerDataByViewChair(1)->m_cChair = -1;
  EXPECT_FALSE(unit->onEvent(1, 30, MessageOf(body).get()));
  body.chChair = 7;
  EXPECT_FALSE(unit->onEvent(1, 30, MessageOf(body).get()));
  EXPECT_EQ(keptCount(), 0u);
  EXPECT_EQ(competitive()->getCurSkillChair(), -1);
  EXPECT_TRUE(tap.heard.empty());
}

TEST_F(BehaviorSkillTest, AReplayKeepsEverySeatsSkillsWithTheirExtraEntries) {
  ASSERT_NE(unit, nullptr);
  auto body = std::make_unique<GameSvr::TableMsgReplaySkill>();
  // Chair 0: two skills, only the first with an extra entry. Chair 1: none. Chair 2: one.
  body->astSkillRecordList[0].iSkillCount = 2;
  body->astSkillRecordList[0].astSkillRecord[0] = SkillRecordOf(20001, {4, 5});
  body->astSkillRecordList[0].astSkillRecord[1] = SkillRecordOf(20002, {6});
  body->astExtraList[0].nExtraNum = 1;
  body->astExtraList[0].astExtra[0].iExtraType = 1;
  body->astExtraList[0].astExtra[0].stExtra.stExtraInfo.iValue2 = 42;
  // A stale entry past the count must not be taken for the second skill.
  body->astExtraList[0].astExtra[1].iExtraType = 1;
  body->astExtraList[0].astExtra[1].stExtra.stExtraInfo.iValue2 = 99;
  body->astSkillRecordList[2].iSkillCount = 1;
  body->astSkillRecordList[2].astSkillRecord[0] = SkillRecordOf(30001, {});
  body->astExtraList[2].nExtraNum = 1;
  body->astExtraList[2].astExtra[0].iExtraType = 0;
  body->astExtraList[2].astExtra[0].stExtra.stValue.bValue = 8;

  EXPECT_FALSE(unit->onEvent(1, 32, MessageOf(*body).get()));
  EXPECT_EQ(tap.heard, (std::vector<std::string>{"100413", "100413", "100413"}));
  EXPECT_EQ(keptCount(), 3u);
  const CompetitiveSkillMsg* first = kept(2, 20001);
  const CompetitiveSkillMsg* second = kept(2, 20002);
  const CompetitiveSkillMsg* other = kept(1, 30001);
  ASSERT_TRUE(first != nullptr && second != nullptr && other != nullptr);
  EXPECT_EQ(first->chChair, 0);
  EXPECT_EQ(first->iValueCount, 2);
  EXPECT_EQ(first->aiValue[1], 5);
  EXPECT_EQ(first->iExtraType, 1);
  EXPECT_EQ(first->stExtraInfo.iValue2, 42);
  EXPECT_EQ(first->nSkillDescLen, 0);
  EXPECT_EQ(second->iValueCount, 1);
  EXPECT_EQ(second->iExtraType, 0) << "no extra entry: selector 0 and zeros";
  EXPECT_EQ(second->bExtraValue, 0);
  EXPECT_EQ(second->stExtraInfo.iValue2, 0);
  EXPECT_EQ(other->chChair, 2);
  EXPECT_EQ(other->iValueCount, 0);
  EXPECT_EQ(other->bExtraValue, 8);
  // The last one kept is the current skill, as with a single use.
  EXPECT_EQ(competitive()->getCurSkillChair(), 1);
  EXPECT_EQ(competitive()->getCurSkillID(), 30001);
}

TEST_F(BehaviorSkillTest, AReplayWithoutSkillsStillAnnouncesEverySeat) {
  ASSERT_NE(unit, nullptr);
  auto body = std::make_unique<GameSvr::TableMsgReplaySkill>();
  EXPECT_FALSE(unit->onEvent(1, 32, MessageOf(*body).get()));
  EXPECT_EQ(tap.heard, (std::vector<std::string>{"100413", "100413", "100413"}));
  EXPECT_EQ(keptCount(), 0u);
}

TEST_F(BehaviorSkillTest, AReplayDropsTheSkillsOfAnEmptyChair) {
  ASSERT_NE(unit, nullptr);
  store()->GetPlayerDataByViewChair(1)->m_cChair = -1;  // nobody at chair 2
  auto body = std::make_unique<GameSvr::TableMsgReplaySkill>();
  for (int chair = 0; chair < 3; ++chair) {
    body->astSkillRecordList[chair].iSkillCount = 1;
    body->astSkillRecordList[chair].astSkillRecord[0] = SkillRecordOf(70000 + chair, {chair});
  }
  EXPECT_FALSE(unit->onEvent(1, 32, MessageOf(*body).get()));
  EXPECT_EQ(tap.heard.size(), 3u);
  EXPECT_NE(kept(2, 70000), nullptr);
  EXPECT_NE(kept(0, 70001), nullptr);
  EXPECT_EQ(keptCount(), 2u);
}

// Counts beyond their room, as a record that did not come through the decoder may carry them:
// each is cut to its room, nothing is read or written past it.
TEST_F(BehaviorSkillTest, CountsBeyondTheirRoomAreCut) {
  ASSERT_NE(unit, nullptr);
  struct Case {
    const char* what;
    int32_t skills;
    int16_t extras;
    int32_t values;
    int16_t items;
    int16_t data;
    size_t keptSkills;
    int32_t keptValues;
    int16_t keptItems;
    int16_t keptData;
  };
  const Case kCases[] = {
      {"nine skills", 9, 9, 8, 8, 64, 8, 8, 8, 64},
      {"two hundred", 200, 200, 200, 200, 200, 8, 8, 8, 64},
      {"negative", -3, -1, -5, -2, -9, 0, 0, 0, 0},
      {"in room", 3, 3, 2, 1, 10, 3, 2, 1, 10},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    competitive()->resetSeatSkills();
    tap.heard.clear();
    auto body = std::make_unique<GameSvr::TableMsgReplaySkill>();
    GameSvr::SkillRecordList& list = body->astSkillRecordList[1];
    list.iSkillCount = c.skills;
    for (int j = 0; j < 8; ++j) {
      list.astSkillRecord[j].iSkillID = 50000 + j;
      list.astSkillRecord[j].iValueCount = c.values;
    }
    body->astExtraList[1].nExtraNum = c.extras;
    for (int j = 0; j < 8; ++j) {
      GameSvr::SkillExtraEntry& entry = body->astExtraList[1].astExtra[j];
      entry.iExtraType = 1;
      entry.stExtra.stExtraInfo.nItemNum = c.items;
      for (auto& item : entry.stExtra.stExtraInfo.astItems) item.nDataLen = c.data;
    }
    EXPECT_FALSE(unit->onEvent(1, 32, MessageOf(*body).get()));
    EXPECT_EQ(tap.heard.size(), 3u);
    const auto& seat = competitive()->getPlayerSkillInfos(0);
    EXPECT_EQ(seat.size(), c.keptSkills);
    for (const auto& entry : seat) {
      EXPECT_EQ(entry.second.iValueCount, c.keptValues);
      EXPECT_EQ(entry.second.stExtraInfo.nItemNum, c.keptItems);
      if (c.keptItems > 0) {
        EXPECT_EQ(entry.second.stExtraInfo.astItems[0].nDataLen, c.keptData);
      }
      EXPECT_EQ(competitive()->getStSkill(0, entry.first).iValueCount, c.keptValues);
    }

    // The single use with the same counts and an overlong text.
    competitive()->resetSeatSkills();
    auto use = std::make_unique<GameSvr::TableMsgSkill>();
    use->chChair = 1;
    use->stSkillRecord.iSkillID = 60000;
    use->stSkillRecord.iValueCount = c.values;
    use->nSkillDescLen = c.data > 64 ? 300 : c.data;
    use->iExtraType = 1;
    use->stExtra.stExtraInfo.nItemNum = c.items;
    for (auto& item : use->stExtra.stExtraInfo.astItems) item.nDataLen = c.data;
    EXPECT_FALSE(unit->onEvent(1, 30, MessageOf(*use).get()));
    const CompetitiveSkillMsg* skill = kept(0, 60000);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->iValueCount, c.keptValues);
    EXPECT_EQ(skill->nSkillDescLen, c.data > 64 ? 128 : c.keptData);
    EXPECT_EQ(skill->stExtraInfo.nItemNum, c.keptItems);
  }
}

TEST_F(BehaviorSkillTest, TheChangeWildRequestAndItsAnswer) {
  ASSERT_NE(unit, nullptr);
  CEventManager::GetInstancePtr()->DispatchEvent(100333, nullptr);
  ASSERT_EQ(kit.sdk().commandsOfType(48).size(), 1u);
  const auto sent = kit.sdk().commandsOfType(48)[0];
  EXPECT_EQ(sent.cmd->stBody.stChangeWild.bValue, 0);
  // Type, result word, the one byte.
  EXPECT_EQ(sent.bytes, std::string("\0\0\0\x30\0\0\0\0\0", 9));

  // The answer through the channel, as the server sends it: result word 2, new wild rank 9.
  ASSERT_TRUE(kit.injectTableMsg(48, 2, std::string("\x09", 1)));
  // Without a message: both fields stay 0.
  CEventManager::GetInstancePtr()->DispatchEvent(48, nullptr);
  LMFramework::LMEventParamBase other;
  other.nParam1 = 5;
  CEventManager::GetInstancePtr()->DispatchEvent(48, &other);
  EXPECT_EQ(tap.heard, (std::vector<std::string>{"100414 2 9", "100414 0 0", "100414 0 0"}));

  // Once the unit has left, neither event reaches it.
  unit->onExit();
  CEventManager::GetInstancePtr()->DispatchEvent(100333, nullptr);
  CEventManager::GetInstancePtr()->DispatchEvent(48, nullptr);
  EXPECT_EQ(kit.sdk().commandsOfType(48).size(), 1u);
  EXPECT_EQ(tap.heard.size(), 3u);
}

}  // namespace
