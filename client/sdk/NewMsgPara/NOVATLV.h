// Generic tag-length-value element of the SDK's game-server requests: a 16-bit type, a
// 16-bit length and the value bytes it owns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

#include "sdk/NewMsgPara/NetBufReader.h"
#include "sdk/NewMsgPara/NetBufWriter.h"
#include "sdk/NewMsgPara/NrxTrace.h"

namespace NOVAPARA {

class NOVATLV {
public:
  static constexpr uint32_t kCurVersion = 1;
  static constexpr uint32_t kBaseVersion = 1;

  NOVATLV() = default;
  // Copies own their bytes; a moved-from element has no value.
  NOVATLV(const NOVATLV& other);
  NOVATLV& operator=(const NOVATLV& other);
  NOVATLV(NOVATLV&& other) noexcept { *this = std::move(other); }
  NOVATLV& operator=(NOVATLV&& other) noexcept;
  virtual ~NOVATLV() = default;

  // Every value buffer holds at least this many bytes, so a short value is read as one
  // 8-byte load and store, without branching on its length. Values this short live inside
  // the element: arrays of them are read without touching the heap.
  static constexpr uint16_t kMinCapacity = 8;

  uint16_t type() const { return m_type; }
  uint16_t length() const { return m_length; }
  const char* value() const { return m_capacity == 0 ? nullptr : storage(); }

  // Replaces the value with a copy of n bytes (null data with n 0 gives an empty value).
  void setValue(uint16_t type, const void* data, uint16_t n);
  // Back to type 0, length 0 and no value.
  void reset();

  // Type, length, then the value bytes; a missing value gives -8, also for length 0.
  // Inline for the usual element (a value, room for all of it): arrays of up to 32 elements
  // are coded element by element.
  int pack(NetBufWriter& w, uint32_t version) const {
    if (m_capacity != 0 && NrxCutVersion(&version, kCurVersion, kBaseVersion) == NRX_OK) {
      if (char* p = w.claim(4u + m_length)) {
        nrxwire::Put16(p, m_type);
        nrxwire::Put16(p + 2, m_length);
        nrxwire::Copy(p + 4, storage(), m_length);
        return NRX_OK;
      }
    }
    return packEach(w, version);
  }
  // Type, length, then a fresh value of that many bytes. The length is taken unsigned
  // (0 to 65535) and checked against the input before anything is allocated. Inline for the
  // usual element: all of it in the input, and short or no longer than the value it replaces.
  int unpack(NetBufReader& r, uint32_t version) {
    uint32_t cut = version;
    if (r.remaining() >= 4u && NrxCutVersion(&cut, kCurVersion, kBaseVersion) == NRX_OK) {
      const char* p = r.buffer() + r.position();
      const uint16_t n = nrxwire::Get16(p + 2);
      if (Fits(n, m_capacity) && r.remaining() - 4u >= n) {
        m_type = nrxwire::Get16(p);
        m_length = n;
        CopyIn(*this, p + 4, n, r.remaining() - 4u);
        r.pass(4u + n);
        return NRX_OK;
      }
    }
    return unpackEach(r, version);
  }

  // The leading elements of an array, coded as the inline forms above would code them one
  // after another, with the cursor held in locals: how many were coded, the caller coding the
  // rest one by one. Each element's fields are read before its bytes are stored, so the byte
  // stores do not force them to be read again.
  static int packLeading(const NOVATLV* elements, int count, NetBufWriter& w, uint32_t version) {
    if (NrxCutVersion(&version, kCurVersion, kBaseVersion) != NRX_OK || w.buffer == nullptr || w.used > w.capacity)
      return 0;
    char* const start = w.buffer + w.used;
    int k = 0;
    char* const p = PackRun(elements, count, start, w.buffer + w.capacity, k);
    w.claim(static_cast<uint32_t>(p - start));
    return k;
  }
  static int unpackLeading(NOVATLV* elements, int count, NetBufReader& r, uint32_t version) {
    if (NrxCutVersion(&version, kCurVersion, kBaseVersion) != NRX_OK || r.buffer() == nullptr) return 0;
    const char* const start = r.buffer() + r.position();
    int k = 0;
    const char* const p = UnpackRun(elements, count, start, start + r.remaining(), k);
    r.pass(static_cast<uint32_t>(p - start));
    return k;
  }

  // All `count` elements coded as the leading forms code them, at p with the room or input
  // ending at end: the end of their bytes, or null where one of them is not coded so (the
  // caller then codes the array again through the writer or reader). The fast forms' way,
  // without a writer or reader to set up and read back.
  static char* packAll(const NOVATLV* elements, int count, char* p, char* end, uint32_t version) {
    if (NrxCutVersion(&version, kCurVersion, kBaseVersion) != NRX_OK) return count == 0 ? p : nullptr;
    int k = 0;
    p = PackRun(elements, count, p, end, k);
    return k == count ? p : nullptr;
  }
  static const char* unpackAll(NOVATLV* elements, int count, const char* p, const char* end, uint32_t version) {
    if (NrxCutVersion(&version, kCurVersion, kBaseVersion) != NRX_OK) return count == 0 ? p : nullptr;
    int k = 0;
    p = UnpackRun(elements, count, p, end, k);
    return k == count ? p : nullptr;
  }

private:
  // The leading forms' loops over a cursor p and the end of the room or input: the end of the
  // bytes of the elements coded, k counting them.
  static char* PackRun(const NOVATLV* elements, int count, char* p, char* end, int& k) {
    for (; k < count; ++k) {
      const NOVATLV& e = elements[k];
      const char* value = e.value();
      const uint16_t n = e.m_length;
      const uint16_t type = e.m_type;
      // The room left as the distance to the end, not a count kept beside the cursor.
      if (value == nullptr || nrxwire::Lacks(p, end, 4u + n)) break;
      // Type and length in one 32-bit store (as two 16-bit ones the compiler swaps them in a
      // vector register).
      nrxwire::Put32(p, static_cast<uint32_t>(type) << 16 | n);
      // A value held inside the element is at most kMinCapacity bytes: its copy takes the
      // short forms' branches only.
      if (n <= kMinCapacity)
        nrxwire::Copy(p + 4, value, n);
      else
        nrxwire::Copy(p + 4, value, n);
      p += 4u + n;
    }
    return p;
  }
  static const char* UnpackRun(NOVATLV* elements, int count, const char* p, const char* end, int& k) {
    // The usual element first: a value of up to kMinCapacity bytes read into an element that
    // keeps its value inline, with a whole header and kMinCapacity bytes behind it in the input.
    // What the general loop below does for it, with two tests instead of six.
    if (end - p >= static_cast<ptrdiff_t>(4u + kMinCapacity)) {
      const char* const lastFull = end - (4u + kMinCapacity);
      for (; k < count && p <= lastFull; ++k) {
        NOVATLV& e = elements[k];
        const uint16_t n = nrxwire::Get16(p + 2);
        if (n > kMinCapacity || e.m_capacity > kMinCapacity) break;
        e.m_type = nrxwire::Get16(p);
        e.m_length = n;
        e.m_capacity = kMinCapacity;
        std::memcpy(e.m_inline, p + 4, kMinCapacity);
        p += 4u + n;
      }
    }
    for (; k < count; ++k) {
      NOVATLV& e = elements[k];
      const uint32_t left = static_cast<uint32_t>(end - p);
      if (left < 4u) break;
      const uint16_t n = nrxwire::Get16(p + 2);
      if (!Fits(n, e.m_capacity) || left - 4u < n) break;
      e.m_type = nrxwire::Get16(p);
      e.m_length = n;
      CopyIn(e, p + 4, n, left - 4u);
      p += 4u + n;
    }
    return p;
  }

  // A value of n bytes is read into the element without allocating: it is short, or the
  // storage of an earlier value holds it.
  static bool Fits(uint16_t n, uint16_t capacity) { return n <= kMinCapacity || n <= capacity; }
  // The value bytes: inside the element up to kMinCapacity bytes, on the heap beyond.
  const char* storage() const { return m_capacity > kMinCapacity ? m_heap.get() : m_inline; }
  char* storage() { return m_capacity > kMinCapacity ? m_heap.get() : m_inline; }

  // n value bytes (Fits) from the input into e's storage, `available` input bytes readable
  // from `source`. A short value goes as 8 bytes where the input holds them: the bytes past
  // the length are no part of the value.
  static void CopyIn(NOVATLV& e, const char* source, uint16_t n, uint32_t available) {
    if (e.m_capacity < kMinCapacity) e.m_capacity = kMinCapacity;
    char* value = e.storage();
    if (n <= kMinCapacity && available >= kMinCapacity)
      std::memcpy(value, source, kMinCapacity);
    else
      nrxwire::Copy(value, source, n);
  }

  // Field by field, with every check and failure trace: what the inline forms fall back on.
  int packEach(NetBufWriter& w, uint32_t version) const;
  int unpackEach(NetBufReader& r, uint32_t version);

  uint16_t m_type = 0;
  uint16_t m_length = 0;
  // Bytes the storage holds, at least m_length: 0 for no value, kMinCapacity for a value in
  // m_inline, more for one in m_heap.
  uint16_t m_capacity = 0;
  char m_inline[kMinCapacity] = {};
  std::unique_ptr<char[]> m_heap;
};

}  // namespace NOVAPARA
