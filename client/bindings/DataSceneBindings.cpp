// The lobby's configuration records as the data package binds them. Numbers convert as in every
// package; the scenes' texts and bean bounds are references of the store's text and 64-bit types;
// lists and maps are opaque: a script holds one and stores it into a member of the same type.
#include "bindings/DataSceneBindings.h"

extern "C" {
#include <lauxlib.h>
}

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Data/DataContext.h"
#include "Data/Sub/AvatarBaseData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/SceneUIData.h"
#include "bindings/BindingRecords.h"
#include "bindings/BindingSupport.h"

namespace lmbindings {

// A namespace of its own: the package's sources may be compiled as one unit.
namespace scenedata {
namespace {

// Registers the lobby's button, match, scene, level, voice, background and avatar records with
// tolua, so scripts can read and write members of the program's own objects. OpenDataSceneBindings
// declares the type names first, then runs the open functions, which bind each class's members
// between a begin call and tolua_endmodule. Simple members go through macros, while integer lists,
// the avatar's sex and the action arrays have hand-written accessors. The two managers hand out
// the program's single instance and refuse to delete it. Names are constexpr arrays because a
// string literal cannot be a template argument.
constexpr char kRoomBtn[] = "ROOM_BTN_CFG";
constexpr char kSessionBtn[] = "SESSION_BTN_CFG";
constexpr char kModeBtn[] = "MODE_BTN_CFG";
constexpr char kSessionCfg[] = "SESSION_CFG";
constexpr char kMatchOneSession[] = "MATCH_ONE_SESSION_CFG";
constexpr char kMatchSession[] = "MATCH_SESSION_CFG";
constexpr char kMatchSort[] = "MATCH_SORT_CFG";
constexpr char kPlayModeName[] = "LMPlayModeNameData";
constexpr char kRoomTypeName[] = "LMRoomTypeNameData";
constexpr char kSceneOnline[] = "LMOneSceneOnlineData";
constexpr char kScene[] = "LMOneSceneData";
constexpr char kLevelExp[] = "LMOneGlobalLevelExpData";
constexpr char kSysVoice[] = "LMOneSysVoiceData";
constexpr char kSceneUI[] = "SceneUIData";
constexpr char kSceneUIManager[] = "SceneUIDataManager";
constexpr char kAvatarItem[] = "stAvatarConfigItem";
constexpr char kAvatarBase[] = "LMAvatarBaseData";

// The containers, named as the records declare them.
constexpr char kRoomBtnList[] = "VECTOR_ROOM_BTN_CFG";
constexpr char kSessionBtnList[] = "VECTOR_SESSION_BTN_CFG";
constexpr char kSessionBtnPtrList[] = "VECTOR_SESSION_BTN_CFG_PTR";
constexpr char kModeBtnList[] = "VECTOR_MODE_BTN_CFG";
// This name and the next stand for one C++ type, std::vector<int32_t>. tolua compares types by
// name, so a list pushed under one name fails a check for the other; setIntList tests both for
// that reason.
constexpr char kIntList[] = "vector<int>";
constexpr char kStdIntList[] = "std::vector<int>";
constexpr char kMatchOneSessionList[] = "std::vector<MATCH_ONE_SESSION_CFG>";
constexpr char kSceneUIList[] = "std::vector<SceneUIData>";
// tolua matches this text character for character, so the missing space after the comma is part of
// the name.
constexpr char kAvatarMap[] = "map<int,stAvatarConfigItem>";

// A list of integers goes by two type names; a member of either takes a list of either.
template <class V, const char* Type, std::vector<int32_t> V::*Member, const char* Name>
int setIntList(lua_State* L) {
  // In a member setter the record is at stack index 1 and the assigned value at index 2.
  auto* self = memberSelf<V>(L, Type, Name);
  if (!self) return 0;
  tolua_Error err{};
  // nil has to be ruled out first because tolua_isusertype accepts it as a null object. When both
  // type checks fail, err describes the second one, so the message asks for "std::vector<int>"
  // whichever name the member itself is bound under.
  const bool list = !tolua_isvaluenil(L, 2, &err) &&
                    (tolua_isusertype(L, 2, kIntList, 0, &err) || tolua_isusertype(L, 2, kStdIntList, 0, &err));
  const auto* value = list ? toUser<std::vector<int32_t>>(L, 2) : nullptr;
  if (!value) {
    tolua_error(L, "#vinvalid type in variable assignment.", &err);
    return 0;
  }
  // The elements are copied into the record, so the script's list and the member stay independent
  // afterwards. Assigning a member to itself is harmless, as std::vector copy assignment allows
  // it.
  self->*Member = *value;
  return 0;
}

// VALUE is the type name a read hands out, and it has no effect on what a write accepts. NAME
// becomes a template argument as well as the registered key, so it must be one of the constexpr
// arrays. The macro uses the L of the function it is expanded in.
#define LM_INT_LIST(V, TYPE, M, NAME, VALUE)                                               \
  tolua_variable(L, NAME, getReference<V, TYPE, std::vector<int32_t>, &V::M, NAME, VALUE>, \
                 setIntList<V, TYPE, &V::M, NAME>)

// --- Session, mode and room buttons, and the match sessions

constexpr char kVisible[] = "bVisible";
// Signed scene id of a room button. The scene records spell theirs "unSceneID", which has its own
// constant below; the two keys are not interchangeable.
constexpr char kSceneID[] = "nSceneID";
constexpr char kRoomPanelIndex[] = "nRoomPanelIndex";
constexpr char kSelectEffect[] = "bSelectEffect";
constexpr char kBackColor[] = "strBackColor";
constexpr char kResource[] = "strResource";
constexpr char kGameType[] = "nGameType";
constexpr char kMatchId[] = "nMatchId";
// Shared by the session and mode buttons, which both spell the member this way; the scene records
// use "unOnlineNumber" instead.
constexpr char kOnlineNumber[] = "onlineNumber";
constexpr char kRoomCfg[] = "vecRoomCfg";
constexpr char kChooseSession[] = "bChooseSession";
constexpr char kShowQuickStart[] = "bShowQuickStart";
constexpr char kCCBName[] = "strCCBName";
constexpr char kSessionBtnCfgIndex[] = "vecSessionBtnCfgIndex";
constexpr char kSessionBtnCfgPtr[] = "vecSessionBtnCfgPtr";
constexpr char kDefaultQuickStart[] = "nDefaultQuickStart";
constexpr char kDefaultGameType[] = "nDefaultGameType";
constexpr char kSessionBtnCfg[] = "vecSessionBtnCfg";
constexpr char kModeBtnCfg[] = "vecModeBtnCfg";
constexpr char kSessionName[] = "strSessionName";
constexpr char kSessionIconFile[] = "strSessionIconFile";
constexpr char kSessionEnable[] = "bSessionEnable";
constexpr char kDisable[] = "strDisable";
constexpr char kMatchSessionCount[] = "nMatchSessionCount";
constexpr char kMatchSessionCfg[] = "vecMatchSessionCfg";
constexpr char kEnableMatchSort[] = "bEnableMatchSort";
constexpr char kSortLevel[] = "vecSortLevel";

// The records nest: a SESSION_CFG holds session and mode buttons, a session button holds its room
// buttons, and a mode button refers to session buttons by index and by pointer. Each begin call
// needs its own tolua_endmodule, which pops the class table; without it the next class would be
// opened inside the previous one.
void openButtons(lua_State* L) {
  using Room = ROOM_BTN_CFG;
  beginReachedClass(L, kRoomBtn);
  LM_BOOL(Room, kRoomBtn, bVisible, kVisible);
  LM_NUMBER(Room, kRoomBtn, int32_t, nSceneID, kSceneID);
  tolua_endmodule(L);

  using Session = SESSION_BTN_CFG;
  beginReachedClass(L, kSessionBtn);
  LM_BOOL(Session, kSessionBtn, bVisible, kVisible);
  LM_NUMBER(Session, kSessionBtn, int32_t, nRoomPanelIndex, kRoomPanelIndex);
  LM_BOOL(Session, kSessionBtn, bSelectEffect, kSelectEffect);
  LM_TEXT(Session, kSessionBtn, strBackColor, kBackColor);
  LM_TEXT(Session, kSessionBtn, strResource, kResource);
  LM_NUMBER(Session, kSessionBtn, int32_t, nGameType, kGameType);
  LM_NUMBER(Session, kSessionBtn, int32_t, nMatchId, kMatchId);
  LM_NUMBER(Session, kSessionBtn, uint32_t, onlineNumber, kOnlineNumber);
  // The room list is handed to scripts as one object under kRoomBtnList. No element access is
  // registered for it here, so scripts can pass it on but not index it.
  LM_REFERENCE(Session, kSessionBtn, std::vector<ROOM_BTN_CFG>, vecRoomCfg, kRoomCfg, kRoomBtnList);
  tolua_endmodule(L);

  using Mode = MODE_BTN_CFG;
  beginReachedClass(L, kModeBtn);
  LM_BOOL(Mode, kModeBtn, bChooseSession, kChooseSession);
  LM_BOOL(Mode, kModeBtn, bShowQuickStart, kShowQuickStart);
  LM_NUMBER(Mode, kModeBtn, uint32_t, onlineNumber, kOnlineNumber);
  LM_TEXT(Mode, kModeBtn, strResource, kResource);
  LM_TEXT(Mode, kModeBtn, strCCBName, kCCBName);
  // Reads give this list as "vector<int>", whereas vecSortLevel further down reads as
  // "std::vector<int>". Because setIntList takes either name, a script can still assign one to the
  // other.
  LM_INT_LIST(Mode, kModeBtn, vecSessionBtnCfgIndex, kSessionBtnCfgIndex, kIntList);
  // Copying the list copies the pointers into the session buttons, not the buttons.
  LM_REFERENCE(Mode, kModeBtn, std::vector<SESSION_BTN_CFG*>, vecSessionBtnCfgPtr, kSessionBtnCfgPtr,
               kSessionBtnPtrList);
  tolua_endmodule(L);

  using Config = SESSION_CFG;
  beginReachedClass(L, kSessionCfg);
  LM_NUMBER(Config, kSessionCfg, int32_t, nDefaultQuickStart, kDefaultQuickStart);
  LM_NUMBER(Config, kSessionCfg, int32_t, nDefaultGameType, kDefaultGameType);
  // This list holds the buttons by value, so copying it duplicates each button with its nested
  // vecRoomCfg, unlike the pointer list of a mode button.
  LM_REFERENCE(Config, kSessionCfg, std::vector<SESSION_BTN_CFG>, vecSessionBtnCfg, kSessionBtnCfg, kSessionBtnList);
  LM_REFERENCE(Config, kSessionCfg, std::vector<MODE_BTN_CFG>, vecModeBtnCfg, kModeBtnCfg, kModeBtnList);
  tolua_endmodule(L);

  using OneSession = MATCH_ONE_SESSION_CFG;
  beginReachedClass(L, kMatchOneSession);
  LM_TEXT(OneSession, kMatchOneSession, strSessionName, kSessionName);
  LM_TEXT(OneSession, kMatchOneSession, strSessionIconFile, kSessionIconFile);
  LM_BOOL(OneSession, kMatchOneSession, bSessionEnable, kSessionEnable);
  LM_TEXT(OneSession, kMatchOneSession, strDisable, kDisable);
  tolua_endmodule(L);

  using Sessions = MATCH_SESSION_CFG;
  beginReachedClass(L, kMatchSession);
  // The count is bound apart from the list below, and nothing in these bindings ties them
  // together: a script that replaces the list has to set the count itself.
  LM_NUMBER(Sessions, kMatchSession, int32_t, nMatchSessionCount, kMatchSessionCount);
  LM_REFERENCE(Sessions, kMatchSession, std::vector<MATCH_ONE_SESSION_CFG>, vecMatchSessionCfg, kMatchSessionCfg,
               kMatchOneSessionList);
  tolua_endmodule(L);

  using Sort = MATCH_SORT_CFG;
  beginReachedClass(L, kMatchSort);
  LM_BOOL(Sort, kMatchSort, bEnableMatchSort, kEnableMatchSort);
  LM_INT_LIST(Sort, kMatchSort, vecSortLevel, kSortLevel, kStdIntList);
  tolua_endmodule(L);
}

// --- Names, scenes, levels and voices

constexpr char kPlayModeID[] = "unPlayModeID";
constexpr char kPlayModeNameText[] = "strPlayModeName";
constexpr char kRoomTypeID[] = "unRoomTypeID";
constexpr char kRoomTypeNameText[] = "strRoomTypeName";
// Unsigned counterpart of "nSceneID", shared by the online record and the full scene record.
constexpr char kUnSceneID[] = "unSceneID";
constexpr char kUnOnlineNumber[] = "unOnlineNumber";
constexpr char kPlayMode[] = "nPlayMode";
constexpr char kRoomType[] = "nRoomType";
constexpr char kShowIconName[] = "strShowIconName";
constexpr char kBaseScore[] = "nBaseScore";
constexpr char kBeanLow[] = "n64BeanLow";
constexpr char kBeanUp[] = "u64BeanUp";
constexpr char kBeanStartLow[] = "n64BeanStartLow";
constexpr char kBeanStartUp[] = "n64BeanStartUp";
constexpr char kBeanShowLow[] = "n64BeanShowLow";
constexpr char kBeanShowUp[] = "n64BeanShowUp";
constexpr char kBeanPromoLow[] = "n64BeanPromoLow";
constexpr char kBeanPromoUp[] = "n64BeanPromoUp";
constexpr char kCanTalk[] = "bCanTalk";
constexpr char kSceneName[] = "strSceneName";
constexpr char kBuyBeanIndex[] = "nBuyBeanIndex";
constexpr char kTimeoutTrust[] = "nTimeoutTrust";
constexpr char kStandardMulti[] = "nStandardMulti";
constexpr char kLoseTimes[] = "nLoseTimes";
// The lower-case l is the record's own spelling. Lua keys are case-sensitive, so "nLevel" would
// not find this member.
constexpr char kLevel[] = "nlevel";
constexpr char kExp[] = "unExp";
constexpr char kPower[] = "nPower";
constexpr char kBeans[] = "unBeans";
constexpr char kAddition[] = "unAddition";
constexpr char kVoiceId[] = "unId";
constexpr char kVoiceValue[] = "strValue";
constexpr char kVoice[] = "strVoice";

// These classes open with beginRecordClass, which receives the C++ type along with the name; the
// button classes above pass only the name. The template type and the name must describe the same
// record.
void openNamesAndScenes(lua_State* L) {
  using PlayMode = LMPlayModeNameData;
  beginRecordClass<PlayMode, kPlayModeName>(L);
  LM_NUMBER(PlayMode, kPlayModeName, uint32_t, unPlayModeID, kPlayModeID);
  LM_TEXT(PlayMode, kPlayModeName, strPlayModeName, kPlayModeNameText);
  tolua_endmodule(L);

  using RoomType = LMRoomTypeNameData;
  beginRecordClass<RoomType, kRoomTypeName>(L);
  LM_NUMBER(RoomType, kRoomTypeName, uint32_t, unRoomTypeID, kRoomTypeID);
  LM_TEXT(RoomType, kRoomTypeName, strRoomTypeName, kRoomTypeNameText);
  tolua_endmodule(L);

  using Online = LMOneSceneOnlineData;
  beginRecordClass<Online, kSceneOnline>(L);
  LM_NUMBER(Online, kSceneOnline, uint32_t, unSceneID, kUnSceneID);
  LM_NUMBER(Online, kSceneOnline, uint32_t, unOnlineNumber, kUnOnlineNumber);
  tolua_endmodule(L);

  using S = LMOneSceneData;
  beginRecordClass<S, kScene>(L);
  LM_NUMBER(S, kScene, uint32_t, unSceneID, kUnSceneID);
  LM_NUMBER(S, kScene, uint32_t, unOnlineNumber, kUnOnlineNumber);
  LM_NUMBER(S, kScene, int32_t, nPlayMode, kPlayMode);
  LM_NUMBER(S, kScene, int32_t, nRoomType, kRoomType);
  // Bound through LM_REFERENCE with kText, so a script gets an object of the store's text type
  // here, while the names bound with LM_TEXT above take the other route. strSceneName and both
  // voice texts follow the same pattern as this one.
  LM_REFERENCE(S, kScene, std::string, strShowIconName, kShowIconName, kText);
  LM_NUMBER(S, kScene, int32_t, nBaseScore, kBaseScore);
  // Every bean bound is a 64-bit reference, the upper one of the room included.
  LM_REFERENCE(S, kScene, int64_t, n64BeanLow, kBeanLow, kInt64);
  // Despite its u64 prefix the member is bound as signed int64_t under kInt64, like its
  // neighbours. A Lua number held as a double is exact only up to 2^53: 9007199254740993 would
  // come back as 9007199254740992, which a 64-bit reference avoids.
  LM_REFERENCE(S, kScene, int64_t, u64BeanUp, kBeanUp, kInt64);
  LM_REFERENCE(S, kScene, int64_t, n64BeanStartLow, kBeanStartLow, kInt64);
  LM_REFERENCE(S, kScene, int64_t, n64BeanStartUp, kBeanStartUp, kInt64);
  LM_REFERENCE(S, kScene, int64_t, n64BeanShowLow, kBeanShowLow, kInt64);
  LM_REFERENCE(S, kScene, int64_t, n64BeanShowUp, kBeanShowUp, kInt64);
  LM_REFERENCE(S, kScene, int64_t, n64BeanPromoLow, kBeanPromoLow, kInt64);
  LM_REFERENCE(S, kScene, int64_t, n64BeanPromoUp, kBeanPromoUp, kInt64);
  LM_BOOL(S, kScene, bCanTalk, kCanTalk);
  LM_REFERENCE(S, kScene, std::string, strSceneName, kSceneName, kText);
  LM_NUMBER(S, kScene, int32_t, nBuyBeanIndex, kBuyBeanIndex);
  LM_NUMBER(S, kScene, int32_t, nTimeoutTrust, kTimeoutTrust);
  LM_NUMBER(S, kScene, int32_t, nStandardMulti, kStandardMulti);
  LM_NUMBER(S, kScene, int32_t, nLoseTimes, kLoseTimes);
  tolua_endmodule(L);

  using Level = LMOneGlobalLevelExpData;
  beginRecordClass<Level, kLevelExp>(L);
  LM_NUMBER(Level, kLevelExp, int32_t, nlevel, kLevel);
  LM_NUMBER(Level, kLevelExp, uint32_t, unExp, kExp);
  LM_NUMBER(Level, kLevelExp, int32_t, nPower, kPower);
  LM_NUMBER(Level, kLevelExp, uint32_t, unBeans, kBeans);
  LM_NUMBER(Level, kLevelExp, uint32_t, unAddition, kAddition);
  tolua_endmodule(L);

  using Voice = LMOneSysVoiceData;
  beginRecordClass<Voice, kSysVoice>(L);
  LM_NUMBER(Voice, kSysVoice, uint32_t, unId, kVoiceId);
  LM_REFERENCE(Voice, kSysVoice, std::string, strValue, kVoiceValue, kText);
  LM_REFERENCE(Voice, kSysVoice, std::string, strVoice, kVoice, kText);
  tolua_endmodule(L);
}

// --- Scene backgrounds

constexpr char kID[] = "nID";
constexpr char kName[] = "sName";
constexpr char kValidTime[] = "nValidTime";
constexpr char kIndex[] = "nIndex";
constexpr char kPicUrl[] = "sPicUrl";
constexpr char kIconUrl[] = "sIconUrl";
constexpr char kOwned[] = "bOwned";
constexpr char kValid[] = "bValid";

// delete: an object the script made; the program's single instance stays, as the program keeps
// using it.
template <class V, const char* Type>
const char* instanceRefusal(const V* object) {
  // Static because the returned pointer must stay valid after the function returns. Each record
  // type has its own instantiation, so the text is built once per type, on the first call; for
  // SceneUIDataManager it ends "the program's SceneUIDataManager is not the script's."
  static const std::string message =
      std::string("error in function 'delete': the program's ") + Type + " is not the script's.";
  // The test is by address, so a separate object of the same class is not refused. A null result
  // means there is no objection to the delete.
  return object == DataSlot<V>::Peek() ? message.c_str() : nullptr;
}

// Called on the class itself, as SceneUIDataManager:getInstancePtr(): index 1 must be the class
// table and nothing may follow it.
int sceneUIGetInstancePtr(lua_State* L) {
  Check c(L);
  if (!c.table(kSceneUIManager).end(2).ok()) return c.fail("getInstancePtr");
  // tolua_pushusertype does not register the object for collection, so Lua's garbage collector
  // leaves the instance alone and the program stays its owner.
  tolua_pushusertype(L, SceneUIDataManager::getInstancePtr(), kSceneUIManager);
  return 1;
}

// Returns the backgrounds as a copy that belongs to the script. Changing or dropping it does not
// touch the manager, and each call copies the whole list again. The collector set for kSceneUIList
// in OpenDataSceneBindings frees it.
int sceneUIGetSceneUIData(lua_State* L) {
  Check c(L);
  c.self(kSceneUIManager);
  const SceneUIDataManager* self = methodSelf<SceneUIDataManager>(L, c, 2, "getSceneUIData");
  if (!self) return 0;
  pushValue(L, self->getSceneUIData(), kSceneUIList);
  return 1;
}

// The background record keeps the standard delete of beginRecordClass, while the manager passes
// its own, which asks instanceRefusal first.
void openSceneBackgrounds(lua_State* L) {
  using R = SceneUIData;
  beginRecordClass<R, kSceneUI>(L);
  LM_NUMBER(R, kSceneUI, int32_t, nID, kID);
  LM_REFERENCE(R, kSceneUI, std::string, sName, kName, kText);
  LM_NUMBER(R, kSceneUI, int32_t, nValidTime, kValidTime);
  LM_NUMBER(R, kSceneUI, int32_t, nIndex, kIndex);
  LM_REFERENCE(R, kSceneUI, std::string, sPicUrl, kPicUrl, kText);
  LM_REFERENCE(R, kSceneUI, std::string, sIconUrl, kIconUrl, kText);
  LM_BOOL(R, kSceneUI, bOwned, kOwned);
  LM_BOOL(R, kSceneUI, bValid, kValid);
  tolua_endmodule(L);

  using M = SceneUIDataManager;
  // The type and the name appear three times and must agree: in the class, in its delete and in
  // the refusal, where the type selects the instance to compare with and the name fills the
  // message.
  beginRecordClass<M, kSceneUIManager>(L, deleteRecord<M, kSceneUIManager, instanceRefusal<M, kSceneUIManager>>);
  tolua_function(L, "getInstancePtr", sceneUIGetInstancePtr);
  tolua_function(L, "getSceneUIData", sceneUIGetSceneUIData);
  tolua_endmodule(L);
}

// --- Avatar configuration

constexpr char kAvatarID[] = "nAvatarID";
constexpr char kFileName[] = "strFileName";
constexpr char kAvatarName[] = "strAvatarName";
constexpr char kAvatarDesc[] = "strAvatarDesc";
constexpr char kAvatarSex[] = "cAvatarSex";
constexpr char kAvatarMaxlevel[] = "nAvatarMaxlevel";
constexpr char kActionTime[] = "nConfigActionTime";
constexpr char kActionName[] = "nConfigActionName";
constexpr char kAvatarConfig[] = "m_mapAvatarConfig";

// The sex is a letter code, a signed byte written from the number's low 8 bits.
int avatarGetSex(lua_State* L) {
  auto* self = memberSelf<stAvatarConfigItem>(L, kAvatarItem, kAvatarSex);
  if (!self) return 0;
  // Whether plain char is signed depends on the platform, so the cast fixes the result: a stored
  // byte 0xFF reads as -1 everywhere, never as 255.
  tolua_pushnumber(L, static_cast<signed char>(self->cAvatarSex));
  return 1;
}

int avatarSetSex(lua_State* L) {
  auto* self = memberSelf<stAvatarConfigItem>(L, kAvatarItem, kAvatarSex);
  if (!self || !assignedNumber(L)) return 0;
  // Only the low 8 bits survive, read as signed: 65 stays 65, 200 is stored and read back as -56,
  // and 300 becomes 44.
  self->cAvatarSex = static_cast<char>(static_cast<signed char>(toByte(L, 2)));
  return 0;
}

// Elements of the action tables: times are numbers, names Lua strings of all their bytes.
void pushElement(lua_State* L, const int32_t& value) { tolua_pushnumber(L, value); }
// The length is passed explicitly so that a zero byte inside a name does not cut it short: "a",
// zero, "b" arrives in Lua as three bytes.
void pushElement(lua_State* L, const std::string& value) { lua_pushlstring(L, value.data(), value.size()); }

// The unnamed reference only selects the overload by element type. In an array assignment the
// table is at index 1, the position at 2 and the new value at 3.
bool isElement(lua_State* L, const int32_t&, tolua_Error* err) { return tolua_isnumber(L, 3, 0, err) != 0; }
// tolua_isstring lets nil and numbers through as well as strings, which is why readElement has to
// deal with nil.
bool isElement(lua_State* L, const std::string&, tolua_Error* err) { return tolua_isstring(L, 3, 0, err) != 0; }

void readElement(lua_State* L, int32_t& out) { out = toInt(L, 3); }
// nil writes the empty text.
void readElement(lua_State* L, std::string& out) {
  size_t length = 0;
  // A number is converted to its text by lua_tolstring, so 5 is stored as "5". The bytes are then
  // copied into out, because Lua may free its string once the call is over.
  const char* text = lua_isnil(L, 3) ? nullptr : lua_tolstring(L, 3, &length);
  out = text ? std::string(text, length) : std::string();
}

// Pointer to a member array of exactly kActionCount elements. An array of another size does not
// match and fails to compile, which keeps the range check in actionElement true for every table
// bound through it.
template <typename E>
using ActionTable = E (stAvatarConfigItem::*)[stAvatarConfigItem::kActionCount];

// table[i], i from 0: the array's table carries its record under ".self" (as tolua++ makes it);
// an index outside the actions is refused. Null after raising.
template <typename E, ActionTable<E> Table>
E* actionElement(lua_State* L) {
  // The raw read matters: an ordinary lookup that missed the key would run the array's own index
  // handler with ".self" as the position. The stored value is the record's address itself, not
  // tolua's boxed pointer, so it is used without a further dereference.
  lua_pushstring(L, ".self");
  lua_rawget(L, 1);
  auto* self = static_cast<stAvatarConfigItem*>(lua_touserdata(L, -1));
  // Popping restores the stack, leaving the position at index 2 and, for a write, the value at
  // index 3.
  lua_pop(L, 1);
  tolua_Error err{};
  if (!tolua_isnumber(L, 2, 0, &err)) {
    tolua_error(L, "#vinvalid type in array indexing.", &err);
    return nullptr;
  }
  const int index = toInt(L, 2);
  // Valid positions run from 0 to kActionCount - 1, unlike Lua's usual count from 1. The lower
  // bound is needed because the position is a signed int.
  if (index < 0 || index >= stAvatarConfigItem::kActionCount) {
    tolua_error(L, "array indexing out of range.", nullptr);
    return nullptr;
  }
  // If there is no record under ".self" the result is null with no error raised: a read then gives
  // nil and a write does nothing.
  return self ? &(self->*Table)[index] : nullptr;
}

template <typename E, ActionTable<E> Table>
int getAction(lua_State* L) {
  // Reads and writes share actionElement, so both refuse the same positions with the same
  // messages.
  E* element = actionElement<E, Table>(L);
  if (!element) return 0;
  pushElement(L, *element);
  return 1;
}

template <typename E, ActionTable<E> Table>
int setAction(lua_State* L) {
  // The position is checked before the value, so an assignment with both wrong reports the
  // position. The element changes only after both checks pass.
  E* element = actionElement<E, Table>(L);
  if (!element) return 0;
  tolua_Error err{};
  if (!isElement(L, *element, &err)) {
    tolua_error(L, "#vinvalid type in variable assignment.", &err);
    return 0;
  }
  readElement(L, *element);
  return 0;
}

int avatarsGetInstancePtr(lua_State* L) {
  Check c(L);
  // The same class-table call as for the background manager, but registered with a capital G;
  // scripts must use each class's own spelling.
  if (!c.table(kAvatarBase).end(2).ok()) return c.fail("GetInstancePtr");
  tolua_pushusertype(L, LMAvatarBaseData::GetInstancePtr(), kAvatarBase);
  return 1;
}

// Results of the look-ups by avatar id: the sex as a signed number, the name and description as
// copies of the store's text type, the file name as a Lua string.
void pushSex(lua_State* L, const char& sex) { tolua_pushnumber(L, static_cast<signed char>(sex)); }
// pushValue makes a copy owned by the script and freed by the collector registered for kText, so
// it outlives the string returned by the look-up.
void pushTextCopy(lua_State* L, const std::string& text) { pushValue(L, text, kText); }
void pushLuaString(lua_State* L, const std::string& text) { lua_pushlstring(L, text.data(), text.size()); }
void pushFlag(lua_State* L, const bool& flag) { tolua_pushboolean(L, flag ? 1 : 0); }
void pushInteger(lua_State* L, const int32_t& number) { tolua_pushnumber(L, number); }

template <typename R, R (LMAvatarBaseData::*Lookup)(int32_t) const, void (*Push)(lua_State*, const R&),
          const char* Name>
int avatarsLookup(lua_State* L) {
  // The stack holds the object at 1 and the avatar id at 2; the 3 given to methodSelf is the first
  // index that must be empty. Push is a template argument, not an overload chosen by type, because
  // the name and the file name are both std::string yet reach scripts in different forms.
  Check c(L);
  c.self(kAvatarBase).number(2);
  const LMAvatarBaseData* self = methodSelf<LMAvatarBaseData>(L, c, 3, Name);
  if (!self) return 0;
  // The look-up returns by value, and that temporary lives until the end of the full expression,
  // so Push may take it by reference.
  Push(L, (self->*Lookup)(toInt(L, 2)));
  return 1;
}

// The spelling "Avartar" is what scripts call. Each constant here serves both as the registered
// name and as the name given to methodSelf, so the two cannot drift apart.
constexpr char kGetAvartarSex[] = "getAvartarSex";
constexpr char kGetAvartarName[] = "getAvartarName";
constexpr char kGetFileName[] = "getFileName";
constexpr char kIsEffectiveAvatar[] = "IsEffectiveAvatar";
constexpr char kGetAvatarMaxLevel[] = "getAvatarMaxLevel";
constexpr char kGetAvatarDesc[] = "getAvatarDesc";

// The path is given back as it was stored (nil stores the empty text).
int avatarsSetResourcePath(lua_State* L) {
  Check c(L);
  c.self(kAvatarBase).string(2);
  LMAvatarBaseData* self = methodSelf<LMAvatarBaseData>(L, c, 3, "setResourcePath");
  if (!self) return 0;
  // The string is created only once the checks have passed. A Lua error raised by longjmp skips
  // C++ destructors, so a string made before them could leak on a refused call.
  const std::string path = toString(L, 2);
  self->setResourcePath(path);
  pushString(L, path);
  return 1;
}

void openAvatars(lua_State* L) {
  using Item = stAvatarConfigItem;
  beginReachedClass(L, kAvatarItem);
  LM_NUMBER(Item, kAvatarItem, int32_t, nAvatarID, kAvatarID);
  LM_TEXT(Item, kAvatarItem, strFileName, kFileName);
  LM_TEXT(Item, kAvatarItem, strAvatarName, kAvatarName);
  LM_TEXT(Item, kAvatarItem, strAvatarDesc, kAvatarDesc);
  // Bound by hand to keep the signed-byte conversion of avatarGetSex and avatarSetSex.
  tolua_variable(L, kAvatarSex, avatarGetSex, avatarSetSex);
  LM_NUMBER(Item, kAvatarItem, int32_t, nAvatarMaxlevel, kAvatarMaxlevel);
  // tolua_array makes the member indexable, as in item.nConfigActionTime[0]; the accessors then
  // receive the array's table at index 1 instead of the record.
  tolua_array(L, kActionTime, getAction<int32_t, &Item::nConfigActionTime>,
              setAction<int32_t, &Item::nConfigActionTime>);
  tolua_array(L, kActionName, getAction<std::string, &Item::nConfigActionName>,
              setAction<std::string, &Item::nConfigActionName>);
  tolua_endmodule(L);

  using A = LMAvatarBaseData;
  using AvatarMap = std::map<int32_t, stAvatarConfigItem>;
  beginRecordClass<A, kAvatarBase>(L, deleteRecord<A, kAvatarBase, instanceRefusal<A, kAvatarBase>>);
  tolua_function(L, "GetInstancePtr", avatarsGetInstancePtr);
  // The look-up's return type, the method and the push function must fit together: R is char here,
  // so pushSex takes a const char&. A mismatch fails to compile.
  tolua_function(L, kGetAvartarSex, avatarsLookup<char, &A::getAvartarSex, pushSex, kGetAvartarSex>);
  tolua_function(L, kGetAvartarName, avatarsLookup<std::string, &A::getAvartarName, pushTextCopy, kGetAvartarName>);
  tolua_function(L, kGetFileName, avatarsLookup<std::string, &A::getFileName, pushLuaString, kGetFileName>);
  tolua_function(L, kIsEffectiveAvatar, avatarsLookup<bool, &A::IsEffectiveAvatar, pushFlag, kIsEffectiveAvatar>);
  tolua_function(L, kGetAvatarMaxLevel, avatarsLookup<int32_t, &A::getAvatarMaxLevel, pushInteger, kGetAvatarMaxLevel>);
  tolua_function(L, "setResourcePath", avatarsSetResourcePath);
  tolua_function(L, kGetAvatarDesc, avatarsLookup<std::string, &A::getAvatarDesc, pushTextCopy, kGetAvatarDesc>);
  // The AvatarMap alias is required: the comma in std::map<int32_t, stAvatarConfigItem> would
  // otherwise split it into two macro arguments.
  LM_REFERENCE(A, kAvatarBase, AvatarMap, m_mapAvatarConfig, kAvatarConfig, kAvatarMap);
  tolua_endmodule(L);
}

#undef LM_INT_LIST

}  // namespace
}  // namespace scenedata

// The order matters: tolua_open prepares tolua's registry tables, the type names go into them, and
// only then can collectors and classes attach to those types.
int OpenDataSceneBindings(lua_State* L) {
  using namespace scenedata;
  tolua_open(L);
  for (const char* type :
       {kRoomBtn,        kSessionBtn,        kModeBtn,        kSessionCfg,  kMatchOneSession, kMatchSession,
        kMatchSort,      kPlayModeName,      kRoomTypeName,   kSceneOnline, kScene,           kLevelExp,
        kSysVoice,       kSceneUI,           kSceneUIManager, kAvatarItem,  kAvatarBase,      kRoomBtnList,
        kSessionBtnList, kSessionBtnPtrList, kModeBtnList,    kIntList,     kStdIntList,      kMatchOneSessionList,
        kSceneUIList,    kAvatarMap,         kText,           kInt64})
    tolua_usertype(L, type);
  // The copies scripts are given of texts and of the background list.
  setCopyCollector<std::string>(L, kText);
  setCopyCollector<std::vector<SceneUIData>>(L, kSceneUIList);
  // A null name selects the global table, so the classes become globals; the 0 says that no
  // variables are bound at this level. The tolua_endmodule at the end pops that table again.
  tolua_module(L, nullptr, 0);
  tolua_beginmodule(L, nullptr);
  // The four open functions do not depend on one another's order, because the loop above has
  // already declared the type names they use.
  openButtons(L);
  openNamesAndScenes(L);
  openSceneBackgrounds(L);
  openAvatars(L);
  tolua_endmodule(L);
  return 1;
}

}  // namespace lmbindings
