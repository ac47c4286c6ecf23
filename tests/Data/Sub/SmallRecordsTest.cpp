// The data store's small records: share queue, last week's ranks, update offer, system, room
// and view-seat records.
#include <gtest/gtest.h>

#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/DateInfoData.h"
#include "Data/Sub/GameUpdateData.h"
#include "Data/Sub/LastWeekRankData.h"
#include "Data/Sub/PingoShareData.h"
#include "Data/Sub/SystemData.h"
#include "Data/Sub/ViewSeatUserData.h"

namespace {

// Fills in just the id and the title, so a test can recognise an offer by either one. Every other
// field keeps its LMShareInfo default.
LMShareInfo Offer(int templateId) {
  LMShareInfo info;
  info.iTemplateId = templateId;
  info.strTitle = "title " + std::to_string(templateId);
  return info;
}

TEST(PingoShareData, OffersComeOutOldestFirst) {
  LMPingoShareData share;
  EXPECT_EQ(share.getShareInfoCount(), 0u);
  // An empty queue still hands back a readable record, with template id 0 and no title. Id 0
  // therefore means there is no offer, and popping reports false.
  EXPECT_EQ(share.frontShareInfo().iTemplateId, 0);
  EXPECT_TRUE(share.frontShareInfo().strTitle.empty());
  EXPECT_FALSE(share.popShareInfo());
  share.addShareInfo(Offer(1));
  share.addShareInfo(Offer(2));
  share.addShareInfo(Offer(3));
  EXPECT_EQ(share.getShareInfoCount(), 3u);
  EXPECT_EQ(share.frontShareInfo().iTemplateId, 1);
  EXPECT_TRUE(share.popShareInfo());
  // The pop removed offer 1, so the next oldest is now in front.
  EXPECT_EQ(share.frontShareInfo().strTitle, "title 2");
  share.m_cReady = 1;
  // Offers 2 and 3 are still waiting here, so the reset has to drop queued offers as well as clear
  // the ready flag.
  share.reset();
  EXPECT_EQ(share.m_cReady, 0);
  EXPECT_EQ(share.getShareInfoCount(), 0u);
}

// Role offers are found and taken by their role wherever they wait; event offers and other
// roles stay in their order.
TEST(PingoShareData, RoleOffersAreFoundAndTakenByTheirRole) {
  // Builds an offer with transfer values. nTransParamCount says how many entries of aiTransParam
  // are meant, which is how an offer with no values differs from one whose first value is 0.
  auto offer = [](int templateId, std::vector<int32_t> values) {
    LMShareInfo info = Offer(templateId);
    info.nTransParamCount = static_cast<int32_t>(values.size());
    for (size_t i = 0; i < values.size(); ++i) info.aiTransParam[i] = values[i];
    return info;
  };
  LMPingoShareData share;
  // The first value decides the kind: 7 makes this an event offer, while offers 2 to 4 start with
  // 0 and carry their role in the second value.
  share.addShareInfo(offer(1, {7, 10010000}));  // an event offer carrying the number
  share.addShareInfo(offer(2, {0, 10020000}));
  share.addShareInfo(offer(3, {0, 10010000}));
  share.addShareInfo(offer(4, {0, 10010000}));
  share.addShareInfo(offer(5, {}));
  EXPECT_TRUE(LMPingoShareData::isEventOffer(share.m_queShareInfo[0]));
  EXPECT_FALSE(LMPingoShareData::isEventOffer(share.m_queShareInfo[1]));
  EXPECT_FALSE(LMPingoShareData::isEventOffer(share.m_queShareInfo[4]));
  // Offers 1, 3 and 4 all hold 10010000. Offer 1 is passed over as an event offer, and 3 is found
  // before 4 because it is older.
  EXPECT_EQ(share.findRoleShareInfo(10010000).iTemplateId, 3);
  EXPECT_EQ(share.findRoleShareInfo(10030000).iTemplateId, 0);
  EXPECT_EQ(share.findRoleShareInfo(0).iTemplateId, 0) << "an offer without values is no role offer";
  // One call takes one offer: 3 leaves while 4, with the same role, stays. The failed removal of
  // 10030000 changes nothing, so 1, 2, 4 and 5 remain in order.
  EXPECT_TRUE(share.removeRoleShareInfo(10010000));
  EXPECT_FALSE(share.removeRoleShareInfo(10030000));
  std::vector<int32_t> left;
  for (const LMShareInfo& info : share.m_queShareInfo) left.push_back(info.iTemplateId);
  EXPECT_EQ(left, (std::vector<int32_t>{1, 2, 4, 5}));
}

TEST(LastWeekRankData, KindsAndReset) {
  struct Case {
    int32_t rankID;
    int kind;
  };
  // Of these ids only 26002 gives kind 0. The rest, even 0 and -1, give kind 1, so each result
  // here can index the two-slot arrays below.
  const Case kCases[] = {{26002, 0}, {26005, 1}, {0, 1}, {-1, 1}};
  for (const auto& c : kCases) EXPECT_EQ(LMLastWeekRankData::KindOfRankID(c.rankID), c.kind);

  LMLastWeekRankData ranks;
  // Both kinds get values that differ from the start values, so a reset that cleared only one slot
  // would show.
  for (int kind = 0; kind < 2; ++kind) {
    ranks.m_ucRewardFlag[kind] = 1;
    ranks.m_stSelf[kind].dwMyUin = 77;
    ranks.m_stSelf[kind].iRankID = 26002;
    ranks.m_stSelf[kind].iMyRank = 3;
    ranks.m_stSelf[kind].iAllFriendsCount = 40;
    ranks.m_stSelf[kind].iRewardNum = 2;
    ranks.m_stSelf[kind].strMyHeadUrl = "http://head";
    ranks.m_stSelf[kind].vecReward = {{1, 2}, {3, 4}};
    ranks.m_stRankList[kind].iRankID = 26002;
    ranks.m_stRankList[kind].iTotal = 9;
  }
  ranks.reset();
  for (int kind = 0; kind < 2; ++kind) {
    EXPECT_EQ(ranks.m_ucRewardFlag[kind], 0);
    EXPECT_EQ(ranks.m_stSelf[kind].dwMyUin, 0u);
    EXPECT_EQ(ranks.m_stSelf[kind].iRankID, 0);
    EXPECT_EQ(ranks.m_stSelf[kind].iMyRank, 0);
    EXPECT_EQ(ranks.m_stSelf[kind].iAllFriendsCount, 0);
    EXPECT_EQ(ranks.m_stSelf[kind].iRewardNum, 0);
    EXPECT_TRUE(ranks.m_stSelf[kind].vecReward.empty());
    EXPECT_EQ(ranks.m_stRankList[kind].iRankID, 0);
    EXPECT_EQ(ranks.m_stRankList[kind].iTotal, 0);
  }
}

TEST(SmallRecords, StartValuesInTheStore) {
  // A newly built store must already own its records: the getters below are dereferenced at once,
  // with no load or setup call first.
  LMDataManager store;
  EXPECT_FALSE(store.getGameUpdateData()->m_bCanUpdate);
  EXPECT_FALSE(store.getGameUpdateData()->m_bMustUpdate);
  EXPECT_TRUE(store.getGameUpdateData()->m_strUpdateDesc.empty());
  EXPECT_TRUE(store.getSystemData()->m_strOSVersion.empty());
  EXPECT_FALSE(store.getDateInfoData()->m_bIsPrivateRoom);
  EXPECT_FALSE(store.getDateInfoData()->m_bIsInGameOnQuickSvr);
  EXPECT_EQ(store.getViewSeatUserData()->m_bWatching, 0);
  EXPECT_TRUE(store.getAdvertList()->empty());
  EXPECT_EQ(store.getPingoShareData()->getShareInfoCount(), 0u);
  EXPECT_EQ(store.getPingoShareData()->m_cReady, 0);
  EXPECT_EQ(store.getSmallRecord()->nValue1, 0);
  EXPECT_EQ(store.getSmallRecord()->nValue2, 0);
  EXPECT_FALSE(store.getSmallRecord()->bFlag);
  EXPECT_EQ(store.getLastWeekRankData()->m_ucRewardFlag[0], 0);
}

}  // namespace
