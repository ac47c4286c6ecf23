// What each package registers, counted by a script on a state of its own (the Lua libraries
// and the runtime open, nothing else): type names, classes, class-table functions (the
// constructors and delete included), properties, arrays and constants.
#include <gtest/gtest.h>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}
#include <tolua++.h>

#include <string>

#include "bindings/CustomWidgetBindings.h"
#include "bindings/DataBindings.h"
#include "bindings/FrameworkBindings.h"
#include "support/EngineFixture.h"

namespace {

// Before the package opens: what the state holds. After: the new registry tables not named
// "const ..." are its type names; those that are a global's value or sit inside a class table
// are its classes; their function entries (the runtime's "__" events and ".collector" left
// out) its functions, the functions of ".get" its properties and the tables there its arrays;
// the new global numbers and the numbers in class tables its constants.
constexpr char kBefore[] = R"(
seenRegistry, seenGlobals = {}, {}
for k in next, debug.getregistry() do seenRegistry[k] = true end
for k in next, _G do seenGlobals[k] = true end
)";
constexpr char kCount[] = R"(
local reg = debug.getregistry()
local types, isType = 0, {}
for k, v in next, reg do
  if type(k) == 'string' and not seenRegistry[k] and type(v) == 'table' and k:sub(1, 6) ~= 'const ' then
    types = types + 1
    isType[v] = true
  end
end
local classes, functions, properties, arrays, constants = 0, 0, 0, 0, 0
local function countClass(t)
  classes = classes + 1
  for k, v in next, t do
    if type(v) == 'function' and k:sub(1, 2) ~= '__' and k ~= '.collector' then
      functions = functions + 1
    elseif type(v) == 'number' then
      constants = constants + 1
    elseif type(v) == 'table' and isType[v] then
      countClass(v)
    end
  end
  local getters = rawget(t, '.get') or {}
  for _, v in next, getters do
    if type(v) == 'function' then properties = properties + 1 else arrays = arrays + 1 end
  end
end
for k, v in next, _G do
  if not seenGlobals[k] then
    if type(v) == 'number' then constants = constants + 1
    elseif type(v) == 'table' and isType[v] then countClass(v) end
  end
end
got = string.format('%d %d %d %d %d %d', types, classes, functions, properties, arrays, constants)
)";

// The script that lists a class's functions and property names, each sorted and joined by blanks.
constexpr char kMembers[] = R"(
function members(name)
  local t = _G[name]
  if type(t) ~= 'table' then return 'no class', '' end
  local functions, properties = {}, {}
  for k, v in next, t do
    if type(v) == 'function' and k:sub(1, 2) ~= '__' and k ~= '.collector' then functions[#functions + 1] = k end
  end
  for k in next, rawget(t, '.get') or {} do properties[#properties + 1] = k end
  table.sort(functions)
  table.sort(properties)
  return table.concat(functions, ' '), table.concat(properties, ' ')
end
)";

// A class's function names and property names, each sorted and joined by blanks.
struct MemberCase {
  const char* type;
  const char* functions;
  const char* properties;
};

// Opens the package on a state of its own and compares every case's members by name.
template <size_t N>
void expectMembers(void (*open)(lua_State*), const MemberCase (&cases)[N]) {
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  tolua_open(L);
  open(L);
  ASSERT_EQ(luaL_dostring(L, kMembers), 0);
  for (const MemberCase& c : cases) {
    lua_getglobal(L, "members");
    lua_pushstring(L, c.type);
    ASSERT_EQ(lua_pcall(L, 1, 2, 0), 0) << c.type;
    EXPECT_EQ(std::string(lua_tostring(L, -2)), c.functions) << c.type;
    EXPECT_EQ(std::string(lua_tostring(L, -1)), c.properties) << c.type;
    lua_pop(L, 2);
  }
  lua_close(L);
}

class PackageCountsTest : public enginetest::EngineFixture {
protected:
  // The counts "types classes functions properties arrays constants" of one package.
  std::string counts(void (*open)(lua_State*)) {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    tolua_open(L);
    std::string result;
    if (luaL_dostring(L, kBefore) == 0) {
      open(L);
      if (luaL_dostring(L, kCount) == 0) {
        lua_getglobal(L, "got");
        result = lua_tostring(L, -1) ? lua_tostring(L, -1) : "";
      }
    }
    if (result.empty()) result = lua_tostring(L, -1) ? lua_tostring(L, -1) : "?";
    lua_close(L);
    return result;
  }
};

TEST_F(PackageCountsTest, EachPackageRegistersItsTable) {
  struct Case {
    const char* package;
    void (*open)(lua_State*);
    const char* expected;
  };
  const Case cases[] = {
      {"framework", [](lua_State* L) { lmbindings::OpenFrameworkBindings(L); }, "21 9 63 19 0 1024"},
      // 196 class-table functions: the 202 registrations less the six earlier registrations of
      // overloaded names that the later ones replace in the table and fall back to
      // (avatarDeskEvent once, addChild of the custom grid twice, its removeChild once, and
      // scroll of the custom grid and of the custom list once each).
      {"widget", [](lua_State* L) { lmbindings::OpenWidgetBindings(L); }, "28 11 196 5 0 67"},
      // 770 properties: 768 and the ranked record's two held skill points (m_nSkillPointType,
      // m_nSkillPoint), which the shipped skill script reads to let the held messages go.
      {"data", [](lua_State* L) { lmbindings::OpenDataBindings(L); }, "164 93 482 770 3 715"},
  };
  for (const Case& c : cases) EXPECT_EQ(counts(c.open), c.expected) << c.package;
}

// The framework package's classes hold exactly their functions and properties, by name (the
// functions of a class table and the names of its ".get", each sorted and joined by blanks).
TEST_F(PackageCountsTest, FrameworkClassesHoldTheirMembersByName) {
  const MemberCase cases[] = {
      {"IRecipient",
       "delete getName getRecipientRoot init onAnimationFinish onAnimationStart onEnter onEnterFinish onExit "
       "onResourceReady update",
       ""},
      {"CRecipient",
       ".call delete getRecipientRoot init new new_local onAnimationFinish onAnimationStart onEnter onEnterFinish "
       "onEvent onExit onResourceReady update",
       ""},
      {"IProvider",
       "getAnimCallback getBody getRecipientByName getWidget playAnimation playAvatar registerUpdate sendEvent", ""},
      {"ILocalEventSender", "sendGlobalEvent sendLocalEvent", ""},
      {"CProvider",
       "getBody getRecipientByName getWidget playAnimation playAvatar registerUpdate sendEvent sendGlobalEvent "
       "sendLocalEvent",
       "__LMFramework__ILocalEventSender__"},
      {"LMSceneManager", "GetInstancePtr LuaLog LuaLogNoFunName getCurrentProvider", ""},
      {"CEventManager", "GetInstancePtr RegisterEvent SendEvent UnRegisterEvent delete", ""},
      {"LMEventParamBase", ".call delete new new_local setStringValue",
       "bParam1 fParam1 fParam2 n64Param1 n64Param2 nParam1 nParam2 nParam3 pParam strParam1 strParam2 strParam3 "
       "unParam1 unParam2"},
      {"LMMusicParam", ".call delete new new_local setMusicPath", "m_bEnable m_enmOperation m_fParam m_strResPath"},
  };
  expectMembers([](lua_State* L) { lmbindings::OpenFrameworkBindings(L); }, cases);
}

// The widget package's classes hold exactly their functions and properties, by name; the
// engine classes they derive from are type names only and add none.
TEST_F(PackageCountsTest, WidgetClassesHoldTheirMembersByName) {
  const MemberCase cases[] = {
      {"LMAvatarBase",
       ".call addNodeToBone avatarPlayEvent continuePlayLastAction delete getAvatarActionName getAvatarAttachNode "
       "getAvatarId getBoneDisplayPosByName leaveTable new new_local onEnter onExit removeNodeFromBone "
       "updataAvatarAnim updateAvatarCardCount updateAvatarLeftCardCound",
       ""},
      {"LMAvatarAtRoom", ".call avatarPlayEvent delete new new_local onEnter onExit stopAction", ""},
      {"LMAvatarAtDesk",
       ".call AvatarEventTimer animListener avatarPlayEvent delete getSitFlag new new_local onEnter onExit "
       "setViewChair",
       ""},
      {"LMAvatarDeskManager",
       "IsRightAvatarAlreadyInPostion avatarDeskEvent avatarPlayEvent continuePlayLastAction delete "
       "getAvatarActionName getAvatarDeskItem getAvatarLeftCardNum getInstancePtr leaveTable onEnter onExit "
       "setVisible updateAvatarCardCount updateAvatarLeftCardCound",
       ""},
      {"CustomButtonCCBInfo", "", "bHoldLastFrame bLoop bShowOriginPic strCCBAniName strCCBFileName"},
      {"CustomButton",
       ".call create delete getCapInsetHoverRenderer getHoverCCBEnable getIsLoadedNormalCCB getNormalCCBEnable "
       "getTextureHover loadTextureHover loadTextures new new_local onHoverCCBCompletedCallback "
       "onNormalCCBCompletedCallback pauseNormalCCB setAnchorPoint setCapInsets setCapInsetsHoverRenderer "
       "setHoverCCB setHoverCCBPosition setNormalCCB setNormalCCBPosition setScale setScale9Enabled startNormalCCB",
       ""},
      {"LMGridView",
       ".call copyPropertiesFrom copySpecialPropertiesFromScrollView create delete getCurSelectedIndex "
       "getDescription getIndex getItem getItems getItemsMarginHor getItemsMarginVer getNumOfItemsInARow "
       "insertCustomItem insertDefaultItem new new_local pushBackCustomItem pushBackDefaultItem refreshView "
       "removeAllItems removeItem removeLastItem requestRefreshView setDirection setGravity setItemModel "
       "setItemsMargin setNumOfItemsInARow sortAllChildren",
       ""},
      {"CustomGridView",
       ".call addChild create delete getChildByName getChildByTag getChildren getChildrenCount handleReleaseLogic "
       "interceptTouchEvent new new_local onSizeChanged onTouchBegan onTouchCancelled onTouchEnded onTouchMoved "
       "onTouchWheel removeAllChildren removeAllChildrenWithCleanup removeAllItems removeChild "
       "removeThumbAndChannelSprite scroll scrollDown scrollDownPage scrollItemToTop scrollToPercent scrollUp "
       "scrollUpPage scrolltoNewest setThumbAndChannelSprite update updateThumbPosition",
       ""},
      {"CustomLabel", ".call create delete new new_local", ""},
      {"CustomListView",
       ".call create delete getChildByName getChildByTag getChildren getChildrenCount getEnableAutoItemVisible "
       "getEnableStartFromButtom getItemWorldPos handleReleaseLogic interceptTouchEvent new new_local onTouchBegan "
       "onTouchCancelled onTouchEnded onTouchMoved onTouchWheel removeThumbAndChannelSprite scroll scrollDown "
       "scrollDownPage scrollItemToTop scrollToPercent scrollUp scrollUpPage scrolltoNewest "
       "setButtomTranslucentBorderPercent setEnableAutoItemVisible setEnableStartFromButtom "
       "setThumbAndChannelSprite setTranslucentBorderDirty setTranslucentBorderEnable "
       "setUpperTranslucentBorderPercent update updateThumbPosition visit",
       ""},
      {"CCSpriteCCB",
       "createByCcbi delete hasAnimation registerScriptCompletedCallback registerScriptCompletedCallbackP "
       "runAnimation setAnimationCompletedCallback setCCBSpriteVisible setKeyFrameCallback stopAnimation "
       "unregisterScriptCompletedCallback unregisterScriptCompletedCallbackP",
       ""},
      {"Button", "no class", ""},
      {"ScrollView", "no class", ""},
      {"CCSprite", "no class", ""},
      {"CustomLayout", "no class", ""},
  };
  expectMembers(lmbindings::OpenWidgetBindings, cases);
}

}  // namespace
