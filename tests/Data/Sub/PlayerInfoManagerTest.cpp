// The rank list's entries and the overtaking score update.
#include "Data/Sub/PlayerInfoManager.h"

#include <gtest/gtest.h>

namespace player_info_manager_test {

// Sets only account, rank and score; the other fields keep their start values, so tests that need
// an avatar must fill it in themselves.
CPlayerRankInfo Entry(uint32_t uin, int32_t rank, uint32_t score) {
  CPlayerRankInfo entry;
  entry.dwUin = uin;
  entry.nIndex = rank;
  entry.dwCompetitionScore = score;
  return entry;
}

// Accounts 11, 12, 13 with 300, 200, 100 points at ranks 5, 6, 7.
class PlayerInfoManagerTest : public ::testing::Test {
protected:
  // The entries arrive as 13, 11, 12, which is not score order. A list that merely appended them
  // would have 13 in front and fail the order checks.
  void SetUp() override {
    players.SavePlayerRankInfoFromSever(Entry(13, 7, 100));
    players.SavePlayerRankInfoFromSever(Entry(11, 5, 300));
    players.SavePlayerRankInfoFromSever(Entry(12, 6, 200));
  }

  // Gives the rank number, not the position in the list: account 12 has rank 6 at position 1. An
  // account that is not listed gives -1, the rank of the entry a failed lookup returns.
  int32_t rankOf(uint32_t uin) { return players.GetPlayerRankInfoByUin(uin).nIndex; }

  PlayerInfoManager players;
};

TEST_F(PlayerInfoManagerTest, StoredByScoreAndLookedUp) {
  // Asserted, because the next lines read elements 0 and 2 and must not run on a shorter list.
  ASSERT_EQ(players.m_vecAllRankPlayerInfo.size(), 3u);
  EXPECT_EQ(players.m_vecAllRankPlayerInfo[0].dwUin, 11u);
  EXPECT_EQ(players.m_vecAllRankPlayerInfo[2].dwUin, 13u);
  // A repeated rank number is ignored, whoever it belongs to.
  players.SavePlayerRankInfoFromSever(Entry(14, 6, 999));
  // Rank 6 already belongs to account 12, so account 14 is dropped even though its 999 points
  // would lead the list.
  EXPECT_EQ(players.GetAllRankPlayerInfoSize(), 3);
  EXPECT_EQ(players.GetIndexByUin(14), -1);

  EXPECT_EQ(players.GetPlayerRankInfoByIndex(6).dwUin, 12u);
  // A failed lookup returns an entry with rank -1, so callers test that field. Account 0 counts as
  // no account and finds nothing.
  EXPECT_EQ(players.GetPlayerRankInfoByIndex(9).nIndex, -1);
  EXPECT_EQ(players.GetPlayerRankInfoByUin(0).dwUin, 0u);
  EXPECT_EQ(players.GetPlayerRankInfoByUin(99).nIndex, -1);
  EXPECT_EQ(players.GetIndexByUin(0), -1);

  players.updateRankPlayerAvatarInfo(12, 10000003, 4);
  EXPECT_EQ(players.GetPlayerRankInfoByUin(12).iAvatarID, 10000003);
  // A level is stored only when the avatar id matches the entry's current one: 10000004 against
  // the stored 10000003 leaves level 4, while the matching call below sets 9.
  players.updateRankPlayerAvatarLvl(12, 10000004, 9);  // another avatar: level kept
  EXPECT_EQ(players.GetPlayerRankInfoByUin(12).nAvatarLvl, 4);
  players.updateRankPlayerAvatarLvl(12, 10000003, 9);
  EXPECT_EQ(players.GetPlayerRankInfoByUin(12).nAvatarLvl, 9);
}

// A server page may carry a filled entry without an account; no update by account reaches it.
TEST_F(PlayerInfoManagerTest, AvatarUpdatesSkipTheEntryWithoutAccount) {
  CPlayerRankInfo blank = Entry(0, 8, 50);
  blank.iAvatarID = 10000003;
  blank.nAvatarLvl = 2;
  // Rank 8 is free, so the entry is accepted. Its 50 points are the lowest score, which puts it
  // last, where back() finds it.
  players.SavePlayerRankInfoFromSever(blank);
  ASSERT_EQ(players.GetAllRankPlayerInfoSize(), 4);
  // A reference into the vector, so no entry may be added or moved while it is in use; the updates
  // below only look for an account.
  const CPlayerRankInfo& stored = players.m_vecAllRankPlayerInfo.back();
  ASSERT_EQ(stored.nIndex, 8);
  // The avatar id matches the stored one, so only the account number 0 can stop this update.
  players.updateRankPlayerAvatarLvl(0, 10000003, 9);
  EXPECT_EQ(stored.nAvatarLvl, 2);
  players.updateRankPlayerAvatarInfo(0, 10000009, 7);
  EXPECT_EQ(stored.iAvatarID, 10000003);
  EXPECT_EQ(stored.nAvatarLvl, 2);
}

TEST_F(PlayerInfoManagerTest, OvertakingUpdate) {
  // 250 points pass account 12 (200) but not account 11 (300). The order becomes 11, 13, 12, and
  // the ranks 5, 6, 7 are dealt out again in that order. The result 1 reports that someone was
  // passed.
  EXPECT_EQ(players.UpdateCompetitionScore(13, 250), 1);
  EXPECT_EQ(players.GetIndexByUin(13), 1);
  EXPECT_EQ(rankOf(13), 6);
  EXPECT_EQ(rankOf(12), 7);
  EXPECT_EQ(rankOf(11), 5);
  EXPECT_TRUE(players.getIsSurpass());
  EXPECT_EQ(players.GetAllRankPlayerInfoSize(), 3);
  EXPECT_EQ(players.GetPlayerRankInfoByIndex(6).dwUin, 13u);
  EXPECT_EQ(players.GetPlayerRankInfoByIndex(7).dwUin, 12u);

  // Account 13 moves from position 1 to 0 and takes rank 5; account 11 drops to 6, and account 12,
  // already behind, keeps 7.
  EXPECT_EQ(players.UpdateCompetitionScore(13, 1000), 1);  // past the leader too
  EXPECT_EQ(rankOf(13), 5);
  EXPECT_EQ(rankOf(11), 6);
  EXPECT_EQ(rankOf(12), 7);
}

TEST_F(PlayerInfoManagerTest, UpdatesThatMoveNothing) {
  struct Case {
    const char* what;
    uint32_t uin, score;
  };
  const Case kCases[] = {
      {"same score", 12, 200}, {"lower score", 12, 150}, {"unknown account", 99, 500}, {"zero score", 13, 0}};
  // The rows share one list, so each must leave account 12 at 200 points and rank 6 for the next.
  // The check looks at account 12 even when the row names another account.
  for (const auto& c : kCases) {
    EXPECT_EQ(players.UpdateCompetitionScore(c.uin, c.score), 0) << c.what;
    EXPECT_EQ(players.GetPlayerRankInfoByUin(12).dwCompetitionScore, 200u) << c.what;
    EXPECT_EQ(rankOf(12), 6) << c.what;
  }
  // Raised without passing anyone: the score changes, the ranks do not.
  EXPECT_EQ(players.UpdateCompetitionScore(12, 250), 0);
  // 250 lies between the old 200 and the leader's 300. A result of 0 therefore means that nobody
  // was passed, not that nothing was stored.
  EXPECT_EQ(players.GetPlayerRankInfoByUin(12).dwCompetitionScore, 250u);
  EXPECT_EQ(rankOf(12), 6);
  EXPECT_FALSE(players.getIsSurpass());
}

TEST_F(PlayerInfoManagerTest, RenumberingResetAndPanelState) {
  // Breaks one rank by hand. The list starts at rank 5, so renumbering must give position 1 the
  // rank 6 again.
  players.m_vecAllRankPlayerInfo[1].nIndex = 40;
  players.UpdateIndex();
  EXPECT_EQ(rankOf(12), 6);
  // The selection, its source and the overtaking flag get values other than their start values, so
  // the checks after the reset can tell kept from cleared.
  players.SetCurrentSelectedIndex(2);
  players.SetCurrentSelectSource(3);
  players.setIsSurpass(true);
  players.resetRankPlayerInfo();
  EXPECT_TRUE(players.m_vecAllRankPlayerInfo.empty());
  EXPECT_EQ(players.GetAllRankPlayerInfoSize(), 0);
  EXPECT_EQ(players.GetCurrentSelectedIndex(), 2);
  EXPECT_EQ(players.GetCurrentSelectSource(), 3);
  EXPECT_TRUE(players.getIsSurpass());
  players.SavePlayerRankInfoFromSever(Entry(11, 5, 300));  // the rank number is free again
  EXPECT_EQ(players.GetAllRankPlayerInfoSize(), 1);
  EXPECT_EQ(PlayerInfoManager::GetInstancePtr(), PlayerInfoManager::GetInstancePtr());
  // A separate object is needed for the start value, since the fixture's manager already has
  // selection 2.
  PlayerInfoManager fresh;
  EXPECT_EQ(fresh.GetCurrentSelectedIndex(), -1);
}

}  // namespace player_info_manager_test
