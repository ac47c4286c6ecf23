// Server environment change: cached lists deleted (folders kept), the new fallback list
// copied in, connections closed, and the hand-over data rebuilt only when asked.
#include <gtest/gtest.h>

#include <string>

#include "../../FreshSdk.h"
#include "platform/ProgramDir.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/Network/SvrConfigParse/HeronSvrConfigParser.h"
#include "sdk/Transaction/Command/ServerEnviromentCommand.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

class CountingCloser : public NOVA::IServerConnectionCloser {
public:
  void CloseServerConnections() override { ++closed; }
  int closed = 0;
};

class ServerEnviromentCommandTest : public ::testing::Test {
protected:
  ServerEnviromentCommandTest() {
    lm::SetProgramDir(dir.path() + "/");
    store = NOVA::CNovaDataMgr::GetInstance();
    store->m_userInfo.wGameId = 7;
    store->m_svrConfig.gameSvrs[3] = NOVA::GameSvrRecord();
    store->m_stuffHash.AddStuffHash("a", NOVA::StuffHash());
    store->m_vireoData.m_strHeronHash = "hash";
    dir.write("HallHeronList7/cached.xml", "<old/>");
    dir.write("HallHeronList7/sub/keep.xml", "<keep/>");
    dir.write("7.xml", "<old/>");
    dir.write("GameSvrList7/list.ini", "[a]");
    dir.write("GameSvrList_account0.ini", "[a]");
    dir.write("GameSvrList_account4.ini", "[a]");
    dir.write("NOVAConfig/rookery.xml", "<old rookery/>");
  }
  ~ServerEnviromentCommandTest() override { lm::SetProgramDir(std::string()); }

  lmtest::TempDir dir;
  sdktest::FreshSdk sdk;
  NOVA::CNovaDataMgr* store = nullptr;
  CountingCloser closer;
};

TEST_F(ServerEnviromentCommandTest, CachedListsGoAndTheNewListIsInstalled) {
  const std::string source = dir.write("new/list.xml", "<new rookery/>");
  lmtest::LogCapture capture;
  NOVA::CServerEnviromentCommand command(&closer);
  EXPECT_TRUE(command.ChangeServerEnvironment(source, false));
  EXPECT_FALSE(lmtest::Exists(dir.file("HallHeronList7/cached.xml")));
  EXPECT_TRUE(lmtest::Exists(dir.file("HallHeronList7/sub/keep.xml")));
  EXPECT_FALSE(lmtest::Exists(dir.file("7.xml")));
  EXPECT_FALSE(lmtest::Exists(dir.file("GameSvrList7/list.ini")));
  EXPECT_FALSE(lmtest::Exists(dir.file("GameSvrList_account0.ini")));
  EXPECT_FALSE(lmtest::Exists(dir.file("GameSvrList_account4.ini")));
  EXPECT_EQ(dir.read("NOVAConfig/rookery.xml"), "<new rookery/>");
  EXPECT_EQ(closer.closed, 1);
  EXPECT_TRUE(store->m_svrConfig.gameSvrs.empty());
  EXPECT_TRUE(store->m_stuffHash.Hashes().empty());
  // Without reload the hand-over data stay.
  EXPECT_EQ(store->m_vireoData.m_strHeronHash, "hash");
  EXPECT_FALSE(capture.contains("Reload rookery"));
}

TEST_F(ServerEnviromentCommandTest, MissingSourceKeepsTheListAndReloadRebuilds) {
  lmtest::LogCapture capture;
  NOVA::CServerEnviromentCommand command(&closer);
  EXPECT_TRUE(command.ChangeServerEnvironment(dir.file("missing.xml"), true));
  EXPECT_EQ(dir.read("NOVAConfig/rookery.xml"), "<old rookery/>");
  EXPECT_FALSE(lmtest::Exists(dir.file("7.xml")));
  EXPECT_EQ(closer.closed, 1);
  EXPECT_EQ(store->m_vireoData.m_strHeronHash, "");
  EXPECT_TRUE(capture.contains("Reload rookery"));
}

TEST_F(ServerEnviromentCommandTest, ReloadReadsTheDirectoryServerListFromTheNewFile) {
  const std::string source =
      dir.write("new/list.xml",
                "<RKY><Heron><SvrGroup svrtype=\"1\"><SvrInfo ip=\"10.1.1.1\" port=\"8000\"/></SvrGroup></Heron>"
                "<LookoutEyeSvr><SvrInfo host=\"rep.new\" port=\"9001\"/></LookoutEyeSvr></RKY>");
  store->m_svrConfig.strReportHost = "rep.old";
  store->m_vireoData.updateFlag = false;
  NOVA::CServerEnviromentCommand command(&closer);
  EXPECT_TRUE(command.ChangeServerEnvironment(source, true));
  // The cached list is gone, so the list comes from the installed fallback file.
  EXPECT_EQ(store->m_svrConfig.strReportHost, "rep.new");
  ASSERT_EQ(store->m_svrConfig.pingoHeronAddrs.count(1), 1u);
  ASSERT_EQ(store->m_svrConfig.pingoHeronAddrs.at(1).size(), 1u);
  EXPECT_STREQ(store->m_svrConfig.pingoHeronAddrs.at(1).front().ip, "10.1.1.1");
  EXPECT_NE(NOVA::CHeronSvrConfigParser::GetInstance()->GetDiagnosticString().find(dir.file("NOVAConfig/rookery.xml")),
            std::string::npos);
  // A new hand-over request is due.
  EXPECT_TRUE(store->m_vireoData.updateFlag);
}

}  // namespace
