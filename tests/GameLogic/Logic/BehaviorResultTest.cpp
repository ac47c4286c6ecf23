// Game results: the common result (per-seat values, scores, tips, remaining hands, the first
// finisher, match totals, player counters, the announcements), the challenge room's ranking
// after a result, and the competitive room's points, bonuses and dropped items; with the
// oversized and foreign input a server might send.
#include "GameLogic/Logic/BehaviorResult.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/ChallengeData.h"
#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/OuterGameData.h"
#include "GameLogic/Logic/BehaviorResultSeams.h"
#include "GameLogic/Logic/HandOrder.h"
#include "GameLogic/NOVA/LMNOVAOtherMsgParam.h"
#include "GameLogic/NOVA/LogicUnits.h"
#include "GameLogic/NOVA/NovaMatchRecords.h"
#include "GiveTestSupport.h"
#include "framework/Event/Param/LMEventParamGameMessage.h"
#include "support/TableKit.h"

namespace {

using givetest::Calls;
using givetest::Codes;
using givetest::GlobalSends;
using givetest::MessageOf;
using givetest::TableFixture;

// Stands in for the player-records unit the result unit reports to. It sums up what it is told per
// player id, so a test can tell one report from two.
class PlayerInfo : public LMFramework::CBehavior, public NLogic::IPlayerInfoRecords {
public:
  struct GameCounts {
    int32_t nGameCount = 0;
    int32_t nWinCount = 0;
    int32_t nScoreTotal = 0;
  };
  // Indexing the map creates a zeroed entry for a player seen for the first time, so no
  // registration is needed. A win of 300 reported twice leaves two games, two wins and a total of
  // 600.
  void addGameResult(uint32_t uin, int32_t offsetScore, bool win) override {
    GameCounts& counts = records[uin];
    counts.nGameCount += 1;
    counts.nWinCount += win ? 1 : 0;
    counts.nScoreTotal += offsetScore;
  }
  void setBeanOf(uint32_t, int64_t) override {}
  void removePlayer(uint32_t uin) override { records.erase(uin); }
  std::map<uint32_t, GameCounts> records;
};

// Keeps the kinds in call order instead of a flag, so comparing the whole list also catches a
// second or an unexpected call.
class Retention : public LMFramework::CBehavior, public NLogic::IRetentionTips {
public:
  void checkRetentionTips(int kind) override { kinds.push_back(kind); }
  std::vector<int> kinds;
};

// A result of three seats: chair c changes the score by 100 * (c + 1) (chair 0 loses) and
// keeps c + 2 cards.
std::unique_ptr<GameSvr::TableMsgResult> SampleResult() {
  auto r = std::make_unique<GameSvr::TableMsgResult>();
  r->bSpring = 1;
  for (int c = 0; c < 3; ++c) {
    // The three changes are -300, 200 and 300. One loser and two different gains make a mix-up of
    // seats show in the sums.
    r->allOffsetScore[c] = c == 0 ? -300 : 100 * (c + 1);
    r->allOffsetBean[c] = c == 0 ? -3000 : 1000 * (c + 1);
    r->allMulti[c] = 6 + c;
    r->astHandCards[c].iCardNum = c + 2;
    // Chair 0 keeps codes 3 and 7, chair 1 keeps 4, 8 and 12, chair 2 keeps 5, 9, 13 and 17. No
    // code occurs twice, so a hand stored at the wrong seat can't pass by chance.
    for (int i = 0; i < c + 2; ++i) r->astHandCards[c].acCards[i] = static_cast<uint8_t>(3 + 4 * i + c);
    r->aiLevel[c] = 10 + c;
    r->aiExperience[c] = 200 + c;
    r->aiExpAddition[c] = 30 + c;
    r->aiOldLevel[c] = 9 + c;
    r->aiOldExperience[c] = 150 + c;
    r->aiContinueWinCount[c] = c;
    r->aiTotalScore[c] = 5000 + c;
    r->aiValue2[c] = 70 + c;
  }
  r->iChallengeTicket = 4;
  r->bLastRoundWin = 1;
  // The length is shorter than the seven characters copied in, so the stored text shows that the
  // length decides where it ends: "cappe".
  r->astWinLimitTips[1].nWinLimitTipsLen = 5;
  std::memcpy(r->astWinLimitTips[1].szWinLimitTips, "capped!", 7);
  // A negative length must count as no text, although characters are there.
  r->astWinLimitTips[2].nWinLimitTipsLen = -4;
  std::memcpy(r->astWinLimitTips[2].szWinLimitTips, "no", 2);
  // Four of the five characters count, so the stored detail is "done" without the exclamation
  // mark.
  r->nResultTextLen = 4;
  std::memcpy(r->szResultText, "done!", 5);
  return r;
}

// Puts one result unit of the given type on a test table, initialised and entered, with its sends
// logged. Each test then delivers messages and reads the table data. The helper units are absent
// unless a test calls withHelpers().
template <class Unit>
class ResultFixture : public TableFixture {
protected:
  // The sends go into the same list as the recorded events, which lets a test check the order
  // between the two kinds.
  ResultFixture() : sends(&recorder.events) {
    unit.init();
    unit.setLocalEventSender(&sends);
    unit.onEnter();
    recorder.record({100344});
    // Known starting values tell the outcomes apart: a score of 1000 shows whether a change was
    // added or skipped, and "old" shows whether a tip was overwritten or left alone.
    for (int8_t v = 0; v < 3; ++v) {
      seat(v)->m_n64Score = 1000;
      seat(v)->m_strWinLimitTips = "old";
    }
    round()->m_cFirstFinish = -1;
    // Both flags start cleared, so a test that finds one set knows that the delivered message did
    // it.
    store()->getOuterGameData()->m_bWinRoundRankDirty = false;
    store()->getOuterGameData()->m_bCompetitiveRankDirty = false;
    auto& intro = store()->getChallengeData()->m_matchIntro;
    // With the entries zeroed, a 0 after a result outside a match scene proves that nothing was
    // written there.
    std::memset(intro.aaiSeatEntry, 0, sizeof intro.aaiSeatEntry);
    std::memset(intro.aiResultValue, 0, sizeof intro.aiResultValue);
  }
  // Leaves the unit here, in the destructor body, while the unit, its sender and the table of the
  // base fixture all still exist.
  ~ResultFixture() override { unit.onExit(); }

  // Looks up by view chair, the position as seen by the local player, who sits at 0. Messages are
  // indexed by chair instead, and the two numbers may differ.
  LMPlayerData* seat(int v) { return store()->GetPlayerDataByViewChair(static_cast<int8_t>(v)); }
  // Goes through the event manager and not straight to the handler, so the unit's subscription to
  // event 5 is tested too. The message is a local that ends with this call, and the tests read the
  // results right after it.
  void deliver(const GameSvr::TableMsgResult& r) {
    auto msg = MessageOf(r);
    CEventManager::GetInstancePtr()->DispatchEvent(5, msg.get());
  }
  void withHelpers() {
    logic = std::make_unique<novatest::ScopedUnitComponent>();
    logic->add(NLogic::IPlayerInfoRecords::kUnitName, &playerInfo);
    logic->add(NLogic::IRetentionTips::kUnitName, &retention);
  }

  Unit unit;
  GlobalSends sends;
  PlayerInfo playerInfo;
  Retention retention;
  std::unique_ptr<novatest::ScopedUnitComponent> logic;
};

using ResultTest = ResultFixture<NLogic::CBehaviorResult>;

// Covers the full path of one ordinary result. Chairs and view chairs are shifted against each
// other, so code that takes one for the other writes to the wrong seat and fails.
TEST_F(ResultTest, StoresEverySeatAndAnnouncesTheResult) {
  withHelpers();
  // The seats sit at other view chairs than their chairs: chair c at view chair (c + 2) % 3.
  for (int8_t c = 0; c < 3; ++c) seat(c)->m_cChair = static_cast<int8_t>((c + 1) % 3);
  auto r = SampleResult();
  // Any value other than 8 would do here; it makes the move into the result section visible.
  round()->m_nCurSOSection = 7;
  deliver(*r);
  EXPECT_EQ(round()->m_nCurSOSection, 8);
  for (int chair = 0; chair < 3; ++chair) {
    LMPlayerData* s = store()->GetPlayerDataByChair(static_cast<int8_t>(chair));
    // View chair 2 holds chair 0, view chair 0 holds chair 1 and view chair 1 holds chair 2. The
    // local player is therefore chair 1, a winner.
    const int v = s->m_cViewChair;
    EXPECT_EQ(v, (chair + 2) % 3);
    EXPECT_EQ(s->m_n64OffsetBean, r->allOffsetBean[chair]);
    EXPECT_EQ(s->m_n64Multi, 6 + chair);
    EXPECT_EQ(s->m_n64OffsetScore, r->allOffsetScore[chair]);
    // The change is added to the seeded score, which gives 700, 1200 and 1300 for chairs 0, 1 and
    // 2.
    EXPECT_EQ(s->m_n64Score, 1000 + r->allOffsetScore[chair]);
    EXPECT_EQ(s->m_nLevel, 10 + chair);
    EXPECT_EQ(s->m_uExperience, 200 + chair);
    EXPECT_EQ(s->m_nExpAddition, 30 + chair);
    EXPECT_EQ(s->m_nOldLevel, 9 + chair);
    EXPECT_EQ(s->m_uOldExperience, 150 + chair);
    EXPECT_EQ(s->m_nChanllengeTicket, 4);
    EXPECT_EQ(s->m_nContinueWinCount, chair);
    EXPECT_EQ(s->m_nWinLimitKind, 70 + chair);
    // Hands are stored by view chair while the message lists them by chair, so the index differs
    // on the two sides.
    EXPECT_EQ(*cards()->GetHandCount(v), chair + 2);
    // The expected hand goes through the same ordering as the game's, so the comparison covers the
    // order of the cards as well as which cards are left.
    CardSet expected;
    expected.AddCardsByCode(r->astHandCards[chair].acCards, chair + 2);
    NLogic::OrderHandCards(expected);
    EXPECT_EQ(Codes(*cards()->GetHandCards(v)), Codes(expected));
    const auto& counts = playerInfo.records[s->m_uUin];
    EXPECT_EQ(counts.nGameCount, 1);
    EXPECT_EQ(counts.nWinCount, chair == 0 ? 0 : 1);
    EXPECT_EQ(counts.nScoreTotal, r->allOffsetScore[chair]);
  }
  // The seeded "old" is gone at all three seats: a result replaces the tip even when it brings no
  // text.
  EXPECT_EQ(store()->GetPlayerDataByChair(0)->m_strWinLimitTips, "");
  EXPECT_EQ(store()->GetPlayerDataByChair(1)->m_strWinLimitTips, "cappe");
  EXPECT_EQ(store()->GetPlayerDataByChair(2)->m_strWinLimitTips, "");
  EXPECT_EQ(round()->m_cFirstFinish, -1);  // nobody's count is 0
  EXPECT_TRUE(round()->m_bLastRoundWin);
  EXPECT_EQ(round()->m_cSpring, 1);
  EXPECT_EQ(round()->m_strRoundDetail, "done");
  // Not a match scene: the entries' scores stay.
  EXPECT_EQ(store()->getChallengeData()->m_matchIntro.aaiSeatEntry[0][1], 0);
  // The local player (chair 1) won: the win ranking is dirty.
  EXPECT_TRUE(store()->getOuterGameData()->m_bWinRoundRankDirty);
  // The whole list is compared, so both the order and the absence of further sends count: the
  // message to lm_mainUI comes first, then the event.
  EXPECT_EQ(recorder.events, (Calls{"lm_mainUI 10/100344", "100344"}));
  EXPECT_EQ(retention.kinds, (std::vector<int>{1}));

  // A second result adds up the counters.
  deliver(*r);
  // Chair 2 gained 300 in each of the two results, hence two games and 600.
  EXPECT_EQ(playerInfo.records[store()->GetPlayerDataByChair(2)->m_uUin].nGameCount, 2);
  EXPECT_EQ(playerInfo.records[store()->GetPlayerDataByChair(2)->m_uUin].nScoreTotal, 600);
}

// Here chair and view chair are the same number, and the local player is chair 0, the loser. The
// helper units are not registered, so the result also has to be stored without them.
TEST_F(ResultTest, FirstFinisherMatchTotalsAndTheKeptOwnScore) {
  auto r = SampleResult();
  // Only the count becomes 0; the card codes stay in the message. The hand must follow the count
  // and end up empty, and this seat becomes the first finisher.
  r->astHandCards[2].iCardNum = 0;
  r->allOffsetBean[1] = -1;
  r->allOffsetBean[0] = -5;
  seats.enterMode(28);
  deliver(*r);
  EXPECT_EQ(round()->m_cFirstFinish, 2);
  EXPECT_EQ(*cards()->GetHandCount(2), 0);
  EXPECT_EQ(cards()->GetHandCards(2)->GetCount(), 0);
  // Mode 28: the local seat's score stays, the others' change.
  EXPECT_EQ(seat(0)->m_n64Score, 1000);
  EXPECT_EQ(seat(1)->m_n64Score, 1200);
  EXPECT_EQ(seat(2)->m_n64Score, 1300);
  // A loss leaves the win ranking alone.
  EXPECT_FALSE(store()->getOuterGameData()->m_bWinRoundRankDirty);

  // A match scene stores the totals in the entries.
  seats.enterMode(2);
  // The same message is applied a second time, so the scores of the other seats move again. Only
  // the match entries and the local score are checked after it.
  deliver(*r);
  for (int v = 0; v < 3; ++v) EXPECT_EQ(store()->getChallengeData()->m_matchIntro.aaiSeatEntry[v][1], 5000 + v);
  // The delivery in mode 28 left the local score at 1000, so this one takes it to 1000 - 300 =
  // 700.
  EXPECT_EQ(seat(0)->m_n64Score, 700);
}

TEST_F(ResultTest, ForeignChairsAndOversizedListsWriteNothingOutside) {
  // No seat has chair 7 yet, so this is the record the store hands out for an unknown chair. It
  // has to be fetched before the next change, after which chair 7 finds the seat at view chair 2.
  LMPlayerData* empty = store()->GetPlayerDataByChair(7);
  const int64_t emptyScore = empty->m_n64Score;
  const std::string emptyTips = empty->m_strWinLimitTips;
  seat(2)->m_cChair = 7;  // the seat of chair 2 is somewhere else
  auto r = SampleResult();
  // The message claims 25 cards but only 20 codes are filled in; the stored hand must stop at 20.
  r->astHandCards[0].iCardNum = 25;
  for (int i = 0; i < 20; ++i) r->astHandCards[0].acCards[i] = static_cast<uint8_t>(i + 1);
  // The claimed 300 characters are more than the field's 128, which are all filled with no
  // terminator. The tip must end at the size of the field.
  r->astWinLimitTips[1].nWinLimitTipsLen = 300;
  std::memset(r->astWinLimitTips[1].szWinLimitTips, 'x', sizeof r->astWinLimitTips[1].szWinLimitTips);
  // The text itself is still the short "done!", yet the stored detail has 512 characters: the
  // length is cut to the room of the field and not to a terminator.
  r->nResultTextLen = 9000;
  deliver(*r);
  EXPECT_EQ(*cards()->GetHandCount(0), 20);
  EXPECT_EQ(cards()->GetHandCards(0)->GetCount(), 20);
  EXPECT_EQ(seat(1)->m_strWinLimitTips, std::string(128, 'x'));
  EXPECT_EQ(round()->m_strRoundDetail.size(), 512u);
  // Chair 2 has no seat: skipped, and the seat at view chair 2 kept its values.
  EXPECT_EQ(seat(2)->m_n64Score, 1000);
  EXPECT_EQ(seat(2)->m_strWinLimitTips, "old");
  // The shared record for unknown chairs must stay as it was, since later lookups of other missing
  // chairs would otherwise see this result.
  EXPECT_EQ(store()->GetPlayerDataByChair(2)->m_n64Score, emptyScore);
  EXPECT_EQ(empty->m_strWinLimitTips, emptyTips);
  EXPECT_EQ(empty->m_n64Score, emptyScore);

  // Without a message only the section.
  recorder.events.clear();
  round()->m_nCurSOSection = 7;
  // Calls the handler directly with no message. The section still moves from 7 to 8, but nothing
  // is sent.
  unit.onResultRsp(5, nullptr);
  EXPECT_EQ(round()->m_nCurSOSection, 8);
  EXPECT_TRUE(recorder.events.empty());
}

// The ranking record of event 40165 with entries (match identifier, first value, score).
struct RankEntry {
  uint32_t id;
  // Travels in the record's iRank field and is the value the unit compares with the last match
  // point.
  int32_t point;
  int32_t score;
};
// Without a count the record states the true number of entries. A count of 0 or more is written as
// given, which lets a test claim more entries than there are. The entries themselves must fit
// astEntry.
std::unique_ptr<LMNOVAOtherMsgParam> ResultRanking(std::vector<RankEntry> entries, int32_t count = -1) {
  auto record = std::make_unique<NovaMatch::PlayerResultRecord>();
  record->iPlayerNum = count >= 0 ? count : static_cast<int32_t>(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    record->astEntry[i].dwUin = entries[i].id;
    record->astEntry[i].iRank = entries[i].point;
    record->astEntry[i].iMatchScore = entries[i].score;
  }
  auto param = std::make_unique<LMNOVAOtherMsgParam>();
  param->m_nCmd = 40165;
  param->m_nDataLen = sizeof *record;
  // The record is copied byte for byte into the parameter's buffer, so it may go away when this
  // function returns.
  std::memcpy(param->m_szData, record.get(), sizeof *record);
  return param;
}

using ChallengeResultTest = ResultFixture<NLogic::CBehaviorResultChallenge>;

// Follows one waiting cycle: a result starts the wait, one ranking ends it. The last points and
// gains are static, shared by all units of the type, so the test first sets every last point to
// 10.
TEST_F(ChallengeResultTest, OneRankingAfterEachResultSetsThePointGains) {
  using Unit = NLogic::CBehaviorResultChallenge;
  // Player ids 101, 102, 103: entries carry 20101, 20102, 20103.
  for (int v = 0; v < 3; ++v) Unit::lastMatchPoint(v) = 10;
  auto early = ResultRanking({{20101, 50, 1}});
  CEventManager::GetInstancePtr()->DispatchEvent(40165, early.get());
  EXPECT_EQ(Unit::lastMatchPoint(0), 10);  // nothing before a result

  // Each result starts the wait again and resets the gains to 65535, the mark for a gain not known
  // yet.
  deliver(*SampleResult());
  EXPECT_TRUE(unit.isWaitingForRanking());
  for (int v = 0; v < 3; ++v) EXPECT_EQ(Unit::pointGain(v), 65535);
  recorder.events.clear();

  // Seat 1 has no entry; an entry of nobody at the table is ignored.
  auto ranking = ResultRanking({{20103, 7, 300}, {99, 1, 1}, {20101, 25, 100}});
  // The entries come in another order than the seats, so they have to be matched by identifier.
  // Seat 0 gains 25 - 10 = 15, seat 2 gains 7 - 10 = -3, and seat 1 keeps both its mark and its
  // last point.
  CEventManager::GetInstancePtr()->DispatchEvent(40165, ranking.get());
  EXPECT_FALSE(unit.isWaitingForRanking());
  EXPECT_EQ(Unit::pointGain(0), 15);
  EXPECT_EQ(Unit::lastMatchPoint(0), 25);
  EXPECT_EQ(Unit::pointGain(1), 65535);
  EXPECT_EQ(Unit::lastMatchPoint(1), 10);
  EXPECT_EQ(Unit::pointGain(2), -3);
  EXPECT_EQ(Unit::lastMatchPoint(2), 7);
  EXPECT_EQ(recorder.events, (Calls{"lm_mainUI 10/100385"}));

  // The same ranking again: applied once.
  CEventManager::GetInstancePtr()->DispatchEvent(40165, ranking.get());
  EXPECT_EQ(Unit::lastMatchPoint(0), 25);
  // Applying it twice would compare 25 with the already updated 25 and turn the gain into 0.
  EXPECT_EQ(Unit::pointGain(0), 15);
  EXPECT_EQ(recorder.events.size(), 1u);

  // Waiting but outside the result section: nothing.
  deliver(*SampleResult());
  // The unit is waiting, so the section alone holds this ranking back. It doesn't use up the wait
  // either: the next ranking is accepted without another result.
  round()->m_nCurSOSection = 3;
  auto late = ResultRanking({{20101, 90, 1}});
  CEventManager::GetInstancePtr()->DispatchEvent(40165, late.get());
  EXPECT_EQ(Unit::lastMatchPoint(0), 25);

  // A count beyond the record's room reads only the room.
  round()->m_nCurSOSection = 8;
  auto huge = ResultRanking({{20102, 40, 1}}, 5000);
  CEventManager::GetInstancePtr()->DispatchEvent(40165, huge.get());
  // The last point of seat 1 was still 10, so 40 gives a gain of 30.
  EXPECT_EQ(Unit::pointGain(1), 30);
}

using CompetitiveResultTest = ResultFixture<NLogic::CBehaviorResultCompetitive>;

// Builds a result of the competitive room with five point entries but no items or skills; a test
// adds those itself.
std::unique_ptr<GameSvr::TableMsgChallengePoint> Points(bool win) {
  auto p = std::make_unique<GameSvr::TableMsgChallengePoint>();
  p->bWin = win ? 1 : 0;
  p->iCurHeart = 3;
  // Types 30 and 31 are counted under type 6, and entries of the same type are added up. That
  // makes 10 + 20 + 5 = 35 for type 6 and 7 + 1 = 8 for type 2.
  const int32_t types[] = {30, 31, 6, 2, 2};
  const int32_t amounts[] = {10, 20, 5, 7, 1};
  p->iPointUpCount = 5;
  for (int k = 0; k < 5; ++k) {
    p->aiPointUpType[k] = types[k];
    p->aiPointUp[k] = amounts[k];
  }
  p->iContinueWin = 4;
  p->iRoundWinScore = 120;
  p->iGameingScore = 80;
  p->iSceneAddition = 15;
  p->iLastContinueWinPoint = 9;
  p->iValue3 = 33;
  return p;
}

// Delivers a win and then a loss to the same unit, so the loss also shows which values of the win
// are reset.
TEST_F(CompetitiveResultTest, PointsBonusesAndTheFightRecord) {
  // The item configuration is a single shared object. It is emptied before and after the test, so
  // no items leak in from or out to other tests.
  LMItemInfoConfig* config = LMItemInfoConfig::getInstance();
  config->clear();
  for (auto [id, type] : std::vector<std::pair<uint32_t, int32_t>>{{501, 2}, {502, 2}, {503, 4}, {504, 1}}) {
    auto item = std::make_unique<ItemInfo>();
    item->m_nID = id;
    item->m_nType = type;
    config->addItemInfo(std::move(item));
  }
  LMCompetitiveData* c = store()->getCompetitiveData();
  c->m_stFightInfor.iCurScore = 1000;
  c->m_stFightInfor.iCurHeart = 5;
  // A leftover entry that must disappear: each result replaces the map and doesn't add to it.
  c->m_mapGameingCardPoint[99] = 1;

  auto won = Points(true);
  // Items 501 and 502 have type 2 and add 3 + 4 = 7. Item 503 of type 4 switches on the continuous
  // win. The 50 of item 504 and the 70 of the unconfigured 999 must not count.
  const uint32_t items[] = {501, 502, 503, 504, 999};
  const int32_t values[] = {3, 4, 0, 50, 70};
  won->stItemInfo.iItemCount = 5;
  for (int i = 0; i < 5; ++i) {
    won->stItemInfo.astItem[i].unItemId = items[i];
    won->stItemInfo.astItem[i].iValueCount = 1;
    won->stItemInfo.astItem[i].aiValue[0] = values[i];
  }
  won->stSkillInfo.iSkillInfoNum = 2;
  won->stSkillInfo.astSkillInfo[0].iAddScoreProbability = 6;
  won->stSkillInfo.astSkillInfo[1].iAddScoreProbability = 4;
  auto msg = MessageOf(*won);
  CEventManager::GetInstancePtr()->DispatchEvent(17, msg.get());
  EXPECT_EQ(c->m_mapGameingCardPoint, (std::map<int32_t, int32_t>{{6, 35}, {2, 8}}));
  EXPECT_EQ(c->m_nGameingScore, 80);
  EXPECT_EQ(c->m_stFightInfor.iCurScore, 1080);
  // The message says 3 hearts, but after a win the stored 5 stay.
  EXPECT_EQ(c->m_stFightInfor.iCurHeart, 5);
  EXPECT_TRUE(store()->getOuterGameData()->m_bWinRoundRankDirty);
  EXPECT_TRUE(store()->getOuterGameData()->m_bCompetitiveRankDirty);
  EXPECT_EQ(c->m_stFightInfor.iCurContinueWin, 4);
  EXPECT_EQ(c->m_nLastContinueWinPoint, 9);
  EXPECT_EQ(c->m_nRoundWinScore, 120);
  EXPECT_EQ(c->m_nSceneAddition, 15);
  EXPECT_EQ(c->m_nOtherAddition, 33);
  EXPECT_EQ(c->m_nItemAddition, 7);
  EXPECT_TRUE(round()->m_bIsUseContinuousWin);
  EXPECT_EQ(c->m_nSkillAddition, 10);

  // A loss: one heart less, the score unchanged; no items, no skills.
  store()->getOuterGameData()->m_bCompetitiveRankDirty = false;
  auto lost = Points(false);
  auto lostMsg = MessageOf(*lost);
  unit.onRspCompetitionResult(17, lostMsg.get());
  // A loss takes the hearts from the message and subtracts one: 3 - 1 = 2, not 5 - 1.
  EXPECT_EQ(c->m_stFightInfor.iCurHeart, 2);
  EXPECT_EQ(c->m_stFightInfor.iCurScore, 1080);
  EXPECT_FALSE(store()->getOuterGameData()->m_bCompetitiveRankDirty);
  // The additions of the win must not carry over into a result without items or skills.
  EXPECT_EQ(c->m_nItemAddition, 0);
  EXPECT_FALSE(round()->m_bIsUseContinuousWin);
  EXPECT_EQ(c->m_nSkillAddition, 0);
  config->clear();
}

TEST_F(CompetitiveResultTest, OversizedListsAreCut) {
  LMCompetitiveData* c = store()->getCompetitiveData();
  auto p = Points(true);
  // Far more than the five entries filled in; the sum for type 6 must still come out as 35.
  p->iPointUpCount = 100000;
  p->stSkillInfo.iSkillInfoNum = 12;
  // Eight skills hold 1 to 8, which add up to 36, while the count claims 12.
  for (int i = 0; i < 8; ++i) p->stSkillInfo.astSkillInfo[i].iAddScoreProbability = 1 + i;
  p->stItemInfo.iItemCount = 900;
  auto msg = MessageOf(*p);
  unit.onRspCompetitionResult(17, msg.get());
  EXPECT_EQ(c->m_nSkillAddition, 36);  // the first eight only
  EXPECT_EQ(c->m_mapGameingCardPoint.at(6), 35);

  GameSvr::TableMsgDropItem drop{};
  drop.iDropNum = 3;
  for (int i = 0; i < 3; ++i) {
    drop.aiItemID[i] = 700 + i;
    drop.aiItemCount[i] = i + 1;
  }
  auto dropMsg = MessageOf(drop);
  CEventManager::GetInstancePtr()->DispatchEvent(35, dropMsg.get());
  ASSERT_EQ(c->m_vecDropItemInfo.size(), 3u);
  EXPECT_EQ(c->m_vecDropItemInfo[2].nItemID, 702);
  EXPECT_EQ(c->m_vecDropItemInfo[2].nItemCount, 3);
  // The claimed 50 items are cut to 10. The list has exactly 10 entries and not 13, so a new drop
  // replaces the previous one.
  drop.iDropNum = 50;
  auto bigDrop = MessageOf(drop);
  unit.onCompetitionDropItemRsp(35, bigDrop.get());
  EXPECT_EQ(c->m_vecDropItemInfo.size(), 10u);
  // A negative count means no items, and the ten from before are removed.
  drop.iDropNum = -1;
  auto negative = MessageOf(drop);
  unit.onCompetitionDropItemRsp(35, negative.get());
  EXPECT_TRUE(c->m_vecDropItemInfo.empty());
}

}  // namespace
