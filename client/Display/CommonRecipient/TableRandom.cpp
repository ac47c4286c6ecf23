/*
 * Draws non-negative random integers from a replaceable function, falling back to std::rand while
 * none is set.
 */
#include "Display/CommonRecipient/TableRandom.h"

#include <cstdlib>

namespace NDisplay {
namespace {

std::function<int()>& source() {
  static std::function<int()> s_source;
  return s_source;
}

}  // namespace

int TableRandom() {
  const std::function<int()>& draw = source();
  const int value = draw ? draw() : std::rand();
  // Adding 1 before negating avoids overflow: -1 becomes 0 and INT_MIN becomes INT_MAX.
  return value < 0 ? -(value + 1) : value;
}

void SetTableRandomSource(std::function<int()> source_) { source() = std::move(source_); }

}  // namespace NDisplay
