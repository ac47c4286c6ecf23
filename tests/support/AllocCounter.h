// Counts heap allocations made through operator new on the calling thread, to show that a
// code path does not allocate:
//   lmtest::AllocCounter count;  run();  EXPECT_EQ(count.allocations(), 0u);
#pragma once

#include <cstddef>

namespace lmtest {

class AllocCounter {
public:
  AllocCounter();
  ~AllocCounter();
  AllocCounter(const AllocCounter&) = delete;
  AllocCounter& operator=(const AllocCounter&) = delete;

  // operator new calls on this thread since construction.
  size_t allocations() const;

private:
  size_t m_start;
};

}  // namespace lmtest
