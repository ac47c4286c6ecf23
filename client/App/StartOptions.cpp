// Start-up option parsing, apart from the entry point so that any argument list can be tried.
#include "App/StartOptions.h"

#include <cstdlib>
#include <cstring>

#include "gen/lm_version.h"

namespace {

// The count of a --frames option: digits only, at least 1.
bool ParseFrames(const char* text, unsigned int* frames) {
  // strtoul leaves end at the first character it could not use, which is how trailing text is
  // found.
  char* end = nullptr;
  unsigned long value = std::strtoul(text, &end, 10);
  // "12x" fails because end stops at the x, and an empty text because there is no first character.
  // The minus sign is tested apart, since strtoul accepts it and wraps the value around. The upper
  // bound also catches the largest value strtoul returns on overflow, and keeps the cast below
  // from losing bits.
  if (!text[0] || *end != '\0' || text[0] == '-' || value == 0 || value > 100000000ul) return false;
  *frames = static_cast<unsigned int>(value);
  return true;
}

}  // namespace

const char kStartUsage[] =
    "usage: landlord [options] [launcher keys: Channel=... ID=... LAUNCHPARA=...]\n"
    "  --frames N          end the run after N frames (N from 1)\n"
    "  --window            draw in a window (the default when a display is set)\n"
    "  --headless          run without a window\n"
    "  --screenshot FILE   save the last frame drawn in the window as PNG\n"
    "  --program-dir DIR   keep the program's files (settings, logs) in DIR\n"
    "  --version           print the version and exit\n"
    "  --help              print this help and exit\n";

// For example, the arguments ID=7 --frames 10 Channel=3 after the program name "landlord" give
// frames 10 and the command line "landlord ID=7 Channel=3".
StartOptions ParseStartOptions(int argc, const char* const* argv) {
  StartOptions options;
  // The launcher's keys travel in the remaining arguments, as one command line; anything
  // starting with '-' is an option of the client's own.
  options.commandLine = argc > 0 && argv[0] ? argv[0] : "landlord";
  for (int i = 1; i < argc; ++i) {
    // Must be tested before argv[i + 1] is read as a value.
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--version") == 0) {
      options.outcome = StartOptions::kVersion;
      return options;
    }
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      options.outcome = StartOptions::kHelp;
      return options;
    }
    if (std::strcmp(argv[i], "--frames") == 0) {
      // The increment takes the value out of the loop's sight, so it is not read again as an
      // option or a launcher key.
      if (!hasValue || !ParseFrames(argv[++i], &options.frames)) {
        options.outcome = StartOptions::kError;
        options.error = "--frames needs a count of frames from 1";
        return options;
      }
      continue;
    }
    if (std::strcmp(argv[i], "--window") == 0 || std::strcmp(argv[i], "--headless") == 0) {
      // When both are given, the later one wins.
      options.display =
          std::strcmp(argv[i], "--window") == 0 ? StartOptions::kDisplayWindow : StartOptions::kDisplayHeadless;
      continue;
    }
    if (std::strcmp(argv[i], "--screenshot") == 0) {
      // The next word is taken as the file even when it starts with '-'; only a missing or empty
      // one is refused.
      if (!hasValue || argv[i + 1][0] == '\0') {
        options.outcome = StartOptions::kError;
        options.error = "--screenshot needs a file";
        return options;
      }
      options.screenshot = argv[++i];
      continue;
    }
    if (std::strcmp(argv[i], "--program-dir") == 0) {
      if (!hasValue || argv[i + 1][0] == '\0') {
        options.outcome = StartOptions::kError;
        options.error = "--program-dir needs a folder";
        return options;
      }
      options.programDirSet = true;
      options.programDir = argv[++i];
      continue;
    }
    // Has to stay below the known options, which all start with '-' too. A lone "-" is refused as
    // well.
    if (argv[i][0] == '-') {
      options.outcome = StartOptions::kError;
      options.error = std::string("unknown option ") + argv[i];
      return options;
    }
    options.commandLine += " ";
    options.commandLine += argv[i];
  }
  return options;
}

// True means that the run must not start and the caller should print the texts and exit with the
// code. The answer is reset first, so nothing of an earlier use remains in it.
bool AnswerStartOptions(const StartOptions& options, StartAnswer* answer) {
  *answer = StartAnswer();
  switch (options.outcome) {
    case StartOptions::kVersion: answer->out = std::string("landlord ") + LM_CLIENT_VERSION_TEXT + "\n"; return true;
    case StartOptions::kHelp: answer->out = kStartUsage; return true;
    case StartOptions::kError:
      answer->exitCode = 2;
      answer->err = "landlord: " + options.error + "\n" + kStartUsage;
      return true;
    case StartOptions::kRun: break;
  }
  return false;
}
