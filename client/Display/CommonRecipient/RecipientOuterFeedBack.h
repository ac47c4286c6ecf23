// The feedback popup of the lobby and of every table: one text field for the player's remark,
// a confirm and a close button. It opens on the common button press "Feedback" (the settings'
// feedback button, the in-app command); a confirmed text goes to the setting unit, which sends
// it to the feedback service, and a tips dialog thanks the player; an empty text is refused
// with a tips dialog. The remark is never logged.
#pragma once

#include <string>

#include "Display/Logic/Recipient.h"
#include "Source/GUI/PopupPanel.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"

namespace NDisplay {

class CRecipientOuterFeedBack : public cocos2d::CCObject, public CRecipient, public LMPopupPanelNormal {
public:
  static constexpr const char* kLayout = "image/UI/fankui_PC/fankui_PC_1.json";
  static constexpr const char* kLayoutFile = "fankui_PC_1.json";
  static constexpr const char* kPanel = "Panel_fankui";
  static constexpr const char* kInput = "TextField_input";
  static constexpr const char* kBtnConfirm = "Btn_queding_fankui";
  static constexpr const char* kBtnClose = "Btn_guanbi_fankui";
  static constexpr const char* kCommand = "Feedback";
  static constexpr int kBody = 2;
  // Lobby strings: thanks; nothing was written.
  static constexpr int kStrThanks = 11;
  static constexpr int kStrEmpty = 13;

  ~CRecipientOuterFeedBack() override;

  const char* getName() const override { return "class NDisplay::CRecipientOuterFeedBack"; }
  const char* getDialogName() const override { return "class NDisplay::CRecipientOuterFeedBack"; }
  // Asks to hear when the layout is ready.
  void setProvider(IProvider* pProvider);
  void init(IProvider* pProvider) override { setProvider(pProvider); }
  void onResourceReady(std::string name) override;
  void onExit() override;
  // The common button press (9, 100241) opens the panel when it carries "Feedback", and is
  // consumed whatever it carries; every other event passes on.
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;

  void onInit() override { initWidget(); }
  void onShow() override;
  void onHide() override;
  void removeUI() override { releasePanel(); }

  cocos2d::ui::Widget* getPanel() const { return m_pPanelFeedback; }
  const std::string& getInputPlaceHolder() const { return m_strInputPlaceHolder; }

private:
  void onBtnPressCommon(LMFramework::LMEventParam* pParam);
  void initWidget();
  void releasePanel();
  cocos2d::ui::TextField* input() const;
  bool checkAndSendFeedback();
  void showTips(int nStringId);
  void onInputEvent(cocos2d::CCObject* pSender, cocos2d::ui::TextFiledEventType type);
  void onTouchConfirm(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchClose(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  cocos2d::ui::Widget* m_pPanelFeedback = nullptr;
  std::string m_strInputPlaceHolder;
};

}  // namespace NDisplay
