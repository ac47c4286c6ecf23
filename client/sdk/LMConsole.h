// The SDK console: mirrors every log line to the platform's debug output.
#pragma once

#include <memory>

#include "sdk/NOVASingleton.h"

namespace NOVA {

class IConsoleAdapter;

class LMConsole : public NOVASingleton<LMConsole> {
public:
  ~LMConsole() override;

  // Formats into a buffer of kBufferSize bytes (longer texts are cut) and hands the text to
  // the console adapter; prints nothing without one. Safe from any thread.
  void Print(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Hands a text already made (cut as Print cuts it) to the console adapter, without formatting.
  void PrintText(const char* text, size_t length);

  static constexpr size_t kBufferSize = 4096;

protected:
  explicit LMConsole(std::unique_ptr<IConsoleAdapter> adapter);

private:
  friend class NOVASingleton<LMConsole>;
  LMConsole();

  std::unique_ptr<IConsoleAdapter> m_pAdapter;
};

}  // namespace NOVA
