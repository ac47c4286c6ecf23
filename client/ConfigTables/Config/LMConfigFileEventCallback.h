// Receiver of the entries a configuration file object parses: the memory cache.
#pragma once

#include <string>

class LMConfigFileEventCallback {
public:
  virtual ~LMConfigFileEventCallback() = default;
  virtual void onConfigItem(const std::string& section, const std::string& key, const std::string& value) = 0;
};
