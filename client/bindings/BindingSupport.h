// What every script-binding package shares: tolua++-style argument checks that raise the
// package's errors, the conversions (nil strings become "", numbers are clamped to the target
// type), and the creation, collection and `delete` entries of reference-counted engine classes,
// under which scripts give back their own reference and never free an object under its owners.
#pragma once

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}
#include <tolua++.h>

#include <cfloat>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>

#include "engine/lua/LuaEngineObjects.h"

namespace lmbindings {

// --- argument checks

class Check {
public:
  explicit Check(lua_State* L) : m_L(L) {}

  Check& self(const char* type) { return add(m_ok && tolua_isusertype(m_L, 1, type, 0, &m_err)); }
  Check& table(const char* type) { return add(m_ok && tolua_isusertable(m_L, 1, type, 0, &m_err)); }
  // A string accepts nil (the empty string).
  Check& string(int i) { return add(m_ok && tolua_isstring(m_L, i, 0, &m_err)); }
  Check& number(int i) { return add(m_ok && tolua_isnumber(m_L, i, 0, &m_err)); }
  Check& optNumber(int i) { return add(m_ok && tolua_isnumber(m_L, i, 1, &m_err)); }
  Check& optBoolean(int i) { return add(m_ok && tolua_isboolean(m_L, i, 1, &m_err)); }
  // An object argument accepts nil.
  Check& object(int i, const char* type) { return add(m_ok && tolua_isusertype(m_L, i, type, 0, &m_err)); }
  // A structure taken by value or reference: nil is refused.
  Check& value(int i, const char* type) {
    return add(m_ok && !tolua_isvaluenil(m_L, i, &m_err) && tolua_isusertype(m_L, i, type, 0, &m_err));
  }
  Check& end(int i) { return add(m_ok && tolua_isnoobj(m_L, i, &m_err)); }
  bool ok() const { return m_ok; }

  // Raises "#ferror in function '<name>'." with the failing argument.
  int fail(const char* name) {
    char message[128];
    std::snprintf(message, sizeof message, "#ferror in function '%s'.", name);
    tolua_error(m_L, message, &m_err);
    return 0;
  }

private:
  Check& add(bool good) {
    m_ok = good;
    return *this;
  }

  lua_State* m_L;
  tolua_Error m_err{};
  bool m_ok = true;
};

// Whether a bound function's argument checks all held; raises the runtime's argument error for
// the function ("#ferror in function '<name>'.") when one failed.
inline bool argumentsHold(lua_State* L, bool good, tolua_Error* err, const char* name) {
  if (good) return true;
  char message[128];
  std::snprintf(message, sizeof message, "#ferror in function '%s'.", name);
  tolua_error(L, message, err);
  return false;
}

// No self at all (nil or nothing at position 1): what delete then does nothing for.
inline bool noSelf(lua_State* L) { return lua_isnoneornil(L, 1); }

inline int invalidSelf(lua_State* L, const char* name) {
  char message[128];
  std::snprintf(message, sizeof message, "invalid 'self' in function '%s'", name);
  tolua_error(L, message, nullptr);
  return 0;
}

// The object of a method call whose arguments were checked up to `last`; null after raising.
template <typename V>
V* methodSelf(lua_State* L, Check& c, int last, const char* name) {
  if (!c.end(last).ok()) {
    c.fail(name);
    return nullptr;
  }
  auto* self = static_cast<V*>(tolua_tousertype(L, 1, nullptr));
  if (!self) invalidSelf(L, name);
  return self;
}

// A class registered under a base no package names gets no metatable of its own from the
// runtime: this gives it the runtime's common class one, which adds no members, so that calling
// the class reaches its ".call" as for every other class.
inline void useCommonClassEvents(lua_State* L, const char* type) {
  luaL_getmetatable(L, type);
  if (lua_istable(L, -1) && !lua_getmetatable(L, -1)) {
    luaL_getmetatable(L, "tolua_commonclass");
    lua_setmetatable(L, -2);
  } else if (lua_istable(L, -1)) {
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
}

// Whether the value at `i` is a userdata of `type` or of a class derived from it.
inline bool isUserOf(lua_State* L, int i, const char* type) {
  tolua_Error err{};
  return lua_isuserdata(L, i) && tolua_isusertype(L, i, type, 0, &err);
}

// The object of the userdata at `i` as a T (null for nil or an emptied userdata). A class whose
// interface part does not sit at the object's own address specialises it, converting from the
// userdata's own class.
template <typename T>
struct Object {
  static T* at(lua_State* L, int i) { return static_cast<T*>(tolua_tousertype(L, i, nullptr)); }
};

// The object of the userdata at `i` of a class T derived from the polymorphic Root (which sits at
// the object's address): null when it is none or not a T by its dynamic type, as when a script's
// tolua.cast names another class of the same root for it.
template <typename T, typename Root>
struct DynamicObject {
  static T* at(lua_State* L, int i) {
    void* object = tolua_tousertype(L, i, nullptr);
    return object ? dynamic_cast<T*>(static_cast<Root*>(object)) : nullptr;
  }
};

// An engine class's object (derived from cocos2d::CCObject).
template <typename T>
using EngineObject = DynamicObject<T, cocos2d::CCObject>;

// A value taken from the userdata at `i` (checked to be one of the type); an emptied userdata
// (its object deleted) raises instead of being read.
template <typename T>
T& valueAt(lua_State* L, int i) {
  T* value = Object<T>::at(L, i);
  if (!value) luaL_error(L, "invalid value at argument %d: its object is gone", i);
  return *value;
}

// Makes `collector` the collector of the userdata of `type` and "const type".
inline void setCollector(lua_State* L, const char* type, lua_CFunction collector) {
  for (const std::string& name : {std::string(type), "const " + std::string(type)}) {
    luaL_getmetatable(L, name.c_str());
    if (lua_istable(L, -1)) {
      lua_pushstring(L, ".collector");
      lua_pushcfunction(L, collector);
      lua_rawset(L, -3);
    }
    lua_pop(L, 1);
  }
}

// Lets the userdata of `type` count as ones of `base` in the argument checks (the runtime's
// table of base classes by metatable), without making `type` a class.
inline void addBase(lua_State* L, const char* type, const char* base) {
  lua_pushstring(L, "tolua_super");
  lua_rawget(L, LUA_REGISTRYINDEX);
  luaL_getmetatable(L, type);
  if (!lua_istable(L, -2) || !lua_istable(L, -1)) {
    lua_pop(L, 2);
    return;
  }
  lua_pushvalue(L, -1);
  lua_rawget(L, -3);
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushvalue(L, -2);
    lua_pushvalue(L, -2);
    lua_rawset(L, -5);
  }
  lua_pushstring(L, base);
  lua_pushboolean(L, 1);
  lua_rawset(L, -3);
  lua_pop(L, 3);
}

// --- conversions

inline std::string toString(lua_State* L, int i) {
  const char* s = tolua_tostring(L, i, nullptr);
  return s ? std::string(s) : std::string();
}

// A standard-string argument or assigned text: all the bytes of the string (or of a number's
// text); "" for nil or nothing.
inline std::string toCppString(lua_State* L, int i) {
  size_t length = 0;
  const char* text =
      lua_type(L, i) == LUA_TSTRING || lua_type(L, i) == LUA_TNUMBER ? lua_tolstring(L, i, &length) : nullptr;
  return text ? std::string(text, length) : std::string();
}

inline double clamped(double value, double limit) {
  if (value != value) return 0;
  return value < -limit ? -limit : value > limit ? limit : value;
}

inline int toInt(lua_State* L, int i, int def = 0) {
  return static_cast<int>(clamped(tolua_tonumber(L, i, def), static_cast<double>(INT_MAX)));
}

inline float toFloat(lua_State* L, int i, float def = 0.f) {
  const double value = tolua_tonumber(L, i, def);
  return value != value ? static_cast<float>(value) : static_cast<float>(clamped(value, FLT_MAX));
}

// The low 8 bits of the number.
inline unsigned char toByte(lua_State* L, int i) {
  const long long whole = static_cast<long long>(clamped(tolua_tonumber(L, i, 0), 4e18));
  return static_cast<unsigned char>(static_cast<unsigned long long>(whole) & 0xFF);
}

// A number argument or assigned number of type T: floating types take the number (single
// precision clamped to its range); unsigned types of 32 bits and more the low bits of its whole
// part taken as a 64-bit number (-1 becomes 4294967295); the other integers its whole part
// clamped to 32 bits, then narrowed keeping the low bits. NaN reads as 0 for integers.
template <typename T>
T toNumber(lua_State* L, int i, lua_Number def) {
  if constexpr (std::is_enum<T>::value) {
    return static_cast<T>(toNumber<std::underlying_type_t<T>>(L, i, def));
  } else if constexpr (std::is_floating_point<T>::value) {
    const double value = tolua_tonumber(L, i, def);
    if constexpr (sizeof(T) < sizeof(double)) {
      return value != value ? static_cast<T>(value) : static_cast<T>(clamped(value, FLT_MAX));
    } else {
      return static_cast<T>(value);
    }
  } else if constexpr (std::is_unsigned<T>::value && sizeof(T) >= 4) {
    const auto whole = static_cast<long long>(clamped(tolua_tonumber(L, i, def), 9e18));
    return static_cast<T>(static_cast<unsigned long long>(whole));
  } else {
    const auto whole = static_cast<int>(clamped(tolua_tonumber(L, i, def), static_cast<double>(INT_MAX)));
    return static_cast<T>(whole);
  }
}

inline bool toBool(lua_State* L, int i, bool def = false) { return tolua_toboolean(L, i, def ? 1 : 0) != 0; }

template <typename T>
T* toUser(lua_State* L, int i) {
  return static_cast<T*>(tolua_tousertype(L, i, nullptr));
}

inline void pushString(lua_State* L, const std::string& s) { lua_pushlstring(L, s.data(), s.size()); }

// A character array of n bytes holding terminated text: read up to its first zero byte, or
// whole when it holds none (never past its end).
inline void pushChars(lua_State* L, const char* chars, size_t n) {
  size_t length = 0;
  while (length < n && chars[length] != '\0') ++length;
  lua_pushlstring(L, chars, length);
}

// Writes the text at index i (nil: the empty text) into a character array of n bytes: at most
// n-1 bytes of it, up to its first zero byte, the rest of those n-1 bytes zero; the last byte is
// never touched. The caller has checked that the value is a string, a number or nil.
inline void copyChars(lua_State* L, int i, char* chars, size_t n) {
  const char* text = lua_isnil(L, i) ? "" : lua_tostring(L, i);
  size_t k = 0;
  for (; k + 1 < n && text[k] != '\0'; ++k) chars[k] = text[k];
  for (; k + 1 < n; ++k) chars[k] = '\0';
}

// A record, or a copy handed to a script of a type that is no bound class (a text, a list, a
// kind's number), is freed by its own destructor when collected: the runtime's default collector
// would only release the storage with free().
template <typename V>
int collectCopy(lua_State* L) {
  delete toUser<V>(L, 1);
  return 0;
}

// Makes collectCopy<V> the collector of the copies of `type` (and of "const type") that scripts
// are given; the type must be registered.
template <typename V>
void setCopyCollector(lua_State* L, const char* type) {
  setCollector(L, type, collectCopy<V>);
}

// Forgets that the collector should give the userdata's reference back.
inline void unmarkCollection(lua_State* L, void* object) {
  lua_pushstring(L, "tolua_gc");
  lua_rawget(L, LUA_REGISTRYINDEX);
  if (lua_istable(L, -1)) {
    lua_pushlightuserdata(L, object);
    lua_pushnil(L);
    lua_rawset(L, -3);
  }
  lua_pop(L, 1);
}

// Registry tables of the references scripts hold into objects (a member, or an object a method
// returns from inside its own): which owner's userdata each reference keeps alive (weak keys:
// the reference) and which references each owner handed out (weak keys: the owner; values, sets
// with weak keys).
inline constexpr char kReferenceOwners[] = "lm_reference_owners";
inline constexpr char kReferencesHanded[] = "lm_references_handed";

// Pushes a new table whose keys are weak.
inline void newWeakKeyed(lua_State* L) {
  lua_newtable(L);
  lua_newtable(L);
  lua_pushstring(L, "k");
  lua_setfield(L, -2, "__mode");
  lua_setmetatable(L, -2);
}

// Pushes registry[name], such a table, made on first use.
inline void pushWeakKeyed(lua_State* L, const char* name) {
  lua_pushstring(L, name);
  lua_rawget(L, LUA_REGISTRYINDEX);
  if (lua_istable(L, -1)) return;
  lua_pop(L, 1);
  newWeakKeyed(L);
  lua_pushstring(L, name);
  lua_pushvalue(L, -2);
  lua_rawset(L, LUA_REGISTRYINDEX);
}

// The userdata of the objects scripts made with new (weak keys): the only ones whose ownership
// a script may hand to the collector (tolua.takeownership). Any other object is the program's,
// an engine's or already the collector's, and collecting it would free it under its owner.
inline constexpr char kScriptMade[] = "lm_script_made";

// Marks the userdata at `index` (a position from the bottom) as one of an object the script made
// with new.
inline void markScriptMade(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TUSERDATA) return;
  pushWeakKeyed(L, kScriptMade);
  lua_pushvalue(L, index);
  lua_pushboolean(L, 1);
  lua_rawset(L, -3);
  lua_pop(L, 1);
}

// tolua.takeownership(object): the collector takes an object the script made with new (and has
// not deleted); true when it did. Any other value is refused (false), as the runtime refuses
// what is no userdata.
inline int takeOwnershipOfScriptMade(lua_State* L) {
  bool taken = false;
  auto* box = static_cast<void**>(lua_touserdata(L, 1));
  if (lua_type(L, 1) == LUA_TUSERDATA && box && *box) {
    pushWeakKeyed(L, kScriptMade);
    lua_pushvalue(L, 1);
    lua_rawget(L, -2);
    const bool made = lua_toboolean(L, -1) != 0;
    lua_pop(L, 2);
    taken = made && tolua_register_gc(L, 1) != 0;
  }
  lua_pushboolean(L, taken ? 1 : 0);
  return 1;
}

// Replaces the runtime's tolua.takeownership, which hands any userdata's object to the collector
// (the data store's, a seat's or a panel's parent's included), by the guarded one. Each package
// does it when it opens; doing it again changes nothing.
inline void guardOwnership(lua_State* L) {
  lua_getglobal(L, "tolua");
  if (lua_istable(L, -1)) {
    lua_pushcfunction(L, takeOwnershipOfScriptMade);
    lua_setfield(L, -2, "takeownership");
  }
  lua_pop(L, 1);
}

// Pushes `object`, which lives inside the object of the userdata at position `owner`, as a
// userdata of `type`: the reference keeps the owner's userdata (and so a collected owner)
// alive, and the owner's delete empties the reference too (releaseBox).
inline void pushInside(lua_State* L, void* object, const char* type, int owner = 1) {
  tolua_pushusertype(L, object, type);
  const int reference = lua_gettop(L);
  if (lua_type(L, reference) != LUA_TUSERDATA || lua_type(L, owner) != LUA_TUSERDATA ||
      lua_rawequal(L, reference, owner))
    return;
  pushWeakKeyed(L, kReferenceOwners);
  lua_pushvalue(L, reference);
  lua_pushvalue(L, owner);
  lua_rawset(L, -3);
  lua_pop(L, 1);
  pushWeakKeyed(L, kReferencesHanded);
  lua_pushvalue(L, owner);
  lua_rawget(L, -2);
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    newWeakKeyed(L);
    lua_pushvalue(L, owner);
    lua_pushvalue(L, -2);
    lua_rawset(L, -4);
  }
  lua_pushvalue(L, reference);
  lua_pushboolean(L, 1);
  lua_rawset(L, -3);
  lua_pop(L, 2);
}

// Empties the userdata that the cache table at the top of the stack holds for `object`, if it
// holds one for that address, and drops it from the cache.
inline void forgetCached(lua_State* L, void* object) {
  lua_pushlightuserdata(L, object);
  lua_rawget(L, -2);
  auto* box = static_cast<void**>(lua_touserdata(L, -1));
  lua_pop(L, 1);
  if (!box) return;
  if (*box == object) *box = nullptr;
  lua_pushlightuserdata(L, object);
  lua_pushnil(L);
  lua_rawset(L, -3);
}

// What delete does to the script's userdata once it has taken the object at position `index`:
// the collector forgets it, the runtime's caches of userdata by address forget it (a later object
// at the same address gets a userdata of its own) and the box holds null, so a second delete or
// any later use of that userdata finds no self and raises "invalid 'self'".
inline void releaseBox(lua_State* L, int index) {
  auto* box = static_cast<void**>(lua_touserdata(L, index));
  if (!box || !*box) return;
  void* object = *box;
  unmarkCollection(L, object);
  *box = nullptr;
  // Each class tree caches its userdata by address in its metatable (the rest share the
  // registry's cache): every userdata of the address goes, those tolua.cast made under other
  // types included, and those of a first member, which shares the address and dies with it.
  lua_checkstack(L, 8);
  lua_pushstring(L, "tolua_ubox");
  lua_rawget(L, LUA_REGISTRYINDEX);
  if (lua_istable(L, -1)) forgetCached(L, object);
  lua_pop(L, 1);
  lua_pushnil(L);
  while (lua_next(L, LUA_REGISTRYINDEX) != 0) {
    if (lua_type(L, -2) == LUA_TSTRING && lua_istable(L, -1)) {
      lua_pushstring(L, "tolua_ubox");
      lua_rawget(L, -2);
      if (lua_istable(L, -1)) forgetCached(L, object);
      lua_pop(L, 1);
    }
    lua_pop(L, 1);
  }
  // The references into the object are emptied with it (each once: an emptied box stops).
  lua_checkstack(L, 8);
  pushWeakKeyed(L, kReferencesHanded);
  lua_pushvalue(L, index);
  lua_rawget(L, -2);
  if (lua_istable(L, -1)) {
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
      lua_pop(L, 1);
      if (lua_type(L, -1) == LUA_TUSERDATA) releaseBox(L, lua_gettop(L));
    }
  }
  lua_pop(L, 2);
}

// --- members of records and parameters

// The types scripts hold and hand on but do not read or compute with: the program's texts (byte
// strings), its unsigned and its 64-bit numbers. The packages share the names.
inline constexpr char kText[] = "LMString";
inline constexpr char kUint32[] = "uint32_t";
inline constexpr char kInt64[] = "int64_t";

// The record whose member a script reads or writes (taken as Object<V> takes it); null after
// raising when there is none.
template <typename V>
V* memberSelf(lua_State* L, const char* type, const char* name) {
  tolua_Error err{};
  V* self = tolua_isusertype(L, 1, type, 0, &err) ? Object<V>::at(L, 1) : nullptr;
  if (!self) {
    char message[96];
    std::snprintf(message, sizeof message, "invalid 'self' in accessing variable '%s'", name);
    tolua_error(L, message, nullptr);
  }
  return self;
}

// The value assigned to a member (at `i`: 3 for an array's element); false after raising when it
// has another kind.
inline bool assignedNumber(lua_State* L, int i = 2) {
  tolua_Error err{};
  if (tolua_isnumber(L, i, 0, &err)) return true;
  tolua_error(L, "#vinvalid type in variable assignment.", &err);
  return false;
}

// A text (a string, a number's text or nil) assigned to a member or an array's element.
inline bool assignedString(lua_State* L, int i = 2) {
  tolua_Error err{};
  if (tolua_isstring(L, i, 0, &err)) return true;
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
inline uint32_t toUnsigned(lua_State* L, int i) {
  const auto whole = static_cast<long long>(clamped(tolua_tonumber(L, i, 0), 9e18));
  return static_cast<uint32_t>(static_cast<unsigned long long>(whole));
}

// Members that are numbers: integers clamped to 32 bits, unsigned ones taking the low 32 bits,
// floats rounded to single precision.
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
  if constexpr (std::is_floating_point<F>::value) {
    self->*Member = static_cast<F>(toFloat(L, 2));
  } else if constexpr (std::is_signed<F>::value) {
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
  pushInside(L, &(self->*Member), ValueType);
  return 1;
}

template <class V, const char* Type, typename F, F V::*Member, const char* Name, const char* ValueType>
int setReference(lua_State* L) {
  auto* self = memberSelf<V>(L, Type, Name);
  if (!self) return 0;
  if (const F* value = assignedValue<F>(L, ValueType)) self->*Member = *value;
  return 0;
}

// Members of the standard string type: Lua strings of all their bytes, written from a string
// (or a number's text; nil writes the empty string).
template <class V, const char* Type, std::string V::*Member, const char* Name>
int getText(lua_State* L) {
  auto* self = memberSelf<V>(L, Type, Name);
  if (!self) return 0;
  const std::string& text = self->*Member;
  lua_pushlstring(L, text.data(), text.size());
  return 1;
}

template <class V, const char* Type, std::string V::*Member, const char* Name>
int setText(lua_State* L) {
  auto* self = memberSelf<V>(L, Type, Name);
  if (!self) return 0;
  tolua_Error err{};
  if (!tolua_isstring(L, 2, 0, &err)) {
    tolua_error(L, "#vinvalid type in variable assignment.", &err);
    return 0;
  }
  size_t length = 0;
  const char* text = lua_isnil(L, 2) ? nullptr : lua_tolstring(L, 2, &length);
  self->*Member = text ? std::string(text, length) : std::string();
  return 0;
}

template <class V, const char* Type, bool V::*Member, const char* Name>
int getFlag(lua_State* L) {
  auto* self = memberSelf<V>(L, Type, Name);
  if (!self) return 0;
  tolua_pushboolean(L, self->*Member ? 1 : 0);
  return 1;
}

template <class V, const char* Type, bool V::*Member, const char* Name>
int setFlag(lua_State* L) {
  auto* self = memberSelf<V>(L, Type, Name);
  if (!self) return 0;
  tolua_Error err{};
  if (!tolua_isboolean(L, 2, 0, &err)) {
    tolua_error(L, "#vinvalid type in variable assignment.", &err);
    return 0;
  }
  self->*Member = tolua_toboolean(L, 2, 0) != 0;
  return 0;
}

template <typename V>
void pushValue(lua_State* L, const V& value, const char* type) {
  tolua_pushusertype(L, new V(value), type);
  tolua_register_gc(L, lua_gettop(L));
}

// A new reference-counted object with one reference, the caller's: a class with a create of its
// own is made (and initialised) by it, any other by its default constructor.
template <typename T, typename = void>
struct HasCreate : std::false_type {};
template <typename T>
struct HasCreate<T, std::void_t<decltype(T::create())>> : std::is_same<decltype(T::create()), T*> {};

template <typename T>
T* newEngineObject() {
  if constexpr (HasCreate<T>::value) {
    T* object = T::create();
    if (object) object->retain();
    return object;
  } else {
    return new T();
  }
}

// new: an object of the class with one reference, owned by the script; arguments given to a
// constructor are ignored.
template <typename C>
int bindNew(lua_State* L) {
  Check c(L);
  if (!c.table(C::name).ok()) return c.fail("new");
  cocos2d::LuaPushEngineObject(L, new typename C::type(), C::name);
  markScriptMade(L, lua_gettop(L));
  return 1;
}

// new_local (and calling the class): the same, given back when the collector frees it.
template <typename C>
int bindNewLocal(lua_State* L) {
  Check c(L);
  if (!c.table(C::name).ok()) return c.fail("new_local");
  cocos2d::LuaPushEngineObject(L, new typename C::type(), C::name);
  tolua_register_gc(L, lua_gettop(L));
  return 1;
}

// The script's reference goes back: other owners keep the object.
template <typename C>
int collectEngineObject(lua_State* L) {
  if (auto* self = toUser<typename C::type>(L, 1)) self->release();
  return 0;
}

// delete with a nil or absent self does nothing.
template <typename C>
int bindDelete(lua_State* L) {
  if (noSelf(L)) return 0;
  Check c(L);
  if (!c.self(C::name).end(2).ok()) return c.fail("delete");
  auto* self = toUser<typename C::type>(L, 1);
  if (!self) return invalidSelf(L, "delete");
  releaseBox(L, 1);
  self->release();
  return 0;
}

template <typename C>
void commonEntries(lua_State* L, bool withDelete = true) {
  tolua_function(L, "new", bindNew<C>);
  tolua_function(L, "new_local", bindNewLocal<C>);
  tolua_function(L, ".call", bindNewLocal<C>);
  if (withDelete) tolua_function(L, "delete", bindDelete<C>);
}

}  // namespace lmbindings
