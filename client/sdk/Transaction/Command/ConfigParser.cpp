// Update information: version comparison, the four upgrade elements, per-version overrides,
// the texts shown to the player and the package paths.
#include "sdk/Transaction/Command/ConfigParser.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "sdk/Data/NovaDataMgr.h"
#include "sdk/DirUtil.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Network/SvrConfigParse/HeronSvrConfigParser.h"
#include "sdk/XmlParser.h"

namespace NOVA {
namespace {

const char kConfigParserTag[] = "NOVA::PARSELOOKOUTCONFIG_LOG";

std::vector<std::string> SplitDots(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t dot = text.find('.', start);
    parts.push_back(text.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) return parts;
    start = dot + 1;
  }
}

long ConfigAddress(const void* p) { return static_cast<long>(reinterpret_cast<intptr_t>(p)); }

}  // namespace

int CConfigParser::CompareVersion(const std::string& running, const std::string& candidate) {
  const std::vector<std::string> a = SplitDots(running);
  const std::vector<std::string> b = SplitDots(candidate);
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    int x = std::atoi(a[i].c_str());
    int y = std::atoi(b[i].c_str());
    if (x != y) return x > y ? 1 : 2;
  }
  if (a.size() == b.size()) return 0;
  return a.size() > b.size() ? 1 : 2;
}

std::string CConfigParser::Attr(const char* name, size_t size) {
  std::vector<char> buffer(size, 0);
  if (!m_navigator.GetAttribute(name, buffer.data(), size)) return std::string();
  return buffer.data();
}

bool CConfigParser::ParseUpateInfo(const std::string& path, bool withOuterElement) {
  UpdateInfo& info = CNovaDataMgr::GetInstance()->m_updateInfo;
  info.Reset();
  if (!DirUtil::isPathExist(path)) return true;
  if (!m_navigator.LoadFile(path.c_str())) {
    NOVA_LOG(LOG_DEBUG, kConfigParserTag, "ParseUpateInfo can not open config file.");
    return true;
  }
  if (withOuterElement) {
    if (!m_navigator.FindElement("LoggerSystem")) {
      NOVA_LOG(LOG_EVENT, kConfigParserTag, "ParseUpateInfo can not find loggersystem node in %s..", path.c_str());
      return true;
    }
    m_navigator.IntoElement();
  }
  if (!m_navigator.FindElement("NewUpgrade")) {
    NOVA_LOG(LOG_DEBUG, kConfigParserTag, "ParseUpateInfo can not find update node.");
    return true;
  }
  m_navigator.IntoElement();
  const std::string platform = CHeronSvrConfigParser::GetPlatformName();
  if (!m_navigator.FindElement(platform.c_str())) {
    NOVA_LOG(LOG_DEBUG, kConfigParserTag, "ParseUpateInfo can not find platform node, platform is : %s.",
             platform.c_str());
    return true;
  }
  m_navigator.IntoElement();
  GetUpdateType(info);
  GetUpdateSpecial(info);
  if (info.nUpdateType != EUpGrade_None) {
    GetUpdateDesc(info);
    GetFullApkPath(info);
    if (info.nUpdateType == EUpGrade_PromotInr || info.nUpdateType == EUpGrade_ForceInr) GetPatchApkPath(info);
  }
  return true;
}

void CConfigParser::GetUpdateType(UpdateInfo& info) {
  NOVA_LOG(LOG_DEBUG, kConfigParserTag, "GetUpdateType pXmlParser: %ld.", ConfigAddress(&m_navigator));
  const std::string running = LMDeviceInfo::GetInstance()->GetClientVersion();
  NOVA_LOG(LOG_DEBUG, kConfigParserTag, "GetUpdateType current version Number is %s.", running.c_str());
  struct Step {
    const char* element;
    std::string UpdateInfo::*field;
    int type;
    const char* typeName;
  };
  static const Step kSteps[] = {
      {"PromotUpgradeInr", &UpdateInfo::strPromotInrVer, EUpGrade_PromotInr, "EUpGrade_PromotInr"},
      {"ForceUpgradeInr", &UpdateInfo::strForceInrVer, EUpGrade_ForceInr, "EUpGrade_ForceInr"},
      {"PromotUpgradeFul", &UpdateInfo::strPromotFulVer, EUpGrade_PromotFul, "EUpGrade_PromotFul"},
      {"ForceUpgradeFul", &UpdateInfo::strForceFulVer, EUpGrade_ForceFul, "EUpGrade_ForceFul"},
  };
  for (const Step& s : kSteps) {
    if (!m_navigator.FindElement(s.element)) {
      NOVA_LOG(LOG_DEBUG, kConfigParserTag, "GetUpdateType No %s.", s.element);
      continue;
    }
    const std::string version = Attr("ver", 32);
    info.*(s.field) = version;
    NOVA_LOG(LOG_DEBUG, kConfigParserTag, "GetUpdateType %s version Number is %s.", s.element, version.c_str());
    if (CompareVersion(running, version) == 2) {
      info.nUpdateType = s.type;
      NOVA_LOG(LOG_DEBUG, kConfigParserTag, "GetUpdateType type is %s.", s.typeName);
    }
  }
}

void CConfigParser::GetUpdateSpecial(UpdateInfo& info) {
  NOVA_LOG(LOG_DEBUG, kConfigParserTag, "GetUpdateSpecial pXmlParser: %ld.", ConfigAddress(&m_navigator));
  if (!m_navigator.FindElement("VersionGroup")) {
    NOVA_LOG(LOG_DEBUG, kConfigParserTag, "GetUpdateSpecial not find Node!");
    return;
  }
  m_navigator.IntoElement();
  const std::string running = LMDeviceInfo::GetInstance()->GetClientVersion();
  NOVA_LOG(LOG_DEBUG, kConfigParserTag, "GetUpdateSpecial current version Number is %s.", running.c_str());
  while (m_navigator.FindElement("Version")) {
    NOVA_LOG(LOG_DEBUG, kConfigParserTag, "GetUpdateSpecial find a version node.");
    const std::string ver = Attr("ver", 32);
    const bool force = Attr("force", 256) == "true";
    const bool full = Attr("full", 256) == "true";
    if (CompareVersion(running, ver) != 0) continue;
    NOVA_LOG(LOG_DEBUG, kConfigParserTag, "GetUpdateSpecial match a version node.");
    if (force && full) {
      info.nUpdateType = EUpGrade_ForceFul;
      NOVA_LOG(LOG_DEBUG, kConfigParserTag, "GetUpdateSpecial type is EUpGrade_ForceFul.");
    } else if (force) {
      info.nUpdateType = EUpGrade_ForceInr;
      NOVA_LOG(LOG_DEBUG, kConfigParserTag, "GetUpdateSpecial type is EUpGrade_ForceInr.");
    } else if (full) {
      info.nUpdateType = EUpGrade_PromotFul;
      NOVA_LOG(LOG_DEBUG, kConfigParserTag, "GetUpdateSpecial type is EUpGrade_PromotFul.");
    } else {
      info.nUpdateType = EUpGrade_PromotInr;
      NOVA_LOG(LOG_DEBUG, kConfigParserTag, "GetUpdateSpecial type is EUpGrade_PromotInr.");
    }
    break;
  }
  m_navigator.OutOfElement();
}

void CConfigParser::GetUpdateDesc(UpdateInfo& info) {
  NOVA_LOG(LOG_DEBUG, kConfigParserTag, "GetUpdateDesc pXmlParser: %ld.", ConfigAddress(&m_navigator));
  const bool force = info.nUpdateType == EUpGrade_ForceFul;
  NOVA_LOG(LOG_DEBUG, kConfigParserTag,
           force ? "GetUpdateDesc GetUpdateDescDetail force." : "GetUpdateDesc GetUpdateDescDetail Promot.");
  GetUpdateDescDetail(info, force);
}

void CConfigParser::GetUpdateDescDetail(UpdateInfo& info, bool force) {
  NOVA_LOG(LOG_DEBUG, kConfigParserTag, "GetUpdateDescDetail pXmlParser: %ld, bForce: %d.", ConfigAddress(&m_navigator),
           force ? 1 : 0);
  const char* element = force ? "MustUpdateDesc" : "CanUpdateDesc";
  if (!m_navigator.FindElement(element)) {
    NOVA_LOG(LOG_DEBUG, kConfigParserTag, "GetUpdateDescDetail %s no find.", element);
    return;
  }
  m_navigator.IntoElement();
  struct Item {
    const char* child;
    std::string UpdateInfo::*title;
    std::string UpdateInfo::*text;
  };
  static const Item kItems[] = {
      {"WindowInfo", &UpdateInfo::strWindowTitle, &UpdateInfo::strWindowText},
      {"PageInfo", &UpdateInfo::strPageTitle, &UpdateInfo::strPageText},
      {"TipInfo", &UpdateInfo::strTipTitle, &UpdateInfo::strTipText},
  };
  for (const Item& item : kItems) {
    if (!m_navigator.FindElement(item.child)) {
      NOVA_LOG(LOG_DEBUG, kConfigParserTag, "GetUpdateDescDetail %s no %s find.", element, item.child);
      continue;
    }
    info.*(item.title) = Attr("title", 256);
    const int descLen = std::atoi(Attr("descLen", 256).c_str());
    std::string desc = Attr("desc", 1024);  // at most 1023 characters
    // A length below 1 sets no limit of its own.
    if (descLen >= 1 && desc.size() > static_cast<size_t>(descLen)) desc.resize(descLen);
    info.*(item.text) = desc;
  }
  m_navigator.OutOfElement();
}

void CConfigParser::GetFullApkPath(UpdateInfo& info) {
  NOVA_LOG(LOG_DEBUG, kConfigParserTag, "GetFullApkPath pXmlParser: %ld.", ConfigAddress(&m_navigator));
  if (!m_navigator.FindElement("FullPackage")) {
    NOVA_LOG(LOG_DEBUG, kConfigParserTag, "GetFullApkPath find no FullApk URL.");
    return;
  }
  info.nFullPackageSize = std::atoi(Attr("size", 256).c_str());
  char text[CXmlParser::kTextSize];
  m_navigator.GetText(text);
  info.strFullPackagePath = text;
  NOVA_LOG(LOG_DEBUG, kConfigParserTag, "GetFullApkPath path is : %s.", info.strFullPackagePath.c_str());
}

void CConfigParser::GetPatchApkPath(UpdateInfo& info) {
  NOVA_LOG(LOG_DEBUG, kConfigParserTag, "GetPatchApkPath pXmlParser: %ld.", ConfigAddress(&m_navigator));
  if (!m_navigator.FindElement("PatchInfo")) {
    NOVA_LOG(LOG_DEBUG, kConfigParserTag, "GetPatchApkPath find no PatchInfo Node.");
    return;
  }
  m_navigator.IntoElement();
  const std::string running = LMDeviceInfo::GetInstance()->GetClientVersion();
  NOVA_LOG(LOG_DEBUG, kConfigParserTag, "GetPatchApkPath current version Number is %s.", running.c_str());
  const std::string name = "Patch" + running;
  if (!m_navigator.FindElement(name.c_str())) {
    NOVA_LOG(LOG_DEBUG, kConfigParserTag, "GetPatchApkPath find no match PatchInfo Node.");
    m_navigator.OutOfElement();
    return;
  }
  char text[CXmlParser::kTextSize];
  m_navigator.GetText(text);
  std::string path = text;
  const std::string& channel = CNovaDataMgr::GetInstance()->m_userInfo.strChannelId;
  if (std::atoi(channel.c_str()) != 0) {
    size_t slash = path.rfind('/');
    size_t at = slash == std::string::npos ? 0 : slash + 1;
    path.insert(at, channel + "_");
  }
  info.strPatchPath = path;
  NOVA_LOG(LOG_DEBUG, kConfigParserTag, "GetPatchApkPath path is : %s", path.c_str());
  m_navigator.OutOfElement();
}

}  // namespace NOVA
