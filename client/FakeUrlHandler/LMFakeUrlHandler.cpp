// The URL command component: parsing, the look-up through the operation registry, and the
// factory the start-up generates the component with.
#include "FakeUrlHandler/LMFakeUrlHandler.h"

#include "FakeUrlHandler/UrlOperation.h"
#include "FakeUrlHandler/UrlOperationRegistry.h"
#include "framework/StringUtil.h"
#include "platform/ComponentManager.h"
#include "sdk/Log/LMLog.h"

namespace {

constexpr const char kFakeUrlPrefix[] = "llcustom@";
constexpr size_t kFakeUrlPrefixLength = sizeof(kFakeUrlPrefix) - 1;

LMFakeUrlHandler* g_pFakeUrlHandler = nullptr;

// In place before the entry point runs, so the start-up's generation finds the factory.
struct FakeUrlHandlerFactoryRegistration {
  FakeUrlHandlerFactoryRegistration() {
    lm_common::ComponentManager::GetInstance()->set_factory(LMFakeUrlHandler::kClassName, &LMFakeUrlHandler::create);
  }
};
const FakeUrlHandlerFactoryRegistration g_fakeUrlHandlerFactoryRegistration;

}  // namespace

lm_common::IComponent* LMFakeUrlHandler::create() {
  // The registry deletes the component at shut-down; the destructor clears the pointer, so a
  // later generation makes a new one rather than handing out a deleted one.
  if (g_pFakeUrlHandler == nullptr) g_pFakeUrlHandler = new LMFakeUrlHandler();
  return g_pFakeUrlHandler;
}

LMFakeUrlHandler::LMFakeUrlHandler() { NDisplay::DisplayServices::fakeUrlHandler = this; }

LMFakeUrlHandler::~LMFakeUrlHandler() {
  if (NDisplay::DisplayServices::fakeUrlHandler == this) NDisplay::DisplayServices::fakeUrlHandler = nullptr;
  if (g_pFakeUrlHandler == this) g_pFakeUrlHandler = nullptr;
}

int LMFakeUrlHandler::go(const std::string& url, int bExecute) {
  const UrlOperationRegistry& registry = UrlOperationRegistry::getInstance();
  if (registry.isEmpty() || url.empty()) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "LMFakeUrlHandler::go FakeUrl is NULL!");
    return kUrlOpNothingDone;
  }
  std::vector<uint32_t> numbers;
  std::string strParam;
  const std::string name = parseFakeUrl(url, numbers, strParam);
  if (name.empty()) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "LMFakeUrlHandler::go CMD is NULL!");
    return kUrlOpNothingDone;
  }
  return registry.execute(name, numbers, strParam, bExecute != 0);
}

bool LMFakeUrlHandler::handleUrl(const std::string& url) { return go(url, 1) == kUrlOpDone; }

std::string LMFakeUrlHandler::parseFakeUrl(const std::string& url, std::vector<uint32_t>& numbers,
                                           std::string& strParam) {
  numbers.clear();
  strParam.clear();
  if (url.empty()) return std::string();
  const size_t prefix = url.find(kFakeUrlPrefix);
  if (prefix == std::string::npos) return std::string();
  const std::string rest = url.substr(prefix + kFakeUrlPrefixLength);
  const size_t tilde = rest.find('~');
  if (tilde == std::string::npos) return rest;
  strParam = rest.substr(tilde + 1);
  // A parameter that carries an address is no number list, whatever digits it holds.
  if (strParam.find("http") == std::string::npos) {
    std::vector<std::string> pieces;
    StringUtil::split(strParam, ",", pieces);
    numbers.reserve(pieces.size());
    for (const std::string& piece : pieces) numbers.push_back(StringUtil::toUInt(piece));
  }
  return rest.substr(0, tilde);
}
