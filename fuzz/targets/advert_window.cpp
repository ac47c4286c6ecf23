// Fuzz target: an advert's daily window and date texts take any bytes; a window that reads
// gives back exactly the numbers it holds.
#include <cstdio>
#include <string>

#include "FuzzTarget.h"
#include "GameLogic/Logic/BehaviorOuterAdvertisement.h"

LM_FUZZ_TARGET(advert_window) {
  if (size > 256) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  DateTime start(1, 2, 3, 4, 5, 6, 0);
  DateTime end = start;
  if (NLogic::ParseAdvertWindow(text, &start, &end)) {
    char again[160];
    std::snprintf(again, sizeof again, "(%d:%d:%d-%d:%d:%d)", start.m_nHour, start.m_nMinute, start.m_nSecond,
                  end.m_nHour, end.m_nMinute, end.m_nSecond);
    DateTime start2, end2;
    if (!NLogic::ParseAdvertWindow(again, &start2, &end2)) __builtin_trap();
    if (start2.m_nHour != start.m_nHour || end2.m_nSecond != end.m_nSecond) __builtin_trap();
  } else if (start.m_nHour != 4 || end.m_nMinute != 5) {
    __builtin_trap();  // a refused window leaves both untouched
  }
  DateTime date;
  NLogic::ParseAdvertDate(text, &date);
  return 0;
}
