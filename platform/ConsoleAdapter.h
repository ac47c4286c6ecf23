// The SDK's interface to the debug console.
#pragma once

namespace NOVA {

class IConsoleAdapter {
public:
  // Hands a zero-terminated text to the platform's debug output.
  virtual void Output(const char* text) = 0;
  virtual ~IConsoleAdapter() = default;
};

}  // namespace NOVA
