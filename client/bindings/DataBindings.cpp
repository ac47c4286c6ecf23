// The data package of the script bindings. Numbers reach their members converted as every
// package converts them (integers clamped, unsigned members taking the low 32 bits of the whole
// number); 64-bit integers and the texts of the data store never become Lua values: their
// members are references into the record, assigned from another reference of the same type.
#include "bindings/DataBindings.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>

#include "GameLogic/Logic/ShopBuyRspParam.h"
#include "bindings/BindingSupport.h"

namespace lmbindings {

namespace {

constexpr char kRspParam[] = "ShopBuyRspParam";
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

// --- ShopBuyRspParam

int newRsp(lua_State* L, bool local) {
  Check c(L);
  if (!c.table(kRspParam).end(2).ok()) return c.fail(local ? "new_local" : "new");
  tolua_pushusertype(L, new ShopBuyRspParam(), kRspParam);
  if (local) tolua_register_gc(L, lua_gettop(L));
  return 1;
}
int newRspOwned(lua_State* L) { return newRsp(L, false); }
int newRspLocal(lua_State* L) { return newRsp(L, true); }

int collectRsp(lua_State* L) {
  delete toUser<ShopBuyRspParam>(L, 1);
  return 0;
}

template <typename F, F ShopBuyRspParam::*Member, const char* Name>
int getNumber(lua_State* L) {
  auto* self = memberSelf<ShopBuyRspParam>(L, kRspParam, Name);
  if (!self) return 0;
  tolua_pushnumber(L, static_cast<lua_Number>(self->*Member));
  return 1;
}

template <typename F, F ShopBuyRspParam::*Member, const char* Name>
int setNumber(lua_State* L) {
  auto* self = memberSelf<ShopBuyRspParam>(L, kRspParam, Name);
  if (!self || !assignedNumber(L)) return 0;
  if constexpr (std::is_signed<F>::value) {
    self->*Member = static_cast<F>(toInt(L, 2));
  } else {
    self->*Member = static_cast<F>(toUnsigned(L, 2));
  }
  return 0;
}

// A reference to the member inside the record, valid while the record lives.
template <typename F, F ShopBuyRspParam::*Member, const char* Name, const char* Type>
int getReference(lua_State* L) {
  auto* self = memberSelf<ShopBuyRspParam>(L, kRspParam, Name);
  if (!self) return 0;
  tolua_pushusertype(L, &(self->*Member), Type);
  return 1;
}

template <typename F, F ShopBuyRspParam::*Member, const char* Name, const char* Type>
int setReference(lua_State* L) {
  auto* self = memberSelf<ShopBuyRspParam>(L, kRspParam, Name);
  if (!self) return 0;
  if (const F* value = assignedValue<F>(L, Type)) self->*Member = *value;
  return 0;
}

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

#define LM_NUMBER(F, M, NAME) \
  tolua_variable(L, NAME, getNumber<F, &ShopBuyRspParam::M, NAME>, setNumber<F, &ShopBuyRspParam::M, NAME>)
#define LM_REFERENCE(F, M, NAME, TYPE)                                      \
  tolua_variable(L, NAME, getReference<F, &ShopBuyRspParam::M, NAME, TYPE>, \
                 setReference<F, &ShopBuyRspParam::M, NAME, TYPE>)

void openShopBuyRspParam(lua_State* L) {
  // No delete: only the collector frees a record, those of new_local and of calling the class.
  tolua_cclass(L, kRspParam, kRspParam, "", collectRsp);
  tolua_beginmodule(L, kRspParam);
  tolua_function(L, "new", newRspOwned);
  tolua_function(L, "new_local", newRspLocal);
  tolua_function(L, ".call", newRspLocal);
  LM_NUMBER(uint32_t, m_nIndex, kIndex);
  LM_NUMBER(int32_t, m_nMoneyType, kMoneyType);
  LM_NUMBER(int32_t, m_nQueryLimitGoodsCount, kQueryLimit);
  LM_NUMBER(int32_t, m_nAlreadyBuyCount, kAlreadyBuy);
  LM_NUMBER(int32_t, m_nMaxBuyCount, kMaxBuy);
  LM_NUMBER(int32_t, m_nSeq, kSeq);
  LM_NUMBER(uint32_t, m_nleftdiamond, kLeftDiamond);
  LM_REFERENCE(int64_t, m_n64LeftBean, kLeftBean, kInt64);
  LM_REFERENCE(std::string, m_strTips, kTips, kText);
  LM_NUMBER(uint32_t, m_nBuyTime, kBuyTime);
  LM_NUMBER(uint32_t, m_nValidTime, kValidTime);
  LM_NUMBER(int32_t, m_nItemCount, kItemCount);
  LM_NUMBER(int32_t, m_nShopType, kShopType);
  tolua_endmodule(L);
}

#undef LM_NUMBER
#undef LM_REFERENCE

}  // namespace

int OpenDataBindings(lua_State* L) {
  tolua_open(L);
  for (const char* type : {kRspParam, kText, kInt64}) tolua_usertype(L, type);
  tolua_module(L, nullptr, 0);
  tolua_beginmodule(L, nullptr);
  openShopBuyRspParam(L);
  tolua_endmodule(L);
  return 1;
}

}  // namespace lmbindings
