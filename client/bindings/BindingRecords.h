// The records of the data package: plain structures a script makes with new (the script owns it
// then), new_local or a call of the class (the collector frees those), and frees with delete
// where the class has one; their members are bound through the accessors of BindingSupport.h.
#pragma once

extern "C" {
#include <lua.h>
}
#include <tolua++.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "bindings/BindingSupport.h"

namespace lmbindings {

// new, new_local and a call of the class: a record of the type's default values; arguments
// given to a constructor are ignored.
template <class V, const char* Type, bool Local>
int newRecord(lua_State* L) {
  Check c(L);
  if (!c.table(Type).ok()) return c.fail(Local ? "new_local" : "new");
  tolua_pushusertype(L, new V(), Type);
  if (Local) {
    tolua_register_gc(L, lua_gettop(L));
  } else {
    markScriptMade(L, lua_gettop(L));
  }
  return 1;
}

// The class of a record (deriving from `base` where it names one) with its constructors and its
// collector; `erase`, where given, is its delete. Without one only the collector frees a record,
// those of new_local and of calling the class.
template <class V, const char* Type>
void beginRecordClass(lua_State* L, lua_CFunction erase = nullptr, const char* base = "") {
  tolua_cclass(L, Type, Type, base, collectCopy<V>);
  tolua_beginmodule(L, Type);
  tolua_function(L, "new", newRecord<V, Type, false>);
  tolua_function(L, "new_local", newRecord<V, Type, true>);
  tolua_function(L, ".call", newRecord<V, Type, true>);
  if (erase) tolua_function(L, "delete", erase);
}

// A class whose objects scripts only reach inside the program's own: no constructor, nothing
// collected.
inline void beginReachedClass(lua_State* L, const char* type) {
  tolua_cclass(L, type, type, "", nullptr);
  tolua_beginmodule(L, type);
}

// Character arrays: read up to the first zero byte (or the whole array when it holds none);
// written with at most N-1 bytes of the text, the rest of those N-1 bytes zero, the last byte
// never touched; nil writes the empty text. The array's length field is not changed.
template <class V, const char* Type, size_t N, char (V::*Member)[N], const char* Name>
int getChars(lua_State* L) {
  auto* self = memberSelf<V>(L, Type, Name);
  if (!self) return 0;
  pushChars(L, self->*Member, N);
  return 1;
}

template <class V, const char* Type, size_t N, char (V::*Member)[N], const char* Name>
int setChars(lua_State* L) {
  auto* self = memberSelf<V>(L, Type, Name);
  if (!self) return 0;
  tolua_Error err{};
  if (!tolua_isstring(L, 2, 0, &err)) {
    tolua_error(L, "#vinvalid type in variable assignment.", &err);
    return 0;
  }
  copyChars(L, 2, self->*Member, N);
  return 0;
}

// A list of integers goes by two type names ("std::vector<int>" and "vector<int>"); a member of
// either takes a list of either.
template <class V>
int setIntList(lua_State* L, const char* type, std::vector<int32_t> V::*member, const char* name) {
  auto* self = memberSelf<V>(L, type, name);
  if (!self) return 0;
  tolua_Error err{};
  const bool list = !tolua_isvaluenil(L, 2, &err) && (tolua_isusertype(L, 2, "vector<int>", 0, &err) ||
                                                      tolua_isusertype(L, 2, "std::vector<int>", 0, &err));
  const auto* value = list ? Object<std::vector<int32_t>>::at(L, 2) : nullptr;
  if (!value) {
    tolua_error(L, "#vinvalid type in variable assignment.", &err);
    return 0;
  }
  self->*member = *value;
  return 0;
}

}  // namespace lmbindings

// The members of record V (registered as TYPE) bound under NAME, a constant of static storage
// that the accessors' messages name too.
#define LM_NUMBER(V, TYPE, F, M, NAME)                                      \
  tolua_variable(L, NAME, ::lmbindings::getNumber<V, TYPE, F, &V::M, NAME>, \
                 ::lmbindings::setNumber<V, TYPE, F, &V::M, NAME>)
#define LM_BOOL(V, TYPE, M, NAME) \
  tolua_variable(L, NAME, ::lmbindings::getFlag<V, TYPE, &V::M, NAME>, ::lmbindings::setFlag<V, TYPE, &V::M, NAME>)
#define LM_TEXT(V, TYPE, M, NAME) \
  tolua_variable(L, NAME, ::lmbindings::getText<V, TYPE, &V::M, NAME>, ::lmbindings::setText<V, TYPE, &V::M, NAME>)
// A reference into the record, of the type registered as VALUE.
#define LM_REFERENCE(V, TYPE, F, M, NAME, VALUE)                                      \
  tolua_variable(L, NAME, ::lmbindings::getReference<V, TYPE, F, &V::M, NAME, VALUE>, \
                 ::lmbindings::setReference<V, TYPE, F, &V::M, NAME, VALUE>)
// A character array of N bytes holding terminated text.
#define LM_CHARS(V, TYPE, N, M, NAME)                                      \
  tolua_variable(L, NAME, ::lmbindings::getChars<V, TYPE, N, &V::M, NAME>, \
                 ::lmbindings::setChars<V, TYPE, N, &V::M, NAME>)
