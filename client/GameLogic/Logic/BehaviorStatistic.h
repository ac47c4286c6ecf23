// NLogic::CBehaviorStatistic: the client statistics reports (message 14799 to the directory
// server): a pair of report ids with up to ten short texts and a value by type, packed with the
// player's identity and a TLV block; and the one report of the first game's average frame rate.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GameLogic/Control/LobbyUnitSeams.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "framework/Logic/Behavior.h"

namespace AppStatus {
struct CReportClientInfo;
}  // namespace AppStatus

namespace NLogic {

class CBehaviorStatistic : public LMFramework::CBehavior,
                           public IClientStatistic,
                           public IClientStatisticValues,
                           public IClientStatisticInts,
                           public IClientStatisticTexts {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorStatistic";
  static constexpr int kMsgId = 14799;
  static constexpr int kHeadWord = 2;
  static constexpr int kServiceFlag = 147;
  static constexpr int kTimeoutMs = 8000;
  static constexpr int kMaxTexts = 10;
  static constexpr int kFpsType = 9000;  // LM_WREN_FPS

  // Registers 14799 with the message registry and at the SDK; its replies are ignored.
  void registerEvents() override;

  // A report without texts, its value by type (1 for 0 and 1, 1000 for 2, else 0).
  void oWrenClientStatistic(int nType, int nSubType) override;
  // Reports with texts, value 1: two decimal values, the texts whole, unsigned values.
  void oWrenClientStatistic_int_int(int nType, int nSubType, int nValue1, int nValue2) override;
  bool oWrenClientStatistic_VecStr(int nType, int nSubType, const std::vector<std::string>& texts) override;
  bool oWrenClientStatistic_VecVal(int nType, int nSubType, const std::vector<uint32_t>& values) override;
  // Sends one report; false when its record could not be built.
  bool sendReport(int nType, int nSubType, const std::vector<std::string>& texts, int nValue);

  // One frame-rate sample; the first game's average is reported once per process.
  void reportFrameRate(float fps);
  // The frame-rate state back to its start (a new process).
  static void resetFrameRateState();
  // The upper bound of the frame-rate bucket of an average (9000 + frames per second); 0 for none.
  static int frameRateBucket(int average);

  // Fills the record of one report; false when the open-id entry could not be written.
  static bool buildReport(AppStatus::CReportClientInfo& report, int nType, int nSubType,
                          const std::vector<std::string>& texts, int nValue);
};

}  // namespace NLogic
