// Game-server list: reading, shuffling within levels, picking and marking addresses, and the
// merge of the hand-over addresses.
#include "sdk/Network/SvrConfigParse/GameSvrConfigParser.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <unordered_map>

#include "platform/Clock.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/DirUtil.h"
#include "sdk/INIConfig.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Network/Socket/IPChoiceMgr.h"

namespace NOVA {
namespace {

const char kGameSvrConfigParserTag[] = "NOVA::GAMESVR_CONFIG_LOG";

// The list file is downloaded: its counts bound the sections read, as for the hand-over
// lists, so a huge count cannot keep the reader (and its diagnostic text) growing for ever.
// Levels are signed bytes in the address records.
constexpr int kMaxServers = 32768;
constexpr int kMaxLevels = 128;

unsigned int NowSeconds() { return static_cast<unsigned int>(lm::WallMs() / 1000); }

// Seeded with the time in seconds, so two levels of one size shuffled in the same second
// get the same order, as the servers' operators expect.
void ShuffleLevel(std::vector<GameSvrAddress>& entries) {
  std::srand(NowSeconds());
  const size_t n = entries.size();
  for (size_t i = 0; i < n; ++i) {
    // The offset r runs from 0 to n - i - 1, so i + r stays inside the vector and the divisor is
    // never 0. With n = 3 the steps draw from 3, 2 and 1 places, and the last one always leaves
    // its entry alone.
    size_t r = static_cast<size_t>(std::rand()) % (n - i);
    if (r != 0) std::swap(entries[i], entries[i + r]);
  }
}

// Accepts both separators, so the diagnostic text carries only the file's name and not its
// directory.
std::string BaseName(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// A piece counts only when a semicolon ends it: "443;80;" gives both values, "443;80" gives only
// "443". Empty pieces are skipped, so "a;;b;" gives a and b, but a value that starts with a
// semicolon yields nothing at all. At most max pieces are returned.
std::vector<std::string> CGameSvrConfigParser::SplitTerminated(const std::string& value, size_t max) {
  std::vector<std::string> pieces;
  if (value.empty() || value[0] == ';') return pieces;
  size_t start = 0;
  for (size_t semi = value.find(';'); semi != std::string::npos && pieces.size() < max; semi = value.find(';', start)) {
    if (semi > start) pieces.push_back(value.substr(start, semi - start));
    start = semi + 1;
  }
  return pieces;
}

// Returns true when the file opened, even if it lists no server, or when hand-over addresses were
// merged. If the file does not open, the server map keeps its earlier content.
bool CGameSvrConfigParser::ReadGameSvrConfig() {
  NOVA_LOG(LOG_EVENT, kGameSvrConfigParserTag, "ReadGameSvrConfig.");
  m_nPortCount = 2;
  CNovaDataMgr* store = CNovaDataMgr::GetInstance();
  const std::string name = CIPChoiceMgr::GetInstance()->GetGameSvrListFileName(CIPChoiceMgr::kNameChecked);
  INIConfig ini;
  const bool opened = ini.Open(DirUtil::getResourceDir() + name);
  std::string diag = "File=" + BaseName(name);
  int64_t idSum = 0;
  if (opened) {
    int retry = 4;
    // Without a ServerNum the count stays -1, which makes the section loop below run zero times.
    int count = -1;
    ini.GetIntValue("AppInfo", "MaxRetryIP", retry, 4);
    ini.GetIntValue("AppInfo", "ServerNum", count, -1);
    store->m_svrConfig.nGameSvrRetryLimit = retry;
    store->m_svrConfig.nGameSvrCount = count;
    diag += "&svrNum=" + std::to_string(count);

    uint16_t ports[GameSvrAddress::kMaxPorts] = {443, 80};
    std::string portText;
    if (ini.GetStringValue("AppInfo", "port", portText, "")) {
      // A port text replaces the count of the two defaults. "8080;" leaves ports {8080, 80} with a
      // count of 1, so the leftover 80 is never picked. The cap of kMaxPorts pieces keeps the
      // writes inside the array.
      m_nPortCount = 0;
      for (const std::string& p : SplitTerminated(portText, GameSvrAddress::kMaxPorts))
        ports[m_nPortCount++] = static_cast<uint16_t>(std::strtoul(p.c_str(), nullptr, 10));
    }

    auto& servers = store->m_svrConfig.gameSvrs;
    // The records are built anew, so every tried mark and every entry merged earlier goes; the
    // merge at the end puts the hand-over addresses back in.
    servers.clear();
    const int serverSections = std::min(count, kMaxServers);
    for (int s = 0; s < serverSections; ++s) {
      const std::string section = "Server" + std::to_string(s);
      int id = -1;
      int levels = -1;
      ini.GetIntValue(section, "ServerID", id, -1);
      ini.GetIntValue(section, "LevelNum", levels, -1);
      idSum += id;
      GameSvrRecord record;
      record.serverId = static_cast<int16_t>(id);
      record.levelCount = static_cast<int16_t>(levels);
      // Caps the index at 127, the largest value the signed byte in the address record can hold. A
      // missing LevelNum is -1 and reads no level.
      const int levelKeys = std::min(levels, kMaxLevels);
      for (int level = 0; level < levelKeys; ++level) {
        std::string text;
        ini.GetStringValue(section, "IPLevel" + std::to_string(level), text, "");
        std::vector<GameSvrAddress> entries;
        for (const std::string& ip : SplitTerminated(text, static_cast<size_t>(-1))) {
          GameSvrAddress a;
          a.ip = ip;
          a.portCount = static_cast<uint16_t>(m_nPortCount);
          std::copy(std::begin(ports), std::end(ports), a.ports);
          a.level = static_cast<int8_t>(level);
          entries.push_back(a);
        }
        // Each level is shuffled by itself before it is appended, so the list stays ordered by
        // level and the picker, which goes from the front, uses up level 0 before it reaches level
        // 1.
        ShuffleLevel(entries);
        record.addresses.insert(record.addresses.end(), entries.begin(), entries.end());
      }
      record.entryCount = static_cast<int16_t>(record.addresses.size());
      if (record.addresses.empty()) diag += "&svrid=" + std::to_string(record.serverId) + ",listempty";
      // A repeated server id keeps the first section's addresses.
      servers.emplace(record.serverId, std::move(record));
    }
    ini.Close();
  } else {
    diag += "&openfaile";
    NOVA_LOG(LOG_DEBUG, kGameSvrConfigParserTag, "ReadGameSvrConfig config file open Error!");
  }
  diag += "&svdIDSum=" + std::to_string(idSum);
  // Stored before the merge, so a server reported as listempty had no address in the file, even if
  // the merge then gives it some.
  m_strDiagnostic = CutAtWhiteSpace(diag);
  bool merged = MergeVireoGameSvrAddresses();
  return opened || merged;
}

// Reads the list once when the server is not known yet, and gives up if it is still absent. A
// known server with an empty list fails without another read. On false the three outputs are
// untouched.
bool CGameSvrConfigParser::GetGameSvrAddress(std::string& host, uint16_t& port, uint8_t& fromVireo) {
  CNovaDataMgr* store = CNovaDataMgr::GetInstance();
  const int16_t id = store->m_userInfo.nGameSvrId;
  auto& servers = store->m_svrConfig.gameSvrs;
  auto it = servers.find(id);
  if (it == servers.end()) {
    ReadGameSvrConfig();
    it = servers.find(id);
    if (it == servers.end()) return false;
  }
  const std::list<GameSvrAddress>& list = it->second.addresses;
  if (list.empty()) return false;
  // The front entry is the fallback when all are marked as tried, so a non-empty list always
  // yields an address.
  const GameSvrAddress* pick = &list.front();
  for (const auto& e : list) {
    if (!e.tried) {
      pick = &e;
      break;
    }
  }
  host = pick->ip;
  // A count of 0 arises when the port text held no terminated piece; the fixed 443 then also
  // avoids a division by zero.
  port = pick->portCount == 0 ? 443 : pick->ports[std::rand() % pick->portCount];
  fromVireo = pick->m_bFromVireo;
  return true;
}

// Marks the first entry with this address, so that GetGameSvrAddress passes over it. An unknown
// server or address changes nothing.
void CGameSvrConfigParser::SetGameSvrIPTried(int16_t serverId, const std::string& ip) {
  NOVA_LOG(LOG_DEBUG, kGameSvrConfigParserTag, "SetGameSvrIPTried SvrId: %d, IP:: %s.", serverId, ip.c_str());
  auto& servers = CNovaDataMgr::GetInstance()->m_svrConfig.gameSvrs;
  auto it = servers.find(serverId);
  if (it == servers.end()) return;
  for (auto& e : it->second.addresses) {
    if (e.ip == ip) {
      e.tried = 1;
      return;
    }
  }
}

// The order of the entries stays as it was, so picking starts again from the front of the same
// list.
void CGameSvrConfigParser::ResetGameSvrIPTried(int16_t serverId) {
  NOVA_LOG(LOG_DEBUG, kGameSvrConfigParserTag, "ResetGameSvrIPTried SvrId: %d.", serverId);
  auto& servers = CNovaDataMgr::GetInstance()->m_svrConfig.gameSvrs;
  auto it = servers.find(serverId);
  if (it == servers.end()) return;
  for (auto& e : it->second.addresses) e.tried = 0;
}

// Only flagged entries go; the server records stay, even one whose list becomes empty.
void CGameSvrConfigParser::RemoveVireoGameSvrAddresses() {
  for (auto& server : CNovaDataMgr::GetInstance()->m_svrConfig.gameSvrs)
    server.second.addresses.remove_if([](const GameSvrAddress& a) { return a.m_bFromVireo; });
}

// True when the switch is on and there is at least one group for the current login kind; otherwise
// the server lists are left alone.
bool CGameSvrConfigParser::MergeVireoGameSvrAddresses() {
  CNovaDataMgr* store = CNovaDataMgr::GetInstance();
  CVireoServerData& vireo = store->m_vireoData;
  if (!vireo.m_bSwitch) return false;
  const VireoGameSvrList& groups = vireo.GameSvrListFor(CVireoServerData::GetVireoLoginKind());
  if (groups.empty()) return false;
  auto& servers = store->m_svrConfig.gameSvrs;
  // A group goes before its server's first own entry of the group's destination level, else to
  // the end. Own entries never move, so each server's places are found in one pass.
  using Places = std::unordered_map<int, std::list<GameSvrAddress>::iterator>;
  std::unordered_map<int16_t, Places> places;
  // Only a server's last level-0 group sets its counts, and the own entries those count stay as
  // they are: they are counted once per server after the merge.
  struct Level0 {
    const GameSvrRecord* group;
    bool created;  // the group made the server's record
  };
  std::map<int16_t, Level0> level0;
  for (const auto& entry : groups) {
    const VireoLevelKey& key = entry.first;
    const GameSvrRecord& group = entry.second;
    auto it = servers.find(key.serverId);
    if (it == servers.end()) {
      servers.emplace(key.serverId, group);
      if (key.level == 0) level0[key.serverId] = {&group, true};
      continue;
    }
    std::list<GameSvrAddress>& list = it->second.addresses;
    auto known = places.find(key.serverId);
    if (known == places.end()) {
      known = places.emplace(key.serverId, Places()).first;
      // emplace ignores a level it already has, so the first own entry of each level is
      // remembered. Inserting into a std::list leaves these iterators valid, which lets later
      // groups reuse them.
      for (auto at = list.begin(); at != list.end(); ++at)
        if (!at->m_bFromVireo) known->second.emplace(at->level, at);
    }
    const auto place = known->second.find(key.destLevel);
    // With own levels 0, 0, 1, a group for destination level 1 lands between the second 0 and the
    // 1. A second group for that level lands behind the first one, still ahead of the own entry.
    list.insert(place == known->second.end() ? list.end() : place->second, group.addresses.begin(),
                group.addresses.end());
    if (key.level == 0) level0[key.serverId] = {&group, false};
  }
  for (const auto& last : level0) {
    const auto& addresses = last.second.group->addresses;
    const int32_t groupCount = static_cast<int32_t>(addresses.size());
    // Runs after all groups are in, so CountLevel0 sees the complete list. The record exists for
    // each server noted here, so the subscript adds none.
    vireo.m_gameSvrCounts[last.first] = last.second.created ? VireoCounts{groupCount, 0, groupCount}
                                                            : CountLevel0(servers[last.first].addresses, addresses);
  }
  return true;
}

}  // namespace NOVA
