// Console adapter: standard error behind a switch.
#include "platform/LMConsoleAdapter.h"

#include <atomic>
#include <cstdio>

namespace NOVA {
namespace {

// Holds one process-wide flag that Output tests before writing to stderr; relaxed ordering is
// enough because the flag guards no other data, and fputs adds no newline.
std::atomic<bool> gEnabled{false};

}  // namespace

void LMConsoleAdapter::Output(const char* text) {
  if (!text || !gEnabled.load(std::memory_order_relaxed)) return;
  std::fputs(text, stderr);
}

void LMConsoleAdapter::SetEnabled(bool enabled) { gEnabled.store(enabled, std::memory_order_relaxed); }

bool LMConsoleAdapter::IsEnabled() { return gEnabled.load(std::memory_order_relaxed); }

}  // namespace NOVA
