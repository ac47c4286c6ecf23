// Log configuration read by the logger: thresholds, module set, upload configuration, the
// level-off start-up.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sdk/Log/LoggerFixture.h"

namespace {

using lmtest::LoggerFixture;

// Records what the logger hands to the upload strategies.
class StrategyLog : public NOVA::ILogUploadStrategies {
public:
  explicit StrategyLog(std::vector<NOVA::UploadStrategyRecord>* added, int* gameId, int* offered, int* written)
      : m_added(added), m_gameId(gameId), m_offered(offered), m_written(written) {}
  void SetGameId(uint16_t gameId) override { *m_gameId = gameId; }
  void OnLogRecord(NOVA::LogRecord&) override { ++*m_offered; }
  void OnWriteRecord(NOVA::LogRecord&) override { ++*m_written; }
  void AddSvrStrategy(const NOVA::UploadStrategyRecord& record) override { m_added->push_back(record); }
  void SaveStrategy(NOVA::BaseUploadStrategy*) override {}

private:
  std::vector<NOVA::UploadStrategyRecord>* m_added;
  int* m_gameId;
  int* m_offered;
  int* m_written;
};

TEST_F(LoggerFixture, ReloadLevelsReadsTheConfiguredNames) {
  struct Case {
    const char* level;
    const char* novaLevel;
    int expectedLevel;
    int expectedNova;
  };
  const Case kCases[] = {{"DEBUG", "error", 4, 1}, {"verbose", "Max", 0, 5}, {"event", "off", 2, 0}};
  for (const auto& c : kCases) {
    config().SetLevelName(c.level);
    config().SetNovaLevelName(c.novaLevel);
    config().m_nHelloInterval = 2500;
    int hello = 0;
    EXPECT_TRUE(logger->ReloadLevels(&hello));
    EXPECT_EQ(logger->GetLevel(), c.expectedLevel) << c.level;
    EXPECT_EQ(logger->GetNovaLevel(), c.expectedNova) << c.novaLevel;
    EXPECT_EQ(hello, 2500);
  }
}

TEST_F(LoggerFixture, DefaultsWithoutConfiguration) {
  EXPECT_EQ(logger->GetLevel(), 4);
  EXPECT_EQ(logger->GetNovaLevel(), 4);
  EXPECT_EQ(config().m_nCacheCapacity, 10240);
  EXPECT_EQ(config().m_nFlushInterval, 10000);
  EXPECT_EQ(config().m_nOutOfDate, 7);
  EXPECT_FALSE(config().IsModuleEnabled("GAME"));
  EXPECT_FALSE(config().IsModuleEnabled(""));
  EXPECT_FALSE(config().m_bUpload);
}

TEST_F(LoggerFixture, UploadConfigIsConvertedAndHandedToTheStrategies) {
  std::vector<NOVA::UploadStrategyRecord> added;
  int gameId = 0, offered = 0, written = 0;
  logger->SetUploadStrategies(std::make_unique<StrategyLog>(&added, &gameId, &offered, &written));
  struct Case {
    const char* name;
    const char* level;
    int32_t typeBefore;
    int32_t type;
    int32_t logLevel;
  };
  const Case kCases[] = {{"FileSize", "INFO", 0, 2, 3}, {"KeyString", "error", 0, 3, 1}, {"Other", "max", 1, 1, 5}};
  for (const auto& c : kCases) {
    config().m_upStrategy.nSource = 1;
    config().m_upStrategy.nType = c.typeBefore;
    config().SetStrategyName(c.name);
    config().SetStrategyLevelName(c.level);
    logger->ApplyUploadConfig();
    ASSERT_FALSE(added.empty());
    EXPECT_EQ(added.back().nType, c.type) << c.name;
    EXPECT_EQ(added.back().nLogLevel, c.logLevel) << c.level;
  }
  // A server record (source 2) is handed on as it is.
  config().m_upStrategy.nSource = 2;
  config().m_upStrategy.nType = 1;
  config().SetStrategyName("FileSize");
  logger->ApplyUploadConfig();
  EXPECT_EQ(added.back().nType, 1);

  // Start-up applies the configuration only when an "Upload" element was read.
  added.clear();
  config().m_bUpload = false;
  ASSERT_TRUE(logger->Startup(10240, 9, false));
  EXPECT_TRUE(added.empty());
  EXPECT_EQ(gameId, 9);
  config().m_bUpload = true;
  ASSERT_TRUE(logger->Startup(10240, 9, false));
  EXPECT_EQ(added.size(), 1u);
  // Every record is offered on the logging thread and again on the writer thread.
  offered = 0;
  logger->Log(1, "a.cpp", 1, "GAME", "offered");
  logger->FlushLog();
  // The record and the flush's own "FlushLog" record.
  EXPECT_EQ(offered, 2);
  EXPECT_GE(written, 2);
}

TEST_F(LoggerFixture, ConfigLoaderRunsAtStartupAndLevelZeroRecordsAreWritten) {
  int loads = 0;
  logger->SetConfigLoader([&] {
    ++loads;
    config().SetLevelName("off");
  });
  logger->SetLevels(0, 0);
  EXPECT_TRUE(logger->Startup(10240, 7, false));
  EXPECT_EQ(loads, 1);
  // Level 0 always passes, and is written although the level is off.
  logger->Log(0, "a.cpp", 1, "GAME", "always written");
  logger->FlushLog();
  EXPECT_NE(lmtest::ReadFile(logDir() + "7_2026-01-01_00.log").find("always written"), std::string::npos);
}

}  // namespace
