// The report-server side of start-up and of the report connection.
#pragma once

namespace NOVA {

class IReportService {
public:
  virtual void StartLookoutEyeService() = 0;
  // Run when the SDK service is destroyed: the hello timer stops.
  virtual void StopLookoutEyeService() = 0;
  virtual void SendHello(int kind) = 0;
  virtual void RequestVireoConfig() = 0;
  // Run by the logout that also ends the report account: the stored account goes.
  virtual void ClearUserInfo() = 0;

protected:
  ~IReportService() = default;
};

}  // namespace NOVA
