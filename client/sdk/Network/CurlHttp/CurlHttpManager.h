// Front of the SDK's HTTP traffic: the three HTTP clients (0 login requests, 1 the general CGI
// transaction, 2 the logger's uploads) and the referer and session cookie every request carries.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "sdk/Log/LMMutex.h"
#include "sdk/NOVASingleton.h"
#include "sdk/Network/CurlHttp/CurlHttpRequest.h"

namespace NOVA {

class CCurlHttpManager : public NOVASingleton<CCurlHttpManager> {
public:
  static constexpr int kClientCount = 3;
  // The operator's client-page host of the referer (a setting).
  static constexpr const char* kDefaultRefererHost = "http://client.example.com";

  CCurlHttpManager() = default;
  ~CCurlHttpManager() override;

  // Rebuilds the referer and the cookie from the data store and the device information.
  void StartUp();
  // Queues a copy of the request with the handler on client `index`; false for an index
  // outside 0 to 2 (logged), a missing client or a client that refuses.
  bool SendCgiReq(int index, const CurlHttpRequest& request, ICurlHttpEvent* handler, int32_t* sequenceOut = nullptr);

  // Copies, safe on the clients' threads; empty until the first StartUp.
  std::string GetCookie() const;
  std::string GetReferer() const;

  void SetRefererHost(const std::string& host) { m_strRefererHost = host; }

  // The client of an index, or null.
  ICurlHttpClient* GetClient(int index) const;
  // Installs the client of an index (0 to 2), replacing an earlier one.
  void SetClient(int index, std::unique_ptr<ICurlHttpClient> client);
  void SetClientsRunning(bool running);
  // The SDK pump's step: each client in index order, its progress and then its responses.
  void DispatchClients();

private:
  mutable LMMutex m_mutex;  // the texts are read by the clients' threads
  std::string m_strReferer;
  std::string m_strCookie;
  std::string m_strRefererHost = kDefaultRefererHost;
  std::array<std::unique_ptr<ICurlHttpClient>, kClientCount> m_clients;
};

}  // namespace NOVA
