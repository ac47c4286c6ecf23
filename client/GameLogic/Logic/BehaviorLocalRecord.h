// NLogic::CBehaviorLocalRecord: small facts kept on the local disk across restarts (day marks,
// last times, local settings, read mails, match reminders, the version of the last run). Two
// INI files in the writable folder: the player's "Record_<uin><suffix>.ini" and the shared
// "Record_0.ini". Every call opens the file through the configuration manager, and every write
// is on disk when the call returns. The unit has no state of its own, so any number of them
// work on the same files.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "GameLogic/Control/LobbyUnitSeams.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "framework/Logic/Behavior.h"

class LMConfigDataBase;

namespace NLogic {

class CBehaviorLocalRecord : public LMFramework::CBehavior,
                             public ILocalDayRecord,
                             public ILocalRecordEvents,
                             public ILocalRecordSettings,
                             public IMatchRemindRecords {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorLocalRecord";
  static constexpr const char* kRemindSection = "MatchRemindInfo";
  static constexpr const char* kMailSection = "MailMsgReadInfo";
  static constexpr const char* kWeeklyReportSection = "ReqFuliWeeklyReport";
  static constexpr const char* kLastTimeKey = "LastTime";

  // Subscribes the application's ready-to-quit event (100603), which saves the version.
  void registerEvents() override;
  void onApplicationReadyToQuit(int nEventID, LMFramework::LMEventParam* pParam);

  // "" when the writable folder is unknown: nothing is then read or written.
  std::string getUserRecordPath();
  std::string getSharedRecordPath();

  // Day marks (server date, local calendar) of the player's file. Without a mark, or without
  // a file, the answer is `invert`; with a mark of today it is !invert.
  bool isRecordedToday(const std::string& section, bool invert);
  void recordToday(const std::string& section) override;

  // The stored text, "" when the key is missing; the default only without a file.
  std::string getLocalRecordString(bool shared, const std::string& section, const std::string& key,
                                   const std::string& defaultText);
  // The leading decimal number of the stored text; the default when the text is empty.
  int getLocalRecordInt(const std::string& section, const std::string& key, int defaultValue, bool shared) override;
  bool getLocalRecordBool(const std::string& section, const std::string& key, bool defaultValue, bool shared);
  int64_t getLocalRecordInt64(const std::string& section, const std::string& key, int64_t defaultValue, bool shared);
  void setLocalRecordInt64(const std::string& section, const std::string& key, int64_t value, bool shared);
  // "1" or "0" in the shared file.
  void setLocalRecordInt(const std::string& section, const std::string& key, bool flag);
  void setLocalRecordString(const std::string& section, const std::string& key, const std::string& text);
  // Mode 0 the player's file, any other the shared one; every mode but 1 then writes the shared
  // file as well (mode 0 writes both).
  void setLocalRecordValue(const std::string& section, const std::string& key, int value, int mode);

  // "LastTime" of the section: the server clock (never behind its last synchronisation), or the
  // local clock.
  void saveLastServerTime(bool shared, const std::string& section);
  void saveLastTime(const std::string& section, bool shared);
  // Whether the stored "LastTime" lies on the calendar day (local) of `time`, at 00:03 or later.
  bool isLastTimeToday(int64_t time, bool shared, const std::string& section);
  bool isLastTimeTodayByServerTime(bool shared, const std::string& section);
  bool isLastTimeTodayByLocalTime(bool shared, const std::string& section);
  // Whether the stored "LastTime" lies in the week (Sunday to Saturday, UTC) of `time`.
  bool isLastTimeInSameWeek(int64_t time, bool shared, const std::string& section);
  // Whether the UTC weekday (0 Sunday ... 6 Saturday) of the time is in the list.
  static bool isWeekdayIn(const std::vector<int>& weekdays, int64_t time);
  // Whether the lobby must ask for the welfare weekly report now.
  bool needReqFuliWeeklyReport() override;
  void markFuliWeeklyReportRequested();

  // Match reminders: key "series|game|lead", value "start|name".
  void getMatchRemindInfo(std::map<std::string, std::string>* pairs) override;
  void addMatchRemindInfo(int nSeriesId, int nGameId, int nStartTime, int nLeadTime, const std::string& name);

  bool isMailRead(int nMailId);
  void setMailReadInfo(int nMailId, int nValue);
  // True when the id was marked.
  bool removeMailReadInfo(int nMailId);

  // The client version as [last_Version] "Last_Time_Login_Ver" of the shared file.
  void saveLoginVersion();

  // The forms other units call.
  bool isRecordedToday(const std::string& section) override { return isRecordedToday(section, false); }
  void setRecordValue(const std::string& section, const std::string& key, int value) override {
    setLocalRecordValue(section, key, value, 0);
  }
  void saveLastTime(const std::string& section, int32_t time) override {
    setLocalRecordInt64(section, kLastTimeKey, time, false);
  }
  void setLocalRecordInt(const std::string& section, const std::string& key, int value, bool shared) override {
    if (shared) {
      setLocalRecordValue(section, key, value, 1);
    } else {
      setLocalRecordString(section, key, std::to_string(value));
    }
  }
  void saveMatchRemindInfo(int32_t nSeriesId, int32_t nGameId, uint32_t nStartTime, int32_t nLeadTime,
                           const std::string& name) override {
    addMatchRemindInfo(nSeriesId, nGameId, static_cast<int>(nStartTime), nLeadTime, name);
  }
  void removeMatchRemindInfo(int32_t nSeriesId, int32_t nGameId, int32_t nLeadTime) override;

  // Texts as they are stored: line breaks removed from every part, "[" and "]" from section
  // names, "=" from keys (the file's separators).
  static std::string cleanSection(const std::string& text);
  static std::string cleanKey(const std::string& text);
  static std::string cleanValue(const std::string& text);

private:
  LMConfigDataBase* open(bool shared);
  void write(bool shared, const std::string& section, const std::string& key, const std::string& text);
};

// For callers that do not hold the unit: its answer, or the value shown without it.
bool isRecordedToday(const std::string& section, bool invert);                                             // false
int getLocalRecordInt(const std::string& section, const std::string& key, int defaultValue, bool shared);  // default
bool getLocalRecordBool(const std::string& section, const std::string& key, bool defaultValue, bool shared);
int64_t getLocalRecordInt64(const std::string& section, const std::string& key, int64_t defaultValue, bool shared);

}  // namespace NLogic
