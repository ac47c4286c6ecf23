// The pay site's switch and the web view's size suffix.
#include "Display/CommonRecipient/Shop/PayPages.h"

#include <sstream>

#include "Data/Sub/ShopData.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "platform/ProgramDir.h"

namespace NDisplay {

// Supplies what the pay addresses are built from: the sandbox switch, looked up in a file beside
// the program, and the shop's web-buy size written as a suffix.
bool PayPages::sandboxBuy() {
  return NovaGameService::SwitchFileHasKey(lm::ProgramDir() + NovaGameService::kTestKeysFile, kSandboxKey);
}

std::string PayPages::sizeSuffix(float fWidth, float fHeight) {
  std::ostringstream text;
  // A width of 700 and a height of 480.5 give "~700*480.5".
  text << "~" << fWidth << "*" << fHeight;
  return text.str();
}

std::string PayPages::webBuySizeSuffix() {
  const ShopUIDataManager* size = ShopUIDataManager::getInstancePtr();
  return sizeSuffix(size->getWebBuyWidth(), size->getWebBuyHeight());
}

}  // namespace NDisplay
