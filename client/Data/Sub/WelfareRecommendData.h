// The welfare centre's recommendation area: up to eight items (a match, a draw or an exchange).
#pragma once

#include <cstdint>
#include <string>

struct WelfareShowItem {
  // 1 a match, 2 a treasure draw, 3 an exchange.
  int32_t dwShowType = 0;
  int32_t iParam1 = 0;
  int32_t iParam2 = 0;
  int32_t iParam3 = 0;
  std::string strJumpCmd;
  std::string strIconUrl;
  std::string strTitle;
  std::string strSubTitle;
};

class CWelfareRecommendData {
public:
  static constexpr int kMaxItems = 8;

  // A count above the eight slots counts as eight.
  void setRecommendInfo(int16_t count, const WelfareShowItem (&items)[kMaxItems]);
  const CWelfareRecommendData& getWefareRecommendInfo() const;
  // Null for an index outside the count.
  const WelfareShowItem* getRecommendItem(int index) const;

  int16_t nCount = 0;
  WelfareShowItem astItems[kMaxItems];
};
