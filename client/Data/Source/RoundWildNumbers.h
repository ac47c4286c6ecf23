// The one place where the card model reads the round's wild numbers.
#pragma once

struct RoundWildNumbers {
  int wild = 0;    // the round's wild number; 0 when none
  int exWild = 0;  // the second wild number of the double-wild modes; 0 when none
};

RoundWildNumbers ReadRoundWildNumbers();

// Stores the round's wild numbers until the round record of the data store takes them over.
void WriteRoundWildNumbers(int wild, int exWild);
