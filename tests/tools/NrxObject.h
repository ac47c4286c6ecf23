// Structures of the generic codec tests, reached through their registry entries.
#pragma once

#include <sanitizer/asan_interface.h>

#include <cstring>
#include <memory>
#include <string>

#include "sdk/NewMsgPara/NrxRegistry.h"

namespace nrxtest {

// A structure object created and destroyed through its registry entry.
class Obj {
public:
  explicit Obj(const NrxEntry* e) : m_e(e), m_p(e->create()) {}
  ~Obj() { m_e->destroy(m_p); }
  Obj(const Obj&) = delete;
  Obj& operator=(const Obj&) = delete;
  void* get() const { return m_p; }

private:
  const NrxEntry* m_e;
  void* m_p;
};

// An exact-size heap copy of the first n bytes, so reading past them is caught by the address
// checker.
inline std::unique_ptr<char[]> Exact(const std::string& bytes, size_t n) {
  std::unique_ptr<char[]> p(new char[n == 0 ? 1 : n]);
  std::memcpy(p.get(), bytes.data(), n);
  return p;
}

// One heap copy of a value, of which only a prefix is usable at a time: the bytes after the
// cut are poisoned for the address checker, so reading or writing past the cut is caught as
// with an exact-size buffer, without an allocation and a copy per cut. `lead` bytes before the
// value (a message's length prefix) stay usable.
class CutBuffer {
public:
  explicit CutBuffer(const std::string& bytes, size_t lead = 0)
      : m_size(lead + bytes.size()), m_lead(lead), m_p(new char[m_size == 0 ? 1 : m_size]()) {
    std::memcpy(m_p.get() + lead, bytes.data(), bytes.size());
  }
  ~CutBuffer() { ASAN_UNPOISON_MEMORY_REGION(m_p.get(), m_size == 0 ? 1 : m_size); }
  CutBuffer(const CutBuffer&) = delete;
  CutBuffer& operator=(const CutBuffer&) = delete;
  // The buffer with the lead and the first n bytes of the value readable.
  const char* cut(size_t n) { return open(n); }
  // As room to write into: the lead and n bytes, each set to a marker first (so bytes a writer
  // claims but never wrote do not read as an earlier cut's).
  char* room(size_t n) {
    char* p = open(n);
    std::memset(p, 0xEE, m_lead + n);
    return p;
  }

private:
  char* open(size_t n) {
    const size_t readable = m_lead + n;
    ASAN_UNPOISON_MEMORY_REGION(m_p.get(), readable);
    ASAN_POISON_MEMORY_REGION(m_p.get() + readable, (m_size == 0 ? 1 : m_size) - readable);
    return m_p.get();
  }

  size_t m_size;
  size_t m_lead;
  std::unique_ptr<char[]> m_p;
};

}  // namespace nrxtest
