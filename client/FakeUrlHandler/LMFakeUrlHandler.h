// The in-app URL command component ("lm_FakeUrl"): reads a command text ("llcustom@" followed by
// an operation name and, after "~", its parameter text) and runs the named operation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Display/Logic/DisplayServices.h"
#include "platform/Component.h"

class LMFakeUrlHandler : public lm_common::Component_impl<lm_common::IComponent, LMFakeUrlHandler>,
                         public ILMFakeUrlHandler {
public:
  static constexpr const char* kClassName = "LMFakeUrlHandler";

  // The factory registered under kClassName: the one live instance, made when there is none.
  static lm_common::IComponent* create();

  // The UI's callers reach the handler through the display services while it lives.
  LMFakeUrlHandler();
  ~LMFakeUrlHandler() override;
  LMFakeUrlHandler(const LMFakeUrlHandler&) = delete;
  LMFakeUrlHandler& operator=(const LMFakeUrlHandler&) = delete;

  // The operation's result for the command, or 1 for an empty text or one without a name.
  int go(const std::string& url, int bExecute) override;
  bool handleUrl(const std::string& url) override;

  // The operation name; numbers and strParam are filled (the numbers stay empty when the
  // parameter text holds "http": it is an address, not a list).
  static std::string parseFakeUrl(const std::string& url, std::vector<uint32_t>& numbers, std::string& strParam);
};
