// The diamond top-up page: any part that wants the player to buy diamonds asks with the number
// wanted (100199); the panel checks today's pay limit for the recommended diamond goods, then
// shows the operator's pay page in a framed in-app web view with the player's session, lets the
// page run in-app commands, offers the page in the system browser, and on closing tells the
// client (100467) so that a purchase waiting for diamonds is tried again.
#pragma once

#include <string>
#include <vector>

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

class LMDelayVisitPanel;
class ModalWebView;

namespace LMFramework {
class LMEventParam;
}

class CRecipientShopDiamondWebView : public cocos2d::CCObject, public NDisplay::CRecipient {
public:
  static constexpr const char* kRoot = "Panel_Web_Tongyong";
  static constexpr const char* kLayout = "image/UI/WebView_pc/WebView_tongyong_pc.json";
  static constexpr const char* kFrame = "Img_tongyong";
  static constexpr const char* kPage = "Img_tongyongyemian";
  static constexpr const char* kCloseButton = "Btn_close";
  static constexpr const char* kBrowserLabel = "Label_click_to_IE";
  static constexpr const char* kBrowserLine = "Img_click_to_IE";
  static constexpr const char* kLineTexture = "image/UI/WebView_pc/tiao1_WV.png";
  static constexpr const char* kLinePressedTexture = "image/UI/WebView_pc/tiao2_WV.png";
  static constexpr const char* kPageFunction = "CppFakeUrl";
  static constexpr int kBody = 3;
  static constexpr int kModalLevel = 3;
  static constexpr int64_t kHoldingsQuery = 283;

  CRecipientShopDiamondWebView() = default;
  ~CRecipientShopDiamondWebView() override;

  // The name the lobby's and the table's recipient tables know it by.
  const char* getName() const override { return "class CRecipientShopDiamondWebView"; }
  // The base's, then the delay-visit panel.
  void init(NDisplay::IProvider* pProvider) override;
  void onExit() override;
  void registerEvents() override;

  // The pay page with the session values (operator pages only), the diamonds wanted when above 0
  // and the sandbox switch. For the system browser (`bOutside`) the session's keys and tokens
  // stay out of the address: it leaves the program, into the browser's history.
  static std::string getPayUrl(int nDiamondCount, bool bOutside = false);

  cocos2d::ui::Widget* getRoot() const { return m_pPanelDiamondRoot; }
  ModalWebView* getWebView() const { return m_pModalWebView; }

  // Steps of the page; public for the web view's callbacks.
  void onFakeUrl(std::vector<std::string> args);
  void onHideShopDiamond();

private:
  int onShowShopDiamond(int nEventID, LMFramework::LMEventParam* pParam);
  void buyDiamondByMoney(int nDiamondCount);
  void initDiamondPanel();
  void showPayWebView(int nDiamondCount);
  void onTouchClose(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchLabel(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void setLabelLook(const cocos2d::ccColor3B& colour, bool bLine, const char* szTexture);

  cocos2d::ui::Widget* m_pPanelDiamondRoot = nullptr;  // in the engine's tree
  cocos2d::ui::Widget* m_pImgFrame = nullptr;
  cocos2d::ui::Widget* m_pImgPage = nullptr;
  ModalWebView* m_pModalWebView = nullptr;          // in the frame while shown
  LMDelayVisitPanel* m_pDelayVisitPanel = nullptr;  // retained
  bool m_bPanelSetUp = false;                       // the panel was asked for at least once
};
