// Fuzz target: the login web service's reply body is any bytes; the reader keeps only members
// of the expected types and refuses deep or broken documents.
#include <string>

#include "FuzzTarget.h"
#include "sdk/Transaction/LoginTransaction/LoginTransaction.h"

LM_FUZZ_TARGET(safe_login_reply) {
  if (size > (1u << 20)) return 0;
  const std::string body(reinterpret_cast<const char*>(data), size);
  NOVA::SafeLoginReply reply;
  if (NOVA::ParseSafeLoginReply(body, &reply) == nullptr && reply.pubKey) {
    // A key in the reply is only ever read as text.
    (void)NOVA::CLoginTransaction::IsRsaPublicKey(*reply.pubKey);
  }
  return 0;
}
