// One statistics report, as the hundred callers of the statistics unit make it: the record
// built (identity, TLV block, texts) and packed into the message's bytes. Without texts, and
// with ten 64-byte texts.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "GameLogic/Logic/BehaviorStatistic.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/RecordingService.h"
#include "gen/sdk/AppStatus/AppStatusMsgPara.h"

namespace {

void BM_StatisticReport(benchmark::State& state) {
  novatest::RecordingService sdk;
  sdk.loginResult.dwUin = 10001;
  sdk.loginResult.nAccountType = 1;
  NovaGameService facade(&sdk);
  facade.setOpenId(std::string(32, 'o'));
  const std::vector<std::string> texts(static_cast<size_t>(state.range(0)), std::string(64, 't'));
  std::vector<char> bytes(AppStatus::CReportClientInfo::kMaxPackedSize + 2);
  int64_t packed = 0;
  for (auto _ : state) {
    auto report = std::make_unique<AppStatus::CReportClientInfo>();
    if (!NLogic::CBehaviorStatistic::buildReport(*report, 5, 101, texts, 1)) {
      state.SkipWithError("not built");
      break;
    }
    int16_t length = static_cast<int16_t>(bytes.size());
    if (report->Pack(bytes.data(), length) != 0) {
      state.SkipWithError("not packed");
      break;
    }
    packed += length;
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(packed);
}
BENCHMARK(BM_StatisticReport)->Arg(0)->Arg(10);

}  // namespace
