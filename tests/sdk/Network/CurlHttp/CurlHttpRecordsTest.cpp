// The HTTP client's transfer records as values: the success rule by status and curl result,
// deep copies that own their strings, self-assignment, and the request's whole error buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "sdk/Network/CurlHttp/CurlHttpRequest.h"

namespace {

using NOVA::CurlHttpRequest;
using NOVA::CurlHttpResponse;

TEST(CurlHttpRecords, SuccessIsA2xxStatusOfAWholeTransfer) {
  struct Case {
    long status;
    int curlCode;
    bool success;
  };
  const Case cases[] = {{199, 0, false}, {200, 0, true},  {204, 0, true},   {299, 0, true},
                        {300, 0, false}, {404, 0, false}, {200, 28, false}, {0, 7, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(NOVA::CurlHttpSucceeded(c.status, c.curlCode), c.success) << c.status << " " << c.curlCode;
  }
}

CurlHttpResponse SampleResponse() {
  CurlHttpResponse r;
  r.m_request.nIndex = 3;
  r.m_request.strUrl = "http://127.0.0.1/x";
  r.m_bSuccess = true;
  r.m_nRspCode = 200;
  r.m_strRspHeader = "HTTP/1.1 200 OK\r\n";
  r.m_strRspData = std::string(4096, 'b');
  r.m_strErrorMsg = "none";
  r.m_strServerIp = "127.0.0.1";
  r.m_nCurlCode = 0;
  return r;
}

TEST(CurlHttpRecords, CopiesOwnTheirStringsAndSelfAssignmentKeepsThem) {
  auto source = std::make_unique<CurlHttpResponse>(SampleResponse());
  const CurlHttpResponse copy(*source);
  CurlHttpResponse assigned;
  assigned = *source;
  source->m_strRspData.assign(3, 'z');
  source.reset();
  const CurlHttpResponse* const both[] = {&copy, &assigned};
  for (const CurlHttpResponse* r : both) {
    EXPECT_EQ(r->m_strRspData, std::string(4096, 'b'));
    EXPECT_EQ(r->m_strRspHeader, "HTTP/1.1 200 OK\r\n");
    EXPECT_EQ(r->m_strServerIp, "127.0.0.1");
    EXPECT_EQ(r->m_request.strUrl, "http://127.0.0.1/x");
    EXPECT_TRUE(r->m_bSuccess);
    EXPECT_EQ(r->m_nRspCode, 200);
  }

  CurlHttpResponse self = SampleResponse();
  CurlHttpResponse& alias = self;
  self = alias;
  EXPECT_EQ(self.m_strRspData, std::string(4096, 'b'));
  EXPECT_EQ(self.m_strErrorMsg, "none");
  EXPECT_EQ(self.m_request.nIndex, 3);
}

TEST(CurlHttpRecords, RequestAssignmentCopiesTheWholeErrorBuffer) {
  CurlHttpRequest request;
  for (size_t i = 0; i < sizeof request.szError; ++i) request.szError[i] = static_cast<char>('A' + i % 26);
  request.szError[10] = '\0';  // an early terminator does not end the copy
  CurlHttpResponse response;
  response.m_request = request;
  EXPECT_EQ(std::memcmp(response.m_request.szError, request.szError, sizeof request.szError), 0);
  EXPECT_EQ(response.m_request.szError[255], 'A' + 255 % 26);
}

}  // namespace
