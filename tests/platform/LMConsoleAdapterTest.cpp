// The console adapter writes to standard error only while its switch is on.
#include <gtest/gtest.h>

#include "platform/LMConsoleAdapter.h"

namespace {

TEST(LMConsoleAdapter, WritesToStandardErrorBehindTheSwitch) {
  NOVA::LMConsoleAdapter console;
  EXPECT_FALSE(NOVA::LMConsoleAdapter::IsEnabled());
  ::testing::internal::CaptureStderr();
  console.Output("hidden line\n");
  NOVA::LMConsoleAdapter::SetEnabled(true);
  console.Output("shown line\n");
  console.Output(nullptr);
  NOVA::LMConsoleAdapter::SetEnabled(false);
  console.Output("hidden again\n");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "shown line\n");
}

}  // namespace
