// What a hostile or careless script can do with the three packages, each call inside pcall and
// under the address checker: delete twice, use an object after delete, call a method with no
// self or with the self of another class, hand a table where a number or a text belongs, or a
// 64 MiB text. Each is a Lua error or a defined result; none reaches freed or foreign memory.
#include <gtest/gtest.h>

extern "C" {
#include <lua.h>
}
#include <tolua++.h>

#include <string>

#include "Data/Sub/MatchRecords.h"
#include "bindings/DataBindings.h"
#include "bindings/FrameworkBindings.h"
#include "bindings/RichTextBindings.h"
#include "support/EngineFixture.h"
#include "support/ScriptProbe.h"

namespace {

// boxState(u): "empty" for a userdata that holds no object any more, "collected" for one whose
// object the collector owns (a copy handed to the script), "live" otherwise.
int boxState(lua_State* L) {
  auto* box = static_cast<void**>(lua_touserdata(L, 1));
  if (!box || !*box) {
    lua_pushstring(L, "empty");
    return 1;
  }
  lua_pushstring(L, "tolua_gc");
  lua_rawget(L, LUA_REGISTRYINDEX);
  lua_pushlightuserdata(L, *box);
  lua_rawget(L, -2);
  lua_pushstring(L, lua_isnil(L, -1) ? "live" : "collected");
  return 1;
}

// The sweeps below walk the classes the program's packages add to a fresh state (the engine's
// own bindings, opened with the state, are not theirs) and call every function of each class
// table; `classes` lists them, `methods(T)` the function names of one (constructors, the
// runtime's events and Clone, whose copy is the caller's to delete, left out).
constexpr char kSweepHelpers[] = R"(
classes = {}
local reg = debug.getregistry()
for name, t in pairs(_G) do
  if type(t) == 'table' and reg[name] == t and not engineNames[name] then classes[#classes + 1] = name end
end
table.sort(classes)
local skipped = { new = true, new_local = true, ['.call'] = true, Clone = true }
function methods(name)
  local list = {}
  for k, v in pairs(_G[name]) do
    if type(k) == 'string' and type(v) == 'function' and not skipped[k] and k:sub(1, 1) ~= '_'
       and k:sub(1, 1) ~= '.' then
      list[#list + 1] = k
    end
  end
  table.sort(list)
  return list
end
function fields(name, which)
  local list = {}
  local t = rawget(_G[name], which)
  if t then for k in pairs(t) do list[#list + 1] = k end end
  table.sort(list)
  return list
end
bad = {}
function expectError(what, ok, message, needle)
  if ok then
    bad[#bad + 1] = what .. ': no error'
  elseif needle and not tostring(message):find(needle, 1, true) then
    bad[#bad + 1] = what .. ': ' .. tostring(message)
  end
end
)";

class ScriptMisuseTest : public enginetest::EngineFixture, protected lmtest::ScriptProbe {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    cocos2d::CCLuaEngine* engine = cocos2d::CCLuaEngine::defaultEngine();
    ASSERT_NE(engine, nullptr);
    cocos2d::CCScriptEngineManager::sharedManager()->setScriptEngine(engine);
    L = engine->getLuaStack()->getLuaState();
    ASSERT_EQ(run("engineNames = {}\nfor k in pairs(_G) do engineNames[k] = true end"), "");
    // The GUI extension's package is swept too: the engine opens it before the program's.
    lmbindings::OpenRichTextBindings(L);
    lmbindings::OpenFrameworkBindings(L);
    lmbindings::OpenWidgetBindings(L);
    lmbindings::OpenDataBindings(L);
    ASSERT_EQ(run(kSweepHelpers), "");
    lua_register(L, "boxState", boxState);
    // A record scripts only reach inside the program's own, for its character arrays.
    tolua_pushusertype(L, &m_ticket, "TReqActiveTicket");
    lua_setglobal(L, "ticket");
  }
  // The script's complaints, one a line ("" when it found none).
  std::string complaints() {
    EXPECT_EQ(run("got = table.concat(bad, '\\n')"), "");
    return globalString("got");
  }
  int classCount() {
    EXPECT_EQ(run("got = #classes"), "");
    return static_cast<int>(globalNumber("got"));
  }

  TReqActiveTicket m_ticket;
};

// Every class a script can make and delete: after delete the userdata holds nothing, so a second
// delete, a read, a write and a method call through it are the "invalid 'self'" error, a cast of
// it to another class is emptied too, and a new object (perhaps at the freed address) gets a
// userdata of its own. An object the collector owns
// and that a script deleted is not freed again when collected.
TEST_F(ScriptMisuseTest, DeleteLeavesTheUserdataEmpty) {
  ASSERT_GT(classCount(), 50);
  ASSERT_EQ(run(R"(
deletable = 0
for _, name in ipairs(classes) do
  local T = _G[name]
  if rawget(T, 'new') and rawget(T, 'delete') then
    deletable = deletable + 1
    local o = T:new()
    local ok, message = pcall(T.delete, o)
    if not ok then bad[#bad + 1] = name .. ': first delete: ' .. tostring(message) end
    expectError(name .. ': second delete', pcall(T.delete, o), "invalid 'self'")
    for _, f in ipairs(fields(name, '.get')) do
      expectError(name .. '.' .. f .. ' read', pcall(function() return o[f] end), "invalid 'self'")
    end
    for _, f in ipairs(fields(name, '.set')) do
      expectError(name .. '.' .. f .. ' write', pcall(function() o[f] = 1 end), "invalid 'self'")
    end
    for _, m in ipairs(methods(name)) do pcall(T[m], o) end
    local cast = tolua.cast(T:new(), name == 'BtnTipsInfo' and 'MissionRewardInfo' or 'BtnTipsInfo')
    local original = tolua.cast(cast, name)
    T.delete(original)
    if boxState(cast) ~= 'empty' then bad[#bad + 1] = name .. ': its cast to another class outlives delete' end
    local p = T:new()
    if rawequal(p, o) then bad[#bad + 1] = name .. ': a new object reuses the deleted userdata' end
    if tolua.type(p) ~= name then bad[#bad + 1] = name .. ': the new object is a ' .. tolua.type(p) end
    T.delete(p)
    local c = T()
    T.delete(c)
    expectError(name .. ': delete after a collected delete', pcall(T.delete, c), "invalid 'self'")
  end
end
c = nil
collectgarbage('collect')
)"),
            "");
  EXPECT_GE(globalNumber("deletable"), 16);
  EXPECT_EQ(complaints(), "");
}

// References into an object (its members that are objects of their own): one keeps the object
// alive while a script holds it, and the object's delete empties it too, so neither a collected
// nor a deleted owner leaves a reference to freed memory. Checked on every member reference of
// every class a script can make, by handing the kept reference to a fresh object's member.
TEST_F(ScriptMisuseTest, ReferencesIntoAnObjectLiveAndDieWithIt) {
  ASSERT_EQ(run(R"(
local function references(o, name)
  local found = {}
  for _, f in ipairs(fields(name, '.set')) do
    local ok, v = pcall(function() return o[f] end)
    if ok and type(v) == 'userdata' then found[f] = v end
  end
  return found
end
kept, emptied = 0, 0
for _, name in ipairs(classes) do
  local T = _G[name]
  if rawget(T, 'new_local') then
    local refs = references(T(), name)
    collectgarbage('collect')
    collectgarbage('collect')
    local fresh = T()
    for f, v in pairs(refs) do
      local ok, message = pcall(function() fresh[f] = v end)
      -- A member may refuse a value for its own reasons (a round's card objects are its own).
      if ok then
        kept = kept + 1
      elseif tostring(message):find('invalid', 1, true) then
        bad[#bad + 1] = name .. '.' .. f .. ' after collection: ' .. tostring(message)
      end
    end
  end
  if rawget(T, 'new') and rawget(T, 'delete') then
    local o = T:new()
    local refs = references(o, name)
    T.delete(o)
    local fresh = T()
    for f, v in pairs(refs) do
      local state = boxState(v)
      -- Handed on, an emptied reference is refused or taken as no object.
      pcall(function() fresh[f] = v end)
      if state == 'empty' then
        emptied = emptied + 1
      elseif state ~= 'collected' then
        bad[#bad + 1] = name .. '.' .. f .. ' after delete: a reference still holding the object'
      end
    end
  end
end
)"),
            "");
  EXPECT_GT(globalNumber("kept"), 40);
  EXPECT_GT(globalNumber("emptied"), 10);
  EXPECT_EQ(complaints(), "");
}

// No self, or the self of another class, for every function of every class: a Lua error for
// each that needs a self (the statics run with what they were given); delete in particular
// refuses a record of another class and leaves it whole.
TEST_F(ScriptMisuseTest, NoSelfAndAStrangersSelfAreRefused) {
  ASSERT_EQ(run(R"(
local strangerA, strangerB = MissionRewardInfo(), BtnTipsInfo()
strangerA.chReWardType = 7
for _, name in ipairs(classes) do
  local stranger = name == 'MissionRewardInfo' and strangerB or strangerA
  for _, m in ipairs(methods(name)) do
    pcall(_G[name][m], nil)
    pcall(_G[name][m])
    pcall(_G[name][m], stranger, stranger, stranger)
  end
  for _, f in ipairs(fields(name, '.get')) do
    expectError(name .. '.' .. f .. ' on a stranger', pcall(rawget(_G[name], '.get')[f], stranger))
  end
  if rawget(_G[name], 'delete') then
    expectError(name .. ':delete on a stranger', pcall(_G[name].delete, stranger))
  end
end
if strangerA.chReWardType ~= 7 then bad[#bad + 1] = 'the stranger changed' end
)"),
            "");
  EXPECT_EQ(complaints(), "");
}

// Tables where numbers, flags, texts and objects belong, and nothing at all, for every function
// and every property of every class a script can make: errors or the conversion's defaults. The
// named cases pin the message of each argument and property kind.
TEST_F(ScriptMisuseTest, WrongKindsOfArgumentsRaiseOrDefault) {
  ASSERT_EQ(run(R"(
for _, name in ipairs(classes) do
  local T = _G[name]
  if rawget(T, 'new_local') then
    local o = T:new_local()
    for _, m in ipairs(methods(name)) do
      if m ~= 'delete' then
        pcall(T[m], o)
        pcall(T[m], o, {}, {}, {}, {})
        pcall(T[m], o, -1e300, 0 / 0, 1e300, -1)
      end
    end
    for _, f in ipairs(fields(name, '.set')) do
      pcall(function() o[f] = {} end)
      pcall(function() o[f] = 0 / 0 end)
      pcall(function() o[f] = nil end)
      pcall(function() o[f] = o end)
    end
    for _, f in ipairs(fields(name, '.get')) do pcall(function() return o[f] end) end
  end
end
collectgarbage('collect')
)"),
            "");
  struct Case {
    const char* what;
    const char* call;  // a chunk that raises
    const char* needle;
  };
  const Case cases[] = {
      {"an integer argument", "LMMailData():setMaxID({})", "argument #2 is 'table'; 'number' expected"},
      {"a number member", "GoodData().m_fDiscountNum = {}", "invalid type in variable assignment"},
      {"a standard-string member", "ExchangeInformationRsp().strDesc = {}", "invalid type in variable assignment"},
      {"a text reference member", "ShopBuyRspParam().m_strTips = 'text'", "invalid type in variable assignment"},
      {"a text reference of another record", "ShopBuyRspParam().m_strTips = GoodData()",
       "invalid type in variable assignment"},
      {"a char-array member", "ticket.szName = {}", "invalid type in variable assignment"},
  };
  for (const Case& c : cases) {
    const std::string message = run(c.call);
    EXPECT_NE(message.find(c.needle), std::string::npos) << c.what << ": " << message;
  }
}

// A 64 MiB text given to a text member, a char-array member and a text and in-out text argument:
// the standard-string member keeps all of it, the char array its first N-1 bytes, the in-out
// argument comes back whole.
TEST_F(ScriptMisuseTest, AHugeTextIsCopiedWholeOrBounded) {
  ASSERT_EQ(run(R"(
big = string.rep('x', 64 * 1024 * 1024)
local e = ExchangeInformationRsp()
e.strDesc = big
textLength = #e.strDesc
ticket.szName = big
charsLength = #ticket.szName
local r = LMRoundData()
inOutLength = #r:setRoundData(1, big)
local ok = pcall(function() LMMailData():setMaxID(big) end)
numberOk = tostring(ok)
big = nil
collectgarbage('collect')
)"),
            "");
  EXPECT_EQ(globalNumber("textLength"), 64.0 * 1024 * 1024);
  EXPECT_EQ(globalNumber("charsLength"), 127.0);
  EXPECT_EQ(globalNumber("inOutLength"), 64.0 * 1024 * 1024);
  EXPECT_EQ(globalString("numberOk"), "false");
}

// tolua.takeownership hands to the collector only an object the script made with new and has
// not deleted: the program's own objects (the data store, its seats, the shared records) and
// what the collector owns already are refused, so collecting never frees them under their
// owners. Every class a script can make with new gives its object to the collector.
TEST_F(ScriptMisuseTest, OnlyWhatAScriptMadeGoesToTheCollector) {
  ASSERT_EQ(run(R"(
local store = LMDataManager:GetInstancePtr()
local owned = {store, store:GetPlayerDataByViewChair(0), store:GetPlayerDataByViewChair(-1), store:getRoundData(),
               LMRetentionData:GetInstancePtr(), LMMatchDataManager:getInstance(), LMServersTime:getInstance(),
               LMAvatarDeskManager:getInstancePtr()}
for i, o in ipairs(owned) do
  if tolua.takeownership(o) then bad[#bad + 1] = 'the program\'s object ' .. i .. ' (' .. tolua.type(o) .. ') was taken' end
end
owned = nil
store = nil
collectgarbage('collect')
collectgarbage('collect')
count = LMDataManager:GetInstancePtr():GetPlayerCount()
if tolua.takeownership(GoodData()) then bad[#bad + 1] = 'a collected object was taken again' end
if tolua.takeownership(1) or tolua.takeownership(nil) then bad[#bad + 1] = 'a number or nil was taken' end
local gone = GoodData:new()
gone:delete()
if tolua.takeownership(gone) then bad[#bad + 1] = 'a deleted object was taken' end
made = 0
for _, name in ipairs(classes) do
  local T = _G[name]
  if rawget(T, 'new') then
    local o = T:new()
    if o ~= nil then
      made = made + 1
      if not tolua.takeownership(o) then bad[#bad + 1] = name .. ': its new object was refused'
      elseif boxState(o) ~= 'collected' then bad[#bad + 1] = name .. ': taken but not collected' end
    end
  end
end
collectgarbage('collect')
)"),
            "");
  EXPECT_EQ(globalNumber("count"), 3) << "the store outlives the collection";
  EXPECT_GE(globalNumber("made"), 50);
  EXPECT_EQ(complaints(), "");
}

}  // namespace
