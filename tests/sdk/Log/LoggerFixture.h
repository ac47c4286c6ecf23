// A logger of its own for one test: log folder in a temporary folder, a settable clock, UTC,
// and a listener that keeps every record line.
#pragma once

#include <gtest/gtest.h>
#include <sys/time.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/LocalTime.h"
#include "platform/ProgramDir.h"
#include "sdk/Log/LMLoggerService.h"
#include "sdk/Log/LogConfigInfo.h"
#include "sdk/Log/LogListener.h"
#include "support/SettableClock.h"
#include "support/TempDir.h"

namespace lmtest {

// Sets a file's access and modification times (seconds since the epoch), as an old log would have.
inline void SetModifyTime(const std::string& path, int64_t seconds) {
  struct timeval times[2];
  times[0].tv_sec = static_cast<time_t>(seconds);
  times[0].tv_usec = 0;
  times[1] = times[0];
  ASSERT_EQ(utimes(path.c_str(), times), 0) << path;
}

class LineListener : public NOVA::ILogListener {
public:
  void OnLogLine(const std::string& line, const NOVA::LogLineParts& parts) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lines.push_back(line);
    m_texts.push_back(parts.pszText);
  }
  std::vector<std::string> lines() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lines;
  }
  std::vector<std::string> texts() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_texts;
  }
  void clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lines.clear();
    m_texts.clear();
  }

private:
  std::mutex m_mutex;
  std::vector<std::string> m_lines;
  std::vector<std::string> m_texts;
};

// Wall-clock milliseconds of a UTC calendar time.
inline int64_t UtcMs(int year, int month, int day, int hour, int minute, int second, int ms = 0) {
  struct tm t = {};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return static_cast<int64_t>(timegm(&t)) * 1000 + ms;
}

class LoggerFixture : public ::testing::Test {
protected:
  LoggerFixture() {
    setenv("TZ", "UTC", 1);
    tzset();
    lm::TimeZoneChanged();
    m_config = NOVA::CurrentLogConfig();
    logger = std::make_unique<NOVA::LMLoggerService>();
    lm::SetProgramDir(dir.path());
    logger->SetLogListener(&listener);
  }
  ~LoggerFixture() override {
    logger.reset();
    lm::SetProgramDir(std::string());
    // Later tests in the same program see the default configuration again.
    NOVA::PublishLogConfig(std::make_shared<NOVA::CLogConfigInfo>());
  }

  NOVA::CLogConfigInfo& config() { return *m_config; }
  std::string logDir() const { return dir.path() + "/Log7/"; }

  TempDir dir;
  ScopedClock clock;
  LineListener listener;
  std::shared_ptr<NOVA::CLogConfigInfo> m_config;
  std::unique_ptr<NOVA::LMLoggerService> logger;
};

}  // namespace lmtest
