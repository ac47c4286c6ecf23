// The one place where the card model reads the round's wild numbers.
#pragma once

struct RoundWildNumbers {
  int wild = 0;    // the round's wild number; 0 when none
  int exWild = 0;  // the second wild number of the double-wild modes; 0 when none
};

// The round data's m_nWildNumber and m_nExWildNumber, through the data store.
RoundWildNumbers ReadRoundWildNumbers();
