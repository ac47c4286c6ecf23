// The report panel's cheat report: the round it is about, the reason and one entry per
// reported player (nickname, uin, open id, account type, each in its own list).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/Event/Param/LMEventParam.h"

class LMCheatReportParam : public LMFramework::LMEventParam {
public:
  // Copies every field.
  LMFramework::LMEventParam* Clone() const override;

  int32_t nSceneID = 0;
  int32_t nReason = -1;
  std::string strRoundID;
  int32_t nReportCount = 0;
  std::vector<std::string> vecNickname;
  std::vector<uint32_t> vecUin;
  std::vector<std::string> vecOpenID;
  std::vector<uint32_t> vecAccountType;
};
