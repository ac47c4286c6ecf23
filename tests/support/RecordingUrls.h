// The in-app URL commands ("lm_FakeUrl") registered for a test, each noted "<command> <flag>".
#pragma once

#include <string>
#include <vector>

#include "Display/Logic/DisplayServices.h"

namespace lmtest {

class RecordingUrls : public ILMFakeUrlHandler {
public:
  RecordingUrls() { NDisplay::DisplayServices::fakeUrlHandler = this; }
  ~RecordingUrls() { NDisplay::DisplayServices::fakeUrlHandler = nullptr; }
  bool handleUrl(const std::string&) override { return true; }
  int go(const std::string& command, int flag) override {
    calls.push_back(command + " " + std::to_string(flag));
    return 0;
  }
  std::vector<std::string> calls;
};

}  // namespace lmtest
