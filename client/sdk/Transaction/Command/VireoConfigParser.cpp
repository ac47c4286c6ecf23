// Hand-over address texts: "Global" (app id, login items), then per login item the level
// blocks of the directory server or of each listed game server.
#include "sdk/Transaction/Command/VireoConfigParser.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <random>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/INIConfig.h"
#include "sdk/InputLimits.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Network/SvrConfigParse/GameSvrConfigParser.h"
#include "sdk/TextSplit.h"

namespace NOVA {
namespace {

constexpr const char* kVireoConfigParserTag = "NOVA::VIREO_CONFIG_LOG";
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

// One level of a level block: its addresses as host and port texts, in shuffled order.
struct VireoLevelEntries {
  int16_t serverId = 0;
  int16_t level = 0;
  int16_t destLevel = 0;
  std::vector<std::pair<std::string, std::string>> hostPorts;
};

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
      NOVA_LOG(LOG_EVENT, kVireoConfigParserTag, "Vireo Heron IniConfig Not Found LoginType in Global.bMatch=%d",
               match ? 1 : 0);
    else
      NOVA_LOG(LOG_EVENT, kVireoConfigParserTag, "Vireo GameSvr IIniConfig Not Found LoginType in Global.bMatch=%d",
               match ? 1 : 0);
    return false;
  }
  return true;
}

void CVireoConfigParser::ReadLevelBlock(const std::string& section, int serverId, std::vector<VireoLevelEntries>& out) {
  INIConfig* ini = INIConfig::GetInstance();
  int levels = 0;
  if (!ini->GetIntValue(section, "LevelNum", levels, 0)) return;
  // Levels are stored in a signed byte; a pushed text cannot make the loop run on.
  if (levels > kMaxLevels) levels = kMaxLevels;
  for (int i = 0; i < levels; ++i) {
    const std::string key = "IPLevel" + std::to_string(i);
    const std::string destKey = key + "DstLevel";
    std::string text;
    if (ini->GetString(section, key, text) != 1) {
      NOVA_LOG(LOG_EVENT, kVireoConfigParserTag, "IniConfig Not Found [%s] in [%s].", key.c_str(), section.c_str());
      text.clear();
    }
    int destLevel = -1;
    if (!ini->GetIntValue(section, destKey, destLevel, -1))
      NOVA_LOG(LOG_EVENT, kVireoConfigParserTag, "IniConfig Not Found [%s] in [%s].", destKey.c_str(), section.c_str());
    if (text.empty() || destLevel < 0) continue;
    std::vector<std::string> entries;
    SplitString(text, ";", entries);
    ShuffleEntries(entries);
    VireoLevelEntries level;
    level.serverId = static_cast<int16_t>(serverId);
    level.level = static_cast<int16_t>(i);
    level.destLevel = static_cast<int16_t>(destLevel);
    for (const std::string& entry : entries) {
      std::string host, port;
      SplitByColon(entry, host, port);
      if (host.empty() && port.empty()) continue;
      level.hostPorts.emplace_back(std::move(host), std::move(port));
    }
    if (!level.hostPorts.empty()) out.push_back(std::move(level));
  }
}

bool CVireoConfigParser::Store(const std::vector<VireoLevelEntries>& levels, int loginCode, size_t& budget) {
  CVireoServerData& vireo = CNovaDataMgr::GetInstance()->m_vireoData;
  for (const VireoLevelEntries& level : levels) {
    if (level.hostPorts.size() > budget) return false;
    budget -= level.hostPorts.size();
    for (const auto& hostPort : level.hostPorts) {
      if (level.serverId != 0) {
        GameSvrAddress address;
        address.ip = hostPort.first;
        address.portCount = 1;
        address.ports[0] = static_cast<uint16_t>(std::atoi(hostPort.second.c_str()));
        address.m_bFromVireo = 1;
        address.level = static_cast<int8_t>(level.level);
        vireo.AddGameSvrAddress(loginCode, level.serverId, level.level, level.destLevel, address);
      } else {
        SvrAddress address;
        address.Set(hostPort.first, hostPort.second);  // cut to the record's fields
        address.m_bUsedDomain = 0;
        address.m_bFromVireo = 1;
        address.level = static_cast<int8_t>(level.level);
        vireo.AddHeronAddress(loginCode, level.level, level.destLevel, address);
      }
    }
  }
  return true;
}

void CVireoConfigParser::ParseHeronConfig(const char* text, int length) {
  CVireoServerData& vireo = CNovaDataMgr::GetInstance()->m_vireoData;
  vireo.ClearHeron();
  if (!text || length <= 0) {
    NOVA_LOG(LOG_EVENT, kVireoConfigParserTag, "Vireo Heron Result is empty");
    return;
  }
  if (static_cast<size_t>(length) > kMaxConfigFileBytes) {
    NOVA_LOG(LOG_EVENT, kVireoConfigParserTag, "Vireo Heron text of %d bytes is over %zu, refused.", length,
             kMaxConfigFileBytes);
    return;
  }
  INIConfig* ini = INIConfig::GetInstance();
  if (!ini->OpenBuffer(text, length)) {
    NOVA_LOG(LOG_EVENT, kVireoConfigParserTag, "Vireo Heron IniConfig Open failed.BufferLen=%d", length);
    return;
  }
  std::string loginType;
  if (ReadGlobal(true, loginType)) {
    std::vector<std::string> items;
    SplitString(loginType, ",", items);
    std::unordered_map<std::string, std::vector<VireoLevelEntries>> read;  // by item text
    size_t budget = static_cast<size_t>(length);
    for (const std::string& item : items) {
      const int code = LoginCode(item);
      if (code == 4) continue;
      auto found = read.try_emplace(item);
      if (found.second) ReadLevelBlock("AppInfo_" + item, 0, found.first->second);
      if (!Store(found.first->second, code, budget)) {
        vireo.ClearHeron();
        NOVA_LOG(LOG_EVENT, kVireoConfigParserTag,
                 "Vireo Heron text of %d bytes adds more addresses than bytes, refused.", length);
        break;
      }
    }
  }
  ini->Close();
}

bool CVireoConfigParser::ParseGameSvrConfig(const char* text, int length) {
  CVireoServerData& vireo = CNovaDataMgr::GetInstance()->m_vireoData;
  vireo.ClearGameSvr();
  INIConfig* ini = INIConfig::GetInstance();
  if (!text || length <= 0) {
    NOVA_LOG(LOG_EVENT, kVireoConfigParserTag, "Vireo GameSvr Result is empty");
  } else if (static_cast<size_t>(length) > kMaxConfigFileBytes) {
    NOVA_LOG(LOG_EVENT, kVireoConfigParserTag, "Vireo GameSvr text of %d bytes is over %zu, refused.", length,
             kMaxConfigFileBytes);
  } else if (!ini->OpenBuffer(text, length)) {
    NOVA_LOG(LOG_EVENT, kVireoConfigParserTag, "Vireo GameSvr IniConfig Open failed.BufferLen=%d", length);
  } else {
    std::string loginType;
    if (ReadGlobal(false, loginType)) {
      std::vector<std::string> items;
      SplitString(loginType, ",", items);
      // Codes 1 to 3 are the item's own number, so every item of a code reads the same
      // sections: they are read once and their levels added again for each repeat.
      std::map<int, std::vector<VireoLevelEntries>> read;
      size_t budget = static_cast<size_t>(length);
      for (const std::string& item : items) {
        const int code = LoginCode(item);
        if (code == 4) continue;
        auto found = read.try_emplace(code);
        if (found.second) {
          int servers = 0;
          ini->GetIntValue("SvrInfo_" + std::to_string(code), "ServerNum", servers, 0);
          if (servers > kMaxServers) servers = kMaxServers;
          for (int j = 0; j < servers; ++j) {
            int serverId = -1;
            const std::string section = ServerSection(j, code);
            if (!ini->GetIntValue(section, "ServerID", serverId, -1)) continue;
            if (serverId < INT16_MIN || serverId > INT16_MAX) continue;
            ReadLevelBlock(section, serverId, found.first->second);
          }
        }
        if (!Store(found.first->second, code, budget)) {
          vireo.ClearGameSvr();
          NOVA_LOG(LOG_EVENT, kVireoConfigParserTag,
                   "Vireo GameSvr text of %d bytes adds more addresses than bytes, refused.", length);
          break;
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
