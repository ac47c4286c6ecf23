// Fuzz target: a union read by selector through its registry entry (the selector as eight
// bytes, then the member's bytes), the union chosen by the first four input bytes: the
// big-endian hash of the entry's name among the by-selector entries (NrxPick.h).
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "NrxPick.h"
#include "sdk/NewMsgPara/NrxRegistry.h"

namespace {

const std::vector<const NrxEntry*>& UnionEntries() {
  static const std::vector<const NrxEntry*> entries = [] {
    std::vector<const NrxEntry*> out;
    const std::string suffix = "BySelector";
    for (const NrxEntry* e : lmfuzz::NrxByHash(false)) {
      const std::string name = e->name;
      if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        out.push_back(e);
    }
    return out;
  }();
  return entries;
}

}  // namespace

LM_FUZZ_TARGET(nrx_union) {
  const auto& entries = UnionEntries();
  if (size < 4 || entries.empty()) return 0;
  const uint32_t hash = lmfuzz::NrxSeedHash(data);
  const NrxEntry* e = entries.front();
  for (const NrxEntry* x : entries)
    if (lmfuzz::NrxNameHash(x) >= hash) {
      e = x;
      break;
    }
  const uint32_t n = static_cast<uint32_t>(size - 4);
  std::unique_ptr<char[]> body(new char[n == 0 ? 1 : n]);
  if (n > 0) std::memcpy(body.get(), data + 4, n);
  void* obj = e->create();
  uint32_t used = 0;
  const int rc = e->unpack(obj, body.get(), n, &used, 0);
  if (used > n) __builtin_trap();
  if (rc == 0) {
    lmfuzz::NrxCheckRoundTrip(e, obj, used);
  }
  e->destroy(obj);
  return 0;
}
