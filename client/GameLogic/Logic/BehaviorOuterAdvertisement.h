// NLogic::CBehaviorOuterAdvertisement rebuilds the lobby's advert list from the "Advert" table
// whenever that table has been loaded: an advert shows while today lies within its dates, the
// time of day within one of its daily windows and the weekday among its days.
#pragma once

#include <string>
#include <vector>

#include "framework/DateTime.h"
#include "framework/Logic/Behavior.h"

namespace NLogic {

class CBehaviorOuterAdvertisement : public LMFramework::CBehavior {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorOuterAdvertisement";

  // Called by the configuration loader after the advert table (re)loaded.
  virtual void refreshAdvert();
};

// One daily window "(h:m:s-h:m:s)" as times of day; false, with both untouched, when the text
// does not read as that whole form.
bool ParseAdvertWindow(const std::string& text, DateTime* start, DateTime* end);
// A day "year.month.day"; false when the three numbers are not there.
bool ParseAdvertDate(const std::string& text, DateTime* date);

// Whether an advert shows now by the server's clock: the start date not after today, the end
// date not before it, and the first daily window holding the time of day (both ends included)
// with today's weekday among the digits (0 or 7 Sunday, 1 Monday ... 6 Saturday).
bool isAdvertActive(const std::vector<int>& weekdays, const DateTime& startDate, const DateTime& endDate,
                    const std::vector<DateTime>& windowStarts, const std::vector<DateTime>& windowEnds);

}  // namespace NLogic
