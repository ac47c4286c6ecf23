// The SDK console cuts texts at its buffer and hands them to its adapter; number texts.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "platform/ConsoleAdapter.h"
#include "sdk/LMConsole.h"
#include "sdk/NumberToString.h"

namespace {

class RecordingConsole : public NOVA::IConsoleAdapter {
public:
  explicit RecordingConsole(std::vector<std::string>* out) : m_out(out) {}
  void Output(const char* text) override { m_out->push_back(text); }

private:
  std::vector<std::string>* m_out;
};

class TestConsole : public NOVA::LMConsole {
public:
  explicit TestConsole(std::unique_ptr<NOVA::IConsoleAdapter> a) : NOVA::LMConsole(std::move(a)) {}
};

TEST(LMConsole, FormatsAndCutsAtTheBuffer) {
  std::vector<std::string> lines;
  TestConsole console(std::make_unique<RecordingConsole>(&lines));
  console.Print("%s=%d\n", "level", 3);
  std::string longText(5000, 'x');
  console.Print("%s", longText.c_str());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "level=3\n");
  EXPECT_EQ(lines[1], std::string(4095, 'x'));
}

TEST(LMConsole, ThePlatformConsoleExists) {
  NOVA::LMConsole* console = NOVA::LMConsole::GetInstance();
  ASSERT_NE(console, nullptr);
  EXPECT_EQ(NOVA::LMConsole::GetInstance(), console);
}

TEST(NumberToString, PlainDecimal) {
  EXPECT_EQ(NOVA::ShortToString(-32768), "-32768");
  EXPECT_EQ(NOVA::ShortToString(7), "7");
  EXPECT_EQ(NOVA::IntToString(INT_MIN), "-2147483648");
  EXPECT_EQ(NOVA::IntToString(0), "0");
  EXPECT_EQ(NOVA::UIntToString(UINT_MAX), "4294967295");
}

}  // namespace
