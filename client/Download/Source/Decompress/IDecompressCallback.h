// Receiver of an unpack job's end, on the thread that ticks the work queue (the main thread).
#pragma once

#include <string>

class IDecompressCallback {
public:
  virtual ~IDecompressCallback() = default;
  // result 1: every entry was written; 0 otherwise.
  virtual void OnDecompressFinish(int result, int unpackId) = 0;
  // The queue stopped before the job ran: code 104, name the archive's path.
  virtual void onDecompressFail(int code, const std::string& name) = 0;
};
