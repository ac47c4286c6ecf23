// The operations service: where it is (a settings file beside the library, never built in) and
// the one request the library makes of it, the player's activities.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "platform/Cassia/OperationsAnswer.h"

namespace lmops {

// The settings file in the library's own folder: section [Operations], keys "ServiceUrl" (the
// service's https address: scheme, host, optional port and path) and "CaFile" (a PEM file of the
// authorities trusted for it and its pages in place of the system's, a path relative to that
// folder or absolute). Both optional: without an address the library stays quiet.
constexpr char kSettingsFile[] = "Cassia.ini";
constexpr char kSettingsSection[] = "Operations";
// Set, LM_OPERATIONS_SERVICE stands for the whole file, with LM_OPERATIONS_CA as its "CaFile"
// (as written): for runs whose library lies in a folder shared with other runs (a build tree).
constexpr char kServiceVariable[] = "LM_OPERATIONS_SERVICE";
constexpr char kCaVariable[] = "LM_OPERATIONS_CA";
// The path of the activities request below the service's address.
constexpr char kActivitiesPath[] = "/operations/activities";

struct ServiceSettings {
  std::string address;  // "" when no usable address is set
  std::string caFile;   // "" for the system's authorities
};
// The settings as the environment or else the settings file in `folder` (ending in '/'; "" for
// none) give them now; `why` tells why there is no address.
ServiceSettings ReadServiceSettings(const std::string& folder, std::string* why);

// POSTs the account's request to the service (certificates verified, https only, no redirects,
// bounded in time and size) and reads its answer. False with `why` on any failure; `stop`, when
// set, ends the transfer early.
bool FetchActivities(const ServiceSettings& settings, const Account& account, const std::atomic<bool>* stop,
                     std::vector<Activity>* out, std::string* why);

}  // namespace lmops
