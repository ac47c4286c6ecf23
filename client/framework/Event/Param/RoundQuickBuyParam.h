// What the table asks the quick-buy panel to offer: the panel's layout by its index (only 0), the
// hint text (empty keeps the layout's) and the goods ids on offer in display order. Sent in the
// pParam of LM_EV_SHOW_ROUND_QUICK_BUY's base parameter; it lives only while the event is sent,
// so a receiver copies what it keeps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RoundQuickBuyParam {
  int32_t nLayoutIndex = 0;
  std::string strTips;
  std::vector<uint32_t> vecGoodsID;
};
