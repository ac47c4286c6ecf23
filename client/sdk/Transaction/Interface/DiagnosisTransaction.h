// Connection diagnosis.
#pragma once

#include <string>

namespace NOVA {

// Declares the start, end and connection-result calls of a diagnosis; callers cannot delete an
// implementation through it.
class IDiagnosisTransaction {
public:
  virtual void BeginDiagnosis(int interval, int value) = 0;
  virtual int EndDiagnosis() = 0;
  virtual void OnConnected(int errorCode, const std::string& address) = 0;

protected:
  ~IDiagnosisTransaction() = default;
};

}  // namespace NOVA
