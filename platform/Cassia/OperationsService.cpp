// The activities request over libcurl.
#include "platform/Cassia/OperationsService.h"

#include <curl/curl.h>

#include <cstdlib>

namespace lmops {

namespace {

constexpr long kConnectSeconds = 10;
constexpr long kTotalSeconds = 20;

struct Transfer {
  std::string body;
  bool tooLarge = false;
  const std::atomic<bool>* stop = nullptr;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  if (transfer->body.size() + bytes > kMaxAnswerBytes) {
    transfer->tooLarge = true;
    return 0;  // ends the transfer
  }
  transfer->body.append(data, bytes);
  return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* transfer = static_cast<Transfer*>(user);
  return transfer->stop != nullptr && transfer->stop->load() ? 1 : 0;
}

}  // namespace

ServiceSettings ReadServiceSettings(std::string* why) {
  ServiceSettings settings;
  const char* address = std::getenv(kServiceVariable);
  if (address == nullptr || *address == '\0') {
    *why = "no operations service is set";
    return settings;
  }
  std::string text = address;
  while (!text.empty() && text.back() == '/') text.pop_back();
  if (!IsPageAddress(text) || text.find_first_of("?#") != std::string::npos) {
    *why = "the operations service's address is not an https address";
    return settings;
  }
  settings.address = text;
  if (const char* ca = std::getenv(kCaVariable)) settings.caFile = ca;
  return settings;
}

bool FetchActivities(const ServiceSettings& settings, const Account& account, const std::atomic<bool>* stop,
                     std::vector<Activity>* out, std::string* why) {
  if (settings.address.empty()) {
    *why = "no operations service is set";
    return false;
  }
  CURL* curl = curl_easy_init();
  if (curl == nullptr) {
    *why = "no transfer could be made";
    return false;
  }
  const std::string url = settings.address + kActivitiesPath;
  const std::string request = ActivitiesRequest(account);
  Transfer transfer;
  transfer.stop = stop;
  char error[CURL_ERROR_SIZE] = {0};
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!settings.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, settings.caFile.c_str());
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTotalSeconds);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.c_str());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.size()));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  if (transfer.tooLarge) {
    *why = "the answer is too large";
    return false;
  }
  if (code != CURLE_OK) {
    *why = std::string("the request failed: ") + (error[0] ? error : curl_easy_strerror(code));
    return false;
  }
  if (status != 200) {
    *why = "the service answered status " + std::to_string(status);
    return false;
  }
  return ParseActivities(transfer.body.data(), transfer.body.size(), out, why);
}

}  // namespace lmops
