// The lobby form in which the player activates an offline ticket of the branded tournament
// series: name, identity number (of an adult), telephone, e-mail and postal address are checked
// while typed, the terms must be agreed, a second view shows the entries for confirmation, and
// the confirmation hands the activation to the match-series unit of the logic. The identity on
// record, when the identity service returns one, fixes the name and the number. No entry is
// ever logged.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Display/Logic/Recipient.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"

namespace NDisplay {

class CRecipientRVQTicketActivate : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr const char* kLayoutFolder = "image/UI/Exchange/";
  static constexpr const char* kLayout = "RVQ_Ticket_Personal_Infomation.json";
  static constexpr const char* kFormRoot = "RVQ_Ticket_Personal_Infomation";
  static constexpr const char* kInfoPanel = "Pnl_OfflineMatchInfo";
  static constexpr const char* kFillView = "Pnl_ToFill";
  static constexpr const char* kFillContainer = "Pnl_ToFill_Container";
  static constexpr const char* kCheckView = "Pnl_ToCheck";
  static constexpr const char* kCheckContainer = "Pnl_Filled_Container";
  static constexpr const char* kAgree = "Chk_AgreeProtocol";
  static constexpr const char* kField = "Txt_Content";
  static constexpr int kBody = 2;
  // Field kinds, kept as the text fields' tags.
  enum { kKindName = 1, kKindIdCard = 2, kKindPhone = 3, kKindEmail = 5, kKindAddress = 7 };
  // Lobby strings: the holder is under 18; the terms are not agreed.
  static constexpr int kStrUnderAge = 285;
  static constexpr int kStrAgreeTerms = 286;
  // The explanation of the terms.
  static constexpr int kTermsExplanation = 10;

  struct FieldRow {
    const char* panel;
    int kind;
    const char* checkLabel;
  };
  // The five fields in their order.
  static const FieldRow kFields[5];

  ~CRecipientRVQTicketActivate() override;

  const char* getName() const override { return "class NDisplay::CRecipientRVQTicketActivate"; }
  void registerEvents() override;
  void onExit() override;

  cocos2d::ui::Widget* getFormRoot() const { return m_pFormRoot; }
  cocos2d::ui::Widget* getInfoPanel() const { return m_pOfflineMatchInfo; }
  const std::map<int, std::string>& getPlaceHolders() const { return m_mapPlaceHolders; }

private:
  int onShowPrivateFill(int nEventID, LMFramework::LMEventParam* pParam);
  int onIdentityInfoRsp(int nEventID, LMFramework::LMEventParam* pParam);

  void initWidget();
  void initFields();
  void initField(const char* szPanel, int nKind);
  void fillFromTicketInfo();
  void fillCheckView();
  void showPanel(int nMode);
  void hidePanel();
  // The layout goes at the next frame: the click that closed it may still be running.
  void releaseWidget();
  void releaseRetired(float dt);
  cocos2d::ui::TextField* fieldOf(const char* szPanel) const;
  bool getFieldContent(const char* szPanel, std::string& out, bool validate);
  bool checkFieldContent(cocos2d::ui::TextField* pField);
  void setFieldMark(cocos2d::ui::Widget* pPanel, int nState);
  void onTextFieldEvent(cocos2d::CCObject* pSender, cocos2d::ui::TextFiledEventType type);

  void onTouchEnable(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchOK(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchChange(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchProtocol(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchClose(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  cocos2d::ui::Widget* m_pFormRoot = nullptr;
  cocos2d::ui::Widget* m_pOfflineMatchInfo = nullptr;
  std::map<int, std::string> m_mapPlaceHolders;
  std::vector<cocos2d::ui::Widget*> m_retired;  // one reference each, let go at the next frame
};

}  // namespace NDisplay
