// Fuzz target: an exchange activity's list of offer ids from any bytes. Only a JSON array is
// read; it yields no more ids than it has elements, and the same ids a second time.
#include <cstdlib>
#include <string>
#include <vector>

#include "ActivityCenter/Exchange/LMExchangeActivity.h"
#include "FuzzTarget.h"

LM_FUZZ_TARGET(activity_exchange_list) {
  if (size > 65536) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<int> ids;
  const bool ok = ParseExchangeIdList(text, &ids);
  if (!ok && !ids.empty()) abort();
  if (ids.size() > size / 2) abort();  // an element with its key takes more than two bytes
  std::vector<int> again;
  if (ParseExchangeIdList(text, &again) != ok || again != ids) abort();
  return 0;
}
