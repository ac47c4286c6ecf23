// The data store and the records kept beside it, as scripts reach them: the store hands out its
// own sub-records and seat records as references (never copies, never the script's to free);
// records a script makes with new are its own until delete, those of new_local or of calling
// the class belong to the collector. The nickname and the head URL of a seat are read through
// the seat's accessors, so that an anonymous match hides them as it does everywhere else; they
// reach scripts as collected copies of the store's text type. The login's web key is a secret:
// nothing here logs it.
#include "bindings/DataPlayerBindings.h"

extern "C" {
#include <lauxlib.h>
}

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/GameUpdateData.h"
#include "Data/Sub/LoginInfoData.h"
#include "Data/Sub/PresentData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/ServersTime.h"
#include "GameLogic/Logic/BehaviorTreasurePackage.h"
#include "bindings/BindingRecords.h"
#include "bindings/BindingSupport.h"

namespace lmbindings {

// Its own namespace: the package's sources may be compiled as one unit.
namespace seatdata {
namespace {

// The names go in as template arguments below, which a string literal cannot be, so each is a
// named constexpr array. The text is also what tolua registers and checks a value's type by: it
// has to match, letter for letter, the name under which the same type is registered elsewhere in
// the package.
constexpr char kStore[] = "LMDataManager";
constexpr char kPlayer[] = "LMPlayerData";
constexpr char kActiveSkill[] = "LMActiveSkillData";
constexpr char kLogin[] = "LMLoginInfoData";
constexpr char kLoginRecord[] = "LoginInfo";
constexpr char kClock[] = "LMServersTime";
constexpr char kUpdate[] = "LMGameUpdateData";
constexpr char kOuter[] = "LMOuterGameData";
constexpr char kReward[] = "TreasureReward";
constexpr char kPackage[] = "TreasurePackage";
constexpr char kPresent[] = "PresentData";
// The store's other sub-records, bound by their own parts of the package.
constexpr char kViewSeat[] = "LMViewSeatUserData";
constexpr char kRound[] = "LMRoundData";
constexpr char kMail[] = "LMMailData";
constexpr char kChallenge[] = "LMChallengeData";
constexpr char kRanked[] = "LMCompetitiveData";
constexpr char kInGame[] = "LMInGameUserData";
// The lobby configuration's element records.
constexpr char kScene[] = "LMOneSceneData";
constexpr char kPlayMode[] = "LMPlayModeNameData";
constexpr char kRoomType[] = "LMRoomTypeNameData";
constexpr char kLevelExp[] = "LMOneGlobalLevelExpData";
constexpr char kSysVoice[] = "LMOneSysVoiceData";
constexpr char kSessionCfg[] = "SESSION_CFG";
// Containers: scripts hold them and hand them back, nothing more.
constexpr char kActiveSkills[] = "std::vector<LMActiveSkillData>";
// Type checks go by the text of the name, not by the C++ type behind it. This name and kItems both
// stand for a vector of 32-bit integers, yet to scripts they are two types: a list pushed under
// one does not pass a check for the other.
constexpr char kParams[] = "std::vector<int>";
constexpr char kRewards[] = "std::vector<TreasureReward>";
constexpr char kSceneOnlineMap[] = "std::map<uint16_t,LMOneSceneOnlineData>";
constexpr char kScenes[] = "std::vector<LMOneSceneData>";
constexpr char kPlayModes[] = "std::vector<LMPlayModeNameData>";
constexpr char kRoomTypes[] = "std::vector<LMRoomTypeNameData>";
constexpr char kSceneMap[] = "std::map<uint16_t,LMOneSceneData>";
constexpr char kTextMap[] = "std::map<uint32_t,std::string>";
constexpr char kLevelExpMap[] = "std::map<int,LMOneGlobalLevelExpData>";
constexpr char kSysVoiceMap[] = "std::map<uint32_t,LMOneSysVoiceData>";
// This name and the next are written without std::, unlike the other containers. Adding it would
// make a new type for scripts, since the text itself is the type's identity.
constexpr char kIllustrations[] = "vector<VerUpdateIllustrationItem>";
constexpr char kItems[] = "vector<int>";

// The web key kept for scripts: its first bytes, leaving the buffer its terminator.
constexpr size_t kMaxScriptWebKey = 1023;

// Whether the object is the store or one of the records it owns: the program keeps using
// them, so a script's delete must not free them.
bool heldByStore(const void* object) {
  // The test compares addresses and does not read the object. The records named here are those
  // whose classes get a delete with storeRefusal in openStore, openPlayer, openLoginInfo,
  // openGameUpdate and openOuterGame. A further class with delete whose instance the store owns
  // needs its own comparison here, or a script could free a record the program still uses.
  const LMDataManager* store = LMDataManager::GetInstancePtr();
  if (object == store || object == store->getOuterGameData() || object == store->getGameUpdateData() ||
      object == store->getLoginInfoData()) {
    return true;
  }
  // View chair -1 gives the empty-player record.
  for (int chair = -1; chair < store->GetPlayerCount(); ++chair) {
    // With three players the loop tests view chairs -1, 0, 1 and 2; with none it still tests -1.
    // Starting at 0 would leave the empty-player record open to deletion, though scripts can get
    // it from the look-ups by chair.
    if (object == store->GetPlayerDataByViewChair(static_cast<int8_t>(chair))) return true;
  }
  // Reaching this point means the address matched nothing the store keeps, so the delete may go
  // on.
  return false;
}

// delete: a record the script made; the store's own records are refused.
template <class V>
const char* storeRefusal(const V* record) {
  // A text refuses the delete and becomes its error message; null lets it go on. The text is a
  // literal, so the pointer stays valid after the return.
  return heldByStore(record) ? "error in function 'delete': the data store's own records are not the script's."
                             : nullptr;
}

// The class of a record, with delete when asked.
template <class V, const char* Type>
void beginPlayerRecord(lua_State* L, bool withDelete) {
  // storeRefusal is bound in at compile time, so a class opened with delete through this function
  // cannot be given one that skips the ownership test. With withDelete false the null pointer
  // leaves delete out. V and Type must describe the same class: the compiler cannot compare a C++
  // type with a name held as text.
  beginRecordClass<V, Type>(L, withDelete ? deleteRecord<V, Type, storeRefusal<V>> : nullptr);
}

// --- LMDataManager: the sub-records, the seats and the store's delete

template <class T, T* (LMDataManager::*Get)() const, const char* Type, const char* Name>
int storeRecord(lua_State* L) {
  // The pattern of the methods below: the argument checks are gathered on c, then methodSelf
  // settles them and gives the object, or null when they fail. Its number is the stack slot just
  // past the last argument. The object sits in slot 1 and nothing follows it here, so that is 2; a
  // method with one argument passes 3.
  Check c(L);
  c.self(kStore);
  LMDataManager* self = methodSelf<LMDataManager>(L, c, 2, Name);
  // Returning 0 tells Lua that the call has no results, which is all that is left to do once the
  // checks have failed.
  if (!self) return 0;
  // This pushes the pointer without handing over ownership, so the collector leaves the record
  // alone. A null pointer reaches the script as nil.
  tolua_pushusertype(L, (self->*Get)(), Type);
  return 1;
}

// Each name serves twice, as the key scripts call and as the name in the method's error message.
// It is an array of its own because storeRecord takes it as a template argument, which makes every
// instance a plain function of one lua_State, the form tolua_function needs.
constexpr char kGetOuter[] = "getOuterGameData";
constexpr char kGetOuterPtr[] = "getOuterGameDataPtr";
constexpr char kGetUpdate[] = "getGameUpdateData";
constexpr char kGetUpdatePtr[] = "getGameUpdateDataPtr";
constexpr char kGetViewSeat[] = "getViewSeatUserData";
constexpr char kGetViewSeatPtr[] = "getViewSeatUserDataPtr";
constexpr char kGetRound[] = "getRoundData";
constexpr char kGetRoundPtr[] = "getRoundDataPtr";
constexpr char kGetMail[] = "getMailData";
constexpr char kGetMailPtr[] = "getMailDataPtr";
constexpr char kGetLogin[] = "getLoginInfoData";
constexpr char kGetLoginPtr[] = "getLoginInfoDataPtr";
constexpr char kGetChallenge[] = "getChallengeData";
constexpr char kGetChallengePtr[] = "getChallengeDataPtr";
constexpr char kGetRankedPtr[] = "getCompetitiveDataPtr";
constexpr char kGetInGame[] = "getInGameUserData";
constexpr char kGetInGamePtr[] = "getInGameUserDataPtr";
constexpr char kSelfPlayer[] = "GetSelfPlayer";
constexpr char kPlayerCount[] = "GetPlayerCount";
constexpr char kValidPlayerCount[] = "GetValidPlayerCount";
constexpr char kOnTableCount[] = "GetPlayerOnTableCount";

// T has to be the getter's exact return type, as member pointers given as template arguments are
// not converted; a wrong T does not compile. TYPE has no such check: a name that belongs to
// another record would compile and hand scripts a pointer under the wrong type.
#define LM_STORE_RECORD(T, GET, TYPE, NAME) tolua_function(L, NAME, storeRecord<T, &LMDataManager::GET, TYPE, NAME>)

// This getter stands apart from storeRecord because it hands out a seat, under kPlayer, and not
// one of the sub-records. The script gets the seat itself, so what it writes there is what the
// program sees.
int storeGetSelfPlayer(lua_State* L) {
  Check c(L);
  c.self(kStore);
  LMDataManager* self = methodSelf<LMDataManager>(L, c, 2, kSelfPlayer);
  if (!self) return 0;
  tolua_pushusertype(L, self->GetSelfPlayer(), kPlayer);
  return 1;
}

// A seat by a signed 8-bit view chair or chair (the empty-player record when none has it).
template <LMPlayerData* (LMDataManager::*Find)(int8_t) const>
int storeSeatBy(lua_State* L, const char* name) {
  Check c(L);
  c.self(kStore).number(2);
  LMDataManager* self = methodSelf<LMDataManager>(L, c, 3, name);
  if (!self) return 0;
  // The cast gives the byte its sign back: 0xFF becomes -1, the view chair of the empty-player
  // record. Without it, -1 from a script would arrive as 255.
  tolua_pushusertype(L, (self->*Find)(static_cast<int8_t>(toByte(L, 2))), kPlayer);
  return 1;
}

// storeSeatBy takes the name as a second parameter, so it is not a lua_CFunction itself; this
// wrapper and the next give it that form and fix which look-up it uses.
int storeGetPlayerDataByViewChair(lua_State* L) {
  return storeSeatBy<&LMDataManager::GetPlayerDataByViewChair>(L, "GetPlayerDataByViewChair");
}

int storeGetPlayerDataByChair(lua_State* L) {
  return storeSeatBy<&LMDataManager::GetPlayerDataByChair>(L, "GetPlayerDataByChair");
}

// Uin and player-id look-ups give nil when no seat matches.
int storeGetPlayerDataByUin(lua_State* L) {
  Check c(L);
  c.self(kStore).number(2);
  LMDataManager* self = methodSelf<LMDataManager>(L, c, 3, "GetPlayerDataByUin");
  if (!self) return 0;
  // The uin is read as unsigned 32-bit, so numbers above 2147483647 keep their value: 3000000000
  // is looked up as 3000000000. A signed reading could not hold it.
  tolua_pushusertype(L, self->GetPlayerDataByUin(toUnsigned(L, 2)), kPlayer);
  return 1;
}

int storeGetPlayerDataByID(lua_State* L) {
  Check c(L);
  c.self(kStore).number(2);
  LMDataManager* self = methodSelf<LMDataManager>(L, c, 3, "GetPlayerDataByID");
  if (!self) return 0;
  // Unlike the uin above, the player id is a signed integer, as is the m_iPlayerID field that
  // openPlayer binds, so it goes through toInt.
  tolua_pushusertype(L, self->GetPlayerDataByID(toInt(L, 2)), kPlayer);
  return 1;
}

// One body serves the three counters. Count is a const member pointer and Name the text for
// errors, and both are fixed at compile time, so the instances can be registered directly with no
// wrapper.
template <int (LMDataManager::*Count)() const, const char* Name>
int storeCount(lua_State* L) {
  Check c(L);
  c.self(kStore);
  LMDataManager* self = methodSelf<LMDataManager>(L, c, 2, Name);
  if (!self) return 0;
  tolua_pushnumber(L, (self->*Count)());
  return 1;
}

template <bool (LMDataManager::*Test)(int8_t) const>
int storeSeatTest(lua_State* L, const char* name) {
  Check c(L);
  c.self(kStore).number(2);
  LMDataManager* self = methodSelf<LMDataManager>(L, c, 3, name);
  if (!self) return 0;
  // The chair is made signed as in storeSeatBy, so that -1 stays -1. tolua_pushboolean takes an
  // int, hence the explicit 1 or 0; the script sees true or false.
  tolua_pushboolean(L, (self->*Test)(static_cast<int8_t>(toByte(L, 2))) ? 1 : 0);
  return 1;
}

int storeIsPlayerOnTable(lua_State* L) { return storeSeatTest<&LMDataManager::IsPlayerOnTable>(L, "IsPlayerOnTable"); }

int storeIsPlayerOnTableBySeatID(lua_State* L) {
  return storeSeatTest<&LMDataManager::IsPlayerOnTableBySeatID>(L, "IsPlayerOnTableBySeatID");
}

int storeResetPrivateRoomPlayerData(lua_State* L) {
  Check c(L);
  c.self(kStore);
  // The object is declared inside the condition, so a failed check skips the call and both paths
  // end in the same return with no results.
  if (LMDataManager* self = methodSelf<LMDataManager>(L, c, 2, "ResetPrivateRoomPlayerData")) {
    self->ResetPrivateRoomPlayerData();
  }
  return 0;
}

int storeSetPlayerLord(lua_State* L) {
  Check c(L);
  c.self(kStore).number(2);
  if (LMDataManager* self = methodSelf<LMDataManager>(L, c, 3, "setPlayerLord")) {
    // The chair goes through the same signed 8-bit conversion as in the look-ups, so a number a
    // script uses to find a seat means the same chair here.
    self->setPlayerLord(static_cast<int8_t>(toByte(L, 2)));
  }
  return 0;
}

// This has to run while openAll has the global table open as the current module, because the class
// is placed in whatever table is current. It ends with the stack as it found it, ready for the
// next class.
void openStore(lua_State* L) {
  // The data package made the class with its round fields; this adds the rest.
  tolua_cclass(L, kStore, kStore, "", nullptr);
  // This makes the class table current, and the registrations that follow write into it. The
  // matching tolua_endmodule at the end closes it; without that, the classes opened next would
  // land inside this one.
  tolua_beginmodule(L, kStore);
  // Scripts can hold the store itself, so its delete carries the refusal as well: heldByStore
  // compares with the store's own address first, and the call ends in an error, not in freeing the
  // store.
  tolua_function(L, "delete", deleteRecord<LMDataManager, kStore, storeRefusal<LMDataManager>>);
  // Most sub-records are registered under two names, with and without Ptr, and both must push the
  // same type name, or a script would see two types depending on the getter it used. The
  // competitive record has the Ptr name alone.
  LM_STORE_RECORD(LMOuterGameData, getOuterGameData, kOuter, kGetOuter);
  LM_STORE_RECORD(LMOuterGameData, getOuterGameDataPtr, kOuter, kGetOuterPtr);
  LM_STORE_RECORD(LMGameUpdateData, getGameUpdateData, kUpdate, kGetUpdate);
  LM_STORE_RECORD(LMGameUpdateData, getGameUpdateDataPtr, kUpdate, kGetUpdatePtr);
  LM_STORE_RECORD(LMViewSeatUserData, getViewSeatUserData, kViewSeat, kGetViewSeat);
  LM_STORE_RECORD(LMViewSeatUserData, getViewSeatUserDataPtr, kViewSeat, kGetViewSeatPtr);
  LM_STORE_RECORD(LMRoundData, getRoundData, kRound, kGetRound);
  LM_STORE_RECORD(LMRoundData, getRoundDataPtr, kRound, kGetRoundPtr);
  LM_STORE_RECORD(LMMailData, getMailData, kMail, kGetMail);
  LM_STORE_RECORD(LMMailData, getMailDataPtr, kMail, kGetMailPtr);
  LM_STORE_RECORD(LMLoginInfoData, getLoginInfoData, kLogin, kGetLogin);
  LM_STORE_RECORD(LMLoginInfoData, getLoginInfoDataPtr, kLogin, kGetLoginPtr);
  LM_STORE_RECORD(LMChallengeData, getChallengeData, kChallenge, kGetChallenge);
  LM_STORE_RECORD(LMChallengeData, getChallengeDataPtr, kChallenge, kGetChallengePtr);
  LM_STORE_RECORD(LMCompetitiveData, getCompetitiveDataPtr, kRanked, kGetRankedPtr);
  LM_STORE_RECORD(LMInGameUserData, getInGameUserData, kInGame, kGetInGame);
  LM_STORE_RECORD(LMInGameUserData, getInGameUserDataPtr, kInGame, kGetInGamePtr);
  tolua_function(L, kSelfPlayer, storeGetSelfPlayer);
  tolua_function(L, "GetPlayerDataByViewChair", storeGetPlayerDataByViewChair);
  tolua_function(L, "GetPlayerDataByChair", storeGetPlayerDataByChair);
  tolua_function(L, kPlayerCount, storeCount<&LMDataManager::GetPlayerCount, kPlayerCount>);
  tolua_function(L, kValidPlayerCount, storeCount<&LMDataManager::GetValidPlayerCount, kValidPlayerCount>);
  tolua_function(L, kOnTableCount, storeCount<&LMDataManager::GetPlayerOnTableCount, kOnTableCount>);
  tolua_function(L, "IsPlayerOnTable", storeIsPlayerOnTable);
  tolua_function(L, "IsPlayerOnTableBySeatID", storeIsPlayerOnTableBySeatID);
  tolua_function(L, "ResetPrivateRoomPlayerData", storeResetPrivateRoomPlayerData);
  tolua_function(L, "GetPlayerDataByUin", storeGetPlayerDataByUin);
  tolua_function(L, "GetPlayerDataByID", storeGetPlayerDataByID);
  tolua_function(L, "setPlayerLord", storeSetPlayerLord);
  tolua_endmodule(L);
}

#undef LM_STORE_RECORD

// --- LMPlayerData

int playerGetPlayerUin(lua_State* L) {
  Check c(L);
  c.self(kPlayer);
  LMPlayerData* self = methodSelf<LMPlayerData>(L, c, 2, "GetPlayerUin");
  if (!self) return 0;
  tolua_pushnumber(L, self->GetPlayerUin());
  return 1;
}

int playerSetPlayerHeadUrl(lua_State* L) {
  Check c(L);
  c.self(kPlayer).value(2, kText);
  LMPlayerData* self = methodSelf<LMPlayerData>(L, c, 3, "SetPlayerHeadUrl");
  if (!self) return 0;
  // The text is copied before the call. The object in slot 2 may be a string that belongs to a
  // record and not to the script, and the copy keeps the setter's argument independent of whatever
  // the setter changes.
  const std::string url = *toUser<std::string>(L, 2);
  self->SetPlayerHeadUrl(url);
  return 0;
}

int playerGetPlayerHeadUrl(lua_State* L) {
  Check c(L);
  c.self(kPlayer);
  LMPlayerData* self = methodSelf<LMPlayerData>(L, c, 2, "GetPlayerHeadUrl");
  if (!self) return 0;
  // The accessor returns its text by value, so there is no lasting string to refer to; pushValue
  // gives the script a copy of its own. That copy is freed through the collector openAll sets for
  // kText, and changing it does not change the seat.
  pushValue(L, self->GetPlayerHeadUrl(), kText);
  return 1;
}

// Test is a const member taking no arguments, so this fits plain yes-or-no questions about a seat.
// The wrappers below supply the name, as the template itself has one parameter too many for
// tolua_function.
template <bool (LMPlayerData::*Test)() const>
int playerTest(lua_State* L, const char* name) {
  Check c(L);
  c.self(kPlayer);
  LMPlayerData* self = methodSelf<LMPlayerData>(L, c, 2, name);
  if (!self) return 0;
  tolua_pushboolean(L, (self->*Test)() ? 1 : 0);
  return 1;
}

int playerIsCanSeeHandCard(lua_State* L) { return playerTest<&LMPlayerData::IsCanSeeHandCard>(L, "IsCanSeeHandCard"); }

int playerIsTrust(lua_State* L) { return playerTest<&LMPlayerData::isTrust>(L, "isTrust"); }

int playerReset(lua_State* L) {
  Check c(L);
  // The flag is optional, but the slot passed to methodSelf stays 3: it marks the end of the
  // longest permitted call, whether or not the script gives the flag.
  c.self(kPlayer).optBoolean(2);
  if (LMPlayerData* self = methodSelf<LMPlayerData>(L, c, 3, "Reset")) self->Reset(toBool(L, 2));
  return 0;
}

int playerResetStatusInPrivateRoom(lua_State* L) {
  Check c(L);
  c.self(kPlayer);
  if (LMPlayerData* self = methodSelf<LMPlayerData>(L, c, 2, "ResetStatusInPrivateRoom")) {
    self->ResetStatusInPrivateRoom();
  }
  return 0;
}

int playerOnDealCardClear(lua_State* L) {
  Check c(L);
  c.self(kPlayer);
  if (LMPlayerData* self = methodSelf<LMPlayerData>(L, c, 2, "onDealCardClear")) self->onDealCardClear();
  return 0;
}

int playerGetSkillID(lua_State* L) {
  Check c(L);
  c.self(kPlayer).number(2);
  LMPlayerData* self = methodSelf<LMPlayerData>(L, c, 3, "GetSkillID");
  if (!self) return 0;
  tolua_pushnumber(L, self->GetSkillID(toInt(L, 2)));
  return 1;
}

int playerChangeSkillID(lua_State* L) {
  Check c(L);
  // Both ids are required and sit in slots 2 and 3, so the arguments end at 4. The method's own
  // bool goes back to the script, which can thus tell whether the change was taken.
  c.self(kPlayer).number(2).number(3);
  LMPlayerData* self = methodSelf<LMPlayerData>(L, c, 4, "ChangeSkillID");
  if (!self) return 0;
  tolua_pushboolean(L, self->ChangeSkillID(toInt(L, 2), toInt(L, 3)) ? 1 : 0);
  return 1;
}

// These three members are bound by hand through accessors. Each name is shared by its getter and
// setter, so that both report errors under the member name the script wrote.
constexpr char kNickname[] = "m_szNickname";
constexpr char kHeadUrl[] = "m_strHeadUrl";
constexpr char kAvatarID[] = "m_iAvatarID";

// The nickname, the head URL and the avatar id read as the seat shows them (an anonymous match
// hides them) and write the stored values.
template <std::string (LMPlayerData::*Get)() const, const char* Name>
int playerGetShownText(lua_State* L) {
  // A member read is not a method call: there is no argument list to check, so memberSelf needs
  // only the object's type and the member's name.
  auto* self = memberSelf<LMPlayerData>(L, kPlayer, Name);
  if (!self) return 0;
  pushValue(L, (self->*Get)(), kText);
  return 1;
}

// Reading and writing are not mirror images here. The getter gives what the seat shows, the setter
// replaces what it stores, so a script that reads a nickname in an anonymous match and assigns it
// back would overwrite the stored nickname with the shown one.
template <void (LMPlayerData::*Set)(const std::string&), const char* Name>
int playerSetShownText(lua_State* L) {
  auto* self = memberSelf<LMPlayerData>(L, kPlayer, Name);
  if (!self) return 0;
  if (const std::string* value = assignedValue<std::string>(L, kText)) {
    // The assigned object may be a string inside some record, so it is copied before the seat
    // changes. When assignedValue gives null, nothing is stored and the old text stays.
    const std::string text = *value;
    (self->*Set)(text);
  }
  return 0;
}

// This is a plain number, yet it is read through GetAvatarID and not from the field, because the
// anonymous rule covers it too. Binding it with LM_NUMBER like its neighbours would go around the
// accessor.
int playerGetAvatarID(lua_State* L) {
  auto* self = memberSelf<LMPlayerData>(L, kPlayer, kAvatarID);
  if (!self) return 0;
  tolua_pushnumber(L, self->GetAvatarID());
  return 1;
}

int playerSetAvatarID(lua_State* L) {
  auto* self = memberSelf<LMPlayerData>(L, kPlayer, kAvatarID);
  // In an assignment the object is in slot 1 and the new value in slot 2. The value is tested
  // before toInt reads it, so a failed test leaves the avatar id as it was.
  if (!self || !assignedNumber(L)) return 0;
  self->SetAvatarID(toInt(L, 2));
  return 0;
}

// The strings from here on are the keys scripts use for the fields. Changing one takes the field
// away from scripts that still use the old spelling, and the compiler will not notice, since the
// C++ member is named separately in openPlayer.
constexpr char kPlayer_m_cChair[] = "m_cChair";
constexpr char kPlayer_m_cSex[] = "m_cSex";
constexpr char kPlayer_m_cViewChair[] = "m_cViewChair";
constexpr char kPlayer_m_iPlayerID[] = "m_iPlayerID";
constexpr char kPlayer_m_nPlayerState[] = "m_nPlayerState";
constexpr char kPlayer_m_shTableID[] = "m_shTableID";
constexpr char kPlayer_m_uUin[] = "m_uUin";
constexpr char kPlayer_m_n64Bean[] = "m_n64Bean";
constexpr char kPlayer_m_n64OffsetBean[] = "m_n64OffsetBean";
constexpr char kPlayer_m_n64Score[] = "m_n64Score";
constexpr char kPlayer_m_n64OffsetScore[] = "m_n64OffsetScore";
constexpr char kPlayer_m_n64Diamond[] = "m_n64Diamond";
constexpr char kPlayer_m_n64Multi[] = "m_n64Multi";
constexpr char kPlayer_m_nLevel[] = "m_nLevel";
constexpr char kPlayer_m_uExperience[] = "m_uExperience";
constexpr char kPlayer_m_nPingoVip[] = "m_nPingoVip";
constexpr char kPlayer_m_nOldLevel[] = "m_nOldLevel";
constexpr char kPlayer_m_uOldExperience[] = "m_uOldExperience";
constexpr char kPlayer_m_nChanllengeTicket[] = "m_nChanllengeTicket";
constexpr char kPlayer_m_nContinueWinCount[] = "m_nContinueWinCount";
constexpr char kPlayer_m_nClientType[] = "m_nClientType";
constexpr char kPlayer_m_nAccountType[] = "m_nAccountType";
constexpr char kPlayer_m_iAvatarLevel[] = "m_iAvatarLevel";
constexpr char kPlayer_m_iAvatarSkillNum[] = "m_iAvatarSkillNum";
constexpr char kPlayer_m_nCantMultiReason[] = "m_nCantMultiReason";
constexpr char kPlayer_m_eMulti[] = "m_eMulti";
constexpr char kPlayer_m_nExpAddition[] = "m_nExpAddition";
constexpr char kPlayer_m_nCurLevelLowExp[] = "m_nCurLevelLowExp";
constexpr char kPlayer_m_nCurLevelHighExp[] = "m_nCurLevelHighExp";
constexpr char kPlayer_m_chGameVip[] = "m_chGameVip";
constexpr char kPlayer_m_chSuperGameVip[] = "m_chSuperGameVip";
constexpr char kPlayer_m_chYearGameVip[] = "m_chYearGameVip";
constexpr char kPlayer_m_chGameVipLvl[] = "m_chGameVipLvl";
constexpr char kPlayer_m_cShareType[] = "m_cShareType";
constexpr char kPlayer_m_cTrust[] = "m_cTrust";
constexpr char kPlayer_m_cOrderType[] = "m_cOrderType";
constexpr char kPlayer_m_bLord[] = "m_bLord";
constexpr char kPlayer_m_bShare[] = "m_bShare";
constexpr char kPlayer_m_bCanMulti[] = "m_bCanMulti";
constexpr char kPlayer_m_bSuperMulti[] = "m_bSuperMulti";
constexpr char kPlayer_m_bAlreadyGiveCards[] = "m_bAlreadyGiveCards";
constexpr char kPlayer_m_nSuperMultiValue[] = "m_nSuperMultiValue";
constexpr char kPlayer_m_strWinLimitTips[] = "m_strWinLimitTips";
constexpr char kPlayer_m_vecActiveSkill[] = "m_vecActiveSkill";

// beginPlayerRecord makes the class and leaves its table current, the registrations fill it, and
// tolua_endmodule closes it. The other functions of this kind have the same shape, so a new member
// must be added between those two calls.
void openPlayer(lua_State* L) {
  using R = LMPlayerData;
  // Records of the script's own are never seats of the store.
  beginPlayerRecord<R, kPlayer>(L, true);
  tolua_function(L, "GetPlayerUin", playerGetPlayerUin);
  tolua_function(L, "SetPlayerHeadUrl", playerSetPlayerHeadUrl);
  tolua_function(L, "GetPlayerHeadUrl", playerGetPlayerHeadUrl);
  tolua_function(L, "IsCanSeeHandCard", playerIsCanSeeHandCard);
  tolua_function(L, "Reset", playerReset);
  tolua_function(L, "ResetStatusInPrivateRoom", playerResetStatusInPrivateRoom);
  tolua_function(L, "onDealCardClear", playerOnDealCardClear);
  tolua_function(L, "isTrust", playerIsTrust);
  tolua_function(L, "GetSkillID", playerGetSkillID);
  tolua_function(L, "ChangeSkillID", playerChangeSkillID);
  // The integer type in each line sets the range a field can carry. An int8_t holds -128 to 127,
  // which suits a chair that may be -1, but a larger number from a script cannot be kept whole.
  LM_NUMBER(R, kPlayer, int8_t, m_cChair, kPlayer_m_cChair);
  LM_NUMBER(R, kPlayer, int8_t, m_cSex, kPlayer_m_cSex);
  LM_NUMBER(R, kPlayer, int8_t, m_cViewChair, kPlayer_m_cViewChair);
  LM_NUMBER(R, kPlayer, int32_t, m_iPlayerID, kPlayer_m_iPlayerID);
  LM_NUMBER(R, kPlayer, int32_t, m_nPlayerState, kPlayer_m_nPlayerState);
  LM_NUMBER(R, kPlayer, int16_t, m_shTableID, kPlayer_m_shTableID);
  // The member is bound to the accessor pair, not with LM_REFERENCE. A reference would hand out
  // the stored string itself, and scripts would then see the real URL in an anonymous match.
  tolua_variable(L, kHeadUrl, playerGetShownText<&R::GetPlayerHeadUrl, kHeadUrl>,
                 playerSetShownText<&R::SetPlayerHeadUrl, kHeadUrl>);
  // The uin is unsigned here as in storeGetPlayerDataByUin, so a value read from this field can be
  // passed straight to that look-up, including those above 2147483647.
  LM_NUMBER(R, kPlayer, uint32_t, m_uUin, kPlayer_m_uUin);
  // The 64-bit amounts go out as kInt64 objects and not as Lua numbers. A double is exact only up
  // to 9007199254740992, so 9007199254740993 would come back one lower. Being references, these
  // objects stand for the seat's own field and not for a snapshot of it.
  LM_REFERENCE(R, kPlayer, int64_t, m_n64Bean, kPlayer_m_n64Bean, kInt64);
  LM_REFERENCE(R, kPlayer, int64_t, m_n64OffsetBean, kPlayer_m_n64OffsetBean, kInt64);
  LM_REFERENCE(R, kPlayer, int64_t, m_n64Score, kPlayer_m_n64Score, kInt64);
  LM_REFERENCE(R, kPlayer, int64_t, m_n64OffsetScore, kPlayer_m_n64OffsetScore, kInt64);
  LM_REFERENCE(R, kPlayer, int64_t, m_n64Diamond, kPlayer_m_n64Diamond, kInt64);
  LM_REFERENCE(R, kPlayer, int64_t, m_n64Multi, kPlayer_m_n64Multi, kInt64);
  tolua_variable(L, kNickname, playerGetShownText<&R::GetNickname, kNickname>,
                 playerSetShownText<&R::SetNickname, kNickname>);
  LM_NUMBER(R, kPlayer, int32_t, m_nLevel, kPlayer_m_nLevel);
  // The field is bound as signed int32_t, whatever the letter in its name suggests; m_uUin above
  // is uint32_t. Go by the type in the line, not by the prefix, when adding a field.
  LM_NUMBER(R, kPlayer, int32_t, m_uExperience, kPlayer_m_uExperience);
  LM_NUMBER(R, kPlayer, int32_t, m_nPingoVip, kPlayer_m_nPingoVip);
  LM_NUMBER(R, kPlayer, int32_t, m_nOldLevel, kPlayer_m_nOldLevel);
  LM_NUMBER(R, kPlayer, int32_t, m_uOldExperience, kPlayer_m_uOldExperience);
  LM_NUMBER(R, kPlayer, int32_t, m_nChanllengeTicket, kPlayer_m_nChanllengeTicket);
  LM_NUMBER(R, kPlayer, int32_t, m_nContinueWinCount, kPlayer_m_nContinueWinCount);
  LM_NUMBER(R, kPlayer, int32_t, m_nClientType, kPlayer_m_nClientType);
  LM_NUMBER(R, kPlayer, int32_t, m_nAccountType, kPlayer_m_nAccountType);
  LM_NUMBER(R, kPlayer, int32_t, m_iAvatarLevel, kPlayer_m_iAvatarLevel);
  LM_NUMBER(R, kPlayer, int32_t, m_iAvatarSkillNum, kPlayer_m_iAvatarSkillNum);
  LM_NUMBER(R, kPlayer, int32_t, m_nCantMultiReason, kPlayer_m_nCantMultiReason);
  LM_NUMBER(R, kPlayer, int32_t, m_eMulti, kPlayer_m_eMulti);
  LM_NUMBER(R, kPlayer, int32_t, m_nExpAddition, kPlayer_m_nExpAddition);
  LM_NUMBER(R, kPlayer, int32_t, m_nCurLevelLowExp, kPlayer_m_nCurLevelLowExp);
  LM_NUMBER(R, kPlayer, int32_t, m_nCurLevelHighExp, kPlayer_m_nCurLevelHighExp);
  LM_NUMBER(R, kPlayer, int8_t, m_chGameVip, kPlayer_m_chGameVip);
  LM_NUMBER(R, kPlayer, int8_t, m_chSuperGameVip, kPlayer_m_chSuperGameVip);
  LM_NUMBER(R, kPlayer, int8_t, m_chYearGameVip, kPlayer_m_chYearGameVip);
  LM_NUMBER(R, kPlayer, int8_t, m_chGameVipLvl, kPlayer_m_chGameVipLvl);
  LM_NUMBER(R, kPlayer, int8_t, m_cShareType, kPlayer_m_cShareType);
  LM_NUMBER(R, kPlayer, int8_t, m_cTrust, kPlayer_m_cTrust);
  LM_NUMBER(R, kPlayer, int8_t, m_cOrderType, kPlayer_m_cOrderType);
  // This uses the hand-written pair for the same reason as the nickname and the head URL: a read
  // has to give the avatar id the seat shows.
  tolua_variable(L, kAvatarID, playerGetAvatarID, playerSetAvatarID);
  LM_BOOL(R, kPlayer, m_bLord, kPlayer_m_bLord);
  LM_BOOL(R, kPlayer, m_bShare, kPlayer_m_bShare);
  LM_BOOL(R, kPlayer, m_bCanMulti, kPlayer_m_bCanMulti);
  LM_BOOL(R, kPlayer, m_bSuperMulti, kPlayer_m_bSuperMulti);
  LM_BOOL(R, kPlayer, m_bAlreadyGiveCards, kPlayer_m_bAlreadyGiveCards);
  LM_NUMBER(R, kPlayer, uint32_t, m_nSuperMultiValue, kPlayer_m_nSuperMultiValue);
  // This text is a reference to the seat's own string, unlike the nickname and the head URL, which
  // come as copies. The anonymous rule described for those does not extend to it.
  LM_REFERENCE(R, kPlayer, std::string, m_strWinLimitTips, kPlayer_m_strWinLimitTips, kText);
  // Scripts receive the seat's live list, not a copy. The type name must be kActiveSkills, which
  // openAll registers, so that the list can be checked when a script hands it back.
  LM_REFERENCE(R, kPlayer, std::vector<LMActiveSkillData>, m_vecActiveSkill, kPlayer_m_vecActiveSkill, kActiveSkills);
  tolua_endmodule(L);
}

constexpr char kSkill_m_nSkillID[] = "m_nSkillID";
constexpr char kSkill_m_nLevel[] = "m_nLevel";
constexpr char kSkill_m_vecParam[] = "m_vecParam";

void openActiveSkill(lua_State* L) {
  using R = LMActiveSkillData;
  // The class opens without constructor, delete or collector: a script can meet such a record but
  // not make or free one, so no ownership test is needed for it.
  beginReachedClass(L, kActiveSkill);
  LM_NUMBER(R, kActiveSkill, int32_t, m_nSkillID, kSkill_m_nSkillID);
  LM_NUMBER(R, kActiveSkill, int32_t, m_nLevel, kSkill_m_nLevel);
  LM_REFERENCE(R, kActiveSkill, std::vector<int32_t>, m_vecParam, kSkill_m_vecParam, kParams);
  tolua_endmodule(L);
}

// --- LMLoginInfoData

int loginResetLoginInfo(lua_State* L) {
  Check c(L);
  // The kind (E_LOGIN_TYPE_ALL when left out) does not matter: the login type becomes none.
  c.self(kLogin).optNumber(2);
  if (LMLoginInfoData* self = methodSelf<LMLoginInfoData>(L, c, 3, "resetLoginInfo")) self->resetLoginInfo();
  return 0;
}

// The type is taken as a plain signed number and passed on unchanged; no range is checked here.
// resetLoginInfo is the call that puts it back to none.
int loginSetLoginType(lua_State* L) {
  Check c(L);
  c.self(kLogin).number(2);
  if (LMLoginInfoData* self = methodSelf<LMLoginInfoData>(L, c, 3, "setLoginType")) self->setLoginType(toInt(L, 2));
  return 0;
}

int loginGetLoginType(lua_State* L) {
  Check c(L);
  c.self(kLogin);
  LMLoginInfoData* self = methodSelf<LMLoginInfoData>(L, c, 2, "getLoginType");
  if (!self) return 0;
  tolua_pushnumber(L, self->getLoginType());
  return 1;
}

// The key is cut to its first 1023 bytes: one of 1500 loses its last 477, one of 40 goes through
// whole, and an empty one stays empty, since substr from 0 is valid for any length. The cut counts
// bytes, so it could split a multi-byte character. The key must not appear in any message added
// here.
int loginSetPingoWebSkey(lua_State* L) {
  Check c(L);
  c.self(kLogin).string(2);
  LMLoginInfoData* self = methodSelf<LMLoginInfoData>(L, c, 3, "setPingoWebSkey");
  if (!self) return 0;
  // The whole previous key goes; a longer key is cut.
  self->setPingoWebSkey(toString(L, 2).substr(0, kMaxScriptWebKey));
  return 0;
}

int loginGetPingoWebSkey(lua_State* L) {
  Check c(L);
  c.self(kLogin);
  LMLoginInfoData* self = methodSelf<LMLoginInfoData>(L, c, 2, "getPingoWebSkey");
  if (!self) return 0;
  pushString(L, self->getPingoWebSkey());
  return 1;
}

// Scripts may make login records and delete them, while the store's own instance is refused
// because heldByStore compares with getLoginInfoData.
void openLoginInfo(lua_State* L) {
  beginPlayerRecord<LMLoginInfoData, kLogin>(L, true);
  tolua_function(L, "resetLoginInfo", loginResetLoginInfo);
  tolua_function(L, "setLoginType", loginSetLoginType);
  tolua_function(L, "getLoginType", loginGetLoginType);
  tolua_function(L, "setPingoWebSkey", loginSetPingoWebSkey);
  tolua_function(L, "getPingoWebSkey", loginGetPingoWebSkey);
  tolua_endmodule(L);
}

// The login's hand-over record: nothing gives one to scripts by its own type, they meet it only
// inside what holds it; its web key is the one member they reach.
constexpr char kLoginRecord_pingoWebSkey[] = "pingoWebSkey";

void openLoginRecord(lua_State* L) {
  beginReachedClass(L, kLoginRecord);
  // The key is a fixed character array in this record, so the binding is told its size. Taking it
  // from the record's own constant keeps the two in step if the array changes.
  LM_CHARS(LoginInfo, kLoginRecord, LoginInfo::kWebSkeySize, pingoWebSkey, kLoginRecord_pingoWebSkey);
  tolua_endmodule(L);
}

// --- LMServersTime: times are unsigned seconds since 1970 to scripts

int clockGetInstance(lua_State* L) {
  Check c(L);
  // This is called on the class and not on an object, so slot 1 must hold the class table and self
  // cannot be used. There is no object to fetch either, which is why the end of the arguments,
  // slot 2, is checked directly and the failure raised here.
  if (!c.table(kClock).end(2).ok()) return c.fail("getInstance");
  tolua_pushusertype(L, LMServersTime::getInstance(), kClock);
  return 1;
}

// Both setters take an int, while scripts give unsigned seconds. The value is read as unsigned and
// then cast, which keeps the 32 bits: 2147483648, a moment in 2038, is stored as -2147483648.
// Reading it as signed from the start could lose such times.
template <void (LMServersTime::*Set)(int)>
int clockSet(lua_State* L, const char* name) {
  Check c(L);
  c.self(kClock).number(2);
  if (LMServersTime* self = methodSelf<LMServersTime>(L, c, 3, name)) {
    (self->*Set)(static_cast<int>(toUnsigned(L, 2)));
  }
  return 0;
}

int clockSetServersTime(lua_State* L) { return clockSet<&LMServersTime::setServersTime>(L, "setServersTime"); }

int clockSetLocalTime(lua_State* L) { return clockSet<&LMServersTime::setLocalTime>(L, "setLocalTime"); }

// The member pointer's type is a parameter of its own because the getters differ: getServersTime
// and getLocalTime are const, getCurLocalTime and calcCurServersTime are not, and those are
// distinct pointer types.
template <class F, F Get>
int clockGet(lua_State* L, const char* name) {
  Check c(L);
  c.self(kClock);
  LMServersTime* self = methodSelf<LMServersTime>(L, c, 2, name);
  if (!self) return 0;
  // This undoes the cast in clockSet: a stored -2147483648 goes out as 2147483648. Without it,
  // times past January 2038 would reach scripts as negative numbers. By the same rule, a stored -1
  // reads as 4294967295.
  tolua_pushnumber(L, static_cast<uint32_t>((self->*Get)()));
  return 1;
}

int clockGetServersTime(lua_State* L) {
  return clockGet<int (LMServersTime::*)() const, &LMServersTime::getServersTime>(L, "getServersTime");
}

int clockGetLocalTime(lua_State* L) {
  return clockGet<int (LMServersTime::*)() const, &LMServersTime::getLocalTime>(L, "getLocalTime");
}

int clockGetCurLocalTime(lua_State* L) {
  return clockGet<int (LMServersTime::*)(), &LMServersTime::getCurLocalTime>(L, "getCurLocalTime");
}

int clockCalcCurServersTime(lua_State* L) {
  return clockGet<int (LMServersTime::*)(), &LMServersTime::calcCurServersTime>(L, "calcCurServersTime");
}

void openServersTime(lua_State* L) {
  // The one clock is never freed: no constructor, delete or collector.
  beginReachedClass(L, kClock);
  // Since the class has no constructor, getInstance is how a script gets the object the other
  // methods need in slot 1.
  tolua_function(L, "getInstance", clockGetInstance);
  tolua_function(L, "setServersTime", clockSetServersTime);
  tolua_function(L, "setLocalTime", clockSetLocalTime);
  tolua_function(L, "getServersTime", clockGetServersTime);
  tolua_function(L, "getLocalTime", clockGetLocalTime);
  tolua_function(L, "getCurLocalTime", clockGetCurLocalTime);
  tolua_function(L, "calcCurServersTime", clockCalcCurServersTime);
  tolua_endmodule(L);
}

// --- LMGameUpdateData

constexpr char kUpdate_m_bCanUpdate[] = "m_bCanUpdate";
constexpr char kUpdate_m_bMustUpdate[] = "m_bMustUpdate";
constexpr char kUpdate_m_strUpdateDesc[] = "m_strUpdateDesc";

void openGameUpdate(lua_State* L) {
  using R = LMGameUpdateData;
  // Delete is included, so the store's own update record has to be among the addresses heldByStore
  // compares; it is, through getGameUpdateData.
  beginPlayerRecord<R, kUpdate>(L, true);
  LM_BOOL(R, kUpdate, m_bCanUpdate, kUpdate_m_bCanUpdate);
  LM_BOOL(R, kUpdate, m_bMustUpdate, kUpdate_m_bMustUpdate);
  LM_TEXT(R, kUpdate, m_strUpdateDesc, kUpdate_m_strUpdateDesc);
  tolua_endmodule(L);
}

// --- LMOuterGameData

// The configuration of a call with `numbers` number arguments; null after raising.
LMOuterGameData* outerSelf(lua_State* L, int numbers, const char* name) {
  Check c(L);
  c.self(kOuter);
  // The numbers start in slot 2, after the object. With two of them, slots 2 and 3 are checked and
  // the arguments end at 4; with none the loop does nothing and they end at 2.
  for (int i = 0; i < numbers; ++i) c.number(2 + i);
  return methodSelf<LMOuterGameData>(L, c, 2 + numbers, name);
}

int outerGetSceneDataBySceneID(lua_State* L) {
  LMOuterGameData* self = outerSelf(L, 1, "getSceneDataBySceneID");
  if (!self) return 0;
  // The id is read as unsigned and then reinterpreted as signed, so 4294967295 and -1 select the
  // same scene id. The script gets the configuration's own element, or nil for a null pointer, and
  // should not keep it once the lists are filled anew.
  tolua_pushusertype(L, self->getSceneDataBySceneID(static_cast<int32_t>(toUnsigned(L, 2))), kScene);
  return 1;
}

int outerGetSceneDataByModeType(lua_State* L) {
  LMOuterGameData* self = outerSelf(L, 2, "getSceneDataByModeType");
  if (!self) return 0;
  // The two numbers are passed in the order the script gives them, slot 2 and then slot 3. Both
  // are plain signed integers, so swapping them would raise no error and would look up something
  // else.
  tolua_pushusertype(L, self->getSceneDataByModeType(toInt(L, 2), toInt(L, 3)), kScene);
  return 1;
}

int outerGetPlayModeDataByMode(lua_State* L) {
  LMOuterGameData* self = outerSelf(L, 1, "getPlayModeDataByMode");
  if (!self) return 0;
  tolua_pushusertype(L, self->getPlayModeDataByMode(toInt(L, 2)), kPlayMode);
  return 1;
}

int outerGetRoomTypeDataByType(lua_State* L) {
  LMOuterGameData* self = outerSelf(L, 1, "getRoomTypeDataByType");
  if (!self) return 0;
  tolua_pushusertype(L, self->getRoomTypeDataByType(toInt(L, 2)), kRoomType);
  return 1;
}

int outerGetStringByID(lua_State* L) {
  LMOuterGameData* self = outerSelf(L, 1, "getStringByID");
  if (!self) return 0;
  // The text is kept in a local string until Lua has made its own copy. Passing its size, and not
  // relying on a terminator, keeps any zero byte inside the text. An empty text arrives as an
  // empty string, not as nil.
  const std::string text = self->getStringByID(toUnsigned(L, 2));
  lua_pushlstring(L, text.data(), text.size());
  return 1;
}

int outerGetSoundByID(lua_State* L) {
  LMOuterGameData* self = outerSelf(L, 1, "getSoundByID");
  if (!self) return 0;
  // The id is read as signed and then turned unsigned, the other way round from getStringByID: a
  // script's -1 looks up 4294967295, the highest key a 32-bit map can have.
  const std::string sound = self->getSoundByID(static_cast<uint32_t>(toInt(L, 2)));
  lua_pushlstring(L, sound.data(), sound.size());
  return 1;
}

int outerGetGlobalLevelExpDataByLevel(lua_State* L) {
  LMOuterGameData* self = outerSelf(L, 1, "getGlobalLevelExpDataByLevel");
  if (!self) return 0;
  tolua_pushusertype(L, self->getGlobalLevelExpDataByLevel(toInt(L, 2)), kLevelExp);
  return 1;
}

int outerGetSysVoiceByStrId(lua_State* L) {
  LMOuterGameData* self = outerSelf(L, 1, "getSysVoiceByStrId");
  if (!self) return 0;
  // A null result becomes nil, so a script can test for a missing voice before reading its fields.
  // Otherwise it gets the configuration's own record.
  tolua_pushusertype(L, self->getSysVoiceByStrId(toUnsigned(L, 2)), kSysVoice);
  return 1;
}

int outerUpdateAllSceneOnlineNum(lua_State* L) {
  if (LMOuterGameData* self = outerSelf(L, 0, "updateAllSceneOnlineNum")) self->updateAllSceneOnlineNum();
  return 0;
}

int outerGetSceneDatasByPlayMode(lua_State* L) {
  Check c(L);
  // The third argument is the list to fill. It must already exist and be of type kScenes, for
  // instance the one m_vecSceneData gives; the result goes into that list and the call itself
  // returns nothing.
  c.self(kOuter).number(2).value(3, kScenes);
  LMOuterGameData* self = methodSelf<LMOuterGameData>(L, c, 4, "getSceneDatasByPlayMode");
  if (!self) return 0;
  auto* out = toUser<std::vector<LMOneSceneData>>(L, 3);
  // The comparison is by address, so it catches just the list of this same configuration. The list
  // of another LMOuterGameData takes the other branch and is filled directly.
  if (out == &self->m_vecSceneData) {
    // Filling the configuration's own list from itself: filter a copy.
    std::vector<LMOneSceneData> scenes;
    // The filter reads m_vecSceneData while it writes its output, so the output must be a
    // different vector until it is done. The move then replaces the configuration's list with the
    // scenes of the chosen mode. The old elements are destroyed, and references scripts hold to
    // them end here.
    self->getSceneDatasByPlayMode(toInt(L, 2), scenes);
    *out = std::move(scenes);
  } else if (out) {
    // The list is another object than the one being read, so it can be filled in place. With no
    // list at all, nothing happens.
    self->getSceneDatasByPlayMode(toInt(L, 2), *out);
  }
  return 0;
}

int outerGetStrGameID(lua_State* L) {
  LMOuterGameData* self = outerSelf(L, 0, "getStrGameID");
  if (!self) return 0;
  pushString(L, self->getStrGameID());
  return 1;
}

int outerGetAppid(lua_State* L) {
  LMOuterGameData* self = outerSelf(L, 0, "getAppid");
  if (!self) return 0;
  pushString(L, self->getAppid());
  return 1;
}

// The constants repeat the C++ member names, and openOuterGame pairs each with its member. A wrong
// pairing of two fields of one type would compile and make scripts read one field under the
// other's name.
constexpr char kOuter_m_mapSceneOnlineData[] = "m_mapSceneOnlineData";
constexpr char kOuter_m_vecSceneData[] = "m_vecSceneData";
constexpr char kOuter_m_vecPlayModeData[] = "m_vecPlayModeData";
constexpr char kOuter_m_vecRoomTypeData[] = "m_vecRoomTypeData";
constexpr char kOuter_m_mapSceneData[] = "m_mapSceneData";
constexpr char kOuter_m_mapStringInfo[] = "m_mapStringInfo";
constexpr char kOuter_m_mapSoundInfo[] = "m_mapSoundInfo";
constexpr char kOuter_m_mapLevelExpData[] = "m_mapLevelExpData";
constexpr char kOuter_m_mapSysVoiceData[] = "m_mapSysVoiceData";
constexpr char kOuter_m_vecVerUpdateIllustration[] = "m_vecVerUpdateIllustration";
constexpr char kOuter_m_nGameID[] = "m_nGameID";
constexpr char kOuter_m_uBuyBeanSeq[] = "m_uBuyBeanSeq";
constexpr char kOuter_m_nCurSelectSceneID[] = "m_nCurSelectSceneID";
constexpr char kOuter_m_nCurSelectPlayModeIndex[] = "m_nCurSelectPlayModeIndex";
constexpr char kOuter_m_nCurSelectPlayType[] = "m_nCurSelectPlayType";
constexpr char kOuter_m_nWantToEnterSceneID[] = "m_nWantToEnterSceneID";
constexpr char kOuter_m_nCurShownSelectPlayPanel[] = "m_nCurShownSelectPlayPanel";
constexpr char kOuter_m_strLatchkeyAppid[] = "m_strLatchkeyAppid";
constexpr char kOuter_m_uBuyBeanSceneId[] = "m_uBuyBeanSceneId";
constexpr char kOuter_m_SessionCfg[] = "m_SessionCfg";
constexpr char kOuter_m_vecCompetitiveItems[] = "m_vecCompetitiveItems";
constexpr char kOuter_m_bIsFirstInGame[] = "m_bIsFirstInGame";
constexpr char kOuter_m_bIsFristEnterOuterMain[] = "m_bIsFristEnterOuterMain";
constexpr char kOuter_m_bIsEnterRoomFromInRoom[] = "m_bIsEnterRoomFromInRoom";
constexpr char kOuter_m_bIsLastPlayCompetitive[] = "m_bIsLastPlayCompetitive";
constexpr char kOuter_m_bIsCompetivitePanelOnShown[] = "m_bIsCompetivitePanelOnShown";
constexpr char kOuter_m_bWinRoundRankDirty[] = "m_bWinRoundRankDirty";
constexpr char kOuter_m_bCompetitiveRankDirty[] = "m_bCompetitiveRankDirty";

void openOuterGame(lua_State* L) {
  using R = LMOuterGameData;
  using SceneOnlineMap = std::map<uint16_t, LMOneSceneOnlineData>;
  using SceneMap = std::map<uint16_t, LMOneSceneData>;
  using TextMap = std::map<uint32_t, std::string>;
  using LevelExpMap = std::map<int32_t, LMOneGlobalLevelExpData>;
  using SysVoiceMap = std::map<uint32_t, LMOneSysVoiceData>;
  // Scripts may make their own configurations and delete them. The one the store owns is refused
  // through getOuterGameData in heldByStore.
  beginPlayerRecord<R, kOuter>(L, true);
  tolua_function(L, "getSceneDataBySceneID", outerGetSceneDataBySceneID);
  tolua_function(L, "getSceneDataByModeType", outerGetSceneDataByModeType);
  tolua_function(L, "getPlayModeDataByMode", outerGetPlayModeDataByMode);
  tolua_function(L, "getRoomTypeDataByType", outerGetRoomTypeDataByType);
  tolua_function(L, "getStringByID", outerGetStringByID);
  tolua_function(L, "getSoundByID", outerGetSoundByID);
  tolua_function(L, "getGlobalLevelExpDataByLevel", outerGetGlobalLevelExpDataByLevel);
  tolua_function(L, "getSysVoiceByStrId", outerGetSysVoiceByStrId);
  tolua_function(L, "updateAllSceneOnlineNum", outerUpdateAllSceneOnlineNum);
  tolua_function(L, "getSceneDatasByPlayMode", outerGetSceneDatasByPlayMode);
  // The map types go in under the aliases declared above because the preprocessor splits macro
  // arguments at commas: std::map<uint16_t, X> written here would count as two arguments. The
  // vectors have one template parameter and can stand as they are.
  LM_REFERENCE(R, kOuter, SceneOnlineMap, m_mapSceneOnlineData, kOuter_m_mapSceneOnlineData, kSceneOnlineMap);
  LM_REFERENCE(R, kOuter, std::vector<LMOneSceneData>, m_vecSceneData, kOuter_m_vecSceneData, kScenes);
  LM_REFERENCE(R, kOuter, std::vector<LMPlayModeNameData>, m_vecPlayModeData, kOuter_m_vecPlayModeData, kPlayModes);
  LM_REFERENCE(R, kOuter, std::vector<LMRoomTypeNameData>, m_vecRoomTypeData, kOuter_m_vecRoomTypeData, kRoomTypes);
  LM_REFERENCE(R, kOuter, SceneMap, m_mapSceneData, kOuter_m_mapSceneData, kSceneMap);
  // This map and the next share one C++ type and one script type, so scripts can tell texts from
  // sounds only by the member they read.
  LM_REFERENCE(R, kOuter, TextMap, m_mapStringInfo, kOuter_m_mapStringInfo, kTextMap);
  LM_REFERENCE(R, kOuter, TextMap, m_mapSoundInfo, kOuter_m_mapSoundInfo, kTextMap);
  LM_REFERENCE(R, kOuter, LevelExpMap, m_mapLevelExpData, kOuter_m_mapLevelExpData, kLevelExpMap);
  LM_REFERENCE(R, kOuter, SysVoiceMap, m_mapSysVoiceData, kOuter_m_mapSysVoiceData, kSysVoiceMap);
  LM_REFERENCE(R, kOuter, std::vector<VerUpdateIllustrationItem>, m_vecVerUpdateIllustration,
               kOuter_m_vecVerUpdateIllustration, kIllustrations);
  tolua_function(L, "getStrGameID", outerGetStrGameID);
  tolua_function(L, "getAppid", outerGetAppid);
  LM_NUMBER(R, kOuter, int32_t, m_nGameID, kOuter_m_nGameID);
  // This field is signed while m_uBuyBeanSceneId below is uint32_t, although both names begin
  // alike. The types here have to follow the record, not the prefix.
  LM_NUMBER(R, kOuter, int32_t, m_uBuyBeanSeq, kOuter_m_uBuyBeanSeq);
  LM_NUMBER(R, kOuter, int32_t, m_nCurSelectSceneID, kOuter_m_nCurSelectSceneID);
  LM_NUMBER(R, kOuter, int32_t, m_nCurSelectPlayModeIndex, kOuter_m_nCurSelectPlayModeIndex);
  LM_NUMBER(R, kOuter, int32_t, m_nCurSelectPlayType, kOuter_m_nCurSelectPlayType);
  LM_NUMBER(R, kOuter, int32_t, m_nWantToEnterSceneID, kOuter_m_nWantToEnterSceneID);
  LM_NUMBER(R, kOuter, int32_t, m_nCurShownSelectPlayPanel, kOuter_m_nCurShownSelectPlayPanel);
  LM_TEXT(R, kOuter, m_strLatchkeyAppid, kOuter_m_strLatchkeyAppid);
  LM_NUMBER(R, kOuter, uint32_t, m_uBuyBeanSceneId, kOuter_m_uBuyBeanSceneId);
  // The whole configuration record goes out as a reference under kSessionCfg. This function adds
  // no fields for it; openAll just registers the type name so that the object can be held and
  // checked.
  LM_REFERENCE(R, kOuter, SESSION_CFG, m_SessionCfg, kOuter_m_SessionCfg, kSessionCfg);
  LM_REFERENCE(R, kOuter, std::vector<int32_t>, m_vecCompetitiveItems, kOuter_m_vecCompetitiveItems, kItems);
  LM_BOOL(R, kOuter, m_bIsFirstInGame, kOuter_m_bIsFirstInGame);
  LM_BOOL(R, kOuter, m_bIsFristEnterOuterMain, kOuter_m_bIsFristEnterOuterMain);
  LM_BOOL(R, kOuter, m_bIsEnterRoomFromInRoom, kOuter_m_bIsEnterRoomFromInRoom);
  LM_BOOL(R, kOuter, m_bIsLastPlayCompetitive, kOuter_m_bIsLastPlayCompetitive);
  LM_BOOL(R, kOuter, m_bIsCompetivitePanelOnShown, kOuter_m_bIsCompetivitePanelOnShown);
  LM_BOOL(R, kOuter, m_bWinRoundRankDirty, kOuter_m_bWinRoundRankDirty);
  LM_BOOL(R, kOuter, m_bCompetitiveRankDirty, kOuter_m_bCompetitiveRankDirty);
  tolua_endmodule(L);
}

// --- TreasureReward and TreasurePackage

constexpr char kReward_iItemID[] = "iItemID";
constexpr char kReward_iItemCount[] = "iItemCount";
constexpr char kPackage_strDescribe[] = "strDescribe";
constexpr char kPackage_vecPackage[] = "vecPackage";

// Two classes are opened one after the other, and the first must be closed before the second
// begins, or the package class would end up inside the reward's table.
void openTreasure(lua_State* L) {
  // Scripts cannot make a reward on its own: this class has no constructor. TreasurePackage below
  // does have one, along with a collector.
  beginReachedClass(L, kReward);
  LM_NUMBER(TreasureReward, kReward, int32_t, iItemID, kReward_iItemID);
  LM_NUMBER(TreasureReward, kReward, int32_t, iItemCount, kReward_iItemCount);
  tolua_endmodule(L);
  // Made by scripts and freed by the collector; no delete.
  beginPlayerRecord<TreasurePackage, kPackage>(L, false);
  LM_TEXT(TreasurePackage, kPackage, strDescribe, kPackage_strDescribe);
  // The list is the package's own, given by reference under kRewards, so a change made through it
  // is a change to the package.
  LM_REFERENCE(TreasurePackage, kPackage, std::vector<TreasureReward>, vecPackage, kPackage_vecPackage, kRewards);
  tolua_endmodule(L);
}

// --- PresentData: the answer to a present, reached only inside what holds it

constexpr char kPresent_nResult[] = "nResult";
constexpr char kPresent_nItemType[] = "nItemType";
constexpr char kPresent_nItemId[] = "nItemId";
constexpr char kPresent_nItemCount[] = "nItemCount";
constexpr char kPresent_nBuyTime[] = "nBuyTime";
constexpr char kPresent_nVaildTime[] = "nVaildTime";
constexpr char kPresent_nFinalCount[] = "nFinalCount";

void openPresent(lua_State* L) {
  beginReachedClass(L, kPresent);
  // The result and the item type are signed, so a negative value stays negative for scripts. The
  // id, counts and times that follow are unsigned and run up to 4294967295.
  LM_NUMBER(PresentData, kPresent, int32_t, nResult, kPresent_nResult);
  LM_NUMBER(PresentData, kPresent, int32_t, nItemType, kPresent_nItemType);
  LM_NUMBER(PresentData, kPresent, uint32_t, nItemId, kPresent_nItemId);
  LM_NUMBER(PresentData, kPresent, uint32_t, nItemCount, kPresent_nItemCount);
  LM_NUMBER(PresentData, kPresent, uint32_t, nBuyTime, kPresent_nBuyTime);
  LM_NUMBER(PresentData, kPresent, uint32_t, nVaildTime, kPresent_nVaildTime);
  LM_NUMBER(PresentData, kPresent, uint32_t, nFinalCount, kPresent_nFinalCount);
  tolua_endmodule(L);
}

// The order matters: tolua's own tables first, then the type names, the collector for copied
// texts, the global module, and last the classes. The classes fill the metatables registered
// before them, so a type added to this unit needs its name in the list as well as its own open
// function.
void openAll(lua_State* L) {
  // This prepares the registry tables that tolua's type registration and pushes rely on, so it has
  // to come before the first tolua_usertype.
  tolua_open(L);
  // Types without a class here, such as the containers, still need a metatable: without one, a
  // pushed value would have no type to be recognised by when a script hands it back. A name that
  // another part of the package has registered already keeps its existing metatable.
  for (const char* type :
       {kStore,       kPlayer,      kActiveSkill,    kLogin,    kLoginRecord, kClock,     kUpdate,     kOuter,
        kReward,      kPackage,     kPresent,        kViewSeat, kRound,       kMail,      kChallenge,  kRanked,
        kInGame,      kScene,       kPlayMode,       kRoomType, kLevelExp,    kSysVoice,  kSessionCfg, kActiveSkills,
        kParams,      kRewards,     kSceneOnlineMap, kScenes,   kPlayModes,   kRoomTypes, kSceneMap,   kTextMap,
        kLevelExpMap, kSysVoiceMap, kIllustrations,  kItems,    kText,        kInt64})
    tolua_usertype(L, type);
  // The copies of texts scripts are given (a seat's nickname and head URL).
  setCopyCollector<std::string>(L, kText);
  // Null stands for the global table, so the classes become globals for scripts. The module opened
  // on the next line stays current until the closing tolua_endmodule, and each function called
  // between them has to leave the stack balanced.
  tolua_module(L, nullptr, 0);
  tolua_beginmodule(L, nullptr);
  openStore(L);
  openPlayer(L);
  openActiveSkill(L);
  openLoginInfo(L);
  openLoginRecord(L);
  openServersTime(L);
  openGameUpdate(L);
  openOuterGame(L);
  openTreasure(L);
  openPresent(L);
  tolua_endmodule(L);
}

}  // namespace
}  // namespace seatdata

// The return value is fixed at 1, in the manner of tolua's generated open functions; it is not a
// status and does not report a failure.
int OpenDataPlayerBindings(lua_State* L) {
  seatdata::openAll(L);
  return 1;
}

}  // namespace lmbindings
