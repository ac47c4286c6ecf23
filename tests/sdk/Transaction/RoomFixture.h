// The room tests' world: a logged-in directory connection to a loopback directory peer, the
// game-server list pointing at a loopback game peer behind gateway gw:8000, the real room
// transactions in the provider (recording fakes for the rest), and key and common handlers
// that keep what they are told.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gen/sdk/AppQuickGameSvr/AppQuickGameMsgPara.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Network/NetFixture.h"
#include "peers/DirectoryAnswers.h"
#include "sdk/Transaction/GameSvrBytes.h"
#include "sdk/Transaction/GameSvrTransaction/EnterRoomByQuickTransaction.h"
#include "sdk/Transaction/GameSvrTransaction/EnterRoomDirectTransaction.h"
#include "sdk/Transaction/GameSvrTransaction/GamesvrActiveTransaction.h"
#include "sdk/Transaction/GameSvrTransaction/QuickEnterRoomResult.h"
#include "sdk/Transaction/GameSvrTransaction/QuickSvrTransaction.h"
#include "sdk/Transaction/TransactionManager.h"
#include "sdk/UnknowMsgPara.h"

namespace roomtest {

using gamebytes::Be16;
using gamebytes::Be32;

constexpr char kSessionKey[] = "roomsessionkey01";
constexpr int16_t kServerId = peers::RecommendAnswer::kServerId;
constexpr uint32_t kUin = 4242;

inline std::string Raw(const NOVA::CMsgPara* para) {
  const auto* raw = dynamic_cast<const NOVA::CUnknowMsgPara*>(para);
  return raw ? std::string(raw->GetData(), static_cast<size_t>(raw->GetLength())) : std::string();
}

// One end or result as the handler saw it, with the data store's table and seat at the call.
struct Reported {
  std::string what;
  int code = 0;
  std::string raw;
  bool hasRecord = false;
  NOVA::TQuickEnterRoomResult record;
  uint32_t sequence = 0;
  int32_t table = 0;
  int16_t seat = 0;
};

class KeyHandler : public NOVA::INovaKeyEventHandler {
public:
  void OnEnterRoomByQuickEnd(int code, NOVA::TQuickEnterRoomResult* result, NOVA::CMsgPara* para) override {
    Reported r = Note("Quick", code, para, 0);
    r.hasRecord = result != nullptr;
    if (result) r.record = *result;
    got.back() = r;
  }
  void OnEnterRoomDirectEnd(int code, NOVA::CMsgPara* para) override { Note("Direct", code, para, 0); }
  void OnSitDownResult(int result, NOVA::CMsgPara* para, uint32_t seq) override { Note("Sit", result, para, seq); }
  void OnReadyResult(int result, NOVA::CMsgPara* para, uint32_t seq) override { Note("Ready", result, para, seq); }
  void OnViewSeatResult(int result, NOVA::CMsgPara* para, uint32_t seq) override { Note("View", result, para, seq); }
  void OnStandUpResult(int result, NOVA::CMsgPara* para, uint32_t seq) override { Note("Stand", result, para, seq); }
  void OnGameSoMsg(int length, const char* data, int seat) override {
    Reported r;
    r.what = "Game";
    r.code = seat;
    r.raw.assign(data, static_cast<size_t>(length));
    got.push_back(r);
  }
  size_t Count(const std::string& what) const {
    size_t n = 0;
    for (const Reported& r : got) n += r.what == what ? 1 : 0;
    return n;
  }
  std::vector<Reported> got;

private:
  Reported Note(const char* what, int code, NOVA::CMsgPara* para, uint32_t sequence) {
    Reported r;
    r.what = what;
    r.code = code;
    r.raw = Raw(para);
    r.sequence = sequence;
    r.table = NOVA::CNovaDataMgr::GetInstance()->m_userInfo.nTableId;
    r.seat = NOVA::CNovaDataMgr::GetInstance()->m_userInfo.nSeatId;
    got.push_back(r);
    return r;
  }
};

class ComHandler : public NOVA::INovaComEventHandler {
public:
  void OnSvrReConnectStart(int svrKind) override { reconnectStarts.push_back(svrKind); }
  void OnQueryLockStatus(int result, NOVA::CMsgPara* para, uint32_t sequence) override {
    const auto* reply = dynamic_cast<const AppQuickGameSvr::CRspRecommandRoom*>(para);
    lockAnswers.push_back({result, reply ? reply->bIsLocked : -1, sequence});
  }
  struct LockAnswer {
    int result;
    int locked;
    uint32_t sequence;
  };
  std::vector<int> reconnectStarts;
  std::vector<LockAnswer> lockAnswers;
};

// The fakes, but the room transactions are the real ones.
class RoomTransactions : public sdktest::FakeTransactions {
public:
  using FakeTransactions::FakeTransactions;
  NOVA::IEnterRoomByQuickTransaction* EnterRoomByQuick() override {
    return NOVA::CEnterRoomByQuickTransaction::GetInstance();
  }
  NOVA::IEnterRoomDirectTransaction* EnterRoomDirect() override {
    return NOVA::CEnterRoomDirectTransaction::GetInstance();
  }
  NOVA::IGamesvrActiveTransaction* GamesvrActive() override { return NOVA::CGamesvrActiveTransaction::GetInstance(); }
  NOVA::IQuickSvrTransaction* QuickSvr() override { return NOVA::CQuickSvrTransaction::GetInstance(); }
};

// The directory's recommended-room reply, field by field.
using Recommend = peers::RecommendAnswer;
using peers::RecommendPara;

// Members are public so that the tables of cases can reach them.
class RoomFixture : public nettest::NetFixture {
public:
  using NetFixture::clock;
  using NetFixture::Data;
  using NetFixture::log;
  using NetFixture::Logged;
  using NetFixture::Net;
  using NetFixture::Pump;
  using NetFixture::PumpUntil;

  RoomFixture() {
    NOVA::SetTransactionProvider(&room);
    Data()->m_userInfo.strKey = kSessionKey;
    Data()->m_loginResult.nAccountType = 4;
    Data()->m_loginResult.dwUin = kUin;
    Data()->m_userInfo.nLoginStage = 3;
    Data()->m_userInfo.nRoomStatus = 1;
    Data()->m_svrConfig.strGameGatewayHost = "gw";
    Data()->m_svrConfig.wGameGatewayPort = 8000;
    WriteServerList("127.0.0.1", directory.Port(), "127.0.0.1", directory.Port(), refusedReport.Port());
    WriteGameSvrList(kServerId, {"127.0.0.1"}, game.Port());
    Net()->Init();
    Net()->GetSvrConnect(NOVA::SVR_KIND_HERON)->RefreshCipherKey();
    Net()->GetSvrConnect(NOVA::SVR_KIND_GAMESVR)->RefreshCipherKey();
    Manager()->SetKeyEventHandler(&key);
    Manager()->SetComEventHandler(&common);
    pumped = {&directory, &game};
  }
  // Points the game-server list at other hosts, all on one port, before anything was sent.
  void UseGameHosts(const std::vector<std::string>& hosts, uint16_t port) {
    WriteGameSvrList(kServerId, hosts, port);
    Net()->Init();
    Net()->GetSvrConnect(NOVA::SVR_KIND_HERON)->RefreshCipherKey();
    Net()->GetSvrConnect(NOVA::SVR_KIND_GAMESVR)->RefreshCipherKey();
  }
  ~RoomFixture() override {
    Manager()->SetKeyEventHandler(nullptr);
    Manager()->SetComEventHandler(nullptr);
    NOVA::SetTransactionProvider(&transactions);
  }

  NOVA::CTransactionManager* Manager() { return NOVA::CTransactionManager::GetInstance(); }
  NOVA::CEnterRoomByQuickTransaction* Quick() { return NOVA::CEnterRoomByQuickTransaction::GetInstance(); }
  NOVA::CEnterRoomDirectTransaction* Direct() { return NOVA::CEnterRoomDirectTransaction::GetInstance(); }
  NOVA::CGamesvrActiveTransaction* Seats() { return NOVA::CGamesvrActiveTransaction::GetInstance(); }

  void RecommendRoom(const Recommend& r) { directory.SetReply(6100, RecommendPara(r, nettest::kGameId)); }
  // A quick entry of scene 9 by scene search.
  int EnterQuick(int interval = -1, const std::string& transparent = "tp") {
    return Quick()->EnterRoomByQuick(9, 3, 1607320, 0, 0, nullptr, transparent.data(),
                                     static_cast<int>(transparent.size()), interval);
  }
  bool PumpUntilEnded(const char* what = "Quick") {
    return PumpUntil([&] { return key.Count(what) > 0; });
  }
  // Walks the entry into the room: recommendation, gateway login with the dialog id.
  void EnterRoom(uint32_t dialogId = 0x5678) {
    RecommendRoom(Recommend());
    peers::CGamePeer::LoginAnswer answer;
    answer.dialogId = dialogId;
    answer.tableId = 7;
    game.AnswerRoomEntry(answer);
    ASSERT_EQ(EnterQuick(), 0);
    ASSERT_TRUE(PumpUntilEnded());
    ASSERT_EQ(key.got.back().code, 0);
  }
  size_t DirectoryCount(uint16_t msgId) const { return directory.CountOf(msgId); }

  RoomTransactions room{&log};
  KeyHandler key;
  ComHandler common;
  peers::CDirectoryPeer directory{kSessionKey};
  peers::CGamePeer game{kSessionKey};
  peers::CRefusedPort refusedReport;
};

}  // namespace roomtest
