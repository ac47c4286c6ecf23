// Replacement of the global operator new/delete that counts allocations per thread.
// Linked into every test program (the counter's functions live in this same file), so the
// replacement is always in place; it forwards to malloc/free, which the sanitizers watch.
#include "support/AllocCounter.h"

#include <cstdlib>
#include <new>

namespace {
thread_local size_t tAllocations = 0;

void* CountedAlloc(std::size_t size) {
  ++tAllocations;
  if (size == 0) size = 1;
  for (;;) {
    if (void* p = std::malloc(size)) return p;
    std::new_handler h = std::get_new_handler();
    if (!h) throw std::bad_alloc();
    h();
  }
}
}  // namespace

void* operator new(std::size_t size) { return CountedAlloc(size); }
void* operator new[](std::size_t size) { return CountedAlloc(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return CountedAlloc(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept {
  return operator new(size, t);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace lmtest {

AllocCounter::AllocCounter() : m_start(tAllocations) {}
AllocCounter::~AllocCounter() = default;
size_t AllocCounter::allocations() const { return tAllocations - m_start; }

}  // namespace lmtest
