// NOVA::CDNSCache: host names to addresses without blocking the main thread. One worker thread
// runs the blocking look-ups in arrival order; the per-frame pump hands the answers to their
// requesters and remembers them per network identity, so a change of network learns afresh.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "sdk/Log/LMThread.h"
#include "sdk/NOVASingleton.h"
#include "sdk/Network/NetComponentProvider.h"

namespace NOVA {

class LMMutex;

enum EDnsResult : int {
  DNS_PENDING = 123050035,  // queued: the answer follows through the requester
  DNS_NOT_RUNNING = 123050038,
  DNS_EMPTY_HOST = 123050039,
  DNS_NO_ADDRESS = 123050040,
};

// Address kinds of a result.
enum EDnsAddrType : int32_t { DNS_ADDR_NONE = 0, DNS_ADDR_IPV4 = 1, DNS_ADDR_LIST = 2 };

struct TDNSAddressList {
  static constexpr int kMaxAddrs = 10;
  std::string strName;
  int32_t nCount = 0;  // 0 to 10
  int32_t families[kMaxAddrs] = {};
  std::string addrs[kMaxAddrs];
};

struct TDNSResolveResult {
  std::string strDomain;
  int32_t nAddrType = DNS_ADDR_NONE;
  std::string strFirstAddr;  // dotted IPv4 text (kind 1)
  TDNSAddressList addrList;  // kind 2
};

// A requester of the cache; called on the main thread from the pump, outside every lock.
class IDNSCacheEvent {
public:
  virtual void OnDNSResult(const TDNSResolveResult& result) = 0;

protected:
  ~IDNSCacheEvent() = default;
};

class CDNSCache : public NOVASingleton<CDNSCache>, public LMThread, public IDNSCacheEvent, public IDnsCache {
public:
  // The blocking look-up the worker runs (getaddrinfo by default; tests hold it to order
  // events). 0, 123050039 or 123050040, the result filled as far as known.
  using Resolver = int (*)(const std::string& host, TDNSResolveResult& result);

  CDNSCache();
  // Stops and joins the worker, then runs the pump once more.
  ~CDNSCache() override;

  // Main thread. 0: answered from the cache into result; 123050035: queued, *requestId set;
  // 123050038: not running.
  int Resolve(const std::string& host, IDNSCacheEvent* requester, uint32_t* requestId, TDNSResolveResult* result);
  // The requester hears nothing of that request. Only an outstanding request is marked, so
  // a cancel of an answered or never issued id leaves nothing behind.
  int Cancel(uint32_t requestId, IDNSCacheEvent* requester);
  int EraseHost(const std::string& host);
  void ClearCache();
  // 0 found, 123050035 not cached.
  int Lookup(const std::string& host, TDNSResolveResult* result);
  int ResolveHost(const std::string& host, uint32_t* requestId, int* family, std::string& address);
  std::string GetNetIdentString();
  static bool PickAddress(const TDNSResolveResult& result, int* family, std::string& address);
  // The platform look-up: first IPv4 address of the host.
  static int ResolveDomain(const std::string& host, TDNSResolveResult& result);

  // IDNSCacheEvent: the answer of a queued ResolveHost goes to the game's event handler.
  void OnDNSResult(const TDNSResolveResult& result) override;

  // IDnsCache, as the SDK service reaches the cache. Stopping wakes and joins the worker
  // and empties the cache; queued requests are then answered empty by the pump.
  void SetRunning(bool running) override;
  void DispatchResults() override;
  int ResolveDomain(const std::string& domain, int* requestId, int* family, std::string& address) override;
  // Cancels the game's resolution of request.nRequestId.
  int ResolveDomainAsync(const DnsResolveRequest& request) override;

  bool IsRunningFlag() const { return m_bRunning.load(std::memory_order_acquire); }
  // Test hooks and observations.
  void SetResolver(Resolver resolver) { m_fnResolver.store(resolver); }
  void SetLastRequestIdForTest(uint32_t id) { m_unLastRequestId = id; }
  size_t CancelMarkCount();
  // Answers waiting for the pump, and requests issued but not yet handed back by it.
  size_t PendingAnswerCount();
  size_t OutstandingCount() const { return m_outstanding.size(); }
  size_t CachedHostCount(const std::string& netIdent) const;
  bool IsWorkerStarted() const { return m_bThreadStarted; }

protected:
  int Run() override;

private:
  struct Request {
    std::string host;
    int32_t kind = 0;  // 1: host name to address; others are dropped
    IDNSCacheEvent* requester = nullptr;
    uint32_t id = 0;
    std::string netIdent;
  };
  struct Answer {
    TDNSResolveResult result;
    IDNSCacheEvent* requester = nullptr;
    uint32_t id = 0;
    std::string netIdent;
  };
  using HostMap = std::map<std::string, TDNSResolveResult>;

  void WakeWorker();
  void StoreResult(const TDNSResolveResult& result, const std::string& netIdent);
  bool TakeMark(uint32_t id);

  std::atomic<bool> m_bRunning{false};
  std::atomic<Resolver> m_fnResolver;
  uint32_t m_unLastRequestId = 0;  // main thread
  bool m_bThreadStarted = false;   // main thread
  std::unique_ptr<LMMutex> m_pRequestMutex;
  std::unique_ptr<LMMutex> m_pResultMutex;
  std::unique_ptr<LMMutex> m_pMarkMutex;
  std::deque<std::unique_ptr<Request>> m_requests;          // under m_pRequestMutex
  std::deque<std::unique_ptr<Answer>> m_results;            // under m_pResultMutex
  std::map<uint32_t, IDNSCacheEvent*> m_marks;              // under m_pMarkMutex
  std::set<uint32_t> m_outstanding;                         // main thread: issued, not yet answered
  std::map<std::string, std::unique_ptr<HostMap>> m_cache;  // main thread
};

}  // namespace NOVA
