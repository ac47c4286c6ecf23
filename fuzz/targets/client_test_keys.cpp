// Fuzz target: the developer switch file from any bytes. A key is listed only when it is a
// whole comma piece of the file's first word (at most 259 characters read), and the empty key
// never is.
#include <algorithm>
#include <cctype>
#include <string>

#include "FuzzScratch.h"
#include "FuzzTarget.h"
#include "GameLogic/NOVA/NovaGameService.h"

LM_FUZZ_TARGET(client_test_keys) {
  if (size > 4096) return 0;
  const std::string path = lmfuzz::ScratchDir() + "/ClientTestKeys.txt";
  lmfuzz::WriteInput(path, data, size);
  // The first word as the reader sees it: blanks skipped, then up to 259 non-blank bytes.
  const std::string text(reinterpret_cast<const char*>(data), size);
  size_t begin = 0;
  while (begin < text.size() && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  size_t end = begin;
  while (end < text.size() && end - begin < 259 && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
  // The word is read into a C string: a NUL byte read with it ends it there.
  std::string first = text.substr(begin, end - begin);
  first.resize(std::min(first.size(), first.find('\0')));
  const std::string word = "," + first + ",";
  for (const char* key : {"TestUI", "CheckNoFile", "CompetitiveNewbie", "LogInWithFile", "Test", ""}) {
    const bool listed = NovaGameService::SwitchFileHasKey(path, key);
    const bool expected = *key != '\0' && word.find("," + std::string(key) + ",") != std::string::npos;
    if (listed != expected) __builtin_trap();
  }
  return 0;
}
