// The server-corrected clock: every sale, discount, background, marquee and reminder asks the
// server's idea of "now", not the player's possibly wrong PC clock. Around it, the tests of time
// windows and the texts of durations that the lobby shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class DateTime;

class LMServersTime {
public:
  // The one clock, created with every field 0 on first use (main thread only).
  static LMServersTime* getInstance();

  LMServersTime() = default;

  // A server message told the server's time: remember it with the local time of this moment.
  void setServersTime(int serverTime);
  void setLocalTime(int localTime) { m_nLocalTime = localTime; }
  int getServersTime() const { return m_nServersTime; }
  int getLocalTime() const { return m_nLocalTime; }
  // Reads the local time, remembers it and returns it.
  int getCurLocalTime();
  // Server time now; goes backwards when the PC clock is set back.
  int calcCurServersTime();
  // As calcCurServersTime, but never earlier than the last synchronisation.
  int getCurServersTime();
  // Seconds until endTime by the server clock; 0 once it has passed.
  int getLeftSeconds(int endTime);

  int32_t m_nServersTime = 0;
  int32_t m_nLocalTime = 0;
  int32_t m_nCurLocalTime = 0;

private:
  // Local seconds since the epoch, cut to 32 bits.
  static int32_t LocalNow();
};

// start <= server time < end; false when start > end.
bool isInServersTimeWindow(uint64_t start, uint64_t end);
// The schedule test of advertisements and operating icons: a date window (both days
// included), then the first daily window that has begun and not ended decides by weekday
// (0 Sunday ... 6 Saturday; 7 also means Sunday).
bool isInTimeSchedule(const std::vector<int>& weekdays, const DateTime& startDate, const DateTime& endDate,
                      const std::vector<DateTime>& dailyStarts, const std::vector<DateTime>& dailyEnds);
// By the server clock: 0 before start, 1 from start to end (both included), 2 after end.
int checkTimeRange(int64_t start, int64_t end);
// By the system clock: 0 before start, 1 from start to end (both included), 2 after end.
int getTimeWindowState(uint64_t start, uint64_t end);
// Seconds until the window's next edge by the system clock; 0 after the end.
int64_t getTimeWindowLeftSeconds(uint64_t start, uint64_t end);
// An item validity of 0 or less means the item is permanent.
bool isPermanentTime(int validTime);
// "mm:ss" below an hour, "" from an hour on.
std::string formatCountdownMinSec(unsigned seconds);
// The whole count of the largest unit (days, hours, minutes, seconds) and its unit word.
std::string formatLeftTimeByUnit(unsigned seconds);
// The count of days, hours or minutes left, a started unit counting once 15 seconds of it
// have passed, filled into the string table's text of that unit.
std::string formatLeftTimeRoundUp(int seconds);
