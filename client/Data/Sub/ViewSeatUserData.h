// Per-view-seat user data of the table; it holds one state byte so far: whether the local user
// only watches the table from a view seat.
#pragma once

#include <cstdint>

class LMViewSeatUserData {
public:
  LMViewSeatUserData() = default;
  virtual ~LMViewSeatUserData();
  LMViewSeatUserData(const LMViewSeatUserData&) = default;
  LMViewSeatUserData& operator=(const LMViewSeatUserData&) = default;

  uint8_t m_bWatching = 0;
};
