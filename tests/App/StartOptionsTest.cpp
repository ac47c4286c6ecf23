// The client's own start-up options: what each refusal says and returns (exit 2, the reason and
// the usage on standard error, nothing on standard output), --help and --version, and the
// options and launcher words a run takes. The process-level exits (one refusal, --help, the
// program-folder failures) are run by startup_errors.sh.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/StartOptions.h"
#include "gen/lm_version.h"

namespace {

StartOptions Parse(std::vector<const char*> words) {
  words.insert(words.begin(), "landlord");
  return ParseStartOptions(static_cast<int>(words.size()), words.data());
}

TEST(StartOptions, RefusalsExitTwoWithTheReasonAndTheUsage) {
  struct Case {
    std::vector<const char*> args;
    const char* reason;
  };
  const Case kCases[] = {
      {{"--frames"}, "--frames needs a count of frames from 1"},
      {{"--frames", "Channel=7"}, "--frames needs a count of frames from 1"},
      {{"--frames", "0"}, "--frames needs a count of frames from 1"},
      {{"--frames", "-3"}, "--frames needs a count of frames from 1"},
      {{"--frames", "12x"}, "--frames needs a count of frames from 1"},
      {{"--frames", ""}, "--frames needs a count of frames from 1"},
      {{"--frames", "100000001"}, "--frames needs a count of frames from 1"},
      {{"--frames", "1", "--program-dir"}, "--program-dir needs a folder"},
      {{"--frames", "1", "--program-dir", ""}, "--program-dir needs a folder"},
      {{"--frames", "1", "--screenshot"}, "--screenshot needs a file"},
      {{"--frames", "1", "--screenshot", ""}, "--screenshot needs a file"},
      {{"--bogus", "Channel=7"}, "unknown option --bogus"},
      {{"-x"}, "unknown option -x"},
      // The first fault ends the reading: a later --help is not reached.
      {{"Channel=7", "--bogus", "--help"}, "unknown option --bogus"},
  };
  for (const Case& c : kCases) {
    const StartOptions options = Parse(c.args);
    SCOPED_TRACE(c.reason);
    EXPECT_EQ(options.outcome, StartOptions::kError);
    EXPECT_EQ(options.error, c.reason);
    StartAnswer answer;
    ASSERT_TRUE(AnswerStartOptions(options, &answer));
    EXPECT_EQ(answer.exitCode, 2);
    EXPECT_EQ(answer.out, "");
    EXPECT_EQ(answer.err, std::string("landlord: ") + c.reason + "\n" + kStartUsage);
  }
}

TEST(StartOptions, HelpAndVersionAnswerOnStandardOutputWithExitZero) {
  struct Case {
    std::vector<const char*> args;
    std::string out;
  };
  const Case kCases[] = {
      {{"--help"}, kStartUsage},
      {{"-h"}, kStartUsage},
      {{"--frames", "3", "--help", "--bogus"}, kStartUsage},
      {{"--version"}, std::string("landlord ") + LM_CLIENT_VERSION_TEXT + "\n"},
      {{"Channel=7", "--version", "--frames"}, std::string("landlord ") + LM_CLIENT_VERSION_TEXT + "\n"},
  };
  for (const Case& c : kCases) {
    StartAnswer answer;
    ASSERT_TRUE(AnswerStartOptions(Parse(c.args), &answer)) << c.args[0];
    EXPECT_EQ(answer.exitCode, 0);
    EXPECT_EQ(answer.out, c.out);
    EXPECT_EQ(answer.err, "");
  }
  for (const char* option :
       {"--frames N", "--window", "--headless", "--screenshot FILE", "--program-dir DIR", "--version", "--help"}) {
    EXPECT_NE(std::string(kStartUsage).find(option), std::string::npos) << option;
  }
}

TEST(StartOptions, ARunKeepsItsOptionsAndTheLauncherWords) {
  const StartOptions options = Parse(
      {"Channel=7", "--frames", "120", "--window", "--screenshot", "last.png", "--program-dir", "/tmp/p", "ID=3"});
  EXPECT_EQ(options.outcome, StartOptions::kRun);
  EXPECT_EQ(options.frames, 120u);
  EXPECT_EQ(options.display, StartOptions::kDisplayWindow);
  EXPECT_EQ(options.screenshot, "last.png");
  EXPECT_TRUE(options.programDirSet);
  EXPECT_EQ(options.programDir, "/tmp/p");
  EXPECT_EQ(options.commandLine, "landlord Channel=7 ID=3");
  StartAnswer answer;
  answer.exitCode = 9;
  EXPECT_FALSE(AnswerStartOptions(options, &answer));
  EXPECT_EQ(answer.exitCode, 0);

  // The last display option holds; nothing set leaves the defaults.
  EXPECT_EQ(Parse({"--window", "--headless"}).display, StartOptions::kDisplayHeadless);
  const StartOptions bare = Parse({});
  EXPECT_EQ(bare.outcome, StartOptions::kRun);
  EXPECT_EQ(bare.frames, 0u);
  EXPECT_EQ(bare.display, StartOptions::kDisplayAuto);
  EXPECT_FALSE(bare.programDirSet);
  EXPECT_EQ(bare.commandLine, "landlord");
}

}  // namespace
