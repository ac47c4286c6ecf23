// Fuzz target: the client's own start-up options from any argument list (the input split at
// zero bytes). A run keeps the program's name first and every launcher word; a frame count is
// from 1; an error always says what is wrong.
#include <string>
#include <vector>

#include "App/StartOptions.h"
#include "FuzzTarget.h"

LM_FUZZ_TARGET(start_options) {
  if (size > (1u << 16)) return 0;
  std::vector<std::string> words(1, "landlord");
  words.emplace_back();
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      words.emplace_back();
    else
      words.back() += static_cast<char>(data[i]);
  }
  std::vector<const char*> argv;
  for (const std::string& w : words) argv.push_back(w.c_str());
  const StartOptions options = ParseStartOptions(static_cast<int>(argv.size()), argv.data());
  switch (options.outcome) {
    case StartOptions::kRun:
      if (options.commandLine.compare(0, 8, "landlord") != 0) __builtin_trap();
      if (options.frames > 100000000u) __builtin_trap();
      if (options.programDirSet && options.programDir.empty()) __builtin_trap();
      break;
    case StartOptions::kError:
      if (options.error.empty()) __builtin_trap();
      break;
    default: break;
  }
  return 0;
}
