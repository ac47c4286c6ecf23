// Player feedback.
#pragma once

#include <string>

namespace NOVA {

// Takes one feedback as four strings and a number, and returns no send result to the caller.
class IFeedBackTransaction {
public:
  virtual void SendFeedBack(const std::string& content, const std::string& feedbackId, const std::string& ip,
                            const std::string& info, int value) = 0;

protected:
  ~IFeedBackTransaction() = default;
};

}  // namespace NOVA
