// Resource files downloaded over the web.
#pragma once

#include <string>

namespace NOVA {

class IResDownloadTransaction {
public:
  virtual void DownloadResource(int index, const std::string& url, const std::string& filePath,
                                const std::string& fileName, int timeoutMs) = 0;

protected:
  ~IResDownloadTransaction() = default;
};

}  // namespace NOVA
