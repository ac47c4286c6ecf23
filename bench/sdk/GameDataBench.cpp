// Game data through the SDK and the loopback game peer: one table message's round trip (the
// play request out, the peer's reply and game-data notification back to the key handler),
// game-data notifications taken in per second, 100 to a frame, and a whole direct room
// entry (connect, gateway preamble, route booking, login) followed by a forced leave.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "peers/PeerServer.h"
#include "platform/ProgramDir.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/LMRunLoop.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Network/Socket/DNSCache.h"
#include "sdk/Network/Svr/NOVANetManager.h"
#include "sdk/Network/Svr/TcpSvrConnect.h"
#include "sdk/SdkContext.h"
#include "sdk/Transaction/GameSvrTransaction/EnterRoomDirectTransaction.h"
#include "sdk/Transaction/GameSvrTransaction/LeaveRoomTransaction.h"
#include "sdk/Transaction/GameSvrTransaction/SoMsgTransaction.h"
#include "sdk/Transaction/TransactionManager.h"

namespace {

constexpr char kKey[] = "gamesessionkey01";

// Packs v big-endian into two bytes: 68 becomes 00 44. Bits above the low 16 are dropped, so v
// must stay below 65536.
std::string Be16(size_t v) { return std::string{static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)}; }

// A table message of 60 bytes from seat 1, as a game-data notification's para.
std::string GameData() {
  // The explicit length 4 keeps the leading zero bytes; read as a C string, this literal would end
  // before its first byte. With the 60 't' bytes, data is 64 bytes long.
  const std::string data = std::string("\0\0\0\x01", 4) + std::string(60, 't');
  // Both lengths are big-endian. The outer one counts the whole para, itself included: 2 + 2 + 64
  // = 68, while the inner one counts data alone, 64.
  return Be16(data.size() + 4) + Be16(data.size()) + data;
}

class CountingHandler : public NOVA::INovaKeyEventHandler {
public:
  // Runs inside Pump on the benchmark's own thread, so plain counters are enough; the waiting
  // loops watch count to learn that a notification has come through.
  void OnGameSoMsg(int length, const char*, int) override {
    ++count;
    bytes += length;
  }
  int64_t count = 0;
  int64_t bytes = 0;
};

// One client and one peer driven from a single thread. The peer makes progress only through Step,
// so any wait for network traffic has to go through Pump.
struct Setup {
  Setup() : peer(kKey) {
    context.Start();
    NOVA::CDNSCache::GetInstance()->SetRunning(true);  // even a numeric host goes through it
    NOVA::CNovaDataMgr* data = NOVA::CNovaDataMgr::GetInstance();
    // The same kKey went to the peer's constructor, so both ends hold one key; it is stored before
    // RefreshCipherKey is called below.
    data->m_userInfo.strKey = kKey;
    data->m_loginResult.nAccountType = 4;
    data->m_loginResult.dwUin = 4242;
    // Connected outside a room, so no room transaction takes the new link over.
    data->m_userInfo.nRoomStatus = NOVA::ROOM_NOT_IN_ROOM;
    NOVA::CNOVANetManager::GetInstance()->Init();
    manager = NOVA::CTransactionManager::GetInstance();
    manager->SetKeyEventHandler(&handler);
    // Every notification the benchmarks push carries this id, 15815, and the key handler set above
    // is where they are counted.
    manager->RegisterNotifyMsgID(NOVA::CSoMsgTransaction::GetInstance(), 15815);
    game =
        static_cast<NOVA::CTcpSvrConnect*>(NOVA::CNOVANetManager::GetInstance()->GetSvrConnect(NOVA::SVR_KIND_GAMESVR));
    game->RefreshCipherKey();
    game->Connect("127.0.0.1", peer.Port(), 5000, 0);
    // The five bytes are 'p' and two CR LF pairs, without the literal's closing zero. They go out
    // only once the link is up: if Pump times out, && skips the send and ok stays false.
    ok = Pump([&] { return game->IsConnected(); }) && game->SendData("p\r\n\r\n", 5) == 0;
    data->m_userInfo.nRoomStatus = NOVA::ROOM_IN_ROOM;
  }
  ~Setup() {
    // The handler is a member of this object and is about to be destroyed, so it is taken out of
    // the transaction manager, which is reached through GetInstance and not owned here.
    manager->SetKeyEventHandler(nullptr);
    context.Stop();
  }
  // Frames until done() holds, for at most 5 s.
  template <class Done>
  bool Pump(Done done) {
    // A steady clock keeps the limit at 5 s even if the system time is changed meanwhile.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The condition is tested before any work, so one that already holds costs no frame. The loop
    // does not sleep between frames, which would otherwise add to the measured latency.
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      // The peer steps first so that the poll below can already find its answers, and again at the
      // end to take in what the client sent during this frame.
      peer.Step();
      NOVA::CNOVANetManager::GetInstance()->pollSockets();
      NOVA::CDNSCache::GetInstance()->DispatchResults();
      NOVA::LMRunLoop::GetInstance()->RunTimers();
      peer.Step();
    }
    return true;
  }

  // Members are built in this order and destroyed in reverse: the context is there before the peer
  // and the handler, and outlives both.
  NOVA::CSdkContext context;
  peers::CGamePeer peer;
  CountingHandler handler;
  NOVA::CTransactionManager* manager = nullptr;
  NOVA::CTcpSvrConnect* game = nullptr;
  bool ok = false;
};

void BM_TableMessageRoundTrip(benchmark::State& state) {
  Setup setup;
  if (!setup.ok) {
    state.SkipWithError("no connection to the game peer");
    return;
  }
  // The reply the peer gives under id 15813 is the two bytes 00 02.
  setup.peer.SetReply(15813, Be16(2));
  const std::string move(40, 'm');
  const std::string notification = GameData();
  NOVA::CSoMsgTransaction* transaction = NOVA::CSoMsgTransaction::GetInstance();
  for (auto _ : state) {
    // The peer's request list and the handler's count keep growing over the iterations, so each
    // one notes where both stand before it sends and then waits for them to rise.
    const size_t sent = setup.peer.Requests().size();
    const int64_t got = setup.handler.count;
    const int sentCode = transaction->SendGameMsg(static_cast<int>(move.size()), move.data());
    // A non-zero send code skips the wait, so a refused send fails at once and not after 5 s.
    if (sentCode != 0 || !setup.Pump([&] { return setup.peer.Requests().size() > sent; })) {
      state.SkipWithError(("the play request did not arrive: " + std::to_string(sentCode)).c_str());
      // SkipWithError does not leave a range-based loop by itself, so the break is needed here and
      // at the other failures.
      break;
    }
    // Pushed only after the play request has arrived, so the two directions are timed one after
    // the other and never overlap.
    setup.peer.Push(15815, notification);
    if (!setup.Pump([&] { return setup.handler.count > got; })) {
      state.SkipWithError("the notification did not arrive");
      break;
    }
  }
}
BENCHMARK(BM_TableMessageRoundTrip);

void BM_GameDataNotifications(benchmark::State& state) {
  Setup setup;
  if (!setup.ok) {
    state.SkipWithError("no connection to the game peer");
    return;
  }
  const std::string notification = GameData();
  for (auto _ : state) {
    const int64_t target = setup.handler.count + 100;
    for (int i = 0; i < 100; ++i) setup.peer.Push(15815, notification);
    // One frame may deliver many notifications at once, hence a comparison with the target and not
    // a wait for each.
    if (!setup.Pump([&] { return setup.handler.count >= target; })) {
      state.SkipWithError("notifications were lost");
      break;
    }
  }
  // Setup is new on each call and its count starts at 0, so this total is 100 for each completed
  // iteration.
  state.SetItemsProcessed(setup.handler.count);
}
BENCHMARK(BM_GameDataNotifications);

// Counts the ends of direct room entries.
class EntryHandler : public NOVA::INovaKeyEventHandler {
public:
  void OnEnterRoomDirectEnd(int code, NOVA::CMsgPara*) override {
    ++ends;
    last = code;
  }
  int64_t ends = 0;
  // Starts at a value other than 0, the code the entry loop takes as success.
  int last = -1;
};

void BM_DirectRoomEntry(benchmark::State& state) {
  // The game-server list names the peer; it is read from the program folder.
  char folder[] = "/tmp/lm_room_bench_XXXXXX";
  // mkdtemp writes the final name over the X characters, which is why folder is a writable array
  // and not a pointer to a literal.
  if (mkdtemp(folder) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  lm::SetProgramDir(folder);
  {
    // Setup lives in a block of its own, so its destructor has stopped the context before the
    // program folder is reset and deleted below.
    Setup setup;
    if (!setup.ok) {
      state.SkipWithError("no connection to the game peer");
    } else {
      // Written only now because it needs the peer's port. ServerID 12 is the server that
      // EnterRoomDirect asks for in the loop.
      const std::string list = "[AppInfo]\nServerNum=1\nport=" + std::to_string(setup.peer.Port()) +
                               ";\n[Server0]\nServerID=12\nLevelNum=1\nIPLevel0=127.0.0.1;\n";
      if (FILE* f = std::fopen((std::string(folder) + "/GameSvrList_account4.ini").c_str(), "wb")) {
        std::fwrite(list.data(), 1, list.size(), f);
        std::fclose(f);
      }
      // Setup ran Init before the list file existed; this second run comes after it was written.
      // The connection is then fetched anew, not through setup.game, and its key refreshed again.
      NOVA::CNOVANetManager::GetInstance()->Init();
      NOVA::CNOVANetManager::GetInstance()->GetSvrConnect(NOVA::SVR_KIND_GAMESVR)->RefreshCipherKey();
      EntryHandler entries;
      setup.manager->SetKeyEventHandler(&entries);
      setup.peer.AnswerRoomEntry(peers::CGamePeer::LoginAnswer());
      // Setup left the status at in-room; an entry has to start from outside.
      NOVA::CNovaDataMgr::GetInstance()->m_userInfo.nRoomStatus = NOVA::ROOM_NOT_IN_ROOM;
      NOVA::CEnterRoomDirectTransaction* direct = NOVA::CEnterRoomDirectTransaction::GetInstance();
      for (auto _ : state) {
        const int64_t ended = entries.ends;
        // Three things count as failure, tested in order: the call is refused, no end arrives
        // within 5 s, or the end carries a code other than 0.
        if (direct->EnterRoomDirect(12, 3, 1607320, 0, 0, nullptr, -1) != 0 ||
            !setup.Pump([&] { return entries.ends > ended; }) || entries.last != 0) {
          state.SkipWithError("the room entry failed");
          break;
        }
        // Leaving is part of the timed work and lets the next iteration enter again.
        NOVA::CLeaveRoomTransaction::GetInstance()->ForceLeaveRoom();
      }
      // entries goes out of scope before setup does, so the manager must not keep pointing to it.
      setup.manager->SetKeyEventHandler(&setup.handler);
    }
  }
  lm::SetProgramDir(std::string());
  // With an error code passed in, remove_all reports a failure there and does not throw.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_DirectRoomEntry);

}  // namespace
