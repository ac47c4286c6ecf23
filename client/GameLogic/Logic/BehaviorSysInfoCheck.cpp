// The system-version name.
#include "GameLogic/Logic/BehaviorSysInfoCheck.h"

#include "sdk/Log/LMLog.h"

namespace NLogic {

namespace {

// This platform has no version service of the kind the names describe.
bool PlatformVersion(OsVersionInfo*) { return false; }

// Holds the provider in a function-local static, shared by all instances and ready at its first
// use.
CBehaviorSysInfoCheck::VersionSource& Source() {
  static CBehaviorSysInfoCheck::VersionSource s_source = PlatformVersion;
  return s_source;
}

// The minor number counts only when the majors are equal: 10.0 is at least 6.3.
bool AtLeast(const OsVersionInfo& v, int major, int minor) {
  return v.nMajor > major || (v.nMajor == major && v.nMinor >= minor);
}

}  // namespace

void CBehaviorSysInfoCheck::setVersionSource(VersionSource source) {
  // An empty function is swapped for the platform's, so the stored provider stays callable.
  Source() = source ? std::move(source) : VersionSource(PlatformVersion);
}

std::string CBehaviorSysInfoCheck::NameOfVersion(const OsVersionInfo* info) {
  if (info == nullptr) return std::string();
  const OsVersionInfo& v = *info;
  // Each test covers its version up to, but not including, the next one: 5.2 is still WinXP, and
  // 6.1 falls through to Win7. The last step is open, so 11.0 also gives Win10.
  if (AtLeast(v, 5, 1) && !AtLeast(v, 6, 0)) return "WinXP";
  if (AtLeast(v, 6, 0) && !AtLeast(v, 6, 1)) return "WinVista";
  if (AtLeast(v, 6, 1) && !AtLeast(v, 6, 2)) return "Win7";
  if (AtLeast(v, 6, 2) && !AtLeast(v, 6, 3)) return "Win8";
  if (AtLeast(v, 6, 3) && !AtLeast(v, 10, 0)) return "Win8.1";
  if (AtLeast(v, 10, 0)) return "Win10";
  if (!v.bWorkstation) return "WinServer";
  return std::string();
}

std::string CBehaviorSysInfoCheck::GetOSVersion() {
  OsVersionInfo info;
  const bool known = Source() && Source()(&info);
  // When the provider answers false, its record is ignored and the name is empty.
  const std::string name = NameOfVersion(known ? &info : nullptr);
  LM_LOG(NOVA::LOG_INFO, "GAME", "CBehaviorSysInfoCheck::GetOSVersion strOS=%s", name.c_str());
  return name;
}

}  // namespace NLogic
