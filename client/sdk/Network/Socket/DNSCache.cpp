// The name cache: its worker, its pump and the per-network store of answers.
#include "sdk/Network/Socket/DNSCache.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "platform/ApnAdapter.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Log/LMMutex.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Network/Socket/LMApnManager.h"
#include "sdk/Transaction/TransactionManager.h"

namespace NOVA {

namespace {

constexpr const char* kDNSCacheTag = "NOVA::DNS_LOG";
constexpr int kFamilyIpv4 = 2;
constexpr int kFamilyIpv6 = 23;  // the family number the address lists carry for IPv6

}  // namespace

CDNSCache::CDNSCache()
    : m_fnResolver(static_cast<Resolver>(&CDNSCache::ResolveDomain)),
      m_pRequestMutex(std::make_unique<LMMutex>()),
      m_pResultMutex(std::make_unique<LMMutex>()),
      m_pMarkMutex(std::make_unique<LMMutex>()) {}

CDNSCache::~CDNSCache() {
  SetRunning(false);
  DispatchResults();
}

std::string CDNSCache::GetNetIdentString() {
  std::string ident;
  LMApnManager* apn = LMApnManager::GetInstance();
  if (apn == nullptr) {
    ident = "Unknown";
  } else if (apn->GetAdapter() && apn->GetAdapter()->GetApnType() == LM_APN_WIFI) {
    ident = apn->GetBSSID();
  } else {
    ident = apn->GetCarrierName();
  }
  NOVA_LOG(LOG_DEBUG, kDNSCacheTag, "GetNetIdentString is %s.", ident.c_str());
  return ident;
}

int CDNSCache::Lookup(const std::string& host, TDNSResolveResult* result) {
  auto net = m_cache.find(GetNetIdentString());
  if (net == m_cache.end() || !net->second) return DNS_PENDING;
  auto it = net->second->find(host);
  if (it == net->second->end()) return DNS_PENDING;
  if (result) *result = it->second;
  return 0;
}

int CDNSCache::Resolve(const std::string& host, IDNSCacheEvent* requester, uint32_t* requestId,
                       TDNSResolveResult* result) {
  if (!IsRunningFlag()) return DNS_NOT_RUNNING;
  if (Lookup(host, result) == 0) return 0;

  auto request = std::make_unique<Request>();
  request->host = host;
  request->kind = 1;
  request->requester = requester;
  if (m_unLastRequestId == 0xFFFFFFFFu) m_unLastRequestId = 0;
  request->id = ++m_unLastRequestId;
  request->netIdent = GetNetIdentString();
  if (requestId) *requestId = request->id;
  m_outstanding.insert(request->id);
  {
    LMAutoLock lock(m_pRequestMutex.get());
    m_requests.push_back(std::move(request));
  }
  WakeWorker();
  return DNS_PENDING;
}

void CDNSCache::WakeWorker() {
  if (!m_bThreadStarted) {
    m_bThreadStarted = Start();
    if (!m_bThreadStarted) NOVA_LOG(LOG_ERROR, kDNSCacheTag, "Resolver thread could not start.");
    return;
  }
  Signal();
}

int CDNSCache::Cancel(uint32_t requestId, IDNSCacheEvent* requester) {
  // An id that will not be answered again would keep its mark for ever.
  if (m_outstanding.count(requestId) != 0) {
    LMAutoLock lock(m_pMarkMutex.get());
    m_marks.emplace(requestId, requester);
  }
  // Refused once stopped, but marked all the same: a requester that cancels on its way out
  // must not hear the made-up answer the pump gives queued requests after the stop.
  if (!IsRunningFlag()) return DNS_NOT_RUNNING;
  if (m_outstanding.count(requestId) != 0) WakeWorker();
  return 0;
}

bool CDNSCache::TakeMark(uint32_t id) {
  LMAutoLock lock(m_pMarkMutex.get());
  auto it = m_marks.find(id);
  if (it == m_marks.end()) return false;
  m_marks.erase(it);
  return true;
}

int CDNSCache::Run() {
  while (IsRunningFlag()) {
    std::unique_ptr<Request> request;
    {
      LMAutoLock lock(m_pRequestMutex.get());
      if (!m_requests.empty()) {
        request = std::move(m_requests.front());
        m_requests.pop_front();
      }
    }
    if (!request) {
      WaitForSignal();
      continue;
    }
    if (request->kind != 1) continue;
    auto answer = std::make_unique<Answer>();
    answer->id = request->id;
    if (!TakeMark(request->id)) {
      answer->requester = request->requester;
      answer->netIdent = request->netIdent;
      // The blocking look-up runs with no lock held.
      m_fnResolver.load()(request->host, answer->result);
    }
    // A cancelled request still goes back without requester, so the pump forgets its id.
    LMAutoLock lock(m_pResultMutex.get());
    m_results.push_back(std::move(answer));
  }
  return -1;
}

int CDNSCache::ResolveDomain(const std::string& host, TDNSResolveResult& result) {
  result = TDNSResolveResult();
  if (host.empty()) return DNS_EMPTY_HOST;
  result.strDomain = host;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &list) != 0 || list == nullptr) {
    if (list) freeaddrinfo(list);
    return DNS_NO_ADDRESS;
  }
  int rc = DNS_NO_ADDRESS;
  for (addrinfo* ai = list; ai; ai = ai->ai_next) {
    if (ai->ai_family != AF_INET || ai->ai_addr == nullptr) continue;
    char text[INET_ADDRSTRLEN] = {};
    const auto* sin = reinterpret_cast<const sockaddr_in*>(ai->ai_addr);
    if (inet_ntop(AF_INET, &sin->sin_addr, text, sizeof text) == nullptr) continue;
    result.strFirstAddr = text;
    result.nAddrType = DNS_ADDR_IPV4;
    rc = 0;
    break;
  }
  freeaddrinfo(list);
  return rc;
}

void CDNSCache::DispatchResults() {
  if (!IsRunningFlag()) {
    std::deque<std::unique_ptr<Request>> stale;
    {
      LMAutoLock lock(m_pRequestMutex.get());
      stale.swap(m_requests);
    }
    std::deque<std::unique_ptr<Answer>> made;
    for (auto& request : stale) {
      if (request->kind != 1) continue;
      m_outstanding.erase(request->id);
      // A cancelled requester may be gone: it gets no made-up answer either.
      if (TakeMark(request->id)) continue;
      auto answer = std::make_unique<Answer>();
      answer->requester = request->requester;
      made.push_back(std::move(answer));
    }
    LMAutoLock lock(m_pResultMutex.get());
    for (auto& answer : made) m_results.push_back(std::move(answer));
  }

  std::deque<std::unique_ptr<Answer>> answers;
  {
    LMAutoLock lock(m_pResultMutex.get());
    answers.swap(m_results);
  }
  for (auto& answer : answers) {
    const bool cancelled = TakeMark(answer->id);
    if (answer->id != 0) m_outstanding.erase(answer->id);
    if (answer->requester == nullptr || cancelled) continue;
    StoreResult(answer->result, answer->netIdent);
    answer->requester->OnDNSResult(answer->result);
  }
}

void CDNSCache::StoreResult(const TDNSResolveResult& result, const std::string& netIdent) {
  auto& hosts = m_cache[netIdent];
  if (!hosts) hosts = std::make_unique<HostMap>();
  hosts->emplace(result.strDomain, result);  // an earlier answer stays
}

int CDNSCache::EraseHost(const std::string& host) {
  if (!IsRunningFlag()) return DNS_NOT_RUNNING;
  for (auto it = m_cache.begin(); it != m_cache.end();) {
    if (it->second) it->second->erase(host);
    if (!it->second || it->second->empty()) {
      it = m_cache.erase(it);
    } else {
      ++it;
    }
  }
  return 0;
}

void CDNSCache::ClearCache() { m_cache.clear(); }

bool CDNSCache::PickAddress(const TDNSResolveResult& result, int* family, std::string& address) {
  if (family) *family = 0;
  address.clear();
  if (result.nAddrType == DNS_ADDR_IPV4) {
    if (family) *family = kFamilyIpv4;
    address = result.strFirstAddr;
    return true;
  }
  if (result.nAddrType != DNS_ADDR_LIST) return false;
  const TDNSAddressList& list = result.addrList;
  const int count = list.nCount < 0                            ? 0
                    : list.nCount > TDNSAddressList::kMaxAddrs ? TDNSAddressList::kMaxAddrs
                                                               : list.nCount;
  int v6 = -1;
  for (int i = 0; i < count; ++i) {
    if (list.families[i] == kFamilyIpv4) {
      if (family) *family = kFamilyIpv4;
      address = list.addrs[i];
      return true;
    }
    if (list.families[i] == kFamilyIpv6 && v6 < 0) v6 = i;
  }
  if (v6 < 0) return false;
  if (family) *family = kFamilyIpv6;
  address = list.addrs[v6];
  return true;
}

int CDNSCache::ResolveHost(const std::string& host, uint32_t* requestId, int* family, std::string& address) {
  TDNSResolveResult result;
  const int rc = Resolve(host, this, requestId, &result);
  if (rc == 0) PickAddress(result, family, address);
  return rc;
}

void CDNSCache::OnDNSResult(const TDNSResolveResult& result) {
  int family = 0;
  std::string address;
  PickAddress(result, &family, address);
  CTransactionManager* manager = CTransactionManager::PeekInstance();
  if (manager && manager->GetComEventHandler()) {
    manager->GetComEventHandler()->OnDnsResolved(result.strDomain, address);
  }
}

void CDNSCache::SetRunning(bool running) {
  if (running) {
    m_bRunning.store(true, std::memory_order_release);
    return;
  }
  m_bRunning.store(false, std::memory_order_release);
  if (m_bThreadStarted) {
    Signal();
    Join();
    m_bThreadStarted = false;
  }
  ClearCache();
}

int CDNSCache::ResolveDomain(const std::string& domain, int* requestId, int* family, std::string& address) {
  uint32_t id = 0;
  const int rc = ResolveHost(domain, &id, family, address);
  if (requestId && rc == DNS_PENDING) *requestId = static_cast<int>(id);
  return rc;
}

int CDNSCache::ResolveDomainAsync(const DnsResolveRequest& request) {
  return Cancel(static_cast<uint32_t>(request.nRequestId), this);
}

size_t CDNSCache::CancelMarkCount() {
  LMAutoLock lock(m_pMarkMutex.get());
  return m_marks.size();
}

size_t CDNSCache::PendingAnswerCount() {
  LMAutoLock lock(m_pResultMutex.get());
  return m_results.size();
}

size_t CDNSCache::CachedHostCount(const std::string& netIdent) const {
  auto it = m_cache.find(netIdent);
  return it == m_cache.end() || !it->second ? 0 : it->second->size();
}

}  // namespace NOVA
