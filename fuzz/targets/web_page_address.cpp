// A page address handed to the web-general controller (from in-app commands and server
// configuration): the size suffix is read without overflow, the session values go only to
// operator pages, and the address built keeps the page and its suffix whole.
#include <string>

#include "FuzzTarget.h"
#include "Source/GUI/OperatorPages.h"
#include "Source/Scene/LMWebGeneralController.h"

LM_FUZZ_TARGET(web_page_address) {
  const std::string address(reinterpret_cast<const char*>(data), size);
  std::string url;
  unsigned width = 7, height = 7;
  LMWebGeneralController::parseSizeSuffix(address, &url, &width, &height);
  const size_t tilde = address.find('~');
  if (url != address.substr(0, tilde)) __builtin_trap();
  if (tilde == std::string::npos && (width != 0 || height != 0)) __builtin_trap();

  const std::string built = LMWebGeneralController::buildPageUrl(address);
  const bool trusted = LMOperatorPages::isOperatorPage(url);
  if (!trusted && built != address) __builtin_trap();
  if (trusted) {
    // The page first, the suffix last and untouched: no value brings a "~" of its own.
    if (built.compare(0, url.size(), url) != 0) __builtin_trap();
    const size_t builtTilde = built.find('~');
    if ((builtTilde == std::string::npos) != (tilde == std::string::npos)) __builtin_trap();
    if (tilde != std::string::npos && built.substr(builtTilde) != address.substr(tilde)) __builtin_trap();
    std::string again;
    unsigned w = 0, h = 0;
    LMWebGeneralController::parseSizeSuffix(built, &again, &w, &h);
    if (w != width || h != height) __builtin_trap();
    if (LMOperatorPages::hostOf(again) != LMOperatorPages::hostOf(url)) __builtin_trap();
  }
  return 0;
}
