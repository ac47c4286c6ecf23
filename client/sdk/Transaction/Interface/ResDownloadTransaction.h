// Resource files downloaded over the web; progress and outcome reach the common event handler
// by the caller's index.
#pragma once

#include <string>

namespace NOVA {

class IResDownloadTransaction {
public:
  virtual void DownloadResource(int index, const std::string& url, const std::string& filePath,
                                const std::string& fileName, int timeoutSec) = 0;

protected:
  ~IResDownloadTransaction() = default;
};

}  // namespace NOVA
