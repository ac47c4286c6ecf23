// The welfare weekly report: a queued lobby popup that tells the player what last week brought
// (cards gained and among how many players, the prizes won, the friends with big prizes, the
// other friends who won, the server's top winners with a closing remark). Heads open the
// player-information panel; a button leads into the welfare centre while it is closed. It shows
// when the weekly-report logic asks for it, once a report is held.
#pragma once

#include "Display/Logic/Recipient.h"
#include "Source/GUI/PopupPanel.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

class CWelfareWeeklyReportData;

namespace NDisplay {

class CRecipientWelfareWeeklyReport : public cocos2d::CCObject, public CRecipient, public LMPopupPanelBase {
public:
  static constexpr const char* kLayoutPath = "image/UI/Welfare/Welfare_WeeklyReport.json";
  static constexpr const char* kScrollThumb = "image/Icon/Utility/secondary_scrollbar_1.png";
  static constexpr const char* kScrollChannel = "image/Icon/Utility/secondary_scrollbar_2.png";
  static constexpr const char* kDefaultHead = "image/playerCircleBg64.png";
  static constexpr int kPriority = -1;
  static constexpr int kBody = 2;
  static constexpr int kMaxPrizes = 5;
  static constexpr int kMaxBigFriends = 3;
  static constexpr int kMaxOtherFriends = 6;
  static constexpr int kMaxTops = 5;
  static constexpr int kTextFailed = 387;
  static constexpr int kTextBottom = 388;
  static constexpr int kTextParticipants = 389;
  static constexpr int kStatReport = 28100;
  static constexpr int kStatFriend = 28103;
  static constexpr int kStatCentre = 28104;
  // The section of a head, reported with its click.
  enum HeadTag { kHeadOwn = 0, kHeadBigFriend = 1, kHeadOtherFriend = 2, kHeadTop = 3 };

  CRecipientWelfareWeeklyReport() : LMPopupPanelBase(kPriority) {}
  ~CRecipientWelfareWeeklyReport() override;

  const char* getName() const override { return "class NDisplay::CRecipientWelfareWeeklyReport"; }
  const char* getDialogName() const override { return "class NDisplay::CRecipientWelfareWeeklyReport"; }
  void setProvider(IProvider* pProvider) { init(pProvider); }
  void registerEvents() override;
  void onInit() override {}
  void onShow() override;
  void onHide() override;

  cocos2d::ui::Widget* getRootWidget() const { return m_pRootWidget; }

private:
  void onShowRequest(int nEventID, LMFramework::LMEventParam* pParam);
  // The section's filled clone appended to the list, or null (logged) when it cannot be.
  cocos2d::ui::Widget* appendSection(const char* szTemplate, const char* szFunction);
  void pushBackPanelMyOwn(const CWelfareWeeklyReportData& report);
  void pushBackPanelMyFriends(const CWelfareWeeklyReportData& report);
  void pushBackPanelOtherFriends(const CWelfareWeeklyReportData& report);
  void pushBackPanelServerTops(const CWelfareWeeklyReportData& report);
  void setHead(cocos2d::ui::Widget* pHead, uint32_t uin, const std::string& url, int tag, bool bClickable);

  void onTouchHead(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchClose(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchGotoCentre(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  cocos2d::ui::Widget* m_pRootWidget = nullptr;
};

}  // namespace NDisplay
