// Opening, sizing and closing the operator's general web page, and the page's two functions.
#include "Source/Scene/LMWebGeneralController.h"

#include <cctype>
#include <cstdint>
#include <limits>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/WidgetCache.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "Source/GUI/LMButton.h"
#include "Source/GUI/LMWebView.h"
#include "Source/GUI/OperatorPages.h"
#include "engine/core/base/CCArray.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/Log/LMLog.h"

using cocos2d::ui::Widget;

namespace {

// The first widget of that name below the widget, depth first.
Widget* findWidget(Widget* parent, const char* name) {
  if (!parent) return nullptr;
  cocos2d::CCArray* children = parent->getChildren();
  for (unsigned int i = 0; children && i < children->count(); ++i) {
    auto* child = dynamic_cast<Widget*>(children->objectAtIndex(i));
    if (!child) continue;
    if (child->getName() == name) return child;
    if (Widget* found = findWidget(child, name)) return found;
  }
  return nullptr;
}

// Session values are percent-encoded so that none can add a key of its own; letters, digits,
// "-", "_" and "." stay as they are, as the pages read them, and "~" is encoded too: the size
// suffix starts at the first "~".
std::string encodeValue(const std::string& value) { return StringUtil::urlEncode(value, "-_."); }

// Unsigned decimal of the whole text; 0 for an empty text, any other character or a value
// past 32 bits.
unsigned parseSize(const std::string& text) {
  if (text.empty()) return 0;
  uint64_t value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
    value = value * 10 + static_cast<uint64_t>(c - '0');
    if (value > std::numeric_limits<uint32_t>::max()) return 0;
  }
  return static_cast<unsigned>(value);
}

}  // namespace

LMWebGeneralController* LMWebGeneralController::getInstance() {
  static LMWebGeneralController* controller = new LMWebGeneralController();
  // The window/server event manager may have been made after it, or made anew.
  controller->ensureRegistered();
  return controller;
}

LMWebGeneralController::LMWebGeneralController() : LMEventHandler(true) {}

LMWebGeneralController::~LMWebGeneralController() = default;

bool LMWebGeneralController::setRootWidget(Widget* pRoot, int, LMUILayerBase* pLayer) {
  m_pRootWidget = pRoot;
  m_pUILayer = pLayer;
  return true;
}

void LMWebGeneralController::showWebView(bool bShow, const std::string& strAddress) {
  if (bShow)
    openPage(buildPageUrl(strAddress));
  else
    closePage();
}

void LMWebGeneralController::onEnter() { LM_LOG(NOVA::LOG_DEBUG, "GAME", "LMWebGeneralController::onEnter"); }

void LMWebGeneralController::onExit() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "LMWebGeneralController::onExit");
  unLoadWidget();
}

std::string LMWebGeneralController::buildPageUrl(const std::string& strAddress) {
  const size_t tilde = strAddress.find('~');
  const std::string base = strAddress.substr(0, tilde);
  const std::string tail = tilde == std::string::npos ? std::string() : strAddress.substr(tilde);
  // The player's session goes to the operator's own pages only.
  if (!LMOperatorPages::isOperatorPage(base)) return strAddress;

  NovaGameService* service = NovaGameService::GetInstancePtr();
  NOVA::LoginResult* login = service ? service->GetAccountInfo() : nullptr;
  LMDataManager* store = LMDataManager::GetInstancePtr();
  const LMOuterGameData* outer = store ? store->getOuterGameData() : nullptr;
  const std::string openKey = service ? service->getOpenKey() : std::string();
  NOVA::LMDeviceInfo* device = NOVA::LMDeviceInfo::GetInstance();

  std::string url = base;
  url += base.find_first_of("?#") == std::string::npos ? "?uin=" : "&uin=";
  url += std::to_string(service ? service->getUserNumber() : 0u);
  const std::pair<const char*, std::string> keys[] = {
      {"&openid=", service ? service->getOpenId() : ""},
      {"&openkey=", openKey},
      {"&pf=", service ? service->getPf() : ""},
      {"&clienttype=", std::to_string(service ? service->getClientType() : 0)},
      {"&accounttype=", std::to_string(service ? service->getAccountType() : -1)},
      {"&gameid=", std::to_string(outer ? outer->m_nGameID : 0)},
      {"&clientver=", std::to_string(kClientVersion)},
      {"&accesstoken=", openKey},
      {"&appid=", service ? service->getAppId() : ""},
      {"&skey=", login ? login->ReceivedSkey() : ""},
      {"&systemversion=", device ? device->GetDeviceId() : ""},
      {"&webskey=", login ? login->WebKey() : ""},
  };
  for (const auto& key : keys) url += key.first + encodeValue(key.second);
  url += "&pfkey=pfkey";
  url += "&channelid=" + encodeValue(std::to_string(service ? service->getPlatformId() : 0));
  url += "&paytoken=" + encodeValue(service ? service->getPayToken() : "");
  return url + tail;
}

void LMWebGeneralController::parseSizeSuffix(const std::string& strAddress, std::string* pUrl, unsigned* pWidth,
                                             unsigned* pHeight) {
  const size_t tilde = strAddress.find('~');
  *pUrl = strAddress.substr(0, tilde);
  *pWidth = *pHeight = 0;
  if (tilde == std::string::npos) return;
  const std::string suffix = strAddress.substr(tilde + 1);
  const size_t star = suffix.find('*');
  if (star == std::string::npos) return;
  *pWidth = parseSize(suffix.substr(0, star));
  *pHeight = parseSize(suffix.substr(star + 1));
}

bool LMWebGeneralController::loadWidget() {
  if (m_pPageWidget) return true;
  Widget* body = findWidget(m_pRootWidget, "Panel_body_3");
  CWidgetCache* cache = CWidgetCache::getInstance();
  const std::string layout = std::string(kLayoutFolder) + kLayoutFile;
  Widget* page = body && cache ? cache->createWidgetFromJsonFile(layout.c_str()) : nullptr;
  if (!page) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SET_TOUCHEVENT_BY_PARAM_AND_FUNC]: pBaseWidget NULL!");
    return false;
  }
  m_pPageWidget = page;
  body->addChild(page);
  addFullScreenWidget(page);
  Widget* close = findWidget(page, "Btn_close");
  auto* button = dynamic_cast<cocos2d::ui::LMButton*>(close);
  if (!close) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SET_COMMON_TOUCHEVENT]: wgt NULL");
  } else if (button && button->isPressedActionEnabled()) {
    button->addClickEventListener(this, toucheventselector(LMWebGeneralController::onTouchClose));
  } else {
    close->setTouchEnabled(true);
    close->addTouchEventListener(this, toucheventselector(LMWebGeneralController::onTouchClose));
  }
  return true;
}

void LMWebGeneralController::openPage(const std::string& strUrl) {
  if (!loadWidget()) return;
  m_pPageWidget->setVisible(true);
  Widget* frame = findWidget(m_pPageWidget, "Img_tongyong");
  Widget* place = findWidget(m_pPageWidget, "Img_tongyongyemian");
  if (frame) frame->setResizeCompensation(true);

  if (m_pWebView) {
    m_pWebView->removeFromParent();
    m_pWebView = nullptr;
  }
  m_pWebView = ModalWebView::create();
  if (m_pWebView) {
    m_pWebView->setModalLevel(kModalLevel);
    if (frame) frame->addChild(m_pWebView);
    m_pWebView->bindToWidget(place);
  }

  std::string url;
  unsigned width = 0, height = 0;
  parseSizeSuffix(strUrl, &url, &width, &height);
  if (m_pWebView) m_pWebView->openUrl(url);

  if (frame && width != 0 && height != 0) {
    // The frame's children keep their places from its anchor point, as laid out.
    frame->setSize(cocos2d::CCSize(static_cast<float>(width), static_cast<float>(height)));
    if (place) place->setSize(cocos2d::CCSize(static_cast<float>(width) - 30, static_cast<float>(height) - 30));
    if (Widget* close = findWidget(frame, "Btn_close")) {
      const float x = static_cast<float>((width - 30) / 2) + 21;
      const float y = static_cast<float>(height / 2) - close->getSize().height / 2 - 1;
      close->setPosition(cocos2d::CCPoint(x, y));
    }
  }
  if (frame) frame->setVisible(true);
  if (m_pWebView) {
    m_pWebView->setVisible(true);
    m_pWebView->addJsFunction("CppFakeUrl", [this](std::vector<std::string> args) { onFakeUrl(std::move(args)); });
    m_pWebView->addJsFunction("WebViewResult",
                              [this](std::vector<std::string> args) { onWebViewResult(std::move(args)); });
  }
  addFullScreenWidget(m_pPageWidget);
  enableResize();
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_CASSIA_NOTIFY_OPEN_WEBVIEW, nullptr);
}

void LMWebGeneralController::closePage() {
  NLogic::IPlayerInfoEvents* info = nullptr;
  if (fetchLogicBehavior(&info)) info->QueryInfoBitFlag(kCloseQueryFlag);
  unLoadWidget();
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_CASSIA_NOTIFY_CLOSE_WEBVIEW, nullptr);
}

void LMWebGeneralController::onFakeUrl(std::vector<std::string> args) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "LMWebGeneralController::onFakeUrl");
  // The page and its view go first; the list is this call's own copy.
  showWebView(false, "");
  for (const std::string& command : args) {
    if (command.empty()) continue;
    ILMFakeUrlHandler* handler = NDisplay::DisplayServices::fakeUrlHandler;
    if (!handler) {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "LMWebGeneralController::onFakeUrl, strllcustom ==  == NULL!");
      continue;
    }
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "LMWebGeneralController::onFakeUrl, strllcustom == %s", command.c_str());
    handler->go(command, kRunFlag);
  }
}

void LMWebGeneralController::onWebViewResult(std::vector<std::string> args) {
  LM_LOG(NOVA::LOG_EVENT, "GAME", "LMWebGeneralController::onWebViewResult");
  if (args.empty()) return;
  LMFramework::LMEventParamBase param;
  param.strParam1 = args.front();
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_WEBVIEW_RESULT, &param);
}

void LMWebGeneralController::onTouchClose(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) closePage();
}

void LMWebGeneralController::unLoadWidget() {
  cocos2d::extension::ActionManager::shareManager()->releaseActionsByFile(kLayoutFile);
  if (m_bUnloading) return;
  m_bUnloading = true;
  if (m_pPageWidget) {
    LM_LOG(NOVA::LOG_INFO, "GAME", "LMWebGeneralController::unLoadWidget");
    if (m_pWebView) {
      m_pWebView->setVisible(false);
      m_pWebView->removeFromParent();
      m_pWebView = nullptr;
    }
    removeFullScreenWidget(m_pPageWidget);
    m_pPageWidget->removeFromParent();
    m_pPageWidget = nullptr;
  }
  m_bUnloading = false;
}
