// The report panel's cheat report: the round it is about, the reason and one entry per
// reported player (nickname, account number, open id, account type, each in its own list).
// The field names are the report's query keys; entry i of every list belongs to player i.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/Event/Param/LMEventParam.h"

class LMCheatReportParam : public LMFramework::LMEventParam {
public:
  // A copy of every field; the copy owns its own lists.
  LMFramework::LMEventParam* Clone() const override;

  int32_t sceneid = 0;
  int32_t reason1 = -1;
  std::string roundid;
  // How many players are reported; each list holds that many entries.
  int32_t beportnum = 0;
  std::vector<std::string> zrnick;
  // Account numbers as the report's signed fields carry them (the request prints them
  // unsigned, as the accounts have them).
  std::vector<int32_t> zruin;
  std::vector<std::string> zropenid;
  std::vector<int32_t> zraccount;
};
