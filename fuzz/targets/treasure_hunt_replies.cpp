// Fuzz target: any bytes as the treasure hunt's status page (16025) and purchase answer (16026).
// What decodes fills the panel's records within their room: no more than 32 items in the item
// text, a result text within its field, description texts within theirs.
#include <algorithm>
#include <cstdint>
#include <string>

#include "FuzzTarget.h"
#include "GameLogic/Logic/BehaviorXunBao.h"
#include "framework/Event/Param/LMEventParamXunBao.h"

LM_FUZZ_TARGET(treasure_hunt_replies) {
  if (size > 32767) return 0;
  const char* body = reinterpret_cast<const char*>(data);
  const auto length = static_cast<int16_t>(size);

  LMXunBaoPageData page;
  if (NLogic::CBehaviorXunBao::readPage(body, length, page)) {
    for (const std::string* text : {&page.strNormalGiftDesc, &page.strHighGiftDesc, &page.strTopGiftDesc}) {
      if (text->size() >= 64 || text->find('\0') != std::string::npos) __builtin_trap();
    }
  }

  LMXunBaoBuyData buy;
  if (NLogic::CBehaviorXunBao::readBuy(body, length, buy)) {
    if (buy.iItemNum < 0 || buy.iItemNum > LMXunBaoBuyData::kMaxItems) __builtin_trap();
    if (buy.nRetDescStrLen < 0 || buy.nRetDescStrLen > LMXunBaoBuyData::kMaxDescLen) __builtin_trap();
  }
  // Whatever the count claims, the text names at most the record's 32 items.
  const std::string items = NLogic::CBehaviorXunBao::itemText(buy);
  if (std::count(items.begin(), items.end(), '{') > LMXunBaoBuyData::kMaxItems) __builtin_trap();
  return 0;
}
