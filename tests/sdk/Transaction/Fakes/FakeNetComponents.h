// Recording fakes of the networking components (name cache, download worker) and the provider
// that hands them out with a connection factory.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CallLog.h"
#include "sdk/Network/NetComponentProvider.h"

namespace sdktest {

class FakeDnsCache : public NOVA::IDnsCache {
public:
  explicit FakeDnsCache(CallLog* log) : m_log(log) {}
  void SetRunning(bool r) override { m_log->Note("Dns.SetRunning", r); }
  void DispatchResults() override { m_log->Note("Dns.DispatchResults"); }
  int ResolveDomain(const std::string& domain, int* id, int* family, std::string& address) override {
    address = "10.1.2.3";
    return m_log->Note("ResolveDomain", domain, id, family);
  }
  int ResolveDomainAsync(const NOVA::DnsResolveRequest& r) override {
    return m_log->Note("ResolveDomainAsync", r.strDomain, r.nRequestId);
  }

private:
  CallLog* m_log;
};

class FakeDownloadMgr : public NOVA::IDownloadMgr {
public:
  explicit FakeDownloadMgr(CallLog* log) : m_log(log) {}
  void SetRunning(bool r) override { m_log->Note("Download.SetRunning", r); }
  void DispatchEvents() override { m_log->Note("Download.DispatchEvents"); }
  void AddDownloadRequest(const NOVA::DownloadRequest& r) override {
    m_log->Note("AddDownloadRequest", r.nIndex, r.strUrl, r.strFilePath, r.strFileName);
  }

private:
  CallLog* m_log;
};

// The name cache, the download worker and a connection factory that notes what it makes.
class FakeNetComponents : public NOVA::INetComponentProvider {
public:
  explicit FakeNetComponents(CallLog* log) : dns(log), download(log), m_log(log) {}
  std::unique_ptr<NOVA::ISvrConnect> CreateSvrConnect(int kind) override;
  NOVA::IDnsCache* DnsCache() override { return absent.count("Dns") ? nullptr : &dns; }
  NOVA::IDownloadMgr* DownloadMgr() override { return absent.count("Download") ? nullptr : &download; }

  std::set<std::string> absent;
  FakeDnsCache dns;
  FakeDownloadMgr download;
  std::vector<NOVA::ISvrConnect*> made;

private:
  CallLog* m_log;
};

}  // namespace sdktest
