// Network identity and the server-list file names saved per network.
#include "sdk/Network/Socket/IPChoiceMgr.h"

#include "platform/ApnAdapter.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/DirUtil.h"
#include "sdk/INIConfig.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Network/Socket/LMApnManager.h"

namespace NOVA {
namespace {
// Turns the network the device is on into the relative name of a saved server list.
// GetNetIdentString supplies the ini section under which ReadNetIdent looks up a provider and a
// zone, and the two list-name methods build a path from those numbers or fall back to a generic
// name. The class has no fields of its own: the ini file is opened afresh on each call, so a name
// follows the identity reported at that moment.
const char kIPChoiceMgrTag[] = "NOVA::IPCHOICE_LOG";
}

std::string UShortToString(uint16_t value) { return std::to_string(value); }

std::string CIPChoiceMgr::GetNetIdentString() {
  LMApnManager* apn = LMApnManager::GetInstance();
  IApnAdapter* adapter = apn->GetAdapter();
  // Without an adapter GetCarrierName answers "Unknown", so the identity is then a non-empty text
  // that is looked up like any other.
  std::string ident = (adapter && adapter->GetApnType() == LM_APN_WIFI) ? apn->GetSSID() : apn->GetCarrierName();
  NOVA_LOG(LOG_DEBUG, kIPChoiceMgrTag, "GetNetIdentString is %s.", ident.c_str());
  return ident;
}

// When the file does not open or the identity is empty, provider and zone are left untouched, so
// callers must initialise them and use them only on true.
bool CIPChoiceMgr::ReadNetIdent(uint16_t& provider, int32_t& zone, int fileKind) {
  std::string path;
  if (fileKind == kHeronIdentFile)
    path = DirUtil::getResourceDir() + "HallHeronNetIdent.ini";
  else if (fileKind == kGameSvrIdentFile)
    path = DirUtil::getResourceDir() + "GameSvrNetIdent.ini";
  std::string ident = GetNetIdentString();
  INIConfig ini;
  bool opened = !path.empty() && ini.Open(path);
  NOVA_LOG(LOG_DEBUG, kIPChoiceMgrTag, "ReadNetIdent file %s open %d, strNetIdent is %s.", path.c_str(), opened ? 1 : 0,
           ident.c_str());
  bool found = false;
  if (opened && !ident.empty()) {
    int isp = -1;
    ini.GetIntValue(ident, "ISP", isp, -1);
    // The default -1 wraps to 65535 in 16 bits. Only the zone decides the result, so a section
    // with ZoneID but no ISP still counts as found and leads to names with "Isp65535".
    provider = static_cast<uint16_t>(isp);
    int z = -1;
    found = ini.GetIntValue(ident, "ZoneID", z, -1);
    zone = z;
    NOVA_LOG(LOG_DEBUG, kIPChoiceMgrTag, "ReadNetIdent IPS:%d, ZoneID:%d, Ret:%d.", isp, zone, found ? 1 : 0);
  }
  ini.Close();
  return found;
}

std::string CIPChoiceMgr::GetHallHeronListFileName(int kind) {
  NOVA_LOG(LOG_DEBUG, kIPChoiceMgrTag, "GetHallHeronListFileName.");
  uint16_t provider = 0;
  int32_t zone = 0;
  bool onRecord = ReadNetIdent(provider, zone, kHeronIdentFile);
  NOVA_LOG(LOG_DEBUG, kIPChoiceMgrTag, "GetHallHeronListFileName enmType is: %d, readNetIdent is: %d.", kind,
           onRecord ? 1 : 0);
  const std::string gameId = std::to_string(CNovaDataMgr::GetInstance()->m_userInfo.wGameId);
  std::string name;
  if (onRecord) {
    // Game 7, provider 1 and zone 3 give "HallHeronList7/Isp1_ZoneID3.xml" where the separator is
    // a slash.
    name = "HallHeronList" + gameId + DirUtil::getPathSeparator() + "Isp" + UShortToString(provider) + "_ZoneID" +
           std::to_string(zone) + ".xml";
  } else {
    name = gameId + ".xml";
    if (kind == kNameChecked && !DirUtil::isPathExist(DirUtil::getResourceDir() + name))
      name = "NOVAConfig/rookery.xml";
  }
  NOVA_LOG(LOG_DEBUG, kIPChoiceMgrTag, "GetHallHeronListFileName fileName is %s.", name.c_str());
  return name;
}

std::string CIPChoiceMgr::GetGameSvrListFileName(int kind) {
  NOVA_LOG(LOG_DEBUG, kIPChoiceMgrTag, "GetGameSvrListFileName.");
  uint16_t provider = 0;
  int32_t zone = 0;
  bool onRecord = ReadNetIdent(provider, zone, kGameSvrIdentFile);
  NOVA_LOG(LOG_DEBUG, kIPChoiceMgrTag, "GetGameSvrListFileName Read NetIdent is %d.", onRecord ? 1 : 0);
  CNovaDataMgr* store = CNovaDataMgr::GetInstance();
  const std::string account = std::to_string(store->m_loginResult.nAccountType);
  std::string name;
  if (onRecord) {
    name = "GameSvrList" + std::to_string(store->m_userInfo.wGameId) + DirUtil::getPathSeparator() + "Isp" +
           UShortToString(provider) + "_ZoneID" + std::to_string(zone) + "_Account" + account + ".ini";
    // A list that cannot be opened clears onRecord, which sends control to the generic per-account
    // name below; that name is returned without a check.
    if (kind == kNameChecked) {
      INIConfig ini;
      bool usable = ini.Open(DirUtil::getResourceDir() + name);
      ini.Close();
      if (!usable) onRecord = false;
    }
  }
  if (!onRecord) name = "GameSvrList_account" + account + ".ini";
  NOVA_LOG(LOG_DEBUG, kIPChoiceMgrTag, "GetGameSvrListFileName strFileName is %s.", name.c_str());
  return name;
}

}  // namespace NOVA
