// The current player's local settings.
#pragma once

#include <string>

// Reads stored integers and flags through an interface, each call bringing its own fallback value
// along.
class IAppSettings {
public:
  virtual int getLocalRecordInt(const std::string& key, const std::string& section, int defaultValue) = 0;
  virtual bool getLocalRecordBool(const std::string& key, const std::string& section, bool defaultValue) = 0;

protected:
  ~IAppSettings() = default;
};
