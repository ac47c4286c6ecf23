// The weekly welfare report.
#include "Data/Sub/WelfareWeeklyReportData.h"

// Searches the famous players in order for a uin; without a match both outputs keep the values the
// caller gave them.
bool CWelfareWeeklyReportData::findSpecPerson(uint32_t uin, int32_t& accountType, int32_t& clientType) const {
  if (nBigNamesNum == 0) return false;
  for (const WelfareSpecPerson& person : vecSpecPerson) {
    if (person.dwGameUin != uin) continue;
    accountType = person.iAccountType;
    clientType = person.iClientType;
    return true;
  }
  return false;
}
