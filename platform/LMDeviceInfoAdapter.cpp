// Device facts: fixed PC values, the build's version, the Ethernet address from getifaddrs.
#include "platform/LMDeviceInfoAdapter.h"

#include <ifaddrs.h>
#include <linux/if_arp.h>
#include <linux/if_packet.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

#include "gen/lm_version.h"

namespace NOVA {

// Answers most device queries with constants and computes two: the version text and the hardware
// address. FormatAppVersion cuts the build's version text down to three numbers. GetMacAddress
// lists the interfaces anew at each call and lets ChooseMacAddress pick one, and GetDeviceId
// returns that same text.
int LMDeviceInfoAdapter::GetPlatform() { return LM_PLATFORM_WINDOWS; }

std::string LMDeviceInfoAdapter::GetAppVersion() { return FormatAppVersion(LM_CLIENT_VERSION_TEXT); }

std::string LMDeviceInfoAdapter::GetSystemVersion() { return "Windows 7"; }
std::string LMDeviceInfoAdapter::GetDeviceModel() { return "PC"; }
bool LMDeviceInfoAdapter::QueryCapability(int) { return false; }
int LMDeviceInfoAdapter::GetIntProperty1() { return 0; }
int LMDeviceInfoAdapter::GetIntProperty2() { return 0; }
float LMDeviceInfoAdapter::GetFloatProperty() { return 0.0f; }

std::string LMDeviceInfoAdapter::GetMacAddress() { return ChooseMacAddress(ListNetAdapters()); }

std::string LMDeviceInfoAdapter::GetCpuName() { return "Intel Core i5"; }
int LMDeviceInfoAdapter::GetIntProperty3() { return INT32_MIN; }
std::string LMDeviceInfoAdapter::GetDeviceId() { return GetMacAddress(); }
int LMDeviceInfoAdapter::GetClientType() { return 32; }
void LMDeviceInfoAdapter::InstallPackage(const std::string&, const std::string&, const std::string&) {}

std::string LMDeviceInfoAdapter::FormatAppVersion(const std::string& version) {
  int part[3] = {0, 0, 0};
  const char* p = version.c_str();
  for (int i = 0; i < 3; ++i) {
    char* end = nullptr;
    long v = std::strtol(p, &end, 10);
    if (end == p) {
      if (i == 0) return std::string();
      break;
    }
    part[i] = static_cast<int>(v);
    if (*end != '.') break;
    p = end + 1;
  }
  char buf[48];
  std::snprintf(buf, sizeof(buf), "%d.%d.%d", part[0], part[1], part[2]);
  return buf;
}

std::string LMDeviceInfoAdapter::ChooseMacAddress(const std::vector<NetAdapterRecord>& adapters) {
  for (const NetAdapterRecord& a : adapters) {
    if (!a.ethernet || a.wireless || a.address.size() != 6) continue;
    // Six hex pairs and five dashes make 17 characters, plus the terminator.
    char buf[18];
    std::snprintf(buf, sizeof(buf), "%02X-%02X-%02X-%02X-%02X-%02X", a.address[0], a.address[1], a.address[2],
                  a.address[3], a.address[4], a.address[5]);
    return buf;
  }
  return std::string();
}

std::vector<NetAdapterRecord> LMDeviceInfoAdapter::ListNetAdapters() {
  std::vector<NetAdapterRecord> out;
  struct ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return out;
  for (struct ifaddrs* it = list; it; it = it->ifa_next) {
    // An interface is listed once per address, and ifa_addr may be null; only the AF_PACKET entry
    // carries the hardware address.
    if (!it->ifa_addr || it->ifa_addr->sa_family != AF_PACKET || !it->ifa_name) continue;
    const auto* ll = reinterpret_cast<const struct sockaddr_ll*>(it->ifa_addr);
    NetAdapterRecord rec;
    rec.name = it->ifa_name;
    rec.ethernet = ll->sll_hatype == ARPHRD_ETHER;
    // The reported length is capped at the size of sll_addr, so the copy below stays inside the
    // array.
    size_t len = ll->sll_halen < sizeof(ll->sll_addr) ? ll->sll_halen : sizeof(ll->sll_addr);
    rec.address.assign(ll->sll_addr, ll->sll_addr + len);
    // Names come from the kernel; a '/' would be refused by it, so the path stays inside /sys.
    std::string sys = "/sys/class/net/" + rec.name;
    struct stat st;
    // Either entry in the interface's sysfs folder marks it as Wi-Fi; the link type alone cannot
    // tell, and ChooseMacAddress relies on this flag to skip it.
    rec.wireless = stat((sys + "/wireless").c_str(), &st) == 0 || stat((sys + "/phy80211").c_str(), &st) == 0;
    out.push_back(std::move(rec));
  }
  // The records hold their own copies of name and address, so the list can go before they are
  // returned.
  freeifaddrs(list);
  return out;
}

}  // namespace NOVA
