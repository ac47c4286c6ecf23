// The fixture of the data package's binding tests: the engine, a script state and the data
// package opened in it.
#pragma once

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "bindings/DataBindings.h"
#include "support/EngineFixture.h"
#include "support/ScriptProbe.h"

namespace bindingtest {

class DataBindingsFixture : public enginetest::EngineFixture, protected lmtest::ScriptProbe {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    openScripts();
    lmbindings::OpenDataBindings(L);
  }
  // A member of the record `make` gives (a constructor call or a global) set from a script to
  // `value` and read back: the number the script reads, NaN where the script fails (the
  // failure reported with the record, the member and the value).
  double readBack(const std::string& make, const std::string& member, const std::string& value) {
    const std::string error = run("r = " + make + "\nr." + member + " = " + value + "\nv = r." + member);
    EXPECT_EQ(error, "") << make << "." << member << " = " << value;
    return error.empty() ? globalNumber("v") : std::nan("");
  }
};

}  // namespace bindingtest
