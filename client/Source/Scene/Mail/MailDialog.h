// The controller of the mail layout: two tabs (friend mails, system mails), each a list of mail
// rows built from the mail store; the loading, load-failure, empty and list states; receiving all
// mails of a tab; the failure tips of a failed request; and, after a successful receive, the
// received rewards handed to the lobby's reward effect one by one or all at once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Source/GUI/UIController.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"

class CRecipientMail;
class LMMailItem;
class RegionLoadingSprite;
struct MailItemInfo;

class LMMailDialog : public LMUIController {
public:
  static constexpr const char* kTabArea = "Panel_yeqian_mail";
  static constexpr const char* kTabList = "ListView_yeqian_mail";
  static constexpr const char* kTabTemplate = "Panel_dangeyeqian_mail";
  static constexpr const char* kListPanel = "Panel_List_mail";
  static constexpr const char* kMailList = "ListView_mail";
  static constexpr const char* kRowTemplate = "Panel_itemTemplate_mail";
  static constexpr const char* kFailPanel = "Panel_jiazaishibai_mail";
  static constexpr const char* kRetryButton = "btn_jiazaishibai_mail";
  static constexpr const char* kEmptyPanel = "Panel_kong_mail";
  static constexpr const char* kLoadingPanel = "Panel_loading_mail";
  static constexpr const char* kTipsLabel = "Label_tishi";
  static constexpr const char* kRecvAllButton = "Btn_quanbulingqu_mail";
  static constexpr const char* kRewardTips = "Panel_Reward_Tips_mail";
  static constexpr const char* kRewardIcon = "Img_item";
  static constexpr const char* kRewardNum = "Label_Num";
  static constexpr const char* kRewardOk = "Btn_OK";
  static constexpr const char* kRewardClose = "Btn_Close";
  static constexpr const char* kCloseButton = "Btn_guanbi_mail";
  // Children of a tab item.
  static constexpr const char* kTabNormal = "Img_yeqian1_mail";
  static constexpr const char* kTabHover = "Img_yeqian2_mail";
  static constexpr const char* kTabSelected = "Img_yeqian3_mail";
  static constexpr const char* kTabTitle = "Label_yeqian_mail";
  static constexpr const char* kTabRedDot = "Img_xiaohongdian";
  static constexpr const char* kTabCountOne = "Lab_LetterNumber01_Xiaoxi";
  static constexpr const char* kTabCountTwo = "Lab_LetterNumber02_Xiaoxi";
  static constexpr const char* kScrollThumb = "image/Icon/Utility/secondary_scrollbar_1.png";
  static constexpr const char* kScrollChannel = "image/Icon/Utility/secondary_scrollbar_2.png";
  static constexpr const char* kFailTipsLayout = "image/UI/Tips_1/Tips_2.json";
  // Lobby strings: the hints of the two tabs, the failure texts.
  static constexpr int kStrFriendHint = 345;
  static constexpr int kStrSystemHint = 346;
  static constexpr int kStrRecvFailed = 215;
  static constexpr int kStrMailGone = 309;
  static constexpr int kStrHeartLimit = 42;
  static constexpr int kStrPowerLimit = 43;
  static constexpr int kStrBeanLimit = 212;
  // The texts' room, as the formatted texts are cut to it.
  static constexpr int kTextRoom = 260;
  static constexpr float kLoadingScale = 0.6f;

  struct PendingReward {
    int32_t nItemId = 0;
    int32_t nCount = 0;
  };

  LMMailDialog(cocos2d::ui::Widget* pMailWidget, CRecipientMail* pRecipient);
  ~LMMailDialog() override;

  bool isValid() override { return m_pRootWidget != nullptr; }
  bool stopAllSchedules() override;

  // Binds the layout; with force false an unchanged widget is left as it is and the lists are
  // emptied first.
  void initWidget(bool bForce, cocos2d::ui::Widget* pWidget);
  virtual void show();
  virtual void hide() { onClose(); }
  void onClose();
  void setLoading(bool bOn);
  void onMailListRefreshed();
  void onLoadTimeOut();
  void showFailTips(int nCgiRet, const std::string& text);
  void onRecvItemSuccess(const std::vector<MailItemInfo>& items, bool bShowAll);
  void removeRecvMails(const std::vector<int32_t>& msgIds);
  void refreshMailList(int nTab);
  int getCurTab() const { return m_nCurTab; }

  // What the dialog shows, for its owner and the tests.
  const std::vector<LMMailItem*>& getRows() const { return m_vecRows; }
  const std::vector<PendingReward>& getPendingRewards() const { return m_vecPendingRewards; }
  RegionLoadingSprite* getLoading() const { return m_pLoading; }
  cocos2d::ui::Widget* getMailWidget() const { return m_pMailWidget; }
  const std::vector<std::string>& getTabTitles() const { return m_vecTabTitles; }

private:
  cocos2d::ui::Widget* find(const char* szName) const;
  void initTabs();
  void selectTabView(int nTab);
  void switchTab(int nTab);
  void switchTabByKind(int nKind) { switchTab(nKind - 1); }
  void updateRecvAllButton();
  void updateTipsLabel();
  void updateTabRedDots();
  void showRewardDialog(bool bShowAll);
  void clearRows();
  void bindButton(const char* szName, cocos2d::ui::SEL_TouchEvent selector);

  void onTabListEvent(cocos2d::CCObject* pSender, cocos2d::ui::ListViewEventType type);
  void onMailListEvent(cocos2d::CCObject* pSender, cocos2d::ui::ListViewEventType type);
  void onTabItemTouch(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onCloseClicked(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onRetryClicked(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onRecvAllClicked(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onRewardTipsOkClicked(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onRewardTipsCloseClicked(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  int onRewardFinish(int nEventID, LMFramework::LMEventParam* pParam);
  int onShareContinue(int nEventID, LMFramework::LMEventParam* pParam);

  cocos2d::ui::Widget* m_pMailWidget;
  RegionLoadingSprite* m_pLoading = nullptr;  // owned reference while on
  int m_nTabCount = 0;
  int m_nCurTab = 0;
  CRecipientMail* m_pRecipient;
  std::vector<LMMailItem*> m_vecRows;  // owned references
  std::vector<std::string> m_vecTabTitles;
  std::vector<PendingReward> m_vecPendingRewards;
  int m_nHeldShowAll = 0;
};
