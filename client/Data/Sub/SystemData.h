// The operating system the client runs on, as the login found it.
#pragma once

#include <string>

class LMSystemData {
public:
  // The frame-filter utility leaves its filter nodes alone on this system.
  static constexpr const char* kOldSystemName = "WinXP";

  std::string m_strOSVersion;
};
