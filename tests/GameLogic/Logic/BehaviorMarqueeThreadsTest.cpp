// The marquee over the real road: the scene's request reaches the directory peer (1008, service
// 26), the repeating request follows the configured interval on the settable clock, and each
// notification the peer pushes (1007) replaces the server's notices in the marquee store,
// keeping the configured ones, and tells the panels (100584).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Data/Sub/Marquee/MarqueeDataManager.h"
#include "GameLogic/Logic/BehaviorMarquee.h"
#include "gen/GameLogic/GnaNotifyClientMarqueeMsgPara/GnaNotifyClientMarqueeMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/LMDeviceInfo.h"
#include "support/LobbyWorld.h"

namespace {

using GnaNotifyClientMarqueeMsgPara::GnaClientGetMarqueeReq;
using GnaNotifyClientMarqueeMsgPara::GnaNotifyClientMarqueeMsg;
using NLogic::CBehaviorMarquee;

LMMarqueeDataManager* Store() { return LMMarqueeDataManager::getInstance(); }

// A notification of (text, scene flag) pairs.
std::unique_ptr<GnaNotifyClientMarqueeMsg> Notification(const std::vector<std::pair<std::string, int>>& texts) {
  auto notify = std::make_unique<GnaNotifyClientMarqueeMsg>();
  notify->nNMarqeeNum = static_cast<int16_t>(texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    std::snprintf(notify->aszAszMarqeeBuf[i], sizeof notify->aszAszMarqeeBuf[i], "%s", texts[i].first.c_str());
    notify->SceneFlag[i] = texts[i].second;
  }
  return notify;
}

// The store's notices as "<text>@<flags>[c]", c for configured ones.
std::vector<std::string> Notices() {
  std::vector<std::string> out;
  for (const auto& item : Store()->m_vecMarqueeItem) {
    std::string flags;
    for (int flag : item->vecSceneFlag) flags += (flags.empty() ? "" : ",") + std::to_string(flag);
    out.push_back(item->strContent + "@" + flags + (item->nType == 1 ? "c" : ""));
  }
  return out;
}

void AddConfigured(const std::string& text, int flag) {
  auto item = std::make_unique<MarqueeData>();
  item->strContent = text;
  item->vecSceneFlag.push_back(flag);
  item->nType = 1;
  Store()->m_vecMarqueeItem.push_back(std::move(item));
}

class MarqueeWorldTest : public lobbytest::LobbyWorld {
protected:
  void SetUp() override {
    Store()->reset();
    ASSERT_TRUE(LogIn());
    marquee = Unit<CBehaviorMarquee>();
    ASSERT_NE(marquee, nullptr);
    local.listen({LM_EV_UI_MARQUEE_INFO_RSP});
  }
  void TearDown() override {
    Store()->reset();
    LobbyWorld::TearDown();
  }

  size_t Requests() { return Sent(CBehaviorMarquee::kRequestMsgId).size(); }
  // Moves the clock on and runs a few frames, so due timers fire and requests reach the peer.
  void Pass(uint64_t ms) {
    clock.advance(ms);
    Frames(20);
  }
  size_t Heard() const { return local.Heard(LM_EV_UI_MARQUEE_INFO_RSP).size(); }

  CBehaviorMarquee* marquee = nullptr;
};

TEST_F(MarqueeWorldTest, TheScenesRequestReachesTheMarqueeServiceWithTheSessionsAccount) {
  marquee->startSceneMarquee(10000);
  ASSERT_TRUE(RunUntil([&] { return Requests() == 1; }));
  const lobbytest::SentRequest sent = Sent(CBehaviorMarquee::kRequestMsgId)[0];
  EXPECT_EQ(sent.service, 26);
  EXPECT_EQ(sent.timeoutMs, 8000);
  const auto req = Decode<GnaClientGetMarqueeReq>(sent);
  ASSERT_NE(req, nullptr);
  EXPECT_EQ(req->iMarqeeSceneType, 10000);
  EXPECT_EQ(req->iGameID, nettest::kGameId);
  EXPECT_EQ(req->iAccountType, facade->getAccountType());
  EXPECT_EQ(req->iClientType, facade->getClientType());
  EXPECT_EQ(req->dwVersion, static_cast<uint32_t>(NOVA::LMDeviceInfo::GetInstance()->GetClientVersionNumber()));

  // A new scene type goes with the next request only: setting it sends nothing.
  marquee->setCurSceneType(10003);
  Frames(20);
  EXPECT_EQ(Requests(), 1u);
  marquee->requestMarquee();
  ASSERT_TRUE(RunUntil([&] { return Requests() == 2; }));
  const auto second = Decode<GnaClientGetMarqueeReq>(Sent(CBehaviorMarquee::kRequestMsgId)[1]);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->iMarqeeSceneType, 10003);
}

TEST_F(MarqueeWorldTest, TheRepeatingRequestFollowsTheIntervalAndEndsWithTheUnit) {
  Store()->m_nReqIntervalTime = 30;
  marquee->startSceneMarquee(10001);
  ASSERT_TRUE(RunUntil([&] { return Requests() == 1; }));
  // A second start replaces the timer: one request per interval, never two.
  const uint32_t first = marquee->reqTimerId();
  marquee->startReqTimer();
  EXPECT_NE(marquee->reqTimerId(), first);
  Pass(29900);
  EXPECT_EQ(Requests(), 1u) << "29.9 s: not yet";
  Pass(100);
  ASSERT_TRUE(RunUntil([&] { return Requests() == 2; }));
  Pass(30000);
  ASSERT_TRUE(RunUntil([&] { return Requests() == 3; }));
  Frames(20);
  EXPECT_EQ(Requests(), 3u);
  for (const lobbytest::SentRequest& sent : Sent(CBehaviorMarquee::kRequestMsgId)) {
    const auto req = Decode<GnaClientGetMarqueeReq>(sent);
    ASSERT_NE(req, nullptr);
    EXPECT_EQ(req->iMarqeeSceneType, 10001);
  }

  // A timer that is not the request timer sends nothing.
  marquee->OnTimer(marquee->reqTimerId() + 1000, 30000);
  Frames(20);
  EXPECT_EQ(Requests(), 3u);

  // After the unit's exit no request goes, however long the player stays.
  marquee->onExit();
  EXPECT_EQ(marquee->reqTimerId(), 0u);
  Pass(90000);
  EXPECT_EQ(Requests(), 3u);
  // The next start asks again.
  marquee->onEnter();
  marquee->startReqTimer();
  Pass(30000);
  ASSERT_TRUE(RunUntil([&] { return Requests() == 4; }));
}

TEST_F(MarqueeWorldTest, AnIntervalBelowOneSecondAsksEveryTwentySeconds) {
  for (int interval : {0, -5}) {
    SCOPED_TRACE(interval);
    Store()->m_nReqIntervalTime = interval;
    const size_t before = Requests();
    marquee->startReqTimer();
    Pass(19900);
    EXPECT_EQ(Requests(), before) << "not every frame, and not before 20 s";
    Pass(100);
    ASSERT_TRUE(RunUntil([&] { return Requests() == before + 1; }));
  }
}

TEST_F(MarqueeWorldTest, ANotificationReplacesTheServersNoticesAndKeepsTheConfiguredOnes) {
  AddConfigured("configured", 10000);
  Store()->m_vecMarqueeItem.push_back(std::make_unique<MarqueeData>());
  Store()->m_vecMarqueeItem.back()->strContent = "old server";

  // Unasked: the notification counts all the same.
  Push(CBehaviorMarquee::kNotifyMsgId, *Notification({{"first", 10000}, {"second", 10002}}));
  ASSERT_TRUE(RunUntil([&] { return Heard() == 1; }));
  EXPECT_EQ(Notices(), (std::vector<std::string>{"configured@10000c", "first@10000", "second@10002"}));

  // None at all: the server's notices go, the configured one stays, the panels are told.
  Push(CBehaviorMarquee::kNotifyMsgId, *Notification({}));
  ASSERT_TRUE(RunUntil([&] { return Heard() == 2; }));
  EXPECT_EQ(Notices(), std::vector<std::string>{"configured@10000c"});

  // The longest text the notification carries: its room less the closing zero.
  auto full = Notification({{std::string(1023, 'x'), 10004}});
  Push(CBehaviorMarquee::kNotifyMsgId, *full);
  ASSERT_TRUE(RunUntil([&] { return Heard() == 3; }));
  ASSERT_EQ(Store()->m_vecMarqueeItem.size(), 2u);
  EXPECT_EQ(Store()->m_vecMarqueeItem[1]->strContent, std::string(1023, 'x'));
}

TEST_F(MarqueeWorldTest, ANotificationThatDoesNotDecodeChangesNothing) {
  Push(CBehaviorMarquee::kNotifyMsgId, *Notification({{"kept", 10000}}));
  ASSERT_TRUE(RunUntil([&] { return Heard() == 1; }));
  // Seventeen texts: one more than the notification holds.
  PushRaw(CBehaviorMarquee::kNotifyMsgId, std::string("\x00\x04\x00\x11", 4));
  // A valid one after it shows the bad one has been taken and dropped.
  Push(CBehaviorMarquee::kNotifyMsgId, *Notification({{"later", 10001}}));
  ASSERT_TRUE(RunUntil([&] { return Heard() >= 2; }));
  Frames(20);
  EXPECT_EQ(Heard(), 2u) << "no event for the notification that did not decode";
  EXPECT_EQ(Notices(), std::vector<std::string>{"later@10001"});
}

TEST_F(MarqueeWorldTest, TheLobbysPanelReadsTheServersNoticesThroughTheRotation) {
  AddConfigured("table only", 10002);
  Push(CBehaviorMarquee::kNotifyMsgId, *Notification({{"welcome", 10000}, {"table", 10002}}));
  ASSERT_TRUE(RunUntil([&] { return Heard() == 1; }));
  int32_t index = 0;
  EXPECT_EQ(Store()->getMarqueeStringByIdx(10000, index), "welcome");
  EXPECT_EQ(Store()->getMarqueeStringByIdx(10000, index), "welcome") << "the only notice of the lobby comes again";
  index = 0;
  EXPECT_EQ(Store()->getMarqueeStringByIdx(10002, index), "table only");
  EXPECT_EQ(Store()->getMarqueeStringByIdx(10002, index), "table");
}

}  // namespace
