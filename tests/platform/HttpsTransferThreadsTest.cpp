// The shared web transfer against loopback peers: what it lets through (https only unless plain
// http is asked for, verified certificates, redirects only when asked), what it takes of an
// answer (a bounded body or a sink) and the ways it is ended early.
#include "platform/HttpsTransfer.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "peers/HttpPeer.h"
#include "support/TempDir.h"

namespace {

class HttpsTransferTest : public ::testing::Test {
protected:
  HttpsTransferTest() : secure(&peers::SharedTestCertificates()) {
    caFile = dir.write("ca.pem", peers::SharedTestCertificates().caPem);
  }

  lm::HttpsRequest Request(const std::string& url) const {
    lm::HttpsRequest request;
    request.url = url;
    request.caFile = caFile;
    request.connectTimeoutSec = 10;
    request.totalTimeoutSec = 60;
    request.maxBody = 1024;
    return request;
  }

  lmtest::TempDir dir;
  std::string caFile;
  peers::CHttpPeer secure;
  peers::CHttpPeer plain;
};

TEST_F(HttpsTransferTest, OnlyVerifiedHttpsGoesOutAndRedirectsAreFollowedOnlyWhenAsked) {
  struct Case {
    const char* name;
    std::string url;
    bool plainHttpToo;
    int maxRedirects;
    bool systemAuthorities;  // the peer's own authority not given
    int code;
    long status;
    std::string body;
    size_t secureRequests;
    size_t plainRequests;
  };
  const std::string https = secure.Base();
  const std::string http = plain.Base();
  const std::vector<Case> cases = {
      {"https answered", https + "/x", false, 0, false, CURLE_OK, 200, "ok:", 1, 0},
      {"plain http refused", http + "/x", false, 0, false, CURLE_UNSUPPORTED_PROTOCOL, 0, "", 0, 0},
      {"plain http when asked", http + "/x", true, 0, false, CURLE_OK, 200, "ok:", 0, 1},
      {"unknown authority", https + "/x", false, 0, true, CURLE_PEER_FAILED_VERIFICATION, 0, "", 0, 0},
      {"redirect is the answer", https + "/redirect", false, 0, false, CURLE_OK, 302, "", 1, 0},
      {"redirects followed", https + "/hops/3", false, 5, false, CURLE_OK, 200, "ok:", 4, 0},
      {"too many redirects", https + "/hops/3", false, 2, false, CURLE_TOO_MANY_REDIRECTS, 302, "", 3, 0},
      {"a file address", "file:///etc/hostname", true, 0, false, CURLE_UNSUPPORTED_PROTOCOL, 0, "", 0, 0},
  };
  size_t secureSeen = 0;
  size_t plainSeen = 0;
  for (const Case& c : cases) {
    lm::HttpsRequest request = Request(c.url);
    request.plainHttpToo = c.plainHttpToo;
    request.maxRedirects = c.maxRedirects;
    if (c.systemAuthorities) request.caFile.clear();
    const lm::HttpsResult result = lm::RunHttpsTransfer(request);
    EXPECT_TRUE(result.made) << c.name;
    EXPECT_EQ(result.code, c.code) << c.name << ": " << result.error;
    EXPECT_EQ(result.status, c.status) << c.name;
    if (c.code == CURLE_OK && c.status == 200) {
      EXPECT_EQ(result.body, c.body) << c.name;
    }
    if (c.code != CURLE_OK) {
      EXPECT_FALSE(result.error.empty()) << c.name;
    }
    // A refused address never reaches a peer; a refused certificate never gets the request.
    EXPECT_EQ(secure.Requests().size() - secureSeen, c.secureRequests) << c.name;
    EXPECT_EQ(plain.Requests().size() - plainSeen, c.plainRequests) << c.name;
    secureSeen = secure.Requests().size();
    plainSeen = plain.Requests().size();
  }
}

TEST_F(HttpsTransferTest, ThePostCarriesItsBodyAndHeadersAndErrorStatusesAreAnswersUnlessAsked) {
  const std::string body = "{\"a\":\"\\u0000b\"}";
  lm::HttpsRequest request = Request(secure.Base() + "/echo");
  request.postBody = &body;
  request.headers = {"Content-Type: application/json", "Expect:"};
  lm::HttpsResult result = lm::RunHttpsTransfer(request);
  EXPECT_EQ(result.code, CURLE_OK) << result.error;
  EXPECT_EQ(result.body, "ok:" + body);
  ASSERT_EQ(secure.Requests().size(), 1u);
  EXPECT_EQ(secure.Requests()[0].line, "POST /echo HTTP/1.1");
  EXPECT_EQ(secure.Requests()[0].body, body);
  EXPECT_EQ(secure.Requests()[0].expect, "");

  request = Request(secure.Base() + "/status/404");
  result = lm::RunHttpsTransfer(request);
  EXPECT_EQ(result.code, CURLE_OK);
  EXPECT_EQ(result.status, 404);
  request.failOnHttpError = true;
  result = lm::RunHttpsTransfer(request);
  EXPECT_EQ(result.code, CURLE_HTTP_RETURNED_ERROR);
  EXPECT_EQ(result.status, 404);
}

TEST_F(HttpsTransferTest, TheBodyIsBoundedOrSunkAndTheTransferEndsWhenToldTo) {
  // The bound itself is kept whole; one byte over ends the transfer.
  lm::HttpsRequest request = Request(secure.Base() + "/big/4000");
  request.maxBody = 4000;
  lm::HttpsResult result = lm::RunHttpsTransfer(request);
  EXPECT_EQ(result.code, CURLE_OK) << result.error;
  EXPECT_EQ(result.body.size(), 4000u);
  EXPECT_FALSE(result.tooLarge);
  EXPECT_EQ(result.contentLength, 4000);
  request.maxBody = 3999;
  result = lm::RunHttpsTransfer(request);
  EXPECT_TRUE(result.tooLarge);
  EXPECT_EQ(result.code, CURLE_WRITE_ERROR);
  EXPECT_LE(result.body.size(), 3999u);

  // A sink takes every byte, whatever the bound, and may end the transfer.
  std::string sunk;
  size_t calls = 0;
  request.maxBody = 0;
  request.sink = [&](const char* data, size_t size) {
    sunk.append(data, size);
    return ++calls < 1000;
  };
  result = lm::RunHttpsTransfer(request);
  EXPECT_EQ(result.code, CURLE_OK) << result.error;
  EXPECT_EQ(sunk.size(), 4000u);
  EXPECT_TRUE(result.body.empty());
  request.sink = [](const char*, size_t) { return false; };
  EXPECT_EQ(lm::RunHttpsTransfer(request).code, CURLE_WRITE_ERROR);

  // An answer that never comes: ended by the stop flag, or by the progress check.
  std::atomic<bool> stop{true};
  lm::HttpsRequest hanging = Request(secure.Base() + "/hang");
  hanging.stop = &stop;
  EXPECT_EQ(lm::RunHttpsTransfer(hanging).code, CURLE_ABORTED_BY_CALLBACK);
  hanging.stop = nullptr;
  int checks = 0;
  hanging.progress = [&checks](int64_t received, int64_t, int64_t) {
    EXPECT_EQ(received, 0);
    return ++checks < 2;
  };
  EXPECT_EQ(lm::RunHttpsTransfer(hanging).code, CURLE_ABORTED_BY_CALLBACK);
  EXPECT_EQ(checks, 2);
}

}  // namespace
