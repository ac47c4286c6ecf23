// The data package's common information and exchange. Numbers, flags and standard-string texts
// convert as everywhere in the package; 64-bit times, the more-games texts (the store's text
// type) and the containers never become Lua values: they are references into their record,
// assigned from another reference of the same type. The two managers are the program's single
// instances: scripts neither make nor free them.
#include "bindings/DataCommonBindings.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/ExchangeDataManager.h"
#include "GameLogic/Logic/BehaviorExchange.h"
#include "bindings/BindingRecords.h"
#include "bindings/BindingSupport.h"

namespace lmbindings {

namespace {
// Nested so that the names stay apart from the package's other sources in a unity batch.
namespace datacommon {

// The names are named arrays because they serve as template arguments, and C++ does not accept a
// string literal there. The constant's address becomes part of the instantiated function, so each
// class and method gets its own plain C function that Lua can hold without an upvalue. Names that
// are only passed as ordinary arguments, such as "setPersonInfor", can stay literals.
constexpr char kBtnTips[] = "BtnTipsInfo";
constexpr char kRoleTips[] = "RoleTipsInfo";
constexpr char kMoreGame[] = "MoreGamesItem";
constexpr char kCommonInfo[] = "LMCommonInfoManager";
constexpr char kExchangeReq[] = "ExchangeInformationReq";
constexpr char kRecordReq[] = "ExchangeRecordReq";
constexpr char kOffer[] = "ExchangeItem";
constexpr char kPerson[] = "PersonInformation";
constexpr char kExchange[] = "LMExchangeDataManager";
// Tags for values that have no class table here. A tag is compared as text, so the getter that
// hands a value out and the setter that takes it back must use the same spelling.
constexpr char kUint64[] = "uint64_t";
// The containers, opaque to scripts, under the names of their declarations.
constexpr char kBtnTipsList[] = "std::vector<BtnTipsInfo>";
constexpr char kRoleTipsList[] = "std::vector<RoleTipsInfo>";
// The tag's element name differs from the C++ element type: openCommonInfo binds a
// std::vector<MoreGamesItem> under it. Nothing ties the two together at compile time, so a change
// of the member's type has to be carried over by hand.
constexpr char kMoreGamesList[] = "std::vector<LMMoreGamesItemData>";
constexpr char kIntList[] = "std::vector<int>";
// The other spelling of the same container, which its setters accept too.
constexpr char kIntListShort[] = "vector<int>";
constexpr char kTextList[] = "std::vector<std::string>";
constexpr char kOfferList[] = "vector<ExchangeItem>";
// This list holds pointers where the other lists hold values, which is why its setter is written
// by hand (exchangeSetRecords) and does not copy.
constexpr char kRecordList[] = "std::vector<ExchangeRecordListData*>";

// A manager's single instance, asked for on its class table.
template <class V, const char* Type, V* (*Instance)(), const char* Name>
int callInstance(lua_State* L) {
  // Argument 1 is the class table itself, so scripts call it with a colon, as in
  // LMCommonInfoManager:getInstance(). Index 2 must be past the end of the arguments.
  Check c(L);
  if (!c.table(Type).end(2).ok()) return c.fail(Name);
  // tolua_pushusertype hands over the bare pointer without giving it to the collector, so dropping
  // the Lua value leaves the instance alive.
  tolua_pushusertype(L, Instance(), Type);
  return 1;
}

// A method without arguments, with no result or a flag.
template <class V, const char* Type, auto Method, const char* Name>
int callAction(lua_State* L) {
  Check c(L);
  c.self(Type);
  // The number given to methodSelf is the first index after the expected arguments: 2 with self
  // alone, 3 with one argument, 4 with two. A null result means that the call did not pass, and
  // the method is then not run. A value returned by Method would be dropped here.
  if (auto* self = methodSelf<V>(L, c, 2, Name)) (self->*Method)();
  return 0;
}

// Same path as callAction, but the method's answer goes back to the script.
template <class V, const char* Type, auto Method, const char* Name>
int callFlag(lua_State* L) {
  Check c(L);
  c.self(Type);
  auto* self = methodSelf<V>(L, c, 2, Name);
  if (!self) return 0;
  // The flag has to be pushed as a Lua boolean: Lua treats the number 0 as true, so a plain 0
  // would pass an "if" in the script.
  tolua_pushboolean(L, (self->*Method)() ? 1 : 0);
  return 1;
}

// A method without arguments whose result, returned by value, the collector frees.
template <class V, const char* Type, auto Method, const char* Name, const char* Result>
int callCopy(lua_State* L) {
  Check c(L);
  c.self(Type);
  auto* self = methodSelf<V>(L, c, 2, Name);
  if (!self) return 0;
  // The script gets an object of its own, so changing it does not touch the manager. Result must
  // name a type whose collector destroys exactly this C++ type: a wrong tag would run the wrong
  // destructor on the copy.
  pushValue(L, (self->*Method)(), Result);
  return 1;
}

// --- BtnTipsInfo, RoleTipsInfo, MoreGamesItem

constexpr char kBtnTips_strBtnTips[] = "strBtnTips";
constexpr char kBtnTips_un64BeginShowBtnTipsTime[] = "un64BeginShowBtnTipsTime";
constexpr char kBtnTips_un64EndShowBtnTipsTime[] = "un64EndShowBtnTipsTime";

// The LM_ macros take the C++ type, the class name, the member and the script's name for it. The
// member and the script's name are separate arguments, so either can change without the other, and
// here they happen to be equal.
void openBtnTips(lua_State* L) {
  using R = BtnTipsInfo;
  beginRecordClass<R, kBtnTips>(L);
  LM_TEXT(R, kBtnTips, strBtnTips, kBtnTips_strBtnTips);
  // The time is passed as a reference because a double holds whole numbers exactly only up to
  // 2^53: 9007199254740993 would come back as 9007199254740992. A script can therefore assign one
  // time field from another, but not from a number literal.
  LM_REFERENCE(R, kBtnTips, uint64_t, un64BeginShowBtnTipsTime, kBtnTips_un64BeginShowBtnTipsTime, kUint64);
  LM_REFERENCE(R, kBtnTips, uint64_t, un64EndShowBtnTipsTime, kBtnTips_un64EndShowBtnTipsTime, kUint64);
  // Takes the class table off the stack again. Without it, the next class would be registered
  // inside this one instead of in the global table.
  tolua_endmodule(L);
}

constexpr char kRoleTips_unRoleID[] = "unRoleID";
constexpr char kRoleTips_strHuntBtnTips[] = "strHuntBtnTips";
constexpr char kRoleTips_un64BeginShowHuntBtnTipsTime[] = "un64BeginShowHuntBtnTipsTime";
constexpr char kRoleTips_un64EndShowHuntBtnTipsTime[] = "un64EndShowHuntBtnTipsTime";
constexpr char kRoleTips_strBuyBtnTips[] = "strBuyBtnTips";
constexpr char kRoleTips_un64BeginShowBuyBtnTipsTime[] = "un64BeginShowBuyBtnTipsTime";
constexpr char kRoleTips_un64EndShowBuyBtnTipsTime[] = "un64EndShowBuyBtnTipsTime";
constexpr char kRoleTips_strUpgradeBtnTips[] = "strUpgradeBtnTips";
constexpr char kRoleTips_un64BeginShowUpgradeBtnTipsTime[] = "un64BeginShowUpgradeBtnTipsTime";
constexpr char kRoleTips_un64EndShowUpgradeBtnTipsTime[] = "un64EndShowUpgradeBtnTipsTime";

// One record per role, with three groups of a text and its begin and end times: hunt, buy and
// upgrade. The role id is a 32-bit number and fits a Lua number exactly, unlike the six times.
void openRoleTips(lua_State* L) {
  using R = RoleTipsInfo;
  beginRecordClass<R, kRoleTips>(L);
  LM_NUMBER(R, kRoleTips, uint32_t, unRoleID, kRoleTips_unRoleID);
  LM_TEXT(R, kRoleTips, strHuntBtnTips, kRoleTips_strHuntBtnTips);
  LM_REFERENCE(R, kRoleTips, uint64_t, un64BeginShowHuntBtnTipsTime, kRoleTips_un64BeginShowHuntBtnTipsTime, kUint64);
  LM_REFERENCE(R, kRoleTips, uint64_t, un64EndShowHuntBtnTipsTime, kRoleTips_un64EndShowHuntBtnTipsTime, kUint64);
  LM_TEXT(R, kRoleTips, strBuyBtnTips, kRoleTips_strBuyBtnTips);
  LM_REFERENCE(R, kRoleTips, uint64_t, un64BeginShowBuyBtnTipsTime, kRoleTips_un64BeginShowBuyBtnTipsTime, kUint64);
  LM_REFERENCE(R, kRoleTips, uint64_t, un64EndShowBuyBtnTipsTime, kRoleTips_un64EndShowBuyBtnTipsTime, kUint64);
  LM_TEXT(R, kRoleTips, strUpgradeBtnTips, kRoleTips_strUpgradeBtnTips);
  LM_REFERENCE(R, kRoleTips, uint64_t, un64BeginShowUpgradeBtnTipsTime, kRoleTips_un64BeginShowUpgradeBtnTipsTime,
               kUint64);
  LM_REFERENCE(R, kRoleTips, uint64_t, un64EndShowUpgradeBtnTipsTime, kRoleTips_un64EndShowUpgradeBtnTipsTime, kUint64);
  tolua_endmodule(L);
}

constexpr char kMoreGame_unItemTag[] = "unItemTag";
constexpr char kMoreGame_strItemAppID[] = "strItemAppID";
constexpr char kMoreGame_strItemAppIconUrl[] = "strItemAppIconUrl";
constexpr char kMoreGame_strItemAppDownloadUrl[] = "strItemAppDownloadUrl";
constexpr char kMoreGame_strItemAppName[] = "strItemAppName";
constexpr char kMoreGame_strItemAppSize[] = "strItemAppSize";
constexpr char kMoreGame_strItemAppDesc[] = "strItemAppDesc";

void openMoreGame(lua_State* L) {
  using R = MoreGamesItem;
  // Entries live only inside the common information's list: no constructor, no collector.
  tolua_cclass(L, kMoreGame, kMoreGame, "", nullptr);
  // Opened directly rather than through beginRecordClass, which the records that scripts create
  // use. The class table is still needed, since the field accessors are found through it.
  tolua_beginmodule(L, kMoreGame);
  LM_NUMBER(R, kMoreGame, uint32_t, unItemTag, kMoreGame_unItemTag);
  // The six texts are bound as references with the kText tag, not as Lua strings like the LM_TEXT
  // fields. Comparing such a value with a Lua string gives false whatever the text, because Lua
  // never treats userdata and a string as equal.
  LM_REFERENCE(R, kMoreGame, std::string, strItemAppID, kMoreGame_strItemAppID, kText);
  LM_REFERENCE(R, kMoreGame, std::string, strItemAppIconUrl, kMoreGame_strItemAppIconUrl, kText);
  LM_REFERENCE(R, kMoreGame, std::string, strItemAppDownloadUrl, kMoreGame_strItemAppDownloadUrl, kText);
  LM_REFERENCE(R, kMoreGame, std::string, strItemAppName, kMoreGame_strItemAppName, kText);
  LM_REFERENCE(R, kMoreGame, std::string, strItemAppSize, kMoreGame_strItemAppSize, kText);
  LM_REFERENCE(R, kMoreGame, std::string, strItemAppDesc, kMoreGame_strItemAppDesc, kText);
  tolua_endmodule(L);
}

// --- LMCommonInfoManager

// The record to fill is needed: nil raises instead of writing through a null pointer.
int infoGetOneRoleTipsInfoByRoleID(lua_State* L) {
  // Stack layout: the manager at 1, the role id at 2, the record to fill at 3, and nothing from 4
  // on.
  Check c(L);
  c.self(kCommonInfo).number(2).value(3, kRoleTips);
  auto* self = methodSelf<LMCommonInfoManager>(L, c, 4, "getOneRoleTipsInfoByRoleID");
  if (!self) return 0;
  // This points at the script's own record, which the manager fills in place. The script thus gets
  // its answer in two parts: the returned flag, and the fields of the record it passed in.
  auto* out = toUser<RoleTipsInfo>(L, 3);
  tolua_pushboolean(L, self->getOneRoleTipsInfoByRoleID(toUnsigned(L, 2), *out) ? 1 : 0);
  return 1;
}

// One body serves both visibility queries, as they differ only in the method and in the name used
// for errors. The argument goes through toInt because both methods take a signed int, while role
// and exchange ids go through toUnsigned.
template <bool (LMCommonInfoManager::*Visible)(int), const char* Name>
int infoComplainVisible(lua_State* L) {
  Check c(L);
  c.self(kCommonInfo).number(2);
  auto* self = methodSelf<LMCommonInfoManager>(L, c, 3, Name);
  if (!self) return 0;
  tolua_pushboolean(L, (self->*Visible)(toInt(L, 2)) ? 1 : 0);
  return 1;
}

constexpr char kInfo_getInstance[] = "getInstance";
constexpr char kInfo_isPersonalInfoComplainVisible[] = "isPersonalInfoComplainVisible";
constexpr char kInfo_isResultComplainVisible[] = "isResultComplainVisible";

// A list of scene ids, assigned from either spelling of its type.
template <std::vector<int> LMCommonInfoManager::*Member, const char* Name>
int infoSetSceneList(lua_State* L) {
  // In a tolua setter the object is at index 1 and the new value at index 2; the field's key has
  // already been taken off.
  auto* self = memberSelf<LMCommonInfoManager>(L, kCommonInfo, Name);
  if (!self) return 0;
  tolua_Error err{};
  // Nil is ruled out first because tolua_isusertype accepts nil for every type. The two type tests
  // share err, so when neither spelling fits, the message names the second one, vector<int>.
  const bool fits = !tolua_isvaluenil(L, 2, &err) &&
                    (tolua_isusertype(L, 2, kIntList, 0, &err) || tolua_isusertype(L, 2, kIntListShort, 0, &err));
  // The cast is reached only after the type test, since toUser is told the C++ type and not the
  // tag. A misfit and a null pointer both end in the one error below.
  const auto* value = fits ? toUser<std::vector<int>>(L, 2) : nullptr;
  if (!value) {
    // tolua_error leaves through Lua's error handling and does not come back, so the member keeps
    // its old list when the value does not fit.
    tolua_error(L, "#vinvalid type in variable assignment.", &err);
    return 0;
  }
  // Copies the numbers, so the manager's list and the script's source list stay independent
  // afterwards. Storing the manager's own list back into itself leaves it unchanged.
  self->*Member = *value;
  return 0;
}

constexpr char kInfo_m_nShunZiScore_Max[] = "m_nShunZiScore_Max";
constexpr char kInfo_m_nLianduiScore_Max[] = "m_nLianduiScore_Max";
constexpr char kInfo_m_nSanDaiScore_Max[] = "m_nSanDaiScore_Max";
constexpr char kInfo_m_nPlaneScore_Max[] = "m_nPlaneScore_Max";
constexpr char kInfo_m_nBombScore_Max[] = "m_nBombScore_Max";
constexpr char kInfo_m_nSuppressScore_Max[] = "m_nSuppressScore_Max";
constexpr char kInfo_m_nFinishScore_Max[] = "m_nFinishScore_Max";
constexpr char kInfo_m_nUpgradeAvatarPriceDiffer[] = "m_nUpgradeAvatarPriceDiffer";
// These are the scripts' names and must keep their spelling even where the member is called
// something else; openCommonInfo pairs the two.
constexpr char kInfo_m_nGiveCardLessObvious[] = "m_nGiveCardLessObvious";
constexpr char kInfo_m_nGiveCardLess2Joker[] = "m_nGiveCardLess2Joker";
constexpr char kInfo_m_nGiveCardLessNormal[] = "m_nGiveCardLessNormal";
constexpr char kInfo_m_strMoneyMarketDailyRollingSubTitles[] = "m_strMoneyMarketDailyRollingSubTitles";
constexpr char kInfo_m_strMoneyMarketSpecRollingSubTitles[] = "m_strMoneyMarketSpecRollingSubTitles";
constexpr char kInfo_m_un64SpecRollingSubTitlesBeginTime[] = "m_un64SpecRollingSubTitlesBeginTime";
constexpr char kInfo_m_un64SpecRollingSubTitlesEndTime[] = "m_un64SpecRollingSubTitlesEndTime";
constexpr char kInfo_m_strDiamondBgURL[] = "m_strDiamondBgURL";
constexpr char kInfo_m_strDailyLastWeekRankRewardTips[] = "m_strDailyLastWeekRankRewardTips";
constexpr char kInfo_m_strSpecLastWeekRankRewardTips[] = "m_strSpecLastWeekRankRewardTips";
constexpr char kInfo_m_un64SpecLastWeekRankRewardTipsBeginTime[] = "m_un64SpecLastWeekRankRewardTipsBeginTime";
constexpr char kInfo_m_un64SpecLastWeekRankRewardTipsEndTime[] = "m_un64SpecLastWeekRankRewardTipsEndTime";
constexpr char kInfo_m_strDailyContinueLoginGiftTips[] = "m_strDailyContinueLoginGiftTips";
constexpr char kInfo_m_strSpecContinueLoginGiftTips[] = "m_strSpecContinueLoginGiftTips";
constexpr char kInfo_m_un64SpecContinueLoginGiftTipsBeginTime[] = "m_un64SpecContinueLoginGiftTipsBeginTime";
constexpr char kInfo_m_un64SpecContinueLoginGiftTipsEndTime[] = "m_un64SpecContinueLoginGiftTipsEndTime";
constexpr char kInfo_m_vecTreasureHuntBtnTips[] = "m_vecTreasureHuntBtnTips";
constexpr char kInfo_m_vecRoleTipsInfo[] = "m_vecRoleTipsInfo";
constexpr char kInfo_m_bIsMoreGamesVisible[] = "m_bIsMoreGamesVisible";
constexpr char kInfo_m_vecMoreGamesData[] = "m_vecMoreGamesData";
constexpr char kInfo_m_unlockMatchLevel[] = "m_unlockMatchLevel";
constexpr char kInfo_m_unlockCompetitiveLevel[] = "m_unlockCompetitiveLevel";
constexpr char kInfo_m_strMissionClientOpenUrl[] = "m_strMissionClientOpenUrl";
constexpr char kInfo_m_bIsIosCheck[] = "m_bIsIosCheck";
constexpr char kInfo_m_bOpenFriendMode[] = "m_bOpenFriendMode";
constexpr char kInfo_m_strGUID[] = "m_strGUID";
constexpr char kInfo_m_strXunbaoImg[] = "m_strXunbaoImg";
constexpr char kInfo_m_strPersonCheatSceneID[] = "m_strPersonCheatSceneID";
constexpr char kInfo_m_strResultCheatSceneID[] = "m_strResultCheatSceneID";
constexpr char kInfo_m_vecPersonCheatSceneID[] = "m_vecPersonCheatSceneID";
constexpr char kInfo_m_vecResultCheatSceneID[] = "m_vecResultCheatSceneID";
constexpr char kInfo_m_vecStrCheatReason[] = "m_vecStrCheatReason";
constexpr char kInfo_m_bIsSysCheck[] = "m_bIsSysCheck";

// Fields are bound on the live instance, so a script's write takes effect in the manager at once
// and is seen by everything that reads it.
void openCommonInfo(lua_State* L) {
  using R = LMCommonInfoManager;
  // The program's single instance: no constructor, no collector.
  tolua_cclass(L, kCommonInfo, kCommonInfo, "", nullptr);
  tolua_beginmodule(L, kCommonInfo);
  // The instance getter is placed on the class table, which is how a script obtains its first
  // reference to the manager; the other entries need that object as self.
  tolua_function(L, kInfo_getInstance, callInstance<R, kCommonInfo, &R::getInstance, kInfo_getInstance>);
  tolua_function(L, "getOneRoleTipsInfoByRoleID", infoGetOneRoleTipsInfoByRoleID);
  tolua_function(L, kInfo_isPersonalInfoComplainVisible,
                 infoComplainVisible<&R::isPersonalInfoComplainVisible, kInfo_isPersonalInfoComplainVisible>);
  tolua_function(L, kInfo_isResultComplainVisible,
                 infoComplainVisible<&R::isResultComplainVisible, kInfo_isResultComplainVisible>);
  LM_NUMBER(R, kCommonInfo, int32_t, m_nShunZiScore_Max, kInfo_m_nShunZiScore_Max);
  LM_NUMBER(R, kCommonInfo, int32_t, m_nLianduiScore_Max, kInfo_m_nLianduiScore_Max);
  LM_NUMBER(R, kCommonInfo, int32_t, m_nSanDaiScore_Max, kInfo_m_nSanDaiScore_Max);
  LM_NUMBER(R, kCommonInfo, int32_t, m_nPlaneScore_Max, kInfo_m_nPlaneScore_Max);
  LM_NUMBER(R, kCommonInfo, int32_t, m_nBombScore_Max, kInfo_m_nBombScore_Max);
  LM_NUMBER(R, kCommonInfo, int32_t, m_nSuppressScore_Max, kInfo_m_nSuppressScore_Max);
  LM_NUMBER(R, kCommonInfo, int32_t, m_nFinishScore_Max, kInfo_m_nFinishScore_Max);
  LM_NUMBER(R, kCommonInfo, int32_t, m_nUpgradeAvatarPriceDiffer, kInfo_m_nUpgradeAvatarPriceDiffer);
  // From here several script names differ from their members: m_nGiveCardLessObvious reads and
  // writes m_nLessObviousTime, and further down m_bOpenFriendMode stands for m_bHaoYouTongWan.
  // When tracing a script's field, follow the constant to this table and do not search for the
  // member by name.
  LM_NUMBER(R, kCommonInfo, int32_t, m_nLessObviousTime, kInfo_m_nGiveCardLessObvious);
  LM_NUMBER(R, kCommonInfo, int32_t, m_nLessJokerTime, kInfo_m_nGiveCardLess2Joker);
  LM_NUMBER(R, kCommonInfo, int32_t, m_nLessNormalTime, kInfo_m_nGiveCardLessNormal);
  LM_TEXT(R, kCommonInfo, m_strDailyRollingSubTitles, kInfo_m_strMoneyMarketDailyRollingSubTitles);
  LM_TEXT(R, kCommonInfo, m_strSpecialRollingSubTitles, kInfo_m_strMoneyMarketSpecRollingSubTitles);
  // The store keeps the show windows' times as signed 64-bit numbers of the same bits; scripts
  // know them as unsigned ones.
  LM_REFERENCE(R, kCommonInfo, int64_t, m_n64SpecRollingSubTitlesShowTimeBegin,
               kInfo_m_un64SpecRollingSubTitlesBeginTime, kUint64);
  // Only the tag says unsigned; the 64 bits are not converted. A stored -1 would look like
  // 18446744073709551615 through uint64_t. Sharing the tag also lets a script assign a time of
  // BtnTipsInfo or RoleTipsInfo to these fields.
  LM_REFERENCE(R, kCommonInfo, int64_t, m_n64SpecRollingSubTitlesShowTimeEnd, kInfo_m_un64SpecRollingSubTitlesEndTime,
               kUint64);
  LM_TEXT(R, kCommonInfo, m_strDiamondBgURL, kInfo_m_strDiamondBgURL);
  LM_TEXT(R, kCommonInfo, m_strDailyRewardTips, kInfo_m_strDailyLastWeekRankRewardTips);
  LM_TEXT(R, kCommonInfo, m_strSpecialRewardTips, kInfo_m_strSpecLastWeekRankRewardTips);
  LM_REFERENCE(R, kCommonInfo, int64_t, m_n64SpecRewardTipsShowTimeBegin,
               kInfo_m_un64SpecLastWeekRankRewardTipsBeginTime, kUint64);
  LM_REFERENCE(R, kCommonInfo, int64_t, m_n64SpecRewardTipsShowTimeEnd, kInfo_m_un64SpecLastWeekRankRewardTipsEndTime,
               kUint64);
  LM_TEXT(R, kCommonInfo, m_strDailyGiftTips, kInfo_m_strDailyContinueLoginGiftTips);
  LM_TEXT(R, kCommonInfo, m_strSpecialGiftTips, kInfo_m_strSpecContinueLoginGiftTips);
  LM_REFERENCE(R, kCommonInfo, int64_t, m_n64SpecGiftTipsShowTimeBegin, kInfo_m_un64SpecContinueLoginGiftTipsBeginTime,
               kUint64);
  LM_REFERENCE(R, kCommonInfo, int64_t, m_n64SpecGiftTipsShowTimeEnd, kInfo_m_un64SpecContinueLoginGiftTipsEndTime,
               kUint64);
  // The script receives the manager's own container and not a snapshot, so a kept reference shows
  // later changes to the list.
  LM_REFERENCE(R, kCommonInfo, std::vector<BtnTipsInfo>, m_vecTreasureHuntBtnTips, kInfo_m_vecTreasureHuntBtnTips,
               kBtnTipsList);
  LM_REFERENCE(R, kCommonInfo, std::vector<RoleTipsInfo>, m_vecRoleTipsInfo, kInfo_m_vecRoleTipsInfo, kRoleTipsList);
  LM_BOOL(R, kCommonInfo, m_bMoreGamesVisible, kInfo_m_bIsMoreGamesVisible);
  LM_REFERENCE(R, kCommonInfo, std::vector<MoreGamesItem>, m_vecMoreGamesItem, kInfo_m_vecMoreGamesData,
               kMoreGamesList);
  LM_NUMBER(R, kCommonInfo, int32_t, m_nUnlockMatchLevel, kInfo_m_unlockMatchLevel);
  LM_NUMBER(R, kCommonInfo, int32_t, m_nUnlockCompetitiveLevel, kInfo_m_unlockCompetitiveLevel);
  LM_TEXT(R, kCommonInfo, m_strMissionClientOpenUrl, kInfo_m_strMissionClientOpenUrl);
  LM_BOOL(R, kCommonInfo, m_bIosCheck, kInfo_m_bIsIosCheck);
  LM_BOOL(R, kCommonInfo, m_bHaoYouTongWan, kInfo_m_bOpenFriendMode);
  LM_TEXT(R, kCommonInfo, m_strGUID, kInfo_m_strGUID);
  LM_TEXT(R, kCommonInfo, m_strXunBaoImg, kInfo_m_strXunbaoImg);
  // Writing a list text keeps the parsed list, as the panels' queries fill it only once.
  LM_TEXT(R, kCommonInfo, m_strPersonalInfoComplain, kInfo_m_strPersonCheatSceneID);
  // As the parsed list outlives a change of its text, a script that needs other scene ids after
  // the first query has to assign the matching list field bound below.
  LM_TEXT(R, kCommonInfo, m_strResultComplain, kInfo_m_strResultCheatSceneID);
  // Written out instead of using LM_REFERENCE because the setter accepts two spellings. The getter
  // hands the list out under the std:: spelling only.
  tolua_variable(L, kInfo_m_vecPersonCheatSceneID,
                 getReference<R, kCommonInfo, std::vector<int>, &R::m_vecPersonalInfoComplain,
                              kInfo_m_vecPersonCheatSceneID, kIntList>,
                 infoSetSceneList<&R::m_vecPersonalInfoComplain, kInfo_m_vecPersonCheatSceneID>);
  // Same pairing for the result panel. Getter, setter and name must all refer to the same member,
  // and the compiler would not notice a mix-up with the personal list, as both are
  // std::vector<int>.
  tolua_variable(
      L, kInfo_m_vecResultCheatSceneID,
      getReference<R, kCommonInfo, std::vector<int>, &R::m_vecResultComplain, kInfo_m_vecResultCheatSceneID, kIntList>,
      infoSetSceneList<&R::m_vecResultComplain, kInfo_m_vecResultCheatSceneID>);
  LM_REFERENCE(R, kCommonInfo, std::vector<std::string>, m_vecReportReason, kInfo_m_vecStrCheatReason, kTextList);
  LM_BOOL(R, kCommonInfo, m_bIsSysCheck, kInfo_m_bIsSysCheck);
  tolua_endmodule(L);
}

// --- ExchangeInformationReq, ExchangeRecordReq, ExchangeItem, PersonInformation

constexpr char kExchangeReq_iExchangeID[] = "iExchangeID";
constexpr char kExchangeReq_iSourceItemNum[] = "iSourceItemNum";
constexpr char kExchangeReq_iSourceItemID[] = "iSourceItemID";
constexpr char kExchangeReq_iDestItemNum[] = "iDestItemNum";
constexpr char kExchangeReq_iDestItemID[] = "iDestItemID";
constexpr char kExchangeReq_strPingo[] = "strPingo";
constexpr char kExchangeReq_strPhone[] = "strPhone";

// The C++ type sits in the NLogic namespace, but scripts see the bare name ExchangeInformationReq.
// All its fields are numbers or texts copied in and out, so a script can fill one without handling
// references.
void openExchangeReq(lua_State* L) {
  using R = NLogic::ExchangeInformationReq;
  beginRecordClass<R, kExchangeReq>(L);
  LM_NUMBER(R, kExchangeReq, int32_t, iExchangeID, kExchangeReq_iExchangeID);
  LM_NUMBER(R, kExchangeReq, int32_t, iSourceItemNum, kExchangeReq_iSourceItemNum);
  LM_NUMBER(R, kExchangeReq, int32_t, iSourceItemID, kExchangeReq_iSourceItemID);
  LM_NUMBER(R, kExchangeReq, int32_t, iDestItemNum, kExchangeReq_iDestItemNum);
  LM_NUMBER(R, kExchangeReq, int32_t, iDestItemID, kExchangeReq_iDestItemID);
  LM_TEXT(R, kExchangeReq, strPingo, kExchangeReq_strPingo);
  LM_TEXT(R, kExchangeReq, strPhone, kExchangeReq_strPhone);
  tolua_endmodule(L);
}

constexpr char kRecordReq_nFrom[] = "nFrom";
constexpr char kRecordReq_nTo[] = "nTo";

// Both bounds are signed 32-bit numbers and are stored as given: the binding does not check that
// nFrom is at most nTo.
void openRecordReq(lua_State* L) {
  using R = ExchangeRecordReq;
  beginRecordClass<R, kRecordReq>(L);
  LM_NUMBER(R, kRecordReq, int32_t, nFrom, kRecordReq_nFrom);
  LM_NUMBER(R, kRecordReq, int32_t, nTo, kRecordReq_nTo);
  tolua_endmodule(L);
}

constexpr char kOffer_exID[] = "exID";
constexpr char kOffer_exType[] = "exType";
constexpr char kOffer_exSrcNum[] = "exSrcNum";
constexpr char kOffer_exSrcID[] = "exSrcID";
constexpr char kOffer_exSrcName[] = "exSrcName";
constexpr char kOffer_exTargetNum[] = "exTargetNum";
constexpr char kOffer_exTargetID[] = "exTargetID";
constexpr char kOffer_exTargetName[] = "exTargetName";
constexpr char kOffer_exTargetIcon[] = "exTargetIcon";

void openOffer(lua_State* L) {
  using R = ExchangeItem;
  beginRecordClass<R, kOffer>(L);
  // The exchange kinds are fields of the class table, not globals.
  tolua_constant(L, "EX_TYPE_NONE", EX_TYPE_NONE);
  // tolua_constant writes into the table on top of the stack, so these calls must stay between
  // beginRecordClass and tolua_endmodule. Scripts then read ExchangeItem.EX_TYPE_TEL_COUPON.
  tolua_constant(L, "EX_TYPE_TEL_COUPON", EX_TYPE_TEL_COUPON);
  tolua_constant(L, "EX_TYPE_XC_COUPON", EX_TYPE_XC_COUPON);
  tolua_constant(L, "EX_TYPE_GOODS_COUPON", EX_TYPE_GOODS_COUPON);
  // Ids and amounts are unsigned here but signed in ExchangeInformationReq, so a value copied from
  // an offer into a request must not exceed 2147483647.
  LM_NUMBER(R, kOffer, uint32_t, exID, kOffer_exID);
  // The kind is exposed as a plain number, so scripts can compare it directly with the EX_TYPE_
  // constants above.
  LM_NUMBER(R, kOffer, uint32_t, exType, kOffer_exType);
  LM_NUMBER(R, kOffer, uint32_t, exSrcNum, kOffer_exSrcNum);
  LM_NUMBER(R, kOffer, uint32_t, exSrcID, kOffer_exSrcID);
  LM_TEXT(R, kOffer, exSrcName, kOffer_exSrcName);
  LM_NUMBER(R, kOffer, uint32_t, exTargetNum, kOffer_exTargetNum);
  LM_NUMBER(R, kOffer, uint32_t, exTargetID, kOffer_exTargetID);
  LM_TEXT(R, kOffer, exTargetName, kOffer_exTargetName);
  LM_TEXT(R, kOffer, exTargetIcon, kOffer_exTargetIcon);
  tolua_endmodule(L);
}

constexpr char kPerson_reset[] = "reset";
constexpr char kPerson_isValid[] = "isValid";
constexpr char kPerson_bSave[] = "bSave";
constexpr char kPerson_name[] = "name";
constexpr char kPerson_idCardNo[] = "idCardNo";
constexpr char kPerson_phoneNum[] = "phoneNum";
constexpr char kPerson_pingo[] = "pingo";
constexpr char kPerson_EMail[] = "EMail";
constexpr char kPerson_zipCode[] = "zipCode";
constexpr char kPerson_address[] = "address";

// The one record in this source that carries methods besides its fields. A script can get one as a
// copy from getPersonInfor, change it, and pass it back with setPersonInfor; changing the copy
// alone does not alter the manager.
void openPerson(lua_State* L) {
  using R = PersonInformation;
  beginRecordClass<R, kPerson>(L);
  tolua_function(L, kPerson_reset, callAction<R, kPerson, &R::reset, kPerson_reset>);
  // isValid is asked of the record itself, so a script can test the details it has filled in
  // before handing them to the manager. The binding does not make that test on its own.
  tolua_function(L, kPerson_isValid, callFlag<R, kPerson, &R::isValid, kPerson_isValid>);
  LM_BOOL(R, kPerson, bSave, kPerson_bSave);
  LM_TEXT(R, kPerson, name, kPerson_name);
  LM_TEXT(R, kPerson, idCardNo, kPerson_idCardNo);
  LM_TEXT(R, kPerson, phoneNum, kPerson_phoneNum);
  LM_TEXT(R, kPerson, pingo, kPerson_pingo);
  LM_TEXT(R, kPerson, EMail, kPerson_EMail);
  LM_TEXT(R, kPerson, zipCode, kPerson_zipCode);
  LM_TEXT(R, kPerson, address, kPerson_address);
  tolua_endmodule(L);
}

// --- LMExchangeDataManager

// The details to copy are needed: nil raises instead of reading through a null pointer.
int exchangeSetPersonInfor(lua_State* L) {
  Check c(L);
  // The expected class is checked before the pointer is used: toUser is told only the C++ type, so
  // an object of another class must be stopped here.
  c.self(kExchange).value(2, kPerson);
  auto* self = methodSelf<LMExchangeDataManager>(L, c, 3, "setPersonInfor");
  if (!self) return 0;
  self->setPersonInfor(*toUser<PersonInformation>(L, 2));
  return 0;
}

int exchangeIsExchangeID(lua_State* L) {
  Check c(L);
  c.self(kExchange).number(2);
  auto* self = methodSelf<LMExchangeDataManager>(L, c, 3, "isExchangeID");
  if (!self) return 0;
  // The id is converted to unsigned, in line with the unsigned exID of the offers.
  tolua_pushboolean(L, self->isExchangeID(toUnsigned(L, 2)) ? 1 : 0);
  return 1;
}

constexpr char kExchange_getInstancePtr[] = "getInstancePtr";
constexpr char kExchange_reset[] = "reset";
constexpr char kExchange_getPersonInfor[] = "getPersonInfor";
constexpr char kExchange_getExchangeItemList[] = "getExchangeItemList";
constexpr char kExchange_isHasSavePersonInfo[] = "isHasSavePersonInfo";
constexpr char kExchange_bHasAvailableExchange[] = "bHasAvailableExchange";
constexpr char kExchange_isCanShowExchangeTab[] = "isCanShowExchangeTab";
constexpr char kExchange_clearExchangeRecord[] = "clearExchangeRecord";
constexpr char kExchange_m_nTotalExchangeRecord[] = "m_nTotalExchangeRecord";
constexpr char kExchange_m_nExchangeStart[] = "m_nExchangeStart";
constexpr char kExchange_m_nExchangeTo[] = "m_nExchangeTo";
constexpr char kExchange_m_vecExchangeRecord[] = "m_vecExchangeRecord";

int exchangeGetRecords(lua_State* L) {
  auto* self = memberSelf<LMExchangeDataManager>(L, kExchange, kExchange_m_vecExchangeRecord);
  if (!self) return 0;
  // Pushes the address of the manager's own vector without copying it. exchangeSetRecords relies
  // on this, because it recognises the list by that address.
  pushInside(L, &self->m_vecExchangeRecord, kRecordList);
  return 1;
}

// The manager owns its records: a second list holding the same pointers would free them twice.
// The only such list scripts can reach is the manager's own, so storing it back changes nothing.
int exchangeSetRecords(lua_State* L) {
  auto* self = memberSelf<LMExchangeDataManager>(L, kExchange, kExchange_m_vecExchangeRecord);
  if (!self) return 0;
  tolua_Error err{};
  // The type test alone would let nil through, as in infoSetSceneList.
  const bool fits = !tolua_isvaluenil(L, 2, &err) && tolua_isusertype(L, 2, kRecordList, 0, &err);
  // The right type is not enough: the address must be that of this manager's member. Assigning
  // m_vecExchangeRecord to itself passes silently, while a list of the same type at another
  // address raises the error.
  if (!fits || tolua_tousertype(L, 2, nullptr) != &self->m_vecExchangeRecord)
    tolua_error(L, "#vinvalid type in variable assignment.", &err);
  // Nothing is written even when the value is accepted, so the record pointers keep their single
  // owner.
  return 0;
}

void openExchange(lua_State* L) {
  using R = LMExchangeDataManager;
  // The program's single instance: no constructor, no collector.
  tolua_cclass(L, kExchange, kExchange, "", nullptr);
  tolua_beginmodule(L, kExchange);
  tolua_function(L, kExchange_getInstancePtr, callInstance<R, kExchange, &R::getInstancePtr, kExchange_getInstancePtr>);
  tolua_function(L, kExchange_reset, callAction<R, kExchange, &R::reset, kExchange_reset>);
  // Returned as a PersonInformation of the script's own, in contrast to the fields below, which
  // act on the manager directly.
  tolua_function(L, kExchange_getPersonInfor,
                 callCopy<R, kExchange, &R::getPersonInfor, kExchange_getPersonInfor, kPerson>);
  // The list comes as a copy, so the script's list does not follow later changes in the manager.
  // Its type has no class table in this package; the collector set in OpenDataCommonBindings frees
  // it.
  tolua_function(L, kExchange_getExchangeItemList,
                 callCopy<R, kExchange, &R::getExchangeItemList, kExchange_getExchangeItemList, kOfferList>);
  tolua_function(L, kExchange_isHasSavePersonInfo,
                 callFlag<R, kExchange, &R::isHasSavePersonInfo, kExchange_isHasSavePersonInfo>);
  tolua_function(L, "setPersonInfor", exchangeSetPersonInfor);
  tolua_function(L, kExchange_bHasAvailableExchange,
                 callFlag<R, kExchange, &R::bHasAvailableExchange, kExchange_bHasAvailableExchange>);
  tolua_function(L, "isExchangeID", exchangeIsExchangeID);
  tolua_function(L, kExchange_isCanShowExchangeTab,
                 callFlag<R, kExchange, &R::isCanShowExchangeTab, kExchange_isCanShowExchangeTab>);
  tolua_function(L, kExchange_clearExchangeRecord,
                 callAction<R, kExchange, &R::clearExchangeRecord, kExchange_clearExchangeRecord>);
  LM_NUMBER(R, kExchange, int32_t, m_nTotalExchangeRecord, kExchange_m_nTotalExchangeRecord);
  LM_NUMBER(R, kExchange, int32_t, m_nExchangeStart, kExchange_m_nExchangeStart);
  LM_NUMBER(R, kExchange, int32_t, m_nExchangeTo, kExchange_m_nExchangeTo);
  // Bound with the hand-written pair, because the usual reference setter would copy the vector and
  // with it the record pointers.
  tolua_variable(L, kExchange_m_vecExchangeRecord, exchangeGetRecords, exchangeSetRecords);
  tolua_endmodule(L);
}

}  // namespace datacommon
}  // namespace

// Runs in a fixed order: tolua's own tables, then the type tags, then the classes in the global
// table. It leaves the Lua stack as it found it, since each table opened is closed again.
int OpenDataCommonBindings(lua_State* L) {
  using namespace datacommon;
  // Sets up tolua's registry tables once per state and returns at once on later calls, so each
  // package can call it without knowing which one is opened first.
  tolua_open(L);
  for (const char* type :
       {kBtnTips, kRoleTips, kMoreGame, kCommonInfo, kExchangeReq, kRecordReq, kOffer, kPerson, kExchange, kText,
        kUint64, kBtnTipsList, kRoleTipsList, kMoreGamesList, kIntList, kTextList, kOfferList, kRecordList})
    tolua_usertype(L, type);
  // Placed after the loop, which creates the metatable for this tag. Of the containers, only the
  // offer list needs a collector, as it is the one handed out by value; the others are references
  // into a manager, which keeps and frees them.
  setCopyCollector<std::vector<ExchangeItem>>(L, kOfferList);
  tolua_module(L, nullptr, 0);
  // A null name stands for the global table, so the classes opened next become globals.
  tolua_beginmodule(L, nullptr);
  openBtnTips(L);
  openRoleTips(L);
  openMoreGame(L);
  openCommonInfo(L);
  openExchangeReq(L);
  openRecordReq(L);
  openOffer(L);
  openPerson(L);
  openExchange(L);
  // Closes the global table opened above; the functions in between have each closed their own
  // class table.
  tolua_endmodule(L);
  return 1;
}

}  // namespace lmbindings
