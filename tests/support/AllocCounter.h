// Counts heap allocations (operator new, and malloc under a sanitizer) on the calling thread,
// to show that a code path does not allocate, or allocates no more than it needs:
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

  // Allocations on this thread since construction.
  size_t allocations() const;
  // Bytes of the largest of them.
  size_t largest() const;

private:
  size_t m_start;
  size_t m_outerLargest;
};

}  // namespace lmtest
