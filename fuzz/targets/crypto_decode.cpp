// Fuzz target: Base64 answers, the public-key helper's deciphering and the symmetric cipher
// outside a packet take any bytes; outputs stay within their capacity and what is enciphered
// deciphers to itself.
#include <cstring>
#include <vector>

#include "FuzzTarget.h"
#include "sdk/Log/SymmetryCrypt.h"
#include "sdk/Transaction/Command/Base64.h"
#include "sdk/Transaction/Command/OpensslRSA.h"

namespace {

// Cases 1 to 3 share this key; the round trip in the default case needs the same one on both
// sides.
const char kKey[] = "0123456789abcdef";

}  // namespace

LM_FUZZ_TARGET(crypto_decode) {
  if (size == 0 || size > (1u << 20)) return 0;
  // The first byte picks the case and the rest is the payload, so a first byte of 6 gives 6 % 4 =
  // 2, plain decryption. A one-byte input leaves an empty payload.
  const unsigned pick = data[0] % 4;
  ++data;
  --size;
  const int n = static_cast<int>(size);
  std::vector<unsigned char> out(size + 64, 0);
  // Goes in as the capacity of the buffer and is read back as the length produced.
  int outLen = static_cast<int>(out.size());
  NOVA::CSymmetryCrypt crypt;
  switch (pick) {
    case 0:
      NOVA::Base64Decode(reinterpret_cast<const char*>(data), n, out.data(), &outLen);
      // A length equal to the capacity traps too.
      if (outLen < 0 || outLen >= static_cast<int>(out.size())) __builtin_trap();
      break;
    case 1: {
      OpensslRSA rsa;
      unsigned char plain[OpensslRSA::kDecodeCapacity];
      int plainLen = static_cast<int>(sizeof plain);
      if (rsa.DecryptFromBase64(reinterpret_cast<const char*>(data), n, plain, &plainLen, kKey) == 0 &&
          (plainLen < 0 || plainLen > static_cast<int>(sizeof plain)))
        __builtin_trap();
      break;
    }
    case 2:
      // Tighter than the buffer's capacity: an accepted text may not be longer than its n input
      // bytes.
      if (crypt.Decrypt(data, n, kKey, out.data(), &outLen) && (outLen < 0 || outLen > n)) __builtin_trap();
      break;
    default: {
      if (size > 4096) return 0;
      // Sized exactly as predicted, with no slack, so under a sanitizer a longer write is caught.
      std::vector<unsigned char> sealed(static_cast<size_t>(crypt.GetEncryptedLength(n)));
      int sealedLen = 0;
      crypt.Encrypt(data, n, kKey, sealed.data(), &sealedLen);
      if (sealedLen != static_cast<int>(sealed.size())) __builtin_trap();
      if (!crypt.Decrypt(sealed.data(), sealedLen, kKey, out.data(), &outLen)) __builtin_trap();
      if (outLen != n || (n && std::memcmp(out.data(), data, size) != 0)) __builtin_trap();
      break;
    }
  }
  return 0;
}
