// The installed networking-component provider, and the SDK's own one in force by default.
#include "sdk/Network/NetComponentProvider.h"

#include "sdk/Network/DownloadMgr/DownloadMgr.h"
#include "sdk/Network/Socket/DNSCache.h"
#include "sdk/Network/Svr/DiagnosisSvrConnect.h"
#include "sdk/Network/Svr/GameSvrConnect.h"
#include "sdk/Network/Svr/HeronSvrConnect.h"
#include "sdk/Network/Svr/LookoutEyeSvrConnect.h"

namespace NOVA {

std::unique_ptr<ISvrConnect> CSdkNetComponents::CreateSvrConnect(int kind) {
  switch (kind) {
    case SVR_KIND_HERON: return std::make_unique<CHeronSvrConnect>();
    case SVR_KIND_GAMESVR: return std::make_unique<CGameSvrConnect>();
    case SVR_KIND_LOOKOUTEYE: return std::make_unique<CLookoutEyeSvrConnect>();
    case SVR_KIND_DIAGNOSIS: return std::make_unique<CDiagnosisSvrConnect>();
    default: return nullptr;
  }
}

IDnsCache* CSdkNetComponents::DnsCache() { return CDNSCache::GetInstance(); }

IDownloadMgr* CSdkNetComponents::DownloadMgr() { return CDownloadMgr::GetInstance(); }

namespace {

INetComponentProvider& SdkProvider() {
  static CSdkNetComponents sdk;
  return sdk;
}

INetComponentProvider* gNetComponentProvider = nullptr;

}  // namespace

INetComponentProvider& NetComponents() { return gNetComponentProvider ? *gNetComponentProvider : SdkProvider(); }

void SetNetComponentProvider(INetComponentProvider* provider) { gNetComponentProvider = provider; }

}  // namespace NOVA
