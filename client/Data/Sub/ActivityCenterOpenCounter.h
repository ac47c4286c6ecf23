// The data store's count of activity-centre openings: the entry panel counts every opening and
// reports the first one, with the flag byte beside the count saying what kind of first opening
// it was (set: an opening that came with the login).
#pragma once

#include <cstdint>

struct LMActivityCenterOpenCounter {
  int32_t nOpenCount = 0;
  uint8_t cFirstOpenFlag = 0;

  // The one counter of the program.
  static LMActivityCenterOpenCounter& instance() {
    static LMActivityCenterOpenCounter counter;
    return counter;
  }
};
