// The bytes the process holds on its heap now, to show that a path's memory stays bounded and
// is given back: the sanitizer's own count under a sanitizer, the C library's otherwise.
#pragma once

#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define LM_TEST_SANITIZER_HEAP 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define LM_TEST_SANITIZER_HEAP 1
#endif

#ifdef LM_TEST_SANITIZER_HEAP
// The sanitizer runtime's count (declared here: not every compiler ships its header).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace lmtest {

inline size_t HeapInUse() {
#ifdef LM_TEST_SANITIZER_HEAP
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

}  // namespace lmtest
