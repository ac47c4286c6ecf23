// Match requests through the game service and the real SDK to the loopback game and directory
// peers, and their answers back through the match plug-in and handler: room events to
// "lm_GameLogic" and lobby answers to the match-series behaviour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameLogic/NOVA/LarkMatches.h"
#include "GameLogic/NOVA/MatchFixture.h"
#include "GameLogic/NOVA/NovaMatchHandler.h"
#include "GameLogic/NOVA/NovaMatchRecords.h"
#include "gen/GameLogic/GameSvrMatchPara/GameSvrMatchPara.h"
#include "gen/GameLogic/MarloOlympicSvr/OlympicSvrMsgPara.h"
#include "peers/PackedPara.h"
#include "sdk/NOVAService/NOVAService.h"
#include "sdk/Transaction/RoomFixture.h"

namespace {

using namespace NovaMatch;

// The game service's SDK: plug-in messages go to the real SDK service, the session records are
// the SDK data store's; the rest is recorded.
class ForwardingService : public novatest::RecordingService {
public:
  // Sends the plug-in's message through the real SDK service, so the request travels to a loopback
  // peer and its answer comes back to the callback by the SDK's own path. The timeout, kind and
  // sequence pointer pass through unchanged.
  int SendPluginMsg(NOVA::CMsg* msg, NOVA::IBaseTransaction* callback, int kind, int timeout, uint32_t* seq) override {
    return NOVA::NOVAService::GetInstance()->SendPluginMsg(msg, callback, kind, timeout, seq);
  }
  int RegisterPluginNotifyMsgId(uint16_t id, NOVA::IBaseTransaction* handler) override {
    return NOVA::NOVAService::GetInstance()->RegisterPluginNotifyMsgId(id, handler);
  }
  // Both accessors hand out references into the SDK's shared data manager rather than copies, so
  // the game service and the SDK work on the same login and user records.
  NOVA::LoginResult& QueryLoginResult() override { return NOVA::CNovaDataMgr::GetInstance()->m_loginResult; }
  NOVA::UserInfo& GetUserInfo() override { return NOVA::CNovaDataMgr::GetInstance()->m_userInfo; }
};

// Keeps the service in a base class of its own. Bases are built in the order they are listed, so
// with this one before MatchFixture, forward exists by the time its address is passed on, and it
// is destroyed after MatchFixture.
struct ServiceHolder {
  ForwardingService forward;
};

class MatchLoopbackTest : public roomtest::RoomFixture, public ServiceHolder, public matchtest::MatchFixture {
protected:
  MatchLoopbackTest() : matchtest::MatchFixture(&forward) {}
  // Finds the earliest request with this id that the peer recorded, or null if there is none, so
  // tests assert on the pointer before reading through it.
  const peers::PeerPacket* Request(const peers::CPeerServer& peer, uint16_t msgId) const {
    for (const peers::PeerPacket& r : peer.Requests()) {
      if (r.msgId == msgId) return &r;
    }
    return nullptr;
  }
};

TEST_F(MatchLoopbackTest, EnrolmentAndPlayerStatusTravelThroughTheGameServer) {
  EnterRoom(0x5678);
  GameSvr::CResponseEnrollMatchRZPara answer;
  answer.shResult = 0;
  answer.nCurPlayerNum = 17;
  answer.nLeftPlayerNum = 13;
  answer.nMsgLen = 2;
  answer.szMsg[0] = 'o';
  answer.szMsg[1] = 'k';
  // The reply is in place before the request leaves, so the peer can answer as soon as 15830
  // arrives.
  game.SetReply(15830, peers::PackedPara(answer));
  ASSERT_EQ(0, facade->EnrollMatch());
  // One enrolment answer becomes two room events, the text and the sign-up counts. Waiting for a
  // single event could let the checks run before the second one is there.
  ASSERT_TRUE(PumpUntil([&] { return channel.events.size() >= 2; }));
  const peers::PeerPacket* sent = Request(game, 15830);
  ASSERT_NE(nullptr, sent);
  EXPECT_EQ(0, sent->flag1);
  EXPECT_EQ(2, sent->flag2);
  ASSERT_EQ((std::vector<int32_t>{SC_MATCH_ENROLL, SC_MATCH_SIGNUP_INFO}), channel.Cmds());
  const auto text = channel.events[0].As<EnrollTextRecord>();
  EXPECT_EQ("ok", std::string(text.szText, text.nTextLen));
  EXPECT_EQ(17, channel.events[1].As<SignUpRecord>().iCurPlayerNum);
  EXPECT_EQ(13, channel.events[1].As<SignUpRecord>().iLeftPlayerNum);

  // The player-status notification arrives without a request.
  channel.events.clear();
  auto notice = std::make_unique<GameSvr::CNotifyMatchPlayerStatusRZPara>();
  notice->iMatchSessionID = 606;
  notice->stRoundInfo.nPlayerRoundStatus = 3;
  notice->stRoundInfo.wRank = 5;
  // The push gets through because Init subscribes the plug-in to 15834, and this service passes
  // that subscription to the real SDK.
  game.Push(15834, peers::PackedPara(*notice));
  ASSERT_TRUE(PumpUntil([&] { return !channel.events.empty(); }));
  ASSERT_EQ((std::vector<int32_t>{SC_MATCH_MATCH_INFO}), channel.Cmds());
  EXPECT_EQ(606, channel.events[0].As<MatchInfoRecord>().iMatchSessionID);
  EXPECT_EQ(5, channel.events[0].As<MatchInfoRecord>().iRank);
  // Besides sending the room event, the handler keeps the session id from the notification.
  EXPECT_EQ(606, facade->getMatchHandler()->m_iMatchSessionID);
}

TEST_F(MatchLoopbackTest, TheMatchListTravelsThroughTheDirectoryServer) {
  auto answer = std::make_unique<MarloOlympicSvr::CRspFetchMatchList>();
  answer->nResultID = 0;
  directory.SetReply(16601, peers::PackedPara(*answer));
  ASSERT_EQ(0, facade->RequestFetchMatchList(4, 5));
  // Lobby answers go to the match-series behaviour and not to the channel, so the wait is on the
  // recorded calls.
  ASSERT_TRUE(PumpUntil([&] { return !calls.empty(); }));
  EXPECT_EQ((matchtest::Calls{"FetchMatchList(0,answer)"}), calls);
  const peers::PeerPacket* sent = Request(directory, 16601);
  ASSERT_NE(nullptr, sent);
  EXPECT_EQ(166, sent->flag2);
  EXPECT_EQ(0, sent->msgType);
}

}  // namespace
