// Device events: a battery level reported from the adapter's thread reaches the game side in
// the next pump on the main thread, once, and the platform's own adapter reports nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "platform/LMDeviceEventAdapter.h"
#include "sdk/LMDeviceEventManager.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/SdkContext.h"
#include "sdk/Transaction/OtherTransaction/DeviceEventTransaction.h"
#include "sdk/Transaction/TransactionManager.h"

namespace {

using NOVA::LMDeviceEventManager;

// An adapter that reports from a thread of its own, started by the manager.
class ThreadedAdapter : public NOVA::IDeviceEventAdapter {
public:
  ~ThreadedAdapter() override { Join(); }
  void Update() override { ++updates; }
  void Start(NOVA::IDeviceEventAdapterObserver* observer) override {
    ++starts;
    m_observer = observer;
  }
  // Reports the levels from another thread and waits for it.
  void Report(const std::vector<int>& levels) {
    m_thread = std::thread([this, levels] {
      for (int level : levels) m_observer->OnBatteryChanged(level);
    });
    Join();
  }
  // Reports while the main thread pumps; Join ends it.
  void ReportInBackground(int count) {
    m_thread = std::thread([this, count] {
      for (int i = 1; i <= count; ++i) m_observer->OnBatteryChanged(i);
    });
  }
  void Join() {
    if (m_thread.joinable()) m_thread.join();
  }

  int starts = 0;
  std::atomic<int> updates{0};

private:
  NOVA::IDeviceEventAdapterObserver* m_observer = nullptr;
  std::thread m_thread;
};

class BatteryHandler : public NOVA::INovaComEventHandler {
public:
  void OnBatteryChange(int level) override { levels.push_back(level); }
  std::vector<int> levels;
};

class DeviceEventThreadsTest : public ::testing::Test {
protected:
  DeviceEventThreadsTest() {
    context.Start();
    auto owned = std::make_unique<ThreadedAdapter>();
    adapter = owned.get();
    LMDeviceEventManager::ReplaceInstance(new LMDeviceEventManager(std::move(owned)));
    NOVA::CTransactionManager::GetInstance()->SetComEventHandler(&handler);
    NOVA::CDeviceEventTransaction::GetInstance()->Register();
  }
  ~DeviceEventThreadsTest() override {
    NOVA::CTransactionManager::GetInstance()->SetComEventHandler(nullptr);
    context.Stop();
  }
  LMDeviceEventManager* Manager() { return LMDeviceEventManager::GetInstance(); }

  NOVA::CSdkContext context;
  BatteryHandler handler;
  ThreadedAdapter* adapter = nullptr;
};

TEST_F(DeviceEventThreadsTest, ALevelFromAnotherThreadReachesTheGameSideInTheNextPump) {
  EXPECT_EQ(adapter->starts, 1) << "registering starts the adapter";
  adapter->Report({40, 41, 42});
  EXPECT_TRUE(handler.levels.empty()) << "nothing before the pump";
  Manager()->Update();
  EXPECT_EQ(handler.levels, std::vector<int>{42}) << "the last level, once";
  Manager()->Update();
  EXPECT_EQ(handler.levels.size(), 1u);
  EXPECT_EQ(adapter->updates.load(), 2);
}

TEST_F(DeviceEventThreadsTest, PumpingWhileTheAdapterReportsEndsWithItsLastLevel) {
  adapter->ReportInBackground(2000);
  for (int i = 0; i < 200; ++i) Manager()->Update();
  adapter->Join();
  Manager()->Update();
  ASSERT_FALSE(handler.levels.empty());
  EXPECT_EQ(handler.levels.back(), 2000);
  for (size_t i = 1; i < handler.levels.size(); ++i) EXPECT_GT(handler.levels[i], handler.levels[i - 1]);
}

TEST_F(DeviceEventThreadsTest, AnObserverThatLeavesIsNotCalledAndThePlatformsAdapterIsSilent) {
  NOVA::CDeviceEventTransaction::DestroyInstance();
  adapter->Report({10});
  Manager()->Update();
  EXPECT_TRUE(handler.levels.empty());

  LMDeviceEventManager::ReplaceInstance(new LMDeviceEventManager(std::make_unique<NOVA::LMDeviceEventAdapter>()));
  NOVA::CDeviceEventTransaction::GetInstance()->Register();
  for (int i = 0; i < 10; ++i) Manager()->Update();
  EXPECT_TRUE(handler.levels.empty());
}

}  // namespace
