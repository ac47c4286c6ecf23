// Doubling: the offer and its reasons, the choices sent byte for byte, trusteeship's refusal,
// the players' notices, and the multiples kept in step with the server's sync.
#include "GameLogic/Logic/BehaviorMulti.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "GiveTestSupport.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamGameMessage.h"
#include "support/TableKit.h"

namespace {

using givetest::Calls;
using givetest::TableFixture;

// Copies the raw bytes of the body to the start of the message's body, so T must be a plain
// structure no larger than that buffer. The handlers under test then get the same form of message
// whether it is dispatched or passed to them directly.
template <class T>
LMEventParamGameMessage Message(const T& body) {
  LMEventParamGameMessage msg;
  std::memcpy(msg.body, static_cast<const void*>(&body), sizeof body);
  return msg;
}

// One entry of an offer, also used for the choice inside a notice. The empty braces zero whatever
// is not set here.
GameSvr::MultiOption MultiEntry(int8_t mode, int8_t multi, int32_t value) {
  GameSvr::MultiOption e{};
  e.chMultiMode = mode;
  e.chMulti = multi;
  e.iModeValue = value;
  return e;
}

// Builds an offer whose count equals the number of entries, which must fit in astMulti. The order
// is kept, because the outcome depends on it: a later entry overrules an earlier one.
LMEventParamGameMessage Offer(std::vector<GameSvr::MultiOption> entries) {
  GameSvr::TableMsgCanMulti offer{};
  offer.stModes.cModeCount = static_cast<int8_t>(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) offer.stModes.astMulti[i] = entries[i];
  return Message(offer);
}

// Drives the doubling unit at a table where the local player's flags hold leftovers from before.
// Tests reach the unit either through the event manager, which also proves the subscriptions made
// on entry, or by calling its methods directly.
class MultiUpTest : public TableFixture {
protected:
  MultiUpTest() {
    unit.init();
    unit.onEnter();
    recorder.record({100071, 100072});
    LMPlayerData* self = store()->GetSelfPlayer();
    // These four values are deliberately stale. An offer that failed to write one of the flags or
    // the reason would leave true or 77 behind and show up in the first offers test.
    self->m_bCanMulti = true;
    self->m_nCantMultiReason = 77;
    self->m_bSuperMulti = true;
    self->m_nSuperMultiValue = 0;
  }
  // The body runs before the unit and the base fixture are destroyed, so the unit leaves while the
  // table it works on still exists.
  ~MultiUpTest() override { unit.onExit(); }

  // The 8-byte entries sent, re-encoded from the decoded commands.
  std::vector<std::string> entries() {
    std::vector<std::string> out;
    for (const auto& sent : kit.sdk().commandsOfType(11)) {
      std::string e(8, '\0');
      // A sent command that did not decode still counts: it stays as eight zero bytes, so the
      // number of entries matches the number of sends.
      if (sent.cmd) {
        e[0] = static_cast<char>(sent.cmd->stBody.stMultiUp.stMulti.chMultiMode);
        e[1] = static_cast<char>(sent.cmd->stBody.stMultiUp.stMulti.chMulti);
        std::memcpy(&e[4], &sent.cmd->stBody.stMultiUp.stMulti.iModeValue, 4);
      }
      out.push_back(e);
    }
    return out;
  }
  // The expected form of an entry: mode in byte 0, multiple in byte 1, bytes 2 and 3 zero, value
  // in bytes 4 to 7. The value is copied in the host's byte order, as in entries(), so the two
  // compare equal on any host.
  static std::string Bytes(int8_t mode, int8_t multi, uint32_t value) {
    std::string e(8, '\0');
    e[0] = static_cast<char>(mode);
    e[1] = static_cast<char>(multi);
    std::memcpy(&e[4], &value, 4);
    return e;
  }
  LMPlayerData* self() { return store()->GetSelfPlayer(); }

  NLogic::CBehaviorMultiUp unit;
};

// Mode 1 allows doubling, mode 2 allows the super doubling with its value, and mode 3 forbids
// doubling with its value as the reason. In the first offer the allowing entry comes first and the
// forbidding one last, so the result is "not allowed, reason 61".
TEST_F(MultiUpTest, OffersSetTheDoublingFlagsLaterEntriesWinning) {
  auto notAllowed = Offer({MultiEntry(1, 2, 0), MultiEntry(3, 0, 61)});
  CEventManager::GetInstancePtr()->DispatchEvent(10, &notAllowed);
  EXPECT_EQ(round()->m_nCurSOSection, 5);
  EXPECT_FALSE(self()->m_bCanMulti);
  EXPECT_FALSE(self()->m_bSuperMulti);
  EXPECT_EQ(self()->m_nCantMultiReason, 61);

  // The second offer must undo the first one completely: both flags return to true and the reason
  // goes from 61 back to 0.
  auto super = Offer({MultiEntry(1, 2, 0), MultiEntry(2, 4, 3000)});
  unit.onCanMultiUpNotify(10, &super);
  EXPECT_TRUE(self()->m_bCanMulti);
  EXPECT_TRUE(self()->m_bSuperMulti);
  EXPECT_EQ(self()->m_nSuperMultiValue, 3000u);
  EXPECT_EQ(self()->m_nCantMultiReason, 0);
  // Without trusteeship an offer only updates the data and tells the panels; the choice is left to
  // the player.
  EXPECT_TRUE(kit.sdk().commandsOfType(11).empty());
  EXPECT_EQ(recorder.events, (Calls{"100071", "100071"}));

  // Without a body only the section.
  round()->m_nCurSOSection = 4;
  unit.onCanMultiUpNotify(10, nullptr);
  EXPECT_EQ(round()->m_nCurSOSection, 5);
  EXPECT_TRUE(self()->m_bCanMulti);
  EXPECT_EQ(recorder.events.size(), 2u);
}

// Each of the bits 0x01, 0x04 and 0x10 is enough by itself to have the offer answered with the
// refusal entry, mode 1 and multiple 1. Four offers are made but only three answers are expected,
// because 0x02 does not count as trusteeship.
TEST_F(MultiUpTest, TrusteeshipRefusesEveryOfferAtOnce) {
  for (int8_t bits : {int8_t{0x01}, int8_t{0x04}, int8_t{0x10}}) {
    self()->m_cTrust = bits;
    auto offer = Offer({MultiEntry(1, 2, 0)});
    unit.onCanMultiUpNotify(10, &offer);
  }
  self()->m_cTrust = 0x02;  // outside the acting mask
  auto offer = Offer({MultiEntry(1, 2, 0)});
  unit.onCanMultiUpNotify(10, &offer);
  EXPECT_EQ(entries(), (std::vector<std::string>(3, Bytes(1, 1, 0))));
}

TEST_F(MultiUpTest, ChoicesAreSentAsTheirEntries) {
  // Four different bytes, so a value that was cut short or had its bytes swapped would not match.
  self()->m_nSuperMultiValue = 0x01020304;
  struct Case {
    int choice;
    std::string bytes;
  };
  // Choice 0 doubles, 1 refuses and 2 takes the super doubling with the value stored from the
  // offer. An unknown choice such as 7 or -1 is not held back: an entry of zeros is sent.
  const Case cases[] = {{0, Bytes(1, 2, 0)},
                        {1, Bytes(1, 1, 0)},
                        {2, Bytes(2, 4, 0x01020304)},
                        {7, Bytes(0, 0, 0)},
                        {-1, Bytes(0, 0, 0)}};
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    unit.doMultiUpReqLogic(c.choice);
    expected.push_back(c.bytes);
  }
  // The buttons.
  for (int id : {100255, 100256, 100257}) CEventManager::GetInstancePtr()->DispatchEvent(id, nullptr);
  // The three button events stand for choices 0, 1 and 2 in that order, so they repeat the first
  // three entries of the table.
  expected.push_back(Bytes(1, 2, 0));
  expected.push_back(Bytes(1, 1, 0));
  expected.push_back(Bytes(2, 4, 0x01020304));
  EXPECT_EQ(entries(), expected);
}

// Section 5 is the one an offer sets. In the other sections tried here the trust button leaves
// this unit silent, so no refusal goes out before or after the doubling.
TEST_F(MultiUpTest, TheTrustButtonRefusesOnlyWhileDoubling) {
  for (int32_t section : {1, 3, 4, 7, 8}) {
    round()->m_nCurSOSection = section;
    CEventManager::GetInstancePtr()->DispatchEvent(100249, nullptr);
  }
  EXPECT_TRUE(kit.sdk().commandsOfType(11).empty());
  round()->m_nCurSOSection = 5;
  CEventManager::GetInstancePtr()->DispatchEvent(100249, nullptr);
  EXPECT_EQ(entries(), (std::vector<std::string>{Bytes(1, 1, 0)}));
}

TEST_F(MultiUpTest, NoticesRecordEachPlayersChoice) {
  auto notice = [](int8_t chair, GameSvr::MultiOption e, int8_t end) {
    GameSvr::TableMsgMultiUp n{};
    n.chChair = chair;
    n.stMulti = e;
    n.chEnd = end;
    return Message(n);
  };
  auto doubled = notice(1, MultiEntry(1, 2, 0), 0);
  CEventManager::GetInstancePtr()->DispatchEvent(11, &doubled);
  EXPECT_EQ(store()->GetPlayerDataByViewChair(1)->m_eMulti, 2);
  // The multiple 9 is odd on purpose: the player's record must show 4, which therefore comes from
  // mode 2 and not from the multiple, while the round keeps the raw 9.
  auto super = notice(2, MultiEntry(2, 9, 5000), 1);
  unit.doMultiUpResultNotifyLogic(11, &super);
  EXPECT_EQ(store()->GetPlayerDataByViewChair(2)->m_eMulti, 4);
  EXPECT_EQ(store()->GetPlayerDataByViewChair(2)->m_nSuperMultiValue, 5000u);
  EXPECT_EQ(round()->chChair, 2);
  EXPECT_EQ(round()->chMultiMode, 2);
  EXPECT_EQ(round()->chMulti, 9);
  EXPECT_EQ(round()->chEnd, 1);

  // A chair without a seat: the round keeps the notice, no record is written.
  const int32_t emptyBefore = store()->GetPlayerDataByChair(7)->m_eMulti;
  auto stray = notice(7, MultiEntry(1, 2, 0), 0);
  unit.doMultiUpResultNotifyLogic(11, &stray);
  EXPECT_EQ(store()->GetPlayerDataByChair(7)->m_eMulti, emptyBefore);
  unit.doMultiUpResultNotifyLogic(11, nullptr);
  // Three events for four calls: the stray notice is still announced, the one without a body is
  // not.
  EXPECT_EQ(recorder.events, (Calls{"100072", "100072", "100072"}));
}

// Drives the unit that takes the server's multiples. Its onEvent returns false when it has taken a
// message and true when the message is passed on.
class MultiSyncTest : public TableFixture {
protected:
  MultiSyncTest() {
    unit.init();
    unit.onEnter();
    recorder.record({100073, 100496});
  }
  ~MultiSyncTest() override { unit.onExit(); }

  // The sixteen detail values are filled in whatever the count says, so a test can tell whether
  // the unit obeys the count or merely finds values there.
  static LMEventParamGameMessage Sync(int64_t m0, int64_t m1, int64_t m2, int8_t detailCount = 0) {
    GameSvr::TableMsgMultiSync s{};
    s.allMulti[0] = m0;
    s.allMulti[1] = m1;
    s.allMulti[2] = m2;
    s.chCommonMultiTypeNum = detailCount;
    for (int k = 0; k < 16; ++k) s.CommonMultiTypeVal[k] = 10 + k;
    return Message(s);
  }
  // Sets the multiples from before the sync. View chair 0 is the local player, whose change is the
  // one announced.
  void stored(int64_t m0, int64_t m1, int64_t m2) {
    store()->GetPlayerDataByViewChair(0)->m_n64Multi = m0;
    store()->GetPlayerDataByViewChair(1)->m_n64Multi = m1;
    store()->GetPlayerDataByViewChair(2)->m_n64Multi = m2;
  }
  // Offered as the channel does: the window road, type 1.
  bool offer(LMEventParamGameMessage& msg) { return unit.onEvent(1, 12, &msg); }

  NLogic::CBehaviorMulti unit;
};

// The -1 marks a table as untouched. A count of 6 must leave the marks, although the message
// carries usable values; a count of 7 writes 10 to 16 into each table.
TEST_F(MultiSyncTest, DetailTablesTakeSevenValuesOnlyFromAFullList) {
  for (auto& table : round()->m_stMultiDetail) {
    for (auto& d : table.astDetail) d.TypeCount = -1;
  }
  auto six = Sync(1, 1, 1, 6);
  EXPECT_FALSE(offer(six));
  for (const auto& table : round()->m_stMultiDetail) EXPECT_EQ(table.astDetail[0].TypeCount, -1);
  auto seven = Sync(1, 1, 1, 7);
  EXPECT_FALSE(offer(seven));
  for (const auto& table : round()->m_stMultiDetail) {
    for (int k = 0; k < 7; ++k) EXPECT_EQ(table.astDetail[k].TypeCount, 10 + k);
  }
}

TEST_F(MultiSyncTest, TheLocalChangeIsAnnouncedByTheSamenessRulesAndMultipleType) {
  // One sync: the multiples before it and those it brings, by view chair, under a given multiple
  // type. An empty list of changes means 100073 must not be sent.
  struct Case {
    int32_t multiType;
    int64_t stored[3];
    int64_t sent[3];
    std::vector<int64_t> changes;  // the n64Param1 of each 100073
  };
  const Case cases[] = {
      // Stored all equal, sent not: not announced.
      {1, {2, 2, 2}, {6, 2, 4}, {}},
      // Both equal: announced; type 1 as the difference, type 0 as the factor.
      {1, {2, 2, 2}, {6, 6, 6}, {4}},
      {0, {2, 2, 2}, {6, 6, 6}, {3}},
      // Stored differ: announced whatever was sent.
      {1, {2, 3, 2}, {6, 6, 4}, {4}},
      {0, {1, 1, 1}, {int64_t{1} << 40, int64_t{1} << 40, int64_t{1} << 40}, {int64_t{1} << 40}},
      // No change, a shrinking multiple, an old value of 0 or below, an unknown type: nothing.
      {1, {6, 3, 2}, {6, 1, 1}, {}},
      {1, {6, 3, 2}, {2, 1, 1}, {}},
      {0, {6, 3, 2}, {5, 1, 1}, {}},
      {0, {0, 3, 2}, {8, 1, 1}, {}},
      {1, {-2, 3, 2}, {8, 1, 1}, {}},
      {2, {2, 3, 2}, {8, 1, 1}, {}},
  };
  // The recorder's text is not enough here, so this handler keeps the 64-bit amount itself. An
  // event without the expected parameter gives -1, which no case expects.
  struct Tap : IEventHandler {
    Tap() { subscribeEvent(100073, this, &Tap::on); }
    void on(int, LMFramework::LMEventParam* p) {
      auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(p);
      changes.push_back(base ? base->n64Param1 : -1);
    }
    std::vector<int64_t> changes;
  } tap;
  for (const Case& c : cases) {
    inGame()->setMultiType(c.multiType);
    // Set again for each case, because the previous sync has overwritten the multiples.
    stored(c.stored[0], c.stored[1], c.stored[2]);
    recorder.events.clear();
    tap.changes.clear();
    auto msg = Sync(c.sent[0], c.sent[1], c.sent[2]);
    EXPECT_FALSE(offer(msg));
    EXPECT_EQ(tap.changes, c.changes) << c.stored[0] << "->" << c.sent[0] << " type " << c.multiType;
    // The 100496 closes each sync, after the change if there is one, and is sent even when nothing
    // is announced.
    EXPECT_EQ(recorder.events.back(), "100496");
    EXPECT_EQ(recorder.events.size(), c.changes.size() + 1);
    // Announcing and storing are separate: the new multiples are kept in the silent cases too.
    for (int chair = 0; chair < 3; ++chair) {
      EXPECT_EQ(store()->GetPlayerDataByViewChair(static_cast<int8_t>(chair))->m_n64Multi, c.sent[chair]);
    }
  }
}

TEST_F(MultiSyncTest, OtherEventsAndBodilessSyncsPassOn) {
  stored(2, 3, 4);
  EXPECT_TRUE(unit.onEvent(1, 11, nullptr));
  EXPECT_TRUE(unit.onEvent(2, 12, nullptr));
  EXPECT_TRUE(unit.onEvent(1, 12, nullptr));
  EXPECT_TRUE(recorder.events.empty());
  EXPECT_EQ(store()->GetPlayerDataByViewChair(1)->m_n64Multi, 3);

  // A seat that left keeps nothing of the sync, and the empty record stays as it was.
  store()->GetPlayerDataByViewChair(2)->m_cChair = -1;
  // With its chair at -1 the seat can no longer be found by chair 2, so this lookup gives the
  // shared empty record, while the view chair still reaches the old one.
  const int64_t emptyBefore = store()->GetPlayerDataByChair(2)->m_n64Multi;
  auto msg = Sync(5, 5, 5);
  // The message is still taken, since the remaining seats use it. The seat that left keeps the 4
  // stored above.
  EXPECT_FALSE(offer(msg));
  EXPECT_EQ(store()->GetPlayerDataByViewChair(2)->m_n64Multi, 4);
  EXPECT_EQ(store()->GetPlayerDataByChair(2)->m_n64Multi, emptyBefore);
}

}  // namespace
