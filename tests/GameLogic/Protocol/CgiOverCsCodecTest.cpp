// The CGI requests carried over the client-server protocol: exact lengths and bytes of the
// request and the reply, the bounds of each count, the dumps' forms of the one-byte flags
// (their byte, never a sign-widened number) and of the session data (its length only).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "ProtocolBytes.h"
#include "gen/GameLogic/HttpOutSvr/HttpOutMsgPara.h"
#include "support/Bytes.h"

namespace cgi_over_cs_codec_test {

using namespace HttpOutSvr;
using prototest::Be16;
using prototest::Be32;
using prototest::Dump;
using prototest::PackOf;
using prototest::UnpackMsg;
using prototest::UnpackOf;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A reply in hex: user number, result, content, package count and number, transparent id,
// CGI index, zip flag.
std::string ReplyHex(const std::string& content, int zip) {
  return Be32(7) + Be16(-3) + Be16(static_cast<int>(content.size())) + lmtest::Hex(content) + Be16(1) + Be16(0) +
         Be32(0) + Be32(21) + lmtest::Hex(std::string(1, static_cast<char>(zip)));
}

TEST(CgiOverCsCodec, RequestBytesLengthsAndBounds) {
  auto req = std::make_unique<CSimpleHttpRequestMsgPara>();
  req->iCgiID = 12;
  req->chReqParaZipFlag = 1;
  req->chRspParaZipFlag = 1;
  int rc = -99;
  EXPECT_EQ(lmtest::Hex(PackOf(*req, &rc)),
            Be32(0) + "0000" + Be16(0) + Be16(0) + Be16(0) + Be32(0) + Be32(12) + Be16(0) + "0101");
  EXPECT_EQ(rc, 0);

  // Every string at its maximum: 25624 bytes, 25626 with the length word.
  req->nURLLen = 4096;
  req->nCGIPostParaLen = 10240;
  req->nCookieLen = 10240;
  req->nCGIGetParaLen = 1024;
  std::memset(req->szURL, 'u', sizeof req->szURL);
  std::memset(req->szCGIPostPara, 'p', sizeof req->szCGIPostPara);
  std::memset(req->szCookie, 'c', sizeof req->szCookie);
  std::memset(req->szCGIGetPara, 'g', sizeof req->szCGIGetPara);
  EXPECT_EQ(PackOf(*req, &rc).size(), 25624u);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(prototest::Packet(*req, &rc).size(), 25626u);
  EXPECT_EQ(rc, 0);

  struct Case {
    const char* name;
    int16_t CSimpleHttpRequestMsgPara::*count;
    int16_t value;
    size_t used;  // bytes written up to and including the refused count
    int rc;
  };
  const Case kCases[] = {
      {"URL above 4096", &CSimpleHttpRequestMsgPara::nURLLen, 4097, 8, -7},
      {"negative URL", &CSimpleHttpRequestMsgPara::nURLLen, -1, 8, -6},
      {"post data above 10240", &CSimpleHttpRequestMsgPara::nCGIPostParaLen, 10241, 4106, -7},
      {"negative post data", &CSimpleHttpRequestMsgPara::nCGIPostParaLen, -1, 4106, -6},
      {"cookie above 10240", &CSimpleHttpRequestMsgPara::nCookieLen, 10241, 14348, -7},
      {"GET parameters above 1024", &CSimpleHttpRequestMsgPara::nCGIGetParaLen, 1025, 24598, -7},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    auto bad = std::make_unique<CSimpleHttpRequestMsgPara>(*req);
    (*bad).*c.count = c.value;
    const std::string bytes = PackOf(*bad, &rc);
    EXPECT_EQ(rc, c.rc);
    ASSERT_EQ(bytes.size(), c.used);
    EXPECT_EQ(lmtest::Hex(bytes.substr(bytes.size() - 2)), Be16(c.value));
  }
}

TEST(CgiOverCsCodec, ReplyLengthsBoundsAndShortBodies) {
  auto rsp = std::make_unique<CSimpleHttpResponseMsgPara>();
  uint32_t used = 0;
  EXPECT_EQ(UnpackOf(*rsp, ReplyHex("", 0), &used), 0);
  EXPECT_EQ(used, 21u);
  EXPECT_EQ(rsp->nResultID, -3);
  EXPECT_EQ(rsp->iCgiID, 21);
  EXPECT_EQ(UnpackOf(*rsp, ReplyHex("ok", 1), &used), 0);
  EXPECT_EQ(used, 23u);
  EXPECT_EQ(std::string(rsp->szResponseContent, 2), "ok");
  EXPECT_EQ(rsp->chRspParaZipFlag, 1);

  // 20480 bytes of content decode; 20481 stop right after the count.
  const std::string full(20480, 'x');
  EXPECT_EQ(UnpackOf(*rsp, ReplyHex(full, 0), &used), 0);
  EXPECT_EQ(used, 20501u);
  auto over = std::make_unique<CSimpleHttpResponseMsgPara>();
  EXPECT_EQ(UnpackOf(*over, Be32(7) + Be16(0) + Be16(20481) + lmtest::Hex(std::string(20481, 'x')), &used), -7);
  EXPECT_EQ(used, 8u);
  EXPECT_EQ(over->nResponseContentLen, 20481);

  // A reply that ends where a field ends counts as received through Unpack.
  auto cut = std::make_unique<CSimpleHttpResponseMsgPara>();
  const std::string hex = ReplyHex("ab", 1);
  EXPECT_EQ(UnpackOf(*cut, hex.substr(0, hex.size() - 10)), -2);
  auto cutMsg = std::make_unique<CSimpleHttpResponseMsgPara>();
  EXPECT_EQ(UnpackMsg(*cutMsg, hex.substr(0, hex.size() - 10)), 0);
  EXPECT_EQ(cutMsg->iTransparentID, 0);
  EXPECT_EQ(cutMsg->iCgiID, 0);
}

TEST(CgiOverCsCodec, FlagsDumpAsTheirByteAndSessionDataByLengthOnly) {
  struct Case {
    const char* name;
    int8_t flag;
    const char* line;
  };
  const Case kCases[] = {
      {"compressed", 1, "[chRspParaZipFlag]: 0x01\n"},
      {"high bit set", static_cast<int8_t>(0x80), "[chRspParaZipFlag]: 0x80\n"},
      {"all bits set", -1, "[chRspParaZipFlag]: 0xff\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    auto rsp = std::make_unique<CSimpleHttpResponseMsgPara>();
    rsp->nResponseContentLen = 0;
    rsp->chRspParaZipFlag = c.flag;
    const std::string dump = Dump(*rsp);
    EXPECT_TRUE(Has(dump, c.line)) << dump;
    EXPECT_TRUE(Has(dump, "[nTotalPkgNum]: 1\n[nCurPkgNo]: 0\n")) << dump;

    auto req = std::make_unique<CSimpleHttpRequestMsgPara>();
    req->chIsNoNeedRsp = c.flag;
    req->chIsHTTPS = c.flag;
    req->chReqParaZipFlag = c.flag;
    req->chRspParaZipFlag = c.flag;
    const std::string byte = std::string(c.line).substr(std::string(c.line).find(':'));
    const std::string reqDump = Dump(*req);
    for (const char* name : {"[chIsNoNeedRsp]", "[chIsHTTPS]", "[chReqParaZipFlag]", "[chRspParaZipFlag]"})
      EXPECT_TRUE(Has(reqDump, name + byte)) << reqDump;
  }

  // The request data and the cookie carry session values: their lengths show, never a byte.
  auto req = std::make_unique<CSimpleHttpRequestMsgPara>();
  ASSERT_TRUE(req->set_szCGIPostPara("uin=5&token=k", 13));
  ASSERT_TRUE(req->set_szCookie(";paytoken=zz", 12));
  ASSERT_TRUE(req->set_szURL("q", 1));
  const std::string dump = Dump(*req);
  EXPECT_TRUE(Has(dump, "[nCGIPostParaLen]: 13\n")) << dump;
  EXPECT_TRUE(Has(dump, "[nCookieLen]: 12\n")) << dump;
  EXPECT_TRUE(Has(dump, "[szURL][0 : 0]: 0x71\n")) << dump;
  EXPECT_FALSE(Has(dump, "0x6b")) << dump;  // 'k'
  EXPECT_FALSE(Has(dump, "0x7a")) << dump;  // 'z'
}

TEST(CgiOverCsSeeds, GoldenPacketsReadWhole) {
  prototest::ExpectSeedReadsWhole<CSimpleHttpResponseMsgPara>("cgi_over_cs_reply");
}

}  // namespace cgi_over_cs_codec_test
