// Upload strategy manager: replacing and draining by type, source priority, the state file of
// a server strategy and its resumption at login, configured strategies.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string>

#include "sdk/LittleEndian.h"
#include "sdk/Log/BaseUploadStrategy.h"
#include "sdk/Log/UploadFixture.h"

namespace {

using lmtest::FileExists;
using lmtest::ReadFile;
using lmtest::UploadFixture;
using NOVA::BaseUploadStrategy;

constexpr int64_t kMgrBaseSeconds = lmtest::SettableClock::kDefaultWallMs / 1000;
constexpr uint32_t kFuture = static_cast<uint32_t>(kMgrBaseSeconds + 86400);

TEST_F(UploadFixture, TimeRangeDrainsHistoryAndASecondTimeRangeFinishesBoth) {
  auto history =
      ServerRecord(1, static_cast<uint32_t>(kMgrBaseSeconds - 7200), static_cast<uint32_t>(kMgrBaseSeconds - 3600));
  history.uMaxFileSize = 4096;  // the text form: waits for its retry timer, so it keeps working
  // Text of the period, so the history strategy has an archive to wait on.
  clock.setWallMs((kMgrBaseSeconds - 5000) * 1000);
  logger->Log(1, "a.cpp", 1, "GAME", "an hour ago");
  logger->FlushLog();
  clock.setWallMs(kMgrBaseSeconds * 1000);
  mgr->AddSvrStrategy(history);
  ASSERT_EQ(mgr->StrategyCount(), 1u);
  ASSERT_EQ(mgr->StrategyAt(0)->GetState(), BaseUploadStrategy::kWorking);

  mgr->AddSvrStrategy(ServerRecord(2, 0, kFuture));
  ASSERT_EQ(mgr->StrategyCount(), 2u);
  EXPECT_EQ(mgr->StrategyAt(0)->GetState(), BaseUploadStrategy::kDraining);
  EXPECT_EQ(mgr->StrategyAt(1)->GetState(), BaseUploadStrategy::kWorking);

  // A key-string strategy drains the time range; a second time range finishes the first
  // (draining) one, and the history strategy stays draining.
  auto key = ServerRecord(3, 0, kFuture);
  key.strKeyString = "k";
  mgr->AddSvrStrategy(key);
  EXPECT_EQ(mgr->StrategyAt(1)->GetState(), BaseUploadStrategy::kDraining);
  mgr->AddSvrStrategy(ServerRecord(2, 0, kFuture));
  ASSERT_EQ(mgr->StrategyCount(), 4u);
  EXPECT_EQ(mgr->StrategyAt(0)->GetState(), BaseUploadStrategy::kDraining);
  EXPECT_EQ(mgr->StrategyAt(1)->GetState(), BaseUploadStrategy::kFinished);
  EXPECT_EQ(mgr->StrategyAt(2)->GetState(), BaseUploadStrategy::kDraining);
  EXPECT_EQ(mgr->StrategyAt(3)->GetState(), BaseUploadStrategy::kWorking);

  // A third time range finishes the working one of its type.
  mgr->AddSvrStrategy(ServerRecord(2, 0, kFuture));
  EXPECT_EQ(mgr->StrategyAt(3)->GetState(), BaseUploadStrategy::kFinished);
  EXPECT_EQ(mgr->StrategyAt(4)->GetState(), BaseUploadStrategy::kWorking);
}

TEST_F(UploadFixture, HigherSourceWins) {
  struct Case {
    int firstSource;
    int secondSource;
    size_t count;    // strategies in the list afterwards
    int firstState;  // the first strategy's state afterwards
  };
  const Case kCases[] = {
      {2, 1, 1, BaseUploadStrategy::kWorking},   // a configured one cannot replace a server one
      {1, 2, 2, BaseUploadStrategy::kFinished},  // the reverse replaces it
      {1, 1, 2, BaseUploadStrategy::kFinished},  // equal sources: the newer one
  };
  for (const auto& c : kCases) {
    auto logger2 = std::make_unique<NOVA::LMLoggerService>();
    ASSERT_TRUE(logger2->Startup(10240, 7, false));
    NOVA::UploadStrategyMgr* m = logger2->GetUploadStrategyMgr();
    auto first = ServerRecord(2, 0, kFuture);
    first.nSource = c.firstSource;
    auto second = first;
    second.nSource = c.secondSource;
    m->AddSvrStrategy(first);
    m->AddSvrStrategy(second);
    EXPECT_EQ(m->StrategyCount(), c.count) << c.firstSource << "," << c.secondSource;
    EXPECT_EQ(m->StrategyAt(0)->GetState(), c.firstState) << c.firstSource << "," << c.secondSource;
    // A configured strategy never leaves a state file.
    const bool serverSaved = c.firstSource == 2 || c.secondSource == 2;
    EXPECT_EQ(FileExists(m->GetStrategyFilePath(0)), serverSaved);
    logger2.reset();
    std::remove(mgr->GetStrategyFilePath(0).c_str());
  }
}

TEST_F(UploadFixture, StateFileNameAndContents) {
  EXPECT_EQ(mgr->GetStrategyFilePath(12345), strategyDir() + "UpStrategy_12345.dat");
  auto order = ServerRecord(2, 1000, kFuture);
  order.uMaxFileSize = 777;
  // A longer older state is replaced whole, by a file only the user may read.
  const std::string path = mgr->GetStrategyFilePath(0);
  {
    std::FILE* old = std::fopen(path.c_str(), "wb");
    ASSERT_NE(old, nullptr);
    std::fputs(std::string(100, 'x').c_str(), old);
    std::fclose(old);
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  }
  mgr->AddSvrStrategy(order);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  const std::string bytes = ReadFile(path);
  ASSERT_EQ(bytes.size(), 4u + 37u);
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x02\0\0\0", 4));
  EXPECT_EQ(bytes.substr(4, 4), std::string(4, '\0'));             // uin
  EXPECT_EQ(bytes.substr(8, 4), std::string("\x02\0\0\0", 4));     // type
  EXPECT_EQ(bytes.substr(12, 4), std::string("\x02\0\0\0", 4));    // source
  EXPECT_EQ(bytes.substr(16, 4), std::string("\x05\0\0\0", 4));    // log level
  EXPECT_EQ(bytes.substr(20, 4), std::string("\x09\x03\0\0", 4));  // 777
  EXPECT_EQ(bytes.substr(24, 1), std::string(1, '\0'));            // Wi-Fi only
  EXPECT_EQ(bytes.substr(25, 8), std::string("\xe8\x03\0\0\0\0\0\0", 8));
}

TEST_F(UploadFixture, LoadResumesOnlyWhatCanStillWork) {
  struct Case {
    const char* name;
    std::string content;  // the state file, or empty for none
    bool resumed;
    bool fileStays;
  };
  auto block = [](int type, uint32_t end, const std::string& before) {
    std::string b;
    NOVA::PutLe(b, static_cast<uint32_t>(type), 4);
    b += before;
    NOVA::PutLe(b, 12345, 4);
    NOVA::PutLe(b, static_cast<uint32_t>(type), 4);
    NOVA::PutLe(b, 2, 4);
    NOVA::PutLe(b, 5, 4);
    NOVA::PutLe(b, 1024000, 4);
    NOVA::PutLe(b, 0, 1);
    NOVA::PutLe(b, 0, 8);
    NOVA::PutLe(b, end, 8);
    return b;
  };
  std::string keyBlock("k\0", 2);
  NOVA::PutLe(keyBlock, 10, 8);
  NOVA::PutLe(keyBlock, 10, 8);
  std::string usedKey = keyBlock;
  NOVA::PutLe(keyBlock, 1, 4);
  NOVA::PutLe(usedKey, 0, 4);
  const Case kCases[] = {
      {"no file", "", false, false},
      {"time range running", block(2, kFuture, ""), true, true},
      {"time range expired", block(2, static_cast<uint32_t>(kMgrBaseSeconds - 1), ""), false, false},
      {"key string running", block(3, kFuture, keyBlock), true, true},
      {"key string used up", block(3, kFuture, usedKey), false, false},
      {"history done", block(1, static_cast<uint32_t>(kMgrBaseSeconds - 10), std::string(1, '\1')), false, false},
      {"unknown kind", block(4, kFuture, ""), false, true},
  };
  for (const auto& c : kCases) {
    auto logger2 = std::make_unique<NOVA::LMLoggerService>();
    ASSERT_TRUE(logger2->Startup(10240, 7, false));
    NOVA::UploadStrategyMgr* m = logger2->GetUploadStrategyMgr();
    const std::string path = m->GetStrategyFilePath(12345);
    std::remove(path.c_str());
    if (!c.content.empty()) dir.write("UpStrategy7/UpStrategy_12345.dat", c.content);
    EXPECT_EQ(m->LoadStrategy(0, 12345), c.resumed) << c.name;
    EXPECT_EQ(m->StrategyCount(), c.resumed ? 1u : 0u) << c.name;
    EXPECT_EQ(FileExists(path), c.fileStays) << c.name;
    if (c.resumed) {
      EXPECT_EQ(m->StrategyAt(0)->GetUin(), 12345u) << c.name;
    }
  }
}

TEST_F(UploadFixture, RefreshKeepsTheConfiguredStrategyAndFinishesTheRest) {
  mgr->RefreshStrategy(0, 0);
  EXPECT_EQ(mgr->StrategyCount(), 0u);

  auto configured = ServerRecord(2, 0, kFuture);
  configured.nSource = 1;
  mgr->AddSvrStrategy(configured);
  auto key = ServerRecord(3, 0, kFuture);
  key.nSource = 1;
  mgr->AddSvrStrategy(key);  // drains the time range
  ASSERT_EQ(mgr->StrategyCount(), 2u);
  // uin 0 changes nothing.
  mgr->RefreshStrategy(0, 0);
  EXPECT_EQ(mgr->StrategyAt(0)->GetState(), BaseUploadStrategy::kDraining);
  EXPECT_EQ(mgr->StrategyAt(1)->GetState(), BaseUploadStrategy::kWorking);

  mgr->RefreshStrategy(0, 99);
  EXPECT_EQ(mgr->StrategyAt(0)->GetState(), BaseUploadStrategy::kFinished);
  EXPECT_EQ(mgr->StrategyAt(1)->GetState(), BaseUploadStrategy::kWorking);
  EXPECT_EQ(mgr->StrategyAt(1)->GetUin(), 99u);
  EXPECT_EQ(mgr->StrategyCount(), 2u);
}

TEST_F(UploadFixture, RefreshWithoutStoredStrategyAppliesTheConfiguration) {
  int reloads = 0;
  mgr->SetConfigReloader([&] {
    ++reloads;
    config().m_bUpload = true;
    config().m_upStrategy.nSource = 1;
    config().m_upStrategy.nType = 0;
    config().m_upStrategy.uEndTime = kFuture;
    config().SetStrategyName("KeyString");
  });
  mgr->RefreshStrategy(0, 5);
  EXPECT_EQ(reloads, 1);
  ASSERT_EQ(mgr->StrategyCount(), 1u);
  EXPECT_EQ(mgr->StrategyAt(0)->GetType(), BaseUploadStrategy::kKeyString);
}

TEST_F(UploadFixture, ConfiguredNamesThatAreNoStrategyAddNothing) {
  config().m_upStrategy.nSource = 1;
  config().m_upStrategy.nType = 0;
  config().SetStrategyName("Other");
  logger->ApplyUploadConfig();
  EXPECT_EQ(mgr->StrategyCount(), 0u);
  // The type already in the record stays.
  config().m_upStrategy.nType = 2;
  config().m_upStrategy.uEndTime = kFuture;
  logger->ApplyUploadConfig();
  ASSERT_EQ(mgr->StrategyCount(), 1u);
  EXPECT_EQ(mgr->StrategyAt(0)->GetType(), BaseUploadStrategy::kTimeRange);
}

TEST_F(UploadFixture, LoggedRecordsReachTheSelectingStrategy) {
  mgr->AddSvrStrategy(ServerRecord(2, 0, kFuture));
  logger->Log(1, "a.cpp", 1, "GAME", "through the logger");
  logger->FlushLog();
  auto* s = mgr->StrategyAt(0);
  EXPECT_GT(s->GetCollectedBytes(), 0);
}

}  // namespace
