// The client's own options on its command line; the remaining words are the launcher's keys.
#pragma once

#include <string>

struct StartOptions {
  enum Outcome { kRun, kVersion, kHelp, kError };
  Outcome outcome = kRun;
  unsigned int frames = 0;  // 0: run until asked to quit
  // A real window, or none; by default a window when a display is set.
  enum Display { kDisplayAuto, kDisplayWindow, kDisplayHeadless };
  Display display = kDisplayAuto;
  std::string screenshot;  // where the last frame is saved as PNG (empty: not saved)
  bool programDirSet = false;
  std::string programDir;
  // The program's name and the launcher's words, one blank apart.
  std::string commandLine;
  std::string error;  // what is wrong, for kError
};

// The usage text printed by --help and after an option error.
extern const char kStartUsage[];

// Reads the arguments up to the first --version, --help or option error.
StartOptions ParseStartOptions(int argc, const char* const* argv);

// What the client says and returns when the options end the run before it starts: the texts
// for standard output and standard error and the exit code (0 for --version and --help, 2 for
// an option error, with the usage after the reason).
struct StartAnswer {
  int exitCode = 0;
  std::string out;
  std::string err;
};
// False when the options ask for a run (nothing to answer).
bool AnswerStartOptions(const StartOptions& options, StartAnswer* answer);
