// The data package's challenge record, the ranked data's containers and fight information, the
// drop items, the rank entries and the rank manager from Lua scripts: the records made by each
// constructor with their defaults and freed by delete, the reset and the query interval's easing,
// the records and lists as references assigned by copy, the conversions of the small numbers,
// and the manager's saving, look-ups, score update and avatar updates against its own instance.
#include <gtest/gtest.h>

extern "C" {
#include <lua.h>
}
#include <tolua++.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Data/Sub/ChallengeData.h"
#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerInfoManager.h"
#include "Data/Sub/PlayerRankInfo.h"
#include "DataBindingsFixture.h"

namespace {

// The helpers inherited here carry every case: run() executes a Lua chunk and returns its error
// text, so "" means success, while global(), globalString() and globalNumber() read back what the
// chunk left in Lua globals. Expectations can thus be checked from both sides, as the script sees
// a value and as the C++ object holds it.
class DataRankedBindingsTest : public bindingtest::DataBindingsFixture {
protected:
  // The manager lives for the whole program: each case leaves it as it found it.
  void TearDown() override {
    PlayerInfoManager* manager = PlayerInfoManager::GetInstancePtr();
    // Entries left behind would disturb the next case: saving refuses a rank that is already
    // taken, and the sizes expected below count from an empty list.
    manager->resetRankPlayerInfo();
    // A flag left true would let a later check of getIsSurpass() pass without any player having
    // moved.
    manager->setIsSurpass(false);
    manager->SetCurrentSelectedIndex(-1);
    manager->SetCurrentSelectSource(0);
    manager->m_bNeedReqCompetitiveRankData = false;
    manager->m_nAllFriendCount = 0;
    manager->m_lastRspUin = 0;
    EngineFixture::TearDown();
  }
};

// Covers the three ways a script makes a record, then how far each form of Reset() goes. Record a
// gets the full reset and b the partial one, with both filled beforehand so that a cleared field
// differs from one that was never set.
TEST_F(DataRankedBindingsTest, ChallengeDataFromScripts) {
  // The script's globals keep the records reachable for the C++ checks that follow. The pcall
  // wrapper turns the wrong argument type into a message in bad, so the chunk itself still ends
  // without an error.
  ASSERT_EQ(run("a = LMChallengeData:new()\nb = LMChallengeData:new_local()\nc = LMChallengeData()\n"
                "defaults = a.m_iQueryMatchSessionInterval .. ' ' .. a.m_iPreMatchScore .. a.m_iFinalScore"
                " .. a.m_iStartPoint .. ' ' .. tostring(a.m_bIsEntering) .. ' [' .. a.m_strMatchName .. ']'\n"
                "kinds = tolua.type(a.m_matchIntro) .. ' ' .. tolua.type(a.m_signUpInfo) .. ' '"
                " .. tolua.type(a.m_matchInfo) .. ' ' .. tolua.type(a.m_strRewardDesc)\n"
                "same = tostring(LMDataManager:GetInstancePtr():getChallengeData() ~= nil)\n"
                "a.m_strMatchName = 'cup'\na.m_nItemCount = 3\na.m_iStartPoint = 4\na.m_bIsEntering = true\n"
                "a.m_bInWinList = true\na.m_iPreMatchScore = 5\na.m_iFinalScore = 6\n"
                "b.m_strMatchName = 'kept'\nb.m_iPreMatchScore = 7\nb.m_iFinalScore = 8\n"
                "b:setQueryMatchInfoInterval(500)\n"
                "a:Reset()\nb:Reset(false)\n"
                "c.m_iFinalScore = 9\nc:delete()\n"
                "bad = select(2, pcall(function() a:setQueryMatchInfoInterval('x') end))"),
            "");
  // The three digits after the first space are the pre-match score, final score and start point,
  // joined without separators.
  EXPECT_EQ(globalString("defaults"), "1000 000 false []");
  EXPECT_EQ(globalString("kinds"), "MatchIntroductionExt SignUpInfo MatchInfo std::vector<std::string>");
  EXPECT_EQ(globalString("same"), "true");
  // The message has to name the method, so that a script's author can tell which call was given
  // the wrong argument.
  EXPECT_NE(globalString("bad").find("setQueryMatchInfoInterval"), std::string::npos) << globalString("bad");
  LMChallengeData* a = global<LMChallengeData>("a");
  LMChallengeData* b = global<LMChallengeData>("b");
  // Stops the case here if either global is not a record, since the lines below dereference both
  // pointers.
  ASSERT_TRUE(a && b);
  // Reset() clears all; the item count, start point and the two flags stay.
  EXPECT_EQ(a->m_strMatchName, "");
  EXPECT_EQ(a->m_iPreMatchScore, 0);
  EXPECT_EQ(a->m_iFinalScore, 0);
  EXPECT_EQ(a->m_nItemCount, 3);
  EXPECT_EQ(a->m_iStartPoint, 4);
  EXPECT_TRUE(a->m_bIsEntering);
  EXPECT_TRUE(a->m_bInWinList);
  // Reset(false) keeps the name, the reward texts and the query interval.
  EXPECT_EQ(b->m_strMatchName, "kept");
  EXPECT_EQ(b->m_iQueryMatchSessionInterval, 500);
  // The partial reset still clears the scores: the 7 and 8 set by the script become 0.
  EXPECT_EQ(b->m_iPreMatchScore, 0);
  EXPECT_EQ(b->m_iFinalScore, 0);

  // The records and the texts are references: the setter copies them whole.
  a->m_strRewardDesc = {"first", "second"};
  a->m_matchInfo.iRank = 77;
  // The order matters: a is deleted only after its fields are assigned to b, so the checks below
  // read b when the source is gone and would not hold if b merely referred to a. The nil
  // assignment is refused with an error and leaves the copied record as it was, which the rank of
  // 77 confirms.
  ASSERT_EQ(run("b.m_strRewardDesc = a.m_strRewardDesc\nb.m_matchInfo = a.m_matchInfo\n"
                "b.m_signUpInfo = a.m_signUpInfo\nb.m_matchIntro = a.m_matchIntro\n"
                "refused = select(2, pcall(function() b.m_matchInfo = nil end))\na:delete()"),
            "");
  EXPECT_EQ(b->m_strRewardDesc, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(b->m_matchInfo.iRank, 77);
  EXPECT_NE(globalString("refused").find("invalid type"), std::string::npos);
}

// The easing applies to multiples of 10000 ms from 20000 up: 20000 and 30000 give 6000, 40000 and
// 60000 give 10000, and 70000 gives 20000. The values 10000, 25000 and 500 are stored unchanged,
// and zero or a negative value is ignored.
TEST_F(DataRankedBindingsTest, QueryIntervalIsEasedForWholeTensOfSeconds) {
  struct Case {
    int value;
    int stored;
  };
  const Case cases[] = {{20000, 6000},  {30000, 6000},  {40000, 10000}, {60000, 10000}, {70000, 20000},
                        {10000, 10000}, {25000, 25000}, {500, 500},     {0, 1234},      {-5, 1234}};
  ASSERT_EQ(run("q = LMChallengeData()"), "");
  LMChallengeData* q = global<LMChallengeData>("q");
  ASSERT_TRUE(q);
  for (const Case& c : cases) {
    // A marker value is put back before each call, so an ignored argument shows as 1234 and not as
    // the result of the case before.
    q->m_iQueryMatchSessionInterval = 1234;
    ASSERT_EQ(run("q:setQueryMatchInfoInterval(" + std::to_string(c.value) + ")\nv = q.m_iQueryMatchSessionInterval"),
              "");
    EXPECT_EQ(globalNumber("v"), c.stored) << c.value;
  }
}

// Record r is filled and later cleared, while l receives copies of its contents. Doing both in one
// case shows that clearing the source leaves the assigned containers and fight information alone.
TEST_F(DataRankedBindingsTest, RankedDataRecordsAndContainers) {
  // The global f refers to the fight information inside r, not to a copy, so writes through f are
  // read back below from r itself. FightInfo_Competitive offers scripts no constructor, and
  // DropItem_competitve offers no delete.
  ASSERT_EQ(
      run("r = LMCompetitiveData:new()\nl = LMCompetitiveData:new_local()\n"
          "f = r.m_stFightInfor\n"
          "fight = tostring(f.bInStyle) .. ' ' .. f.iStartTime .. ' ' .. f.nPlayerLvl .. ' ' .. f.iRoundEndLeftTime"
          " .. ' ' .. f.nHistoryMaxContinueWinCntPlus\n"
          "trust = r.m_nHandClickTrustGiveTime .. ' ' .. r.m_nTimeoutTrustGiveTime\n"
          "kinds = tolua.type(r.m_vecReliveDiamond) .. ' ' .. tolua.type(r.m_mapGameingCardPoint) .. ' '"
          " .. tolua.type(r.m_vecDropItemInfo) .. ' ' .. tolua.type(f)\n"
          "f.bInStyle = true\nf.nPetLvl = 65537\nf.iGoldPrizeNum = 12\n"
          "d = DropItem_competitve()\ne = DropItem_competitve:new_local()\n"
          "drop = d.nItemID .. ' ' .. d.nItemCount .. ' ' .. tostring(DropItem_competitve.delete == nil)\n"
          "d.nItemID = 501\nd.nItemCount = 2\n"
          "r:sumGameingCardPoint(30, 5)\nr:sumGameingCardPoint(6, 2)\n"
          "points = r:getGameingCardPoint(6) .. ' ' .. r:getGameingCardPoint(30)\n"
          "noFightNew = tostring(FightInfo_Competitive.new == nil)"),
      "");
  EXPECT_EQ(globalString("fight"), "false -1 -1 -1 -1");
  EXPECT_EQ(globalString("trust"), "1000 10000");
  EXPECT_EQ(globalString("kinds"),
            "std::vector<int> std::map<int,int> std::vector<DropItem_competitve> FightInfo_Competitive");
  EXPECT_EQ(globalString("drop"), "0 0 true");
  // The points added under 30 are found under 6, giving 5 + 2 = 7, while a look-up with 30 itself
  // yields 0. Adding therefore maps the key before storing, and the look-up does not.
  EXPECT_EQ(globalString("points"), "7 0");
  EXPECT_EQ(globalString("noFightNew"), "true");
  LMCompetitiveData* r = global<LMCompetitiveData>("r");
  LMCompetitiveData* l = global<LMCompetitiveData>("l");
  DropItem_competitve* d = global<DropItem_competitve>("d");
  ASSERT_TRUE(r && l && d);
  EXPECT_TRUE(r->m_stFightInfor.bInStyle);
  // 65537 is 65536 + 1, so only the 1 is left in 16 bits.
  EXPECT_EQ(r->m_stFightInfor.nPetLvl, 1) << "a short keeps the low 16 bits";
  EXPECT_EQ(r->m_stFightInfor.iGoldPrizeNum, 12);
  EXPECT_EQ(d->nItemID, 501);
  EXPECT_EQ(d->nItemCount, 2);

  // The containers and the fight information are assigned as copies.
  r->m_vecReliveDiamond = {10, 20};
  r->m_vecDropItemInfo.push_back(*d);
  // clearData() runs after the four assignments; run earlier, it would leave nothing to copy.
  ASSERT_EQ(run("l.m_vecReliveDiamond = r.m_vecReliveDiamond\nl.m_mapGameingCardPoint = r.m_mapGameingCardPoint\n"
                "l.m_vecDropItemInfo = r.m_vecDropItemInfo\nl.m_stFightInfor = r.m_stFightInfor\n"
                "r:clearData()\nafter = r.m_stFightInfor.iStartTime .. ' ' .. tostring(r.m_stFightInfor.bInStyle)"),
            "");
  EXPECT_EQ(l->m_vecReliveDiamond, (std::vector<int32_t>{10, 20}));
  EXPECT_EQ(l->getGameingCardPoint(6), 7);
  // The size is asserted first because the next line indexes the vector.
  ASSERT_EQ(l->m_vecDropItemInfo.size(), 1u);
  EXPECT_EQ(l->m_vecDropItemInfo[0].nItemID, 501);
  EXPECT_TRUE(l->m_stFightInfor.bInStyle);
  EXPECT_EQ(l->m_stFightInfor.iGoldPrizeNum, 12);
  EXPECT_TRUE(r->m_vecReliveDiamond.empty());
  EXPECT_EQ(r->getGameingCardPoint(6), 0);
  // Clearing is not the same as constructing: the start time of a new record is -1, but after
  // clearData() it is 0.
  EXPECT_EQ(globalString("after"), "0 false");
  // Both records are freed last, as the checks above read them through raw pointers.
  ASSERT_EQ(run("r:delete()\nl:delete()"), "");
}

// Lua numbers are wider than many of these members, so the values are chosen to overflow them and
// pin down how each width wraps.
TEST_F(DataRankedBindingsTest, RankEntryMembersAndConversions) {
  ASSERT_EQ(run("a = CPlayerRankInfo:new()\nb = CPlayerRankInfo()\n"
                "defaults = a.nIndex .. ' ' .. a.dwUin .. a.nPlayerLvl .. a.dwCompetitionScore .. a.chGameVip"
                " .. ' ' .. tostring(a.bSentHeart) .. ' [' .. a.strNickName .. a.strFaceUrl .. a.strOpenid .. ']'\n"
                "isBase = tostring(tolua.cast(a, 'ListDataBase') ~= nil)\n"
                "a.dwUin = -1\na.nPlayerLvl = 70000\na.nSuperLvl = 3\na.iAvatarID = 9\na.nAvatarLvl = 4\n"
                "a.iPetID = 5\na.nIndex = 6\na.dwCompetitionScore = 4294967297\na.bSentHeart = true\n"
                "a.nPingoVip = 2\na.chGameVip = 255\na.chGameYearVip = 1\na.chGameSuperVip = 384\na.chGameVipLvl = 7\n"
                "a.strFaceUrl = 'face'\na.strNickName = 'nick'\na.strOpenid = 'open'\n"
                "read = a.dwUin .. ' ' .. a.nPlayerLvl .. ' ' .. a.chGameVip .. ' ' .. a.chGameSuperVip\n"
                "b:delete()"),
            "");
  EXPECT_EQ(globalString("defaults"), "-1 0000 false []");
  EXPECT_EQ(globalString("isBase"), "true");
  // -1 wraps to 4294967295 in an unsigned 32-bit field, and 70000 - 65536 leaves 4464 in a short.
  // The char fields are signed: 255 reads back as -1, and 384 keeps its low 8 bits, 128, which
  // reads as -128.
  EXPECT_EQ(globalString("read"), "4294967295 4464 -1 -128");
  CPlayerRankInfo* a = global<CPlayerRankInfo>("a");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->dwUin, 4294967295u);
  EXPECT_EQ(a->nSuperLvl, 3);
  EXPECT_EQ(a->iAvatarID, 9);
  EXPECT_EQ(a->nAvatarLvl, 4);
  EXPECT_EQ(a->iPetID, 5);
  EXPECT_EQ(a->nIndex, 6);
  // The script stored 4294967297, which is 2^32 + 1, so 1 remains.
  EXPECT_EQ(a->dwCompetitionScore, 1u);
  EXPECT_TRUE(a->bSentHeart);
  EXPECT_EQ(a->nPingoVip, 2);
  EXPECT_EQ(a->chGameYearVip, 1);
  EXPECT_EQ(a->chGameVipLvl, 7);
  EXPECT_EQ(a->strFaceUrl, "face");
  EXPECT_EQ(a->strNickName, "nick");
  EXPECT_EQ(a->strOpenid, "open");
  ASSERT_EQ(run("a:delete()"), "");
}

// Follows three players through the manager. Saved with scores 300, 200 and 100, accounts 10, 20
// and 30 stand in that order; raising 30 to 250 lifts it past 20, and the ranks are renumbered to
// match.
TEST_F(DataRankedBindingsTest, RankManagerSavesLooksUpAndMovesPlayers) {
  // The entries are saved out of order on purpose, to show that the manager sorts them. Positions
  // and misses are read before the score update, because that update changes the order; the
  // look-ups after it see the new ranks.
  ASSERT_EQ(
      run("m = PlayerInfoManager:GetInstancePtr()\n"
          "function entry(uin, score, index)\n"
          "  local e = CPlayerRankInfo()\n  e.dwUin = uin\n  e.dwCompetitionScore = score\n"
          "  e.nIndex = index\n  e.strNickName = 'p' .. uin\n  m:SavePlayerRankInfoFromSever(e)\nend\n"
          "entry(30, 100, 3)\nentry(10, 300, 1)\nentry(20, 200, 2)\nentry(40, 999, 2)\n"
          "size = m:GetAllRankPlayerInfoSize()\n"
          "order = ''\nfor i = 0, 2 do order = order .. m:GetIndexByUin(10 * (i + 1)) end\n"
          "missing = m:GetIndexByUin(40) .. ' ' .. m:GetIndexByUin(0)\n"
          "moved = m:UpdateCompetitionScore(30, 250)\nagain = m:UpdateCompetitionScore(30, 250)\n"
          "surpass = tostring(m:getIsSurpass())\n"
          "byIndex = m:GetPlayerRankInfoByIndex(2).strNickName .. ' ' .. tolua.type(m:GetPlayerRankInfoByIndex(2))\n"
          "emptyIndex = m:GetPlayerRankInfoByIndex(9).nIndex\n"
          "constWrite = select(2, pcall(function() m:GetPlayerRankInfoByIndex(2).nIndex = 8 end))\n"
          "byUin = m:GetPlayerRankInfoByUin(20).nIndex .. ' ' .. tolua.type(m:GetPlayerRankInfoByUin(20))\n"
          "list = tolua.type(m.m_vecAllRankPlayerInfo)\n"
          "m:updateRankPlayerAvatarInfo(10, 77, 65538)\nm:updateRankPlayerAvatarLvl(20, 5, 9)\n"
          "m:SetCurrentSelectedIndex(4)\nm:SetCurrentSelectSource(2)\n"
          "selected = m:GetCurrentSelectedIndex() .. ' ' .. m:GetCurrentSelectSource()\n"
          "m.m_bNeedReqCompetitiveRankData = true\nm.m_nAllFriendCount = 12\nm.m_lastRspUin = -2\n"
          "noNew = tostring(PlayerInfoManager.new == nil and PlayerInfoManager.delete == nil)\n"
          "refused = select(2, pcall(function() m:setIsSurpass(1) end))"),
      "");
  EXPECT_EQ(globalNumber("size"), 3) << "a second entry of rank 2 is refused";
  // GetIndexByUin() gives the zero-based place in the list, not the rank: accounts 10, 20 and 30
  // are at 0, 1 and 2.
  EXPECT_EQ(globalString("order"), "012") << "highest score first";
  // Account 40 was refused on saving despite its score of 999, so it is as unknown as account 0.
  EXPECT_EQ(globalString("missing"), "-1 -1");
  EXPECT_EQ(globalNumber("moved"), 1);
  // Repeating the same score moves nobody and returns 0. The surpass flag is read after this
  // second call, so it also shows that such a call does not clear the flag.
  EXPECT_EQ(globalNumber("again"), 0);
  EXPECT_EQ(globalString("surpass"), "true");
  EXPECT_EQ(globalString("byIndex"), "p30 const CPlayerRankInfo");
  // A rank nobody holds yields an entry with index -1 instead of an error or nil, so callers have
  // to check the index.
  EXPECT_EQ(globalNumber("emptyIndex"), -1);
  EXPECT_NE(globalString("constWrite").find("invalid 'self'"), std::string::npos) << "the entry is constant";
  // Unlike the look-up by rank, the look-up by account returns an entry that is not constant.
  // Account 20 has dropped from rank 2 to 3.
  EXPECT_EQ(globalString("byUin"), "3 CPlayerRankInfo");
  EXPECT_EQ(globalString("list"), "std::vector<CPlayerRankInfo>");
  EXPECT_EQ(globalString("selected"), "4 2");
  EXPECT_EQ(globalString("noNew"), "true");
  // The setter takes a boolean only; the number 1 is not converted, though Lua itself would treat
  // it as true.
  EXPECT_NE(globalString("refused").find("setIsSurpass"), std::string::npos) << globalString("refused");

  PlayerInfoManager* m = PlayerInfoManager::GetInstancePtr();
  ASSERT_EQ(m->m_vecAllRankPlayerInfo.size(), 3u);
  // These references point into the manager's vector, so they may be used only until the list is
  // changed or reset further down.
  const CPlayerRankInfo& x = m->m_vecAllRankPlayerInfo[0];
  const CPlayerRankInfo& z = m->m_vecAllRankPlayerInfo[1];
  const CPlayerRankInfo& y = m->m_vecAllRankPlayerInfo[2];
  EXPECT_EQ(x.dwUin, 10u);
  EXPECT_EQ(x.nIndex, 1);
  EXPECT_EQ(z.dwUin, 30u);
  EXPECT_EQ(z.nIndex, 2);
  EXPECT_EQ(z.dwCompetitionScore, 250u);
  EXPECT_EQ(y.dwUin, 20u);
  EXPECT_EQ(y.nIndex, 3);
  EXPECT_EQ(x.iAvatarID, 77);
  // 65538 is 65536 + 2.
  EXPECT_EQ(x.nAvatarLvl, 2) << "the level's low 16 bits";
  EXPECT_EQ(y.nAvatarLvl, 0) << "another avatar's level is not taken";
  EXPECT_TRUE(m->m_bNeedReqCompetitiveRankData);
  EXPECT_EQ(m->m_nAllFriendCount, 12);
  // The script's -2 wraps to 2^32 - 2 in the unsigned field.
  EXPECT_EQ(m->m_lastRspUin, 4294967294u);

  // An entry of account 0 is never found by account; resetting empties list and count.
  m->m_vecAllRankPlayerInfo[2].dwUin = 0;
  // The entry whose account was just set to 0 still has rank 3, so a result of -1 shows that the
  // look-up rejected account 0 and did not simply miss.
  ASSERT_EQ(run("zero = m:GetPlayerRankInfoByUin(0).nIndex\nm:resetRankPlayerInfo()\n"
                "cleared = m:GetAllRankPlayerInfoSize() .. ' ' .. m:GetIndexByUin(10)"),
            "");
  EXPECT_EQ(globalNumber("zero"), -1);
  EXPECT_EQ(globalString("cleared"), "0 -1");
  EXPECT_TRUE(m->m_vecAllRankPlayerInfo.empty());
}

// Hands the manager a whole list from C++ through the script, bypassing the saving of single
// entries, and checks what the list setter alone does and does not do.
TEST_F(DataRankedBindingsTest, RankManagerRenumbersAndTakesAListCopy) {
  std::vector<CPlayerRankInfo> list(3);
  // The ranks have gaps and are out of order, so renumbering has something to change: 5, 9, 2
  // becomes 5, 6, 7.
  const int ranks[] = {5, 9, 2};
  for (size_t i = 0; i < list.size(); ++i) {
    list[i].dwUin = static_cast<uint32_t>(100 + i);
    list[i].nIndex = ranks[i];
    // All three entries share avatar 7, so the level sent for avatar 7 is taken by account 101,
    // and the one sent for avatar 8 is refused by account 102.
    list[i].iAvatarID = 7;
  }
  // Pushes the address of the local vector without giving Lua ownership. The global is therefore
  // valid only while this function runs, and the type name must match the registered one for the
  // setter to accept it.
  tolua_pushusertype(L, &list, "std::vector<CPlayerRankInfo>");
  lua_setglobal(L, "given");
  ASSERT_EQ(run("m = PlayerInfoManager:GetInstancePtr()\nm.m_vecAllRankPlayerInfo = given\nm:UpdateIndex()\n"
                "m:updateRankPlayerAvatarLvl(101, 7, 12)\nm:updateRankPlayerAvatarLvl(102, 8, 13)\n"
                "ranks = m:GetPlayerRankInfoByUin(100).nIndex .. m:GetPlayerRankInfoByUin(101).nIndex"
                " .. m:GetPlayerRankInfoByUin(102).nIndex\n"
                "size = m:GetAllRankPlayerInfoSize()\nnoEntry = m:GetPlayerRankInfoByUin(555).dwUin"),
            "");
  EXPECT_EQ(globalString("ranks"), "567") << "consecutive from the first entry's rank";
  // The size comes from the ranks recorded on saving, not from the vector, so it stays 0 although
  // the list holds three entries.
  EXPECT_EQ(globalNumber("size"), 0) << "the list setter does not record the ranks";
  // An account that is not in the list yields an entry whose account is 0.
  EXPECT_EQ(globalNumber("noEntry"), 0);
  PlayerInfoManager* m = PlayerInfoManager::GetInstancePtr();
  ASSERT_EQ(m->m_vecAllRankPlayerInfo.size(), 3u);
  EXPECT_EQ(m->m_vecAllRankPlayerInfo[1].nAvatarLvl, 12) << "the same avatar takes the level";
  EXPECT_EQ(m->m_vecAllRankPlayerInfo[2].nAvatarLvl, 0) << "another avatar does not";
  // The manager's entry for account 101 now has rank 6, while the source still has its 9.
  EXPECT_EQ(list[1].nIndex, 9) << "the manager holds a copy";
}

// Scripts may delete only what they made themselves. Each case reaches an object owned by the
// program through a look-up and expects delete to raise an error and leave it alive.
TEST_F(DataRankedBindingsTest, DeleteRefusesTheProgramsOwnRecords) {
  PlayerInfoManager* m = PlayerInfoManager::GetInstancePtr();
  CPlayerRankInfo entry;
  entry.dwUin = 8;
  entry.nIndex = 1;
  // Saved so that the look-up of account 8 reaches a real element of the manager's list; account 9
  // is left out, so its look-up returns the entry given for a miss, which must be refused as well.
  m->SavePlayerRankInfoFromSever(entry);
  struct Case {
    const char* code;
  };
  const Case cases[] = {
      {"LMDataManager:GetInstancePtr():getChallengeData():delete()"},
      {"LMDataManager:GetInstancePtr():getCompetitiveData():delete()"},
      {"PlayerInfoManager:GetInstancePtr():GetPlayerRankInfoByUin(8):delete()"},
      {"PlayerInfoManager:GetInstancePtr():GetPlayerRankInfoByUin(9):delete()"},
  };
  for (const Case& c : cases) {
    // The error text is kept rather than compared with "", since here a failing script is the
    // expected result.
    const std::string error = run(c.code);
    EXPECT_NE(error.find("is not the script's"), std::string::npos) << c.code << ": " << error;
  }
  // The refused delete must not have removed or damaged the stored entry.
  ASSERT_EQ(m->m_vecAllRankPlayerInfo.size(), 1u);
  EXPECT_EQ(m->m_vecAllRankPlayerInfo[0].dwUin, 8u);
  // Writing to both records after the refused deletes shows that scripts can still reach and use
  // them.
  ASSERT_EQ(run("LMDataManager:GetInstancePtr():getChallengeData().m_iStartPoint = 0\n"
                "LMDataManager:GetInstancePtr():getCompetitiveData().m_nPower = 0"),
            "")
      << "the records live on";
}

}  // namespace
