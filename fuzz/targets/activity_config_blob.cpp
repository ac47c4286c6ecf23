// Fuzz target: a blob of length-prefixed activity records from any bytes, as the server's
// configuration answer or a cache file brings it. Every stored record is found by its id with
// the blob's configuration number, each id is stored once, and clearing empties the store.
#include <cstdlib>
#include <set>

#include "ActivityCenter/Config/ActivityCenterConfigStore.h"
#include "FuzzTarget.h"

LM_FUZZ_TARGET(activity_config_blob) {
  if (size > 65536) return 0;
  ActivityCenterConfigStore* store = ActivityCenterConfigStore::getInstance();
  store->clear();
  store->parseConfigList(reinterpret_cast<const char*>(data), size, 77);
  // The same bytes again add nothing: every id is stored already.
  const size_t first = store->size();
  store->parseConfigList(reinterpret_cast<const char*>(data), size, 78);
  if (store->size() != first) abort();
  std::set<int32_t> ids;
  for (size_t i = 0; i < store->size(); ++i) {
    const ActivityCenterConfig* record = store->at(i);
    if (!ids.insert(record->id()).second) abort();
    if (store->findConfig(record->id()) != record || store->findConfigId(record->id()) != 77) abort();
  }
  // No more records than entries the bytes can hold (five bytes at least each).
  if (size <= 4 ? first != 0 : first > size / 4) abort();
  store->clear();
  if (store->size() != 0) abort();
  return 0;
}
