// Example fuzz target: the generated name look-up of the enum generator takes any bytes.
#include <string>

#include "FuzzTarget.h"
#include "gen/tools/ExampleColour/ExampleColour.h"

LM_FUZZ_TARGET(example_colour) {
  std::string name(reinterpret_cast<const char*>(data), size);
  int value = 0;
  if (lmtest::ExampleColourFromName(name.c_str(), &value)) {
    const char* back = lmtest::ExampleColourToName(value);
    if (!back) __builtin_trap();
  }
  return 0;
}
