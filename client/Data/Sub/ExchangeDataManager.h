// The exchange centre: the offers of the exchange table with their time and discount windows,
// the server's limits per offer, the player's exchange record pages, the welfare exchange
// categories and details, and the contact details the player gives for real-goods prizes.
// Contact details are personal data: never logged.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class ItemInfo;

enum EX_TYPE {
  EX_TYPE_NONE = 0,
  EX_TYPE_TEL_COUPON = 1,
  EX_TYPE_XC_COUPON = 2,
  EX_TYPE_GOODS_COUPON = 3,
};

class ExchangeItem {
public:
  bool isInExchangeTime() const;
  bool isInDiscountTime() const;
  // The cost now: the discount cost within the discount window.
  uint32_t getCurSrcNum() const;

  uint32_t exID = 0;
  uint32_t exType = EX_TYPE_NONE;
  uint32_t exSrcNum = 0;
  uint32_t exSrcID = 0;
  std::string exSrcName;
  uint32_t exTargetNum = 0;
  uint32_t exTargetID = 0;
  std::string exTargetName;
  std::string exTargetIcon;
  uint64_t exBeginTime = 0;
  uint64_t exEndTime = 0;
  uint64_t exDiscountBeginTime = 0;
  uint64_t exDiscountEndTime = 0;
  uint32_t exDiscountSrcNum = 0;
  int32_t exExtra1 = 0;
  bool exExtraFlag = false;
  std::string exExtraText = "0";
  int32_t exExtra2 = 0;
};

// A range of the player's exchange records, as the record panel asks for it.
struct ExchangeRecordReq {
  int32_t nFrom = 0;
  int32_t nTo = 0;
};

struct ExchangeRecordListData {
  int32_t nDataIndex = 0;
  std::string strGiftName;
  std::string strExchanger;
  uint32_t unExchangeTime = 0;
};

// The outcome of an exchange as the panels show it.
struct ExchangeInformationRsp {
  std::string strTransparent;
  int32_t iSourceItemID = 0;
  int32_t iSourceItemRemain = 0;
  int32_t iDestItemID = 0;
  int32_t iDestItemNum = 0;
  std::string strDesc;
};

struct PersonInformation {
  // Saved, and every field but the e-mail address filled in.
  bool isValid() const;
  // Everything but the e-mail address cleared.
  void reset();

  bool bSave = false;
  std::string name;
  std::string idCardNo;
  std::string phoneNum;
  std::string pingo;
  std::string EMail;
  std::string zipCode;
  std::string address;
};

// The server's limits of one offer, kept as received.
struct ExchangeDynamicLimit {
  static constexpr int kReservedCount = 11;

  uint32_t dwExchangeID = 0;
  int32_t iLeftNum = 0;
  int32_t iTotalNum = 0;
  int32_t iMyLeftNum = 0;
  int32_t iMyTotalNum = 0;
  int32_t aiReserved[kReservedCount] = {};
};

struct WelfareExchangeCategory {
  int32_t nIndex = 0;
  std::string strTitle;
  std::string strIcon;
  int32_t nSpecialIcon = -1;
  int64_t n64BeginTime = 0;
  int64_t n64EndTime = 0;
};

struct WelfareExchangeDetail {
  int32_t nId = 0;
  std::string strName;
  // The description cut at "$".
  std::vector<std::string> vecDesc;
};

class LMExchangeDataManager {
public:
  static LMExchangeDataManager* getInstancePtr();

  LMExchangeDataManager();
  ~LMExchangeDataManager();
  LMExchangeDataManager(const LMExchangeDataManager&) = delete;
  LMExchangeDataManager& operator=(const LMExchangeDataManager&) = delete;

  // Contact details reset, categories and details emptied.
  void reset();
  PersonInformation getPersonInfor() const { return m_personInfo; }
  void setPersonInfor(const PersonInformation& info) { m_personInfo = info; }
  bool isHasSavePersonInfo() const { return m_personInfo.isValid(); }
  std::vector<ExchangeItem> getExchangeItemList() const { return m_vecExchangeItem; }
  // Some offer takes that item (never item 0).
  bool isExchangeID(uint32_t itemId) const;
  // Some offer is inside its exchange window now.
  bool bHasAvailableExchange() const;
  // Refreshes the player's exchange items; true when there is something to exchange.
  bool isCanShowExchangeTab();
  void clearExchangeRecord();
  // A copy of the offer, or a default one.
  ExchangeItem getExchangeItemByID(uint32_t exId) const;
  bool hasExchangeLimit(uint32_t exId) const { return m_mapExchangeLimit.count(exId) != 0; }
  ExchangeDynamicLimit getExchangeLimit(uint32_t exId) const;
  void setExchangeLimit(const ExchangeDynamicLimit& limit) { m_mapExchangeLimit[limit.dwExchangeID] = limit; }
  const std::map<uint32_t, ExchangeDynamicLimit>& getExchangeLimitMap() const { return m_mapExchangeLimit; }
  // Seconds until the next window edge of an offer (or a category), at most until midnight.
  int64_t getNextItemRefreshSeconds() const;
  int64_t getNextCategoryRefreshSeconds() const;

  int32_t m_nTotalExchangeRecord = 0;
  int32_t m_nExchangeStart = 0;
  int32_t m_nExchangeTo = 0;
  std::vector<std::unique_ptr<ExchangeRecordListData>> m_vecExchangeRecord;
  ExchangeItem m_curExchangeItem;
  std::vector<ExchangeItem> m_vecExchangeItem;
  std::map<uint32_t, ExchangeDynamicLimit> m_mapExchangeLimit;
  std::vector<WelfareExchangeCategory> m_vecWelfareExchangeCategory;
  std::map<int32_t, WelfareExchangeDetail> m_mapWelfareExchangeDetail;
  PersonInformation m_personInfo;
  // The transparent data of the last limits reply (at most 100 bytes), sent back with the next
  // limits request.
  std::string m_strCfgTransparent;
  // Entries of the player's item package (not owned).
  std::vector<ItemInfo*> m_vecExchangeItemsInBag;
};
