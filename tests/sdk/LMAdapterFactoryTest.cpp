// The adapter factory hands out the platform adapters and no social-platform service.
#include <gtest/gtest.h>

#include "platform/LMApnAdapter.h"
#include "platform/LMConsoleAdapter.h"
#include "platform/LMDeviceEventAdapter.h"
#include "platform/LMDeviceInfoAdapter.h"
#include "platform/LMDirAdapter.h"
#include "platform/LMTimerAdapter.h"
#include "sdk/LMAdapterFactory.h"
#include "sdk/SnsAdapter.h"

namespace {

TEST(LMAdapterFactory, HandsOutNewPlatformAdapters) {
  NOVA::IAdapterFactory* factory = NOVA::LMAdapterFactory::GetInstance();
  ASSERT_NE(factory, nullptr);
  EXPECT_EQ(NOVA::LMAdapterFactory::GetInstance(), factory);

  auto apn = factory->CreateApnAdapter();
  auto console = factory->CreateConsoleAdapter();
  auto device = factory->CreateDeviceInfoAdapter();
  auto dir = factory->CreateDirAdapter();
  auto dir2 = factory->CreateDirAdapter();
  auto timer = factory->CreateTimeAdapter();
  auto events = factory->CreateDeviceEventAdapter();
  EXPECT_NE(dynamic_cast<NOVA::LMApnAdapter*>(apn.get()), nullptr);
  EXPECT_NE(dynamic_cast<NOVA::LMConsoleAdapter*>(console.get()), nullptr);
  EXPECT_NE(dynamic_cast<NOVA::LMDeviceInfoAdapter*>(device.get()), nullptr);
  EXPECT_NE(dynamic_cast<NOVA::LMDirAdapter*>(dir.get()), nullptr);
  EXPECT_NE(dir.get(), dir2.get());
  EXPECT_EQ(dir->GetName(), "");  // no search open
  EXPECT_NE(dynamic_cast<NOVA::LMTimerAdapter*>(timer.get()), nullptr);
  EXPECT_NE(dynamic_cast<NOVA::LMDeviceEventAdapter*>(events.get()), nullptr);
  EXPECT_EQ(factory->CreateSnsAdapter(), nullptr);
}

}  // namespace
