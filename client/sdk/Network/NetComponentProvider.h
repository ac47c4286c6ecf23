// What the SDK service asks of the networking layer besides the HTTP clients: the four server
// connections it creates at start-up, the name cache and the download worker, and the provider
// that hands them out. Until another provider is installed the SDK's own is in force.
#pragma once

#include <memory>
#include <string>

#include "sdk/Network/DownloadMgr/DownloadRequest.h"
#include "sdk/Network/Svr/SvrConnect.h"

namespace NOVA {

// An asynchronous name resolution asked for by the game side.
struct DnsResolveRequest {
  std::string strDomain;
  int nRequestId = 0;
};

// The name cache with its resolver thread.
class IDnsCache {
public:
  // Stopping returns once the resolver thread has ended.
  virtual void SetRunning(bool running) = 0;
  // Main thread, once per frame: hands resolved names to their requesters.
  virtual void DispatchResults() = 0;
  virtual int ResolveDomain(const std::string& domain, int* requestId, int* family, std::string& address) = 0;
  // 0, or 123050038 when the cache is not running.
  virtual int ResolveDomainAsync(const DnsResolveRequest& request) = 0;

protected:
  ~IDnsCache() = default;
};

// The download worker with its thread.
class IDownloadMgr {
public:
  // Stopping returns once the download thread has ended.
  virtual void SetRunning(bool running) = 0;
  // Main thread, once per frame: hands finished downloads to their requesters.
  virtual void DispatchEvents() = 0;
  // Main thread: queues a download; dropped without notice while not running.
  virtual void AddDownloadRequest(const DownloadRequest& request) = 0;

protected:
  ~IDownloadMgr() = default;
};

class INetComponentProvider {
public:
  // A new connection of a server kind (0 to 3), or null.
  virtual std::unique_ptr<ISvrConnect> CreateSvrConnect(int kind) {
    (void)kind;
    return nullptr;
  }
  virtual IDnsCache* DnsCache() { return nullptr; }
  virtual IDownloadMgr* DownloadMgr() { return nullptr; }

  virtual ~INetComponentProvider() = default;
};

// The SDK's own components: the four server connections, the name cache and the download
// worker.
class CSdkNetComponents : public INetComponentProvider {
public:
  std::unique_ptr<ISvrConnect> CreateSvrConnect(int kind) override;
  IDnsCache* DnsCache() override;
  IDownloadMgr* DownloadMgr() override;
};

// The installed provider (not owned), or the SDK's own.
INetComponentProvider& NetComponents();
// Null goes back to the SDK's own provider. Main thread, before the SDK starts.
void SetNetComponentProvider(INetComponentProvider* provider);

}  // namespace NOVA
