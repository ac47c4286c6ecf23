// The last check of a real-name registration: the name and identity number as entered, with
// buttons to change them, to send them, or to close. Each button tells the view that opened it
// (by the source id it was opened with) and closes the dialog.
#pragma once

#include "Display/Logic/Recipient.h"
#include "engine/ui/Widget.h"

namespace NDisplay {

class RecipientMatchRealNameConfirmationDialog : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr const char* kLayoutFolder = "image/UI/Tips_1/";
  static constexpr const char* kLayout = "Tips_RealName_Confirm.json";
  static constexpr int kBody = 2;

  RecipientMatchRealNameConfirmationDialog() = default;
  ~RecipientMatchRealNameConfirmationDialog() override;

  const char* getName() const override { return "class NDisplay::RecipientMatchRealNameConfirmationDialog"; }
  void onExit() override;
  void registerEvents() override;

  cocos2d::ui::Widget* getConfirmWidget() const { return m_pConfirmWgt; }
  int getSourceId() const { return m_nSourceId; }

private:
  int onShow(int nEventID, LMFramework::LMEventParam* pParam);
  void onTouchModify(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchConfirm(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchClose(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void answer(int nEventID);
  void closeDialog();

  cocos2d::ui::Widget* m_pConfirmWgt = nullptr;  // held while open
  int m_nSourceId = -1;
};

}  // namespace NDisplay
