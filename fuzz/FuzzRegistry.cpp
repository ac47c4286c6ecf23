// Registry of fuzz entry functions for the corpus-replay test.
#include "FuzzTarget.h"

namespace lmfuzz {

static std::vector<Target>& Mutable() {
  static std::vector<Target> targets;
  return targets;
}

Registrar::Registrar(const char* name, EntryFn fn) { Mutable().push_back({name, fn}); }

const std::vector<Target>& Targets() { return Mutable(); }

}  // namespace lmfuzz
