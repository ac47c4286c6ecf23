// Directory-server list: the sections of the list file in their fixed order, each section's
// children in any order, the clamping of their values, the address pick by network key and the merge of the hand-over addresses.
#include "sdk/Network/SvrConfigParse/HeronSvrConfigParser.h"

#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "platform/ApnAdapter.h"
#include "platform/Clock.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/DirUtil.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Network/Socket/IPChoiceMgr.h"
#include "sdk/Network/Socket/LMApnManager.h"
#include "sdk/XmlParser.h"

namespace NOVA {
namespace {

const char kHeronSvrConfigParserTag[] = "NOVA::HERONCONFIG_LOG";
const char kFallbackList[] = "NOVAConfig/rookery.xml";

uint32_t ToU32(const std::string& text) { return static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 10)); }
// Fields holding 16-bit values keep only the low 16 bits of the number (70000 -> 4464).
uint32_t ToU16(const std::string& text) { return ToU32(text) & 0xFFFFu; }
int32_t ToI32(const std::string& text) { return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10)); }

bool IsNtAccount() {
  int type = CNovaDataMgr::GetInstance()->m_loginResult.nAccountType;
  return type == 1 || type == 3;
}

}  // namespace

CHeronSvrConfigParser::CHeronSvrConfigParser() : m_pParser(std::make_unique<CXmlParser>()) {}
CHeronSvrConfigParser::~CHeronSvrConfigParser() = default;

std::string CHeronSvrConfigParser::GetPlatformName() {
  std::string name = LMDeviceInfo::GetInstance()->GetPlatformName();
  if (name == "Windows" || name == "Android") return name;
  if (name == "iOS") return "IOS";
  return "other";
}

bool CHeronSvrConfigParser::Attr(const char* name, std::string& out) {
  char buffer[256] = {};
  if (!m_pParser->GetAttribute(name, buffer, sizeof buffer)) return false;
  out = buffer;
  return true;
}

// A section's single children are looked up from its first child: the list files may write
// them in any order.
bool CHeronSvrConfigParser::ReadChildAttrs(const char* child, const char* const* names, std::string* values,
                                           bool* found, int count) {
  m_pParser->ResetChildPos();
  return ReadNextChildAttrs(child, names, values, found, count);
}

// The child-read idiom: find the child after the one read last, step in, read the
// attributes, step back out.
bool CHeronSvrConfigParser::ReadNextChildAttrs(const char* child, const char* const* names, std::string* values,
                                               bool* found, int count) {
  if (!m_pParser->FindChildElement(child)) return false;
  m_pParser->IntoElement();
  for (int i = 0; i < count; ++i) found[i] = Attr(names[i], values[i]);
  m_pParser->OutOfElement();
  return true;
}

void CHeronSvrConfigParser::ParsePrivateConfig() {
  NOVA_LOG(LOG_EVENT, kHeronSvrConfigParserTag, "PrivateCFG.");
  m_strDiagnostic.clear();
  std::string path;
  bool fallback = false;
  if (!GetHeronConfigPath(path, fallback)) {
    m_strDiagnostic = CutAtWhiteSpace("File=" + path + "&bGetPath=0");
  } else if (!ReadHeronSvrList(path) && !fallback) {
    // The list-name lookup may already have named the fall-back list: no second read of it.
    const std::string fallbackPath = DirUtil::getResourceDir() + kFallbackList;
    if (path != fallbackPath) ReadHeronSvrList(fallbackPath);
  }
  MergeVireoAddresses();
}

bool CHeronSvrConfigParser::GetHeronConfigPath(std::string& path, bool& fallback) {
  fallback = false;
  path = DirUtil::getResourceDir() + CIPChoiceMgr::GetInstance()->GetHallHeronListFileName(CIPChoiceMgr::kNameChecked);
  if (DirUtil::isPathExist(path)) return true;
  path = DirUtil::getResourceDir() + kFallbackList;
  if (DirUtil::isPathExist(path)) {
    fallback = true;
    NOVA_LOG(LOG_EVENT, kHeronSvrConfigParserTag, "CHeronSvrConfigParser::GetHeronConfigPath read Default configFile.");
    return true;
  }
  NOVA_LOG(LOG_EVENT, kHeronSvrConfigParserTag, "CHeronSvrConfigParser::GetHeronConfigPath no config file find!");
  return false;
}

bool CHeronSvrConfigParser::ReadHeronSvrList(const std::string& path) {
  NOVA_LOG(LOG_EVENT, kHeronSvrConfigParserTag, "ReadHeronSvrList file: %s", path.c_str());
  if (!m_pParser) {
    NOVA_LOG(LOG_EVENT, kHeronSvrConfigParserTag, "CHeronSvrConfigParser::ReadHeronSvrList parser is NULL.");
    return false;
  }
  m_strDiagnostic += "&File=" + path;
  if (!m_pParser->LoadFile(path.c_str())) {
    m_strDiagnostic += "&bLoad=0";
    NOVA_LOG(LOG_DEBUG, kHeronSvrConfigParserTag, "CHeronSvrConfigParser::ReadHeronSvrList config file load failed !");
    return false;
  }
  if (!m_pParser->FindElement("RKY")) {
    m_strDiagnostic += "&bFindRkyElem=0";
    NOVA_LOG(LOG_DEBUG, kHeronSvrConfigParserTag, "CHeronSvrConfigParser::ReadHeronSvrList root node find failed !");
    return false;
  }
  m_pParser->IntoElement();
  for (bool first = true; m_pParser->FindElement("Heron"); first = false) {
    m_strDiagnostic += first ? "&nPingo=1" : "&nNT=1";
    ReadHeron(first);
  }
  ReadUrls("PinGoConfig", true);
  ReadUrls("NatterConfig", false);
  ReadHeronSvrConfig();
  ReadGameSvrConfig();
  ReadLookoutEyeSvr();
  ReadHttpsConfig();
  ReadBatchReportSns();
  ReadHttpDns();
  ReadLanyardSvr();
  m_pParser->OutOfElement();
  return true;
}

void CHeronSvrConfigParser::ReadHeron(bool pingo) {
  SvrConfigInfo& cfg = CNovaDataMgr::GetInstance()->m_svrConfig;
  AddressMap& family = pingo ? cfg.pingoHeronAddrs : cfg.ntHeronAddrs;
  SvrAddress& domain = pingo ? cfg.pingoHeronDomain : cfg.ntHeronDomain;
  family.clear();
  std::string value;
  if (Attr("timeout", value)) {
    uint32_t t = ToU32(value);
    cfg.dwHeronTimeout = t < 1000 ? 1000 : t;
  }
  if (Attr("retrytimes", value)) {
    uint32_t r = ToU32(value);
    cfg.dwHeronRetryCount = r == 0 ? 4 : r;
  }
  static const char* const kUrl[] = {"ip", "port"};
  std::string url[2];
  bool have[2];
  if (ReadChildAttrs("HeronURL", kUrl, url, have, 2)) {
    domain.Set(url[0], url[1]);
    domain.m_bUsedDomain = 1;
  }
  std::string collector;
  // The groups are read in file order, wherever the URL stands among them.
  m_pParser->ResetChildPos();
  while (m_pParser->FindChildElement("SvrGroup")) {
    m_pParser->IntoElement();
    std::string type;
    Attr("svrtype", type);
    const int key = ToI32(type);
    int count = 0;
    static const char* const kInfo[] = {"ip", "port", "isDomian"};
    std::string info[3];
    bool got[3];
    while (ReadNextChildAttrs("SvrInfo", kInfo, info, got, 3)) {
      SvrAddress a;
      a.Set(got[0] ? info[0] : std::string(), got[1] ? info[1] : std::string());
      a.m_bUsedDomain = (got[2] && info[2] == "true") ? 1 : 0;
      family[key].push_back(a);
      ++count;
    }
    m_pParser->OutOfElement();
    collector += "&T=" + std::to_string(key) + "&N=" + std::to_string(count);
  }
  m_strDiagnostic += CutAtWhiteSpace(collector);
}

void CHeronSvrConfigParser::ReadUrls(const char* section, bool pingo) {
  if (!m_pParser->FindElement(section)) return;
  UserInfo& u = CNovaDataMgr::GetInstance()->m_userInfo;
  std::string* targets[4] = {
      pingo ? &u.strPingoLoginUrl : &u.strNtLoginUrl,
      pingo ? &u.strPingoServiceUrl : &u.strNtServiceUrl,
      pingo ? &u.strPingoPurchaseUrl : &u.strNtPurchaseUrl,
      pingo ? &u.strPingoFeedbackUrl : &u.strNtFeedbackUrl,
  };
  static const char* const kChildren[] = {"LoginSvrInfo", "SvrInfo", "BuySvrInfo", "QuilLonSvrInfo"};
  static const char* const kHost[] = {"host"};
  for (int i = 0; i < 4; ++i) {
    std::string host;
    bool found = false;
    if (ReadChildAttrs(kChildren[i], kHost, &host, &found, 1) && found) *targets[i] = host;
  }
  // The safe-login and profile services ("https://host[:port]", no trailing slash): the account
  // and the session key are sent there, so only an https address replaces the built-in one.
  const struct {
    const char* element;
    std::string* target;
  } kHttpsServices[] = {
      {"SafeLoginSvrInfo", pingo ? &u.strPingoLoginHost : &u.strNtLoginHost},
      {"ProfileSvrInfo", pingo ? &u.strPingoProfileHost : &u.strNtProfileHost},
  };
  for (const auto& service : kHttpsServices) {
    std::string host;
    bool found = false;
    if (!ReadChildAttrs(service.element, kHost, &host, &found, 1) || !found) continue;
    if (host.compare(0, 8, "https://") == 0 && host.size() > 8 && host.back() != '/' &&
        host.find_first_of(" \r\n\t") == std::string::npos) {
      *service.target = host;
    } else {
      NOVA_LOG(LOG_ERROR, kHeronSvrConfigParserTag, "%s host refused: not an https address", service.element);
    }
  }
}

void CHeronSvrConfigParser::ReadHeronSvrConfig() {
  if (!m_pParser->FindElement("HeronSvrConfig")) return;
  SvrConfigInfo& cfg = CNovaDataMgr::GetInstance()->m_svrConfig;
  static const char* const kHello[] = {"interval", "timeout"};
  std::string v[2];
  bool f[2];
  if (ReadChildAttrs("Hello", kHello, v, f, 2)) {
    if (f[0]) cfg.dwHeronHelloInterval = ToU16(v[0]);
    if (f[1]) cfg.dwHeronHelloTimeout = ToU16(v[1]);
  }
  static const char* const kTimeout[] = {"timeout"};
  if (ReadChildAttrs("Protocol", kTimeout, v, f, 1) && f[0]) cfg.dwHeronProtocolTimeout = ToU16(v[0]);
}

void CHeronSvrConfigParser::ReadGameSvrConfig() {
  if (!m_pParser->FindElement("GameSvrConfig")) return;
  SvrConfigInfo& cfg = CNovaDataMgr::GetInstance()->m_svrConfig;
  static const char* const kZpx[] = {"host", "port"};
  std::string v[2];
  bool f[2];
  if (ReadChildAttrs("ZPXInfo", kZpx, v, f, 2)) {
    if (f[0]) cfg.strGameGatewayHost = v[0];
    if (f[1]) cfg.wGameGatewayPort = static_cast<uint16_t>(ToU16(v[1]));
  }
  struct Item {
    const char* child;
    const char* attr;
    uint32_t* field;
    bool zeroIgnored;
  };
  const Item kItems[] = {
      {"Timeout", "time", &cfg.dwGameTimeout, false},
      {"Hello", "send", &cfg.dwGameHelloInterval, false},
      {"Protocol", "timeout", &cfg.dwGameProtocolTimeout, false},
      {"SitTimeOut", "time", &cfg.dwSitDownTimeout, false},
      {"LeaveRoomTimeOut", "time", &cfg.dwLeaveRoomTimeout, false},
      {"SeatKeep", "time", &cfg.dwSeatKeepSpan, false},
      {"NOVALoginTimeOut", "time", &cfg.dwSdkLoginTimeout, true},
      {"EnterRoomTimeOut", "time", &cfg.dwEnterRoomTimeout, true},
  };
  for (const Item& item : kItems) {
    const char* const names[] = {item.attr};
    if (!ReadChildAttrs(item.child, names, v, f, 1) || !f[0]) continue;
    uint32_t value = ToU16(v[0]);
    if (item.zeroIgnored && value == 0) continue;
    *item.field = value;
  }
}

void CHeronSvrConfigParser::ReadLookoutEyeSvr() {
  if (!m_pParser->FindElement("LookoutEyeSvr")) return;
  SvrConfigInfo& cfg = CNovaDataMgr::GetInstance()->m_svrConfig;
  static const char* const kInfo[] = {"host", "port", "timeout", "retrytimes"};
  std::string v[4];
  bool f[4];
  if (ReadChildAttrs("SvrInfo", kInfo, v, f, 4)) {
    if (f[0]) cfg.strReportHost = v[0];
    if (f[1]) cfg.wReportPort = static_cast<uint16_t>(ToU16(v[1]));
    if (f[2]) cfg.dwReportTimeout = ToU32(v[2]);
    if (f[3]) cfg.nReportRetryCount = ToI32(v[3]);
  }
  static const char* const kHost[] = {"host"};
  if (ReadChildAttrs("UploadSvr", kHost, v, f, 1) && f[0]) cfg.strReportUploadUrl = v[0];
}

void CHeronSvrConfigParser::ReadHttpsConfig() {
  if (!m_pParser->FindElement("HttpsConfig")) return;
  const std::string platform = GetPlatformName();
  if (!m_pParser->FindChildElement(platform.c_str())) return;
  m_pParser->IntoElement();
  CNovaDataMgr* store = CNovaDataMgr::GetInstance();
  UserInfo& u = store->m_userInfo;
  static const char* const kValue[] = {"value"};
  std::string v[1];
  bool f[1];
  if (ReadChildAttrs("HttpsOpen", kValue, v, f, 1)) u.bHttps = (f[0] && v[0] == "true") ? 1 : 0;
  if (u.bHttps == 1) {
    struct Item {
      const char* child;
      std::string* field;
    };
    const Item kItems[] = {
        {"PingoLogin", &u.strPingoLoginUrl},
        {"NTLogin", &u.strNtLoginUrl},
        {"PingoSvr", &u.strPingoServiceUrl},
        {"NTSvr", &u.strNtServiceUrl},
        {"PingoBuySvr", &u.strPingoPurchaseUrl},
        {"NTBuySvr", &u.strNtPurchaseUrl},
        {"LookoutEyeUpload", &store->m_svrConfig.strReportUploadUrl},
    };
    static const char* const kHost[] = {"host"};
    for (const Item& item : kItems)
      if (ReadChildAttrs(item.child, kHost, v, f, 1) && f[0]) *item.field = v[0];
  }
  m_pParser->OutOfElement();
}

void CHeronSvrConfigParser::ReadBatchReportSns() {
  if (!m_pParser->FindElement("BatchReportSns")) return;
  BatchSnsReportConfig& b = CNovaDataMgr::GetInstance()->m_batchSns;
  std::string v;
  if (Attr("mold", v)) {
    int32_t mold = ToI32(v);
    b.nModulus = mold <= 0 ? 100 : mold;
  }
  if (Attr("remainder", v)) b.nRemainder = ToI32(v);
  if (Attr("maxCatch", v)) {
    int32_t max = ToI32(v);
    b.nMaxBatch = (max <= 0 || max > 100) ? 100 : max;
  }
  b.bReportWhileInterrupted = (Attr("bReportWhileInterrupt", v) && ToI32(v) != 0) ? 1 : 0;
  b.dwFlushInterval = Attr("FlushInterval", v) ? static_cast<uint32_t>(ToI32(v)) : 0;
}

void CHeronSvrConfigParser::ReadHttpDns() {
  if (!m_pParser->FindElement("HttpDNS")) return;
  std::string v;
  if (Attr("enable", v)) CNovaDataMgr::GetInstance()->m_bHttpDns = ToI32(v) != 0 ? 1 : 0;
}

void CHeronSvrConfigParser::ReadLanyardSvr() {
  if (!m_pParser->FindElement("LanyardSvr")) return;
  SvrConfigInfo& cfg = CNovaDataMgr::GetInstance()->m_svrConfig;
  static const char* const kSvr[] = {"svr", "enable"};
  std::string v[2];
  bool f[2];
  if (ReadChildAttrs("PingoSvr", kSvr, v, f, 2)) {
    if (f[0]) cfg.strPingoFirstRegUrl = v[0];
    if (f[1]) cfg.bPingoFirstReg = ToU16(v[1]) == 1 ? 1 : 0;
  }
  if (ReadChildAttrs("NTSvr", kSvr, v, f, 2)) {
    if (f[0]) cfg.strNtFirstRegUrl = v[0];
    if (f[1]) cfg.bNtFirstReg = ToU16(v[1]) == 1 ? 1 : 0;
  }
  static const char* const kTime[] = {"connect", "rw"};
  if (ReadChildAttrs("TimeConfig", kTime, v, f, 2)) {
    if (f[0]) cfg.dwWebConnectTimeoutSec = ToU16(v[0]);
    if (f[1]) cfg.dwWebRwTimeoutSec = ToU16(v[1]);
  }
}

int CHeronSvrConfigParser::GetNetworkKey() {
  IApnAdapter* adapter = LMApnManager::GetInstance()->GetAdapter();
  const int type = adapter ? adapter->GetApnType() : 0;
  const int carrier = adapter ? adapter->GetCarrier() : 0;
  if (type == LM_APN_WIFI) return 1;
  if (carrier == LM_CARRIER_CHINA_MOBILE) return 3;
  if (carrier == LM_CARRIER_CHINA_UNICOM) return 2;
  const uint16_t provider = CNovaDataMgr::GetInstance()->m_svrConfig.wCarrierHint;
  if (provider == 1 || provider == 2) return provider + 3;
  return carrier == LM_CARRIER_CHINA_TELECOM ? 4 : 0;
}

CHeronSvrConfigParser::AddressMap& CHeronSvrConfigParser::CurrentFamily() {
  SvrConfigInfo& cfg = CNovaDataMgr::GetInstance()->m_svrConfig;
  return IsNtAccount() ? cfg.ntHeronAddrs : cfg.pingoHeronAddrs;
}

const std::list<SvrAddress>* CHeronSvrConfigParser::ChooseList() {
  AddressMap& family = CurrentFamily();
  if (family.empty()) return nullptr;
  auto it = family.find(GetNetworkKey());
  if (it != family.end() && !it->second.empty()) return &it->second;
  it = family.find(0);
  if (it != family.end() && !it->second.empty()) return &it->second;
  return nullptr;
}

namespace {
// Seeded with the time in whole seconds, so two picks in one second draw the same entry.
const SvrAddress& Draw(const std::list<SvrAddress>& list) {
  std::srand(static_cast<unsigned int>(lm::WallMs() / 1000));
  size_t index = static_cast<size_t>(std::rand()) % list.size();
  auto it = list.begin();
  std::advance(it, index);
  return *it;
}
}  // namespace

bool CHeronSvrConfigParser::GetHeronSvrAddress(std::string& host, uint16_t& port, uint8_t& fromVireo) {
  port = 443;
  const std::list<SvrAddress>* list = ChooseList();
  if (!list) return false;
  const SvrAddress& a = Draw(*list);
  host = a.ip;
  port = static_cast<uint16_t>(std::strtoul(a.port, nullptr, 10));
  fromVireo = a.m_bFromVireo;
  return true;
}

bool CHeronSvrConfigParser::ShouldUseHeronDomain() {
  const std::list<SvrAddress>* list = ChooseList();
  if (!list) return true;
  return Draw(*list).m_bUsedDomain != 0;
}

void CHeronSvrConfigParser::RemoveVireoHeronAddresses() {
  SvrConfigInfo& cfg = CNovaDataMgr::GetInstance()->m_svrConfig;
  for (AddressMap* family : {&cfg.pingoHeronAddrs, &cfg.ntHeronAddrs})
    for (auto& entry : *family) entry.second.remove_if([](const SvrAddress& a) { return a.m_bFromVireo != 0; });
}

void CHeronSvrConfigParser::MergeVireoAddresses() {
  CNovaDataMgr* store = CNovaDataMgr::GetInstance();
  CVireoServerData& vireo = store->m_vireoData;
  if (!vireo.m_bSwitch) return;
  AddressMap& family = CurrentFamily();
  auto listIt = family.find(GetNetworkKey());
  if (listIt == family.end()) return;
  std::list<SvrAddress>& list = listIt->second;
  const VireoHeronList& groups = vireo.HeronListFor(CVireoServerData::GetVireoLoginKind());
  // A group goes before the list's first own entry of the group's destination level, else to
  // the end; own entries never move, so their places are found in one pass.
  std::unordered_map<int, std::list<SvrAddress>::iterator> places;
  for (auto at = list.begin(); at != list.end(); ++at)
    if (!at->m_bFromVireo) places.emplace(at->level, at);
  const std::list<SvrAddress>* lastLevel0 = nullptr;
  for (const auto& group : groups) {
    const auto place = places.find(group.first.destLevel);
    list.insert(place == places.end() ? list.end() : place->second, group.second.begin(), group.second.end());
    if (group.first.level == 0) lastLevel0 = &group.second;
  }
  // Only the last level-0 group sets the counts, and the own entries they count never change.
  if (lastLevel0) vireo.m_heronCounts = CountLevel0(list, *lastLevel0);
}

}  // namespace NOVA
