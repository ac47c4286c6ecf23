// The desktop opener for web addresses: which texts count as web addresses, the address handed
// to a stand-in opener on PATH as its one argument with no shell between, a missing opener, and
// openers that have ended being reaped.
#include "platform/UrlOpener.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/StandInLog.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

TEST(UrlOpener, WebAddressesAreHttpOrHttpsWithAHostAndNoSpaces) {
  struct Case {
    std::string text;
    bool web;
  };
  const Case cases[] = {
      {"http://a.test", true},
      {"https://a.test/p?q=1~2#f", true},
      {"HTTPS://A.TEST/", true},
      {"https://a.test/$(id);`id`|&", true},
      {"", false},
      {"http://", false},
      {"https:///etc/passwd", false},
      {"file:///etc/passwd", false},
      {"ftp://a.test/", false},
      {"javascript:alert(1)", false},
      {"httpx://a.test", false},
      {"https:/a.test", false},
      {" https://a.test", false},
      {"https://a.test/x y", false},
      {"https://a.test/\tx", false},
      {"https://a.test/\nx", false},
      {"https://a.test/\x7f", false},
      {"--help", false},
      {"calc.exe", false},
  };
  for (const Case& c : cases) EXPECT_EQ(lm::IsWebAddress(c.text), c.web) << c.text;
}

// A stand-in opener first on PATH: each run writes its arguments, each in brackets, to a file of
// its own.
class UrlOpenerBench {
public:
  UrlOpenerBench() {
    m_dir.write("bin/xdg-open", "#!/bin/sh\nout=\"" + m_dir.file("opened") +
                                    ".$$\"\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done > \"$out.part\"\n"
                                    "mv \"$out.part\" \"$out\"\n");
    std::filesystem::permissions(m_dir.file("bin/xdg-open"), std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    m_path = std::make_unique<lmtest::ScopedEnv>("PATH", (m_dir.file("bin") + ":" + (path ? path : "")).c_str());
  }
  std::vector<std::string> records() const {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(m_dir.path())) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("opened.", 0) == 0 && name.find(".part") == std::string::npos) out.push_back(m_dir.read(name));
    }
    return out;
  }
  // Waits (generously) until there are `count` records.
  std::vector<std::string> waitFor(size_t count) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::vector<std::string> out = records();
    while (out.size() < count && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      out = records();
    }
    return out;
  }
  const lmtest::TempDir& dir() const { return m_dir; }

private:
  lmtest::TempDir m_dir;
  std::unique_ptr<lmtest::ScopedEnv> m_path;
};

// Children of this process that have ended and were not collected.
int UrlOpenerZombies() {
  int zombies = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!stat || !std::getline(stat, line)) continue;
    const size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 1));
    char state = 0;
    int parent = 0;
    rest >> state >> parent;
    if (state == 'Z' && parent == getpid()) ++zombies;
  }
  return zombies;
}

TEST(UrlOpener, TheAddressIsTheOpenersOneArgumentAndNoShellReadsIt) {
  UrlOpenerBench bench;
  EXPECT_FALSE(lm::OpenWebAddress("file:///etc/passwd"));
  EXPECT_FALSE(lm::OpenWebAddress("https://a.test/x; touch pwned"));
  const std::string address = "https://a.test/a~b?q=$(touch${IFS}pwned)&x=`touch${IFS}pwned2`;exit";
  ASSERT_TRUE(lm::OpenWebAddress(address));
  EXPECT_EQ(bench.waitFor(1), std::vector<std::string>{"[" + address + "]"});
  for (const char* name : {"pwned", "pwned2"}) {
    EXPECT_FALSE(std::filesystem::exists(bench.dir().file(name))) << name;
    EXPECT_FALSE(std::filesystem::exists(name)) << name;
  }
}

TEST(UrlOpener, AMissingOpenerIsReportedAsNotOpened) {
  lmtest::TempDir empty;
  lmtest::ScopedEnv path("PATH", empty.path().c_str());
  std::vector<std::string> lines;
  lm::SetStandInLogSink([&lines](const std::string& line) { lines.push_back(line); });
  EXPECT_FALSE(lm::OpenWebAddress("https://a.test/"));
  lm::SetStandInLogSink(nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("cannot start xdg-open"), std::string::npos) << lines[0];
}

TEST(UrlOpener, OpenersThatHaveEndedAreCollected) {
  UrlOpenerBench bench;
  // Each open collects the openers that ended before it; in the end at most the last one may
  // be left uncollected.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  int zombies = 0;
  for (size_t round = 1; std::chrono::steady_clock::now() < deadline; ++round) {
    ASSERT_TRUE(lm::OpenWebAddress("https://a.test/" + std::to_string(round)));
    ASSERT_EQ(bench.waitFor(round).size(), round);
    zombies = UrlOpenerZombies();
    if (round >= 3 && zombies <= 1) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_LE(zombies, 1);
}

}  // namespace
