// LM_LOG and NOVA_LOG: the pass rule is asked before anything of the record is evaluated, so a
// record below its side's threshold neither evaluates its arguments nor formats.
#include <gtest/gtest.h>

#include "sdk/Log/LMLog.h"
#include "sdk/Log/LMLoggerService.h"
#include "support/LogCapture.h"

namespace {

int gEvaluated = 0;

// An argument that counts its evaluations, as a toString() on a hot path would cost.
const char* Counted() {
  ++gEvaluated;
  return "counted";
}

// Sets the program's logger's two thresholds for one test, then puts back what was there.
class ProgramLevels {
public:
  ProgramLevels(int game, int sdk) : m_logger(NOVA::LMLoggerService::GetInstance()) {
    m_game = m_logger->GetLevel();
    m_sdk = m_logger->GetNovaLevel();
    m_logger->SetLevels(game, sdk);
  }
  ~ProgramLevels() { m_logger->SetLevels(m_game, m_sdk); }
  ProgramLevels(const ProgramLevels&) = delete;
  ProgramLevels& operator=(const ProgramLevels&) = delete;

private:
  NOVA::LMLoggerService* m_logger;
  int m_game;
  int m_sdk;
};

TEST(LogMacroTest, ARecordThatDoesNotPassEvaluatesAndFormatsNothing) {
  struct Case {
    int game;
    int sdk;
    bool sdkSide;
    int level;
    bool passes;
  };
  const Case kCases[] = {
      {NOVA::LOG_INFO, NOVA::LOG_DEBUG, false, NOVA::LOG_DEBUG, false},
      {NOVA::LOG_INFO, NOVA::LOG_DEBUG, false, NOVA::LOG_INFO, true},
      {NOVA::LOG_INFO, NOVA::LOG_DEBUG, true, NOVA::LOG_DEBUG, true},  // the SDK side has its own threshold
      {NOVA::LOG_DEBUG, NOVA::LOG_ERROR, true, NOVA::LOG_EVENT, false},
      {NOVA::LOG_DEBUG, NOVA::LOG_ERROR, false, NOVA::LOG_EVENT, true},
      {NOVA::LOG_OFF, NOVA::LOG_OFF, false, NOVA::LOG_ERROR, false},
      {NOVA::LOG_OFF, NOVA::LOG_OFF, true, NOVA::LOG_ERROR, false},
  };
  for (const Case& c : kCases) {
    ProgramLevels levels(c.game, c.sdk);
    lmtest::LogCapture log;
    gEvaluated = 0;
    if (c.sdkSide) {
      NOVA_LOG(c.level, "NOVA::MACRO", "sdk %s %d", Counted(), 7);
    } else {
      LM_LOG(c.level, "MACRO", "game %s %d", Counted(), 7);
    }
    const char* expected = c.sdkSide ? "sdk counted 7" : "game counted 7";
    EXPECT_EQ(gEvaluated, c.passes ? 1 : 0) << "case level " << c.level << " sdk " << c.sdkSide;
    EXPECT_EQ(log.count(expected), c.passes ? 1u : 0u) << "case level " << c.level << " sdk " << c.sdkSide;
  }
}

// The macros are expressions: they stand where a call stood, also between if and else.
TEST(LogMacroTest, MacrosStandInEveryPlaceACallDid) {
  ProgramLevels levels(NOVA::LOG_DEBUG, NOVA::LOG_DEBUG);
  lmtest::LogCapture log;
  for (int i = 0; i < 2; ++i) {
    if (i == 0)
      LM_LOG(NOVA::LOG_INFO, "MACRO", "branch %d", i);
    else
      NOVA_LOG(NOVA::LOG_INFO, "NOVA::MACRO", "branch %d", i);
  }
  const bool failed = false;
  failed ? LM_LOG(NOVA::LOG_ERROR, "MACRO", "never") : LM_LOG(NOVA::LOG_INFO, "MACRO", "chosen");
  EXPECT_EQ(log.count("branch 0"), 1u);
  EXPECT_EQ(log.count("branch 1"), 1u);
  EXPECT_EQ(log.count("never"), 0u);
  EXPECT_EQ(log.count("chosen"), 1u);
}

}  // namespace
