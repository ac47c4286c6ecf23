// Adapter factory: hands out the platform adapters.
#include "sdk/LMAdapterFactory.h"

#include "platform/LMApnAdapter.h"
#include "platform/LMConsoleAdapter.h"
#include "platform/LMDeviceEventAdapter.h"
#include "platform/LMDeviceInfoAdapter.h"
#include "platform/LMDirAdapter.h"
#include "platform/LMTimerAdapter.h"
#include "sdk/SnsAdapter.h"

namespace NOVA {

IAdapterFactory* LMAdapterFactory::GetInstance() { return NOVASingleton<LMAdapterFactory>::GetInstance(); }

std::unique_ptr<IApnAdapter> LMAdapterFactory::CreateApnAdapter() { return std::make_unique<LMApnAdapter>(); }
std::unique_ptr<IConsoleAdapter> LMAdapterFactory::CreateConsoleAdapter() {
  return std::make_unique<LMConsoleAdapter>();
}
std::unique_ptr<IDeviceInfoAdapter> LMAdapterFactory::CreateDeviceInfoAdapter() {
  return std::make_unique<LMDeviceInfoAdapter>();
}
std::unique_ptr<IDirAdapter> LMAdapterFactory::CreateDirAdapter() { return std::make_unique<LMDirAdapter>(); }
std::unique_ptr<ITimeAdapter> LMAdapterFactory::CreateTimeAdapter() { return std::make_unique<LMTimerAdapter>(); }
std::unique_ptr<IDeviceEventAdapter> LMAdapterFactory::CreateDeviceEventAdapter() {
  return std::make_unique<LMDeviceEventAdapter>();
}
std::unique_ptr<ISnsAdapter> LMAdapterFactory::CreateSnsAdapter() { return nullptr; }

}  // namespace NOVA
