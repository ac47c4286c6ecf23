// Debug console of the desktop client: texts go to standard error while the console switch
// is on (off by default, so a normal run prints nothing).
#pragma once

#include "platform/ConsoleAdapter.h"

namespace NOVA {

class LMConsoleAdapter : public IConsoleAdapter {
public:
  void Output(const char* text) override;

  // The console switch, shared by every console adapter of the process.
  static void SetEnabled(bool enabled);
  static bool IsEnabled();
};

}  // namespace NOVA
