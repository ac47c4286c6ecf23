// The download manager's side of an unpack job for the tests: every report it receives, with
// the thread it arrived on.
#pragma once

#include <string>
#include <thread>
#include <vector>

#include "Download/Source/Decompress/IDecompressCallback.h"

namespace dltest {

struct UnpackReport {
  std::string kind;  // "finish" or "fail"
  int value = 0;     // the result, or the failure code
  int unpackId = 0;  // finish only
  std::string name;  // fail only
  std::thread::id thread;
};

class DecompressCallbackLog : public IDecompressCallback {
public:
  void OnDecompressFinish(int result, int unpackId) override {
    reports.push_back({"finish", result, unpackId, "", std::this_thread::get_id()});
  }
  void onDecompressFail(int code, const std::string& name) override {
    reports.push_back({"fail", code, 0, name, std::this_thread::get_id()});
  }
  std::vector<UnpackReport> reports;
};

}  // namespace dltest
