// What the configuration-file behaviour asks of other lobby units after it read a table: each
// a small interface the unit implements, found by the unit's name; a missing unit is skipped.
#pragma once

namespace NLogic {

// The red-dot reminders re-read their table "RemindConfig" and then the versions the player saw.
class IRemindConfigReload {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorRemindWare";
  virtual void loadRemindConfigData() = 0;
  virtual void loadLocalData() = 0;

protected:
  ~IRemindConfigReload() = default;
};

// The mission behaviour re-reads its mission configuration from the resource tables.
class IMissionConfigReload {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorMission";
  virtual void reloadMissionConfig() = 0;

protected:
  ~IMissionConfigReload() = default;
};

}  // namespace NLogic
