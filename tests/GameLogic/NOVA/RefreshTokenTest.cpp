// The login check and the delayed log upload over a recording SDK service and the settable
// clock: the check's form, its hourly repetition, the one-second upload after a feedback and
// the timers' end with the behaviour.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "GameLogic/Logic/BehaviorRefreshToken.h"
#include "GameLogic/Logic/LogicUnitMakers.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "LogicUnits.h"
#include "RecordingService.h"
#include "platform/ProgramDir.h"
#include "sdk/LMRunLoop.h"
#include "support/LogCapture.h"
#include "support/SettableClock.h"
#include "support/TempDir.h"

namespace {

using NLogic::CBehaviorRefreshToken;

// Start of the log line that marks one upload; the tests count uploads by counting it.
constexpr char kUploadLine[] = "LMRefreshModule UploadCurrFile =";

// Counts active timers: all of them for id 0, otherwise only the one with that id. Entries the run
// loop still lists but has deactivated do not count.
size_t ActiveTimers(uint32_t id) {
  size_t n = 0;
  for (const auto& entry : NOVA::LMRunLoop::GetInstance()->Timers()) {
    n += entry.second.bActive && (id == 0 || entry.first == id) ? 1 : 0;
  }
  return n;
}

TEST(RefreshTokenForm, ValuesAreEncodedAndNumbersDecimal) {
  struct Case {
    const char* openId;
    const char* openKey;
    const char* pf;
    int gameId;
    int clientType;
    int accountType;
    const char* expected;
  };
  // The second case shows why encoding matters: unescaped, "a&gameid=9" would add a second gameid
  // field. A space becomes %20, not a plus sign. Empty values keep their field names, and -1 keeps
  // its sign.
  const Case kCases[] = {
      {"a", "b", "c", 4, 2, 1, "openid=a&openkey=b&pf=c&gameid=4&clienttype=2&accounttype=1"},
      // A launcher value cannot add or change a field.
      {"a&gameid=9", "k=v", "p f", 260, 5, 3,
       "openid=a%26gameid%3D9&openkey=k%3Dv&pf=p%20f&gameid=260&clienttype=5&accounttype=3"},
      {"", "", "", 0, 0, -1, "openid=&openkey=&pf=&gameid=0&clienttype=0&accounttype=-1"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(CBehaviorRefreshToken::makeIsLoginData(c.openId, c.openKey, c.pf, c.gameId, c.clientType, c.accountType),
              c.expected);
  }
}

// Every unit manager's common set builds the behaviour under its unit name.
TEST(RefreshTokenUnit, TheUnitNameMakesTheBehaviour) {
  std::unique_ptr<LMFramework::CLogicUnit> unit(NLogic::MakeLogicUnit(CBehaviorRefreshToken::kUnitName));
  // The cast also gives null for a null unit, so this one check covers both an unknown name and a
  // unit of another class.
  EXPECT_NE(dynamic_cast<CBehaviorRefreshToken*>(unit.get()), nullptr);
}

// The behaviour, the message manager, the data manager and the run loop meet through process-wide
// instances, so the fixture must put back what it changes or later tests would see it.
class RefreshTokenTest : public ::testing::Test {
protected:
  RefreshTokenTest() {
    lm::SetProgramDir(dir.path());
    facade.setOpenId("a");
    facade.setOpenKey("b");
    facade.setPf("c");
    sdk.loginResult.nAccountType = 1;
    sdk.userInfo.dwClientType = 2;
    sdk.userInfo.strPingoServiceUrl = "https://pingo.cgi.test";
    // A different host from the one above, so the expected URL proves which of the two service
    // addresses the check uses.
    sdk.userInfo.strNtServiceUrl = "https://nt.cgi.test";
    LMOuterGameData* game = LMDataManager::GetInstancePtr()->getOuterGameData();
    savedGameId = game->m_nGameID;
    game->m_nGameID = 4;
    behavior = std::make_unique<CBehaviorRefreshToken>();
    behavior->init();
  }
  ~RefreshTokenTest() override {
    // The behaviour goes first, while the run loop that holds its timers still exists. The program
    // directory is reset in this body, before the dir member is destroyed.
    behavior.reset();
    LMDataManager::GetInstancePtr()->getOuterGameData()->m_nGameID = savedGameId;
    NovaMsgManager::GetInstance()->clearHandlers();
    NOVA::LMRunLoop::DestroyInstance();
    lm::SetProgramDir(std::string());
  }
  // Counts only exact matches of the whole call text, so a check with one wrong field counts as
  // none.
  size_t Checks() const { return static_cast<size_t>(std::count(sdk.log.calls.begin(), sdk.log.calls.end(), kCheck)); }
  // Moving the clock fires nothing by itself; the timers run in the single pass that follows.
  void Advance(uint64_t ms) {
    clock.advance(ms);
    NOVA::LMRunLoop::GetInstance()->RunTimers();
  }

  // The form repeats the constructor's values: open id a, key b, pf c, game 4, client type 2,
  // account type 1. The last three arguments are type, timeout and the https flag.
  const std::string kCheck =
      "SendCgiRequest(32785,https://pingo.cgi.test/cgi-bin/CommonMobileCGI/Common_IsLogin,"
      "openid=a&openkey=b&pf=c&gameid=4&clienttype=2&accounttype=1,2,120,0)";
  lmtest::ScopedClock clock;
  lmtest::TempDir dir;
  novatest::RecordingService sdk;
  // Holds a pointer to sdk, which is declared before it and so outlives it.
  NovaGameService facade{&sdk};
  int savedGameId = 0;
  std::unique_ptr<CBehaviorRefreshToken> behavior;
};

TEST_F(RefreshTokenTest, EnteringRegistersTheCheckCgi) {
  behavior->onEnter();
  // The cast turns the behaviour into its handler base, the type the manager stores, before the
  // pointers are compared.
  EXPECT_EQ(NovaMsgManager::GetInstance()->findCgiHandler(CBehaviorRefreshToken::kIsLoginCgiId),
            static_cast<NovaMsgHandler*>(behavior.get()));
}

TEST_F(RefreshTokenTest, TwoLoginsLeaveOneHourlyTimerAndSendTwoChecks) {
  behavior->startRefresh();
  // Read before the second start, which gives the behaviour another timer id.
  const uint32_t first = behavior->getRefreshTimerId();
  behavior->startRefresh();
  // The clock has not moved yet: each start sends its own check at once, besides setting the
  // timer.
  EXPECT_EQ(Checks(), 2u);
  EXPECT_EQ(ActiveTimers(0), 1u);
  EXPECT_EQ(ActiveTimers(first), 0u) << "the second start replaces the first timer";

  // One millisecond short of the hour nothing is sent; the next step reaches it exactly. The
  // second full hour shows that the timer repeats.
  Advance(3600000 - 1);
  EXPECT_EQ(Checks(), 2u);
  Advance(1);
  EXPECT_EQ(Checks(), 3u) << "one check an hour";
  Advance(3600000);
  EXPECT_EQ(Checks(), 4u);
}

TEST_F(RefreshTokenTest, TwoFeedbacksWithinASecondUploadOnceASecondAfterTheSecond) {
  lmtest::LogCapture capture;
  behavior->startUploadTimer();
  Advance(600);
  behavior->startUploadTimer();
  // The clock now stands at 1599 ms. The first start would have been due at 1000 and the second is
  // due at 1600, so a count of zero proves the restart dropped the earlier deadline.
  Advance(999);
  EXPECT_EQ(capture.count(kUploadLine), 0u);
  Advance(1);
  EXPECT_EQ(capture.count(kUploadLine), 1u);
  // Id 0 means no pending upload: the timer runs once and clears its id.
  EXPECT_EQ(behavior->getUploadTimerId(), 0u);
  Advance(5000);
  EXPECT_EQ(capture.count(kUploadLine), 1u);
  EXPECT_EQ(Checks(), 0u) << "an upload sends no check";
}

TEST_F(RefreshTokenTest, DestroyingTheBehaviourEndsBothTimers) {
  lmtest::LogCapture capture;
  behavior->startRefresh();
  behavior->startUploadTimer();
  EXPECT_EQ(ActiveTimers(0), 2u);
  behavior.reset();
  EXPECT_EQ(ActiveTimers(0), 0u);
  // Well past both deadlines; the one check counted is the one startRefresh sent at once.
  Advance(3600000);
  EXPECT_EQ(Checks(), 1u);
  EXPECT_EQ(capture.count(kUploadLine), 0u);
}

// The logout ends the hourly check, which would go on carrying the logged-out session's key; the
// next login starts it again. A pending log upload is not the session's and still runs.
TEST_F(RefreshTokenTest, TheLogoutEndsTheHourlyCheck) {
  lmtest::LogCapture capture;
  novatest::ScopedUnitComponent component;
  // The facade is given no pointer to the behaviour; this makes it available under its unit name
  // for the logout.
  component.add(CBehaviorRefreshToken::kUnitName, behavior.get());
  behavior->startRefresh();
  behavior->startUploadTimer();
  facade.Logout();
  EXPECT_EQ(behavior->getRefreshTimerId(), 0u);
  // This step covers both the upload's second and the check's hour, so it shows one timer
  // surviving the logout and the other not.
  Advance(3600000);
  EXPECT_EQ(Checks(), 1u) << "only the check at the login";
  EXPECT_EQ(capture.count(kUploadLine), 1u);

  behavior->startRefresh();
  Advance(3600000);
  // One check before the logout, one at the new start and one an hour later.
  EXPECT_EQ(Checks(), 3u);
}

// With the SDK gone first, the behaviour's end touches no run loop.
TEST_F(RefreshTokenTest, TimersTheRunLoopNoLongerKnowsAreSkipped) {
  behavior->startRefresh();
  NOVA::LMRunLoop::DestroyInstance();
  behavior.reset();
  // Peeking does not create an instance, so null shows that the behaviour's end did not bring the
  // run loop back.
  EXPECT_EQ(NOVA::LMRunLoop::PeekInstance(), nullptr);
}

}  // namespace
