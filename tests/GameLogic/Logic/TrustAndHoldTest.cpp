// Trusteeship: the buttons, the server's notices and the clock time-outs, with the commands
// sent and what the table UI hears; holding of the table messages while the UI animates,
// including the release of a hold the UI never ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameLogic/Logic/BehaviorMessageHold.h"
#include "GameLogic/Logic/BehaviorTrust.h"
#include "Data/Sub/OuterGameData.h"
#include "GameLogic/NOVA/LMNOVAMsgChannel.h"
#include "GiveTestSupport.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamGameMessage.h"
#include "framework/Event/Param/LMEventParamUILocalMsg.h"
#include "support/TableKit.h"

namespace {

using givetest::Calls;
using givetest::TableFixture;

// Notes the "lm_mainUI" sends with the trust parameter's two bytes, and local sends.
class TrustSends : public LMFramework::ILocalEventSender {
public:
  // Local and global sends go into one list, so a test can compare their order as well as their
  // content. The parameter of a local send is not noted.
  void sendLocalEvent(int id, LMFramework::LMEventParam*) override { events.push_back("local " + std::to_string(id)); }
  void sendGlobalEvent(int type, int id, LMFramework::LMEventParam* param, const std::string& target) override {
    std::string line = target + " " + std::to_string(type) + "/" + std::to_string(id);
    // A parameter of another type, or a null one, adds no bytes; the line then ends after the
    // event id.
    if (auto* ui = dynamic_cast<NLogic::LMEventParamUILocalMsg*>(param)) {
      for (int i = 0; i < ui->getLength(); ++i) line += " " + std::to_string(ui->getData()[i]);
    }
    events.push_back(line);
  }
  Calls events;
};

// Builds the notice as raw bytes in the message body, the form the unit's handler receives. The
// body starts zeroed, so fields not set here are 0.
LMEventParamGameMessage TrustNotice(uint8_t chair, int32_t flags) {
  LMEventParamGameMessage msg;
  GameSvr::TableMsgTrust body{};
  body.bTrustChair = chair;
  body.iTrustFlags = flags;
  std::memcpy(msg.body, &body, sizeof body);
  return msg;
}

class TrustTest : public TableFixture {
protected:
  // The sender is set before onEnter, so sends made on entering would be noted too. The total
  // timer starts switched off; a test that depends on it must switch it on.
  TrustTest() {
    unit.init();
    unit.setLocalEventSender(&sends);
    unit.onEnter();
    inGame()->m_bNeedCalcTotalTimer = false;
  }
  // Runs while sends still exists. The members are destroyed afterwards in reverse order, sends
  // before unit, so the unit has to leave the table here.
  ~TrustTest() override { unit.onExit(); }

  // Lists the trust byte of every type 8 command sent since the test began. Expectations therefore
  // grow within a test: {1} after switching on, {1, 0} after switching off. A send without a
  // command shows as -1.
  std::vector<int> trustBytes() {
    std::vector<int> out;
    for (const auto& sent : kit.sdk().commandsOfType(8)) {
      out.push_back(sent.cmd ? sent.cmd->stBody.stTrust.bTrust : -1);
    }
    return out;
  }
  LMPlayerData* seat(int viewChair) { return store()->GetPlayerDataByViewChair(static_cast<int8_t>(viewChair)); }

  NLogic::CBehaviorTrust unit;
  TrustSends sends;
};

TEST_F(TrustTest, ButtonsSwitchTrusteeshipOnAndOff) {
  // Another bit is set beforehand to show that the button adds bit 0 and keeps the rest: 0x04
  // becomes 0x05. The cancel further down clears the whole byte instead.
  seat(0)->m_cTrust = 0x04;
  CEventManager::GetInstancePtr()->DispatchEvent(100249, nullptr);
  EXPECT_EQ(seat(0)->m_cTrust, 0x05);
  EXPECT_EQ(trustBytes(), (std::vector<int>{1}));

  // Starts above zero so that the reset by the cancel can be seen. Without that reset the next
  // time-out of the play clock could switch trusteeship straight back on.
  round()->m_nTimerOutNumber = 3;
  CEventManager::GetInstancePtr()->DispatchEvent(100250, nullptr);
  EXPECT_EQ(seat(0)->m_cTrust, 0);
  EXPECT_EQ(round()->m_nTimerOutNumber, 0);
  EXPECT_EQ(trustBytes(), (std::vector<int>{1, 0}));
  // The cancel reaches the sibling units; neither button tells the UI by name.
  EXPECT_EQ(sends.events, (Calls{"local 100520"}));
}

TEST_F(TrustTest, ServerNoticesAreMaskedAndReported) {
  struct Case {
    uint8_t chair;
    int32_t flags;
    int viewChair;
    int8_t stored;
    int on;
  };
  // The stored byte keeps the bits of 0x17: 0x1F loses bit 3 and 0x101 loses everything above the
  // low byte. The on byte for the UI follows the unmasked flags, so 0x08 stores 0 but is reported
  // as 1. The cases share one table, and the third clears what the first stored on chair 1.
  for (const Case& c :
       {Case{1, 0x1F, 1, 0x17, 1}, Case{2, 0x101, 2, 0x01, 1}, Case{1, 0, 1, 0, 0}, Case{0, 0x08, 0, 0x00, 1}}) {
    sends.events.clear();
    auto notice = TrustNotice(c.chair, c.flags);
    CEventManager::GetInstancePtr()->DispatchEvent(8, &notice);
    EXPECT_EQ(seat(c.viewChair)->m_cTrust, c.stored) << "flags " << c.flags;
    EXPECT_EQ(sends.events, (Calls{"lm_mainUI 7/100098 " + std::to_string(c.viewChair) + " " + std::to_string(c.on)}));
  }
  // A notice from the server is not answered with a trust command of the client's own.
  EXPECT_TRUE(kit.sdk().commandsOfType(8).empty());
}

// Three conditions must meet before the time left is set to 0: the total timer is on, the notice
// is for the local seat, and bit 4 is set. The first two notices each lack at least one of them.
TEST_F(TrustTest, BitFourOnTheLocalSeatEndsTheTotalTime) {
  inGame()->m_iTotalTimeOutLeft = 9000;
  auto other = TrustNotice(1, 0x10);
  unit.onTrustNotify(8, &other);
  EXPECT_EQ(inGame()->m_iTotalTimeOutLeft, 9000);  // total timer off, and not the local seat
  inGame()->m_bNeedCalcTotalTimer = true;
  unit.onTrustNotify(8, &other);
  EXPECT_EQ(inGame()->m_iTotalTimeOutLeft, 9000);  // another seat's bit
  auto own = TrustNotice(0, 0x11);
  unit.onTrustNotify(8, &own);
  EXPECT_EQ(inGame()->m_iTotalTimeOutLeft, 0);
}

TEST_F(TrustTest, NoticesForChairsWithoutSeatWriteNothing) {
  // The lookup yields an object even for a chair nobody holds. Its trust byte is remembered so
  // that a write through that object would show.
  LMPlayerData* empty = store()->GetPlayerDataByChair(7);
  const int8_t before = empty->m_cTrust;
  // 255 has the same bits as the int8_t value -1 that marks an unset chair, so a careless
  // narrowing could match an empty seat. 3 is the first chair past the three seats.
  for (uint8_t chair : {uint8_t{7}, uint8_t{255}, uint8_t{3}}) {
    auto notice = TrustNotice(chair, 0x1F);
    unit.onTrustNotify(8, &notice);
  }
  // A seat that left (its chair no longer carried) is not found either.
  seat(2)->m_cChair = -1;
  auto gone = TrustNotice(2, 0x1F);
  unit.onTrustNotify(8, &gone);
  unit.onTrustNotify(8, nullptr);
  EXPECT_EQ(store()->GetPlayerDataByChair(7)->m_cTrust, before);
  EXPECT_EQ(seat(2)->m_cTrust, 0);
  EXPECT_TRUE(sends.events.empty());
}

TEST_F(TrustTest, ClockTimeOutsStartTrusteeshipAtTheSceneLimit) {
  // nParam1 tells which clock ran out: 1 is the one that counts towards trusteeship, and 2 is
  // ignored even when the count has reached the limit.
  LMFramework::LMEventParamBase playClock;
  playClock.nParam1 = 1;
  LMFramework::LMEventParamBase otherClock;
  otherClock.nParam1 = 2;
  round()->m_cOnTurnViewChair = 0;

  // The unknown scene's limit is 2.
  inGame()->setSceneID(4242);
  EXPECT_EQ(NLogic::CBehaviorTrust::timeOutLimit(), 2);
  // Each of the four calls misses one condition: the count is below 2, the clock is the wrong one,
  // there is no parameter, or another seat is on turn.
  round()->m_nTimerOutNumber = 1;
  unit.onClockTimeOut(100102, &playClock);
  round()->m_nTimerOutNumber = 2;
  unit.onClockTimeOut(100102, &otherClock);
  unit.onClockTimeOut(100102, nullptr);
  round()->m_cOnTurnViewChair = 1;
  unit.onClockTimeOut(100102, &playClock);
  EXPECT_EQ(seat(0)->m_cTrust, 0);
  EXPECT_TRUE(sends.events.empty());

  // Now all conditions hold. Unlike the button, a time-out also tells the main UI, with view chair
  // 0 and on byte 1.
  round()->m_cOnTurnViewChair = 0;
  CEventManager::GetInstancePtr()->DispatchEvent(100102, &playClock);
  EXPECT_EQ(seat(0)->m_cTrust, 1);
  EXPECT_EQ(trustBytes(), (std::vector<int>{1}));
  EXPECT_EQ(sends.events, (Calls{"lm_mainUI 7/100098 0 1"}));

  // A scene of the list gives its own limit; a cancel needs the full count again.
  store()->getOuterGameData()->getSceneDataBySceneID(tablekit::ThreeSeats::SceneOf(0))->nTimeoutTrust = 3;
  seats.enterMode(0);
  // Clears the trust byte left by the first half, so the 0 expected at count 2 comes from the new
  // limit of 3.
  unit.onPressDontTrust(100250, nullptr);
  round()->m_nTimerOutNumber = 2;
  unit.onClockTimeOut(100102, &playClock);
  EXPECT_EQ(seat(0)->m_cTrust, 0);
  round()->m_nTimerOutNumber = 3;
  unit.onClockTimeOut(100102, &playClock);
  EXPECT_EQ(seat(0)->m_cTrust, 1);
}

// Notes each table message of type 8 that reaches the local bus, by its chair byte.
class Arrivals : public IEventHandler {
public:
  // Subscribes on construction, so it hears messages from the moment the fixture exists. The chair
  // byte serves as the message's identity in the order checks.
  Arrivals() { subscribeEvent(8, this, &Arrivals::on); }
  std::vector<int> chairs;

private:
  void on(int, LMFramework::LMEventParam* param) {
    auto* msg = dynamic_cast<LMEventParamGameMessage*>(param);
    chairs.push_back(msg ? msg->body[0] : -1);
  }
};

class HoldTest : public TableFixture {
protected:
  // The limit is set for every test, because one of them shortens it to 1000 ms.
  HoldTest() {
    unit.init();
    unit.onEnter();
    kit.channel().SetHoldLimitMs(LMNOVAFacade::LMNOVAMsgChannel::kDefaultHoldLimitMs);
  }
  // The flag keeps a test that already left the table from calling onExit a second time.
  ~HoldTest() override {
    if (entered) unit.onExit();
  }
  // Goes in through the channel, not the event bus, since the channel is where messages are held.
  // A failed ASSERT here ends this helper only; the test itself runs on.
  void injectTrust(uint8_t chair) {
    GameSvr::TableMsg msg;
    msg.iMsgType = 8;
    msg.stBody.stTrust.bTrustChair = chair;
    msg.stBody.stTrust.iTrustFlags = 1;
    ASSERT_TRUE(kit.injectTableMsg(msg));
  }

  NLogic::CBehaviorMessageHold unit;
  Arrivals arrivals;
  bool entered = true;
};

TEST_F(HoldTest, PausedMessagesArriveAfterTheResumeFromThePumpInOrder) {
  // Pauses are not counted: the second has no effect of its own, and a single resume is enough.
  CEventManager::GetInstancePtr()->DispatchEvent(100112, nullptr);
  CEventManager::GetInstancePtr()->DispatchEvent(100112, nullptr);
  EXPECT_TRUE(kit.channel().IsPauseGameMsg());
  // The chairs are deliberately out of numeric order, so that sorting could not pass for arrival
  // order.
  injectTrust(2);
  injectTrust(0);
  injectTrust(1);
  kit.pump();
  EXPECT_TRUE(arrivals.chairs.empty());
  EXPECT_EQ(kit.channel().GetHeldCount(), 3u);

  // One resume ends both pauses; nothing arrives from inside the resume.
  CEventManager::GetInstancePtr()->DispatchEvent(100113, nullptr);
  EXPECT_FALSE(kit.channel().IsPauseGameMsg());
  EXPECT_TRUE(arrivals.chairs.empty());
  kit.pump();
  EXPECT_EQ(arrivals.chairs, (std::vector<int>{2, 0, 1}));
  EXPECT_EQ(kit.channel().GetHeldCount(), 0u);
}

TEST_F(HoldTest, ResetDropsWhatIsHeld) {
  unit.onPauseGameMsg(100112, nullptr);
  injectTrust(1);
  injectTrust(2);
  // Reset ends the pause like a resume but throws the held messages away, so the pump that follows
  // has nothing to deliver.
  CEventManager::GetInstancePtr()->DispatchEvent(100114, nullptr);
  EXPECT_FALSE(kit.channel().IsPauseGameMsg());
  kit.pump();
  EXPECT_TRUE(arrivals.chairs.empty());
  injectTrust(0);  // later messages flow at once
  EXPECT_EQ(arrivals.chairs, (std::vector<int>{0}));
}

TEST_F(HoldTest, LeavingTheTableWhileHeldLetsNothingStayPaused) {
  unit.onPauseGameMsg(100112, nullptr);
  injectTrust(1);
  // Leaving has to end the pause itself, because the unit that would react to a later resume event
  // stops listening here.
  unit.onExit();
  entered = false;
  EXPECT_FALSE(kit.channel().IsPauseGameMsg());
  EXPECT_EQ(kit.channel().GetHeldCount(), 0u);
  // The exited unit no longer listens.
  CEventManager::GetInstancePtr()->DispatchEvent(100112, nullptr);
  EXPECT_FALSE(kit.channel().IsPauseGameMsg());
  kit.pump();
  EXPECT_TRUE(arrivals.chairs.empty());
}

TEST_F(HoldTest, AHoldPastTheLimitIsReleasedByThePump) {
  // The limit is exclusive. At 600 + 400 = 1000 ms the messages are still held, and at 1001 ms the
  // pump lets them go. Had the second pause restarted the count, only 401 ms would have passed by
  // then.
  kit.channel().SetHoldLimitMs(1000);
  unit.onPauseGameMsg(100112, nullptr);
  injectTrust(2);
  clock().advance(600);
  unit.onPauseGameMsg(100112, nullptr);  // a second pause does not restart the limit
  injectTrust(1);
  clock().advance(400);
  kit.pump();
  EXPECT_TRUE(kit.channel().IsPauseGameMsg());
  EXPECT_TRUE(arrivals.chairs.empty());
  clock().advance(1);
  // The same pump call ends the pause and delivers both messages in their order of arrival.
  kit.pump();
  EXPECT_FALSE(kit.channel().IsPauseGameMsg());
  EXPECT_EQ(arrivals.chairs, (std::vector<int>{2, 1}));

  // A fresh pause counts from its own start.
  unit.onPauseGameMsg(100112, nullptr);
  injectTrust(0);
  // Exactly the limit again, measured from the new pause. Time left over from the first hold would
  // release the message too early.
  clock().advance(1000);
  kit.pump();
  EXPECT_EQ(arrivals.chairs, (std::vector<int>{2, 1}));
  clock().advance(1);
  kit.pump();
  EXPECT_EQ(arrivals.chairs, (std::vector<int>{2, 1, 0}));
}

}  // namespace
