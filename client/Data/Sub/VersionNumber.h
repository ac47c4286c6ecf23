// A dotted client version ("2.17.2") read into three numbers, and the order of two versions;
// the version-update guide keeps the version ranges it applies to this way.
#pragma once

#include <cstdint>
#include <string>

class VersionNumber {
public:
  VersionNumber() = default;
  // Stores the text and parses it.
  explicit VersionNumber(const std::string& text);

  // Re-reads the three numbers from strVersion: with at least three non-empty pieces between
  // the dots, the first three (base 10, as strtoul reads them into 32 bits); otherwise 0.0.0.
  void parse();

  // True when a is not newer than b; numbers compare numerically, major first.
  static bool versionLessOrEqual(const VersionNumber& a, const VersionNumber& b);

  uint32_t nMajor = 0;
  uint32_t nMinor = 0;
  uint32_t nPatch = 0;
  std::string strVersion;
};

// The name the configuration tables' readers use for it.
using TVersionNumber = VersionNumber;
