// The process-wide store of activity records: the records of every configuration list the
// manager loaded, in arrival order (until the manager sorts them), and the look-up by activity id
// of each record with the number of the configuration list it came from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "gen/ActivityCenter/ActivityCenterConfig.pb.h"

class ActivityCenterConfigStore {
public:
  // Made empty on the first call and kept to the exit.
  static ActivityCenterConfigStore* getInstance();

  ActivityCenterConfigStore() = default;
  ~ActivityCenterConfigStore();
  ActivityCenterConfigStore(const ActivityCenterConfigStore&) = delete;
  ActivityCenterConfigStore& operator=(const ActivityCenterConfigStore&) = delete;

  // Adds the records of a blob of entries, each a little-endian int32 length and that many bytes
  // of one serialised record. The first record of an activity id wins; a record that does not
  // parse whole is kept with what was read.
  void parseConfigList(const char* pData, size_t nSize, uint32_t nConfigId);
  // The record of the activity id, or null.
  ActivityCenterConfig* findConfig(int32_t nActivityId) const;
  // The configuration list number stored with the activity id, -1 when the id is unknown.
  int64_t findConfigId(int32_t nActivityId) const;
  // Deletes every record.
  void clear();

  // The records, in arrival order until someone sorts them in place.
  std::vector<ActivityCenterConfig*>& configs() { return m_configs; }
  size_t size() const { return m_configs.size(); }
  ActivityCenterConfig* at(size_t i) const { return m_configs[i]; }

private:
  std::vector<ActivityCenterConfig*> m_configs;  // owned
  std::map<int32_t, std::pair<ActivityCenterConfig*, uint32_t>> m_byId;
};
