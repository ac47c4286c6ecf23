// Device information: cached adapter texts and the packed version number.
#include "sdk/LMDeviceInfo.h"

#include <cstdlib>

#include "platform/DeviceInfoAdapter.h"
#include "sdk/LMAdapterFactory.h"

namespace NOVA {
namespace {

// Reads the leading integer as atoi does, without its undefined overflow.
long long LeadingInt(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

}  // namespace

int StrToInt(std::string version) {
  long long part[3] = {0, 0, 0};
  size_t start = 0;
  for (int i = 0; i < 3 && start <= version.size(); ++i) {
    size_t dot = version.find('.', start);
    part[i] = LeadingInt(version.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  // Shifted and joined in 32 bits without masking, as the servers compute it.
  uint32_t packed =
      (static_cast<uint32_t>(part[0]) << 24) | (static_cast<uint32_t>(part[1]) << 16) | static_cast<uint32_t>(part[2]);
  return static_cast<int>(packed);
}

LMDeviceInfo::LMDeviceInfo() : LMDeviceInfo(LMAdapterFactory::GetInstance()->CreateDeviceInfoAdapter()) {}

LMDeviceInfo::LMDeviceInfo(std::unique_ptr<IDeviceInfoAdapter> adapter) : m_pAdapter(std::move(adapter)) {}

LMDeviceInfo::~LMDeviceInfo() = default;

std::string LMDeviceInfo::GetPlatformName() {
  if (!m_pAdapter) return "Unknown";
  switch (m_pAdapter->GetPlatform()) {
    case LM_PLATFORM_WINDOWS: return "Windows";
    case LM_PLATFORM_IOS: return "iOS";
    case LM_PLATFORM_ANDROID: return "Android";
    default: return "Unknown";
  }
}

std::string LMDeviceInfo::GetClientVersion() {
  if (m_pAdapter && m_strClientVersion.empty()) m_strClientVersion = m_pAdapter->GetAppVersion();
  return m_strClientVersion;
}

std::string LMDeviceInfo::GetFileVersion() { return m_pAdapter ? m_pAdapter->GetAppVersion() : std::string(); }

int LMDeviceInfo::GetClientVersionNumber() {
  if (m_nClientVersionNumber == 0) m_nClientVersionNumber = StrToInt(GetClientVersion());
  return m_nClientVersionNumber;
}

std::string LMDeviceInfo::GetSystemVersion() {
  if (m_pAdapter && m_strSystemVersion.empty()) m_strSystemVersion = m_pAdapter->GetSystemVersion();
  return m_strSystemVersion;
}

std::string LMDeviceInfo::GetDeviceModel() {
  if (m_pAdapter && m_strDeviceModel.empty()) m_strDeviceModel = m_pAdapter->GetDeviceModel();
  return m_strDeviceModel;
}

std::string LMDeviceInfo::GetMacAddress() {
  if (m_pAdapter && m_strMacAddress.empty()) m_strMacAddress = m_pAdapter->GetMacAddress();
  return m_strMacAddress;
}

std::string LMDeviceInfo::GetCpuName() { return m_pAdapter ? m_pAdapter->GetCpuName() : std::string(); }

std::string LMDeviceInfo::GetDeviceId() {
  if (m_pAdapter && m_strDeviceId.empty()) m_strDeviceId = m_pAdapter->GetDeviceId();
  return m_strDeviceId;
}

int LMDeviceInfo::GetDeviceProperty1() {
  if (m_pAdapter && m_nDeviceProperty1 == 0) m_nDeviceProperty1 = m_pAdapter->GetIntProperty1();
  return m_nDeviceProperty1;
}

int LMDeviceInfo::GetDeviceProperty2() {
  if (m_pAdapter && m_nDeviceProperty2 == 0) m_nDeviceProperty2 = m_pAdapter->GetIntProperty2();
  return m_nDeviceProperty2;
}

float LMDeviceInfo::GetDeviceProperty3() {
  if (m_pAdapter && m_fDeviceProperty3 == 0.0f) {
    m_fDeviceProperty3 = m_pAdapter->GetFloatProperty();
  }
  return m_fDeviceProperty3;
}

int LMDeviceInfo::GetDeviceProperty4() { return m_pAdapter ? m_pAdapter->GetIntProperty3() : 0; }

int LMDeviceInfo::GetClientType() { return m_pAdapter ? m_pAdapter->GetClientType() : 32; }

void LMDeviceInfo::InstallPackage(const std::string& path, const std::string& extra, const std::string& kind) {
  if (m_pAdapter) m_pAdapter->InstallPackage(path, extra, kind);
}

std::string LMDeviceInfo::QuerySdkVersion() const { return kSdkVersion; }

}  // namespace NOVA
