// The challenge table's match units: the match refresh and the match, ranking, final-round and
// personal-record replies, and enrolment. Both units run over the real game service and match
// plug-in (requests read back by their message ids), with a stand-in manager that hands
// sibling events from one unit to the other and notes what goes to the table UI.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Data/Sub/ChallengeData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/PlayerData.h"
#include "GameLogic/Logic/BehaviorChallenge.h"
#include "GameLogic/Logic/BehaviorEnroll.h"
#include "GameLogic/NOVA/LMNOVAOtherMsgParam.h"
#include "GameLogic/NOVA/MatchFixture.h"
#include "GameLogic/NOVA/NovaMatchRecords.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/LocalEventHandler.h"
#include "framework/Event/LocalEventSender.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/GameLogic/LogicSvc_ChallengeHistoryInfo/ChallengeHistoryInfoMsgPara.h"
#include "sdk/LMRunLoop.h"
#include "support/LogCapture.h"
#include "support/Bytes.h"
#include "support/TableKit.h"

namespace {

using lmtest::PutText;
using NLogic::CBehaviorChallenge;
using NLogic::CBehaviorEnroll;
using Calls = std::vector<std::string>;

// These ids are compared with the header ids that Sent() collects. Replies come in under other
// numbers, such as 40160 to 40166, so a request and its answer can't be matched by id here.
constexpr int kSession = 15836;
constexpr int kHistory = 16015;
constexpr int kSynPlayer = 15835;
constexpr int kEnroll = 15830;
constexpr int kCancel = 15831;
constexpr int kRanks = 15838;

// The manager's part: a sibling event goes to the challenge unit as type 10000; window events
// to the UI are noted "ui <type>/<id>/<result>" (result "-" without a parameter).
class StandInManager : public LMFramework::ILocalEventSender {
public:
  // The note is taken before the event is forwarded, so in the call list a sibling line stands
  // ahead of anything the challenge unit reports while it handles that event. The forwarding is a
  // direct call: requests and timers it causes exist by the time this returns.
  void sendLocalEvent(int id, LMFramework::LMEventParam* param) override {
    calls.push_back("sibling " + std::to_string(id));
    if (challenge != nullptr) challenge->onEvent(10000, id, param);
  }
  void sendGlobalEvent(int type, int id, LMFramework::LMEventParam* param, const std::string& target) override {
    std::string result = "-";
    // The cast gives null both for a missing parameter and for one that isn't derived from
    // LMEventParamBase, so both read "-".
    if (auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(param)) result = std::to_string(base->nResult);
    calls.push_back(target + " " + std::to_string(type) + "/" + std::to_string(id) + "/" + result);
  }
  // A plain pointer that doesn't own the unit. A test that destroys the challenge unit while the
  // enrolment unit lives must set this to null, or the next sibling event would go to a dead
  // object.
  CBehaviorChallenge* challenge = nullptr;
  Calls calls;
};

// Notes the local bus's match-information event.
class LocalTap : public LMFramework::CLocalEventHandler {
public:
  LocalTap() { subscribeEvent(CBehaviorChallenge::kEvMatchInfo, this, &LocalTap::on); }
  // The subscription holds a pointer to this object, and taps are locals of single tests, so it
  // has to end with the tap.
  ~LocalTap() override { unRegisterAllEvents(); }
  void on(int id, LMFramework::LMEventParam* param) {
    auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(param);
    calls.push_back("local " + std::to_string(id) + "/" + (base ? std::to_string(base->nResult) : "-"));
  }
  Calls calls;
};

// Wraps a record the way a reply arrives: id, result, byte length and the raw bytes. The bytes are
// copied with memcpy, so T must be a plain record no larger than m_szData. The caller owns the
// event; most calls here pass a temporary that lives until the end of the statement, which covers
// the synchronous handling.
template <class T>
std::unique_ptr<LMNOVAOtherMsgParam> Event(int id, int result, const T& record) {
  auto event = std::make_unique<LMNOVAOtherMsgParam>();
  event->m_nCmd = id;
  event->m_nResult = result;
  event->m_nDataLen = static_cast<int32_t>(sizeof record);
  std::memcpy(event->m_szData, &record, sizeof record);
  return event;
}

class ChallengeTableTest : public ::testing::Test {
public:  // the case tables below reach the fixture through a reference
  ChallengeTableTest() {
    challenge = std::make_unique<CBehaviorChallenge>();
    enroll = std::make_unique<CBehaviorEnroll>();
    manager.challenge = challenge.get();
    challenge->setLocalEventSender(&manager);
    enroll->setLocalEventSender(&manager);
    Store().getChallengeData()->Reset(true);
    Store().m_bNewRound = false;
    challenge->init();
    challenge->onEnter();
    observer = challenge.get();
    enroll->onEnter();
    // Drops whatever was sent while the units were set up, so that the first Sent() of a test
    // shows only requests the test caused.
    match.sdk.sent_.clear();
  }
  ~ChallengeTableTest() override {
    // The enrolment unit goes first because its sibling events reach the challenge unit through
    // the manager's plain pointer, which is still set here.
    enroll.reset();
    challenge.reset();
    Store().getChallengeData()->Reset(true);
    Store().getChallengeData()->m_bInWinList = false;
    Store().getChallengeData()->m_bIsEntering = false;
    Store().getChallengeData()->m_iStartPoint = 0;
    Store().m_bNewRound = false;
    // The run loop goes after both units, since its timer entries point at their observers.
    NOVA::LMRunLoop::DestroyInstance();
  }
  static LMDataManager& Store() { return *LMDataManager::GetInstancePtr(); }
  static LMChallengeData& Data() { return *Store().getChallengeData(); }

  // The match plug-in requests sent so far, by message id; then forgotten.
  std::vector<int> Sent() {
    std::vector<int> ids;
    for (const auto& sent : match.sdk.sent_) ids.push_back(sent.head.shMsgID);
    match.sdk.sent_.clear();
    return ids;
  }
  Calls Ui() {
    Calls calls = std::move(manager.calls);
    // A moved-from vector is valid but its content is unspecified, so it is cleared explicitly
    // before the next notes are added.
    manager.calls.clear();
    return calls;
  }
  // Moves the clock first and then runs the timers once, so a timer falling due exactly at the new
  // time fires. Advancing by a long stretch is still one pass over the timers, not one for each
  // interval inside it.
  void Advance(uint64_t ms) {
    seats.clock.advance(ms);
    NOVA::LMRunLoop::GetInstance()->RunTimers();
  }
  // The live timers of the challenge unit last started (other parts keep timers of their own).
  size_t Timers() const {
    NOVA::LMRunLoop* loop = NOVA::LMRunLoop::PeekInstance();
    if (loop == nullptr) return 0;
    size_t n = 0;
    // The whole condition is evaluated before the ternary, so an entry counts 1 only if it is
    // active and belongs to the observer. The observer is only compared, not dereferenced, which
    // lets the count be taken after the unit has been destroyed.
    for (const auto& entry : loop->Timers()) n += entry.second.bActive && entry.second.pObserver == observer ? 1 : 0;
    return n;
  }
  // Hands the record straight to the challenge unit and returns its answer. False means the event
  // ends here, true that it is left for other units; match information is expected to give false.
  bool Info(const NovaMatch::MatchInfoRecord& record, int result = 0) {
    return challenge->onEvent(2, CBehaviorChallenge::kMatchInfo,
                              Event(CBehaviorChallenge::kMatchInfo, result, record).get());
  }
  // A match information carrying only the two statuses.
  void Statuses(int32_t player, int32_t session) {
    NovaMatch::MatchInfoRecord r;
    r.nPlayerStatus = player;
    r.nSessionStatus = session;
    Info(r);
  }
  // The interval must be in the store before the start event, because the event carries no
  // parameter and the unit takes the interval from there. The observer is taken again because the
  // unit may have been rebuilt since the constructor ran.
  void Start(int intervalMs = 2000) {
    observer = challenge.get();
    Data().m_iQueryMatchSessionInterval = intervalMs;
    EXPECT_FALSE(challenge->onEvent(10000, CBehaviorChallenge::kEvStartTimer, nullptr));
  }
  // Goes over the local event bus, which is how the enrolment unit gets its requests and replies
  // in these tests; the challenge unit is mostly called through onEvent instead. It is static so
  // that lambdas without captures can use it.
  static void Local(int id, LMFramework::LMEventParam* param = nullptr) {
    CEventManager::GetInstancePtr()->DispatchEvent(id, param);
  }

  matchtest::MatchFixture match;
  tablekit::ThreeSeats seats;
  StandInManager manager;
  std::unique_ptr<CBehaviorChallenge> challenge;
  std::unique_ptr<CBehaviorEnroll> enroll;
  const NOVA::IRunLoopObserver* observer = nullptr;
};

// ---- Match refresh ---------------------------------------------------------------------------

TEST_F(ChallengeTableTest, StartAsksAtOnceThenEveryIntervalAndASecondStartKeepsOneTimer) {
  Start(2000);
  EXPECT_EQ(Sent(), std::vector<int>({kSession}));
  EXPECT_EQ(Timers(), 1u);
  Advance(1999);
  EXPECT_TRUE(Sent().empty());
  Advance(1);
  EXPECT_EQ(Sent(), std::vector<int>({kSession}));
  Advance(2000);
  EXPECT_EQ(Sent(), std::vector<int>({kSession}));

  Start(3000);
  EXPECT_EQ(Sent(), std::vector<int>({kSession}));
  EXPECT_EQ(Timers(), 1u);
  Advance(2000);
  EXPECT_TRUE(Sent().empty());
  Advance(1000);
  EXPECT_EQ(Sent(), std::vector<int>({kSession}));
}

// Each case starts the refresh afresh, confirms that one timer exists, stops it by one path and
// then checks the timer list, the stored timer id and the silence afterwards. The three together
// catch a timer that is forgotten by the unit but still runs.
TEST_F(ChallengeTableTest, EveryStopPathRemovesTheTimer) {
  struct Case {
    const char* name;
    void (*stop)(ChallengeTableTest&);
  };
  const Case cases[] = {
      {"stop event",
       [](ChallengeTableTest& t) { t.challenge->onEvent(10000, CBehaviorChallenge::kEvStopTimer, nullptr); }},
      {"leave request", [](ChallengeTableTest&) { Local(CBehaviorChallenge::kEvLeaveRoomReq); }},
      {"player status 0", [](ChallengeTableTest& t) { t.Statuses(0, 3); }},
      {"status 5", [](ChallengeTableTest& t) { t.Statuses(3, 5); }},
      {"status 7", [](ChallengeTableTest& t) { t.Statuses(3, 7); }},
      {"exit", [](ChallengeTableTest& t) { t.challenge->onExit(); }},
      {"destruction",
       [](ChallengeTableTest& t) {
         t.challenge.reset();
         // The enrolment unit is still alive and could send a sibling event, so the manager has to
         // forget the destroyed unit.
         t.manager.challenge = nullptr;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rebuilds the unit for a case that follows a destruction. The destruction case is the last
    // one now, so this matters once cases are added after it or reordered.
    if (!challenge) {
      challenge = std::make_unique<CBehaviorChallenge>();
      challenge->setLocalEventSender(&manager);
      manager.challenge = challenge.get();
    }
    // The exit case leaves the unit outside, so it must be entered again before the next start.
    // The check keeps a unit that is still inside from being entered twice.
    if (!challenge->isEntered()) challenge->onEnter();
    Start(1000);
    ASSERT_EQ(Timers(), 1u);
    // Discards the request that a start makes at once; otherwise the check for silence below would
    // see it.
    Sent();
    c.stop(*this);
    EXPECT_EQ(Timers(), 0u);
    if (challenge) {
      // An id of 0 stands for having no timer.
      EXPECT_EQ(challenge->getRefreshTimerId(), 0u);
    }
    // Five times the interval of 1000 ms, so a surviving timer would be due in this pass.
    Advance(5000);
    EXPECT_TRUE(Sent().empty());
  }
}

// An interval of 0 must not become a timer that is due on every pass: the unit asks once and
// registers nothing.
TEST_F(ChallengeTableTest, NoIntervalAsksOnceAndKeepsNoTimer) {
  Start(0);
  EXPECT_EQ(Sent(), std::vector<int>({kSession}));
  EXPECT_EQ(Timers(), 0u);
}

// ---- Match information ---------------------------------------------------------------------

TEST_F(ChallengeTableTest, MatchInformationIsStoredAndReported) {
  LocalTap tap;
  NovaMatch::MatchInfoRecord r;
  r.nPlayerStatus = 3;
  r.nSessionStatus = 2;
  r.nRoundIdx = 4;
  r.iMatchBeginTime = 500;
  r.iCurRoundBeginTime = 600;
  r.nTableInPlayNum = 9;
  r.iPlayerNum = 120;
  const std::string desc = "x,10,a,b;y,20,c,d";
  // The length travels beside the text and has to match it, because the reader goes by the length
  // and not by a terminator.
  r.iDescLen = static_cast<int32_t>(desc.size());
  PutText(r.szDesc, desc);
  r.nRoundNameLen = 5;
  PutText(r.szRoundName, "final");
  r.stRoundInfoExt.nRoundCenterStringLen = 3;
  PutText(r.stRoundInfoExt.szRoundCenterString, "mid");
  EXPECT_FALSE(Info(r));

  EXPECT_EQ(Data().m_matchInfo.nPlayerStatus, 3);
  EXPECT_EQ(Data().m_matchInfo.nStatus, 2);
  EXPECT_EQ(Data().m_matchInfo.iRoundIdx, 4);
  EXPECT_EQ(Data().m_matchInfo.iMatchBeginTime, 500);
  EXPECT_EQ(Data().m_matchInfo.tableInPlayingNum, 9);
  EXPECT_EQ(Data().m_matchInfo.iEntrantNum, 120);
  EXPECT_EQ(std::string(Data().m_matchInfo.szRoundTypeName), "final");
  EXPECT_EQ(Data().m_matchInfo.stRoundInfoExt.nRoundCenterStringLen, 3);
  EXPECT_EQ(Data().m_nItemCount, 2);
  EXPECT_EQ(Data().m_arrRewardItemID[0], 10);
  EXPECT_EQ(Data().m_arrRewardItemID[1], 20);
  EXPECT_EQ(Data().m_arrRewardItemNum[1], "c");
  EXPECT_EQ(Data().m_arrRewardItemDesc[1], "d");
  EXPECT_EQ(tap.calls, Calls({"local 100382/0"}));
  EXPECT_TRUE(Ui().empty());

  // Zero or missing values keep what is stored; a missing centre text reads empty.
  NovaMatch::MatchInfoRecord later;
  later.nPlayerStatus = 3;
  later.nSessionStatus = 3;
  EXPECT_FALSE(Info(later));
  EXPECT_EQ(Data().m_matchInfo.iMatchBeginTime, 500);
  EXPECT_EQ(Data().m_matchInfo.iCurRoundBeginTime, 600);
  EXPECT_EQ(Data().m_matchInfo.tableInPlayingNum, 9);
  EXPECT_EQ(Data().m_matchInfo.iEntrantNum, 120);
  EXPECT_EQ(std::string(Data().m_matchInfo.szRoundTypeName), "final");
  // Unlike the round name and the times, the centre text is overwritten by an empty one, so an old
  // text disappears as soon as an update comes without it.
  EXPECT_EQ(Data().m_matchInfo.stRoundInfoExt.nRoundCenterStringLen, 0);
  EXPECT_EQ(Data().m_matchInfo.nStatus, 3);
  EXPECT_EQ(Data().m_nItemCount, 2);
}

// The record is chosen so that reading it would show: player status 0 and session status 7 each
// stop the refresh when the result is 0. The timer still being there proves that the result is
// checked before any field is used.
TEST_F(ChallengeTableTest, AFailedMatchInformationChangesNothingAndRaisesNothing) {
  LocalTap tap;
  Start(1000);
  NovaMatch::MatchInfoRecord r;
  r.nPlayerStatus = 0;
  r.nSessionStatus = 7;
  r.iMatchBeginTime = 77;
  EXPECT_FALSE(Info(r, 11815));
  EXPECT_EQ(Data().m_matchInfo.iMatchBeginTime, 0);
  EXPECT_FALSE(Data().m_bInWinList);
  EXPECT_EQ(Timers(), 1u);
  EXPECT_TRUE(tap.calls.empty());
  EXPECT_TRUE(Ui().empty());
}

// Session status 6 sets the winners' list flag. When 5 follows, the stored status stays 6 and the
// UI gets event 100386 without a parameter. The local report goes out both times, so its listeners
// must not take it as a sign that the status changed.
TEST_F(ChallengeTableTest, EliminationAfterTheWinnersListKeepsTheListStatusAndEndsTheMatch) {
  LocalTap tap;
  NovaMatch::MatchInfoRecord r;
  r.nPlayerStatus = 3;
  r.nSessionStatus = 6;
  Info(r);
  EXPECT_TRUE(Data().m_bInWinList);
  EXPECT_TRUE(Ui().empty());
  r.nSessionStatus = 5;
  Info(r);
  EXPECT_EQ(Data().m_matchInfo.nStatus, 6);
  EXPECT_EQ(Ui(), Calls({"lm_mainUI 10/100386/-"}));
  EXPECT_EQ(tap.calls, Calls({"local 100382/0", "local 100382/0"}));
}

// The text has six items, two more than the store keeps. Items a to d are stored, and the message
// appears once, not once for each surplus item.
TEST_F(ChallengeTableTest, AFifthRewardItemIsLoggedAndFourAreKept) {
  lmtest::LogCapture log;
  NovaMatch::MatchInfoRecord r;
  r.nPlayerStatus = 3;
  const std::string desc = "a,1,n1,t1;b,2,n2,t2;c,3,n3,t3;d,4,n4,t4;e,5,n5,t5;f,6,n6,t6";
  r.iDescLen = static_cast<int32_t>(desc.size());
  PutText(r.szDesc, desc);
  Info(r);
  EXPECT_EQ(Data().m_nItemCount, 4);
  EXPECT_EQ(Data().m_arrRewardItemID[3], 4);
  EXPECT_EQ(log.count("item count more than 4!"), 1u);
}

// ---- Ranking, final round, personal record -------------------------------------------------

NovaMatch::PlayerResultRecord Ranking(std::initializer_list<std::pair<int32_t, int32_t>> idAndScore) {
  NovaMatch::PlayerResultRecord r;
  int i = 0;
  for (const auto& entry : idAndScore) {
    r.astEntry[i].iRank = 100 + i;
    r.astEntry[i].dwUin = static_cast<uint32_t>(entry.first);
    r.astEntry[i].iMatchScore = entry.second;
    r.astEntry[i].iSmallScore = 9;
    ++i;
  }
  r.iPlayerNum = i;
  return r;
}

// Entries are matched to seats by identifier, not by their order in the reply. Seat 0 has 20101,
// which is the third entry, so its rank is 100 + 2 = 102 and its score 800. 20555 belongs to no
// seat and is skipped, and seat 2 has no entry and stays 0.
TEST_F(ChallengeTableTest, RankingFillsTheSeatsItFindsAndIsLeftForLaterUnits) {
  // Seats have player ids 101..103: identifiers 20101..20103.
  const auto ranking = Ranking({{20555, 1}, {20102, 700}, {20101, 800}});
  EXPECT_TRUE(challenge->onEvent(2, CBehaviorChallenge::kRoomRanking, Event(40165, 0, ranking).get()));
  EXPECT_EQ(Data().m_matchIntro.aaiSeatEntry[0][1], 800);
  EXPECT_EQ(Data().m_matchIntro.aaiSeatEntry[0][0], 102);
  EXPECT_EQ(Data().m_matchIntro.aaiSeatEntry[0][2], 20101);
  // The small score sits at index 20 of the seat's row, apart from rank, score and identifier at
  // 0, 1 and 2.
  EXPECT_EQ(Data().m_matchIntro.aaiSeatEntry[0][20], 9);
  EXPECT_EQ(Data().m_matchIntro.aaiSeatEntry[1][1], 700);
  EXPECT_EQ(Data().m_matchIntro.aaiSeatEntry[2][1], 0);
  EXPECT_EQ(Ui(), Calls({"lm_mainUI 2/100383/0"}));

  // Without the local entry the stored entries stay; the UI still hears, with the result.
  const auto other = Ranking({{20555, 5}});
  EXPECT_TRUE(challenge->onEvent(2, CBehaviorChallenge::kRoomRanking, Event(40165, 3, other).get()));
  EXPECT_EQ(Data().m_matchIntro.aaiSeatEntry[0][1], 800);
  EXPECT_EQ(Ui(), Calls({"lm_mainUI 2/100383/3"}));

  // The final round: the stored score before, the finalists' score now.
  const auto finalists = Ranking({{20101, 950}});
  EXPECT_FALSE(challenge->onEvent(2, CBehaviorChallenge::kFinalBegin, Event(40166, 0, finalists).get()));
  // The earlier score is the local seat's 800 from the ranking reply above, so this part depends
  // on the ranking having been handled first.
  EXPECT_EQ(Data().m_iPreMatchScore, 800);
  EXPECT_EQ(Data().m_iFinalScore, 950);
  EXPECT_TRUE(Ui().empty());
  const auto without = Ranking({{20102, 1}});
  challenge->onEvent(2, CBehaviorChallenge::kFinalBegin, Event(40166, 0, without).get());
  // The reply has only seat 1's entry with score 1. It must not be taken for the local player's,
  // so 950 stays.
  EXPECT_EQ(Data().m_iFinalScore, 950);
}

// The values are multiples of 11 by position, so each stored number names its source: 77 is
// position 6, 33 is position 2, and so on. The uin picks the row, and 10003 belongs to seat 2.
TEST_F(ChallengeTableTest, PersonalRecordGoesToTheSeatOfItsUinOrPassesTheResultOn) {
  LogicSvc_ChallengeHistoryInfo::CRspChallengeHistoryInfo answer;
  answer.nResult = 0;
  answer.dwUin = 10003;
  answer.nInfoCount = 8;
  for (int i = 0; i < 20; ++i) answer.Info[i] = 11 * (i + 1);
  challenge->onMatchPersonalRecordRsp(0, &answer);
  // The record keeps the values at positions 6, 2, 4, 7 and 3 of the answer, then the uin.
  const int32_t* entry = Data().m_matchIntro.aaiPersonalRecord[2];
  EXPECT_EQ(std::vector<int32_t>(entry, entry + 6), std::vector<int32_t>({77, 33, 55, 88, 44, 10003}));
  // Positions beyond the answer's count carried nothing: they read 0.
  answer.nInfoCount = 7;
  challenge->onMatchPersonalRecordRsp(0, &answer);
  EXPECT_EQ(std::vector<int32_t>(entry, entry + 6), std::vector<int32_t>({77, 33, 55, 0, 44, 10003}));
  answer.nInfoCount = 3;
  challenge->onMatchPersonalRecordRsp(0, &answer);
  EXPECT_EQ(std::vector<int32_t>(entry, entry + 6), std::vector<int32_t>({0, 33, 0, 0, 0, 10003}));
  EXPECT_EQ(Data().m_matchIntro.aaiPersonalRecord[0][0], 0);
  EXPECT_EQ(Ui(), Calls({"lm_mainUI 2/100378/0", "lm_mainUI 2/100378/0", "lm_mainUI 2/100378/0"}));

  // Here the call succeeded but the answer itself carries an error. The UI gets the answer's 4,
  // and the row of 10001, the local seat, stays untouched.
  answer.nResult = 4;
  answer.dwUin = 10001;
  challenge->onMatchPersonalRecordRsp(0, &answer);
  EXPECT_EQ(Data().m_matchIntro.aaiPersonalRecord[0][0], 0);
  EXPECT_EQ(Ui(), Calls({"lm_mainUI 2/100378/4"}));

  // When the call fails there is no answer to read, so the unit must not touch the pointer and
  // passes on the call's own result.
  challenge->onMatchPersonalRecordRsp(-7, nullptr);
  EXPECT_EQ(Ui(), Calls({"lm_mainUI 2/100378/-7"}));
}

TEST_F(ChallengeTableTest, HistoryRequestAsksForTheLocalUin) {
  EXPECT_FALSE(challenge->onEvent(9, CBehaviorChallenge::kEvSynMatchPlayerInfoReq, nullptr));
  // Reads the list directly instead of through Sent(), which would return only the ids and drop
  // the request body checked below.
  ASSERT_EQ(match.sdk.sent_.size(), 1u);
  EXPECT_EQ(match.sdk.sent_[0].head.shMsgID, kHistory);
  const auto* para =
      dynamic_cast<const LogicSvc_ChallengeHistoryInfo::CReqChallengeHistoryInfo*>(match.sdk.sent_[0].para.get());
  ASSERT_NE(para, nullptr);
  EXPECT_EQ(para->dwUin, 10001u);
  // Ids the unit doesn't handle give true, so other units still get them; 40160 is answered by the
  // enrolment unit.
  EXPECT_TRUE(challenge->onEvent(9, 12345, nullptr));
  EXPECT_TRUE(challenge->onEvent(2, 40160, nullptr));
}

// ---- Enrolment -----------------------------------------------------------------------------

NovaMatch::MatchPlayerRecord Intro(int32_t state, const std::string& combined, int32_t startPoint = 0) {
  NovaMatch::MatchPlayerRecord r;
  r.iPlayerStatus = state;
  PutText(r.szText1, combined);
  r.iStartPoint = startPoint;
  r.iQueryMatchSessionInterval = 3000;
  r.iSecondsLimitToBuyBean = 41;
  r.iValue3 = 42;
  r.iClientRefreshInterval = 43;
  r.iValue7 = 44;
  return r;
}

TEST_F(ChallengeTableTest, IntroductionStoresNameLinesAndStartsOrStopsTheRefresh) {
  Local(40160, Event(40160, 0, Intro(3, "name;l1;l2", 1500)).get());
  // A reference into the store, so the checks after the later replies see the new content.
  const MatchIntroduction& intro = Data().m_matchIntro.stIntro;
  EXPECT_EQ(Data().m_strMatchName, "name");
  EXPECT_EQ(std::string(intro.szName), "name");
  EXPECT_EQ(intro.nNameLen, 4);
  ASSERT_EQ(intro.nIntroLineNum, 2);
  EXPECT_EQ(std::string(intro.aszIntroLine[0]), "l1");
  EXPECT_EQ(std::string(intro.aszIntroLine[1]), "l2");
  EXPECT_EQ(intro.iAvgJoinPerSecond, 42);
  EXPECT_EQ(intro.iSignUpRefreshSeconds, 43);
  EXPECT_EQ(intro.iPlayersPerMatch, 44);
  EXPECT_EQ(intro.iValue4, 41);
  EXPECT_EQ(Data().m_matchInfo.nPlayerStatus, 3);
  EXPECT_TRUE(Data().m_bIsEntering);
  EXPECT_EQ(Data().m_iStartPoint, 1500);
  EXPECT_EQ(Data().m_iQueryMatchSessionInterval, 3000);
  EXPECT_EQ(Ui(), Calls({"lm_mainUI 2/100377/0", "sibling 100523"}));
  // The first request comes from the challenge unit, which asks as soon as the sibling start event
  // reaches it; the ranks request follows. The order of the two is part of the check.
  EXPECT_EQ(Sent(), std::vector<int>({kSession, kRanks}));
  EXPECT_EQ(Timers(), 1u);

  // State 5 stops the refresh; a start point of 0 clears the entering flag.
  Local(40160, Event(40160, 0, Intro(5, "other;x", 0)).get());
  EXPECT_FALSE(Data().m_bIsEntering);
  EXPECT_EQ(Data().m_iStartPoint, 0);
  EXPECT_EQ(Ui(), Calls({"lm_mainUI 2/100377/0", "sibling 100524"}));
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Timers(), 0u);

  // Without a combined text the name and lines come from their own fields.
  NovaMatch::MatchPlayerRecord plain = Intro(0, "");
  PutText(plain.szMatchName, "cup");
  plain.iMatchNameLen = 3;
  PutText(plain.szRewardStr, "r1;r2;r3");
  Local(40160, Event(40160, 0, plain).get());
  EXPECT_EQ(std::string(intro.szName), "cup");
  // The count follows from splitting "r1;r2;r3" at the semicolons.
  EXPECT_EQ(intro.nIntroLineNum, 3);
  EXPECT_EQ(std::string(intro.aszIntroLine[2]), "r3");

  // A failed introduction only stops the refresh.
  Ui();
  Local(40160, Event(40160, 9, Intro(3, "zzz;q")).get());
  EXPECT_EQ(Ui(), Calls({"sibling 100524"}));
  EXPECT_EQ(std::string(intro.szName), "cup");
}

// The rows run in order and build on each other. The third signs up again after the failure in the
// second has stopped the timer, so that the refused quit in the fourth has a state and a timer to
// leave alone. The sibling event comes before the UI event here, while an introduction tells the
// UI first.
TEST_F(ChallengeTableTest, SignUpQuitAndSignUpInformationReplies) {
  struct Case {
    int event;
    int result;
    Calls ui;
    // A failed sign-up in the second row leaves this at 1 from the row before, although it stops
    // the refresh.
    int32_t state;  // match state afterwards
    size_t timers;
  };
  NovaMatch::SignUpRecord counts;
  counts.iCurPlayerNum = 17;
  counts.iLeftPlayerNum = 4;
  const Case cases[] = {
      {40161, 0, {"sibling 100523", "lm_mainUI 2/100379/0"}, 1, 1},
      {40161, 8, {"sibling 100524", "lm_mainUI 2/100379/8"}, 1, 0},
      {40161, 0, {"sibling 100523", "lm_mainUI 2/100379/0"}, 1, 1},
      {40162, 6, {"lm_mainUI 2/100380/6"}, 1, 1},
      {40162, 0, {"sibling 100524", "lm_mainUI 2/100380/0"}, 0, 0},
      {40163, 0, {"lm_mainUI 2/100381/-"}, 0, 0},
      {40163, 5, {"sibling 100524", "lm_mainUI 2/100384/5"}, 0, 0},
  };
  // Must not be 0, or a start would keep no timer and the expected counts of 1 could not come
  // true.
  Data().m_iQueryMatchSessionInterval = 1000;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.event) + "/" + std::to_string(c.result));
    // Both flags are set against what a successful sign-up should leave, so the checks below can't
    // pass on old values.
    Data().m_bInWinList = true;
    Store().m_bNewRound = false;
    Local(c.event, Event(c.event, c.result, counts).get());
    EXPECT_EQ(Ui(), c.ui);
    EXPECT_EQ(Data().m_matchInfo.nPlayerStatus, c.state);
    EXPECT_EQ(Timers(), c.timers);
    if (c.event == 40161 && c.result == 0) {
      EXPECT_FALSE(Data().m_bInWinList);
      EXPECT_TRUE(Store().m_bNewRound);
    }
  }
  EXPECT_EQ(Data().m_signUpInfo.iSignUpNum, 17);
  EXPECT_EQ(Data().m_signUpInfo.iLackNum, 4);
}

TEST_F(ChallengeTableTest, RequestsGoToTheGameServer) {
  // A nonzero score, so that its clearing by the enrol request can be seen.
  Data().m_iFinalScore = 5;
  Local(CBehaviorEnroll::kEvReqMatchIntroduce);
  EXPECT_EQ(Sent(), std::vector<int>({kSynPlayer}));
  Local(CBehaviorEnroll::kEvReqMatchEnroll);
  EXPECT_EQ(Sent(), std::vector<int>({kEnroll}));
  EXPECT_EQ(Data().m_iFinalScore, 0);
  Local(CBehaviorEnroll::kEvReqMatchQuitEnroll);
  EXPECT_EQ(Sent(), std::vector<int>({kCancel}));
  Local(CBehaviorEnroll::kEvCloseChallengeFinal);
  EXPECT_EQ(Sent(), std::vector<int>({kSynPlayer}));
}

// Local states 0 and 5 free all three seats, shown by chair -1. With 1, 2 or 3 everybody stays
// seated and each seat's state becomes 2, whatever it was. The winners' list flag is cleared in
// both outcomes.
TEST_F(ChallengeTableTest, SeatResetUnseatsAllOnlyWhenTheLocalPlayerHasLeft) {
  struct Case {
    int32_t localState;
    bool seated;
  };
  const Case cases[] = {{0, false}, {5, false}, {2, true}, {3, true}, {1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.localState);
    for (int8_t v = 0; v < 3; ++v) {
      // The seats are filled anew for each row, because the row before has either freed them or
      // changed their states.
      LMPlayerData* seat = Store().GetPlayerDataByViewChair(v);
      seat->m_cChair = v;
      seat->m_cViewChair = v;
      seat->m_nPlayerState = v == 0 ? c.localState : 3;
    }
    Data().m_bInWinList = true;
    Local(CBehaviorEnroll::kEvCloseChallengeFinal);
    EXPECT_FALSE(Data().m_bInWinList);
    for (int8_t v = 0; v < 3; ++v) {
      const LMPlayerData* seat = Store().GetPlayerDataByViewChair(v);
      EXPECT_EQ(seat->m_cChair != -1, c.seated) << int(v);
      if (c.seated) {
        EXPECT_EQ(seat->m_nPlayerState, 2) << int(v);
      }
    }
  }
}

// Modes 2 and 22 both set match type and time type to 2, while mode 0 and a failed entry leave
// them alone. The player information is asked for in all four rows, even after the failure.
TEST_F(ChallengeTableTest, EnteringAChallengeRoomSetsTheMatchTimeAndType) {
  struct Case {
    int mode;
    int result;
    int32_t type;
  };
  const Case cases[] = {{2, 0, 2}, {22, 0, 2}, {0, 0, -1}, {2, -11, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.result));
    // Back to -1 for each row; otherwise the 2 from an earlier row would stay and the last two
    // rows could not show that nothing was written.
    Store().getInGameUserData()->m_nMatchType = -1;
    Store().getInGameUserData()->m_nTimeType = -1;
    seats.enterMode(c.mode);
    LMFramework::LMEventParamBase param;
    param.nResult = c.result;
    Local(CBehaviorEnroll::kEvHallNotifyEnterRoom, &param);
    EXPECT_EQ(Sent(), std::vector<int>({kSynPlayer}));
    EXPECT_EQ(Store().getInGameUserData()->m_nMatchType, c.type);
    EXPECT_EQ(Store().getInGameUserData()->m_nTimeType, c.type);
  }
}

// ---- Outside input beyond the rooms --------------------------------------------------------

TEST_F(ChallengeTableTest, OversizedInputIsCutToItsRoom) {
  struct Case {
    const char* name;
    void (*run)(ChallengeTableTest&);
    void (*check)();
  };
  const Case cases[] = {
      {"six reward items",
       [](ChallengeTableTest& t) {
         NovaMatch::MatchInfoRecord r;
         const std::string desc = "a,1,b,c;a,2,b,c;a,3,b,c;a,4,b,c;a,5,b,c;a,6,b,c";
         r.iDescLen = static_cast<int32_t>(desc.size());
         PutText(r.szDesc, desc);
         t.Info(r);
       },
       [] { EXPECT_EQ(Data().m_nItemCount, 4); }},
      {"description length 300 in a 128-byte room",
       [](ChallengeTableTest& t) {
         NovaMatch::MatchInfoRecord r;
         // Claims more than the 128 bytes the field has, and no terminator follows the filler. The
         // reader has to stop at the field's end: 128 bytes less the four of "q,7," leave 124 for
         // the amount.
         r.iDescLen = 300;
         std::memset(r.szDesc, 'x', sizeof r.szDesc);
         r.szDesc[0] = 'q';
         r.szDesc[1] = ',';
         r.szDesc[2] = '7';
         r.szDesc[3] = ',';
         t.Info(r);
       },
       [] {
         EXPECT_EQ(Data().m_nItemCount, 1);
         EXPECT_EQ(Data().m_arrRewardItemID[0], 7);
         EXPECT_EQ(Data().m_arrRewardItemNum[0].size(), 124u);
       }},
      {"round texts longer than their rooms",
       [](ChallengeTableTest& t) {
         NovaMatch::MatchInfoRecord r;
         r.nRoundNameLen = 300;
         std::memset(r.szRoundName, 'n', sizeof r.szRoundName);
         r.stRoundInfoExt.nUpgradeWaitingMsgNum = 7;
         // The fifth and last entry is used, so both limits are tested at once: the claimed 7
         // entries become 5, and the length of 400 becomes 128.
         r.stRoundInfoExt.astUpgradeWaitingMsg[4].nUpgradeNumLen = 400;
         std::memset(r.stRoundInfoExt.astUpgradeWaitingMsg[4].szUpgradeNum, 'u', 128);
         t.Info(r);
       },
       [] {
         EXPECT_EQ(Data().m_matchInfo.nRoundTypeNameLen, 256);
         EXPECT_EQ(Data().m_matchInfo.stRoundInfoExt.nUpgradeWaitingMsgNum, 5);
         EXPECT_EQ(Data().m_matchInfo.stRoundInfoExt.astUpgradeWaitingMsg[4].nUpgradeNumLen, 128);
       }},
      {"40 ranking entries",
       [](ChallengeTableTest& t) {
         NovaMatch::PlayerResultRecord r;
         // No seat has the identifier 1, so whatever number of entries is read, the local seat's
         // row must stay at 0.
         for (auto& e : r.astEntry) e.dwUin = 1;
         r.iPlayerNum = 40;
         t.challenge->onEvent(2, CBehaviorChallenge::kRoomRanking, Event(40165, 0, r).get());
         t.challenge->onEvent(2, CBehaviorChallenge::kFinalBegin, Event(40166, 0, r).get());
       },
       [] { EXPECT_EQ(Data().m_matchIntro.aaiSeatEntry[0][2], 0); }},
      // The record's combined text holds 512 bytes: many lines, or long ones.
      {"20 introduction lines",
       [](ChallengeTableTest&) {
         std::string combined = std::string(70, 'N');
         // 70 bytes of name and 20 times 21 bytes of line make 490, which fits in the record, so
         // the cuts happen when it is stored. 16 lines are kept, the last being the letter at
         // index 15, "p", and the name is cut to 63.
         for (int i = 0; i < 20; ++i) combined += ";" + std::string(20, static_cast<char>('a' + i));
         Local(40160, Event(40160, 0, Intro(0, combined)).get());
       },
       [] {
         const MatchIntroduction& intro = Data().m_matchIntro.stIntro;
         EXPECT_EQ(intro.nIntroLineNum, 16);
         EXPECT_EQ(std::string(intro.aszIntroLine[15]), std::string(20, 'p'));
         EXPECT_EQ(intro.nNameLen, 63);
       }},
      {"introduction lines of 80 bytes",
       [](ChallengeTableTest&) {
         std::string combined = "cup";
         for (int i = 0; i < 5; ++i) combined += ";" + std::string(80, static_cast<char>('a' + i));
         Local(40160, Event(40160, 0, Intro(0, combined)).get());
       },
       [] {
         const MatchIntroduction& intro = Data().m_matchIntro.stIntro;
         EXPECT_EQ(intro.nIntroLineNum, 5);
         EXPECT_EQ(std::string(intro.aszIntroLine[4]), std::string(63, 'e'));
         // The case before filled 16 lines. An empty sixth line shows that old lines are cleared
         // and don't remain behind a shorter introduction.
         EXPECT_EQ(std::string(intro.aszIntroLine[5]), "");
       }},
      {"name and line texts without terminators",
       [](ChallengeTableTest&) {
         NovaMatch::MatchPlayerRecord r = Intro(0, "");
         std::memset(r.szMatchName, 'm', sizeof r.szMatchName);
         r.iMatchNameLen = 500;
         // Claims seven lines, but the filler has no semicolon and so makes one. The stored count
         // comes from the text, not from this number.
         r.nListNum = 7;
         std::memset(r.szRewardStr, 'r', sizeof r.szRewardStr);
         Local(40160, Event(40160, 0, r).get());
       },
       [] {
         const MatchIntroduction& intro = Data().m_matchIntro.stIntro;
         EXPECT_EQ(intro.nNameLen, 63);
         EXPECT_EQ(intro.nIntroLineNum, 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.run(*this);
    c.check();
  }
}

}  // namespace
