// Server clock, time windows and duration texts. The three clock fields stay 32-bit as the
// server sends them; sums and differences are taken in 64 bits so no value can overflow.
#include "Data/Sub/ServersTime.h"
#include "Data/DataContext.h"

#include <cstdio>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "framework/DateTime.h"
#include "framework/StringUtil.h"
#include "platform/LocalTime.h"

namespace {

// Outer-game string ids of the duration texts.
constexpr uint32_t kStrHoursRoundUp = 98;
constexpr uint32_t kStrMinutesRoundUp = 99;
constexpr uint32_t kStrDaysRoundUp = 121;
constexpr uint32_t kStrUnitDays = 442;
constexpr uint32_t kStrUnitHours = 443;
constexpr uint32_t kStrUnitMinutes = 444;
constexpr uint32_t kStrUnitSeconds = 445;

constexpr int64_t kDay = 86400;
constexpr int64_t kHour = 3600;
constexpr int64_t kMinute = 60;

// Formatted texts are built in a buffer of this size, so they hold at most one byte less.
constexpr size_t kFormatBuffer = 260;

std::string ServersTimeString(uint32_t id) {
  return LMDataManager::GetInstancePtr()->getOuterGameData()->getStringByID(id);
}

// The low 32 bits as a signed value, as a 32-bit register would hold them.
int32_t Wrap32(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

int64_t SystemSeconds() { return DateTime::nowSeconds(); }

// 0 Sunday ... 6 Saturday of a calendar date.
int WeekdayOf(int32_t year, int32_t month, int32_t day) {
  lm::CalendarTime date;
  date.year = year;
  date.month = month;
  date.day = day;
  const int64_t days = lm::EpochSecondsFromUtc(date) / kDay;
  const int64_t weekday = (days + 4) % 7;  // 1970-01-01 was a Thursday
  return static_cast<int>(weekday < 0 ? weekday + 7 : weekday);
}

}  // namespace

LMServersTime* LMServersTime::getInstance() { return DataSlot<LMServersTime>::Get(); }

int32_t LMServersTime::LocalNow() {
  // Breaking the time down to local calendar time and back gives the same instant, so the
  // program clock's seconds are the local time the server time is paired with.
  return Wrap32(SystemSeconds());
}

void LMServersTime::setServersTime(int serverTime) {
  m_nServersTime = serverTime;
  m_nLocalTime = LocalNow();
}

int LMServersTime::getCurLocalTime() {
  m_nCurLocalTime = LocalNow();
  return m_nCurLocalTime;
}

int LMServersTime::calcCurServersTime() {
  m_nCurLocalTime = LocalNow();
  const int64_t elapsed = int64_t{m_nCurLocalTime} - m_nLocalTime;
  return Wrap32(int64_t{m_nServersTime} + elapsed);
}

int LMServersTime::getCurServersTime() {
  m_nCurLocalTime = LocalNow();
  int64_t elapsed = int64_t{m_nCurLocalTime} - m_nLocalTime;
  if (elapsed < 0) elapsed = 0;
  return Wrap32(int64_t{m_nServersTime} + elapsed);
}

int LMServersTime::getLeftSeconds(int endTime) {
  const int64_t left = int64_t{endTime} - getCurServersTime();
  return left > 0 ? static_cast<int>(left) : 0;
}

bool isInServersTimeWindow(uint64_t start, uint64_t end) {
  if (start > end) return false;
  const uint64_t now = static_cast<uint32_t>(LMServersTime::getInstance()->calcCurServersTime());
  return start <= now && now < end;
}

bool isInTimeSchedule(const std::vector<int>& weekdays, const DateTime& startDate, const DateTime& endDate,
                      const std::vector<DateTime>& dailyStarts, const std::vector<DateTime>& dailyEnds) {
  const DateTime now = DateTime::fromSeconds(LMServersTime::getInstance()->calcCurServersTime());
  const DateTime today(now.m_nYear, now.m_nMonth, now.m_nDay, 0, 0, 0, 0);
  const DateTime timeOfDay(0, 0, 0, now.m_nHour, now.m_nMinute, now.m_nSecond, 0);
  if (!(startDate <= today) || !(today <= endDate)) return false;

  const size_t windows = dailyStarts.size() < dailyEnds.size() ? dailyStarts.size() : dailyEnds.size();
  for (size_t i = 0; i < windows; ++i) {
    if (!(dailyStarts[i] <= timeOfDay)) continue;
    if (!(timeOfDay <= dailyEnds[i])) continue;  // this window is over today
    // The weekday is the PC's, as the schedule's authors see it on their own clock.
    const DateTime local = DateTime::now();
    const int weekday = WeekdayOf(local.m_nYear, local.m_nMonth, local.m_nDay);
    for (int day : weekdays) {
      if (day == weekday || (day == 7 && weekday == 0)) return true;
    }
    return false;
  }
  return false;
}

int checkTimeRange(int64_t start, int64_t end) {
  const int64_t now = LMServersTime::getInstance()->getCurServersTime();
  if (now < start) return 0;
  return now <= end ? 1 : 2;
}

int getTimeWindowState(uint64_t start, uint64_t end) {
  const int64_t seconds = SystemSeconds();
  const uint64_t now = seconds < 0 ? 0 : static_cast<uint64_t>(seconds);
  if (now < start) return 0;
  return now <= end ? 1 : 2;
}

int64_t getTimeWindowLeftSeconds(uint64_t start, uint64_t end) {
  const int64_t seconds = SystemSeconds();
  const uint64_t now = seconds < 0 ? 0 : static_cast<uint64_t>(seconds);
  if (now < start) return static_cast<int64_t>(start - now);
  if (now <= end) return static_cast<int64_t>(end - now);
  return 0;
}

bool isPermanentTime(int validTime) { return validTime <= 0; }

std::string formatCountdownMinSec(unsigned seconds) {
  if (seconds >= kHour) return std::string();
  char text[16];
  std::snprintf(text, sizeof(text), "%02u:%02u", seconds / 60, seconds % 60);
  return text;
}

std::string formatLeftTimeByUnit(unsigned seconds) {
  if (seconds >= kDay) return std::to_string(seconds / kDay) + ServersTimeString(kStrUnitDays);
  if (seconds >= kHour) return std::to_string(seconds / kHour) + ServersTimeString(kStrUnitHours);
  if (seconds >= kMinute) return std::to_string(seconds / kMinute) + ServersTimeString(kStrUnitMinutes);
  return std::to_string(seconds) + ServersTimeString(kStrUnitSeconds);
}

std::string formatLeftTimeRoundUp(int seconds) {
  int64_t count = 0;
  uint32_t stringId = 0;
  if (seconds >= kDay) {
    count = (int64_t{seconds} + kDay - 15) / kDay;
    stringId = kStrDaysRoundUp;
  } else if (seconds < kHour) {
    count = (int64_t{seconds} + kMinute - 15) / kMinute;
    stringId = kStrMinutesRoundUp;
  } else {
    count = (int64_t{seconds} + kHour - 15) / kHour;
    stringId = kStrHoursRoundUp;
  }
  // The unit text comes from the downloaded string table: only its one integer is filled in.
  std::string text = StringUtil::formatText(ServersTimeString(stringId), {static_cast<int>(count)});
  if (text.size() >= kFormatBuffer) text.resize(kFormatBuffer - 1);
  return text;
}
