// Per-view-seat user data of the table; it holds one reserved state byte so far.
#pragma once

#include <cstdint>

class LMViewSeatUserData {
public:
  LMViewSeatUserData() = default;
  virtual ~LMViewSeatUserData();
  LMViewSeatUserData(const LMViewSeatUserData&) = default;
  LMViewSeatUserData& operator=(const LMViewSeatUserData&) = default;

  uint8_t m_ucState = 0;
};
