// The game's side of the activity centre, in the lobby and at the table: it hosts the activity
// centre's main UI as a queued popup panel (root layout, main UI, rule dialog), hands the game's
// server replies about activities (configuration, web-service answers, mission status,
// exchanges) from local events on to the activity-centre bus, performs what only the game can do
// for the activity centre (tips, in-app commands, reward popups, picture downloads, the click
// sound, red dots, item tips, configuration downloads) and decides when the activity data is
// collected again.
#pragma once

#include <cstdint>
#include <string>

#include "Display/Logic/Recipient.h"
#include "Source/GUI/PopupPanel.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

namespace LMFramework {
class LMEventParam;
class LMEventParamBase;
}  // namespace LMFramework

class LMActivityCenterMainUI;

class CRecipientActivityCenter : public cocos2d::CCObject, public NDisplay::CRecipient, public LMPopupPanelBase {
public:
  static constexpr const char* kRootLayout = "image/UI/ActivityCenter/ActivityCenter_Main.json";
  static constexpr const char* kRootLayoutFile = "ActivityCenter_Main.json";
  static constexpr const char* kRuleLayout = "image/UI/ActivityCenter/Dialog_ActivityRule.json";
  static constexpr const char* kTipsLayout = "image/UI/Tips_1/Tips_3.json";
  static constexpr const char* kTipsLabel = "Label_wenzi_tips";
  static constexpr const char* kScrollThumb = "image/Icon/Utility/secondary_scrollbar_1.png";
  static constexpr const char* kScrollChannel = "image/Icon/Utility/secondary_scrollbar_2.png";
  static constexpr const char* kShowAnimation = "Dialog_ActivityCenter";
  static constexpr const char* kRuleAnimation = "Dialog_ActivityRule";
  static constexpr const char* kRecordReq = "LOCAL_RECORD_KEY_ACTIVITY_CENTER_REQ";
  static constexpr const char* kRecordRsp = "LOCAL_RECORD_KEY_ACTIVITY_CENTER_RSP";
  static constexpr const char* kRedDotKeys[] = {"llcustom@activity_ui_RedDot_ForYunying",
                                                "llcustom@activity_ui_RedDot_ForYunyingPlaying"};
  static constexpr const char* kPictureFolder = "PictureDownload";
  static constexpr int kBody = 3;
  static constexpr int kPriority = -1;
  static constexpr int kModalLevel = 3;
  static constexpr float kMainUiX = -720.f;
  static constexpr float kMainUiY = -405.f;
  // The configuration group of the activity centre, and the most configurations of a reply.
  static constexpr int kConfigGroup = 1;
  static constexpr int kMaxConfigs = 32;
  static constexpr int kMaxCfgBytes = 30000;
  // The copy of a web-service answer handed on is cut to this many bytes.
  static constexpr size_t kMaxCgiBody = 1024;
  static constexpr int kMaxRewards = 4;
  static constexpr int kTipSeconds = 2;
  static constexpr int kClickSound = 1003;
  static constexpr int kExchangeFailedString = 51;
  // Player-information parts asked for again after the panel closed and after a reward.
  static constexpr int64_t kQueryAfterHide = 259;
  static constexpr int64_t kQueryAfterReward = 271;
  // Windows of the local records: a request of the last 5 seconds, an answer of the last hour.
  static constexpr int64_t kRequestWindowSeconds = 5;
  static constexpr int64_t kAnswerWindowSeconds = 3600;
  // The first-opening statistic.
  static constexpr int kWrenOpen = 26000;
  static constexpr int kWrenOpenFirst = 26023;
  // Notification kinds of activity event 11.
  static constexpr int kNoticeTip = 0;
  static constexpr int kNoticeUrl = 2;
  static constexpr int kNoticeRule = 3;
  static constexpr int kItemTipsKind = 4;

  CRecipientActivityCenter();
  ~CRecipientActivityCenter() override;

  const char* getName() const override { return "class CRecipientActivityCenter"; }
  const char* getDialogName() const override { return "class CRecipientActivityCenter"; }

  // The provider, and the root layout in its body 3 (created when absent), hidden.
  void init(NDisplay::IProvider* pProvider) override { setProvider(pProvider); }
  void setProvider(NDisplay::IProvider* pProvider);
  void onEnter() override;
  void onExit() override;
  void registerEvents() override;
  // Subscribes this panel to the activity centre's events.
  void registerActivityEvents();

  // The popup queue's operations.
  void onInit() override;
  void onShow() override;
  void onHide() override;

  // Looks for news: a configuration exchange or only a red-dot query.
  void collectData(bool bFromLogin);
  // Whether "LastTime" of the key lies less than the seconds back.
  static bool isRecordedWithin(const std::string& key, int64_t seconds);
  // The operation name of an in-app command: after "llcustom@" up to the first "~"; empty when
  // the text holds no "llcustom@".
  static std::string getUrlCommandName(const std::string& text);
  // The picture folder beside the program (made when missing), "/" and the address's last path
  // segment; the segment is empty when the address has no "/" or ends with one.
  static std::string makePictureSavePath(const std::string& url);

  // Local events.
  int OnActivityCenterCfgRsp(int nEventID, LMFramework::LMEventParam* pParam);
  int OnActivityMissionStatusRsp(int nEventID, LMFramework::LMEventParam* pParam);
  int onRequestActivityCenter(int nEventID, LMFramework::LMEventParam* pParam);
  int onActivityCgiRsp(int nEventID, LMFramework::LMEventParam* pParam);
  int onNotifyActivityConfigChange(int nEventID, LMFramework::LMEventParam* pParam);
  int onActivityMissionMayComplete(int nEventID, LMFramework::LMEventParam* pParam);
  int onForceCloseDialog(int nEventID, LMFramework::LMEventParam* pParam);
  int OnActivityFetchActExchangeInfo(int nEventID, LMFramework::LMEventParam* pParam);
  int OnActivityActExchange(int nEventID, LMFramework::LMEventParam* pParam);

  // Activity-centre events.
  bool OnActivityNotificationOut(void* pParam);
  bool OnGotoActivityCenterOut(void* pParam);
  bool OnActivityDownloadCfgOut(void* pParam);
  bool onActivityRewardShow(void* pParam);
  bool OnDownloadTexture(void* pParam);
  bool onActivitySound(void* pParam);
  bool onActivityCenterClose(void* pParam);
  bool onActivityRedDot(void* pParam);
  bool onActivityItemTips(void* pParam);

  void onTextureDownloaded(const std::string& strSavePath);
  void delayClose(float dt);
  void onRuleClose(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  cocos2d::ui::Widget* getRoot() const { return m_pActivityCenterRoot; }
  cocos2d::ui::Widget* getRuleDialog() const { return m_pRuleDialog; }
  LMActivityCenterMainUI* getMainUI() const { return m_pMainUI; }
  int32_t getActivityID() const { return m_nActivityID; }
  int32_t getSubID() const { return m_nSubID; }

private:
  bool inGameScene() const;
  void closeNow();
  void playAnimation(const char* szAnimation);
  void setupRuleList();
  void setRuleText(const std::string& text);
  void showTip(const std::string& text);
  void storeOpenIds(const LMFramework::LMEventParamBase* param);

  cocos2d::ui::Widget* m_pActivityCenterRoot = nullptr;
  cocos2d::ui::Widget* m_pRuleDialog = nullptr;
  int32_t m_nActivityID = -1;
  int32_t m_nSubID = -1;
  LMActivityCenterMainUI* m_pMainUI = nullptr;
};
