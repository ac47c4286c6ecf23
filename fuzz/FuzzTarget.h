// Declares a fuzz entry function once, for two builds:
//  - libFuzzer (LM_LIBFUZZER defined, clang): the entry becomes LLVMFuzzerTestOneInput;
//  - the corpus-replay test (g++): the entry registers under its name, and the test runs it
//    over every file of fuzz/corpus/<name>/.
// Usage, one target per file in fuzz/targets/:
//   LM_FUZZ_TARGET(ini_reader) { ...use data, size...; return 0; }
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lmfuzz {

using EntryFn = int (*)(const uint8_t* data, size_t size);

struct Target {
  const char* name;
  EntryFn fn;
};

struct Registrar {
  Registrar(const char* name, EntryFn fn);
};

const std::vector<Target>& Targets();

}  // namespace lmfuzz

#ifdef LM_LIBFUZZER
#define LM_FUZZ_TARGET(name)                                                                                    \
  static int lmFuzz_##name(const uint8_t* data, size_t size);                                                   \
  extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return lmFuzz_##name(data, size); } \
  static int lmFuzz_##name(const uint8_t* data, size_t size)
#else
#define LM_FUZZ_TARGET(name)                                                      \
  static int lmFuzz_##name(const uint8_t* data, size_t size);                     \
  static const ::lmfuzz::Registrar lmFuzzRegistrar_##name(#name, &lmFuzz_##name); \
  static int lmFuzz_##name(const uint8_t* data, size_t size)
#endif
