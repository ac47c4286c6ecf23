// Items and purchases in the lobby world: the item list from the directory and what it
// rebuilds, the buy limits and limit batches of the shop goods, the in-room item use and the
// item changes and used-item lists the game peer pushes, the head-frame reply, and purchases
// over the HTTPS peer with their checks and the day's pay limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/HeadFrameData.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/ItemInfoManager.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "Data/Sub/SceneUIData.h"
#include "Data/Sub/ShopData.h"
#include "GameLogic/Control/LobbyUnitSeams.h"
#include "GameLogic/Logic/BehaviorFuka.h"
#include "GameLogic/Logic/BehaviorItem.h"
#include "GameLogic/Logic/BehaviorPurchase.h"
#include "GameLogic/Logic/LogicUnitMakers.h"
#include "GameLogic/Logic/ShopBuyReqParam.h"
#include "GameLogic/Logic/ShopBuyRspParam.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "framework/Event/EventManager.h"
#include "gen/GameLogic/DBAssistSvr/DBAssistSvrMsgPara.h"
#include "gen/GameLogic/FightSvr/FightSvrMsgPara.h"
#include "gen/GameLogic/GameSvrMsgPara/GameSvrMsgPara.h"
#include "gen/GameLogic/GameSvrMsgParaKRLTlvBase/GameSvrMsgParaKRLTlvBase.h"
#include "gen/GameLogic/LimitSvr/LimitMsgPara.h"
#include "gen/GameLogic/MRGetBuyLimitInfo/MRGetBuyLimitInfoPara.h"
#include "gen/GameLogic/MRHighPayLimit/MRHighPayLimitMsgPara.h"
#include "gen/GameLogic/MRPurchaseRestrictionMsgPara/MRPurchaseRestrictionMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "peers/TableMessages.h"
#include "support/ClassicHand.h"
#include "support/LobbyWorld.h"
#include "support/LogCapture.h"

namespace {

using Calls = std::vector<std::string>;
using NLogic::CBehaviorItem;
using NLogic::CBehaviorPurchase;

constexpr uint32_t kHeart = 30000000;
constexpr uint32_t kFuka = 33000000;
// The two default ids stand for possessions that do not expire: whatever valid time the server
// sends for them is stored as 0.
constexpr uint32_t kDefaultScenery = 32000000;
constexpr uint32_t kScenery = 32000005;
constexpr uint32_t kDefaultFrame = 32010000;
constexpr uint32_t kFrame = 32010003;
// This frame is configured as an item but gets no head-frame entry in SetUp, which lets a test
// check that owning it does not create one.
constexpr uint32_t kFrameWithoutEntry = 32010009;
constexpr uint32_t kWinStreak = 30020002;

// The player-information and statistics units the purchases call, noting every call.
class PurchaseNeighbours : public LMFramework::CLogicUnit,
                           public NLogic::IPlayerInfoEvents,
                           public NLogic::IClientStatisticValues {
public:
  // One class plays both neighbours and writes to a list it does not own. The list belongs to the
  // fixture and must outlive each instance.
  explicit PurchaseNeighbours(Calls* calls) : m_calls(calls) {}
  void QueryInfoBitFlag(int64_t flag) override { m_calls->push_back("query " + std::to_string(flag)); }
  void OnFetchSelfInfo(int, const std::string&, int, const std::string&) override {}
  // The line holds the type, the subtype and then the values in order, separated by spaces, so a
  // test can compare a whole statistic as one string.
  bool oWrenClientStatistic_VecVal(int type, int subType, const std::vector<uint32_t>& values) override {
    std::string text = "stat " + std::to_string(type) + " " + std::to_string(subType);
    for (uint32_t v : values) text += " " + std::to_string(v);
    m_calls->push_back(text);
    return true;
  }

private:
  Calls* m_calls;
};

void Configure(uint32_t id, int32_t type) {
  auto item = std::make_unique<ItemInfo>();
  item->m_nID = id;
  item->m_nType = type;
  item->m_sName = "item " + std::to_string(id);
  LMItemInfoConfig::getInstance()->addItemInfo(std::move(item));
}

// Buy and start times are fixed because the tests do not look at them; sequence, count and valid
// time are what the bag text shows.
DBAssistSvr::TItem Owned(int32_t seq, uint32_t id, int32_t count, int32_t validTime) {
  DBAssistSvr::TItem item;
  item.iSeq = seq;
  item.iID = static_cast<int32_t>(id);
  item.iCount = count;
  item.iBuyTime = 100;
  item.iStartTime = 200;
  item.iValidTime = validTime;
  return item;
}

GoodData Good(int32_t seq, uint32_t id, float price) {
  GoodData good;
  good.m_nGoodSeq = seq;
  good.m_nGoodID = id;
  good.m_fPrice = price;
  return good;
}

// Base for the tests that run real units in a lobby with peers answering over the network. Replies
// come back asynchronously, so tests set the answer first, then send the request, and then run
// frames until an event, a log line or a changed value shows that the reply was handled.
class ItemsWorldTest : public lobbytest::LobbyWorld {
protected:
  // Unit makers, item configuration, frame entries and service addresses are put in place before
  // LogIn, so the units start with them. The unit pointers can be fetched only afterwards.
  void SetUp() override {
    for (const char* name : {NLogic::IPlayerInfoEvents::kUnitName, NLogic::IClientStatisticValues::kUnitName}) {
      // The maker is set for each of the two names and returns a new object each time, but both
      // write to the same list. That gives a single order across the player-information and the
      // statistics calls.
      NLogic::SetLogicUnitMaker(name, [this] { return new PurchaseNeighbours(&calls); });
    }
    LMItemInfoConfig::getInstance()->clear();
    for (uint32_t id : {kDefaultScenery, kScenery}) Configure(id, 35);
    for (uint32_t id : {kDefaultFrame, kFrame, kFrameWithoutEntry}) Configure(id, 38);
    Configure(kHeart, 31);
    Configure(kFuka, 40);
    Configure(kWinStreak, 20);
    ItemInfoManager::getInstance()->m_vecUserItemPackage.clear();
    SceneUIDataManager::getInstancePtr()->getSceneUIData().clear();
    LMHeadFrameData* frames = LMHeadFrameData::getInstance();
    frames->m_vecHeadFrames.clear();
    // Only two of the three configured frames get an entry here.
    for (int32_t id : {int32_t{kDefaultFrame}, int32_t{kFrame}}) {
      LMHeadFrameInfo frame;
      frame.nFrameID = id;
      frames->m_vecHeadFrames.push_back(frame);
    }
    ShopDataManager::getInstancePtr()->m_mapGoodData.clear();
    Data()->m_userInfo.strNtPurchaseUrl = web.Base();
    Data()->m_userInfo.strPingoPurchaseUrl = web.Base();
    // A failed ASSERT leaves only this function, so derived fixtures check HasFatalFailure()
    // before they go on with pointers that may still be null.
    ASSERT_TRUE(LogIn());
    items = Unit<CBehaviorItem>();
    purchase = Unit<CBehaviorPurchase>();
    ASSERT_NE(items, nullptr);
    ASSERT_NE(purchase, nullptr);
  }
  // The world goes down first, while the makers and the data are still in place. The makers are
  // then removed because their lambdas hold this fixture, which is about to be destroyed.
  void TearDown() override {
    lobbytest::LobbyWorld::TearDown();
    for (const char* name : {NLogic::IPlayerInfoEvents::kUnitName, NLogic::IClientStatisticValues::kUnitName}) {
      NLogic::SetLogicUnitMaker(name, nullptr);
    }
    LMItemInfoConfig::getInstance()->clear();
    ItemInfoManager::getInstance()->m_vecUserItemPackage.clear();
    ShopDataManager::getInstancePtr()->m_mapGoodData.clear();
    LMHeadFrameData::getInstance()->m_vecHeadFrames.clear();
  }

  // Keeps the order in which events were heard and drops the others, so a test can check a
  // sequence without being upset by unrelated events.
  static std::vector<int> IdsOf(const std::vector<lobbytest::HeardEvent>& events, std::initializer_list<int> keep) {
    std::vector<int> ids;
    for (const auto& e : events) {
      if (std::find(keep.begin(), keep.end(), e.id) != keep.end()) ids.push_back(e.id);
    }
    return ids;
  }
  // An entry reads as id/sequence, count and valid time: heart batch 1 with 4 pieces gives
  // "30000000/1 x4 until 0". Bag order is kept, so comparisons also check the order of the items.
  static std::vector<std::string> BagText() {
    std::vector<std::string> out;
    for (const ItemInfo* item : ItemInfoManager::getInstance()->m_vecUserItemPackage) {
      out.push_back(std::to_string(item->m_nID) + "/" + std::to_string(item->m_nItemSeq) + " x" +
                    std::to_string(item->m_nCount) + " until " + std::to_string(item->m_nValidTime));
    }
    return out;
  }
  // Asks for the list with that reply and waits for the last of its events.
  void QueryItems(DBAssistSvr::CRspGetItemInfo& reply) {
    Answer(CBehaviorItem::kQueryItemsMsgId, reply);
    // The count is taken before the request, so a 100029 heard earlier cannot end the wait too
    // soon.
    const size_t before = local.Heard(100029).size();
    items->reqQueryItems();
    ASSERT_TRUE(RunUntil([&] { return local.Heard(100029).size() > before; }));
  }

  Calls calls;
  CBehaviorItem* items = nullptr;
  CBehaviorPurchase* purchase = nullptr;
};

// ---- the item list ----

TEST_F(ItemsWorldTest, TheItemListRebuildsItemsOwnershipHeartsAndWelfareCards) {
  local.listen({100066, 100206, 100029, 100505});
  Configure(kFuka, 40);
  ItemInfoManager::getInstance()->addItemCount(kWinStreak, 9);  // gone after the reply
  auto reply = std::make_unique<DBAssistSvr::CRspGetItemInfo>();
  reply->iResult = 0;
  reply->dwUin = lobbytest::kUin;
  // Nine records go in and eight stay: 55555 has no configuration and is skipped with a log line.
  // The two welfare batches share an id and remain separate entries because their sequences
  // differ.
  const DBAssistSvr::TItem owned[] = {
      Owned(1, kHeart, 4, 0),
      Owned(2, 55555, 1, 0),
      Owned(3, kDefaultScenery, 1, 900),
      Owned(4, kScenery, 1, 1700000000),
      Owned(5, kDefaultFrame, 1, 900),
      Owned(6, kFrame, 1, 1800000000),
      Owned(7, kFrameWithoutEntry, 1, 5),
      Owned(8, kFuka, 3, 0),
      Owned(9, kFuka, 2, 0),
  };
  reply->nItemCount = static_cast<int16_t>(std::size(owned));
  std::copy(std::begin(owned), std::end(owned), reply->astItem);
  QueryItems(*reply);

  const std::vector<lobbytest::SentRequest> sent = Sent(CBehaviorItem::kQueryItemsMsgId);
  // The last request is examined instead of an exact number, so the test does not depend on
  // whether the list was asked for before.
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back().service, 159);
  EXPECT_EQ(sent.back().timeoutMs, 8000);
  const auto req = Decode<DBAssistSvr::CReqGetItemInfo>(sent.back());
  ASSERT_NE(req, nullptr);
  EXPECT_EQ(req->dwUin, lobbytest::kUin);
  EXPECT_EQ(req->iReqBitFlag, 1);
  EXPECT_EQ(req->nItemIDCount, 0);

  EXPECT_EQ(BagText(), (std::vector<std::string>{"30000000/1 x4 until 0", "32000000/3 x1 until 900",
                                                 "32000005/4 x1 until 1700000000", "32010000/5 x1 until 900",
                                                 "32010003/6 x1 until 1800000000", "32010009/7 x1 until 5",
                                                 "33000000/8 x3 until 0", "33000000/9 x2 until 0"}));
  EXPECT_TRUE(capture.contains("CBehaviorItem::onRspQueryItems pData == NULL id = 55555"));
  EXPECT_EQ(LMDataManager::GetInstancePtr()->getCompetitiveData()->m_nHeart, 4);
  SceneUIDataManager* scenery = SceneUIDataManager::getInstancePtr();
  EXPECT_TRUE(scenery->getSceneUIDataByID(kScenery).bOwned);
  // SetUp emptied the scenery list, so this entry can only have been created by the reply.
  EXPECT_EQ(scenery->getSceneUIDataByID(kScenery).nValidTime, 1700000000) << "the entry made when missing";
  EXPECT_EQ(scenery->getSceneUIDataByID(kDefaultScenery).nValidTime, 0) << "the default never expires";
  LMHeadFrameData* frames = LMHeadFrameData::getInstance();
  EXPECT_TRUE(frames->findHeadFrame(kFrame).bFrameOwned);
  EXPECT_EQ(frames->findHeadFrame(kFrame).nFrameValidTime, 1800000000);
  EXPECT_EQ(frames->findHeadFrame(kDefaultFrame).nFrameValidTime, 0);
  EXPECT_EQ(frames->findHeadFrame(kFrameWithoutEntry).nFrameID, -1) << "no entry is made for a frame";
  // Scenery and frames differ here: a missing scenery entry is created, while the frame list keeps
  // the two entries it started with.
  EXPECT_EQ(frames->m_vecHeadFrames.size(), 2u);

  // 100029 comes last of the three, which is why QueryItems waits for it: by then the bag and the
  // data built from it are ready.
  EXPECT_EQ(IdsOf(local.events, {100066, 100206, 100029}), (std::vector<int>{100066, 100206, 100029}));
  // The two welfare batches are handled in one step, so this event comes once for the list and not
  // once per batch.
  ASSERT_EQ(local.Heard(100505).size(), 1u);
  EXPECT_EQ(local.Heard(100505)[0].param.nParam1, 256);
  ASSERT_EQ(mainUi.Heard(100066).size(), 1u);
  EXPECT_EQ(mainUi.Heard(100066)[0].type, 1);
}

TEST_F(ItemsWorldTest, AnEmptyOrFailedListEmptiesTheItemsAndStillTellsTheUi) {
  local.listen({100066, 100206, 100029, 100505});
  // This entry is seeded as owned to show that a list without items does not take the ownership
  // back.
  SceneUIData kept;
  kept.nID = kScenery;
  kept.bOwned = true;
  SceneUIDataManager::getInstancePtr()->getSceneUIData().push_back(kept);
  struct Case {
    int32_t result;
  };
  // The first case succeeds with no items; the second fails while its body still holds one heart,
  // which must not be read. Both have to end with an empty bag.
  for (const Case& c : {Case{0}, Case{5}}) {
    // The bag is filled again for each case, otherwise the second one would start empty and prove
    // nothing.
    ItemInfoManager::getInstance()->addItemCount(kWinStreak, 9);
    local.events.clear();
    auto reply = std::make_unique<DBAssistSvr::CRspGetItemInfo>();
    reply->iResult = c.result;
    reply->nItemCount = 1;
    reply->astItem[0] = Owned(1, kHeart, 4, 0);  // read only with result 0
    if (c.result == 0) reply->nItemCount = 0;
    QueryItems(*reply);
    EXPECT_TRUE(BagText().empty()) << c.result;
    EXPECT_TRUE(SceneUIDataManager::getInstancePtr()->getSceneUIDataByID(kScenery).bOwned) << c.result;
    // 100505 is in the filter only to show that it stays away: without welfare cards in a
    // successful list that event is not sent.
    EXPECT_EQ(IdsOf(local.events, {100066, 100206, 100029, 100505}), (std::vector<int>{100066, 100206, 100029}))
        << c.result;
    EXPECT_EQ(local.Heard(100066).at(0).result, c.result);
  }
}

// ---- buy limits ----

TEST_F(ItemsWorldTest, BuyLimitsGiveEveryShopKindItsLimitPriceAndBatchesTheRemainingCounts) {
  local.listen({100433});
  ShopDataManager* shop = ShopDataManager::getInstancePtr();
  // Both goods are put in each of the 15 shop kinds because a limit reply names a good by its
  // index alone. Good 3 also carries limit id 501, which the pushed batch further down refers to.
  for (int kind = 0; kind < 15; ++kind) {
    shop->m_mapGoodData[kind] = {Good(3, 1, 1.0f), Good(7, 2, 9.0f)};
    shop->m_mapGoodData[kind][0].m_nCountLimitReqId = 501;
  }
  // One byte more than the 128 the request accepts, the smallest length that is left out.
  const std::string longId(129, 'o');
  facade->setOpenId(longId);
  auto reply = std::make_unique<MRGetBuyLimitInfo::CRspGetBuyLimitInfo>();
  reply->iResultID = 0;
  reply->nGoodsInfoCount = 1;
  reply->astGoodsInfo[0].stBuyLimitGoodsBaseInfo.iGoodsIndex = 7;
  reply->astGoodsInfo[0].stBuyLimitGoodsBaseInfo.iPrice = 600;
  // The discount is in ten-thousandths: 600 * 8500 / 10000 gives the limit price of 510 expected
  // in each kind.
  reply->astGoodsInfo[0].stBuyLimitGoodsBaseInfo.iDiscount = 8500;
  reply->astGoodsInfo[0].iCanBuyCount = 4;
  Answer(CBehaviorItem::kBuyLimitMsgId, *reply);
  // Events heard up to here are dropped, so the counts of 1 and 2 awaited below belong to this
  // reply and to the batch.
  local.events.clear();
  NLogic::reqGetBuyLimitInfo();
  ASSERT_TRUE(RunUntil([&] { return local.Heard(100433).size() == 1; }));
  // The normal open id is put back as soon as the reply is in, so the rest of the test runs with
  // the usual identity.
  facade->setOpenId(lobbytest::kOpenId);
  const std::vector<lobbytest::SentRequest> sent = Sent(CBehaviorItem::kBuyLimitMsgId);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back().service, 154);
  const auto req = Decode<MRGetBuyLimitInfo::CReqGetBuyLimitInfo>(sent.back());
  ASSERT_NE(req, nullptr);
  EXPECT_EQ(req->nOpenIDLen, 0) << "an open id above 128 bytes is not sent";
  for (int kind = 0; kind < 15; ++kind) {
    EXPECT_FLOAT_EQ(shop->getDataBySeq(7, kind).m_fLimitPrice, 510.0f) << kind;
    EXPECT_EQ(shop->getDataBySeq(7, kind).m_nLastCountOfLimit, 4) << kind;
    EXPECT_FLOAT_EQ(shop->getDataBySeq(3, kind).m_fLimitPrice, 0.0f) << kind;
  }

  auto batch = std::make_unique<LimitSvr::CRspBatchQueryLimitPara>();
  batch->nLimitNum = 1;
  batch->astRspQueryLimits[0].dwLimitID = 501;
  batch->astRspQueryLimits[0].wRuleNum = 1;
  // The remaining count is the rule's limit less what the user has used: 10 - 3 = 7. The batch is
  // matched by limit id, so it reaches good 3, which the first reply left alone.
  batch->astRspQueryLimits[0].RuleLimitData[0] = 10;
  batch->astRspQueryLimits[0].CurUserData[0] = 3;
  Push(CBehaviorItem::kBatchLimitMsgId, *batch);
  ASSERT_TRUE(RunUntil([&] { return local.Heard(100433).size() == 2; }));
  for (int kind = 0; kind < 15; ++kind) EXPECT_EQ(shop->getDataBySeq(3, kind).m_nLastCountOfLimit, 7) << kind;
}

// ---- the head frame ----

TEST_F(ItemsWorldTest, TheHeadFrameRequestGoesToTheFightServiceAndItsReplyOnlyLogs) {
  const int32_t before = LMDataManager::GetInstancePtr()->GetSelfPlayer()->GetHeadFrameItemID();
  struct Case {
    int32_t result;
    const char* log;
  };
  // Both outcomes only write a log line: a refusal logs its result, and a success logs that the
  // frame could not be set. The player's frame item is therefore expected unchanged at the end.
  const Case kCases[] = {{3, "onRspUpdateFightHeadFrame, result = 3"},
                         {0, "onRspUpdateFightHeadFrame, set iFightHeadFrameItemID failed, 32010003"}};
  for (const Case& c : kCases) {
    auto reply = std::make_unique<FightSvr::CRspUpdateFightHeadFrame>();
    reply->iResult = c.result;
    reply->iFightHeadFrameItemID = kFrame;
    Answer(CBehaviorItem::kHeadFrameMsgId, *reply);
    items->reqUpdateFightHeadFrame(kFrame);
    // The reply raises no event that could be awaited, so its log line is the sign that it was
    // handled.
    ASSERT_TRUE(RunUntil([&] { return capture.contains(c.log); })) << c.log;
  }
  const std::vector<lobbytest::SentRequest> sent = Sent(CBehaviorItem::kHeadFrameMsgId);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].service, 162);
  const auto req = Decode<FightSvr::CReqUpdateFightHeadFrame>(sent[0]);
  ASSERT_NE(req, nullptr);
  EXPECT_EQ(req->iFightHeadFrameItemID, int32_t{kFrame});
  // The id is read by its length field, not up to a terminating zero.
  EXPECT_EQ(std::string(req->szOpenId, static_cast<size_t>(req->nOpenIdLen)), lobbytest::kOpenId);
  EXPECT_EQ(LMDataManager::GetInstancePtr()->GetSelfPlayer()->GetHeadFrameItemID(), before);
}

// ---- in a room: item use, item changes, used items ----

class ItemsInRoomTest : public ItemsWorldTest {
protected:
  void SetUp() override {
    ItemsWorldTest::SetUp();
    // The base SetUp may have stopped at a failed ASSERT, which does not stop this function by
    // itself.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(EnterTable(9, 5000));
    // The unit is fetched again after entering the table, so the tests use the one that is current
    // in the room and not a pointer from the lobby.
    items = Unit<CBehaviorItem>();
    ASSERT_NE(items, nullptr);
    // The seats by view chair: the own player on server chair 1, the others on 2 and 0.
    const int8_t chairs[] = {1, 2, 0};
    // The own player sits on server chair 1, so view chair v is server chair (v + 1) % 3. Item
    // changes and replay lists arrive by server chair, and the expected results depend on this
    // mapping.
    for (int8_t view = 0; view < 3; ++view) {
      LMPlayerData* seat = LMDataManager::GetInstancePtr()->GetPlayerDataByViewChair(view);
      seat->m_cViewChair = view;
      seat->m_cChair = chairs[view];
    }
  }

  // A room event 15 (an item count changed) of that seat.
  void PushItemChange(int16_t seat, uint32_t itemId, int32_t count) {
    auto notice = std::make_unique<GameSvr::CNotifyGameEvent2ClientRZPara>();
    notice->nEventNum = 1;
    GameSvr::RoomEvent& e = notice->astEvent[0];
    e.iEventID = 15;
    e.iPlayerID = 101;
    e.nTableID = 7;
    e.nSeatID = seat;
    e.nOtherInfoNum = 1;
    e.astOtherInfo[0].nType = 10007;
    GameSvr::GameSvrTlvItemCountChange& item = e.astOtherInfo[0].stValue.stItemCountChange;
    item.dwItemID = itemId;
    // The change is fixed at 1 while the count varies, which shows that the bag takes the new
    // count as it stands and does not add the change to the old one.
    item.iItemChangeValue = 1;
    item.iItemCount = count;
    item.dwValidTime = 4242;
    Push(15809, *notice);
  }
  std::string TableData(const GameSvr::TableMsg& msg) {
    return peers::CGamePeer::GameDataPara(peers::tablemsg::Packed(msg));
  }
};

TEST_F(ItemsInRoomTest, TheUseRequestGoesToTheGameServerAndItsReplyReachesTheUi) {
  local.listen({100405});
  auto reply = std::make_unique<GameSvr::CResponseUseItemRZPara>();
  reply->iResult = 17;
  reply->iValue = 5;
  Answer(CBehaviorItem::kUseItemMsgId, *reply);
  // The event carries no parameter, so the item id checked at the end of the test is supplied by
  // the unit itself.
  CEventManager::GetInstancePtr()->SendEvent(100329, nullptr);
  ASSERT_TRUE(RunUntil([&] { return !local.Heard(100405).empty(); }));
  EXPECT_EQ(local.Heard(100405)[0].result, 17);
  const std::vector<lobbytest::SentRequest> sent = Sent(CBehaviorItem::kUseItemMsgId);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].service, 2);
  const auto req = Decode<GameSvr::CRequestUseItemRZPara>(sent[0]);
  ASSERT_NE(req, nullptr);
  EXPECT_EQ(req->iItemID, 30020002);
}

TEST_F(ItemsInRoomTest, ItemChangesUpdateTheOwnItemsAndTellTheUiAboutEverySeat) {
  struct Case {
    const char* what;
    int16_t seat;
    uint32_t item;
    int32_t count;
    std::vector<int> events;  // what lm_mainUI hears
    int32_t heart;
    std::vector<std::string> bag;
  };
  // The rows build on each other: the heart count of 5 from the second row must survive the change
  // at another seat and the unknown item. A negative seat is treated as the own one, and only own
  // changes raise 100410 before 100404.
  const Case kCases[] = {
      {"own heart", 1, kHeart, 6, {100410, 100404}, 6, {"30000000/0 x6 until 4242"}},
      {"own, by a negative seat", -1, kHeart, 5, {100410, 100404}, 5, {"30000000/0 x5 until 4242"}},
      {"another seat", 2, kHeart, 9, {100404}, 5, {"30000000/0 x5 until 4242"}},
      {"own, unknown item", 1, 77777, 1, {}, 5, {"30000000/0 x5 until 4242"}},
  };
  for (const Case& c : kCases) {
    mainUi.events.clear();
    PushItemChange(c.seat, c.item, c.count);
    Frames(30);
    // The row without events has nothing to wait for and passes at once; the frames before and
    // after it give a wrong or repeated event time to appear.
    ASSERT_TRUE(RunUntil([&] { return !c.events.empty() ? mainUi.Heard(100404).size() == 1 : true; })) << c.what;
    Frames(10);
    std::vector<int> heard;
    for (const auto& e : mainUi.events) {
      if (e.id == 100410 || e.id == 100404) heard.push_back(e.id);
    }
    EXPECT_EQ(heard, c.events) << c.what;
    if (!mainUi.Heard(100404).empty()) {
      EXPECT_EQ(mainUi.Heard(100404)[0].type, 9);
      EXPECT_EQ(mainUi.Heard(100404)[0].param.nParam1, static_cast<int>(c.item)) << c.what;
      EXPECT_EQ(mainUi.Heard(100404)[0].param.nParam2, c.count) << c.what;
    }
    EXPECT_EQ(LMDataManager::GetInstancePtr()->getCompetitiveData()->m_nHeart, c.heart) << c.what;
    EXPECT_EQ(BagText(), c.bag) << c.what;
  }
}

TEST_F(ItemsInRoomTest, UsedItemListsReplaceTheRoundsListAndAppendPerViewChair) {
  LMRoundData* round = LMDataManager::GetInstancePtr()->getRoundData();
  round->m_vecInGameUseItemList.clear();
  // The replay lists only ever grow in this test, so they are emptied first to make the sizes
  // checked below exact.
  for (auto& list : round->m_vecReplayItemList) list.clear();
  GameSvr::TableMsg use;
  use.iMsgType = 33;
  use.stBody.stUseItem.stItemList.iItemCount = 2;
  for (int i = 0; i < 2; ++i) {
    GameSvr::ItemValue& v = use.stBody.stUseItem.stItemList.astItem[i];
    v.unItemId = 30020002 + i;
    v.iItemParam = 7;
    // The first record counts one value and the second two, though both carry 11 and 22. The
    // uncounted 22 of the first must therefore arrive as 0.
    v.iValueCount = i + 1;
    v.aiValue[0] = 11;
    v.aiValue[1] = 22;
  }
  // Sending the same message twice tells the two behaviours apart: replacing leaves two entries,
  // while appending would leave four.
  gamePeer.Push(peers::CGamePeer::kGameDataId, TableData(use));
  gamePeer.Push(peers::CGamePeer::kGameDataId, TableData(use));
  ASSERT_TRUE(RunUntil([&] { return mainUi.Heard(100108).size() == 2; }));
  ASSERT_EQ(round->m_vecInGameUseItemList.size(), 2u) << "the list is replaced";
  EXPECT_EQ(round->m_vecInGameUseItemList[0].iItemID, 30020002);
  EXPECT_EQ(round->m_vecInGameUseItemList[0].nValueCount, 1);
  EXPECT_EQ(round->m_vecInGameUseItemList[0].aiValue[1], 0) << "only counted values are copied";
  EXPECT_EQ(round->m_vecInGameUseItemList[1].aiValue[1], 22);

  GameSvr::TableMsg replay;
  replay.iMsgType = 34;
  for (int chair = 0; chair < 3; ++chair) {
    replay.stBody.stReplayItem.astItemList[chair].iItemCount = 1;
    replay.stBody.stReplayItem.astItemList[chair].astItem[0].unItemId = static_cast<uint32_t>(500 + chair);
  }
  // Here the repeated message must append, so each view chair ends with two entries. The checks
  // below read the second, which only the second message can have added.
  gamePeer.Push(peers::CGamePeer::kGameDataId, TableData(replay));
  gamePeer.Push(peers::CGamePeer::kGameDataId, TableData(replay));
  ASSERT_TRUE(RunUntil([&] { return mainUi.Heard(100106).size() == 2; }));
  // Server chair 1 is view chair 0, chair 2 view 1, chair 0 view 2.
  const int32_t expect[] = {501, 502, 500};
  for (int view = 0; view < 3; ++view) {
    ASSERT_EQ(round->m_vecReplayItemList[view].size(), 2u) << view;
    EXPECT_EQ(round->m_vecReplayItemList[view][1].iItemID, expect[view]) << view;
  }

  // Counts beyond the lists' room never get past the table protocol's reader.
  std::string bad = peers::tablemsg::Packed(use);
  const std::string id = std::string("\x01\xCA\x11\xA2", 4);  // 30020002, big-endian
  const size_t at = bad.find(id);
  ASSERT_NE(at, std::string::npos);
  // The id opens the first record, so the byte before it is the low byte of the big-endian item
  // count. Setting it to 9 claims more records than the list has room for.
  bad[at - 1] = 9;
  gamePeer.Push(peers::CGamePeer::kGameDataId, peers::CGamePeer::GameDataPara(bad));
  std::string values = peers::tablemsg::Packed(use);
  // From the start of the record the id takes bytes 0 to 3, the parameter 4 to 7 and the value
  // count 8 to 11. Offset 11 is the count's low byte, and 3 is more than the two values a record
  // holds.
  values[values.find(id) + 11] = 3;
  gamePeer.Push(peers::CGamePeer::kGameDataId, peers::CGamePeer::GameDataPara(values));
  // Refused messages raise nothing to wait for, so a fixed number of frames gives them time to be
  // read before the lists are checked.
  Frames(60);
  EXPECT_EQ(round->m_vecInGameUseItemList.size(), 2u) << "nine records are refused";
  for (const ST_ITEM& item : round->m_vecInGameUseItemList) EXPECT_LE(item.nValueCount, 2);
}

// ---- purchases ----

class PurchaseWorldTest : public ItemsWorldTest {
protected:
  static constexpr const char* kBeanPath = "/cgi-bin/CommonMobileCGI/MobilePay_BuyItemByBean";
  static constexpr const char* kDiamondPath = "/cgi-bin/CommonMobileCGI/MobilePay_BuyItemByDiamond";

  void SetUp() override {
    ItemsWorldTest::SetUp();
    if (HasFatalFailure()) return;
    local.listen({100437, 100474, 100209});
    ShopDataManager* shop = ShopDataManager::getInstancePtr();
    // The three goods sit under the shop kinds the requests name, at prices of 12, 8 and 60. The
    // statistics expected later are built from these prices.
    shop->m_mapGoodData[2] = {Good(31, 40000001, 12.0f)};
    shop->m_mapGoodData[14] = {Good(41, 40000001, 8.0f)};
    shop->m_mapGoodData[1] = {Good(11, 10200000, 60.0f)};
    self = LMDataManager::GetInstancePtr()->GetSelfPlayer();
    self->m_cViewChair = 0;
  }
  // A purchase query as the web services read it: the session's keys, then the goods part.
  static std::string Query(const std::string& goods) {
    // The whole body is compared as one string, so the order of the keys matters as much as their
    // values.
    return std::string("openid=") + lobbytest::kOpenId + "&openkey=" + lobbytest::kOpenKey +
           "&paytoken=" + lobbytest::kPayToken + "&pf=" + lobbytest::kPf + "&pfkey=pfkey&" + goods;
  }
  // Sends the request event of the shop panels and waits for the web peer to hear it.
  void Buy(const ShopBuyReqParam& req, int reportValue) {
    const size_t before = web.Requests().size();
    LMFramework::LMEventParamBase param;
    // The event points at the caller's request and at a local parameter, so the handler must be
    // done with both before they go out of scope. Returning from Buy means that the web peer has
    // heard the request, not that the reply was handled; tests wait for that separately.
    param.pParam = const_cast<ShopBuyReqParam*>(&req);
    param.nParam2 = reportValue;
    CEventManager::GetInstancePtr()->SendEvent(100335, &param);
    ASSERT_TRUE(RunUntil([&] { return web.Requests().size() > before; }));
  }

  LMPlayerData* self = nullptr;
};

TEST_F(PurchaseWorldTest, BeansAndDiamondsGoToTheirWebServicesWithTheWholeQuery) {
  calls.clear();
  web.SetAnswer(kBeanPath, 200,
                R"({"ret":0,"goodsindex":31,"shopType":2,"leftbean":4321,"AvatarSeq":3,"finalCount":1})");
  ShopBuyReqParam req;
  req.m_nGoodsIndex = 31;
  req.m_nQueryLimitGoodsCount = 0;
  req.m_nBuyCount = 2;
  req.m_nMoneyType = 1;
  req.m_nShopType = 2;
  req.m_nQuernType = 1100;
  // The price sent to the service is for both pieces, 2 * 12 = 24. The statistic still reports 12,
  // the price of the good itself.
  req.m_nBuyprice = 24;
  Buy(req, 0);
  ASSERT_TRUE(RunUntil([&] { return local.Heard(100437).size() == 1; }));
  const peers::HttpPeerRequest sent = web.Requests().back();
  EXPECT_EQ(sent.line, std::string("POST ") + kBeanPath + " HTTP/1.1");
  EXPECT_EQ(sent.body, Query("goodsindex=31&buycount=2&querylimitgoodscount=0&shopType=2&seq=0"
                             "&QuernGameSource=1100&buyprice=24"));
  EXPECT_EQ(local.Heard(100437)[0].result, 0);
  // Beans paid for this purchase, so the bean balance comes straight from the reply.
  EXPECT_EQ(self->m_n64Bean, 4321);
  EXPECT_EQ(calls, (Calls{"query 3", "stat 29310 29312 12 0 0 0 0"}));
  EXPECT_FALSE(Sent(CBehaviorItem::kQueryItemsMsgId).empty()) << "the items are asked for again";

  // The request object is reused with only the good, money type and shop kind changed. The reply's
  // bean balance of 0 tests that a diamond purchase does not wipe the beans.
  web.SetAnswer(kDiamondPath, 200, R"({"ret":0,"goodsindex":41,"shopType":14,"leftdiamond":70,"leftbean":0})");
  req.m_nGoodsIndex = 41;
  req.m_nMoneyType = 2;
  req.m_nShopType = 14;
  // The first purchase's calls are dropped so that the next comparison holds only those of the
  // second.
  calls.clear();
  Buy(req, 66);
  ASSERT_TRUE(RunUntil([&] { return local.Heard(100437).size() == 2; }));
  EXPECT_EQ(web.Requests().back().line, std::string("POST ") + kDiamondPath + " HTTP/1.1");
  EXPECT_EQ(self->m_n64Diamond, 70);
  EXPECT_EQ(self->m_n64Bean, 4321) << "a bean balance of 0 is not taken";
  // The 66 handed to Buy appears among the values, and the 8 is again the shop price of the good,
  // not the 24 still in the request.
  EXPECT_EQ(calls, (Calls{"query 3", "stat 29330 29334 8 0 0 66 0"}));
  EXPECT_EQ(purchase->getReportValue(), 0) << "the report value is used once";
}

// The ranked lobby's power purchase buys power good 300 with diamonds as a limit query from the
// ranked lobby, at the good's price without its fraction; the other power request sends nothing.
TEST_F(PurchaseWorldTest, ThePowerRequestBuysPowerGood300WithDiamonds) {
  // The fraction of the price is there to be cut: 3.9 goes out as buyprice=3.
  ShopDataManager::getInstancePtr()->m_mapGoodData[4] = {Good(300, 30000000, 3.9f)};
  web.SetAnswer(kDiamondPath, 200, R"({"ret":0,"goodsindex":300,"shopType":4,"querylimitgoodscount":1})");
  lmtest::LogCapture log;
  const size_t before = web.Requests().size();
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_BUY_POWER_REQ, nullptr);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_SELF_POWER_BUY_LIMIT_REQ, nullptr);
  // A limit query's answer sends no event to the UI, so the reply's log line is what ends the
  // wait.
  ASSERT_TRUE(RunUntil([&] { return log.count("CBehaviorPurchase::OnCgiRsp") > 0; }));
  ASSERT_EQ(web.Requests().size(), before + 1) << "one request: the power good's";
  const peers::HttpPeerRequest sent = web.Requests().back();
  EXPECT_EQ(sent.line, std::string("POST ") + kDiamondPath + " HTTP/1.1");
  EXPECT_EQ(sent.body, Query("goodsindex=300&buycount=1&querylimitgoodscount=1&shopType=4&seq=0"
                             "&QuernGameSource=1100&buyprice=3"));
  Frames(5);
  EXPECT_TRUE(local.Heard(100437).empty()) << "a limit query's answer buys nothing";
}

TEST_F(PurchaseWorldTest, RepliesThatBuyNothingChangeNothing) {
  struct Case {
    const char* what;
    int status;
    std::string body;
    int32_t moneyType;
    size_t events;  // 100437 heard
    int result;
  };
  // A limit query and a failed transfer stay silent, while a refusal passes on the service's code
  // and an unreadable body becomes -1. In the last row the JSON is sound, so the result is 0, but
  // members of the wrong kind are ignored.
  const Case kCases[] = {
      {"a limit query on diamonds", 200, R"({"ret":0,"querylimitgoodscount":1,"leftdiamond":1})", 2, 0, 0},
      {"a failed transfer", 500, "oops", 2, 0, 0},
      {"a refusal", 200, R"({"ret":1004,"leftdiamond":1,"msg":"no"})", 2, 1, 1004},
      {"no JSON", 200, "<html>", 1, 1, -1},
      {"100,000 nested arrays", 200,
       R"({"ret":0,"leftdiamond":1,"a":)" + std::string(100000, '[') + std::string(100000, ']') + "}", 2, 1, -1},
      {"members of the wrong kind", 200, R"({"ret":0,"leftbean":"9","goodsindex":11,"shopType":-1})", 1, 1, 0},
  };
  lmtest::LogCapture log;
  for (const Case& c : kCases) {
    // Both balances are set anew for each row, so a value of 1 taken from a reply would show
    // against 500.
    self->m_n64Diamond = 500;
    self->m_n64Bean = 600;
    local.events.clear();
    web.SetAnswer(c.moneyType == 1 ? kBeanPath : kDiamondPath, c.status, c.body);
    ShopBuyReqParam req;
    req.m_nGoodsIndex = 11;
    req.m_nMoneyType = c.moneyType;
    req.m_nShopType = 1;
    // Every reply, whatever it holds, is logged first by the purchase unit: wait for that line
    // (its handling runs in the same frame), not for a number of frames.
    const size_t replies = log.count("CBehaviorPurchase::OnCgiRsp");
    Buy(req, 0);
    ASSERT_TRUE(RunUntil([&] { return log.count("CBehaviorPurchase::OnCgiRsp") > replies; })) << c.what;
    ASSERT_EQ(local.Heard(100437).size(), c.events) << c.what;
    if (c.events == 1) {
      EXPECT_EQ(local.Heard(100437)[0].result, c.result) << c.what;
    }
    EXPECT_EQ(self->m_n64Diamond, 500) << c.what;
    EXPECT_FALSE(ShopDataManager::getInstancePtr()->getDataBySeq(11, 1).m_bHasBuy) << c.what;
  }
  // The wrong kinds kept their defaults: a bean purchase of shop kind 0 and balance 0.
  EXPECT_EQ(self->m_n64Bean, 0);
  // Exactly one line: only the deeply nested body meets the limit, while the body that is not JSON
  // fails in another way.
  EXPECT_EQ(log.count("the purchase answer is refused: it nests deeper than the limit"), 1u);
}

TEST_F(PurchaseWorldTest, ThePurchaseCheckAnswersTheUiWithItsDescription) {
  auto reply = std::make_unique<MRPurchaseRestrictionMsgPara::CResponseCheckPurchase>();
  reply->iResultID = 2;
  reply->iGoodsID = 3001;
  // The text goes in with its length, which must match: 8 characters here and 11 for the address
  // below.
  reply->set_szDesc("sold out", 8);
  reply->set_szFakeUrl("page://shop", 11);
  Answer(CBehaviorPurchase::kCheckPurchaseMsgId, *reply);
  ASSERT_TRUE(purchase->reqCheckPurchase(3001));
  ASSERT_TRUE(RunUntil([&] { return !local.Heard(100474).empty(); }));
  const lobbytest::HeardEvent heard = local.Heard(100474)[0];
  EXPECT_EQ(heard.result, 2);
  EXPECT_EQ(heard.param.nParam1, 3001);
  EXPECT_EQ(heard.param.strParam1, "sold out");
  EXPECT_EQ(heard.param.strParam2, "page://shop");
  const auto sent = Sent(CBehaviorPurchase::kCheckPurchaseMsgId);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].service, 160);
  const auto req = Decode<MRPurchaseRestrictionMsgPara::CRequestCheckPurchase>(sent[0]);
  ASSERT_NE(req, nullptr);
  EXPECT_EQ(req->iGoodsID, 3001);
  EXPECT_EQ(req->dwUin, lobbytest::kUin);
  EXPECT_EQ(std::string(req->szOpenID, static_cast<size_t>(req->nOpenIDLen)), lobbytest::kOpenId);

  // An open id longer than the request's 48 bytes arrives cut, its length with it.
  std::string longId;
  // The letters change from place to place, so the comparison of the first 48 would notice a
  // shifted copy as well as a wrong length.
  for (int i = 0; i < 60; ++i) longId += static_cast<char>('A' + i % 26);
  NovaGameService::GetInstancePtr()->setOpenId(longId);
  ASSERT_TRUE(purchase->reqReportPurchaseInfo(3002));
  // No answer is prepared for the report, so the test looks only at the request that arrived.
  ASSERT_TRUE(RunUntil([&] { return Sent(CBehaviorPurchase::kReportPurchaseMsgId).size() == 1; }));
  const auto report = Decode<MRPurchaseRestrictionMsgPara::CRequestReportPurchaseInfo>(
      Sent(CBehaviorPurchase::kReportPurchaseMsgId)[0]);
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->iGoodsID, 3002);
  ASSERT_EQ(report->nOpenIDLen, 48);
  EXPECT_EQ(std::string(report->szOpenID, 48), longId.substr(0, 48));
  NovaGameService::GetInstancePtr()->setOpenId(lobbytest::kOpenId);
}

TEST_F(PurchaseWorldTest, ThePayLimitReplyKeepsTheDaysLimitAndARefusedPaymentAsksAgain) {
  ShopDataManager* shop = ShopDataManager::getInstancePtr();
  auto reply = std::make_unique<MRHighPayLimit::CResponseQueryPayLimitInfo>();
  // With result 0 the limit applies and the figures are taken over: 1000 allowed and 600 paid
  // leave 400 hundredths for the rest of the day.
  reply->iM_iResultID = 0;
  reply->iM_iTodayPayLimit = 1000;
  reply->iM_iTodayAlreadyPayNum = 600;
  reply->chM_iIsCloesMoreMountPayTab = 1;
  reply->nM_iTipsType = 1;
  reply->set_szM_szTips("limit", 5);
  Answer(CBehaviorPurchase::kPayLimitMsgId, *reply);
  purchase->reqQueryPayLimitInfo(7);
  ASSERT_TRUE(RunUntil([&] { return !local.Heard(100209).empty(); }));
  EXPECT_EQ(local.Heard(100209)[0].param.strParam1, "limit");
  EXPECT_FALSE(shop->m_bCloseLimit);
  EXPECT_TRUE(shop->m_bCloseMoreMountPayTab);
  EXPECT_EQ(shop->m_nDayLimit, 1000);
  EXPECT_EQ(shop->m_nDayAlreadyPay, 600);

  // A price of 5 needs 500 hundredths and only 400 are left. The refusal also sends a new limit
  // query with scene 2, so the check is more than a plain read and its reply has to be awaited
  // before the answer is changed.
  EXPECT_FALSE(purchase->checkCanPayWithLimit(5));
  ASSERT_TRUE(RunUntil([&] { return Sent(CBehaviorPurchase::kPayLimitMsgId).size() == 2; }));
  const auto sent = Sent(CBehaviorPurchase::kPayLimitMsgId);
  EXPECT_EQ(Decode<MRHighPayLimit::CRequestQueryPayLimitInfo>(sent[0])->nM_iQueryScene, 0) << "kind 7 goes as 0";
  EXPECT_EQ(Decode<MRHighPayLimit::CRequestQueryPayLimitInfo>(sent[1])->nM_iQueryScene, 2);
  EXPECT_EQ(sent[1].service, 160);

  // The refused payment's query is answered (and told) as the first one was.
  ASSERT_TRUE(RunUntil([&] { return local.Heard(100209).size() == 2; }));

  // Without a tips kind the day's figures are kept and nothing is told.
  reply->nM_iTipsType = 0;
  reply->iM_iTodayPayLimit = 2000;
  reply->iM_iTodayAlreadyPayNum = 100;
  reply->chM_iIsCloesMoreMountPayTab = 0;
  Answer(CBehaviorPurchase::kPayLimitMsgId, *reply);
  purchase->reqQueryPayLimitInfo(0);
  // No event follows without a tips kind, so the wait is on the stored limit itself. The extra
  // frames then let an unwanted event show up before the count is checked.
  ASSERT_TRUE(RunUntil([&] { return shop->m_nDayLimit == 2000; }));
  Frames(5);
  EXPECT_EQ(shop->m_nDayAlreadyPay, 100);
  EXPECT_FALSE(shop->m_bCloseMoreMountPayTab);
  EXPECT_EQ(local.Heard(100209).size(), 2u);
  // Now 2000 - 100 leaves 1900 hundredths, more than the 500 that a price of 5 needs.
  EXPECT_TRUE(purchase->checkCanPayWithLimit(5));

  // Result 1 lifts the limit; the day's figures stay as they were.
  reply->iM_iResultID = 1;
  // The limit of 0 in this reply is there to show that it is not stored: with result 1 only the
  // flag changes.
  reply->iM_iTodayPayLimit = 0;
  Answer(CBehaviorPurchase::kPayLimitMsgId, *reply);
  purchase->reqQueryPayLimitInfo(1);
  ASSERT_TRUE(RunUntil([&] { return shop->m_bCloseLimit; }));
  EXPECT_EQ(shop->m_nDayLimit, 2000);
  // A price of 50 needs 5000 hundredths, beyond the day's 2000, and still passes because the flag
  // is looked at before the figures count.
  EXPECT_TRUE(purchase->checkCanPayWithLimit(50));
  EXPECT_EQ(
      Decode<MRHighPayLimit::CRequestQueryPayLimitInfo>(Sent(CBehaviorPurchase::kPayLimitMsgId).back())->nM_iQueryScene,
      1);

  // Any other result puts it back without touching the figures.
  reply->iM_iResultID = 3;
  // The reply still holds a limit of 0, so the 2000 expected afterwards proves again that only
  // result 0 updates the figures.
  Answer(CBehaviorPurchase::kPayLimitMsgId, *reply);
  purchase->reqQueryPayLimitInfo(0);
  ASSERT_TRUE(RunUntil([&] { return !shop->m_bCloseLimit; }));
  EXPECT_EQ(shop->m_nDayLimit, 2000);
  EXPECT_FALSE(purchase->checkCanPayWithLimit(50)) << "20 whole units less 1 paid leave no room for 50";
}

}  // namespace
