// The records in which the activity centre passes items around, and its two text helpers: the
// short text of a count and the cached conversion of the centre's fixed texts, which are kept in
// the GBK code page.
#pragma once

#include <cstdint>
#include <string>

// One gift: an item and a count. The activity lists set the id and the count; the host's
// getGiftInfoByID fills the four texts from the item configuration.
struct ActivityGiftInfo {
  int32_t nItemID = -1;  // -1: no such item
  int32_t nCount = 0;
  std::string strName;
  std::string strUnit;  // the unit word shown after a count
  std::string strIcon;  // file name of the item's icon
  std::string strDescription;
};

// The items won by one claim, draw or exchange; at most the first four are used. Handed to the
// activity-centre panel with AC_EV_SHOW_REWARD.
struct ActivityRewardList {
  static constexpr int kMaxRewards = 4;
  int32_t nCount = 0;
  ActivityGiftInfo arrRewards[kMaxRewards];
};

// A count as the centre shows it: below 10000 the plain number; above, at most three
// significant digits (cut, never rounded) and the unit: 万/亿 with chineseUnit, else w/e.
// The result is UTF-8.
std::string formatShortNumber(int64_t value, bool chineseUnit);

// The UTF-8 text of a fixed GBK literal; converted on the first request and kept, so a later
// request returns the same stored text.
const std::string& gbkToUtf8Cached(const char* literal);
// Number of literals converted so far.
size_t gbkToUtf8CachedCount();
