// The handle by which window/server events address a handler.
#pragma once

#include <cstdint>

namespace LMFramework {

class LMEventHandler;

// (handler, index into the manager's handler table). (0, 0) is no handler; the pointer -1 with
// index 0 addresses every handler. uSerial tells one registration from the next, so a handle
// kept after its handler went never reaches a handler registered later in the same slot, even
// at the same address; 0 for the two special handles.
struct LMEventHandle {
  LMEventHandler* pHandler = nullptr;
  int nIndex = 0;
  uint32_t uSerial = 0;

  static LMEventHandle None() { return LMEventHandle(); }
  static LMEventHandle All() {
    LMEventHandle handle;
    handle.pHandler = reinterpret_cast<LMEventHandler*>(static_cast<intptr_t>(-1));
    return handle;
  }
  bool isNone() const { return pHandler == nullptr && nIndex == 0; }
  bool isAll() const { return pHandler == All().pHandler && nIndex == 0; }
  bool operator==(const LMEventHandle& other) const {
    return pHandler == other.pHandler && nIndex == other.nIndex && uSerial == other.uSerial;
  }
  bool operator!=(const LMEventHandle& other) const { return !(*this == other); }
};

}  // namespace LMFramework
