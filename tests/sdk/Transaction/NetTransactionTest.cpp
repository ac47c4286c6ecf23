// Network changes and interruptions: the server lists read again on every change, every link
// reconnected when a network becomes reachable under a new type, and the links closed and
// reopened around an interruption.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DirectoryFixture.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Network/Socket/LMApnManager.h"
#include "sdk/Transaction/OtherTransaction/NetTransaction.h"

namespace {

using NOVA::CNetTransaction;

// An adapter whose changes the test reports itself.
class StillApn : public NOVA::IApnAdapter {
public:
  void SetObserver(NOVA::IApnAdapterObserver*) override {}
  int GetApnType() override { return 3; }
  int GetCarrier() override { return 1; }
  bool StartReachabilityCheck(const std::string&) override { return true; }
  void OnNetworkTypeChanged() override {}
  std::string GetSSID() override { return "ap"; }
  std::string GetBSSID() override { return "aa"; }
  bool IsNetworkAvailable() override { return true; }
};

class NetworkHandler : public NOVA::INovaComEventHandler {
public:
  void OnNetworkChanged(int previous, int current) override {
    changes.push_back(std::to_string(previous) + ">" + std::to_string(current));
  }
  std::vector<std::string> changes;
};

class NetTransactionTest : public sdktest::DirectoryFixture {
protected:
  NetTransactionTest() {
    NOVA::LMApnManager::ReplaceInstance(new NOVA::LMApnManager(std::make_unique<StillApn>()));
    CNetTransaction::DestroyInstance();  // observes the manager above from its making on
    CNetTransaction::GetInstance();
    Manager()->SetComEventHandler(&handler);
  }
  ~NetTransactionTest() override { Manager()->SetComEventHandler(nullptr); }
  // A directory-server list whose hello interval tells which read it came from.
  void WriteList(int helloInterval) {
    dir.write("1001.xml", "<?xml version=\"1.0\"?>\n<RKY><HeronSvrConfig><Hello interval=\"" +
                              std::to_string(helloInterval) + "\"/></HeronSvrConfig></RKY>\n");
  }
  std::vector<size_t> Reconnects() {
    std::vector<size_t> counts;
    for (int kind = 0; kind < NOVA::SVR_KIND_COUNT; ++kind) counts.push_back(conn[kind]->reconnects.size());
    return counts;
  }

  NetworkHandler handler;
};

TEST_F(NetTransactionTest, NetworkChangesReReadTheListsAndReconnectOnANewReachableType) {
  struct Case {
    int last;
    int current;
    size_t reconnects;  // per connection, all forced
  };
  const Case kCases[] = {{3, 0, 0}, {0, 3, 1}, {1, 3, 1}, {3, 3, 0}};
  int interval = 1000;
  size_t expected = 0;
  for (const auto& c : kCases) {
    WriteList(++interval);
    CNetTransaction::GetInstance()->OnNetworkChanged(c.last, c.current);
    expected += c.reconnects;
    EXPECT_EQ(Data()->m_svrConfig.dwHeronHelloInterval, static_cast<uint32_t>(interval)) << c.last << ">" << c.current;
    EXPECT_EQ(Reconnects(), std::vector<size_t>(4, expected)) << c.last << ">" << c.current;
    EXPECT_EQ(Data()->m_userInfo.nNetworkType, c.current);
    EXPECT_EQ(handler.changes.back(), std::to_string(c.last) + ">" + std::to_string(c.current));
  }
  for (int kind = 0; kind < NOVA::SVR_KIND_COUNT; ++kind) {
    for (bool forced : conn[kind]->reconnects) EXPECT_TRUE(forced);
  }
}

TEST_F(NetTransactionTest, TheNetworkManagersReportsReachTheTransaction) {
  WriteList(2001);
  NOVA::LMApnManager* apn = NOVA::LMApnManager::GetInstance();
  apn->OnApnChanged(0, 3);
  apn->DispatchChanges();
  EXPECT_EQ(handler.changes, std::vector<std::string>{"0>3"});
  EXPECT_EQ(Reconnects(), std::vector<size_t>(4, 1));
  EXPECT_EQ(Data()->m_svrConfig.dwHeronHelloInterval, 2001u);

  // The same type again is an access-point change: the lists only.
  WriteList(2002);
  apn->OnApnChanged(3, 3);
  apn->DispatchChanges();
  EXPECT_EQ(Data()->m_svrConfig.dwHeronHelloInterval, 2002u);
  EXPECT_EQ(handler.changes.size(), 1u);
  EXPECT_EQ(Reconnects(), std::vector<size_t>(4, 1));
}

TEST_F(NetTransactionTest, AnImmediateInterruptionClosesThreeLinksAndItsEndReconnectsAllFour) {
  ASSERT_EQ(CNetTransaction::GetInstance()->EnterInterrupt(0), 0);
  EXPECT_EQ(conn[0]->closes, 1);
  EXPECT_EQ(conn[1]->closes, 1);
  EXPECT_EQ(conn[2]->closes, 1);
  EXPECT_EQ(conn[3]->closes, 0);
  EXPECT_EQ(CNetTransaction::GetInstance()->EnterInterrupt(0), CNetTransaction::kAlreadyInterrupted);
  ASSERT_EQ(CNetTransaction::GetInstance()->LeaveInterrupt(), 0);
  EXPECT_EQ(Reconnects(), std::vector<size_t>(4, 1));
  EXPECT_EQ(CNetTransaction::GetInstance()->LeaveInterrupt(), CNetTransaction::kNotInterrupted);

  // A long interruption left early neither closes nor reconnects.
  ASSERT_EQ(CNetTransaction::GetInstance()->EnterInterrupt(300), 0);
  Advance(10000);
  ASSERT_EQ(CNetTransaction::GetInstance()->LeaveInterrupt(), 0);
  EXPECT_EQ(conn[0]->closes, 1);
  EXPECT_EQ(Reconnects(), std::vector<size_t>(4, 1));
}

}  // namespace
