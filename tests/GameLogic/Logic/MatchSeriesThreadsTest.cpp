// The lobby's match views in the lobby world: the views' window events reach the match-series
// unit, its requests reach the directory peer as match-server messages, and the peer's replies
// come back through the match handler into the match data store and the events to "lm_mainUI".
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/ItemInfoManager.h"
#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "GameLogic/Logic/BehaviorOuterMatchSeries.h"
#include "GameLogic/Logic/LogicUnitMakers.h"
#include "GameLogic/NOVA/BehaviorSeams.h"
#include "gen/GameLogic/LogicServiceCommonRegister/MRCommonRegisterMsgPara.h"
#include "gen/GameLogic/MarloOlympicSvr/OlympicSvrMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "support/LobbyWorld.h"
#include "support/Bytes.h"
#include "framework/Base/LMComponentIds.h"

namespace {

using NLogic::CBehaviorOuterMatchSeries;

// A request and its reply share one id, so the same constant serves to lay out an answer and to
// look up what was sent.
constexpr uint16_t kMatchListId = 16601;
constexpr uint16_t kSeriesListId = 16602;
constexpr uint16_t kDetailId = 16603;
constexpr uint16_t kRankId = 16604;
constexpr uint16_t kJoinId = 16605;
constexpr uint16_t kStartId = 16607;
constexpr uint16_t kMarqueeId = 16608;
constexpr uint16_t kTicketId = 16055;
constexpr uint16_t kItemQueryId = 15903;

// A ticket or prize entry: type, id, number.
template <class T>
void Trio(T& entry, int32_t type, int32_t id, int32_t num) {
  // A template because ticket entries and prize entries are different wire types that share these
  // three field names.
  entry.iType = type;
  entry.iId = id;
  entry.iNum = num;
}

// The left number is the balance after the payment as the server states it.
void Paid(MarloOlympicSvr::TTicketLeft& entry, int32_t type, int32_t id, int32_t num, int32_t left) {
  Trio(entry, type, id, num);
  entry.iLeftNum = left;
}

// The online-count unit, counting its recounts.
class CountingOnlineNum : public LMFramework::CLogicUnit, public NLogic::IOnlineNumRecompute {
public:
  // The counter belongs to the fixture. The unit only keeps its address, so the fixture has to
  // outlive the unit.
  explicit CountingOnlineNum(int* count) : m_count(count) {}
  void recomputeOnlineNum() override { ++*m_count; }

private:
  int* m_count;
};

class MatchSeriesTest : public lobbytest::LobbyWorld {
protected:
  // The maker is set before LogIn, so that a unit built during or after it is the counting one.
  // The match store is shared by the tests and is emptied first.
  void SetUp() override {
    NLogic::SetLogicUnitMaker(NLogic::IOnlineNumRecompute::kUnitName,
                              [this] { return new CountingOnlineNum(&recounts); });
    Store()->reset();
    Store()->m_tIdentityInfo = TIdentityInfo();
    Store()->setOfflineTicketInfo(TOfflineTicketInfo());
    // Starts as true, so that the join clearing it can be seen.
    Store()->setIsCanShowMatchRemind(true);
    ASSERT_TRUE(LogIn());
    series = Unit<CBehaviorOuterMatchSeries>();
    ASSERT_NE(series, nullptr);
    local.listen({LM_EV_UI_ONLINE_NUMBER_RSP, LM_EV_UTE_UPDATE_SHOP_EXCHANGE});
  }
  // The world goes down first, before the store and the item data it works on are emptied. The
  // maker is removed because it captures this fixture.
  void TearDown() override {
    LobbyWorld::TearDown();
    NLogic::SetLogicUnitMaker(NLogic::IOnlineNumRecompute::kUnitName, nullptr);
    Store()->reset();
    Store()->setOfflineTicketInfo(TOfflineTicketInfo());
    // Items and scenes are filled in by the entry cost test and would otherwise remain for the
    // tests after it.
    LMItemInfoConfig::getInstance()->clear();
    ItemInfoManager::getInstance()->m_vecUserItemPackage.clear();
    Outer()->m_vecSceneData.clear();
  }

  static LMMatchDataManager* Store() { return LMMatchDataManager::getInstance(); }
  static LMOuterGameData* Outer() { return LMDataManager::GetInstancePtr()->getOuterGameData(); }
  static LMPlayerData* Self() { return LMDataManager::GetInstancePtr()->GetSelfPlayer(); }

  // A window event of the match views to the game logic.
  void View(int eventId, int32_t param1 = 0, int32_t param2 = 0, void* object = nullptr) {
    // Lives on the stack and is gone when View returns, so the handler may not keep its address.
    // The same goes for an object handed in by the caller.
    LMFramework::LMEventParamBase param;
    param.nParam1 = param1;
    param.nParam2 = param2;
    param.pParam = object;
    // The event names the main view as its sender, and that is the handler at which the tests then
    // listen for the answers.
    eventManager.SendEventToHandler(9, eventId, &param, eventManager.GetHandlerByName(LM_ID_GAME_LOGIC),
                                    mainUi.getHandle());
  }
  // Frames until the views heard that event `count` times; its last hearing.
  lobbytest::HeardEvent Await(int eventId, size_t count = 1) {
    // Counts from the start of the test and not from this call: after one answer has been heard,
    // the next has to be awaited with 2.
    const bool heard = RunUntil([&] { return mainUi.Heard(eventId).size() >= count; });
    EXPECT_TRUE(heard) << eventId;
    const auto events = mainUi.Heard(eventId);
    // An EXPECT does not leave the function, so this line is also reached when nothing came;
    // back() on an empty list would be undefined.
    return events.empty() ? lobbytest::HeardEvent() : events.back();
  }

  // A series list of two series of match 31: 501 (time type 1, reminders and prize texts)
  // and 502 (time type 2, its game 9 at status 2).
  void ListTwoSeries() {
    auto reply = std::make_unique<MarloOlympicSvr::CRspFetchSeriesList>();
    reply->nSeriesListLen = 2;
    MarloOlympicSvr::TSeries& first = reply->astSeriesList[0];
    first.iId = 501;
    // Differs from the asked match 31, so a list reported under the first series' match would be
    // noticed.
    first.iMatchId = 30;
    lmtest::PutText(first.nTitleLen, first.szTitle, "Morning cup");
    first.iServerTimeStamp = 1700000000;
    first.nTicketLen = 2;
    Trio(first.astTicket[0], 0, 7, 50);
    // Type 2 is paid in beans and type 0 in diamonds, as the entry cost test shows; the second
    // number names the item.
    Trio(first.astTicket[1], 2, 8, 20000);
    first.nBonusLevelListLen = 2;
    first.astBonusLevelList[0].nBonusListLen = 1;
    Trio(first.astBonusLevelList[0].astBonusList[0], 1, 900, 3);
    // An empty level has to be kept as an empty group, or the levels after it would move up.
    first.astBonusLevelList[1].nBonusListLen = 0;
    reply->astSeriesExtraList[0].iTimeType = 1;
    // Must not reach the store, because time type 1 is not a challenge. Series 502 with type 2
    // keeps its 40.
    reply->astSeriesExtraList[0].iChallengePlayerNum = 77;
    reply->astSeriesExtraList[0].iSceneId = 12;
    MarloOlympicSvr::TSeries& second = reply->astSeriesList[1];
    second.iId = 502;
    second.iMatchId = 31;
    second.iServerTimeStamp = 1700000300;
    // Five minutes later than that of the first series, so the test can tell which of the two the
    // store keeps.
    second.stCurGame.iId = 9;
    second.stCurGame.iSeriesId = 502;
    // Starting game 9 later has to give this value as the current game's start time.
    second.stCurGame.iStartTime = 1700000900;
    second.stCurGame.iStatus = 2;
    reply->astSeriesExtraList[1].iTimeType = 2;
    reply->astSeriesExtraList[1].iChallengePlayerNum = 40;
    reply->astSeriesExtraList[1].iIconId = 4;
    reply->nAlertConfigListLen = 1;
    reply->astAlertConfigList[0].iSeries_id = 501;
    // The text is read as numbers between commas: "300,60,x" gives 300, 60 and, for the part that
    // is no number, 0.
    lmtest::PutText(reply->astAlertConfigList[0].nAlertConfigStrLen, reply->astAlertConfigList[0].szAlertConfigStr,
                    "300,60,x");
    reply->nSimpleBonusDescListLen = 1;
    reply->astSimpleBonusDescList[0].iSeries_id = 501;
    // Two dollar signs separate the lines and a tab becomes a space, so "a$$b" with a tab and c
    // gives "a" and "b c".
    lmtest::PutText(reply->astSimpleBonusDescList[0].nSimpleBonusDescLen,
                    reply->astSimpleBonusDescList[0].szSimpleBonusDesc, "a$$b\tc");
    Answer(kSeriesListId, *reply);
    View(LM_EV_UTE_REQ_MARCH_SERIES, 31);
  }

  CBehaviorOuterMatchSeries* series = nullptr;
  int recounts = 0;
};

TEST_F(MatchSeriesTest, TheMatchListReplacesTheStoredMatchesAndAsksForARecount) {
  Store()->m_vecSeriesInfo.push_back(TSeriesInfo());  // gone with the new list
  // The views' tab and the enrolled game's start time outlive a new list.
  Store()->setCurrentTabIndex(2);
  Store()->setCurrentGameStartTime(1700000900);
  auto reply = std::make_unique<MarloOlympicSvr::CRspFetchMatchList>();
  // The matches and their extra entries are two lists that belong together by index: entry 0 of
  // both describes match 70.
  reply->nMatchListLen = 2;
  reply->astMatchList[0].iId = 70;
  lmtest::PutText(reply->astMatchList[0].nTitleLen, reply->astMatchList[0].szTitle, "Branded");
  reply->astMatchExtraList[0].iMatchType = 0;
  reply->astMatchExtraList[0].iOnlinePlayerNum = 1200;
  reply->astMatchList[1].iId = 71;
  lmtest::PutText(reply->astMatchList[1].nAnnouncementLen, reply->astMatchList[1].szAnnouncement, "Every hour");
  reply->astMatchExtraList[1].iMatchType = 1;
  reply->astMatchExtraList[1].iOnlinePlayerNum = 30;
  Answer(kMatchListId, *reply);
  View(LM_EV_UTE_REQ_MARCH_LIST);
  const auto listed = Await(LM_EV_LGE_MATCH_LIST);
  EXPECT_EQ(listed.type, 10);
  EXPECT_EQ(listed.result, 0);
  EXPECT_EQ(listed.param.strParam1, "");
  const auto sent = Sent(kMatchListId);
  ASSERT_EQ(sent.size(), 1u);
  auto request = Decode<MarloOlympicSvr::CReqFetchMatchList>(sent[0]);
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->iSeriesId, -1);
  EXPECT_EQ(request->iGameId, -1);

  ASSERT_EQ(Store()->getAllMatchInfo().size(), 2u);
  EXPECT_EQ(Store()->getAllMatchInfo()[0].strTitle, "Branded");
  EXPECT_EQ(Store()->getAllMatchInfo()[1].strNotice, "Every hour");
  EXPECT_EQ(Store()->getAllMatchInfo()[1].nOnlineNum, 30);
  // Match 70 has type 0 and is kept under its own id; match 71 with type 1 goes to the list of the
  // others.
  EXPECT_EQ(Store()->getRVQMatchId(), 70);
  EXPECT_EQ(Store()->getCurMatchId(), 70);
  ASSERT_EQ(Store()->m_vecNoRVQMatchInfo.size(), 1u);
  EXPECT_EQ(Store()->m_vecNoRVQMatchInfo[0].nMatchId, 71);
  EXPECT_TRUE(Store()->getAllSeriesInfo().empty());
  EXPECT_EQ(Store()->getCurrentTabIndex(), 2);
  EXPECT_EQ(Store()->getCurrentGameStartTime(), 1700000900);
  EXPECT_EQ(recounts, 1);
  EXPECT_EQ(local.Heard(LM_EV_UI_ONLINE_NUMBER_RSP).size(), 1u);

  // A refused list keeps what is stored and hands the server's text on; the recount follows.
  auto refused = std::make_unique<MarloOlympicSvr::CRspFetchMatchList>();
  refused->nResultID = 12;
  lmtest::PutText(refused->nResultStrLen, refused->szResultStr, "busy");
  Answer(kMatchListId, *refused);
  // The second request gets the refusal. Its result and text are handed on, while the two stored
  // matches remain.
  View(LM_EV_UTE_REQ_MARCH_LIST);
  const auto failed = Await(LM_EV_LGE_MATCH_LIST, 2);
  EXPECT_EQ(failed.result, 12);
  EXPECT_EQ(failed.param.strParam1, "busy");
  EXPECT_EQ(Store()->getAllMatchInfo().size(), 2u);
  EXPECT_EQ(recounts, 2);
  EXPECT_EQ(local.Heard(LM_EV_UI_ONLINE_NUMBER_RSP).size(), 2u);

  // A missing reply is only logged.
  series->OnRspFetchMatchList(-5, nullptr);
  // An event raised by mistake gets three frames to arrive. Unlike the refusal, a missing reply
  // leads to no recount either.
  Frames(3);
  EXPECT_EQ(mainUi.Heard(LM_EV_LGE_MATCH_LIST).size(), 2u);
  EXPECT_EQ(recounts, 2);
}

TEST_F(MatchSeriesTest, TheSeriesListStoresSeriesRemindersAndPrizeTexts) {
  ListTwoSeries();
  const auto listed = Await(LM_EV_LGE_MATCH_SERIES);
  EXPECT_EQ(listed.result, 0);
  EXPECT_EQ(listed.param.nParam1, 31);
  // With at(0) a missing request ends the test with an exception and not with undefined behaviour.
  auto request = Decode<MarloOlympicSvr::CReqFetchSeriesList>(Sent(kSeriesListId).at(0));
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->iMatchId, 31);
  EXPECT_EQ(request->iIsOb, 0);

  ASSERT_EQ(Store()->getAllSeriesInfo().size(), 2u);
  // Refers into the store and not to a copy. It may be read only until the next list arrives,
  // because that one replaces the series. Game 0 fits here as series 501 was listed without a
  // current game.
  const TSeriesInfo& first = Store()->getSeriesInfoById(501, 0);
  EXPECT_EQ(first.strTitle, "Morning cup");
  EXPECT_EQ(first.nTimeType, 1);
  EXPECT_EQ(first.nChallengePlayerNum, 0);  // only challenge time types carry it
  EXPECT_EQ(first.nSceneId, 12);
  ASSERT_EQ(first.vecTicketInfo.size(), 2u);
  EXPECT_EQ(first.vecTicketInfo[1].nTicketType, 2);
  EXPECT_EQ(first.vecTicketInfo[1].nNum, 20000);
  ASSERT_EQ(first.vecBonusGroup.size(), 2u);
  ASSERT_EQ(first.vecBonusGroup[0].vecBonusInfo.size(), 1u);
  EXPECT_EQ(first.vecBonusGroup[0].vecBonusInfo[0].nItemId, 900);
  EXPECT_TRUE(first.vecBonusGroup[1].vecBonusInfo.empty());
  const TSeriesInfo& second = Store()->getSeriesInfoById(502, 9);
  EXPECT_EQ(second.nChallengePlayerNum, 40);
  EXPECT_EQ(second.nIconId, 4);
  EXPECT_EQ(second.tCurGame.nStatus, 2);
  EXPECT_EQ(second.tCurGame.nStartTime, 1700000900);
  EXPECT_EQ(Store()->getCurMatchId(), 31);
  EXPECT_EQ(Store()->getOlympicServersTimeStamp(), 1700000300);  // the last series decides

  const TAlertTimeInfo* alert = Store()->getAlertTimeBySeriesId(501);
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->vecAlertTime, (std::vector<int32_t>{300, 60, 0}));
  EXPECT_EQ(Store()->getTicketStrInfoBySeriesId(501).vecTicketStrInfo, (std::vector<std::string>{"a", "b c"}));

  // A refused list stores nothing and reports match 0 with the server's text.
  auto refused = std::make_unique<MarloOlympicSvr::CRspFetchSeriesList>();
  refused->nResultID = 3;
  lmtest::PutText(refused->nResultStrLen, refused->szResultStr, "closed");
  refused->nSeriesListLen = 1;
  // The refused reply carries a series on purpose; the store must still hold the two from before.
  refused->astSeriesList[0].iId = 999;
  Answer(kSeriesListId, *refused);
  View(LM_EV_UTE_REQ_MARCH_SERIES, 31);
  const auto failed = Await(LM_EV_LGE_MATCH_SERIES, 2);
  EXPECT_EQ(failed.result, 3);
  EXPECT_EQ(failed.param.nParam1, 0);
  EXPECT_EQ(failed.param.strParam1, "closed");
  EXPECT_EQ(Store()->getAllSeriesInfo().size(), 2u);

  // A match without series at the moment: its empty list is that match's, for the view that
  // asked for it, instead of match 0's, which no view shows.
  auto none = std::make_unique<MarloOlympicSvr::CRspFetchSeriesList>();
  Answer(kSeriesListId, *none);
  // The reply has no series from which a match id could be taken, so 44 can only come from the
  // request.
  View(LM_EV_UTE_REQ_MARCH_SERIES, 44);
  const auto empty = Await(LM_EV_LGE_MATCH_SERIES, 3);
  EXPECT_EQ(empty.result, 0);
  EXPECT_EQ(empty.param.nParam1, 44);
  EXPECT_EQ(Store()->getCurMatchId(), 44);
  EXPECT_TRUE(Store()->getAllSeriesInfo().empty());
}

TEST_F(MatchSeriesTest, DetailRankAndMarqueeReachTheStore) {
  // The detail reply sets no server time here. The 1700000300 checked below is that of this list.
  ListTwoSeries();
  Await(LM_EV_LGE_MATCH_SERIES);
  auto detail = std::make_unique<MarloOlympicSvr::CRspSeriesDetail>();
  MarloOlympicSvr::TSeriesDetailMsg& msg = detail->stSeriesDetail;
  msg.iId = 502;
  msg.iMatchId = 31;
  msg.iHasRank = 1;
  msg.chIsHot = 1;
  lmtest::PutText(msg.nDescLen, msg.szDesc, "desc");
  lmtest::PutText(msg.nRoleLen, msg.szRole, "rules");
  lmtest::PutText(msg.nBonusDescLen, msg.szBonusDesc, "prizes");
  msg.nBonusInfoListLen = 1;
  msg.astBonusInfoList[0].nBonusLvlMin = 1;
  msg.astBonusInfoList[0].nBonusLvlMax = 3;
  msg.astBonusInfoList[0].nBonusListLen = 2;
  // Only the second prize is filled in. The first stays as constructed and is stored all the same,
  // as the length of 2 says, so the 5000 is found at index 1.
  Trio(msg.astBonusInfoList[0].astBonusList[1], 2, 0, 5000);
  Answer(kDetailId, *detail);
  View(LM_EV_UTE_REQ_MARCH_DETAIL, 502);
  const auto shown = Await(LM_EV_LGE_MATCH_SERIES_DETAIL);
  EXPECT_EQ(shown.result, 0);
  EXPECT_EQ(shown.param.nParam1, 502);
  const TSeriesDetail& stored = Store()->getSeriesDetailById(502);
  EXPECT_EQ(stored.strRule, "rules");
  EXPECT_EQ(stored.strBonusDesc, "prizes");
  ASSERT_EQ(stored.vecBonusGroupNew.size(), 1u);
  EXPECT_EQ(stored.vecBonusGroupNew[0].nBonusLvlMax, 3);
  ASSERT_EQ(stored.vecBonusGroupNew[0].vecBonusInfoNew.size(), 2u);
  EXPECT_EQ(stored.vecBonusGroupNew[0].vecBonusInfoNew[1].nNum, 5000);
  EXPECT_EQ(Store()->getCurSeriesId(), 502);
  EXPECT_EQ(Store()->getServerTimeStamp(), 1700000300u);

  // The same rank page twice updates its entries; a later page adds new ranks.
  auto rank = std::make_unique<MarloOlympicSvr::CRspGameRank>();
  rank->iSeriesId = 502;
  rank->iGameId = 9;
  rank->iTotalNum = 40;
  rank->nRankListLen = 2;
  rank->astRankList[0].iRank = 1;
  lmtest::PutText(rank->astRankList[0].nNickLen, rank->astRankList[0].szNick, "first");
  rank->astRankList[0].iScore = 90;
  rank->astRankList[1].iRank = 2;
  rank->astRankList[1].iScore = 80;
  Answer(kRankId, *rank);
  EXPECT_EQ(series->reqGameRank(502, 9, 0, 2), 0);
  Await(LM_EV_LGE_MATCH_GAME_RANK);
  // The reply is reused with rank 1 at a new score and its second entry turned from rank 2 into
  // rank 3.
  rank->astRankList[0].iScore = 95;
  rank->astRankList[1].iRank = 3;
  Answer(kRankId, *rank);
  series->reqGameRank(502, 9, 0, 2);
  const auto ranked = Await(LM_EV_LGE_MATCH_GAME_RANK, 2);
  EXPECT_EQ(ranked.result, 0);
  EXPECT_EQ(ranked.param.nParam1, 40);
  EXPECT_EQ(ranked.param.nParam2, 502);
  auto rankRequest = Decode<MarloOlympicSvr::CReqGameRank>(Sent(kRankId).at(0));
  ASSERT_NE(rankRequest, nullptr);
  EXPECT_EQ(rankRequest->iNum, 2);
  const auto& lines = Store()->getPlayerRankInfoById(502, 9).vecPlayerRankInfo;
  // Entries are matched by rank and not by position: rank 1 goes from 90 to 95, rank 2 stays
  // although the second page lacks it, and rank 3 is added. That makes three.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].nScore, 95);
  EXPECT_EQ(lines[0].strNick, "first");
  EXPECT_EQ(lines[1].nRank, 2);
  EXPECT_EQ(lines[2].nRank, 3);

  // A refused page and a missing one.
  auto refusedRank = std::make_unique<MarloOlympicSvr::CRspGameRank>();
  refusedRank->nResultID = 8;
  Answer(kRankId, *refusedRank);
  series->reqGameRank(502, 9, 2, 2);
  EXPECT_EQ(Await(LM_EV_LGE_MATCH_GAME_RANK, 3).result, 8);
  // Called directly, as the peer cannot send a missing reply.
  series->OnRspGameRank(nullptr);
  const auto all = mainUi.Heard(LM_EV_LGE_MATCH_GAME_RANK);
  // Two good pages, one refusal and two for the missing reply, which is reported once with -1 and
  // once with -2.
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(all[3].result, -1);
  EXPECT_EQ(all[4].result, -2);
  EXPECT_EQ(Store()->getPlayerRankInfoById(502, 9).vecPlayerRankInfo.size(), 3u);

  // Marquee texts are stored only when some came.
  auto marquee = std::make_unique<MarloOlympicSvr::CRspMarquee>();
  marquee->nMarqueeListLen = 2;
  lmtest::PutText(marquee->astMarqueeList[0].nTextLen, marquee->astMarqueeList[0].szText, "one");
  lmtest::PutText(marquee->astMarqueeList[1].nTextLen, marquee->astMarqueeList[1].szText, "two");
  Answer(kMarqueeId, *marquee);
  View(LM_EV_UTE_REQ_MARCH_GAME_NOTICE, 31);
  EXPECT_EQ(Await(LM_EV_LGE_MATCH_GAME_NOTICE).result, 0);
  EXPECT_EQ(Store()->getMarqueeData(), (std::vector<std::string>{"one", "two"}));
  auto empty = std::make_unique<MarloOlympicSvr::CRspMarquee>();
  Answer(kMarqueeId, *empty);
  View(LM_EV_UTE_REQ_MARCH_GAME_NOTICE, 31);
  // The event comes for an empty answer too; only the stored texts are left alone.
  Await(LM_EV_LGE_MATCH_GAME_NOTICE, 2);
  EXPECT_EQ(Store()->getMarqueeData().size(), 2u);
  EXPECT_EQ(Decode<MarloOlympicSvr::CReqMarquee>(Sent(kMarqueeId).at(0))->iMatchId, 31);
}

TEST_F(MatchSeriesTest, JoiningPaysTheEntryAndStartingHandsTheTableOver) {
  ListTwoSeries();
  Await(LM_EV_LGE_MATCH_SERIES);
  // The balances are chosen so that each payment shows: 50 of 100 diamonds and 20000 of 90000
  // beans.
  Self()->m_n64Diamond = 100;
  Self()->m_n64Bean = 90000;
  ItemInfoManager::getInstance()->m_vecUserItemPackage.clear();
  auto joined = std::make_unique<MarloOlympicSvr::CRspJoinGame>();
  joined->iSeriesId = 502;
  joined->iGameId = 9;
  // The first entry leaves 50 diamonds and the third 70000 beans. The second is of the bean type
  // as well, but with item id 0 its 123 must not become the balance; it is only kept in the list
  // of used tickets.
  joined->nTicketLen = 3;
  Paid(joined->astTicket[0], 0, 7, 50, 50);
  Paid(joined->astTicket[1], 2, 0, 100, 123);  // id 0: listed, not paid
  Paid(joined->astTicket[2], 2, 8, 20000, 70000);
  joined->stCurGame.iStatus = 3;
  joined->stCurGame.iPlayerNum = 17;
  Answer(kJoinId, *joined);
  // Handed over by address and used for three requests, so it has to live until the last View
  // call.
  TReqJoinGame join;
  join.nSeriesId = 502;
  join.nGameId = 9;
  join.nCheckTime = 1;
  View(LM_EV_UTE_REQ_MARCH_JOINGAME, 0, 0, &join);
  const auto result = Await(LM_EV_LGE_MATCH_JOIN_GAME);
  auto request = Decode<MarloOlympicSvr::CReqJoinGame>(Sent(kJoinId).at(0));
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->iSeriesId, 502);
  EXPECT_EQ(request->iGameId, 9);
  EXPECT_EQ(request->iIsCheckJoinTime, 1);
  EXPECT_EQ(result.result, 0);
  EXPECT_EQ(result.param.nParam1, 502);
  EXPECT_EQ(result.param.nParam2, 9);
  const auto reminded = mainUi.Heard(LM_EV_LGE_MATCH_GAME_ADD_REMIND);
  ASSERT_EQ(reminded.size(), 1u);
  EXPECT_EQ(reminded[0].param.nParam1, 502);
  // Both events are picked from the common list in the order heard: the reminder has to come
  // before the result of the join.
  std::vector<int> order;
  for (const auto& e : mainUi.events) {
    if (e.id == LM_EV_LGE_MATCH_GAME_ADD_REMIND || e.id == LM_EV_LGE_MATCH_JOIN_GAME) order.push_back(e.id);
  }
  EXPECT_EQ(order, (std::vector<int>{LM_EV_LGE_MATCH_GAME_ADD_REMIND, LM_EV_LGE_MATCH_JOIN_GAME}));
  EXPECT_EQ(Self()->m_n64Diamond, 50);
  EXPECT_EQ(Self()->m_n64Bean, 70000);
  ASSERT_EQ(Store()->getUseTicketInfo().size(), 3u);
  EXPECT_EQ(Store()->getUseTicketInfo()[1].nLeftNum, 123);
  const TSeriesInfo& stored = Store()->getSeriesInfoById(502, 9);
  EXPECT_EQ(stored.tCurGame.nIsAlreadyJoin, 1);
  EXPECT_EQ(stored.tCurGame.nPlayerNum, 17);
  EXPECT_FALSE(Store()->getIsCanShowMatchRemind());

  // A refusal without text shows text 239 with its code; a series not stored stays untouched.
  Outer()->m_mapStringInfo[CBehaviorOuterMatchSeries::kTextJoinFailed] = "join failed (%d)";
  auto refused = std::make_unique<MarloOlympicSvr::CRspJoinGame>();
  // The reply has no text of its own, so the configured one is used and its %d becomes 44.
  refused->nResultID = 44;
  refused->iSeriesId = 502;
  Answer(kJoinId, *refused);
  View(LM_EV_UTE_REQ_MARCH_JOINGAME, 0, 0, &join);
  EXPECT_EQ(Await(LM_EV_LGE_MATCH_JOIN_GAME, 2).param.strParam2, "join failed (44)");
  // Series 777 is not in the store. A lookup then gives the shared empty series, and writing the
  // join into it would make each unknown series look joined.
  joined->iSeriesId = 777;
  Answer(kJoinId, *joined);
  View(LM_EV_UTE_REQ_MARCH_JOINGAME, 0, 0, &join);
  Await(LM_EV_LGE_MATCH_JOIN_GAME, 3);
  EXPECT_EQ(Store()->m_tEmptySeriesInfo.tCurGame.nIsAlreadyJoin, 0);
  EXPECT_EQ(Store()->m_tEmptySeriesInfo.tCurGame.nPlayerNum, 0);

  // Start: the series' time type -1 becomes 0; the table gets server, room, scene and key.
  Store()->getSeriesInfoById(502, 0).nTimeType = -1;
  // Match 31 is stored with type 2 because the table's match type is looked up there; the start
  // reply does not carry it.
  TMatchInfo match;
  match.nMatchId = 31;
  match.nMatchType = 2;
  Store()->setAllMatchInfo({match});
  auto start = std::make_unique<MarloOlympicSvr::CRspStartGame>();
  start->stSvrInfo.iServerId = 12;
  start->stSvrInfo.iRoomId = 34;
  start->stSvrInfo.iSceneId = 56;
  start->stSvrInfo.iSeriesId = 502;
  start->stSvrInfo.iGameId = 9;
  lmtest::PutText(start->nTicketKeyLen, start->szTicketKey, "KEY-99");
  start->nStartTimeInterval = 15;
  Answer(kStartId, *start);
  // Joining has cleared the flag. It is set again so that the next check sees the start request
  // clear it, before any reply.
  Store()->setIsCanShowMatchRemind(true);
  View(LM_EV_UTE_REQ_MARCH_STARTGAME, 502, 9);
  EXPECT_FALSE(Store()->getIsCanShowMatchRemind());  // cleared by the request
  const auto started = Await(LM_EV_LGE_MATCH_START_GAME);
  EXPECT_EQ(started.result, 0);
  EXPECT_EQ(started.param.nParam1, 502);
  auto startRequest = Decode<MarloOlympicSvr::CReqStartGame>(Sent(kStartId).at(0));
  ASSERT_NE(startRequest, nullptr);
  EXPECT_EQ(startRequest->iSeriesId, 502);
  EXPECT_EQ(startRequest->iGameId, 9);
  const LMInGameUserData* inGame = LMDataManager::GetInstancePtr()->getInGameUserData();
  EXPECT_EQ(inGame->m_shSvrID, 12);
  EXPECT_EQ(inGame->m_shRoomID, 34);
  EXPECT_EQ(inGame->getSceneID(), 56);
  EXPECT_EQ(inGame->m_strTicketKey, "KEY-99");
  // The length counts the six characters of "KEY-99".
  EXPECT_EQ(inGame->m_nTicketKeyLen, 6);
  EXPECT_EQ(inGame->m_eLifeStyle, 3);
  EXPECT_EQ(inGame->m_nTimeType, 0);
  EXPECT_EQ(inGame->m_nMatchType, 2);
  // The correction from -1 to 0 is written back to the stored series and not only passed to the
  // table.
  EXPECT_EQ(Store()->getSeriesInfoById(502, 0).nTimeType, 0);
  EXPECT_EQ(Store()->getStartGameInfo().tSvrInfo.nRoomId, 34);
  EXPECT_EQ(Store()->getStartTimeInterval(), 15);
  // The start reply has no such time; it comes from game 9 as it was listed.
  EXPECT_EQ(Store()->getCurrentGameStartTime(), 1700000900);
  EXPECT_EQ(Store()->getCurSeriesId(), 502);
  // The key admits the player to the table, so it may not stand in the log. The whole text
  // captured in this test is searched.
  EXPECT_EQ(capture.allText().find("KEY-99"), std::string::npos);

  Outer()->m_mapStringInfo[CBehaviorOuterMatchSeries::kTextStartFailed] = "no start %d";
  auto failed = std::make_unique<MarloOlympicSvr::CRspStartGame>();
  failed->nResultID = 6;
  Answer(kStartId, *failed);
  View(LM_EV_UTE_REQ_MARCH_STARTGAME, 502, 9);
  const auto refusedStart = Await(LM_EV_LGE_MATCH_START_GAME, 2);
  EXPECT_EQ(refusedStart.result, 6);
  EXPECT_EQ(refusedStart.param.strParam1, "no start 6");
  // A failed start gives the flag back that the request had cleared, so reminders can appear
  // again.
  EXPECT_TRUE(Store()->getIsCanShowMatchRemind());
}

TEST_F(MatchSeriesTest, TheOfflineTicketIsActivatedWithTheRegisteredDetails) {
  // A reference into the store, so filling it in is all that the views would do before they ask
  // for the activation.
  TOfflineTicketInfo& ticket = Store()->getOfflineTicketInfo();
  ticket.strName = "Wen Li";
  ticket.strIDCard = "110101199001011234";
  ticket.strPhone = "13800000000";
  ticket.strEmail = "li@example.org";
  ticket.strAddress = "Road 1";
  auto reply = std::make_unique<LogicServiceCommonRegister::CRspRegisterTicket>();
  reply->iTicketIndex = 88;
  reply->nMsgLen = 4;
  Answer(kTicketId, *reply);
  // Item queries may already have gone out at login, so only growth beyond this number belongs to
  // the activation.
  const size_t queriesBefore = directory.CountOf(kItemQueryId);
  View(LM_EV_UTE_ACTIVE_OFFLINE_TICKET);
  const auto activated = Await(LM_EV_LGE_MATCH_GAME_ACTIVE_TICKET);
  EXPECT_EQ(activated.result, 0);
  EXPECT_EQ(activated.param.nParam1, 88);
  EXPECT_EQ(activated.param.nParam2, 4);
  auto request = Decode<LogicServiceCommonRegister::CReqRegisterTicket>(Sent(kTicketId).at(0));
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->iMatchID, 1000);
  EXPECT_EQ(request->iSeriesID, 0);
  EXPECT_EQ(request->iSeriesGameID, 1);
  // Built from pointer and length, because the length field says how much of the buffer is in use.
  EXPECT_EQ(std::string(request->stInfo.szIdent, request->stInfo.nIdentLen), "110101199001011234");
  EXPECT_EQ(std::string(request->stInfo.szAddress, request->stInfo.nAddressLen), "Road 1");
  EXPECT_EQ(Store()->getOfflineTicketInfo().iTicketIndex, 88);
  EXPECT_EQ(Store()->getOfflineTicketInfo().iTicketNum, 1);
  EXPECT_TRUE(Store()->getOfflineTicketInfo().bHasName);
  EXPECT_EQ(local.Heard(LM_EV_UTE_UPDATE_SHOP_EXCHANGE).size(), 1u);
  // The new ticket shows among the items only after a new query, which leaves some frames later,
  // hence the wait.
  EXPECT_TRUE(RunUntil([&] { return directory.CountOf(kItemQueryId) > queriesBefore; }));
  const std::string log = capture.allText();
  // Personal details must not be logged. Each is searched for in everything logged so far,
  // requests and replies included.
  for (const char* secret : {"Wen Li", "110101199001011234", "13800000000", "li@example.org"}) {
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
  }

  // A phone number longer than its field is refused here: nothing goes out.
  Store()->getOfflineTicketInfo().strPhone = std::string(33, '9');
  View(LM_EV_UTE_ACTIVE_OFFLINE_TICKET);
  const auto refused = Await(LM_EV_LGE_MATCH_GAME_ACTIVE_TICKET, 2);
  EXPECT_EQ(refused.result, CBehaviorOuterMatchSeries::kEntryTooLong);
  // Twenty frames would let a request out if there were one. The count stays at the 1 of the first
  // activation, so the refusal came from this side.
  Frames(20);
  EXPECT_EQ(Sent(kTicketId).size(), 1u);
}

// The entry cost of a series: options (type, item, number) against the player's diamonds,
// beans and items in scene 12, whose start minimum is 5,000 beans.
TEST_F(MatchSeriesTest, TheEntryCostFollowsTheFirstAffordableOption) {
  LMOneSceneData scene;
  scene.unSceneID = 12;
  scene.n64BeanStartLow = 5000;
  Outer()->m_vecSceneData.push_back(scene);
  Outer()->m_mapStringInfo[CBehaviorOuterMatchSeries::kTextNoCost] = "free";
  // Only the two %d are filled in, with the number held and the number needed. The %s and %n stay
  // in the text as they are; a printf call would look for arguments for them.
  Outer()->m_mapStringInfo[CBehaviorOuterMatchSeries::kTextTicketCost] = "%d of %d %s%n";
  LMItemInfoConfig::getInstance()->clear();
  // Item 404 is left out, so that one case meets a ticket item without configuration.
  for (uint32_t id : {7u, 8u, 33u}) {
    auto item = std::make_unique<ItemInfo>();
    item->m_nID = id;
    LMItemInfoConfig::getInstance()->addItemInfo(std::move(item));
  }
  ItemInfoManager::getInstance()->m_vecUserItemPackage.clear();
  // Exactly the two that the ticket option asks for, the smallest number that still pays.
  ItemInfoManager::getInstance()->addItemCount(33, 2);

  const std::vector<TTicketInfo> diamondsOrBeans = {{0, 7, 50}, {2, 8, 20000}};
  // Differs from the list above only in the item of the diamond option.
  const std::vector<TTicketInfo> missingDiamondItem = {{0, 404, 50}, {2, 8, 20000}};
  const std::vector<TTicketInfo> ticketOrBeans = {{1, 33, 2}, {2, 8, 20000}};
  struct Case {
    const char* name;
    std::vector<TTicketInfo> options;
    int64_t diamonds, beans;  // the player's
    int64_t needDiamonds, needBeans;
    std::string text;
    uint32_t itemId;  // 0: no item information
  };
  // The scene's minimum is added to the beans asked: 20000 + 5000 = 25000. With 10 diamonds the 50
  // are out of reach and beans are next; with 60 the diamonds are taken and only the minimum of
  // 5000 remains. For the unconfigured item 404 the cost is still the diamond option's, but the
  // text moves on to the beans, "x20000".
  const Case kCases[] = {
      {"beans affordable", diamondsOrBeans, 10, 100000, 0, 25000, "x20000", 8},
      {"nothing affordable: the last", diamondsOrBeans, 10, 1000, 0, 25000, "x20000", 8},
      {"diamonds affordable", diamondsOrBeans, 60, 1000, 50, 5000, "x50", 7},
      {"no options", {}, 10, 100000, 0, 5000, "free", 0},
      {"diamond item not configured", missingDiamondItem, 100, 0, 50, 5000, "x20000", 8},
      {"item ticket held", ticketOrBeans, 0, 0, 0, 5000, "2 of 2 %s%n", 33},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Self()->m_n64Diamond = c.diamonds;
    Self()->m_n64Bean = c.beans;
    // Starts at -1, which no case expects, so a result that was not written is noticed.
    int64_t diamonds = -1;
    int64_t beans = -1;
    series->getJoinMatchDiamondAndBean(12, c.options, &diamonds, &beans);
    EXPECT_EQ(diamonds, c.needDiamonds);
    EXPECT_EQ(beans, c.needBeans);
    std::string text;
    // Null when there is nothing to show, as for a series without options; the table writes that
    // as id 0.
    const ItemInfo* item = series->getJoinMatchCostText(12, c.options, &text);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(item != nullptr ? item->m_nID : 0u, c.itemId);
  }
}

}  // namespace
