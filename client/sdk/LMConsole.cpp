// SDK console: bounded formatting over the console adapter.
#include "sdk/LMConsole.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/ConsoleAdapter.h"
#include "sdk/LMAdapterFactory.h"

namespace NOVA {

LMConsole::LMConsole() : LMConsole(LMAdapterFactory::GetInstance()->CreateConsoleAdapter()) {}

LMConsole::LMConsole(std::unique_ptr<IConsoleAdapter> adapter) : m_pAdapter(std::move(adapter)) {}

LMConsole::~LMConsole() = default;

void LMConsole::PrintText(const char* text, size_t length) {
  if (!m_pAdapter || !text) return;
  if (length < kBufferSize) {
    m_pAdapter->Output(text);
    return;
  }
  char buf[kBufferSize];
  std::memcpy(buf, text, kBufferSize - 1);
  buf[kBufferSize - 1] = '\0';
  m_pAdapter->Output(buf);
}

void LMConsole::Print(const char* format, ...) {
  if (!m_pAdapter || !format) return;
  char buf[kBufferSize] = {};
  va_list args;
  va_start(args, format);
  std::vsnprintf(buf, sizeof(buf), format, args);
  va_end(args);
  m_pAdapter->Output(buf);
}

}  // namespace NOVA
