// The download layer's reports (speeds, failures, work ends) are for the log at debug level and
// never for a player's terminal: this takes both while it lives.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "sdk/Log/LMLog.h"
#include "support/LogCapture.h"

namespace dltest {

// Starts taking the console and the log; lines() ends the console's capture, expects nothing
// printed, and gives the debug records' texts, a line each.
class DebugLines {
public:
  DebugLines() { testing::internal::CaptureStdout(); }
  std::string lines() {
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "printed to the console";
    std::string out;
    for (const lmtest::CapturedRecord& r : m_log.records())
      if (r.level == NOVA::LOG_DEBUG) out += r.text + "\n";
    return out;
  }

private:
  lmtest::LogCapture m_log;
};

}  // namespace dltest
