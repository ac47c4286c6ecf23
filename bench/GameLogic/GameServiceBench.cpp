// The game service's table-message roads: a table message sent through the facade to the SDK
// (packed into its 1040-byte buffer), and a received one through the message channel to both
// of its targets, the game logic's window/server handler and a local-bus subscriber. Neither
// road may allocate on the heap.
#include <benchmark/benchmark.h>

#include <string>

#include "GameLogic/NOVA/LMNOVAMsgChannel.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/RecordingService.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/LMEventHandler.h"
#include "framework/Event/LMEventManager.h"
#include "gen/GameLogic/GameSvrMsgParaKRLTlv/GameSvrMsgParaKRLTlv.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Log/LMLoggerService.h"
#include "support/AllocCounter.h"

namespace {

// Debug records (each send and delivery writes one) are off, as at the released log level:
// what the logger keeps of a record is its own cost, not the road's.
void QuietLogger() { NOVA::LMLoggerService::GetInstance()->SetLevels(NOVA::LOG_EVENT, NOVA::LOG_EVENT); }

// Takes the game data and counts it, without the recording stand-in's notes.
class CountingService : public novatest::RecordingService {
public:
  int SendGameData(int length, const char*) override {
    bytes += length;
    return 0;
  }
  int64_t bytes = 0;
};

void BM_SendGameMsg(benchmark::State& state) {
  QuietLogger();
  CountingService sdk;
  NovaGameService facade(&sdk);
  GameSvr::TableMsgGiveCmd give{};
  give.nCardNum = 5;
  for (int i = 0; i < 5; ++i) give.acCards[i] = static_cast<char>(0x13 + i);
  give.iGiveTimeMs = 1500;
  facade.SendGameMsg(4, reinterpret_cast<const char*>(&give), sizeof give);
  size_t allocations = 0;
  for (auto _ : state) {
    lmtest::AllocCounter count;
    const int rc = facade.SendGameMsg(4, reinterpret_cast<const char*>(&give), sizeof give);
    benchmark::DoNotOptimize(rc);
    allocations += count.allocations();
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(sdk.bytes);
  state.counters["allocs_per_call"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  if (allocations != 0) state.SkipWithError("sending allocated");
}
BENCHMARK(BM_SendGameMsg);

class Logic : public LMFramework::LMEventHandler {
public:
  Logic() : LMFramework::LMEventHandler(true) {
    setName("lm_GameLogic");
    reRegister();
  }
  bool EventProc(int, int, LMFramework::LMEventParam*, LMFramework::LMEventHandle) override {
    ++count;
    return true;
  }
  int64_t count = 0;
};

class Subscriber : public IEventHandler {
public:
  Subscriber() { subscribeEvent(4, this, &Subscriber::onGive); }
  void onGive(int, LMFramework::LMEventParam*) { ++count; }
  int64_t count = 0;
};

void BM_ChannelToBothTargets(benchmark::State& state) {
  QuietLogger();
  LMFramework::LMEventManager manager;
  Logic logic;
  Subscriber local;
  LMNOVAFacade::LMNOVAMsgChannel channel;
  // A give message as the game server sends it.
  GameSvr::TableMsg msg;
  msg.iMsgType = 4;
  msg.stBody.construct(4);
  msg.stBody.stGive.nCardNum = 2;
  static char bytes[GameSvr::TableMsg::kMaxPackedSize];
  uint32_t used = 0;
  if (msg.pack(bytes, sizeof bytes, &used, 0) != 0) return state.SkipWithError("sample did not pack");
  // The first delivery builds the channel's name table and the buses' first records.
  channel.OnGameMsg(static_cast<int32_t>(used), bytes, 1);
  size_t allocations = 0;
  for (auto _ : state) {
    lmtest::AllocCounter count;
    channel.OnGameMsg(static_cast<int32_t>(used), bytes, 1);
    allocations += count.allocations();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["allocs_per_call"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  if (logic.count != local.count || logic.count != static_cast<int64_t>(state.iterations()) + 1) {
    state.SkipWithError("a target missed a message");
  } else if (allocations != 0) {
    state.SkipWithError("the channel allocated");
  }
}
BENCHMARK(BM_ChannelToBothTargets);

}  // namespace
