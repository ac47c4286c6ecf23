// The real-name registration some matches ask for before a player may join: name, identity-card
// number and phone are checked while typed, the agreement must be ticked, an adult-only match
// refuses a minor's number (with a way on), the check dialog repeats name and number, and its
// OK sends the registration through the account behaviour (a bind the first time, an update
// when a registration exists). The view and its check dialog talk through local events only.
// No entry is ever logged.
#pragma once

#include <map>
#include <string>

#include "Display/Logic/Recipient.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"

namespace cocos2d {
namespace ui {
class LMDialogBase;
}  // namespace ui
}  // namespace cocos2d

namespace NDisplay {

class RecipientMatchRealNameView : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr const char* kLayoutFolder = "image/UI/Tips_1/";
  static constexpr const char* kLayout = "Tips_RealName_Registration.json";
  static constexpr int kBody = 2;
  // The check dialog's source id for this view's requests.
  static constexpr int kSourceId = 100;
  // Outer-game texts.
  static constexpr uint32_t kStrAgreeFirst = 286;
  static constexpr uint32_t kStrExplain1 = 347;
  static constexpr uint32_t kStrExplain2 = 348;
  static constexpr uint32_t kStrExplain3 = 349;
  static constexpr uint32_t kStrAdultOnly = 350;
  static constexpr uint32_t kStrRegistered = 351;
  // The common explanation page of the agreement.
  static constexpr int kAgreementPage = 10;
  static constexpr float kSuccessTipSeconds = 2.f;
  static constexpr size_t kNameMaxBytes = 64;
  static constexpr size_t kPhoneMinChars = 8;

  RecipientMatchRealNameView() = default;
  ~RecipientMatchRealNameView() override;

  const char* getName() const override { return "class NDisplay::RecipientMatchRealNameView"; }
  void onExit() override;
  void registerEvents() override;

  cocos2d::ui::Widget* getRegisterWidget() const { return m_pRegisterWgt; }
  bool isPhoneRequired() const { return m_bPhoneRequired; }
  // Whether field 0 (name), 1 (identity number) or 2 (phone) holds a valid entry; with marks,
  // its red frame and marks show the answer.
  bool checkField(int nIndex, bool bMarks);

private:
  int onShow(int nEventID, LMFramework::LMEventParam* pParam);
  int onConfirmationDialogClose(int nEventID, LMFramework::LMEventParam* pParam);
  int onRspRegisterResult(int nEventID, LMFramework::LMEventParam* pParam);
  int onIdentityInfoRsp(int nEventID, LMFramework::LMEventParam* pParam);
  void initView();
  cocos2d::ui::TextField* fieldOf(int nIndex) const;
  void onFieldEvent(cocos2d::CCObject* pSender, cocos2d::ui::TextFiledEventType type);
  void onTouchFirstConfirm(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchCheckBox(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchGameProtocol(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchCloseBtn(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchAdultOnlyDialogOk(int nDialogId, cocos2d::ui::LMDialogBase* pDialog);
  void showTips(uint32_t nTextId, int nKind, const char* szLayout, bool bAdultOnly);
  void showAdultOnlyTipsDialog();
  void showConfirmationDialog();
  void reportRegisterInfo();
  void closeView(bool bDeferred = true);

  cocos2d::ui::Widget* m_pRegisterWgt = nullptr;  // held while open
  bool m_bAdultOnly = true;
  bool m_bPhoneRequired = true;
  std::map<int, std::string> m_mapPlaceHolder;
};

}  // namespace NDisplay
