// The treasure draw in the lobby world: the seven requests at the directory peer (service 82,
// the asking player's record), the replies stored in the data store and told to the welfare
// centre, the quiet result, the bet's monitor report and player refresh, and the claim of a
// prize with its mail deleted.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/ExchangeDataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/WelfareDuobaoData.h"
#include "GameLogic/Logic/BehaviorMailSystem.h"
#include "GameLogic/Logic/BehaviorWelfareDuobao.h"
#include "GameLogic/Logic/LogicUnitMakers.h"
#include "gen/GameLogic/MRDuoBaoSvrMsgPara/MRDuoBaoSvrMsgPara.h"
#include "gen/GameLogic/PostSvr/PostMsgPara.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/Transaction/OtherTransaction/MonitorTransaction.h"
#include "support/LobbyWorld.h"

namespace welfare_duobao_test {

using namespace MRDuoBaoSvrMsgPara;
using Calls = std::vector<std::string>;
using NLogic::CBehaviorWelfareDuobao;

// Builds one draw entry. Only id, period and title vary; the other fields hold fixed values that
// mark the entry as filled. Id and period together form the key under which the store keeps a
// draw, so two calls with the same id and different periods give two separate entries.
DuoBaoSpecial Draw(int32_t id, uint32_t period, const std::string& title) {
  DuoBaoSpecial e;
  e.iDuobaoID = id;
  e.dwCurPeriod = period;
  e.dwTotalPeriod = 9;
  e.set_szTitle(title.data(), title.size());
  e.dwItemID = 40000001;
  e.dwMaxBuyNum = 50;
  e.nDuoBaoState = 3;
  return e;
}

// Each test gets its own logged-in world. The player-info unit is swapped for one that notes its
// calls in `calls`, and the seven result events are listened to, so a test can check a reply by
// what was stored, what was told and what was refreshed. `store` points to a singleton that
// outlives the test.
class DuobaoTest : public lobbytest::LobbyWorld {
protected:
  void SetUp() override {
    // The maker has to be in place before the world first makes this unit. A unit made earlier
    // would be the ordinary one, and `calls` would stay empty whatever the draw does.
    NLogic::SetLogicUnitMaker(NLogic::IPlayerInfoEvents::kUnitName,
                              [this] { return new lobbytest::NotingPlayerInfo(&calls); });
    store = LMDataManager::GetInstancePtr();
    // The data store is shared by the tests of the process, so draws and awards left by an earlier
    // test are emptied first. Records, winners and lottery codes are not emptied here; a test that
    // counts them has to see to that itself.
    store->getWelfareDuobaoData()->setWelfareDuobaoList({});
    store->getWelfareDuobaoAward()->m_mapAwards.clear();
    ASSERT_TRUE(LogIn());
    draw = Unit<CBehaviorWelfareDuobao>();
    ASSERT_NE(draw, nullptr);
    local.listen({100497, 100498, 100499, 100500, 100501, 100502, 100503});
  }
  void TearDown() override {
    // The maker's lambda holds this fixture's address, so it is taken out before the fixture goes.
    // Left in place, it would hand a later test a unit writing into a destroyed `calls`.
    NLogic::SetLogicUnitMaker(NLogic::IPlayerInfoEvents::kUnitName, nullptr);
    LobbyWorld::TearDown();
  }
  // Sends a request whose reply is `reply` and waits for the event `eventId` to be told.
  void Exchange(int msgId, NOVA::CMsgPara& reply, int eventId, const std::function<void()>& request) {
    // The answer is set before the request goes out, so the peer has it ready when the request
    // arrives.
    Answer(static_cast<uint16_t>(msgId), reply);
    // Events pile up over a test, so the wait is for one more than before. Without this count, the
    // second list exchange of a test would be satisfied by the first one's event and would check
    // the store too early.
    const size_t before = local.Heard(eventId).size();
    request();
    // A failed ASSERT leaves this helper only, not the calling test, which then runs on and may
    // report follow-up failures. The message id in the output tells which exchange stalled.
    ASSERT_TRUE(RunUntil([&] { return local.Heard(eventId).size() > before; })) << msgId;
  }

  // Filled by the noting player-info unit, one text per call, such as "query 259" after a
  // successful bet.
  Calls calls;
  LMDataManager* store = nullptr;
  CBehaviorWelfareDuobao* draw = nullptr;
};

TEST_F(DuobaoTest, TheSevenRequestsCarryThePlayerAndTheirArguments) {
  // The user record takes its game id from the store. A value set by hand here shows that it is
  // read when the request is built.
  store->getOuterGameData()->m_nGameID = 77;
  draw->reqDuobaoList(5);
  draw->reqDuobaoRecord(4, 8);
  draw->reqDuobaoDetail(7, 3, 1);
  draw->reqDuobaoBet(7, 3, 2);
  draw->reqDuobaoLuckPlayers(7, 10, 5);
  draw->reqDuobaoLotteryCode(7, 3, 20);
  PersonInformation person;
  person.name = "Ann";
  person.idCardNo = std::string(20, '1');  // longer than the field: not sent
  LMExchangeDataManager::getInstancePtr()->setPersonInfor(person);
  draw->reqDuobaoAward(7, 3, 1234, "13800000000", "");
  // The ids stand in the order of the requests above, which is not numeric: list, record, detail,
  // bet, winners, codes, award.
  const std::vector<int> ids = {33801, 33804, 33802, 33805, 33803, 33806, 33808};
  // Waits for at least one request of each kind. That there is exactly one is checked further
  // down, once they have all arrived.
  ASSERT_TRUE(RunUntil([&] {
    for (int id : ids) {
      if (Sent(static_cast<uint16_t>(id)).empty()) return false;
    }
    return true;
  }));
  // Shared check of the asking player's record, used on the list, bet and award requests. The open
  // id is compared by its length field, since the buffer's content past that length says nothing.
  const auto checkUser = [&](const DuoBaoUserInfo& user) {
    EXPECT_EQ(user.iGameID, 77);
    EXPECT_EQ(user.iAccountType, facade->getAccountType());
    EXPECT_EQ(user.iClientType, facade->getClientType());
    EXPECT_EQ(user.iClientVersion, NOVA::LMDeviceInfo::GetInstance()->GetClientVersionNumber());
    EXPECT_EQ(std::string(user.szOpenId, static_cast<size_t>(user.nOpenIdLen)), lobbytest::kOpenId);
    EXPECT_EQ(user.nTransLen, 0);
  };
  for (int id : ids) {
    const auto sent = Sent(static_cast<uint16_t>(id));
    // Stops the test on a wrong count, because the next lines read the first element and an empty
    // list would have none.
    ASSERT_EQ(sent.size(), 1u) << id;
    EXPECT_EQ(sent[0].service, 82) << id;
    EXPECT_EQ(sent[0].timeoutMs, 8000) << id;
  }
  const auto list = Decode<CReqFetchDuoBaoList>(Sent(33801)[0]);
  ASSERT_NE(list, nullptr);
  checkUser(list->stUserInfo);
  EXPECT_EQ(list->dwDuobaoVersion, 5u);
  // The list request names no single draws; the version passed in is what tells the server which
  // list the player already holds.
  EXPECT_EQ(list->nDuobaoCount, 0);
  const auto record = Decode<CReqBuyRecord>(Sent(33804)[0]);
  EXPECT_EQ(record->iFrom, 4);
  EXPECT_EQ(record->iCount, 8);
  const auto detail = Decode<CReqFetchDuoBaoDetail>(Sent(33802)[0]);
  EXPECT_EQ(detail->iDuobaoID, 7);
  EXPECT_EQ(detail->dwPeriod, 3u);
  EXPECT_EQ(detail->iReqType, 1);
  const auto bet = Decode<CReqDuoBao>(Sent(33805)[0]);
  checkUser(bet->stUserInfo);
  EXPECT_EQ(bet->dwBuyNum, 2u);
  const auto lucky = Decode<CReqFetchLuckyPlayers>(Sent(33803)[0]);
  EXPECT_EQ(lucky->iFrom, 10);
  EXPECT_EQ(lucky->iCount, 5);
  const auto codes = Decode<CReqLotteryCode>(Sent(33806)[0]);
  EXPECT_EQ(codes->dwFrom, 20u);
  const auto award = Decode<CReqAward>(Sent(33808)[0]);
  ASSERT_NE(award, nullptr);
  checkUser(award->stUserInfo);
  EXPECT_EQ(award->dwLuckyCode, 1234u);
  // The name comes from the stored person record and still goes out although the card number
  // beside it does not fit. One unusable field is left empty without holding back the claim.
  EXPECT_EQ(std::string(award->stUserExchangeInfo.szNickName, award->stUserExchangeInfo.nNickNameLen), "Ann");
  EXPECT_EQ(award->stUserExchangeInfo.nIDCardLen, 0);
  EXPECT_EQ(std::string(award->stUserExchangeInfo.szPhoneNum, award->stUserExchangeInfo.nPhoneNumLen), "13800000000");
  EXPECT_EQ(award->stUserExchangeInfo.dwPingoNum, 0u) << "no messenger number";
  EXPECT_EQ(award->nDescLen, 0);

  // A phone number the field cannot hold is refused: nothing goes, the claim window hears -1.
  draw->reqDuobaoAward(7, 3, 1234, std::string(21, '9'), "");
  // Nothing can be waited for when nothing is sent, so thirty frames give a wrongly sent request
  // the time to show up. The count must then still be the one from the valid claim above.
  Frames(30);
  EXPECT_EQ(Sent(33808).size(), 1u);
  ASSERT_FALSE(local.Heard(100503).empty());
  EXPECT_EQ(local.Heard(100503).back().result, -1);
}

// One result code, 10019, is answered to each of the seven requests. Five handlers must swallow
// it, while the bet and the lottery codes must pass it on together with the server's text.
TEST_F(DuobaoTest, TheQuietResultSilencesAllButBetsAndCodes) {
  // One row per request. `reply` makes the answer, `request` makes the matching call, and `told`
  // says whether the event `eventId` is expected. The reply is held through its base type because
  // the seven reply types differ.
  struct Case {
    int msgId;
    int eventId;
    bool told;
    std::function<std::unique_ptr<NOVA::CMsgPara>()> reply;
    std::function<void(CBehaviorWelfareDuobao&)> request;
  };
  // Generic, so it takes each of the reply types: it needs just a result field and a description
  // setter. The owned reply is then moved into a pointer to the common base.
  const auto quiet = [](auto rsp) {
    rsp->nResultID = 10019;
    rsp->set_szDesc("busy", 4);
    return std::unique_ptr<NOVA::CMsgPara>(std::move(rsp));
  };
  const std::vector<Case> cases = {
      {33801, 100497, false, [&] { return quiet(std::make_unique<CRspFetchDuoBaoList>()); },
       [](CBehaviorWelfareDuobao& d) { d.reqDuobaoList(0); }},
      {33804, 100498, false, [&] { return quiet(std::make_unique<CRspBuyRecord>()); },
       [](CBehaviorWelfareDuobao& d) { d.reqDuobaoRecord(0, 4); }},
      {33802, 100499, false, [&] { return quiet(std::make_unique<CRspFetchDuoBaoDetail>()); },
       [](CBehaviorWelfareDuobao& d) { d.reqDuobaoDetail(1, 1, 0); }},
      {33805, 100500, true, [&] { return quiet(std::make_unique<CRspDuoBao>()); },
       [](CBehaviorWelfareDuobao& d) { d.reqDuobaoBet(1, 1, 1); }},
      {33803, 100501, false, [&] { return quiet(std::make_unique<CRspFetchLuckyPlayers>()); },
       [](CBehaviorWelfareDuobao& d) { d.reqDuobaoLuckPlayers(1, 0, 4); }},
      {33806, 100502, true, [&] { return quiet(std::make_unique<CRspLotteryCode>()); },
       [](CBehaviorWelfareDuobao& d) { d.reqDuobaoLotteryCode(1, 1, 0); }},
      {33808, 100503, false, [&] { return quiet(std::make_unique<CRspAward>()); },
       [](CBehaviorWelfareDuobao& d) { d.reqDuobaoAward(1, 1, 1, "", ""); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msgId);
    auto reply = c.reply();
    Answer(static_cast<uint16_t>(c.msgId), *reply);
    c.request(*draw);
    // A silent case has no event to wait for, so the arrival of the request at the peer is the
    // point to wait on. Checking for silence before that would pass without anything having
    // happened.
    ASSERT_TRUE(RunUntil([&] { return directory.CountOf(static_cast<uint16_t>(c.msgId)) >= 1; }));
    if (c.told) {
      ASSERT_TRUE(RunUntil([&] { return !local.Heard(c.eventId).empty(); }));
    }
    // The extra frames let the reply come back and be handled. They serve both kinds of case: a
    // silent one must still have heard nothing, and a told one must not have heard a second event.
    Frames(30);
    ASSERT_EQ(local.Heard(c.eventId).size(), c.told ? 1u : 0u);
    if (!c.told) continue;
    EXPECT_EQ(local.Heard(c.eventId)[0].result, 10019);
    EXPECT_EQ(local.Heard(c.eventId)[0].param.strParam1, "busy") << "the server's text for the player";
  }
  EXPECT_TRUE(calls.empty()) << "a refused bet refreshes nothing";

  // No answer at all: the facade's time-out reaches the list's event with its code.
  const size_t before = local.Heard(100497).size();
  // Without a stored reply the peer stays mute. The count awaited below is two because the table
  // above already sent one list request.
  directory.ClearReply(33801);
  draw->reqDuobaoList(0);
  ASSERT_TRUE(RunUntil([&] { return directory.CountOf(33801) >= 2; }));
  // Goes just past the 8000 ms the requests are sent with. The clock moves after the request has
  // reached the peer, so the request is surely under way when its time runs out.
  clock.advance(8100);
  ASSERT_TRUE(RunUntil([&] { return local.Heard(100497).size() > before; }));
  // The exact code is left open. It must be neither success nor the quiet result, as a time-out
  // told with 10019 could not be told apart from a refusal that is meant to be silent.
  EXPECT_NE(local.Heard(100497).back().result, 0);
  EXPECT_NE(local.Heard(100497).back().result, 10019);
}

TEST_F(DuobaoTest, ListsRecordsAndCountersAreStored) {
  CWelfareDuobaoData* draws = store->getWelfareDuobaoData();
  auto list = std::make_unique<CRspFetchDuoBaoList>();
  list->nResultID = 0;
  list->dwSysTimestamp = 1700000000;
  list->dwDuobaoVersion = 12;
  list->iRefreshIntv = 30;
  list->iRspType = 0;
  // Two periods of draw 7 and one draw with a much larger id, to show that neither the period nor
  // a large id makes entries overwrite each other.
  list->nSpecialNum = 3;
  list->astDuoBaoSpecial[0] = Draw(7, 3, "Bike");
  list->astDuoBaoSpecial[1] = Draw(7, 4, "Bike");
  list->astDuoBaoSpecial[2] = Draw(2148, 1, "Car");
  list->astDuoBaoSpecial[2].nLuckyPlayerNum = 1;
  list->astDuoBaoSpecial[2].stLuckyPlayer[0].dwGameUin = 99;
  list->astDuoBaoSpecial[2].stLuckyPlayer[0].set_szName("Bo", 2);
  // The counters come in rows of their own and find their entry by id and period, not by position:
  // row 0 here belongs to 7/4, which is entry 1 of the list.
  list->nDynamicNum = 1;
  list->astDuoBaoSpecDyn[0].iDuobaoID = 7;
  list->astDuoBaoSpecDyn[0].dwCurPeriod = 4;
  list->astDuoBaoSpecDyn[0].dwBoughtNum = 30;
  list->astDuoBaoSpecDyn[0].dwMyBoughtTimes = 2;
  // This second array runs parallel to the first and carries no id here, so its row 0 belongs to
  // the same draw as row 0 above, again 7/4.
  list->astDuoBaoSpecDyn2[0].dwMyTodayBuyNum = 1;
  Exchange(33801, *list, 100497, [&] { draw->reqDuobaoList(0); });
  const auto told = local.Heard(100497).back();
  EXPECT_EQ(told.result, 0);
  // The event hands the panel the reply type, the refresh interval and the list version, in this
  // order: 0, 30 and 12.
  EXPECT_EQ(told.param.nParam1, 0);
  EXPECT_EQ(told.param.nParam2, 30);
  EXPECT_EQ(told.param.nParam3, 12);
  ASSERT_EQ(draws->getList().size(), 3u) << "two periods of one draw are two entries";
  EXPECT_EQ(draws->getWelfareDuobaoInfo(7, 3).strTitle, "Bike");
  // The show index is the entry's place in the reply, counted from zero, so the second entry gets
  // 1.
  EXPECT_EQ(draws->getWelfareDuobaoInfo(7, 4).nShowIndex, 1);
  EXPECT_EQ(draws->getWelfareDuobaoInfo(7, 4).dwBoughtNum, 30);
  EXPECT_EQ(draws->getWelfareDuobaoInfo(7, 4).dwMyTodayBuyNum, 1);
  EXPECT_EQ(draws->getWelfareDuobaoInfo(2148, 1).stLuckyPlayer.strName, "Bo") << "large ids keep their own key";
  EXPECT_EQ(draws->getWelfareDuobaoInfo(7, 3).stLuckyPlayer.dwGameUin, -1) << "no winner copied without one";

  // Changes: one entry replaced, the others kept; then a whole list without entries.
  list->iRspType = 1;
  // Reply type 1 merges and type 0 replaces. The single entry sent here therefore leaves three in
  // the store with 7/3 renamed, while the empty type 0 reply that follows clears the store.
  list->nSpecialNum = 1;
  list->astDuoBaoSpecial[0] = Draw(7, 3, "Boat");
  list->nDynamicNum = 0;
  Exchange(33801, *list, 100497, [&] { draw->reqDuobaoList(12); });
  EXPECT_EQ(draws->getWelfareDuobaoInfo(7, 3).strTitle, "Boat");
  EXPECT_EQ(draws->getList().size(), 3u);
  list->iRspType = 0;
  list->nSpecialNum = 0;
  Exchange(33801, *list, 100497, [&] { draw->reqDuobaoList(13); });
  EXPECT_TRUE(draws->getList().empty());

  // Purchase records by position, at most ten.
  auto records = std::make_unique<CRspBuyRecord>();
  records->iTotalRecord = 25;
  // Records are stored under their position in the whole history, which is `iFrom` plus the place
  // in the page. Ten records from 8 fill 8 to 17, so key 17 holds the last one, with i = 9, id 109
  // and nine purchases.
  records->iFrom = 8;
  records->nCount = 10;
  for (int i = 0; i < 10; ++i) {
    records->astDuoBaoSpecial[i] = Draw(100 + i, 1, "R");
    records->astDuoBaoSpecDyn[i].dwMyBoughtTimes = static_cast<uint32_t>(i);
    records->astDuoBaoSpecDyn[i].dwAwardStatus = 1;
  }
  Exchange(33804, *records, 100498, [&] { draw->reqDuobaoRecord(8, 10); });
  const CWelfareDuobaoRecordData* kept = store->getWelfareDuobaoRecordData();
  EXPECT_EQ(kept->iTotalRecord, 25);
  ASSERT_EQ(kept->m_mapRecords.size(), 10u);
  EXPECT_EQ(kept->m_mapRecords.at(17).iDuobaoID, 109);
  EXPECT_EQ(kept->m_mapRecords.at(17).dwMyBoughtTimes, 9);
  EXPECT_EQ(local.Heard(100498).back().param.nParam3, 25);

  // Winners and lottery codes.
  auto lucky = std::make_unique<CRspFetchLuckyPlayers>();
  lucky->iDuobaoID = 7;
  // Winners are keyed the same way: from 4 on, slot 1 becomes key 5. Only that slot is filled, so
  // a shift by one would show up as the wrong player.
  lucky->iFrom = 4;
  lucky->iTotalPeriod = 9;
  lucky->nLuckyPlayerNum = 2;
  lucky->astLuckyPlayer[1].dwGameUin = 55;
  lucky->astLuckyPlayer[1].dwLuckyCode = 10000007;
  Exchange(33803, *lucky, 100501, [&] { draw->reqDuobaoLuckPlayers(7, 4, 2); });
  const CWelfareDuobaoLuckyPlayerData* winners = store->getWelfareDuobaoLuckyPlayerData();
  EXPECT_EQ(winners->iTotalPeriod, 9);
  EXPECT_EQ(winners->m_mapPlayers.at(5).dwGameUin, 55);
  EXPECT_EQ(local.Heard(100501).back().param.nParam1, 9);
  EXPECT_EQ(local.Heard(100501).back().param.nParam2, 4);
  auto codes = std::make_unique<CRspLotteryCode>();
  codes->iDuobaoID = 7;
  codes->dwPeriod = 3;
  codes->dwTotal = 40;
  codes->dwLuckyCode = 10000003;
  // The page starts at 20, so the second code lands under 21. The period's winning code is kept
  // apart from the player's own codes.
  codes->dwFrom = 20;
  codes->nLotteryCodeNum = 2;
  codes->LotteryCode[0] = 10000001;
  codes->LotteryCode[1] = 10000002;
  Exchange(33806, *codes, 100502, [&] { draw->reqDuobaoLotteryCode(7, 3, 20); });
  const CWelfareLotteryCodeData* mine = store->getWelfareLotteryCodeData();
  EXPECT_EQ(mine->m_mapCodes.at(21), 10000002);
  EXPECT_EQ(mine->dwLuckyCode, 10000003);
  // The total of codes travels in the 64-bit parameter and the page start in the third one, unlike
  // the winners' event, which uses the first two.
  EXPECT_EQ(local.Heard(100502).back().param.n64Param1, 40);
  EXPECT_EQ(local.Heard(100502).back().param.nParam3, 20);
}

// A page the server places at the very end of the index range ends there: the entries past
// the largest index are dropped instead of running over into negative indexes.
TEST_F(DuobaoTest, PagesAtTheEndOfTheIndexRangeStopThere) {
  constexpr int kLast = std::numeric_limits<int>::max();
  *store->getWelfareDuobaoLuckyPlayerData() = CWelfareDuobaoLuckyPlayerData();
  // Winners and codes are not emptied by the fixture. Leftovers of another test would break the
  // size checks below, which expect exactly one entry each.
  store->getWelfareLotteryCodeData()->reset();
  auto records = std::make_unique<CRspBuyRecord>();
  records->iTotalRecord = kLast;
  // Entry i belongs at `iFrom` + i. With `iFrom` at the largest int the first entry still fits,
  // while the second would need an index that int cannot hold. One of the three records stays.
  records->iFrom = kLast;
  records->nCount = 3;
  for (int i = 0; i < 3; ++i) records->astDuoBaoSpecial[i] = Draw(100 + i, 1, "R");
  Exchange(33804, *records, 100498, [&] { draw->reqDuobaoRecord(kLast, 3); });
  const auto& kept = store->getWelfareDuobaoRecordData()->m_mapRecords;
  // Stops here on a wrong size, since `at` below throws when the key is missing. Id 100 proves
  // that the entry kept is the first of the page, not the last.
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept.at(kLast).iDuobaoID, 100);

  auto lucky = std::make_unique<CRspFetchLuckyPlayers>();
  lucky->iDuobaoID = 7;
  lucky->iFrom = kLast;
  lucky->iTotalPeriod = kLast;
  lucky->nLuckyPlayerNum = 2;
  lucky->astLuckyPlayer[0].dwGameUin = 55;
  Exchange(33803, *lucky, 100501, [&] { draw->reqDuobaoLuckPlayers(7, kLast, 2); });
  const auto& winners = store->getWelfareDuobaoLuckyPlayerData()->m_mapPlayers;
  ASSERT_EQ(winners.size(), 1u);
  EXPECT_EQ(winners.at(kLast).dwGameUin, 55);

  auto codes = std::make_unique<CRspLotteryCode>();
  codes->iDuobaoID = 7;
  codes->dwPeriod = 3;
  codes->dwTotal = static_cast<uint32_t>(kLast);
  // The page start is unsigned in this reply but becomes an int key in the store, so the same
  // limit applies: the first code is kept and the second dropped.
  codes->dwFrom = static_cast<uint32_t>(kLast);
  codes->nLotteryCodeNum = 2;
  codes->LotteryCode[0] = 10000001;
  codes->LotteryCode[1] = 10000002;
  Exchange(33806, *codes, 100502, [&] { draw->reqDuobaoLotteryCode(7, 3, kLast); });
  const auto& mine = store->getWelfareLotteryCodeData()->m_mapCodes;
  ASSERT_EQ(mine.size(), 1u);
  EXPECT_EQ(mine.at(kLast), 10000001);
}

TEST_F(DuobaoTest, ABetRefreshesThePlayerAndReportsItsCall) {
  CWelfareDuobaoData* draws = store->getWelfareDuobaoData();
  // Puts the draw in the store first, so the counters in the bet's reply have an entry to update.
  draws->updateWelfareDuobaoList(7, 3, WelfareDuobaoInfo());
  Data()->m_dataReport.events[20000] = NOVA::ReportItem();
  auto bet = std::make_unique<CRspDuoBao>();
  bet->iDuobaoID = 7;
  bet->dwPeriod = 3;
  bet->dwReqBuyNum = 2;
  bet->dwRspBuyNum = 2;
  bet->dwConsumedItem = 20;
  bet->dwMyTotalBuyNum = 6;
  bet->dwMyTodayBuyNum = 4;
  Answer(33805, *bet);
  draw->reqDuobaoBet(7, 3, 2);
  // Five fields of the reply in a fixed order. It is searched for inside each queued record, so
  // whatever the monitor adds around it does not matter.
  const std::string text = "iDuobaoID=7&dwPeriod=3&dwReqBuyNum=2&dwRspBuyNum=2&dwConsumedItem=20";
  bool reported = false;
  // The report and the event may come in either order, so both are awaited. `reported` stays true
  // once set, which keeps the find even if the queue has been emptied by the next look, and the
  // monitor may not exist yet on the first ones.
  ASSERT_TRUE(RunUntil([&] {
    if (const auto* monitor = NOVA::CMonitorTransaction::PeekInstance()) {
      for (const std::string& record : monitor->Queue()) reported = reported || record.find(text) != std::string::npos;
    }
    return reported && !local.Heard(100500).empty();
  }));
  const auto told = local.Heard(100500)[0];
  EXPECT_EQ(told.result, 0);
  EXPECT_EQ(told.param.nParam1, 7);
  EXPECT_EQ(told.param.nParam2, 3);
  // The event carries draw, period, pieces asked for, pieces granted and items spent: 7, 3, 2, 2
  // and 20.
  EXPECT_EQ(told.param.nParam3, 2);
  EXPECT_EQ(told.param.unParam1, 2u);
  EXPECT_EQ(told.param.unParam2, 20u);
  // The totals are taken over from the server's reply and not added up locally. Two pieces added
  // to a fresh entry would give 2, whereas the store must show 6 and 4.
  EXPECT_EQ(draws->getWelfareDuobaoInfo(7, 3).dwMyBoughtTimes, 6);
  EXPECT_EQ(draws->getWelfareDuobaoInfo(7, 3).dwMyTodayBuyNum, 4);
  EXPECT_EQ(calls, (Calls{"query 259"}));
}

TEST_F(DuobaoTest, AClaimedPrizeDeletesItsAwardMail) {
  LMRewardItemInfo notice;
  // Two award mails of the same draw that differ in period only. Claiming period 3 must find mail
  // 12345 and leave 12346 alone, which a search by draw id could not guarantee.
  notice.nMsgID = 12345;
  notice.iDuobao = 7;
  notice.iPeriod = 3;
  store->getWelfareDuobaoAward()->updateWelfareAward(12345, notice);
  notice.nMsgID = 12346;
  notice.iPeriod = 4;
  store->getWelfareDuobaoAward()->updateWelfareAward(12346, notice);
  auto award = std::make_unique<CRspAward>();
  // This result is not zero, yet it counts as a prize already dealt with: the mail goes, and the
  // window still gets the code and the text unchanged.
  award->nResultID = 10014;
  award->iDuobaoID = 7;
  award->dwPeriod = 3;
  award->set_szDesc("claimed", 7);
  Exchange(33808, *award, 100503, [&] { draw->reqDuobaoAward(7, 3, 1, "", "123456"); });
  EXPECT_EQ(local.Heard(100503).back().result, 10014);
  EXPECT_EQ(local.Heard(100503).back().param.strParam1, "claimed");
  EXPECT_EQ(Decode<CReqAward>(Sent(33808)[0])->stUserExchangeInfo.dwPingoNum, 123456u);
  // The mail is deleted by a request of its own that may leave after the claim's event, so it is
  // awaited separately.
  ASSERT_TRUE(RunUntil([&] { return !Sent(NLogic::CBehaviorMailSystem::kDeleteMsgId).empty(); }));
  EXPECT_EQ(Decode<PostSvr::CReqDelMsg>(Sent(NLogic::CBehaviorMailSystem::kDeleteMsgId)[0])->m_aiMsgInfo[0], 12345);
  EXPECT_EQ(store->getWelfareDuobaoAward()->m_mapAwards.count(12345), 0u);
  EXPECT_EQ(store->getWelfareDuobaoAward()->m_mapAwards.count(12346), 1u);

  // Another refusal deletes nothing.
  award->nResultID = 3;
  // Period 4 still has its mail in the store, so a deletion would be possible here. That it stays
  // away is due to the result code and not to a missing award.
  award->dwPeriod = 4;
  Exchange(33808, *award, 100503, [&] { draw->reqDuobaoAward(7, 4, 1, "", ""); });
  Frames(20);
  EXPECT_EQ(Sent(NLogic::CBehaviorMailSystem::kDeleteMsgId).size(), 1u);
}

}  // namespace welfare_duobao_test
