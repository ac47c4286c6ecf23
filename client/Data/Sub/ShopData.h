// Everything the shops and the avatar (role) screens show: the goods of every shop type with
// their sale rules, the player's roles as the server reports them, the role being played, the
// daily spending limit, the shop's operations picture and tip, and the shop panel's state.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/DateTime.h"

// Sale tags of a goods entry.
enum ShopTagEnum {
  ShopTagEnum_NoTag = 0,
  ShopTagEnum_Promotion = 1,
  ShopTagEnum_DisCount = 2,
  ShopTagEnum_TimeLimit = 3,
  ShopTagEnum_AmountLimit = 4,
};

enum EShopType {
  E_INVALID_SHOP = -1,
  E_ALL_SHOP = 0,
  E_ROLE_SHOP = 1,
  E_BEAN_SHOP = 2,
  E_DIAMOND_SHOP = 3,
  E_POWER_SHOP = 4,
  E_PROP_ROUND_SHOP = 5,
  E_PROP_GAME_SHOP = 6,
  E_PROP_LEISURE_SHOP = 7,
  E_PROPERTY_SHOP = 8,
  E_ROUND_SHOP = 9,
  E_SHOP_COUNT = 15,
};

// How a role is held.
enum E_AVATAR_TYPE {
  E_AVATAR_TYPE_PERMANENT = 0,
  E_AVATAR_TYPE_BY_TIME = 1,
  E_AVATAR_TYPE_BY_COUNT = 2,
};

// One goods entry of a shop.
class GoodData {
public:
  static constexpr int kMaxSkillID = 8;

  GoodData() = default;
  virtual ~GoodData() = default;
  GoodData(const GoodData&) = default;
  GoodData& operator=(const GoodData&) = default;

  void reset();
  // By the server clock: -1 before the sale, 1 after it, 0 within it (both ends included).
  int getTimePeriod() const;
  // Whole seconds to the sale's start, or within it to its end; 0 after it.
  int64_t getLeftTimeInSecond() const;
  bool isOnSale() const;
  bool shouldShow() const;
  float getCurrentPrice() const;

  int32_t m_nGoodSeq = 0;
  uint32_t m_nGoodID = 0;
  int32_t m_nSeqNo = 0;
  std::string m_strFoodName;
  int32_t m_nSaleNum = 0;
  int32_t m_presentationNum = 0;
  std::vector<EShopType> m_vecOriginalShopType;
  int32_t m_curCfgShopType = E_INVALID_SHOP;
  int32_t m_nShowOrderIndex = 0;
  float m_fPrice = 0.0f;
  int32_t m_nMoneytype = 0;
  float m_fDiscountNum = 0.0f;
  std::string m_strPresentationGoods;
  int32_t m_nTag = ShopTagEnum_NoTag;
  std::string m_strTips;
  std::vector<std::string> m_skillDec;
  int32_t m_nPicture = 0;
  bool m_bShowTextfield = false;
  int32_t m_nMaxNum = 0;
  int32_t m_nMinNum = 0;
  std::string m_strQuantifier;
  DateTime m_dtStartTime;
  DateTime m_dtEndTime;
  float m_fLimitPrice = 0.0f;
  bool m_bShowOriginPriceDuringNonLimit = false;
  int32_t m_nCountLimitReqId = 0;
  bool m_bShowOnSaleButton = false;
  std::string m_strFakeUrl;
  int32_t m_nLastCountOfLimit = 0;
  int32_t m_nSkillIDCount = 0;
  int32_t m_arrSkillID[kMaxSkillID] = {};
  bool m_bHasBuy = false;
  int32_t m_nCurrentLevel = 1;
  int32_t m_nExperience = 0;
  bool m_bUse = false;
};

// The server's record of one role the player holds.
struct RoleSvrData {
  static constexpr int kMaxSkillID = 8;

  int32_t m_nAvatarID = 0;
  int32_t m_nAvatarSeqNo = 0;
  int32_t m_nCurrentLevel = 0;
  int32_t m_nExperience = 0;
  // Held for a time: the end as a server time; held for games: the games left.
  int32_t m_nValidValue = 0;
  int32_t m_nAvatarType = E_AVATAR_TYPE_PERMANENT;
  int32_t m_nSkillIDCount = 0;
  int32_t m_arrSkillID[kMaxSkillID] = {};
  int32_t m_nTotalRoundNum = 0;
  int32_t m_nWinRoundNum = 0;
};

class ShopDataManager {
public:
  // The role played when none is known.
  static constexpr int32_t kDefaultRoleID = 10000000;
  // Operations that walk every shop type walk 0 up to this.
  static constexpr int kShopTypeEnd = 15;

  // The one store, built on first use and destroyed at exit.
  static ShopDataManager* getInstancePtr();

  ShopDataManager();
  ShopDataManager(const ShopDataManager&) = delete;
  ShopDataManager& operator=(const ShopDataManager&) = delete;

  // The goods of a type, or a shared empty list for a type the store does not hold.
  const std::vector<GoodData>& getGoodDataByType(int shopType) const;
  // The matching entry, or the store's default entry; an unknown type is added empty.
  GoodData& getDataByID(uint32_t goodsId, int shopType);
  GoodData& getDataBySeq(int32_t goodSeq, int shopType);
  GoodData& getDataByIndex(int32_t index, int shopType);
  // Sets the remaining count of every entry of every shop type sold under that key.
  void updateLastCountOfLimit(int32_t countLimitReqId, int32_t count);

  void setDownloadConfigPath(const std::string& path) { m_strDownloadConfigPath = path; }
  void setYunyingTips(const std::string& text) { m_strYunyingTips = text; }
  std::string getYunyingTips() const { return m_strYunyingTips; }
  void setYunyingPic(const std::string& name) { m_strYunyingPic = name; }
  std::string getYunyingPic() const { return m_strYunyingPic; }
  void setShopSwitch(bool open) { m_bShopSwitch = open; }
  bool getShopSwitch() const { return m_bShopSwitch; }
  void setShopState(int state) { m_nShopState = state; }
  int getShopState() const { return m_nShopState; }

  // Stores a role the server reports; false (logged) for a role the avatar table lacks, a
  // second entry of one holding kind, or a by-time entry beside a by-count one.
  bool addAvatarSvrData(int32_t roleId, const RoleSvrData& record);
  void _removeOneAvatarSvrData(int32_t roleId, int32_t avatarType);
  RoleSvrData* getRoleSvrData(int32_t roleId, int32_t avatarType);
  RoleSvrData* getRoleSvrDataByType(int32_t roleId, int32_t avatarType) { return getRoleSvrData(roleId, avatarType); }
  std::vector<RoleSvrData>* getRoleSvrDataList(int32_t roleId);
  // The by-time entry, else the by-count one; null when the role is held for neither.
  RoleSvrData* getRoleSvrDataAnyType(int32_t roleId);
  bool hasPermanentRole(int32_t roleId);
  bool hasLimitedRole(int32_t roleId);
  bool isCurrentPermanentRole(int32_t roleId);
  bool isCurrentRole(int32_t roleId);
  // One game played with a by-count role: one game less, never below 0.
  void offsetRoleSvrData(int32_t roleId, int32_t avatarType);
  // Makes the role the one played, shows it on the local player and writes the role file.
  void setCurrentRole(int32_t roleId, int32_t avatarType);
  // The role played; the first call after a goods reload reads the role file.
  int32_t getCurrentRoleID();
  // What is left of a limited role as display text; "" when the role has no such entry.
  std::string formatRoleLeftTime(int32_t roleId, int32_t avatarType, int32_t reference);
  // The kind the worn role is worn under (E_AVATAR_TYPE).
  int32_t getCurrentRoleType() const { return m_nCurrentRoleType; }
  // The shop frame on show, and the tab it recorded last (3: the roles).
  bool IsShopShown() const { return m_bIsShopShown; }
  int32_t getCurrShowTab() const { return m_nCurrShowTab; }

  // For the shop-table parser: empty the goods before refilling them; the role is read again.
  void clearGoods();

  std::map<int, std::vector<GoodData>> m_mapGoodData;
  int32_t m_nCurrentRoleID = 0;
  int32_t m_nCurrentRoleType = 0;
  bool m_bCloseLimit = true;
  // The tab of larger payments is closed today (the pay-limit reply).
  bool m_bCloseMoreMountPayTab = false;
  int32_t m_nDayLimit = 10000000;
  int32_t m_nDayAlreadyPay = 0;
  std::map<int32_t, std::vector<RoleSvrData>> m_mapRoleSvrData;
  const std::vector<GoodData> m_vecEmptyGoods;
  GoodData m_defaultGoodData;
  std::string m_strDownloadConfigPath;
  std::string m_strYunyingTips;
  std::string m_strYunyingPic;
  bool m_bShopSwitch = false;
  int32_t m_nShopState = 0;
  bool m_bIsShopShown = false;
  int32_t m_nCurrShowTab = 0;

private:
  // The role file of the local player; "" when there is no writable folder.
  static std::string RoleFilePath();
  static bool IsConfiguredRole(int32_t roleId);
  void ShowRoleOnSelf(int32_t roleId, int32_t avatarType);
};

// The shop panel's opening tab and the size of its web purchase window.
class ShopUIDataManager {
public:
  static ShopUIDataManager* getInstancePtr();

  int32_t getDefaultIndex() const { return m_nDefaultIndex; }
  float getWebBuyWidth() const { return m_fWebBuyWidth; }
  float getWebBuyHeight() const { return m_fWebBuyHeight; }

  int32_t m_nDefaultIndex = 0;
  float m_fWebBuyWidth = 700.0f;
  float m_fWebBuyHeight = 550.0f;
};
