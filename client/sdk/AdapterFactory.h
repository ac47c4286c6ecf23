// The one place where the SDK obtains its platform adapters; every adapter it hands out is
// new and owned by the caller.
#pragma once

#include <memory>

namespace NOVA {

class IApnAdapter;
class IConsoleAdapter;
class IDeviceInfoAdapter;
class IDirAdapter;
class ITimeAdapter;
class IDeviceEventAdapter;
class ISnsAdapter;

class IAdapterFactory {
public:
  virtual std::unique_ptr<IApnAdapter> CreateApnAdapter() = 0;
  virtual std::unique_ptr<IConsoleAdapter> CreateConsoleAdapter() = 0;
  virtual std::unique_ptr<IDeviceInfoAdapter> CreateDeviceInfoAdapter() = 0;
  virtual std::unique_ptr<IDirAdapter> CreateDirAdapter() = 0;
  virtual std::unique_ptr<ITimeAdapter> CreateTimeAdapter() = 0;
  virtual std::unique_ptr<IDeviceEventAdapter> CreateDeviceEventAdapter() = 0;
  // The social-platform service; null where the platform has none.
  virtual std::unique_ptr<ISnsAdapter> CreateSnsAdapter() = 0;
  virtual ~IAdapterFactory() = default;
};

}  // namespace NOVA
