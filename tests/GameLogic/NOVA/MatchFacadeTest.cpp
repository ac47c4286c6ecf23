// The game service's match requests: what each request carries (the player's header, client
// ability and version, the session of the match handler) and the set-up and shut-down of the
// match plug-in and handler.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "GameLogic/NOVA/LarkMatches.h"
#include "GameLogic/NOVA/MatchFixture.h"
#include "GameLogic/NOVA/NovaMatchHandler.h"
#include "gen/GameLogic/GameSvrMatchPara/GameSvrMatchPara.h"
#include "gen/GameLogic/LogicServiceCommonRegister/MRCommonRegisterMsgPara.h"
#include "gen/GameLogic/LogicSvc_ChallengeHistoryInfo/ChallengeHistoryInfoMsgPara.h"
#include "gen/GameLogic/MarloOlympicSvr/OlympicSvrMsgPara.h"
#include "sdk/LMDeviceInfo.h"

namespace {

using PluginLarkMatches::PlgLarkMatches;

// Drives the game service's request methods against a recording SDK service and inspects the para
// that each request handed over. The fixture member is built before SetUp runs, so the service is
// already initialised when the login data is filled in. A request is read back with Last(), which
// looks only at the newest message and gives null for another class, so the checks on a request
// stand before the next one is sent. The pointers stay valid for the whole test because they point
// at clones that the recorder keeps.
class MatchFacadeTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Login values are read when a request is built, not at init: the header test changes
    // nAccountType between two requests and the second one carries the new value.
    f.sdk.loginResult.nAccountType = 4;
    f.sdk.loginResult.dwUin = 3141;
    f.sdk.loginResult.OpenId() = "open-id";
    // This token becomes the header's open key, where 1024 of the 1500 characters are left.
    f.sdk.loginResult.AccessToken() = std::string(1500, 'k');  // longer than its field
    f.sdk.loginResult.Pf() = "desktop";
    f.sdk.loginResult.PayToken() = "";
    f.sdk.userInfo.dwClientType = 22;
    version = NOVA::LMDeviceInfo::GetInstance()->GetClientVersionNumber();
  }
  // The message texts are counted, not terminated, so the length decides how much is read. A
  // negative length gives an empty string; passed on unchanged it would turn into a huge size.
  static std::string Text(int16_t length, const char* bytes) { return std::string(bytes, length > 0 ? length : 0); }

  matchtest::MatchFixture f;
  int version = 0;
};

TEST_F(MatchFacadeTest, SetUpJoinsThePlugInAndTheHandler) {
  NovaMatchHandler* handler = f.facade->getMatchHandler();
  ASSERT_NE(nullptr, handler);
  EXPECT_EQ(-1, handler->m_iMatchSessionID);
  // Fetched before the shut-down because the plug-in is a singleton that outlives it, so its
  // handler can still be asked for afterwards.
  PlgLarkMatches* plugin = PlgLarkMatches::GetInstance();
  EXPECT_EQ(handler, plugin->GetEventHandler());
  // The SDK knows the plug-in by its transaction base, whose address may differ from that of the
  // whole object; the cast makes both sides the same pointer type.
  EXPECT_EQ(static_cast<NOVA::IBaseTransaction*>(plugin), f.sdk.registered);
  f.facade->shutdown();
  EXPECT_EQ(nullptr, f.facade->getMatchHandler());
  EXPECT_EQ(nullptr, plugin->GetEventHandler());  // no dangling handler after shut-down
}

TEST_F(MatchFacadeTest, MatchServerRequestsCarryThePlayersHeader) {
  ASSERT_NE(0, version);  // otherwise the version checks below could not fail
  // The id of the running game goes into the user header. It is separate from the iGameId of a
  // request, which is the caller's argument (34 in the first request).
  const int32_t gameId = LMDataManager::GetInstancePtr()->getOuterGameData()->m_nGameID;

  EXPECT_EQ(0, f.facade->RequestFetchMatchList(12, 34));
  ASSERT_EQ(1u, f.sdk.sent_.size());
  EXPECT_EQ(-1, f.sdk.sent_[0].timeout);
  const auto* list = f.sdk.Last<MarloOlympicSvr::CReqFetchMatchList>();
  ASSERT_NE(nullptr, list);
  const MarloOlympicSvr::TUserInfo& user = list->stUserInfo;
  EXPECT_EQ(gameId, user.iGameId);
  EXPECT_EQ(22, user.iClientType);
  EXPECT_EQ(4, user.iAccountType);
  EXPECT_EQ("open-id", Text(user.nOpenIDLen, user.szOpenID));
  EXPECT_EQ(1024, user.nOpenKeyLen);  // cut to its field
  EXPECT_EQ("pfKey", Text(user.nPfKeyLen, user.szPfKey));
  EXPECT_EQ("desktop", Text(user.nPfLen, user.szPf));
  EXPECT_EQ(0, user.nPayTokenLen);
  // The ability differs between the two list requests: 279 here with account type 4, 19 in the
  // series request below with account type 3.
  EXPECT_EQ(279, list->iClientAbility);
  EXPECT_EQ(version, list->iClientVersion);
  EXPECT_EQ(12, list->iSeriesId);
  EXPECT_EQ(34, list->iGameId);
  EXPECT_EQ(-1, list->iMatchId);  // the cleared value

  f.sdk.loginResult.nAccountType = 3;
  f.facade->RequestFetchSeriesList(1, 2, 3, 1);
  const auto* series = f.sdk.Last<MarloOlympicSvr::CReqFetchSeriesList>();
  ASSERT_NE(nullptr, series);
  EXPECT_EQ(19, series->iClientAbility);
  EXPECT_EQ(version, series->iClientVersion);
  EXPECT_EQ(1, series->iMatchId);
  EXPECT_EQ(1, series->iIsOb);
  EXPECT_EQ(3, series->stUserInfo.iAccountType);

  f.facade->RequestFetchSeriesDetail(5, 6);
  const auto* detail = f.sdk.Last<MarloOlympicSvr::CReqSeriesDetail>();
  ASSERT_NE(nullptr, detail);
  EXPECT_EQ(version, detail->iClientVersion);
  EXPECT_EQ(5, detail->iSeriesId);
  EXPECT_EQ(6, detail->iGameId);

  f.facade->RequestGetGameRank(7, 8, 9, 10);
  const auto* rank = f.sdk.Last<MarloOlympicSvr::CReqGameRank>();
  ASSERT_NE(nullptr, rank);
  EXPECT_EQ(0, rank->iClientVersion);  // no version on the rank request
  EXPECT_EQ(9, rank->iStart);
  EXPECT_EQ(10, rank->iNum);
  EXPECT_EQ(gameId, rank->stUserInfo.iGameId);

  f.facade->RequestJoinGame(1, 2, 1);
  const auto* join = f.sdk.Last<MarloOlympicSvr::CReqJoinGame>();
  ASSERT_NE(nullptr, join);
  EXPECT_EQ(version, join->iClientVersion);
  EXPECT_EQ(1, join->iIsCheckJoinTime);

  f.facade->RequestStartGame(1, 2, -1);
  const auto* start = f.sdk.Last<MarloOlympicSvr::CReqStartGame>();
  ASSERT_NE(nullptr, start);
  // The flag has to keep its sign on the way through its narrow field.
  EXPECT_EQ(-1, start->chObFlag);
  EXPECT_EQ(version, start->iClientVersion);

  f.facade->RequestGetMarquee(77);
  const auto* marquee = f.sdk.Last<MarloOlympicSvr::CReqMarquee>();
  ASSERT_NE(nullptr, marquee);
  EXPECT_EQ(77, marquee->iMatchId);
  EXPECT_EQ(version, marquee->iClientVersion);
  // Covers the seven requests of this test at once, as the recorder keeps them all.
  for (const auto& sent : f.sdk.sent_) EXPECT_EQ(166, sent.head.chFlag2);
}

TEST_F(MatchFacadeTest, GameServerRequestsCarryTheHandlersSession) {
  // Set directly on the handler, so no answer has to be played first; the requests must pick the
  // number up from there.
  f.facade->getMatchHandler()->m_iMatchSessionID = 808;
  f.facade->RequestMatchSession(3);
  const auto* session = f.sdk.Last<GameSvr::CRequestMatchSessionRZPara>();
  ASSERT_NE(nullptr, session);
  EXPECT_EQ(3, session->iValue1);
  EXPECT_EQ(808, session->iMatchSessionID);
  // The first argument does not travel: iValue stays 0 although 99 is passed, while 4 and 5 arrive
  // as the two parameters.
  f.facade->GetPlayerRankInfo(99, 4, 5);
  const auto* rank = f.sdk.Last<GameSvr::CRequestGetPlayerRankInfoRZPara>();
  ASSERT_NE(nullptr, rank);
  EXPECT_EQ(0, rank->iValue);
  EXPECT_EQ(808, rank->iMatchSessionID);
  EXPECT_EQ(4, rank->iParam1);
  EXPECT_EQ(5, rank->iParam2);

  f.facade->EnrollMatch();
  EXPECT_NE(nullptr, f.sdk.Last<GameSvr::CRequestEnrollMatchRZPara>());
  f.facade->CancelEnrollMatch();
  EXPECT_NE(nullptr, f.sdk.Last<GameSvr::CRequestCancelEnrollMatchRZPara>());
  f.facade->SynMatchPlayerInfo();
  EXPECT_NE(nullptr, f.sdk.Last<GameSvr::CRequestSynMatchPlayerInfoRZPara>());
  // Stands before the history request so that it covers only the five messages sent to the game
  // server so far.
  for (const auto& sent : f.sdk.sent_) EXPECT_EQ(1, sent.kind);

  f.facade->RequestChallengeHistoryInfo(2718);
  const auto* history = f.sdk.Last<LogicSvc_ChallengeHistoryInfo::CReqChallengeHistoryInfo>();
  ASSERT_NE(nullptr, history);
  // The player asked about is the argument, not the logged-in player 3141; client and account type
  // still come from the login.
  EXPECT_EQ(2718u, history->dwUin);
  EXPECT_EQ(22, history->iClientType);
  EXPECT_EQ(4, history->iAccountType);
  EXPECT_EQ(0, history->nTransparentLen);
  EXPECT_EQ(160, f.sdk.sent_.back().head.chFlag2);

  // Without a match handler the session is -1.
  f.facade->shutdown();
  // The shut-down took the handler away, so the plug-in is set up by hand with the same SDK and no
  // handler. Requests can then still be sent and recorded.
  PlgLarkMatches::GetInstance()->Init(&f.sdk, nullptr);
  f.facade->RequestMatchSession(1);
  ASSERT_NE(nullptr, f.sdk.Last<GameSvr::CRequestMatchSessionRZPara>());
  EXPECT_EQ(-1, f.sdk.Last<GameSvr::CRequestMatchSessionRZPara>()->iMatchSessionID);
  f.facade->GetPlayerRankInfo(0, 0, 0);
  ASSERT_NE(nullptr, f.sdk.Last<GameSvr::CRequestGetPlayerRankInfoRZPara>());
  EXPECT_EQ(-1, f.sdk.Last<GameSvr::CRequestGetPlayerRankInfoRZPara>()->iMatchSessionID);
  // Pairs with the Init above. The plug-in lives on after this test, but the SDK service it was
  // given goes with the fixture.
  PlgLarkMatches::GetInstance()->Uninit();
}

TEST_F(MatchFacadeTest, TicketRegistrationCopiesTheFivePersonalTexts) {
  LogicServiceCommonRegister::TInfo info;
  info.nNameLen = 4;
  std::memcpy(info.szName, "Name", 4);
  info.nIdentLen = 6;
  std::memcpy(info.szIdent, "123456", 6);
  info.nPhoneLen = 3;
  std::memcpy(info.szPhone, "555", 3);
  info.nMailLen = 5;
  std::memcpy(info.szMail, "a@b.c", 5);
  // The length claims 600, and 512 is what must come out. The whole source field is filled below,
  // so the bytes that are copied are defined.
  info.nAddressLen = 600;  // above its field: cut
  std::memset(info.szAddress, 'x', sizeof info.szAddress);
  // From here on the values are set only to be missed later: a zero in the sent record proves that
  // the field was left out, since its source was not zero.
  info.nPostNumLen = 5;
  std::memcpy(info.szPostNum, "10000", 5);
  info.iInfoFlag = 9;
  info.iReserved1 = 8;
  info.nReservedLen = 2;
  f.facade->RequestRegisterTicket(info, 1, 2, 3);
  const auto* ticket = f.sdk.Last<LogicServiceCommonRegister::CReqRegisterTicket>();
  ASSERT_NE(nullptr, ticket);
  EXPECT_EQ(16055, f.sdk.sent_.back().head.shMsgID);
  // Who registers comes from the login data, while the match, series and game ids are the call's
  // arguments 1, 2 and 3.
  EXPECT_EQ(3141u, ticket->dwUin);
  EXPECT_EQ(4, ticket->iAccountType);
  EXPECT_EQ(22, ticket->iClientType);
  EXPECT_EQ(1, ticket->iMatchID);
  EXPECT_EQ(2, ticket->iSeriesID);
  EXPECT_EQ(3, ticket->iSeriesGameID);
  const LogicServiceCommonRegister::TInfo& out = ticket->stInfo;
  EXPECT_EQ("Name", Text(out.nNameLen, out.szName));
  EXPECT_EQ("123456", Text(out.nIdentLen, out.szIdent));
  EXPECT_EQ("555", Text(out.nPhoneLen, out.szPhone));
  EXPECT_EQ("a@b.c", Text(out.nMailLen, out.szMail));
  EXPECT_EQ(512, out.nAddressLen);
  // Nothing else of the record goes.
  EXPECT_EQ(0, out.nPostNumLen);
  EXPECT_EQ(0, out.iInfoFlag);
  EXPECT_EQ(0, out.iReserved1);
  EXPECT_EQ(0, out.nReservedLen);
  EXPECT_EQ(0, ticket->nTransparentLen);
}

}  // namespace
