// NOVA::CVireoServerData: the hand-over ("Vireo") server lists held by the SDK data store —
// preferred directory-server and game-server addresses grouped by login kind and level key —
// with the switch, the request flag, the hashes of the last texts and the level-0 counts that
// the connections report.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "sdk/Network/SvrConfigParse/SvrAddress.h"

namespace NOVA {

// (server id, level, destination level); directory-server entries use server id 0.
struct VireoLevelKey {
  int16_t serverId = 0;
  int16_t level = 0;
  int16_t destLevel = 0;
  bool operator<(const VireoLevelKey& o) const {
    return std::tie(serverId, level, destLevel) < std::tie(o.serverId, o.level, o.destLevel);
  }
};

// Level-0 counts: hand-over entries, own-list entries, entries common to both.
struct VireoCounts {
  int32_t ferrule = 0;
  int32_t original = 0;
  int32_t common = 0;
};

// Counts of a level-0 hand-over group merged into a list: the group's entries, the list-file
// entries of level 0 standing before the first list-file entry of a higher level, and the
// pairs of a group entry and such a list-file entry with equal ip. The group's ips are counted
// once, so the work follows the two lists' lengths, not their product.
template <class Entry>
VireoCounts CountLevel0(const std::list<Entry>& list, const std::list<Entry>& group) {
  VireoCounts counts;
  counts.ferrule = static_cast<int32_t>(group.size());
  std::unordered_map<std::string, int32_t> groupIps;
  for (const Entry& g : group) ++groupIps[IpText(g)];
  for (const Entry& e : list) {
    if (e.m_bFromVireo) continue;
    if (e.level > 0) break;
    if (e.level != 0) continue;
    ++counts.original;
    const auto same = groupIps.find(IpText(e));
    if (same != groupIps.end()) counts.common += same->second;
  }
  return counts;
}

using VireoHeronList = std::map<VireoLevelKey, std::list<SvrAddress>>;
using VireoGameSvrList = std::map<VireoLevelKey, GameSvrRecord>;

class CVireoServerData {
public:
  CVireoServerData() = default;
  virtual ~CVireoServerData() = default;

  // Login kind of an account type: 1 -> 2; 0, 2, 4 -> 3; others -> 4.
  static int LoginKindOf(int accountType);
  // Login kind of the current account (the SDK data store's account type).
  static int GetVireoLoginKind();

  // Adds to the lists the login code selects (1: kind 2 then kind 3; 2: kind 2; 3: kind 3).
  void AddGameSvrAddress(int loginCode, int16_t serverId, int16_t level, int16_t destLevel,
                         const GameSvrAddress& address);
  void AddHeronAddress(int loginCode, int16_t level, int16_t destLevel, const SvrAddress& address);

  void ClearHeron();
  void ClearGameSvr();
  // Empties lists, counts and hashes and makes a new request due; the switch stays.
  void ResetData();

  // The lists a reader of the given login kind uses (kind 4 and unknown kinds: the empty ones).
  VireoHeronList& HeronListFor(int loginKind);
  VireoGameSvrList& GameSvrListFor(int loginKind);

  // 0: directory-server text hash, 1: game-server text hash, other: "".
  std::string GetFileHash(int index) const;
  std::string GetHeronCountQuery() const;
  std::string GetGameSvrCountQuery(int32_t gameSvrId) const;

  static std::string CountQuery(const VireoCounts& counts);

  bool m_bSwitch = false;
  bool updateFlag = false;
  VireoHeronList m_heronKind3;
  VireoHeronList m_heronKind2;
  VireoHeronList m_heronKind4;  // never filled
  std::string m_strHeronHash;
  VireoGameSvrList m_gameKind3;
  VireoGameSvrList m_gameKind2;
  VireoGameSvrList m_gameKind4;  // never filled
  std::string m_strGameSvrHash;
  const VireoCounts m_defaultCounts{};
  VireoCounts m_heronCounts;
  std::map<int32_t, VireoCounts> m_gameSvrCounts;
};

}  // namespace NOVA
