// Entry point of the landlord client.
#include <cstdio>
#include <cstring>

#include "lm_version.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("landlord %s\n", LM_CLIENT_VERSION_TEXT);
      return 0;
    }
  }
  std::printf("landlord %s\n", LM_CLIENT_VERSION_TEXT);
  return 0;
}
