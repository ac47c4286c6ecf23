// The data store and its seat, login, clock, update and lobby records from Lua scripts: the
// store's sub-records and seats are the store's own objects, look-ups that find nothing give
// the empty-player record or nil, the seat's fields keep their types, its shown nickname, head
// URL and avatar follow the anonymous match, and records a script makes stay out of the store.
#include <gtest/gtest.h>

extern "C" {
#include <lua.h>
}
#include <tolua++.h>

#include <string>
#include <vector>

#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/GameUpdateData.h"
#include "Data/Sub/LoginInfoData.h"
#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/PresentData.h"
#include "Data/Sub/ServersTime.h"
#include "GameLogic/Logic/BehaviorTreasurePackage.h"
#include "DataBindingsFixture.h"

namespace {

// The store is the process's one store: each test keeps its seats, the empty-player record and
// the flags it touches, and puts them back.
class DataPlayerBindingsTest : public bindingtest::DataBindingsFixture {
protected:
  // Each test starts from seats holding freshly constructed values, so the expected numbers below
  // don't depend on what ran before.
  void SetUp() override {
    DataBindingsFixture::SetUp();
    // The loop starts at -1, so the empty-player record lands at index 0 of m_saved and view chair
    // n at index n + 1. TearDown reads the list back with the same shift, so both loops must keep
    // the same bounds and order.
    for (int chair = -1; chair < LMDataManager::kSeatCount; ++chair) m_saved.push_back(*seat(chair));
    m_savedInGame = store()->m_bIsLogicInGame;
    m_savedAnonymous = LMMatchDataManager::getInstance()->m_bIsAnonymousMatch;
    m_savedLoginType = store()->getLoginInfoData()->getLoginType();
    // The fresh record is assigned into the existing object. The address stays the same, which
    // matters because many checks compare the pointers Lua holds with what seat() gives.
    for (int chair = -1; chair < LMDataManager::kSeatCount; ++chair) *seat(chair) = LMPlayerData();
  }
  // Puts the values back into the same objects SetUp copied them from. Records not saved there,
  // such as the lobby, update and clock data, have to be restored by the test that changes them.
  void TearDown() override {
    for (int chair = -1; chair < LMDataManager::kSeatCount; ++chair) *seat(chair) = m_saved[chair + 1];
    store()->m_bIsLogicInGame = m_savedInGame;
    LMMatchDataManager::getInstance()->m_bIsAnonymousMatch = m_savedAnonymous;
    store()->getLoginInfoData()->setLoginType(m_savedLoginType);
    EngineFixture::TearDown();
  }
  static LMDataManager* store() { return LMDataManager::GetInstancePtr(); }
  // View chair -1: the empty-player record.
  static LMPlayerData* seat(int viewChair) { return store()->GetPlayerDataByViewChair(static_cast<int8_t>(viewChair)); }
  // Gives a bare address, so a script's object can be compared by identity with a native record of
  // whatever class.
  void* object(const char* name) { return global<void>(name); }

  // Holds four copies after SetUp: the empty-player record, then view chairs 0, 1 and 2.
  std::vector<LMPlayerData> m_saved;
  bool m_savedInGame = false;
  bool m_savedAnonymous = false;
  int m_savedLoginType = 0;
};

// Fetches each record through both its plain and its Ptr getter and expects the same address from
// the two, which shows that Lua gets the store's object and not a copy.
TEST_F(DataPlayerBindingsTest, TheStoreHandsOutItsOwnRecords) {
  // The getter names are put together from strings, so the store is passed as an explicit argument
  // instead of with the colon form. Results go into globals through _G, where the native side
  // picks them up. run returns the script's error text, so an empty string means that the script
  // went through.
  ASSERT_EQ(run("s = LMDataManager:GetInstancePtr()\n"
                "names = {'OuterGameData', 'GameUpdateData', 'ViewSeatUserData', 'RoundData', 'MailData',"
                " 'LoginInfoData', 'ChallengeData', 'CompetitiveData', 'InGameUserData'}\n"
                "for _, n in ipairs(names) do\n"
                "  _G[n] = s['get' .. n](s)\n"
                "  _G[n .. 'Ptr'] = s['get' .. n .. 'Ptr'](s)\n"
                "  _G[n .. 'Type'] = tolua.type(_G[n]) .. ' ' .. tolua.type(_G[n .. 'Ptr'])\n"
                "end\n"
                "self = s:GetSelfPlayer()\n"
                "count = s:GetPlayerCount()"),
            "");
  // Each row pairs a global name of the script with the native record, and with the tolua type
  // names of the plain and the Ptr result, joined by a space.
  const struct {
    const char* name;
    const void* record;
    const char* types;
  } kRecords[] = {
      {"OuterGameData", store()->getOuterGameData(), "LMOuterGameData LMOuterGameData"},
      {"GameUpdateData", store()->getGameUpdateData(), "LMGameUpdateData LMGameUpdateData"},
      {"ViewSeatUserData", store()->getViewSeatUserData(), "LMViewSeatUserData LMViewSeatUserData"},
      {"RoundData", store()->getRoundData(), "LMRoundData LMRoundData"},
      {"MailData", store()->getMailData(), "LMMailData LMMailData"},
      {"LoginInfoData", store()->getLoginInfoData(), "LMLoginInfoData LMLoginInfoData"},
      {"ChallengeData", store()->getChallengeData(), "LMChallengeData LMChallengeData"},
      {"CompetitiveData", store()->getCompetitiveData(), "LMCompetitiveData LMCompetitiveData"},
      {"InGameUserData", store()->getInGameUserData(), "LMInGameUserData LMInGameUserData"},
  };
  for (const auto& r : kRecords) {
    // Checked first, because a null record would otherwise compare equal to a global that holds
    // nothing.
    ASSERT_NE(r.record, nullptr) << r.name;
    EXPECT_EQ(object(r.name), r.record) << r.name;
    EXPECT_EQ(object((std::string(r.name) + "Ptr").c_str()), r.record) << r.name;
    EXPECT_EQ(globalString((std::string(r.name) + "Type").c_str()), r.types) << r.name;
  }
  EXPECT_EQ(object("self"), seat(0));
  // The seats have just been reset and nobody has a uin, yet the count is 3: it counts seats, not
  // players present.
  EXPECT_EQ(globalNumber("count"), 3);
  // Writes reach the store's record in place.
  ASSERT_EQ(run("GameUpdateData.m_bMustUpdate = true\nGameUpdateData.m_strUpdateDesc = 'fixes'\n"
                "OuterGameData.m_nCurSelectPlayType = 4"),
            "");
  EXPECT_TRUE(store()->getGameUpdateData()->m_bMustUpdate);
  EXPECT_EQ(store()->getGameUpdateData()->m_strUpdateDesc, "fixes");
  EXPECT_EQ(store()->getOuterGameData()->m_nCurSelectPlayType, 4);
  *store()->getGameUpdateData() = LMGameUpdateData();
  // The fixture doesn't save this record, so the field goes back by hand to -1, the value a fresh
  // lobby record holds.
  store()->getOuterGameData()->m_nCurSelectPlayType = -1;
  // The store and its records are not the script's to free; they stay usable.
  for (const char* code :
       {"s:delete()", "OuterGameData:delete()", "GameUpdateData:delete()", "LoginInfoData:delete()", "self:delete()",
        "s:GetPlayerDataByViewChair(2):delete()", "s:GetPlayerDataByChair(99):delete()"}) {
    // The refusal comes back as error text. The list covers the store, three sub-records, the
    // player's own seat, another seat and the empty-player record, which chair 99 leads to.
    EXPECT_NE(run(code).find("not the script's"), std::string::npos) << code;
  }
  // Goes through the store and the lobby record again after the refused deletes. 260 is the game
  // id a fresh lobby record gives too.
  EXPECT_EQ(run("n = LMDataManager:GetInstancePtr():getOuterGameData():getStrGameID()"), "");
  EXPECT_EQ(globalString("n"), "260");
}

// The three seats are filled so that view chair, table chair, uin and player id all point to
// different places, and a look-up that uses the wrong key finds the wrong seat.
TEST_F(DataPlayerBindingsTest, SeatLookUpsAndCounts) {
  // Table chair 2 on view chair 0 separates the two numberings: GetPlayerDataByChair(2) must give
  // this seat, while GetPlayerDataByViewChair(2) gives seat 2.
  seat(0)->m_uUin = 1001;
  seat(0)->m_cChair = 2;
  seat(0)->m_iPlayerID = 71;
  seat(1)->m_uUin = 0;  // state 2 without a uin: on the table
  seat(1)->m_nPlayerState = 2;
  seat(1)->m_iPlayerID = 72;
  // The uin is above 2147483647, so passing it through a signed 32-bit value on the way from Lua
  // would lose the match.
  seat(2)->m_uUin = 4000000000u;  // state 0 with a uin and a chair: on the table
  seat(2)->m_cChair = 0;
  // Seat look-ups by chair always give an object, so their results are kept as they are. Look-ups
  // by uin or id can give nil, so the misses go through tostring.
  ASSERT_EQ(
      run("s = LMDataManager:GetInstancePtr()\n"
          "e1 = s:GetPlayerDataByViewChair(3)\n"
          "e2 = s:GetPlayerDataByViewChair(-1)\n"
          "e3 = s:GetPlayerDataByChair(5)\n"
          "v2 = s:GetPlayerDataByViewChair(2)\n"
          "c2 = s:GetPlayerDataByChair(2)\n"
          "unseated = s:GetPlayerDataByChair(-1)\n"
          "u0 = s:GetPlayerDataByUin(0)\n"
          "big = s:GetPlayerDataByUin(4000000000)\n"
          "noUin = tostring(s:GetPlayerDataByUin(5))\n"
          "id72 = s:GetPlayerDataByID(72)\n"
          "noId = tostring(s:GetPlayerDataByID(9))\n"
          "valid = s:GetValidPlayerCount()\n"
          "onTable = s:GetPlayerOnTableCount()\n"
          "tests = tostring(s:IsPlayerOnTable(1)) .. tostring(s:IsPlayerOnTable(2)) .. tostring(s:IsPlayerOnTable(3))"
          " .. tostring(s:IsPlayerOnTableBySeatID(2)) .. tostring(s:IsPlayerOnTableBySeatID(7))"),
      "");
  // View chairs 3 and -1 are outside 0 to 2, and no seat holds table chair 5. All three look-ups
  // end at the one shared empty-player record.
  for (const char* name : {"e1", "e2", "e3"}) EXPECT_EQ(object(name), seat(-1)) << name;
  EXPECT_EQ(object("v2"), seat(2));
  EXPECT_EQ(object("c2"), seat(0));
  // Table chair -1 isn't refused: it matches seat 1, whose m_cChair still has its fresh value of
  // -1. The empty-player record has the same value, but the seat is what comes back.
  EXPECT_EQ(object("unseated"), seat(1));
  // Uin 0 is matched like another number, so it finds the seat that has no player yet.
  EXPECT_EQ(object("u0"), seat(1));
  EXPECT_EQ(object("big"), seat(2));
  EXPECT_EQ(globalString("noUin"), "nil");
  EXPECT_EQ(object("id72"), seat(1));
  EXPECT_EQ(globalString("noId"), "nil");
  // Seats 0 and 2 have a uin other than 0 and are valid. Seat 1 has uin 0 and is left out here,
  // but its state 2 still puts it on the table, which makes the next count 3.
  EXPECT_EQ(globalNumber("valid"), 2);
  EXPECT_EQ(globalNumber("onTable"), 3);
  // In order: view chairs 1 and 2 are on the table, view chair 3 falls to the empty-player record
  // and is not. Seat id 2 is a table chair and leads to view chair 0, which is on the table; seat
  // id 7 matches nobody.
  EXPECT_EQ(globalString("tests"), "truetruefalsetruefalse");
  // Writing to the empty-player record changes what later failed look-ups give.
  ASSERT_EQ(
      run("e1.m_nPlayerState = 3\nlater = tostring(s:IsPlayerOnTable(9)) .. tostring(s:IsPlayerOnTableBySeatID(8))"),
      "");
  // e1 is the shared record itself. With state 3 in it, view chair 9 and seat id 8, which both
  // resolve to that record, now count as on the table.
  EXPECT_EQ(seat(-1)->m_nPlayerState, 3);
  EXPECT_EQ(globalString("later"), "truetrue");
}

// Every seat starts as lord, with a trust flag and two active skills, so each value that must be
// cleared is set beforehand.
TEST_F(DataPlayerBindingsTest, LordAndPrivateRoomResetReachEverySeat) {
  for (int chair = 0; chair < 3; ++chair) {
    seat(chair)->m_bLord = true;
    seat(chair)->m_cTrust = 1;
    seat(chair)->m_vecActiveSkill.resize(2);
  }
  // The seats' table chairs are all -1 at this point, so the 2 can only pick the seat by its view
  // position.
  ASSERT_EQ(run("s = LMDataManager:GetInstancePtr()\ns:setPlayerLord(2)"), "");
  EXPECT_FALSE(seat(0)->m_bLord);
  EXPECT_FALSE(seat(1)->m_bLord);
  EXPECT_TRUE(seat(2)->m_bLord);
  // A view chair without a seat still takes the flag from all three, so the call also works as a
  // way to clear the lord.
  ASSERT_EQ(run("s:setPlayerLord(5)"), "");
  for (int chair = 0; chair < 3; ++chair) EXPECT_FALSE(seat(chair)->m_bLord) << chair;
  ASSERT_EQ(run("s:ResetPrivateRoomPlayerData()"), "");
  for (int chair = 0; chair < 3; ++chair) {
    EXPECT_EQ(seat(chair)->m_cTrust, 0) << chair;
    EXPECT_TRUE(seat(chair)->m_vecActiveSkill.empty()) << chair;
  }
}

// Makes records in the three ways tolua++ offers and checks their starting values, then shows that
// the store's look-up by uin doesn't see them.
TEST_F(DataPlayerBindingsTest, PlayerRecordsOfTheScriptAreNotSeats) {
  ASSERT_EQ(run("a = LMPlayerData:new()\nb = LMPlayerData:new_local()\nc = LMPlayerData()\n"
                "d = a.m_cChair .. ' ' .. a.m_cViewChair .. ' ' .. b.m_iAvatarID .. ' ' .. c.m_uUin .. ' ' .. "
                "c:GetSkillID(3)\n"
                "a.m_uUin = 77\n"
                "found = tostring(LMDataManager:GetInstancePtr():GetPlayerDataByUin(77))"),
            "");
  // The parts are table chair, view chair, avatar id, uin and the third skill. The skill reads as
  // 0 because a fresh record has no skills.
  EXPECT_EQ(globalString("d"), "-1 -1 10000000 0 0");
  EXPECT_EQ(globalString("found"), "nil");
  LMPlayerData* a = global<LMPlayerData>("a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->m_uUin, 77u);
  // A record from new() belongs to the script, so delete is accepted here, unlike on the store's
  // seats. tolua++ leaves the other two, from new_local() and the call form, to Lua's garbage
  // collector.
  EXPECT_EQ(run("a:delete()"), "");
}

// Writes a number to each field from Lua and compares what comes back, so a field whose width or
// sign changes shows up as a different number.
TEST_F(DataPlayerBindingsTest, PlayerNumbersKeepTheirTypes) {
  struct Case {
    const char* member;
    const char* value;
    double read;
  };
  // The value is Lua source text and read is the number expected after the field's own conversion.
  // The letter in a name doesn't tell the sign: m_uExperience keeps -5, while m_nSuperMultiValue
  // turns -2 into 4294967296 - 2 = 4294967294. The game VIP fields are signed bytes, so 128
  // becomes 128 - 256 = -128.
  const Case kCases[] = {
      {"m_cChair", "5", 5},
      {"m_cSex", "255", -1},  // char: 255 reads as -1
      {"m_cViewChair", "2", 2},
      {"m_iPlayerID", "-8", -8},
      {"m_nPlayerState", "4", 4},
      {"m_shTableID", "-300", -300},
      {"m_uUin", "-1", 4294967295.0},
      {"m_nLevel", "12", 12},
      {"m_uExperience", "-5", -5},
      {"m_nPingoVip", "1", 1},
      {"m_nOldLevel", "11", 11},
      {"m_uOldExperience", "-6", -6},
      {"m_nChanllengeTicket", "3", 3},
      {"m_nContinueWinCount", "9", 9},
      {"m_nClientType", "2", 2},
      {"m_nAccountType", "7", 7},
      {"m_iAvatarLevel", "4", 4},
      {"m_iAvatarSkillNum", "2", 2},
      {"m_nCantMultiReason", "6", 6},
      {"m_eMulti", "2", 2},
      {"m_nExpAddition", "15", 15},
      {"m_nCurLevelLowExp", "100", 100},
      {"m_nCurLevelHighExp", "200", 200},
      {"m_chGameVip", "1", 1},
      {"m_chSuperGameVip", "128", -128},
      {"m_chYearGameVip", "1", 1},
      {"m_chGameVipLvl", "7", 7},
      {"m_cShareType", "2", 2},
      {"m_cTrust", "16", 16},
      {"m_cOrderType", "3", 3},
      {"m_nSuperMultiValue", "-2", 4294967294.0},
      {"m_iAvatarID", "10000123", 10000123},
  };
  // Each case gets its own new record from the constructor text, so one field's write can't
  // influence the next.
  for (const Case& c : kCases) {
    EXPECT_EQ(readBack("LMPlayerData()", c.member, c.value), c.read) << c.member << " = " << c.value;
  }
  ASSERT_EQ(run("p = LMDataManager:GetInstancePtr():GetPlayerDataByViewChair(1)\n"
                "p.m_bLord = true\np.m_bShare = true\np.m_bCanMulti = true\np.m_bSuperMulti = true\n"
                "p.m_bAlreadyGiveCards = true\np.m_cViewChair = 1\np.m_uUin = 4000000001"),
            "");
  // The flags are read natively from the store's seat, which proves that the script's writes went
  // into the seat and not into a copy of it.
  EXPECT_TRUE(seat(1)->m_bLord && seat(1)->m_bShare && seat(1)->m_bCanMulti && seat(1)->m_bSuperMulti &&
              seat(1)->m_bAlreadyGiveCards);
  EXPECT_EQ(seat(1)->m_uUin, 4000000001u);
  // A text for a number field and a number for a boolean field both raise an error. The uin is
  // read again afterwards to show that the refused write left the old value in place.
  EXPECT_NE(run("p.m_uUin = 'x'"), "");
  EXPECT_NE(run("p.m_bLord = 1"), "");
  EXPECT_EQ(seat(1)->m_uUin, 4000000001u);
}

// The 64-bit numbers, texts and the skill list reach Lua as userdata, not as Lua numbers, strings
// or tables. They can therefore be handed from one record to another, but not written as literals.
TEST_F(DataPlayerBindingsTest, PlayerReferencesAndTextCopies) {
  LMPlayerData* from = seat(0);
  // 5000000000 needs more than 32 bits, so a copy that narrows the value on its way through Lua
  // can't pass.
  from->m_n64Bean = 5000000000LL;
  from->m_n64Diamond = -7;
  from->m_strWinLimitTips = "capped";
  from->m_vecActiveSkill.resize(2);
  from->m_szNickname = "alice";
  from->m_strHeadUrl = "http://127.0.0.1/a.png";
  // The order of the lines matters: name and url2 are taken from a before a's nickname is
  // overwritten with its tips text. The seat b must end with the old nickname, and a with
  // "capped".
  ASSERT_EQ(run("s = LMDataManager:GetInstancePtr()\n"
                "a = s:GetPlayerDataByViewChair(0)\nb = s:GetPlayerDataByViewChair(2)\n"
                "for _, m in ipairs({'m_n64Bean', 'm_n64OffsetBean', 'm_n64Score', 'm_n64OffsetScore', 'm_n64Diamond',"
                " 'm_n64Multi', 'm_strWinLimitTips', 'm_vecActiveSkill'}) do b[m] = a[m] end\n"
                "name = a.m_szNickname\nurl = a:GetPlayerHeadUrl()\nurl2 = a.m_strHeadUrl\n"
                "kinds = tolua.type(a.m_n64Bean) .. ' ' .. tolua.type(name) .. ' ' .. tolua.type(a.m_vecActiveSkill)"
                " .. ' ' .. tolua.type(a.m_strWinLimitTips)\n"
                "b.m_szNickname = name\nb:SetPlayerHeadUrl(url)\n"
                "a.m_szNickname = a.m_strWinLimitTips\na.m_strHeadUrl = url2\n"
                "uin = a:GetPlayerUin()"),
            "");
  LMPlayerData* to = seat(2);
  // Even a nickname is an LMString object in Lua, which is why the native side can read it below
  // through a std::string pointer.
  EXPECT_EQ(globalString("kinds"), "int64_t LMString std::vector<LMActiveSkillData> LMString");
  EXPECT_EQ(to->m_n64Bean, 5000000000LL);
  EXPECT_EQ(to->m_n64Diamond, -7);
  EXPECT_EQ(to->m_strWinLimitTips, "capped");
  EXPECT_EQ(to->m_vecActiveSkill.size(), 2u);
  EXPECT_EQ(to->m_szNickname, "alice");
  EXPECT_EQ(to->m_strHeadUrl, "http://127.0.0.1/a.png");
  // The tips text is accepted as a nickname because both have the type LMString.
  EXPECT_EQ(from->m_szNickname, "capped");
  // The nickname read is a copy: the record's later change does not reach it.
  const std::string* name = global<std::string>("name");
  // The pointer is checked before it is dereferenced. The text must still be the old nickname
  // although a's own has changed to "capped" by now.
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(*name, "alice");
  EXPECT_NE(name, &from->m_szNickname);
  // References are into the record.
  from->m_n64Bean = 9;
  // The native change to 9 was made after the script first read the field. Reading it again and
  // assigning it to b must carry the new value across.
  ASSERT_EQ(run("b.m_n64Bean = a.m_n64Bean"), "");
  EXPECT_EQ(to->m_n64Bean, 9);
  // Plain numbers, Lua strings and nil are refused, and so are userdata of the wrong type, such as
  // a 64-bit number given to a text or to the skill list.
  for (const char* code :
       {"b.m_n64Bean = 3", "b.m_szNickname = 'bob'", "b.m_szNickname = nil", "b:SetPlayerHeadUrl('x')",
        "b.m_strWinLimitTips = a.m_n64Bean", "b.m_vecActiveSkill = a.m_n64Bean"}) {
    EXPECT_NE(run(code), "") << code;
  }
  EXPECT_EQ(to->m_szNickname, "alice");
}

// Runs the same script under three settings of the two flags and compares what Lua reads with what
// the seats store.
TEST_F(DataPlayerBindingsTest, AnonymousMatchHidesWhatTheSeatsShow) {
  // Text 469 of the lobby record is the name shown for hidden seats. It goes into the store's own
  // record, because that is where the seat takes it from.
  store()->getOuterGameData()->m_mapStringInfo[469] = "Player";
  for (int chair = 0; chair < 3; ++chair) {
    // Fresh records hold view chair -1, so each seat is given its own position. The distinct
    // names, URLs and avatar ids make a mix-up between seats visible.
    seat(chair)->m_cViewChair = static_cast<int8_t>(chair);
    seat(chair)->m_szNickname = "nick" + std::to_string(chair);
    seat(chair)->m_strHeadUrl = "url" + std::to_string(chair);
    seat(chair)->m_iAvatarID = 10000001 + chair;
  }
  // The head URL is read twice, through the getter and through the property, because both ways
  // must hide it alike.
  const char* kRead =
      "s = LMDataManager:GetInstancePtr()\n"
      "for c = 0, 2 do\n"
      "  local p = s:GetPlayerDataByViewChair(c)\n"
      "  _G['name' .. c] = p.m_szNickname\n"
      "  _G['url' .. c] = p:GetPlayerHeadUrl()\n"
      "  _G['urlp' .. c] = p.m_strHeadUrl\n"
      "  _G['avatar' .. c] = p.m_iAvatarID\n"
      "end";
  struct Case {
    bool inGame;
    bool anonymous;
    bool hidden;
  };
  // Hiding needs both flags at once: an anonymous match outside the game and a normal match inside
  // it show the real values.
  for (const Case& c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
    store()->m_bIsLogicInGame = c.inGame;
    LMMatchDataManager::getInstance()->m_bIsAnonymousMatch = c.anonymous;
    ASSERT_EQ(run(kRead), "");
    for (int chair = 0; chair < 3; ++chair) {
      const std::string k = std::to_string(chair);
      // Nickname and URL are hidden for view chairs 1 and 2 only; the player at view chair 0 still
      // sees their own.
      const bool other = c.hidden && chair != 0;
      const std::string* name = global<std::string>(("name" + k).c_str());
      const std::string* url = global<std::string>(("url" + k).c_str());
      const std::string* urlp = global<std::string>(("urlp" + k).c_str());
      // A hidden URL is an empty text object, not nil, so all three pointers must be there in each
      // case.
      ASSERT_TRUE(name && url && urlp) << chair;
      EXPECT_EQ(*name, other ? "Player" : "nick" + k) << chair << " " << c.inGame << c.anonymous;
      EXPECT_EQ(*url, other ? "" : "url" + k) << chair;
      EXPECT_EQ(*urlp, other ? "" : "url" + k) << chair;
      // The avatar doesn't follow the rule for names: view chair 0 is covered as well. While
      // hidden, all three seats read 10000000, otherwise 10000001, 10000002 and 10000003.
      EXPECT_EQ(globalNumber(("avatar" + k).c_str()), c.hidden ? 10000000 : 10000001 + chair) << chair;
      // Nothing stored changes.
      EXPECT_EQ(seat(chair)->m_szNickname, "nick" + k);
      EXPECT_EQ(seat(chair)->m_iAvatarID, 10000001 + chair);
    }
  }
  // The text map belongs to the store and isn't among the things TearDown restores.
  store()->getOuterGameData()->m_mapStringInfo.erase(469);
}

// Covers the two forms of Reset, the look-up and exchange of skills, the clearing at a new deal
// and the trust flags.
TEST_F(DataPlayerBindingsTest, ResetSkillsAndTrusteeship) {
  // Seats 0 and 1 get the same values apart from view chair and uin, so the different outcome of
  // the same Reset(false) call stands out.
  for (int chair : {0, 1}) {
    LMPlayerData* p = seat(chair);
    p->m_cViewChair = static_cast<int8_t>(chair);
    p->m_uUin = 500u + chair;
    p->m_szNickname = "n";
    p->m_n64Bean = 80;
    p->m_nLevel = 9;
    p->m_cChair = 1;
    p->m_shTableID = 12;
    p->m_n64OffsetBean = 4;
    p->m_bLord = true;
  }
  seat(2)->m_cChair = 2;
  seat(2)->m_shTableID = 5;
  seat(2)->m_uUin = 9;
  ASSERT_EQ(run("s = LMDataManager:GetInstancePtr()\n"
                "s:GetPlayerDataByViewChair(0):Reset(false)\n"
                "s:GetPlayerDataByViewChair(1):Reset(false)\n"
                "s:GetPlayerDataByViewChair(2):Reset(true)"),
            "");
  // The own seat keeps who the player is and what they have: uin, nickname, beans and level. What
  // belongs to the table goes: chair and table id return to -1, the bean offset to 0, and the lord
  // flag is taken away.
  const LMPlayerData& own = *seat(0);
  EXPECT_EQ(own.m_uUin, 500u);
  EXPECT_EQ(own.m_szNickname, "n");
  EXPECT_EQ(own.m_n64Bean, 80);
  EXPECT_EQ(own.m_nLevel, 9);
  EXPECT_EQ(own.m_cChair, -1);
  EXPECT_EQ(own.m_shTableID, -1);
  EXPECT_EQ(own.m_n64OffsetBean, 0);
  EXPECT_FALSE(own.m_bLord);
  // Another player's seat loses the identity too, and its view chair returns to -1. Code that
  // relies on that number has to set it again after such a reset.
  const LMPlayerData& other = *seat(1);
  EXPECT_EQ(other.m_cViewChair, -1);
  EXPECT_EQ(other.m_uUin, 0u);
  EXPECT_EQ(other.m_szNickname, "");
  EXPECT_EQ(other.m_n64Bean, 0);
  EXPECT_EQ(other.m_cChair, -1);
  const LMPlayerData& kept = *seat(2);
  // Reset(true) leaves the player seated: chair 2, table 5 and uin 9 survive, and the state moves
  // from 0 to 2, which counts as being on the table.
  EXPECT_EQ(kept.m_nPlayerState, 2);
  EXPECT_EQ(kept.m_cChair, 2);
  EXPECT_EQ(kept.m_shTableID, 5);
  EXPECT_EQ(kept.m_uUin, 9u);

  LMPlayerData* p = seat(0);
  // The count of 3 limits which slots are in use. Slot 3 is filled on purpose to show that a value
  // behind the count is neither read nor changed.
  p->m_iAvatarSkillNum = 3;
  p->m_aiSkillID[0] = 20001;
  p->m_aiSkillID[1] = 30001;
  p->m_aiSkillID[2] = 30001;
  p->m_aiSkillID[3] = 40001;  // beyond the count
  // Both skill reads come before the exchange, so k3 still shows the old id.
  ASSERT_EQ(run("p = s:GetSelfPlayer()\n"
                "k3 = p:GetSkillID(3)\nk4 = p:GetSkillID(4)\n"
                "changed = tostring(p:ChangeSkillID(30001, 30002)) .. tostring(p:ChangeSkillID(40001, 1))\n"
                "p.m_bShare = true\np.m_cOrderType = 2\ncan = tostring(LMPlayerData():IsCanSeeHandCard()) .. "
                "tostring(p:IsCanSeeHandCard())\n"
                "p:onDealCardClear()\nafter = tostring(p.m_bShare) .. p.m_cOrderType"),
            "");
  // GetSkillID counts from 1: 3 gives m_aiSkillID[2], which is 30001. 4 is past the count and
  // gives 0, although that slot holds 40001.
  EXPECT_EQ(globalNumber("k3"), 30001);
  EXPECT_EQ(globalNumber("k4"), 0);
  // An exchange replaces every match within the count, so slots 1 and 2 both become 30002. For
  // 40001 it reports false, because the one slot with that id lies behind the count.
  EXPECT_EQ(globalString("changed"), "truefalse");
  EXPECT_EQ(p->m_aiSkillID[1], 30002);
  EXPECT_EQ(p->m_aiSkillID[2], 30002);
  EXPECT_EQ(p->m_aiSkillID[3], 40001);
  // A fresh record may not see the hand cards; one with the share flag set and order type 2 may.
  // onDealCardClear then brings these two fields back to false and 0.
  EXPECT_EQ(globalString("can"), "falsetrue");
  EXPECT_EQ(globalString("after"), "false0");

  // The trust value is a set of bits, and 1, 4 and 16 count as trusted. So 2, 8 and 32 alone
  // don't, 2 | 4 = 6 does because it contains 4, and -1 does because all its bits are set.
  const struct {
    int trust;
    bool trusted;
  } kTrust[] = {{0, false}, {2, false}, {8, false},    {32, false}, {1, true},
                {4, true},  {16, true}, {2 | 4, true}, {-1, true}};
  for (const auto& t : kTrust) {
    ASSERT_EQ(run("r = LMPlayerData()\nr.m_cTrust = " + std::to_string(t.trust) + "\nv = tostring(r:isTrust())"), "");
    EXPECT_EQ(globalString("v"), t.trusted ? "true" : "false") << t.trust;
  }
}

// Uses the store's login record and some of the script's own, to show that they don't share their
// login type.
TEST_F(DataPlayerBindingsTest, LoginTypeAndWebKey) {
  LMLoginInfoData* login = store()->getLoginInfoData();
  ASSERT_EQ(run("l = LMDataManager:GetInstancePtr():getLoginInfoData()\n"
                "l:setLoginType(3)\nt1 = l:getLoginType()\nl:resetLoginInfo()\nt2 = l:getLoginType()\n"
                "l:setLoginType(4)\nl:resetLoginInfo(3)\nt3 = l:getLoginType()\n"
                "n = LMLoginInfoData:new_local()\nn:setLoginType(2)\nfresh = LMLoginInfoData():getLoginType() .. "
                "LMLoginInfoData():getPingoWebSkey() .. '|'\n"
                "mine = LMLoginInfoData:new()\nmine:delete()"),
            "");
  // The reset without an argument brings 3 back to 0. After setting 4, resetLoginInfo(3) gives 0
  // as well, so its argument doesn't become the new type.
  EXPECT_EQ(globalNumber("t1"), 3);
  EXPECT_EQ(globalNumber("t2"), 0);
  EXPECT_EQ(globalNumber("t3"), 0);
  EXPECT_EQ(globalString("fresh"), "0|");
  // The script set type 2 on its own record n, and the store's record still has the 0 from the
  // last reset.
  EXPECT_EQ(login->getLoginType(), 0);

  // The order of the keys matters: "xy" follows a longer key and must leave no tail of it behind,
  // and the empty key follows the longest one. The key of 2000 characters is cut to its first
  // 1023.
  const std::string kLong(2000, 'k');
  const struct {
    std::string key;
    std::string read;
  } kKeys[] = {{"abcdef", "abcdef"}, {"xy", "xy"}, {kLong, kLong.substr(0, 1023)}, {"", ""}};
  // TearDown restores the login type but not the web key, so a copy is kept here and written back
  // at the end.
  const std::string saved = login->getPingoWebSkey();
  for (const auto& k : kKeys) {
    // The key is pushed with its length rather than written into the script's source, so it needs
    // no quoting.
    lua_pushlstring(L, k.key.data(), k.key.size());
    lua_setglobal(L, "key");
    ASSERT_EQ(run("l:setPingoWebSkey(key)\nread = l:getPingoWebSkey()"), "");
    EXPECT_EQ(globalString("read"), k.read) << k.key.size();
    EXPECT_EQ(login->getPingoWebSkey(), k.read) << k.key.size();
  }
  // nil empties the key instead of raising an error. The appended bar would itself raise one if
  // the getter gave nil, so the result "|" proves an empty text.
  ASSERT_EQ(run("l:setPingoWebSkey(nil)\nread = l:getPingoWebSkey() .. '|'"), "");
  EXPECT_EQ(globalString("read"), "|");
  login->setPingoWebSkey(saved);
}

// Sets the one shared clock from Lua. The whole object is copied first and assigned back at the
// end, since both times in it are overwritten.
TEST_F(DataPlayerBindingsTest, ServerClock) {
  LMServersTime* clock = LMServersTime::getInstance();
  const LMServersTime saved = *clock;
  ASSERT_EQ(run("c = LMServersTime:getInstance()\nsame = tostring(c == LMServersTime:getInstance())\n"
                "c:setServersTime(1000)\nnow = c:calcCurServersTime()\nserver = c:getServersTime()\n"
                "local0 = c:getLocalTime()\ncur = c:getCurLocalTime()\n"
                "c:setLocalTime(4000000000)\nlocal1 = c:getLocalTime()\n"
                "c:setServersTime(-1)\nunsigned = c:getServersTime()\n"
                "noNew = tostring(LMServersTime.new == nil and LMServersTime.delete == nil)"),
            "");
  EXPECT_EQ(object("c"), clock);
  EXPECT_EQ(globalString("same"), "true");
  // A range is used because the seconds can tick over once between setting the time to 1000 and
  // asking for the current one.
  EXPECT_GE(globalNumber("now"), 1000);
  EXPECT_LE(globalNumber("now"), 1001);
  EXPECT_EQ(globalNumber("server"), 1000);
  EXPECT_GE(globalNumber("cur"), globalNumber("local0"));
  // Times are unsigned 32-bit values: 4000000000 comes back whole and -1 reads as 4294967295.
  EXPECT_EQ(globalNumber("local1"), 4000000000.0);
  EXPECT_EQ(globalNumber("unsigned"), 4294967295.0);
  // The class offers neither new nor delete to scripts, so getInstance is their way to the clock.
  EXPECT_EQ(globalString("noNew"), "true");
  *clock = saved;
}

// Works on lobby records made by the script. They are filled natively and then queried from Lua,
// so the store's configuration isn't touched.
TEST_F(DataPlayerBindingsTest, LobbyConfigurationOfTheScript) {
  // The look-ups run on the empty record first: those that give a record return nil, while the
  // string and sound look-ups return an empty text, which can be joined without a check.
  ASSERT_EQ(
      run("o = LMOuterGameData:new_local()\n"
          "id = o:getStrGameID()\no.m_nGameID = -12\nneg = o:getStrGameID()\n"
          "defaults = tostring(o.m_bIsFirstInGame) .. tostring(o.m_bIsFristEnterOuterMain) .. o.m_nCurSelectPlayType"
          " .. tostring(o.m_bIsEnterRoomFromInRoom)\n"
          "none = tostring(o:getSceneDataBySceneID(1)) .. tostring(o:getSceneDataByModeType(0, 0))"
          " .. tostring(o:getPlayModeDataByMode(0)) .. tostring(o:getRoomTypeDataByType(0))"
          " .. tostring(o:getGlobalLevelExpDataByLevel(1)) .. tostring(o:getSysVoiceByStrId(1))"
          " .. o:getStringByID(3) .. o:getSoundByID(3) .. '|'\n"
          "mine = LMOuterGameData:new()"),
      "");
  EXPECT_EQ(globalString("id"), "260");
  EXPECT_EQ(globalString("neg"), "-12");
  EXPECT_EQ(globalString("defaults"), "truetrue-1false");
  EXPECT_EQ(globalString("none"), "nilnilnilnilnilnil|");
  LMOuterGameData* o = global<LMOuterGameData>("o");
  LMOuterGameData* mine = global<LMOuterGameData>("mine");
  ASSERT_TRUE(o && mine);
  EXPECT_NE(o, store()->getOuterGameData());
  LMOneSceneData scene;
  // 0x10001 is 65537, the number the script asks for later. Its low 16 bits are 1, and so are
  // those of 0x20001.
  scene.unSceneID = 0x10001;
  scene.nPlayMode = 1;
  scene.nRoomType = 3;
  o->m_vecSceneData.push_back(scene);
  scene.unSceneID = 0x20001;
  scene.nRoomType = 4;
  o->m_vecSceneData.push_back(scene);
  // The scene variable is reused, so this third entry keeps room type 4. It differs from the
  // second by its id and play mode.
  scene.unSceneID = 7;
  scene.nPlayMode = 2;
  o->m_vecSceneData.push_back(scene);
  // The online number is filed under 1, the low half of the first two scene ids, and not under a
  // full id.
  o->m_mapSceneOnlineData[1].unOnlineNumber = 321;
  o->m_vecPlayModeData.push_back(LMPlayModeNameData{1, "wild"});
  o->m_vecRoomTypeData.push_back(LMRoomTypeNameData{4, "senior"});
  o->m_mapStringInfo[3] = "text";
  o->m_mapSoundInfo[3] = "sound.mp3";
  o->m_mapLevelExpData[5].unExp = 99;
  o->m_mapSysVoiceData[8].strVoice = "v";
  // The number update runs first, so the scenes copied into mine already carry it. The last call
  // passes o's own list as the target, so the method must cope with source and target being the
  // same vector. The type names are read before that call shortens the list.
  ASSERT_EQ(
      run("o:updateAllSceneOnlineNum()\n"
          "s1 = o:getSceneDataBySceneID(65537)\ns2 = o:getSceneDataByModeType(1, 4)\n"
          "pm = o:getPlayModeDataByMode(1)\nrt = o:getRoomTypeDataByType(4)\n"
          "lv = o:getGlobalLevelExpDataByLevel(5)\nsv = o:getSysVoiceByStrId(8)\n"
          "texts = o:getStringByID(3) .. ' ' .. o:getSoundByID(3)\n"
          "kinds = tolua.type(s1) .. ' ' .. tolua.type(pm) .. ' ' .. tolua.type(rt) .. ' ' .. tolua.type(lv) .. ' '"
          " .. tolua.type(sv) .. ' ' .. tolua.type(o.m_vecSceneData) .. ' ' .. tolua.type(o.m_mapStringInfo)"
          " .. ' ' .. tolua.type(o.m_SessionCfg) .. ' ' .. tolua.type(o.m_vecCompetitiveItems)\n"
          "o:getSceneDatasByPlayMode(1, mine.m_vecSceneData)\n"
          "mine.m_mapStringInfo = o.m_mapStringInfo\n"
          "o:getSceneDatasByPlayMode(2, o.m_vecSceneData)"),
      "");
  // These are the names the bindings register, character for character. The competitive items are
  // "vector<int>", without the std:: that the skill parameters' type has, and tolua++ tells types
  // apart by such names.
  EXPECT_EQ(globalString("kinds"),
            "LMOneSceneData LMPlayModeNameData LMRoomTypeNameData LMOneGlobalLevelExpData LMOneSysVoiceData "
            "std::vector<LMOneSceneData> std::map<uint32_t,std::string> SESSION_CFG vector<int>");
  EXPECT_EQ(globalString("texts"), "text sound.mp3");
  ASSERT_EQ(mine->m_vecSceneData.size(), 2u);
  // Scene ids differing above the low 16 bits share the online number.
  EXPECT_EQ(mine->m_vecSceneData[0].unOnlineNumber, 321u);
  EXPECT_EQ(mine->m_vecSceneData[1].unOnlineNumber, 321u);
  EXPECT_EQ(mine->m_vecSceneData[1].unSceneID, 0x20001u);
  EXPECT_EQ(mine->m_mapStringInfo.at(3), "text");
  // Filtering the list into itself leaves the one scene of play mode 2, not an empty list and not
  // the old entries with one added.
  ASSERT_EQ(o->m_vecSceneData.size(), 1u);
  EXPECT_EQ(o->m_vecSceneData[0].unSceneID, 7u);
  EXPECT_EQ(run("mine:delete()"), "");
}

// The lobby record is a new one of the script, yet its app id depends on the login type in the
// store's login record.
TEST_F(DataPlayerBindingsTest, AppIdFollowsTheLoginType) {
  std::vector<std::string> ids;
  for (int type : {2, 6, 1, 3}) {
    store()->getLoginInfoData()->setLoginType(type);
    ASSERT_EQ(run("id = LMOuterGameData():getAppid()"), "");
    ids.push_back(globalString("id"));
    EXPECT_FALSE(ids.back().empty()) << type;
  }
  // Login types 2 and 6 share one id, and types 1 and 3 share another. The second of these must
  // consist of digits only.
  EXPECT_EQ(ids[0], ids[1]);
  EXPECT_EQ(ids[2], ids[3]);
  EXPECT_NE(ids[0], ids[2]);
  EXPECT_EQ(ids[2].find_first_not_of("0123456789"), std::string::npos);
}

// Covers small records that a script can make itself, and others that it meets only as an element
// of something else.
TEST_F(DataPlayerBindingsTest, UpdateOfferTreasurePackageAndActiveSkill) {
  ASSERT_EQ(run("u = LMGameUpdateData()\nd = tostring(u.m_bCanUpdate) .. tostring(u.m_bMustUpdate) .. "
                "u.m_strUpdateDesc .. '|'\n"
                "u.m_bCanUpdate = true\nu.m_strUpdateDesc = 'new'\nmine = LMGameUpdateData:new()\nmine:delete()\n"
                "a = TreasurePackage:new_local()\nb = TreasurePackage()\na.strDescribe = 'box'\n"
                "noDelete = tostring(TreasurePackage.delete == nil and TreasureReward.new == nil)\n"),
            "");
  EXPECT_EQ(globalString("d"), "falsefalse|");
  const LMGameUpdateData* u = global<LMGameUpdateData>("u");
  ASSERT_NE(u, nullptr);
  EXPECT_TRUE(u->m_bCanUpdate);
  EXPECT_EQ(u->m_strUpdateDesc, "new");
  // A treasure package can be made by a script but has no delete, and a reward can't be made by
  // one at all, which is why it is added natively below.
  EXPECT_EQ(globalString("noDelete"), "true");
  TreasurePackage* a = global<TreasurePackage>("a");
  TreasurePackage* b = global<TreasurePackage>("b");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->strDescribe, "box");
  // The reward must be in the vector before its address is given to Lua, since a later push_back
  // could move the elements and leave the script with a stale pointer.
  a->vecPackage.push_back(TreasureReward{31000003, 2});
  // Records met only inside containers: a reward and an active skill handed over natively.
  LMActiveSkillData skill;
  skill.m_vecParam = {4, 5};
  LMActiveSkillData other;
  // Pushes the address without giving Lua ownership, so the element stays part of the package and
  // the script writes straight into it.
  tolua_pushusertype(L, &a->vecPackage[0], "TreasureReward");
  lua_setglobal(L, "reward");
  tolua_pushusertype(L, &skill, "LMActiveSkillData");
  lua_setglobal(L, "skill");
  tolua_pushusertype(L, &other, "LMActiveSkillData");
  lua_setglobal(L, "other");
  ASSERT_EQ(run("b.vecPackage = a.vecPackage\nr = reward.iItemID .. ' ' .. reward.iItemCount\nreward.iItemCount = 9\n"
                "skill.m_nSkillID = 30002\nskill.m_nLevel = 3\nother.m_vecParam = skill.m_vecParam\n"
                "k = tolua.type(skill.m_vecParam) .. ' ' .. tolua.type(a.vecPackage)"),
            "");
  EXPECT_EQ(globalString("r"), "31000003 2");
  // The script's 9 has arrived in the package's own element, so reward was a reference and not a
  // copy.
  EXPECT_EQ(a->vecPackage[0].iItemCount, 9);
  ASSERT_EQ(b->vecPackage.size(), 1u);
  EXPECT_EQ(b->vecPackage[0].iItemID, 31000003);
  EXPECT_EQ(skill.m_nSkillID, 30002);
  EXPECT_EQ(skill.m_nLevel, 3);
  EXPECT_EQ(other.m_vecParam, (std::vector<int32_t>{4, 5}));
  EXPECT_EQ(globalString("k"), "std::vector<int> std::vector<TreasureReward>");
  // skill and other live on this function's stack, and reward points into a package owned by the
  // script. The globals are cleared so that no name in Lua outlasts them.
  ASSERT_EQ(run("reward = nil\nskill = nil\nother = nil"), "");
}

// The login's hand-over record and a present's answer, met only inside what holds them: no
// constructor, no delete; the web key is a bounded character array (1023 bytes of text, the last
// byte never written), the present's item numbers unsigned.
TEST_F(DataPlayerBindingsTest, LoginRecordAndPresentAnswerHandedOver) {
  LoginInfo login;
  // Marks the last byte of the array, so the checks below can tell whether a write ever reaches
  // it.
  login.pingoWebSkey[LoginInfo::kWebSkeySize - 1] = 'Z';
  PresentData present;
  tolua_pushusertype(L, &login, "LoginInfo");
  lua_setglobal(L, "login");
  tolua_pushusertype(L, &present, "PresentData");
  lua_setglobal(L, "present");
  // The long key is written before the short one, so the second write also shows that nothing of
  // the first is left in the text. The item id is formatted in the script to compare all its
  // digits.
  ASSERT_EQ(run("made = tostring(LoginInfo.new == nil and LoginInfo.delete == nil and PresentData.new == nil and "
                "PresentData.delete == nil)\n"
                "login.pingoWebSkey = string.rep('k', 2000)\nlong = #login.pingoWebSkey\n"
                "login.pingoWebSkey = 'web'\nshort = login.pingoWebSkey\n"
                "present.nResult = -2\npresent.nItemType = 3\npresent.nItemId = -1\npresent.nItemCount = 4\n"
                "present.nBuyTime = 1700000000\npresent.nVaildTime = 86400\npresent.nFinalCount = 5\n"
                "id = string.format('%.0f', present.nItemId)"),
            "");
  EXPECT_EQ(globalString("made"), "true");
  // The 2000 characters fill bytes 0 to 1022, and byte 1023 still holds the 'Z'. With no zero byte
  // in the array, the read stops at the array's end and gives 1023 + 1 = 1024 characters.
  EXPECT_EQ(globalNumber("long"), 1024) << "1023 bytes of text and the untouched last byte";
  EXPECT_EQ(globalString("short"), "web");
  EXPECT_EQ(std::string(login.pingoWebSkey), "web");
  EXPECT_EQ(login.pingoWebSkey[LoginInfo::kWebSkeySize - 1], 'Z');
  // The item id is unsigned, so the -1 written above reads as 4294967295, whereas nResult keeps
  // its -2.
  EXPECT_EQ(globalString("id"), "4294967295");
  // Only a text, a number or nil is written; nil empties the key.
  EXPECT_NE(run("login.pingoWebSkey = {}").find("invalid type in variable assignment"), std::string::npos);
  // The refused table has left the earlier key untouched.
  EXPECT_EQ(std::string(login.pingoWebSkey), "web");
  ASSERT_EQ(run("login.pingoWebSkey = 42\nnumber = login.pingoWebSkey\nlogin.pingoWebSkey = nil\n"
                "empty = login.pingoWebSkey"),
            "");
  // Lua turns a number into its text, so 42 is stored as the two characters "42".
  EXPECT_EQ(globalString("number"), "42");
  EXPECT_EQ(globalString("empty"), "");
  EXPECT_EQ(login.pingoWebSkey[LoginInfo::kWebSkeySize - 1], 'Z');
  EXPECT_EQ(present.nResult, -2);
  EXPECT_EQ(present.nItemType, 3);
  EXPECT_EQ(present.nItemCount, 4u);
  EXPECT_EQ(present.nBuyTime, 1700000000u);
  EXPECT_EQ(present.nVaildTime, 86400u);
  EXPECT_EQ(present.nFinalCount, 5u);
  // Both records are locals of this test, so the script's names for them are cleared before they
  // go out of scope.
  ASSERT_EQ(run("login = nil\npresent = nil"), "");
}

}  // namespace
