// The local record files: paths, reads, writes flushed at once, and the day and week tests.
#include "GameLogic/Logic/BehaviorLocalRecord.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "ConfigTables/Config/ConfigManager.h"
#include "ConfigTables/Config/LMConfigDataBase.h"
#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/ServersTime.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "framework/DateTime.h"
#include "framework/DirUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "platform/LocalTime.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/Log/LMLog.h"

namespace NLogic {

namespace {

// Keeps small values in two INI files, one named after the current player and one shared, and
// answers day and week questions from them. Readers and writers go through open(), which works out
// the path anew from the current login on each call, so a change of account changes the file. The
// setters funnel into write(), while recordToday and the two remove methods change the opened file
// and flush it themselves. The time tests compare a given time with the "LastTime" stored earlier
// in a section, where 0 or nothing counts as never. The free functions at the end look the unit up
// and fall back to a fixed answer when it is not there.
constexpr const char* kWeeklyReportName = "NLogic::CBehaviorLocalRecord::needReqFuliWeeklyReport";
constexpr int64_t kDaySeconds = 86400;
// A last time before 00:03 of its day does not count for that day.
constexpr int kEarliestSecondOfDay = 180;

// The account's file suffix: "PINGO" for platform kind 0, "NT" for 1, none otherwise.
std::string AccountSuffix() {
  // Without the service or an account the suffix is empty, the same as for an account type other
  // than 0 and 1, so the file name then carries the player number alone.
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  const NOVA::LoginResult* account = facade != nullptr ? facade->GetAccountInfo() : nullptr;
  if (account == nullptr) return std::string();
  if (account->nAccountType == 0) return "PINGO";
  if (account->nAccountType == 1) return "NT";
  return std::string();
}

// Gives 0 when there is no data manager or no self player; getUserRecordPath puts that 0 into the
// file name like any other number.
uint32_t SelfUin() {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  const LMPlayerData* self = store != nullptr ? store->GetSelfPlayer() : nullptr;
  return self != nullptr ? self->GetPlayerUin() : 0;
}

// The test for '\0' is needed because strchr also finds the terminator of `drop`: without it, zero
// bytes inside the text would be removed too.
std::string Without(std::string text, const char* drop) {
  text.erase(std::remove_if(text.begin(), text.end(), [drop](char c) { return c != '\0' && std::strchr(drop, c); }),
             text.end());
  return text;
}

// The leading decimal number (white space and sign allowed), saturated at the type's limits.
int64_t LeadingInt64(const std::string& text) { return static_cast<int64_t>(std::strtoll(text.c_str(), nullptr, 10)); }

// The UTC day of a time, rounded down (no overflow for any stored value).
int64_t DayNumber(int64_t seconds) {
  // Division truncates toward zero, so a time before 1970 needs one day less: -1 / 86400 is 0 with
  // remainder -1, which gives day -1. Adjusting after the division avoids the overflow that
  // subtracting from a very small time first could cause.
  int64_t day = seconds / kDaySeconds;
  if (seconds % kDaySeconds < 0) --day;
  return day;
}

int UtcWeekday(int64_t seconds) {
  // Day 0 gives 4, Thursday. The remainder keeps the sign of the day number, so early days need
  // the correction in the return: day -5 gives -1 % 7 = -1, then 6, Saturday.
  const int64_t weekday = (DayNumber(seconds) + 4) % 7;  // 1970-01-01 was a Thursday
  return static_cast<int>(weekday < 0 ? weekday + 7 : weekday);
}

}  // namespace

void CBehaviorLocalRecord::registerEvents() {
  subscribeEvent(LM_EV_UI_APPLICATION_READY_TO_QUIT, this, &CBehaviorLocalRecord::onApplicationReadyToQuit);
}

// Saving at the quit event leaves the version of this run in the shared file, where the next run
// can read it as the last one.
void CBehaviorLocalRecord::onApplicationReadyToQuit(int, LMFramework::LMEventParam*) { saveLoginVersion(); }

// The readers and writers must clean names the same way, or a stored entry would not be found
// again: the key "a=b" is written and looked up as "ab". Two names that differ only in the dropped
// characters therefore share one entry.
std::string CBehaviorLocalRecord::cleanSection(const std::string& text) { return Without(text, "\r\n[]"); }
std::string CBehaviorLocalRecord::cleanKey(const std::string& text) { return Without(text, "\r\n="); }
std::string CBehaviorLocalRecord::cleanValue(const std::string& text) { return Without(text, "\r\n"); }

std::string CBehaviorLocalRecord::getUserRecordPath() {
  const std::string folder = DirUtil::getWritableDir();
  // An empty path makes open() return null, so readers give their fallback and writers do nothing.
  if (folder.empty()) return std::string();
  return folder + "Record_" + std::to_string(SelfUin()) + AccountSuffix() + ".ini";
}

std::string CBehaviorLocalRecord::getSharedRecordPath() {
  const std::string folder = DirUtil::getWritableDir();
  if (folder.empty()) return std::string();
  return folder + "Record_0" + ".ini";
}

LMConfigDataBase* CBehaviorLocalRecord::open(bool shared) {
  const std::string path = shared ? getSharedRecordPath() : getUserRecordPath();
  if (path.empty()) return nullptr;
  ConfigManager* manager = ConfigManager::GetInstance();
  if (manager == nullptr) return nullptr;
  // The first lookup may find nothing for a file that does not exist yet; it is then created and
  // looked up again. The second lookup can still give null, so callers must test the result.
  LMConfigDataBase* data = manager->GetConfigData(path, CONFIG_FILE_INI, false);
  if (data == nullptr) {
    manager->CreateConfigData(path, CONFIG_FILE_INI);
    data = manager->GetConfigData(path, CONFIG_FILE_INI, false);
  }
  return data;
}

void CBehaviorLocalRecord::write(bool shared, const std::string& section, const std::string& key,
                                 const std::string& text) {
  LMConfigDataBase* data = open(shared);
  // The value is dropped silently when the file cannot be opened; callers get no sign of it.
  if (data == nullptr) return;
  data->setOption(true);
  data->setString(cleanSection(section), cleanKey(key), cleanValue(text), false, false);
  // Flushing with each write means that a value does not depend on an orderly shutdown to survive.
  data->flush();
}

bool CBehaviorLocalRecord::isRecordedToday(const std::string& section, bool invert) {
  LMConfigDataBase* data = open(false);
  if (data == nullptr) return invert;
  const std::string name = cleanSection(section);
  // An empty "year" means that the section was never marked. The answer is the same as for a mark
  // of another day: `marked` would be false, and false != invert is `invert`.
  if (data->getString(name, "year", false).empty()) return invert;
  const lm::CalendarTime today = lm::LocalFromEpochSeconds(LMServersTime::getInstance()->calcCurServersTime());
  // The stored numbers follow the C struct tm convention, years since 1900 and months from 0: 5
  // March 2024 is kept as 124, 2 and 5. recordToday writes the same form, so an offset changed in
  // one place must change in the other, and marks already on disk would stop matching.
  const bool marked = data->getIntValue(name, "year", false, 0) == today.year - 1900 &&
                      data->getIntValue(name, "month", false, 0) == today.month - 1 &&
                      data->getIntValue(name, "day", false, 0) == today.day;
  // With `invert` false the result says "marked today"; with true it says "not marked today".
  return marked != invert;
}

void CBehaviorLocalRecord::recordToday(const std::string& section) {
  LMConfigDataBase* data = open(false);
  if (data == nullptr) return;
  const lm::CalendarTime today = lm::LocalFromEpochSeconds(LMServersTime::getInstance()->calcCurServersTime());
  const std::string name = cleanSection(section);
  data->setOption(true);
  // The three parts go in before one flush, so the file is written once for the whole mark instead
  // of once for each part.
  data->setString(name, "year", std::to_string(today.year - 1900), false, false);
  data->setString(name, "month", std::to_string(today.month - 1), false, false);
  data->setString(name, "day", std::to_string(today.day), false, false);
  data->flush();
}

std::string CBehaviorLocalRecord::getLocalRecordString(bool shared, const std::string& section, const std::string& key,
                                                       const std::string& defaultText) {
  LMConfigDataBase* data = open(shared);
  if (data == nullptr) return defaultText;
  // `defaultText` plays no part from here on: a caller that wants it for a missing key must test
  // for the empty text itself.
  return data->getString(cleanSection(section), cleanKey(key), false);
}

int CBehaviorLocalRecord::getLocalRecordInt(const std::string& section, const std::string& key, int defaultValue,
                                            bool shared) {
  LMConfigDataBase* data = open(shared);
  if (data == nullptr) return defaultValue;
  return data->getIntValue(cleanSection(section), cleanKey(key), false, defaultValue);
}

bool CBehaviorLocalRecord::getLocalRecordBool(const std::string& section, const std::string& key, bool defaultValue,
                                              bool shared) {
  // The default travels as 1 or 0, and only a number equal to 1 reads as true: a stored "2" gives
  // false, even when the default is true.
  return getLocalRecordInt(section, key, defaultValue ? 1 : 0, shared) == 1;
}

int64_t CBehaviorLocalRecord::getLocalRecordInt64(const std::string& section, const std::string& key,
                                                  int64_t defaultValue, bool shared) {
  LMConfigDataBase* data = open(shared);
  if (data == nullptr) return defaultValue;
  const std::string text = data->getString(cleanSection(section), cleanKey(key), false);
  // The default stands in for empty text only. Text without a leading number, such as "abc", gives
  // 0, and "12abc" gives 12.
  return text.empty() ? defaultValue : LeadingInt64(text);
}

void CBehaviorLocalRecord::setLocalRecordInt64(const std::string& section, const std::string& key, int64_t value,
                                               bool shared) {
  write(shared, section, key, std::to_string(value));
}

void CBehaviorLocalRecord::setLocalRecordInt(const std::string& section, const std::string& key, bool flag) {
  // Mode 1 selects the shared file alone. The parameter is a bool, so a call with three arguments
  // and the number 5 stores "1"; the overload with a fourth argument keeps the number.
  setLocalRecordValue(section, key, flag ? 1 : 0, 1);
}

void CBehaviorLocalRecord::setLocalRecordString(const std::string& section, const std::string& key,
                                                const std::string& text) {
  write(false, section, key, text);
}

void CBehaviorLocalRecord::setLocalRecordValue(const std::string& section, const std::string& key, int value,
                                               int mode) {
  const std::string text = std::to_string(value);
  // Mode 0 writes the player's file here and the shared one in the next statement; mode 1 writes
  // the shared file here and stops.
  write(mode != 0, section, key, text);
  if (mode != 1) write(true, section, key, text);
}

void CBehaviorLocalRecord::saveLastServerTime(bool shared, const std::string& section) {
  setLocalRecordInt64(section, kLastTimeKey, LMServersTime::getInstance()->getCurServersTime(), shared);
}

void CBehaviorLocalRecord::saveLastTime(const std::string& section, bool shared) {
  setLocalRecordInt64(section, kLastTimeKey, DateTime::nowSeconds(), shared);
}

bool CBehaviorLocalRecord::isLastTimeToday(int64_t time, bool shared, const std::string& section) {
  const int64_t last = getLocalRecordInt64(section, kLastTimeKey, 0, shared);
  // 0 is the default passed above, so a section without a stored time is never "today".
  if (last == 0) return false;
  const lm::CalendarTime now = lm::LocalFromEpochSeconds(time);
  const lm::CalendarTime then = lm::LocalFromEpochSeconds(last);
  // The whole date: the same day of another month is another day.
  if (now.year != then.year || now.month != then.month || now.day != then.day) return false;
  // From 01:00 on the time counts at once; the seconds matter in the first hour only. 00:02:59
  // gives 179 and is refused, 00:03:00 gives 180 and counts.
  return then.hour >= 1 || then.minute * 60 + then.second >= kEarliestSecondOfDay;
}

bool CBehaviorLocalRecord::isLastTimeTodayByServerTime(bool shared, const std::string& section) {
  // The clock used here should be the one that stored the time: saveLastServerTime goes with this
  // test, the saveLastTime that reads the local clock with isLastTimeTodayByLocalTime. Mixing them
  // compares two clocks that may disagree near midnight.
  return isLastTimeToday(LMServersTime::getInstance()->getCurServersTime(), shared, section);
}

bool CBehaviorLocalRecord::isLastTimeTodayByLocalTime(bool shared, const std::string& section) {
  return isLastTimeToday(DateTime::nowSeconds(), shared, section);
}

bool CBehaviorLocalRecord::isLastTimeInSameWeek(int64_t time, bool shared, const std::string& section) {
  const int64_t last = getLocalRecordInt64(section, kLastTimeKey, 0, shared);
  LM_LOG(NOVA::LOG_INFO, kGame, "CurTime = %lld, LastTime = %lld", static_cast<long long>(time),
         static_cast<long long>(last));
  if (last == 0) return false;
  const int64_t days = DayNumber(time) - DayNumber(last);
  // Within one Sunday-to-Saturday week the weekday cannot go down as time passes, and fewer than 7
  // days separate two times. Wednesday to Friday is 5 >= 3 with 2 days: same week. Friday to the
  // next Monday fails on 1 >= 5. Monday to the next Monday passes the first test but has 7 days,
  // so the second one is needed.
  return UtcWeekday(time) >= UtcWeekday(last) && days < 7;
}

bool CBehaviorLocalRecord::isWeekdayIn(const std::vector<int>& weekdays, int64_t time) {
  return std::find(weekdays.begin(), weekdays.end(), UtcWeekday(time)) != weekdays.end();
}

bool CBehaviorLocalRecord::needReqFuliWeeklyReport() {
  // Without the common info both flags read as false, and the closed auto-open flag then ends the
  // check with false.
  const LMCommonInfoManager* common = LMCommonInfoManager::getInstance();
  const bool autoOpen = common != nullptr && common->m_bWeeklyReportAutoOpen;
  const bool iosCheck = common != nullptr && common->m_bIosCheck;
  LM_LOG(NOVA::LOG_INFO, kGame, "%s bOpenWelfareWeeklyReportAuto = %d, bIsIosCheck = %d", kWeeklyReportName,
         autoOpen ? 1 : 0, iosCheck ? 1 : 0);
  if (!autoOpen || iosCheck) return false;
  const int64_t now = LMServersTime::getInstance()->getCurServersTime();
  // This method only asks and leaves no mark. Until markFuliWeeklyReportRequested stores the
  // server time in the same section of the player's file, it goes on answering true within the
  // week.
  if (isLastTimeInSameWeek(now, false, kWeeklyReportSection)) return false;
  LM_LOG(NOVA::LOG_INFO, kGame, "%s, have not Req This Week", kWeeklyReportName);
  // Sunday, 0, is left out, so the first request of a UTC week can come on Monday at the earliest.
  return isWeekdayIn({1, 2, 3, 4, 5, 6}, now);
}

void CBehaviorLocalRecord::markFuliWeeklyReportRequested() { saveLastServerTime(false, kWeeklyReportSection); }

void CBehaviorLocalRecord::getMatchRemindInfo(std::map<std::string, std::string>* pairs) {
  if (pairs == nullptr) return;
  LMConfigDataBase* data = open(false);
  if (data == nullptr) return;
  LMConfigDataBase::KeyMap keys;
  data->getSectionKeys(kRemindSection, keys);
  // Entries are merged into the caller's map, which is not cleared: equal keys are overwritten and
  // others stay. A null map or an unopened file leaves it as it was.
  for (const auto& [key, value] : keys) (*pairs)[key] = value;
}

namespace {

// Adding and removing both build the key here, so a reminder is found again only with the same
// three numbers. The start time is not part of it: adding the same series, game and lead time
// again replaces the old start and name.
std::string RemindKey(int nSeriesId, int nGameId, int nLeadTime) {
  return std::to_string(nSeriesId) + "|" + std::to_string(nGameId) + "|" + std::to_string(nLeadTime);
}

}  // namespace

void CBehaviorLocalRecord::addMatchRemindInfo(int nSeriesId, int nGameId, int nStartTime, int nLeadTime,
                                              const std::string& name) {
  // "|" separates the value's fields, so the name cannot hold one.
  write(false, kRemindSection, RemindKey(nSeriesId, nGameId, nLeadTime),
        std::to_string(nStartTime) + "|" + Without(name, "|"));
}

void CBehaviorLocalRecord::removeMatchRemindInfo(int32_t nSeriesId, int32_t nGameId, int32_t nLeadTime) {
  LMConfigDataBase* data = open(false);
  if (data == nullptr) return;
  data->setOption(true);
  // The file is flushed only when a key was really removed, so an unknown reminder causes no disk
  // write.
  if (data->removeKey(kRemindSection, RemindKey(nSeriesId, nGameId, nLeadTime), true, false)) data->flush();
}

bool CBehaviorLocalRecord::isMailRead(int nMailId) {
  // Goes through getLocalRecordBool, so a mail counts as read only when the value given to
  // setMailReadInfo was 1; an id without an entry is unread.
  return getLocalRecordBool(kMailSection, std::to_string(nMailId), false, false);
}

void CBehaviorLocalRecord::setMailReadInfo(int nMailId, int nValue) {
  setLocalRecordString(kMailSection, std::to_string(nMailId), std::to_string(nValue));
}

bool CBehaviorLocalRecord::removeMailReadInfo(int nMailId) {
  LMConfigDataBase* data = open(false);
  if (data == nullptr) return false;
  data->setOption(true);
  const bool removed = data->removeKey(kMailSection, std::to_string(nMailId), true, false);
  data->flush();
  // Kept from before the flush, so the answer tells whether the entry existed, not whether the
  // disk write worked.
  return removed;
}

void CBehaviorLocalRecord::saveLoginVersion() {
  NOVA::LMDeviceInfo* device = NOVA::LMDeviceInfo::GetInstance();
  if (device == nullptr) return;
  write(true, "last_Version", "Last_Time_Login_Ver", device->GetClientVersion());
}

bool isRecordedToday(const std::string& section, bool invert) {
  CBehaviorLocalRecord* records = nullptr;
  // Without the unit the answer is false even when `invert` is true, unlike the method, which
  // gives `invert` when it has no file.
  return getBehavior(&records) && records->isRecordedToday(section, invert);
}

int getLocalRecordInt(const std::string& section, const std::string& key, int defaultValue, bool shared) {
  CBehaviorLocalRecord* records = nullptr;
  // A caller cannot tell a missing unit from a missing value, since both give the default.
  return getBehavior(&records) ? records->getLocalRecordInt(section, key, defaultValue, shared) : defaultValue;
}

bool getLocalRecordBool(const std::string& section, const std::string& key, bool defaultValue, bool shared) {
  CBehaviorLocalRecord* records = nullptr;
  return getBehavior(&records) ? records->getLocalRecordBool(section, key, defaultValue, shared) : defaultValue;
}

int64_t getLocalRecordInt64(const std::string& section, const std::string& key, int64_t defaultValue, bool shared) {
  CBehaviorLocalRecord* records = nullptr;
  return getBehavior(&records) ? records->getLocalRecordInt64(section, key, defaultValue, shared) : defaultValue;
}

}  // namespace NLogic
