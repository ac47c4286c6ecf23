// The program's own operations library reads its settings file beside itself: a copy of the
// library in a folder of the test's own, loaded as the client loads it, finds "Cassia.ini" there
// and asks the loopback operations service it names; a faulty or missing file leaves it quiet,
// and the environment's setting stands for the file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Cassia/CassiaLibrary.h"
#include "OperationsDialogWindows.h"
#include "peers/OperationsPeer.h"
#include "platform/Cassia/OperationsService.h"
#include "platform/ProgramDir.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace cassiasettings {
namespace {

constexpr char kFileLib[] = "libcassia_under_test.so";
constexpr char kFileToken[] = "KEY-FILE-51";

std::mutex gFileMutex;
std::vector<std::string> gFileReceived;

int OnFileMessage(int length, const char* text) {
  std::lock_guard<std::mutex> lock(gFileMutex);
  gFileReceived.emplace_back(text, static_cast<size_t>(length));
  return 0;
}

size_t FileReceivedCount() {
  std::lock_guard<std::mutex> lock(gFileMutex);
  return gFileReceived.size();
}

// The process's standard error (where the library logs) goes to a file while this lives.
class StderrFile {
public:
  explicit StderrFile(const std::string& path) : m_path(path) {
    std::fflush(stderr);
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return;
    m_saved = dup(2);
    dup2(fd, 2);
    close(fd);
  }
  ~StderrFile() {
    std::fflush(stderr);
    if (m_saved >= 0) {
      dup2(m_saved, 2);
      close(m_saved);
    }
    std::fputs(text().c_str(), stderr);  // shown again, for the run's own log
  }
  std::string text() const {
    std::fflush(stderr);
    std::ifstream file(m_path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }

private:
  std::string m_path;
  int m_saved = -1;
};

TEST(CassiaSettingsFileTest, TheLibraryAsksTheServiceItsOwnFolderNames) {
  peers::COperationsPeer peer{kFileToken};
  peer.SetActivities({{"a1", "", 1, 0, 0}});
  lmtest::TempDir folder;
  lmtest::TempDir logs;
  const std::string library = lmtest::ReadFile(lm::ExecutableDir() + kFileLib);
  ASSERT_FALSE(library.empty()) << "the library is missing beside the test program";
  folder.write(kFileLib, library);
  const std::string ca = folder.write("certs/operations-ca.pem", peer.CaPem());
  // Loaded once for every case (the client never unloads it); "init" after "fini" reads the
  // settings afresh.
  CassiaLibrary loaded(folder.path() + "/", kFileLib);
  ASSERT_TRUE(loaded.isLoaded()) << loaded.loadError();
  auto init = reinterpret_cast<CassiaLibrary::InitFn>(loaded.entry("init"));
  auto setRecv = reinterpret_cast<CassiaLibrary::SetRecvFn>(loaded.entry("setRecvMessageCallback"));
  auto send = reinterpret_cast<CassiaLibrary::SendFn>(loaded.entry("sendMessage"));
  auto fini = reinterpret_cast<CassiaLibrary::FiniFn>(loaded.entry("fini"));
  ASSERT_TRUE(init && setRecv && send && fini);

  const std::string service = "[Operations]\nServiceUrl=" + peer.Base() + "/\n";
  struct Case {
    const char* name;
    std::string file;         // Cassia.ini's text ("" no file)
    const char* environment;  // LM_OPERATIONS_SERVICE ("" unset)
    const char* why;          // the log's reason for no activities ("" the service is asked)
  };
  const std::vector<Case> cases = {
      {"relative authority", service + "CaFile=certs/operations-ca.pem\n", "", ""},
      {"absolute authority", service + "CaFile=" + ca + "\n", "", ""},
      {"the system's authorities", service, "", "cassia: no activities: the request failed"},
      {"no file", "", "", "cassia: no operations service is set; no activities"},
      {"another section", "[Login]\nServiceUrl=" + peer.Base() + "\n", "",
       "cassia: no operations service is set; no activities"},
      {"plain http", "[Operations]\nServiceUrl=http://127.0.0.1:1\n", "",
       "cassia: the operations service's address is not an https address; no activities"},
      {"the environment's setting", "[Operations]\nServiceUrl=https://127.0.0.1:1\n", "set", ""},
  };
  const std::string login =
      std::string(R"({"type":"login","content":{"accessToken":")") + kFileToken + R"(","openId":"O","uid":"7"}})";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.file.empty())
      unlink(folder.file(lmops::kSettingsFile).c_str());
    else
      folder.write(lmops::kSettingsFile, c.file);
    lmtest::ScopedEnv address(lmops::kServiceVariable, *c.environment ? peer.Base().c_str() : nullptr);
    lmtest::ScopedEnv authority(lmops::kCaVariable, *c.environment ? ca.c_str() : nullptr);
    const size_t asked = peer.RequestBodies().size();
    const size_t received = FileReceivedCount();
    StderrFile log(logs.file(std::string("stderr-") + std::to_string(&c - cases.data())));
    init(4, 1280, 720);
    setRecv(&OnFileMessage);
    EXPECT_EQ(send(static_cast<int>(login.size()), login.c_str()), 0);
    bool done = false;
    for (int i = 0; i < 4000 && !done; ++i) {
      cassiatest::PumpMainContext();
      done = *c.why ? log.text().find(c.why) != std::string::npos : FileReceivedCount() > received;
      if (!done) usleep(5000);
    }
    EXPECT_TRUE(done) << log.text();
    if (*c.why) {
      EXPECT_EQ(FileReceivedCount(), received);
    } else {
      EXPECT_EQ(peer.RequestBodies().size(), asked + 1);
      std::lock_guard<std::mutex> lock(gFileMutex);
      EXPECT_NE(gFileReceived.back().find("\"activityname\":\"a1\""), std::string::npos) << gFileReceived.back();
    }
    fini();
    cassiatest::PumpMainContext();
  }
}

}  // namespace
}  // namespace cassiasettings
