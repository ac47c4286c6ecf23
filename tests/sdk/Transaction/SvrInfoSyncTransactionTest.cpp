// Server-time synchronisation: the request repeated at the interval until a valid time
// arrives, the first valid time kept, the ignored times, and the server address reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DirectoryFixture.h"
#include "platform/Clock.h"
#include "sdk/INIConfig.h"
#include "sdk/LMRunLoop.h"
#include "sdk/Transaction/Command/ParseLookoutConfig.h"
#include "sdk/Transaction/LookoutEyeTransaction.h"
#include "sdk/Transaction/OtherTransaction/SvrInfoSyncTransaction.h"

namespace {

using NOVA::SvrInfoSyncTracsaction;
using Calls = std::vector<std::string>;

class SvrInfoSyncTransactionTest : public sdktest::DirectoryFixture {
protected:
  SvrInfoSyncTracsaction* Sync() { return SvrInfoSyncTracsaction::GetInstance(); }
  size_t Requests() const {
    size_t n = 0;
    for (const std::string& c : log.calls) n += c == "RequestSyncSvrTime()" ? 1 : 0;
    return n;
  }
  static int64_t NowSeconds() { return lm::WallMs() / 1000; }
};

TEST_F(SvrInfoSyncTransactionTest, TheRequestRepeatsEveryIntervalUntilATimeIsTaken) {
  Data()->m_dwSvrInfoSyncInterval = 60000;
  Sync()->RequestSvrInfoSync();
  EXPECT_EQ(Requests(), 1u);
  Advance(59999);
  EXPECT_EQ(Requests(), 1u);
  Advance(1);
  EXPECT_EQ(Requests(), 2u);
  Advance(60000);
  EXPECT_EQ(Requests(), 3u);

  const int32_t server = static_cast<int32_t>(NowSeconds() + 100);
  Sync()->OnNotifySvrTime(server);
  EXPECT_TRUE(Sync()->IsSynchronised());
  EXPECT_EQ(Sync()->GetTimerId(), 0u);
  EXPECT_EQ(Data()->m_llSvrTimeOffsetMs, static_cast<int64_t>(server) * 1000 - lm::WallMs());
  Advance(600000);
  Sync()->RequestSvrInfoSync();
  EXPECT_EQ(Requests(), 3u) << "after a success requests do nothing";
}

// The SDK configuration may name the element without its "frequency", which reads as 0: the
// request still waits the default interval instead of going out at every frame.
TEST_F(SvrInfoSyncTransactionTest, AConfiguredIntervalOfZeroWaitsTheDefault) {
  NOVA::ParseNOVAConfig(dir.write("NOVAConfig.xml", "<NOVAConfig><SvrInfoSync/></NOVAConfig>"), false);
  ASSERT_EQ(Data()->m_dwSvrInfoSyncInterval, 0u);
  Sync()->RequestSvrInfoSync();
  // A timer of 0 that sets itself again when it fires would keep the frame's timer walk from
  // ever ending: checked before any frame runs.
  auto& timers = NOVA::LMRunLoop::GetInstance()->Timers();
  ASSERT_EQ(timers.count(Sync()->GetTimerId()), 1u);
  ASSERT_EQ(timers.at(Sync()->GetTimerId()).llInterval, 60000);
  for (int frame = 0; frame < 5; ++frame) Advance(16);
  EXPECT_EQ(Requests(), 1u);
  Advance(60000 - 5 * 16);
  EXPECT_EQ(Requests(), 2u);
}

TEST_F(SvrInfoSyncTransactionTest, ASecondRequestReplacesTheTimer) {
  Sync()->RequestSvrInfoSync();
  Advance(30000);
  Sync()->RequestSvrInfoSync();
  EXPECT_EQ(Requests(), 2u);
  Advance(30000);
  EXPECT_EQ(Requests(), 2u) << "the first timer is gone";
  Advance(30000);
  EXPECT_EQ(Requests(), 3u);
}

TEST_F(SvrInfoSyncTransactionTest, TheReportServicesStopEndsTheCycle) {
  Sync()->RequestSvrInfoSync();
  NOVA::CLookoutEyeTransaction::GetReportService()->StopLookoutEyeService();
  EXPECT_EQ(Sync()->GetTimerId(), 0u);
  Advance(Data()->m_dwSvrInfoSyncInterval * 2);
  EXPECT_EQ(Requests(), 1u);
  Sync()->RequestSvrInfoSync();
  Advance(Data()->m_dwSvrInfoSyncInterval);
  EXPECT_EQ(Requests(), 3u) << "a new request starts the cycle again";
}

TEST_F(SvrInfoSyncTransactionTest, InvalidAndLaterTimesAreIgnored) {
  const int32_t ahead = static_cast<int32_t>(NowSeconds() + 50);
  struct Case {
    int32_t seconds;
    bool taken;
  };
  const Case kCases[] = {
      {0, false},
      {-5, false},
      {static_cast<int32_t>(NowSeconds() - 10), false},  // not later than the local clock
      {ahead, true},
      {ahead + 1000, false},  // the first time stays
  };
  int64_t offset = Data()->m_llSvrTimeOffsetMs;
  for (const auto& c : kCases) {
    Sync()->OnNotifySvrTime(c.seconds);
    if (c.taken) offset = static_cast<int64_t>(c.seconds) * 1000 - lm::WallMs();
    EXPECT_EQ(Data()->m_llSvrTimeOffsetMs, offset) << c.seconds;
    EXPECT_EQ(Sync()->IsSynchronised(), c.taken || c.seconds > ahead) << c.seconds;
  }
  Sync()->RequestSvrInfoSync();
  EXPECT_EQ(Requests(), 0u);
}

TEST_F(SvrInfoSyncTransactionTest, IniListsSplitAtCommasAndAMissingKeyAddsNothing) {
  NOVA::INIConfig* ini = NOVA::INIConfig::GetInstance();
  const std::string text = "[S]\nlist=a,b,,c\n";
  ASSERT_TRUE(ini->OpenBuffer(text.data(), static_cast<int>(text.size())));
  std::vector<std::string> out = {"x"};
  NOVA::GetIniStringList("S", "list", out);
  EXPECT_EQ(out, (std::vector<std::string>{"x", "a", "b", "", "c"}));
  NOVA::GetIniStringList("S", "none", out);
  EXPECT_EQ(out.size(), 5u);
  ini->Close();
}

}  // namespace
