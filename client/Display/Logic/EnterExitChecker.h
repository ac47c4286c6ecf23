// The enter/exit state every recipient and child recipient carries: 0 after construction, 1
// once entered, 2 once exited.
#pragma once

#include <cstdint>

class EnterExitChecker {
public:
  int32_t getEnterExitState() const { return m_nEnterExitState; }

protected:
  void markEntered() { m_nEnterExitState = 1; }
  void markExited() { m_nEnterExitState = 2; }

private:
  int32_t m_nEnterExitState = 0;
};
