// The quick room entry against the loopback directory and game peers: the way into a room
// through the gateway, and every way it can fail with what the peers received meanwhile.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "sdk/Transaction/GameSvrTransaction/SoMsgTransaction.h"
#include "sdk/Transaction/RoomFixture.h"

namespace {

using namespace roomtest;

uint16_t Get16(const std::string& s, size_t at) {
  return static_cast<uint16_t>((static_cast<uint8_t>(s[at]) << 8) | static_cast<uint8_t>(s[at + 1]));
}

// The extras' types of a room login request, read past its player record.
std::vector<uint16_t> LoginExtraTypes(const std::string& para) {
  size_t at = 2 + 4 + 2 + 4 + 4;
  at += 2 + Get16(para, at);                // nick name
  at += 1 + 1 + 2 + 2 + 8 + 2 + 2 + 4 + 4;  // spare .. client version
  for (int text = 0; text < 4; ++text) at += 2 + Get16(para, at);
  std::vector<uint16_t> types;
  const uint16_t count = Get16(para, at);
  at += 2;
  for (uint16_t i = 0; i < count && at + 4 <= para.size(); ++i) {
    types.push_back(Get16(para, at));
    at += 4 + Get16(para, at + 2);
  }
  return types;
}

class QuickEntryTest : public RoomFixture {};

TEST_F(QuickEntryTest, GoesThroughTheGatewayIntoTheRecommendedRoom) {
  Recommend recommend;
  recommend.transparent = "tp";
  recommend.ext = "extension";
  RecommendRoom(recommend);
  peers::CGamePeer::LoginAnswer answer;
  answer.dialogId = 0x5678;
  answer.tableId = 7;
  answer.values[0] = 81;
  answer.values[1] = 4;  // the room as the server names it
  answer.values[9] = 99;
  game.AnswerRoomEntry(answer);
  std::vector<NOVAPARA::NOVATLV> saved(30);
  std::vector<NOVAPARA::NOVATLV*> pointers;
  for (size_t i = 0; i < saved.size(); ++i) {
    saved[i].setValue(static_cast<uint16_t>(200 + i), "x", 1);
    pointers.push_back(&saved[i]);
  }
  ASSERT_EQ(Quick()->EnterRoomByQuick(9, 3, 1607320, 0, 30, pointers.data(), "tp", 2, -1), 0);
  EXPECT_EQ(Data()->m_userInfo.nRoomStatus, 3);
  ASSERT_TRUE(PumpUntilEnded());

  ASSERT_EQ(directory.Requests().size(), 1u);
  const peers::PeerPacket& ask = directory.Requests()[0];
  EXPECT_EQ(ask.msgId, 6100);
  EXPECT_EQ(ask.flag2, 61);
  // transparent bytes, then the search: version, type, app, game, 0..100 %, type 3, 12 bytes
  EXPECT_EQ(ask.para.substr(2, 3), std::string("\x02tp", 3));
  EXPECT_EQ(ask.para.substr(13, 25), Be32(1001) + Be16(1001) + std::string("\0d", 2) + Be32(3) + '\x0c' + Be32(9) +
                                         Be32(1001) + Be16(0) + Be16(0));

  ASSERT_EQ(game.Preambles().size(), 1u);
  EXPECT_EQ(game.Preambles()[0], "zpx_l7_forward\r\nHost: gamesvrid12.gw:8000\r\n\r\n");
  ASSERT_EQ(game.Requests().size(), 2u);
  EXPECT_EQ(game.Requests()[0].msgId, 7601);
  EXPECT_EQ(game.Requests()[0].msgType, 2);
  EXPECT_EQ(game.Requests()[0].para, gamebytes::Para(Be32(kUin) + Be32(0) + Be16(1) + Be16(4) + Be16(0) + Be16(12)));
  EXPECT_EQ(game.Requests()[1].msgId, 15801);
  const std::vector<uint16_t> types = LoginExtraTypes(game.Requests()[1].para);
  ASSERT_EQ(types.size(), 29u) << "three own extras and the first 26 saved ones";
  EXPECT_EQ(std::vector<uint16_t>(types.begin(), types.begin() + 4), (std::vector<uint16_t>{10012, 5, 7, 200}));
  EXPECT_EQ(types.back(), 225);

  ASSERT_EQ(key.got.size(), 1u);
  const Reported& end = key.got[0];
  EXPECT_EQ(end.code, 0);
  EXPECT_EQ(end.raw, peers::CGamePeer::LoginAnswerPara(answer));
  ASSERT_TRUE(end.hasRecord);
  EXPECT_EQ(end.record.dwSceneID, 9u);
  EXPECT_EQ(end.record.dwSearchSceneID, 9u);
  EXPECT_EQ(end.record.nSvrID, 12);
  EXPECT_EQ(end.record.nRoomID, 4) << "the login's room replaces the recommended one";
  EXPECT_EQ(end.record.nOnline, 55);
  EXPECT_EQ(std::string(end.record.szExtBuf, static_cast<size_t>(end.record.nExtBufLen)), "extension");
  EXPECT_EQ(std::string(end.record.szTransplatomBuffer, end.record.bTransplatomLength), "tp");
  EXPECT_EQ(end.record.adwLoginValues[3], 0x5678u) << "the fourth login value is the dialog id";
  EXPECT_EQ(end.record.dwLoginValue8, 81u);
  EXPECT_EQ(end.record.dwLoginValue10, 99u);
  EXPECT_EQ(Quick()->Snapshot().dwSceneID, 9u);

  EXPECT_EQ(Data()->m_userInfo.nRoomStatus, 4);
  EXPECT_EQ(Data()->m_userInfo.nTableId, 7);
  EXPECT_EQ(Data()->m_loginResult.nDialogId, 0x5678);
  EXPECT_EQ(Data()->m_enterRoom.nReqKind, 1607320 | 0x1000);
  EXPECT_EQ(room.monitor.reported.back().id, 30099);
  EXPECT_EQ(room.monitor.reported.back().result, 0);
  EXPECT_NE(std::find(log.calls.begin(), log.calls.end(), "StartHello()"), log.calls.end())
      << "the keep-alive starts with the room";

  ASSERT_EQ(NOVA::CSoMsgTransaction::GetInstance()->SendGameMsg(3, "abc"), 0);
  ASSERT_TRUE(PumpUntil([&] { return game.Requests().size() == 3; }));
  EXPECT_EQ(game.Requests()[2].dialogId, 0x5678) << "later requests carry the dialog id";
}

TEST_F(QuickEntryTest, NodeSearchTakesTheSearchedSceneFromTheEchoedReserveWord) {
  Recommend recommend;
  recommend.searchType = 5;
  recommend.searchScene = 300;  // the node
  recommend.reserver = 9;
  RecommendRoom(recommend);
  game.AnswerRoomEntry(peers::CGamePeer::LoginAnswer());
  ASSERT_EQ(Quick()->EnterRoomByQuick(300, 5, 1607320, 0, 0, nullptr, nullptr, 0, -1), 0);
  EXPECT_EQ(Data()->m_userInfo.dwSecondSceneId, 300u);
  ASSERT_TRUE(PumpUntilEnded());
  EXPECT_EQ(directory.Requests()[0].para.substr(3 + 20, 15), '\x0e' + Be32(300) + Be32(1001) + Be16(1001) + Be32(~0u));
  EXPECT_EQ(key.got[0].code, 0);
  EXPECT_EQ(key.got[0].record.dwNodeID, 300u);
  EXPECT_EQ(key.got[0].record.dwSearchSceneID, 9u);
}

TEST_F(QuickEntryTest, TheLockQueryAsksForSceneAllOnesAndHandsTheAnswerOn) {
  Recommend recommend;
  recommend.locked = 1;
  RecommendRoom(recommend);
  uint32_t sequence = 0;
  ASSERT_EQ(NOVA::CQuickSvrTransaction::GetInstance()->QueryLockStatus(&sequence), 0);
  ASSERT_TRUE(PumpUntil([&] { return !common.lockAnswers.empty(); }));
  EXPECT_EQ(common.lockAnswers[0].result, 0);
  EXPECT_EQ(common.lockAnswers[0].locked, 1);
  EXPECT_EQ(common.lockAnswers[0].sequence, sequence);
  const std::string& asked = directory.Requests()[0].para;
  EXPECT_EQ(asked[2], '\0') << "no transparent bytes";
  EXPECT_EQ(asked.substr(7, 16), Be32(0) + Be32(1001) + Be16(1001) + std::string("\0d", 2) + Be32(3))
      << "client type, app and game id, 0 to 100 %, search by scene";
  EXPECT_EQ(asked.substr(23, 5), '\x0c' + Be32(~0u)) << "the lock-only scene";
  EXPECT_TRUE(key.got.empty()) << "no room entry ran";
  EXPECT_EQ(Data()->m_userInfo.nRoomStatus, 1);
}

TEST_F(QuickEntryTest, ACancelledEntrysUnansweredRecommendationLeavesTheNextEntryAlone) {
  directory.ClearReply(6100);  // neither recommendation is answered
  ASSERT_EQ(EnterQuick(), 0);
  ASSERT_TRUE(PumpUntil([&] { return DirectoryCount(6100) == 1; }));
  clock.advance(4000);
  ASSERT_EQ(Quick()->CancelEnterRoom(123070040), 0);
  ASSERT_EQ(EnterQuick(), 0);
  ASSERT_TRUE(PumpUntil([&] { return DirectoryCount(6100) == 2; }));

  // The first request's time-out would have passed now: it belonged to the cancelled entry.
  clock.advance(4000);
  Pump();
  EXPECT_TRUE(key.got.empty());
  EXPECT_EQ(Data()->m_userInfo.nRoomStatus, 3) << "the second entry still waits for its room";

  clock.advance(4000);
  ASSERT_TRUE(PumpUntilEnded());
  EXPECT_EQ(key.got[0].code, 123060011) << "its own request's time-out ends it";
  Pump();
  EXPECT_EQ(key.got.size(), 1u);
}

// One way an entry fails: what the test does, the code it ends with (or that the call
// returns), and what the peers and the data store show afterwards.
struct FailureCase {
  const char* name;
  std::function<int(RoomFixture&)> run;
  int code;
  std::function<void(RoomFixture&)> check;
};

// Starts an entry and waits for its end; the end's code.
int EndOf(RoomFixture& t, int interval = -1) {
  if (t.EnterQuick(interval) != 0) return -1;
  if (!t.PumpUntilEnded()) return -2;
  return t.key.got.back().code;
}

peers::CGamePeer::LoginAnswer Refusal(int32_t result, bool lock) {
  peers::CGamePeer::LoginAnswer answer;
  answer.result = result;
  answer.lockExtra = lock;
  answer.lockType = 1;
  answer.lockSvrId = 12;
  answer.lockRoomId = 3;
  return answer;
}

const FailureCase kFailures[] = {
    {"IntervalZero", [](RoomFixture& t) { return t.EnterQuick(0); }, 123070018,
     [](RoomFixture& t) {
       EXPECT_TRUE(t.directory.Requests().empty());
       EXPECT_TRUE(t.key.got.empty());
     }},
    {"EntryWhileOneRuns",
     [](RoomFixture& t) {
       EXPECT_EQ(t.EnterQuick(), 0);
       return t.EnterQuick();
     },
     123070027,
     [](RoomFixture& t) {
       EXPECT_TRUE(t.PumpUntil([&] { return t.DirectoryCount(6100) == 1; }));
       EXPECT_EQ(t.Data()->m_userInfo.nRoomStatus, 3) << "the first entry goes on";
       EXPECT_TRUE(t.key.got.empty());
     }},
    {"SceneMismatch",
     [](RoomFixture& t) {
       Recommend r;
       r.scene = 10;
       t.RecommendRoom(r);
       return EndOf(t);
     },
     123070022,
     [](RoomFixture& t) {
       EXPECT_EQ(t.game.AcceptedCount(), 0u) << "no connect";
       EXPECT_EQ(t.key.got.back().record.dwSceneID, 10u);
       EXPECT_EQ(t.key.got.back().record.dwSearchSceneID, 9u);
     }},
    {"LockedRecommendation",
     [](RoomFixture& t) {
       Recommend r;
       r.locked = 1;
       r.lockType = 2;
       r.lockServer = 5;
       r.lockRoom = 6;
       t.RecommendRoom(r);
       return EndOf(t);
     },
     123070033,
     [](RoomFixture& t) {
       ASSERT_TRUE(t.PumpUntil([&] { return t.DirectoryCount(2053) == 1; }));
       const peers::PeerPacket& unlock = t.directory.Requests().back();
       EXPECT_EQ(unlock.flag2, 63);
       EXPECT_EQ(unlock.para,
                 gamebytes::Para(std::string(16, '\0') + Be32(kUin) + Be16(1001) + Be16(2) + Be16(5) + Be16(6)));
       EXPECT_EQ(t.game.AcceptedCount(), 0u);
       EXPECT_TRUE(t.key.got.back().record.bIsLocked);
     }},
    {"LoginRefusedWithLock",
     [](RoomFixture& t) {
       t.RecommendRoom(Recommend());
       t.game.AnswerRoomEntry(Refusal(10516, true));
       return EndOf(t);
     },
     123070033,
     [](RoomFixture& t) {
       const NOVA::TQuickEnterRoomResult& record = t.key.got.back().record;
       EXPECT_TRUE(record.bIsLocked);
       EXPECT_EQ(record.nLockType, 1);
       EXPECT_EQ(record.nLockSvrID, 12);
       EXPECT_EQ(record.nLockRoomID, 3);
       EXPECT_EQ(record.iResultID, 10516);
       EXPECT_TRUE(t.PumpUntil([&] { return t.DirectoryCount(2053) == 1; }));
     }},
    {"LoginRefusedWithoutLock",
     [](RoomFixture& t) {
       t.RecommendRoom(Recommend());
       t.game.AnswerRoomEntry(Refusal(10509, false));
       return EndOf(t);
     },
     123070024,
     [](RoomFixture& t) {
       EXPECT_FALSE(t.key.got.back().record.bIsLocked);
       EXPECT_EQ(t.DirectoryCount(2053), 0u);
     }},
    {"LoginAnswerEndsBeforeTheDialogId",
     [](RoomFixture& t) {
       t.RecommendRoom(Recommend());
       peers::CGamePeer::LoginAnswer cut;
       cut.dialogId = 0x5678;
       cut.cutAt = 2 + 4 + 2 + 4 + 2 + 4 + 4 + 4;
       t.game.AnswerRoomEntry(cut);
       return EndOf(t);
     },
     123070024, [](RoomFixture& t) { EXPECT_EQ(t.Data()->m_loginResult.nDialogId, -1); }},
    {"LoginTimeoutReconnectsAndLogsInAgain",
     [](RoomFixture& t) {
       t.RecommendRoom(Recommend());
       t.game.AnswerBookRoutes(0);
       if (t.EnterQuick() != 0) return -1;
       if (!t.PumpUntil([&] { return t.game.CountOf(15801) == 1; })) return -2;
       t.game.AnswerRoomEntry(peers::CGamePeer::LoginAnswer());
       t.clock.advance(8000);
       return t.PumpUntilEnded() ? t.key.got.back().code : -3;
     },
     0,
     [](RoomFixture& t) {
       EXPECT_EQ(t.game.AcceptedCount(), 2u);
       EXPECT_EQ(t.game.Preambles().size(), 2u);
       EXPECT_EQ(t.game.CountOf(15801), 2u);
       EXPECT_EQ(t.key.got.size(), 1u);
     }},
    {"EntryTimer",
     [](RoomFixture& t) {
       t.RecommendRoom(Recommend());
       t.game.AnswerBookRoutes(0);
       if (t.EnterQuick(5000) != 0) return -1;
       if (!t.PumpUntil([&] { return t.game.CountOf(15801) == 1; })) return -2;
       t.clock.advance(5000);
       return t.PumpUntilEnded() ? t.key.got.back().code : -3;
     },
     123070042,
     [](RoomFixture& t) {
       EXPECT_FALSE(t.key.got.back().hasRecord && t.key.got.back().record.dwSceneID != 0) << "no record";
       EXPECT_EQ(t.Data()->m_userInfo.nRoomStatus, 1);
       EXPECT_TRUE(t.PumpUntil([&] { return t.game.OpenClients() == 0; })) << "the game link is closed";
     }},
    {"AnyFailureWhileLockedBecomesTheLockCode",
     [](RoomFixture& t) {
       t.Data()->m_enterRoom.bLocked = 1;  // an earlier entry learnt of the lock
       t.Data()->m_enterRoom.LockedSvrId = 5;
       t.directory.ClearReply(6100);  // the recommendation never comes
       if (t.EnterQuick(3000) != 0) return -1;
       if (!t.PumpUntil([&] { return t.DirectoryCount(6100) == 1; })) return -2;
       t.clock.advance(3000);
       return t.PumpUntilEnded() ? t.key.got.back().code : -3;
     },
     123070033,
     [](RoomFixture& t) {
       ASSERT_TRUE(t.PumpUntil([&] { return t.DirectoryCount(2053) == 1; }));
       EXPECT_EQ(t.directory.Requests().back().para.substr(2 + 16 + 4 + 2 + 2, 2), Be16(5));
     }},
    {"CancelWhileIdle", [](RoomFixture& t) { return t.Quick()->CancelEnterRoom(123070040); }, 123070027,
     [](RoomFixture& t) { EXPECT_TRUE(t.key.got.empty()); }},
    {"NoTargetServer",
     [](RoomFixture& t) {
       Recommend r;
       r.server = -1;
       t.RecommendRoom(r);
       return EndOf(t);
     },
     123040014,
     [](RoomFixture& t) {
       const std::vector<std::string>& plain = t.room.monitor.plain;
       ASSERT_EQ(plain.size(), 2u);
       EXPECT_EQ(plain[0].rfind("ReportMonitor(8000,80002,", 0), 0u);
       EXPECT_EQ(plain[1].rfind("ReportMonitor(8000,80004,", 0), 0u);
     }},
    {"FirstAddressRefused",
     [](RoomFixture& t) {
       // The peer listens on 127.0.0.1 only, so the same port on 127.0.0.2 refuses.
       t.UseGameHosts({"127.0.0.2", "127.0.0.1"}, t.game.Port());
       t.RecommendRoom(Recommend());
       t.game.AnswerRoomEntry(peers::CGamePeer::LoginAnswer());
       return EndOf(t);
     },
     0,
     [](RoomFixture& t) {
       EXPECT_EQ(t.Data()->m_svrAddr.strGameSvrIp, "127.0.0.1");
       EXPECT_EQ(t.game.AcceptedCount(), 1u);
     }},
    {"BothAddressesRefused",
     [](RoomFixture& t) {
       t.UseGameHosts({"127.0.0.2", "127.0.0.3"}, t.refusedReport.Port());
       t.RecommendRoom(Recommend());
       return EndOf(t);
     },
     123040018,
     [](RoomFixture& t) {
       for (const auto& address : t.Data()->m_svrConfig.gameSvrs.at(kServerId).addresses) {
         EXPECT_EQ(address.tried, 0) << address.ip;
       }
       EXPECT_EQ(t.Data()->m_userInfo.nRoomStatus, 1);
     }},
    {"TransparentBytesBeyond128", [](RoomFixture& t) { return t.EnterQuick(-1, std::string(129, 't')); }, 123070025,
     [](RoomFixture& t) {
       for (int i = 0; i < 10; ++i) t.Pump();
       EXPECT_TRUE(t.directory.Requests().empty()) << "nothing sent";
       EXPECT_EQ(t.Data()->m_userInfo.nRoomStatus, 1);
     }},
};

class QuickEntryFailureTest : public RoomFixture, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(QuickEntryFailureTest, EndsWithItsCode) {
  const FailureCase& c = GetParam();
  EXPECT_EQ(c.run(*this), c.code);
  c.check(*this);
  if (c.code != 0 && !key.got.empty()) {
    EXPECT_EQ(Data()->m_userInfo.nRoomStatus, 1);
    EXPECT_EQ(Data()->m_enterRoom.nTLVCount, 0) << "the entry's data is forgotten";
  }
}

INSTANTIATE_TEST_SUITE_P(Table, QuickEntryFailureTest, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

}  // namespace
