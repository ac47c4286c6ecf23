// The current login record: the bounded copy of the web session key.
#include "Data/Sub/LoginInfoData.h"

#include <algorithm>
#include <cstring>

LMLoginInfoData::~LMLoginInfoData() = default;

void LMLoginInfoData::setPingoWebSkey(const std::string& key) {
  std::memset(m_szWebSkey, 0, sizeof(m_szWebSkey));
  const size_t length = std::min(key.size(), kMaxWebSkeyLength);
  std::memcpy(m_szWebSkey, key.data(), length);
}

std::string LMLoginInfoData::getPingoWebSkey() const {
  // A key with an embedded zero reads up to that zero, like the terminated buffer it is.
  return std::string(m_szWebSkey, strnlen(m_szWebSkey, sizeof(m_szWebSkey)));
}
