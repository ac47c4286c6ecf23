// Hand-over address texts: "Global" (app id, login items), then per login item the level
// blocks of the directory server or of each listed game server.
#include "sdk/Transaction/Command/VireoConfigParser.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/INIConfig.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Network/SvrConfigParse/GameSvrConfigParser.h"
#include "sdk/TextSplit.h"

namespace NOVA {
namespace {

constexpr const char* kTag = "NOVA::VIREO_CONFIG_LOG";
constexpr const char* kGlobal = "Global";
constexpr int kMaxLevels = 128;
constexpr int kMaxServers = 32768;

// Seeded afresh from the time in seconds at every level, as the lists were always shuffled.
void ShuffleEntries(std::vector<std::string>& entries) {
  std::minstd_rand gen(static_cast<uint32_t>(lm::WallMs() / 1000));
  const size_t n = entries.size();
  for (size_t i = 0; i < n; ++i) {
    const size_t r = static_cast<size_t>(gen()) % (n - i);
    if (r != 0) std::swap(entries[i], entries[i + r]);
  }
}

std::string ServerSection(int index, int code) { return "Server" + std::to_string(index) + "_" + std::to_string(code); }

}  // namespace

int CVireoConfigParser::LoginCode(const std::string& item) {
  const int value = std::atoi(item.c_str());
  return (value >= 1 && value <= 3) ? value : 4;
}

bool CVireoConfigParser::ReadGlobal(bool heron, std::string& loginType) {
  INIConfig* ini = INIConfig::GetInstance();
  int appId = -1;
  ini->GetIntValue(kGlobal, "AppID", appId, -1);
  const int16_t gameId = static_cast<int16_t>(CNovaDataMgr::GetInstance()->m_userInfo.wGameId);
  const bool match = appId == gameId;
  const bool hasLogin = ini->GetString(kGlobal, "LoginType", loginType) == 1;
  if (!hasLogin || !match) {
    if (heron)
      NOVA_LOG(LOG_EVENT, kTag, "Vireo Heron IniConfig Not Found LoginType in Global.bMatch=%d", match ? 1 : 0);
    else
      NOVA_LOG(LOG_EVENT, kTag, "Vireo GameSvr IIniConfig Not Found LoginType in Global.bMatch=%d", match ? 1 : 0);
    return false;
  }
  return true;
}

void CVireoConfigParser::ReadLevelBlock(const std::string& section, int loginCode, int serverId) {
  INIConfig* ini = INIConfig::GetInstance();
  CVireoServerData& vireo = CNovaDataMgr::GetInstance()->m_vireoData;
  int levels = 0;
  if (!ini->GetIntValue(section, "LevelNum", levels, 0)) return;
  // Levels are stored in a signed byte; a pushed text cannot make the loop run on.
  if (levels > kMaxLevels) levels = kMaxLevels;
  for (int i = 0; i < levels; ++i) {
    const std::string key = "IPLevel" + std::to_string(i);
    const std::string destKey = key + "DstLevel";
    std::string text;
    if (ini->GetString(section, key, text) != 1) {
      NOVA_LOG(LOG_EVENT, kTag, "IniConfig Not Found [%s] in [%s].", key.c_str(), section.c_str());
      text.clear();
    }
    int destLevel = -1;
    if (!ini->GetIntValue(section, destKey, destLevel, -1))
      NOVA_LOG(LOG_EVENT, kTag, "IniConfig Not Found [%s] in [%s].", destKey.c_str(), section.c_str());
    if (text.empty() || destLevel < 0) continue;
    std::vector<std::string> entries;
    SplitString(text, ";", entries);
    ShuffleEntries(entries);
    for (const std::string& entry : entries) {
      std::string host, port;
      SplitByColon(entry, host, port);
      if (host.empty() && port.empty()) continue;
      if (serverId != 0) {
        GameSvrAddress address;
        address.ip = host;
        address.portCount = 1;
        address.ports[0] = static_cast<uint16_t>(std::atoi(port.c_str()));
        address.m_bFromVireo = 1;
        address.level = static_cast<int8_t>(i);
        vireo.AddGameSvrAddress(loginCode, static_cast<int16_t>(serverId), static_cast<int16_t>(i),
                                static_cast<int16_t>(destLevel), address);
      } else {
        SvrAddress address;
        address.Set(host, port);  // cut to the record's fields
        address.m_bUsedDomain = 0;
        address.m_bFromVireo = 1;
        address.level = static_cast<int8_t>(i);
        vireo.AddHeronAddress(loginCode, static_cast<int16_t>(i), static_cast<int16_t>(destLevel), address);
      }
    }
  }
}

void CVireoConfigParser::ParseHeronConfig(const char* text, int length) {
  CNovaDataMgr::GetInstance()->m_vireoData.ClearHeron();
  if (!text || length <= 0) {
    NOVA_LOG(LOG_EVENT, kTag, "Vireo Heron Result is empty");
    return;
  }
  INIConfig* ini = INIConfig::GetInstance();
  if (!ini->OpenBuffer(text, length)) {
    NOVA_LOG(LOG_EVENT, kTag, "Vireo Heron IniConfig Open failed.BufferLen=%d", length);
    return;
  }
  std::string loginType;
  if (ReadGlobal(true, loginType)) {
    std::vector<std::string> items;
    SplitString(loginType, ",", items);
    for (const std::string& item : items) ReadLevelBlock("AppInfo_" + item, LoginCode(item), 0);
  }
  ini->Close();
}

bool CVireoConfigParser::ParseGameSvrConfig(const char* text, int length) {
  CNovaDataMgr::GetInstance()->m_vireoData.ClearGameSvr();
  INIConfig* ini = INIConfig::GetInstance();
  if (!text || length <= 0) {
    NOVA_LOG(LOG_EVENT, kTag, "Vireo GameSvr Result is empty");
  } else if (!ini->OpenBuffer(text, length)) {
    NOVA_LOG(LOG_EVENT, kTag, "Vireo GameSvr IniConfig Open failed.BufferLen=%d", length);
  } else {
    std::string loginType;
    if (ReadGlobal(false, loginType)) {
      std::vector<std::string> items;
      SplitString(loginType, ",", items);
      // The server sections of a login code are looked for once: a repeated login item reads
      // the sections found so far instead of every possible name again.
      struct FoundServers {
        int scanned = 0;                            // section indexes looked at
        std::vector<std::pair<int, int>> sections;  // index and server id, ascending
      };
      std::map<int, FoundServers> found;
      for (const std::string& item : items) {
        const int code = LoginCode(item);
        int servers = 0;
        if (!ini->GetIntValue("SvrInfo_" + std::to_string(std::atoi(item.c_str())), "ServerNum", servers, 0)) continue;
        if (servers > kMaxServers) servers = kMaxServers;
        FoundServers& known = found[code];
        for (; known.scanned < servers; ++known.scanned) {
          int serverId = -1;
          if (!ini->GetIntValue(ServerSection(known.scanned, code), "ServerID", serverId, -1)) continue;
          if (serverId < INT16_MIN || serverId > INT16_MAX) continue;
          known.sections.emplace_back(known.scanned, serverId);
        }
        for (const auto& section : known.sections) {
          if (section.first >= servers) break;
          ReadLevelBlock(ServerSection(section.first, code), code, section.second);
        }
      }
    }
    ini->Close();
  }
  CGameSvrConfigParser* list = CGameSvrConfigParser::GetInstance();
  list->RemoveVireoGameSvrAddresses();
  return list->MergeVireoGameSvrAddresses();
}

}  // namespace NOVA
