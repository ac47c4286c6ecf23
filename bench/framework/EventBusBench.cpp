// Event delivery: the local event bus (CEventManager) and the window/server event manager
// (LMEventManager), send and post, and a post from another thread while the main thread
// dispatches; beside them a direct std::function call of the same handler, the yardstick of a
// synchronous delivery.
#include <benchmark/benchmark.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "framework/Event/Delegate.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/LMEventHandle.h"
#include "framework/Event/LMEventHandler.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMEventParam.h"

namespace {

using LMFramework::LMEventParam;

constexpr int kEvent = 100001;
// Ids a client subscribes besides the one timed, so the lookup is not of a lone id.
constexpr int kOtherEvents = 200;

class Subscriber {
public:
  __attribute__((noinline)) void OnEvent(int nEventID, LMEventParam* pParam) {
    m_nSum += nEventID + (pParam != nullptr ? pParam->m_nResultID : 0);
  }
  long sum() const { return m_nSum; }

private:
  long m_nSum = 0;
};

void PerCall(benchmark::State& state, int64_t calls) {
  state.SetItemsProcessed(calls);
  state.counters["per_call"] =
      benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_DirectFunctionCall(benchmark::State& state) {
  Subscriber subscriber;
  std::function<void(int, LMEventParam*)> call = [&subscriber](int id, LMEventParam* p) { subscriber.OnEvent(id, p); };
  benchmark::DoNotOptimize(call);
  LMEventParam param;
  for (auto _ : state) call(kEvent, &param);
  benchmark::DoNotOptimize(subscriber.sum());
  PerCall(state, state.iterations());
}
BENCHMARK(BM_DirectFunctionCall);

// A bus with the timed id's one subscriber and range(0) other subscribed ids.
std::unique_ptr<CEventManager> MakeBus(Subscriber& subscriber, int others) {
  auto bus = std::make_unique<CEventManager>();
  bus->RegisterEvent(kEvent, 1, new CDelegate<Subscriber>(&subscriber, &Subscriber::OnEvent));
  for (int i = 0; i < others; ++i) {
    bus->RegisterEvent(kEvent + 1 + i, 1, new CDelegate<Subscriber>(&subscriber, &Subscriber::OnEvent));
  }
  return bus;
}

// SendEvent to one subscriber; range(0): other ids subscribed.
void BM_LocalSend(benchmark::State& state) {
  Subscriber subscriber;
  auto bus = MakeBus(subscriber, static_cast<int>(state.range(0)));
  LMEventParam param;
  for (auto _ : state) bus->SendEvent(kEvent, &param);
  benchmark::DoNotOptimize(subscriber.sum());
  PerCall(state, state.iterations());
}
BENCHMARK(BM_LocalSend)->Arg(0)->Arg(kOtherEvents)->ArgNames({"otherIds"});

// PostEvent on an idle bus (delivered at once), and a post from inside a delivery: the
// subscriber of one event posts another, queued with a copy of its parameter and delivered
// right after (timed per posted event, the outer send included).
class Poster {
public:
  explicit Poster(CEventManager* bus) : m_pBus(bus) {}
  void OnEvent(int, LMEventParam* pParam) { m_pBus->PostEvent(kEvent, pParam); }

private:
  CEventManager* m_pBus;
};

void BM_LocalPost(benchmark::State& state) {
  const bool nested = state.range(0) != 0;
  Subscriber subscriber;
  auto bus = MakeBus(subscriber, kOtherEvents);
  Poster poster(bus.get());
  bus->RegisterEvent(kEvent - 1, 1, new CDelegate<Poster>(&poster, &Poster::OnEvent));
  LMEventParam param;
  for (auto _ : state) bus->PostEvent(nested ? kEvent - 1 : kEvent, &param);
  benchmark::DoNotOptimize(subscriber.sum());
  PerCall(state, state.iterations());
}
BENCHMARK(BM_LocalPost)->Arg(0)->Arg(1)->ArgNames({"fromDelivery"});

class Handler : public LMFramework::LMEventHandler {
public:
  bool EventProc(int nType, int nEventID, LMEventParam* pParam, LMFramework::LMEventHandle) override {
    m_subscriber.OnEvent(nEventID + nType, pParam);
    m_nDelivered.fetch_add(1, std::memory_order_relaxed);
    return true;
  }
  long delivered() const { return m_nDelivered.load(); }

private:
  Subscriber m_subscriber;
  std::atomic<long> m_nDelivered{0};
};

void BM_HandlerSend(benchmark::State& state) {
  LMFramework::LMEventManager manager;
  Handler handler;
  const LMFramework::LMEventHandle target = manager.RegisterHandler(&handler, "bench");
  LMEventParam param;
  for (auto _ : state) manager.SendEventToHandler(1, kEvent, &param, target, target);
  PerCall(state, state.iterations());
  manager.ForgetHandler(&handler);
}
BENCHMARK(BM_HandlerSend);

// Posts and the next frame's dispatch on the main thread, per event (batches of 64).
void BM_HandlerPostAndDispatch(benchmark::State& state) {
  LMFramework::LMEventManager manager;
  Handler handler;
  const LMFramework::LMEventHandle target = manager.RegisterHandler(&handler, "bench");
  LMEventParam param;
  constexpr int kBatch = 64;
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) manager.PostEventToHandler(1, kEvent, &param, target, target);
    manager.DispatchQueuedEvents();
  }
  PerCall(state, state.iterations() * kBatch);
  manager.ForgetHandler(&handler);
}
BENCHMARK(BM_HandlerPostAndDispatch);

// A worker posts (the timed thread) while the main thread dispatches; at the end every post
// must have been delivered once.
void BM_HandlerCrossThreadPost(benchmark::State& state) {
  LMFramework::LMEventManager manager;
  Handler handler;
  const LMFramework::LMEventHandle target = manager.RegisterHandler(&handler, "bench");
  std::atomic<bool> stop{false};
  std::thread mainLoop([&] {
    while (!stop.load(std::memory_order_acquire)) {
      if (!manager.DispatchQueuedEvents()) std::this_thread::yield();
    }
    manager.DispatchQueuedEvents();
  });
  LMEventParam param;
  for (auto _ : state) manager.PostEventToHandler(1, kEvent, &param, target, target);
  stop.store(true, std::memory_order_release);
  mainLoop.join();
  state.counters["undelivered"] = static_cast<double>(state.iterations() - handler.delivered());
  if (handler.delivered() != state.iterations()) state.SkipWithError("posts lost or doubled");
  PerCall(state, state.iterations());
  manager.ForgetHandler(&handler);
}
BENCHMARK(BM_HandlerCrossThreadPost);

}  // namespace
