// The lobby adverts.
#include "GameLogic/Logic/BehaviorOuterAdvertisement.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Data/Sub/AdvertInfo.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/ServersTime.h"
#include "ConfigTables/Config/ConfigManager.h"
#include "ConfigTables/Config/LMConfigDataBase.h"
#include "framework/Event/EventManager.h"
#include "gen/framework/Event/LMEventId.h"

namespace NLogic {

namespace {

// 0 Sunday ... 6 Saturday of a civil date.
int WeekdayOf(int year, int month, int day) {
  // Month offsets of a well-known weekday formula. January and February count as part of the year
  // before, so a leap day falls at that year's end. For 2024.3.1 the sum is 2024 + 506 - 20 + 5 +
  // 2 + 1 = 2518, and 2518 % 7 = 5, a Friday.
  static const int kOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // Any other month would index outside the table.
  if (month < 1 || month > 12) return -1;
  if (month < 3) year -= 1;
  const int weekday = (year + year / 4 - year / 100 + year / 400 + kOffsets[month - 1] + day) % 7;
  return weekday < 0 ? weekday + 7 : weekday;
}

// Empty pieces are kept, so an empty text gives one empty piece; the window parser turns those
// down later.
std::vector<std::string> SplitAtCommas(const std::string& text) {
  std::vector<std::string> pieces;
  size_t from = 0;
  for (;;) {
    const size_t comma = text.find(',', from);
    pieces.push_back(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
    if (comma == std::string::npos) return pieces;
    from = comma + 1;
  }
}

}  // namespace

bool ParseAdvertWindow(const std::string& text, DateTime* start, DateTime* end) {
  // The %n is not counted in sscanf's result, so six numbers with used still at -1 mean that the
  // closing parenthesis was not found.
  int h1 = 0, m1 = 0, s1 = 0, h2 = 0, m2 = 0, s2 = 0, used = -1;
  // The closing parenthesis must be there too: a window cut short is no window.
  if (std::sscanf(text.c_str(), "(%d:%d:%d-%d:%d:%d)%n", &h1, &m1, &s1, &h2, &m2, &s2, &used) != 6 || used < 0) {
    return false;
  }
  *start = DateTime(0, 0, 0, h1, m1, s1, 0);
  *end = DateTime(0, 0, 0, h2, m2, s2, 0);
  return true;
}

bool ParseAdvertDate(const std::string& text, DateTime* date) {
  int year = 0, month = 0, day = 0;
  // On failure the caller's date stays as it was; refreshAdvert ignores the result and goes on
  // with a default DateTime.
  if (std::sscanf(text.c_str(), "%d.%d.%d", &year, &month, &day) != 3) return false;
  *date = DateTime(year, month, day, 0, 0, 0, 0);
  return true;
}

bool isAdvertActive(const std::vector<int>& weekdays, const DateTime& startDate, const DateTime& endDate,
                    const std::vector<DateTime>& windowStarts, const std::vector<DateTime>& windowEnds) {
  // Date, time of day and weekday all come from the server's clock, so that a wrong PC date
  // neither shows nor hides an advert.
  const DateTime now = DateTime::fromSeconds(LMServersTime::getInstance()->calcCurServersTime());
  // The moment is split in two, with the unused fields zero just as the parsers leave them, so
  // that dates compare with dates and times with times.
  const DateTime today(now.m_nYear, now.m_nMonth, now.m_nDay, 0, 0, 0, 0);
  const DateTime timeOfDay(0, 0, 0, now.m_nHour, now.m_nMinute, now.m_nSecond, 0);
  if (startDate > today || endDate < today) return false;
  const size_t windows = std::min(windowStarts.size(), windowEnds.size());
  for (size_t i = 0; i < windows; ++i) {
    // Start and end belong to the same day, so a span over midnight needs two windows.
    if (!(windowStarts[i] <= timeOfDay && timeOfDay <= windowEnds[i])) continue;
    const int weekday = WeekdayOf(now.m_nYear, now.m_nMonth, now.m_nDay);
    for (int day : weekdays) {
      if (day == weekday || (day == 7 && weekday == 0)) return true;
    }
    // The weekday is the same for every window, so a later one could not change the answer.
    return false;
  }
  return false;
}

void CBehaviorOuterAdvertisement::refreshAdvert() {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  LMAdvertList* adverts = store != nullptr ? store->getAdvertList() : nullptr;
  if (adverts == nullptr) return;
  // Emptied before the table is fetched: without a table the list stays empty and no event is
  // sent.
  adverts->clear();
  // Read from disk again: a new online copy has just been written over the one read before.
  LMConfigDataBase* table = ConfigManager::GetInstance()->GetConfigDataEx("Advert", CONFIG_FILE_INI, true);
  if (table == nullptr) return;
  // A missing or unreadable count gives 0; the list is then empty, but the event still goes out.
  const int count = std::atoi(table->getString("Advertisement", "Count", false).c_str());
  for (int i = 1; i <= count; ++i) {
    const std::string section = "Adverst" + std::to_string(i);
    std::vector<int> weekdays;
    // Each character is one day, so "135" means Monday, Wednesday and Friday.
    for (char digit : table->getString(section, "Day", false)) weekdays.push_back(digit - '0');
    DateTime startDate;
    DateTime endDate;
    ParseAdvertDate(table->getString(section, "StartDate", false), &startDate);
    ParseAdvertDate(table->getString(section, "EndDate", false), &endDate);
    std::vector<DateTime> starts;
    std::vector<DateTime> ends;
    for (const std::string& piece : SplitAtCommas(table->getString(section, "Time", false))) {
      DateTime start;
      DateTime end;
      // One bad window is skipped without losing the others; an advert with none left does not
      // show.
      if (!ParseAdvertWindow(piece, &start, &end)) continue;
      starts.push_back(start);
      ends.push_back(end);
    }
    if (!isAdvertActive(weekdays, startDate, endDate, starts, ends)) continue;
    adverts->push_back(
        LMAdvertInfo{table->getString(section, "ResUrl", false), table->getString(section, "ActionURL", false)});
  }
  CEventManager::GetInstancePtr()->DispatchEvent(LM_EV_LTU_REFRESH_ADVERTISEMENT, nullptr);
}

}  // namespace NLogic
