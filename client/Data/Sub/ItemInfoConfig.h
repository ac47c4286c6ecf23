// The items table as the lobby reads it: one ItemInfo per configured item, looked up by id by
// the bag, the shops, mail, exchange, welfare and reward panels and the player's own items.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Item types that scripts name.
enum E_ITEM_TYPE {
  E_ITEM_EXP = 1,
  E_ITEM_ADDITION = 2,
  E_ITEM_SUPER = 3,
  E_ITEM_WIN = 4,
  E_ITEM_RECORD = 5,
  E_ITEM_TYPE_MATCH_TICKET = 6,
  E_ITEM_TYPE_EXCHANGE = 7,
  E_ITEM_TYPE_RED_ENVELOPE = 8,
  E_ITEM_TYPE_TREASURE_PACKAGE = 10,
  E_ITEM_TYPE_VIRTUAL_STAFF = 20,
  E_ITEM_TYPE_AVATAR = 28,
  E_ITEM_TYPE_LARK_BEAN = 29,
  E_ITEM_TYPE_DIAMOND = 30,
  E_ITEM_TYPE_HEART = 31,
  E_ITEM_TYPE_POWER = 32,
  E_ITEM_TYPE_BEAN = 33,
  E_ITEM_TYPE_SCENERY = 35,
  E_ITEM_TYPE_LIMITED_PACKAGE = 36,
};

// What a bag tab lists; an item names the tab it is listed under.
enum E_BAG_TYPE {
  E_INVALID_BAG = -1,
  E_ALL_BAG = 0,
  E_PROPERTY_BAG = 1,
  E_TICKET_BAG = 2,
  E_BAG_COUNT = 8,
};

// The view an item's button leads to.
enum E_GOTO_VIEW {
  E_NULL_GOTO = 0,
  E_DAILY_REWARD_GOTO = 1,
  E_ROLE_GOTO = 2,
  E_CAMPAION_GOTO = 3,
  E_DEFAULT_SHOP_GOTO = 4,
  E_PROPERTY_SHOP_GOTO = 5,
};

// One item: its configuration, and for a player's own copy its count and validity.
class ItemInfo {
public:
  ItemInfo() = default;
  virtual ~ItemInfo() = default;
  ItemInfo(const ItemInfo&) = default;
  ItemInfo& operator=(const ItemInfo&) = default;

  // A new copy; the caller owns it.
  ItemInfo* Clone() const { return new ItemInfo(*this); }

  int32_t m_nItemSeq = 0;
  uint32_t m_nID = 0;
  std::string m_sName;
  std::string m_sIconName;
  int32_t m_nType = 0;
  uint32_t m_nQuality = 0;
  uint32_t m_nValue = 0;
  uint32_t m_nEffect = 0;
  uint32_t m_nUpperLimit = 0;
  uint32_t m_nLevelLimit = 0;
  uint32_t m_nUseGet = 0;
  // The same column as text; for scenery items a picture file.
  std::string m_sUseGet;
  std::string m_sDescribe;
  uint32_t m_nTime = 0;
  int32_t m_nCount = 0;
  uint32_t m_nBuyTime = 0;
  uint32_t m_nStartTime = 0;
  uint32_t m_nValidTime = 0;
  int32_t m_nUseMode = 0;
  int32_t m_nItemOrder = 0;
  uint32_t m_nBagTab = E_ALL_BAG;
  uint32_t m_nGotoView = E_NULL_GOTO;
  uint32_t m_nGotoShowCondition = 0;
  std::string m_sQuantifier;
  int32_t m_nUnitType = 1;
  std::string m_sFakeUrl = "old";
  // Second in-app command; for scenery items the animation file, for head frames a picture.
  std::string m_sFakeUrl2;
  // A further text of the item table, kept for its readers.
  std::string m_sExtraText;
};

class LMItemInfoConfig {
public:
  // The one table, created on first use and kept until exit.
  static LMItemInfoConfig* getInstance();

  LMItemInfoConfig() = default;
  LMItemInfoConfig(const LMItemInfoConfig&) = delete;
  LMItemInfoConfig& operator=(const LMItemInfoConfig&) = delete;

  // The first item of that id; null when none. The item stays valid until the item table is
  // read again (program start or its download), which frees every item of the last read.
  ItemInfo* find(uint32_t id) const;
  // Texts of that item; "" for an unknown id.
  std::string getName(uint32_t id) const;
  std::string getIconName(uint32_t id) const;
  std::string getFakeUrl(uint32_t id) const;
  // The items of that type, in table order (owned by the table).
  std::vector<ItemInfo*> getItemInfosByType(int32_t type) const;

  // For the items-table parser: empty the table, then append one item per row.
  void clear() { m_vecItemInfo.clear(); }
  void addItemInfo(std::unique_ptr<ItemInfo> item);
  size_t size() const { return m_vecItemInfo.size(); }

private:
  std::vector<std::unique_ptr<ItemInfo>> m_vecItemInfo;
};
