// The bag panel's layout as its configuration table gives it: the tabs, what each lists, what
// an empty tab shows and where its button leads, and the tab that opens first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Data/Sub/ItemInfoConfig.h"

struct BagUIColumnData {
  std::string m_strName;
  int32_t m_BagType = E_INVALID_BAG;
  std::string m_strEmptyIcon;
  std::string m_strEmptyWords;
  std::string m_strEmptyButton;
  std::string m_strFakeUrl;
  int32_t m_GotoType = E_NULL_GOTO;
};

class BagUIDataManager {
public:
  static BagUIDataManager* getInstancePtr();

  std::vector<BagUIColumnData>& getColumnData() { return m_vecColumnData; }
  // The tab at that index; the default tab (type -1) past the end, negative indexes included.
  const BagUIColumnData& getDataByID(uint32_t index) const;
  int32_t getDefaultIndex() const { return m_nDefaultIndex; }

  BagUIColumnData m_defaultColumn;
  std::vector<BagUIColumnData> m_vecColumnData;
  int32_t m_nDefaultIndex = 0;
};
