// The lobby's server queries against the loopback peers: scene online counts from the
// directory server's stuff 35, the lock status, and the game server's information, each
// refused before it is sent where it must be and passed on as the server answered.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gen/sdk/AppDir/AppDirStuffMsgPara.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Transaction/DirectoryLinkFixture.h"
#include "sdk/Transaction/GameSvrBytes.h"
#include "sdk/Transaction/GameSvrTransaction/GameSvrInfoTransaction.h"
#include "sdk/Transaction/GameSvrTransaction/QuickSvrTransaction.h"
#include "sdk/Transaction/OtherTransaction/SceneOnlineTransaction.h"
#include "sdk/Transaction/TransactionManager.h"
#include "sdk/UnknowMsgPara.h"
#include "support/LogCapture.h"

namespace {

using gamebytes::Be16;
using gamebytes::Be32;
using gamebytes::Para;

using NOVA::SceneOnlineList;

constexpr char kServerInfoQueriesSessionKey[] = "querysessionkey1";
// Written into the user info by the fixture and expected back as the second key of the stuff
// request, so the test proves where that key comes from.
constexpr uint32_t kServerInfoQueriesClientType = 32;

// Swaps three accessors of the fake provider for the real singletons. Code that reaches these
// transactions through the provider then runs the same instances the tests call directly, while
// every other accessor keeps its fake.
class QueryProvider : public sdktest::FakeTransactions {
public:
  using FakeTransactions::FakeTransactions;
  NOVA::ISceneOnlineTransaction* SceneOnline() override { return NOVA::CSceneOnlineTransaction::GetInstance(); }
  NOVA::IQuickSvrTransaction* QuickSvr() override { return NOVA::CQuickSvrTransaction::GetInstance(); }
  NOVA::IGameSvrInfoTransaction* GameSvrInfo() override { return NOVA::CGameSvrInfoTransaction::GetInstance(); }
};

// A copy of what one OnMainsvrInfo call brought. hasPara separates "no para" from "a para whose
// bytes are empty", which raw alone could not do.
struct Answer {
  int result = 0;
  bool hasPara = false;
  std::string raw;
  uint32_t sequence = 0;
};

// One object stands in for both handler interfaces and appends each report to a vector, so a test
// can wait for a vector to grow and then check values and sequence numbers side by side.
class Handlers : public NOVA::INovaComEventHandler, public NOVA::INovaKeyEventHandler {
public:
  void OnSceneOnline(const SceneOnlineList& list, uint32_t sequence) override {
    scenes.push_back(list);
    sceneSequences.push_back(sequence);
  }
  void OnMainsvrInfo(int result, NOVA::CMsgPara* para, uint32_t sequence) override {
    Answer a;
    a.result = result;
    a.hasPara = para != nullptr;
    // A null para, as a time-out brings, makes the cast yield null, so raw stays empty. A para of
    // another type also leaves raw empty, but with hasPara true.
    if (const auto* raw = dynamic_cast<const NOVA::CUnknowMsgPara*>(para)) {
      a.raw.assign(raw->GetData(), static_cast<size_t>(raw->GetLength()));
    }
    a.sequence = sequence;
    infos.push_back(a);
  }
  std::vector<SceneOnlineList> scenes;
  std::vector<uint32_t> sceneSequences;
  std::vector<Answer> infos;
};

// The directory's answer carrying the stuff as stored (uncompressed).
std::string PackedStuffAnswer(uint16_t stuffId, const std::string& data) {
  auto info = std::make_unique<AppDir::TStuffInfo>();
  info->stKey.wStuffID = stuffId;
  // Equal lengths go with a body that is not compressed. The copy below has no bound of its own,
  // so data must fit szBody.
  info->dwOrigLen = info->dwBodyLen = static_cast<uint32_t>(data.size());
  std::copy(data.begin(), data.end(), info->szBody);
  auto answer = std::make_unique<AppDir::CRspAppDirStuffPara>();
  answer->wStuffTLVNum = 1;
  answer->astStuffTLV[0].iTLVType = 10002;
  EXPECT_EQ(0, info->pack(answer->astStuffTLV[0].szTLVBuffer, 32768, &answer->astStuffTLV[0].dwTLVLen, 1));
  std::string bytes(8192, '\0');
  // Goes into Pack as the room available and comes back as the bytes written, which is what the
  // resize below relies on. Being 16 bits wide and signed, it could not describe a buffer above
  // 32767 bytes.
  int16_t length = static_cast<int16_t>(bytes.size());
  EXPECT_EQ(0, answer->Pack(&bytes[0], length));
  bytes.resize(static_cast<size_t>(length));
  return bytes;
}

class ServerInfoQueriesTest : public dirtest::DirectoryLinkFixture {
protected:
  // The base is built first, so its log already exists when the provider takes the address. The
  // body then installs the provider, the identity the requests are built from, and the same
  // handler object under both interfaces.
  ServerInfoQueriesTest() : DirectoryLinkFixture(kServerInfoQueriesSessionKey), provider(&log) {
    NOVA::SetTransactionProvider(&provider);
    Data()->m_loginResult.dwUin = 5150;
    Data()->m_userInfo.dwClientType = kServerInfoQueriesClientType;
    Manager()->SetComEventHandler(&handlers);
    Manager()->SetKeyEventHandler(&handlers);
    pumped = {&directory, &game};
  }
  // The handlers and the provider are members that die right after this body, so the singletons
  // must let go of them here. The provider goes back to the base's transactions, which outlive
  // this class's members.
  ~ServerInfoQueriesTest() override {
    Manager()->SetComEventHandler(nullptr);
    Manager()->SetKeyEventHandler(nullptr);
    NOVA::SetTransactionProvider(&transactions);
  }
  NOVA::CTransactionManager* Manager() { return NOVA::CTransactionManager::GetInstance(); }
  NOVA::CSceneOnlineTransaction* Scenes() { return NOVA::CSceneOnlineTransaction::GetInstance(); }
  // Gives something that should not happen the time to happen: twenty rounds with a 200
  // microsecond pause each, at least 4 ms in all. Tests call it before asserting that nothing
  // arrived.
  void Settle() {
    for (int i = 0; i < 20; ++i) {
      Pump();
      usleep(200);
    }
  }

  QueryProvider provider;
  Handlers handlers;
  peers::CGamePeer game{kServerInfoQueriesSessionKey};
};

TEST_F(ServerInfoQueriesTest, DirectoryQueriesAreRefusedBeforeTheLoginAndAZeroInterval) {
  lmtest::LogCapture capture;
  // A marker value: that it is still 77 at the end shows that none of the three refused calls
  // wrote a sequence number.
  uint32_t seq = 77;
  // Stage 2 is too early for both queries. They are refused by the same check, so they share one
  // code and the log line is counted twice.
  Data()->m_userInfo.nLoginStage = 2;
  EXPECT_EQ(123040010, Scenes()->ReqSceneOnline(-1, &seq));
  EXPECT_EQ(123040010, NOVA::CQuickSvrTransaction::GetInstance()->QueryLockStatus(&seq));
  EXPECT_EQ(2u, capture.count("SendMsg2Heron in error stage."));

  ConnectDirectory();
  // Connecting may already have left requests at the peer, so the test compares with this count
  // and not with zero.
  const size_t before = directory.Requests().size();
  // The link is up now, so the interval alone causes this refusal, and it has its own code. An
  // interval of -1 is accepted in the tests below.
  EXPECT_EQ(123070018, Scenes()->ReqSceneOnline(0, &seq));
  Settle();
  EXPECT_EQ(before, directory.Requests().size());
  EXPECT_EQ(77u, seq);
  EXPECT_EQ(1u, capture.count("ReqSceneOnline. unInterval=0"));
}

TEST_F(ServerInfoQueriesTest, SceneOnlineStuffBecomesTheListOfPairsRead) {
  ConnectDirectory();
  // Two pairs of big-endian 32-bit numbers, 16 bytes. The id 0x01000000 would turn into 1 if the
  // byte order were wrong, which a symmetric value would not show.
  const std::string two = Be32(9) + Be32(55) + Be32(0x01000000) + Be32(5);
  // The count is a signed 16-bit number and only an upper limit. With count 5 there are two whole
  // pairs and then 2 bytes, too few for a third pair of 8, so the list stops at two. 0xFFFF reads
  // as -1 and gives an empty list, not 65535 attempts.
  struct Case {
    const char* name;
    std::string data;
    SceneOnlineList expected;
  } const kCases[] = {
      {"empty", "", {}},
      {"count 2", Be16(2) + two, {{9, 55}, {0x01000000, 5}}},
      {"count 5, two pairs", Be16(5) + two + Be16(7), {{9, 55}, {0x01000000, 5}}},
      {"count -1", Be16(0xFFFF) + two, {}},
      {"count 0", Be16(0) + two, {}},
  };
  for (const Case& c : kCases) {
    lmtest::LogCapture capture;
    directory.SetReply(10401, PackedStuffAnswer(35, c.data));
    uint32_t seq = 0;
    ASSERT_EQ(0, Scenes()->ReqSceneOnline(-1, &seq)) << c.name;
    // Reports pile up over the cases, so each case waits for one more than before. The outer
    // vector is what grows, which is why a report with an empty list is noticed too.
    const size_t before = handlers.scenes.size();
    ASSERT_TRUE(PumpUntil([&] { return handlers.scenes.size() > before; })) << c.name;
    EXPECT_EQ(c.expected, handlers.scenes.back()) << c.name;
    EXPECT_EQ(seq, handlers.sceneSequences.back()) << c.name;
    EXPECT_EQ(1u, capture.count("OnRecvMsg bufferSize: " + std::to_string(c.data.size()) + ".")) << c.name;
    // Empty stuff logs a read error and still reports an empty list. A count larger than the data,
    // in contrast, logs no such error.
    EXPECT_EQ(c.data.empty() ? 1u : 0u, capture.count("OnRecvMsg nRet: 123020010.")) << c.name;
  }

  // The request: stuff 35 with the game id and client type as its keys.
  const peers::PeerPacket& sent = directory.Requests().back();
  ASSERT_EQ(10401, sent.msgId);
  EXPECT_EQ(104, sent.flag2);
  // Undoes two layers of packing: the para gives the request, and the request's first TLV buffer
  // gives the stuff info with the keys.
  auto request = std::make_unique<AppDir::CReqAppDirStuffPara>();
  ASSERT_EQ(0, request->Unpack(sent.para.data(), static_cast<int16_t>(sent.para.size())));
  auto key = std::make_unique<AppDir::TStuffInfo>();
  uint32_t used = 0;
  ASSERT_EQ(0, key->unpack(request->astStuffTLV[0].szTLVBuffer, request->astStuffTLV[0].dwTLVLen, &used, 1));
  EXPECT_EQ(35, key->stKey.wStuffID);
  ASSERT_EQ(2, key->stKey.wKeyNum);
  EXPECT_EQ(nettest::kGameId, key->stKey.adwKey[0]);
  EXPECT_EQ(kServerInfoQueriesClientType, key->stKey.adwKey[1]);
}

TEST_F(ServerInfoQueriesTest, TimeOutsAndOtherStuffReachNobody) {
  ConnectDirectory();
  uint32_t seq = 0;
  // No answer: the time-out is dropped.
  ASSERT_EQ(0, Scenes()->ReqSceneOnline(500, &seq));
  // The request must have reached the peer before the clock moves, or the time-out could come
  // before there was anything to answer.
  ASSERT_TRUE(PumpUntil([&] { return DirectoryCount(10401) == 1; }));
  clock.advance(500);
  Settle();
  // An answer with another stuff id is dropped too.
  directory.SetReply(10401, PackedStuffAnswer(36, Be16(1) + Be32(1) + Be32(2)));
  ASSERT_EQ(0, Scenes()->ReqSceneOnline(-1, &seq));
  ASSERT_TRUE(PumpUntil([&] { return DirectoryCount(10401) == 2; }));
  Settle();
  // The link answers in order, so the one report that comes is this last one.
  directory.SetReply(10401, PackedStuffAnswer(35, Be16(1) + Be32(3) + Be32(4)));
  ASSERT_EQ(0, Scenes()->ReqSceneOnline(-1, &seq));
  ASSERT_TRUE(PumpUntil([&] { return !handlers.scenes.empty(); }));
  Settle();
  // Three requests went out but only one report came. seq was overwritten by each request, so it
  // now names the last one, and the report must carry that number.
  ASSERT_EQ(1u, handlers.scenes.size());
  EXPECT_EQ((SceneOnlineList{{3, 4}}), handlers.scenes[0]);
  EXPECT_EQ(seq, handlers.sceneSequences[0]);
}

TEST_F(ServerInfoQueriesTest, GameServerInformationAsksForType2AndPassesTheReplyRaw) {
  Data()->m_loginResult.nDialogId = 0x4321;
  ASSERT_TRUE(ConnectGamePeer(game.Port()));
  NOVA::CGameSvrInfoTransaction* info = NOVA::CGameSvrInfoTransaction::GetInstance();

  // No answer: the time-out reaches the handler without a para.
  uint32_t seq = 0;
  ASSERT_EQ(0, info->ReqGameSvrInfo(1000, &seq));
  // Waits for the request to arrive first, so that moving the clock by exactly its 1000 leaves a
  // time-out as the only possible outcome.
  ASSERT_TRUE(PumpUntil([&] { return game.Requests().size() == 1; }));
  clock.advance(1000);
  ASSERT_TRUE(PumpUntil([&] { return handlers.infos.size() == 1; }));
  // Unlike the scene query, whose time-out is dropped, this one tells the handler, with the error
  // code and the sequence number of the request that got no answer.
  EXPECT_EQ(123060011, handlers.infos[0].result);
  EXPECT_FALSE(handlers.infos[0].hasPara);
  EXPECT_EQ(seq, handlers.infos[0].sequence);

  const peers::PeerPacket& sent = game.Requests()[0];
  EXPECT_EQ(15806, sent.msgId);
  EXPECT_EQ(0, sent.msgType);
  EXPECT_EQ(0, sent.flag1);
  EXPECT_EQ(2, sent.flag2);
  // The length counts its own two bytes: 2 + 2 = 4, so the para is 00 04 00 02.
  EXPECT_EQ(Be16(4) + Be16(2), sent.para);  // length 4, information type 2

  // Set only now, because the first request had to stay unanswered.
  game.SetReply(15806, Para("server facts"));
  ASSERT_EQ(0, info->ReqGameSvrInfo(-1, &seq));
  ASSERT_TRUE(PumpUntil([&] { return handlers.infos.size() == 2; }));
  EXPECT_EQ(0, handlers.infos[1].result);
  // The handler gets exactly the bytes the peer was told to send, with nothing decoded or
  // stripped.
  EXPECT_EQ(Para("server facts"), handlers.infos[1].raw);
  EXPECT_EQ(seq, handlers.infos[1].sequence);
}

}  // namespace
