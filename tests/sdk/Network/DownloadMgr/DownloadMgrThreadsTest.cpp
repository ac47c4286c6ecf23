// Download worker against the loopback HTTP/HTTPS peer: outcomes by status, redirect, TLS and
// target, streaming to the part file within the size cap, the order and pace of delivery,
// coalesced progress, and stopping.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "peers/HttpPeer.h"
#include "peers/PeerServer.h"
#include "sdk/Network/DownloadMgr/DownloadMgr.h"
#include "support/HeapInUse.h"
#include "support/TempDir.h"

namespace {

using NOVA::CDownloadMgr;
using NOVA::DownloadRequest;
using NOVA::DownloadResponse;

struct ProgressCall {
  int32_t index;
  double total;
  double now;
};

class DownloadRecorder : public NOVA::IDownloadEvent {
public:
  void OnDownloadProgress(int32_t index, double total, double now) override { progress.push_back({index, total, now}); }
  void OnDownloadResponse(const DownloadResponse* response) override { responses.push_back(*response); }
  std::vector<ProgressCall> progress;
  std::vector<DownloadResponse> responses;
};

class DownloadMgrTest : public ::testing::Test {
protected:
  DownloadMgrTest() {
    caFile = dir.write("ca.pem", peers::SharedTestCertificates().caPem);
    manager.SetCaFile(caFile);
    manager.SetRunning(true);
  }

  DownloadRequest Request(const std::string& url, const std::string& name = "file.bin", int timeoutSec = 10) {
    DownloadRequest r;
    r.nIndex = 3;
    r.strUrl = url;
    r.nConnectTimeoutSec = 5;
    r.nTimeoutSec = timeoutSec;
    r.strFilePath = dir.path();
    r.strFileName = name;
    r.pObserver = &recorder;
    return r;
  }

  // Frames until `count` responses arrived, with a generous bound against a hang.
  bool Pump(size_t count, int boundSec = 30) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(boundSec);
    while (recorder.responses.size() < count && std::chrono::steady_clock::now() < end) {
      manager.DispatchEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return recorder.responses.size() == count;
  }

  // Waits without delivering until the worker has nothing left to do.
  bool Drain(int boundSec = 30) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(boundSec);
    while (manager.PendingCount() > 0 && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return manager.PendingCount() == 0;
  }

  lmtest::TempDir dir;
  std::string caFile;
  DownloadRecorder recorder;
  CDownloadMgr manager;
};

TEST_F(DownloadMgrTest, OutcomeByStatusRedirectTlsAndTarget) {
  peers::CHttpPeer http;
  peers::CHttpPeer https(&peers::SharedTestCertificates());
  peers::CRefusedPort refused;
  const std::string wrongCa = dir.write("wrong.pem", peers::MakeTestCertificates().caPem);
  constexpr int kTlsRefused = -1;
  struct Case {
    const char* name;
    std::string url;
    std::string fileName;
    std::string folder;  // empty: the test folder
    std::string ca;      // empty: the right one
    bool success;
    int code;
    std::string file;  // expected content of the target; empty: no target file
  };
  const std::string missingFolder = dir.file("no/such/folder");
  const std::string refusedUrl = "http://127.0.0.1:" + std::to_string(refused.Port()) + "/f";
  const std::string httpsUpper = "HTTPS" + https.Base().substr(5);
  const Case cases[] = {
      {"200 written", http.Base() + "/f", "a.bin", "", "", true, 200, "ok:"},
      {"redirect followed", http.Base() + "/redirect", "b.bin", "", "", true, 200, "ok:"},
      {"206 is a part", http.Base() + "/status/206", "c.bin", "", "", false, 206, ""},
      {"204 is nothing", http.Base() + "/status/204", "d.bin", "", "", false, 204, ""},
      {"404", http.Base() + "/status/404", "e.bin", "", "", false, 404, ""},
      {"refused", refusedUrl, "f.bin", "", "", false, 7, ""},
      {"empty name: success, no file", http.Base() + "/f", "", "", "", true, 200, ""},
      {"unwritable target", http.Base() + "/f", "g.bin", missingFolder, "", false, 200, ""},
      {"https", https.Base() + "/f", "h.bin", "", "", true, 200, "ok:"},
      {"wrong CA", https.Base() + "/f", "i.bin", "", wrongCa, false, kTlsRefused, ""},
      {"HTTPS verified too", httpsUpper + "/f", "j.bin", "", wrongCa, false, kTlsRefused, ""},
      {"missing CA", https.Base() + "/f", "k.bin", "", dir.file("none.pem"), false, 77, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder.responses.clear();
    manager.SetCaFile(c.ca.empty() ? caFile : c.ca);
    DownloadRequest r = Request(c.url, c.fileName);
    if (!c.folder.empty()) r.strFilePath = c.folder;
    manager.AddDownloadRequest(r);
    ASSERT_TRUE(Pump(1));
    const DownloadResponse& got = recorder.responses[0];
    EXPECT_EQ(got.bSuccess, c.success);
    EXPECT_EQ(got.request.nIndex, 3);
    if (c.code == kTlsRefused) {
      EXPECT_TRUE(got.nCode == 35 || got.nCode == 60) << got.nCode;
    } else {
      EXPECT_EQ(got.nCode, c.code);
    }
    if (c.success) {
      EXPECT_TRUE(got.strBody.empty());
      EXPECT_TRUE(got.strHeader.empty());
    } else if (c.code < 100 || c.code == 200) {
      EXPECT_FALSE(got.strError.empty()) << "a transport or write failure says why";
    }
    if (!c.fileName.empty() && c.folder.empty()) {
      EXPECT_EQ(dir.read(c.fileName), c.file);
    }
    EXPECT_FALSE(lmtest::Exists(dir.file(c.fileName + ".part")));
  }
  EXPECT_FALSE(lmtest::Exists(missingFolder));
}

TEST_F(DownloadMgrTest, ExistingTargetIsReplacedWhole) {
  peers::CHttpPeer http;
  dir.write("old.bin", "an older and longer file");
  manager.AddDownloadRequest(Request(http.Base() + "/f", "old.bin"));
  ASSERT_TRUE(Pump(1));
  EXPECT_TRUE(recorder.responses[0].bSuccess);
  EXPECT_EQ(dir.read("old.bin"), "ok:");

  // A failed download leaves the old file as it was.
  manager.AddDownloadRequest(Request(http.Base() + "/status/500", "old.bin"));
  ASSERT_TRUE(Pump(2));
  EXPECT_FALSE(recorder.responses[1].bSuccess);
  EXPECT_EQ(recorder.responses[1].strBody, "status 500");
  EXPECT_EQ(dir.read("old.bin"), "ok:");
}

TEST_F(DownloadMgrTest, QueuedDownloadsRunInOrderAndArriveOnePerFrame) {
  peers::CHttpPeer http;
  DownloadRequest first = Request(http.Base() + "/first", "1.bin");
  DownloadRequest second = Request(http.Base() + "/second", "2.bin");
  first.nIndex = 1;
  second.nIndex = 2;
  manager.AddDownloadRequest(first);
  manager.AddDownloadRequest(second);
  ASSERT_TRUE(Drain());
  const auto seen = http.Requests();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].line, "GET /first HTTP/1.1");
  EXPECT_EQ(seen[1].line, "GET /second HTTP/1.1");

  manager.DispatchEvents();
  ASSERT_EQ(recorder.responses.size(), 1u);
  EXPECT_EQ(recorder.responses[0].request.nIndex, 1);
  manager.DispatchEvents();
  ASSERT_EQ(recorder.responses.size(), 2u);
  EXPECT_EQ(recorder.responses[1].request.nIndex, 2);
}

TEST_F(DownloadMgrTest, ProgressBetweenFramesArrivesOnceWithTheNewestCounts) {
  peers::CHttpPeer http;
  constexpr int kSize = 2000000;
  manager.AddDownloadRequest(Request(http.Base() + "/big/" + std::to_string(kSize), "big.bin"));
  ASSERT_TRUE(Drain());
  manager.DispatchEvents();
  ASSERT_EQ(recorder.progress.size(), 1u);
  EXPECT_EQ(recorder.progress[0].index, 3);
  EXPECT_EQ(recorder.progress[0].now, kSize);
  EXPECT_EQ(recorder.progress[0].total, kSize);
  ASSERT_EQ(recorder.responses.size(), 1u);
  EXPECT_EQ(dir.read("big.bin").size(), static_cast<size_t>(kSize));
}

TEST_F(DownloadMgrTest, StoppedManagerDropsRequestsAndStopEndsAHangingDownload) {
  peers::CHttpPeer http;
  CDownloadMgr idle;
  idle.AddDownloadRequest(Request(http.Base() + "/f"));
  EXPECT_EQ(idle.PendingCount(), 0);

  manager.AddDownloadRequest(Request(http.Base() + "/hang", "hang.bin", 120));
  manager.AddDownloadRequest(Request(http.Base() + "/f", "queued.bin"));
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (http.Requests().empty() && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Joins the worker long before the hanging transfer's own time-out.
  manager.SetRunning(false);
  EXPECT_EQ(manager.PendingCount(), 0);
  manager.DispatchEvents();
  EXPECT_TRUE(recorder.responses.empty());
  EXPECT_FALSE(lmtest::Exists(dir.file("queued.bin")));
  manager.AddDownloadRequest(Request(http.Base() + "/f", "late.bin"));
  EXPECT_EQ(manager.PendingCount(), 0);
}

TEST_F(DownloadMgrTest, LargeDownloadStreamsToItsPartFileWithBoundedMemory) {
  peers::CHttpPeer http;
  constexpr size_t kSize = size_t{50} << 20;
  // A part left behind by an earlier run is started again, not appended to.
  dir.write("large.bin.part", "left over from a run that was cut");
  dir.write("large.bin", "the old file");
  const size_t before = lmtest::HeapInUse();
  size_t peak = before;
  bool partSeen = false;
  manager.AddDownloadRequest(Request(http.Base() + "/big/" + std::to_string(kSize), "large.bin", 120));
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (recorder.responses.empty() && std::chrono::steady_clock::now() < end) {
    manager.DispatchEvents();
    peak = std::max(peak, lmtest::HeapInUse());
    partSeen = partSeen || (lmtest::Exists(dir.file("large.bin.part")) && dir.read("large.bin") == "the old file");
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(recorder.responses.size(), 1u);
  EXPECT_TRUE(recorder.responses[0].bSuccess) << recorder.responses[0].strError;
  EXPECT_TRUE(partSeen) << "the body goes to the part file while the old target stays";
  EXPECT_LT(peak - before, size_t{8} << 20) << "the body was held in memory";
  RecordProperty("PeakHeapGrowthBytes", std::to_string(peak - before));
  const std::string file = dir.read("large.bin");
  EXPECT_EQ(file.size(), kSize);
  EXPECT_EQ(file.find_first_not_of('b'), std::string::npos);
  EXPECT_FALSE(lmtest::Exists(dir.file("large.bin.part")));
}

TEST_F(DownloadMgrTest, SizeCapAndCutTransfersLeaveTheTargetAndNoPart) {
  peers::CHttpPeer http;
  struct Case {
    const char* name;
    std::string path;
    int64_t cap;
    int code;
  };
  const Case cases[] = {
      {"announced length past the cap", "/big/300000", 100000, 63},
      {"endless body past the cap", "/endless", 100000, 63},
      {"cut after ten bytes", "/cut", 0, 28},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder.responses.clear();
    dir.write("kept.bin", "the old file");
    DownloadRequest r = Request(http.Base() + c.path, "kept.bin", 2);
    r.llMaxBytes = c.cap;
    manager.AddDownloadRequest(r);
    ASSERT_TRUE(Pump(1));
    EXPECT_FALSE(recorder.responses[0].bSuccess);
    EXPECT_EQ(recorder.responses[0].nCode, c.code);
    EXPECT_EQ(dir.read("kept.bin"), "the old file");
    EXPECT_FALSE(lmtest::Exists(dir.file("kept.bin.part")));
  }
  // The next request for the same file starts over and completes.
  recorder.responses.clear();
  manager.AddDownloadRequest(Request(http.Base() + "/big/300000", "kept.bin"));
  ASSERT_TRUE(Pump(1));
  EXPECT_TRUE(recorder.responses[0].bSuccess);
  EXPECT_EQ(dir.read("kept.bin").size(), 300000u);
}

}  // namespace
