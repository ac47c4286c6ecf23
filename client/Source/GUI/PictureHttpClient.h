// The HTTP GET the head pictures are fetched with: answers arrive on the main thread, during the
// engine's frame. The program's engine HTTP client will serve it; until then the SDK's curl client
// does (certificates checked, no session cookie sent, only http and https, redirects too).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct PictureHttpResponse {
  bool bSucceed = false;  // HTTP status 200 to 299 and the whole body arrived
  int32_t nCode = 0;      // HTTP status, 0 when none arrived
  std::string strBody;
};

class IPictureHttpClient {
public:
  using Callback = std::function<void(const PictureHttpResponse&)>;
  virtual ~IPictureHttpClient() = default;
  // Sends the GET; the callback runs once, on the main thread. False (and no callback) when the
  // request could not be sent.
  virtual bool get(const std::string& url, int64_t maxBodyBytes, Callback callback) = 0;
};

// The client over the SDK's curl client, pumped by the engine's scheduler every frame.
std::unique_ptr<IPictureHttpClient> MakeCurlPictureHttpClient();
