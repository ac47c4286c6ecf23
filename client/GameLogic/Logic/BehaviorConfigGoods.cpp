// The goods tables of the configuration unit: the shop and bag layouts, the item table with the
// backgrounds and head frames it feeds, the exchange offers of this login kind, the goods of
// every shop type, the welfare exchange page and the avatar exchanges.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ConfigTables/Config/Config2D.h"
#include "ConfigTables/Config/ConfigManager.h"
#include "ConfigTables/Config/LMConfigDataBase.h"
#include "Data/Sub/AvatarExchangeConfig.h"
#include "Data/Sub/BagUIDataManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/ExchangeDataManager.h"
#include "Data/Sub/HeadFrameData.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/LoginInfoData.h"
#include "Data/Sub/SceneUIData.h"
#include "Data/Sub/ShopData.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/BehaviorConfigFile.h"
#include "GameLogic/Logic/ConfigTableCount.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "framework/DirUtil.h"
#include "framework/StringUtil.h"
#include "sdk/Log/LMLog.h"

namespace NLogic {

namespace {

// Turns the goods tables into the content of the shop, bag, item, exchange and avatar-exchange
// managers. Layouts and the welfare page are INI tables read through ConfigManager; the others are
// text tables read as Config2D rows, with helpers that accept missing or malformed cells. A parser
// returns before it changes its manager when the table does not load, and otherwise replaces the
// old content. parseItemInfo() then rebuilds the backgrounds and head frames from the new items,
// and parseShopData() carries over what the server had filled into the old goods.
constexpr const char* kGoodsTag = "GAME";
// Item type of the backgrounds that updateSceneUIItems() picks from the item table.
constexpr int32_t kSceneryItemType = 35;
// Bit of an exchange row's flags that makes it an offer of this client.
constexpr uint32_t kClientOfferBit = 2;
// Login filter of an exchange row: only the mobile kinds, only the chat kind.
constexpr uint32_t kOfferForMobileLogins = 1;
constexpr uint32_t kOfferForChatLogin = 2;
// A goods row may name only shop types from 1 to 14; GoodsFromRow() drops the others.
constexpr int32_t kFirstShopType = 1;
constexpr int32_t kLastShopType = 14;
// Least cells of an exchange row: its login filter is the twentieth.
constexpr size_t kExchangeRowCells = 20;
// Number of leading columns parseAvatarExchangeConfigSvr() copies, in the order of the members of
// LMAvatarExchangeItem.
constexpr size_t kAvatarExchangeValues = 7;

// Asks for a reload each time, so a table that was downloaded since the last read is taken from
// its file again.
LMConfigDataBase* FetchGoodsTable(const char* name) {
  return ConfigManager::GetInstance()->GetConfigDataEx(name, CONFIG_FILE_INI, true);
}

// A text table under the resource folder: its online copy when present, else the shipped one
// (not checked: loading it tells).
std::string GoodsTextTablePath(const std::string& name) {
  // Example: "Config/Shop" looks for "Config/Shop_OL" first and falls back to "Config/Shop". The
  // name is given without the suffix.
  const std::string online = DirUtil::getResourceDir() + name + "_OL";
  if (DirUtil::isPathExist(online)) return online;
  return DirUtil::getResourceDir() + name;
}

const std::string& GoodsCell(const std::vector<std::string>& row, size_t column) {
  // A static empty string lets the function return a reference for a column the row does not have.
  // For a present cell the reference points into the row, so it is valid only while the row lives.
  static const std::string kNone;
  return column < row.size() ? row[column] : kNone;
}

// A cell as a 32-bit unsigned decimal (a leading minus wraps, a larger value saturates); a
// non-numeric cell is 0.
uint32_t GoodsU32(const std::vector<std::string>& row, size_t column) {
  const std::string& text = GoodsCell(row, column);
  if (text.empty()) return 0;
  // strtoull() sets errno only on a failure and does not clear it, so an old ERANGE would make a
  // good number look too large.
  errno = 0;
  const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
  // The minus sign is excepted because strtoull() wraps "-5" to a huge 64-bit value. Cut to 32
  // bits it is 0xFFFFFFFB, which GoodsI32() reads as -5; without the exception it would saturate
  // and read as -1. "5000000000" gives 0xFFFFFFFF.
  if (errno == ERANGE || (text[0] != '-' && value > 0xFFFFFFFFull)) return 0xFFFFFFFFu;
  return static_cast<uint32_t>(value);
}

int32_t GoodsI32(const std::vector<std::string>& row, size_t column) {
  // Takes the same 32 bits as signed: "-5" is -5, and "4000000000" is -294967296. A value too
  // large for 32 bits is -1.
  return static_cast<int32_t>(GoodsU32(row, column));
}

// The tables write "0" for an empty text.
std::string GoodsTextOrEmpty(const std::vector<std::string>& row, size_t column) {
  const std::string& text = GoodsCell(row, column);
  // Only the exact text "0" counts as empty; "00" or "0 " is kept as it is.
  return text == "0" ? std::string() : text;
}

// A text converted as atoi would, without its undefined overflow: out-of-range values are
// clamped, which keeps them out of every range the tables check.
int32_t GoodsAtoi(const std::string& text) {
  // Examples: "12" is 12, "abc" is 0 and "99999999999" is INT32_MAX. The last two lie outside the
  // shop types 1 to 14, so GoodsFromRow() drops them.
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

// "year.month.day/hour:minute:second"; parts the text does not give are 0.
DateTime GoodsDateTime(const std::vector<std::string>& row, size_t column) {
  int v[6] = {0, 0, 0, 0, 0, 0};
  // sscanf() stops at the first part that does not match and leaves the rest at 0: "2024.5.1/8:30"
  // gives 8:30:00 on that day, and an empty cell gives all zeros.
  std::sscanf(GoodsCell(row, column).c_str(), "%d.%d.%d/%d:%d:%d", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
  return DateTime(v[0], v[1], v[2], v[3], v[4], v[5], 0);
}

// A picture named by the item table, under the resource folder. The table is downloaded: a
// name that climbs out of the folder or is absolute gives no path. No name, no path.
std::string GoodsPicturePath(const std::string& name, uint32_t itemId) {
  if (name.empty()) return std::string();
  // Covers a leading slash or backslash and a drive form such as "C:x". The search for ".." looks
  // at the whole name, so "a..b.png" is refused too. A refused name is logged with its item id and
  // gives an empty path.
  const bool absolute = name[0] == '/' || name[0] == '\\' || (name.size() > 1 && name[1] == ':');
  if (absolute || name.find("..") != std::string::npos) {
    LM_LOG(NOVA::LOG_ERROR, kGoodsTag, "item %u: picture path refused", itemId);
    return std::string();
  }
  return DirUtil::getResourceDir() + name;
}

std::unique_ptr<ItemInfo> ItemFromRow(const std::vector<std::string>& row) {
  // Each column is set only when the row has it, so a short row keeps the defaults of ItemInfo for
  // the rest. The column numbers are the table's layout; moving a column there means changing them
  // here.
  auto item = std::make_unique<ItemInfo>();
  if (row.size() > 0) item->m_nID = GoodsU32(row, 0);
  if (row.size() > 1) item->m_sIconName = row[1];
  if (row.size() > 2) item->m_sName = row[2];
  if (row.size() > 3) item->m_nType = GoodsI32(row, 3);
  if (row.size() > 4) item->m_nQuality = GoodsU32(row, 4);
  if (row.size() > 5) item->m_nValue = GoodsU32(row, 5);
  if (row.size() > 6) item->m_nEffect = GoodsU32(row, 6);
  if (row.size() > 7) {
    // One column, kept in two forms: items of some types hold a number here, while the backgrounds
    // hold a picture name that updateSceneUIItems() reads from m_sUseGet.
    item->m_nUseGet = GoodsU32(row, 7);
    item->m_sUseGet = row[7];
  }
  if (row.size() > 8) item->m_nUpperLimit = GoodsU32(row, 8);
  if (row.size() > 9) item->m_nLevelLimit = GoodsU32(row, 9);
  if (row.size() > 10) item->m_sDescribe = GoodsTextOrEmpty(row, 10);
  if (row.size() > 11) item->m_nTime = GoodsU32(row, 11);
  if (row.size() > 12) item->m_nUseMode = GoodsI32(row, 12);
  if (row.size() > 13) item->m_nItemOrder = GoodsI32(row, 13);
  if (row.size() > 14) item->m_nBagTab = GoodsU32(row, 14);
  if (row.size() > 15) item->m_nGotoView = GoodsU32(row, 15);
  if (row.size() > 16) item->m_nGotoShowCondition = GoodsU32(row, 16);
  if (row.size() > 17) item->m_sQuantifier = GoodsTextOrEmpty(row, 17);
  if (row.size() > 18) item->m_nUnitType = GoodsI32(row, 18);
  if (row.size() > 19) {
    std::string url = row[19];
    // When this is the last cell of a line that ends in CR LF, the carriage return stays on the
    // text. "0\r" would then not compare equal to "0", and the item would get a false link.
    if (!url.empty() && url.back() == '\r') url.pop_back();
    item->m_sFakeUrl = url == "0" ? std::string() : url;
  }
  if (row.size() > 20) item->m_sFakeUrl2 = GoodsTextOrEmpty(row, 20);
  if (row.size() > 21) item->m_sExtraText = GoodsTextOrEmpty(row, 21);
  return item;
}

ExchangeItem OfferFromRow(const std::vector<std::string>& row) {
  // Reads cells without a size check because GoodsCell() covers missing ones. Columns 9 and 19 are
  // not stored: parseExchangeData() uses them to decide whether the offer is kept.
  ExchangeItem offer;
  offer.exID = GoodsU32(row, 0);
  offer.exType = GoodsU32(row, 1);
  offer.exSrcNum = GoodsU32(row, 2);
  offer.exSrcID = GoodsU32(row, 3);
  offer.exSrcName = GoodsCell(row, 4);
  offer.exTargetNum = GoodsU32(row, 5);
  offer.exTargetID = GoodsU32(row, 6);
  offer.exTargetName = GoodsCell(row, 7);
  offer.exTargetIcon = GoodsCell(row, 8);
  offer.exBeginTime = GoodsU32(row, 10);
  offer.exEndTime = GoodsU32(row, 11);
  offer.exDiscountBeginTime = GoodsU32(row, 12);
  offer.exDiscountEndTime = GoodsU32(row, 13);
  offer.exDiscountSrcNum = GoodsU32(row, 14);
  offer.exExtra1 = GoodsI32(row, 15);
  offer.exExtraFlag = GoodsU32(row, 16) != 0;
  offer.exExtra2 = GoodsI32(row, 17);
  return offer;
}

// A filter other than 1 or 2, such as 0, lets the offer through for every login kind, including
// when the login kind is not known.
bool OfferForLoginKind(uint32_t filter, int loginKind) {
  if (filter == kOfferForMobileLogins) return loginKind == E_LOGIN_TYPE_MOBILE_PINGO || loginKind == E_LOGIN_TYPE_LOBBY;
  if (filter == kOfferForChatLogin) return loginKind == E_LOGIN_TYPE_CHIRP;
  return true;
}

GoodData GoodsFromRow(const std::vector<std::string>& row) {
  GoodData goods;
  const size_t n = row.size();
  if (n > 0) goods.m_nGoodSeq = GoodsI32(row, 0);
  if (n > 1) goods.m_nGoodID = GoodsU32(row, 1);
  if (n > 2) goods.m_strFoodName = row[2];
  if (n > 3) goods.m_nSaleNum = GoodsI32(row, 3);
  if (n > 4) goods.m_presentationNum = GoodsI32(row, 4);
  if (n > 5) {
    std::vector<std::string> types;
    StringUtil::split(row[5], ",", types);
    for (const std::string& text : types) {
      // Example: "1,3,20" keeps types 1 and 3. A text that is not a number converts to 0 and is
      // dropped by the same range check. Order and repeats are kept, and parseShopData() takes the
      // first type as the main one.
      const int32_t type = GoodsAtoi(text);
      if (type >= kFirstShopType && type <= kLastShopType) goods.m_vecOriginalShopType.push_back(EShopType(type));
    }
  }
  // Parsed with its fraction, unlike the discount below: "6.5" stays 6.5.
  if (n > 6) goods.m_fPrice = static_cast<float>(std::strtod(row[6].c_str(), nullptr));
  if (n > 7) goods.m_nMoneytype = GoodsI32(row, 7);
  // Whole numbers only: "8.5" is 8.
  if (n > 8) goods.m_fDiscountNum = static_cast<float>(GoodsU32(row, 8));
  if (n > 9) goods.m_strPresentationGoods = row[9];
  if (n > 10) goods.m_nTag = GoodsI32(row, 10);
  if (n > 11) goods.m_strTips = row[11];
  // Split at semicolons, while the shop types above are split at commas.
  if (n > 12) StringUtil::split(row[12], ";", goods.m_skillDec);
  if (n > 13) goods.m_nPicture = GoodsI32(row, 13);
  if (n > 14) goods.m_bShowTextfield = GoodsU32(row, 14) != 0;
  if (n > 15) goods.m_nMaxNum = GoodsI32(row, 15);
  if (n > 16) goods.m_nMinNum = GoodsI32(row, 16);
  if (n > 17) goods.m_strQuantifier = row[17];
  if (n > 18) goods.m_dtStartTime = GoodsDateTime(row, 18);
  if (n > 19) goods.m_dtEndTime = GoodsDateTime(row, 19);
  if (n > 20) goods.m_fLimitPrice = static_cast<float>(std::strtod(row[20].c_str(), nullptr));
  // The sense is turned round here: 0 in the table means that the original price is shown. The
  // flags in columns 14 and 23 are true for a value other than 0.
  if (n > 21) goods.m_bShowOriginPriceDuringNonLimit = GoodsU32(row, 21) == 0;
  if (n > 22) goods.m_nCountLimitReqId = GoodsI32(row, 22);
  if (n > 23) goods.m_bShowOnSaleButton = GoodsU32(row, 23) != 0;
  if (n > 24) goods.m_strFakeUrl = row[24];
  return goods;
}

// What the server filled into a goods entry of a shop type (ownership, level, experience,
// skills, purchases left) passes to the same goods (id and sequence) of a new copy of the table:
// a download after login would otherwise show bought roles as for sale until the role list came
// again.
void KeepServerFilledFields(const std::map<int, std::vector<GoodData>>& before, int shopType, GoodData& goods) {
  // Looks only in the old list of the same shop type. When the type or the goods is new, nothing
  // is copied and the goods keeps the table's values and defaults.
  const auto list = before.find(shopType);
  if (list == before.end()) return;
  for (const GoodData& old : list->second) {
    // Both id and sequence must match, since one id may be sold in several rows. The first match
    // ends the search.
    if (old.m_nGoodID != goods.m_nGoodID || old.m_nGoodSeq != goods.m_nGoodSeq) continue;
    goods.m_nSeqNo = old.m_nSeqNo;
    goods.m_nLastCountOfLimit = old.m_nLastCountOfLimit;
    goods.m_nSkillIDCount = old.m_nSkillIDCount;
    // The skill array is copied whole; m_nSkillIDCount, copied just before, tells how much of it
    // is in use.
    std::copy(std::begin(old.m_arrSkillID), std::end(old.m_arrSkillID), std::begin(goods.m_arrSkillID));
    goods.m_bHasBuy = old.m_bHasBuy;
    goods.m_nCurrentLevel = old.m_nCurrentLevel;
    goods.m_nExperience = old.m_nExperience;
    goods.m_bUse = old.m_bUse;
    return;
  }
}

// Bought goods the new copy does not list (the role list adds the player's roles the shop does
// not sell) stay in their shop type.
void KeepBoughtGoodsTheTableDropped(const std::map<int, std::vector<GoodData>>& before,
                                    std::map<int, std::vector<GoodData>>& after) {
  for (const auto& [type, list] : before) {
    for (const GoodData& old : list) {
      if (!old.m_bHasBuy) continue;
      // Creates the list when the new table has no goods of this type, so bought goods survive
      // even if their whole type was dropped.
      std::vector<GoodData>& now = after[type];
      // Compares the id alone, without the sequence, so bought goods that return under a new
      // sequence are not added twice. As the list grows inside the loop, a second old entry with
      // the same id is skipped as well.
      const bool listed = std::any_of(now.begin(), now.end(),
                                      [&old](const GoodData& goods) { return goods.m_nGoodID == old.m_nGoodID; });
      if (!listed) now.push_back(old);
    }
  }
}

}  // namespace

void CBehaviorConfigFile::parseShopUI(int32_t nArg) {
  (void)nArg;
  LMConfigDataBase* table = FetchGoodsTable("ShopUI");
  if (table == nullptr) return;
  ShopUIDataManager* shop = ShopUIDataManager::getInstancePtr();
  shop->m_nDefaultIndex = table->getIntValue("shop", "Index", false, 0);
  // The web purchase window falls back to 700 by 550 when the table gives no size.
  shop->m_fWebBuyWidth = static_cast<float>(table->getIntValue("shop", "DiamondWidth", false, 700));
  shop->m_fWebBuyHeight = static_cast<float>(table->getIntValue("shop", "DiamondHeight", false, 550));
}

void CBehaviorConfigFile::parseBagUI(int32_t nArg) {
  (void)nArg;
  LMConfigDataBase* table = FetchGoodsTable("BagUI");
  if (table == nullptr) return;
  BagUIDataManager* bag = BagUIDataManager::getInstancePtr();
  // The sections are numbered from 0, so a count of 3 reads "col0" to "col2". The old columns are
  // cleared only after the table was found.
  const int32_t count =
      BoundedTableCount(table->getIntValue("bag", "Count", false, 0), *table, "col", "BagUI", "Count");
  bag->m_nDefaultIndex = table->getIntValue("bag", "Index", false, 0);
  bag->m_vecColumnData.clear();
  for (int32_t i = 0; i < count; ++i) {
    const std::string section = "col" + std::to_string(i);
    BagUIColumnData column;
    column.m_BagType = table->getIntValue(section, "BagType", false, 0);
    column.m_strName = table->getString(section, "BagString", false);
    // This table writes a blank as "~", not "^" as the string table does, and only the column name
    // is converted.
    for (char& c : column.m_strName) {
      if (c == '~') c = ' ';
    }
    column.m_strEmptyIcon = table->getString(section, "EmptyIcon", false);
    column.m_strEmptyWords = table->getString(section, "EmptyWords", false);
    column.m_strEmptyButton = table->getString(section, "EmptyButton", false);
    column.m_strFakeUrl = table->getString(section, "FakeUrl", false);
    column.m_GotoType = table->getIntValue(section, "EmptyGoto", false, 0);
    bag->m_vecColumnData.push_back(std::move(column));
  }
}

void CBehaviorConfigFile::parseItemInfo(int32_t nArg) {
  (void)nArg;
  Config2D table;
  if (!table.load(GoodsTextTablePath("Config/Items"))) {
    LM_LOG(NOVA::LOG_EVENT, kGoodsTag, "%s,avatar config read failed", "NLogic::CBehaviorConfigFile::parseItemInfo");
    return;
  }
  LMItemInfoConfig* items = LMItemInfoConfig::getInstance();
  // Cleared once the table has loaded, so a table that loads without rows leaves no items.
  // Pointers to items taken from this store earlier must not be used after this point.
  items->clear();
  for (unsigned i = 0; i < table.rowCount(); ++i) items->addItemInfo(ItemFromRow(table.getRowByIndex(i)));
  // Both lists are derived from the item store, so they are rebuilt after the last row was added;
  // before that they would miss items.
  updateSceneUIItems();
  updateHeadFrameItems();
}

void CBehaviorConfigFile::updateSceneUIItems() {
  // Collected in a local list and handed over in one call, which sets the whole list of
  // backgrounds at once.
  std::vector<SceneUIData> scenes;
  for (const ItemInfo* item : LMItemInfoConfig::getInstance()->getItemInfosByType(kSceneryItemType)) {
    SceneUIData scene = SceneUIDataManager::makeSceneUIDataFromItem(*item);
    scene.sPicUrl = GoodsPicturePath(item->m_sUseGet, item->m_nID);
    scene.sIconUrl = GoodsPicturePath(item->m_sIconName, item->m_nID);
    // makeSceneUIDataFromItem() has already set sAnimUrl to a name, which is turned into a full
    // path here. Running this line twice on one scene would put the folder in front twice.
    scene.sAnimUrl = GoodsPicturePath(scene.sAnimUrl, item->m_nID);
    scenes.push_back(std::move(scene));
  }
  SceneUIDataManager::getInstancePtr()->setSceneUIData(scenes);
}

void CBehaviorConfigFile::updateHeadFrameItems() { LMHeadFrameData::getInstance()->buildFromItemConfig(); }

void CBehaviorConfigFile::parseExchangeData(int32_t nArg) {
  (void)nArg;
  Config2D table;
  if (!table.load(GoodsTextTablePath("Config/ExchangeConfigSvr.260"))) {
    LM_LOG(NOVA::LOG_EVENT, kGoodsTag, "%s,ExchangeConfig config read failed",
           "NLogic::CBehaviorConfigFile::parseExchangeData");
    return;
  }
  // An empty table returns before the clear below, so the offers already loaded stay.
  if (table.rowCount() == 0) return;
  LMExchangeDataManager* exchange = LMExchangeDataManager::getInstancePtr();
  const LMDataManager* data = LMDataManager::GetInstancePtr();
  const LMLoginInfoData* login = data != nullptr ? data->getLoginInfoData() : nullptr;
  // The offers are filtered by the login kind at the moment of parsing. Without login data it is
  // E_LOGIN_TYPE_NONE, and after a change of login the list fits again only when the table is
  // parsed again.
  const int loginKind = login != nullptr ? login->getLoginType() : E_LOGIN_TYPE_NONE;
  exchange->m_vecExchangeItem.clear();
  for (unsigned i = 0; i < table.rowCount(); ++i) {
    const std::vector<std::string> row = table.getRowByIndex(i);
    // Shorter rows are skipped, as column 19 with the login filter would be missing and read as 0,
    // which lets the offer through for everyone.
    if (row.size() < kExchangeRowCells) continue;
    ExchangeItem offer = OfferFromRow(row);
    // A mask and not a number to compare with: flags 6 (binary 110) contain the bit, flags 5
    // (binary 101) do not, and the offer is skipped.
    if ((GoodsU32(row, 9) & kClientOfferBit) == 0) continue;
    if (!OfferForLoginKind(GoodsU32(row, 19), loginKind)) continue;
    exchange->m_vecExchangeItem.push_back(std::move(offer));
  }
}

void CBehaviorConfigFile::parseShopData(int32_t nArg) {
  Config2D table;
  if (!table.load(GoodsTextTablePath("Config/Shop"))) {
    LM_LOG(NOVA::LOG_EVENT, kGoodsTag, "%s,shop config read failed", "NLogic::CBehaviorConfigFile::parseShopData");
    return;
  }
  if (table.rowCount() == 0) return;
  ShopDataManager* shop = ShopDataManager::getInstancePtr();
  // A full copy, taken before clearGoods(), because both Keep functions compare the new lists with
  // the old ones.
  const std::map<int, std::vector<GoodData>> before = shop->m_mapGoodData;
  shop->clearGoods();
  for (unsigned i = 0; i < table.rowCount(); ++i) {
    const GoodData row = GoodsFromRow(table.getRowByIndex(i));
    GoodData goods = row;
    // Each row goes once into the list of all goods, under its first shop type, or E_INVALID_SHOP
    // when it names no valid one. A row with types "1,3" is then also added to the lists of types
    // 1 and 3.
    goods.m_curCfgShopType = goods.m_vecOriginalShopType.empty() ? E_INVALID_SHOP : goods.m_vecOriginalShopType.front();
    KeepServerFilledFields(before, E_ALL_SHOP, goods);
    shop->m_mapGoodData[E_ALL_SHOP].push_back(goods);
    for (const EShopType type : row.m_vecOriginalShopType) {
      // Starts again from the plain table row, so that fields carried over for the list before do
      // not leak into this one. Each list takes them from its own old entries.
      goods = row;
      goods.m_curCfgShopType = type;
      KeepServerFilledFields(before, type, goods);
      shop->m_mapGoodData[type].push_back(goods);
    }
  }
  // Runs after the last row, since only then is it known which bought goods the new table leaves
  // out.
  KeepBoughtGoodsTheTableDropped(before, shop->m_mapGoodData);
  // Only a download passes 1. At program start the argument is 0 and no request goes to the
  // server.
  if (nArg != 1) return;
  IItemEvents* item = nullptr;
  if (getBehavior(&item)) item->reqGetBuyLimitInfo();
}

void CBehaviorConfigFile::parseWelfareExchangeDetail(int32_t nArg) {
  (void)nArg;
  LMConfigDataBase* table = FetchGoodsTable("WelfareExchange_Detail");
  if (table == nullptr) return;
  const char* kName = "WelfareExchange_Detail";
  // Categories and details are built in local containers and moved into the manager at the end, so
  // the old page stays whole while the table is read.
  std::vector<WelfareExchangeCategory> categories;
  const int32_t categoryCount = BoundedTableCount(table->getIntValue("Welfare_Exchange", "CategoryNums", false, 0),
                                                  *table, "Welfare_Exchange_Category_", kName, "CategoryNums");
  // The sections of this table are numbered from 1 up to and including the count, unlike the bag
  // columns, which start at 0. The details below are numbered in the same way.
  for (int32_t i = 1; i <= categoryCount; ++i) {
    const std::string section = "Welfare_Exchange_Category_" + std::to_string(i);
    WelfareExchangeCategory category;
    category.nIndex = table->getIntValue(section, "index", false, 0);
    category.strTitle = table->getString(section, "title", false);
    category.strIcon = table->getString(section, "icon", false);
    category.nSpecialIcon = table->getIntValue(section, "sepcialIcon", false, 0);
    category.n64BeginTime = table->getIntValue(section, "BeginTime", false, 0);
    category.n64EndTime = table->getIntValue(section, "EndTime", false, 0);
    categories.push_back(std::move(category));
  }
  std::map<int32_t, WelfareExchangeDetail> details;
  const int32_t detailCount = BoundedTableCount(table->getIntValue("Welfare_Exchange_Detail", "nums", false, 0), *table,
                                                "Welfare_Exchange_Detail_", kName, "nums");
  for (int32_t i = 1; i <= detailCount; ++i) {
    const std::string section = "Welfare_Exchange_Detail_" + std::to_string(i);
    WelfareExchangeDetail detail;
    detail.nId = table->getIntValue(section, "id", false, 0);
    detail.strName = table->getString(section, "name", false);
    // Example: "first$second" gives two description entries.
    StringUtil::split(table->getString(section, "desc", false), "$", detail.vecDesc);
    // Keyed by the id from the table, not by the section number; a repeated id keeps the later
    // section.
    details[detail.nId] = std::move(detail);
  }
  LMExchangeDataManager* exchange = LMExchangeDataManager::getInstancePtr();
  exchange->m_vecWelfareExchangeCategory = std::move(categories);
  exchange->m_mapWelfareExchangeDetail = std::move(details);
}

void CBehaviorConfigFile::parseAvatarExchangeConfigSvr(int32_t nArg) {
  (void)nArg;
  Config2D table;
  if (!table.load(GoodsTextTablePath("Config/AvatarExchangeConfigSvr"))) {
    LM_LOG(NOVA::LOG_EVENT, kGoodsTag, "%s,AvatarExchangeConfigSvr config read failed",
           "NLogic::CBehaviorConfigFile::parseAvatarExchangeConfigSvr");
    return;
  }
  // A reference to the shared list itself, so the clear and the additions below act on it
  // directly. A table that loads without rows leaves it empty.
  std::vector<LMAvatarExchangeItem>& list = LMAvatarExchangeConfig::getInstance()->getList();
  list.clear();
  for (unsigned i = 0; i < table.rowCount(); ++i) {
    const std::vector<std::string> row = table.getRowByIndex(i);
    uint32_t v[kAvatarExchangeValues];
    // A short row is kept, with 0 for the columns it lacks; parseExchangeData() skips such rows
    // instead.
    for (size_t c = 0; c < kAvatarExchangeValues; ++c) v[c] = GoodsU32(row, c);
    list.push_back(LMAvatarExchangeItem{v[0], v[1], v[2], v[3], v[4], v[5], v[6]});
  }
}

}  // namespace NLogic
