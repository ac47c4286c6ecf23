// The operator's web pages inside the client window: one page at a time, in a framed panel with
// a close button over the current scene's body. The page's address gets the player's session
// values (operator pages only) and an optional "~W*H" suffix sizes the frame; the page talks
// back through "CppFakeUrl" (in-app commands, closing the page) and "WebViewResult".
#pragma once

#include <string>
#include <vector>

#include "Display/Logic/Resizable.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"
#include "framework/Event/LMEventHandler.h"

class LMUILayerBase;
class ModalWebView;

class LMWebGeneralController : public cocos2d::CCObject,
                               public NDisplay::CResizable,
                               public LMFramework::LMEventHandler {
public:
  static constexpr const char* kLayoutFolder = "image/UI/WebView_pc/";
  static constexpr const char* kLayoutFile = "WebView_tongyong_pc.json";
  static constexpr int kModalLevel = 3;
  // 2.17.2.15 as one number.
  static constexpr int kClientVersion = 217020015;
  // The player-information query made when a page closes.
  static constexpr int64_t kCloseQueryFlag = 259;
  // In-app commands run at once.
  static constexpr int kRunFlag = 1;

  // The one controller, made on first use.
  static LMWebGeneralController* getInstance();

  // The scene's root widget (its "Panel_body_3" takes the page) and UI layer; true.
  virtual bool setRootWidget(cocos2d::ui::Widget* pRoot, int nIgnored, LMUILayerBase* pLayer);
  // Shown: the address with the player's values, opened; else the page closes.
  virtual void showWebView(bool bShow, const std::string& strAddress);
  virtual void onEnter();
  virtual void onExit();

  // The page's script functions; arguments in the automation order (the script's last first).
  void onFakeUrl(std::vector<std::string> args);
  void onWebViewResult(std::vector<std::string> args);
  // The close button: a click closes the page.
  void onTouchClose(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  // Frees the web view and the page widget.
  void unLoadWidget();

  // The address with the session values in their fixed order, percent-encoded, before the size
  // suffix; an address that is no operator page is left as it is.
  static std::string buildPageUrl(const std::string& strAddress);
  // The size of a "~W*H" suffix; 0 x 0 without one, for text that is no number or a number
  // that does not fit.
  static void parseSizeSuffix(const std::string& strAddress, std::string* pUrl, unsigned* pWidth, unsigned* pHeight);

  cocos2d::ui::Widget* getPageWidget() const { return m_pPageWidget; }
  ModalWebView* getWebView() const { return m_pWebView; }

private:
  LMWebGeneralController();
  ~LMWebGeneralController() override;

  void openPage(const std::string& strUrl);
  void closePage();
  bool loadWidget();

  cocos2d::ui::Widget* m_pPageWidget = nullptr;
  cocos2d::ui::Widget* m_pRootWidget = nullptr;
  LMUILayerBase* m_pUILayer = nullptr;
  ModalWebView* m_pWebView = nullptr;
  bool m_bUnloading = false;
};
