// A whole challenge game through the table-logic kit, once per challenge manager: entering the
// room (seat reset, session asked for, match time and type), the introduction, the sign-up and
// the match information, a hand with the bidding and doubling units the manager builds for the
// table, then the result, the ranking, the final round and the status that ends the match.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Sub/ChallengeData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "ClassicGameSteps.h"
#include "Data/Sub/RoundData.h"
#include "GameLogic/Control/GameLogicComponent.h"
#include "GameLogic/Logic/BehaviorResult.h"
#include "GameLogic/NOVA/NovaMatchRecords.h"
#include "GiveTestSupport.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "peers/TableMessages.h"
#include "platform/ComponentManager.h"
#include "sdk/LMRunLoop.h"
#include "support/Bytes.h"
#include "framework/Base/LMComponentIds.h"

namespace {

using givetest::Calls;
using lmtest::PutText;
using Ids = std::vector<int>;

// The match requests of the table: the seats of the match, its session, the room ranking.
constexpr int kSeats = 15835;
constexpr int kChallengeGameSession = 15836;
constexpr int kRanking = 15838;

// One challenge manager and the table it is built for.
struct ChallengeTable {
  const char* name;
  int mode;
  int32_t orderType;  // not 0: score bidding
  bool canMultiUp;
  bool scoreBidding;  // the bidding unit built
  bool doubling;      // the doubling unit built
  int32_t matchType;  // time and match type once the room is entered: 2 in the match scenes
};

const ChallengeTable kChallengeTables[] = {
    {"classic", 2, 0, true, false, true, 2},
    {"score bidding", 6, 1, true, true, true, -1},
    {"score bidding without doubling", 29, 2, false, true, false, 2},
    {"plain bidding without doubling", 30, 0, false, false, false, -1},
    {"wild", 3, 1, false, false, true, 2},
    {"wild ex", 22, 1, false, false, true, 2},
};

template <class T>
std::string Bytes(const T& record) {
  return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

class ChallengeGameTest : public givetest::TableFixture, public ::testing::WithParamInterface<ChallengeTable> {
protected:
  ChallengeGameTest() {
    LMDataManager* s = store();
    // The scenes of the challenge modes the kit's seats do not list.
    for (int mode : {3, 6, 29, 30}) {
      LMOneSceneData scene;
      scene.unSceneID = static_cast<uint32_t>(tablekit::ThreeSeats::SceneOf(mode));
      scene.nPlayMode = mode;
      s->getOuterGameData()->m_vecSceneData.push_back(scene);
    }
    s->getChallengeData()->Reset(true);
    s->getChallengeData()->m_bInWinList = false;
    s->m_bNewRound = false;
    s->GetSelfPlayer()->m_n64Bean = 5000;
    inGame()->m_TriggerPresentBeans = 1000;
    inGame()->setMultiType(0);
    round()->setIsPlaying(false);
    ui.enableResponder();
    ui.recordLocal({100382});
  }
  ~ChallengeGameTest() override {
    lm_common::ComponentManager::GetInstance()->ReleaseAllComponents();
    round()->setIsPlaying(false);
    LMChallengeData* data = store()->getChallengeData();
    data->Reset(true);
    data->m_bInWinList = false;
    data->m_bIsEntering = false;
    data->m_iStartPoint = 0;
    store()->m_bNewRound = false;
    inGame()->setOrderType(0);
    inGame()->setCanMultiUp(true);
    NOVA::LMRunLoop::DestroyInstance();
  }

  // The table's manager, chosen by the scene, with the units that find each other by name.
  void enterTable(const ChallengeTable& t) {
    seats.enterMode(t.mode);
    inGame()->setOrderType(t.orderType);
    inGame()->setCanMultiUp(t.canMultiUp);
    logic = dynamic_cast<NLogic::CGameLogicComponent*>(
        lm_common::ComponentManager::GetInstance()->GenComponent("NLogic::CGameLogicComponent"));
    ASSERT_NE(logic, nullptr);
    logic->setId(LM_ID_GAME_LOGIC);
    logic->createOuterUnitManager();
    logic->initInner();
  }
  static void seatEveryone() { classicgame::SeatPlayers({0, 1, 2}); }
  static GameSvr::TableMsg msgOf(int32_t type) { return peers::tablemsg::MsgOf(type); }
  void inject(const GameSvr::TableMsg& msg) { ASSERT_TRUE(kit.injectTableMsg(msg)); }
  static void press(int id, LMFramework::LMEventParam* param = nullptr) {
    CEventManager::GetInstancePtr()->DispatchEvent(id, param);
  }

  // The ids of the match requests (plug-in messages of the game server) sent since the last
  // look.
  std::vector<int> requestsSinceLast() {
    std::vector<int> ids;
    const auto& sent = kit.sdk().matchRequests;
    for (size_t i = m_seenRequests; i < sent.size(); ++i) ids.push_back(sent[i].id);
    m_seenRequests = sent.size();
    return ids;
  }
  std::vector<int32_t> commandsSinceLast() {
    std::vector<int32_t> out;
    for (size_t i = m_seenCommands; i < kit.sdk().commands.size(); ++i) out.push_back(kit.sdk().commands[i].type);
    m_seenCommands = kit.sdk().commands.size();
    return out;
  }
  Calls heardSinceLast() { return ui.heardSinceLast(); }
  static bool has(const Calls& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }
  int32_t lastOrder() { return kit.sdk().commandsOfType(6).back().cmd->stBody.stOrder.bOrder; }

  static NovaMatch::PlayerResultRecord ranking(int32_t ownPoint, int32_t ownScore) {
    NovaMatch::PlayerResultRecord r;
    r.astEntry[0].dwUin = 20555;  // someone at another table
    r.astEntry[0].iRank = 1;
    r.astEntry[1].dwUin = 20101;  // the local player, id 101
    r.astEntry[1].iRank = ownPoint;
    r.astEntry[1].iMatchScore = ownScore;
    r.iPlayerNum = 2;
    return r;
  }
  static NovaMatch::MatchInfoRecord statuses(int32_t player, int32_t session) {
    NovaMatch::MatchInfoRecord r;
    r.nPlayerStatus = player;
    r.nSessionStatus = session;
    return r;
  }

  tablekit::KitUI ui;
  NLogic::CGameLogicComponent* logic = nullptr;
  size_t m_seenRequests = 0;
  size_t m_seenCommands = 0;
};

TEST_P(ChallengeGameTest, EnrolPlayAHandAndEndTheMatch) {
  const ChallengeTable& t = GetParam();
  enterTable(t);
  ASSERT_NE(logic, nullptr);
  LMChallengeData* data = store()->getChallengeData();
  EXPECT_EQ(inGame()->m_eLifeStyle, 3);

  // Entering the room: the local player has left his seat, so every seat is cleared, the seats
  // are asked for again, and the match clock and type are the challenge's.
  store()->GetSelfPlayer()->m_nPlayerState = 0;
  LMFramework::LMEventParamBase entered;
  entered.nResult = 0;
  press(100417, &entered);
  for (int8_t v = 0; v < 3; ++v) EXPECT_EQ(store()->GetPlayerDataByViewChair(v)->m_cChair, -1) << int{v};
  EXPECT_EQ(requestsSinceLast(), Ids{kSeats});
  EXPECT_EQ(inGame()->m_nTimeType, t.matchType);
  EXPECT_EQ(inGame()->m_nMatchType, t.matchType);
  seatEveryone();

  // The introduction with the player in the match: the session refresh starts.
  NovaMatch::MatchPlayerRecord intro;
  intro.iPlayerStatus = 3;
  PutText(intro.szText1, "cup;first line;second line");
  intro.iStartPoint = 1500;
  intro.iQueryMatchSessionInterval = 2000;
  kit.injectOtherMsg(40160, Bytes(intro));
  EXPECT_EQ(data->m_strMatchName, "cup");
  EXPECT_EQ(data->m_matchIntro.stIntro.nIntroLineNum, 2);
  EXPECT_EQ(data->m_matchInfo.nPlayerStatus, 3);
  EXPECT_EQ(data->m_iStartPoint, 1500);
  EXPECT_TRUE(has(heardSinceLast(), "window 2/100377"));
  EXPECT_EQ(requestsSinceLast(), (Ids{kChallengeGameSession, kRanking}));  // the session at once
  seats.clock.advance(2000);
  NOVA::LMRunLoop::GetInstance()->RunTimers();
  EXPECT_EQ(requestsSinceLast(), Ids{kChallengeGameSession});  // again

  NovaMatch::SignUpRecord signUp;
  signUp.iCurPlayerNum = 12;
  kit.injectOtherMsg(40161, Bytes(signUp));
  EXPECT_TRUE(has(heardSinceLast(), "window 2/100379"));
  EXPECT_TRUE(store()->m_bNewRound);

  NovaMatch::MatchInfoRecord info = statuses(3, 3);
  info.nRoundIdx = 2;
  info.iPlayerNum = 90;
  kit.injectOtherMsg(40164, Bytes(info));
  EXPECT_EQ(data->m_matchInfo.nStatus, 3);
  EXPECT_EQ(data->m_matchInfo.iRoundIdx, 2);
  EXPECT_EQ(data->m_matchInfo.iEntrantNum, 90);
  EXPECT_TRUE(has(heardSinceLast(), "local 100382"));

  // The hand: base information, game start, 17 cards dealt.
  GameSvr::TableMsg base = msgOf(13);
  base.stBody.stBaseInfo.iSvrRoomType = 1;
  base.stBody.stBaseInfo.iGiveCardLimit = 20;
  inject(base);
  inject(msgOf(101));
  EXPECT_TRUE(round()->getIsPlaying());
  GameSvr::TableMsg deal = msgOf(1);
  deal.stBody.stDeal.nCardNum = 17;
  for (uint8_t i = 0; i < 17; ++i) deal.stBody.stDeal.acCards[i] = static_cast<uint8_t>(i + 1);
  inject(deal);
  EXPECT_EQ(round()->m_nCurSOSection, 3);
  EXPECT_EQ(cards()->GetHandCards(0)->GetCount(), 17);
  commandsSinceLast();

  // The bidding turn: score codes 3 to 6 (and 3 for trusteeship) with score bidding, a plain
  // call otherwise.
  GameSvr::TableMsg order = msgOf(6);
  order.stBody.stOrder.chCurChair = -1;
  order.stBody.stOrder.chNextChar = 0;
  order.stBody.stOrder.chFirstChair = 0;
  inject(order);
  EXPECT_EQ(round()->m_nCurSOSection, 4);
  if (t.scoreBidding) {
    struct Press {
      int id;
      std::vector<int32_t> sent;
      int32_t code;
    };
    // Trusteeship asks for it (8) and refuses the bid for the player.
    const Press kPresses[] = {
        {100492, {6}, 3}, {100493, {6}, 4}, {100494, {6}, 5}, {100495, {6}, 6}, {100249, {8, 6}, 3}};
    for (const Press& p : kPresses) {
      press(p.id);
      EXPECT_EQ(commandsSinceLast(), p.sent) << p.id;
      EXPECT_EQ(lastOrder(), p.code) << p.id;
    }
    // The server ends the trusteeship, so the doubling below is the player's own.
    GameSvr::TableMsg trust = msgOf(8);
    trust.stBody.stTrust.bTrustChair = 0;
    trust.stBody.stTrust.iTrustFlags = 0;
    inject(trust);
    EXPECT_EQ(store()->GetSelfPlayer()->m_cTrust, 0);
  } else {
    press(100251);
    EXPECT_EQ(commandsSinceLast(), std::vector<int32_t>{6});
    EXPECT_EQ(lastOrder(), 1);
    press(100493);
    EXPECT_EQ(commandsSinceLast(), std::vector<int32_t>{});
  }

  GameSvr::TableMsg lord = msgOf(27);
  lord.stBody.stOrderResult.bLordChair = 0;
  inject(lord);
  EXPECT_EQ(round()->m_cLordViewChair, 0);

  // The doubling step only where the table has it.
  inject(classichand::OfferDoubling());
  press(100256);
  EXPECT_EQ(commandsSinceLast(), t.doubling ? std::vector<int32_t>{11} : std::vector<int32_t>{});

  // The result, then the room ranking: the gain is the new point less the last one, once.
  GameSvr::TableMsg result = msgOf(5);
  const int64_t scores[3] = {400, -200, -200};
  for (int c = 0; c < 3; ++c) {
    result.stBody.stResult.allOffsetScore[c] = scores[c];
    result.stBody.stResult.allMulti[c] = 2;
  }
  inject(result);
  EXPECT_EQ(round()->m_nCurSOSection, 8);
  data->m_matchIntro.aiResultValue[0] = 300;
  kit.injectOtherMsg(40165, Bytes(ranking(360, 800)));
  EXPECT_EQ(data->m_matchIntro.aiResultValue[0], 360);
  EXPECT_EQ(data->m_matchIntro.aiResultValue[3], 60);
  EXPECT_EQ(data->m_matchIntro.aaiSeatEntry[0][1], 800);
  kit.injectOtherMsg(40165, Bytes(ranking(500, 900)));
  EXPECT_EQ(data->m_matchIntro.aiResultValue[0], 360);
  EXPECT_EQ(data->m_matchIntro.aiResultValue[3], 60);
  EXPECT_TRUE(has(heardSinceLast(), "window 2/100383"));

  // The final round: the stored score before, the finalists' score now.
  NovaMatch::PlayerResultRecord finalists = ranking(1, 950);
  kit.injectOtherMsg(40166, Bytes(finalists));
  EXPECT_EQ(data->m_iPreMatchScore, 900);
  EXPECT_EQ(data->m_iFinalScore, 950);

  // Status 7 ends the match: the UI hears it and the refresh stops.
  requestsSinceLast();
  kit.injectOtherMsg(40164, Bytes(statuses(3, 7)));
  EXPECT_TRUE(has(heardSinceLast(), "window 10/100386"));
  seats.clock.advance(10000);
  NOVA::LMRunLoop::GetInstance()->RunTimers();
  EXPECT_EQ(requestsSinceLast(), Ids{});
}

INSTANTIATE_TEST_SUITE_P(Managers, ChallengeGameTest, ::testing::ValuesIn(kChallengeTables),
                         [](const ::testing::TestParamInfo<ChallengeTable>& info) {
                           std::string name = info.param.name;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

}  // namespace
