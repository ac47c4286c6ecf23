// Reading a pushed hand-over text whose login list repeats one item many times over a server
// count at its cap: the work follows the text's size, not items times the server count.
#include <benchmark/benchmark.h>

#include <string>

#include "sdk/Data/NovaDataMgr.h"
#include "sdk/Transaction/Command/VireoConfigParser.h"

namespace {

std::string RepeatedItemsText(int items) {
  std::string text = "[Global]\nAppID=7\nLoginType=2";
  for (int i = 1; i < items; ++i) text += ",2";
  text +=
      "\n[SvrInfo_2]\nServerNum=32768\n"
      "[Server0_2]\nServerID=31\nLevelNum=1\nIPLevel0=g.test:9000\nIPLevel0DstLevel=0\n";
  return text;
}

void BM_GameSvrTextWithRepeatedItems(benchmark::State& state) {
  NOVA::CNovaDataMgr::GetInstance()->m_userInfo.wGameId = 7;
  const std::string text = RepeatedItemsText(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    NOVA::CVireoConfigParser::GetInstance()->ParseGameSvrConfig(text.data(), static_cast<int>(text.size()));
  }
  state.SetComplexityN(state.range(0));
  NOVA::CNovaDataMgr::DestroyInstance();
}
BENCHMARK(BM_GameSvrTextWithRepeatedItems)->RangeMultiplier(4)->Range(1, 1024)->Complexity();

}  // namespace
