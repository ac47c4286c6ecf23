// The data package's match records and the match store. Records are made by scripts with new
// (the script's, never freed by the bindings: there is no delete), new_local or a call of the
// class (collected); the request records and the prize levels of a detail are only reached,
// never made. Lists are registered types without members: scripts hold them and hand them back
// to the store's setters. Texts of the records are the store's text type (references), except
// the offline ticket's registered data, which are Lua strings, and the activation record's
// character arrays. Look-ups give references into the store; a miss gives the store's empty
// record of that type (nil for the reminder times).
#include "bindings/DataMatchBindings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/MatchRecords.h"
#include "bindings/BindingRecords.h"
#include "bindings/BindingSupport.h"

namespace lmbindings {

namespace {

// Apart from the other binding sources' helpers, with which a unity build compiles this file.
namespace matchdata {

// These names are what the type checks compare and what registration stores, so the same constant
// serves both sides. They are named arrays rather than literals because they are passed as
// template arguments, which a string literal cannot be.
constexpr char kMatchInfo[] = "TMatchInfo";
constexpr char kTicketInfo[] = "TTicketInfo";
constexpr char kBonusInfo[] = "TBonusInfo";
constexpr char kBonusGroup[] = "TBonusGroup";
constexpr char kBonusGroupNew[] = "TBonusGroupNew";
constexpr char kGameInfo[] = "TGameInfo";
constexpr char kTicketNotice[] = "TTicketNotice";
constexpr char kSeriesInfo[] = "TSeriesInfo";
constexpr char kSeriesDetail[] = "TSeriesDetail";
constexpr char kPlayerRank[] = "TPlayerRankInfo";
constexpr char kSeriesRank[] = "TSeriesPlayerRankInfo";
constexpr char kSvrInfo[] = "TSvrInfo";
constexpr char kStartGame[] = "TStartGameInfo";
constexpr char kAlertTime[] = "TAlertTimeInfo";
constexpr char kTicketStr[] = "TTicketStrInfo";
constexpr char kOfflineTicket[] = "TOfflineTicketInfo";
constexpr char kReqGameRank[] = "TReqGameRank";
constexpr char kReqJoinGame[] = "TReqJoinGame";
constexpr char kReqActiveTicket[] = "TReqActiveTicket";
constexpr char kManager[] = "LMMatchDataManager";

// The lists, named as the records declare them.
constexpr char kMatchList[] = "std::vector<TMatchInfo>";
constexpr char kSeriesList[] = "std::vector<TSeriesInfo>";
constexpr char kTicketList[] = "std::vector<TTicketInfo>";
constexpr char kBonusList[] = "std::vector<TBonusInfo>";
constexpr char kBonusGroupList[] = "std::vector<TBonusGroup>";
constexpr char kBonusGroupNewList[] = "std::vector<TBonusGroupNew>";
constexpr char kRankList[] = "std::vector<TPlayerRankInfo>";
// A type is identified by this exact text, not by the C++ type behind it. Spelling the element as
// int here would name a different type for the scripts, even though the vector is the same in C++.
constexpr char kTimeList[] = "std::vector<int32_t>";
// The element is spelled LMString in the name, while TextList below is a vector of std::string.
// Everything that pushes or checks a text list has to use this constant, or the two spellings
// would count as two types.
constexpr char kTextList[] = "std::vector<LMString>";
constexpr char kAlertTimeList[] = "std::vector<TAlertTimeInfo>";
constexpr char kTicketStrList[] = "std::vector<TTicketStrInfo>";
constexpr char kNoticeList[] = "std::vector<TTicketNotice>";
constexpr char kUint64[] = "uint64_t";

using MatchList = std::vector<TMatchInfo>;
using SeriesList = std::vector<TSeriesInfo>;
using TicketList = std::vector<TTicketInfo>;
using BonusList = std::vector<TBonusInfo>;
using BonusGroupList = std::vector<TBonusGroup>;
using BonusGroupNewList = std::vector<TBonusGroupNew>;
using RankList = std::vector<TPlayerRankInfo>;
using TimeList = std::vector<int32_t>;
using TextList = std::vector<std::string>;
using AlertTimeList = std::vector<TAlertTimeInfo>;
using TicketStrList = std::vector<TTicketStrInfo>;
using NoticeList = std::vector<TTicketNotice>;

// Tells at compile time whether a record has a reset() that can be called without arguments. This
// general form is the answer when the test in the specialization below does not compile.
template <class V, typename = void>
struct HasReset : std::false_type {};
// Chosen when calling reset() on an lvalue of V is valid, since the second parameter then becomes
// void and matches the default above. If the call is not valid, substitution fails quietly and the
// general form stands.
template <class V>
struct HasReset<V, std::void_t<decltype(std::declval<V&>().reset())>> : std::true_type {};

// reset: the record's own, or back to a new record's values for the request records.
template <class V, const char* Type>
int resetRecord(lua_State* L) {
  // A script calls this as record:reset(), so the record is argument 1 and end(2) demands that
  // nothing follows it.
  Check c(L);
  if (!c.self(Type).end(2).ok()) return c.fail("reset");
  auto* self = toUser<V>(L, 1);
  // Both branches below write through self, so a null pointer has to leave here even after the
  // type check has passed.
  if (!self) return invalidSelf(L, "reset");
  // The branch not taken is discarded before it is instantiated, so a record without reset() still
  // compiles; a plain if would need both branches to be valid. The fallback requires V to be
  // default-constructible and assignable, and it replaces the contents in place, so references
  // scripts hold to the record itself still point at it.
  if constexpr (HasReset<V>::value) {
    self->reset();
  } else {
    *self = V();
  }
  return 0;
}

// The field names, for the accessors' messages.
#define LM_MATCH_FIELD(N) constexpr char kField_##N[] = #N;
// Each line makes an array such as kField_nMatchId holding "nMatchId", and the accessor macros
// below paste the member's name onto kField_ to find it. A newly bound member therefore needs a
// line here first. A name shared by several records, such as nSeriesId, is listed once, because a
// second line would define the same constant again.
LM_MATCH_FIELD(nMatchId)
LM_MATCH_FIELD(strTitle)
LM_MATCH_FIELD(strNotice)
LM_MATCH_FIELD(nMatchType)
LM_MATCH_FIELD(nOnlineNum)
LM_MATCH_FIELD(nTicketType)
LM_MATCH_FIELD(nItemId)
LM_MATCH_FIELD(nNum)
LM_MATCH_FIELD(nBonusType)
LM_MATCH_FIELD(vecBonusInfo)
LM_MATCH_FIELD(nBonusLvlMin)
LM_MATCH_FIELD(nBonusLvlMax)
LM_MATCH_FIELD(vecBonusInfoNew)
LM_MATCH_FIELD(nIsAlreadyJoin)
LM_MATCH_FIELD(nGameInfoId)
LM_MATCH_FIELD(nSeriesId)
LM_MATCH_FIELD(nStartTime)
LM_MATCH_FIELD(nEndTime)
LM_MATCH_FIELD(nPlayerNum)
LM_MATCH_FIELD(nStatus)
LM_MATCH_FIELD(nType)
LM_MATCH_FIELD(nId)
LM_MATCH_FIELD(nLeftNum)
LM_MATCH_FIELD(strSeriesDesc)
LM_MATCH_FIELD(nStartShowTime)
LM_MATCH_FIELD(nEndShowTime)
LM_MATCH_FIELD(nIsHot)
LM_MATCH_FIELD(nHasRank)
LM_MATCH_FIELD(nInterval)
LM_MATCH_FIELD(nMinPlayer)
LM_MATCH_FIELD(nMaxPlayer)
LM_MATCH_FIELD(nServerTimeStamp)
LM_MATCH_FIELD(nStartCountdownTime)
LM_MATCH_FIELD(nJoinCountdownTime)
LM_MATCH_FIELD(nIconId)
LM_MATCH_FIELD(nTimeType)
LM_MATCH_FIELD(nChallengePlayerNum)
LM_MATCH_FIELD(nSceneId)
LM_MATCH_FIELD(vecTicketInfo)
LM_MATCH_FIELD(vecBonusGroup)
LM_MATCH_FIELD(tCurGame)
LM_MATCH_FIELD(nMatchID)
LM_MATCH_FIELD(strDesc)
LM_MATCH_FIELD(strRule)
LM_MATCH_FIELD(strBonusDesc)
LM_MATCH_FIELD(vecBonusGroupNew)
LM_MATCH_FIELD(nRank)
LM_MATCH_FIELD(strNick)
LM_MATCH_FIELD(nScore)
LM_MATCH_FIELD(nGameId)
LM_MATCH_FIELD(vecPlayerRankInfo)
LM_MATCH_FIELD(nServerId)
LM_MATCH_FIELD(nRoomId)
LM_MATCH_FIELD(tSvrInfo)
LM_MATCH_FIELD(strTicketKey)
LM_MATCH_FIELD(nSeries_id)
LM_MATCH_FIELD(vecAlertTime)
LM_MATCH_FIELD(vecTicketStrInfo)
LM_MATCH_FIELD(iGetTicketTime)
LM_MATCH_FIELD(iMatchID)
LM_MATCH_FIELD(iTicketNum)
LM_MATCH_FIELD(iTicketIndex)
LM_MATCH_FIELD(strName)
LM_MATCH_FIELD(strIDCard)
LM_MATCH_FIELD(strPhone)
LM_MATCH_FIELD(strEmail)
LM_MATCH_FIELD(strAddress)
LM_MATCH_FIELD(nStart)
LM_MATCH_FIELD(nCount)
LM_MATCH_FIELD(nCheckTime)
LM_MATCH_FIELD(nNameLen)
LM_MATCH_FIELD(szName)
LM_MATCH_FIELD(nIdentLen)
LM_MATCH_FIELD(szIdent)
LM_MATCH_FIELD(nPhoneLen)
LM_MATCH_FIELD(szPhone)
LM_MATCH_FIELD(nMailLen)
LM_MATCH_FIELD(szMail)
LM_MATCH_FIELD(nAddressLen)
LM_MATCH_FIELD(szAddress)
LM_MATCH_FIELD(nReservedLen)
LM_MATCH_FIELD(szReserved)
LM_MATCH_FIELD(m_vecNoRVQMatchInfo)
LM_MATCH_FIELD(m_nMatchRulePanelAuto)
LM_MATCH_FIELD(m_bCanShowMatchRemind)
#undef LM_MATCH_FIELD

#define LM_MATCH_NUMBER(R, T, F, M) LM_NUMBER(R, T, F, M, kField_##M)
#define LM_MATCH_INT(R, T, M) LM_MATCH_NUMBER(R, T, int32_t, M)
#define LM_MATCH_SHORT(R, T, M) LM_MATCH_NUMBER(R, T, int16_t, M)
#define LM_MATCH_BOOL(R, T, M) LM_BOOL(R, T, M, kField_##M)
#define LM_MATCH_STRING(R, T, M) LM_TEXT(R, T, M, kField_##M)
#define LM_MATCH_REFERENCE(R, T, F, M, VALUE) LM_REFERENCE(R, T, F, M, kField_##M, VALUE)
#define LM_MATCH_TEXT(R, T, M) LM_MATCH_REFERENCE(R, T, std::string, M, kText)
#define LM_MATCH_CHARS(R, T, N, M) \
  tolua_variable(L, #M, getChars<R, T, N, &R::M, kField_##M>, setChars<R, T, N, &R::M, kField_##M>)
#define LM_MATCH_RESET(R, T) tolua_function(L, "reset", resetRecord<R, T>)

// --- Matches, tickets, prizes and games

void openMatchRecords(lua_State* L) {
  {
    using R = TMatchInfo;
    // Every block opens a class table and must close it with tolua_endmodule; otherwise the next
    // class would be registered inside this one. The braces let each block reuse the alias R for
    // its own record.
    beginRecordClass<R, kMatchInfo>(L);
    LM_MATCH_INT(R, kMatchInfo, nMatchId);
    LM_MATCH_TEXT(R, kMatchInfo, strTitle);
    LM_MATCH_TEXT(R, kMatchInfo, strNotice);
    LM_MATCH_INT(R, kMatchInfo, nMatchType);
    LM_MATCH_INT(R, kMatchInfo, nOnlineNum);
    LM_MATCH_RESET(R, kMatchInfo);
    tolua_endmodule(L);
  }
  {
    using R = TTicketInfo;
    beginRecordClass<R, kTicketInfo>(L);
    LM_MATCH_INT(R, kTicketInfo, nTicketType);
    LM_MATCH_INT(R, kTicketInfo, nItemId);
    LM_MATCH_INT(R, kTicketInfo, nNum);
    LM_MATCH_RESET(R, kTicketInfo);
    tolua_endmodule(L);
  }
  {
    using R = TBonusInfo;
    beginRecordClass<R, kBonusInfo>(L);
    LM_MATCH_INT(R, kBonusInfo, nBonusType);
    LM_MATCH_INT(R, kBonusInfo, nItemId);
    LM_MATCH_INT(R, kBonusInfo, nNum);
    LM_MATCH_RESET(R, kBonusInfo);
    tolua_endmodule(L);
  }
  {
    using R = TBonusGroup;
    beginRecordClass<R, kBonusGroup>(L);
    // The element type and the registered name are given separately and nothing ties them together
    // at compile time. BonusList has to go with kBonusList, or scripts would get a list labelled
    // as another type.
    LM_MATCH_REFERENCE(R, kBonusGroup, BonusList, vecBonusInfo, kBonusList);
    LM_MATCH_RESET(R, kBonusGroup);
    tolua_endmodule(L);
  }
  {
    using R = TBonusGroupNew;
    // Opened without the record type as a template argument, since scripts are given no way to
    // construct a level. No reset is registered for it either.
    beginReachedClass(L, kBonusGroupNew);
    // The level bounds are bound as 16-bit numbers, which span -32768 to 32767, unlike the 32-bit
    // fields of the neighbouring records.
    LM_MATCH_SHORT(R, kBonusGroupNew, nBonusLvlMin);
    LM_MATCH_SHORT(R, kBonusGroupNew, nBonusLvlMax);
    LM_MATCH_REFERENCE(R, kBonusGroupNew, BonusList, vecBonusInfoNew, kBonusList);
    tolua_endmodule(L);
  }
  {
    using R = TGameInfo;
    beginRecordClass<R, kGameInfo>(L);
    LM_MATCH_INT(R, kGameInfo, nIsAlreadyJoin);
    LM_MATCH_INT(R, kGameInfo, nGameInfoId);
    LM_MATCH_INT(R, kGameInfo, nSeriesId);
    LM_MATCH_INT(R, kGameInfo, nStartTime);
    LM_MATCH_INT(R, kGameInfo, nEndTime);
    LM_MATCH_INT(R, kGameInfo, nPlayerNum);
    LM_MATCH_INT(R, kGameInfo, nStatus);
    LM_MATCH_RESET(R, kGameInfo);
    tolua_endmodule(L);
  }
  {
    using R = TTicketNotice;
    beginRecordClass<R, kTicketNotice>(L);
    LM_MATCH_INT(R, kTicketNotice, nType);
    LM_MATCH_INT(R, kTicketNotice, nId);
    LM_MATCH_INT(R, kTicketNotice, nNum);
    LM_MATCH_INT(R, kTicketNotice, nLeftNum);
    LM_MATCH_RESET(R, kTicketNotice);
    tolua_endmodule(L);
  }
}

// --- Series, details and rank lists

void openSeriesRecords(lua_State* L) {
  {
    using R = TSeriesInfo;
    beginRecordClass<R, kSeriesInfo>(L);
    LM_MATCH_INT(R, kSeriesInfo, nSeriesId);
    LM_MATCH_INT(R, kSeriesInfo, nMatchId);
    LM_MATCH_TEXT(R, kSeriesInfo, strTitle);
    LM_MATCH_TEXT(R, kSeriesInfo, strSeriesDesc);
    LM_MATCH_INT(R, kSeriesInfo, nStartShowTime);
    LM_MATCH_INT(R, kSeriesInfo, nEndShowTime);
    LM_MATCH_INT(R, kSeriesInfo, nStartTime);
    LM_MATCH_INT(R, kSeriesInfo, nEndTime);
    LM_MATCH_INT(R, kSeriesInfo, nIsHot);
    LM_MATCH_INT(R, kSeriesInfo, nHasRank);
    LM_MATCH_INT(R, kSeriesInfo, nInterval);
    LM_MATCH_INT(R, kSeriesInfo, nMinPlayer);
    LM_MATCH_INT(R, kSeriesInfo, nMaxPlayer);
    // Unsigned, unlike the other times of this record. A stamp of 2147483648 or more does not fit
    // int32_t and would come out negative there.
    LM_MATCH_NUMBER(R, kSeriesInfo, uint32_t, nServerTimeStamp);
    LM_MATCH_INT(R, kSeriesInfo, nStartCountdownTime);
    LM_MATCH_INT(R, kSeriesInfo, nJoinCountdownTime);
    LM_MATCH_INT(R, kSeriesInfo, nIconId);
    LM_MATCH_INT(R, kSeriesInfo, nTimeType);
    LM_MATCH_INT(R, kSeriesInfo, nChallengePlayerNum);
    LM_MATCH_INT(R, kSeriesInfo, nSceneId);
    LM_MATCH_REFERENCE(R, kSeriesInfo, TicketList, vecTicketInfo, kTicketList);
    LM_MATCH_REFERENCE(R, kSeriesInfo, BonusGroupList, vecBonusGroup, kBonusGroupList);
    // The current game is a record embedded in the series and is bound under the TGameInfo name,
    // so scripts reach its fields, and its reset, with the members registered for that class.
    LM_MATCH_REFERENCE(R, kSeriesInfo, TGameInfo, tCurGame, kGameInfo);
    LM_MATCH_RESET(R, kSeriesInfo);
    tolua_endmodule(L);
  }
  {
    using R = TSeriesDetail;
    beginRecordClass<R, kSeriesDetail>(L);
    LM_MATCH_INT(R, kSeriesDetail, nSeriesId);
    // Spelled with a capital D here and nMatchId in the other match and series records. Lua names
    // are case-sensitive and the macro takes the script's name from the C++ member, so the two
    // spellings cannot be exchanged.
    LM_MATCH_INT(R, kSeriesDetail, nMatchID);
    LM_MATCH_INT(R, kSeriesDetail, nHasRank);
    LM_MATCH_INT(R, kSeriesDetail, nIsHot);
    LM_MATCH_INT(R, kSeriesDetail, nInterval);
    LM_MATCH_REFERENCE(R, kSeriesDetail, BonusGroupList, vecBonusGroup, kBonusGroupList);
    LM_MATCH_TEXT(R, kSeriesDetail, strDesc);
    LM_MATCH_TEXT(R, kSeriesDetail, strRule);
    LM_MATCH_TEXT(R, kSeriesDetail, strBonusDesc);
    // A separate list type from vecBonusGroup above: its elements are the levels with minimum and
    // maximum bounds. The differing type names keep a script from handing one kind of list where
    // the other is expected.
    LM_MATCH_REFERENCE(R, kSeriesDetail, BonusGroupNewList, vecBonusGroupNew, kBonusGroupNewList);
    LM_MATCH_RESET(R, kSeriesDetail);
    tolua_endmodule(L);
  }
  {
    using R = TPlayerRankInfo;
    beginRecordClass<R, kPlayerRank>(L);
    LM_MATCH_INT(R, kPlayerRank, nRank);
    LM_MATCH_TEXT(R, kPlayerRank, strNick);
    LM_MATCH_INT(R, kPlayerRank, nScore);
    LM_MATCH_RESET(R, kPlayerRank);
    tolua_endmodule(L);
  }
  {
    using R = TSeriesPlayerRankInfo;
    beginRecordClass<R, kSeriesRank>(L);
    LM_MATCH_INT(R, kSeriesRank, nSeriesId);
    LM_MATCH_INT(R, kSeriesRank, nGameId);
    LM_MATCH_INT(R, kSeriesRank, nMatchId);
    LM_MATCH_REFERENCE(R, kSeriesRank, RankList, vecPlayerRankInfo, kRankList);
    LM_MATCH_RESET(R, kSeriesRank);
    tolua_endmodule(L);
  }
}

// --- The start-game server, reminder times, ticket texts and the offline ticket

void openGameRecords(lua_State* L) {
  {
    using R = TSvrInfo;
    beginRecordClass<R, kSvrInfo>(L);
    LM_MATCH_INT(R, kSvrInfo, nServerId);
    LM_MATCH_INT(R, kSvrInfo, nRoomId);
    LM_MATCH_INT(R, kSvrInfo, nSceneId);
    LM_MATCH_INT(R, kSvrInfo, nSeriesId);
    LM_MATCH_INT(R, kSvrInfo, nGameId);
    LM_MATCH_RESET(R, kSvrInfo);
    tolua_endmodule(L);
  }
  {
    using R = TStartGameInfo;
    beginRecordClass<R, kStartGame>(L);
    LM_MATCH_REFERENCE(R, kStartGame, TSvrInfo, tSvrInfo, kSvrInfo);
    LM_MATCH_TEXT(R, kStartGame, strTicketKey);
    LM_MATCH_RESET(R, kStartGame);
    tolua_endmodule(L);
  }
  {
    using R = TAlertTimeInfo;
    beginRecordClass<R, kAlertTime>(L);
    // Written with an underscore in this record and in the ticket texts below, while the series
    // records use nSeriesId. Scripts must follow the spelling of the record they hold.
    LM_MATCH_INT(R, kAlertTime, nSeries_id);
    LM_MATCH_REFERENCE(R, kAlertTime, TimeList, vecAlertTime, kTimeList);
    LM_MATCH_RESET(R, kAlertTime);
    tolua_endmodule(L);
  }
  {
    using R = TTicketStrInfo;
    beginRecordClass<R, kTicketStr>(L);
    LM_MATCH_INT(R, kTicketStr, nSeries_id);
    LM_MATCH_REFERENCE(R, kTicketStr, TextList, vecTicketStrInfo, kTextList);
    LM_MATCH_RESET(R, kTicketStr);
    tolua_endmodule(L);
  }
  {
    // The registered data are Lua strings; the flag that a name is registered is not bound.
    using R = TOfflineTicketInfo;
    beginRecordClass<R, kOfflineTicket>(L);
    LM_MATCH_INT(R, kOfflineTicket, iGetTicketTime);
    LM_MATCH_INT(R, kOfflineTicket, iMatchID);
    LM_MATCH_INT(R, kOfflineTicket, iTicketNum);
    LM_MATCH_INT(R, kOfflineTicket, iTicketIndex);
    // LM_MATCH_STRING and LM_MATCH_TEXT are easily confused: the first goes to LM_TEXT and deals
    // in Lua strings, while the second binds a reference of the store's text type. Swapping them
    // changes what existing scripts receive from the field.
    LM_MATCH_STRING(R, kOfflineTicket, strName);
    LM_MATCH_STRING(R, kOfflineTicket, strIDCard);
    LM_MATCH_STRING(R, kOfflineTicket, strPhone);
    LM_MATCH_STRING(R, kOfflineTicket, strEmail);
    LM_MATCH_STRING(R, kOfflineTicket, strAddress);
    LM_MATCH_RESET(R, kOfflineTicket);
    tolua_endmodule(L);
  }
}

// --- Request records: reached, never made by scripts

void openRequestRecords(lua_State* L) {
  {
    using R = TReqGameRank;
    beginReachedClass(L, kReqGameRank);
    LM_MATCH_INT(R, kReqGameRank, nSeriesId);
    LM_MATCH_INT(R, kReqGameRank, nGameId);
    LM_MATCH_INT(R, kReqGameRank, nStart);
    LM_MATCH_INT(R, kReqGameRank, nCount);
    // Reset remains available although scripts cannot make this record, so one they have reached
    // can be brought back to its starting values before being filled again.
    LM_MATCH_RESET(R, kReqGameRank);
    tolua_endmodule(L);
  }
  {
    using R = TReqJoinGame;
    beginReachedClass(L, kReqJoinGame);
    LM_MATCH_INT(R, kReqJoinGame, nSeriesId);
    LM_MATCH_INT(R, kReqJoinGame, nGameId);
    LM_MATCH_INT(R, kReqJoinGame, nCheckTime);
    LM_MATCH_RESET(R, kReqJoinGame);
    tolua_endmodule(L);
  }
  {
    using R = TReqActiveTicket;
    beginReachedClass(L, kReqActiveTicket);
    // The length and the characters are two independent fields. The accessors of szName are given
    // that member alone and know nothing of nNameLen, so a script that changes the text has to set
    // the length as well. The same holds for each pair below.
    LM_MATCH_SHORT(R, kReqActiveTicket, nNameLen);
    // The number is handed to getChars and setChars as the array's size, so it has to change
    // together with the array's declaration in the record.
    LM_MATCH_CHARS(R, kReqActiveTicket, 128, szName);
    LM_MATCH_SHORT(R, kReqActiveTicket, nIdentLen);
    LM_MATCH_CHARS(R, kReqActiveTicket, 32, szIdent);
    LM_MATCH_SHORT(R, kReqActiveTicket, nPhoneLen);
    LM_MATCH_CHARS(R, kReqActiveTicket, 32, szPhone);
    LM_MATCH_SHORT(R, kReqActiveTicket, nMailLen);
    LM_MATCH_CHARS(R, kReqActiveTicket, 128, szMail);
    LM_MATCH_SHORT(R, kReqActiveTicket, nAddressLen);
    LM_MATCH_CHARS(R, kReqActiveTicket, 512, szAddress);
    LM_MATCH_SHORT(R, kReqActiveTicket, nReservedLen);
    LM_MATCH_CHARS(R, kReqActiveTicket, 64, szReserved);
    // Unlike the two request records above, this one gets no reset, so a script that reuses it has
    // to overwrite the fields itself.
    tolua_endmodule(L);
  }
}

// --- LMMatchDataManager

using Store = LMMatchDataManager;

// The global-match clock as a 64-bit value the script holds: the runtime's default collector
// releases it with free().
void pushUint64(lua_State* L, int64_t value) {
  // The block has to come from malloc because free() will release it; memory from new must not be
  // released that way.
  auto* copy = static_cast<uint64_t*>(std::malloc(sizeof(uint64_t)));
  // Running out of memory still pushes one value, nil, so the caller's promise of one result stays
  // true and the null pointer is not written through.
  if (!copy) {
    lua_pushnil(L);
    return;
  }
  *copy = static_cast<uint64_t>(value);
  // The object must be on the stack before it is registered for collection, because lua_gettop
  // then gives its index. Without the registration each reading of the clock would leave its eight
  // bytes allocated.
  tolua_pushusertype(L, copy, kUint64);
  tolua_register_gc(L, lua_gettop(L));
}

// Makes an array such as kFn_getCurMatchId holding "getCurMatchId", needed because the method
// names are passed to the handlers as template arguments. A method bound through the LM_MATCH_SET,
// GET and FIND macros further down must be listed here, spelled exactly like the member function.
#define LM_MATCH_NAME(N) constexpr char kFn_##N[] = #N;
LM_MATCH_NAME(setAllMatchInfo)
LM_MATCH_NAME(getAllMatchInfo)
LM_MATCH_NAME(setAllSeriesInfo)
LM_MATCH_NAME(getAllSeriesInfo)
LM_MATCH_NAME(setSeriesDetail)
LM_MATCH_NAME(setPlayerRankInfo)
LM_MATCH_NAME(setOfflineTicketInfo)
LM_MATCH_NAME(getOfflineTicketInfo)
LM_MATCH_NAME(setStartGameInfo)
LM_MATCH_NAME(getStartGameInfo)
LM_MATCH_NAME(setAllAlertTime)
LM_MATCH_NAME(setTicketStrInfo)
LM_MATCH_NAME(setMarqueeData)
LM_MATCH_NAME(getMarqueeData)
LM_MATCH_NAME(setUseTicketInfo)
LM_MATCH_NAME(getUseTicketInfo)
LM_MATCH_NAME(setCurMatchId)
LM_MATCH_NAME(getCurMatchId)
LM_MATCH_NAME(setCurrentTabIndex)
LM_MATCH_NAME(getCurrentTabIndex)
LM_MATCH_NAME(setLeftStartTime)
LM_MATCH_NAME(getLeftStartTime)
LM_MATCH_NAME(setCurSeriesId)
LM_MATCH_NAME(getCurSeriesId)
LM_MATCH_NAME(setCurrentGameStartTime)
LM_MATCH_NAME(getCurrentGameStartTime)
LM_MATCH_NAME(getServerTimeStamp)
LM_MATCH_NAME(setServerTimeStamp)
LM_MATCH_NAME(setStartTimeInterval)
LM_MATCH_NAME(getStartTimeInterval)
LM_MATCH_NAME(setIsCanShowMatchRemind)
LM_MATCH_NAME(getIsCanShowMatchRemind)
LM_MATCH_NAME(setRVQMatchId)
LM_MATCH_NAME(getRVQMatchId)
LM_MATCH_NAME(setOlympicServersTimeStamp)
LM_MATCH_NAME(getOlympicServersTimeStamp)
LM_MATCH_NAME(getCurrentServersTime)
LM_MATCH_NAME(getMatchInfoById)
LM_MATCH_NAME(getSeriesInfoById)
LM_MATCH_NAME(getSeriesDetailById)
LM_MATCH_NAME(getPlayerRankInfoById)
LM_MATCH_NAME(getAlertTimeBySeriesId)
LM_MATCH_NAME(getTicketStrInfoBySeriesId)
#undef LM_MATCH_NAME

// A setter given a record or a list: the store keeps a copy.
template <typename V, void (Store::*Set)(const V&), const char* ValueType, const char* Name>
int storeSetValue(lua_State* L) {
  // The checks are gathered in c and concluded by methodSelf. Its index 3 is the first position
  // that must be empty: the store is argument 1 and the value argument 2. The other handlers count
  // the same way, so a getter passes 2 and a look-up by two ids passes 4.
  Check c(L);
  c.self(kManager).value(2, ValueType);
  Store* self = methodSelf<Store>(L, c, 3, Name);
  if (!self) return 0;
  // A null value skips the call and leaves the store as it was, without an error. The value may
  // also be the store's own list, since the getters hand out references: a script can pass the
  // result of getAllMatchInfo to setAllMatchInfo. The setter then receives its own member, so
  // clearing the target before copying would lose the data.
  if (const V* value = toUser<V>(L, 2)) (self->*Set)(*value);
  return 0;
}

// A getter of one of the store's own records or lists.
template <typename V, V& (Store::*Get)(), const char* ValueType, const char* Name>
int storeGetReference(lua_State* L) {
  Check c(L);
  c.self(kManager);
  Store* self = methodSelf<Store>(L, c, 2, Name);
  if (!self) return 0;
  // Pushes the address of the store's own object, so a script that changes the result changes the
  // store. Get must therefore return an lvalue reference to something that outlives the call.
  pushInside(L, &(self->*Get)(), ValueType);
  return 1;
}

// Numbers as integer arguments (narrowed to their low bits) or unsigned ones.
template <typename A, void (Store::*Set)(A), const char* Name>
int storeSetNumber(lua_State* L) {
  // The argument type A is given by the registration and has to match the setter's parameter
  // exactly, since it is part of the member pointer's type.
  Check c(L);
  c.self(kManager).number(2);
  Store* self = methodSelf<Store>(L, c, 3, Name);
  if (!self) return 0;
  // The signedness of A chooses the conversion. A stamp of 3000000000 exceeds the signed 32-bit
  // limit of 2147483647 and needs the unsigned path. On the signed path a value too large for A
  // wraps: 70000 given to a setter of int16_t arrives as 70000 - 65536 = 4464.
  if constexpr (std::is_signed<A>::value) {
    (self->*Set)(static_cast<A>(toInt(L, 2)));
  } else {
    (self->*Set)(static_cast<A>(toUnsigned(L, 2)));
  }
  return 0;
}

template <typename R, R (Store::*Get)() const, const char* Name>
int storeGetNumber(lua_State* L) {
  Check c(L);
  c.self(kManager);
  Store* self = methodSelf<Store>(L, c, 2, Name);
  if (!self) return 0;
  // A bool has to leave as a Lua boolean. Lua treats the number 0 as true, so pushing false as a
  // number would make a script's plain if succeed.
  if constexpr (std::is_same<R, bool>::value) {
    tolua_pushboolean(L, (self->*Get)() ? 1 : 0);
  } else {
    // The 16-bit and 32-bit results registered below fit a double exactly. 64-bit readings go
    // through storeGetClock instead.
    tolua_pushnumber(L, static_cast<lua_Number>((self->*Get)()));
  }
  return 1;
}

int storeGetInstance(lua_State* L) {
  Check c(L);
  // Called on the class itself, as LMMatchDataManager:getInstance(), so argument 1 is checked as
  // the class table and not as an object. That is why this handler does without methodSelf.
  if (!c.table(kManager).end(2).ok()) return c.fail("getInstance");
  // Pushed without registering it for collection, so the store stays the property of the C++ side
  // when the script drops its reference.
  tolua_pushusertype(L, Store::getInstance(), kManager);
  return 1;
}

// reset(full): full is true when left out, false for nil.
int storeReset(lua_State* L) {
  Check c(L);
  // The argument may be missing, and toBool then supplies the true given below. Passing nil is
  // different from passing nothing: a call of reset(nil) has an argument, which reads as false.
  c.self(kManager).optBoolean(2);
  Store* self = methodSelf<Store>(L, c, 3, "reset");
  if (!self) return 0;
  self->reset(toBool(L, 2, true));
  return 0;
}

// Look-ups by one id (or a series and a game): the first match in the store's list, else the
// store's empty record of that type; a pointer result of null is nil.
template <typename V, V (Store::*Find)(int32_t), const char* ValueType, const char* Name>
int storeFind(lua_State* L) {
  // V is the complete return type of the look-up, including its & or *, because it stands alone in
  // the member pointer's signature.
  Check c(L);
  c.self(kManager).number(2);
  Store* self = methodSelf<Store>(L, c, 3, Name);
  if (!self) return 0;
  // A pointer result goes on as it is, so null can reach the script as nil. For a reference the
  // address is taken instead. The branch must be settled at compile time, since the address of a
  // returned pointer cannot be taken.
  if constexpr (std::is_pointer<V>::value) {
    pushInside(L, (self->*Find)(toInt(L, 2)), ValueType);
  } else {
    pushInside(L, &(self->*Find)(toInt(L, 2)), ValueType);
  }
  return 1;
}

// Here V is the bare record type, as the & is already part of Find's signature; storeFind above
// expects it inside V.
template <typename V, V& (Store::*Find)(int32_t, int32_t), const char* ValueType, const char* Name>
int storeFindInGame(lua_State* L) {
  Check c(L);
  c.self(kManager).number(2).number(3);
  Store* self = methodSelf<Store>(L, c, 4, Name);
  if (!self) return 0;
  // The ids are passed on in the script's order, series first and game second. Both are plain
  // numbers, so swapping them passes every check and simply looks up something else.
  pushInside(L, &(self->*Find)(toInt(L, 2), toInt(L, 3)), ValueType);
  return 1;
}

int storeGetMatchTypeByMatchId(lua_State* L) {
  Check c(L);
  c.self(kManager).number(2);
  Store* self = methodSelf<Store>(L, c, 3, "getMatchTypeByMatchId");
  if (!self) return 0;
  // Gives the type as a plain number rather than a reference to the match record, so the script is
  // left holding nothing inside the store.
  tolua_pushnumber(L, self->getMatchTypeByMatchId(toInt(L, 2)));
  return 1;
}

int storeGetEmptySeriesDetail(lua_State* L) {
  Check c(L);
  c.self(kManager);
  Store* self = methodSelf<Store>(L, c, 2, "getEmptySeriesDetail");
  if (!self) return 0;
  // The record goes to pushValue itself, not by address as pushInside needs. If this were changed
  // to pushInside, the method would have to return a reference to a lasting object, because a
  // temporary has no address to take.
  pushValue(L, self->getEmptySeriesDetail(), kSeriesDetail);
  return 1;
}

int storeSetIsCanShowMatchRemind(lua_State* L) {
  Check c(L);
  // Written out by hand because storeSetNumber insists on a number and would refuse a script's
  // true or false. The argument may also be left out, in which case toBool falls back on its own
  // default.
  c.self(kManager).optBoolean(2);
  Store* self = methodSelf<Store>(L, c, 3, kFn_setIsCanShowMatchRemind);
  if (!self) return 0;
  self->setIsCanShowMatchRemind(toBool(L, 2));
  return 0;
}

// The global-match clock's readings, as 64-bit values.
template <int64_t (Store::*Get)() const, const char* Name>
int storeGetClock(lua_State* L) {
  Check c(L);
  c.self(kManager);
  Store* self = methodSelf<Store>(L, c, 2, Name);
  if (!self) return 0;
  // A double is exact for whole numbers only up to 9007199254740992, so one more than that would
  // already be rounded by storeGetNumber. The script receives a uint64_t object here, not a Lua
  // number.
  pushUint64(L, (self->*Get)());
  return 1;
}

// N is used three times: as the script's name, as the member function and, joined to kFn_, as the
// name for messages. The handler's template parameter fixes the full signature, so a setter whose
// parameter type differs from V fails to compile.
#define LM_MATCH_SET_VALUE(N, V, VALUE) tolua_function(L, #N, storeSetValue<V, &Store::N, VALUE, kFn_##N>)
#define LM_MATCH_GET_REFERENCE(N, V, VALUE) tolua_function(L, #N, storeGetReference<V, &Store::N, VALUE, kFn_##N>)
#define LM_MATCH_SET_NUMBER(N, A) tolua_function(L, #N, storeSetNumber<A, &Store::N, kFn_##N>)
#define LM_MATCH_GET_NUMBER(N, R) tolua_function(L, #N, storeGetNumber<R, &Store::N, kFn_##N>)
// V must include the & or * of the method's return type here, while the two-id form below takes
// the bare record type.
#define LM_MATCH_FIND(N, V, VALUE) tolua_function(L, #N, storeFind<V, &Store::N, VALUE, kFn_##N>)
#define LM_MATCH_FIND_IN_GAME(N, V, VALUE) tolua_function(L, #N, storeFindInGame<V, &Store::N, VALUE, kFn_##N>)
#define LM_MATCH_GET_CLOCK(N) tolua_function(L, #N, storeGetClock<&Store::N, kFn_##N>)

void openStore(lua_State* L) {
  // The null last argument means that no collector is given for the class, so Lua does not destroy
  // the store. The class has to be declared before tolua_beginmodule can open its table by name.
  tolua_cclass(L, kManager, kManager, "", nullptr);
  tolua_beginmodule(L, kManager);
  tolua_function(L, "getInstance", storeGetInstance);
  tolua_function(L, "reset", storeReset);
  LM_MATCH_SET_VALUE(setAllMatchInfo, MatchList, kMatchList);
  LM_MATCH_GET_REFERENCE(getAllMatchInfo, MatchList, kMatchList);
  LM_MATCH_FIND(getMatchInfoById, TMatchInfo&, kMatchInfo);
  tolua_function(L, "getMatchTypeByMatchId", storeGetMatchTypeByMatchId);
  LM_MATCH_SET_VALUE(setAllSeriesInfo, SeriesList, kSeriesList);
  LM_MATCH_GET_REFERENCE(getAllSeriesInfo, SeriesList, kSeriesList);
  LM_MATCH_FIND_IN_GAME(getSeriesInfoById, TSeriesInfo, kSeriesInfo);
  LM_MATCH_SET_VALUE(setSeriesDetail, TSeriesDetail, kSeriesDetail);
  LM_MATCH_FIND(getSeriesDetailById, TSeriesDetail&, kSeriesDetail);
  tolua_function(L, "getEmptySeriesDetail", storeGetEmptySeriesDetail);
  LM_MATCH_SET_VALUE(setPlayerRankInfo, TSeriesPlayerRankInfo, kSeriesRank);
  LM_MATCH_FIND_IN_GAME(getPlayerRankInfoById, TSeriesPlayerRankInfo, kSeriesRank);
  LM_MATCH_SET_VALUE(setOfflineTicketInfo, TOfflineTicketInfo, kOfflineTicket);
  LM_MATCH_GET_REFERENCE(getOfflineTicketInfo, TOfflineTicketInfo, kOfflineTicket);
  LM_MATCH_SET_NUMBER(setCurMatchId, int32_t);
  LM_MATCH_GET_NUMBER(getCurMatchId, int32_t);
  LM_MATCH_SET_VALUE(setStartGameInfo, TStartGameInfo, kStartGame);
  LM_MATCH_GET_REFERENCE(getStartGameInfo, TStartGameInfo, kStartGame);
  LM_MATCH_SET_VALUE(setAllAlertTime, AlertTimeList, kAlertTimeList);
  // The one look-up registered with a pointer type, so scripts have to test its result for nil;
  // the other look-ups return references.
  LM_MATCH_FIND(getAlertTimeBySeriesId, TAlertTimeInfo*, kAlertTime);
  LM_MATCH_SET_VALUE(setTicketStrInfo, TicketStrList, kTicketStrList);
  LM_MATCH_FIND(getTicketStrInfoBySeriesId, TTicketStrInfo&, kTicketStr);
  LM_MATCH_SET_NUMBER(setCurrentTabIndex, int32_t);
  LM_MATCH_GET_NUMBER(getCurrentTabIndex, int32_t);
  // Shares its type name with the list inside a ticket text record, so a script may pass
  // vecTicketStrInfo here and the check accepts it.
  LM_MATCH_SET_VALUE(setMarqueeData, TextList, kTextList);
  LM_MATCH_GET_REFERENCE(getMarqueeData, TextList, kTextList);
  LM_MATCH_SET_NUMBER(setLeftStartTime, int32_t);
  LM_MATCH_GET_NUMBER(getLeftStartTime, int32_t);
  LM_MATCH_SET_NUMBER(setCurSeriesId, int32_t);
  LM_MATCH_GET_NUMBER(getCurSeriesId, int32_t);
  LM_MATCH_SET_NUMBER(setCurrentGameStartTime, int32_t);
  LM_MATCH_GET_NUMBER(getCurrentGameStartTime, int32_t);
  LM_MATCH_SET_VALUE(setUseTicketInfo, NoticeList, kNoticeList);
  LM_MATCH_GET_REFERENCE(getUseTicketInfo, NoticeList, kNoticeList);
  // Both directions use uint32_t, so a stamp above 2147483647 comes back as the same positive
  // number.
  LM_MATCH_GET_NUMBER(getServerTimeStamp, uint32_t);
  LM_MATCH_SET_NUMBER(setServerTimeStamp, uint32_t);
  LM_MATCH_SET_NUMBER(setStartTimeInterval, int16_t);
  LM_MATCH_GET_NUMBER(getStartTimeInterval, int16_t);
  tolua_function(L, "setIsCanShowMatchRemind", storeSetIsCanShowMatchRemind);
  LM_MATCH_GET_NUMBER(getIsCanShowMatchRemind, bool);
  LM_MATCH_SET_NUMBER(setRVQMatchId, int32_t);
  LM_MATCH_GET_NUMBER(getRVQMatchId, int32_t);
  // Takes an ordinary Lua number, while the getter of the same clock returns a uint64_t object.
  // The number check refuses that object, so a reading cannot be handed straight back to this
  // setter.
  LM_MATCH_SET_NUMBER(setOlympicServersTimeStamp, uint32_t);
  LM_MATCH_GET_CLOCK(getOlympicServersTimeStamp);
  LM_MATCH_GET_CLOCK(getCurrentServersTime);
  // This and the next two are data members of the store bound with the record accessors, so
  // scripts use them as variables. Writing m_bCanShowMatchRemind this way reaches the member
  // without calling setIsCanShowMatchRemind, so logic added to that setter would not run.
  LM_MATCH_REFERENCE(Store, kManager, MatchList, m_vecNoRVQMatchInfo, kMatchList);
  LM_MATCH_INT(Store, kManager, m_nMatchRulePanelAuto);
  LM_MATCH_BOOL(Store, kManager, m_bCanShowMatchRemind);
  tolua_endmodule(L);
}

#undef LM_MATCH_SET_VALUE
#undef LM_MATCH_GET_REFERENCE
#undef LM_MATCH_SET_NUMBER
#undef LM_MATCH_GET_NUMBER
#undef LM_MATCH_FIND
#undef LM_MATCH_FIND_IN_GAME
#undef LM_MATCH_GET_CLOCK
#undef LM_MATCH_NUMBER
#undef LM_MATCH_INT
#undef LM_MATCH_SHORT
#undef LM_MATCH_BOOL
#undef LM_MATCH_STRING
#undef LM_MATCH_REFERENCE
#undef LM_MATCH_TEXT
#undef LM_MATCH_CHARS
#undef LM_MATCH_RESET

int openPackage(lua_State* L) {
  // Prepares the tables tolua keeps in the Lua state, so it has to come before any type is
  // registered.
  tolua_open(L);
  // All names are registered before any class is opened, because members refer to types by name
  // across the groups: a series names the ticket list and the game record. The lists, the text
  // type and the 64-bit type get no class below, so a new list type has to be added here even
  // though it has no members.
  for (const char* type :
       {kMatchInfo,       kTicketInfo,        kBonusInfo,    kBonusGroup,    kBonusGroupNew, kGameInfo,
        kTicketNotice,    kSeriesInfo,        kSeriesDetail, kPlayerRank,    kSeriesRank,    kSvrInfo,
        kStartGame,       kAlertTime,         kTicketStr,    kOfflineTicket, kReqGameRank,   kReqJoinGame,
        kReqActiveTicket, kManager,           kMatchList,    kSeriesList,    kTicketList,    kBonusList,
        kBonusGroupList,  kBonusGroupNewList, kRankList,     kTimeList,      kTextList,      kAlertTimeList,
        kTicketStrList,   kNoticeList,        kText,         kUint64})
    tolua_usertype(L, type);
  // A null module name stands for the global table, so the classes become global names in Lua. The
  // tolua_endmodule after the groups closes this level and balances the stack.
  tolua_module(L, nullptr, 0);
  tolua_beginmodule(L, nullptr);
  // The five groups can run in any order, since they depend on the names registered above and not
  // on each other's classes.
  openMatchRecords(L);
  openSeriesRecords(L);
  openGameRecords(L);
  openRequestRecords(L);
  openStore(L);
  tolua_endmodule(L);
  return 1;
}

}  // namespace matchdata

}  // namespace

// The entry point other sources can link to; the handlers and names it relies on have internal
// linkage.
int OpenDataMatchBindings(lua_State* L) { return matchdata::openPackage(L); }

}  // namespace lmbindings
