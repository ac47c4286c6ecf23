// Counts heap allocations per thread. Under AddressSanitizer or ThreadSanitizer the count comes
// from the sanitizer's allocation hooks, so operator new and delete stay the sanitizer's own and
// its new/delete mismatch checks stay on. Without a sanitizer, global operator new/delete are
// replaced by counting forwarders to malloc/free.
#include "support/AllocCounter.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define LM_ALLOC_HOOKS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define LM_ALLOC_HOOKS 1
#endif

namespace {
thread_local size_t tAllocations = 0;
thread_local size_t tLargest = 0;

void Count(std::size_t size) {
  ++tAllocations;
  if (size > tLargest) tLargest = size;
}
}  // namespace

#ifdef LM_ALLOC_HOOKS

// The sanitizers' common interface; not every compiler ships its header.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*));

namespace {
void OnMalloc(const volatile void*, std::size_t size) { Count(size); }
void OnFree(const volatile void*) {}
const int kHooksInstalled = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
}  // namespace

#else

namespace {
void* CountedAlloc(std::size_t size) {
  Count(size);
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
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept { return operator new(size, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

#endif

namespace lmtest {

AllocCounter::AllocCounter() : m_start(tAllocations), m_outerLargest(tLargest) {
#ifdef LM_ALLOC_HOOKS
  (void)kHooksInstalled;
#endif
  tLargest = 0;
}
AllocCounter::~AllocCounter() { tLargest = std::max(tLargest, m_outerLargest); }
size_t AllocCounter::allocations() const { return tAllocations - m_start; }
size_t AllocCounter::largest() const { return tLargest; }

}  // namespace lmtest
