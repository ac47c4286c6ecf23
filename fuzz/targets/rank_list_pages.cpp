// Fuzz target: rank-server reply bytes (message 16013) unpacked by the codec and merged into
// each of the three paged rank lists, once replacing and once keeping a capped window. No
// reply adds more than 60 entries, every entry sits under its own view index, the window's
// bounds are its smallest and largest keys, and range reads stay consistent.
#include <cstdint>
#include <map>
#include <memory>

#include "FuzzTarget.h"
#include "GameLogic/Logic/RankListDataManager.h"
#include "gen/GameLogic/MRNewKRLRank/VEXELRankPara.h"

namespace {

void CheckWindow(const NLogic::ListViewDataManagerBase& list) {
  std::map<int32_t, ListViewDataBase*> rows;
  if (list.getItemCount() == 0) {
    if (list.getMinViewIndex() != INT32_MAX || list.getMaxViewIndex() != INT32_MIN) __builtin_trap();
    return;
  }
  const int32_t first = list.getMinViewIndex();
  const int32_t last = list.getMaxViewIndex();
  if (first > last) __builtin_trap();
  if (list.getItemData(first) == nullptr || list.getItemData(last) == nullptr) __builtin_trap();
  if (list.getItemData(first)->nViewIndex != first || list.getItemData(last)->nViewIndex != last) __builtin_trap();
  if (list.getItemsInRange(first, 8, rows)) {
    for (const auto& [key, entry] : rows) {
      if (entry == nullptr || entry->nViewIndex != key) __builtin_trap();
    }
  } else if (!rows.empty()) {
    __builtin_trap();
  }
}

}  // namespace

LM_FUZZ_TARGET(rank_list_pages) {
  if (size > 48000) return 0;
  auto page = std::make_unique<MRNewKRLRank::CResponseFetchRankInfo>();
  // The 2-byte length first, then the body, as the message channel hands it over.
  std::unique_ptr<char[]> bytes(new char[size + 2]);
  bytes[0] = bytes[1] = 0;
  for (size_t i = 0; i < size; ++i) bytes[i + 2] = static_cast<char>(data[i]);
  (void)page->Unpack(bytes.get(), static_cast<int16_t>(size + 2 > 32767 ? 32767 : size + 2));

  NLogic::ListViewDataManagerBase* lists[] = {NLogic::CompetitiveScoreRankDataMgr::getInstance(),
                                              NLogic::CompetitiveScoreGlobeRankDataMgr::getInstance(),
                                              NLogic::WinRoundRankDataMgr::getInstance()};
  for (NLogic::ListViewDataManagerBase* list : lists) {
    list->resetData();
    list->setListParam(30, 1, false, 100);
    list->rspData(0, *page);
    if (list->getItemCount() > 60) __builtin_trap();
    CheckWindow(*list);
    // Keeping with a small cap: the same reply twice settles at one above the cap or less.
    list->setListParam(30, 1, true, 10);
    list->rspData(0, *page);
    list->rspData(0, *page);
    if (list->getItemCount() > 60) __builtin_trap();
    CheckWindow(*list);
    list->resetData();
  }
  return 0;
}
