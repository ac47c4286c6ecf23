// Fuzz target: the Pingo profile service's reply body is any bytes; whatever it holds, the
// reader stores only members of the expected types.
#include <string>

#include "FuzzTarget.h"
#include "sdk/Transaction/OtherTransaction/FetchSelfInfoTransaction.h"

LM_FUZZ_TARGET(pingo_profile_reply) {
  if (size > (1u << 20)) return 0;
  NOVA::CFetchSelfInfoTransaction::GetInstance()->OnFetchPingoSelfInfo(
      std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
