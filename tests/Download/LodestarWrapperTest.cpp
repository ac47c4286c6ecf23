// The download-library wrapper over a recording stand-in of the library (installed through the
// loading seam): how it loads and sets the library up, makes save folders, starts tasks and
// forwards each task's reports to its ITask, with the library's lines on the standard output.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Download/DebugLines.h"
#include "Download/Source/ITask.h"
#include "Download/Source/LodestarWrapper.h"
#include "platform/Lodestar/LodestarDownloader.h"
#include "support/TempDir.h"
#include "support/TempProgramDir.h"

namespace {

// What the stand-in library and the task callbacks were asked, in one order.
std::vector<std::string> gWrapperJournal;

class JournalLodestar : public ILodestarDownloader {
public:
  static JournalLodestar* s_current;
  static bool s_initResult;
  static ILodestarDownloader* Create() { return s_current = new JournalLodestar(); }
  static ILodestarDownloader* CreateNothing() { return nullptr; }

  bool Initialize(const LodestarInitParams* params) override {
    gWrapperJournal.push_back("Initialize");
    block = *params;
    return s_initResult;
  }
  void SetCallBack(IDownloadCallBack* cb) override {
    gWrapperJournal.push_back("SetCallBack");
    callback = cb;
  }
  int CreateTask(const char* url, const char* path, int a, int b, int c) override {
    gWrapperJournal.push_back(std::string("CreateTask ") + url + " " + path + " " + std::to_string(a) + " " +
                              std::to_string(b) + " " + std::to_string(c));
    return nextId++;
  }
  bool StartTask(int taskId) override {
    gWrapperJournal.push_back("StartTask " + std::to_string(taskId));
    return true;
  }
  void SetMaxRunningTasks(int n) override { gWrapperJournal.push_back("SetMaxRunningTasks " + std::to_string(n)); }
  void SetRetryCount(int n) override { gWrapperJournal.push_back("SetRetryCount " + std::to_string(n)); }
  void SetProgressInterval(int n) override { gWrapperJournal.push_back("SetProgressInterval " + std::to_string(n)); }
  void SetConnectTimeout(int n) override { gWrapperJournal.push_back("SetConnectTimeout " + std::to_string(n)); }
  void SetStallTimeout(int n) override { gWrapperJournal.push_back("SetStallTimeout " + std::to_string(n)); }
  void DeliverReports() override {
    std::vector<std::function<void(IDownloadCallBack&)>> reports;
    reports.swap(queued);
    for (auto& report : reports) report(*callback);
  }
  void Release() override {
    gWrapperJournal.push_back("Release");
    if (s_current == this) s_current = nullptr;
    delete this;
  }

  LodestarInitParams block{};
  IDownloadCallBack* callback = nullptr;
  int nextId = 1;
  std::vector<std::function<void(IDownloadCallBack&)>> queued;
};

JournalLodestar* JournalLodestar::s_current = nullptr;
bool JournalLodestar::s_initResult = true;

class JournalTask : public ITask {
public:
  void OnTaskFinish(int taskId, int speed) override {
    gWrapperJournal.push_back("finish " + std::to_string(taskId) + " " + std::to_string(speed));
  }
  void OnTaskProgress(int taskId, int percent, int speed) override {
    gWrapperJournal.push_back("progress " + std::to_string(taskId) + " " + std::to_string(percent) + " " +
                              std::to_string(speed));
  }
  void OnTaskFail(int taskId, int code) override {
    gWrapperJournal.push_back("fail " + std::to_string(taskId) + " " + std::to_string(code));
  }
};

class LodestarWrapperTest : public ::testing::Test {
protected:
  void SetUp() override {
    gWrapperJournal.clear();
    JournalLodestar::s_initResult = true;
    lm::SetLodestarLoadSeam(
        [this](const std::string& path) {
          m_loadedPaths.push_back(path);
          return m_loadable;
        },
        &JournalLodestar::Create);
  }
  void TearDown() override { lm::ClearLodestarLoadSeam(); }

  // A wrapper whose library is the stand-in, with the set-up calls taken out of the journal.
  void InitStandIn(LodestarWrapper& wrapper) {
    dltest::DebugLines console;
    const bool ready = wrapper.Init();
    console.lines();
    ASSERT_TRUE(ready);
    ASSERT_NE(JournalLodestar::s_current, nullptr);
    gWrapperJournal.clear();
  }

  lmtest::TempProgramDir m_dir;
  std::vector<std::string> m_loadedPaths;
  bool m_loadable = true;
  JournalTask m_task;
};

TEST_F(LodestarWrapperTest, InitLoadsTheLibraryBelowTheProgramFolderAndSetsItUpInOrder) {
  LodestarWrapper wrapper;
  dltest::DebugLines console;
  ASSERT_TRUE(wrapper.Init());
  EXPECT_EQ(console.lines(), "[lodestar] init lodestar success.\n");
  EXPECT_EQ(m_loadedPaths, std::vector<std::string>{m_dir.path() + "/Lodestar/Lodestar.dll"});
  const std::vector<std::string> expected = {"Initialize", "SetRetryCount 5", "SetProgressInterval 1", "SetCallBack",
                                             "SetMaxRunningTasks 2"};
  EXPECT_EQ(gWrapperJournal, expected);
  const JournalLodestar& library = *JournalLodestar::s_current;
  EXPECT_EQ(library.callback, static_cast<IDownloadCallBack*>(&wrapper));
  EXPECT_EQ(library.block.nClientId, LodestarWrapper::kClientId);
  EXPECT_EQ(library.block.nOne, 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(library.block.reserved), sizeof library.block.reserved),
            std::string(820, '\0'));
  // Once ready, a second Init keeps the library it has.
  EXPECT_TRUE(wrapper.Init());
  EXPECT_EQ(gWrapperJournal.size(), expected.size());
  EXPECT_EQ(m_loadedPaths.size(), 1u);
}

TEST_F(LodestarWrapperTest, AFailedInitSaysWhyAndLeavesTasksUnmade) {
  struct Case {
    const char* name;
    bool loadable;
    lm::LodestarFactory factory;
    bool initResult;
    const char* line;
    std::vector<std::string> journal;
  };
  const Case kCases[] = {
      {"no library file", false, &JournalLodestar::Create, true, "[lodestar] load lodestar dll fail.\n", {}},
      {"no factory", true, nullptr, true, "[lodestar] create lodestar module fail.\n", {}},
      {"factory gives nothing",
       true,
       &JournalLodestar::CreateNothing,
       true,
       "[lodestar] create lodestar module fail.\n",
       {}},
      {"block refused",
       true,
       &JournalLodestar::Create,
       false,
       "[lodestar] create lodestar module fail.\n",
       {"Initialize", "Release"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    gWrapperJournal.clear();
    m_loadable = c.loadable;
    JournalLodestar::s_initResult = c.initResult;
    lm::SetLodestarLoadSeam([&](const std::string&) { return m_loadable; }, c.factory);
    LodestarWrapper wrapper;
    dltest::DebugLines console;
    EXPECT_FALSE(wrapper.Init());
    EXPECT_EQ(console.lines(), c.line);
    EXPECT_EQ(gWrapperJournal, c.journal);
    // Not loaded: the folders are still made, but no task is.
    EXPECT_EQ(wrapper.AddTask("http://host/p", m_dir.file(std::string(c.name) + "/x.7z"), &m_task), -1);
    EXPECT_TRUE(lmtest::Exists(m_dir.file(c.name)));
    EXPECT_EQ(gWrapperJournal, c.journal);
    EXPECT_FALSE(wrapper.HasTaskCallback(-1));
  }
}

TEST_F(LodestarWrapperTest, ReportsReachTheTaskOnlyOnTick) {
  LodestarWrapper wrapper;
  InitStandIn(wrapper);
  const std::string save = m_dir.file("Download/a/b/pkg.7z");
  const int id = wrapper.AddTask("http://host/pkg.7z?sig=1", save, &m_task);
  EXPECT_EQ(id, 1);
  EXPECT_TRUE(lmtest::Exists(m_dir.file("Download/a/b")));
  const std::vector<std::string> started = {"CreateTask http://host/pkg.7z?sig=1 " + save + " 1 0 0", "StartTask 1"};
  EXPECT_EQ(gWrapperJournal, started);
  EXPECT_TRUE(wrapper.HasTaskCallback(id));

  JournalLodestar& library = *JournalLodestar::s_current;
  library.queued.push_back([](IDownloadCallBack& cb) {
    LodestarTaskInfo info{31457280, 62914560, 300};
    cb.OnDownloadTaskStatus(1, kLodestarStateProgress, &info);
  });
  library.queued.push_back([](IDownloadCallBack& cb) {
    LodestarTaskInfo info{62914560, 62914560, 400};
    cb.OnDownloadTaskStatus(1, kLodestarStateFinished, &info);
  });
  EXPECT_EQ(gWrapperJournal, started);
  dltest::DebugLines console;
  wrapper.Tick(0.016);
  EXPECT_EQ(console.lines(), "SPEED:300\nSPEED:400\n");
  std::vector<std::string> expected = started;
  expected.push_back("progress 1 50 300");
  expected.push_back("finish 1 400");
  EXPECT_EQ(gWrapperJournal, expected);
}

TEST_F(LodestarWrapperTest, PercentIsTakenIn64BitsAndBounded) {
  LodestarWrapper wrapper;
  InitStandIn(wrapper);
  ASSERT_EQ(wrapper.AddTask("http://host/p", m_dir.file("p"), &m_task), 1);
  struct Case {
    const char* name;
    bool hasInfo;
    LodestarTaskInfo info;
    int state;
    const char* journal;
    const char* stdoutText;
  };
  const Case kCases[] = {
      {"no info", false, {0, 0, 0}, 2, "progress 1 0 0", ""},
      {"unknown total", true, {500, 0, 7}, 2, "progress 1 0 7", "SPEED:7\n"},
      {"60 MB half done", true, {31457280, 62914560, 0}, 2, "progress 1 50 0", ""},
      {"near 4 GiB", true, {4000000000u, 4294967295u, 0}, 2, "progress 1 93 0", ""},
      {"all of 4 GiB", true, {4294967295u, 4294967295u, -5}, 1, "progress 1 100 -5", "SPEED:-5\n"},
      {"more than the total", true, {10, 5, 0}, 3, "progress 1 100 0", ""},
      {"finished", true, {5, 5, 9}, 4, "finish 1 9", "SPEED:9\n"},
      {"finished without info", false, {0, 0, 0}, 4, "finish 1 0", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    gWrapperJournal.clear();
    LodestarTaskInfo info = c.info;
    dltest::DebugLines console;
    wrapper.OnDownloadTaskStatus(1, c.state, c.hasInfo ? &info : nullptr);
    EXPECT_EQ(console.lines(), c.stdoutText);
    EXPECT_EQ(gWrapperJournal, std::vector<std::string>{c.journal});
  }
}

TEST_F(LodestarWrapperTest, AClearedTaskOnlyPrintsItsReports) {
  LodestarWrapper wrapper;
  InitStandIn(wrapper);
  const int id = wrapper.AddTask("http://host/p", m_dir.file("p"), &m_task);
  const int silent = wrapper.AddTask("http://host/q", m_dir.file("q"), nullptr);
  EXPECT_FALSE(wrapper.HasTaskCallback(silent));
  dltest::DebugLines console;
  wrapper.OnDownloadTaskFail(id, 1404);
  wrapper.ClearTaskCallback(id);
  EXPECT_FALSE(wrapper.HasTaskCallback(id));
  wrapper.OnDownloadTaskFail(id, 28);
  LodestarTaskInfo info{1, 2, 0};
  wrapper.OnDownloadTaskStatus(id, kLodestarStateFinished, &info);
  wrapper.OnDownloadTaskFail(silent, 7);
  wrapper.OnSwitchToSkiffDownload(3);
  EXPECT_EQ(console.lines(),
            " DownlaodTaskFail, taskid: 1, errorcod: 1404 \n"
            " DownlaodTaskFail, taskid: 1, errorcod: 28 \n"
            " DownlaodTaskFail, taskid: 2, errorcod: 7 \n"
            "OnSwitchToSkiffDownload\n");
  const std::vector<std::string> expected = {"CreateTask http://host/p " + m_dir.file("p") + " 1 0 0", "StartTask 1",
                                             "CreateTask http://host/q " + m_dir.file("q") + " 1 0 0", "StartTask 2",
                                             "fail 1 1404"};
  EXPECT_EQ(gWrapperJournal, expected);
}

TEST_F(LodestarWrapperTest, ASaveFolderThatCannotBeMadeIsReportedBeforeTheTaskIsMade) {
  LodestarWrapper wrapper;
  InitStandIn(wrapper);
  m_dir.write("plain-file", "x");
  const std::string underFile = m_dir.file("plain-file/sub/pkg.7z");
  // 255 bytes of folder are made; 256 are more than the folder buffer holds.
  const std::string longest = m_dir.path() + "/" + std::string(254 - m_dir.path().size(), 'd');
  const std::string tooLong = m_dir.path() + "/" + std::string(255 - m_dir.path().size(), 'e');
  ASSERT_EQ(longest.size(), 255u);
  struct Case {
    const char* name;
    std::string save;
    bool fails;
  };
  const Case kCases[] = {
      {"under a file", underFile, true},
      {"folder too long", tooLong + "/pkg.7z", true},
      {"longest folder", longest + "/pkg.7z", false},
      {"no separator", "pkg.7z", false},
      {"in the root", "/pkg.7z", false},
      {"in the root, backslash", "\\pkg.7z", false},
  };
  int nextId = 1;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    gWrapperJournal.clear();
    const int id = wrapper.AddTask("http://host/p", c.save, &m_task);
    EXPECT_EQ(id, nextId++);
    std::vector<std::string> expected;
    if (c.fails) expected.push_back("fail -1 101");
    expected.push_back("CreateTask http://host/p " + c.save + " 1 0 0");
    expected.push_back("StartTask " + std::to_string(id));
    EXPECT_EQ(gWrapperJournal, expected);
  }
  EXPECT_TRUE(lmtest::Exists(longest));
  EXPECT_FALSE(lmtest::Exists(tooLong));
}

TEST(LodestarWrapperCreateDirs, MakesEveryMissingFolder) {
  lmtest::TempDir dir;
  dir.write("file", "x");
  struct Case {
    const char* name;
    std::string path;
    int result;
    const char* made;  // a folder that must exist afterwards, or null
  };
  const Case kCases[] = {
      {"nested", dir.file("a/b/c"), 0, "a/b/c"},
      {"backslashes", dir.path() + "\\d\\e", 0, "d/e"},
      {"trailing separator", dir.file("f/g/"), 0, "f/g"},
      {"doubled separator", dir.file("h//i"), 0, "h/i"},
      {"already there", dir.file("a"), 0, "a"},
      {"under a file", dir.file("file/j"), -1, nullptr},
      {"the file itself", dir.file("file"), -1, nullptr},
      {"empty", "", -1, nullptr},
      {"256 bytes", dir.path() + "/" + std::string(255 - dir.path().size(), 'k'), -1, nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LodestarWrapper::CreateDirs(c.path), c.result);
    if (c.made) {
      EXPECT_TRUE(lmtest::Exists(dir.file(c.made)));
    }
  }
  EXPECT_FALSE(lmtest::Exists(dir.path() + "/" + std::string(255 - dir.path().size(), 'k')));
}

}  // namespace
