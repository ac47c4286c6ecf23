// The adapter factory of the desktop client: the POSIX adapters of platform/, and no
// social-platform service.
#pragma once

#include "sdk/AdapterFactory.h"
#include "sdk/NOVASingleton.h"

namespace NOVA {

class LMAdapterFactory : public NOVASingleton<LMAdapterFactory>, public IAdapterFactory {
public:
  // The factory's interface, made on first use; never null.
  static IAdapterFactory* GetInstance();

  std::unique_ptr<IApnAdapter> CreateApnAdapter() override;
  std::unique_ptr<IConsoleAdapter> CreateConsoleAdapter() override;
  std::unique_ptr<IDeviceInfoAdapter> CreateDeviceInfoAdapter() override;
  std::unique_ptr<IDirAdapter> CreateDirAdapter() override;
  std::unique_ptr<ITimeAdapter> CreateTimeAdapter() override;
  std::unique_ptr<IDeviceEventAdapter> CreateDeviceEventAdapter() override;
  std::unique_ptr<ISnsAdapter> CreateSnsAdapter() override;

private:
  friend class NOVASingleton<LMAdapterFactory>;
  LMAdapterFactory() = default;
};

}  // namespace NOVA
