// Times and reports the steps of every conversation.
#pragma once

#include <cstdint>
#include <string>

namespace NOVA {

class IMonitorTransaction {
public:
  // -1 as time-out: the monitor's default.
  virtual int StartMonitor(int eventType, int eventId, const std::string& extra, int timeoutMs) = 0;
  // Ends a started event with its result; costOut (may be null) receives its duration.
  virtual int EndMonitor(int eventType, int eventId, int result, const std::string& extra, const std::string& text,
                         uint32_t* costOut) = 0;
  // Records one finished event as it is.
  virtual int ReportMonitor(int eventType, int eventId, uint64_t costMs, int value, int result,
                            const std::string& text1, const std::string& text2, const std::string& text3) = 0;

protected:
  ~IMonitorTransaction() = default;
};

}  // namespace NOVA
