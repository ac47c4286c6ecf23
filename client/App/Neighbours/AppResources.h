// Dynamic resources, the search path, the configuration update and the key files.
#pragma once

class IAppResources {
public:
  virtual void ensureAppResourceClean() = 0;
  virtual void initSearchPath() = 0;
  virtual void checkConfigUpdate(bool forced) = 0;
  virtual void checkKeyFiles() = 0;

protected:
  ~IAppResources() = default;
};
