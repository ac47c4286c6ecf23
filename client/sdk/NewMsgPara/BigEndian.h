// Big-endian loads and stores of the wire's integer widths at an unaligned address. The
// codecs read and write runs of fixed fields through them after one bounds check per run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace nrxwire {

template <typename T>
inline T Swap(T v) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  return v;
#else
  if constexpr (sizeof(T) == 1)
    return v;
  else if constexpr (sizeof(T) == 2)
    return static_cast<T>(__builtin_bswap16(v));
  else if constexpr (sizeof(T) == 4)
    return static_cast<T>(__builtin_bswap32(v));
  else
    return static_cast<T>(__builtin_bswap64(v));
#endif
}

// The first and the last W bytes of n (W <= n <= 2W), both loaded before either is stored.
template <size_t W>
inline void CopyEnds(char* d, const char* s, size_t n) {
  struct Block {
    char b[W];
  } head, tail;
  std::memcpy(&head, s, W);
  std::memcpy(&tail, s + n - W, W);
  std::memcpy(d, &head, W);
  std::memcpy(d + n - W, &tail, W);
}

// Whether fewer than n bytes lie from p to end (p at most end): the fast forms' bounds check,
// an address sum and one compare, where the difference end - p takes a copy and a subtraction
// before its compare.
inline bool Lacks(const char* p, const char* end, size_t n) {
  return reinterpret_cast<uintptr_t>(p) + n > reinterpret_cast<uintptr_t>(end);
}

inline uint8_t Get8(const char* p) { return static_cast<uint8_t>(*p); }
inline uint16_t Get16(const char* p) {
  uint16_t v;
  std::memcpy(&v, p, sizeof v);
  return Swap(v);
}
inline uint32_t Get32(const char* p) {
  uint32_t v;
  std::memcpy(&v, p, sizeof v);
  return Swap(v);
}
inline uint64_t Get64(const char* p) {
  uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return Swap(v);
}

// Moves p past one of the elements that a loop on their count reads, the result hidden from
// the optimiser. Otherwise it turns the loop's moves into one p + size * count, which waits on
// the count's load (and a multiply where size is no power of two), and every later field's
// place waits on that; here each move is one add after the loop's own branch on the count, whose
// prediction does not wait on the load.
inline void Step(const char*& p, ptrdiff_t size) {
  p += size;
#if defined(__GNUC__)
  __asm__("" : "+r"(p));
#endif
}

inline void Put8(char* p, uint8_t v) { *p = static_cast<char>(v); }
inline void Put16(char* p, uint16_t v) {
  v = Swap(v);
  std::memcpy(p, &v, sizeof v);
}
inline void Put32(char* p, uint32_t v) {
  v = Swap(v);
  std::memcpy(p, &v, sizeof v);
}
inline void Put64(char* p, uint64_t v) {
  v = Swap(v);
  std::memcpy(p, &v, sizeof v);
}

// A byte copy of a field's bytes (names, keys, values), most of them short. Up to 32 bytes
// it is two overlapping loads and stores of one width, without a library call; above, the
// library's copy (wide vector moves, which inline blocks of the baseline instruction set do
// not beat), with the length hidden from the optimiser: with a small known bound (a counted
// field of a few hundred bytes) GCC expands memcpy inline as `rep movsq`, whose start-up
// costs more than the whole library copy. Always inline: as a call of its own it cost a tenth
// of a list reply's decoding.
[[gnu::always_inline]] inline void Copy(void* destination, const void* source, size_t n) {
  char* d = static_cast<char*>(destination);
  const char* s = static_cast<const char*>(source);
  if (n <= 32) {
    if (n >= 16) {
      CopyEnds<16>(d, s, n);
    } else if (n >= 8) {
      CopyEnds<8>(d, s, n);
    } else if (n >= 4) {
      CopyEnds<4>(d, s, n);
    } else if (n > 0) {
      // All three loaded before any store, as CopyEnds does.
      const char first = s[0], middle = s[n / 2], last = s[n - 1];
      d[0] = first;
      d[n / 2] = middle;
      d[n - 1] = last;
    }
    return;
  }
#if defined(__GNUC__)
  __asm__("" : "+r"(n));
#endif
  std::memcpy(d, s, n);
}

// Clears a field of n bytes through the library's memset, the length hidden from the
// optimiser: GCC otherwise merges the clears of a structure's fields into one `rep stosq`,
// whose start-up costs more than clearing a few hundred bytes, and a union member is set up
// that way before every read of it.
inline void Zero(void* destination, size_t n) {
#if defined(__GNUC__)
  __asm__("" : "+r"(n));
#endif
  std::memset(destination, 0, n);
}

}  // namespace nrxwire
