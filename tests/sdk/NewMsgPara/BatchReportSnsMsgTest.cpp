// The batch social report message: wire layout behind the length prefix, the limits of its
// counts, short bodies from older peers, the dump and the deep copy.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gen/sdk/AppStatus/AppStatusMsgPara.h"
#include "peers/PackedPara.h"
#include "sdk/NewMsgPara/CodecResult.h"

namespace {

using AppStatus::CBatchReportSnsClientInfo;

// The packed bytes, length prefix included, as unsigned bytes.
std::vector<uint8_t> Packed(CBatchReportSnsClientInfo& msg, int* rc) {
  const std::string bytes = peers::PackedPara(msg, {true, rc});
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

CBatchReportSnsClientInfo Sample() {
  CBatchReportSnsClientInfo msg;
  msg.dwUin = 0x01020304;
  msg.iAccountType = 3;
  msg.nClientType = 13;
  msg.nGameID = 1053;
  msg.nOpenIDLen = 2;
  std::memcpy(msg.szOpenID, "ab", 2);
  msg.iClientVersion = 0x02110002;
  msg.nTSNSFLowSpecInfoNum = 1;
  msg.astSNSFLowSpecInfo[0].nSnsType = 7;
  msg.astSNSFLowSpecInfo[0].nSnsSubType = 8;
  msg.astSNSFLowSpecInfo[0].nSNSFLowReportIntNum = 2;
  msg.astSNSFLowSpecInfo[0].SNSFLowReportInt[0] = 1;
  msg.astSNSFLowSpecInfo[0].SNSFLowReportInt[1] = -1;
  msg.astSNSFLowSpecInfo[0].nSNSFLowReportStrLen = 1;
  msg.astSNSFLowSpecInfo[0].szSNSFLowReportStr[0] = 'x';
  msg.nReservedNum = 1;
  msg.Reserved[0] = 9;
  return msg;
}

TEST(BatchReportSnsMsg, PacksBigEndianBehindTheTotalLength) {
  CBatchReportSnsClientInfo msg = Sample();
  int rc = -100;
  const std::vector<uint8_t> bytes = Packed(msg, &rc);
  ASSERT_EQ(NRX_OK, rc);
  const std::vector<uint8_t> expected = {
      0x00, 0x2F,                                                       // total length: 45 body bytes + 2
      0x01, 0x02, 0x03, 0x04,                                           // dwUin
      0x00, 0x00, 0x00, 0x03,                                           // iAccountType
      0x00, 0x0D, 0x04, 0x1D,                                           // nClientType 13, nGameID 1053
      0x00, 0x02, 'a',  'b',                                            // open id, its length first
      0x02, 0x11, 0x00, 0x02,                                           // iClientVersion
      0x00, 0x01,                                                       // one record:
      0x00, 0x07, 0x00, 0x08,                                           //   type, sub-type
      0x00, 0x02,                                                       //   two integers
      0x00, 0x00, 0x00, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x01, 'x',  //   text of one byte
      0x00, 0x01, 0x00, 0x00, 0x00, 0x09,                               // one reserve word
  };
  EXPECT_EQ(expected, bytes);

  CBatchReportSnsClientInfo back;
  ASSERT_EQ(NRX_OK, back.Unpack(reinterpret_cast<const char*>(bytes.data()), static_cast<int16_t>(bytes.size())));
  EXPECT_EQ(msg.dwUin, back.dwUin);
  EXPECT_EQ(std::string("ab"), std::string(back.szOpenID, static_cast<size_t>(back.nOpenIDLen)));
  EXPECT_EQ(-1, back.astSNSFLowSpecInfo[0].SNSFLowReportInt[1]);
  EXPECT_EQ('x', back.astSNSFLowSpecInfo[0].szSNSFLowReportStr[0]);
  EXPECT_EQ(9, back.Reserved[0]);
}

TEST(BatchReportSnsMsg, UnsetAccountKindGoesOutAsMinusOne) {
  CBatchReportSnsClientInfo msg;
  int rc = -100;
  const std::vector<uint8_t> bytes = Packed(msg, &rc);
  ASSERT_EQ(NRX_OK, rc);
  ASSERT_GE(bytes.size(), 10u);
  EXPECT_EQ(std::vector<uint8_t>({0xFF, 0xFF, 0xFF, 0xFF}),
            std::vector<uint8_t>(bytes.begin() + 6, bytes.begin() + 10));
  // 4 + 4 + 2 + 2 + 2 + 4 + 2 + 2 body bytes and the prefix.
  EXPECT_EQ(24u, bytes.size());
}

TEST(BatchReportSnsMsg, CountsOutsideTheirLimitsFailThePack) {
  struct Case {
    const char* what;
    void (*set)(CBatchReportSnsClientInfo&);
    int rc;
  };
  const Case kCases[] = {
      {"101 records", [](CBatchReportSnsClientInfo& m) { m.nTSNSFLowSpecInfoNum = 101; }, NRX_COUNT_ABOVE_MAX},
      {"100 records", [](CBatchReportSnsClientInfo& m) { m.nTSNSFLowSpecInfoNum = 100; }, NRX_OK},
      {"negative record count", [](CBatchReportSnsClientInfo& m) { m.nTSNSFLowSpecInfoNum = -1; }, NRX_NEGATIVE_COUNT},
      {"17 integers",
       [](CBatchReportSnsClientInfo& m) {
         m.nTSNSFLowSpecInfoNum = 1;
         m.astSNSFLowSpecInfo[0].nSNSFLowReportIntNum = 17;
       },
       NRX_COUNT_ABOVE_MAX},
      {"16 integers",
       [](CBatchReportSnsClientInfo& m) {
         m.nTSNSFLowSpecInfoNum = 1;
         m.astSNSFLowSpecInfo[0].nSNSFLowReportIntNum = 16;
       },
       NRX_OK},
      {"open id of 129 bytes", [](CBatchReportSnsClientInfo& m) { m.nOpenIDLen = 129; }, NRX_COUNT_ABOVE_MAX},
      {"17 reserve words", [](CBatchReportSnsClientInfo& m) { m.nReservedNum = 17; }, NRX_COUNT_ABOVE_MAX},
      {"report text of 129 bytes",
       [](CBatchReportSnsClientInfo& m) {
         m.nTSNSFLowSpecInfoNum = 1;
         m.astSNSFLowSpecInfo[0].nSNSFLowReportStrLen = 129;
       },
       NRX_COUNT_ABOVE_MAX},
  };
  for (const Case& c : kCases) {
    CBatchReportSnsClientInfo msg;
    c.set(msg);
    int rc = -100;
    Packed(msg, &rc);
    EXPECT_EQ(c.rc, rc) << c.what;
  }
}

TEST(BatchReportSnsMsg, FullBatchFitsTheFixedRoom) {
  CBatchReportSnsClientInfo msg;
  msg.nOpenIDLen = 128;
  msg.nTSNSFLowSpecInfoNum = 100;
  for (auto& r : msg.astSNSFLowSpecInfo) {
    r.nSNSFLowReportIntNum = 16;
    r.nSNSFLowReportStrLen = 128;
  }
  msg.nReservedNum = 16;
  int rc = -100;
  const std::vector<uint8_t> bytes = Packed(msg, &rc);
  EXPECT_EQ(NRX_OK, rc);
  // Prefix 2, fields up to the open id 14, open id 128, version 4, record count 2, each
  // record 6 + 64 + 2 + 128, reserve count and words 2 + 64.
  EXPECT_EQ(2u + 14u + 128u + 4u + 2u + 100u * 200u + 66u, bytes.size());
}

TEST(BatchReportSnsMsg, ShortBodyFromAnOlderPeerIsAccepted) {
  CBatchReportSnsClientInfo msg = Sample();
  int rc = -100;
  std::vector<uint8_t> bytes = Packed(msg, &rc);
  ASSERT_EQ(NRX_OK, rc);
  // Cut after the client version: the record count and everything after it never came.
  const size_t cut = 2 + 4 + 4 + 2 + 2 + 2 + 2 + 4;
  CBatchReportSnsClientInfo back;
  back.nTSNSFLowSpecInfoNum = 5;
  EXPECT_EQ(NRX_OK, back.Unpack(reinterpret_cast<const char*>(bytes.data()), static_cast<int16_t>(cut)));
  EXPECT_EQ(msg.iClientVersion, back.iClientVersion);
  // A cut inside the open id, whose length promised more bytes, stays an error.
  CBatchReportSnsClientInfo torn;
  EXPECT_EQ(NRX_SHORT_INPUT, torn.Unpack(reinterpret_cast<const char*>(bytes.data()), 17));
  EXPECT_EQ(NRX_NULL_BUFFER, torn.Unpack(nullptr, 10));
}

TEST(BatchReportSnsMsg, DumpListsRecordsAndIntegers) {
  CBatchReportSnsClientInfo msg = Sample();
  char text[4096] = {};
  uint32_t used = 0;
  ASSERT_EQ(NRX_OK, msg.visualize(text, sizeof text, &used, 0, '\n'));
  const std::string dump(text, used);
  EXPECT_NE(std::string::npos, dump.find("[astSNSFLowSpecInfo][0]\n")) << dump;
  EXPECT_NE(std::string::npos, dump.find(" 1 -1")) << dump;
  EXPECT_NE(std::string::npos, dump.find("[iAccountType]")) << dump;
  EXPECT_EQ(NRX_OK, msg.Visualize(0));
}

TEST(BatchReportSnsMsg, CloneCopiesEveryField) {
  CBatchReportSnsClientInfo msg = Sample();
  std::unique_ptr<NOVA::CMsgPara> copy = msg.Clone();
  auto* clone = dynamic_cast<CBatchReportSnsClientInfo*>(copy.get());
  ASSERT_NE(nullptr, clone);
  int rc1 = -100;
  int rc2 = -100;
  EXPECT_EQ(Packed(msg, &rc1), Packed(*clone, &rc2));
  EXPECT_EQ(0, std::memcmp(msg.szOpenID, clone->szOpenID, sizeof msg.szOpenID));
  msg.astSNSFLowSpecInfo[0].SNSFLowReportInt[0] = 42;
  EXPECT_EQ(1, clone->astSNSFLowSpecInfo[0].SNSFLowReportInt[0]);
}

}  // namespace
