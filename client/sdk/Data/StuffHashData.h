// Hash cache of the downloaded configuration files: file name to stuff id and digest.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace NOVA {

struct StuffHash {
  uint16_t wStuffId = 0;
  std::array<uint8_t, 16> digest{};
};

class CStuffHashData {
public:
  virtual ~CStuffHashData() = default;
  // Inserts a copy; an entry of the same name is left unchanged.
  void AddStuffHash(const std::string& name, const StuffHash& hash) { m_hashes.emplace(name, hash); }
  std::map<std::string, StuffHash>& Hashes() { return m_hashes; }

private:
  std::map<std::string, StuffHash> m_hashes;
};

}  // namespace NOVA
