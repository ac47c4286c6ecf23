// The platform account's real-name state: the answer of the platform's real-name service passed
// to the game side, and the per-game file that marks which accounts have logged in before.
#pragma once

#include <string>

#include "sdk/NOVASingleton.h"
#include "sdk/Network/CurlHttp/CurlHttpRequest.h"

namespace NOVA {

class CPlatRealNameStateCommand : public NOVASingleton<CPlatRealNameStateCommand>, public ICurlHttpEvent {
public:
  // The request kind of the real-name query.
  static constexpr int kRealNameRequestKind = 12;

  CPlatRealNameStateCommand() = default;
  ~CPlatRealNameStateCommand() override = default;

  // The query exists on mobile platforms only; here it logs and sends nothing.
  void QueryRealNameState();
  void OnCurlHttpResponse(const CurlHttpResponse* response) override;
  // Writes key open id = 1 in section "Default" of the first-login file; nothing for "".
  void MarkFirstLogin(const std::string& openId);

  // Resource folder + game id + "_FirtLoginQuery.ini".
  static std::string FirstLoginFilePath();
};

// Social-platform login kind of an account type: 1 -> 1, 2 and 4 -> 2, 3 -> 3, others 0.
int GetSocialLoginKind(int accountType);

}  // namespace NOVA
