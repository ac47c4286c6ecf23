// The one random source of the table's and the lobby's small draws (voices, the wild-card
// panel's picks, the enrolment panel's tips): std::rand unless a test installs its own.
#pragma once

#include <functional>

namespace NDisplay {

// A non-negative pseudo-random number.
int TableRandom();
// Replaces the source; an empty function restores std::rand.
void SetTableRandomSource(std::function<int()> source);

}  // namespace NDisplay
