// SDK data store: defaults, record resets, a fresh store after deletion, room-entry TLVs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "sdk/Data/NovaDataMgr.h"
#include "sdk/Log/LogConfigInfo.h"

namespace {

using NOVA::CNovaDataMgr;

TEST(NovaDataMgr, FreshStoreHoldsTheDefaults) {
  CNovaDataMgr::DestroyInstance();
  CNovaDataMgr* d = CNovaDataMgr::GetInstance();
  EXPECT_EQ(d->m_userInfo.nLoginStage, 1);
  EXPECT_EQ(d->m_userInfo.nRoomStatus, 0);
  EXPECT_EQ(d->m_userInfo.dwSceneId, 0u);
  EXPECT_EQ(d->m_userInfo.nGameSvrId, -1);
  EXPECT_EQ(d->m_userInfo.nRoomId, -1);
  EXPECT_EQ(d->m_userInfo.nNetworkType, 5);
  EXPECT_EQ(d->m_userInfo.strChannelId, "0");
  EXPECT_EQ(d->m_userInfo.bZeroConfig, 1);
  EXPECT_EQ(d->m_loginResult.nDialogId, -1);
  EXPECT_EQ(d->m_loginResult.nAccountType, -1);
  EXPECT_EQ(d->m_loginResult.strResultText, "操作失败");
  EXPECT_EQ(d->m_loginResult.profile.cSex, 'N');
  struct Timeout {
    const char* name;
    uint32_t value;
    uint32_t expected;
  };
  const Timeout kTimeouts[] = {
      {"directory protocol", d->m_svrConfig.dwHeronProtocolTimeout, 8000},
      {"game protocol", d->m_svrConfig.dwGameProtocolTimeout, 8000},
      {"sit-down", d->m_svrConfig.dwSitDownTimeout, 30000},
      {"leave room", d->m_svrConfig.dwLeaveRoomTimeout, 3000},
      {"SDK login", d->m_svrConfig.dwSdkLoginTimeout, 60000},
      {"enter room", d->m_svrConfig.dwEnterRoomTimeout, 15000},
  };
  for (const auto& t : kTimeouts) EXPECT_EQ(t.value, t.expected) << t.name;
  EXPECT_EQ(d->m_svrConfig.dwHeronTimeout, 6000u);
  EXPECT_EQ(d->m_svrConfig.wReportPort, 443);
  EXPECT_NE(d->m_svrConfig.strReportUploadUrl.find("/lookout/cgi-bin/LookoutEye/LookoutEye_TransFile"),
            std::string::npos);
  EXPECT_NE(d->m_userInfo.strPingoFeedbackUrl.find(":8081/ugc/upload.cgi"), std::string::npos);
  EXPECT_STREQ(d->m_svrConfig.pingoHeronDomain.port, "443");
  EXPECT_EQ(d->m_svrConfig.pingoHeronDomain.level, -1);
  EXPECT_EQ(d->m_dataReport.dwReportInterval, 30000u);
  EXPECT_EQ(d->m_batchSns.nModulus, 100);
  EXPECT_EQ(d->m_dwConfigUpdateInterval, 1800000u);
  EXPECT_EQ(d->m_strLogExportKey, "plumtreeorchard");
  ASSERT_NE(d->m_pRecvBuffer, nullptr);
  // The log configuration with its defaults, and it is the one the logger reads.
  EXPECT_EQ(d->m_pLogConfig->m_nCacheCapacity, 10240);
  EXPECT_EQ(d->m_pLogConfig->m_nFlushInterval, 10000);
  EXPECT_EQ(d->m_pLogConfig->m_nOutOfDate, 7);
  EXPECT_EQ(d->m_pLogConfig->GetLevelName(), "debug");
  EXPECT_EQ(d->m_pLogConfig->GetStrategyLevelName(), "max");
  EXPECT_EQ(d->m_pLogConfig->m_upStrategy.uMaxFileSize, 1024000u);
  EXPECT_EQ(NOVA::CurrentLogConfig(), d->m_pLogConfig);
}

// Every web address a fresh store holds is https, with its service's path (the feedback
// service on its own port); the login and profile hosts are bare scheme and host.
TEST(NovaDataMgr, EveryDefaultWebAddressIsHttps) {
  CNovaDataMgr::DestroyInstance();
  const CNovaDataMgr* d = CNovaDataMgr::GetInstance();
  const NOVA::UserInfo& u = d->m_userInfo;
  const NOVA::SvrConfigInfo& c = d->m_svrConfig;
  const struct {
    const char* name;
    const std::string& url;
    const char* ending;  // what follows the host
  } kAddresses[] = {
      {"Pingo service", u.strPingoServiceUrl, "/pingo/service"},
      {"NT service", u.strNtServiceUrl, "/nt/service"},
      {"Pingo login", u.strPingoLoginUrl, "/login"},
      {"NT login", u.strNtLoginUrl, "/login"},
      {"Pingo purchase", u.strPingoPurchaseUrl, "/pingo/purchase"},
      {"NT purchase", u.strNtPurchaseUrl, "/nt/purchase"},
      {"Pingo feedback", u.strPingoFeedbackUrl, ":8081/ugc/upload.cgi"},
      {"NT feedback", u.strNtFeedbackUrl, ":8081/ugc/upload.cgi"},
      {"Pingo login host", u.strPingoLoginHost, ""},
      {"NT login host", u.strNtLoginHost, ""},
      {"Pingo profile host", u.strPingoProfileHost, ""},
      {"NT profile host", u.strNtProfileHost, ""},
      {"report upload", c.strReportUploadUrl, "/lookout/cgi-bin/LookoutEye/LookoutEye_TransFile"},
      {"NT first registration", c.strNtFirstRegUrl, "/profile/ntget_first_reg"},
      {"Pingo first registration", c.strPingoFirstRegUrl, "/profile/pingoget_first_reg"},
  };
  const std::string kScheme = "https://";
  for (const auto& a : kAddresses) {
    SCOPED_TRACE(a.name + (": " + a.url));
    const std::string ending = a.ending;
    EXPECT_EQ(a.url.substr(0, kScheme.size()), kScheme);
    ASSERT_GT(a.url.size(), kScheme.size() + ending.size());
    EXPECT_EQ(a.url.substr(a.url.size() - ending.size()), ending);
    const std::string host = a.url.substr(kScheme.size(), a.url.size() - kScheme.size() - ending.size());
    EXPECT_EQ(host.find_first_of("/ "), std::string::npos) << "host " << host;
  }
}

TEST(NovaDataMgr, ResetsRestoreTheMarkedFields) {
  CNovaDataMgr* d = CNovaDataMgr::GetInstance();
  d->m_userInfo.wGameId = 7;
  d->m_userInfo.dwSceneId = 12;
  d->m_userInfo.nRoomId = 3;
  d->m_userInfo.nTableId = 9;
  d->m_userInfo.nLoginStage = 3;
  d->m_userInfo.strChannelId = "55";
  d->m_userInfo.nNetworkType = 1;
  d->m_loginResult.dwUin = 12345;
  d->m_loginResult.nDialogId = 4;
  d->m_loginResult.profile.strNickName = "nick";
  d->m_svrConfig.dwHeronTimeout = 1;
  d->m_svrConfig.nGameSvrCount = 9;
  d->m_svrConfig.dwSitDownTimeout = 1;
  d->m_svrConfig.strReportUploadUrl = "changed";
  d->m_userInfo.Reset();
  d->m_loginResult.Reset();
  d->m_svrConfig.Reset();
  EXPECT_EQ(d->m_userInfo.dwSceneId, 0u);
  EXPECT_EQ(d->m_userInfo.nRoomId, -1);
  EXPECT_EQ(d->m_userInfo.nTableId, -1);
  EXPECT_EQ(d->m_userInfo.nLoginStage, 1);
  EXPECT_EQ(d->m_userInfo.strChannelId, "0");
  // Unmarked fields keep their values.
  EXPECT_EQ(d->m_userInfo.wGameId, 7);
  EXPECT_EQ(d->m_userInfo.nNetworkType, 1);
  EXPECT_EQ(d->m_loginResult.dwUin, 0u);
  EXPECT_EQ(d->m_loginResult.nDialogId, -1);
  EXPECT_EQ(d->m_loginResult.profile.strNickName, "");
  EXPECT_EQ(d->m_svrConfig.dwHeronTimeout, 6000u);
  EXPECT_EQ(d->m_svrConfig.nGameSvrCount, 0);
  EXPECT_EQ(d->m_svrConfig.dwSitDownTimeout, 1u);
  EXPECT_EQ(d->m_svrConfig.strReportUploadUrl, "changed");
}

TEST(NovaDataMgr, NextUseAfterDeletionBuildsAFreshStore) {
  CNovaDataMgr* d = CNovaDataMgr::GetInstance();
  d->m_userInfo.bZeroConfig = 0;
  d->m_pLogConfig->m_nOutOfDate = 2;
  CNovaDataMgr::DestroyInstance();
  EXPECT_EQ(CNovaDataMgr::PeekInstance(), nullptr);
  d = CNovaDataMgr::GetInstance();
  EXPECT_EQ(d->m_userInfo.bZeroConfig, 1);
  EXPECT_EQ(d->m_pLogConfig->m_nOutOfDate, 7);
  EXPECT_EQ(NOVA::CurrentLogConfig()->m_nOutOfDate, 7);
}

NOVAPARA::NOVATLV MakeTlv(uint16_t type, const char* text) {
  NOVAPARA::NOVATLV t;
  t.setValue(type, text, static_cast<uint16_t>(std::strlen(text)));
  return t;
}

TEST(EnterRoomData, SetAndAppendStayWithinThirtyTwoSlots) {
  struct Case {
    int count;
    int room;
    int roomAfter;
    int copied;  // slots written into the destination from slot 3
  };
  const Case kCases[] = {
      {5, 29, 8, 8},     // the count plus 3 (the three beyond the count are empty)
      {29, 29, 29, 29},  // a full message
      {40, 40, 35, 29},  // more than 32 sources: 32 kept, never past the destination
      {0, 29, 3, 3},
  };
  for (const auto& c : kCases) {
    std::vector<NOVAPARA::NOVATLV> source;
    for (int i = 0; i < c.count; ++i) source.push_back(MakeTlv(static_cast<uint16_t>(i + 1), "data"));
    NOVA::CEnterRoomData room;
    room.SetTLVs(c.count, source.empty() ? nullptr : source.data());
    EXPECT_EQ(room.nTLVCount, std::min(c.count, 32));
    NOVAPARA::NOVATLV dest[32];
    for (int i = 0; i < 3; ++i) dest[i] = MakeTlv(100, "head");
    int r = c.room;
    room.AppendTLVs(r, dest, 32);
    EXPECT_EQ(r, c.roomAfter) << c.count;
    EXPECT_EQ(dest[0].type(), 100);
    for (int i = 0; i < c.copied && i < c.count; ++i) {
      EXPECT_EQ(dest[3 + i].type(), i + 1);
      ASSERT_EQ(dest[3 + i].length(), 4);
      EXPECT_EQ(std::memcmp(dest[3 + i].value(), "data", 4), 0);
    }
  }
}

TEST(EnterRoomData, ResetAndNullSource) {
  NOVA::CEnterRoomData room;
  const NOVAPARA::NOVATLV one[1] = {MakeTlv(7, "x")};
  room.SetTLVs(1, one);
  room.bLocked = 1;
  room.LockedSvrId = 4;
  room.Reset();
  EXPECT_EQ(room.nTLVCount, 0);
  EXPECT_EQ(room.bLocked, 0);
  EXPECT_EQ(room.LockedSvrId, 0);
  EXPECT_EQ(room.tlvs[0].type(), 0);
  EXPECT_EQ(room.tlvs[0].value(), nullptr);
  room.SetTLVs(1, one);
  room.SetTLVs(3, nullptr);
  EXPECT_EQ(room.nTLVCount, 0);
}

TEST(StuffHashData, FirstEntryOfANameStays) {
  NOVA::CStuffHashData hashes;
  NOVA::StuffHash a;
  a.wStuffId = 1;
  NOVA::StuffHash b;
  b.wStuffId = 2;
  hashes.AddStuffHash("NOVAConfig.xml", a);
  hashes.AddStuffHash("NOVAConfig.xml", b);
  EXPECT_EQ(hashes.Hashes().at("NOVAConfig.xml").wStuffId, 1);
}

}  // namespace
