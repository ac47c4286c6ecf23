// Binary record tables: loading, key indexes and texts.
#include "ConfigTables/ResTable/RecordTable.h"

#include <cstring>

#include "ConfigTables/ResTable/KelpMemFile.h"
#include "ConfigTables/ResTable/LMDataUtil.h"
#include "ConfigTables/ResTable/RecordFile.h"
#include "sdk/Log/LMLog.h"

namespace {

// Holds one file's records in a single buffer and finds them by key, key pair, position or
// bisection. The constructor loads the buffer; findByKey and findByDoubleKey each build a map on
// their first call from the records appliesToClient accepts, while findSorted and recordAt work on
// the raw records whatever their version. The results point into the buffer, so they end with the
// table.
constexpr size_t kMaxFileName = 511;

bool supportedWidth(int width) { return width == 1 || width == 2 || width == 4 || width == 8; }

// The signed value of `width` bytes (a supported width) at p.
int64_t signedAt(const char* p, int width) {
  switch (width) {
    case 1: return static_cast<int8_t>(*p);
    case 2: {
      int16_t v;
      // Copies the bytes because a key in a packed record may sit at an odd address.
      std::memcpy(&v, p, 2);
      return v;
    }
    case 4: {
      int32_t v;
      std::memcpy(&v, p, 4);
      return v;
    }
    // Stands for width 8 alone: callers check supportedWidth first.
    default: {
      int64_t v;
      std::memcpy(&v, p, 8);
      return v;
    }
  }
}

// The search key as the record's key of that width compares it.
int64_t narrowed(int key, int width) {
  // A key of 65535 with width 2 becomes -1, the value signedAt reads from two bytes of FF. Widths
  // 4 and 8 keep the key as it is.
  switch (width) {
    case 1: return static_cast<int8_t>(key);
    case 2: return static_cast<int16_t>(key);
    default: return key;
  }
}

}  // namespace

CRecordTable::CRecordTable(const std::string& fileName, int clientVersion) : m_clientVersion(clientVersion) {
  KelpTableData loaded;
  // On failure m_count keeps the loader's result while the buffer stays null, so isLoaded is false
  // and the searches find nothing.
  m_count = readKelpFile(fileName.substr(0, kMaxFileName), loaded);
  if (m_count > 0) {
    m_data = std::move(loaded.data);
    m_unitSize = loaded.unit;
    m_dataSize = loaded.dataSize;
  }
}

CRecordTable::CRecordTable(const std::string& fileName) : CRecordTable(fileName, computeClientVersion()) {}

CRecordTable::~CRecordTable() = default;

// The table must have been created with new and must not be touched after this call.
void CRecordTable::release() { delete this; }

bool CRecordTable::readKey(const char* record, int offset, int width, int64_t& key) const {
  // The whole key has to lie inside the record: with 8-byte records a 4-byte key at offset 4 fits,
  // an 8-byte one does not.
  if (!supportedWidth(width) || offset < 0 || offset + width > m_unitSize) return false;
  key = signedAt(record + offset, width);
  return true;
}

bool CRecordTable::appliesToClient(const char* record) const {
  // A record too short to hold a version applies to every client.
  if (!record || m_unitSize < 4) return true;
  int32_t minVersion;
  std::memcpy(&minVersion, record, 4);
  // A record with 213004 is skipped by client 213003 and used by 213004 and above.
  return minVersion <= 0 || minVersion <= m_clientVersion;
}

const char* CRecordTable::recordAt(int index) const {
  if (!m_data || index < 0 || index >= m_count) return nullptr;
  // Widened before multiplying, so that the byte offset of a late record does not overflow int.
  return m_data.get() + static_cast<int64_t>(index) * m_unitSize;
}

const char* CRecordTable::findByKey(int key, int width) {
  if (!m_data) return nullptr;
  // The index is built once, with the width of the call that fills it. Later calls search the same
  // map whatever width they pass, so one table needs one width throughout.
  if (m_keyIndex.empty()) {
    for (int i = 0; i < m_count; ++i) {
      const char* record = recordAt(i);
      if (!appliesToClient(record)) continue;
      if (!supportedWidth(width)) {
        LM_LOG(NOVA::LOG_DEBUG, "GAME", "normal search error, din't support byte:%d", width);
        continue;
      }
      int64_t k;
      if (!readKey(record, 4, width, k) || k == -1) continue;
      // Overwriting lets a file refine a record by version: with key 7 stored for version 0 and
      // later for 213000, client 213000 gets the second and an older client the first.
      m_keyIndex[k] = record;
    }
  }
  // The key is compared as a full int, not narrowed as in findSorted: a 2-byte key stored as -2 is
  // found by -2, not by 65534.
  const auto it = m_keyIndex.find(key);
  return it == m_keyIndex.end() ? nullptr : it->second;
}

const char* CRecordTable::findByDoubleKey(int key1, int width1, int key2, int width2) {
  if (!m_data) return nullptr;
  // As in findByKey, the widths of the call that fills the index hold for all later lookups.
  if (m_doubleKeyIndex.empty()) {
    for (int i = 0; i < m_count; ++i) {
      const char* record = recordAt(i);
      if (!appliesToClient(record)) continue;
      if (!supportedWidth(width1)) {
        LM_LOG(NOVA::LOG_DEBUG, "GAME", "double key search error, din't support key1 byte:%d", width1);
        continue;
      }
      if (!supportedWidth(width2)) {
        LM_LOG(NOVA::LOG_DEBUG, "GAME", "double key search error, din't support key2 byte:%d", width2);
        continue;
      }
      int64_t k1, k2;
      // The second key follows the first without a gap: two 4-byte keys sit at 4 and 8 and need
      // records of at least 12 bytes. Keys of -1 are indexed here.
      if (!readKey(record, 4, width1, k1) || !readKey(record, 4 + width1, width2, k2)) continue;
      m_doubleKeyIndex[k1][k2] = record;
    }
  }
  const auto it = m_doubleKeyIndex.find(key1);
  if (it == m_doubleKeyIndex.end()) return nullptr;
  const auto it2 = it->second.find(key2);
  return it2 == it->second.end() ? nullptr : it2->second;
}

const char* CRecordTable::findSorted(int key, int width) {
  if (!supportedWidth(width)) {
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "BSearch error, din't support byte:%d", width);
    return nullptr;
  }
  // A key wider than a record would be read past the end of the last one.
  if (!m_data || m_count <= 0 || width > m_unitSize) return nullptr;
  const int64_t wanted = narrowed(key, width);
  // The key in the record's own width, for the comparator of that width.
  const int16_t key16 = static_cast<int16_t>(wanted);
  const int32_t key32 = static_cast<int32_t>(wanted);
  const RecordKeyCompare compare = recordKeyCompareFor(width);
  // The comparator reads exactly `width` bytes, so it must get the variable of that size.
  const void* keyBytes = width == 2   ? static_cast<const void*>(&key16)
                         : width == 4 ? static_cast<const void*>(&key32)
                                      : static_cast<const void*>(&wanted);
  int lo = 0, hi = m_count - 1;
  while (lo <= hi) {
    const int mid = lo + (hi - lo) / 2;
    const char* record = recordAt(mid);
    int order = 0;
    if (compare != nullptr) {
      order = compare(keyBytes, record);
    } else {
      const int64_t k = signedAt(record, width);
      order = wanted < k ? -1 : (wanted > k ? 1 : 0);
    }
    // With duplicate keys this is whichever record the bisection meets first, not necessarily the
    // first in the table.
    if (order == 0) return record;
    if (order > 0)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return nullptr;
}

const char* CRecordTable::stringAt(int offset) const {
  // Answered before the load check, so -1 gives "" even for a table without data.
  if (offset == -1) return "";
  if (!m_data || m_dataSize < 0) {
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "error: NULL == pszBuff || iBuff < 0 || iUnitDiff <0 || iCount < 0");
    return nullptr;
  }
  if (offset >= m_dataSize) {
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "error: iRealIndex(%d) >= iBuff(%d)", offset, m_dataSize);
    return nullptr;
  }
  if (offset < 0) {
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "error: iRealIndex(%d) < 0", offset);
    return nullptr;
  }
  return m_data.get() + offset;
}
