// Ranked play in the lobby world: the fight service's four requests at the directory peer, the
// enrolment's way into a ranked table in either order of answer and readiness (and the one
// automatic seat there), the fight detail with its tier, season and rewards, the end of a fight
// and the tier history, the relive at the HTTPS peer, and the table messages of points, skill
// points, game start and hearts as the message channel delivers them.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "Data/Sub/ServersTime.h"
#include "GameLogic/Logic/BehaviorCompetitive.h"
#include "GameLogic/Logic/BehaviorOuterRoom.h"
#include "GameLogic/Logic/BehaviorRankList.h"
#include "GameLogic/Logic/LogicUnitMakers.h"
#include "GameLogic/NOVA/LMNOVAMsgChannel.h"
#include "GameLogic/NOVA/LMNOVAOtherMsgParam.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "gen/GameLogic/FightSvr/FightSvrMsgPara.h"
#include "gen/GameLogic/GameSvrMsgParaKRLTlv/GameSvrMsgParaKRLTlv.h"
#include "gen/framework/Event/LMEventId.h"
#include "peers/PackedPara.h"
#include "support/LobbyWorld.h"

namespace {

using NLogic::CBehaviorCompetitive;
using Calls = std::vector<std::string>;

constexpr int32_t kRankedScene = 31;  // ranked (mode 27)
constexpr int32_t kGameId = 77;

// A rank list's page sink that notes when it is emptied.
class ListStandIn : public NLogic::IRankListPageSink {
public:
  // The tests look only at clearing, so pages delivered to this sink are dropped.
  void rspData(const void*, const MRNewKRLRank::CResponseFetchRankInfo*) override {}
  void onPageReceived() override {}
  void clearList() override { ++cleared; }
  // SetUp registers the one sink under three rank ids, so a single refresh of the lists raises
  // this by 3.
  int cleared = 0;
};

// Builds a tier record for a reply. The best tier is set to id + 1, so it cannot be mistaken for
// the current one. Passing 0 for p2a and s2a leaves the two thresholds blank, which is how the
// detail test gets them filled from the tier table.
FightSvr::TFightDuanInfo Duan(int32_t season, int32_t id, int32_t star, int32_t point, int32_t p2a, int32_t s2a) {
  FightSvr::TFightDuanInfo duan;
  duan.iFightSeasonID = season;
  duan.iFightDuanID = id;
  duan.iFightStar = star;
  duan.iFightPoint = point;
  duan.iBestFightDuanID = id + 1;
  duan.iFightPoint2AddStar = p2a;
  duan.iFightScore2AddStar = s2a;
  return duan;
}

class RankedPlayTest : public lobbytest::LobbyWorld {
protected:
  // The maker is set before LogIn, so that a player-info unit created from then on is the noting
  // one, which writes into calls. Scene, tier table and sinks are set after the login, and the
  // events are subscribed last.
  void SetUp() override {
    NLogic::SetLogicUnitMaker(NLogic::IPlayerInfoEvents::kUnitName,
                              [this] { return new lobbytest::NotingPlayerInfo(&calls); });
    ASSERT_TRUE(LogIn());
    ranked = Unit<CBehaviorCompetitive>();
    ASSERT_NE(ranked, nullptr);
    LMOneSceneData scene;
    scene.unSceneID = kRankedScene;
    scene.nPlayMode = 27;
    // Converting -1 to an unsigned 64-bit value gives the largest one, so no bean count can lie
    // above this upper bound.
    scene.u64BeanUp = static_cast<uint64_t>(-1);
    scene.n64BeanPromoUp = -1;
    scene.strSceneName = "Ranked";
    Outer()->m_vecSceneData = {scene};
    Outer()->m_nGameID = kGameId;
    store()->GetSelfPlayer()->m_uUin = lobbytest::kUin;
    // The single row of the tier table: tier 21 at star 2. Its iExtra2 and iExtra3 are the values
    // 2000 and 7 that the detail test expects wherever a reply leaves its thresholds at 0.
    FightDuanEntry entry;
    entry.iFightDuanID = 21;
    entry.iFightStar = 2;
    entry.iExtra1 = 5;
    entry.iExtra2 = 2000;
    entry.iExtra3 = 7;
    Ranked()->m_vecFightDuan = {entry};
    for (int rankId : {NLogic::CBehaviorRankList::kWinRoundRank, NLogic::CBehaviorRankList::kCompetitiveScoreRank,
                       NLogic::CBehaviorRankList::kCompetitiveScoreGlobeRank}) {
      NLogic::CBehaviorRankList::SetPageSink(rankId, &lists);
    }
    // The heart change notice is not among these; the hearts test reads it from mainUi instead.
    local.listen({LM_EV_LGE_RSP_UI_FETCH_FIGHT_DETAIL, LM_EV_LGE_RSP_UI_ENROLL_FIGHT, LM_EV_LGE_RSP_UI_END_FIGHT,
                  LM_EV_LGE_RSP_UI_FIGHT_RECORD, LM_EV_LGE_RSP_UI_RELIVE_VIA_DIAMOND,
                  LM_EV_LGE_RSP_SYNC_COMPETITIVE_POINT, LM_EV_LGE_NOTIFY_COMPETITIVE_POINT_UP,
                  LM_EV_LGE_NOTIFY_COMPETITIVE_POINT_UP_SKILL, LM_EV_GAME_START_AFTER_BEHAVIOR_COMPETITIVE,
                  LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE, LM_EV_UI_PLAYER_INFO_RSP, LM_EV_UI_REFRESH_RANK_LIST});
  }
  // The world goes down first, then what it used is detached. The maker captures this fixture and
  // the sinks point at its member, so both must be unset before the fixture is destroyed. The rest
  // resets data held by the process-wide data manager, which would otherwise leak into the next
  // test.
  void TearDown() override {
    LobbyWorld::TearDown();
    NLogic::SetLogicUnitMaker(NLogic::IPlayerInfoEvents::kUnitName, nullptr);
    for (int rankId : {NLogic::CBehaviorRankList::kWinRoundRank, NLogic::CBehaviorRankList::kCompetitiveScoreRank,
                       NLogic::CBehaviorRankList::kCompetitiveScoreGlobeRank}) {
      NLogic::CBehaviorRankList::SetPageSink(rankId, nullptr);
    }
    LMCompetitiveData* data = Ranked();
    data->clearData();
    data->m_vecFightDuan.clear();
    data->setCurFightDuan(FightDuanInfo_Competitive());
    data->m_stLastFightDuanInfo = data->m_stBeforeEndFightDuanInfo = FightDuanInfo_Competitive();
    data->m_vecFightSeasonReward.clear();
    data->m_vecFightStarChange.clear();
    data->m_stFightDuanRecord = FightDuanRecord();
    data->m_nTotalGameCnt = 0;
    data->m_bNewFightSeason = false;
    data->m_n64RoundEndTime = 0;
    Outer()->m_vecSceneData.clear();
    store()->getInGameUserData()->Reset();
    LMPlayerData* self = store()->GetSelfPlayer();
    self->m_iFightDuanID = self->m_iFightDuanExtra = -1;
    self->m_iFightSeasonID = self->m_iFightPoint = 0;
    self->m_n64Diamond = 0;
    // The hearts test gives two of these seats a chair; -1 makes them unoccupied again.
    for (int8_t v = 0; v < 3; ++v) {
      store()->GetPlayerDataByViewChair(v)->m_cChair = -1;
      store()->GetPlayerDataByViewChair(v)->m_cViewChair = -1;
    }
  }

  static LMDataManager* store() { return LMDataManager::GetInstancePtr(); }
  static LMOuterGameData* Outer() { return store()->getOuterGameData(); }
  static LMCompetitiveData* Ranked() { return store()->getCompetitiveData(); }
  // Returns a reference into the shared data, so tests use it both to preset values before a reply
  // and to read them afterwards.
  static FightInfo_Competitive& Fight() { return Ranked()->m_stFightInfor; }

  std::vector<lobbytest::HeardEvent> Heard(int id) const { return local.Heard(id); }
  // True as soon as one event of this id is on record, however many there are. An event from an
  // earlier step satisfies it at once, so tests clear local.events before they wait for the same
  // id again.
  bool HeardOnce(int id) {
    return RunUntil([&] { return !local.Heard(id).empty(); });
  }

  // The game peer accepts the room login at table 7, seat 1.
  void AcceptEntry() {
    peers::CGamePeer::LoginAnswer answer;
    answer.dialogId = 101;
    answer.playerId = 101;
    answer.uin = lobbytest::kUin;
    answer.tableId = 7;
    answer.seatId = 1;
    answer.bean = 5000;
    // This only prepares the answer; the peer gives it when the client asks to enter. It can
    // therefore be called before the enrolment that leads there.
    gamePeer.AnswerRoomEntry(answer);
  }
  // A successful enrolment whose values can be told apart where they land: the power change -2
  // goes to the event, the current power 4 and the hearts 3 go to the ranked data, and the 2
  // hearts left from the last round go to the event for enrol type 1. A different uin makes it
  // somebody else's answer.
  static FightSvr::CRspEnrollFight Enrolment(int32_t enrollType, uint32_t uin = lobbytest::kUin) {
    FightSvr::CRspEnrollFight rsp;
    rsp.iResult = 0;
    rsp.dwUin = uin;
    rsp.iSceneID = kRankedScene;
    rsp.iDeltaPower = -2;
    rsp.iCurPower = 4;
    rsp.stFightInfo.chInFight = 1;
    rsp.stFightInfo.iCurHeart = 3;
    rsp.stFightInfo.iRoundEndLeftTime = 600;
    rsp.iEnrollType = enrollType;
    rsp.iLastRoundLeftHeart = 2;
    return rsp;
  }
  // A table message from the game server through the message channel.
  void TableMessage(const GameSvr::TableMsg& msg) {
    // The message is packed to its wire form and handed over as bytes, so the test also goes
    // through unpacking. An ASSERT in a helper returns only from the helper: if packing fails, the
    // test is marked failed but its next lines still run.
    std::vector<char> bytes(GameSvr::TableMsg::kMaxPackedSize);
    uint32_t used = 0;
    auto copy = std::make_unique<GameSvr::TableMsg>(msg);
    ASSERT_EQ(copy->pack(bytes.data(), static_cast<uint32_t>(bytes.size()), &used, 0), 0);
    facade->getMsgChannel()->OnGameMsg(static_cast<int32_t>(used), bytes.data(), 0);
    // One frame is run here, so callers can check the effects directly after the call.
    Frame();
  }
  // The heart record the game service builds at a seat: player id, table, seat, hearts.
  void HeartRecord(int16_t seat, int16_t hearts) {
    // The values sit at fixed offsets in host byte order: the player id at 0 (4 bytes), then table
    // at 4, seat at 6 and hearts at 8 (2 bytes each). The data length is given as 12, and the
    // length passed to the channel adds the record's header in front of szData.
    auto record = std::make_unique<LMNOVAOtherMsgRecord>();
    record->nCmd = CBehaviorCompetitive::kMsgHeartCount;
    record->nDataLen = 12;
    const int32_t player = 101;
    const int16_t table = 7;
    std::memcpy(record->szData, &player, 4);
    std::memcpy(record->szData + 4, &table, 2);
    std::memcpy(record->szData + 6, &seat, 2);
    std::memcpy(record->szData + 8, &hearts, 2);
    facade->getMsgChannel()->OnOtherMsg(record->nCmd, static_cast<int32_t>(offsetof(LMNOVAOtherMsgRecord, szData) + 12),
                                        reinterpret_cast<const char*>(record.get()));
    Frame();
  }

  Calls calls;
  ListStandIn lists;
  // The unit of the lobby, fetched after the login. Once a table is entered, Unit finds a
  // different object, so tests that go to a table must fetch it again.
  CBehaviorCompetitive* ranked = nullptr;
};

TEST_F(RankedPlayTest, FightRequestsGoToTheFightServiceWithTheAccount) {
  // The end request below is given no scene; it takes the one stored here.
  store()->getInGameUserData()->setSceneID(kRankedScene);
  EXPECT_EQ(ranked->onReqFetchFightDetail(), 0);
  ranked->onReqEnrollFight(kRankedScene, 1);
  // The first argument arrives as chForceEnd and the second as iEndReason. Their values differ, so
  // a swap would be noticed.
  EXPECT_EQ(ranked->sendEndFight(1, 2), 0);
  EXPECT_EQ(ranked->onReqFetchFightDuanRecord(), 0);
  // The UI's request of the detail, and entries of the room kinds 0 to 2 (nothing) and 3.
  CEventManager::GetInstancePtr()->DispatchEvent(LM_EV_UTE_REQ_FETCH_FIGHT_DETAIL, nullptr);
  for (int kind : {0, 1, 2, 3}) {
    LMFramework::LMEventParamBase entered;
    entered.nParam1 = kind;
    CEventManager::GetInstancePtr()->DispatchEvent(LM_EV_NTE_HALL_NOTIFY_ENTER_ROOM, &entered);
  }
  // An entry of kind 3 that carries an error. It must not ask for the detail, which is why the
  // total stays at 3 although five entry events were sent.
  LMFramework::LMEventParamBase failed;
  failed.nResult = 5;
  failed.nParam1 = 3;
  CEventManager::GetInstancePtr()->DispatchEvent(LM_EV_NTE_HALL_NOTIFY_ENTER_ROOM, &failed);
  ASSERT_TRUE(RunUntil([&] {
    return directory.CountOf(16201) == 3 && directory.CountOf(16202) == 1 && directory.CountOf(16204) == 1 &&
           directory.CountOf(16212) == 1;
  }));
  // The wait ends the moment the counts match. The extra frames give a surplus request time to
  // arrive before the count is checked again.
  Frames(5);
  EXPECT_EQ(directory.CountOf(16201), 3u) << "asked, the UI's event, the entry of kind 3";

  for (uint16_t id : {16201, 16202, 16204, 16212}) {
    const std::vector<lobbytest::SentRequest> sent = Sent(id);
    ASSERT_FALSE(sent.empty()) << id;
    EXPECT_EQ(sent[0].service, 162) << id;
    EXPECT_EQ(sent[0].timeoutMs, 8000) << id;
  }
  // The strings are rebuilt from the buffer and its length field, so the comparison covers both
  // the bytes and the length sent.
  const auto detail = Decode<FightSvr::CReqFetchFightDetail>(Sent(16201).at(0));
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->dwUin, lobbytest::kUin);
  EXPECT_EQ(detail->iAppID, kGameId);
  EXPECT_EQ(detail->iAbilityBits, 3);
  EXPECT_EQ(std::string(detail->szOpenId, detail->nOpenIdLen), lobbytest::kOpenId);
  EXPECT_EQ(std::string(detail->szOpenKey, detail->nOpenKeyLen), lobbytest::kOpenKey);
  EXPECT_EQ(std::string(detail->szPfKey, detail->nPfKeyLen), "pfkey");
  EXPECT_EQ(std::string(detail->szPf, detail->nPfLen), lobbytest::kPf);
  EXPECT_EQ(std::string(detail->szPayToken, detail->nPayTokenLen), lobbytest::kPayToken);
  const auto enrol = Decode<FightSvr::CReqEnrollFight>(Sent(16202).at(0));
  ASSERT_NE(enrol, nullptr);
  EXPECT_EQ(enrol->dwUin, lobbytest::kUin);
  EXPECT_EQ(enrol->iAppID, kGameId);
  EXPECT_EQ(enrol->iSceneID, kRankedScene);
  EXPECT_EQ(enrol->iEnrollType, 1);
  EXPECT_EQ(enrol->iAbilityBits, 3);
  EXPECT_EQ(std::string(enrol->szOpenId, enrol->nOpenIdLen), lobbytest::kOpenId);
  const auto end = Decode<FightSvr::CReqEndFight>(Sent(16204).at(0));
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->iSceneID, kRankedScene);
  EXPECT_EQ(end->chForceEnd, 1);
  EXPECT_EQ(end->iEndReason, 2);
  EXPECT_EQ(end->iAbilityBits, 3);
  const auto history = Decode<FightSvr::CReqFetchFightDuanRecord>(Sent(16212).at(0));
  ASSERT_NE(history, nullptr);
  EXPECT_EQ(history->iAppID, kGameId);
  EXPECT_EQ(std::string(history->szOpenId, history->nOpenIdLen), lobbytest::kOpenId);

  // An open id the requests cannot hold whole sends nothing.
  facade->setOpenId(std::string(129, 'o'));
  // The request is refused before anything is sent: 129 characters do not fit, and the calls
  // report it with -1 instead of cutting the id short.
  EXPECT_EQ(ranked->onReqFetchFightDetail(), -1);
  EXPECT_EQ(ranked->sendEndFight(1, 0), -1);
  facade->setOpenId(lobbytest::kOpenId);
}

// One enrolment in a fresh lobby: the answer comes before or after the lobby's readiness.
struct EnrolCase {
  // Only enrol type 0 leads into a room. Type 1 updates the fight data and informs the UI, so its
  // case has enters set to false.
  const char* what;
  bool readyFirst;
  int32_t enrollType;
  bool enters;
};

// Each case runs with its own SetUp and TearDown, so no heard events or readiness carry over from
// one order to the next.
class RankedEnrolTest : public RankedPlayTest, public ::testing::WithParamInterface<EnrolCase> {};

TEST_P(RankedEnrolTest, EntersOnceAnswerAndReadinessMeet) {
  const EnrolCase& c = GetParam();
  SCOPED_TRACE(c.what);
  // Requests of this id are counted from here, so whatever was sent earlier does not matter; an
  // entry shows as an increase.
  const size_t recommendations = directory.CountOf(6100);
  store()->getInGameUserData()->setSceneID(0);
  // Raised beforehand so that both outcomes can be seen: an enrolment that enters leaves the flag
  // up, while one of type 1 takes it down.
  Ranked()->m_bCompetitiveAutoSit = true;
  Answer(16202, *std::make_unique<FightSvr::CRspEnrollFight>(Enrolment(c.enrollType)));
  // In this order the readiness is given before the request is even made. The request must keep
  // it, or the answer would find nothing to meet and the room would not be entered.
  if (c.readyFirst) ranked->setReadyToEnter();
  ranked->onReqEnrollFight(kRankedScene, c.enrollType);
  ASSERT_TRUE(HeardOnce(LM_EV_LGE_RSP_UI_ENROLL_FIGHT));
  const lobbytest::HeardEvent answer = Heard(LM_EV_LGE_RSP_UI_ENROLL_FIGHT).at(0);
  EXPECT_EQ(answer.result, 0);
  EXPECT_EQ(answer.param.nParam1, c.enrollType);
  EXPECT_EQ(answer.param.n64Param1, -2);
  // Hearts left and scene travel with the event only for type 1, here 2 and 31. For type 0 both
  // are 0, although the reply carries the same values.
  EXPECT_EQ(answer.param.nParam2, c.enrollType == 1 ? 2 : 0);
  EXPECT_EQ(answer.param.nParam3, c.enrollType == 1 ? kRankedScene : 0);
  EXPECT_EQ(ranked->getEnrolledSceneId(), kRankedScene);
  EXPECT_EQ(Ranked()->m_nPower, 4);
  EXPECT_EQ(Fight().iCurHeart, 3);
  EXPECT_TRUE(Fight().bInStyle);
  EXPECT_EQ(store()->getRoundData()->m_nLastRoundEndClicked, 4u);
  // With the answer in and the lobby not ready, the answer is only remembered. The later
  // setReadyToEnter makes the entry itself: the scene is checked below without another frame in
  // between.
  if (!c.readyFirst) {
    Frames(3);
    EXPECT_EQ(directory.CountOf(6100), recommendations) << "no entry before the lobby is ready";
    EXPECT_EQ(store()->getInGameUserData()->getSceneID(), 0);
    EXPECT_TRUE(ranked->isEnrollAnswered());
    ranked->setReadyToEnter();
  }
  if (c.enters) {
    EXPECT_TRUE(Ranked()->m_bCompetitiveAutoSit);
    EXPECT_EQ(store()->getInGameUserData()->getSceneID(), kRankedScene);
    // Entering uses up both halves, the readiness and the answer, so one enrolment cannot enter
    // twice and the next one needs both again.
    EXPECT_FALSE(ranked->isReadyToEnter());
    EXPECT_FALSE(ranked->isEnrollAnswered());
    ASSERT_TRUE(RunUntil([&] { return directory.CountOf(6100) > recommendations; })) << "the quick entry";
  } else {
    EXPECT_FALSE(Ranked()->m_bCompetitiveAutoSit);
    EXPECT_EQ(store()->getInGameUserData()->getSceneID(), 0);
    // Nothing is expected to happen, so a few frames pass before the count is compared.
    Frames(3);
    EXPECT_EQ(directory.CountOf(6100), recommendations);
  }
}

INSTANTIATE_TEST_SUITE_P(Orders, RankedEnrolTest,
                         ::testing::Values(EnrolCase{"answer, then the lobby is ready", false, 0, true},
                                           EnrolCase{"ready, then the answer", true, 0, true},
                                           EnrolCase{"enrol type 1 only asks", true, 1, false}));

TEST_F(RankedPlayTest, EnrolmentAnswersThatChangeNothing) {
  // Another uin's answer: the fight stays, the scene is still enrolled; a refusal and a
  // transport failure only reach the UI.
  auto other = std::make_unique<FightSvr::CRspEnrollFight>(Enrolment(1, lobbytest::kUin + 1));
  Answer(16202, *other);
  ranked->onReqEnrollFight(kRankedScene, 1);
  ASSERT_TRUE(HeardOnce(LM_EV_LGE_RSP_UI_ENROLL_FIGHT));
  EXPECT_EQ(Ranked()->m_nPower, 0);
  EXPECT_FALSE(Fight().bInStyle);
  EXPECT_EQ(ranked->getEnrolledSceneId(), kRankedScene);

  local.events.clear();
  auto refused = std::make_unique<FightSvr::CRspEnrollFight>(Enrolment(0));
  refused->iResult = 1203;
  // A scene other than the enrolled one. If a refused answer were taken over, getEnrolledSceneId
  // would return 99 instead of 31.
  refused->iSceneID = 99;
  Answer(16202, *refused);
  // The new request forgets the earlier answer, so the readiness waits for this one.
  ranked->onReqEnrollFight(kRankedScene, 0);
  // Called while the answer is outstanding, so the readiness waits. If the request had kept the
  // first answer, this call would enter the room at once.
  ranked->setReadyToEnter();
  const size_t recommendations = directory.CountOf(6100);
  ASSERT_TRUE(HeardOnce(LM_EV_LGE_RSP_UI_ENROLL_FIGHT));
  Frames(3);
  EXPECT_EQ(directory.CountOf(6100), recommendations) << "a refused enrolment enters nothing";
  EXPECT_EQ(Heard(LM_EV_LGE_RSP_UI_ENROLL_FIGHT).at(0).result, 1203);
  EXPECT_EQ(Heard(LM_EV_LGE_RSP_UI_ENROLL_FIGHT).at(0).param.nParam1, 0);
  EXPECT_EQ(ranked->getEnrolledSceneId(), kRankedScene);
  EXPECT_FALSE(Ranked()->m_bCompetitiveAutoSit);
  // No entry took place, so nothing has used up the answer.
  EXPECT_TRUE(ranked->isEnrollAnswered()) << "answered, also on failure";
}

// A failed enrolment, answered before or after the lobby's hearts have landed, enters no room
// (there is no enrolled scene to enter); the next enrolment waits for its own readiness again.
TEST_F(RankedPlayTest, AFailedEnrolmentEntersNothingWhicheverComesFirst) {
  // Both orders run in the same world, one after the other, so the second also shows that the
  // first left neither an answer nor a readiness behind.
  struct Case {
    const char* what;
    bool readyFirst;
  };
  const Case cases[] = {{"refused, then the hearts land", false}, {"the hearts land, then refused", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    local.events.clear();
    store()->getInGameUserData()->setSceneID(0);
    const size_t recommendations = directory.CountOf(6100);
    auto refused = std::make_unique<FightSvr::CRspEnrollFight>(Enrolment(0));
    refused->iResult = 16205;
    Answer(16202, *refused);
    ranked->onReqEnrollFight(kRankedScene, 0);
    if (c.readyFirst) {
      // The return value tells whether an entry is made or still possible. It is true while the
      // answer is outstanding, and false below once a refusal is known.
      EXPECT_TRUE(ranked->setReadyToEnter()) << "the answer is still to come";
    }
    ASSERT_TRUE(HeardOnce(LM_EV_LGE_RSP_UI_ENROLL_FIGHT));
    EXPECT_EQ(Heard(LM_EV_LGE_RSP_UI_ENROLL_FIGHT).at(0).result, 16205);
    if (!c.readyFirst) {
      EXPECT_FALSE(ranked->setReadyToEnter()) << "nothing will be entered";
    }
    // The refusal must drop the readiness in either order. If it stayed up, the next enrolment's
    // answer would enter before the lobby is ready again.
    EXPECT_FALSE(ranked->isReadyToEnter());
    Frames(3);
    EXPECT_EQ(directory.CountOf(6100), recommendations) << "a refused enrolment enters nothing";
    EXPECT_EQ(store()->getInGameUserData()->getSceneID(), 0);
    EXPECT_FALSE(Ranked()->m_bCompetitiveAutoSit);
  }

  // The next enrolment is answered first: it waits for the lobby, then enters.
  local.events.clear();
  const size_t recommendations = directory.CountOf(6100);
  Answer(16202, *std::make_unique<FightSvr::CRspEnrollFight>(Enrolment(0)));
  ranked->onReqEnrollFight(kRankedScene, 0);
  ASSERT_TRUE(HeardOnce(LM_EV_LGE_RSP_UI_ENROLL_FIGHT));
  Frames(3);
  EXPECT_EQ(directory.CountOf(6100), recommendations) << "no entry before the lobby is ready";
  // Here the answer is already in, so the call enters directly: the scene is set when it returns,
  // and the quick entry request follows within the next frames.
  EXPECT_TRUE(ranked->setReadyToEnter());
  EXPECT_EQ(store()->getInGameUserData()->getSceneID(), kRankedScene);
  ASSERT_TRUE(RunUntil([&] { return directory.CountOf(6100) > recommendations; })) << "the quick entry";
}

TEST_F(RankedPlayTest, TheRankedTableAsksForOneAutomaticSeat) {
  // Both peers get their answers before anything is asked, because the enrolment, the room entry
  // and the seat request then follow one another without the test stepping in.
  Answer(16202, *std::make_unique<FightSvr::CRspEnrollFight>(Enrolment(0)));
  AcceptEntry();
  ranked->setReadyToEnter();
  ranked->onReqEnrollFight(kRankedScene, 0);
  ASSERT_TRUE(RunUntil([&] { return Data()->m_userInfo.nRoomStatus == 4; })) << "entered the ranked room";
  ASSERT_TRUE(RunUntil([&] { return gamePeer.CountOf(15803) >= 1; }));
  // Entering the room switches the current unit manager, so the same unit class now exists twice:
  // once in the lobby and once at the table. The automatic seat must still be asked for only once
  // between them.
  ASSERT_NE(logic->getCurrentUnitManager(), logic->getOuterUnitManager());
  CBehaviorCompetitive* atTable = Unit<CBehaviorCompetitive>();
  ASSERT_NE(atTable, nullptr);
  EXPECT_NE(atTable, ranked);
  // The wait above accepts one or more seat requests. Ten more frames leave time for a second one,
  // after which the count must be exactly 1 and the flag down.
  Frames(10);
  EXPECT_EQ(gamePeer.CountOf(15803), 1u);
  EXPECT_FALSE(Ranked()->m_bCompetitiveAutoSit);
  EXPECT_EQ(store()->getInGameUserData()->getSceneID(), kRankedScene);
}

TEST_F(RankedPlayTest, FightDetailFillsTheRunTheTierAndANewSeason) {
  // The reply gives only the seconds left in the round, while the data keeps an absolute end. With
  // the clock set, 600 seconds left give an end of about 1800000600.
  LMServersTime::getInstance()->setServersTime(1800000000);
  auto rsp = std::make_unique<FightSvr::CRspFetchFightDetail>();
  rsp->iResult = 0;
  rsp->dwUin = lobbytest::kUin;
  rsp->stFightInfo.chInFight = 1;
  rsp->stFightInfo.iCurHeart = 2;
  rsp->stFightInfo.iCurScore = 1500;
  rsp->stFightInfo.iTotalReliveCnt = 4;
  rsp->stFightInfo.nHistoryMaxContinueWinCntPlus = -3;
  rsp->stFightInfo.iRoundEndLeftTime = 600;
  rsp->iTotalGameCnt = 12;
  // Both thresholds are 0, meaning blank. Tier 21 at star 2 is in the table, so they become 2000
  // and 7. The last season's tier below brings its own 9 and 900, and its 900 must stay.
  rsp->stFightDuanInfo = Duan(3, 21, 2, 50, 0, 0);
  rsp->chIsNewFightSeason = 1;
  rsp->stLastFightDuanInfo = Duan(2, 31, 1, 80, 9, 900);
  // Rewards are groups separated by semicolons, with four numbers in each. "1,2,3,4" gives one
  // entry; "5,6" is incomplete and is dropped, so the list has a single row.
  const std::string rewards = "1,2,3,4;5,6";
  rsp->set_szFightSeasonRewardStr(rewards.data(), rewards.size());
  Answer(16201, *rsp);
  ranked->onReqFetchFightDetail();
  ASSERT_TRUE(HeardOnce(LM_EV_LGE_RSP_UI_FETCH_FIGHT_DETAIL));
  EXPECT_TRUE(Heard(LM_EV_LGE_RSP_UI_FETCH_FIGHT_DETAIL).at(0).param.bParam1);
  EXPECT_TRUE(Fight().bInStyle);
  EXPECT_EQ(Fight().iCurHeart, 2);
  EXPECT_EQ(Fight().iCurScore, 1500);
  EXPECT_EQ(Fight().iTotalReliveCnt, 4);
  EXPECT_EQ(Fight().nHistoryMaxContinueWinCntPlus, -3);
  EXPECT_EQ(Ranked()->m_nTotalGameCnt, 12);
  // The expected end is computed from the server clock as it stands now, not from the constant set
  // above.
  EXPECT_EQ(Ranked()->m_n64RoundEndTime, int64_t{LMServersTime::getInstance()->calcCurServersTime()} + 600);
  // The reply's blanks come from the tier table: its marked score and the point after it.
  EXPECT_EQ(Ranked()->m_stFightDuanInfo.iFightScore2AddStar, 2000);
  EXPECT_EQ(Ranked()->m_stFightDuanInfo.iFightPoint2AddStar, 7);
  EXPECT_EQ(Ranked()->m_iFightScore2AddStar, 2000);
  EXPECT_EQ(Ranked()->m_iCurFightDuanID, 21);
  EXPECT_EQ(Ranked()->m_iCurFightStar, 2);
  const LMPlayerData* self = store()->GetSelfPlayer();
  EXPECT_EQ(self->m_iFightSeasonID, 3);
  EXPECT_EQ(self->GetFightDuanID(), 21);
  // The extra value of the own player is the star, here 2, kept next to the tier id 21.
  EXPECT_EQ(self->GetFightDuanExtra(), 2);
  EXPECT_EQ(self->m_iFightPoint, 50);
  EXPECT_TRUE(Ranked()->m_bNewFightSeason);
  EXPECT_EQ(Ranked()->m_stLastFightDuanInfo.iFightDuanID, 31);
  EXPECT_EQ(Ranked()->m_stLastFightDuanInfo.iFightScore2AddStar, 900);
  EXPECT_EQ(Ranked()->m_vecFightSeasonReward, (std::vector<std::array<int32_t, 4>>{{1, 2, 3, 4}}));
  EXPECT_EQ(calls, Calls{"query 271"});
  // The tier changed: the player information and the rank lists refresh.
  ASSERT_TRUE(RunUntil([&] { return !Heard(LM_EV_UI_REFRESH_RANK_LIST).empty(); }));
  EXPECT_EQ(Heard(LM_EV_UI_PLAYER_INFO_RSP).size(), 1u);
  // One clearing for each of the three rank ids under which the sink is registered.
  EXPECT_EQ(lists.cleared, 3);

  // The same tier again, no rewards: no refresh; explicit scores of the reply stay.
  local.events.clear();
  calls.clear();
  // Season, tier and star are as before and only the points rise from 50 to 60, which is no tier
  // change. The thresholds 3 and 2500 are given, so the table's 7 and 2000 must not replace them.
  // The reply object is reused, so fields not set again, such as the total of 12 games, keep their
  // values.
  rsp->stFightDuanInfo = Duan(3, 21, 2, 60, 3, 2500);
  rsp->chIsNewFightSeason = 0;
  Answer(16201, *rsp);
  ranked->onReqFetchFightDetail();
  ASSERT_TRUE(HeardOnce(LM_EV_LGE_RSP_UI_FETCH_FIGHT_DETAIL));
  // The refresh came some frames after the first reply, so its absence is checked only after a few
  // more.
  Frames(5);
  EXPECT_TRUE(Heard(LM_EV_UI_PLAYER_INFO_RSP).empty());
  EXPECT_EQ(lists.cleared, 3);
  EXPECT_EQ(Ranked()->m_iFightScore2AddStar, 2500);
  EXPECT_EQ(Ranked()->m_stFightDuanInfo.iFightPoint2AddStar, 3);
  EXPECT_FALSE(Ranked()->m_bNewFightSeason);
  EXPECT_EQ(Ranked()->m_vecFightSeasonReward.size(), 1u) << "kept until a new season's text";
  EXPECT_TRUE(calls.empty());

  // Another uin's reply: nothing changes, the UI still hears it.
  local.events.clear();
  // The changed total of 99 would show at once if the reply were taken; the stored 12 must stay.
  rsp->dwUin = lobbytest::kUin + 1;
  rsp->stFightInfo.chInFight = 0;
  rsp->iTotalGameCnt = 99;
  Answer(16201, *rsp);
  ranked->onReqFetchFightDetail();
  ASSERT_TRUE(HeardOnce(LM_EV_LGE_RSP_UI_FETCH_FIGHT_DETAIL));
  EXPECT_TRUE(Heard(LM_EV_LGE_RSP_UI_FETCH_FIGHT_DETAIL).at(0).param.bParam1);
  EXPECT_EQ(Ranked()->m_nTotalGameCnt, 12);
}

TEST_F(RankedPlayTest, FightEndTakesTheTierTheStarChangesAndTheSeason) {
  auto rsp = std::make_unique<FightSvr::CRspEndFight>();
  rsp->iResult = 0;
  rsp->dwUin = lobbytest::kUin;
  rsp->stFightInfo.chInFight = 0;
  rsp->stFightInfo.iCurScore = 40;
  // The tier before the end is kept apart in m_stBeforeEndFightDuanInfo, and the tier after it
  // becomes the current one. Star 2 and star 3 tell them apart, and the points go from 50 to 65,
  // which matches the change of 15 that the event carries.
  rsp->stBeforeEndFightDuanInfo = Duan(3, 21, 2, 50, 1, 2000);
  rsp->stAfterEndFightDuanInfo = Duan(3, 21, 3, 65, 1, 2400);
  // The count decides how many array entries are taken: two here, in their order. The second moves
  // to tier 22 with star 0, so a star of 0 must not be read as an empty entry.
  rsp->nFightStarChangeInfoNum = 2;
  rsp->astFightStarChangeInfo[0].chFightStarChangeReason = 1;
  rsp->astFightStarChangeInfo[0].iFightDuanIDAfterStarChange = 21;
  rsp->astFightStarChangeInfo[0].iFightStarAfterStarChange = 3;
  rsp->astFightStarChangeInfo[1].chFightStarChangeReason = 2;
  rsp->astFightStarChangeInfo[1].iFightDuanIDAfterStarChange = 22;
  rsp->astFightStarChangeInfo[1].iFightStarAfterStarChange = 0;
  rsp->iFightPointChg = 15;
  rsp->iRefundPowerNum = 1;
  rsp->iCurPowerNum = 6;
  // The end of a fight can also open a new season; this field sets the same flag as
  // chIsNewFightSeason does in the detail reply.
  rsp->chIsNeedChangeSeason = 1;
  Answer(16204, *rsp);
  ranked->onReqEndFight(1, 0);
  ASSERT_TRUE(HeardOnce(LM_EV_LGE_RSP_UI_END_FIGHT));
  const lobbytest::HeardEvent ended = Heard(LM_EV_LGE_RSP_UI_END_FIGHT).at(0);
  EXPECT_EQ(ended.result, 0);
  EXPECT_EQ(ended.param.nParam1, 15);
  EXPECT_EQ(Fight().iCurScore, 40);
  EXPECT_EQ(Ranked()->m_iCurFightStar, 3);
  EXPECT_EQ(Ranked()->m_iFightScore2AddStar, 2400);
  EXPECT_EQ(Ranked()->m_stBeforeEndFightDuanInfo.iFightStar, 2);
  EXPECT_EQ(store()->GetSelfPlayer()->m_iFightPoint, 65);
  ASSERT_EQ(Ranked()->m_vecFightStarChange.size(), 2u);
  EXPECT_EQ(Ranked()->m_vecFightStarChange[1].iReason, 2);
  EXPECT_EQ(Ranked()->m_vecFightStarChange[1].iFightDuanID, 22);
  EXPECT_EQ(Ranked()->m_nPower, 6);
  EXPECT_TRUE(Ranked()->m_bNewFightSeason);
  ASSERT_TRUE(RunUntil([&] { return !Heard(LM_EV_UI_REFRESH_RANK_LIST).empty(); }));

  // A refusal reaches the UI and refreshes the lists; the data stays.
  local.events.clear();
  rsp->iResult = 3;
  // The reply still carries a full set of data. Power 1 against the stored 6 shows that none of it
  // is read when the result is not 0.
  rsp->iCurPowerNum = 1;
  Answer(16204, *rsp);
  ranked->onReqEndFight(1, 0);
  ASSERT_TRUE(HeardOnce(LM_EV_LGE_RSP_UI_END_FIGHT));
  EXPECT_EQ(Heard(LM_EV_LGE_RSP_UI_END_FIGHT).at(0).result, 3);
  EXPECT_EQ(Ranked()->m_nPower, 6);
  ASSERT_TRUE(RunUntil([&] { return !Heard(LM_EV_UI_REFRESH_RANK_LIST).empty(); }));
}

TEST_F(RankedPlayTest, MoreThanSixteenStarChangesKeepSixteen) {
  auto rsp = std::make_unique<FightSvr::CRspEndFight>();
  rsp->dwUin = lobbytest::kUin;
  // The reply is packed with the 16 entries that are filled in, and the count is raised afterwards
  // in the packed bytes.
  rsp->nFightStarChangeInfoNum = 16;
  for (int i = 0; i < 16; ++i) rsp->astFightStarChangeInfo[i].iFightStarAfterStarChange = i;
  std::string packed = peers::PackedPara(*rsp);
  ASSERT_FALSE(packed.empty());
  // The count on the wire says 20: the 2-byte length, the transparent length, result, uin, the
  // fight record (143 bytes) and two tiers (28 bytes each) come first.
  const size_t countAt = 2 + 2 + 4 + 4 + 143 + 2 * 28;
  // The sum above is 211, and the count is two bytes with the high one first: 0 at 211 and 16 at
  // 212. These checks stop the test if the layout in front of the count changes, before another
  // field gets overwritten.
  ASSERT_EQ(static_cast<uint8_t>(packed[countAt]), 0);
  ASSERT_EQ(static_cast<uint8_t>(packed[countAt + 1]), 16);
  packed[countAt + 1] = 20;
  AnswerRaw(16204, packed);
  ranked->onReqEndFight(1, 0);
  // The oversized count does not make the reply fail: the end is still announced, and the list is
  // cut to the 16 entries.
  ASSERT_TRUE(HeardOnce(LM_EV_LGE_RSP_UI_END_FIGHT));
  EXPECT_EQ(Ranked()->m_vecFightStarChange.size(), 16u);
}

TEST_F(RankedPlayTest, TierHistoryKeepsTheRecordsOfASuccessfulFetch) {
  auto rsp = std::make_unique<FightSvr::CRspFetchFightDuanRecord>();
  rsp->iResult = 0;
  rsp->chFightInfoRecordNum = 2;
  for (int i = 0; i < 2; ++i) {
    // A stored record is a row of six numbers: season, end time, score, wins, points and star. For
    // i = 1 that gives 3, 1700000001, 100, 1, 10 + 1 = 11 and 2 - 1 = 1, the row compared below.
    FightSvr::TFightInfoRecord& r = rsp->astFightInfoRecord[i];
    r.iFightSeasonID = 3;
    r.iFightEndTime = 1700000000 + i;
    r.iFightScore = 100 * i;
    r.iWinGameCnt = i;
    r.iFightPoint = 10 + i;
    r.iFightStar = 2 - i;
  }
  Answer(16212, *rsp);
  ranked->onReqFetchFightDuanRecord();
  ASSERT_TRUE(HeardOnce(LM_EV_LGE_RSP_UI_FIGHT_RECORD));
  EXPECT_EQ(Heard(LM_EV_LGE_RSP_UI_FIGHT_RECORD).at(0).result, 0);
  const FightDuanRecord& history = Ranked()->m_stFightDuanRecord;
  EXPECT_EQ(history.chCount, 2);
  EXPECT_EQ((std::vector<int32_t>(history.aiRecords[1], history.aiRecords[1] + 6)),
            (std::vector<int32_t>{3, 1700000001, 100, 1, 11, 1}));
  // The slot behind the last record stays zero, since only the two counted records are copied.
  EXPECT_EQ(history.aiRecords[2][1], 0);

  local.events.clear();
  rsp->iResult = 7;
  // A count that differs from the stored 2, so a failed reply that was taken over would be
  // noticed.
  rsp->chFightInfoRecordNum = 1;
  Answer(16212, *rsp);
  ranked->onReqFetchFightDuanRecord();
  ASSERT_TRUE(HeardOnce(LM_EV_LGE_RSP_UI_FIGHT_RECORD));
  EXPECT_EQ(Heard(LM_EV_LGE_RSP_UI_FIGHT_RECORD).at(0).result, 7);
  EXPECT_EQ(Ranked()->m_stFightDuanRecord.chCount, 2) << "a failed fetch keeps the history";
}

TEST_F(RankedPlayTest, ReliveAtTheWebPeerByItsCode) {
  const std::string path = WebPath(CBehaviorCompetitive::kRelivePath, false);
  // A web reply and the state expected after it. The code is the reply's "ret", or the HTTP status
  // when the body is no JSON object. Ret 0 takes everything; 10007 takes only the total count, so
  // its heart count of 4 is ignored; 10011 takes only the hearts, so its total of 9 is ignored.
  // Another code changes nothing, but its cost of 20 still reaches the event.
  struct Case {
    const char* what;
    int status;
    const char* body;
    int code;
    int heart, score, relives, maxRelives, total;
    int64_t diamonds;
    int gaming;
    int plusHeart, plusScore, cost;
  };
  // Before each reply: hearts 0, score 900, relives 1 of 3, total 5, 50 diamonds, gaming 0.
  const Case kCases[] = {
      {"granted", 200,
       R"({"ret":0,"left_diamond":40,"cur_heart_count":1,"plus_fight_score":30,"plus_heart_count":1,)"
       R"("relive_count":2,"max_relive_count":3,"total_relive_cnt":6,"cost_diamond_count":10,"cur_fight_score":930})",
       0, 1, 930, 2, 3, 6, 40, 30, 1, 30, 10},
      {"total count changed", 200, R"({"ret":10007,"total_relive_cnt":9,"cur_heart_count":4})", 10007, 0, 900, 1, 3, 9,
       50, 0, 0, 0, 0},
      {"hearts changed", 200, R"({"ret":10011,"cur_heart_count":2,"total_relive_cnt":9})", 10011, 2, 900, 1, 3, 5, 50,
       0, 0, 0, 0},
      {"other code", 200, R"({"ret":10000,"cur_heart_count":2,"left_diamond":1,"cost_diamond_count":20})", 10000, 0,
       900, 1, 3, 5, 50, 0, 0, 0, 20},
      {"no JSON object", 200, "<html>busy</html>", 200, 0, 900, 1, 3, 5, 50, 0, 0, 0, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    local.events.clear();
    // The granted case changes all of these, so they are set anew for each case. Without that, the
    // later expectations of score 900 and 50 diamonds would fail.
    Fight().iCurHeart = 0;
    Fight().iCurScore = 900;
    Fight().iReliveCount = 1;
    Fight().iMaxReliveCount = 3;
    Fight().iTotalReliveCnt = 5;
    Ranked()->m_nGameingScore = 0;
    store()->GetSelfPlayer()->m_n64Diamond = 50;
    web.SetAnswer(path, c.status, c.body);
    // The peer keeps the requests of earlier cases, so exactly one more than this is expected.
    const size_t before = web.Requests().size();
    ranked->reqRelive(2, 1);
    ASSERT_TRUE(HeardOnce(LM_EV_LGE_RSP_UI_RELIVE_VIA_DIAMOND));
    const lobbytest::HeardEvent answer = Heard(LM_EV_LGE_RSP_UI_RELIVE_VIA_DIAMOND).at(0);
    EXPECT_EQ(answer.result, c.code);
    EXPECT_EQ(answer.param.nParam1, c.plusHeart);
    EXPECT_EQ(answer.param.nParam2, c.plusScore);
    EXPECT_EQ(answer.param.nParam3, c.cost);
    EXPECT_EQ(Fight().iCurHeart, c.heart);
    EXPECT_EQ(Fight().iCurScore, c.score);
    EXPECT_EQ(Fight().iReliveCount, c.relives);
    EXPECT_EQ(Fight().iMaxReliveCount, c.maxRelives);
    EXPECT_EQ(Fight().iTotalReliveCnt, c.total);
    EXPECT_EQ(Ranked()->m_nGameingScore, c.gaming);
    EXPECT_EQ(store()->GetSelfPlayer()->m_n64Diamond, c.diamonds);
    // Diamonds change only when the relive is granted, so only then does the economic notice go
    // out.
    EXPECT_EQ(Heard(LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE).size(), c.code == 0 ? 1u : 0u);
    const std::vector<peers::HttpPeerRequest> requests = web.Requests();
    ASSERT_EQ(requests.size(), before + 1);
    EXPECT_EQ(requests.back().line, "POST " + path + " HTTP/1.1");
    // The body is compared as a whole, so the order of the fields is fixed too. The first argument
    // of reqRelive is sent as ReliveTimes.
    EXPECT_EQ(requests.back().body, std::string("ReliveTimes=2&paytoken=") + lobbytest::kPayToken +
                                        "&pf=" + lobbytest::kPf + "&pfkey=pfkey&Flag=1&IsFirstRelive=1");
  }
}

TEST_F(RankedPlayTest, TablePointsAreSummedAndAnnounced) {
  local.events.clear();
  auto sync = std::make_unique<GameSvr::TableMsg>();
  sync->iMsgType = CBehaviorCompetitive::kMsgSyncPoint;
  auto& points = sync->stBody.stSyncChallengePoint;
  points.iPoint = 120;
  // Types 30 and 31 are added to type 6, and a type may occur twice. Type 6 therefore gets 10 + 5
  // + 2 + 3 = 20 and type 7 gets 1.
  const int32_t types[] = {6, 30, 31, 7, 6};
  const int32_t values[] = {10, 5, 2, 1, 3};
  points.iPointUpCount = 5;
  for (int i = 0; i < 5; ++i) {
    points.aiPointUpType[i] = types[i];
    points.aiPointUp[i] = values[i];
  }
  // A leftover from before the sync. It must be gone afterwards: the message replaces the card
  // points and does not add to them.
  Ranked()->m_mapGameingCardPoint[9] = 4;
  TableMessage(*sync);
  EXPECT_EQ(Ranked()->m_nGameingScore, 120);
  EXPECT_EQ(Ranked()->m_mapGameingCardPoint, (std::map<int32_t, int32_t>{{6, 20}, {7, 1}}));
  EXPECT_EQ(Heard(LM_EV_LGE_RSP_SYNC_COMPETITIVE_POINT).size(), 1u);

  // What one point-up message must cause. The event is the one announcement expected, and holds
  // says whether the message channel is paused afterwards.
  struct Case {
    int32_t type, card, skill;
    int event;  // 0: none
    bool holds;
  };
  const Case kCases[] = {
      {7, 4, 0, LM_EV_LGE_NOTIFY_COMPETITIVE_POINT_UP, false},
      {7, 0, 0, 0, false},
      {3, 2, 9, LM_EV_LGE_NOTIFY_COMPETITIVE_POINT_UP_SKILL, false},
      {32, 2, 9, 0, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.type * 1000 + c.card * 10 + c.skill);
    local.events.clear();
    auto up = std::make_unique<GameSvr::TableMsg>();
    up->iMsgType = CBehaviorCompetitive::kMsgPointUp;
    up->stBody.stPointUp.iType = c.type;
    up->stBody.stPointUp.iCardPoint = c.card;
    up->stBody.stPointUp.iMultiNum = 2;
    up->stBody.stPointUp.iGameingScore = 150;
    up->stBody.stPointUp.iSkillPoint = c.skill;
    // The card points of a type add up across messages: type 7 stands at 1 after the sync and at 5
    // after the first case. The gaming score is different: the message brings the new total, so
    // 150 replaces 120.
    const int32_t before = Ranked()->getGameingCardPoint(c.type);
    TableMessage(*up);
    EXPECT_EQ(Ranked()->m_nGameingScore, 150);
    EXPECT_EQ(Ranked()->m_nPointChange, c.card);
    EXPECT_EQ(Ranked()->getGameingCardPoint(c.type), before + c.card);
    const std::vector<int> announced = {LM_EV_LGE_NOTIFY_COMPETITIVE_POINT_UP,
                                        LM_EV_LGE_NOTIFY_COMPETITIVE_POINT_UP_SKILL};
    // Both ids are looked at in each case, so an announcement under the wrong one is caught. Event
    // 0 matches neither, which stands for silence.
    for (int id : announced) {
      const std::vector<lobbytest::HeardEvent> heard = Heard(id);
      ASSERT_EQ(heard.size(), id == c.event ? 1u : 0u) << id;
      if (heard.empty()) continue;
      EXPECT_EQ(heard[0].param.nParam1, c.type);
      EXPECT_EQ(heard[0].param.nParam2, c.card);
      EXPECT_EQ(heard[0].param.nParam3, id == LM_EV_LGE_NOTIFY_COMPETITIVE_POINT_UP_SKILL ? c.skill : 0);
    }
    EXPECT_EQ(facade->getMsgChannel()->IsPauseGameMsg(), c.holds);
    if (c.holds) {
      // Type 32 announces nothing. It leaves its type and skill points in the data and pauses the
      // channel, so that they are not overtaken by later messages.
      EXPECT_EQ(Ranked()->m_nSkillPointType, 32);
      EXPECT_EQ(Ranked()->m_nSkillPoint, 9);
      // Held until the table UI resumes: a game start waits behind the hold.
      auto start = std::make_unique<GameSvr::TableMsg>();
      start->iMsgType = CBehaviorCompetitive::kMsgGameStart;
      // The start is queued, not dropped: it stays unheard while the channel is paused and is
      // delivered exactly once after the channel goes on.
      TableMessage(*start);
      EXPECT_TRUE(Heard(LM_EV_GAME_START_AFTER_BEHAVIOR_COMPETITIVE).empty());
      facade->getMsgChannel()->ContinueGameMsgFire("test");
      Frame();
      EXPECT_EQ(Heard(LM_EV_GAME_START_AFTER_BEHAVIOR_COMPETITIVE).size(), 1u);
    }
  }
}

TEST_F(RankedPlayTest, GameStartCountsFinishedGamesByItsFlag) {
  Fight().iFinishGameCount = 4;
  Ranked()->m_nGameingScore = 30;
  Ranked()->m_mapGameingCardPoint[6] = 3;
  // Flag 0 counts a finished game and flag 1 does not. From 4 the count goes to 5, stays at 5 and
  // ends at 6, while the start is announced all three times.
  for (int flag : {0, 1, 0}) {
    auto start = std::make_unique<GameSvr::TableMsg>();
    start->iMsgType = CBehaviorCompetitive::kMsgGameStart;
    start->stBody.stGameStart.iSceneID = kRankedScene;
    // The round id's bytes come before the flag read here.
    start->stBody.stGameStart.nRoundIDLen = 4;
    // The round id is packed with its length and shifts the flag behind it. With 4 bytes in place,
    // a reader that skipped them wrongly would get the flag wrong.
    std::memcpy(start->stBody.stGameStart.szRoundID, "R-17", 4);
    start->stBody.stGameStart.bFlag = static_cast<uint8_t>(flag);
    TableMessage(*start);
  }
  EXPECT_EQ(Fight().iFinishGameCount, 6);
  // The score of 30 and the card points set before the loop belong to the previous game and must
  // not be carried into the new one.
  EXPECT_EQ(Ranked()->m_nGameingScore, 0) << "the seats' skills and points start anew";
  EXPECT_TRUE(Ranked()->m_mapGameingCardPoint.empty());
  EXPECT_EQ(Heard(LM_EV_GAME_START_AFTER_BEHAVIOR_COMPETITIVE).size(), 3u);
}

TEST_F(RankedPlayTest, HeartsOfTheOwnSeatEndTheFightAtZero) {
  // The own seat at server chair 1, an opponent at chair 2.
  LMPlayerData* own = store()->GetPlayerDataByViewChair(0);
  own->m_cChair = 1;
  own->m_cViewChair = 0;
  LMPlayerData* right = store()->GetPlayerDataByViewChair(1);
  right->m_cChair = 2;
  right->m_cViewChair = 1;
  // The end request takes its scene from here, since this test makes no enrolment.
  store()->getInGameUserData()->setSceneID(kRankedScene);
  // The rows build on each other. The own hearts go 3, 3, 2, 1, 1, 0, so the 1 expected for the
  // empty chair is what the row before it left. Changing the order changes the expected values.
  struct Case {
    int16_t seat, hearts;
    int32_t heartAfter;
    size_t ends;
  };
  const Case kCases[] = {
      {2, 0, 3, 0},   // an opponent: nothing
      {1, 2, 2, 0},   // the own seat
      {-1, 1, 1, 0},  // the own player by a negative seat
      {0, 0, 1, 0},   // an empty chair
      {1, 0, 0, 1},   // no hearts left: the end of the fight
  };
  Fight().iCurHeart = 3;
  size_t notices = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.seat * 100 + c.hearts);
    HeartRecord(c.seat, c.hearts);
    EXPECT_EQ(Fight().iCurHeart, c.heartAfter);
    // The notice goes to the main UI for every record, also for an opponent or an empty chair. The
    // list is not cleared between rows, so the expected count rises by one each time.
    ASSERT_EQ(mainUi.Heard(LM_EV_LGE_NOTIFY_COMPETITIVE_HERAT_CHANGE).size(), ++notices);
    EXPECT_EQ(mainUi.Heard(LM_EV_LGE_NOTIFY_COMPETITIVE_HERAT_CHANGE).back().type, 9);
    // Zero hearts at another chair must not end the fight, so these rows let some frames pass and
    // check that no end request went out.
    if (c.ends == 0) {
      Frames(3);
      EXPECT_EQ(directory.CountOf(16204), 0u);
    }
  }
  ASSERT_TRUE(RunUntil([&] { return directory.CountOf(16204) == 1; }));
  const auto end = Decode<FightSvr::CReqEndFight>(Sent(16204).at(0));
  ASSERT_NE(end, nullptr);
  // Running out of hearts sends a forced end with reason 0, without any call from the test.
  EXPECT_EQ(end->chForceEnd, 1);
  EXPECT_EQ(end->iEndReason, 0);
  EXPECT_EQ(end->iSceneID, kRankedScene);
}

}  // namespace
