// Dotted version numbers: parsing and ordering.
#include "Data/Sub/VersionNumber.h"

#include <vector>

#include "framework/StringUtil.h"

// Splits a dotted text into three numbers and orders two versions by the first number that
// differs.
VersionNumber::VersionNumber(const std::string& text) : strVersion(text) { parse(); }

void VersionNumber::parse() {
  std::vector<std::string> pieces;
  StringUtil::split(strVersion, ".", pieces);
  if (pieces.size() < 3) {
    // A short text such as "2.17" clears all three, so no numbers of an earlier text remain.
    nMajor = nMinor = nPatch = 0;
    return;
  }
  nMajor = StringUtil::toUInt(pieces[0]);
  nMinor = StringUtil::toUInt(pieces[1]);
  nPatch = StringUtil::toUInt(pieces[2]);
}

bool VersionNumber::versionLessOrEqual(const VersionNumber& a, const VersionNumber& b) {
  if (a.nMajor != b.nMajor) return a.nMajor < b.nMajor;
  if (a.nMinor != b.nMinor) return a.nMinor < b.nMinor;
  return a.nPatch <= b.nPatch;
}
