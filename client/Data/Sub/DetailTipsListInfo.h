// The detail tips of a shop goods entry, filled by the shop item before the tips box shows
// them: the item whose name titles the tips, its description and up to four item lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One item line of the tips: icon, name and the count shown after "x".
struct DetailTipsListLine {
  std::string strIcon;
  std::string strName;
  int32_t nCount = 0;
};

struct DetailTipsListInfo {
  static constexpr size_t kMaxLines = 4;

  int32_t nItemID = 0;
  std::string strDetail;
  // The members below are not read by the tips box; they keep their start values.
  std::string strText2;
  std::vector<DetailTipsListLine> vecLines;
  int32_t nValue1 = 0;
  std::string strText3;
  int32_t nValue2 = 0;
  int32_t nValue3 = 0;
  bool bFlag1 = false;
  int32_t nValue4 = 1;
  int32_t nValue5 = 1;
  int32_t nValue6 = 999;
  bool bFlag2 = true;
  bool bFlag3 = true;
  bool bFlag4 = true;
};
