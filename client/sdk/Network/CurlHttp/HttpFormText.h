// Texts of the SDK's web requests: form values made safe to post, and request or reply data
// made safe to log.
#pragma once

#include <string>

namespace NOVA {

// Percent-encodes every byte but letters, digits and "-._~", so a value cannot add a field.
std::string PercentEncode(const std::string& value);

// The text with the values of the session keys (openkey, skey, webskey, accesstoken,
// paytoken) replaced by the logger's secret rendering, in form or cookie text ("key=value"
// up to "&", ";" or a blank) and in JSON ("key":"value"); in JSON also the player's
// identifiers (OpenID, DeviceID, author, uin); in both the personal details of the register-info
// service ("info"). Key names compare without case.
std::string MaskSecretValues(const std::string& text);

}  // namespace NOVA
