// The operator's host list and the address check against it.
#include "Source/GUI/OperatorPages.h"

#include <cctype>

namespace {

// Built from the defaults on the first call and then shared by the checks and the setters.
// getHosts hands out this same vector, so a reference kept by a caller sees a later setHosts,
// while iterators into it do not survive one.
std::vector<std::string>& hostList() {
  static std::vector<std::string> hosts = LMOperatorPages::defaultHosts();
  return hosts;
}

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Lowers the text but not the prefix, so the prefix must be given in lower case.
bool startsWithNoCase(const std::string& text, const char* prefix) {
  size_t i = 0;
  for (; prefix[i]; ++i)
    if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

const std::vector<std::string>& LMOperatorPages::defaultHosts() {
  static const std::vector<std::string> hosts = {"landlord-game.net", "lumora-games.net"};
  return hosts;
}

const std::vector<std::string>& LMOperatorPages::getHosts() { return hostList(); }

void LMOperatorPages::setHosts(std::vector<std::string> hosts) {
  // hostOf returns lower case and isOperatorPage compares exactly, so an entry kept with a capital
  // would match nothing.
  for (std::string& host : hosts) host = lower(host);
  hostList() = std::move(hosts);
}

void LMOperatorPages::resetHosts() { hostList() = defaultHosts(); }

std::string LMOperatorPages::hostOf(const std::string& url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string::npos) return "";
  const size_t start = scheme + 3;
  // Browsers end the authority at a back slash as at a slash.
  size_t end = url.find_first_of("/\\?#", start);
  if (end == std::string::npos) end = url.size();
  std::string authority = url.substr(start, end - start);
  // A user part can make a trusted name look like the host; such addresses are refused.
  if (authority.find('@') != std::string::npos) return "";
  const size_t colon = authority.find(':');
  if (colon != std::string::npos) {
    // Digits alone may follow the first colon: "host:8080" gives "host", "host:80:1" gives an
    // empty result.
    for (size_t i = colon + 1; i < authority.size(); ++i)
      if (!std::isdigit(static_cast<unsigned char>(authority[i]))) return "";
    authority.resize(colon);
  }
  for (char c : authority)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.') return "";
  return lower(authority);
}

bool LMOperatorPages::isOperatorPage(const std::string& url) {
  if (!startsWithNoCase(url, "https://")) return false;
  const std::string host = hostOf(url);
  if (host.empty()) return false;
  for (const std::string& trusted : hostList()) {
    // An empty entry would otherwise match every longer host that ends in a dot.
    if (trusted.empty()) continue;
    if (host == trusted) return true;
    if (host.size() > trusted.size() + 1 && host.compare(host.size() - trusted.size(), trusted.size(), trusted) == 0 &&
        host[host.size() - trusted.size() - 1] == '.')
      return true;
  }
  return false;
}
