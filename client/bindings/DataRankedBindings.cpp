// The data package's challenge-match record, the ranked fight information and drop items, and
// the friends' rank list. The challenge record and rank entries are made by scripts with new
// (the script's, freed by delete), new_local or a call of the class (collected); the drop items
// alike but without delete; the fight information is only reached inside the ranked data. The
// match-server records and the lists are registered types without members: scripts hold them
// and hand them back to the setters, which copy them. The rank manager is the program's single
// instance; its look-ups give references into its list, or its empty entry on a miss.
#include "bindings/DataRankedBindings.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Data/Sub/ChallengeData.h"
#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerInfoManager.h"
#include "Data/Sub/PlayerRankInfo.h"
#include "bindings/BindingRecords.h"
#include "bindings/BindingSupport.h"

namespace lmbindings {

namespace {
// Nested so that the names stay apart from the package's other sources in a unity batch.
namespace dataranked {

// These spellings are more than labels: tolua finds a type's metatable by its name, so the text
// used at registration and in each argument check must be identical, odd spelling included. They
// are arrays and not bare literals because they also serve as template arguments, which a string
// literal cannot.
constexpr char kChallenge[] = "LMChallengeData";
constexpr char kMatchIntro[] = "MatchIntroductionExt";
constexpr char kSignUp[] = "SignUpInfo";
constexpr char kMatchInfo[] = "MatchInfo";
constexpr char kTextList[] = "std::vector<std::string>";
constexpr char kFightInfo[] = "FightInfo_Competitive";
constexpr char kDropItem[] = "DropItem_competitve";
constexpr char kDropItemList[] = "std::vector<DropItem_competitve>";
constexpr char kIntList[] = "std::vector<int>";
constexpr char kIntMap[] = "std::map<int,int>";
constexpr char kListBase[] = "ListDataBase";
constexpr char kRankInfo[] = "CPlayerRankInfo";
constexpr char kConstRankInfo[] = "const CPlayerRankInfo";
constexpr char kRankList[] = "std::vector<CPlayerRankInfo>";
constexpr char kManager[] = "PlayerInfoManager";

// Records the program owns and keeps using: the data manager's challenge record, the rank
// manager's entries and its empty entry.
bool ownedByProgram(const LMChallengeData* record) {
  // Compares addresses, not contents. A script's own record with the same values as the program's
  // is therefore still its own to delete. The manager is asked at the time of the delete, so the
  // answer follows whichever record it holds then.
  return record == LMDataManager::GetInstancePtr()->getChallengeData();
}
// Rank entries lie by value inside the manager's vector, so ownership is a question of address
// range. With three entries, the addresses data() to data() + 2 count as the program's, while
// data() + 3 is already outside.
bool ownedByProgram(const CPlayerRankInfo* record) {
  PlayerInfoManager* manager = PlayerInfoManager::GetInstancePtr();
  // Bound as a reference on purpose: a copied vector would have its elements at other addresses,
  // and the range test below would then match nothing.
  const std::vector<CPlayerRankInfo>& list = manager->m_vecAllRankPlayerInfo;
  if (!list.empty() && record >= list.data() && record < list.data() + list.size()) return true;
  // Looking up account number 0 is the way to reach the empty entry, which lies outside the vector
  // and so escapes the range test. This rests on no list entry carrying the number 0.
  return record == &manager->GetPlayerRankInfoByUin(0);
}

// delete refuses them, as freeing them would leave the program reading freed memory.
template <class V>
const char* programRefusal(const V* record) {
  // Null lets the delete go on; a text stops it and becomes the error. The overload of
  // ownedByProgram is picked by V, so a further record type with a guarded delete needs its own
  // overload.
  return ownedByProgram(record) ? "error in function 'delete': the program's own record is not the script's." : nullptr;
}

// --- LMChallengeData

int challengeReset(lua_State* L) {
  // The pattern of the methods below: Check gathers the argument tests, then methodSelf gets the
  // first stack index past the last argument (here 3, after self and one flag) and the name for
  // the error text. A null result means there is no object to call, and the wrapper gives nothing
  // back.
  Check c(L);
  c.self(kChallenge).optBoolean(2);
  auto* self = methodSelf<LMChallengeData>(L, c, 3, "Reset");
  // A left-out flag counts as true, so Reset() and Reset(true) from a script do the same; a caller
  // who wants the other behaviour has to pass false.
  if (self) self->Reset(toBool(L, 2, true));
  return 0;
}

int challengeSetQueryInterval(lua_State* L) {
  Check c(L);
  c.self(kChallenge).number(2);
  auto* self = methodSelf<LMChallengeData>(L, c, 3, "setQueryMatchInfoInterval");
  if (self) self->setQueryMatchInfoInterval(toInt(L, 2));
  return 0;
}

// Each array is both the member's name in scripts and a template argument of its accessors, so it
// needs static storage and a name of its own. The class prefix keeps equal member names of
// different classes apart.
constexpr char kChallenge_m_matchIntro[] = "m_matchIntro";
constexpr char kChallenge_m_signUpInfo[] = "m_signUpInfo";
constexpr char kChallenge_m_matchInfo[] = "m_matchInfo";
constexpr char kChallenge_m_nItemCount[] = "m_nItemCount";
constexpr char kChallenge_m_strRewardDesc[] = "m_strRewardDesc";
constexpr char kChallenge_m_iPreMatchScore[] = "m_iPreMatchScore";
constexpr char kChallenge_m_iFinalScore[] = "m_iFinalScore";
constexpr char kChallenge_m_iStartPoint[] = "m_iStartPoint";
constexpr char kChallenge_m_bIsEntering[] = "m_bIsEntering";
constexpr char kChallenge_m_bInWinList[] = "m_bInWinList";
constexpr char kChallenge_m_strMatchName[] = "m_strMatchName";
constexpr char kChallenge_m_iQueryMatchSessionInterval[] = "m_iQueryMatchSessionInterval";

void openChallenge(lua_State* L) {
  using R = LMChallengeData;
  // Opens the class table that the registrations below fill. The deleter carries the ownership
  // test as a template argument, so the test is fixed when the class is bound.
  beginRecordClass<R, kChallenge>(L, deleteRecord<R, kChallenge, programRefusal<R>>);
  tolua_function(L, "Reset", challengeReset);
  tolua_function(L, "setQueryMatchInfoInterval", challengeSetQueryInterval);
  LM_REFERENCE(R, kChallenge, MatchIntroductionExt, m_matchIntro, kChallenge_m_matchIntro, kMatchIntro);
  LM_REFERENCE(R, kChallenge, SignUpInfo, m_signUpInfo, kChallenge_m_signUpInfo, kSignUp);
  LM_REFERENCE(R, kChallenge, MatchInfo, m_matchInfo, kChallenge_m_matchInfo, kMatchInfo);
  LM_NUMBER(R, kChallenge, int, m_nItemCount, kChallenge_m_nItemCount);
  // A type containing a comma, such as a map, could not be passed to this macro directly, since
  // the preprocessor would split it into two arguments; it would need an alias first.
  LM_REFERENCE(R, kChallenge, std::vector<std::string>, m_strRewardDesc, kChallenge_m_strRewardDesc, kTextList);
  LM_NUMBER(R, kChallenge, int, m_iPreMatchScore, kChallenge_m_iPreMatchScore);
  LM_NUMBER(R, kChallenge, int, m_iFinalScore, kChallenge_m_iFinalScore);
  LM_NUMBER(R, kChallenge, int, m_iStartPoint, kChallenge_m_iStartPoint);
  LM_BOOL(R, kChallenge, m_bIsEntering, kChallenge_m_bIsEntering);
  LM_BOOL(R, kChallenge, m_bInWinList, kChallenge_m_bInWinList);
  LM_TEXT(R, kChallenge, m_strMatchName, kChallenge_m_strMatchName);
  LM_NUMBER(R, kChallenge, int, m_iQueryMatchSessionInterval, kChallenge_m_iQueryMatchSessionInterval);
  // Closes the class table opened by beginRecordClass. Without this the next class would be
  // registered inside this one and not among the globals.
  tolua_endmodule(L);
}

// --- FightInfo_Competitive, DropItem_competitve

#define LM_DR_FIGHT_FIELDS(X)               \
  X(int32_t, iStartTime)                    \
  X(int32_t, iSceneID)                      \
  X(int32_t, iCurHeart)                     \
  X(int32_t, iReliveCount)                  \
  X(int32_t, iMaxReliveCount)               \
  X(int32_t, iFinishGameCount)              \
  X(int32_t, iCurScore)                     \
  X(int32_t, iMaxWeekScore)                 \
  X(int32_t, iCurContinueWin)               \
  X(int32_t, iMaxContinueWin)               \
  X(int32_t, iSprintCount)                  \
  X(int32_t, iAntiSprintCount)              \
  X(int32_t, iWinBeanCount)                 \
  X(int32_t, iMaxMultiple)                  \
  X(int32_t, iRankState)                    \
  X(int32_t, iRescueCount)                  \
  X(int32_t, iMaxRescueCount)               \
  X(int32_t, iMaxHeartCout)                 \
  X(int16_t, nPlayerLvl)                    \
  X(int32_t, iPlayerLvlPlus)                \
  X(int32_t, iAvatarID)                     \
  X(int16_t, nAvatarLvl)                    \
  X(int32_t, iAvatarLvlPlus)                \
  X(int32_t, iPetID)                        \
  X(int16_t, nPetLvl)                       \
  X(int32_t, iPetLvlPlus)                   \
  X(int32_t, iHistoryMaxFightScore)         \
  X(int32_t, iHistoryMaxFightScorePlus)     \
  X(int16_t, nHistoryMaxContinueWinCnt)     \
  X(int16_t, nHistoryMaxContinueWinCntPlus) \
  X(int32_t, iMaxLastWeekFightScore)        \
  X(int32_t, iGoldPrizeNum)                 \
  X(int32_t, iSilverPrizeNum)               \
  X(int32_t, iCopperPrizeNum)               \
  X(int32_t, iFightScoreBeforeLvlPlus)      \
  X(int32_t, iTotalReliveCnt)               \
  X(int32_t, iTotalRescueCnt)               \
  X(int32_t, iRoundEndLeftTime)

// First of two passes over the list: it makes the name arrays. X(int16_t, nPetLvl) becomes
// kFight_nPetLvl holding "nPetLvl"; the type F plays no part here. The pass stands at namespace
// scope because the accessors need the arrays as template arguments. A further numeric member
// takes one more line in the list and nothing else.
#define LM_DR_FIGHT_NAME(F, M) constexpr char kFight_##M[] = #M;
LM_DR_FIGHT_FIELDS(LM_DR_FIGHT_NAME)
constexpr char kFight_bInStyle[] = "bInStyle";

void openFightInfo(lua_State* L) {
  using R = FightInfo_Competitive;
  // Reached inside the ranked data only: no constructor and no collector.
  tolua_cclass(L, kFightInfo, kFightInfo, "", nullptr);
  tolua_beginmodule(L, kFightInfo);
  // Bound by hand because the list's second pass makes number accessors for its entries, while
  // scripts are to see this member as a boolean.
  LM_BOOL(R, kFightInfo, bInStyle, kFight_bInStyle);
// Second pass: the same entry X(int16_t, nPetLvl) now becomes LM_NUMBER(R, kFightInfo, int16_t,
// nPetLvl, kFight_nPetLvl), registered in the order of the list.
#define LM_DR_FIGHT_BIND(F, M) LM_NUMBER(R, kFightInfo, F, M, kFight_##M);
  LM_DR_FIGHT_FIELDS(LM_DR_FIGHT_BIND)
#undef LM_DR_FIGHT_BIND
  tolua_endmodule(L);
}

constexpr char kDrop_nItemID[] = "nItemID";
constexpr char kDrop_nItemCount[] = "nItemCount";

void openDropItem(lua_State* L) {
  using R = DropItem_competitve;
  // No deleter is passed, unlike for the challenge record and the rank entry, so this type needs
  // no ownership test.
  beginRecordClass<R, kDropItem>(L);
  LM_NUMBER(R, kDropItem, int32_t, nItemID, kDrop_nItemID);
  LM_NUMBER(R, kDropItem, int32_t, nItemCount, kDrop_nItemCount);
  tolua_endmodule(L);
}

// --- CPlayerRankInfo

constexpr char kRank_dwUin[] = "dwUin";
constexpr char kRank_nPlayerLvl[] = "nPlayerLvl";
constexpr char kRank_nSuperLvl[] = "nSuperLvl";
constexpr char kRank_iAvatarID[] = "iAvatarID";
constexpr char kRank_nAvatarLvl[] = "nAvatarLvl";
constexpr char kRank_iPetID[] = "iPetID";
constexpr char kRank_nIndex[] = "nIndex";
constexpr char kRank_dwCompetitionScore[] = "dwCompetitionScore";
constexpr char kRank_bSentHeart[] = "bSentHeart";
constexpr char kRank_nPingoVip[] = "nPingoVip";
constexpr char kRank_chGameVip[] = "chGameVip";
constexpr char kRank_chGameYearVip[] = "chGameYearVip";
constexpr char kRank_chGameSuperVip[] = "chGameSuperVip";
constexpr char kRank_chGameVipLvl[] = "chGameVipLvl";
constexpr char kRank_strFaceUrl[] = "strFaceUrl";
constexpr char kRank_strNickName[] = "strNickName";
constexpr char kRank_strOpenid[] = "strOpenid";

// The look-up by rank gives a constant entry: its members are read on either kind, and written
// only on an entry that is not constant.
#define LM_DR_RANK_NUMBER(F, M, NAME)                                                               \
  tolua_variable(L, NAME, getNumber<CPlayerRankInfo, kConstRankInfo, F, &CPlayerRankInfo::M, NAME>, \
                 setNumber<CPlayerRankInfo, kRankInfo, F, &CPlayerRankInfo::M, NAME>)
// The getter asks for the constant type and the setter for the plain one. tolua treats "const X"
// as a base of X, so an entry from GetPlayerRankInfoByUin passes both tests, while one from
// GetPlayerRankInfoByIndex passes the getter's and fails the setter's.
#define LM_DR_RANK_FLAG(M, NAME)                                                               \
  tolua_variable(L, NAME, getFlag<CPlayerRankInfo, kConstRankInfo, &CPlayerRankInfo::M, NAME>, \
                 setFlag<CPlayerRankInfo, kRankInfo, &CPlayerRankInfo::M, NAME>)
#define LM_DR_RANK_TEXT(M, NAME)                                                               \
  tolua_variable(L, NAME, getText<CPlayerRankInfo, kConstRankInfo, &CPlayerRankInfo::M, NAME>, \
                 setText<CPlayerRankInfo, kRankInfo, &CPlayerRankInfo::M, NAME>)

void openRankInfo(lua_State* L) {
  using R = CPlayerRankInfo;
  // The last argument names the script-side base class, so a rank entry is also accepted where a
  // ListDataBase is asked for. That name has to be registered before this call, which the loop in
  // OpenDataRankedBindings sees to.
  beginRecordClass<R, kRankInfo>(L, deleteRecord<R, kRankInfo, programRefusal<R>>, kListBase);
  // Unsigned, so that an account number above 2147483647 does not turn negative in scripts:
  // 3000000000 reads back as 3000000000.
  LM_DR_RANK_NUMBER(uint32_t, dwUin, kRank_dwUin);
  LM_DR_RANK_NUMBER(int16_t, nPlayerLvl, kRank_nPlayerLvl);
  LM_DR_RANK_NUMBER(int16_t, nSuperLvl, kRank_nSuperLvl);
  LM_DR_RANK_NUMBER(int32_t, iAvatarID, kRank_iAvatarID);
  LM_DR_RANK_NUMBER(int16_t, nAvatarLvl, kRank_nAvatarLvl);
  LM_DR_RANK_NUMBER(int32_t, iPetID, kRank_iPetID);
  LM_DR_RANK_NUMBER(int32_t, nIndex, kRank_nIndex);
  LM_DR_RANK_NUMBER(uint32_t, dwCompetitionScore, kRank_dwCompetitionScore);
  LM_DR_RANK_FLAG(bSentHeart, kRank_bSentHeart);
  LM_DR_RANK_NUMBER(int32_t, nPingoVip, kRank_nPingoVip);
  // The one-byte members are bound as numbers, so scripts see a value from -128 to 127 and not a
  // character.
  LM_DR_RANK_NUMBER(int8_t, chGameVip, kRank_chGameVip);
  LM_DR_RANK_NUMBER(int8_t, chGameYearVip, kRank_chGameYearVip);
  LM_DR_RANK_NUMBER(int8_t, chGameSuperVip, kRank_chGameSuperVip);
  LM_DR_RANK_NUMBER(int8_t, chGameVipLvl, kRank_chGameVipLvl);
  LM_DR_RANK_TEXT(strFaceUrl, kRank_strFaceUrl);
  LM_DR_RANK_TEXT(strNickName, kRank_strNickName);
  LM_DR_RANK_TEXT(strOpenid, kRank_strOpenid);
  tolua_endmodule(L);
}

#undef LM_DR_RANK_NUMBER
#undef LM_DR_RANK_FLAG
#undef LM_DR_RANK_TEXT

// --- PlayerInfoManager

using M = PlayerInfoManager;

// Called on the class and not on an object, so slot 1 must hold the class table. There is no self
// to fetch, hence the checks are closed here with end(2) and reported through fail, without
// methodSelf.
int managerGetInstancePtr(lua_State* L) {
  Check c(L);
  if (!c.table(kManager).end(2).ok()) return c.fail("GetInstancePtr");
  // Pushed without being registered for collection, so a script dropping its last reference does
  // not free the manager.
  tolua_pushusertype(L, M::GetInstancePtr(), kManager);
  return 1;
}

int managerGetByIndex(lua_State* L) {
  Check c(L);
  c.self(kManager).number(2);
  M* self = methodSelf<M>(L, c, 3, "GetPlayerRankInfoByIndex");
  if (!self) return 0;
  // The entry goes out by address, not as a copy, and under the constant type, which is what makes
  // its members read-only to scripts. The address holds as long as the vector does not reallocate
  // or drop the entry.
  pushInside(L, &self->GetPlayerRankInfoByIndex(toInt(L, 2)), kConstRankInfo);
  return 1;
}

int managerGetByUin(lua_State* L) {
  Check c(L);
  c.self(kManager).number(2);
  M* self = methodSelf<M>(L, c, 3, "GetPlayerRankInfoByUin");
  if (!self) return 0;
  // Pushed under the plain type, so a script's assignment to a member changes the manager's own
  // entry. The account number is read as unsigned, like dwUin, here and in the other methods that
  // take one.
  pushInside(L, &self->GetPlayerRankInfoByUin(toUnsigned(L, 2)), kRankInfo);
  return 1;
}

int managerSave(lua_State* L) {
  Check c(L);
  // Asks for the plain type: an entry obtained by index is constant and does not pass.
  c.self(kManager).value(2, kRankInfo);
  M* self = methodSelf<M>(L, c, 3, "SavePlayerRankInfoFromSever");
  if (!self) return 0;
  // The method takes a reference, so a null pointer must not be dereferenced; in that case nothing
  // is saved and the script gets no error from here.
  if (const auto* entry = toUser<CPlayerRankInfo>(L, 2)) self->SavePlayerRankInfoFromSever(*entry);
  return 0;
}

int managerGetIndexByUin(lua_State* L) {
  Check c(L);
  c.self(kManager).number(2);
  M* self = methodSelf<M>(L, c, 3, "GetIndexByUin");
  if (!self) return 0;
  tolua_pushnumber(L, self->GetIndexByUin(toUnsigned(L, 2)));
  return 1;
}

int managerUpdateScore(lua_State* L) {
  Check c(L);
  c.self(kManager).number(2).number(3);
  M* self = methodSelf<M>(L, c, 4, "UpdateCompetitionScore");
  if (!self) return 0;
  tolua_pushnumber(L, self->UpdateCompetitionScore(toUnsigned(L, 2), toUnsigned(L, 3)));
  return 1;
}

// A method without arguments and without result.
template <void (M::*Method)(), const char* Name>
int managerAction(lua_State* L) {
  // tolua_function takes a bare function pointer with no room for extra data. Making the method
  // and its name template parameters gives each bound method a function of its own from this one
  // body.
  Check c(L);
  c.self(kManager);
  if (M* self = methodSelf<M>(L, c, 2, Name)) (self->*Method)();
  return 0;
}

// A method without arguments giving a number.
template <int32_t (M::*Method)() const, const char* Name>
int managerNumber(lua_State* L) {
  // The method's signature has to match the template parameter exactly, const and int32_t
  // included. A getter of another type needs its own wrapper, as getIsSurpass has.
  Check c(L);
  c.self(kManager);
  M* self = methodSelf<M>(L, c, 2, Name);
  if (!self) return 0;
  tolua_pushnumber(L, (self->*Method)());
  return 1;
}

// A method taking one integer.
template <void (M::*Method)(int32_t), const char* Name>
int managerSetNumber(lua_State* L) {
  Check c(L);
  c.self(kManager).number(2);
  if (M* self = methodSelf<M>(L, c, 3, Name)) (self->*Method)(toInt(L, 2));
  return 0;
}

// The avatar updates: account number, avatar id, and the level's low 16 bits.
template <void (M::*Method)(uint32_t, int32_t, int16_t), const char* Name>
int managerAvatar(lua_State* L) {
  Check c(L);
  c.self(kManager).number(2).number(3).number(4);
  // The level wraps when it does not fit: 70000 arrives as 4464 and 40000 as -25536. The account
  // number and avatar id keep their 32 bits.
  if (M* self = methodSelf<M>(L, c, 5, Name))
    (self->*Method)(toUnsigned(L, 2), toInt(L, 3), static_cast<int16_t>(toInt(L, 4)));
  return 0;
}

int managerSetIsSurpass(lua_State* L) {
  tolua_Error err{};
  // Written with tolua's own tests because the flag is required here: the 0 refuses a left-out
  // argument, where optBoolean would let it pass. The tests stop at the first failure, so err
  // describes that one.
  if (!tolua_isusertype(L, 1, kManager, 0, &err) || !tolua_isboolean(L, 2, 0, &err) || !tolua_isnoobj(L, 3, &err)) {
    // The "#f" prefix makes tolua_error add the argument's position and the expected and actual
    // types from err to the message.
    tolua_error(L, "#ferror in function 'setIsSurpass'.", &err);
    return 0;
  }
  auto* self = toUser<M>(L, 1);
  // tolua's type test lets nil through as an object, so the pointer needs this test of its own
  // before the call.
  if (!self) return invalidSelf(L, "setIsSurpass");
  self->setIsSurpass(toBool(L, 2));
  return 0;
}

int managerGetIsSurpass(lua_State* L) {
  Check c(L);
  c.self(kManager);
  M* self = methodSelf<M>(L, c, 2, "getIsSurpass");
  if (!self) return 0;
  // Pushed as a boolean and not as a number, because in Lua the number 0 counts as true and a
  // script's plain "if" would then take the branch every time.
  tolua_pushboolean(L, self->getIsSurpass() ? 1 : 0);
  return 1;
}

// Methods bound through the shared templates need their name twice, for the registration and for
// the error text; one constant keeps both the same. Methods with a wrapper of their own use
// literals.
constexpr char kUpdateIndex[] = "UpdateIndex";
constexpr char kReset[] = "resetRankPlayerInfo";
constexpr char kSize[] = "GetAllRankPlayerInfoSize";
constexpr char kGetSelected[] = "GetCurrentSelectedIndex";
constexpr char kSetSelected[] = "SetCurrentSelectedIndex";
constexpr char kGetSource[] = "GetCurrentSelectSource";
constexpr char kSetSource[] = "SetCurrentSelectSource";
constexpr char kAvatarInfo[] = "updateRankPlayerAvatarInfo";
constexpr char kAvatarLvl[] = "updateRankPlayerAvatarLvl";
constexpr char kManager_m_vecAllRankPlayerInfo[] = "m_vecAllRankPlayerInfo";
constexpr char kManager_m_bNeedReqCompetitiveRankData[] = "m_bNeedReqCompetitiveRankData";
constexpr char kManager_m_nAllFriendCount[] = "m_nAllFriendCount";
constexpr char kManager_m_lastRspUin[] = "m_lastRspUin";

void openManager(lua_State* L) {
  // The program's single instance: scripts neither make nor free it.
  tolua_cclass(L, kManager, kManager, "", nullptr);
  tolua_beginmodule(L, kManager);
  tolua_function(L, "GetInstancePtr", managerGetInstancePtr);
  tolua_function(L, "GetPlayerRankInfoByIndex", managerGetByIndex);
  tolua_function(L, "GetPlayerRankInfoByUin", managerGetByUin);
  tolua_function(L, "SavePlayerRankInfoFromSever", managerSave);
  tolua_function(L, "GetIndexByUin", managerGetIndexByUin);
  tolua_function(L, "UpdateCompetitionScore", managerUpdateScore);
  tolua_function(L, kUpdateIndex, managerAction<&M::UpdateIndex, kUpdateIndex>);
  tolua_function(L, kGetSelected, managerNumber<&M::GetCurrentSelectedIndex, kGetSelected>);
  tolua_function(L, kSetSelected, managerSetNumber<&M::SetCurrentSelectedIndex, kSetSelected>);
  tolua_function(L, kGetSource, managerNumber<&M::GetCurrentSelectSource, kGetSource>);
  tolua_function(L, kSetSource, managerSetNumber<&M::SetCurrentSelectSource, kSetSource>);
  // This is the same vector that ownedByProgram searches. The search runs at each delete, so after
  // an assignment it goes by the list's new contents.
  LM_REFERENCE(M, kManager, std::vector<CPlayerRankInfo>, m_vecAllRankPlayerInfo, kManager_m_vecAllRankPlayerInfo,
               kRankList);
  tolua_function(L, kReset, managerAction<&M::resetRankPlayerInfo, kReset>);
  tolua_function(L, kSize, managerNumber<&M::GetAllRankPlayerInfoSize, kSize>);
  tolua_function(L, kAvatarInfo, managerAvatar<&M::updateRankPlayerAvatarInfo, kAvatarInfo>);
  tolua_function(L, kAvatarLvl, managerAvatar<&M::updateRankPlayerAvatarLvl, kAvatarLvl>);
  tolua_function(L, "setIsSurpass", managerSetIsSurpass);
  tolua_function(L, "getIsSurpass", managerGetIsSurpass);
  LM_BOOL(M, kManager, m_bNeedReqCompetitiveRankData, kManager_m_bNeedReqCompetitiveRankData);
  LM_NUMBER(M, kManager, int32_t, m_nAllFriendCount, kManager_m_nAllFriendCount);
  LM_NUMBER(M, kManager, uint32_t, m_lastRspUin, kManager_m_lastRspUin);
  tolua_endmodule(L);
}

#undef LM_DR_FIGHT_NAME
#undef LM_DR_FIGHT_FIELDS

}  // namespace dataranked
}  // namespace

int OpenDataRankedBindings(lua_State* L) {
  using namespace dataranked;
  tolua_open(L);
  // All names are registered before any class is opened, because tolua_cclass links a class to
  // metatables that must already exist. The constant rank type is absent from the list since
  // tolua_usertype makes the "const" twin of each name by itself.
  for (const char* type : {kChallenge, kMatchIntro, kSignUp, kMatchInfo, kTextList, kFightInfo, kDropItem,
                           kDropItemList, kIntList, kIntMap, kListBase, kRankInfo, kRankList, kManager})
    tolua_usertype(L, type);
  // A null name stands for the global table, so the classes opened below become globals; the
  // closing tolua_endmodule takes that table off the stack again.
  tolua_module(L, nullptr, 0);
  tolua_beginmodule(L, nullptr);
  openChallenge(L);
  openFightInfo(L);
  openDropItem(L);
  openRankInfo(L);
  openManager(L);
  tolua_endmodule(L);
  return 1;
}

}  // namespace lmbindings
