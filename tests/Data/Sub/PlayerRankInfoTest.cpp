// Rank-list entries: start values, copying with and without the list positions, the rank
// ordering, and the last week's rank lists that own them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "Data/Sub/LastWeekRankData.h"
#include "Data/Sub/PlayerRankInfo.h"

namespace {

// An entry with every player field set to a value other than its start value.
CPlayerRankInfo Filled() {
  CPlayerRankInfo e;
  e.nListIndex = 4;
  e.nViewIndex = 5;
  e.nViewType = 0;
  e.dwUin = 10001;
  e.nPlayerLvl = 12;
  e.nSuperLvl = 3;
  e.iAvatarID = 10000017;
  e.nAvatarLvl = 4;
  e.iPetID = 501;
  e.nIndex = 7;
  e.dwCompetitionScore = 3456;
  e.bSentHeart = true;
  e.nPingoVip = 2;
  e.chGameVip = 1;
  e.chGameYearVip = 1;
  e.chGameSuperVip = 1;
  e.chGameVipLvl = 6;
  e.dwVipFlags = 0x82;
  e.strFaceUrl = "http://face/1";
  e.strNickName = "nick";
  e.strOpenid = "openid-1";
  e.aiDetail[0] = 32010001;
  e.aiDetail[1] = 9;
  e.aiDetail[2] = 3;
  e.aiDetail[3] = 27;
  return e;
}

void ExpectSamePlayer(const CPlayerRankInfo& a, const CPlayerRankInfo& b) {
  EXPECT_EQ(a.dwUin, b.dwUin);
  EXPECT_EQ(a.nPlayerLvl, b.nPlayerLvl);
  EXPECT_EQ(a.nSuperLvl, b.nSuperLvl);
  EXPECT_EQ(a.iAvatarID, b.iAvatarID);
  EXPECT_EQ(a.nAvatarLvl, b.nAvatarLvl);
  EXPECT_EQ(a.iPetID, b.iPetID);
  EXPECT_EQ(a.nIndex, b.nIndex);
  EXPECT_EQ(a.dwCompetitionScore, b.dwCompetitionScore);
  EXPECT_EQ(a.bSentHeart, b.bSentHeart);
  EXPECT_EQ(a.nPingoVip, b.nPingoVip);
  EXPECT_EQ(a.chGameVip, b.chGameVip);
  EXPECT_EQ(a.chGameYearVip, b.chGameYearVip);
  EXPECT_EQ(a.chGameSuperVip, b.chGameSuperVip);
  EXPECT_EQ(a.chGameVipLvl, b.chGameVipLvl);
  EXPECT_EQ(a.dwVipFlags, b.dwVipFlags);
  EXPECT_EQ(a.strFaceUrl, b.strFaceUrl);
  EXPECT_EQ(a.strNickName, b.strNickName);
  EXPECT_EQ(a.strOpenid, b.strOpenid);
  for (int i = 0; i < CPlayerRankInfo::kDetailCount; ++i) EXPECT_EQ(a.aiDetail[i], b.aiDetail[i]) << i;
}

TEST(PlayerRankInfo, StartValues) {
  const CPlayerRankInfo e;
  EXPECT_EQ(e.nListIndex, 0);
  EXPECT_EQ(e.nViewIndex, -1);
  EXPECT_EQ(e.nViewType, 0);
  EXPECT_EQ(e.dwUin, 0u);
  EXPECT_EQ(e.nPlayerLvl, 0);
  EXPECT_EQ(e.nSuperLvl, 0);
  EXPECT_EQ(e.iAvatarID, 0);
  EXPECT_EQ(e.nAvatarLvl, 0);
  EXPECT_EQ(e.iPetID, 0);
  EXPECT_EQ(e.nIndex, -1);
  EXPECT_EQ(e.dwCompetitionScore, 0u);
  EXPECT_FALSE(e.bSentHeart);
  EXPECT_EQ(e.nPingoVip, 0);
  EXPECT_EQ(e.chGameVip, 0);
  EXPECT_EQ(e.chGameYearVip, 0);
  EXPECT_EQ(e.chGameSuperVip, 0);
  EXPECT_EQ(e.chGameVipLvl, 0);
  EXPECT_EQ(e.dwVipFlags, 0);
  EXPECT_TRUE(e.strFaceUrl.empty());
  EXPECT_TRUE(e.strNickName.empty());
  EXPECT_TRUE(e.strOpenid.empty());
  for (int v : e.aiDetail) EXPECT_EQ(v, 0);

  // A placeholder cell of a list adapter is a bare view base.
  const ListViewDataBase placeholder;
  EXPECT_EQ(placeholder.nListIndex, 0);
  EXPECT_EQ(placeholder.nViewIndex, -1);
  EXPECT_EQ(placeholder.nViewType, 0);
}

TEST(PlayerRankInfo, CopyingKeepsOrTakesTheListPositions) {
  const CPlayerRankInfo source = Filled();

  // A copy is a fresh, unplaced entry.
  const CPlayerRankInfo copy(source);
  ExpectSamePlayer(copy, source);
  EXPECT_EQ(copy.nListIndex, 0);
  EXPECT_EQ(copy.nViewIndex, -1);
  EXPECT_EQ(copy.nViewType, 0);

  // Assignment takes everything.
  CPlayerRankInfo assigned;
  assigned = source;
  ExpectSamePlayer(assigned, source);
  EXPECT_EQ(assigned.nListIndex, 4);
  EXPECT_EQ(assigned.nViewIndex, 5);

  // copyRankInfo fills a cell's entry and leaves the cell where it is.
  CPlayerRankInfo cell;
  cell.nListIndex = 8;
  cell.nViewIndex = 9;
  cell.nViewType = 3;
  cell.copyRankInfo(source);
  ExpectSamePlayer(cell, source);
  EXPECT_EQ(cell.nListIndex, 8);
  EXPECT_EQ(cell.nViewIndex, 9);
  EXPECT_EQ(cell.nViewType, 3);
  cell.copyRankInfo(cell);
  ExpectSamePlayer(cell, source);

  // Destroyed through the list base, as list adapters do with their cells' user data.
  std::unique_ptr<ListDataBase> owned = std::make_unique<CPlayerRankInfo>(source);
  EXPECT_EQ(static_cast<CPlayerRankInfo*>(owned.get())->dwUin, source.dwUin);
}

TEST(PlayerRankInfo, RankOrderingByDescendingScore) {
  CPlayerRankInfo high, low, tie;
  high.dwCompetitionScore = 300;
  low.dwCompetitionScore = 100;
  tie.dwCompetitionScore = 300;
  EXPECT_TRUE(CPlayerRankInfo::rankBefore(high, low));
  EXPECT_FALSE(CPlayerRankInfo::rankBefore(low, high));
  EXPECT_FALSE(CPlayerRankInfo::rankBefore(high, tie));
  EXPECT_FALSE(CPlayerRankInfo::rankBefore(tie, high));

  std::vector<CPlayerRankInfo> list(3);
  const uint32_t kScores[] = {100, 300, 200};
  for (size_t i = 0; i < list.size(); ++i) {
    list[i].dwUin = static_cast<uint32_t>(11 + i);
    list[i].dwCompetitionScore = kScores[i];
  }
  for (size_t i = 0; i < list.size(); ++i) list[i].nViewIndex = static_cast<int32_t>(100 + i);
  std::sort(list.begin(), list.end(), CPlayerRankInfo::rankBefore);
  EXPECT_EQ(list[0].dwUin, 12u);
  EXPECT_EQ(list[1].dwUin, 13u);
  EXPECT_EQ(list[2].dwUin, 11u);
  // Sorting and growing move entries whole: each keeps its own view position.
  EXPECT_EQ(list[0].nViewIndex, 101);
  EXPECT_EQ(list[1].nViewIndex, 102);
  EXPECT_EQ(list[2].nViewIndex, 100);
  for (int i = 0; i < 64; ++i) list.emplace_back();
  EXPECT_EQ(list[0].nViewIndex, 101);
  EXPECT_EQ(list[2].nViewIndex, 100);
}

TEST(PlayerRankInfo, LastWeekRankListsOwnTheirEntries) {
  LMLastWeekRankData ranks;
  for (int kind = 0; kind < LMLastWeekRankData::kKindCount; ++kind) {
    ranks.m_stSelf[kind].strMyHeadUrl = "http://head";
    for (int i = 0; i < 3; ++i) {
      auto entry = std::make_unique<CPlayerRankInfo>(Filled());
      entry->nIndex = i + 1;
      ranks.m_stRankList[kind].vecRankInfo.push_back(std::move(entry));
    }
  }
  EXPECT_EQ(ranks.m_stRankList[1].vecRankInfo[2]->nIndex, 3);
  ranks.reset();
  for (int kind = 0; kind < LMLastWeekRankData::kKindCount; ++kind) {
    EXPECT_TRUE(ranks.m_stRankList[kind].vecRankInfo.empty());
    // The reset clears the numbers and lists of the own record, not its head address.
    EXPECT_EQ(ranks.m_stSelf[kind].strMyHeadUrl, "http://head");
  }
}

}  // namespace
