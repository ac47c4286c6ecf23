// The logout conversation.
#pragma once

namespace NOVA {

class ILogoutTransaction {
public:
  // With the flag set the report service's account file goes as well.
  virtual int Logout(bool stopReportService) = 0;

protected:
  ~ILogoutTransaction() = default;
};

}  // namespace NOVA
