// The list of registered generated structures and the fillers' random source.
#include "sdk/NewMsgPara/NrxRegistry.h"

namespace {
std::vector<const NrxEntry*>& List() {
  static std::vector<const NrxEntry*> list;
  return list;
}
}  // namespace

const std::vector<const NrxEntry*>& NrxEntries() { return List(); }

NrxRegistrar::NrxRegistrar(const NrxEntry* entry) { List().push_back(entry); }

uint64_t NrxRng::next() {
  m_state ^= m_state >> 12;
  m_state ^= m_state << 25;
  m_state ^= m_state >> 27;
  return m_state * 0x2545F4914F6CDD1Dull;
}

int64_t NrxRng::range(int64_t lo, int64_t hi) {
  if (hi <= lo) return lo;
  const uint64_t span = static_cast<uint64_t>(hi) - static_cast<uint64_t>(lo) + 1;
  if (span == 0) return static_cast<int64_t>(next());
  return static_cast<int64_t>(static_cast<uint64_t>(lo) + next() % span);
}

void NrxRng::text(char* field, uint32_t capacity) {
  if (capacity == 0) return;
  const uint32_t n = static_cast<uint32_t>(range(0, capacity - 1));
  for (uint32_t i = 0; i < n; ++i) field[i] = static_cast<char>('a' + next() % 26);
  field[n] = '\0';
}

void NrxRng::tlv(NOVAPARA::NOVATLV& element) {
  char bytes[8];
  const uint16_t n = static_cast<uint16_t>(range(0, sizeof bytes));
  for (uint16_t i = 0; i < n; ++i) bytes[i] = static_cast<char>(next());
  element.setValue(static_cast<uint16_t>(next()), bytes, n);
}
