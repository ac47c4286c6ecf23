// The shop, goods, item and bag records of the data package. Records and lists the stores hand
// out are references into the store (scripts must not delete them); containers, dates and the
// item texts are held and handed back, never looked into. Goods texts and bag tab texts are Lua
// strings; the item texts are the store's text type.
#include "bindings/DataShopBindings.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

extern "C" {
#include <lauxlib.h>
}

#include "Data/Sub/BagUIDataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/ItemInfoManager.h"
#include "Data/Sub/ShopData.h"
#include "GameLogic/Logic/ShopBuyReqParam.h"
#include "bindings/BindingRecords.h"
#include "bindings/BindingSupport.h"

namespace lmbindings {

namespace {

// Type names are named arrays because shopBeginRecord and shopInstance take them as template
// arguments, where C++ does not accept a string literal. The same array then serves the
// registration, the self checks and the pushes of its type, so one edit here keeps them in step; a
// second spelling elsewhere would name a different type to tolua.
constexpr char kGoodData[] = "GoodData";
constexpr char kShopBuyReqParam[] = "ShopBuyReqParam";
constexpr char kShopDataManager[] = "ShopDataManager";
constexpr char kShopUIDataManager[] = "ShopUIDataManager";
constexpr char kItemInfo[] = "ItemInfo";
constexpr char kItemInfoManager[] = "ItemInfoManager";
constexpr char kLMItemInfoConfig[] = "LMItemInfoConfig";
constexpr char kBagUIColumnData[] = "BagUIColumnData";
constexpr char kBagUIDataManager[] = "BagUIDataManager";

// These name element lists and the date type. OpenDataShopBindings registers them as types but
// opens no class for them, so a script can hold such a value and pass it back, while this code
// gives it no methods to call on it.
constexpr char kGoodList[] = "std::vector<GoodData>";
constexpr char kShopTypeList[] = "std::vector<EShopType>";
constexpr char kTextList[] = "std::vector<LMString>";
constexpr char kDate[] = "NOVA::LMDateTime";
constexpr char kItemList[] = "std::vector<ItemInfo*>";
constexpr char kColumnList[] = "std::vector<BagUIColumnData>";

// The class of a record the script may make, with delete where the class has one.
template <class V, const char* Type>
void shopBeginRecord(lua_State* L, bool withDelete) {
  // The class is still open when this returns: the caller adds its functions and members and then
  // closes it with tolua_endmodule. With withDelete false a null function is passed instead of the
  // delete.
  beginRecordClass<V, Type>(L, withDelete ? deleteRecord<V, Type> : nullptr);
}

// Shared body of the managers' instance functions. The accessor is a template argument, so each
// use compiles to a plain function call; name serves only the error message.
template <class V, const char* Type, V* (*Instance)()>
int shopInstance(lua_State* L, const char* name) {
  Check c(L);
  // Index 1 must be the class table itself and index 2 must be past the end, so a script writes
  // Class:getInstancePtr() with a colon and no arguments. A wrong call ends here, before the
  // accessor runs.
  if (!c.table(Type).end(2).ok()) return c.fail(name);
  // tolua_pushusertype hands over the bare pointer without giving Lua ownership, so collecting the
  // script's handle does not destroy the manager.
  tolua_pushusertype(L, Instance(), Type);
  return 1;
}

// Members, each bound under its own name (kClass_member names it in error messages).
#define SHOP_NAME(C, M) constexpr char k##C##_##M[] = #M;
// The value type is read from the field's own declaration, so widening or narrowing a field needs
// no edit here. For example SHOP_NUMBER(GoodData, m_nGoodID) passes GoodData, kGoodData,
// decltype(GoodData::m_nGoodID), m_nGoodID and kGoodData_m_nGoodID; the last exists only if a
// SHOP_NAME line for that member comes earlier.
#define SHOP_NUMBER(C, M) LM_NUMBER(C, k##C, decltype(C::M), M, k##C##_##M)
#define SHOP_FLAG(C, M) LM_BOOL(C, k##C, M, k##C##_##M)
#define SHOP_STRING(C, M) LM_TEXT(C, k##C, M, k##C##_##M)
// VALUE is the type name the member is known by in scripts. It is written by hand beside the
// deduced type, so when a member's declared type changes, the name given for it has to change too.
#define SHOP_REFERENCE(C, M, VALUE) LM_REFERENCE(C, k##C, decltype(C::M), M, k##C##_##M, VALUE)

// --- GoodData

SHOP_NAME(GoodData, m_nGoodSeq)
SHOP_NAME(GoodData, m_nGoodID)
SHOP_NAME(GoodData, m_nSeqNo)
SHOP_NAME(GoodData, m_strFoodName)
SHOP_NAME(GoodData, m_nSaleNum)
SHOP_NAME(GoodData, m_presentationNum)
SHOP_NAME(GoodData, m_vecOriginalShopType)
SHOP_NAME(GoodData, m_curCfgShopType)
SHOP_NAME(GoodData, m_nShowOrderIndex)
SHOP_NAME(GoodData, m_fPrice)
SHOP_NAME(GoodData, m_nMoneytype)
SHOP_NAME(GoodData, m_fDiscountNum)
SHOP_NAME(GoodData, m_strPresentationGoods)
SHOP_NAME(GoodData, m_nTag)
SHOP_NAME(GoodData, m_strTips)
SHOP_NAME(GoodData, m_skillDec)
SHOP_NAME(GoodData, m_nPicture)
SHOP_NAME(GoodData, m_bShowTextfield)
SHOP_NAME(GoodData, m_nMaxNum)
SHOP_NAME(GoodData, m_nMinNum)
SHOP_NAME(GoodData, m_strQuantifier)
SHOP_NAME(GoodData, m_dtStartTime)
SHOP_NAME(GoodData, m_dtEndTime)
SHOP_NAME(GoodData, m_fLimitPrice)
SHOP_NAME(GoodData, m_bShowOriginPriceDuringNonLimit)
SHOP_NAME(GoodData, m_nCountLimitReqId)
SHOP_NAME(GoodData, m_bShowOnSaleButton)
SHOP_NAME(GoodData, m_strFakeUrl)
SHOP_NAME(GoodData, m_nLastCountOfLimit)
SHOP_NAME(GoodData, m_nSkillIDCount)
SHOP_NAME(GoodData, m_bHasBuy)
SHOP_NAME(GoodData, m_nCurrentLevel)
SHOP_NAME(GoodData, m_nExperience)
SHOP_NAME(GoodData, m_bUse)

// The sale state and price: booleans and numbers of the goods' own methods.
template <typename Result, Result (GoodData::*Get)() const, const char* Name>
int goodGet(lua_State* L) {
  // The pattern of the method bindings below: Check collects the expected arguments, self being
  // index 1, and methodSelf then yields the object or null. Its number is the first index past the
  // arguments: 2 for none, 3 for one, 4 for two. Adding an argument means changing both the check
  // and this number.
  Check c(L);
  c.self(kGoodData);
  const GoodData* self = methodSelf<GoodData>(L, c, 2, Name);
  if (!self) return 0;
  // Booleans need their own branch because Lua treats the number 0 as true: a false state pushed
  // as a number would pass a script's if test.
  if constexpr (std::is_same<Result, bool>::value) {
    tolua_pushboolean(L, (self->*Get)() ? 1 : 0);
  } else {
    // The cast widens without rounding. With Lua's usual double numbers, a float price of 0.1
    // reads as about 0.100000001, so a script comparing it with the literal 0.1 finds them
    // unequal.
    tolua_pushnumber(L, static_cast<lua_Number>((self->*Get)()));
  }
  return 1;
}

// These constants serve twice in openGoodData: as the name the function is registered under and as
// the template argument that names it in errors, so the two cannot drift apart.
constexpr char kIsOnSale[] = "isOnSale";
constexpr char kShouldShow[] = "shouldShow";
constexpr char kGetCurrentPrice[] = "getCurrentPrice";
constexpr char kGetTimePeriod[] = "getTimePeriod";

// Scripts get the seconds as a 32-bit integer: the low 32 bits of the count.
int goodGetLeftTimeInSecond(lua_State* L) {
  Check c(L);
  c.self(kGoodData);
  const GoodData* self = methodSelf<GoodData>(L, c, 2, "getLeftTimeInSecond");
  if (!self) return 0;
  const auto left = static_cast<uint64_t>(self->getLeftTimeInSecond());
  // Going through uint32_t first drops the high half in a defined way, and the second cast reads
  // the rest as signed. A count of 2^32 + 5 arrives as 5, 2^31 arrives as -2147483648, and -1
  // stays -1.
  tolua_pushnumber(L, static_cast<int32_t>(static_cast<uint32_t>(left)));
  return 1;
}

int goodReset(lua_State* L) {
  Check c(L);
  c.self(kGoodData);
  // A failed check gives a null self and skips the call; either way the script receives no result.
  if (GoodData* self = methodSelf<GoodData>(L, c, 2, "reset")) self->reset();
  return 0;
}

// Functions and members are added to the class that shopBeginRecord leaves open, so they must
// stand between that call and tolua_endmodule. Leaving out the closing call would put the next
// opener's class inside this one.
void openGoodData(lua_State* L) {
  shopBeginRecord<GoodData, kGoodData>(L, true);
  tolua_function(L, kIsOnSale, goodGet<bool, &GoodData::isOnSale, kIsOnSale>);
  tolua_function(L, kShouldShow, goodGet<bool, &GoodData::shouldShow, kShouldShow>);
  // The result type is spelled out and has to match the method's declaration exactly; if the
  // method's return type changes, this line stops compiling rather than converting silently.
  tolua_function(L, kGetCurrentPrice, goodGet<float, &GoodData::getCurrentPrice, kGetCurrentPrice>);
  tolua_function(L, kGetTimePeriod, goodGet<int, &GoodData::getTimePeriod, kGetTimePeriod>);
  tolua_function(L, "getLeftTimeInSecond", goodGetLeftTimeInSecond);
  tolua_function(L, "reset", goodReset);
  SHOP_NUMBER(GoodData, m_nGoodSeq);
  SHOP_NUMBER(GoodData, m_nGoodID);
  SHOP_NUMBER(GoodData, m_nSeqNo);
  SHOP_STRING(GoodData, m_strFoodName);
  SHOP_NUMBER(GoodData, m_nSaleNum);
  SHOP_NUMBER(GoodData, m_presentationNum);
  // A list member goes out as a handle of the named list type, not as a Lua table, so a script
  // cannot index it or take its length through anything bound here.
  SHOP_REFERENCE(GoodData, m_vecOriginalShopType, kShopTypeList);
  SHOP_NUMBER(GoodData, m_curCfgShopType);
  SHOP_NUMBER(GoodData, m_nShowOrderIndex);
  SHOP_NUMBER(GoodData, m_fPrice);
  SHOP_NUMBER(GoodData, m_nMoneytype);
  SHOP_NUMBER(GoodData, m_fDiscountNum);
  SHOP_STRING(GoodData, m_strPresentationGoods);
  SHOP_NUMBER(GoodData, m_nTag);
  SHOP_STRING(GoodData, m_strTips);
  SHOP_REFERENCE(GoodData, m_skillDec, kTextList);
  SHOP_NUMBER(GoodData, m_nPicture);
  SHOP_FLAG(GoodData, m_bShowTextfield);
  SHOP_NUMBER(GoodData, m_nMaxNum);
  SHOP_NUMBER(GoodData, m_nMinNum);
  SHOP_STRING(GoodData, m_strQuantifier);
  SHOP_REFERENCE(GoodData, m_dtStartTime, kDate);
  SHOP_REFERENCE(GoodData, m_dtEndTime, kDate);
  SHOP_NUMBER(GoodData, m_fLimitPrice);
  SHOP_FLAG(GoodData, m_bShowOriginPriceDuringNonLimit);
  SHOP_NUMBER(GoodData, m_nCountLimitReqId);
  SHOP_FLAG(GoodData, m_bShowOnSaleButton);
  SHOP_STRING(GoodData, m_strFakeUrl);
  SHOP_NUMBER(GoodData, m_nLastCountOfLimit);
  SHOP_NUMBER(GoodData, m_nSkillIDCount);
  SHOP_FLAG(GoodData, m_bHasBuy);
  SHOP_NUMBER(GoodData, m_nCurrentLevel);
  SHOP_NUMBER(GoodData, m_nExperience);
  SHOP_FLAG(GoodData, m_bUse);
  tolua_endmodule(L);
}

// --- ShopBuyReqParam

SHOP_NAME(ShopBuyReqParam, m_nGoodsIndex)
SHOP_NAME(ShopBuyReqParam, m_nQueryLimitGoodsCount)
SHOP_NAME(ShopBuyReqParam, m_nBuyCount)
SHOP_NAME(ShopBuyReqParam, m_nMoneyType)
SHOP_NAME(ShopBuyReqParam, m_nShopType)
SHOP_NAME(ShopBuyReqParam, m_nQuernType)
SHOP_NAME(ShopBuyReqParam, m_nBuyprice)

void openShopBuyReqParam(lua_State* L) {
  // No delete: only the collector frees a request, those of new_local and of calling the class.
  shopBeginRecord<ShopBuyReqParam, kShopBuyReqParam>(L, false);
  // The members are plain numbers, so a script fills a request field by field, with no text or
  // container to look after.
  SHOP_NUMBER(ShopBuyReqParam, m_nGoodsIndex);
  SHOP_NUMBER(ShopBuyReqParam, m_nQueryLimitGoodsCount);
  SHOP_NUMBER(ShopBuyReqParam, m_nBuyCount);
  SHOP_NUMBER(ShopBuyReqParam, m_nMoneyType);
  SHOP_NUMBER(ShopBuyReqParam, m_nShopType);
  SHOP_NUMBER(ShopBuyReqParam, m_nQuernType);
  SHOP_NUMBER(ShopBuyReqParam, m_nBuyprice);
  tolua_endmodule(L);
}

// --- ShopDataManager

int shopGetInstancePtr(lua_State* L) {
  return shopInstance<ShopDataManager, kShopDataManager, &ShopDataManager::getInstancePtr>(L, "getInstancePtr");
}

int shopGetGoodDataByType(lua_State* L) {
  Check c(L);
  // Index 2 is the shop type and must be a number; the check comes before toInt reads it.
  c.self(kShopDataManager).number(2);
  const ShopDataManager* self = methodSelf<ShopDataManager>(L, c, 3, "getGoodDataByType");
  if (!self) return 0;
  // The reference matters: a local copy of the list would be gone when this function returns,
  // while the pointer pushed below would still lead to it.
  const std::vector<GoodData>& goods = self->getGoodDataByType(toInt(L, 2));
  // No bound member writes a goods list: the shared empty one stays empty.
  pushInside(L, const_cast<std::vector<GoodData>*>(&goods), kGoodList);
  return 1;
}

// The goods found by id, sequence number or index (all taken as unsigned 32-bit numbers) in
// the list of a shop type, or the store's default goods.
template <typename K, GoodData& (ShopDataManager::*Find)(K, int), const char* Name>
int shopFindGood(lua_State* L) {
  Check c(L);
  c.self(kShopDataManager).number(2).number(3);
  ShopDataManager* self = methodSelf<ShopDataManager>(L, c, 4, Name);
  if (!self) return 0;
  // An index from 2^31 up is negative here and, like any index past the list, finds nothing.
  GoodData& good = (self->*Find)(static_cast<K>(toUnsigned(L, 2)), toInt(L, 3));
  // The result is a reference, so a search that finds nothing still pushes a goods record and
  // never nil. A script has to tell a miss by the record's contents, not by a nil test.
  pushInside(L, &good, kGoodData);
  return 1;
}

constexpr char kGetDataByID[] = "getDataByID";
constexpr char kGetDataBySeq[] = "getDataBySeq";
constexpr char kGetDataByIndex[] = "getDataByIndex";

int shopUpdateLastCountOfLimit(lua_State* L) {
  Check c(L);
  c.self(kShopDataManager).number(2).number(3);
  ShopDataManager* self = methodSelf<ShopDataManager>(L, c, 4, "updateLastCountOfLimit");
  if (!self) return 0;
  // The first argument is read as unsigned and then cast, so 4294967295 reaches the store as -1;
  // the second is read as a signed integer directly.
  self->updateLastCountOfLimit(static_cast<int32_t>(toUnsigned(L, 2)), toInt(L, 3));
  return 0;
}

int shopSetDownloadConfigPath(lua_State* L) {
  Check c(L);
  c.self(kShopDataManager).string(2);
  ShopDataManager* self = methodSelf<ShopDataManager>(L, c, 3, "setDownloadConfigPath");
  if (!self) return 0;
  // The path is a Lua string, unlike the text objects shopSetText takes. It is copied once, so the
  // store's setter and the value returned to the script work from the same text.
  const std::string path = toString(L, 2);
  self->setDownloadConfigPath(path);
  // The path goes back as the call's result, so this setter returns one value where those of
  // shopSetText return none.
  pushString(L, path);
  return 1;
}

template <void (ShopDataManager::*Set)(const std::string&), const char* Name>
int shopSetText(lua_State* L) {
  Check c(L);
  // The argument must be a text object of type kText; the check names that type and not a Lua
  // string.
  c.self(kShopDataManager).value(2, kText);
  ShopDataManager* self = methodSelf<ShopDataManager>(L, c, 3, Name);
  if (!self) return 0;
  // A null text pointer is skipped without an error, leaving the stored text as it was; the test
  // also keeps the dereference valid.
  if (const auto* text = toUser<std::string>(L, 2)) (self->*Set)(*text);
  return 0;
}

template <std::string (ShopDataManager::*Get)() const, const char* Name>
int shopGetText(lua_State* L) {
  Check c(L);
  c.self(kShopDataManager);
  const ShopDataManager* self = methodSelf<ShopDataManager>(L, c, 2, Name);
  if (!self) return 0;
  // The getter returns by value, so there is nothing in the store to point at: the script gets a
  // copy of its own, which the collector set for kText in OpenDataShopBindings frees.
  pushValue(L, (self->*Get)(), kText);
  return 1;
}

constexpr char kSetYunyingPic[] = "setYunyingPic";
constexpr char kGetYunyingPic[] = "getYunyingPic";
constexpr char kSetYunyingTips[] = "setYunyingTips";
constexpr char kGetYunyingTips[] = "getYunyingTips";

void openShopDataManager(lua_State* L) {
  using S = ShopDataManager;
  beginReachedClass(L, kShopDataManager);
  tolua_function(L, "getInstancePtr", shopGetInstancePtr);
  tolua_function(L, "getGoodDataByType", shopGetGoodDataByType);
  // The key type must match each method's own first parameter: ids stay unsigned over the full
  // 32-bit range, while sequence numbers and indexes turn signed. An id of 4294967295 is searched
  // as it is, but the same number given as an index is searched as -1.
  tolua_function(L, kGetDataByID, shopFindGood<uint32_t, &S::getDataByID, kGetDataByID>);
  tolua_function(L, kGetDataBySeq, shopFindGood<int32_t, &S::getDataBySeq, kGetDataBySeq>);
  tolua_function(L, kGetDataByIndex, shopFindGood<int32_t, &S::getDataByIndex, kGetDataByIndex>);
  tolua_function(L, "updateLastCountOfLimit", shopUpdateLastCountOfLimit);
  tolua_function(L, "setDownloadConfigPath", shopSetDownloadConfigPath);
  tolua_function(L, kSetYunyingPic, shopSetText<&S::setYunyingPic, kSetYunyingPic>);
  tolua_function(L, kGetYunyingPic, shopGetText<&S::getYunyingPic, kGetYunyingPic>);
  tolua_function(L, kSetYunyingTips, shopSetText<&S::setYunyingTips, kSetYunyingTips>);
  tolua_function(L, kGetYunyingTips, shopGetText<&S::getYunyingTips, kGetYunyingTips>);
  tolua_endmodule(L);
}

// --- ShopUIDataManager

int shopUIGetInstancePtr(lua_State* L) {
  return shopInstance<ShopUIDataManager, kShopUIDataManager, &ShopUIDataManager::getInstancePtr>(L, "getInstancePtr");
}

// Like goodGet but without a boolean branch, which holds while the bound getters return numbers. A
// bool getter added through it would arrive as 0 or 1, and a script would take both as true.
template <typename Result, Result (ShopUIDataManager::*Get)() const, const char* Name>
int shopUIGet(lua_State* L) {
  Check c(L);
  c.self(kShopUIDataManager);
  const ShopUIDataManager* self = methodSelf<ShopUIDataManager>(L, c, 2, Name);
  if (!self) return 0;
  tolua_pushnumber(L, static_cast<lua_Number>((self->*Get)()));
  return 1;
}

constexpr char kGetDefaultIndex[] = "getDefaultIndex";
constexpr char kGetWebBuyWidth[] = "getWebBuyWidth";
constexpr char kGetWebBuyHeight[] = "getWebBuyHeight";

void openShopUIDataManager(lua_State* L) {
  using U = ShopUIDataManager;
  beginReachedClass(L, kShopUIDataManager);
  tolua_function(L, "getInstancePtr", shopUIGetInstancePtr);
  // The index reaches the script as the manager gives it, with no shift to Lua's counting from 1.
  tolua_function(L, kGetDefaultIndex, shopUIGet<int32_t, &U::getDefaultIndex, kGetDefaultIndex>);
  tolua_function(L, kGetWebBuyWidth, shopUIGet<float, &U::getWebBuyWidth, kGetWebBuyWidth>);
  tolua_function(L, kGetWebBuyHeight, shopUIGet<float, &U::getWebBuyHeight, kGetWebBuyHeight>);
  tolua_endmodule(L);
}

// --- ItemInfo

SHOP_NAME(ItemInfo, m_nItemSeq)
SHOP_NAME(ItemInfo, m_nID)
SHOP_NAME(ItemInfo, m_sName)
SHOP_NAME(ItemInfo, m_sIconName)
SHOP_NAME(ItemInfo, m_nType)
SHOP_NAME(ItemInfo, m_nQuality)
SHOP_NAME(ItemInfo, m_nValue)
SHOP_NAME(ItemInfo, m_nEffect)
SHOP_NAME(ItemInfo, m_nUpperLimit)
SHOP_NAME(ItemInfo, m_nLevelLimit)
SHOP_NAME(ItemInfo, m_nUseGet)
SHOP_NAME(ItemInfo, m_sDescribe)
SHOP_NAME(ItemInfo, m_nTime)
SHOP_NAME(ItemInfo, m_nCount)
SHOP_NAME(ItemInfo, m_nBuyTime)
SHOP_NAME(ItemInfo, m_nStartTime)
SHOP_NAME(ItemInfo, m_nValidTime)
SHOP_NAME(ItemInfo, m_nUseMode)
SHOP_NAME(ItemInfo, m_nItemOrder)
SHOP_NAME(ItemInfo, m_nBagTab)
SHOP_NAME(ItemInfo, m_nGotoView)
SHOP_NAME(ItemInfo, m_nGotoShowCondition)
SHOP_NAME(ItemInfo, m_sQuantifier)
SHOP_NAME(ItemInfo, m_nUnitType)
SHOP_NAME(ItemInfo, m_sFakeUrl)

// The copy belongs to the script, which frees it with delete; the collector leaves it alone.
int itemClone(lua_State* L) {
  Check c(L);
  c.self(kItemInfo);
  const ItemInfo* self = methodSelf<ItemInfo>(L, c, 2, "Clone");
  if (!self) return 0;
  // The pushed pointer carries no ownership for Lua, so dropping the last handle to a copy without
  // calling delete leaves the copy allocated.
  tolua_pushusertype(L, self->Clone(), kItemInfo);
  return 1;
}

void openItemInfo(lua_State* L) {
  // The class needs its delete because of Clone: with false here, a script would have no bound way
  // to free the copies it is given.
  shopBeginRecord<ItemInfo, kItemInfo>(L, true);
  tolua_function(L, "Clone", itemClone);
  SHOP_NUMBER(ItemInfo, m_nItemSeq);
  SHOP_NUMBER(ItemInfo, m_nID);
  // Item texts are handed out as kText references, whereas the goods' texts are Lua strings. Code
  // written for one does not carry over: a text object does not compare equal to a Lua string in a
  // script.
  SHOP_REFERENCE(ItemInfo, m_sName, kText);
  SHOP_REFERENCE(ItemInfo, m_sIconName, kText);
  SHOP_NUMBER(ItemInfo, m_nType);
  SHOP_NUMBER(ItemInfo, m_nQuality);
  SHOP_NUMBER(ItemInfo, m_nValue);
  SHOP_NUMBER(ItemInfo, m_nEffect);
  SHOP_NUMBER(ItemInfo, m_nUpperLimit);
  SHOP_NUMBER(ItemInfo, m_nLevelLimit);
  SHOP_NUMBER(ItemInfo, m_nUseGet);
  SHOP_REFERENCE(ItemInfo, m_sDescribe, kText);
  SHOP_NUMBER(ItemInfo, m_nTime);
  SHOP_NUMBER(ItemInfo, m_nCount);
  SHOP_NUMBER(ItemInfo, m_nBuyTime);
  SHOP_NUMBER(ItemInfo, m_nStartTime);
  SHOP_NUMBER(ItemInfo, m_nValidTime);
  SHOP_NUMBER(ItemInfo, m_nUseMode);
  SHOP_NUMBER(ItemInfo, m_nItemOrder);
  SHOP_NUMBER(ItemInfo, m_nBagTab);
  SHOP_NUMBER(ItemInfo, m_nGotoView);
  SHOP_NUMBER(ItemInfo, m_nGotoShowCondition);
  SHOP_REFERENCE(ItemInfo, m_sQuantifier, kText);
  SHOP_NUMBER(ItemInfo, m_nUnitType);
  SHOP_REFERENCE(ItemInfo, m_sFakeUrl, kText);
  tolua_endmodule(L);
}

// --- ItemInfoManager

SHOP_NAME(ItemInfoManager, m_vecUserItemPackage)

int itemsGetInstance(lua_State* L) {
  return shopInstance<ItemInfoManager, kItemInfoManager, &ItemInfoManager::getInstance>(L, "getInstance");
}

int itemsGetItemInfoById(lua_State* L) {
  Check c(L);
  // The id at index 2 is read as unsigned and the number at index 3 as signed; deltItemInfoByID
  // takes its pair the same way, so values that find an entry can be passed on unchanged to remove
  // it.
  c.self(kItemInfoManager).number(2).number(3);
  const ItemInfoManager* self = methodSelf<ItemInfoManager>(L, c, 4, "getItemInfoById");
  if (!self) return 0;
  // Null (no such entry) reaches the script as nil.
  tolua_pushusertype(L, self->getItemInfoById(toUnsigned(L, 2), toInt(L, 3)), kItemInfo);
  return 1;
}

int itemsDeltItemInfoByID(lua_State* L) {
  Check c(L);
  c.self(kItemInfoManager).number(2).number(3);
  ItemInfoManager* self = methodSelf<ItemInfoManager>(L, c, 4, "deltItemInfoByID");
  if (!self) return 0;
  // Nothing is returned, so a script cannot tell from this call whether an entry was there; it has
  // to ask getItemInfoById before or after.
  self->deltItemInfoByID(toUnsigned(L, 2), toInt(L, 3));
  return 0;
}

void openItemInfoManager(lua_State* L) {
  beginReachedClass(L, kItemInfoManager);
  tolua_function(L, "getInstance", itemsGetInstance);
  tolua_function(L, "getItemInfoById", itemsGetItemInfoById);
  tolua_function(L, "deltItemInfoByID", itemsDeltItemInfoByID);
  // The list holds pointers to items and goes out as one opaque handle. Single entries are reached
  // through getItemInfoById.
  SHOP_REFERENCE(ItemInfoManager, m_vecUserItemPackage, kItemList);
  tolua_endmodule(L);
}

// --- LMItemInfoConfig

int itemConfigGetInstance(lua_State* L) {
  return shopInstance<LMItemInfoConfig, kLMItemInfoConfig, &LMItemInfoConfig::getInstance>(L, "getInstance");
}

int itemConfigFind(lua_State* L) {
  Check c(L);
  c.self(kLMItemInfoConfig).number(2);
  const LMItemInfoConfig* self = methodSelf<LMItemInfoConfig>(L, c, 3, "find");
  if (!self) return 0;
  // A null result, when the table has no such id, becomes nil in the script, so callers should
  // test for it before reading a member.
  tolua_pushusertype(L, self->find(toUnsigned(L, 2)), kItemInfo);
  return 1;
}

int itemConfigGetName(lua_State* L) {
  Check c(L);
  c.self(kLMItemInfoConfig).number(2);
  const LMItemInfoConfig* self = methodSelf<LMItemInfoConfig>(L, c, 3, "getName");
  if (!self) return 0;
  const std::string name = self->getName(toUnsigned(L, 2));
  // The explicit length keeps any zero bytes inside the name, and an empty name arrives as an
  // empty string, not nil. Lua copies the bytes, so the local may go away afterwards.
  lua_pushlstring(L, name.data(), name.size());
  return 1;
}

void openItemInfoConfig(lua_State* L) {
  // A table a script makes is its own, apart from the program's one.
  shopBeginRecord<LMItemInfoConfig, kLMItemInfoConfig>(L, true);
  tolua_function(L, "getInstance", itemConfigGetInstance);
  tolua_function(L, "find", itemConfigFind);
  tolua_function(L, "getName", itemConfigGetName);
  tolua_endmodule(L);
}

// --- BagUIColumnData and BagUIDataManager

SHOP_NAME(BagUIColumnData, m_strName)
SHOP_NAME(BagUIColumnData, m_BagType)
SHOP_NAME(BagUIColumnData, m_strEmptyIcon)
SHOP_NAME(BagUIColumnData, m_strEmptyWords)
SHOP_NAME(BagUIColumnData, m_strEmptyButton)
SHOP_NAME(BagUIColumnData, m_strFakeUrl)
SHOP_NAME(BagUIColumnData, m_GotoType)

void openBagUIColumnData(lua_State* L) {
  // A script is not given a tab to make or delete through this opener; it gets one from
  // BagUIDataManager's getDataByID and reads or writes its members.
  beginReachedClass(L, kBagUIColumnData);
  SHOP_STRING(BagUIColumnData, m_strName);
  SHOP_NUMBER(BagUIColumnData, m_BagType);
  SHOP_STRING(BagUIColumnData, m_strEmptyIcon);
  SHOP_STRING(BagUIColumnData, m_strEmptyWords);
  SHOP_STRING(BagUIColumnData, m_strEmptyButton);
  SHOP_STRING(BagUIColumnData, m_strFakeUrl);
  SHOP_NUMBER(BagUIColumnData, m_GotoType);
  tolua_endmodule(L);
}

int bagGetInstancePtr(lua_State* L) {
  return shopInstance<BagUIDataManager, kBagUIDataManager, &BagUIDataManager::getInstancePtr>(L, "getInstancePtr");
}

int bagGetColumnData(lua_State* L) {
  Check c(L);
  c.self(kBagUIDataManager);
  BagUIDataManager* self = methodSelf<BagUIDataManager>(L, c, 2, "getColumnData");
  if (!self) return 0;
  // The address is that of the manager's own list, so no tabs are copied and the handle is of use
  // only while that list exists.
  pushInside(L, &self->getColumnData(), kColumnList);
  return 1;
}

int bagGetDefaultIndex(lua_State* L) {
  Check c(L);
  c.self(kBagUIDataManager);
  const BagUIDataManager* self = methodSelf<BagUIDataManager>(L, c, 2, "getDefaultIndex");
  if (!self) return 0;
  // The index is pushed unshifted, so a script that uses it with a Lua table counting from 1 has
  // to allow for the difference.
  tolua_pushnumber(L, self->getDefaultIndex());
  return 1;
}

// The tab itself (the default tab past the end): scripts write through it into the store.
int bagGetDataByID(lua_State* L) {
  Check c(L);
  c.self(kBagUIDataManager).number(2);
  const BagUIDataManager* self = methodSelf<BagUIDataManager>(L, c, 3, "getDataByID");
  if (!self) return 0;
  // Bound by reference on purpose: with a copy, what a script writes would land in a local that
  // ends with this call and never reach the store.
  const BagUIColumnData& column = self->getDataByID(toUnsigned(L, 2));
  // The getter is const but the push takes a plain pointer, hence the cast; it is also what lets
  // scripts change the tab.
  pushInside(L, const_cast<BagUIColumnData*>(&column), kBagUIColumnData);
  return 1;
}

void openBagUIDataManager(lua_State* L) {
  beginReachedClass(L, kBagUIDataManager);
  tolua_function(L, "getInstancePtr", bagGetInstancePtr);
  tolua_function(L, "getColumnData", bagGetColumnData);
  tolua_function(L, "getDefaultIndex", bagGetDefaultIndex);
  tolua_function(L, "getDataByID", bagGetDataByID);
  tolua_endmodule(L);
}

#undef SHOP_NAME
#undef SHOP_NUMBER
#undef SHOP_FLAG
#undef SHOP_STRING
#undef SHOP_REFERENCE

}  // namespace

// Opens the whole part in a fixed order: tolua's own tables, then the type names, then the text
// collector, and the classes last, since their functions and members refer to types by those
// names.
int OpenDataShopBindings(lua_State* L) {
  tolua_open(L);
  // Every type name used above has to be in this list, including those without a class.
  // tolua_usertype creates the metatable that pushed values of the type receive, so a new list or
  // record type must be added here as well as to the constants.
  for (const char* type : {kGoodData, kShopBuyReqParam, kShopDataManager, kShopUIDataManager, kItemInfo,
                           kItemInfoManager, kLMItemInfoConfig, kBagUIColumnData, kBagUIDataManager, kGoodList,
                           kShopTypeList, kTextList, kDate, kItemList, kColumnList, kText, kInt64})
    tolua_usertype(L, type);
  // The copies of texts scripts are given.
  setCopyCollector<std::string>(L, kText);
  // A null name stands for the global table, so the classes become globals that scripts reach
  // directly by type name.
  tolua_module(L, nullptr, 0);
  tolua_beginmodule(L, nullptr);
  // Each opener closes the class it opened, which puts the global table back on top of the stack
  // for the next one. An opener that returned early would nest the classes after it.
  openGoodData(L);
  openShopBuyReqParam(L);
  openShopDataManager(L);
  openShopUIDataManager(L);
  openItemInfo(L);
  openItemInfoManager(L);
  openItemInfoConfig(L);
  openBagUIColumnData(L);
  openBagUIDataManager(L);
  // Balances the tolua_beginmodule above and takes the global table off the stack.
  tolua_endmodule(L);
  return 1;
}

}  // namespace lmbindings
