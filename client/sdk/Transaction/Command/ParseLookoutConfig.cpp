// Readers of the SDK's XML configuration files: the combined switch, the logger settings,
// the data-report sampling rules and the SDK intervals, with their fall-backs and diagnostics.
#include "sdk/Transaction/Command/ParseLookoutConfig.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <tinyxml.h>

#include "sdk/Data/NovaDataMgr.h"
#include "sdk/DirUtil.h"
#include "sdk/InputLimits.h"
#include "sdk/Log/LMLog.h"
#include "sdk/NOVAService/NOVAService.h"
#include "sdk/Network/SvrConfigParse/HeronSvrConfigParser.h"
#include "sdk/OutsideXml.h"
#include "sdk/Transaction/Command/ConfigParser.h"
#include "sdk/XmlParser.h"

namespace NOVA {
namespace {

const char kParseLookoutConfigTag[] = "NOVA::PARSELOOKOUTCONFIG_LOG";

// Attribute buffers of the formats: integers in 10 bytes, the event type and the hand-over
// switch in 20; a longer value is cut to the buffer.
constexpr size_t kIntAttr = 10;
constexpr size_t kWideAttr = 20;

// The shared navigator and the update-information parser bound to it, alive between
// OpenXmlContext and CloseXmlContext.
std::unique_ptr<CXmlParser> gNavigator;
std::unique_ptr<CConfigParser> gUpdateParser;

// A reader called outside an open context still has a navigator to work with.
CXmlParser& Navigator() {
  if (!gNavigator) OpenXmlContext();
  return *gNavigator;
}

long LookoutConfigAddress(const void* p) { return static_cast<long>(reinterpret_cast<intptr_t>(p)); }

// Reads an attribute of the current element into a zeroed buffer of `size` bytes; false
// when the attribute is missing.
bool ReadAttr(CXmlParser& nav, const char* name, size_t size, int& value) {
  char buffer[kWideAttr] = {};
  if (size > sizeof buffer) size = sizeof buffer;
  if (!nav.GetAttribute(name, buffer, size)) return false;
  value = std::atoi(buffer);
  return true;
}

// --- Logger settings (TinyXML directly) ---

const char* TextOf(const TiXmlElement* e) { return e->GetText(); }

void ReadUploadSettings(const TiXmlElement* upload, CLogConfigInfo& cfg) {
  UploadStrategyRecord& rec = cfg.m_upStrategy;
  for (const TiXmlElement* e = upload->FirstChildElement(); e; e = e->NextSiblingElement()) {
    const char* name = e->Value();
    const char* text = TextOf(e);
    // A setting without text carries no value: it leaves its field as it was.
    if (!name || !text) continue;
    const int value = std::atoi(text);
    if (std::strcmp(name, "Strategy") == 0) {
      cfg.SetStrategyName(text);
    } else if (std::strcmp(name, "Param") == 0) {
      cfg.m_nStrategyParam = value;
      if (cfg.GetStrategyName() == "FileSize") rec.uMaxFileSize = static_cast<uint32_t>(value);
    } else if (std::strcmp(name, "StartTime") == 0) {
      rec.uStartTime = static_cast<uint32_t>(value);
    } else if (std::strcmp(name, "Expired") == 0 || std::strcmp(name, "EndTime") == 0) {
      rec.uEndTime = static_cast<uint32_t>(value);
    } else if (std::strcmp(name, "FileMaxSize") == 0) {
      rec.uMaxFileSize = static_cast<uint32_t>(value);
    } else if (std::strcmp(name, "IsOnlyWifi") == 0) {
      rec.bOnlyWifi = value == 1 ? 1 : 0;
    } else if (std::strcmp(name, "LogLevel") == 0) {
      cfg.SetStrategyLevelName(text);
    } else if (std::strcmp(name, "TimeMaxSpan") == 0) {
      rec.nTimeMaxSpan = value;
    } else if (std::strcmp(name, "KeyString") == 0) {
      rec.strKeyString = text;
    } else if (std::strcmp(name, "UploadTimes") == 0) {
      rec.nUploadTimes = value;
    } else if (std::strcmp(name, "FrontSeconds") == 0) {
      rec.nFrontSeconds = value;
    } else if (std::strcmp(name, "TailSeconds") == 0) {
      rec.nTailSeconds = value;
    }
  }
}

void ReadLoggerSettings(const TiXmlDocument& doc, CLogConfigInfo& cfg) {
  // The names of the root and of the container play no part: only their positions do.
  const TiXmlElement* root = doc.FirstChildElement();
  const TiXmlElement* container = root ? root->FirstChildElement() : nullptr;
  if (!container) return;
  bool novaLevelSeen = false;
  for (const TiXmlElement* e = container->FirstChildElement(); e; e = e->NextSiblingElement()) {
    const char* name = e->Value();
    if (!name) continue;
    if (std::strcmp(name, "ModuleSet") == 0) {
      cfg.ClearModules();
      for (const TiXmlElement* m = e->FirstChildElement(); m; m = m->NextSiblingElement()) {
        const char* tag = TextOf(m);
        if (tag && *tag) cfg.AddModule(tag);
      }
      continue;
    }
    if (std::strcmp(name, "Upload") == 0) {
      cfg.m_bUpload = true;
      cfg.m_upStrategy.nSource = 1;
      ReadUploadSettings(e, cfg);
      continue;
    }
    const char* text = TextOf(e);
    if (!text) continue;
    if (std::strcmp(name, "Level") == 0) {
      cfg.SetLevelName(text);
      if (!novaLevelSeen) cfg.SetNovaLevelName(text);
    } else if (std::strcmp(name, "NOVALevel") == 0) {
      cfg.SetNovaLevelName(text);
      novaLevelSeen = true;
    } else if (std::strcmp(name, "FlushInterval") == 0) {
      cfg.m_nFlushInterval = std::atoi(text);
    } else if (std::strcmp(name, "OutOfDate") == 0) {
      cfg.m_nOutOfDate = std::atoi(text);
    } else if (std::strcmp(name, "CacheCapacity") == 0) {
      cfg.m_nCacheCapacity = std::atoi(text);
    } else if (std::strcmp(name, "HelloInterval") == 0) {
      cfg.m_nHelloInterval = std::atoi(text);
    }
  }
}

// --- Report settings ---

ReportItem GetReportItem(CXmlParser& nav, const ReportItem* fallback, int& type) {
  NOVA_LOG(LOG_DEBUG, kParseLookoutConfigTag, "GetReportItem pXmlParser: %ld.", LookoutConfigAddress(&nav));
  ReportItem item;
  int value = 0;
  type = ReadAttr(nav, "type", kWideAttr, value) ? value : -1;
  item.nSuccessRate = ReadAttr(nav, "succRate", kIntAttr, value) ? value : (fallback ? fallback->nSuccessRate : 5000);
  item.nFailureRate =
      ReadAttr(nav, "failedRate", kIntAttr, value) ? value : (fallback ? fallback->nFailureRate : 10000);
  if (ReadAttr(nav, "immediately", kIntAttr, value)) {
    item.bImmediate = value != 0 ? 1 : 0;
  } else {
    item.bImmediate = fallback ? fallback->bImmediate : 0;
  }
  NOVA_LOG(LOG_DEBUG, kParseLookoutConfigTag,
           "GetReportItem nType = %d, SuccRate = %d, FailedRate = %d, bImmediately = %d", type, item.nSuccessRate,
           item.nFailureRate, static_cast<int>(item.bImmediate));
  return item;
}

void GetReportFreq(CXmlParser& nav, DataReportConfig& report) {
  NOVA_LOG(LOG_DEBUG, kParseLookoutConfigTag, "GetReportFreq pXmlParser: %ld.", LookoutConfigAddress(&nav));
  int value = 0;
  if (nav.FindElement("Frequence")) {
    ReadAttr(nav, "time", kIntAttr, value);
    report.dwReportInterval = static_cast<uint32_t>(value);
    NOVA_LOG(LOG_DEBUG, kParseLookoutConfigTag, "GetReportFreq Frequence is %d.", value);
  } else {
    NOVA_LOG(LOG_DEBUG, kParseLookoutConfigTag, "GetReportFreq No Frequence.");
  }
  value = 0;
  if (nav.FindElement("MaxMem")) {
    ReadAttr(nav, "maxCount", kIntAttr, value);
    report.nMaxReportCount = value;
    NOVA_LOG(LOG_DEBUG, kParseLookoutConfigTag, "GetReportFreq MaxReportCount is %d.", value);
  } else {
    NOVA_LOG(LOG_DEBUG, kParseLookoutConfigTag, "GetReportFreq No MaxMemByte.");
  }
}

void GetReportEvent(CXmlParser& nav, DataReportConfig& report) {
  NOVA_LOG(LOG_DEBUG, kParseLookoutConfigTag, "GetReportEvent pXmlParser: %ld.", LookoutConfigAddress(&nav));
  report.events.clear();
  int type = 0;
  if (nav.FindElement("Default")) {
    report.defaultItem = GetReportItem(nav, nullptr, type);
  } else {
    NOVA_LOG(LOG_DEBUG, kParseLookoutConfigTag, "GetDefaultRate No Default.");
  }
  if (!nav.FindElement("Events")) return;
  nav.IntoElement();
  while (nav.FindElement("Event")) {
    const ReportItem item = GetReportItem(nav, &report.defaultItem, type);
    if (type != -1) report.events[type] = item;
  }
  nav.OutOfElement();
}

// --- SDK settings ---

void GetNOVAStuffUpdateFrq(CXmlParser& nav, CNovaDataMgr& store) {
  NOVA_LOG(LOG_DEBUG, kParseLookoutConfigTag, "GetNOVAStuffUpdateFrq pXmlParser: %ld.", LookoutConfigAddress(&nav));
  if (!nav.FindElement("StuffConfigUpdate")) {
    NOVA_LOG(LOG_DEBUG, kParseLookoutConfigTag, "GetNOVAStuffUpdateFrq No Frequence.");
    return;
  }
  int value = 0;
  ReadAttr(nav, "frequency", kIntAttr, value);
  store.m_dwConfigUpdateInterval = static_cast<uint32_t>(value);
  NOVA_LOG(LOG_DEBUG, kParseLookoutConfigTag, "GetNOVAStuffUpdateFrq Frequence is %d.", value);
}

void GetNOVASvrInfoSyncFrq(CXmlParser& nav, CNovaDataMgr& store) {
  NOVA_LOG(LOG_DEBUG, kParseLookoutConfigTag, "GetNOVASvrInfoSyncFrq pXmlParser: %ld.", LookoutConfigAddress(&nav));
  if (!nav.FindElement("SvrInfoSync")) {
    NOVA_LOG(LOG_DEBUG, kParseLookoutConfigTag, "GetNOVASvrInfoSyncFrq No Frequence.");
    return;
  }
  int value = 0;
  ReadAttr(nav, "frequency", kIntAttr, value);
  store.m_dwSvrInfoSyncInterval = static_cast<uint32_t>(value);
  NOVA_LOG(LOG_DEBUG, kParseLookoutConfigTag, "GetNOVASvrInfoSyncFrq Frequence is %d.", value);
}

// Loads an existing file and, when wrapped, steps into its "LoggerSystem"; false (logged with
// the reader's name) when the reader has nothing to read.
bool EnterConfig(CXmlParser& nav, const std::string& path, bool wrapped, const char* reader) {
  if (!DirUtil::isPathExist(path)) return false;
  if (!nav.LoadFile(path.c_str())) {
    NOVA_LOG(LOG_DEBUG, kParseLookoutConfigTag, "%s can not open config file.", reader);
    return false;
  }
  if (!wrapped) return true;
  if (!nav.FindElement("LoggerSystem")) {
    NOVA_LOG(LOG_EVENT, kParseLookoutConfigTag, "%s can not find loggersystem node in %s.", reader, path.c_str());
    return false;
  }
  nav.IntoElement();
  return true;
}

const std::string& ConfigPath(int index) { return CNovaDataMgr::GetInstance()->m_userInfo.strConfigPaths[index]; }

}  // namespace

void OpenXmlContext() {
  // The parser holds the navigator by reference: it goes first.
  gUpdateParser.reset();
  gNavigator = std::make_unique<CXmlParser>();
  gUpdateParser = std::make_unique<CConfigParser>(*gNavigator);
}

void CloseXmlContext() {
  gUpdateParser.reset();
  gNavigator.reset();
}

bool ReadZeroConfigSwitch() {
  const int kFiles[] = {eLookoutEyeConfig, eNOVAConfig};
  for (int index : kFiles) {
    const std::string path = ConfigPath(index);
    if (!DirUtil::isPathExist(path)) continue;
    GetNOVAConfigSwitch(path);
    ParseNOVAConfig(path, index == eLookoutEyeConfig);
  }
  return true;
}

bool GetNOVAConfigSwitch(const std::string& path) {
  CXmlParser& nav = Navigator();
  NOVA_LOG(LOG_DEBUG, kParseLookoutConfigTag, "GetNOVAConfigSwitch pXmlParser: %ld.", LookoutConfigAddress(&nav));
  if (!nav.LoadFile(path.c_str())) {
    NOVA_LOG(LOG_EVENT, kParseLookoutConfigTag, "UpdateZeroConfigSwitch can not open config file.");
    return false;
  }
  if (!nav.FindElement("ZeroConfig")) {
    NOVA_LOG(LOG_DEBUG, kParseLookoutConfigTag, "GetNOVAConfigSwitch can not find Switch node.");
    return false;
  }
  int value = 0;
  ReadAttr(nav, "enable", kIntAttr, value);
  CNovaDataMgr::GetInstance()->m_userInfo.bZeroConfig = value != 0 ? 1 : 0;
  NOVA_LOG(LOG_INFO, kParseLookoutConfigTag, "GetNOVAConfigSwitch Enable Switch is %d.", value);
  return true;
}

void ParseConfigInfos(int index) {
  switch (index) {
    case eLookoutEyeConfig: {
      const std::string path = ConfigPath(eLookoutEyeConfig);
      LoadLogConfig(path);
      ParseUpdateInfo(path, true);
      ParseReportConfig(path, true);
      ParseNOVAConfig(path, true);
      break;
    }
    case eLogStrategyConfig: LoadLogConfig(ConfigPath(eLogStrategyConfig)); break;
    case eUpgradeConfig: ParseUpdateInfo(ConfigPath(eUpgradeConfig), false); break;
    case eReportConfig: ParseReportConfig(ConfigPath(eReportConfig), false); break;
    case eNOVAConfig: ParseNOVAConfig(ConfigPath(eNOVAConfig), false); break;
    case eLookoutEyeMaxConfig:
      NOVA_LOG(LOG_EVENT, kParseLookoutConfigTag, "ParseConfigInfos case eLookoutEyeMaxConfig.");
      for (int i = eLogStrategyConfig; i <= eNOVAConfig; ++i) ParseConfigInfos(i);
      break;
    default: break;
  }
}

void LoadLogConfig(const std::string& path) {
  CLogConfigInfo& cfg = *CNovaDataMgr::GetInstance()->m_pLogConfig;
  cfg.m_bUpload = false;
  std::string text;
  if (!ReadCappedFile(path.c_str(), kMaxConfigFileBytes, text, kParseLookoutConfigTag)) return;
  TiXmlDocument doc;
  // A broken or hostile file applies nothing rather than the settings before the fault.
  if (!ParseOutsideXml(text.data(), text.size(), doc, path.c_str(), kParseLookoutConfigTag)) return;
  ReadLoggerSettings(doc, cfg);
}

void ParseReportConfig(const std::string& path, bool wrapped) {
  CXmlParser& nav = Navigator();
  if (!EnterConfig(nav, path, wrapped, "ParseReportConfig")) return;
  if (!nav.FindElement("DataReport")) {
    NOVA_LOG(LOG_DEBUG, kParseLookoutConfigTag, "ParseReportConfig can not find datareport node.");
    return;
  }
  nav.IntoElement();
  const std::string platform = CHeronSvrConfigParser::GetPlatformName();
  if (nav.FindElement(platform.c_str())) {
    DataReportConfig& report = CNovaDataMgr::GetInstance()->m_dataReport;
    nav.IntoElement();
    GetReportFreq(nav, report);
    GetReportEvent(nav, report);
    nav.OutOfElement();
  } else {
    NOVA_LOG(LOG_DEBUG, kParseLookoutConfigTag, "ParseReportConfig can not find platform node, platform is : %s.",
             platform.c_str());
  }
  nav.OutOfElement();
}

void ParseNOVAConfig(const std::string& path, bool wrapped) {
  CXmlParser& nav = Navigator();
  if (!EnterConfig(nav, path, wrapped, "ParseNOVAConfig")) return;
  CNovaDataMgr& store = *CNovaDataMgr::GetInstance();
  if (nav.FindElement("NOVAConfig")) {
    nav.IntoElement();
    GetNOVAStuffUpdateFrq(nav, store);
    GetNOVASvrInfoSyncFrq(nav, store);
    nav.OutOfElement();
  } else {
    NOVA_LOG(LOG_DEBUG, kParseLookoutConfigTag, "ParseNOVAConfig can not find datareport node.");
  }
  if (!nav.FindElement("Vireo")) {
    NOVA_LOG(LOG_DEBUG, kParseLookoutConfigTag, "ParseNOVAConfig can not find VIREO node.");
    return;
  }
  int value = 0;
  if (ReadAttr(nav, "enable", kWideAttr, value)) store.m_vireoData.m_bSwitch = value != 0;
}

void ParseUpdateInfo(const std::string& path, bool wrapped) {
  ParseUpdateInfo(path, wrapped, static_cast<IConfigParser*>(NOVAService::GetConfigSource()));
}

void ParseUpdateInfo(const std::string& path, bool wrapped, IConfigParser* source) {
  if (source && source->ParseUpateInfo(path, wrapped)) return;
  Navigator();  // makes the parser too
  gUpdateParser->ParseUpateInfo(path, wrapped);
}

}  // namespace NOVA
