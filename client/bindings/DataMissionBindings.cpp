// Missions and mail for scripts. Records are made by new (the script's own), new_local or a call
// of the class (collected); only the mail data has a delete. Mails and lists that the mail data
// answers are its own objects, referred to in place; containers never become Lua values: scripts
// hold them and hand them back to setters and methods. Texts held as the store's text type are
// references, those of the standard string type Lua strings; 16- and 8-bit members keep the low
// bits of the integer written.
#include "bindings/DataMissionBindings.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/DataMission.h"
#include "Data/Sub/MailData.h"
#include "bindings/BindingRecords.h"
#include "bindings/BindingSupport.h"

namespace lmbindings {

namespace {
namespace missionmail {

// Registers the mission and mail records and the mail data as Lua classes. OpenDataMissionBindings
// first makes the type names known, then runs the open functions, each of which fills one class
// table with fields and methods. A method call from a script checks its arguments, fetches the C++
// object behind self, and only then reads the other arguments and calls the member function. The
// name constants are shared by registration, argument checks and pushes, so that one spelling
// identifies a type throughout. Nothing is kept here between calls: the state lives in the bound
// objects.
constexpr char kMissionRsp[] = "MissionInfoRsp";
constexpr char kRewardItem[] = "MissionRewardItem";
constexpr char kRewardInfo[] = "MissionRewardInfo";
constexpr char kSysItem[] = "MissionSysItem";
constexpr char kTypeInfo[] = "MissionTypeInfo";
constexpr char kSystemInfo[] = "MissionSystemInfo";
constexpr char kStatusInfo[] = "MissionStatusInfo";
constexpr char kSendInfo[] = "MailMessageSendInfo";
constexpr char kItemInfo[] = "MailMessageItemInfo";
constexpr char kRequest[] = "MailRequestMessage";
constexpr char kMail[] = "MailResponseMessage";
constexpr char kMailData[] = "LMMailData";

// tolua tells types apart by the text of their names, so these spellings must stay as they are,
// including the missing std:: in some and the space in "> >". Writing ">>" or adding a prefix
// would give a different type, and values already tagged with the old name would fail the argument
// checks.
constexpr char kTypeList[] = "vector<MissionTypeInfo>";
constexpr char kSysItemMap[] = "std::map<int,MissionSysItem>";
constexpr char kMailList[] = "std::vector<MailResponseMessage>";
constexpr char kSendInfoList[] = "std::vector<MailMessageSendInfo>";
constexpr char kSendInfoTable[] = "std::map<int,std::vector<MailMessageSendInfo> >";
constexpr char kItemLists[] = "vector<vector<int> >";
constexpr char kUinList[] = "std::vector<unsigned int>";
constexpr char kCallback[] = "std::function<void()>";
constexpr char kKey[] = "std::pair<int,int>";

using UinList = std::vector<unsigned int>;
using Callback = std::function<void()>;
using Key = std::pair<int, int>;
using SysItemMap = std::map<int32_t, MissionSysItem>;
using ItemLists = std::vector<std::vector<int>>;
using SendInfoTable = std::map<int, std::vector<MailMessageSendInfo>>;

// --- mission records

constexpr char kResultID[] = "nResultID";
// Also names the field of the same spelling in MissionSysItem, so a change here renames it for
// both classes.
constexpr char kMissionType[] = "nMissionType";
constexpr char kSrcMissionID[] = "nSrcMissionID";
constexpr char kDestMissionID[] = "nDestMissionID";

void openMissionInfoRsp(lua_State* L) {
  using R = MissionInfoRsp;
  // Unlike beginRecordClass, this call gets the class name but not the C++ type, so it has nothing
  // from which to construct a record. The fields below work on records that scripts reach by other
  // ways.
  beginReachedClass(L, kMissionRsp);
  // The narrow type matters to scripts: writing 40000 keeps the low 16 bits and reads back as
  // -25536, and 65537 reads back as 1.
  LM_NUMBER(R, kMissionRsp, int16_t, nResultID, kResultID);
  LM_NUMBER(R, kMissionRsp, int32_t, nMissionType, kMissionType);
  LM_NUMBER(R, kMissionRsp, int32_t, nSrcMissionID, kSrcMissionID);
  LM_NUMBER(R, kMissionRsp, int32_t, nDestMissionID, kDestMissionID);
  // Pops the class table that the begin call left on the stack. Each open function must end this
  // way, without an early return in between, or the next class would be registered inside this
  // one.
  tolua_endmodule(L);
}

constexpr char kRewardID[] = "nRewardID";
constexpr char kRewardSelfValue[] = "nRewardSelfValue";

void openMissionRewardItem(lua_State* L) {
  using R = MissionRewardItem;
  beginReachedClass(L, kRewardItem);
  LM_NUMBER(R, kRewardItem, int32_t, nRewardID, kRewardID);
  LM_NUMBER(R, kRewardItem, int32_t, nRewardSelfValue, kRewardSelfValue);
  tolua_endmodule(L);
}

constexpr char kRewardInfoID[] = "rewardID";
// This name and the four after it serve both MissionRewardInfo and MissionSysItem, which carry
// reward fields of the same spelling.
constexpr char kRewardValue[] = "nRewardValue";
constexpr char kRewardDesc[] = "strRewardDesc";
constexpr char kRewardUnit[] = "strRewardUnit";
constexpr char kItemID[] = "nItemID";
constexpr char kRewardType[] = "chReWardType";

void openMissionRewardInfo(lua_State* L) {
  using R = MissionRewardInfo;
  // The type name is a template argument here, which is why the names are constexpr arrays at
  // namespace scope: a string literal cannot be a template argument.
  beginRecordClass<R, kRewardInfo>(L);
  LM_NUMBER(R, kRewardInfo, int32_t, rewardID, kRewardInfoID);
  LM_NUMBER(R, kRewardInfo, int32_t, nRewardValue, kRewardValue);
  LM_TEXT(R, kRewardInfo, strRewardDesc, kRewardDesc);
  LM_TEXT(R, kRewardInfo, strRewardUnit, kRewardUnit);
  LM_NUMBER(R, kRewardInfo, int32_t, nItemID, kItemID);
  // Holds 8 bits, so 200 reads back as -56 and 300 as 44. Values outside -128 to 127 do not
  // survive the round trip.
  LM_NUMBER(R, kRewardInfo, int8_t, chReWardType, kRewardType);
  tolua_endmodule(L);
}

int sysItemReset(lua_State* L) {
  Check c(L);
  c.self(kSysItem);
  // The number given to methodSelf is the first stack slot past the expected arguments: self sits
  // in slot 1, so a method without arguments passes 2, one with a single argument 3, and one with
  // two arguments 4. When an argument is added to a method, this number must grow with it. A null
  // self means that the call must not go on.
  if (auto* self = methodSelf<MissionSysItem>(L, c, 2, "reset")) self->reset();
  return 0;
}

int sysItemCopy(lua_State* L) {
  Check c(L);
  c.self(kSysItem).value(2, kSysItem);
  // The argument in slot 2 is dereferenced only once methodSelf has accepted the call, so the type
  // check has already run. The source is passed on directly and may be the same object as self.
  if (auto* self = methodSelf<MissionSysItem>(L, c, 3, "copy")) self->copy(*toUser<MissionSysItem>(L, 2));
  return 0;
}

int sysItemCopyConfig(lua_State* L) {
  Check c(L);
  c.self(kSysItem).value(2, kSysItem);
  if (auto* self = methodSelf<MissionSysItem>(L, c, 3, "copyConfig")) {
    // A copy first: the configuration may be the item itself.
    const MissionSysItem other = *toUser<MissionSysItem>(L, 2);
    // Works from the local copy, so that fields written early in copyConfig cannot change the
    // source values it still has to read when both are one item.
    self->copyConfig(other);
  }
  // Zero results: the script sees the effect in its item and gets no return value.
  return 0;
}

// Shared with MissionStatusInfo, which has a field of this name too.
constexpr char kMissionID[] = "nMissionID";
constexpr char kMissionEnumType[] = "nMissionEnumType";
constexpr char kCount[] = "nCount";
constexpr char kLeftTime[] = "nLeftTime";
constexpr char kMissionSysState[] = "nMissionSysState";
constexpr char kMissionState[] = "nMissionState";
constexpr char kChainScheduleIndex[] = "nChainScheduleIndex";
constexpr char kMissionCurrProgress[] = "nMissionCurrProgress";
constexpr char kTitle[] = "strTitle";
// Shared with MissionTypeInfo.
constexpr char kDesc[] = "strDesc";
constexpr char kPCShow[] = "bPCShow";
constexpr char kPCGoto[] = "strPCGoto";
constexpr char kTime[] = "strTime";
constexpr char kGoto[] = "strGoto";
constexpr char kGotoFuli[] = "strGotoFuli";
constexpr char kSpecialID[] = "nSpecialID";
constexpr char kCanDoToday[] = "bCanDoToday";
constexpr char kUpdateTime[] = "nUpdateTime";

void openMissionSysItem(lua_State* L) {
  using R = MissionSysItem;
  beginRecordClass<R, kSysItem>(L);
  // tolua_function stores into the table on top of the stack, which is the class table opened just
  // above, so methods and fields have to be registered before tolua_endmodule.
  tolua_function(L, "reset", sysItemReset);
  tolua_function(L, "copy", sysItemCopy);
  tolua_function(L, "copyConfig", sysItemCopyConfig);
  LM_NUMBER(R, kSysItem, int32_t, nMissionID, kMissionID);
  LM_NUMBER(R, kSysItem, int32_t, nMissionType, kMissionType);
  LM_NUMBER(R, kSysItem, int32_t, nMissionEnumType, kMissionEnumType);
  LM_NUMBER(R, kSysItem, int32_t, nCount, kCount);
  LM_NUMBER(R, kSysItem, int32_t, nRewardValue, kRewardValue);
  LM_NUMBER(R, kSysItem, int32_t, nLeftTime, kLeftTime);
  LM_NUMBER(R, kSysItem, int32_t, nMissionSysState, kMissionSysState);
  LM_NUMBER(R, kSysItem, int32_t, nMissionState, kMissionState);
  LM_NUMBER(R, kSysItem, int32_t, nChainScheduleIndex, kChainScheduleIndex);
  LM_NUMBER(R, kSysItem, int32_t, nMissionCurrProgress, kMissionCurrProgress);
  LM_TEXT(R, kSysItem, strTitle, kTitle);
  LM_TEXT(R, kSysItem, strDesc, kDesc);
  LM_TEXT(R, kSysItem, strRewardDesc, kRewardDesc);
  LM_TEXT(R, kSysItem, strRewardUnit, kRewardUnit);
  LM_NUMBER(R, kSysItem, int32_t, nItemID, kItemID);
  LM_NUMBER(R, kSysItem, int8_t, chReWardType, kRewardType);
  LM_BOOL(R, kSysItem, bPCShow, kPCShow);
  LM_TEXT(R, kSysItem, strPCGoto, kPCGoto);
  LM_TEXT(R, kSysItem, strTime, kTime);
  LM_TEXT(R, kSysItem, strGoto, kGoto);
  LM_TEXT(R, kSysItem, strGotoFuli, kGotoFuli);
  LM_NUMBER(R, kSysItem, int32_t, nSpecialID, kSpecialID);
  LM_BOOL(R, kSysItem, bCanDoToday, kCanDoToday);
  LM_NUMBER(R, kSysItem, int32_t, nUpdateTime, kUpdateTime);
  tolua_endmodule(L);
}

constexpr char kName[] = "strName";
constexpr char kType[] = "nType";
constexpr char kChange[] = "nChange";
constexpr char kValue[] = "nValue";

void openMissionTypeInfo(lua_State* L) {
  using R = MissionTypeInfo;
  beginRecordClass<R, kTypeInfo>(L);
  LM_TEXT(R, kTypeInfo, strName, kName);
  LM_NUMBER(R, kTypeInfo, int32_t, nType, kType);
  LM_NUMBER(R, kTypeInfo, int32_t, nChange, kChange);
  LM_NUMBER(R, kTypeInfo, int32_t, nValue, kValue);
  LM_TEXT(R, kTypeInfo, strDesc, kDesc);
  tolua_endmodule(L);
}

constexpr char kVecMissionType[] = "vecMissionType";
constexpr char kMapMissionSysInfo[] = "mapMissionSysInfo";

void openMissionSystemInfo(lua_State* L) {
  using R = MissionSystemInfo;
  beginRecordClass<R, kSystemInfo>(L);
  // Gives the script the record's own vector and not a copy, so the handle is good only while the
  // MissionSystemInfo it came from is alive.
  LM_REFERENCE(R, kSystemInfo, std::vector<MissionTypeInfo>, vecMissionType, kVecMissionType, kTypeList);
  // The map type goes in through the alias SysItemMap because LM_REFERENCE is a macro: the comma
  // inside std::map<int32_t, MissionSysItem> would split it into two macro arguments. The vector
  // above has no comma and can be written out.
  LM_REFERENCE(R, kSystemInfo, SysItemMap, mapMissionSysInfo, kMapMissionSysInfo, kSysItemMap);
  tolua_endmodule(L);
}

constexpr char kStatusType[] = "nStatusType";
constexpr char kProgress[] = "nProgress";

void openMissionStatusInfo(lua_State* L) {
  using R = MissionStatusInfo;
  beginRecordClass<R, kStatusInfo>(L);
  LM_NUMBER(R, kStatusInfo, int32_t, nStatusType, kStatusType);
  LM_NUMBER(R, kStatusInfo, int32_t, nMissionID, kMissionID);
  LM_NUMBER(R, kStatusInfo, int32_t, nProgress, kProgress);
  tolua_endmodule(L);
}

// --- mail records

constexpr char kUin[] = "Uin";
constexpr char kSendTime[] = "SendTime";

void openMailMessageSendInfo(lua_State* L) {
  using R = MailMessageSendInfo;
  beginRecordClass<R, kSendInfo>(L);
  // Both members are unsigned, so a number above 2147483647 reads back as it is and not as a
  // negative.
  LM_NUMBER(R, kSendInfo, uint32_t, Uin, kUin);
  LM_NUMBER(R, kSendInfo, uint32_t, SendTime, kSendTime);
  tolua_endmodule(L);
}

// Three spellings of an item id live side by side, and Lua names are case-sensitive: kItemID is
// nItemID in the mission records, kItemId is ItemId here, and kMailItemId is itemId in the mail.
// Mixing up the constants would rename a script field or fail to match the member.
constexpr char kItemId[] = "ItemId";
constexpr char kItemCurNum[] = "ItemCurNum";

void openMailMessageItemInfo(lua_State* L) {
  using R = MailMessageItemInfo;
  beginRecordClass<R, kItemInfo>(L);
  LM_NUMBER(R, kItemInfo, int32_t, ItemId, kItemId);
  LM_NUMBER(R, kItemInfo, int32_t, ItemCurNum, kItemCurNum);
  tolua_endmodule(L);
}

constexpr char kCmd[] = "m_nCmd";
constexpr char kMsgsType[] = "m_nMsgsType";
constexpr char kHeadUrl[] = "m_strHeadUrl";
constexpr char kNickname[] = "m_szNickname";
constexpr char kDstUin[] = "m_unDstUin";
// Kept apart from kMsgID, which spells the mail's unMsgID; all these constants share one
// namespace, so each spelling needs a constant name of its own.
constexpr char kReqMsgID[] = "m_nMsgID";
constexpr char kPf[] = "m_strPf";
constexpr char kPayToken[] = "m_strPayToken";
constexpr char kCurPowerNum[] = "m_nCurPowerNum";
constexpr char kFriendMailMaxID[] = "m_nFriendMailMaxID";
constexpr char kFriendMailMinID[] = "m_nFriendMailMinID";
constexpr char kReqFetchFriendMailNum[] = "m_nReqFetchFriendMailNum";
constexpr char kSendtomyself[] = "m_bSendtomyself";
constexpr char kCgiUri[] = "m_strCgiUri";
constexpr char kCgiParam[] = "m_strCgiParam";

void openMailRequestMessage(lua_State* L) {
  using R = MailRequestMessage;
  beginRecordClass<R, kRequest>(L);
  LM_NUMBER(R, kRequest, int32_t, m_nCmd, kCmd);
  LM_NUMBER(R, kRequest, int32_t, m_nMsgsType, kMsgsType);
  // The text members of the request are handed out as std::string objects under kText, not turned
  // into Lua strings. Such a handle points into the request, so a script must not keep it after a
  // request made by new_local has been collected.
  LM_REFERENCE(R, kRequest, std::string, m_strHeadUrl, kHeadUrl, kText);
  LM_REFERENCE(R, kRequest, std::string, m_szNickname, kNickname, kText);
  LM_NUMBER(R, kRequest, uint32_t, m_unDstUin, kDstUin);
  LM_NUMBER(R, kRequest, int32_t, m_nMsgID, kReqMsgID);
  LM_REFERENCE(R, kRequest, std::string, m_strPf, kPf, kText);
  LM_REFERENCE(R, kRequest, std::string, m_strPayToken, kPayToken, kText);
  LM_NUMBER(R, kRequest, int32_t, m_nCurPowerNum, kCurPowerNum);
  LM_NUMBER(R, kRequest, int32_t, m_nFriendMailMaxID, kFriendMailMaxID);
  LM_NUMBER(R, kRequest, int32_t, m_nFriendMailMinID, kFriendMailMinID);
  LM_NUMBER(R, kRequest, int32_t, m_nReqFetchFriendMailNum, kReqFetchFriendMailNum);
  LM_BOOL(R, kRequest, m_bSendtomyself, kSendtomyself);
  LM_REFERENCE(R, kRequest, std::string, m_strCgiUri, kCgiUri, kText);
  LM_REFERENCE(R, kRequest, std::string, m_strCgiParam, kCgiParam, kText);
  tolua_endmodule(L);
}

// The attached items as a new list of the script's.
int mailGetItemInfos(lua_State* L) {
  Check c(L);
  c.self(kMail);
  // The call is made through a const pointer, so reading the items cannot alter the mail.
  const auto* self = methodSelf<MailResponseMessage>(L, c, 2, "GetItemInfos");
  if (!self) return 0;
  // The pushed list belongs to the script and is freed by the collector that
  // OpenDataMissionBindings sets for kItemLists. Changing it leaves the mail as it was.
  pushValue<ItemLists>(L, self->GetItemInfos(), kItemLists);
  return 1;
}

constexpr char kMsgID[] = "unMsgID";
constexpr char kIReserver[] = "nIReserver";
constexpr char kMsgType[] = "unMsgType";
constexpr char kMsgTitle[] = "szMsgTitle";
constexpr char kMsgContent[] = "szMsgContent";
constexpr char kIconUrl[] = "szIconUrl";
constexpr char kDate[] = "nDate";
constexpr char kSenderUin[] = "uiSenderUin";
constexpr char kClientType[] = "nClientType";
constexpr char kButtonType[] = "nButtonType";
constexpr char kButtonAction[] = "nButtonAction";
constexpr char kCGIUrl[] = "szCGIUrl";
constexpr char kCGIParam[] = "szCGIParam";
// The mail's item text field; kItemInfo, close in name, is the class name of MailMessageItemInfo.
constexpr char kItemInfoText[] = "szItemInfo";
constexpr char kReason[] = "iReason";
constexpr char kMailItemId[] = "itemId";

void openMailResponseMessage(lua_State* L) {
  using R = MailResponseMessage;
  beginRecordClass<R, kMail>(L);
  tolua_function(L, "GetItemInfos", mailGetItemInfos);
  LM_NUMBER(R, kMail, int32_t, unMsgID, kMsgID);
  LM_NUMBER(R, kMail, int32_t, nIReserver, kIReserver);
  LM_NUMBER(R, kMail, int32_t, unMsgType, kMsgType);
  LM_TEXT(R, kMail, szMsgTitle, kMsgTitle);
  LM_TEXT(R, kMail, szMsgContent, kMsgContent);
  LM_TEXT(R, kMail, szIconUrl, kIconUrl);
  // Exposed as a 64-bit object by reference and not as a plain number, since a double represents
  // integers exactly only up to 2 to the power 53. Scripts therefore get a value of type kInt64
  // that refers to the mail's member.
  LM_REFERENCE(R, kMail, int64_t, nDate, kDate, kInt64);
  LM_NUMBER(R, kMail, uint32_t, uiSenderUin, kSenderUin);
  LM_NUMBER(R, kMail, int32_t, nClientType, kClientType);
  LM_NUMBER(R, kMail, int32_t, nButtonType, kButtonType);
  LM_NUMBER(R, kMail, int32_t, nButtonAction, kButtonAction);
  LM_TEXT(R, kMail, szCGIUrl, kCGIUrl);
  LM_TEXT(R, kMail, szCGIParam, kCGIParam);
  LM_TEXT(R, kMail, szItemInfo, kItemInfoText);
  LM_NUMBER(R, kMail, int32_t, iReason, kReason);
  LM_NUMBER(R, kMail, int32_t, itemId, kMailItemId);
  tolua_endmodule(L);
}

// --- the mail data

// Names of the methods bound from templates.
constexpr char kFnResetMailMessage[] = "resetMailMessage";
// Each of these names is used twice, as the Lua name at registration and as the template argument
// that methodSelf receives, so that both always agree.
constexpr char kFnFindMailMessageMaxID[] = "findMailMessageMaxID";
constexpr char kFnGetMaxID[] = "getMaxID";
constexpr char kFnSetMaxID[] = "setMaxID";
constexpr char kFnSetMsgStatus[] = "SetMsgStatus";
constexpr char kFnGetMsgStatus[] = "getMsgStatus";
constexpr char kFnClearSendInfo[] = "clearSendInfo";
constexpr char kFnResetLazyPlayerInfo[] = "ResetLazyPlayerInfo";
constexpr char kFnSetLeftSummonCount[] = "SetLeftSummonCount";
constexpr char kFnGetLeftSummonCount[] = "GetLeftSummonCount";
constexpr char kFnResetAllInfo[] = "resetAllInfo";
constexpr char kFnTestData[] = "TestData";

// Methods without arguments and results, those answering a number and those taking one.
template <void (LMMailData::*Method)(), const char* Name>
int mdRun(lua_State* L) {
  Check c(L);
  c.self(kMailData);
  // Method is a compile-time member pointer, so each instantiation is a plain C function with the
  // signature that Lua needs and no stored state.
  if (LMMailData* self = methodSelf<LMMailData>(L, c, 2, Name)) (self->*Method)();
  return 0;
}

// The pointer type includes const, so only member functions that promise not to change the mail
// data fit. Dropping const from one of the bound getters would break the build at its registration
// line.
template <int (LMMailData::*Method)() const, const char* Name>
int mdNumber(lua_State* L) {
  Check c(L);
  c.self(kMailData);
  LMMailData* self = methodSelf<LMMailData>(L, c, 2, Name);
  if (!self) return 0;
  tolua_pushnumber(L, (self->*Method)());
  return 1;
}

// For setters that take an int. One taking an unsigned or wider number needs a function of its
// own, as SetLazyPlayerCalled has, because the conversion here is fixed to toInt.
template <void (LMMailData::*Method)(int), const char* Name>
int mdSetNumber(lua_State* L) {
  Check c(L);
  c.self(kMailData).number(2);
  if (LMMailData* self = methodSelf<LMMailData>(L, c, 3, Name)) (self->*Method)(toInt(L, 2));
  return 0;
}

int mdGetMailDataByType(lua_State* L) {
  Check c(L);
  c.self(kMailData).number(2);
  LMMailData* self = methodSelf<LMMailData>(L, c, 3, "getMailDataByType");
  if (!self) return 0;
  // Pushes the address of the returned reference, so the script works on the list itself and sees
  // later changes to it.
  pushInside(L, &self->getMailDataByType(toInt(L, 2)), kMailList);
  return 1;
}

int mdGetMailDataByMsgID(lua_State* L) {
  Check c(L);
  c.self(kMailData).number(2);
  LMMailData* self = methodSelf<LMMailData>(L, c, 3, "getMailDataByMsgID");
  if (!self) return 0;
  // The method returns a reference, so there is always an address to push and scripts cannot
  // detect a missing mail by testing for nil. If the mail is an element of a std::vector, the
  // handle also ends once that vector reallocates or erases at or before it; scripts should fetch
  // it again and not store it.
  pushInside(L, &self->getMailDataByMsgID(toInt(L, 2)), kMail);
  return 1;
}

// Message ids are unsigned in the look-ups by id: the bits of the number are the mail's id.
int mdGetDataByID(lua_State* L) {
  Check c(L);
  c.self(kMailData).number(2).number(3);
  LMMailData* self = methodSelf<LMMailData>(L, c, 4, "getDataByID");
  if (!self) return 0;
  // An id of 4294967295 has all 32 bits set and reaches getDataByID as -1, the same bits read as
  // signed. The second argument is an ordinary signed number.
  pushInside(L, &self->getDataByID(static_cast<int>(toUnsigned(L, 2)), toInt(L, 3)), kMail);
  return 1;
}

int mdFindDataByID(lua_State* L) {
  Check c(L);
  c.self(kMailData).value(2, kMailList).number(3);
  LMMailData* self = methodSelf<LMMailData>(L, c, 4, "findDataByID");
  if (!self) return 0;
  // The list is used in place and not copied. A mail found in it is pushed as a reference, and a
  // copy local to this function would be gone by the time the script used it.
  auto* list = toUser<std::vector<MailResponseMessage>>(L, 2);
  pushInside(L, &self->findDataByID(*list, static_cast<int>(toUnsigned(L, 3))), kMail);
  return 1;
}

int mdSaveMailRspList(lua_State* L) {
  Check c(L);
  c.self(kMailData).number(2).value(3, kMail);
  LMMailData* self = methodSelf<LMMailData>(L, c, 4, "SaveMailRspList");
  if (!self) return 0;
  // A copy first: the mail may be one of the lists' own.
  const MailResponseMessage mail = *toUser<MailResponseMessage>(L, 3);
  // The mail passed in may be a handle from one of the getters above. If saving makes a vector
  // grow, its elements move, and a reference to the old place would be read after it was freed;
  // the local copy stays put.
  self->SaveMailRspList(toInt(L, 2), mail);
  return 0;
}

int mdRemoveMailMessageByID(lua_State* L) {
  Check c(L);
  c.self(kMailData).number(2);
  LMMailData* self = methodSelf<LMMailData>(L, c, 3, "removeMailMessageByID");
  if (!self) return 0;
  // The C++ bool becomes a real Lua boolean. Pushing it as a number would make failure count as
  // true, since 0 is true in Lua.
  tolua_pushboolean(L, self->removeMailMessageByID(toInt(L, 2)) ? 1 : 0);
  return 1;
}

int mdSaveSendInfo(lua_State* L) {
  Check c(L);
  c.self(kMailData).number(2).value(3, kSendInfo);
  LMMailData* self = methodSelf<LMMailData>(L, c, 4, "SaveSendInfo");
  if (!self) return 0;
  // Copied for the same reason as in mdSaveMailRspList: scripts can reach the stored send infos
  // through m_mapSendInfoConf and pass one of them back in.
  const MailMessageSendInfo info = *toUser<MailMessageSendInfo>(L, 3);
  self->SaveSendInfo(toInt(L, 2), info);
  return 0;
}

// The send time read as a signed 32-bit number.
int mdGetSendInfobyUin(lua_State* L) {
  Check c(L);
  c.self(kMailData).number(2).number(3);
  LMMailData* self = methodSelf<LMMailData>(L, c, 4, "getSendInfobyUin");
  if (!self) return 0;
  // From 2147483648 on, the result is negative: 4294967295 comes back as -1. The SendTime field of
  // MailMessageSendInfo is bound as unsigned, so the same time read from the record stays
  // positive.
  tolua_pushnumber(L, static_cast<int32_t>(self->getSendInfobyUin(toInt(L, 2), toUnsigned(L, 3))));
  return 1;
}

// The key's player number is the unsigned reading of its second integer.
LMMailData::SendInfoKey sendInfoKey(const Key& key) {
  // The script's key type is a pair of ints and cannot hold a player number above 2147483647
  // directly. Such a number arrives as a negative: the key (1, -1) becomes (1, 4294967295).
  return LMMailData::SendInfoKey(key.first, static_cast<uint32_t>(key.second));
}

int mdAddSendInfoListener(lua_State* L) {
  Check c(L);
  c.self(kMailData).value(2, kCallback).value(3, kKey);
  LMMailData* self = methodSelf<LMMailData>(L, c, 4, "addSendInfoListener");
  if (!self) return 0;
  // Removal takes the key alone and no callback, so the script must keep the two integers it
  // registered with.
  self->addSendInfoListener(*toUser<Callback>(L, 2), sendInfoKey(*toUser<Key>(L, 3)));
  return 0;
}

int mdRemoveSendInfoListener(lua_State* L) {
  Check c(L);
  c.self(kMailData).value(2, kKey);
  LMMailData* self = methodSelf<LMMailData>(L, c, 3, "removeSendInfoListener");
  if (!self) return 0;
  // Uses the same conversion as adding does. If only one side went through sendInfoKey, player
  // numbers with the top bit set could differ between the two.
  self->removeSendInfoListener(sendInfoKey(*toUser<Key>(L, 2)));
  return 0;
}

int mdSaveLazyPlayerInfo(lua_State* L) {
  Check c(L);
  c.self(kMailData).value(2, kUinList);
  LMMailData* self = methodSelf<LMMailData>(L, c, 3, "SaveLazyPlayerInfo");
  if (!self) return 0;
  const UinList& uins = *toUser<UinList>(L, 2);
  // Scripts hold a vector of unsigned int while the method is given one of uint32_t. These are
  // separate vector types wherever uint32_t is not unsigned int, so the elements are copied into a
  // temporary. An empty list gives an empty vector.
  self->SaveLazyPlayerInfo(std::vector<uint32_t>(uins.begin(), uins.end()));
  return 0;
}

int mdSetLazyPlayerCalled(lua_State* L) {
  Check c(L);
  c.self(kMailData).number(2);
  if (LMMailData* self = methodSelf<LMMailData>(L, c, 3, "SetLazyPlayerCalled"))
    self->SetLazyPlayerCalled(toUnsigned(L, 2));
  return 0;
}

int mdGetIsLazyPlayerByUin(lua_State* L) {
  Check c(L);
  c.self(kMailData).number(2);
  LMMailData* self = methodSelf<LMMailData>(L, c, 3, "GetIsLazyPlayerByUin");
  if (!self) return 0;
  // The player number is read as unsigned here, in SetLazyPlayerCalled and in getSendInfobyUin, so
  // numbers above 2147483647 are treated alike in all three.
  tolua_pushboolean(L, self->GetIsLazyPlayerByUin(toUnsigned(L, 2)) ? 1 : 0);
  return 1;
}

// A script frees only a mail data of its own: the data store's lives as long as the store.
const char* mailDataRefusal(const LMMailData* record) {
  // Compares addresses, not contents. A message means that the delete is refused, and nullptr lets
  // it go ahead; a mail data that the script made with new has a different address and passes.
  return record == LMDataManager::GetInstancePtr()->getMailData()
             ? "error in function 'delete': the data store's mail data is not the script's."
             : nullptr;
}

constexpr char kMailEmpty[] = "m_MailEmpty";
constexpr char kVecMailEmpty[] = "m_vecMailEmpty";
constexpr char kMailSendInfoEmpty[] = "m_MailSendInfoEmpty";
constexpr char kMapSendInfoConf[] = "m_mapSendInfoConf";
constexpr char kVecSendInfosEmpty[] = "m_vecSendInfosEmpty";
constexpr char kMaxPowerNum[] = "m_nMaxPowerNum";
constexpr char kMaxDailyMsgNum[] = "m_nMaxDailyMsgNum";
constexpr char kCanRecvMsgNumToday[] = "m_nCanRecvMsgNumToday";
constexpr char kCoolDownTimeHeart[] = "m_nCoolDownTime_Heart";
constexpr char kMaxDailyRecvBeanNum[] = "m_nMaxDailyRecvBeanNum";
constexpr char kMaxDailySendBeanNum[] = "m_nMaxDailySendBeanNum";
constexpr char kCanRecvFriendBeanNumToday[] = "m_nCanRecvFriendBeanNumToday";
constexpr char kCoolDownTimeBean[] = "m_nCoolDownTime_Bean";
constexpr char kCanSendBeanToday[] = "m_nCanSendBeanToday";
constexpr char kVecMailSysList[] = "m_vecMailSysList";
constexpr char kVecMailFriList[] = "m_vecMailFriList";
constexpr char kEMsgStatus[] = "m_eMsgStatus";
constexpr char kFinish[] = "m_bFinish";
constexpr char kCurMaxID[] = "m_iCurMaxID";

void openMailData(lua_State* L) {
  using R = LMMailData;
  using MailList = std::vector<MailResponseMessage>;
  using SendInfoList = std::vector<MailMessageSendInfo>;
  // The second argument supplies the delete function, with mailDataRefusal built in as a template
  // argument. Leaving the refusal out would let a script free the object that the data store still
  // points to.
  beginRecordClass<R, kMailData>(L, deleteRecord<R, kMailData, mailDataRefusal>);
  tolua_function(L, "getMailDataByType", mdGetMailDataByType);
  tolua_function(L, "getMailDataByMsgID", mdGetMailDataByMsgID);
  tolua_function(L, "getDataByID", mdGetDataByID);
  tolua_function(L, "findDataByID", mdFindDataByID);
  tolua_function(L, "SaveMailRspList", mdSaveMailRspList);
  tolua_function(L, "removeMailMessageByID", mdRemoveMailMessageByID);
  // The member pointer and the name are separate template arguments that the compiler does not
  // compare, so when adding a line take care that both belong to the same method.
  tolua_function(L, kFnResetMailMessage, mdRun<&LMMailData::resetMailMessage, kFnResetMailMessage>);
  tolua_function(L, kFnFindMailMessageMaxID, mdNumber<&LMMailData::findMailMessageMaxID, kFnFindMailMessageMaxID>);
  tolua_function(L, kFnGetMaxID, mdNumber<&LMMailData::getMaxID, kFnGetMaxID>);
  tolua_function(L, kFnSetMaxID, mdSetNumber<&LMMailData::setMaxID, kFnSetMaxID>);
  tolua_function(L, kFnSetMsgStatus, mdSetNumber<&LMMailData::SetMsgStatus, kFnSetMsgStatus>);
  tolua_function(L, kFnGetMsgStatus, mdNumber<&LMMailData::getMsgStatus, kFnGetMsgStatus>);
  tolua_function(L, "SaveSendInfo", mdSaveSendInfo);
  tolua_function(L, "getSendInfobyUin", mdGetSendInfobyUin);
  tolua_function(L, kFnClearSendInfo, mdRun<&LMMailData::clearSendInfo, kFnClearSendInfo>);
  tolua_function(L, "addSendInfoListener", mdAddSendInfoListener);
  tolua_function(L, "removeSendInfoListener", mdRemoveSendInfoListener);
  tolua_function(L, "SaveLazyPlayerInfo", mdSaveLazyPlayerInfo);
  tolua_function(L, "SetLazyPlayerCalled", mdSetLazyPlayerCalled);
  tolua_function(L, "GetIsLazyPlayerByUin", mdGetIsLazyPlayerByUin);
  tolua_function(L, kFnResetLazyPlayerInfo, mdRun<&LMMailData::ResetLazyPlayerInfo, kFnResetLazyPlayerInfo>);
  tolua_function(L, kFnSetLeftSummonCount, mdSetNumber<&LMMailData::SetLeftSummonCount, kFnSetLeftSummonCount>);
  tolua_function(L, kFnGetLeftSummonCount, mdNumber<&LMMailData::GetLeftSummonCount, kFnGetLeftSummonCount>);
  tolua_function(L, kFnResetAllInfo, mdRun<&LMMailData::resetAllInfo, kFnResetAllInfo>);
  tolua_function(L, kFnTestData, mdRun<&LMMailData::TestData, kFnTestData>);
  // This is the member itself, so a write by a script stays in the mail data and is seen by
  // whatever reads m_MailEmpty later. The same goes for the other members bound by reference here.
  LM_REFERENCE(R, kMailData, MailResponseMessage, m_MailEmpty, kMailEmpty, kMail);
  LM_REFERENCE(R, kMailData, MailList, m_vecMailEmpty, kVecMailEmpty, kMailList);
  LM_REFERENCE(R, kMailData, MailMessageSendInfo, m_MailSendInfoEmpty, kMailSendInfoEmpty, kSendInfo);
  // Needs the SendInfoTable alias for the same reason as SysItemMap: the map's type contains a
  // comma.
  LM_REFERENCE(R, kMailData, SendInfoTable, m_mapSendInfoConf, kMapSendInfoConf, kSendInfoTable);
  LM_REFERENCE(R, kMailData, SendInfoList, m_vecSendInfosEmpty, kVecSendInfosEmpty, kSendInfoList);
  LM_NUMBER(R, kMailData, int32_t, m_nMaxPowerNum, kMaxPowerNum);
  LM_NUMBER(R, kMailData, int32_t, m_nMaxDailyMsgNum, kMaxDailyMsgNum);
  LM_NUMBER(R, kMailData, int32_t, m_nCanRecvMsgNumToday, kCanRecvMsgNumToday);
  // This member and m_nCoolDownTime_Bean are unsigned, unlike the numbers around them, so they
  // never read back as negative.
  LM_NUMBER(R, kMailData, uint32_t, m_nCoolDownTime_Heart, kCoolDownTimeHeart);
  LM_NUMBER(R, kMailData, int32_t, m_nMaxDailyRecvBeanNum, kMaxDailyRecvBeanNum);
  LM_NUMBER(R, kMailData, int32_t, m_nMaxDailySendBeanNum, kMaxDailySendBeanNum);
  LM_NUMBER(R, kMailData, int32_t, m_nCanRecvFriendBeanNumToday, kCanRecvFriendBeanNumToday);
  LM_NUMBER(R, kMailData, uint32_t, m_nCoolDownTime_Bean, kCoolDownTimeBean);
  LM_NUMBER(R, kMailData, int32_t, m_nCanSendBeanToday, kCanSendBeanToday);
  LM_REFERENCE(R, kMailData, MailList, m_vecMailSysList, kVecMailSysList, kMailList);
  LM_REFERENCE(R, kMailData, MailList, m_vecMailFriList, kVecMailFriList, kMailList);
  // A script can write this member directly, and such a write does not call SetMsgStatus. The same
  // holds for m_iCurMaxID and setMaxID, so a step added to either setter would not run for direct
  // writes.
  LM_NUMBER(R, kMailData, int32_t, m_eMsgStatus, kEMsgStatus);
  LM_BOOL(R, kMailData, m_bFinish, kFinish);
  LM_NUMBER(R, kMailData, int32_t, m_iCurMaxID, kCurMaxID);
  tolua_endmodule(L);
}

}  // namespace missionmail
}  // namespace

// Order matters here: tolua's own tables first, then all type names, then the classes inside the
// global module.
int OpenDataMissionBindings(lua_State* L) {
  using namespace missionmail;
  // Sets up the registry tables that tolua_usertype and the class calls rely on, so it has to come
  // first.
  tolua_open(L);
  // Lists the twelve classes, then the container, callback and key types, and last the text and
  // 64-bit types. The ones without a class still need a metatable under their name so that values
  // can carry the type. A new class or container has to be added here as well as to its open
  // function.
  for (const char* type :
       {kMissionRsp,    kRewardItem, kRewardInfo, kSysItem,  kTypeInfo, kSystemInfo, kStatusInfo, kSendInfo,
        kItemInfo,      kRequest,    kMail,       kMailData, kTypeList, kSysItemMap, kMailList,   kSendInfoList,
        kSendInfoTable, kItemLists,  kUinList,    kCallback, kKey,      kText,       kInt64})
    tolua_usertype(L, type);
  // The attached items reach scripts as copies of theirs, which the collector frees (a type
  // name, not a class: scripts hold the list and hand it on).
  setCopyCollector<ItemLists>(L, kItemLists);
  // A null name stands for the global table, so the classes become globals and are not nested in a
  // module.
  tolua_module(L, nullptr, 0);
  tolua_beginmodule(L, nullptr);
  openMissionInfoRsp(L);
  openMissionRewardItem(L);
  openMissionRewardInfo(L);
  openMissionSysItem(L);
  openMissionTypeInfo(L);
  openMissionSystemInfo(L);
  openMissionStatusInfo(L);
  openMailMessageSendInfo(L);
  openMailMessageItemInfo(L);
  openMailRequestMessage(L);
  openMailResponseMessage(L);
  openMailData(L);
  // Closes the global module opened above. By now each open function has popped its own class
  // table, so this pop leaves the stack as it was before tolua_beginmodule.
  tolua_endmodule(L);
  return 1;
}

}  // namespace lmbindings
