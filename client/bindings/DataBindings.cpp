// The data package of the script bindings. Numbers reach their members converted as every
// package converts them (integers clamped, unsigned members taking the low 32 bits of the whole
// number); 64-bit integers and the texts of the data store never become Lua values: their
// members are references into the record, assigned from another reference of the same type.
#include "bindings/DataBindings.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>

#include "Data/Sub/ExchangeDataManager.h"
#include "GameLogic/Logic/ShopBuyRspParam.h"
#include "bindings/BindingSupport.h"

namespace lmbindings {

namespace {

constexpr char kRspParam[] = "ShopBuyRspParam";
constexpr char kExchangeInfo[] = "ExchangeInformationRsp";
constexpr char kExchangeRecord[] = "ExchangeRecordListData";
// The data store's text type: a byte string that scripts hold and hand on but do not read.
constexpr char kText[] = "LMString";
constexpr char kInt64[] = "int64_t";

// The record whose member a script reads or writes; null after raising when there is none.
template <typename V>
V* memberSelf(lua_State* L, const char* type, const char* name) {
  tolua_Error err{};
  V* self = tolua_isusertype(L, 1, type, 0, &err) ? toUser<V>(L, 1) : nullptr;
  if (!self) {
    char message[96];
    std::snprintf(message, sizeof message, "invalid 'self' in accessing variable '%s'", name);
    tolua_error(L, message, nullptr);
  }
  return self;
}

// The value assigned to a member; false after raising when it has another kind.
bool assignedNumber(lua_State* L) {
  tolua_Error err{};
  if (tolua_isnumber(L, 2, 0, &err)) return true;
  tolua_error(L, "#vinvalid type in variable assignment.", &err);
  return false;
}

template <typename V>
V* assignedValue(lua_State* L, const char* type) {
  tolua_Error err{};
  if (!tolua_isvaluenil(L, 2, &err) && tolua_isusertype(L, 2, type, 0, &err)) {
    if (V* value = toUser<V>(L, 2)) return value;
  }
  tolua_error(L, "#vinvalid type in variable assignment.", &err);
  return nullptr;
}

// The low 32 bits of the whole part of the number (-1 becomes 4294967295).
uint32_t toUnsigned(lua_State* L, int i) {
  const auto whole = static_cast<long long>(clamped(tolua_tonumber(L, i, 0), 9e18));
  return static_cast<uint32_t>(static_cast<unsigned long long>(whole));
}

// --- Records: made by new (owned by the script), new_local or a call of the class (collected)

template <class V, const char* Type>
int newRecord(lua_State* L, bool local) {
  Check c(L);
  if (!c.table(Type).end(2).ok()) return c.fail(local ? "new_local" : "new");
  tolua_pushusertype(L, new V(), Type);
  if (local) tolua_register_gc(L, lua_gettop(L));
  return 1;
}
template <class V, const char* Type>
int newRecordOwned(lua_State* L) {
  return newRecord<V, Type>(L, false);
}
template <class V, const char* Type>
int newRecordLocal(lua_State* L) {
  return newRecord<V, Type>(L, true);
}

template <class V>
int collectRecord(lua_State* L) {
  delete toUser<V>(L, 1);
  return 0;
}

template <class V, const char* Type, typename F, F V::*Member, const char* Name>
int getNumber(lua_State* L) {
  auto* self = memberSelf<V>(L, Type, Name);
  if (!self) return 0;
  tolua_pushnumber(L, static_cast<lua_Number>(self->*Member));
  return 1;
}

template <class V, const char* Type, typename F, F V::*Member, const char* Name>
int setNumber(lua_State* L) {
  auto* self = memberSelf<V>(L, Type, Name);
  if (!self || !assignedNumber(L)) return 0;
  if constexpr (std::is_signed<F>::value) {
    self->*Member = static_cast<F>(toInt(L, 2));
  } else {
    self->*Member = static_cast<F>(toUnsigned(L, 2));
  }
  return 0;
}

// A reference to the member inside the record, valid while the record lives.
template <class V, const char* Type, typename F, F V::*Member, const char* Name, const char* ValueType>
int getReference(lua_State* L) {
  auto* self = memberSelf<V>(L, Type, Name);
  if (!self) return 0;
  tolua_pushusertype(L, &(self->*Member), ValueType);
  return 1;
}

template <class V, const char* Type, typename F, F V::*Member, const char* Name, const char* ValueType>
int setReference(lua_State* L) {
  auto* self = memberSelf<V>(L, Type, Name);
  if (!self) return 0;
  if (const F* value = assignedValue<F>(L, ValueType)) self->*Member = *value;
  return 0;
}

// The class with its constructors; no delete: only the collector frees a record, those of
// new_local and of calling the class.
template <class V, const char* Type>
void beginRecordClass(lua_State* L) {
  tolua_cclass(L, Type, Type, "", collectRecord<V>);
  tolua_beginmodule(L, Type);
  tolua_function(L, "new", newRecordOwned<V, Type>);
  tolua_function(L, "new_local", newRecordLocal<V, Type>);
  tolua_function(L, ".call", newRecordLocal<V, Type>);
}

#define LM_NUMBER(V, TYPE, F, M, NAME) \
  tolua_variable(L, NAME, getNumber<V, TYPE, F, &V::M, NAME>, setNumber<V, TYPE, F, &V::M, NAME>)
#define LM_REFERENCE(V, TYPE, F, M, NAME, VALUE) \
  tolua_variable(L, NAME, getReference<V, TYPE, F, &V::M, NAME, VALUE>, setReference<V, TYPE, F, &V::M, NAME, VALUE>)

// --- ShopBuyRspParam

constexpr char kIndex[] = "m_nIndex";
constexpr char kMoneyType[] = "m_nMoneyType";
constexpr char kQueryLimit[] = "m_nQueryLimitGoodsCount";
constexpr char kAlreadyBuy[] = "m_nAlreadyBuyCount";
constexpr char kMaxBuy[] = "m_nMaxBuyCount";
constexpr char kSeq[] = "m_nSeq";
constexpr char kLeftDiamond[] = "m_nleftdiamond";
constexpr char kLeftBean[] = "m_n64LeftBean";
constexpr char kTips[] = "m_strTips";
constexpr char kBuyTime[] = "m_nBuyTime";
constexpr char kValidTime[] = "m_nValidTime";
constexpr char kItemCount[] = "m_nItemCount";
constexpr char kShopType[] = "m_nShopType";

void openShopBuyRspParam(lua_State* L) {
  using R = ShopBuyRspParam;
  beginRecordClass<R, kRspParam>(L);
  LM_NUMBER(R, kRspParam, uint32_t, m_nIndex, kIndex);
  LM_NUMBER(R, kRspParam, int32_t, m_nMoneyType, kMoneyType);
  LM_NUMBER(R, kRspParam, int32_t, m_nQueryLimitGoodsCount, kQueryLimit);
  LM_NUMBER(R, kRspParam, int32_t, m_nAlreadyBuyCount, kAlreadyBuy);
  LM_NUMBER(R, kRspParam, int32_t, m_nMaxBuyCount, kMaxBuy);
  LM_NUMBER(R, kRspParam, int32_t, m_nSeq, kSeq);
  LM_NUMBER(R, kRspParam, uint32_t, m_nleftdiamond, kLeftDiamond);
  LM_REFERENCE(R, kRspParam, int64_t, m_n64LeftBean, kLeftBean, kInt64);
  LM_REFERENCE(R, kRspParam, std::string, m_strTips, kTips, kText);
  LM_NUMBER(R, kRspParam, uint32_t, m_nBuyTime, kBuyTime);
  LM_NUMBER(R, kRspParam, uint32_t, m_nValidTime, kValidTime);
  LM_NUMBER(R, kRspParam, int32_t, m_nItemCount, kItemCount);
  LM_NUMBER(R, kRspParam, int32_t, m_nShopType, kShopType);
  tolua_endmodule(L);
}

// --- ExchangeInformationRsp and ExchangeRecordListData

constexpr char kTransparent[] = "strTransparent";
constexpr char kSourceItemId[] = "iSourceItemID";
constexpr char kSourceItemRemain[] = "iSourceItemRemain";
constexpr char kDestItemId[] = "iDestItemID";
constexpr char kDestItemNum[] = "iDestItemNum";
constexpr char kDesc[] = "strDesc";

void openExchangeInformationRsp(lua_State* L) {
  using R = ExchangeInformationRsp;
  beginRecordClass<R, kExchangeInfo>(L);
  LM_REFERENCE(R, kExchangeInfo, std::string, strTransparent, kTransparent, kText);
  LM_NUMBER(R, kExchangeInfo, int32_t, iSourceItemID, kSourceItemId);
  LM_NUMBER(R, kExchangeInfo, int32_t, iSourceItemRemain, kSourceItemRemain);
  LM_NUMBER(R, kExchangeInfo, int32_t, iDestItemID, kDestItemId);
  LM_NUMBER(R, kExchangeInfo, int32_t, iDestItemNum, kDestItemNum);
  LM_REFERENCE(R, kExchangeInfo, std::string, strDesc, kDesc, kText);
  tolua_endmodule(L);
}

constexpr char kDataIndex[] = "nDataIndex";
constexpr char kGiftName[] = "strGiftName";
constexpr char kExchanger[] = "strExchanger";
constexpr char kExchangeTime[] = "unExchangeTime";

void openExchangeRecordListData(lua_State* L) {
  using R = ExchangeRecordListData;
  beginRecordClass<R, kExchangeRecord>(L);
  LM_NUMBER(R, kExchangeRecord, int32_t, nDataIndex, kDataIndex);
  LM_REFERENCE(R, kExchangeRecord, std::string, strGiftName, kGiftName, kText);
  LM_REFERENCE(R, kExchangeRecord, std::string, strExchanger, kExchanger, kText);
  LM_NUMBER(R, kExchangeRecord, uint32_t, unExchangeTime, kExchangeTime);
  tolua_endmodule(L);
}

#undef LM_NUMBER
#undef LM_REFERENCE

}  // namespace

int OpenDataBindings(lua_State* L) {
  tolua_open(L);
  for (const char* type : {kRspParam, kExchangeInfo, kExchangeRecord, kText, kInt64}) tolua_usertype(L, type);
  tolua_module(L, nullptr, 0);
  tolua_beginmodule(L, nullptr);
  openShopBuyRspParam(L);
  openExchangeInformationRsp(L);
  openExchangeRecordListData(L);
  tolua_endmodule(L);
  return 1;
}

}  // namespace lmbindings
