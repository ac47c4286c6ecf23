// Report-server messages: the hello's wire bytes, count and length bounds, the union's empty
// member, truncated bodies by family, and the dump formats.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gen/sdk/LookoutEye/LookoutEyeMsgPara.h"
#include "gen/sdk/ReportMsgPara/ReportMsgPara.h"
#include "peers/PackedPara.h"
#include "support/Bytes.h"

namespace {

using lmtest::Bytes;
using LookoutEye::CNotifyCmdCfgMultiFile;
using LookoutEye::CNotifyHelloMultiFile;
using ReportMsgPara::CReqReportQuernPara;
using ReportMsgPara::CRspReportQuernPara;

TEST(LookoutSvrParaTest, HelloWireBytes) {
  auto hello = std::make_unique<CNotifyHelloMultiFile>();
  hello->dwM_unUin = 42;
  hello->iM_iAccountType = -1;
  hello->iM_iAppID = 7;
  hello->dwM_uiClientType = 0x0102;
  hello->dwM_uiVersion = 0x02110002;
  hello->nM_shClinetInfoNum = 2;
  auto& open = hello->astM_shClinetDetailInfo[0];
  open.nClientInfoType = 2;
  open.stClientDefinedInfo.construct(2);
  open.stClientDefinedInfo.stOpenID.nLenth = 2;
  open.stClientDefinedInfo.stOpenID.szSzOpenID[0] = 'a';
  open.stClientDefinedInfo.stOpenID.szSzOpenID[1] = 'b';
  auto& time = hello->astM_shClinetDetailInfo[1];
  time.nClientInfoType = 21;
  time.stClientDefinedInfo.construct(21);
  time.stClientDefinedInfo.stTime.nLenth = 4;
  time.stClientDefinedInfo.stTime.dwITime = 0xA0B0C0D0u;
  hello->chM_chCompress = 1;
  hello->iM_iNum = 1;
  hello->astM_astFileInfo[0].iM_iIndex = 3;
  for (int i = 0; i < 16; ++i) hello->astM_astFileInfo[0].szM_szConfigMD5[i] = static_cast<uint8_t>(i);
  int rc = -100;
  const std::string bytes = peers::PackedPara(*hello, {true, &rc});
  ASSERT_EQ(rc, 0);
  std::string expected = Bytes({0x00, 0x4F,                                      // total length 79
                                0x00, 0x00, 0x00, 0x2A,                          // uin
                                0xFF, 0xFF, 0xFF, 0xFF,                          // account type
                                0x00, 0x00, 0x00, 0x07,                          // app id
                                0x00, 0x00, 0x01, 0x02,                          // client type
                                0x02, 0x11, 0x00, 0x02,                          // version
                                0x00, 0x02,                                      // two items
                                0x00, 0x02, 0x00, 0x02, 'a',  'b',               // open id
                                0x00, 0x15, 0x00, 0x04, 0xA0, 0xB0, 0xC0, 0xD0,  // time
                                0x01,                                            // compress
                                0x00, 0x00, 0x00, 0x01,                          // one file
                                0x00, 0x00, 0x00, 0x03});                        // index
  for (int i = 0; i < 16; ++i) expected.push_back(static_cast<char>(i));
  expected[1] = static_cast<char>(expected.size());
  EXPECT_EQ(bytes, expected);

  auto back = std::make_unique<CNotifyHelloMultiFile>();
  ASSERT_EQ(back->Unpack(bytes.data(), static_cast<int16_t>(bytes.size())), 0);
  EXPECT_EQ(back->astM_shClinetDetailInfo[1].stClientDefinedInfo.stTime.dwITime, 0xA0B0C0D0u);
  EXPECT_EQ(back->iM_iAccountType, -1);
}

TEST(LookoutSvrParaTest, CountAndLengthBounds) {
  auto hello = std::make_unique<CNotifyHelloMultiFile>();
  for (int i = 0; i < 16; ++i) hello->astM_shClinetDetailInfo[i].nClientInfoType = 5;
  hello->nM_shClinetInfoNum = 16;
  int rc = -100;
  peers::PackedPara(*hello, {true, &rc});
  EXPECT_EQ(rc, 0);
  hello->nM_shClinetInfoNum = 17;
  const std::string failed = peers::PackedPara(*hello, {true, &rc});
  EXPECT_EQ(rc, -7);
  // The count was written before it was refused: 20 bytes of fields, then 0x0011.
  ASSERT_GE(failed.size(), 24u);
  EXPECT_EQ(failed.substr(22, 2), Bytes({0x00, 0x11}));
  hello->nM_shClinetInfoNum = 0;
  hello->iM_iNum = 6;
  peers::PackedPara(*hello, {true, &rc});
  EXPECT_EQ(rc, -7);

  auto cmd = std::make_unique<CNotifyCmdCfgMultiFile>();
  cmd->iM_iNum = 1;
  cmd->astM_astCfgFileInfo[0].nM_shBufferLen = 16384;
  const std::string full = peers::PackedPara(*cmd, {true, &rc});
  EXPECT_EQ(rc, 0);
  auto back = std::make_unique<CNotifyCmdCfgMultiFile>();
  EXPECT_EQ(back->Unpack(full.data(), static_cast<int16_t>(full.size())), 0);
  EXPECT_EQ(back->astM_astCfgFileInfo[0].nM_shBufferLen, 16384);
  cmd->astM_astCfgFileInfo[0].nM_shBufferLen = 16385;
  peers::PackedPara(*cmd, {true, &rc});
  EXPECT_EQ(rc, -7);
  cmd->astM_astCfgFileInfo[0].nM_shBufferLen = 0;
  cmd->nM_shOpenIDLen = 129;
  peers::PackedPara(*cmd, {true, &rc});
  EXPECT_EQ(rc, -7);

  auto req = std::make_unique<CReqReportQuernPara>();
  req->nDataLen = 30720;
  peers::PackedPara(*req, {true, &rc});
  EXPECT_EQ(rc, 0);
  req->nDataLen = 30721;
  peers::PackedPara(*req, {true, &rc});
  EXPECT_EQ(rc, -7);
  req->nDataLen = 0;
  req->nDeviceIDLen = 65;
  peers::PackedPara(*req, {true, &rc});
  EXPECT_EQ(rc, -7);
}

TEST(LookoutSvrParaTest, AnItemOfAnUnknownTypeIsItsTypeAlone) {
  LookoutEye::TClientDetailInfo item;
  item.nClientInfoType = 5;
  char buffer[8] = {};
  uint32_t used = 0;
  ASSERT_EQ(item.pack(buffer, sizeof buffer, &used, 1), 0);
  EXPECT_EQ(std::string(buffer, used), Bytes({0x00, 0x05}));
  LookoutEye::TClientDetailInfo back;
  ASSERT_EQ(back.unpack(buffer, 2, &used, 1), 0);
  EXPECT_EQ(used, 2u);
  EXPECT_EQ(back.nClientInfoType, 5);
}

TEST(LookoutSvrParaTest, ReceivedBodiesByFamily) {
  // iResultID alone: the reply keeps what it read; the report notification refuses.
  const std::string rsp = Bytes({0x00, 0x06, 0x00, 0x00, 0x00, 0x09});
  auto reply = std::make_unique<CRspReportQuernPara>();
  EXPECT_EQ(reply->Unpack(rsp.data(), static_cast<int16_t>(rsp.size())), 0);
  EXPECT_EQ(reply->iResultID, 9);
  EXPECT_EQ(reply->nGameID, 0);
  EXPECT_EQ(reply->dwUin, 0u);

  auto cmd = std::make_unique<CNotifyCmdCfgMultiFile>();
  EXPECT_EQ(cmd->Unpack(rsp.data(), static_cast<int16_t>(rsp.size())), -2);

  auto full = std::make_unique<CNotifyCmdCfgMultiFile>();
  full->iM_iNum = -1;
  int rc = -100;
  const std::string negative = peers::PackedPara(*full, {true, &rc});
  EXPECT_EQ(rc, -6);
  // The same bytes received: the count is read, then refused.
  std::string received(negative);
  received += std::string(4, '\0');
  received[1] = static_cast<char>(received.size());
  EXPECT_EQ(cmd->Unpack(received.data(), static_cast<int16_t>(received.size())), -6);
}

TEST(LookoutSvrParaTest, DumpFormats) {
  auto cmd = std::make_unique<CNotifyCmdCfgMultiFile>();
  cmd->dwM_unUin = 4000000000u;
  cmd->iM_iAccountType = -3;
  cmd->bM_ucFlag = 200;
  cmd->chM_chCompress = 1;
  cmd->nM_shOpenIDLen = 2;
  cmd->szM_ucOpenID[0] = 'A';
  cmd->szM_ucOpenID[1] = static_cast<char>(0xC8);
  cmd->iM_iNum = 1;
  cmd->astM_astCfgFileInfo[0].szM_szConfigMD5[0] = 0xAB;
  std::string text(65536, '\0');
  uint32_t used = 0;
  ASSERT_EQ(cmd->visualize(&text[0], static_cast<uint32_t>(text.size()), &used), 0);
  text.resize(used);
  EXPECT_NE(text.find("[dwM_unUin]"), std::string::npos);
  EXPECT_NE(text.find("4000000000"), std::string::npos);
  EXPECT_NE(text.find("-3"), std::string::npos);
  EXPECT_NE(text.find("200"), std::string::npos);
  EXPECT_NE(text.find("0x01"), std::string::npos);
  EXPECT_NE(text.find(" 65 200"), std::string::npos);  // open id bytes as numbers
  EXPECT_NE(text.find("[astM_astCfgFileInfo][0]"), std::string::npos);
  EXPECT_NE(text.find(" 0xab"), std::string::npos);  // digest bytes in hex
}

}  // namespace
