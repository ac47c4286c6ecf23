// Dynamic resources, the search path, the configuration update, the key files and the widget
// pictures fetched from the picture server.
#pragma once

class IAppResources {
public:
  virtual void ensureAppResourceClean() = 0;
  virtual void initSearchPath() = 0;
  virtual void checkConfigUpdate(bool forced) = 0;
  virtual void checkKeyFiles() = 0;
  // Widget pictures the client does not ship are fetched from the picture server from launch
  // (the director exists) to the quit request (before the director goes). None by default: only
  // the program fetches.
  virtual void startPictureDownloads() {}
  virtual void stopPictureDownloads() {}

protected:
  ~IAppResources() = default;
};
