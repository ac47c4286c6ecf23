// Round wild numbers as the card model sees them.
#include "Data/Source/RoundWildNumbers.h"

namespace {
RoundWildNumbers gRoundWild;
}

RoundWildNumbers ReadRoundWildNumbers() { return gRoundWild; }

void WriteRoundWildNumbers(int wild, int exWild) {
  gRoundWild.wild = wild;
  gRoundWild.exWild = exWild;
}
