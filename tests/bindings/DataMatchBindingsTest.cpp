// The match records and the match store from Lua scripts: the records made by each constructor
// with their defaults, their numbers, texts, lists and embedded records read and written, their
// resets; the request records reached from native code with their character arrays; the
// store's setters, look-ups (first match, shared empty records, nil reminders), current values,
// reset and the global-match clock on a settable clock.
#include <gtest/gtest.h>

extern "C" {
#include <lua.h>
}
#include <tolua++.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/MatchRecords.h"
#include "DataBindingsFixture.h"
#include "support/SettableClock.h"

namespace {

// Cases here use one store through two doors: native checks go through the `store` pointer,
// scripts through `LMMatchDataManager:getInstance()`. A value set on one side is therefore visible
// on the other, and whatever a case leaves behind would be seen by the next one unless TearDown
// restores it.
class DataMatchBindingsTest : public bindingtest::DataBindingsFixture {
protected:
  void SetUp() override {
    DataBindingsFixture::SetUp();
    store = LMMatchDataManager::getInstance();
    ASSERT_NE(store, nullptr);
  }
  void TearDown() override {
    // The store outlives the test: everything a case may have set goes back.
    store->reset(true);
    // The store's reset leaves the alert times, the offline ticket and the start-game record alone
    // (StoreResetKeepsWhatItShould pins this), so they are cleared by hand. The shared empty
    // records are replaced whole, because scripts can write into them after a failed look-up and a
    // record's own reset may keep its texts.
    store->m_vecAlertTime.clear();
    store->m_tOfflineTicketInfo = TOfflineTicketInfo();
    store->m_tStartGameInfo = TStartGameInfo();
    store->m_tEmptyMatchInfo = TMatchInfo();
    store->m_tEmptySeriesInfo = TSeriesInfo();
    store->m_tEmptySeriesDetail = TSeriesDetail();
    store->m_tEmptyPlayerRankInfo = TSeriesPlayerRankInfo();
    store->m_tEmptyTicketStrInfo = TTicketStrInfo();
    EngineFixture::TearDown();
  }
  // A native object as a script global (not the script's: native code keeps it).
  void setGlobal(const char* name, void* object, const char* type) {
    // The object travels as an untyped pointer, so the compiler cannot notice a type name that
    // differs from the object's real class. The name must be the registered one, since the
    // bindings check arguments against it. The object must also stay alive for as long as a script
    // uses the global.
    tolua_pushusertype(L, object, type);
    lua_setglobal(L, name);
  }

  // Not owned: it points at the store that getInstance hands out, and that store lives on after
  // the fixture.
  LMMatchDataManager* store = nullptr;
};

// Each row builds one expected string from several members, so a wrong default shows up at its
// position in the text. Each type is made twice, through `new_local` and through a call of the
// class, and both must give the same string.
TEST_F(DataMatchBindingsTest, RecordsMadeByScriptsHoldTheirDefaults) {
  struct Case {
    const char* type;
    const char* read;  // of the record r
    const char* expected;
  };
  // The defaults differ between records. A TSeriesInfo starts with series id -1, while
  // TSeriesDetail and TSeriesPlayerRankInfo start with 0. The TSeriesInfo text "-10000000" is thus
  // -1 followed by seven zeros, the last of them being the status of the embedded game.
  const Case kCases[] = {
      {"TMatchInfo", "r.nMatchId .. r.nMatchType .. r.nOnlineNum .. tolua.type(r.strTitle) .. tolua.type(r.strNotice)",
       "000LMStringLMString"},
      {"TTicketInfo", "r.nTicketType .. r.nItemId .. r.nNum", "000"},
      {"TBonusInfo", "r.nBonusType .. r.nItemId .. r.nNum", "000"},
      {"TBonusGroup", "tolua.type(r.vecBonusInfo)", "std::vector<TBonusInfo>"},
      {"TGameInfo",
       "r.nIsAlreadyJoin .. r.nGameInfoId .. r.nSeriesId .. r.nStartTime .. r.nEndTime .. r.nPlayerNum"
       " .. r.nStatus",
       "0000000"},
      {"TTicketNotice", "r.nType .. r.nId .. r.nNum .. r.nLeftNum", "0000"},
      {"TSeriesInfo",
       "r.nSeriesId .. r.nMatchId .. r.nEndTime .. r.nIconId .. r.nTimeType .. r.nChallengePlayerNum"
       " .. r.nServerTimeStamp .. r.tCurGame.nStatus .. tolua.type(r.vecTicketInfo) .. ' '"
       " .. tolua.type(r.vecBonusGroup) .. ' ' .. tolua.type(r.tCurGame)",
       "-10000000std::vector<TTicketInfo> std::vector<TBonusGroup> TGameInfo"},
      {"TSeriesDetail",
       "r.nSeriesId .. r.nMatchID .. r.nHasRank .. r.nIsHot .. r.nInterval .. ' '"
       " .. tolua.type(r.vecBonusGroupNew) .. ' ' .. tolua.type(r.strRule)",
       "00000 std::vector<TBonusGroupNew> LMString"},
      {"TPlayerRankInfo", "r.nRank .. ' ' .. r.nScore", "-1 0"},
      {"TSeriesPlayerRankInfo", "r.nSeriesId .. r.nGameId .. r.nMatchId .. tolua.type(r.vecPlayerRankInfo)",
       "000std::vector<TPlayerRankInfo>"},
      {"TSvrInfo", "r.nServerId .. r.nRoomId .. r.nSceneId .. r.nSeriesId .. r.nGameId", "00000"},
      {"TStartGameInfo", "tolua.type(r.tSvrInfo) .. r.tSvrInfo.nServerId .. tolua.type(r.strTicketKey)",
       "TSvrInfo0LMString"},
      {"TAlertTimeInfo", "r.nSeries_id .. tolua.type(r.vecAlertTime)", "-1std::vector<int32_t>"},
      {"TTicketStrInfo", "r.nSeries_id .. tolua.type(r.vecTicketStrInfo)", "-1std::vector<LMString>"},
      {"TOfflineTicketInfo",
       "r.iGetTicketTime .. r.iMatchID .. r.iTicketNum .. r.iTicketIndex .. '[' .. r.strName"
       " .. r.strIDCard .. r.strPhone .. r.strEmail .. r.strAddress .. ']' .. type(r.strName)",
       "0000[]string"},
  };
  for (const Case& c : kCases) {
    const std::string type = c.type;
    // new_local and calling the class: collected; no delete is bound.
    for (const std::string& make : {type + ":new_local()", type + "()"}) {
      // `run` gives an empty text when the script succeeds and a non-empty one when it raises an
      // error, which is why successes are compared with "" and refusals use EXPECT_NE throughout
      // these cases. The assertion stops the case before stale globals of an earlier row could be
      // compared.
      ASSERT_EQ(run("r = " + make + "\nv = " + c.read + "\nnoDelete = tostring(r.delete == nil)"), "") << make;
      EXPECT_EQ(globalString("v"), c.expected) << make;
      EXPECT_EQ(globalString("noDelete"), "true") << make;
    }
  }
  // new: the script's record, which the bindings never free (native code frees it here).
  ASSERT_EQ(run("owned = TSeriesInfo:new()\nv = owned.nSeriesId"), "");
  EXPECT_EQ(globalNumber("v"), -1);
  // The script global still holds the pointer after this, so no later script in the case may touch
  // `owned`.
  delete global<TSeriesInfo>("owned");
  // Records scripts only reach, and the store, have no constructors.
  for (const char* type :
       {"TBonusGroupNew", "TReqGameRank", "TReqJoinGame", "TReqActiveTicket", "LMMatchDataManager"}) {
    // Checking that the two names are nil is not enough, because the class table could still be
    // callable; the call itself must fail as well.
    ASSERT_EQ(run(std::string("v = tostring(") + type + ".new == nil and " + type + ".new_local == nil)"), "") << type;
    EXPECT_EQ(globalString("v"), "true") << type;
    EXPECT_NE(run(std::string("r = ") + type + "()"), "") << type;
  }
}

// Numbers pass from Lua's double to the member's C++ type, and the outcome depends on that type.
// Rows therefore pair a member with a value that does not fit it, and give the number that must be
// read afterwards.
TEST_F(DataMatchBindingsTest, RecordNumbersKeepTheirTypes) {
  TBonusGroupNew levels;
  TReqGameRank rank;
  TReqJoinGame join;
  // These three types have no script constructor, so native locals stand in as globals. They are
  // declared before any script runs and live to the end of the case.
  setGlobal("levels", &levels, "TBonusGroupNew");
  setGlobal("rank", &rank, "TReqGameRank");
  setGlobal("join", &join, "TReqJoinGame");
  struct Case {
    const char* record;  // an expression giving the record
    const char* member;
    const char* value;
    double read;
  };
  // Fractions are cut towards zero: 12.9 gives 12 and -3.7 gives -3. An int stops at its limit, so
  // 1e12 becomes 2147483647, but unsigned and short members wrap: 4294967296 + 7 leaves 7, 70000 -
  // 65536 is 4464, and -40000 + 65536 is 25536.
  const Case kCases[] = {
      {"TMatchInfo()", "nOnlineNum", "12.9", 12},
      {"TMatchInfo()", "nMatchId", "1e12", 2147483647},           // int: clamped
      {"TSeriesInfo()", "nServerTimeStamp", "-1", 4294967295.0},  // unsigned: the low 32 bits
      {"TSeriesInfo()", "nServerTimeStamp", "4294967296 + 7", 7},
      {"TSeriesInfo()", "nChallengePlayerNum", "-3.7", -3},
      {"TSeriesInfo()", "nSceneId", "'8'", 8},  // a numeric string is its number
      {"TGameInfo()", "nStatus", "4", 4},
      {"TTicketNotice()", "nLeftNum", "-2", -2},
      {"TSvrInfo()", "nServerId", "30001", 30001},
      {"TOfflineTicketInfo()", "iTicketIndex", "3", 3},
      {"levels", "nBonusLvlMin", "70000", 4464},  // short: the low 16 bits
      {"levels", "nBonusLvlMax", "-40000", 25536},
      {"rank", "nCount", "20", 20},
      {"join", "nCheckTime", "-5", -5},
  };
  for (const Case& c : kCases) {
    // The expected value is a double, which holds 32-bit integers exactly, signed or unsigned, so
    // a plain equality is enough.
    EXPECT_EQ(readBack(c.record, c.member, c.value), c.read) << c.record << "." << c.member << " = " << c.value;
  }
  // Seen from native code, the same values prove that the script wrote into the native objects
  // themselves and not into copies.
  EXPECT_EQ(levels.nBonusLvlMax, 25536);
  EXPECT_EQ(rank.nCount, 20);
  EXPECT_EQ(join.nCheckTime, -5);
  // Something that is no number is refused and changes nothing.
  for (const char* code : {"rank.nCount = {}", "rank.nCount = nil", "join.nCheckTime = 'x'"}) {
    // A numeric string such as '8' is accepted in the table above, but 'x' is not, and nil does
    // not count as 0. The members must keep the values 20 and -5 written by the last rows of the
    // table.
    EXPECT_NE(run(code), "") << code;
  }
  EXPECT_EQ(rank.nCount, 20);
  EXPECT_EQ(join.nCheckTime, -5);
}

// reset of every record, with what it keeps.
TEST_F(DataMatchBindingsTest, RecordResets) {
  // Filled here with non-zero values because scripts cannot construct these two records; their
  // rows in the table have an empty fill step, and the zeros read after the reset prove that it
  // ran.
  TReqGameRank rank{1, 2, 3, 4};
  TReqJoinGame join{5, 6, 7};
  setGlobal("rank", &rank, "TReqGameRank");
  setGlobal("join", &join, "TReqJoinGame");
  struct Case {
    const char* record;
    const char* fill;  // statements on r
    const char* read;
    const char* expected;
  };
  // A reset returns the ids to the default of their own type, so a series record goes back to -1
  // but a series detail to 0. It does not always equal a fresh record: the offline ticket loses
  // its name yet keeps its phone, which reads as "00[][555]".
  const Case kCases[] = {
      {"TMatchInfo()", "r.nMatchId = 3 r.nMatchType = 2 r.nOnlineNum = 9 t = r.strTitle",
       "r.nMatchId .. r.nMatchType .. r.nOnlineNum", "000"},
      {"TTicketInfo()", "r.nTicketType = 1 r.nItemId = 2 r.nNum = 3", "r.nTicketType .. r.nItemId .. r.nNum", "000"},
      {"TBonusInfo()", "r.nBonusType = 1 r.nItemId = 2 r.nNum = 3", "r.nBonusType .. r.nItemId .. r.nNum", "000"},
      {"TGameInfo()", "r.nGameInfoId = 4 r.nStatus = 3 r.nEndTime = 9", "r.nGameInfoId .. r.nStatus .. r.nEndTime",
       "000"},
      {"TTicketNotice()", "r.nType = 1 r.nLeftNum = 2", "r.nType .. r.nLeftNum", "00"},
      {"TSeriesInfo()", "r.nSeriesId = 7 r.nMatchId = 2 r.nSceneId = 3 r.tCurGame.nGameInfoId = 5",
       "r.nSeriesId .. ' ' .. r.nMatchId .. r.nSceneId .. r.tCurGame.nGameInfoId", "-1 000"},
      {"TSeriesDetail()", "r.nSeriesId = 7 r.nMatchID = 2 r.nInterval = 3", "r.nSeriesId .. r.nMatchID .. r.nInterval",
       "000"},
      {"TPlayerRankInfo()", "r.nRank = 4 r.nScore = 90", "r.nRank .. ' ' .. r.nScore", "-1 0"},
      {"TSeriesPlayerRankInfo()", "r.nSeriesId = 7 r.nGameId = 2 r.nMatchId = 3",
       "r.nSeriesId .. r.nGameId .. r.nMatchId", "000"},
      {"TSvrInfo()", "r.nRoomId = 3 r.nGameId = 9", "r.nRoomId .. r.nGameId", "00"},
      {"TStartGameInfo()", "r.tSvrInfo.nSeriesId = 4", "r.tSvrInfo.nSeriesId", "0"},
      {"TAlertTimeInfo()", "r.nSeries_id = 4", "r.nSeries_id", "-1"},
      {"TTicketStrInfo()", "r.nSeries_id = 4", "r.nSeries_id", "-1"},
      {"TOfflineTicketInfo()", "r.iMatchID = 4 r.iTicketNum = 2 r.strName = 'Ann' r.strPhone = '555'",
       "r.iMatchID .. r.iTicketNum .. '[' .. r.strName .. '][' .. r.strPhone .. ']'", "00[][555]"},
      {"rank", "", "r.nSeriesId .. r.nGameId .. r.nStart .. r.nCount", "0000"},
      {"join", "", "r.nSeriesId .. r.nGameId .. r.nCheckTime", "000"},
  };
  for (const Case& c : kCases) {
    // `r` is replaced in each round, so a script-made record starts from its defaults and holds
    // just what its fill statements wrote.
    ASSERT_EQ(run(std::string("r = ") + c.record + "\n" + c.fill + "\nr:reset()\nv = " + c.read), "") << c.record;
    EXPECT_EQ(globalString("v"), c.expected) << c.record;
  }
  // The texts and lists a reset keeps, seen natively.
  ASSERT_EQ(run("m = TMatchInfo()\nsi = TSeriesInfo()\nd = TSeriesDetail()\np = TPlayerRankInfo()\n"
                "g = TStartGameInfo()\nb = TBonusGroup()"),
            "");
  // The pointers reach into records owned by the script. They stay valid because the globals keep
  // the userdata from being collected, so these globals must not be reassigned while the pointers
  // are in use.
  auto* match = global<TMatchInfo>("m");
  auto* series = global<TSeriesInfo>("si");
  auto* detail = global<TSeriesDetail>("d");
  auto* player = global<TPlayerRankInfo>("p");
  auto* start = global<TStartGameInfo>("g");
  auto* group = global<TBonusGroup>("b");
  ASSERT_TRUE(match && series && detail && player && start && group);
  match->strTitle = "Cup";
  series->strTitle = "Daily";
  series->vecTicketInfo.resize(2);
  series->vecBonusGroup.resize(1);
  detail->strRule = "Rules";
  detail->vecBonusGroup.resize(2);
  detail->vecBonusGroupNew.resize(3);
  player->strNick = "Ann";
  start->strTicketKey = "key";
  group->vecBonusInfo.resize(4);
  // Code that reuses one of these records after a reset must overwrite its texts itself, or the
  // old title, rules, nick or ticket key stays in place.
  ASSERT_EQ(run("m:reset() si:reset() d:reset() p:reset() g:reset() b:reset()"), "");
  EXPECT_EQ(match->strTitle, "Cup");
  EXPECT_EQ(series->strTitle, "Daily");
  EXPECT_TRUE(series->vecTicketInfo.empty() && series->vecBonusGroup.empty());
  EXPECT_EQ(detail->strRule, "Rules");
  EXPECT_TRUE(detail->vecBonusGroup.empty());
  // The two bonus lists of a series detail behave differently: `vecBonusGroup` is emptied, while
  // `vecBonusGroupNew` keeps its three entries.
  EXPECT_EQ(detail->vecBonusGroupNew.size(), 3u);
  EXPECT_EQ(player->strNick, "Ann");
  EXPECT_EQ(start->strTicketKey, "key");
  EXPECT_TRUE(group->vecBonusInfo.empty());
}

// Texts, lists and embedded records are references into their record; their setters copy a
// value of the same type and refuse any other.
TEST_F(DataMatchBindingsTest, TextsListsAndRecordsAreReferences) {
  ASSERT_EQ(run("a = TSeriesInfo()\nb = TSeriesInfo()"), "");
  auto* a = global<TSeriesInfo>("a");
  auto* b = global<TSeriesInfo>("b");
  ASSERT_TRUE(a && b);
  // The explicit length keeps the zero byte inside the text. A setter that copied it as a C string
  // would deliver "Cup" with 3 bytes instead of 5, and the comparisons below would fail.
  a->strTitle = std::string("Cup\0x", 5);
  a->vecTicketInfo = {{1, 2, 3}, {0, 5, 1}};
  a->vecBonusGroup.resize(2);
  a->tCurGame.nGameInfoId = 40;
  a->tCurGame.nPlayerNum = 3;
  // The order inside this script matters: `b.tCurGame` is assigned first, and the status of a's
  // game is changed afterwards through `game`. If the setter shared the record instead of copying
  // it, b would show status 4 as well; if the getter returned a copy, a would still show 0.
  ASSERT_EQ(run("b.strTitle = a.strTitle\nb.strSeriesDesc = a.strTitle\nb.vecTicketInfo = a.vecTicketInfo\n"
                "b.vecBonusGroup = a.vecBonusGroup\nb.tCurGame = a.tCurGame\n"
                "game = a.tCurGame\ngame.nStatus = 4\nkinds = tolua.type(a.strTitle) .. ' ' .. type(a.strTitle)"),
            "");
  // A text member is a userdata of type LMString and not a Lua string, which explains why
  // assigning the literal 'text' to it is refused below while assigning another record's text
  // works.
  EXPECT_EQ(globalString("kinds"), "LMString userdata");
  EXPECT_EQ(b->strTitle, std::string("Cup\0x", 5));
  EXPECT_EQ(b->strSeriesDesc, std::string("Cup\0x", 5));
  ASSERT_EQ(b->vecTicketInfo.size(), 2u);
  EXPECT_EQ(b->vecTicketInfo[1].nItemId, 5);
  EXPECT_EQ(b->vecBonusGroup.size(), 2u);
  EXPECT_EQ(b->tCurGame.nGameInfoId, 40);
  EXPECT_EQ(b->tCurGame.nPlayerNum, 3);
  EXPECT_EQ(a->tCurGame.nStatus, 4) << "the embedded record is reached in place";
  EXPECT_EQ(b->tCurGame.nStatus, 0) << "the setter copied the record";
  // A number, a Lua string, nil or a value of another type is refused and changes nothing.
  for (const char* code :
       {"b.strTitle = 'text'", "b.strTitle = nil", "b.strTitle = a.tCurGame", "b.vecTicketInfo = a.vecBonusGroup",
        "b.vecTicketInfo = nil", "b.tCurGame = 3", "b.tCurGame = TSvrInfo()"}) {
    // Being a userdata is not sufficient: the game record offered as a title and the bonus list
    // offered as a ticket list are both userdata, and the registered type name decides.
    EXPECT_NE(run(code), "") << code;
  }
  EXPECT_EQ(b->strTitle, std::string("Cup\0x", 5));
  EXPECT_EQ(b->vecTicketInfo.size(), 2u);
  EXPECT_EQ(b->tCurGame.nGameInfoId, 40);
  // The offline ticket's registered data are Lua strings of all their bytes; nil writes "".
  ASSERT_EQ(run("t = TOfflineTicketInfo()\nt.strName = 'Ann'\nt.strIDCard = 'A\\0B'\nt.strEmail = 12\n"
                "t.strAddress = 'x'\nt.strAddress = nil\nlength = #t.strIDCard"),
            "");
  auto* ticket = global<TOfflineTicketInfo>("t");
  ASSERT_NE(ticket, nullptr);
  EXPECT_EQ(ticket->strName, "Ann");
  // The script received the escape `\0` inside its literal, so Lua itself made the three bytes A,
  // zero, B. Both the stored string and the Lua length of 3 must include the zero byte.
  EXPECT_EQ(ticket->strIDCard, std::string("A\0B", 3));
  // Unlike the LMString members, these fields follow Lua's own string conversion, so the number 12
  // is stored as "12". A table has no such conversion and is refused.
  EXPECT_EQ(ticket->strEmail, "12");
  EXPECT_EQ(ticket->strAddress, "");
  EXPECT_EQ(globalNumber("length"), 3);
  EXPECT_NE(run("t.strPhone = {}"), "");
}

// A member at the start of its record shares the record's address; reaching it leaves the
// record's userdata its own type (each class keeps its own userdata cache), so the record's
// other members stay reachable.
TEST_F(DataMatchBindingsTest, FirstMembersLeaveTheirRecordReachable) {
  // Each part reaches the first member and then uses the outer object again: `g.strTicketKey`
  // after `g.tSvrInfo`, `b:reset()` after `b.vecBonusInfo`, `m:setCurMatchId(8)` after
  // `m.m_vecNoRVQMatchInfo`. If the member's type replaced that of the outer userdata at the same
  // address, these later steps would raise an error.
  ASSERT_EQ(run("g = TStartGameInfo()\nsvr = g.tSvrInfo\nsvr.nRoomId = 5\ng.strTicketKey = g.strTicketKey\n"
                "key = tolua.type(g.strTicketKey)\nsvrType = tolua.type(svr)\ngType = tolua.type(g)\n"
                "b = TBonusGroup()\nlist = b.vecBonusInfo\nb:reset()\nbType = tolua.type(b)\n"
                "m = LMMatchDataManager:getInstance()\nrvq = m.m_vecNoRVQMatchInfo\nm:setCurMatchId(8)\n"
                "m:setAllMatchInfo(rvq)\nmType = tolua.type(m) .. ' ' .. tolua.type(rvq)"),
            "");
  EXPECT_EQ(globalString("key"), "LMString");
  EXPECT_EQ(globalString("svrType"), "TSvrInfo");
  EXPECT_EQ(globalString("gType"), "TStartGameInfo");
  EXPECT_EQ(globalString("bType"), "TBonusGroup");
  EXPECT_EQ(globalString("mType"), "LMMatchDataManager std::vector<TMatchInfo>");
  auto* start = global<TStartGameInfo>("g");
  ASSERT_NE(start, nullptr);
  // Written through `svr`, read through the record: the shared address also means shared data.
  EXPECT_EQ(start->tSvrInfo.nRoomId, 5);
  EXPECT_EQ(store->getCurMatchId(), 8);
}

// The activation record's character arrays: bounded copies that never touch the last byte and
// leave the length fields alone.
TEST_F(DataMatchBindingsTest, ActivationTextsAreBoundedCharacterArrays) {
  TReqActiveTicket ticket;
  ticket.nNameLen = 3;
  // A marker in the last of the 128 bytes. It shows that a long write stops before it, and it
  // makes the array end without a zero byte, so reading must be bounded by the array size as well.
  ticket.szName[127] = 'Z';
  setGlobal("t", &ticket, "TReqActiveTicket");
  struct Case {
    const char* member;
    int size;
  };
  // The sizes count the whole array including the last byte, so a text written by a script can
  // fill at most size - 1 characters, for example 31 in `szIdent`.
  const Case kCases[] = {{"szName", 128}, {"szIdent", 32},    {"szPhone", 32},
                         {"szMail", 128}, {"szAddress", 512}, {"szReserved", 64}};
  for (const Case& c : kCases) {
    const std::string m = std::string("t.") + c.member;
    // The sequence goes from long to short on purpose: after 600 characters were offered, 'abc'
    // must read back as exactly three, so the write has to end the text and hide the older x's. A
    // number is stored as its text, and nil empties the array.
    ASSERT_EQ(run(m + " = string.rep('x', 600)\nlong = " + m + "\n" + m + " = 'abc'\nshort = " + m + "\n" + m +
                  " = 42\nnumber = " + m + "\n" + m + " = nil\nnone = " + m),
              "")
        << c.member;
    lua_getglobal(L, "long");
    size_t length = 0;
    // The length is taken from Lua and not from a terminator. The pointer remains usable after the
    // pop because the global `long` still refers to the same string.
    const char* text = lua_tolstring(L, -1, &length);
    lua_pop(L, 1);
    // With 600 characters offered, 127 x's land in `szName` and the reader then also returns the
    // marker, 128 characters in total. The other arrays have a zero last byte, so their text ends
    // after size - 1 characters.
    const std::string expected =
        std::string(c.size - 1, 'x') + (std::string(c.member) == "szName" ? std::string("Z") : std::string());
    EXPECT_EQ(std::string(text, length), expected) << c.member;
    EXPECT_EQ(globalString("short"), "abc") << c.member;
    EXPECT_EQ(globalString("number"), "42") << c.member;
    EXPECT_EQ(globalString("none"), "") << c.member;
    EXPECT_NE(run(m + " = {}"), "") << c.member;
  }
  EXPECT_EQ(ticket.szName[127], 'Z') << "the last byte is never written";
  // Still 3 although the name was rewritten several times: writing a text does not update its
  // length field, so a script has to set both, as it does next with the mail text and its 5
  // characters.
  EXPECT_EQ(ticket.nNameLen, 3);
  EXPECT_EQ(ticket.nAddressLen, 0);
  ASSERT_EQ(run("t.szMail = 'a@b.c'\nt.nMailLen = 5\nlen = t.nMailLen"), "");
  EXPECT_STREQ(ticket.szMail, "a@b.c");
  EXPECT_EQ(ticket.nMailLen, 5);
}

// The store's lists and records: setters keep copies, look-ups give the first match or the
// shared empty record by reference.
TEST_F(DataMatchBindingsTest, StoreLookUpsFromScripts) {
  // Match id 5 appears twice, with type 1 and 10 players online, then type 3 and 30. A look-up
  // must answer 1 and 10, so the order of the list decides which duplicate counts. An unknown id
  // gives the type -1.
  store->m_vecNoRVQMatchInfo = {{5, "Cup", "", 1, 10}, {6, "Open", "", 2, 20}, {5, "Late", "", 3, 30}};
  // Two entries share series 7 and differ in game and time stamp. Game id 3 must select the second
  // entry, game id 0 gives the first one, and game id 4 matches nothing, so the shared empty
  // record answers with series id -1.
  TSeriesInfo first;
  first.nSeriesId = 7;
  first.tCurGame.nGameInfoId = 1;
  first.nServerTimeStamp = 1000;
  TSeriesInfo second = first;
  second.tCurGame.nGameInfoId = 3;
  second.nServerTimeStamp = 3000;
  std::vector<TSeriesInfo> series = {first, second};
  setGlobal("series", &series, "std::vector<TSeriesInfo>");
  ASSERT_EQ(run("m = LMMatchDataManager:getInstance()\n"
                "m:setAllMatchInfo(m.m_vecNoRVQMatchInfo)\n"
                "m:setAllSeriesInfo(series)\n"
                "types = m:getMatchTypeByMatchId(5) .. ' ' .. m:getMatchTypeByMatchId(6) .. ' ' .."
                " m:getMatchTypeByMatchId(9)\n"
                "online = m:getMatchInfoById(5).nOnlineNum\n"
                "missing = m:getMatchInfoById(9)\nmissing.nOnlineNum = 77\n"
                "s0 = m:getSeriesInfoById(7, 0).tCurGame.nGameInfoId\n"
                "s3 = m:getSeriesInfoById(7, 3).tCurGame.nGameInfoId\n"
                "s4 = m:getSeriesInfoById(7, 4).nSeriesId\n"
                "m:getSeriesInfoById(7, 3).nIsHot = 1\n"
                "all = tolua.type(m:getAllMatchInfo()) .. ' ' .. tolua.type(m:getAllSeriesInfo())"),
            "");
  EXPECT_EQ(globalString("types"), "1 2 -1");
  EXPECT_EQ(globalNumber("online"), 10);
  // The miss is no copy: the script's 77 lands in the store's own record and would be returned by
  // the next miss too. Scripts must test for a miss before they write, and TearDown has to replace
  // this record.
  EXPECT_EQ(global<TMatchInfo>("missing"), &store->m_tEmptyMatchInfo) << "a miss is the shared empty record";
  EXPECT_EQ(store->m_tEmptyMatchInfo.nOnlineNum, 77);
  EXPECT_EQ(globalNumber("s0"), 1);
  EXPECT_EQ(globalNumber("s3"), 3);
  EXPECT_EQ(globalNumber("s4"), -1);
  EXPECT_EQ(globalString("all"), "std::vector<TMatchInfo> std::vector<TSeriesInfo>");
  ASSERT_EQ(store->getAllMatchInfo().size(), 3u);
  ASSERT_EQ(store->getAllSeriesInfo().size(), 2u);
  // The look-up returned the stored entry itself, so the script's write to `nIsHot` changes the
  // store; the vector handed to the setter earlier is untouched.
  EXPECT_EQ(store->getAllSeriesInfo()[1].nIsHot, 1);
  EXPECT_EQ(series[1].nIsHot, 0) << "the store keeps a copy";

  // The current series brings its time stamp from its first entry.
  ASSERT_EQ(run("m:setCurSeriesId(7)\nstamp = m:getServerTimeStamp()\ncur = m:getCurSeriesId()"), "");
  EXPECT_EQ(globalNumber("stamp"), 1000);
  EXPECT_EQ(globalNumber("cur"), 7);

  // Details: the first of a series stays; a miss is the shared empty detail; the empty copy is
  // the script's.
  ASSERT_EQ(run("d = TSeriesDetail()\nd.nSeriesId = 7\nd.nInterval = 30\n"
                "m:setSeriesDetail(d)\nd.nInterval = 60\nm:setSeriesDetail(d)\n"
                "interval = m:getSeriesDetailById(7).nInterval\n"
                "m:getSeriesDetailById(8).nHasRank = 1\n"
                "empty = m:getEmptySeriesDetail()\nempty.nIsHot = 5\nemptyRank = empty.nHasRank"),
            "");
  // The second call offered interval 60 for the same series and was ignored. Setting a detail
  // again is therefore no way to update a stored one, which is the opposite of how rank lists
  // behave below.
  EXPECT_EQ(globalNumber("interval"), 30);
  ASSERT_EQ(store->m_vecSeriesDetail.size(), 1u);
  EXPECT_EQ(store->m_tEmptySeriesDetail.nHasRank, 1);
  // The copy was taken after the script had written `nHasRank` through the miss for series 8, so
  // it carries that 1 along. The copy reflects the current state of the shared record and not
  // necessarily the defaults.
  EXPECT_EQ(globalNumber("emptyRank"), 1);
  EXPECT_EQ(store->m_tEmptySeriesDetail.nIsHot, 0) << "the copy is not the store's";
  EXPECT_NE(global<TSeriesDetail>("empty"), &store->m_tEmptySeriesDetail);

  // Rank lists: the same series and game replace the entry and move it to the end.
  ASSERT_EQ(run("function rankOf(s, g, n)\n"
                "  local r = TSeriesPlayerRankInfo()\n  r.nSeriesId = s\n  r.nGameId = g\n  r.nMatchId = n\n"
                "  m:setPlayerRankInfo(r)\nend\n"
                "rankOf(1, 1, 10)\nrankOf(2, 2, 20)\nrankOf(3, 3, 30)\nrankOf(1, 1, 11)\n"
                "found = m:getPlayerRankInfoById(1, 1).nMatchId\n"
                "miss = m:getPlayerRankInfoById(1, 2)\nmissId = miss.nSeriesId"),
            "");
  // The match ids go from 10, 20, 30 to 20, 30, 11: the old entry for series 1 and game 1
  // disappears and its replacement is appended. Indexes into this list are thus not stable across
  // calls.
  ASSERT_EQ(store->m_vecPlayerRankInfo.size(), 3u);
  EXPECT_EQ(store->m_vecPlayerRankInfo[0].nMatchId, 20);
  EXPECT_EQ(store->m_vecPlayerRankInfo[1].nMatchId, 30);
  EXPECT_EQ(store->m_vecPlayerRankInfo[2].nMatchId, 11);
  EXPECT_EQ(globalNumber("found"), 11);
  // Both ids must match: series 1 is stored, but with game 1, so asking for game 2 is a miss.
  EXPECT_EQ(global<TSeriesPlayerRankInfo>("miss"), &store->m_tEmptyPlayerRankInfo);

  // Reminder times: nil when none; ticket texts: the shared empty record (-1) when none.
  std::vector<TAlertTimeInfo> alerts(2);
  alerts[0].nSeries_id = 7;
  alerts[0].vecAlertTime = {60, 300};
  alerts[1].nSeries_id = 8;
  std::vector<TTicketStrInfo> texts(1);
  texts[0].nSeries_id = 7;
  texts[0].vecTicketStrInfo = {"one", "two"};
  setGlobal("alerts", &alerts, "std::vector<TAlertTimeInfo>");
  setGlobal("texts", &texts, "std::vector<TTicketStrInfo>");
  ASSERT_EQ(run("m:setAllAlertTime(alerts)\nm:setTicketStrInfo(texts)\n"
                "alert = m:getAlertTimeBySeriesId(7)\nnoAlert = tostring(m:getAlertTimeBySeriesId(9))\n"
                "alertType = tolua.type(alert.vecAlertTime)\n"
                "ticketTexts = m:getTicketStrInfoBySeriesId(7).vecTicketStrInfo\n"
                "m:setMarqueeData(ticketTexts)\n"
                "noTexts = m:getTicketStrInfoBySeriesId(9).nSeries_id\n"
                "marquee = tolua.type(m:getMarqueeData())"),
            "");
  // The script holds a pointer to the element inside the store's vector. Replacing or resizing
  // that list would leave `alert` pointing at a dead element, so the script must fetch it again
  // after such a change.
  EXPECT_EQ(global<TAlertTimeInfo>("alert"), &store->m_vecAlertTime[0]);
  // Unlike the other look-ups here, this one has no empty record behind it, so a script must check
  // for nil before reading `vecAlertTime`.
  EXPECT_EQ(globalString("noAlert"), "nil");
  EXPECT_EQ(globalString("alertType"), "std::vector<int32_t>");
  EXPECT_EQ(globalNumber("noTexts"), -1);
  EXPECT_EQ(globalString("marquee"), "std::vector<LMString>");
  EXPECT_EQ(store->getMarqueeData(), (std::vector<std::string>{"one", "two"}));

  // A list or record of another type, or none, is refused and changes nothing.
  for (const char* code :
       {"m:setAllMatchInfo(m:getAllSeriesInfo())", "m:setAllSeriesInfo(nil)", "m:setMarqueeData(alert.vecAlertTime)",
        "m:setSeriesDetail(TSeriesInfo())", "m:setAllAlertTime()", "LMMatchDataManager.getAllMatchInfo(nil)"}) {
    // Lists are told apart by their element type, so a vector of numbers is no marquee list. A
    // missing argument and a nil store are refused in the same way as a wrong type.
    EXPECT_NE(run(code), "") << code;
  }
  EXPECT_EQ(store->getAllMatchInfo().size(), 3u);
  EXPECT_EQ(store->getAllSeriesInfo().size(), 2u);
  EXPECT_EQ(store->getMarqueeData().size(), 2u);
}

// A script may hand the store back an entry it holds: storing a rank list given as the stored
// entry of its own series and game moves that entry, unchanged, to the end.
TEST_F(DataMatchBindingsTest, StoreTakesBackItsOwnRankEntry) {
  // The argument is a reference to the very entry the setter has to replace. A setter that erased
  // the old entry before taking its copy would read a shifted or destroyed element, so the
  // contents are checked as well as the order.
  store->m_vecPlayerRankInfo.resize(3);
  for (int i = 0; i < 3; ++i) {
    TSeriesPlayerRankInfo& entry = store->m_vecPlayerRankInfo[i];
    entry.nSeriesId = entry.nGameId = i + 1;
    entry.nMatchId = 10 * (i + 1);
    entry.vecPlayerRankInfo.resize(i + 1);
    // Forty characters are too long for the small-string buffers of the common standard libraries,
    // so each nick has its own heap memory and a read of a destroyed entry is more likely to show.
    entry.vecPlayerRankInfo[0].strNick = std::string(40, static_cast<char>('a' + i));
  }
  struct Case {
    int id;
    std::vector<int> order;  // nMatchId of the entries afterwards
  };
  // The rows build on each other and must run in this order. From 10, 20, 30, storing id 1 gives
  // 20, 30, 10; storing id 2 then gives 30, 10, 20; storing id 2 again starts from an entry that
  // is already last and must change nothing.
  const Case kCases[] = {{1, {20, 30, 10}}, {2, {30, 10, 20}}, {2, {30, 10, 20}}};
  ASSERT_EQ(run("m = LMMatchDataManager:getInstance()"), "");
  for (const Case& c : kCases) {
    ASSERT_EQ(
        run("m:setPlayerRankInfo(m:getPlayerRankInfoById(" + std::to_string(c.id) + ", " + std::to_string(c.id) + "))"),
        "")
        << c.id;
    ASSERT_EQ(store->m_vecPlayerRankInfo.size(), 3u) << c.id;
    for (size_t i = 0; i < 3; ++i) {
      const TSeriesPlayerRankInfo& entry = store->m_vecPlayerRankInfo[i];
      EXPECT_EQ(entry.nMatchId, c.order[i]) << c.id << " at " << i;
      // Undoes the numbering of the set-up, where id n got match id 10 * n, a list of n players
      // and a nick made of the n-th letter. Match id 20 must therefore come with series 2, two
      // players and a nick of b's.
      const int own = entry.nMatchId / 10;
      EXPECT_EQ(entry.nSeriesId, own) << c.id << " at " << i;
      ASSERT_EQ(entry.vecPlayerRankInfo.size(), static_cast<size_t>(own)) << c.id << " at " << i;
      EXPECT_EQ(entry.vecPlayerRankInfo[0].strNick, std::string(40, static_cast<char>('a' + own - 1)))
          << c.id << " at " << i;
    }
  }
}

// The offline ticket and the start-game record: copied whole into the store's own records.
TEST_F(DataMatchBindingsTest, StoreOfflineTicketAndStartGame) {
  ASSERT_EQ(run("m = LMMatchDataManager:getInstance()\n"
                "t = TOfflineTicketInfo()\nt.iMatchID = 4\nt.iTicketNum = 2\nt.strName = 'Ann'\nt.strEmail = 'a@b.c'\n"
                "g = TStartGameInfo()\ng.tSvrInfo.nServerId = 30001\ng.tSvrInfo.nGameId = 9"),
            "");
  auto* ticket = global<TOfflineTicketInfo>("t");
  auto* start = global<TStartGameInfo>("g");
  ASSERT_TRUE(ticket && start);
  // The flag and the key must be set before the script calls the setters, since the store takes
  // its copies at that moment.
  ticket->bHasName = true;
  start->strTicketKey = "key";
  ASSERT_EQ(run("m:setOfflineTicketInfo(t)\nm:setStartGameInfo(g)\n"
                "own = m:getOfflineTicketInfo()\nname = own.strName\nown.iTicketIndex = 3\n"
                "server = m:getStartGameInfo().tSvrInfo.nServerId"),
            "");
  // A reference to the store's record, the same one the script changed through `own`. That is why
  // ticket index 3 appears here while the script's original ticket keeps 0.
  const TOfflineTicketInfo& kept = store->getOfflineTicketInfo();
  EXPECT_EQ(kept.iMatchID, 4);
  EXPECT_EQ(kept.iTicketNum, 2);
  EXPECT_EQ(kept.strEmail, "a@b.c");
  EXPECT_TRUE(kept.bHasName) << "the flag is copied too";
  EXPECT_EQ(kept.iTicketIndex, 3);
  EXPECT_EQ(ticket->iTicketIndex, 0);
  EXPECT_EQ(globalString("name"), "Ann");
  EXPECT_EQ(store->getStartGameInfo().tSvrInfo.nGameId, 9);
  EXPECT_EQ(store->getStartGameInfo().strTicketKey, "key");
  EXPECT_EQ(globalNumber("server"), 30001);
}

// Current values with their argument conversions; the used-ticket notices.
TEST_F(DataMatchBindingsTest, StoreCurrentValues) {
  struct Case {
    const char* set;
    const char* get;
    const char* value;
    const char* read;
  };
  // The read column shows the width of each value: -1 as a server time stamp reads 4294967295, and
  // 70000 as a start time interval keeps its low 16 bits, 4464. Plain ints such as the left start
  // time keep their sign.
  const Case kCases[] = {
      {"setCurMatchId", "getCurMatchId", "12.7", "12"},
      {"setCurrentTabIndex", "getCurrentTabIndex", "2", "2"},
      {"setLeftStartTime", "getLeftStartTime", "-30", "-30"},
      {"setCurSeriesId", "getCurSeriesId", "-4", "-4"},
      {"setCurrentGameStartTime", "getCurrentGameStartTime", "1700000000", "1700000000"},
      {"setServerTimeStamp", "getServerTimeStamp", "-1", "4294967295"},
      {"setStartTimeInterval", "getStartTimeInterval", "70000", "4464"},
      {"setRVQMatchId", "getRVQMatchId", "31", "31"},
      {"setIsCanShowMatchRemind", "getIsCanShowMatchRemind", "false", "false"},
      {"setIsCanShowMatchRemind", "getIsCanShowMatchRemind", "true", "true"},
  };
  ASSERT_EQ(run("m = LMMatchDataManager:getInstance()"), "");
  for (const Case& c : kCases) {
    ASSERT_EQ(run(std::string("m:") + c.set + "(" + c.value + ")\nv = tostring(m:" + c.get + "())"), "") << c.set;
    EXPECT_EQ(globalString("v"), c.read) << c.set << "(" << c.value << ")";
  }
  // A start time of 0 or less is ignored; a series id of 0 or less brings no time stamp.
  ASSERT_EQ(run("m:setCurrentGameStartTime(0)\nm:setCurrentGameStartTime(-5)\nstart = m:getCurrentGameStartTime()"),
            "");
  // This is the value the table stored; neither the 0 nor the -5 replaced it, so a caller cannot
  // clear the start time through this setter.
  EXPECT_EQ(globalString("start"), "1700000000");
  EXPECT_EQ(store->getServerTimeStamp(), 4294967295u);
  // The three fields, read and written in place.
  ASSERT_EQ(run("m.m_nMatchRulePanelAuto = 2\nm.m_bCanShowMatchRemind = false\n"
                "fields = m.m_nMatchRulePanelAuto .. ' ' .. tostring(m:getIsCanShowMatchRemind())"),
            "");
  // The flag was written as a field and read through its getter, so both work on the same storage.
  EXPECT_EQ(globalString("fields"), "2 false");
  EXPECT_EQ(store->m_nMatchRulePanelAuto, 2);
  EXPECT_FALSE(store->m_bCanShowMatchRemind);
  // Something that is no number is refused.
  for (const char* code : {"m:setCurMatchId('x')", "m:setCurMatchId()", "m:setServerTimeStamp({})",
                           "m:setIsCanShowMatchRemind(1)", "m.m_bCanShowMatchRemind = 1"}) {
    // Booleans are strict: the number 1 is not taken as true, neither by the setter nor by the
    // field. The match id must still be the 12 left by the first row of the table.
    EXPECT_NE(run(code), "") << code;
  }
  EXPECT_EQ(store->getCurMatchId(), 12);
  std::vector<TTicketNotice> notices = {{1, 2001, 1, 4}};
  setGlobal("notices", &notices, "std::vector<TTicketNotice>");
  ASSERT_EQ(run("m:setUseTicketInfo(notices)\nused = tolua.type(m:getUseTicketInfo())"), "");
  EXPECT_EQ(globalString("used"), "std::vector<TTicketNotice>");
  ASSERT_EQ(store->getUseTicketInfo().size(), 1u);
  EXPECT_EQ(store->getUseTicketInfo()[0].nLeftNum, 4);
}

TEST_F(DataMatchBindingsTest, StoreResetKeepsWhatItShould) {
  struct Case {
    const char* call;
    bool clearsTabAndStart;
  };
  // A missing argument counts as true, but an explicit nil counts as false. A script that passes
  // an unset variable therefore keeps the tab index and the start time, while one that passes
  // nothing clears them.
  const Case kCases[] = {
      {"m:reset()", true}, {"m:reset(true)", true}, {"m:reset(false)", false}, {"m:reset(nil)", false}};
  ASSERT_EQ(run("m = LMMatchDataManager:getInstance()"), "");
  for (const Case& c : kCases) {
    // The store is refilled in each round because the previous round's reset emptied much of it;
    // otherwise a later row could pass without its call doing anything.
    store->m_vecMatchInfo.resize(2);
    store->m_vecNoRVQMatchInfo.resize(1);
    store->m_vecSeriesInfo.resize(2);
    store->m_vecMarqueeData = {"news"};
    store->m_vecAlertTime.resize(1);
    store->m_tOfflineTicketInfo.iMatchID = 4;
    store->m_tStartGameInfo.tSvrInfo.nRoomId = 5;
    store->m_tEmptySeriesInfo.nSeriesId = 9;
    store->setCurMatchId(3);
    store->setCurrentTabIndex(2);
    store->setCurrentGameStartTime(100);
    store->setStartTimeInterval(7);
    store->setRVQMatchId(31);
    store->setIsCanShowMatchRemind(false);
    store->m_nMatchRulePanelAuto = 1;
    store->setOlympicServersTimeStamp(5000);
    ASSERT_EQ(run(std::string(c.call) + "\nv = m:getRVQMatchId() .. ' ' .. tostring(m:getIsCanShowMatchRemind())"), "")
        << c.call;
    // Not everything returns to zero: the RVQ match id goes back to -1 and the reminder flag to
    // true.
    EXPECT_EQ(globalString("v"), "-1 true") << c.call;
    EXPECT_TRUE(store->m_vecMatchInfo.empty() && store->m_vecNoRVQMatchInfo.empty() && store->m_vecSeriesInfo.empty() &&
                store->m_vecMarqueeData.empty())
        << c.call;
    EXPECT_EQ(store->getCurMatchId(), 0) << c.call;
    EXPECT_EQ(store->getStartTimeInterval(), 0) << c.call;
    EXPECT_EQ(store->m_nMatchRulePanelAuto, 0) << c.call;
    EXPECT_EQ(store->getOlympicServersTimeStamp(), 0) << c.call;
    // The shared empty series had been given id 9. The reset restores it, so a later miss is again
    // recognisable by its -1.
    EXPECT_EQ(store->m_tEmptySeriesInfo.nSeriesId, -1) << c.call;
    // The reminder times, the offline ticket and the start-game record survive with either
    // argument.
    EXPECT_EQ(store->m_vecAlertTime.size(), 1u) << c.call;
    EXPECT_EQ(store->m_tOfflineTicketInfo.iMatchID, 4) << c.call;
    EXPECT_EQ(store->m_tStartGameInfo.tSvrInfo.nRoomId, 5) << c.call;
    // These two values are the whole difference the argument makes among the members checked here:
    // 0 and 0 when it is true, 2 and 100 when it is false.
    EXPECT_EQ(store->getCurrentTabIndex(), c.clearsTabAndStart ? 0 : 2) << c.call;
    EXPECT_EQ(store->getCurrentGameStartTime(), c.clearsTabAndStart ? 0 : 100) << c.call;
  }
  EXPECT_NE(run("m:reset(1)"), "");
}

// The global-match clock: 64-bit values scripts hold; the server's time runs on from the local
// clock, one second ahead.
TEST_F(DataMatchBindingsTest, GlobalMatchClock) {
  // Replaces the clock for the length of this case, so the times below depend on the calls to
  // `advance` and not on how long the test takes.
  lmtest::ScopedClock clock;
  const int64_t now = lmtest::SettableClock::kDefaultWallMs / 1000;
  // Scripts hold these times as userdata of type uint64_t, so they are read through a pointer and
  // not as Lua numbers. A missing global yields 0, which no expectation below accepts.
  const auto value = [this](const char* name) {
    auto* v = global<uint64_t>(name);
    return v ? *v : 0;
  };
  ASSERT_EQ(run("m = LMMatchDataManager:getInstance()\nbefore = m:getCurrentServersTime()\n"
                "kind = tolua.type(before)\nm:setOlympicServersTimeStamp(-1)\nstamp = m:getOlympicServersTimeStamp()\n"
                "same = m:getCurrentServersTime()"),
            "");
  EXPECT_EQ(globalString("kind"), "uint64_t");
  EXPECT_EQ(value("before"), static_cast<uint64_t>(now)) << "the local time while no stamp arrived";
  EXPECT_EQ(value("stamp"), 4294967295u) << "an unsigned argument";
  // The stamp plus one second is 4294967296, one more than 32 bits can hold. A sum made in 32 bits
  // would wrap to 0 here.
  EXPECT_EQ(value("same"), 4294967296u);
  clock.advance(5500);
  ASSERT_EQ(run("m:setOlympicServersTimeStamp(1000)\nlater = m:getCurrentServersTime()"), "");
  // The 5.5 seconds that passed before the new stamp do not count: elapsed time starts when a
  // stamp is set, so the result is 1000 + 0 + 1.
  EXPECT_EQ(value("later"), 1001u);
  clock.advance(7000);
  ASSERT_EQ(run("later = m:getCurrentServersTime()\nstamp = m:getOlympicServersTimeStamp()"), "");
  // Seven seconds later the time is 1000 + 7 + 1, while the stamp itself stays at 1000: the
  // running time is worked out on each call and not written back.
  EXPECT_EQ(value("later"), 1008u);
  EXPECT_EQ(value("stamp"), 1000u);
}

}  // namespace
