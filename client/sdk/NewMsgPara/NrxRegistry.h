// Registry of generated structures: each family's generated registry source adds one entry
// per structure (entry points, size bound, a filler of random values within the bounds),
// so one generic test suite, fuzz target and benchmark serve every family.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sdk/NewMsgPara/NOVATLV.h"

namespace NOVA {
class CMsgPara;
}

// Deterministic random source of the sample fillers (xorshift64*).
class NrxRng {
public:
  explicit NrxRng(uint64_t seed) : m_state(seed ? seed : 0x9E3779B97F4A7C15ull) {}
  uint64_t next();
  // A value in [lo, hi].
  int64_t range(int64_t lo, int64_t hi);
  // A random lower-case text of 0 to capacity-1 letters, NUL-terminated.
  void text(char* field, uint32_t capacity);
  // A random type and 0 to 8 value bytes.
  void tlv(NOVAPARA::NOVATLV& element);

private:
  uint64_t m_state;
};

// The elements a filler sets in a counted array of `size`: its count, which the filler keeps
// within that size, bound by the size as well so that the optimiser sees no store past it.
inline int NrxFillCount(int64_t count, int size) { return count < size ? static_cast<int>(count) : size; }

// A count field and the bound the codecs enforce on it.
struct NrxCountProbe {
  const char* field;
  int64_t max;      // declared maximum of the arrays it counts
  int64_t typeMin;  // range of the field's own type
  int64_t typeMax;
  bool packableAtMax;  // elements beyond the filled ones pack as constructed
  void (*set)(void* object, int64_t value);
};

// A union selector field and a value that names no member.
struct NrxSelectorProbe {
  const char* field;
  int64_t unknown;
  void (*set)(void* object, int64_t value);
};

struct NrxEntry {
  const char* family;
  const char* name;
  const char* source;
  bool isMessage;         // a NOVA::CMsgPara subclass
  bool acceptsShortBody;  // its Unpack turns a clean early end into success
  bool allocates;         // holds owned values (unpack allocates them)
  uint32_t maxPackedSize;
  uint32_t baseVersion;
  uint32_t curVersion;
  void* (*create)();  // a constructed object on the heap
  void (*destroy)(void* object);
  int (*construct)(void* object);
  void (*fill)(void* object, NrxRng& rng);
  int (*pack)(void* object, char* buffer, uint32_t size, uint32_t* used, uint32_t version);
  int (*unpack)(void* object, const char* buffer, uint32_t length, uint32_t* used, uint32_t version);
  int (*visualize)(void* object, char* buffer, uint32_t size, uint32_t* used);
  NOVA::CMsgPara* (*asMsgPara)(void* object);  // null for plain records
  const NrxCountProbe* counts;
  size_t countCount;
  const NrxSelectorProbe* selectors;
  size_t selectorCount;
};

// Every registered entry, in registration order.
const std::vector<const NrxEntry*>& NrxEntries();

struct NrxRegistrar {
  explicit NrxRegistrar(const NrxEntry* entry);
};
