// The paged rank list while the player scrolls: merging a 30-entry page into a full window of
// 101 entries (the cap of 100 drops one entry per insertion), and reading the visible rows of
// the window as a list view does on every frame.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

#include "GameLogic/Logic/RankListDataManager.h"
#include "gen/GameLogic/MRNewKRLRank/VEXELRankPara.h"

namespace {

using NLogic::CompetitiveScoreRankDataMgr;
using Page = MRNewKRLRank::CResponseFetchRankInfo;

std::unique_ptr<Page> BenchPage(int first, int count, int total) {
  auto page = std::make_unique<Page>();
  page->iM_iAllFriendsCount = total;
  page->iM_iMyRank = 1;
  page->iM_iRankingStart = first;
  page->iM_iRankingEnd = first + count - 1;
  page->iM_iNodeNum = count;
  for (int i = 0; i < count; ++i) {
    MRNewKRLRank::RankDetail& detail = page->astM_astRankInfo[i].stM_stRankDetail;
    detail.iM_iRankIndex = first + i;
    detail.dwM_uiUin = 100000u + static_cast<uint32_t>(first + i);
    detail.iM_iValue = 1000000 - first - i;
    detail.stM_stExData.set_szM_abNick("player", 6);
  }
  return page;
}

// Pages walk down a list of 100000 ranks, then start over, so every merge hits a full window.
void BM_MergePageIntoFullWindow(benchmark::State& state) {
  CompetitiveScoreRankDataMgr& list = *CompetitiveScoreRankDataMgr::getInstance();
  list.resetData();
  list.setListParam(30, 1, true, 100);
  constexpr int kTotal = 100000;
  for (int first = 1; first <= 120; first += 30) list.rspData(0, *BenchPage(first, 30, kTotal));
  std::vector<std::unique_ptr<Page>> pages;
  for (int first = 121; first + 30 <= kTotal && pages.size() < 256; first += 30) {
    pages.push_back(BenchPage(first, 30, kTotal));
  }
  size_t next = 0;
  for (auto _ : state) {
    list.rspData(0, *pages[next]);
    if (++next == pages.size()) {
      state.PauseTiming();
      list.resetData();
      for (int first = 1; first <= 120; first += 30) list.rspData(0, *BenchPage(first, 30, kTotal));
      next = 0;
      state.ResumeTiming();
    }
  }
  state.counters["window"] = static_cast<double>(list.getItemCount());
  list.resetData();
}
BENCHMARK(BM_MergePageIntoFullWindow);

// Ten visible rows read at every step while the view scrolls through the window.
void BM_RangeReadsWhileScrolling(benchmark::State& state) {
  CompetitiveScoreRankDataMgr& list = *CompetitiveScoreRankDataMgr::getInstance();
  list.resetData();
  list.setListParam(30, 1, true, 100);
  for (int first = 1; first <= 90; first += 30) list.rspData(0, *BenchPage(first, 30, 90));
  std::map<int32_t, ListViewDataBase*> rows;
  int32_t top = 0;
  for (auto _ : state) {
    rows.clear();
    benchmark::DoNotOptimize(list.getItemsInRange(top, 10, rows));
    top = top == 80 ? 0 : top + 1;
  }
  if (rows.size() != 10) state.SkipWithError("rows missing");
  list.resetData();
}
BENCHMARK(BM_RangeReadsWhileScrolling);

}  // namespace
