// The download component over the real download library, work queue and 7z reader, with its
// packages served by the loopback HTTP peer into a temporary program folder: the slots and their
// waiting requests, the unpacking, the owner's three callbacks and the recorded resources.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Download/Source/LMDownloadManager.h"
#include "Download/Source/LodestarWrapper.h"
#include "peers/HttpPeer.h"
#include "platform/Lodestar/LodestarDownloader.h"
#include "platform/ProgramDir.h"
#include "support/LogCapture.h"
#include "support/SevenZipWriter.h"
#include "support/TempProgramDir.h"

namespace {

class RecordingRequester : public ResourceRequester {
public:
  void OnResourceReady(const char* name, const char* location) override {
    answers.push_back(std::string("ready ") + name + " " + location);
  }
  void OnResourceProgress(const char*, int) override {}
  void OnResourceFailed(const char* name, int code) override {
    answers.push_back(std::string("failed ") + name + " " + std::to_string(code));
  }
  std::vector<std::string> answers;
};

class DownloadManagerThreads : public ::testing::Test {
protected:
  void SetUp() override {
    lm::ClearLodestarLoadSeam();
    // Further attempts after a transient failure wait n times 20 ms instead of n seconds.
    lm::SetLodestarRetryStepSeam(20);
    m_peer.SetAnswer("/pack/table.7z", 200,
                     lmtest::SevenZip({{"KeyFiles.ctt", "image/a.png\n"}, {"res/b.txt", "bee"}}));
    m_peer.SetAnswer("/pack/second.7z", 200, lmtest::SevenZip({{"second.txt", "2"}}));
    m_peer.SetAnswer("/pack/third.7z", 200, lmtest::SevenZip({{"third.txt", "3"}}));
    m_peer.SetAnswer("/pack/broken.7z", 200, "not an archive at all");
    m_peer.SetAnswer("/pack/plain.bin", 200, "plain bytes");
    // The download component on a library of the case's own: what a case leaves running (a
    // held download) ends with it and never takes the next case's transfers.
    m_manager = std::make_unique<LMDownloadManager>(lm::WritableDir() + "DownLoadRecord.ini", m_library.get());
  }
  void TearDown() override {
    m_manager.reset();
    m_peer.Stop();
    m_library.reset();
    lm::SetLodestarRetryStepSeam(0);
  }

  void Start() {
    m_manager->Initialize();
    m_manager->SetCallbacks(
        [this](const std::string& path, const std::string& name) { calls.push_back("unpacked " + path + " " + name); },
        [this](const std::string& name, int percent) {
          if (percent == 100) calls.push_back("progress " + name + " 100");
        },
        [this](const std::string& name) { calls.push_back("downloaded " + name); });
  }

  DownloadRequest Request(const std::string& file, int priority = 5, bool unpack = true) const {
    DownloadRequest request;
    request.strBaseUrl = m_peer.Base() + "/pack/";
    request.strFileName = file;
    request.nPriority = priority;
    request.bUnpack = unpack;
    return request;
  }

  // Runs frames of the component (its update, as the registry's tick does) until the condition
  // holds; a generous deadline, never a measure.
  bool FramesUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
      m_manager->tick(0.016);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
  // A resource of the book whose download has started elsewhere: pending, fetched into "Pictures".
  void AddPending(int id, const std::string& name, const std::string& url) {
    DownloadRecord record;
    record.ResID = id;
    record.ResName = name;
    record.ResLocation = "Pictures";
    record.TargetUrl = url;
    m_manager->RecordBook().AddPendingRecord(record);
  }
  size_t Count(const std::string& call) const { return std::count(calls.begin(), calls.end(), call); }
  std::vector<std::string> PeerPaths() const {
    std::vector<std::string> paths;
    for (const peers::HttpPeerRequest& request : m_peer.Requests()) paths.push_back(request.line);
    return paths;
  }

  lmtest::TempProgramDir m_dir;
  lmtest::LogCapture m_log;
  peers::CHttpPeer m_peer;
  std::unique_ptr<LodestarWrapper> m_library = std::make_unique<LodestarWrapper>();
  std::unique_ptr<LMDownloadManager> m_manager;
  std::vector<std::string> calls;
};

TEST_F(DownloadManagerThreads, APackageIsDownloadedIntoDownloadAndUnpackedIntoTheProgramFolder) {
  Start();
  ASSERT_TRUE(m_manager->IsReady());
  ASSERT_TRUE(m_manager->Download(Request("table.7z")));
  EXPECT_EQ(m_manager->BusyName(4), "table.7z");
  EXPECT_TRUE(m_log.contains("[Download]: [[Download]] add download! name=table.7z"));
  ASSERT_TRUE(FramesUntil([&] { return Count("unpacked " + m_dir.path() + "/ table.7z") == 1; }))
      << ::testing::PrintToString(calls);
  // Downloaded before unpacked; the slot is free again.
  EXPECT_EQ(calls.back(), "unpacked " + m_dir.path() + "/ table.7z");
  EXPECT_EQ(calls[calls.size() - 2], "downloaded table.7z");
  EXPECT_EQ(m_manager->BusyName(4), "");
  EXPECT_TRUE(m_log.contains("[OnTaskFinish]: [[Download]] table.7z done!"));
  EXPECT_TRUE(m_log.contains("[OnTaskFinish]: [[Download]] no task left!"));
  EXPECT_FALSE(m_dir.read("Download/table.7z").empty());
  EXPECT_EQ(m_dir.read("KeyFiles.ctt"), "image/a.png\n");
  EXPECT_EQ(m_dir.read("res/b.txt"), "bee");
}

TEST_F(DownloadManagerThreads, RequestsOfOneSlotRunOneAfterAnotherInArrivalOrder) {
  Start();
  ASSERT_TRUE(m_manager->Download(Request("table.7z")));
  ASSERT_TRUE(m_manager->Download(Request("second.7z", 6)));
  ASSERT_TRUE(m_manager->Download(Request("third.7z", 100)));
  EXPECT_EQ(m_manager->WaitingCount(4), 2u);
  EXPECT_EQ(m_log.count("other task doing, in queue!"), 2u);
  ASSERT_TRUE(FramesUntil([&] { return Count("unpacked " + m_dir.path() + "/ third.7z") == 1; }));
  std::vector<std::string> downloaded;
  for (const std::string& call : calls)
    if (call.rfind("downloaded ", 0) == 0) downloaded.push_back(call);
  EXPECT_EQ(downloaded,
            (std::vector<std::string>{"downloaded table.7z", "downloaded second.7z", "downloaded third.7z"}));
  const std::vector<std::string> paths = PeerPaths();
  ASSERT_EQ(paths.size(), 3u);
  EXPECT_NE(paths[0].find("/pack/table.7z"), std::string::npos);
  EXPECT_NE(paths[1].find("/pack/second.7z"), std::string::npos);
  EXPECT_NE(paths[2].find("/pack/third.7z"), std::string::npos);
  EXPECT_EQ(m_log.count("[OnTaskFinish]: [[Download]] add task"), 2u);
  EXPECT_EQ(m_manager->BusyName(4), "");
  EXPECT_EQ(m_manager->WaitingCount(4), 0u);
  EXPECT_EQ(m_dir.read("third.txt"), "3");
}

TEST_F(DownloadManagerThreads, PrioritiesAreLimitedToTheFiveSlots) {
  Start();
  struct Case {
    int priority;
    int slot;
  };
  // Each request below starts at once in its slot or waits behind the one before in the same
  // slot; "/hang" holds every download open until the peer stops.
  const Case cases[] = {{0, 0}, {-3, 0}, {1, 0}, {2, 1}, {5, 4}, {6, 4}, {100, 4}};
  int n = 0;
  for (const Case& c : cases) {
    DownloadRequest request = Request("hang", c.priority, false);
    request.strBaseUrl = m_peer.Base() + "/";
    request.strSaveName = "file" + std::to_string(n++);
    ASSERT_TRUE(m_manager->Download(request));
  }
  EXPECT_EQ(m_manager->BusyName(0), "file0");
  EXPECT_EQ(m_manager->WaitingCount(0), 2u);
  EXPECT_EQ(m_manager->BusyName(1), "file3");
  EXPECT_EQ(m_manager->BusyName(2), "");
  EXPECT_EQ(m_manager->BusyName(3), "");
  EXPECT_EQ(m_manager->BusyName(4), "file4");
  EXPECT_EQ(m_manager->WaitingCount(4), 2u);
}

TEST_F(DownloadManagerThreads, APlainDownloadIsSavedInItsFolderAndOnlyReportedDownloaded) {
  Start();
  DownloadRequest request = Request("plain.bin", 3, false);
  request.strFolder = "Saved/Here";
  request.strSaveName = "renamed.bin";
  ASSERT_TRUE(m_manager->Download(request));
  // The slot is known by the save name, which is what the download's end reports.
  EXPECT_EQ(m_manager->BusyName(2), "renamed.bin");
  ASSERT_TRUE(FramesUntil([&] { return Count("downloaded renamed.bin") == 1; }));
  EXPECT_EQ(m_dir.read("Saved/Here/renamed.bin"), "plain bytes");
  EXPECT_EQ(m_manager->BusyName(2), "");
  for (const std::string& call : calls) EXPECT_EQ(call.rfind("unpacked", 0), std::string::npos) << call;
}

TEST_F(DownloadManagerThreads, AFailedDownloadFreesItsSlotForTheNextRequest) {
  Start();
  DownloadRequest missing = Request("404");
  missing.strBaseUrl = m_peer.Base() + "/status/";
  ASSERT_TRUE(m_manager->Download(missing));
  ASSERT_TRUE(m_manager->Download(Request("second.7z")));
  ASSERT_TRUE(FramesUntil([&] { return Count("unpacked " + m_dir.path() + "/ second.7z") == 1; }));
  EXPECT_TRUE(m_log.contains("[OnTaskFail]: [[Download]] download failed! code="));
  EXPECT_EQ(Count("downloaded 404"), 0u);
  EXPECT_TRUE(m_log.contains("[OnTaskFail]: [[Download]] add task 404!"));
  EXPECT_TRUE(m_dir.read("Download/404").empty());
}

TEST_F(DownloadManagerThreads, AnArchiveThatCannotBeUnpackedIsNotReportedUnpacked) {
  Start();
  ASSERT_TRUE(m_manager->Download(Request("broken.7z")));
  ASSERT_TRUE(FramesUntil([&] { return m_log.contains("Decompress failed!"); }));
  EXPECT_TRUE(m_log.contains("[OnDecompressFinish]: [[Download]] Decompress failed! path:" + m_dir.path() +
                             "/ name:broken.7z"));
  EXPECT_EQ(Count("downloaded broken.7z"), 1u);
  for (const std::string& call : calls) EXPECT_EQ(call.rfind("unpacked", 0), std::string::npos) << call;
}

TEST_F(DownloadManagerThreads, ALaterUnpackRequestOfOneNameTakesItsFolder) {
  Start();
  DownloadRequest first = Request("table.7z");
  first.strFolder = "First";
  DownloadRequest second = Request("table.7z");
  second.strFolder = "Second";
  ASSERT_TRUE(m_manager->Download(first));
  ASSERT_TRUE(m_manager->Download(second));
  ASSERT_TRUE(FramesUntil([&] { return Count("unpacked " + m_dir.path() + "/Second table.7z") == 2; }));
  EXPECT_EQ(m_dir.read("Second/res/b.txt"), "bee");
  EXPECT_EQ(m_dir.read("First/res/b.txt"), "");
}

TEST_F(DownloadManagerThreads, NothingStartsBeforeInitialiseOrWithoutTheLibrary) {
  EXPECT_FALSE(m_manager->Download(Request("table.7z")));
  EXPECT_EQ(m_manager->BusyName(4), "");
  // A library that cannot be loaded, seen by a wrapper of its own (the process's is loaded).
  LodestarWrapper library;
  m_manager = std::make_unique<LMDownloadManager>(m_dir.file("DownLoadRecord.ini"), &library);
  lm::SetLodestarLoadSeam([](const std::string&) { return false; }, nullptr);
  testing::internal::CaptureStdout();
  Start();
  testing::internal::GetCapturedStdout();
  lm::ClearLodestarLoadSeam();
  EXPECT_FALSE(m_manager->IsReady());
  EXPECT_TRUE(m_log.contains("[Initialize]: [[Download]] Init Lodestar failed!"));
  m_log.clear();
  EXPECT_FALSE(m_manager->Download(Request("table.7z")));
  EXPECT_EQ(m_manager->BusyName(4), "");
  EXPECT_EQ(m_manager->WaitingCount(4), 0u);
  EXPECT_FALSE(m_log.contains("[[Download]]"));
  m_manager.reset();
  EXPECT_TRUE(m_peer.Requests().empty());
}

TEST_F(DownloadManagerThreads, RecordedResourcesAreAnsweredFromTheBookOrDownloadedFirst) {
  // The deployment's book: one resource there already, one still to fetch. (The component made
  // before it never read the book, so it does not write over it when it goes.)
  m_dir.write("DownLoadRecord.ini",
              "[Record]\nCount=1\n[Download_1]\nResID=7\nPriority=1\nResVersion=2\nResType=0\nResName=have.png\n"
              "ResLocation=Pictures\nTargetUrl=" +
                  m_peer.Base() + "/pack/have.png\n");
  m_manager = std::make_unique<LMDownloadManager>();
  Start();
  AddPending(8, "plain.bin", m_peer.Base() + "/pack/plain.bin");

  RecordingRequester requester;
  m_manager->ObtainResource("nobody.png", &requester);
  m_manager->ObtainResource("have.png", &requester);
  EXPECT_EQ(requester.answers, (std::vector<std::string>{"failed nobody.png 0", "ready have.png Pictures"}));
  EXPECT_TRUE(m_peer.Requests().empty());

  requester.answers.clear();
  m_manager->ObtainResource("plain.bin", &requester);
  EXPECT_TRUE(requester.answers.empty());
  ASSERT_TRUE(FramesUntil([&] { return !requester.answers.empty(); }));
  EXPECT_EQ(requester.answers, (std::vector<std::string>{"ready plain.bin Pictures"}));
  EXPECT_EQ(m_dir.read("Pictures/plain.bin"), "plain bytes");
  EXPECT_TRUE(m_manager->RecordBook().IsRecordDone("plain.bin"));
  // The book keeps what was fetched: written back whole when the component goes.
  m_manager.reset();
  const std::string book = m_dir.read("DownLoadRecord.ini");
  EXPECT_NE(book.find("ResName=have.png"), std::string::npos) << book;
  EXPECT_NE(book.find("ResName=plain.bin"), std::string::npos) << book;
}

TEST_F(DownloadManagerThreads, AFailedResourceIsReportedToItsRequesterOnce) {
  Start();
  AddPending(9, "gone.png", m_peer.Base() + "/status/404");
  RecordingRequester requester;
  m_manager->ObtainResource("gone.png", &requester);
  ASSERT_TRUE(FramesUntil([&] { return !requester.answers.empty(); }));
  ASSERT_EQ(requester.answers.size(), 1u);
  EXPECT_EQ(requester.answers[0].rfind("failed gone.png ", 0), 0u) << requester.answers[0];
  EXPECT_NE(requester.answers[0], "failed gone.png 0");
}

}  // namespace
