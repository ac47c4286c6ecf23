// Web requests.
#pragma once

#include <string>

namespace NOVA {

class ICgiTransaction {
public:
  virtual void SendCgiRequest(int index, const std::string& url, const std::string& requestData, void* data,
                              const std::string& text, int value) = 0;

protected:
  ~ICgiTransaction() = default;
};

}  // namespace NOVA
