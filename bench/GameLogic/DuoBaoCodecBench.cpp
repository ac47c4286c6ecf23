// The treasure-draw replies the welfare panels read again and again: the draw list of a hundred
// draws (each with its winner) and a hundred counters, asked every refresh interval, and a full
// page of winners; unpack against a memcpy of the same bytes; a counting hook shows that no
// call allocates.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CodecBench.h"
#include "gen/GameLogic/MRDuoBaoSvrMsgPara/MRDuoBaoSvrMsgPara.h"
#include "support/AllocCounter.h"

namespace {

using namespace MRDuoBaoSvrMsgPara;

template <class Body>
std::string Packed(Body& body) {
  std::vector<char> buf(Body::kMaxPackedSize);
  uint32_t used = 0;
  if (body.pack(buf.data(), static_cast<uint32_t>(buf.size()), &used, 0) != 0) return std::string();
  return std::string(buf.data(), used);
}

void FillWinner(DuoBaoLuckyPlayer& w, uint32_t period, size_t head, size_t name) {
  w.dwCurPeriod = period;
  w.dwGameUin = 100000 + period;
  w.nHeadLen = static_cast<int16_t>(head);
  std::memset(w.szHead, 'h', head);
  w.nNameLen = static_cast<int16_t>(name);
  std::memset(w.szName, 'n', name);
  w.dwLuckyCode = 10000000 + period;
}

// A whole list as the first request of the panel gets it: a hundred draws with a short title,
// an icon name and their last winner, and the counters of each.
std::string ListReply() {
  auto rsp = std::make_unique<CRspFetchDuoBaoList>();
  rsp->iRefreshIntv = 8000;
  rsp->nSpecialNum = 100;
  rsp->nDynamicNum = 100;
  for (int i = 0; i < 100; ++i) {
    DuoBaoSpecial& d = rsp->astDuoBaoSpecial[i];
    d.iDuobaoID = i + 1;
    d.dwCurPeriod = 40;
    d.set_szTitle("A treasure draw title", 21);
    d.set_szIconUrl("duobao_icon_0001.png", 20);
    d.nDuoBaoState = 3;
    d.nLuckyPlayerNum = 1;
    FillWinner(d.stLuckyPlayer[0], 39, 60, 12);
    rsp->astDuoBaoSpecDyn[i].iDuobaoID = i + 1;
    rsp->astDuoBaoSpecDyn[i].dwBoughtNum = 500;
    rsp->astDuoBaoSpecDyn2[i].dwMyTodayBuyNum = 2;
  }
  return Packed(*rsp);
}

// The largest winners page: ten winners with full heads and names, full strings of its own.
std::string WinnersReply() {
  auto rsp = std::make_unique<CRspFetchLuckyPlayers>();
  rsp->nTransLen = rsp->nDescLen = 128;
  rsp->nLuckyPlayerNum = 10;
  for (int i = 0; i < 10; ++i) FillWinner(rsp->astLuckyPlayer[i], static_cast<uint32_t>(i + 1), 256, 64);
  return Packed(*rsp);
}

using codecbench::Report;

template <class Reply>
void UnpackLoop(benchmark::State& state, std::string (*make)()) {
  const std::string bytes = make();
  if (bytes.empty()) return state.SkipWithError("sample did not pack");
  auto reply = std::make_unique<Reply>();
  size_t allocations = 0;
  for (auto _ : state) {
    lmtest::AllocCounter count;
    uint32_t used = 0;
    const int rc = reply->unpack(bytes.data(), static_cast<uint32_t>(bytes.size()), &used, 0);
    benchmark::DoNotOptimize(rc);
    benchmark::ClobberMemory();
    allocations += count.allocations();
  }
  Report(state, bytes.size(), allocations);
}

void BM_DuoBaoUnpackList(benchmark::State& state) { UnpackLoop<CRspFetchDuoBaoList>(state, ListReply); }
void BM_DuoBaoUnpackWinners(benchmark::State& state) { UnpackLoop<CRspFetchLuckyPlayers>(state, WinnersReply); }

void BM_DuoBaoMemcpy(benchmark::State& state, std::string (*make)()) { codecbench::MemcpyLoop(state, make()); }

BENCHMARK(BM_DuoBaoUnpackList);
BENCHMARK_CAPTURE(BM_DuoBaoMemcpy, List, ListReply);
BENCHMARK(BM_DuoBaoUnpackWinners);
BENCHMARK_CAPTURE(BM_DuoBaoMemcpy, Winners, WinnersReply);

}  // namespace
