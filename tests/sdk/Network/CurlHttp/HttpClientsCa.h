// Points every HTTP client of the SDK at one certificate authority file: the loopback peers'
// authority to trust them, another one to see the handshake refused.
#pragma once

#include <string>

#include "sdk/Network/CurlHttp/CurlHttpClient.h"
#include "sdk/Network/CurlHttp/CurlHttpManager.h"

namespace sdktest {

inline void SetHttpClientsCa(const std::string& caFile) {
  NOVA::CCurlHttpManager* http = NOVA::CCurlHttpManager::GetInstance();
  for (int i = 0; i < NOVA::CCurlHttpManager::kClientCount; ++i) {
    static_cast<NOVA::CCurlHttpClient*>(http->GetClient(i))->SetCaFile(caFile);
  }
}

}  // namespace sdktest
