// The store of activity records and the reading of record blobs.
#include "ActivityCenter/Config/ActivityCenterConfigStore.h"

#include <cstring>

// Cuts configuration blobs into records, owns them through one vector and keeps a map by activity
// id that points at the same objects together with their list number. parseConfigList fills both
// containers, the look-ups read the map, and clear empties both, which ends the life of the record
// pointers handed out before.
ActivityCenterConfigStore* ActivityCenterConfigStore::getInstance() {
  static ActivityCenterConfigStore store;
  return &store;
}

ActivityCenterConfigStore::~ActivityCenterConfigStore() { clear(); }

void ActivityCenterConfigStore::parseConfigList(const char* pData, size_t nSize, uint32_t nConfigId) {
  if (pData == nullptr || nSize <= 4) return;
  const unsigned char* cursor = reinterpret_cast<const unsigned char*>(pData);
  const unsigned char* end = cursor + nSize;
  // At least one byte must follow a length field.
  while (cursor < end && end - cursor > 4) {
    const uint32_t raw = static_cast<uint32_t>(cursor[0]) | (static_cast<uint32_t>(cursor[1]) << 8) |
                         (static_cast<uint32_t>(cursor[2]) << 16) | (static_cast<uint32_t>(cursor[3]) << 24);
    // The signed reading turns the bytes FF FF FF FF into -1 instead of a huge length.
    int64_t length = static_cast<int32_t>(raw);
    cursor += 4;
    const int64_t left = end - cursor;
    // A negative or too long length takes the rest of the blob: with 10 bytes left, 50 becomes 10
    // and the loop ends after this record.
    if (length < 0 || length > left) length = left;
    auto* record = new ActivityCenterConfig();
    // A record that fails to parse, or lacks required fields, keeps what was read before.
    record->ParseFromArray(cursor, static_cast<int>(length));
    // The id is known only after parsing. Records without an id share the field's default, so just
    // the first of them stays.
    if (m_byId.count(record->id()) != 0) {
      delete record;
    } else {
      m_configs.push_back(record);
      m_byId[record->id()] = {record, nConfigId};
    }
    cursor += length;
  }
}

ActivityCenterConfig* ActivityCenterConfigStore::findConfig(int32_t nActivityId) const {
  auto it = m_byId.find(nActivityId);
  return it == m_byId.end() ? nullptr : it->second.first;
}

int64_t ActivityCenterConfigStore::findConfigId(int32_t nActivityId) const {
  auto it = m_byId.find(nActivityId);
  return it == m_byId.end() ? -1 : static_cast<int64_t>(it->second.second);
}

void ActivityCenterConfigStore::clear() {
  m_byId.clear();
  for (ActivityCenterConfig* record : m_configs) delete record;
  m_configs.clear();
}
