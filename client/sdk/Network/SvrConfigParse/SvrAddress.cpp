// Bounded text setters of the server address records.
#include "sdk/Network/SvrConfigParse/SvrAddress.h"

#include <cstring>

namespace NOVA {
namespace {
template <size_t N>
void CopyAddressCut(char (&field)[N], const char* text) {
  std::memset(field, 0, N);
  if (!text) return;
  size_t n = std::strlen(text);
  if (n > N - 1) n = N - 1;
  std::memcpy(field, text, n);
}
}  // namespace

std::string CutAtWhiteSpace(const std::string& text) {
  size_t end = text.find_first_of(" \t\r\n\v\f");
  return end == std::string::npos ? text : text.substr(0, end);
}

void SvrAddress::SetIp(const char* text) { CopyAddressCut(ip, text); }
void SvrAddress::SetPort(const char* text) { CopyAddressCut(port, text); }

}  // namespace NOVA
