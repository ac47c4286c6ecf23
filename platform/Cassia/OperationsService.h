// The operations service: where it is (settings from the environment, never built in) and the
// one request the library makes of it, the player's activities.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "platform/Cassia/OperationsAnswer.h"

namespace lmops {

// LM_OPERATIONS_SERVICE: the service's https address (scheme, host, optional port and path);
// LM_OPERATIONS_CA: a PEM file of the authorities trusted for it and its pages, in place of the
// system's. Both optional: without an address the library stays quiet.
constexpr char kServiceVariable[] = "LM_OPERATIONS_SERVICE";
constexpr char kCaVariable[] = "LM_OPERATIONS_CA";
// The path of the activities request below the service's address.
constexpr char kActivitiesPath[] = "/operations/activities";

struct ServiceSettings {
  std::string address;  // "" when no usable address is set
  std::string caFile;   // "" for the system's authorities
};
// The settings as the environment gives them now; `why` tells why a set address is not used.
ServiceSettings ReadServiceSettings(std::string* why);

// POSTs the account's request to the service (certificates verified, https only, no redirects,
// bounded in time and size) and reads its answer. False with `why` on any failure; `stop`, when
// set, ends the transfer early.
bool FetchActivities(const ServiceSettings& settings, const Account& account, const std::atomic<bool>* stop,
                     std::vector<Activity>* out, std::string* why);

}  // namespace lmops
