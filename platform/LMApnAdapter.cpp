// Network-access adapter: fixed PC answers.
#include "platform/LMApnAdapter.h"

namespace NOVA {

// Answers each network query with a constant and ignores the observer, host and change notice
// handed to it, so callers get the same results at every call.
void LMApnAdapter::SetObserver(IApnAdapterObserver*) {}
int LMApnAdapter::GetApnType() { return LM_APN_WIFI; }
int LMApnAdapter::GetCarrier() { return LM_CARRIER_CHINA_TELECOM; }
bool LMApnAdapter::StartReachabilityCheck(const std::string&) { return true; }
void LMApnAdapter::OnNetworkTypeChanged() {}
std::string LMApnAdapter::GetSSID() { return "SSID"; }
std::string LMApnAdapter::GetBSSID() { return "BSSID"; }
bool LMApnAdapter::IsNetworkAvailable() { return true; }

}  // namespace NOVA
