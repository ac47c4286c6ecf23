// The prize exchange's contact popup: on a requester's ask it shows either the six-field postal
// form (goods) or the one-number form (phone credit, virtual currency), wires the form control
// to itself, shows the loading animation while saved details go to the server (at most ten
// seconds) and closes on a failed answer. The confirmation goes back to the requester with its
// context; every close tells the requester. The lobby and every table create one.
#pragma once

#include <string>
#include <vector>

#include "Display/CommonRecipient/PersonalInfo/TextFieldCtrlBase.h"
#include "Display/Logic/Recipient.h"
#include "Source/GUI/PopupPanel.h"

class TextFieldCtrlPersonalInfo;
class TextFieldCtrlXC_TEL;

// The name the exchange panels use for the request they hand over.
using ExchangeContactRequest = ExchangeInfoRequest;

class CRecipientExchangePersonInfor : public cocos2d::CCObject, public NDisplay::CRecipient, public LMPopupPanelNormal {
public:
  static constexpr const char* kPostalLayout = "image/UI/Exchange/Exchange_Personal_Information.json";
  static constexpr const char* kPostalRoot = "Panel_Personal_Information";
  static constexpr const char* kNumberLayout = "image/UI/Exchange/Exchange_Panel_02.json";
  static constexpr const char* kNumberRoot = "Panel_Exchange02";
  static constexpr int kBody = 2;
  static constexpr int kLoadingBody = 4;
  static constexpr float kLoadingSeconds = 10.f;

  CRecipientExchangePersonInfor() = default;
  ~CRecipientExchangePersonInfor() override;

  const char* getName() const override { return "class CRecipientExchangePersonInfor"; }
  const char* getDialogName() const override { return "class CRecipientExchangePersonInfor"; }
  // Asks the exchange unit for the saved details when none are held.
  void onEnter() override;
  // Stops the loading, drops both forms and closes the popup.
  void onExit() override;
  void registerEvents() override;

  void onInit() override {}
  // The form the request asks for: the postal form for type 3 or an unflagged request, the
  // number form for types 1 and 2, none for another type.
  void onShow() override;
  // The controls and the panels go (released at the next frame, never inside the click that
  // closed them); the requester hears the close.
  void onHide() override;

  TextFieldCtrlPersonalInfo* getPostalControl() const { return m_pPostalCtrl; }
  TextFieldCtrlXC_TEL* getNumberControl() const { return m_pNumberCtrl; }
  cocos2d::ui::Widget* getPostalPanel() const { return m_pPostalPanel; }
  cocos2d::ui::Widget* getNumberPanel() const { return m_pNumberPanel; }
  const ExchangeInfoRequest& getRequest() const { return m_request; }
  // The shared loading animation runs where this popup started it.
  bool isLoading() const;
  // Registered as an open panel with the popup manager.
  bool isOpen() const;

private:
  // The request arrives in the parameter's object field.
  int onShowRequest(int nEventID, LMFramework::LMEventParam* pParam);
  int onUploadResult(int nEventID, LMFramework::LMEventParam* pParam);
  int onHideRequest(int nEventID, LMFramework::LMEventParam* pParam);

  // The panel from the provider's root or from its layout file (added to the body and to the
  // full-screen widgets); false when it cannot be had.
  bool loadPanel(cocos2d::ui::Widget*& pPanel, const char* szRoot, const char* szLayout, const char* szCaller);
  void initPersonalInfoView();
  void initXC_TelView();

  // The controls' callbacks.
  void onClose();
  void onSubmitPersonalInfo();
  void onConfirmAward();
  void onConfirmNumber(const std::string& number);
  void sendEnsureAward(const std::string& number);

  void startLoading(float fSeconds);
  void stopLoading();
  void loadingTimeout(float dt);

  // Takes the controls and panels out now; they are let go at the next frame.
  void retireForms();
  // Keeps the reference handed over until the next frame (nothing for null).
  void retire(cocos2d::CCObject* pObject);
  void releaseRetired(float dt);

  cocos2d::ui::Widget* m_pPostalPanel = nullptr;
  cocos2d::ui::Widget* m_pNumberPanel = nullptr;
  TextFieldCtrlPersonalInfo* m_pPostalCtrl = nullptr;  // owned (a reference)
  TextFieldCtrlXC_TEL* m_pNumberCtrl = nullptr;        // owned (a reference)
  ExchangeInfoRequest m_request;
  cocos2d::ui::Widget* m_pLoadingHost = nullptr;  // compared by address only
  // A save was sent and neither its answer nor the time-out has come.
  bool m_bSaveAwaited = false;
  std::vector<cocos2d::CCObject*> m_retired;  // one reference each, let go at the next frame
};
