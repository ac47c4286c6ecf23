// NLogic::CBehaviorSysInfoCheck: the name of the running system's version for the login, the
// configuration and the share panel. A small provider answers the version numbers and whether
// the system is a workstation; this platform's provider answers that it cannot tell, and the
// name is then empty.
#pragma once

#include <functional>
#include <string>

#include "framework/Logic/Behavior.h"

namespace NLogic {

// What the provider answers.
struct OsVersionInfo {
  int nMajor = 0;
  int nMinor = 0;
  bool bWorkstation = true;
};

class CBehaviorSysInfoCheck : public LMFramework::CBehavior {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorSysInfoCheck";
  // Fills the record and answers true, or answers false when the version cannot be had.
  using VersionSource = std::function<bool(OsVersionInfo*)>;

  // "WinXP", "WinVista", "Win7", "Win8", "Win8.1", "Win10", "WinServer" or "".
  std::string GetOSVersion();
  // The name of an answer (null: unavailable).
  static std::string NameOfVersion(const OsVersionInfo* info);

  // Replaces the provider (an empty one restores this platform's).
  static void setVersionSource(VersionSource source);
};

}  // namespace NLogic
