// Fuzz target: the Chirp profile forwarder's reply body is any bytes; only the first element
// of "profilelist" is read, and only members of the expected types.
#include <string>

#include "FuzzTarget.h"
#include "sdk/Transaction/OtherTransaction/FetchSelfInfoTransaction.h"

LM_FUZZ_TARGET(chirp_profile_reply) {
  if (size > (1u << 20)) return 0;
  NOVA::CFetchSelfInfoTransaction::GetInstance()->OnFetchNTSelfInfo(
      std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
