// The operator's pay site: the host, the paths of the pay page and of the pay window, the size
// suffix the in-app web view reads, and the developer switch that sends payments to the site's
// sandbox. The site is reached over https only: the web controller hands the player's session
// values to operator pages on https, never over plain http.
#pragma once

#include <string>

namespace NDisplay {

struct PayPages {
  static constexpr const char* kSite = "https://pay.landlord-game.net";
  static constexpr const char* kPayPagePath = "/topic/pctillbox/index3.html";
  static constexpr const char* kPayWindowPath = "/topic/pctillbox/krllist.html";
  static constexpr const char* kSandboxKey = "SandboxBuy";

  // Whether the developer switch file beside the program names "SandboxBuy" (read on every
  // call; a missing file is off).
  static bool sandboxBuy();
  // "~" width "*" height, each in the stream's default float form (700 gives "700").
  static std::string sizeSuffix(float fWidth, float fHeight);
  // The web-buy size of the shop's configuration as that suffix.
  static std::string webBuySizeSuffix();
};

}  // namespace NDisplay
