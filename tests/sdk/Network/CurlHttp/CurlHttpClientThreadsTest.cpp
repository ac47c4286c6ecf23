// HTTP client against the loopback HTTP/HTTPS peer: statuses, redirects (https stays https, five
// at most), time-outs, TLS verification, bounded replies, uploads, numbering, cancelling, and a
// request queued while another hangs.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "peers/HttpPeer.h"
#include "peers/PeerServer.h"
#include "platform/ProgramDir.h"
#include "sdk/Network/CurlHttp/CurlHttpClient.h"
#include "support/HeapInUse.h"
#include "support/TempDir.h"

namespace {

using NOVA::CCurlHttpClient;
using NOVA::CURL_TASK_GET;
using NOVA::CurlHttpRequest;
using NOVA::CurlHttpResponse;

class Recorder : public NOVA::ICurlHttpEvent {
public:
  void OnCurlHttpProgress(int32_t index, double, double dlNow, double, double) override {
    progress[index] = dlNow;
    ++progressCalls;
  }
  void OnCurlHttpResponse(const CurlHttpResponse* response) override { responses.push_back(*response); }
  std::vector<CurlHttpResponse> responses;
  std::map<int32_t, double> progress;
  int progressCalls = 0;
};

const peers::TestCertificates& Certs() { return peers::SharedTestCertificates(); }

class CurlHttpClientTest : public ::testing::Test {
protected:
  CurlHttpClientTest() : client(nullptr) {
    client.SetCaFile(dir.write("ca.pem", Certs().caPem));
    client.SetRunning(true);
  }

  CurlHttpRequest Request(int type, const std::string& url, int timeoutSec = 10) {
    CurlHttpRequest r;
    r.nIndex = 7;
    r.nTaskType = type;
    r.nConnectTimeoutSec = 5;
    r.nTimeoutSec = timeoutSec;
    r.strUrl = url;
    r.pObserver = &recorder;
    return r;
  }

  // Frames until `count` responses arrived, with a generous bound against a hang.
  bool Pump(size_t count, int boundSec = 30) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(boundSec);
    while (recorder.responses.size() < count && std::chrono::steady_clock::now() < end) {
      client.DispatchProgress();
      client.DispatchResponses();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return recorder.responses.size() == count;
  }

  lmtest::TempDir dir;
  Recorder recorder;
  CCurlHttpClient client;
};

TEST_F(CurlHttpClientTest, OutcomesOfEachKindOfAnswer) {
  peers::CHttpPeer http;
  peers::CHttpPeer https(&Certs());
  peers::CRefusedPort refused;
  const std::string wrongCa = dir.write("wrong.pem", peers::MakeTestCertificates().caPem);
  const std::string upload = dir.write("log_1.txt", "log lines");
  struct Case {
    const char* name;
    int type;
    std::string url;
    std::string caFile;  // empty: the right one
    std::string post;
    std::string file;
    bool success;
    int code;
    int result;
    std::string body;  // checked when not empty
  };
  const std::string ok = dir.file("ca.pem");
  constexpr int kTlsRefused = -1;
  const std::string refusedUrl = "http://127.0.0.1:" + std::to_string(refused.Port()) + "/x";
  const Case cases[] = {
      {"post", 2, http.Base() + "/echo", ok, "a=1&b=2", "", true, 200, 0, "ok:a=1&b=2"},
      {"get follows redirect", 1, http.Base() + "/redirect", ok, "", "", true, 200, 0, "ok:"},
      {"204", 1, http.Base() + "/status/204", ok, "", "", true, 204, 0, ""},
      {"404", 1, http.Base() + "/status/404", ok, "", "", false, 404, 0, "status 404"},
      {"500", 2, http.Base() + "/status/500", ok, "x", "", false, 500, 0, "status 500"},
      {"post does not follow", 2, http.Base() + "/redirect", ok, "", "", false, 302, 0, ""},
      {"refused", 1, refusedUrl, ok, "", "", false, 7, 7, ""},
      {"https", 2, https.Base() + "/echo", ok, "s", "", true, 200, 0, "ok:s"},
      {"HTTPS verified too", 2, "HTTPS" + https.Base().substr(5) + "/echo", wrongCa, "", "", false, kTlsRefused,
       kTlsRefused, ""},
      {"HTTPS right CA", 2, "HTTPS" + https.Base().substr(5) + "/echo", ok, "", "", true, 200, 0, "ok:"},
      {"wrong CA", 1, https.Base() + "/echo", wrongCa, "", "", false, kTlsRefused, kTlsRefused, ""},
      {"missing CA", 1, https.Base() + "/echo", dir.file("none.pem"), "", "", false, 77, 77, ""},
      {"upload", 3, http.Base() + "/up", ok, "", upload, true, 200, 0, ""},
      {"upload missing file", 3, http.Base() + "/up", ok, "", dir.file("none.txt"), false, 2, 2, ""},
      {"unknown type", 9, http.Base() + "/echo", ok, "", "", false, 43, 43, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder.responses.clear();
    client.SetCaFile(c.caFile);
    CurlHttpRequest r = Request(c.type, c.url);
    r.strPostData = c.post;
    r.strFilePath = c.file;
    ASSERT_TRUE(client.SendRequest(nullptr, r));
    ASSERT_TRUE(Pump(1));
    const CurlHttpResponse& got = recorder.responses[0];
    EXPECT_EQ(got.m_bSuccess, c.success);
    if (c.code == kTlsRefused) {
      // libcurl reports an untrusted peer as a failed handshake or a failed verification.
      EXPECT_TRUE(got.m_nCurlCode == 35 || got.m_nCurlCode == 60) << got.m_nCurlCode;
      EXPECT_EQ(got.m_nRspCode, got.m_nCurlCode);
    } else {
      EXPECT_EQ(got.m_nRspCode, c.code);
      EXPECT_EQ(got.m_nCurlCode, c.result);
    }
    EXPECT_EQ(got.m_request.nIndex, 7);
    if (!c.body.empty()) {
      EXPECT_EQ(got.m_strRspData, c.body);
    }
    if (!c.success && got.m_nCurlCode != 0) {
      EXPECT_FALSE(got.m_strErrorMsg.empty());
    }
  }
  // The post went as given, with the 100-continue handshake suppressed; the upload carried the
  // file under its own name.
  const auto seen = http.Requests();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen[0].line, "POST /echo HTTP/1.1");
  EXPECT_EQ(seen[0].body, "a=1&b=2");
  EXPECT_TRUE(seen[0].expect.empty());
  bool uploaded = false;
  for (const auto& req : seen) {
    if (req.line == "POST /up HTTP/1.1") {
      uploaded = req.body.find("filename=\"log_1.txt\"") != std::string::npos &&
                 req.body.find("log lines") != std::string::npos;
    }
  }
  EXPECT_TRUE(uploaded);
}

TEST_F(CurlHttpClientTest, BodyCutByTimeOutAfter200HeadIsAFailure) {
  peers::CHttpPeer http;
  ASSERT_TRUE(client.SendRequest(nullptr, Request(1, http.Base() + "/cut", 1)));
  ASSERT_TRUE(Pump(1));
  const CurlHttpResponse& got = recorder.responses[0];
  EXPECT_FALSE(got.m_bSuccess);
  EXPECT_EQ(got.m_nRspCode, 200);
  EXPECT_EQ(got.m_nCurlCode, 28);  // libcurl's time-out
  EXPECT_EQ(got.m_strRspData, "0123456789");
}

TEST_F(CurlHttpClientTest, GetSavesBodyUnderFileNameAndReportsProgress) {
  peers::CHttpPeer http;
  CurlHttpRequest r = Request(1, http.Base() + "/data");
  r.strFilePath = dir.path();
  r.strFileName = "saved.txt";
  ASSERT_TRUE(client.SendRequest(nullptr, r));
  ASSERT_TRUE(Pump(1));
  EXPECT_TRUE(recorder.responses[0].m_bSuccess);
  EXPECT_EQ(dir.read("saved.txt"), "ok:");
  EXPECT_GT(recorder.progressCalls, 0);
  EXPECT_EQ(recorder.progress.count(7), 1u);
}

TEST_F(CurlHttpClientTest, GetWithoutFolderSavesInTheWritableFolderAndWithoutNameSavesNothing) {
  peers::CHttpPeer http;
  lm::SetProgramDir(dir.path());
  CurlHttpRequest named = Request(1, http.Base() + "/data");
  named.strFileName = "writable.txt";
  ASSERT_TRUE(client.SendRequest(nullptr, named));
  ASSERT_TRUE(client.SendRequest(nullptr, Request(1, http.Base() + "/unnamed")));
  ASSERT_TRUE(Pump(2));
  lm::SetProgramDir(std::string());
  EXPECT_EQ(dir.read("writable.txt"), "ok:");
  // Nothing to save under, yet the body is delivered.
  EXPECT_TRUE(recorder.responses[1].m_bSuccess);
  EXPECT_EQ(recorder.responses[1].m_strRspData, "ok:");
  EXPECT_FALSE(lmtest::Exists(dir.file("unnamed")));
}

TEST_F(CurlHttpClientTest, SuccessFollowsTheStatusRange) {
  peers::CHttpPeer http;
  struct Case {
    int status;
    bool success;
  };
  for (const Case c : {Case{200, true}, Case{299, true}, Case{300, false}, Case{404, false}}) {
    SCOPED_TRACE(c.status);
    recorder.responses.clear();
    ASSERT_TRUE(client.SendRequest(nullptr, Request(2, http.Base() + "/status/" + std::to_string(c.status))));
    ASSERT_TRUE(Pump(1));
    const CurlHttpResponse& got = recorder.responses[0];
    EXPECT_EQ(got.m_bSuccess, c.success);
    EXPECT_EQ(got.m_nRspCode, c.status);
    EXPECT_EQ(got.m_nCurlCode, 0);
    EXPECT_EQ(got.m_strServerIp, "127.0.0.1");
    EXPECT_NE(got.m_strRspHeader.find(std::to_string(c.status)), std::string::npos);
  }
}

TEST_F(CurlHttpClientTest, SaveNamesThatLeaveTheFolderWriteNothing) {
  peers::CHttpPeer http;
  const std::string folder = dir.file("save");
  dir.write("save/keep.txt", "");
  const char* const names[] = {"../x", "a/b", "..", "a\\b"};
  for (const char* name : names) {
    CurlHttpRequest r = Request(1, http.Base() + "/data");
    r.strFilePath = folder;
    r.strFileName = name;
    ASSERT_TRUE(client.SendRequest(nullptr, r));
  }
  ASSERT_TRUE(Pump(4));
  // The bodies still reach their observer; no file appeared beside or under the folder.
  for (const CurlHttpResponse& got : recorder.responses) {
    EXPECT_TRUE(got.m_bSuccess);
    EXPECT_EQ(got.m_strRspData, "ok:");
  }
  EXPECT_FALSE(lmtest::Exists(dir.file("x")));
  EXPECT_FALSE(lmtest::Exists(dir.file("save/a")));
  EXPECT_FALSE(lmtest::Exists(dir.file("save/a/b")));
  EXPECT_FALSE(lmtest::Exists(dir.file("save/a\\b")));
  // A plain name is still saved there.
  CurlHttpRequest plain = Request(1, http.Base() + "/data");
  plain.strFilePath = folder;
  plain.strFileName = "body.txt";
  ASSERT_TRUE(client.SendRequest(nullptr, plain));
  ASSERT_TRUE(Pump(5));
  EXPECT_EQ(dir.read("save/body.txt"), "ok:");
}

TEST_F(CurlHttpClientTest, NumberingStoppingAndCancelling) {
  peers::CHttpPeer http;
  int32_t first = -1, second = -1;
  ASSERT_TRUE(client.SendRequest(&first, Request(2, http.Base() + "/a")));
  ASSERT_TRUE(client.SendRequest(&second, Request(2, http.Base() + "/b")));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  ASSERT_TRUE(Pump(2));

  // A type-0 request is passed over without an answer; the next one is still served.
  ASSERT_TRUE(client.SendRequest(nullptr, Request(0, http.Base() + "/zero")));
  ASSERT_TRUE(client.SendRequest(nullptr, Request(2, http.Base() + "/after")));
  ASSERT_TRUE(Pump(3));
  EXPECT_EQ(recorder.responses[2].m_request.strUrl, http.Base() + "/after");
  // It never reached the peer: no transfer and no record were made for it.
  for (const auto& seen : http.Requests()) EXPECT_EQ(seen.line.find("/zero"), std::string::npos) << seen.line;

  // A removed observer hears nothing; cancelling drops the running transfer's answer.
  int32_t seq = -1;
  ASSERT_TRUE(client.SendRequest(&seq, Request(2, http.Base() + "/gone")));
  client.RemoveObserver(seq);
  ASSERT_TRUE(client.SendRequest(nullptr, Request(1, http.Base() + "/hang", 1)));
  client.CancelPendingRequests();
  EXPECT_FALSE(Pump(4, 3)) << "no answer may arrive after removal or cancel";

  CCurlHttpClient stopped(nullptr);
  EXPECT_FALSE(stopped.SendRequest(&seq, Request(2, http.Base() + "/x")));
  client.SetRunning(false);
  EXPECT_FALSE(client.SendRequest(nullptr, Request(2, http.Base() + "/x")));
}

TEST_F(CurlHttpClientTest, RequestQueuedWhileAnotherHangsCompletesFirst) {
  peers::CHttpPeer http;
  ASSERT_TRUE(client.SendRequest(nullptr, Request(1, http.Base() + "/hang", 20)));
  // Let the hanging transfer reach the peer before the second is queued.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (http.Requests().empty() && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(client.SendRequest(nullptr, Request(2, http.Base() + "/quick")));
  ASSERT_TRUE(Pump(1));
  EXPECT_EQ(recorder.responses[0].m_strRspData, "ok:");
  EXPECT_EQ(recorder.responses[0].m_request.strUrl, http.Base() + "/quick");
  // Stopping joins the worker with the hanging transfer still open.
  client.SetRunning(false);
}

TEST_F(CurlHttpClientTest, EleventhConcurrentRequestWaitsForARunningTransfer) {
  peers::CHttpPeer http;
  for (int i = 0; i < CCurlHttpClient::kConnectionLimit; ++i) {
    ASSERT_TRUE(client.SendRequest(nullptr, Request(1, http.Base() + "/hang", 2)));
  }
  ASSERT_TRUE(client.SendRequest(nullptr, Request(2, http.Base() + "/eleventh")));
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (http.Requests().size() < 10u && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  for (const auto& seen : http.Requests()) EXPECT_EQ(seen.line, "GET /hang HTTP/1.1");
  // Only when one of the ten times out does the eleventh go. On a loaded machine the ten start
  // over a spread of time, so the eleventh may be answered before the last of them times out.
  ASSERT_TRUE(Pump(11));
  const CurlHttpResponse* eleventh = nullptr;
  int64_t firstFinish = INT64_MAX;
  for (const CurlHttpResponse& r : recorder.responses) {
    if (r.m_request.strUrl == http.Base() + "/eleventh") {
      EXPECT_EQ(eleventh, nullptr) << "answered twice";
      eleventh = &r;
      continue;
    }
    EXPECT_EQ(r.m_nCurlCode, 28) << r.m_request.strUrl;
    firstFinish = std::min(firstFinish, r.m_request.llFinishTime);
  }
  ASSERT_NE(eleventh, nullptr);
  EXPECT_TRUE(eleventh->m_bSuccess);
  EXPECT_GE(eleventh->m_request.llStartTime, firstFinish);
}

TEST_F(CurlHttpClientTest, RedirectsKeepHttpsAndStopAfterFive) {
  peers::CHttpPeer http;
  peers::CHttpPeer https(&Certs());
  const std::string plainKey = http.Base() + "/key";
  const std::string tlsOk = https.Base() + "/ok";
  https.SetResponder([&](const peers::HttpPeerRequest&, const std::string& path) -> std::string {
    if (path != "/to-plain") return std::string();
    return "HTTP/1.1 302 X\r\nLocation: " + plainKey + "\r\nContent-Length: 0\r\n\r\n";
  });
  http.SetResponder([&](const peers::HttpPeerRequest&, const std::string& path) -> std::string {
    if (path != "/to-tls") return std::string();
    return "HTTP/1.1 302 X\r\nLocation: " + tlsOk + "\r\nContent-Length: 0\r\n\r\n";
  });
  struct Case {
    const char* name;
    std::string url;
    bool success;
    int result;
    std::string endedOn;  // the response's effective address
  };
  const Case cases[] = {
      {"https to http refused", https.Base() + "/to-plain", false, 1, ""},
      {"http to https followed", http.Base() + "/to-tls", true, 0, tlsOk},
      {"five redirects", http.Base() + "/hops/5", true, 0, http.Base() + "/hops/0"},
      {"five redirects over https", https.Base() + "/hops/5", true, 0, https.Base() + "/hops/0"},
      {"six are too many", http.Base() + "/hops/6", false, 47, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder.responses.clear();
    ASSERT_TRUE(client.SendRequest(nullptr, Request(CURL_TASK_GET, c.url)));
    ASSERT_TRUE(Pump(1));
    const CurlHttpResponse& got = recorder.responses[0];
    EXPECT_EQ(got.m_bSuccess, c.success);
    EXPECT_EQ(got.m_nCurlCode, c.result);
    if (!c.endedOn.empty()) {
      EXPECT_EQ(got.m_strEffectiveUrl, c.endedOn);
    }
    if (!c.success) {
      EXPECT_NE(got.m_strRspData, "ok:");
    }
  }
  for (const auto& seen : http.Requests()) {
    EXPECT_NE(seen.line, "GET /key HTTP/1.1") << "the plain address is never asked";
  }
}

TEST_F(CurlHttpClientTest, CertificateForAnotherHostNameIsRefused) {
  const peers::TestCertificates other = peers::MakeTestCertificates("other.example");
  peers::CHttpPeer misnamed(&other);
  peers::CHttpPeer named(&Certs());
  const std::string otherCa = dir.write("other-ca.pem", other.caPem);
  client.SetCaFile(otherCa);
  ASSERT_TRUE(client.SendRequest(nullptr, Request(CURL_TASK_GET, misnamed.Base() + "/ok")));
  ASSERT_TRUE(Pump(1));
  EXPECT_FALSE(recorder.responses[0].m_bSuccess);
  // A name mismatch: libcurl's failed peer verification (60, or 51 in older versions).
  EXPECT_TRUE(recorder.responses[0].m_nCurlCode == 60 || recorder.responses[0].m_nCurlCode == 51)
      << recorder.responses[0].m_nCurlCode << " " << recorder.responses[0].m_strErrorMsg;
  EXPECT_TRUE(misnamed.Requests().empty());
  // The same kind of certificate made for 127.0.0.1 passes: only the name differed.
  client.SetCaFile(dir.file("ca.pem"));
  ASSERT_TRUE(client.SendRequest(nullptr, Request(CURL_TASK_GET, named.Base() + "/ok")));
  ASSERT_TRUE(Pump(2));
  EXPECT_TRUE(recorder.responses[1].m_bSuccess);
}

TEST_F(CurlHttpClientTest, OversizedRepliesFailAndGiveTheirMemoryBack) {
  peers::CHttpPeer http;
  constexpr int64_t kLimit = 1 << 20;
  struct Case {
    const char* name;
    std::string path;
    int64_t limit;  // 0: the default
  };
  const Case cases[] = {
      {"endless body", "/endless", kLimit},
      {"endless header", "/endless-head", kLimit},
      {"announced length past the limit", "/big/2000000", kLimit},
      {"past the default limit", "/big/" + std::to_string(NOVA::kDefaultReplyLimitBytes + 1), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder.responses.clear();
    const size_t before = lmtest::HeapInUse();
    size_t peak = before;
    CurlHttpRequest r = Request(CURL_TASK_GET, http.Base() + c.path);
    if (c.limit > 0) r.llMaxReplyBytes = c.limit;
    ASSERT_TRUE(client.SendRequest(nullptr, r));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (recorder.responses.empty() && std::chrono::steady_clock::now() < end) {
      client.DispatchProgress();
      client.DispatchResponses();
      peak = std::max(peak, lmtest::HeapInUse());
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(recorder.responses.size(), 1u);
    const CurlHttpResponse& got = recorder.responses[0];
    EXPECT_FALSE(got.m_bSuccess);
    EXPECT_FALSE(got.m_strErrorMsg.empty());
    EXPECT_TRUE(got.m_strRspData.empty());
    if (c.path == "/endless-head" && got.m_nCurlCode == 56) {
      // libcurl's own bound on a reply's header lines came first.
      EXPECT_LE(got.m_strRspHeader.size(), size_t{1} << 20);
    } else {
      EXPECT_EQ(got.m_nCurlCode, 63);  // CURLE_FILESIZE_EXCEEDED
      EXPECT_TRUE(got.m_strRspHeader.empty());
    }
    recorder.responses.clear();
    const size_t limit = static_cast<size_t>(c.limit > 0 ? c.limit : NOVA::kDefaultReplyLimitBytes);
    EXPECT_LT(peak - before, 2 * limit + (8u << 20)) << "the reply grew past its limit";
    RecordProperty(std::string("PeakHeapGrowthBytes ") + c.name, std::to_string(peak - before));
    EXPECT_LT(lmtest::HeapInUse(), before + (2u << 20)) << "the reply's memory was not given back";
  }
}

}  // namespace
