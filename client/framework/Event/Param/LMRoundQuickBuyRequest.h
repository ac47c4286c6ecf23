// What the table asks the quick-buy shop to offer: a kind word (0), the shop's title and the
// item ids on offer. Sent in the pParam of LM_EV_SHOW_ROUND_QUICK_BUY's base parameter; it lives
// only while the event is sent, so a receiver copies what it keeps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace LMFramework {

struct LMRoundQuickBuyRequest {
  int32_t nKind = 0;
  std::string strTitle;
  std::vector<uint32_t> vecItemID;
};

}  // namespace LMFramework
