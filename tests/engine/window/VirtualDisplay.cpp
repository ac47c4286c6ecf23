// The window tests' own X server: Xvfb on a display number it picks itself (no clash with other
// runs on the machine), started before the first test and ended after the last. SDL's audio
// goes to its silent driver, so nothing needs a sound card and nothing is written anywhere; the
// test that listens to the device switches to the disk driver into a pipe for its own run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "support/WindowLeakSuppressions.h"

namespace {

class VirtualDisplay : public ::testing::Environment {
public:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    m_pid = fork();
    ASSERT_GE(m_pid, 0);
    if (m_pid == 0) {
      close(fds[0]);
      // The server writes the display number it took on the pipe when it is ready.
      const std::string fd = std::to_string(fds[1]);
      const int null = open("/dev/null", O_WRONLY);
      if (null >= 0) {
        dup2(null, 1);
        dup2(null, 2);
      }
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start (tools/setup installs the xvfb package)";
    setenv("DISPLAY", (":" + number).c_str(), 1);
  }

  void TearDown() override {
    if (m_pid <= 0) return;
    kill(m_pid, SIGTERM);
    int status = 0;
    waitpid(m_pid, &status, 0);
    m_pid = -1;
  }

private:
  pid_t m_pid = -1;
};

const auto* const g_display = ::testing::AddGlobalTestEnvironment(new VirtualDisplay());

}  // namespace

// The libraries of windows, fonts and web views keep buffers to the exit.
extern "C" const char* __lsan_default_suppressions() { return lmtest::kWindowLeakSuppressions; }

// The software GL driver draws on threads of its own and synchronises them in code the thread
// checker does not see, so its locks and buffers read as races; only reports from inside it are
// left out.
extern "C" const char* __tsan_default_suppressions() { return "called_from_lib:swrast_dri.so\nrace:swrast_dri.so\n"; }
