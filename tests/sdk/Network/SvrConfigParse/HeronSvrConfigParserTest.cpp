// Directory-server list: section order, children in any order, clamping, families,
// diagnostics, HTTPS switch, batch report values, fall-back files, network keys and the address
// pick.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/ApnAdapter.h"
#include "platform/ProgramDir.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/FreshSdk.h"
#include "sdk/Network/Socket/IPChoiceMgr.h"
#include "sdk/Network/Socket/LMApnManager.h"
#include "sdk/Network/SvrConfigParse/HeronSvrConfigParser.h"
#include "sdk/Network/SvrConfigParse/ServerListFixtures.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using NOVA::CHeronSvrConfigParser;
using NOVA::CNovaDataMgr;
using sdktest::HeronListTest;

// Stands in for the platform's network adapter with a fixed type and carrier, so that a test can
// put the parser on a chosen network through LMApnManager. It drops the observer, so no change is
// ever announced; a test changes the network by installing a new manager.
class MobileApn : public NOVA::IApnAdapter {
public:
  MobileApn(int type, int carrier) : m_type(type), m_carrier(carrier) {}
  void SetObserver(NOVA::IApnAdapterObserver*) override {}
  int GetApnType() override { return m_type; }
  int GetCarrier() override { return m_carrier; }
  bool StartReachabilityCheck(const std::string&) override { return true; }
  void OnNetworkTypeChanged() override {}
  std::string GetSSID() override { return "ap"; }
  std::string GetBSSID() override { return "id"; }
  bool IsNetworkAvailable() override { return true; }

private:
  int m_type, m_carrier;
};

// Many values lie outside their range on purpose, so that the stored number shows whether it was
// clamped, cut to 16 bits or ignored. The attribute is spelled isDomian in the files the parser
// reads and has to stay so. The text starts right after the opening parenthesis because an XML
// declaration must be the very first thing in a document.
const char kSample[] = R"(<?xml version="1.0"?>
<RKY>
  <Heron timeout="500" retrytimes="0">
    <HeronURL ip="dir.example" port="8443"/>
    <SvrGroup svrtype="1">
      <SvrInfo ip="10.0.0.1" port="8000"/>
      <SvrInfo ip="10.0.0.2" port="8001" isDomian="true"/>
      <SvrInfo ip="10.0.0.3" port="8002" isDomian="TRUE"/>
    </SvrGroup>
  </Heron>
  <PinGoConfig>
    <LoginSvrInfo host="http://login"/><SvrInfo host="http://svc"/>
    <BuySvrInfo host="http://buy"/><QuilLonSvrInfo host="http://fb"/>
  </PinGoConfig>
  <HeronSvrConfig><Hello interval="70000" timeout="5000"/><Protocol timeout="9000"/></HeronSvrConfig>
  <GameSvrConfig>
    <ZPXInfo host="gw.example" port="8443"/><Timeout time="7000"/><Hello send="3000"/>
    <Protocol timeout="6000"/><SitTimeOut time="20000"/><LeaveRoomTimeOut time="2000"/>
    <SeatKeep time="45000"/><NOVALoginTimeOut time="65536"/><EnterRoomTimeOut time="12000"/>
  </GameSvrConfig>
  <LookoutEyeSvr><SvrInfo host="rep.example" port="9000" timeout="4000" retrytimes="2"/>
    <UploadSvr host="http://up"/></LookoutEyeSvr>
  <HttpsConfig>
    <android><HttpsOpen value="true"/></android>
    <windows><HttpsOpen value="true"/><PingoLogin host="https://login"/><NTSvr host="https://ntsvc"/>
      <LookoutEyeUpload host="https://up"/></windows>
  </HttpsConfig>
  <BatchReportSns mold="-3" remainder="7" maxCatch="250" bReportWhileInterrupt="5"/>
  <HttpDNS enable="2"/>
  <LanyardSvr><PingoSvr svr="http://reg" enable="65537"/><NTSvr enable="2"/>
    <TimeConfig connect="20" rw="40"/></LanyardSvr>
</RKY>
)";

TEST_F(HeronListTest, SampleFileFillsTheStoreWithClampedValues) {
  std::string path = dir.write("1001.xml", kSample);
  parser().ParsePrivateConfig();
  // The single group has svrtype 1 and three entries, which gives T=1 and N=3.
  EXPECT_EQ(parser().GetDiagnosticString(), "&File=" + path + "&nPingo=1&T=1&N=3");
  const NOVA::SvrConfigInfo& c = CNovaDataMgr::GetInstance()->m_svrConfig;
  const NOVA::UserInfo& u = CNovaDataMgr::GetInstance()->m_userInfo;
  // The file says 500, which is raised to 1000; its retry count of 0 is not taken over either and
  // comes out as 4.
  EXPECT_EQ(c.dwHeronTimeout, 1000u);
  EXPECT_EQ(c.dwHeronRetryCount, 4u);
  EXPECT_STREQ(c.pingoHeronDomain.ip, "dir.example");
  // The HeronURL element carries no isDomian attribute; its address is marked as a domain all the
  // same.
  EXPECT_EQ(c.pingoHeronDomain.m_bUsedDomain, 1);
  ASSERT_EQ(c.pingoHeronAddrs.at(1).size(), 3u);
  std::string marks;
  for (const auto& a : c.pingoHeronAddrs.at(1)) marks += std::to_string(a.m_bUsedDomain);
  EXPECT_EQ(marks, "010") << "only exactly \"true\" marks a domain";
  EXPECT_EQ(u.strPingoServiceUrl, "http://svc");
  EXPECT_EQ(u.strPingoPurchaseUrl, "http://buy");
  EXPECT_EQ(u.strPingoFeedbackUrl, "http://fb");
  // The value is cut to 16 bits: 70000 - 65536 = 4464.
  EXPECT_EQ(c.dwHeronHelloInterval, 4464u) << "low 16 bits of 70000";
  EXPECT_EQ(c.dwHeronProtocolTimeout, 9000u);
  EXPECT_EQ(c.strGameGatewayHost, "gw.example");
  EXPECT_EQ(c.wGameGatewayPort, 8443);
  EXPECT_EQ(c.dwSitDownTimeout, 20000u);
  EXPECT_EQ(c.dwSeatKeepSpan, 45000u);
  EXPECT_EQ(c.dwSdkLoginTimeout, 60000u) << "65536 has low bits 0: ignored";
  EXPECT_EQ(c.dwEnterRoomTimeout, 12000u);
  EXPECT_EQ(c.strReportHost, "rep.example");
  EXPECT_EQ(c.nReportRetryCount, 2);
  // HTTPS: the Windows element (any letter case) is read, its URLs applied.
  EXPECT_EQ(u.bHttps, 1);
  EXPECT_EQ(u.strPingoLoginUrl, "https://login");
  EXPECT_EQ(u.strNtServiceUrl, "https://ntsvc");
  EXPECT_EQ(c.strReportUploadUrl, "https://up");
  const NOVA::BatchSnsReportConfig& b = CNovaDataMgr::GetInstance()->m_batchSns;
  // A modulus of -3 becomes 100 and a batch of 250 is cut to 100, while the remainder 7 is stored
  // as it stands. The flag 5 is reduced to 1, and the absent flush interval is stored as 0.
  EXPECT_EQ(b.nModulus, 100);
  EXPECT_EQ(b.nRemainder, 7);
  EXPECT_EQ(b.nMaxBatch, 100);
  EXPECT_EQ(b.bReportWhileInterrupted, 1);
  EXPECT_EQ(b.dwFlushInterval, 0u);
  // The file says 2, so here a value other than 1 also switches the feature on.
  EXPECT_EQ(CNovaDataMgr::GetInstance()->m_bHttpDns, 1);
  EXPECT_EQ(c.strPingoFirstRegUrl, "http://reg");
  EXPECT_EQ(c.bPingoFirstReg, 1) << "65537 is 1 on the low 16 bits";
  // The file says 2 here as well, but this switch is on only when the low 16 bits are exactly 1.
  EXPECT_EQ(c.bNtFirstReg, 0);
  EXPECT_EQ(c.dwWebConnectTimeoutSec, 20u);
  EXPECT_EQ(c.dwWebRwTimeoutSec, 40u);
}

// The safe-login and profile services of either family may come from the list, but only at an
// https address.
TEST_F(HeronListTest, SafeLoginAndProfileHostsAreTakenOnlyAsHttpsAddresses) {
  struct Case {
    const char* host;
    bool taken;
  };
  // A port may follow the host, but a trailing slash, an empty host or any other scheme is
  // refused.
  const Case kCases[] = {
      {"https://127.0.0.1:4443", true},
      {"https://login.example", true},
      {"http://127.0.0.1:80", false},
      {"https://login.example/", false},
      {"https://", false},
      {"ftp://x", false},
  };
  NOVA::UserInfo& u = CNovaDataMgr::GetInstance()->m_userInfo;
  // The pointers lead straight into the live store, so one loop can reset and check both services
  // in both families.
  const struct {
    const char* element;
    std::string* pingo;
    std::string* nt;
  } kServices[] = {
      {"SafeLoginSvrInfo", &u.strPingoLoginHost, &u.strNtLoginHost},
      {"ProfileSvrInfo", &u.strPingoProfileHost, &u.strNtProfileHost},
  };
  for (const auto& service : kServices) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::string(service.element) + " " + c.host);
      // The store outlives each parse and a refused address leaves the old value, so every case
      // has to start from known values; otherwise a host accepted in one case would still be there
      // in the next.
      for (const auto& other : kServices) *other.pingo = "https://builtin.pingo", *other.nt = "https://builtin.nt";
      const std::string element = std::string("<") + service.element + " host=\"" + c.host + "\"/>";
      // The same element stands in both family sections, so one refused host is logged twice in a
      // single parse.
      dir.write("1001.xml",
                "<RKY><PinGoConfig>" + element + "</PinGoConfig><NatterConfig>" + element + "</NatterConfig></RKY>");
      // The capture has to exist before the parse, as it counts the lines logged by it.
      lmtest::LogCapture capture;
      parser().ParsePrivateConfig();
      EXPECT_EQ(*service.pingo, c.taken ? c.host : "https://builtin.pingo");
      EXPECT_EQ(*service.nt, c.taken ? c.host : "https://builtin.nt");
      EXPECT_EQ(capture.count(std::string(service.element) + " host refused"), c.taken ? 0u : 2u);
      for (const auto& other : kServices) {
        if (&other == &service) continue;
        EXPECT_EQ(*other.pingo, "https://builtin.pingo") << "one service's element sets no other";
        EXPECT_EQ(*other.nt, "https://builtin.nt");
      }
    }
  }
}

// A section's children are each found wherever they stand; a child the section lacks leaves
// its value as it was. The sections themselves keep their order.
TEST_F(HeronListTest, ASectionsChildrenAreReadInAnyOrder) {
  const char kLogin[] = "<LoginSvrInfo host=\"http://login\"/>";
  const char kService[] = "<SvrInfo host=\"http://svc\"/>";
  const char kBuy[] = "<BuySvrInfo host=\"http://buy\"/>";
  const char kFeedback[] = "<QuilLonSvrInfo host=\"http://fb\"/>";
  const char kSafe[] = "<SafeLoginSvrInfo host=\"https://safe\"/>";
  const char kProfile[] = "<ProfileSvrInfo host=\"https://profile\"/>";
  const char kUrl[] = "<HeronURL ip=\"dir.example\" port=\"8443\"/>";
  // The two groups travel as one string and keep their order; only their place relative to
  // HeronURL changes between the cases.
  const char kGroups[] =
      "<SvrGroup svrtype=\"1\"><SvrInfo ip=\"a\" port=\"1\"/><SvrInfo ip=\"b\" port=\"2\"/></SvrGroup>"
      "<SvrGroup svrtype=\"2\"><SvrInfo ip=\"c\" port=\"3\"/></SvrGroup>";
  const char kZpx[] = "<ZPXInfo host=\"gw.example\" port=\"8443\"/>";
  const char kTimeout[] = "<Timeout time=\"7000\"/>";
  // The url children are used for both PinGoConfig and NatterConfig, so each case checks the two
  // families with the same values.
  struct Case {
    const char* name;
    std::vector<std::string> urls;  // the children of both URL sections, in file order
    std::vector<std::string> heron;
    std::vector<std::string> game;
    bool profile;  // the profile service is among them
  };
  const Case kCases[] = {
      {"the reader's order",
       {kLogin, kService, kBuy, kFeedback, kSafe, kProfile},
       {kUrl, kGroups},
       {kZpx, kTimeout},
       true},
      {"reversed", {kProfile, kSafe, kFeedback, kBuy, kService, kLogin}, {kGroups, kUrl}, {kTimeout, kZpx}, true},
      {"the login services first, the profile missing",
       {kSafe, kLogin, kService, kBuy, kFeedback},
       {kGroups, kUrl},
       {kTimeout, kZpx},
       false},
  };
  auto join = [](const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& part : parts) out += part;
    return out;
  };
  NOVA::UserInfo& u = CNovaDataMgr::GetInstance()->m_userInfo;
  NOVA::SvrConfigInfo& c = CNovaDataMgr::GetInstance()->m_svrConfig;
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.name);
    // Cleared before each case, so that a value left by the case before can't pass for one read
    // now. The fields in this list are set by every case.
    for (std::string* field :
         {&u.strPingoLoginUrl, &u.strNtLoginUrl, &u.strPingoServiceUrl, &u.strNtServiceUrl, &u.strPingoPurchaseUrl,
          &u.strNtPurchaseUrl, &u.strPingoFeedbackUrl, &u.strNtFeedbackUrl, &u.strPingoLoginHost, &u.strNtLoginHost})
      field->clear();
    // The profile host gets a recognisable value instead of an empty one, because the last case
    // leaves its element out and must find this value untouched.
    u.strPingoProfileHost = u.strNtProfileHost = "https://builtin";
    // c refers to the stored object, so this assignment resets the store itself, including the
    // address lists and the game settings.
    c = NOVA::SvrConfigInfo();
    const std::string path =
        dir.write("1001.xml", "<RKY><Heron>" + join(k.heron) + "</Heron><PinGoConfig>" + join(k.urls) +
                                  "</PinGoConfig><NatterConfig>" + join(k.urls) + "</NatterConfig><GameSvrConfig>" +
                                  join(k.game) + "</GameSvrConfig></RKY>");
    parser().ParsePrivateConfig();
    // The text is the same for all cases: HeronURL leaves no trace in it, and the groups are
    // reported in file order, two entries for key 1 and one for key 2.
    EXPECT_EQ(parser().GetDiagnosticString(), "&File=" + path + "&nPingo=1&T=1&N=2&T=2&N=1");
    for (const std::string* field : {&u.strPingoLoginUrl, &u.strNtLoginUrl}) EXPECT_EQ(*field, "http://login");
    for (const std::string* field : {&u.strPingoServiceUrl, &u.strNtServiceUrl}) EXPECT_EQ(*field, "http://svc");
    for (const std::string* field : {&u.strPingoPurchaseUrl, &u.strNtPurchaseUrl}) EXPECT_EQ(*field, "http://buy");
    for (const std::string* field : {&u.strPingoFeedbackUrl, &u.strNtFeedbackUrl}) EXPECT_EQ(*field, "http://fb");
    for (const std::string* field : {&u.strPingoLoginHost, &u.strNtLoginHost}) EXPECT_EQ(*field, "https://safe");
    for (const std::string* field : {&u.strPingoProfileHost, &u.strNtProfileHost})
      EXPECT_EQ(*field, k.profile ? "https://profile" : "https://builtin");
    EXPECT_STREQ(c.pingoHeronDomain.ip, "dir.example");
    std::string ips;
    // Indexing creates an empty list when the key is missing, so a lost group fails the comparison
    // below instead of throwing.
    for (const auto& a : c.pingoHeronAddrs[1]) ips += a.ip;
    EXPECT_EQ(ips, "ab") << "a group's entries in file order";
    EXPECT_EQ(c.pingoHeronAddrs[2].size(), 1u);
    EXPECT_EQ(c.strGameGatewayHost, "gw.example");
    EXPECT_EQ(c.wGameGatewayPort, 8443);
    EXPECT_EQ(c.dwGameTimeout, 7000u);
  }
}

// The first Heron element is the Pingo family and each later one the NT family, with the tag
// matched in any letter case and the unrelated element between them passed over. Every NT element
// is reported, but each replaces the groups of the one before.
TEST_F(HeronListTest, LaterHeronElementsAreTheNtFamilyAndEmptyGroupsAreReported) {
  std::string path = dir.write(
      "1001.xml",
      "<RKY><Heron timeout=\"3000\"><SvrGroup svrtype=\"1\"><SvrInfo ip=\"p\" port=\"1\"/></SvrGroup></Heron>"
      "<Other/><heron retrytimes=\"6\"><SvrGroup svrtype=\"2\"><SvrInfo ip=\"x\" port=\"1\"/></SvrGroup></heron>"
      "<Heron><SvrGroup svrtype=\"3\"/><SvrGroup svrtype=\"0\"><SvrInfo ip=\"y\" port=\"1\"/></SvrGroup></Heron>"
      "<HttpsConfig><Windows><HttpsOpen value=\"True\"/><PingoLogin host=\"https://no\"/></Windows></HttpsConfig>"
      "</RKY>");
  // The switch starts on, so that the file clearing it can be told from the file not touching it.
  CNovaDataMgr::GetInstance()->m_userInfo.bHttps = 1;
  parser().ParsePrivateConfig();
  EXPECT_EQ(parser().GetDiagnosticString(), "&File=" + path + "&nPingo=1&T=1&N=1&nNT=1&T=2&N=1&nNT=1&T=3&N=0&T=0&N=1");
  const NOVA::SvrConfigInfo& c = CNovaDataMgr::GetInstance()->m_svrConfig;
  EXPECT_EQ(c.ntHeronAddrs.count(2), 0u) << "the last NT element's groups remain";
  EXPECT_EQ(c.ntHeronAddrs.count(3), 0u) << "an empty group leaves no list";
  // Key 0 is a real key here: the group with svrtype 0 is stored under it like any other.
  EXPECT_EQ(c.ntHeronAddrs.at(0).size(), 1u);
  EXPECT_EQ(c.dwHeronTimeout, 3000u);
  // The 6 comes from the second element. The third has no such attribute and leaves it alone, just
  // as the first element's timeout of 3000 outlives both later ones.
  EXPECT_EQ(c.dwHeronRetryCount, 6u);
  EXPECT_EQ(CNovaDataMgr::GetInstance()->m_userInfo.bHttps, 0) << "\"True\" clears the switch";
  // The HTTPS addresses are applied only when the switch reads exactly "true", so this one is
  // passed over.
  EXPECT_NE(CNovaDataMgr::GetInstance()->m_userInfo.strPingoLoginUrl, "https://no");
}

TEST_F(HeronListTest, MissingFilesAndTheFallBackList) {
  parser().ParsePrivateConfig();
  // Neither list exists yet. The path reported is that of the default list, the last one tried.
  EXPECT_EQ(parser().GetDiagnosticString(), "File=" + dir.path() + "/NOVAConfig/rookery.xml&bGetPath=0");
  std::string fallback = dir.write("NOVAConfig/rookery.xml", "<RKY><Heron><SvrGroup svrtype=\"1\"/></Heron></RKY>");
  parser().ParsePrivateConfig();
  EXPECT_EQ(parser().GetDiagnosticString(), "&File=" + fallback + "&nPingo=1&T=1&N=0");
  // A broken list file falls back to the default list.
  std::string broken = dir.write("1001.xml", "<RKY><Heron>");
  parser().ParsePrivateConfig();
  EXPECT_EQ(parser().GetDiagnosticString(), "&File=" + broken + "&bLoad=0&File=" + fallback + "&nPingo=1&T=1&N=0");
  // This file is well formed but has the wrong root element, which leads to the default list just
  // as a broken file does.
  dir.write("1001.xml", "<NotRKY/>");
  parser().ParsePrivateConfig();
  EXPECT_NE(parser().GetDiagnosticString().find("&bFindRkyElem=0&File="), std::string::npos);
  // Without a list of the game id the fall-back list is the file named; when it is broken
  // it is not read a second time.
  std::remove(broken.c_str());
  dir.write("NOVAConfig/rookery.xml", "<RKY><Heron>");
  parser().ParsePrivateConfig();
  EXPECT_EQ(parser().GetDiagnosticString(), "&File=" + fallback + "&bLoad=0");
}

TEST_F(HeronListTest, NetworkKeys) {
  struct Case {
    int type, carrier, provider, key;
  };
  // Type 1 gives key 1 whatever the carrier. For types 2 to 4 the carrier decides: 1 gives 3, 2
  // gives 2 and 3 gives 4. The provider hint counts only when the carrier is not one of these:
  // carrier 4 with hint 2 gives 5, without a hint 0, while carrier 3 with hint 1 stays at 4.
  const Case kCases[] = {{1, 3, 0, 1}, {2, 1, 0, 3}, {3, 2, 2, 2}, {4, 3, 0, 4},
                         {4, 4, 0, 0}, {4, 3, 1, 4}, {4, 4, 2, 5}, {0, 0, 0, 0}};
  for (const auto& c : kCases) {
    NOVA::LMApnManager::ReplaceInstance(new NOVA::LMApnManager(std::make_unique<MobileApn>(c.type, c.carrier)));
    CNovaDataMgr::GetInstance()->m_svrConfig.wCarrierHint = static_cast<uint16_t>(c.provider);
    EXPECT_EQ(parser().GetNetworkKey(), c.key) << c.type << "/" << c.carrier << "/" << c.provider;
  }
  // A manager without an adapter has no network to report, so the key is 0.
  NOVA::LMApnManager::ReplaceInstance(new NOVA::LMApnManager(nullptr));
  EXPECT_EQ(parser().GetNetworkKey(), 0);
}

TEST_F(HeronListTest, AddressPickFallsBackToKeyZeroThenToTheDomain) {
  // Type 2 with carrier 1 makes the network key 3, for which neither file in this test has a
  // group.
  NOVA::LMApnManager::ReplaceInstance(new NOVA::LMApnManager(std::make_unique<MobileApn>(2, 1)));
  dir.write("1001.xml",
            "<RKY><Heron><SvrGroup svrtype=\"0\"><SvrInfo ip=\"zero\" port=\"81\" isDomian=\"true\"/>"
            "</SvrGroup><SvrGroup svrtype=\"1\"><SvrInfo ip=\"one\" port=\"82\"/></SvrGroup></Heron></RKY>");
  parser().ParsePrivateConfig();
  std::string host;
  uint16_t port = 0;
  // Starts at 9 so that the 0 expected below must have been written by the call.
  uint8_t vireo = 9;
  ASSERT_TRUE(parser().GetHeronSvrAddress(host, port, vireo));  // key 3: no list, key 0 used
  EXPECT_EQ(host, "zero");
  EXPECT_EQ(port, 81);
  EXPECT_EQ(vireo, 0);
  // The answer follows the entry just picked, which has the domain mark in the file.
  EXPECT_TRUE(parser().ShouldUseHeronDomain());
  dir.write("1001.xml",
            "<RKY><Heron><SvrGroup svrtype=\"1\"><SvrInfo ip=\"one\" port=\"82\"/></SvrGroup></Heron></RKY>");
  parser().ParsePrivateConfig();
  // The new file has a list for key 1 only. That key is never tried, so the pick fails, the port
  // is set to 443 and the domain is to be used.
  EXPECT_FALSE(parser().GetHeronSvrAddress(host, port, vireo));
  EXPECT_EQ(port, 443);
  EXPECT_TRUE(parser().ShouldUseHeronDomain());
  // The NT family (account type 1) has no lists at all.
  CNovaDataMgr::GetInstance()->m_loginResult.nAccountType = 1;
  EXPECT_FALSE(parser().GetHeronSvrAddress(host, port, vireo));
}

TEST_F(HeronListTest, TheNetworkListWinsOverKeyZeroAndGroupsOfOneKeyJoin) {
  NOVA::LMApnManager::ReplaceInstance(new NOVA::LMApnManager(std::make_unique<MobileApn>(2, 1)));
  // The two groups for key 3 are split by one for key 1, and the key 0 group stands first, so
  // neither position nor nearness can decide what is picked.
  dir.write("1001.xml",
            "<RKY><Heron>"
            "<SvrGroup svrtype=\"0\"><SvrInfo ip=\"zero\" port=\"81\" isDomian=\"true\"/></SvrGroup>"
            "<SvrGroup svrtype=\"3\"><SvrInfo ip=\"mobile\" port=\"83\"/></SvrGroup>"
            "<SvrGroup svrtype=\"1\"><SvrInfo ip=\"wifi\" port=\"82\"/></SvrGroup>"
            "<SvrGroup svrtype=\"3\"><SvrInfo ip=\"mobile\" port=\"84\"/></SvrGroup>"
            "</Heron></RKY>");
  parser().ParsePrivateConfig();
  // This reference stays on the live store, so the checks near the end of the test see what the
  // later parses wrote.
  const NOVA::SvrConfigInfo& c = CNovaDataMgr::GetInstance()->m_svrConfig;
  std::string ports;
  for (const auto& a : c.pingoHeronAddrs.at(3)) ports += std::string(a.port) + ",";
  EXPECT_EQ(ports, "83,84,") << "two groups of one key fill one list in file order";
  std::string host;
  uint16_t port = 0;
  uint8_t vireo = 9;
  ASSERT_TRUE(parser().GetHeronSvrAddress(host, port, vireo));  // key 3 has its own list
  EXPECT_EQ(host, "mobile");
  // One of the list's entries is drawn at random, so either port is right; both entries share the
  // ip, which can therefore be checked exactly.
  EXPECT_TRUE(port == 83 || port == 84) << port;
  EXPECT_FALSE(parser().ShouldUseHeronDomain()) << "the drawn entry has no domain mark";
  // The NT family reads the second element's groups only.
  dir.write("1001.xml",
            "<RKY><Heron><SvrGroup svrtype=\"3\"><SvrInfo ip=\"pingo\" port=\"1\"/></SvrGroup></Heron>"
            "<Heron><HeronURL ip=\"nt.example\" port=\"9443\"/>"
            "<SvrGroup svrtype=\"3\"><SvrInfo ip=\"nt\" port=\"2\" isDomian=\"true\"/></SvrGroup></Heron></RKY>");
  parser().ParsePrivateConfig();
  // Account type 3 reads the NT lists. The Pingo element has a group under the same key, so the
  // host tells which family was used.
  CNovaDataMgr::GetInstance()->m_loginResult.nAccountType = 3;
  ASSERT_TRUE(parser().GetHeronSvrAddress(host, port, vireo));
  EXPECT_EQ(host, "nt");
  EXPECT_EQ(port, 2);
  EXPECT_TRUE(parser().ShouldUseHeronDomain());
  EXPECT_STREQ(c.ntHeronDomain.ip, "nt.example");
  EXPECT_STREQ(c.ntHeronDomain.port, "9443");
  EXPECT_EQ(c.ntHeronDomain.m_bUsedDomain, 1);
  // A file that describes the Pingo family only leaves the NT lists as they were.
  dir.write("1001.xml", "<RKY><Heron><SvrGroup svrtype=\"3\"><SvrInfo ip=\"p2\" port=\"1\"/></SvrGroup></Heron></RKY>");
  parser().ParsePrivateConfig();
  // The NT list still comes from the file before, while the Pingo list was replaced: a parse
  // replaces just the families that its file describes.
  ASSERT_EQ(c.ntHeronAddrs.at(3).size(), 1u);
  EXPECT_STREQ(c.ntHeronAddrs.at(3).front().ip, "nt");
  EXPECT_STREQ(c.pingoHeronAddrs.at(3).front().ip, "p2");
}

TEST_F(HeronListTest, ListNamesFollowTheIdentityOfAMobileNetwork) {
  struct Case {
    int carrier;  // -1: no platform adapter
    const char* ident;
    const char* name;
  };
  // The section names are the identity strings expected for each network. Zeros written in the
  // file are real values and give Isp0_ZoneID0; only a missing key leads to the generic name.
  dir.write("HallHeronNetIdent.ini",
            "[China Mobile]\nISP=1\nZoneID=4\n[China Unicom]\nISP=2\n[Unknown]\nISP=0\nZoneID=0\n");
  const Case kCases[] = {
      {1, "China Mobile", "HallHeronList1001/Isp1_ZoneID4.xml"},
      {2, "China Unicom", "1001.xml"},  // no zone on record: the generic name, unchecked
      {-1, "Unknown", "HallHeronList1001/Isp0_ZoneID0.xml"},
  };
  for (const auto& c : kCases) {
    // The manager is replaced before the identity is asked for, because on a mobile network the
    // name comes from the carrier and not from the adapter's SSID "ap".
    NOVA::LMApnManager::ReplaceInstance(
        new NOVA::LMApnManager(c.carrier < 0 ? nullptr : std::make_unique<MobileApn>(3, c.carrier)));
    auto* choice = NOVA::CIPChoiceMgr::GetInstance();
    EXPECT_EQ(choice->GetNetIdentString(), c.ident) << c.carrier;
    // None of these list files exists at this point, so the names have to be asked for unchecked.
    EXPECT_EQ(choice->GetHallHeronListFileName(NOVA::CIPChoiceMgr::kNameUnchecked), c.name) << c.carrier;
  }
  // The directory-server list is read from the identity's file when it is there.
  NOVA::LMApnManager::ReplaceInstance(new NOVA::LMApnManager(std::make_unique<MobileApn>(3, 1)));
  // An empty Heron element still counts as the Pingo family, but without groups no T or N follows.
  std::string path = dir.write("HallHeronList1001/Isp1_ZoneID4.xml", "<RKY><Heron/></RKY>");
  parser().ParsePrivateConfig();
  EXPECT_EQ(parser().GetDiagnosticString(), "&File=" + path + "&nPingo=1");
}

TEST_F(HeronListTest, BatchReportValuesKeepOrClampAsTheFileSays) {
  struct Case {
    const char* attrs;
    int32_t modulus, remainder, maxBatch;
    uint8_t whileInterrupted;
    uint32_t flush;
  };
  // The store starts each case at modulus 50, remainder 5, batch 60, flag 1, flush 9.
  const Case kCases[] = {
      {"", 50, 5, 60, 0, 0},
      {"mold=\"0\" maxCatch=\"0\"", 100, 5, 100, 0, 0},
      {"mold=\"7\" remainder=\"3\" maxCatch=\"100\" FlushInterval=\"20\"", 7, 3, 100, 0, 20},
      {"maxCatch=\"-1\" bReportWhileInterrupt=\"0\"", 50, 5, 100, 0, 0},
      {"maxCatch=\"101\" bReportWhileInterrupt=\"-2\"", 50, 5, 100, 1, 0},
  };
  for (const auto& c : kCases) {
    // The store keeps its values from one parse to the next, so each case sets them again; without
    // this a kept value could not be told from one left by the case before.
    NOVA::BatchSnsReportConfig& b = CNovaDataMgr::GetInstance()->m_batchSns;
    b.nModulus = 50;
    b.nRemainder = 5;
    b.nMaxBatch = 60;
    b.bReportWhileInterrupted = 1;
    b.dwFlushInterval = 9;
    dir.write("1001.xml", std::string("<RKY><BatchReportSns ") + c.attrs + "/></RKY>");
    parser().ParsePrivateConfig();
    EXPECT_EQ(static_cast<int32_t>(b.nModulus), c.modulus) << c.attrs;
    EXPECT_EQ(static_cast<int32_t>(b.nRemainder), c.remainder) << c.attrs;
    EXPECT_EQ(b.nMaxBatch, c.maxBatch) << c.attrs;
    EXPECT_EQ(b.bReportWhileInterrupted, c.whileInterrupted) << c.attrs;
    EXPECT_EQ(b.dwFlushInterval, c.flush) << c.attrs;
  }
}

TEST_F(HeronListTest, HandOverAddressesMergeIntoTheCurrentListAndCanBeRemoved) {
  dir.write("1001.xml",
            "<RKY><Heron><SvrGroup svrtype=\"1\"><SvrInfo ip=\"a\" port=\"1\"/><SvrInfo ip=\"b\" port=\"1\"/>"
            "</SvrGroup></Heron></RKY>");
  NOVA::CVireoServerData& vireo = CNovaDataMgr::GetInstance()->m_vireoData;
  // The hand-over addresses are merged during the parse, so the switch and the address have to be
  // in place before it.
  vireo.m_bSwitch = true;
  NOVA::SvrAddress h;
  // The port differs from the listed "a" on purpose: the pair still counts as common below, so the
  // comparison goes by ip alone.
  h.Set("a", "2");
  h.m_bFromVireo = 1;
  vireo.AddHeronAddress(3, 0, 0, h);  // account type 0 reads the kind-3 lists
  parser().ParsePrivateConfig();
  std::string order;
  for (const auto& a : CNovaDataMgr::GetInstance()->m_svrConfig.pingoHeronAddrs.at(1))
    order += std::string(a.ip) + (a.m_bFromVireo ? "*" : "") + ",";
  // The hand-over entry goes in front of the listed ones and does not replace the "a" already
  // there.
  EXPECT_EQ(order, "a*,a,b,");
  EXPECT_EQ(vireo.GetHeronCountQuery(), "&FerruleLvl0IPNum=1&OriginalLvl0IPNum=2&Lvl0CommonIPNum=1");
  parser().RemoveVireoHeronAddresses();
  // The entry with the hand-over mark is taken out and the two from the file remain, the listed
  // "a" among them.
  EXPECT_EQ(CNovaDataMgr::GetInstance()->m_svrConfig.pingoHeronAddrs.at(1).size(), 2u);
}

}  // namespace
