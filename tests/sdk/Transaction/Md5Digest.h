// The MD5 digest of a byte string, as the download and upload messages carry it (16 raw bytes).
#pragma once

#include <openssl/evp.h>

#include <string>

namespace sdktest {

inline std::string Md5(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &n, EVP_md5(), nullptr);
  return std::string(reinterpret_cast<char*>(digest), n);
}

}  // namespace sdktest
