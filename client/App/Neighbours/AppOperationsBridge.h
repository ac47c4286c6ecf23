// The bridge to the operations activities.
#pragma once

class IAppOperationsBridge {
public:
  virtual bool initCassia() = 0;
  virtual void finiCassia() = 0;

protected:
  ~IAppOperationsBridge() = default;
};
