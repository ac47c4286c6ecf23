// Structures of the generic codec tests, reached through their registry entries.
#pragma once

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

}  // namespace nrxtest
