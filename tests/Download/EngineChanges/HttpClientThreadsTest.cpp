// The game side's HTTP client against loopback servers: transfers into memory and into body
// files, downloads into files with progress, resume by byte range, the MD5 check, status codes, cancel and shut-down.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Download/EngineChanges/HttpKit.h"
#include "peers/HttpPeer.h"

namespace {

using namespace httpkit;

// Joins the client to a recorder of completions and progress calls and to a plain HTTP peer. The
// tests step frames on the main thread while the client works, then look at both ends: what the
// recorder received and what the peer was asked.
class HttpClientTest : public HttpFixture {
protected:
  // Sends and steps frames until the recorder has `count` completions.
  bool SendAndWait(CCHttpRequest* request, size_t count = 1) {
    // Gives the caller's reference away, so the request must be fully set up before this call and
    // not touched after it.
    CCHttpClient::getInstance()->sendAndRelease(request);
    // The count is compared with all completions recorded so far, not with those of this call. A
    // test that does not clear the recorder must therefore pass 2, 3 and so on for its later
    // requests. False means that the stepping ended without them.
    return StepUntil([&] { return m_recorder->done.size() >= count; });
  }
  // The request is returned unsent, so that a test can still set a limit on it. An empty MD5 means
  // that the file is taken without a check.
  CCHttpRequest* Download(const std::string& url, const std::string& path, const std::string& md5) {
    CCHttpRequest* request = MakeRequest(m_recorder, CCHttpRequest::kHttpDownload, url, true);
    request->setDownloadPath(path.c_str());
    request->setExpectedMd5(md5);
    return request;
  }
  void SetUp() override {
    HttpFixture::SetUp();
    m_recorder = new Recorder();
  }
  void TearDown() override {
    HttpFixture::TearDown();
    // Released, not deleted: requests hold counted references to the recorder, so it goes away
    // with the last of them. The base fixture is torn down before this reference is given up.
    m_recorder->release();
  }

  Recorder* m_recorder = nullptr;
  peers::CHttpPeer m_peer;
};

// The same hex form is expected by the download request and found in the ".hash" file beside a
// download.
std::string Md5Of(const std::string& bytes) { return Md5Digest::compute(bytes.data(), bytes.size()).toHex(); }

TEST_F(HttpClientTest, RequestOfNoKindIsAnsweredWithoutNetwork) {
  CCHttpRequest* request = MakeRequest(m_recorder, CCHttpRequest::kHttpNone, m_peer.Base() + "/ok");
  ASSERT_TRUE(SendAndWait(request));
  EXPECT_EQ(0, m_recorder->done[0].result);
  EXPECT_TRUE(m_recorder->done[0].succeed);
  // The code stays -1 when no HTTP response was received, here even though the request counts as a
  // success.
  EXPECT_EQ(-1, m_recorder->done[0].code);
  EXPECT_TRUE(m_peer.Requests().empty());
}

TEST_F(HttpClientTest, GetIntoMemoryWithHeadersAndProgressBeforeCompletion) {
  CCHttpRequest* request = MakeRequest(m_recorder, CCHttpRequest::kHttpGet, m_peer.Base() + "/big/200000", true);
  request->setHeaders({"X-Probe: 1"});
  ASSERT_TRUE(SendAndWait(request));
  const Recorder::Done& done = m_recorder->done[0];
  EXPECT_EQ(0, done.result);
  EXPECT_TRUE(done.succeed);
  EXPECT_EQ(200, done.code);
  // Compared inside EXPECT_TRUE so that a failure does not print 200,000 bytes; the other large
  // bodies are compared in the same way.
  EXPECT_TRUE(std::string(200000, 'b') == done.body);
  EXPECT_EQ(0u, done.header.find("HTTP/1.1 200 OK\r\n"));
  // Progress with the tag, the last call before the completion being the finished one (all 0).
  ASSERT_GE(done.progressBefore, 2u);
  // The number of progress calls at completion equals the number at the end, so none came after
  // the completion.
  ASSERT_EQ(done.progressBefore, m_recorder->progress.size());
  EXPECT_EQ("tag-1", m_recorder->progress[0].tag);
  // The last call is the finished one, so the one before it holds the real total. The index needs
  // at least two calls, since the unsigned subtraction would wrap below that.
  EXPECT_EQ(200000.0, m_recorder->progress[done.progressBefore - 2].total);
  const Recorder::Progress& last = m_recorder->progress.back();
  // Byte counts are not negative, so a sum of 0 means that all four are 0.
  EXPECT_EQ(0.0, last.total + last.now + last.uploadTotal + last.uploadNow);
}

// A body kept in memory is bounded by its request's limit: a body of the limit is taken, one
// byte more fails the transfer; the default fits a picture, and no limit passes the ceiling.
TEST_F(HttpClientTest, ABodyInMemoryIsBoundedByItsRequestsLimit) {
  const size_t kDefault = CCHttpRequest::kDefaultMaxBody;
  // The pairs sit on both sides of the bound: 1000 bytes pass a limit of 1000 and 1001 do not. The
  // last case raises the limit to 8 MiB and has a body of 5 MiB taken.
  const struct {
    size_t limit;  // 0: the default
    size_t body;
    bool taken;
  } kCases[] = {
      {0, kDefault, true}, {0, kDefault + 1, false},   {1000, 1000, true},
      {1000, 1001, false}, {8u << 20, 5u << 20, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.limit) + " " + std::to_string(c.body));
    // Emptied for each case, so that waiting for one completion and reading done[0] both refer to
    // this request.
    m_recorder->done.clear();
    CCHttpRequest* request =
        MakeRequest(m_recorder, CCHttpRequest::kHttpGet, m_peer.Base() + "/big/" + std::to_string(c.body), false);
    if (c.limit != 0) request->setMaxBodyBytes(c.limit);
    ASSERT_TRUE(SendAndWait(request));
    const Recorder::Done& done = m_recorder->done[0];
    EXPECT_EQ(done.succeed, c.taken);
    if (c.taken) {
      EXPECT_EQ(done.body.size(), c.body);
    } else {
      // A failed transfer may still hand over the bytes it had taken, but not more than the limit.
      EXPECT_LE(done.body.size(), c.limit != 0 ? c.limit : kDefault);
    }
  }
  auto* request = new CCHttpRequest();
  EXPECT_EQ(request->getMaxBodyBytes(), kDefault);
  // 2^40 is shifted as a size_t because an int could not hold it. The setter lowers such a value
  // to the ceiling instead of refusing it.
  request->setMaxBodyBytes(size_t{1} << 40);
  EXPECT_EQ(request->getMaxBodyBytes(), CCHttpRequest::kMaxMemoryBody);
  // This request was never sent, so the test still owns its reference and has to give it up.
  request->release();
}

// A GET into a body file over https: the file is the whole body or not there. A cut transfer,
// a body over the limit or an error status leaves no file (not even the one of that name from
// before), a missing path fails without a transfer, and a cancelled download does not stop it.
TEST_F(HttpClientTest, AGetIntoABodyFileLeavesTheWholeBodyOrNoFile) {
  const peers::TestCertificates& certs = peers::SharedTestCertificates();
  // The CA file has to be in place before the first https transfer; without it the handshake fails
  // and all the cases would end as errors.
  m_program.write("NOVAConfig/cacert.pem", certs.caPem);
  peers::CHttpPeer secure(&certs);
  const std::string body(300000, 'b');  // what /big/300000 serves too
  secure.SetResponder([&body](const peers::HttpPeerRequest&, const std::string& path) -> std::string {
    // "/half" breaks off after 150,000 of the 300,000 bytes. An empty string leaves the path to
    // the peer's own answers, such as /big and /status.
    return path == "/half" ? peers::ClosingReply("application/zip", body, body.size() / 2) : std::string();
  });
  const struct {
    const char* what;
    const char* path;
    size_t limit;  // 0: the default
    int result;
    const char* error;
  } kCases[] = {
      {"whole", "/big/300000", 0, 0, ""},
      {"cut mid-body", "/half", 0, 1, ""},
      {"over the limit", "/big/1001", 1000, 1, "body above 1000 bytes"},
      {"error status", "/status/404", 0, 1, "HTTP status 404"},
  };
  const std::string file = m_dir.file("pkg.zip.part");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    m_recorder->done.clear();
    // The old file is put back for every case, so a failed transfer has to remove it as well and a
    // whole one has to replace it, not append to it.
    m_dir.write("pkg.zip.part", "left from before");
    CCHttpRequest* request = MakeRequest(m_recorder, CCHttpRequest::kHttpGet, secure.Base() + c.path, true);
    request->setBodyFile(file);
    if (c.limit != 0) request->setMaxBodyBytes(c.limit);
    ASSERT_TRUE(SendAndWait(request));
    const Recorder::Done& done = m_recorder->done[0];
    EXPECT_EQ(done.result, c.result) << done.error;
    // The body goes to the file alone, on success and on failure, so the recorder's copy stays
    // empty.
    EXPECT_TRUE(done.body.empty()) << "never in memory";
    if (c.result == 0) {
      EXPECT_TRUE(lmtest::ReadFile(file) == body);
    } else {
      EXPECT_FALSE(lmtest::Exists(file));
      // The cut case names no text, and searching for an empty string succeeds at position 0, so
      // any error message passes there. The other two cases pin their wording.
      EXPECT_NE(done.error.find(c.error), std::string::npos) << done.error;
    }
  }

  m_recorder->done.clear();
  CCHttpRequest* nowhere = MakeRequest(m_recorder, CCHttpRequest::kHttpGet, secure.Base() + "/big/10", false);
  nowhere->setBodyFile("");
  // The peer has served the cases above, so its count is taken before sending; an unchanged count
  // afterwards means that the request failed without a connection.
  const size_t asked = secure.Requests().size();
  ASSERT_TRUE(SendAndWait(nowhere));
  EXPECT_EQ(m_recorder->done[0].result, CCHttpResponse::kResultNoFile);
  EXPECT_EQ(secure.Requests().size(), asked);

  // The cancel waits for the next download, past the GET.
  CCHttpClient::getInstance()->cancelDownload();
  CCHttpRequest* after = MakeRequest(m_recorder, CCHttpRequest::kHttpGet, secure.Base() + "/big/1000", false);
  after->setBodyFile(file);
  // Two completions, because the one of the request without a path is still in the recorder.
  ASSERT_TRUE(SendAndWait(after, 2));
  EXPECT_EQ(m_recorder->done[1].result, 0);
  // The cancel given before the GET is still pending and is used up here, by the first request of
  // the download kind.
  ASSERT_TRUE(SendAndWait(Download(secure.Base() + "/big/1000", m_dir.file("cancelled.bin"), ""), 3));
  EXPECT_EQ(m_recorder->done[2].result, CCHttpResponse::kResultCancelled);
}

TEST_F(HttpClientTest, BodyKindsSendTheirMethodAndData) {
  struct Case {
    CCHttpRequest::HttpRequestType type;
    const char* method;
    const char* data;
  };
  const Case kCases[] = {
      {CCHttpRequest::kHttpPost, "POST", "a=1&b=2"},
      {CCHttpRequest::kHttpPost, "POST", ""},
      {CCHttpRequest::kHttpPut, "PUT", "put-data"},
      {CCHttpRequest::kHttpDelete, "DELETE", ""},
  };
  size_t n = 0;
  for (const Case& c : kCases) {
    CCHttpRequest* request = MakeRequest(m_recorder, c.type, m_peer.Base() + "/echo");
    // The length is passed beside the pointer, so empty data is a valid body of 0 bytes; the
    // second POST still has to go out as a POST.
    request->setRequestData(c.data, static_cast<unsigned int>(std::strlen(c.data)));
    ASSERT_TRUE(SendAndWait(request, ++n)) << c.method;
    EXPECT_EQ(std::string("ok:") + (c.type == CCHttpRequest::kHttpDelete ? "" : c.data), m_recorder->done.back().body)
        << c.method;
    // The peer keeps the request line as it arrived, which shows the method really sent and not
    // just the kind that was set.
    EXPECT_EQ(std::string(c.method) + " /echo HTTP/1.1", m_peer.Requests().back().line);
  }
}

TEST_F(HttpClientTest, StatusUpTo300SucceedsAndAboveFailsAndIsLogged) {
  // Adds a redirect whose target is an error, while the peer's own /redirect leads to a 200. Other
  // paths get the empty string and so the built-in answers.
  m_peer.SetResponder([](const peers::HttpPeerRequest&, const std::string& path) -> std::string {
    if (path != "/moved-to-404") return "";
    return "HTTP/1.1 302 X\r\nLocation: /status/404\r\nContent-Length: 0\r\n\r\n";
  });
  struct Case {
    const char* path;
    int code;
    bool succeed;
  };
  const Case kCases[] = {
      {"/status/200", 200, true},  {"/status/204", 204, true},    {"/status/300", 300, true},
      {"/status/301", 301, false}, {"/status/404", 404, false},   {"/status/500", 500, false},
      {"/redirect", 200, true},    {"/moved-to-404", 404, false},
  };
  size_t n = 0;
  for (const Case& c : kCases) {
    // Cleared for each case, or the line of an earlier failure could be found for a later one.
    EngineLog::Clear();
    ASSERT_TRUE(SendAndWait(MakeRequest(m_recorder, CCHttpRequest::kHttpGet, m_peer.Base() + c.path), ++n));
    const Recorder::Done& done = m_recorder->done.back();
    // After a followed redirect the code is that of the final answer: 200 for /redirect and 404
    // for /moved-to-404, not 302.
    EXPECT_EQ(c.code, done.code) << c.path;
    EXPECT_EQ(c.succeed, done.succeed) << c.path;
    EXPECT_EQ(c.succeed ? 0 : 1, done.result) << c.path;
    // The line must appear exactly when the status fails the request. Its CURLcode is 0 because
    // the transfer itself went well and the status alone is refused.
    EXPECT_EQ(!c.succeed, EngineLog::Contains("CCHttpClient::curl_easy_getinfo Failed. CURLcode = 0, responseCode =" +
                                              std::to_string(c.code) + "."))
        << c.path;
  }
}

TEST_F(HttpClientTest, TransportErrorIsLoggedWithItsCurlCode) {
  // The top-level domain "invalid" is reserved and does not resolve, so the request fails at the
  // name lookup, which is curl's code 6, before any server is contacted.
  ASSERT_TRUE(SendAndWait(MakeRequest(m_recorder, CCHttpRequest::kHttpGet, "http://pictures.invalid/x.png")));
  EXPECT_EQ(1, m_recorder->done[0].result);
  EXPECT_EQ(-1, m_recorder->done[0].code);
  EXPECT_FALSE(m_recorder->done[0].error.empty());
  EXPECT_TRUE(EngineLog::Contains("CCHttpClient::curl_easy_perform Failed. CURLcode = 6."));
}

// An https peer is trusted through the program folder's CA file and nothing else: without the
// file, or with another authority in it, the handshake is refused, for memory and file transfers.
TEST_F(HttpClientTest, HttpsPeerIsTrustedOnlyThroughTheProgramsCaFile) {
  const peers::TestCertificates& certs = peers::SharedTestCertificates();
  peers::CHttpPeer secure(&certs);
  // A separate set of certificates with its own authority: a well-formed CA file that did not sign
  // the peer's certificate.
  const peers::TestCertificates other = peers::MakeTestCertificates();
  struct Case {
    const char* name;
    const std::string* caPem;  // null: no CA file
    bool served;
    // For the other authority just the start of the line is given, so the curl code that follows
    // is left open. Code 77 is curl's error for a CA file it cannot read.
    const char* logged;  // when refused: the log line
  } cases[] = {
      {"no CA file", nullptr, false, "CCHttpClient::curl_easy_perform Failed. CURLcode = 77."},
      {"another authority", &other.caPem, false, "CCHttpClient::curl_easy_perform Failed. CURLcode = "},
      {"the peer's", &certs.caPem, true, ""},
  };
  const std::string caPath = m_program.file("NOVAConfig/cacert.pem");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Takes away the file of the case before, so that the case without a CA file really runs
    // without one; removing an absent file does no harm.
    std::remove(caPath.c_str());
    if (c.caPem) m_program.write("NOVAConfig/cacert.pem", *c.caPem);
    m_recorder->done.clear();
    EngineLog::Clear();
    // Each case gets its own file name, since a download refuses a path where a file already
    // exists.
    const std::string file = m_dir.file(std::string("secure-") + (c.served ? "served" : c.name));
    CCHttpClient::getInstance()->sendAndRelease(
        MakeRequest(m_recorder, CCHttpRequest::kHttpGet, secure.Base() + "/ok"));
    ASSERT_TRUE(SendAndWait(Download(secure.Base() + "/big/1000", file, ""), 2));
    // Covers both requests, the GET into memory and the download into a file, with the same
    // expectations. A refused handshake gives result 1 and no status, hence the code -1.
    for (const Recorder::Done& done : m_recorder->done) {
      EXPECT_EQ(c.served ? 0 : 1, done.result) << done.error;
      EXPECT_EQ(c.served ? 200 : -1, done.code);
    }
    if (!c.served) {
      EXPECT_TRUE(EngineLog::Contains(c.logged));
    }
    EXPECT_EQ(c.served ? 1000u : 0u, lmtest::ReadFile(file).size());
  }
}

// A redirect from an https address to plain http is not followed; http to http is.
TEST_F(HttpClientTest, HttpsIsNeverRedirectedToPlainHttp) {
  const peers::TestCertificates& certs = peers::SharedTestCertificates();
  m_program.write("NOVAConfig/cacert.pem", certs.caPem);
  peers::CHttpPeer secure(&certs);
  const std::string target = m_peer.Base() + "/ok";
  // The target is captured by value, so the same function can answer for both peers and the scheme
  // of the first address is all that differs.
  const auto redirect = [target](const peers::HttpPeerRequest&, const std::string& path) {
    return path == "/to-plain"
               ? "HTTP/1.1 302 Found\r\nLocation: " + target + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"
               : std::string();
  };
  secure.SetResponder(redirect);
  peers::CHttpPeer plain;
  plain.SetResponder(redirect);
  CCHttpClient::getInstance()->sendAndRelease(
      MakeRequest(m_recorder, CCHttpRequest::kHttpGet, secure.Base() + "/to-plain"));
  ASSERT_TRUE(SendAndWait(MakeRequest(m_recorder, CCHttpRequest::kHttpGet, plain.Base() + "/to-plain"), 2));
  // The https request was sent first and is expected to complete first, so done[0] is the refused
  // redirect and done[1] the followed one.
  EXPECT_EQ(1, m_recorder->done[0].result);
  EXPECT_EQ(0, m_recorder->done[1].result);
  EXPECT_EQ(200, m_recorder->done[1].code);
  // Checked at the target, because a failed result alone would not show whether the plain address
  // had been contacted.
  EXPECT_EQ(1u, m_peer.Requests().size());  // the plain peer's redirect only
}

TEST_F(HttpClientTest, DownloadLandsInTheFileWithProgressOnTheMainThread) {
  const std::string content(300000, 'b');
  const std::string path = m_dir.file("pkg.zip");
  ASSERT_TRUE(SendAndWait(Download(m_peer.Base() + "/big/300000", path, Md5Of(content))));
  EXPECT_EQ(0, m_recorder->done[0].result);
  EXPECT_TRUE(m_recorder->done[0].succeed);
  EXPECT_TRUE(content == lmtest::ReadFile(path));
  // The bytes are gathered under ".tmp", and after a success nothing is left under that name,
  // while the digest note in ".hash" stays beside the file.
  EXPECT_FALSE(lmtest::Exists(path + ".tmp"));
  EXPECT_EQ(Md5Of(content), lmtest::ReadFile(path + ".hash"));
  ASSERT_GE(m_recorder->progress.size(), 2u);
  // The last progress call is the finished one with zeros, so the full 300,000 bytes are seen in
  // the call before it.
  EXPECT_EQ(300000.0, m_recorder->progress[m_recorder->progress.size() - 2].now);
  EXPECT_TRUE(m_recorder->done[0].body.empty());
}

TEST_F(HttpClientTest, DownloadRefusesAnExistingFileAndAMissingPath) {
  m_dir.write("have.bin", "mine");
  ASSERT_TRUE(SendAndWait(Download(m_peer.Base() + "/big/10", m_dir.file("have.bin"), "")));
  // 3 stands for a file that already exists. It is left as it was, not overwritten and not
  // resumed.
  EXPECT_EQ(3, m_recorder->done[0].result);
  EXPECT_EQ("mine", m_dir.read("have.bin"));
  ASSERT_TRUE(SendAndWait(Download(m_peer.Base() + "/big/10", "", ""), 2));
  EXPECT_EQ(2, m_recorder->done[1].result);
  ASSERT_TRUE(SendAndWait(Download(m_peer.Base() + "/big/10", m_dir.file("no/such/folder/f.bin"), ""), 3));
  // 2 stands for a path that cannot be opened, be it empty or in a folder that does not exist. The
  // client does not create the folder.
  EXPECT_EQ(2, m_recorder->done[2].result);
  EXPECT_FALSE(m_recorder->done[2].succeed);
  // All three refusals come before the network, so the peer saw no request.
  EXPECT_TRUE(m_peer.Requests().empty());
}

TEST_F(HttpClientTest, Md5MismatchFailsAndLeavesNoFile) {
  const std::string path = m_dir.file("bad.zip");
  // All 5000 bytes arrive and the digest is that of another text, so the failure comes from the
  // final check, with its own result 4.
  ASSERT_TRUE(SendAndWait(Download(m_peer.Base() + "/big/5000", path, Md5Of("something else"))));
  EXPECT_EQ(4, m_recorder->done[0].result);
  EXPECT_FALSE(m_recorder->done[0].succeed);
  EXPECT_FALSE(lmtest::Exists(path));
  // The partial file and its note must go as well, or the next try under the same MD5 could resume
  // from bytes already found to be wrong.
  EXPECT_FALSE(lmtest::Exists(path + ".tmp"));
  EXPECT_FALSE(lmtest::Exists(path + ".hash"));
}

// A download's file, a resumed part included, is bounded by its request's limit: an endless
// body fails once past it (the default too), one byte over fails, and a failure of the bound
// leaves neither the file, its partial file nor its digest note behind.
TEST_F(HttpClientTest, ADownloadIsBoundedByItsRequestsLimit) {
  const struct {
    const char* what;
    const char* path;
    size_t limit;  // 0: the default
    bool whole;
  } kCases[] = {
      {"endless, the default limit", "/endless", 0, false},
      {"endless", "/endless", 100000, false},
      {"the limit", "/big/1000", 1000, true},
      {"one byte over", "/big/1001", 1000, false},
  };
  size_t n = 0;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::string path = m_dir.file("bound-" + std::to_string(n) + ".zip");
    // The failing cases get "ab", which no digest can equal. Their result has to be the plain
    // failure of the limit and not 4, so the transfer was stopped before the digest check.
    CCHttpRequest* request = Download(m_peer.Base() + c.path, path, c.whole ? Md5Of(std::string(1000, 'b')) : "ab");
    if (c.limit != 0) request->setMaxBodyBytes(c.limit);
    ASSERT_TRUE(SendAndWait(request, ++n));
    const Recorder::Done& done = m_recorder->done.back();
    const size_t limit = c.limit != 0 ? c.limit : CCHttpRequest::kDefaultMaxBody;
    if (c.whole) {
      EXPECT_EQ(0, done.result) << done.error;
      EXPECT_EQ(limit, lmtest::ReadFile(path).size());
      continue;
    }
    EXPECT_EQ(CCHttpResponse::kResultFailed, done.result);
    EXPECT_EQ("body above " + std::to_string(limit) + " bytes", done.error);
    // The empty ending stands for the file itself.
    for (const char* ending : {"", ".tmp", ".hash"}) EXPECT_FALSE(lmtest::Exists(path + ending)) << ending;
  }

  // A resumed part counts: 7,000 bytes held and 13,000 to come fit 20,000 but not 19,999; a
  // server that ignores the range and sends the file from its start begins the count again.
  std::string content;
  // The letters repeat every 26 bytes, so a part joined at the wrong place changes the content:
  // byte 7000 is 'g' (7000 % 26 = 6), while the file starts with 'a'.
  for (int i = 0; i < 20000; ++i) content += static_cast<char>('a' + i % 26);
  const std::string md5 = Md5Of(content);
  const struct {
    const char* what;
    size_t limit;
    bool serverIgnoresRange;
    int result;
  } kResumed[] = {
      {"fits", 20000, false, 0},
      {"one byte short", 19999, false, CCHttpResponse::kResultFailed},
      {"sent from the start", 20000, true, 0},
  };
  for (const auto& c : kResumed) {
    SCOPED_TRACE(c.what);
    RangePeer peer(content);
    peer.IgnoreRanges(c.serverIgnoresRange);
    const std::string path = m_dir.file("bound-" + std::to_string(n) + ".bin");
    // Set before the first download, which therefore fails with 7000 bytes held in ".tmp"; the
    // second one then gets the rest.
    peer.CutNextAfter(7000);
    ASSERT_TRUE(SendAndWait(Download(peer.Url("/f.bin"), path, md5), ++n));
    // The cases rest on this part being there. Without it the second download would start from 0
    // and the limit would not be tried on a resumed file.
    ASSERT_EQ(7000u, lmtest::ReadFile(path + ".tmp").size());
    CCHttpRequest* again = Download(peer.Url("/f.bin"), path, md5);
    // The limit is set on the second request alone. With 19,999 allowed, 7000 held and 13,000 to
    // come are one byte too many, although the rest by itself would fit.
    again->setMaxBodyBytes(c.limit);
    ASSERT_TRUE(SendAndWait(again, ++n));
    EXPECT_EQ(c.result, m_recorder->done.back().result) << m_recorder->done.back().error;
    EXPECT_EQ(c.result == 0, lmtest::ReadFile(path) == content);
    EXPECT_FALSE(lmtest::Exists(path + ".tmp"));
    // The note goes together with the part when the limit is passed, so a later download starts
    // afresh.
    EXPECT_EQ(c.result == 0, lmtest::Exists(path + ".hash"));
    // The range is asked for in all three cases. Where the server ignores it, the client has to
    // drop the held 7000 bytes and write from the start, or the file would be 27,000 bytes long.
    EXPECT_NE(std::string::npos, peer.Heads().back().find("Range: bytes=7000-\r\n"));
  }
}

TEST_F(HttpClientTest, CutDownloadResumesWithARangeOnlyUnderTheSameMd5) {
  std::string content;
  for (int i = 0; i < 20000; ++i) content += static_cast<char>('a' + i % 26);
  const std::string md5 = Md5Of(content);
  const std::string otherMd5 = Md5Of("another package");
  // The first download is the same in all cases; the MD5 of the second decides whether the held
  // part may be used. An empty MD5 cannot show that the part belongs to the wanted file, so it
  // also starts from byte 0.
  struct Case {
    const char* name;
    std::string retryMd5;
    bool serverIgnoresRange;
    bool rangeAsked;  // "bytes=7000-"
    int result;
  };
  const Case kCases[] = {
      {"same md5", md5, false, true, 0},
      {"empty md5", "", false, false, 0},
      // Started again from byte 0; the whole file then has another digest.
      {"other md5", otherMd5, false, false, 4},
      {"range ignored by the server", md5, true, true, 0},
  };
  size_t n = 0;
  for (const Case& c : kCases) {
    // A new peer for each case, so its list of request heads holds just the two downloads of this
    // case.
    RangePeer peer(content);
    peer.IgnoreRanges(c.serverIgnoresRange);
    // Two requests are counted in each round, so n is 0, 2, 4 and 6 here and the paths do not
    // meet.
    const std::string path = m_dir.file("resume-" + std::to_string(n) + ".bin");
    peer.CutNextAfter(7000);
    ASSERT_TRUE(SendAndWait(Download(peer.Url("/f.bin"), path, md5), ++n));
    EXPECT_EQ(1, m_recorder->done.back().result) << c.name;
    EXPECT_TRUE(content.substr(0, 7000) == lmtest::ReadFile(path + ".tmp")) << c.name;
    // The note is already there after a cut transfer. It tells the next download which digest the
    // part was begun under.
    EXPECT_EQ(md5, lmtest::ReadFile(path + ".hash")) << c.name;

    ASSERT_TRUE(SendAndWait(Download(peer.Url("/f.bin"), path, c.retryMd5), ++n));
    EXPECT_EQ(c.result, m_recorder->done.back().result) << c.name;
    // For the other MD5 the content arrives whole but fails the check, so there is no file to
    // compare.
    if (c.result == 0) {
      EXPECT_TRUE(content == lmtest::ReadFile(path)) << c.name;
    }
    const std::vector<std::string> heads = peer.Heads();
    ASSERT_EQ(2u, heads.size()) << c.name;
    EXPECT_EQ(std::string::npos, heads[0].find("Range:")) << c.name;
    EXPECT_EQ(c.rangeAsked, heads[1].find("Range: bytes=7000-\r\n") != std::string::npos) << c.name;
  }
}

TEST_F(HttpClientTest, CancelEndsTheDownloadAndTheNextOneRuns) {
  std::string content(200000, 'c');
  RangePeer peer(content);
  // Sends the body slowly, so that progress is reported while the transfer still runs and the
  // cancel meets it halfway.
  peer.Trickle(true);
  const std::string path = m_dir.file("cancel.bin");
  // Cancelled once from the main thread when data flows.
  bool cancelled = false;
  m_recorder->onEachProgress = [&cancelled] {
    // Cancels once: a second cancel that came after the download had ended would wait and stop the
    // next one.
    if (!cancelled) CCHttpClient::getInstance()->cancelDownload();
    cancelled = true;
  };
  ASSERT_TRUE(SendAndWait(Download(peer.Url("/c.bin"), path, Md5Of(content))));
  EXPECT_EQ(5, m_recorder->done[0].result);
  EXPECT_FALSE(m_recorder->done[0].succeed);
  EXPECT_FALSE(lmtest::Exists(path));
  // Unlike a failed digest, a cancel keeps the part, so the same download can go on from it later.
  EXPECT_TRUE(lmtest::Exists(path + ".tmp"));

  // The callback refers to a local variable and is no longer needed, so it is taken off before the
  // recorder is used again.
  m_recorder->onEachProgress = nullptr;
  peer.Trickle(false);
  ASSERT_TRUE(SendAndWait(Download(peer.Url("/c.bin"), path, Md5Of(content)), 2));
  EXPECT_EQ(0, m_recorder->done[1].result);
  EXPECT_TRUE(content == lmtest::ReadFile(path));

  // A cancel while nothing runs stops the next download, and only that one.
  CCHttpClient::getInstance()->cancelDownload();
  ASSERT_TRUE(SendAndWait(Download(m_peer.Base() + "/big/1000", m_dir.file("c2.bin"), ""), 3));
  EXPECT_EQ(5, m_recorder->done[2].result);
  // The pending cancel was used up by the download before, so this one runs to its end.
  ASSERT_TRUE(SendAndWait(Download(m_peer.Base() + "/big/1000", m_dir.file("c3.bin"), ""), 4));
  EXPECT_EQ(0, m_recorder->done[3].result);
}

TEST_F(HttpClientTest, ShutDownAbortsAHangingTransferWithoutCallingBack) {
  // Far beyond the test's time limit: the shut-down must not wait for the transfer to time out.
  CCHttpClient::getInstance()->setTimeoutForRead(3600);
  CCHttpClient::getInstance()->send(nullptr);  // starts the worker, queues nothing
  CCHttpRequest* hanging = MakeRequest(m_recorder, CCHttpRequest::kHttpGet, m_peer.Base() + "/hang");
  CCHttpRequest* queued = MakeRequest(m_recorder, CCHttpRequest::kHttpGet, m_peer.Base() + "/ok");
  CCHttpClient::getInstance()->sendAndRelease(hanging);
  // Sent without giving up the reference, so the test can still ask for this request's count after
  // the client is gone.
  CCHttpClient::getInstance()->send(queued);
  // Once the peer has the hanging request, the worker is inside that transfer and the second
  // request is still waiting in the queue.
  ASSERT_TRUE(StepUntil([&] { return !m_peer.Requests().empty(); }));
  // At this point the two requests hold one reference each to the recorder.
  const unsigned int before = m_recorder->retainCount();
  CCHttpClient::destroyInstance();
  EXPECT_TRUE(m_recorder->done.empty());
  // Both requests were let go: only the caller's reference to the queued one is left.
  EXPECT_EQ(1u, queued->retainCount());
  // The hanging request is gone and its reference with it. The queued one lives on through the
  // test's reference and still holds the recorder, until the release below takes the count to
  // before - 2.
  EXPECT_EQ(before - 1, m_recorder->retainCount());
  queued->release();
  EXPECT_EQ(before - 2, m_recorder->retainCount());
}

TEST_F(HttpClientTest, TimeOutsAreKeptForLaterTransfers) {
  CCHttpClient* client = CCHttpClient::getInstance();
  EXPECT_EQ(30, client->getTimeoutForConnect());
  EXPECT_EQ(60, client->getTimeoutForRead());
  client->setTimeoutForRead(1);
  // Longer than the read time-out of one second, so the failure below comes from the read limit.
  client->setTimeoutForConnect(5);
  EXPECT_EQ(5, client->getTimeoutForConnect());
  // The read time-out bounds the whole transfer: a hanging answer fails after it.
  ASSERT_TRUE(SendAndWait(MakeRequest(m_recorder, CCHttpRequest::kHttpGet, m_peer.Base() + "/hang")));
  EXPECT_EQ(1, m_recorder->done[0].result);
  // 28 is curl's code for an operation that timed out.
  EXPECT_TRUE(EngineLog::Contains("CCHttpClient::curl_easy_perform Failed. CURLcode = 28."));
}

}  // namespace
