// The activities request over libcurl.
#include "platform/Cassia/OperationsService.h"

#include <cstdlib>

#include "platform/HttpsTransfer.h"
#include "platform/SettingsFile.h"

namespace lmops {

namespace {

constexpr long kConnectSeconds = 10;
constexpr long kTotalSeconds = 20;

}  // namespace

ServiceSettings ReadServiceSettings(const std::string& folder, std::string* why) {
  ServiceSettings settings;
  std::string address;
  std::string caFile;
  const char* variable = std::getenv(kServiceVariable);
  if (variable != nullptr && *variable != '\0') {
    address = variable;
    if (const char* ca = std::getenv(kCaVariable)) caFile = ca;
  } else {
    std::string text;
    if (!folder.empty() && lm::ReadSettingsFile(folder + kSettingsFile, &text)) {
      address = lm::SettingsValue(text, kSettingsSection, "ServiceUrl");
      caFile = lm::SettingsPath(lm::SettingsValue(text, kSettingsSection, "CaFile"), folder);
    }
  }
  if (address.empty()) {
    *why = "no operations service is set";
    return settings;
  }
  while (!address.empty() && address.back() == '/') address.pop_back();
  if (!IsPageAddress(address) || address.find_first_of("?#") != std::string::npos) {
    *why = "the operations service's address is not an https address";
    return settings;
  }
  settings.address = address;
  settings.caFile = caFile;
  return settings;
}

bool FetchActivities(const ServiceSettings& settings, const Account& account, const std::atomic<bool>* stop,
                     std::vector<Activity>* out, std::string* why) {
  if (settings.address.empty()) {
    *why = "no operations service is set";
    return false;
  }
  const std::string request = ActivitiesRequest(account);
  lm::HttpsRequest transfer;
  transfer.url = settings.address + kActivitiesPath;
  transfer.caFile = settings.caFile;
  transfer.headers = {"Content-Type: application/json"};
  transfer.postBody = &request;
  transfer.connectTimeoutSec = kConnectSeconds;
  transfer.totalTimeoutSec = kTotalSeconds;
  transfer.maxBody = kMaxAnswerBytes;
  transfer.stop = stop;
  const lm::HttpsResult result = lm::RunHttpsTransfer(transfer);
  if (!result.made) {
    *why = "no transfer could be made";
    return false;
  }
  if (result.tooLarge) {
    *why = "the answer is too large";
    return false;
  }
  if (result.code != 0) {
    *why = "the request failed: " + (result.error.empty() ? lm::TransferErrorText(result.code) : result.error);
    return false;
  }
  if (result.status != 200) {
    *why = "the service answered status " + std::to_string(result.status);
    return false;
  }
  return ParseActivities(result.body.data(), result.body.size(), out, why);
}

}  // namespace lmops
