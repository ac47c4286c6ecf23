// NLogic::CBehaviorRemindWare lights the lobby's red dots. It builds the reminder tree of the
// table "RemindConfig" in the data store, reads which one-time reminders the player already saw
// from the player's own settings file, re-checks the time windows once a minute, takes the
// red-dot switches of the operations pages, and announces changes (100355) to the reminder
// panel, which reads the data store's changed list.
#pragma once

#include <cstdint>
#include <string>

#include "GameLogic/Logic/ConfigFileSeams.h"
#include "framework/Logic/Behavior.h"

class TRemindWareItem;

namespace NLogic {

// A reminder window of the table ("2018_5_1_10:30-2018_5_31_23:59") as two yyyymmddhhmm
// numbers; numbers the text does not give count as 0.
struct RemindWindow {
  uint64_t start = 0;
  uint64_t end = 0;
};

class CBehaviorRemindWare : public LMFramework::CBehavior, public IRemindConfigReload {
public:
  static constexpr const char* kUnitName = IRemindConfigReload::kUnitName;
  static constexpr const char* kTableName = "RemindConfig";
  static constexpr const char* kSection = "RemindWare";
  // Seconds between two checks of the time windows.
  static constexpr double kCheckSeconds = 60.0;
  // The window/server event type the operations bridge uses to light its dots.
  static constexpr int kOperationsEventType = 4;

  void init() override {}
  void onEnter() override;
  void onExit() override;
  // The periodic check of the time windows, once per 60 seconds of frames.
  void update(double dt) override;
  // Type 4, id 0 lights the operations dots and is handled; everything else is left to others.
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;
  // Subscribes the operations bridge's red-dot switch (100666) and the pressed buttons (100244).
  void registerEvents() override;

  // Rebuilds the entries from the table in place (names keep their indexes and marks).
  void loadRemindConfigData() override;
  // The seen versions from the player's file, every entry evaluated, then 100355.
  void loadLocalData() override;

  int onCassiaControl(int nEventID, LMFramework::LMEventParam* pParam);
  // A button the player pressed (100244, its name in strParam1): the one-time reminders of its
  // red dot count as seen, their version goes into the player's file and they go out.
  int onButtonClicked(int nEventID, LMFramework::LMEventParam* pParam);
  void lightOperationsDots();

  // Computes whether the entry lights by itself now; true when that changed.
  static bool evaluateRemindItem(TRemindWareItem& item);
  // The current server time as local yyyymmddhhmm.
  static uint64_t nowStamp();
  static RemindWindow parseWindow(const std::string& text);
  // The process-wide seconds left until the next check (60 at program start).
  static double& checkTimer();

private:
  static void announce();
};

}  // namespace NLogic
