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

#include <map>
#include <string>

#include "bindings/WidgetBindings.h"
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
// The first loop has to finish before the globals are walked, because isType is the only way a
// class table is told from other tables: a new global or a nested table counts as a class just
// when the same table also stands in the registry under a type name. The walk uses next and
// rawget, so what a class would inherit through its metatable is not counted for it. countClass
// calls itself for nested classes, and their members go into the same totals. The tables ".get"
// and the like are not in isType, so the member loop passes them by and the getters are read
// separately.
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
  // The key looked up in _G, so only a class that is a global of its own can be named here; a
  // class held inside another class's table would come back as "no class".
  const char* type;
  // Compared as one string, so the names must stand in the order table.sort gives: by character,
  // with "." before capitals and capitals before small letters. Hence ".call" leads, and
  // "scrollUpPage" comes before "scrolltoNewest". The value "no class" stands for a name that must
  // not be a global class table, and an empty string for a class without functions, not even
  // delete.
  const char* functions;
  // Names from the class's own ".get" table, arrays included, since the keys are taken whatever
  // their value is. The "__" filter of the functions is not applied here, which is why a name such
  // as "__LMFramework__ILocalEventSender__" is listed. It is empty both for a class without
  // properties and for "no class".
  const char* properties;
};

// Opens the package on a state of its own and compares every case's members by name.
template <size_t N>
void expectMembers(void (*open)(lua_State*), const MemberCase (&cases)[N]) {
  // A fresh state for each call keeps the globals of one package from answering for another. The
  // bound classes are read only as tables here: no constructor or method of theirs is called.
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  // Has to come before the package opens, because the runtime sets up the registry tables that the
  // registration of types and classes relies on.
  tolua_open(L);
  open(L);
  // The script only defines the global function members, and the lookups happen when it is called
  // below, after the package has filled the globals. ASSERT_EQ returns from the function it stands
  // in, which is why this helper returns void; the test that called it then goes on after the
  // call.
  ASSERT_EQ(luaL_dostring(L, kMembers), 0);
  // One call of the script per case on the same state. The checks on the names are EXPECT, so one
  // wrong class does not hide the next one, while a script error ends the loop.
  for (const MemberCase& c : cases) {
    lua_getglobal(L, "members");
    lua_pushstring(L, c.type);
    // One argument goes in and exactly two results come out. Both return paths of members give two
    // strings, "no class" with an empty one or the two joined lists, so the reads below have a
    // string at each place.
    ASSERT_EQ(lua_pcall(L, 1, 2, 0), 0) << c.type;
    // The functions were returned first and so lie below the properties, at -2. Wrapping the value
    // in std::string makes this a comparison of text instead of pointers, and copies it while it
    // is still on the stack. Class-table numbers are not in either list, so a changed constant
    // does not show here; the count test watches their total.
    EXPECT_EQ(std::string(lua_tostring(L, -2)), c.functions) << c.type;
    EXPECT_EQ(std::string(lua_tostring(L, -1)), c.properties) << c.type;
    // Drops both results so that every case starts from the same stack height; without it the
    // stack would grow by two values per case.
    lua_pop(L, 2);
  }
  // Comes after the last read, because the strings that lua_tostring points to belong to the state
  // and end with it.
  lua_close(L);
}

// The fixture adds no field of its own: each count makes, uses and closes its own state. That
// matters for the numbers, since counting is by difference. Were two packages opened one after the
// other on one state, a type name that both register would already be in the registry for the
// second and be left out of its count.
class PackageCountsTest : public enginetest::EngineFixture {
protected:
  // The counts "types classes functions properties arrays constants" of one package.
  std::string counts(void (*open)(lua_State*)) {
    // The function hands back a string and so cannot use ASSERT, which returns without a value.
    // Failures travel in the result instead: a script error becomes the returned text, and the
    // caller's comparison with the expected counts shows it.
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    // Runs before the snapshot, so that the registry tables the runtime makes for itself are
    // already marked as seen. Opened after kBefore, they could be taken for type names of the
    // package.
    tolua_open(L);
    // Stays empty until the count has been read, and an empty value after the steps below is the
    // sign that one of them failed.
    std::string result;
    // The snapshot has to lie between opening the libraries and opening the package. Its own two
    // globals are assigned before _G is walked, so they mark themselves as seen. luaL_dostring
    // gives 0 on success; otherwise it leaves the error message on top of the stack and the
    // package is not opened at all.
    if (luaL_dostring(L, kBefore) == 0) {
      // All that differs between the two scripts comes from this call, which is what makes the
      // difference the package's own.
      open(L);
      // Everything kCount uses is local except got, which it assigns after the walk over _G, so
      // the script does not count anything of its own.
      if (luaL_dostring(L, kCount) == 0) {
        lua_getglobal(L, "got");
        // lua_tostring gives null for a value that is neither a string nor a number, and a
        // std::string must not be built from null. The empty string chosen in that case leads on
        // to the fallback below.
        result = lua_tostring(L, -1) ? lua_tostring(L, -1) : "";
      }
    }
    // After a failed script the top of the stack is its error message, so a mismatch prints the
    // Lua error in place of the six numbers. If no string is there, "?" is returned, which cannot
    // equal an expected count either.
    if (result.empty()) result = lua_tostring(L, -1) ? lua_tostring(L, -1) : "?";
    // The result is a std::string with its own copy of the characters by now, so closing the state
    // does not touch it.
    lua_close(L);
    return result;
  }
};

// Six totals per package, compared as one string. They catch what the tests by name let through:
// constants are compared by name only for the data package, and a type name that is not a class
// appears in no member list except as "no class". For the framework package "21 9 63 19 0 1024"
// means 21 type names, of which 9 are classes and so 12 are names only, then 63 functions, 19
// properties, no arrays and 1024 constants.
TEST_F(PackageCountsTest, EachPackageRegistersItsTable) {
  struct Case {
    // Only names the package in a failure message; it takes no part in the lookup.
    const char* package;
    // A plain function pointer, which a lambda can fill only as long as it captures nothing. Going
    // through a lambda also lets an opening function of another return type fit, since the result
    // is dropped.
    void (*open)(lua_State*);
    // Must match the format of kCount exactly: types, classes, functions, properties, arrays,
    // constants, as whole numbers with one blank between them.
    const char* expected;
  };
  // The numbers can be checked against the member lists further down. For the widget package, the
  // function names of its 11 classes add up to 196 (18 for LMAvatarBase, 8 for LMAvatarAtRoom, 11
  // for LMAvatarAtDesk and so on), and the 5 properties are those of CustomButtonCCBInfo. A member
  // added to a package therefore changes its count here and its list there, and both have to be
  // brought up to date together.
  const Case cases[] = {
      {"framework", [](lua_State* L) { lmbindings::OpenFrameworkBindings(L); }, "21 9 63 19 0 1024"},
      // 196 class-table functions: the 202 registrations less the six earlier registrations of
      // overloaded names that the later ones replace in the table and fall back to
      // (avatarDeskEvent once, addChild of the custom grid twice, its removeChild once, and
      // scroll of the custom grid and of the custom list once each).
      // The widget and data packages through their opening functions.
      {"widget", [](lua_State* L) { tolua_LMWidgetBindings_open(L); }, "28 11 196 5 0 67"},
      {"data", [](lua_State* L) { tolua_LMDataBindings_open(L); }, "164 93 482 768 3 715"},
  };
  // EXPECT lets the remaining packages be counted after a mismatch. A failure prints both strings
  // whole, so it shows which of the six totals moved and whether others moved with it.
  for (const Case& c : cases) EXPECT_EQ(counts(c.open), c.expected) << c.package;
}

// The framework package's classes hold exactly their functions and properties, by name (the
// functions of a class table and the names of its ".get", each sorted and joined by blanks).
TEST_F(PackageCountsTest, FrameworkClassesHoldTheirMembersByName) {
  // The nine entries are the 9 classes of the count test, and their lists add up to its other
  // totals: 11 + 14 + 8 + 2 + 9 + 4 + 5 + 5 + 5 = 63 functions and 1 + 14 + 4 = 19 properties. The
  // comparison covers the members each class table holds itself, so a function a class merely
  // inherits does not belong in its list. A class missing from this array would not be noticed by
  // this test, only by the count.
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
  // The number of cases is taken from the array's type, so entries can be added without a length
  // to keep in step. The 1024 constants are not looked at here.
  expectMembers([](lua_State* L) { lmbindings::OpenFrameworkBindings(L); }, cases);
}

// The widget package's classes hold exactly their functions and properties, by name; the
// engine classes they derive from are type names only and add none.
TEST_F(PackageCountsTest, WidgetClassesHoldTheirMembersByName) {
  // Eleven entries are the package's classes, and the last four expect "no class", which is what
  // members returns when the global is not a table. Those four guard the other direction: should
  // Button, ScrollView, CCSprite or CustomLayout become a class of this package, the test fails.
  // An overloaded function is listed once, because its registrations share one key in the class
  // table; addChild of CustomGridView is one such name.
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
  // The opening function is passed as it is here, while the count test goes in through
  // tolua_LMWidgetBindings_open. The totals expected there and the names listed here agree, so
  // both ways in are held to the same set of members.
  expectMembers(lmbindings::OpenWidgetBindings, cases);
}

// The data package's classes hold exactly the members their descriptions list (methods,
// statics and properties from the member and field tables, constructors and delete from the
// class tables): each is a function or constant of the class table or a property, and the class
// holds nothing else; the nested class is found inside its owner.
TEST_F(PackageCountsTest, DataClassesHoldTheMembersTheirTablesName) {
  // Differs from MemberCase in that functions, constants and properties share one list in no
  // particular order, because the script below looks each name up instead of comparing joined
  // strings.
  struct Case {
    // May occur in several cases, whose names are then added together. It may also name a class
    // that sits one level down, inside the table of a global class.
    const char* type;
    // Split at blanks by the script, so each piece of a literal that runs over several lines has
    // to end with one. Without the blank after getGameUpdateData in the first case, it would join
    // with getGameUpdateDataPtr into a single name that is reported as missing, and the two real
    // names would be reported as besides.
    const char* names;
  };
  // BtnTipsInfo shows how the cases work together: one gives its three fields, a later one adds
  // ".call new new_local", and the class must hold exactly these six names. Neither case would
  // pass alone. A name given twice does no harm, as with Skill_competitive, whose fields appear in
  // two cases: the script keeps the names as a set. The kind of a member is not recorded, so a
  // function turned into a property under the same name would pass here and show in the count
  // test's 482 functions and 768 properties.
  const Case cases[] = {
      {"LMDataManager",
       "delete GetInstancePtr getOuterGameData getOuterGameDataPtr getGameUpdateData "
       "getGameUpdateDataPtr getViewSeatUserData getViewSeatUserDataPtr getRoundData getRoundDataPtr "
       "getMailData getMailDataPtr getLoginInfoData getLoginInfoDataPtr getChallengeData "
       "getChallengeDataPtr getCompetitiveData getCompetitiveDataPtr getInGameUserData "
       "getInGameUserDataPtr GetSelfPlayer GetPlayerDataByViewChair GetPlayerDataByChair GetPlayerCount "
       "GetValidPlayerCount GetPlayerOnTableCount IsPlayerOnTable IsPlayerOnTableBySeatID "
       "ResetPrivateRoomPlayerData GetPlayerDataByUin GetPlayerDataByID setPlayerLord m_bNewRound "
       "m_cOrderStatus m_cOrderRsp m_nDealHandCardSize m_nDealHandCardIndex m_nCurGiveCardType "
       "m_unTotalTimer m_nGiveCardTypeAniIDBomb m_nGiveCardTypeAniIDKingBomb m_nGiveCardTypeAniIDPlane "
       "m_nGiveCardTypeAniIDConSingle m_nGiveCardTypeAniIDConTuple m_cViewChairWaitToGive "
       "m_cCurGiveChair m_bIsShowingLastRound m_bIsHintDisableGiveBtn m_bDealChoodeCard m_bIsTurnToSelf "
       "m_strCurrentSceneName m_bIsLogicInGame m_bIsNewbie m_bIsFirstToPlay m_avatarCnt "
       "m_bClickedQuickStart"},
      {"LMPlayerData",
       "new new_local .call delete GetPlayerUin SetPlayerHeadUrl GetPlayerHeadUrl IsCanSeeHandCard "
       "Reset ResetStatusInPrivateRoom onDealCardClear isTrust m_cChair m_cSex m_cViewChair m_iPlayerID "
       "m_nPlayerState m_shTableID m_strHeadUrl m_uUin m_n64Bean m_n64OffsetBean m_n64Score "
       "m_n64OffsetScore m_n64Diamond m_n64Multi m_szNickname m_nLevel m_uExperience m_nPingoVip "
       "m_nOldLevel m_uOldExperience m_nChanllengeTicket m_nContinueWinCount m_nClientType "
       "m_nAccountType m_iAvatarLevel m_iAvatarSkillNum m_nCantMultiReason m_eMulti m_nExpAddition "
       "m_nCurLevelLowExp m_nCurLevelHighExp m_chGameVip m_chSuperGameVip m_chYearGameVip "
       "m_chGameVipLvl m_cShareType m_cTrust m_cOrderType m_iAvatarID m_bLord m_bShare m_bCanMulti "
       "m_bSuperMulti m_bAlreadyGiveCards m_nSuperMultiValue m_strWinLimitTips GetSkillID ChangeSkillID "
       "m_vecActiveSkill"},
      {"LMLoginInfoData",
       "new new_local .call delete resetLoginInfo setLoginType getLoginType setPingoWebSkey "
       "getPingoWebSkey"},
      {"LoginInfo", "pingoWebSkey"},
      {"LMServersTime",
       "getInstance setServersTime setLocalTime getServersTime getLocalTime getCurLocalTime "
       "calcCurServersTime"},
      {"LMGameUpdateData", "new new_local .call delete m_bCanUpdate m_bMustUpdate m_strUpdateDesc"},
      {"LMRetentionData",
       "new new_local .call delete GetInstancePtr m_enumLastShowType m_nLeftSubsidyTimes "
       "m_nNeedGamesForNextDayGift m_nNextDayGiftID m_bIsMissionComplete m_bIsMissionAlmostDone "
       "m_bIsSelfReallyBroken m_bHasGotNextDayGiftToday m_bHasNewbieGiftNextDay m_bHasTotalDailyNextDay"},
      {"LMOuterGameData",
       "new new_local .call delete getSceneDataBySceneID getSceneDataByModeType getPlayModeDataByMode "
       "getRoomTypeDataByType getStringByID getSoundByID getGlobalLevelExpDataByLevel "
       "getSysVoiceByStrId updateAllSceneOnlineNum getSceneDatasByPlayMode m_mapSceneOnlineData "
       "m_vecSceneData m_vecPlayModeData m_vecRoomTypeData m_mapSceneData m_mapStringInfo "
       "m_mapSoundInfo m_mapLevelExpData m_mapSysVoiceData m_vecVerUpdateIllustration getStrGameID "
       "getAppid m_nGameID m_uBuyBeanSeq m_nCurSelectSceneID m_nCurSelectPlayModeIndex "
       "m_nCurSelectPlayType m_nWantToEnterSceneID m_nCurShownSelectPlayPanel m_strLatchkeyAppid "
       "m_uBuyBeanSceneId m_SessionCfg m_vecCompetitiveItems m_bIsFirstInGame m_bIsFristEnterOuterMain "
       "m_bIsEnterRoomFromInRoom m_bIsLastPlayCompetitive m_bIsCompetivitePanelOnShown "
       "m_bWinRoundRankDirty m_bCompetitiveRankDirty"},
      {"LMActiveSkillData", "m_nSkillID m_nLevel m_vecParam"},
      {"TreasureReward", "iItemID iItemCount"},
      {"TreasurePackage", "strDescribe vecPackage new new_local .call"},
      {"PresentData", "nResult nItemType nItemId nItemCount nBuyTime nVaildTime nFinalCount"},
      {"LMRoundData",
       "new new_local .call delete Reset ResetMultiData ResetCheatReport setRoundData IsMySelfLord "
       "GetViewChairOfLord SetViewChairOfLord setSpring getViewChairWaitToGive setIsPlaying "
       "getIsPlaying m_unSuggestIndex m_nLastRoundEndClicked m_bReplay m_bStartSkill "
       "m_bIsUseContinuousWin m_bLastRoundWin m_bFirstGame m_cSpring m_cFirstFinish m_cCurSkillChair "
       "chChair chMultiMode chMulti chEnd chCurChair chNextChar chOrder chFirstChair m_cLordViewChair "
       "m_nCurSOSection m_iCurSkillID m_nWildNumber m_nExWildNumber m_cMaxShareTimes m_nSceneID "
       "m_vecInGameUseItemList m_strRoundID IsOnTurnChairValid IsLastPlayerTurnEnd GetLastTurnChair "
       "SetLastTurnChair GetOnTurnViewChair SetOnTurnViewChair IsMyselfFirstGiveCard "
       "GetCCardsIntelligenceAuto GetCardsHinter GetCardsRule SetBottomMulti GetBottomMulti "
       "SetBottomMultiDesc GetBottomMultiDesc m_cOnTurnViewChair m_cLastGiveViewChair "
       "m_cLastTurnViewChair m_cLastTurnChair m_nTimerOutNumber m_nBottomMulti m_pCCardsHinter "
       "m_pCCardsIntelligenceAuto m_strBottomMultiText m_pRule"},
      {"LMInGameUserData",
       "new new_local .call delete Reset IsMySelfOnTable getBackgroundSceneID setBackgroundSceneID "
       "bCanShowUpHandCard setCanShowUpHandCard bCanMultiUp setCanMultiUp getMultiType setMultiType "
       "getOrderType setOrderType getCardRuleType setCardRuleType setSceneID getSceneID m_unTicket "
       "m_unMoneyLimit m_dwTalkSwitch m_nGiveCardLimit m_TriggerPresentBeans m_iOrderTimeout "
       "m_iMultipleTimeout m_iScoreBeanScale m_eLifeStyle m_nTicketKeyLen m_nMatchType m_nTimeType "
       "m_nMatchResultType m_shSvrID m_shRoomID m_bIsReplay m_bIsNeedLogout m_bIsEnterOKAutoSit "
       "m_bHasEmptyBomb m_bAlreadyLocked m_strLogoutMsg m_strTicketKey m_stUIData m_ucSvrRoomType"},
      {"IGD_UI_DATA", "bShowingBeanAni bShowingPlayCardsAni"},
      {"MultiDetail_t", "MultiType TypeCount"},
      {"GoodData",
       "isOnSale shouldShow getCurrentPrice getTimePeriod getLeftTimeInSecond reset m_nGoodSeq "
       "m_nGoodID m_nSeqNo m_strFoodName m_nSaleNum m_presentationNum m_vecOriginalShopType "
       "m_curCfgShopType m_nShowOrderIndex m_fPrice m_nMoneytype m_fDiscountNum m_strPresentationGoods "
       "m_nTag m_strTips m_skillDec m_nPicture m_bShowTextfield m_nMaxNum m_nMinNum m_strQuantifier "
       "m_dtStartTime m_dtEndTime m_fLimitPrice m_bShowOriginPriceDuringNonLimit m_nCountLimitReqId "
       "m_bShowOnSaleButton m_strFakeUrl m_nLastCountOfLimit m_nSkillIDCount m_bHasBuy m_nCurrentLevel "
       "m_nExperience m_bUse"},
      {"ShopBuyRspParam",
       "m_nIndex m_nMoneyType m_nQueryLimitGoodsCount m_nAlreadyBuyCount m_nMaxBuyCount m_nSeq "
       "m_nleftdiamond m_n64LeftBean m_strTips m_nBuyTime m_nValidTime m_nItemCount m_nShopType"},
      {"ShopDataManager",
       "getInstancePtr getGoodDataByType getDataByID getDataBySeq getDataByIndex updateLastCountOfLimit "
       "setDownloadConfigPath setYunyingPic getYunyingPic setYunyingTips getYunyingTips"},
      {"ShopUIDataManager", "getInstancePtr getDefaultIndex getWebBuyWidth getWebBuyHeight"},
      {"ItemInfo",
       "Clone m_nItemSeq m_nID m_sName m_sIconName m_nType m_nQuality m_nValue m_nEffect m_nUpperLimit "
       "m_nLevelLimit m_nUseGet m_sDescribe m_nTime m_nCount m_nBuyTime m_nStartTime m_nValidTime "
       "m_nUseMode m_nItemOrder m_nBagTab m_nGotoView m_nGotoShowCondition m_sQuantifier m_nUnitType "
       "m_sFakeUrl"},
      {"ItemInfoManager", "getInstance getItemInfoById deltItemInfoByID m_vecUserItemPackage"},
      {"LMItemInfoConfig", "getInstance find getName"},
      {"BagUIDataManager", "getInstancePtr getColumnData getDefaultIndex getDataByID"},
      {"MissionInfoRsp", "nResultID nMissionType nSrcMissionID nDestMissionID"},
      {"MissionRewardItem", "nRewardID nRewardSelfValue"},
      {"MissionRewardInfo", "rewardID nRewardValue strRewardDesc strRewardUnit nItemID chReWardType"},
      {"MissionTypeInfo", "strName nType nChange nValue strDesc"},
      {"MissionSystemInfo", "vecMissionType mapMissionSysInfo"},
      {"MissionStatusInfo", "nStatusType nMissionID nProgress"},
      {"MissionSysItem",
       "reset copy copyConfig nMissionID nMissionType nMissionEnumType nCount nRewardValue nLeftTime "
       "nMissionSysState nMissionState nChainScheduleIndex nMissionCurrProgress strTitle strDesc "
       "strRewardDesc strRewardUnit nItemID chReWardType bPCShow strPCGoto strTime strGoto strGotoFuli "
       "nSpecialID bCanDoToday nUpdateTime"},
      {"MailMessageSendInfo", "Uin SendTime"},
      {"MailMessageItemInfo", "ItemId ItemCurNum"},
      {"MailRequestMessage",
       "m_nCmd m_nMsgsType m_strHeadUrl m_szNickname m_unDstUin m_nMsgID m_strPf m_strPayToken "
       "m_nCurPowerNum m_nFriendMailMaxID m_nFriendMailMinID m_nReqFetchFriendMailNum m_bSendtomyself "
       "m_strCgiUri m_strCgiParam"},
      {"MailResponseMessage",
       "GetItemInfos unMsgID nIReserver unMsgType szMsgTitle szMsgContent szIconUrl nDate uiSenderUin "
       "nClientType nButtonType nButtonAction szCGIUrl szCGIParam szItemInfo iReason itemId"},
      {"LMMailData",
       "getMailDataByType getMailDataByMsgID getDataByID findDataByID SaveMailRspList "
       "removeMailMessageByID resetMailMessage findMailMessageMaxID getMaxID setMaxID SetMsgStatus "
       "getMsgStatus SaveSendInfo getSendInfobyUin clearSendInfo addSendInfoListener "
       "removeSendInfoListener SaveLazyPlayerInfo SetLazyPlayerCalled GetIsLazyPlayerByUin "
       "ResetLazyPlayerInfo SetLeftSummonCount GetLeftSummonCount resetAllInfo TestData m_MailEmpty "
       "m_vecMailEmpty m_MailSendInfoEmpty m_mapSendInfoConf m_vecSendInfosEmpty m_nMaxPowerNum "
       "m_nMaxDailyMsgNum m_nCanRecvMsgNumToday m_nCoolDownTime_Heart m_nMaxDailyRecvBeanNum "
       "m_nMaxDailySendBeanNum m_nCanRecvFriendBeanNumToday m_nCoolDownTime_Bean m_nCanSendBeanToday "
       "m_vecMailSysList m_vecMailFriList m_eMsgStatus m_bFinish m_iCurMaxID"},
      {"TMatchInfo", "nMatchId strTitle strNotice nMatchType nOnlineNum reset"},
      {"TTicketInfo", "nTicketType nItemId nNum reset"},
      {"TBonusInfo", "nBonusType nItemId nNum reset"},
      {"TBonusGroup", "vecBonusInfo reset"},
      {"TBonusGroupNew", "nBonusLvlMin nBonusLvlMax vecBonusInfoNew"},
      {"TGameInfo", "nIsAlreadyJoin nGameInfoId nSeriesId nStartTime nEndTime nPlayerNum nStatus reset"},
      {"TTicketNotice", "nType nId nNum nLeftNum reset"},
      {"TSeriesInfo",
       "nSeriesId nMatchId strTitle strSeriesDesc nStartShowTime nEndShowTime nStartTime nEndTime "
       "nIsHot nHasRank nInterval nMinPlayer nMaxPlayer nServerTimeStamp nStartCountdownTime "
       "nJoinCountdownTime nIconId nTimeType nChallengePlayerNum nSceneId vecTicketInfo vecBonusGroup "
       "tCurGame reset"},
      {"TSeriesDetail",
       "nSeriesId nMatchID nHasRank nIsHot nInterval vecBonusGroup strDesc strRule strBonusDesc "
       "vecBonusGroupNew reset"},
      {"TPlayerRankInfo", "nRank strNick nScore reset"},
      {"TSeriesPlayerRankInfo", "nSeriesId nGameId nMatchId vecPlayerRankInfo reset"},
      {"TSvrInfo", "nServerId nRoomId nSceneId nSeriesId nGameId reset"},
      {"TStartGameInfo", "tSvrInfo strTicketKey reset"},
      {"TAlertTimeInfo", "nSeries_id vecAlertTime reset"},
      {"TTicketStrInfo", "nSeries_id vecTicketStrInfo reset"},
      {"TOfflineTicketInfo",
       "iGetTicketTime iMatchID iTicketNum iTicketIndex strName strIDCard strPhone strEmail strAddress "
       "reset"},
      {"TReqGameRank", "nSeriesId nGameId nStart nCount reset"},
      {"TReqJoinGame", "nSeriesId nGameId nCheckTime reset"},
      {"TReqActiveTicket",
       "nNameLen szName nIdentLen szIdent nPhoneLen szPhone nMailLen szMail nAddressLen szAddress "
       "nReservedLen szReserved"},
      {"LMMatchDataManager",
       "getInstance reset setAllMatchInfo getAllMatchInfo getMatchInfoById getMatchTypeByMatchId "
       "setAllSeriesInfo getAllSeriesInfo getSeriesInfoById setSeriesDetail getSeriesDetailById "
       "getEmptySeriesDetail setPlayerRankInfo getPlayerRankInfoById setOfflineTicketInfo "
       "getOfflineTicketInfo setCurMatchId getCurMatchId setStartGameInfo getStartGameInfo "
       "setAllAlertTime getAlertTimeBySeriesId setTicketStrInfo getTicketStrInfoBySeriesId "
       "setCurrentTabIndex getCurrentTabIndex setMarqueeData getMarqueeData setLeftStartTime "
       "getLeftStartTime setCurSeriesId getCurSeriesId setCurrentGameStartTime getCurrentGameStartTime "
       "setUseTicketInfo getUseTicketInfo getServerTimeStamp setServerTimeStamp setStartTimeInterval "
       "getStartTimeInterval setIsCanShowMatchRemind getIsCanShowMatchRemind setRVQMatchId "
       "getRVQMatchId setOlympicServersTimeStamp getOlympicServersTimeStamp getCurrentServersTime "
       "m_vecNoRVQMatchInfo m_nMatchRulePanelAuto m_bCanShowMatchRemind"},
      {"LMChallengeData",
       "Reset setQueryMatchInfoInterval m_matchIntro m_signUpInfo m_matchInfo m_nItemCount "
       "m_iPreMatchScore m_iFinalScore m_iStartPoint m_iQueryMatchSessionInterval m_strRewardDesc "
       "m_bIsEntering m_bInWinList m_strMatchName"},
      {"Skill_competitive", "chViewChair iSkillID iValueCount Value strSkillDesc"},
      {"LMCompetitiveData",
       "clearData sumGameingCardPoint getGameingCardPoint getCurStSkill getStSkill getCurSkillChair "
       "getCurSkillID getPlayerSkillInfos"},
      {"PlayerInfoManager",
       "GetInstancePtr GetPlayerRankInfoByIndex GetPlayerRankInfoByUin SavePlayerRankInfoFromSever "
       "GetIndexByUin UpdateCompetitionScore UpdateIndex GetCurrentSelectedIndex "
       "SetCurrentSelectedIndex GetCurrentSelectSource SetCurrentSelectSource m_vecAllRankPlayerInfo "
       "resetRankPlayerInfo GetAllRankPlayerInfoSize updateRankPlayerAvatarInfo "
       "updateRankPlayerAvatarLvl setIsSurpass getIsSurpass m_bNeedReqCompetitiveRankData "
       "m_nAllFriendCount m_lastRspUin"},
      {"ROOM_BTN_CFG", "bVisible nSceneID"},
      {"SESSION_BTN_CFG",
       "bVisible nRoomPanelIndex bSelectEffect strBackColor strResource nGameType nMatchId onlineNumber "
       "vecRoomCfg"},
      {"MODE_BTN_CFG",
       "bChooseSession bShowQuickStart onlineNumber strResource strCCBName vecSessionBtnCfgIndex "
       "vecSessionBtnCfgPtr"},
      {"SESSION_CFG", "nDefaultQuickStart nDefaultGameType vecSessionBtnCfg vecModeBtnCfg"},
      {"MATCH_ONE_SESSION_CFG", "strSessionName strSessionIconFile bSessionEnable strDisable"},
      {"MATCH_SESSION_CFG", "nMatchSessionCount vecMatchSessionCfg"},
      {"MATCH_SORT_CFG", "bEnableMatchSort vecSortLevel"},
      {"LMPlayModeNameData", "unPlayModeID strPlayModeName"},
      {"LMRoomTypeNameData", "unRoomTypeID strRoomTypeName"},
      {"LMOneSceneOnlineData", "unSceneID unOnlineNumber"},
      {"LMOneSceneData",
       "unSceneID unOnlineNumber nPlayMode nRoomType strShowIconName nBaseScore n64BeanLow u64BeanUp "
       "n64BeanStartLow n64BeanStartUp n64BeanShowLow n64BeanShowUp n64BeanPromoLow n64BeanPromoUp "
       "bCanTalk strSceneName nBuyBeanIndex nTimeoutTrust nStandardMulti nLoseTimes"},
      {"LMOneGlobalLevelExpData", "nlevel unExp nPower unBeans unAddition"},
      {"LMOneSysVoiceData", "unId strValue strVoice"},
      {"SceneUIData", "nID sName nValidTime nIndex sPicUrl sIconUrl bOwned bValid"},
      {"SceneUIDataManager", "getInstancePtr getSceneUIData"},
      {"stAvatarConfigItem",
       "nAvatarID strFileName strAvatarName strAvatarDesc cAvatarSex nAvatarMaxlevel nConfigActionTime "
       "nConfigActionName"},
      {"LMAvatarBaseData",
       "GetInstancePtr getAvartarSex getAvartarName getFileName IsEffectiveAvatar getAvatarMaxLevel "
       "setResourcePath getAvatarDesc m_mapAvatarConfig"},
      {"BtnTipsInfo", "strBtnTips un64BeginShowBtnTipsTime un64EndShowBtnTipsTime"},
      {"RoleTipsInfo",
       "unRoleID strHuntBtnTips un64BeginShowHuntBtnTipsTime un64EndShowHuntBtnTipsTime strBuyBtnTips "
       "un64BeginShowBuyBtnTipsTime un64EndShowBuyBtnTipsTime strUpgradeBtnTips "
       "un64BeginShowUpgradeBtnTipsTime un64EndShowUpgradeBtnTipsTime"},
      {"MoreGamesItem",
       "unItemTag strItemAppID strItemAppIconUrl strItemAppDownloadUrl strItemAppName strItemAppSize "
       "strItemAppDesc"},
      {"LMCommonInfoManager",
       "getInstance getOneRoleTipsInfoByRoleID isPersonalInfoComplainVisible isResultComplainVisible "
       "m_nShunZiScore_Max m_nLianduiScore_Max m_nSanDaiScore_Max m_nPlaneScore_Max m_nBombScore_Max "
       "m_nSuppressScore_Max m_nFinishScore_Max m_nUpgradeAvatarPriceDiffer m_nGiveCardLessObvious "
       "m_nGiveCardLess2Joker m_nGiveCardLessNormal m_strMoneyMarketDailyRollingSubTitles "
       "m_strMoneyMarketSpecRollingSubTitles m_un64SpecRollingSubTitlesBeginTime "
       "m_un64SpecRollingSubTitlesEndTime m_strDiamondBgURL m_strDailyLastWeekRankRewardTips "
       "m_strSpecLastWeekRankRewardTips m_un64SpecLastWeekRankRewardTipsBeginTime "
       "m_un64SpecLastWeekRankRewardTipsEndTime m_strDailyContinueLoginGiftTips "
       "m_strSpecContinueLoginGiftTips m_un64SpecContinueLoginGiftTipsBeginTime "
       "m_un64SpecContinueLoginGiftTipsEndTime m_vecTreasureHuntBtnTips m_vecRoleTipsInfo "
       "m_bIsMoreGamesVisible m_vecMoreGamesData m_unlockMatchLevel m_unlockCompetitiveLevel "
       "m_strMissionClientOpenUrl m_bIsIosCheck m_bOpenFriendMode m_strGUID m_strXunbaoImg "
       "m_strPersonCheatSceneID m_strResultCheatSceneID m_vecPersonCheatSceneID m_vecResultCheatSceneID "
       "m_vecStrCheatReason m_bIsSysCheck"},
      {"ExchangeInformationReq", "iExchangeID iSourceItemNum iSourceItemID iDestItemNum iDestItemID strPingo strPhone"},
      {"ExchangeInformationRsp", "strTransparent iSourceItemID iSourceItemRemain iDestItemID iDestItemNum strDesc"},
      {"ExchangeRecordReq", "nFrom nTo"},
      {"ExchangeRecordListData", "nDataIndex strGiftName strExchanger unExchangeTime"},
      {"ExchangeItem", "exID exType exSrcNum exSrcID exSrcName exTargetNum exTargetID exTargetName exTargetIcon"},
      {"PersonInformation", "reset isValid bSave name idCardNo phoneNum pingo EMail zipCode address"},
      {"LMExchangeDataManager",
       "getInstancePtr reset getPersonInfor getExchangeItemList isHasSavePersonInfo setPersonInfor "
       "bHasAvailableExchange isExchangeID isCanShowExchangeTab clearExchangeRecord "
       "m_nTotalExchangeRecord m_nExchangeStart m_nExchangeTo m_vecExchangeRecord"},
      // Fields the descriptions list in their text rather than a table.
      {"ShopBuyReqParam",
       "m_nGoodsIndex m_nQueryLimitGoodsCount m_nBuyCount m_nMoneyType m_nShopType m_nQuernType m_nBuyprice"},
      {"BagUIColumnData",
       "m_strName m_BagType m_strEmptyIcon m_strEmptyWords m_strEmptyButton m_strFakeUrl m_GotoType"},
      {"FightInfo_Competitive",
       "bInStyle iStartTime iSceneID iCurHeart iReliveCount iMaxReliveCount iFinishGameCount iCurScore "
       "iMaxWeekScore iCurContinueWin iMaxContinueWin iSprintCount iAntiSprintCount iWinBeanCount "
       "iMaxMultiple iRankState iRescueCount iMaxRescueCount iMaxHeartCout nPlayerLvl iPlayerLvlPlus "
       "iAvatarID nAvatarLvl iAvatarLvlPlus iPetID nPetLvl iPetLvlPlus iHistoryMaxFightScore "
       "iHistoryMaxFightScorePlus nHistoryMaxContinueWinCnt nHistoryMaxContinueWinCntPlus "
       "iMaxLastWeekFightScore iGoldPrizeNum iSilverPrizeNum iCopperPrizeNum iFightScoreBeforeLvlPlus "
       "iTotalReliveCnt iTotalRescueCnt iRoundEndLeftTime"},
      {"DropItem_competitve", "nItemID nItemCount"},
      {"Skill_competitive", "chViewChair iSkillID iValueCount Value strSkillDesc"},
      {"LMChallengeData",
       "m_matchIntro m_signUpInfo m_matchInfo m_nItemCount m_strRewardDesc m_iPreMatchScore "
       "m_iFinalScore m_iStartPoint m_bIsEntering m_bInWinList m_strMatchName "
       "m_iQueryMatchSessionInterval"},
      {"LMCompetitiveData",
       "m_nPower m_nPowerTimer m_nMaxPower m_nSecondPerPower m_nTicketPower m_vecReliveDiamond "
       "m_nHandClickTrustGiveTime m_nTimeoutTrustGiveTime m_nGameingScore m_mapGameingCardPoint "
       "m_nPointChange m_nLastContinueWinPoint m_vecDropItemInfo m_nRoundWinScore m_nSceneAddition "
       "m_nItemAddition m_nSkillAddition m_stFightInfor m_cCurSkillChair m_iCurSkillID "
       "m_bTriggerReverseSkill m_bCompetitiveAutoSit m_bFightCountAutoAdd"},
      {"CPlayerRankInfo",
       "dwUin nPlayerLvl nSuperLvl iAvatarID nAvatarLvl iPetID nIndex dwCompetitionScore bSentHeart "
       "nPingoVip chGameVip chGameYearVip chGameSuperVip chGameVipLvl strFaceUrl strNickName strOpenid"},
      {"PlayerInfoManager", "m_bNeedReqCompetitiveRankData m_nAllFriendCount m_lastRspUin"},
      // Constructors, delete and class-table constants, as the class tables give them.
      {"BtnTipsInfo", ".call new new_local"},
      {"DropItem_competitve", ".call new new_local"},
      {"ExchangeInformationReq", ".call new new_local"},
      {"ExchangeInformationRsp", ".call new new_local"},
      {"ExchangeRecordListData", ".call new new_local"},
      {"ExchangeRecordReq", ".call new new_local"},
      {"LMOneGlobalLevelExpData", ".call new new_local"},
      {"LMOneSceneData", ".call new new_local"},
      {"LMOneSceneOnlineData", ".call new new_local"},
      {"LMOneSysVoiceData", ".call new new_local"},
      {"LMPlayModeNameData", ".call new new_local"},
      {"LMRoomTypeNameData", ".call new new_local"},
      {"MailMessageItemInfo", ".call new new_local"},
      {"MailMessageSendInfo", ".call new new_local"},
      {"MailRequestMessage", ".call new new_local"},
      {"MailResponseMessage", ".call new new_local"},
      {"MissionRewardInfo", ".call new new_local"},
      {"MissionStatusInfo", ".call new new_local"},
      {"MissionSysItem", ".call new new_local"},
      {"MissionSystemInfo", ".call new new_local"},
      {"MissionTypeInfo", ".call new new_local"},
      {"PersonInformation", ".call new new_local"},
      {"RoleTipsInfo", ".call new new_local"},
      {"SceneUIData", ".call new new_local"},
      {"ShopBuyReqParam", ".call new new_local"},
      {"ShopBuyRspParam", ".call new new_local"},
      {"Skill_competitive", ".call new new_local"},
      {"TAlertTimeInfo", ".call new new_local"},
      {"TBonusGroup", ".call new new_local"},
      {"TBonusInfo", ".call new new_local"},
      {"TGameInfo", ".call new new_local"},
      {"TMatchInfo", ".call new new_local"},
      {"TOfflineTicketInfo", ".call new new_local"},
      {"TPlayerRankInfo", ".call new new_local"},
      {"TSeriesDetail", ".call new new_local"},
      {"TSeriesInfo", ".call new new_local"},
      {"TSeriesPlayerRankInfo", ".call new new_local"},
      {"TStartGameInfo", ".call new new_local"},
      {"TSvrInfo", ".call new new_local"},
      {"TTicketInfo", ".call new new_local"},
      {"TTicketNotice", ".call new new_local"},
      {"TTicketStrInfo", ".call new new_local"},
      {"CPlayerRankInfo", ".call delete new new_local"},
      {"GoodData", ".call delete new new_local"},
      {"ItemInfo", ".call delete new new_local"},
      {"LMAvatarBaseData", ".call delete new new_local"},
      {"LMChallengeData", ".call delete new new_local"},
      {"LMCompetitiveData", ".call delete new new_local"},
      {"LMItemInfoConfig", ".call delete new new_local"},
      {"LMMailData", ".call delete new new_local"},
      {"SceneUIDataManager", ".call delete new new_local"},
      {"ExchangeItem", ".call EX_TYPE_GOODS_COUPON EX_TYPE_NONE EX_TYPE_TEL_COUPON EX_TYPE_XC_COUPON new new_local"},
  };
  // The state is set up by hand because expectMembers compares functions and properties as sorted
  // strings and finds global classes only, while this test also takes constants and nested
  // classes.
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  // As in the helpers above, the runtime has to be ready before the package registers its types
  // and classes.
  tolua_open(L);
  // The count test opens the same package through tolua_LMDataBindings_open, so between them the
  // two tests cover both functions.
  lmbindings::OpenDataBindings(L);
  // Nothing missing and nothing besides: a class's functions (the runtime's "__" events and
  // ".collector" left out), constants and properties are exactly the names its cases list.
  ASSERT_EQ(luaL_dostring(L, R"(
function mismatch(name, names)
  local t = rawget(_G, name)
  if type(t) ~= 'table' then
    for _, owner in next, _G do
      if type(owner) == 'table' and type(rawget(owner, name)) == 'table' then t = rawget(owner, name) end
    end
  end
  if type(t) ~= 'table' then return 'no class' end
  local getters, listed, absent, extra = rawget(t, '.get') or {}, {}, {}, {}
  for member in names:gmatch('%S+') do
    listed[member] = true
    if rawget(t, member) == nil and getters[member] == nil then absent[#absent + 1] = member end
  end
  for k, v in next, t do
    if type(k) == 'string' and (type(v) == 'function' or type(v) == 'number') and k:sub(1, 2) ~= '__' and
       k ~= '.collector' and not listed[k] then
      extra[#extra + 1] = k
    end
  end
  for k in next, getters do
    if not listed[k] then extra[#extra + 1] = k end
  end
  table.sort(extra)
  if #absent == 0 and #extra == 0 then return '' end
  return 'missing: ' .. table.concat(absent, ' ') .. '; besides: ' .. table.concat(extra, ' ')
end
)"),
            0);
  // A class may have several cases (its member table and the fields listed in its text).
  std::map<std::string, std::string> listed;
  // Each case adds a blank and its names to the entry of its class, which starts as an empty
  // string when the class first occurs. The joining has to be complete before anything is checked:
  // taken one at a time, each case of a class would see the names of its other cases reported as
  // besides.
  for (const Case& c : cases) listed[c.type] += std::string(" ") + c.names;
  // Every class is checked once, with all its names, and in alphabetical order since the map is
  // sorted by type. Failures therefore come in the same order wherever a case stands in the array.
  for (const auto& [type, names] : listed) {
    lua_getglobal(L, "mismatch");
    lua_pushstring(L, type.c_str());
    // The order of the two pushes is the order of the script's parameters, first the class and
    // then its names. The blank at the front is harmless, because the pattern '%S+' picks out runs
    // of other characters.
    lua_pushstring(L, names.c_str());
    // Two arguments, one result. An error inside the script would leave a message where the result
    // belongs, so the test stops here instead of reading it as an answer.
    ASSERT_EQ(lua_pcall(L, 2, 1, 0), 0) << type;
    // An empty string is the only passing answer. Otherwise the text tells what is wrong: "no
    // class" when neither a global nor a global's table holds the class, or the names "missing:
    // ...; besides: ...". EXPECT_STREQ compares the characters, where EXPECT_EQ on two char
    // pointers would compare addresses, and it also reports a null pointer as a mismatch instead
    // of reading through it.
    EXPECT_STREQ(lua_tostring(L, -1), "") << type;
    // Takes the answer off again, so that each class starts from the same stack height. The text
    // is no longer needed, since the check above has already used it.
    lua_pop(L, 1);
  }
  // The loop checks only classes that have a case and would pass over one that was never listed.
  // The number of different types closes that gap together with the count test, whose second
  // number for the data package is 93 as well: a new class changes the count there, and then needs
  // its case and a new number here. Repeated cases do not add to it, because the map holds one
  // entry per type.
  EXPECT_EQ(listed.size(), 93u) << "every class of the package";
  // Stands after the loop because all classes are checked on this one state; the script only reads
  // the class tables, so one check leaves nothing behind for the next.
  lua_close(L);
}

}  // namespace
