// The operating panel of the lobby and the table: a right-aligned row of promotion icons in the
// top strip, a column that drops down from a "more" button when there are more icons than the
// row holds, and a list of further icons at the left of the lobby. Every icon runs its in-app
// URL command when clicked. The icons, their pictures, order and show hours come from the
// downloaded table "YunyingNew"; on top of them the panel keeps red dots with numbers, bubbles,
// the icons the operations SDK switches on and off, the bean bank's add-beans animation and the
// bean field's entry with its count-down. One class serves both scenes: the row it finds in the
// provider's layout tells them apart.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Display/Logic/Recipient.h"
#include "Source/GUI/Penetration.h"
#include "engine/ui/Widget.h"
#include "framework/DateTime.h"
#include "sdk/RunLoopObserver.h"

class LMConfigDataBase;

namespace cocos2d {
class CCSprite;
class CCTouch;
namespace extension {
class ActionObject;
}
namespace ui {
class Button;
class CustomButton;
class ImageView;
class Label;
class Layout;
}  // namespace ui
}  // namespace cocos2d

namespace LMFramework {
class LMEventParamBase;
}

namespace NDisplay {

// One icon of the row, the column or the left list.
struct OperatingIconItem {
  // "pos" n of the row (1-based); the 0-based index of the left list.
  int position = 0;
  int IconShow = 0;  // sort key of the row, smaller first
  bool show = true;
  std::string IconRes;  // base path of the pictures, without ".png"
  std::string IconCCB;  // base name of the idle animation file
  std::string IconUrl;  // the command run on click, also the button's name
  std::vector<int> days;
  DateTime startDate;
  DateTime endDate;
  std::vector<DateTime> startTimes;
  std::vector<DateTime> endTimes;
  std::string AuxilliaryFunction;
  int recommendTag = 0;  // ItemTag of the recommended game put into the icon, 0 when none
};

struct RecommendGameItem {
  int ItemTag = 0;
  std::string ItemAppName;
  std::string ItemIconRes;
  int ItemRate = 0;
};

struct OperatingIconShowRequest {
  std::string name;
  bool show = false;
};

class CRecipientOperating : public cocos2d::CCObject,
                            public CRecipient,
                            public ILMPenetrationCallback,
                            public NOVA::IRunLoopObserver {
public:
  // The configuration table and its custom configuration id.
  static constexpr const char* kConfigName = "YunyingNew";
  static constexpr int kConfigId = 60006;
  // Widgets of the scenes' layouts.
  static constexpr const char* kRowMain = "Panel_yunying_main_New_hori";
  static constexpr const char* kRowPlaying = "Panel_yunying_play_New_hori";
  static constexpr const char* kColumn = "Panel_yunying_main_New_vert";
  static constexpr const char* kBubbleTemplate = "Pnl_Bubble_RightTop_ForIconBtn";
  static constexpr const char* kMissionBubbleTemplate = "Pnl_Bubble_RightTop_ForInnerMissionBtn";
  static constexpr const char* kColumnBg = "Img_yunying_main_New_vert";
  static constexpr const char* kColumnBg1 = "Img_yunying_main_New_vert1";
  static constexpr const char* kMoreDown = "Btn_yunying_main_New_SDown";
  static constexpr const char* kMoreUp = "Btn_yunying_main_New_SUp";
  static constexpr const char* kLeftPanels = "Panel_LeftPanels";
  static constexpr const char* kLeftList = "ListView_OperatingLeft";
  static constexpr const char* kLeftTemplate = "Panel_OperatingTemp";
  static constexpr const char* kLeftButton = "Btn_Icon";
  static constexpr const char* kLeftCountDown = "Label_CountDown";
  static constexpr const char* kMoreRedDot = "Btn_yunying_main_New_SDown_RedDot_ForYunying";
  // The lobby's layout and the row's timelines.
  static constexpr const char* kMainLayoutFile = "main_1.json";
  static constexpr const char* kRowShow = "Panel_yunying_main_New_chuxian";
  static constexpr const char* kRowHide = "Panel_yunying_main_New_xiaoshi";
  // Names of the red dots and bubbles: the icon's command and the scene's suffix.
  static constexpr const char* kRedDotMain = "_RedDot_ForYunying";
  static constexpr const char* kRedDotPlaying = "_RedDot_ForYunyingPlaying";
  static constexpr const char* kBubbleMain = "_Bubble_ForYunying";
  static constexpr const char* kBubblePlaying = "_Bubble_ForYunyingPlaying";
  static constexpr const char* kRedDotPicture = "image/UI/main/yuandian.png";
  static constexpr const char* kBadgePicture = "image/UI/main/yuandian_big.png";
  static constexpr const char* kCcbRedDotFrame = "xiaohongdian_pc.png";
  static constexpr int kBadgeTag = 11;
  static constexpr const char* kDefaultDisabledIcon = "Image/Icon/Operating/moren_icon.png";
  // The bean bank.
  static constexpr const char* kStorageTank = "Storagetank";
  static constexpr const char* kStorageTankLabel = "Label_storagetank";
  static constexpr const char* kStorageTankAnim = "Storagetank_AddBean_Anim";
  static constexpr const char* kStorageTankBubble =
      "llcustom@cmd_string_2_cassia~showDialog,Storagetank_Bubble_ForYunyingPlaying";
  static constexpr const char* kStorageTankDotMain =
      "llcustom@cmd_string_2_cassia~showDialog,Storagetank_RedDot_ForYunying";
  static constexpr const char* kStorageTankDotPlaying =
      "llcustom@cmd_string_2_cassia~showDialog,Storagetank_RedDot_ForYunyingPlaying";
  static constexpr int kStrAddedBeans = 468;
  static constexpr int kStrTankTips = 466;
  static constexpr int kStrTankFull = 467;
  // The bean field's entry.
  static constexpr const char* kTaoDouEntry = "pnl_Taodou";
  static constexpr const char* kTaoDouNormal = "image/UI/main/taodouchang_main_normal.png";
  static constexpr const char* kTaoDouClick = "image/UI/main/taodouchang_main_click.png";
  static constexpr const char* kTaoDouHover = "image/UI/main/taodouchang_main_mouseover.png";
  static constexpr int64_t kTaoDouQueryFlag = 512;
  // Statistics.
  static constexpr int kStatIcons = 11500;
  static constexpr int kStatIconsMain = 11501;
  static constexpr int kStatIconsPlaying = 11502;
  static constexpr int kStatPayment = 29300;
  static constexpr int kStatPaymentShopIcon = 29303;
  static constexpr int kStatStorageTank = 29350;
  static constexpr int kStatStorageTankClick = 29351;
  // Places of the row and the column.
  static constexpr int kSlotStart = 472;
  static constexpr int kSlotWidth = 72;
  static constexpr int kRowHeight = 70;
  // The first name number of the left list's panels.
  static constexpr int kLeftFirstTag = 13;

  CRecipientOperating() = default;
  ~CRecipientOperating() override;

  const char* getName() const override { return "class NDisplay::CRecipientOperating"; }
  // Keeps the provider and looks the widgets up.
  void init(IProvider* pProvider) override;
  void onEnter() override;
  void onExit() override;
  // The provider-local show/hide request (8, 100554) is handled here; everything else passes on.
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;
  void registerEvents() override;
  // A touch anywhere closes the open column unless it falls on the column's background.
  void onPenetration(cocos2d::CCTouch* pTouch) override;
  // The timer of m_nTimerId asks for the configuration again.
  void OnTimer(uint32_t timerId, int64_t elapsed) override;

  // Reads the table and, when its version is new, rebuilds everything.
  void GetOperatingInfo();
  // The row and the overflow column from vec_PositionInfo.
  void CreateLayout();
  // The left list from m_vecLeftInfo, headed by the bean field's entry while it is open.
  void createLeftLayout();
  void onTouchYunyingIcon(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchMineBtn(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  // The table's sections.
  bool parseIconItem(LMConfigDataBase* pConfig, const std::string& section, int position, OperatingIconItem& item);
  void readLeftItems(LMConfigDataBase* pConfig);
  void readRecommendGames(LMConfigDataBase* pConfig);
  bool pickRecommendGame(RecommendGameItem& out);
  void applyRecommendGame(OperatingIconItem& item);
  void applyCobaltIcon(OperatingIconItem& item);
  void applySaffronIcon(OperatingIconItem& item);
  // IconRes + ".png", "_click.png", "_disable.png" or "_mouseover.png" for kinds 0 to 3.
  static std::string getIconTexturePath(const std::string& iconRes, int nKind);
  // The recommended game chosen last in this process (-1: none yet).
  static void resetLastRecommendGame();

  // Red dots and bubbles.
  void addIconRedDot(cocos2d::ui::Widget* pButton, const std::string& url);
  void addIconBubble(cocos2d::ui::Widget* pButton, const std::string& url);
  int onRedDotNotify(int nEventID, LMFramework::LMEventParam* pParam);
  void refreshMoreBtnRedDot();
  static void setBadgeNumber(cocos2d::CCNode* pBadge, int nNumber);
  static cocos2d::ui::ImageView* createRedDotBadge();
  static cocos2d::CCSprite* findSpriteByFrameName(cocos2d::CCNode* pNode, const std::string& text);

  // Show/hide requests and the operations SDK's icons.
  bool onNotifyIconButtonShowHide(LMFramework::LMEventParamBase* pParam);
  int onNotifyCassiaIconShow(int nEventID, LMFramework::LMEventParam* pParam);
  bool applyIconShowRequests();
  void queryCassiaInfo(const std::string& name);
  void startCassiaInfoTimer(const std::string& name);
  void onCassiaInfoTimeout(float dt);
  int onCassiaInfoData(int nEventID, LMFramework::LMEventParam* pParam);
  bool updateCassiaIcon(const std::string& name, const std::string& iconPath, int nResult, int nStatus);
  int runUrlCommand(const std::string& command, bool bFlag);

  // The bean bank.
  int onStorageTankAdd(int nEventID, LMFramework::LMEventParam* pParam);
  void createStorageTankAni(cocos2d::ui::Button* pButton, int nAdded, bool bFull);
  cocos2d::ui::Layout* getStorageTankTips(int nAdded, bool bFull);
  void onAnimationCallback(cocos2d::extension::ActionObject* pAction, cocos2d::CCNode* pNode, bool bFlag);
  int onResultShowPanel(int nEventID, LMFramework::LMEventParam* pParam);
  int onResultShowFinish(int nEventID, LMFramework::LMEventParam* pParam);
  int onResizeFinish(int nEventID, LMFramework::LMEventParam* pParam);

  // The bean field.
  int onRefreshBankruptTaoDouInfo(int nEventID, LMFramework::LMEventParam* pParam);
  void startCountDownTimer();
  // Brings the bean field's entry up to the offer the store holds (see onEnter).
  void syncTaoDouEntry();
  void onCountDownTick(float dt);
  int64_t updateLeftTime();
  void onTouchTaoDouBtn(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void requestTaoDouInfo();

  int onCustomCfgDownloadComplete(int nEventID, LMFramework::LMEventParam* pParam);
  int onOutMainModuleDisplay(int nEventID, LMFramework::LMEventParam* pParam);

  // What the panel holds.
  const std::vector<OperatingIconItem>& getPositionInfo() const { return vec_PositionInfo; }
  const std::vector<OperatingIconItem>& getLeftInfo() const { return m_vecLeftInfo; }
  const std::vector<OperatingIconShowRequest>& getShowRequests() const { return m_vecIconShowRequests; }
  const std::vector<int>& getIconPosX() const { return m_vecIconPosX; }
  bool isPlaying() const { return m_bPlaying; }
  bool isVertExpanded() const { return m_bVertExpanded; }
  int getCfgVersion() const { return m_nCfgVersion; }
  int getHorizonCount() const { return m_nHorizonCount; }
  cocos2d::ui::Layout* getIconsContainer() const { return m_IconsContainer; }
  cocos2d::ui::Layout* getIconsVertContainer() const { return m_IconsVertContainer; }
  cocos2d::ui::Button* getResultStorageTank() const { return m_pBtnResultStorageTank; }
  cocos2d::extension::ActionObject* getStorageTankAni() const { return m_pStorageTankAni; }

private:
  bool isShownHere(const OperatingIconItem& item) const;
  void closeColumn();
  void placeOverIcon(cocos2d::ui::Widget* pFloating, cocos2d::ui::Widget* pIcon);
  cocos2d::ui::CustomButton* storageTankIcon(std::string* pKey);
  void releaseStorageTankAni();
  void rebuild();

  std::vector<OperatingIconItem> vec_PositionInfo;
  std::vector<OperatingIconItem> m_vecLeftInfo;
  std::vector<OperatingIconShowRequest> m_vecIconShowRequests;
  std::vector<int> m_vecMainShowIcon;
  std::vector<int> m_vecPlayingShowIcon;
  int m_nTimerId = 0;
  cocos2d::ui::Layout* m_IconsContainer = nullptr;
  cocos2d::ui::Layout* m_IconsVertContainer = nullptr;
  cocos2d::ui::Layout* m_pBubbleTemplate = nullptr;
  cocos2d::ui::Layout* m_pMissionBubbleTemplate = nullptr;
  cocos2d::ui::ImageView* m_ImgIconsVertBG = nullptr;
  cocos2d::ui::ImageView* m_ImgIconsVertBG1 = nullptr;
  cocos2d::ui::Button* m_pBtnMineDown = nullptr;
  cocos2d::ui::Button* m_pBtnMineUp = nullptr;
  cocos2d::ui::Layout* m_pLeftPanels = nullptr;
  cocos2d::ui::Button* m_pBtnResultStorageTank = nullptr;
  bool m_bStorageTankDue = false;  // beans reached the bank while its icon stood in the row
  bool m_bVertExpanded = false;
  std::vector<int> m_vecIconPosX;
  int m_nCfgVersion = 0;
  int m_nHorizonCount = 3;
  bool m_bPlaying = false;
  float m_fVertContainerY = 0.f;
  float m_fVertBGY = 0.f;
  std::vector<RecommendGameItem> m_vecRecommendGame;
  int64_t m_llTaoDouEndTime = 0;
  bool m_bShowTaoDou = false;
  cocos2d::ui::Label* m_pLeftTimeLabel = nullptr;
  std::vector<std::string> m_vecCassiaQueryNames;
  cocos2d::extension::ActionObject* m_pStorageTankAni = nullptr;
  bool m_bHideStorageTankAfterAni = false;
};

}  // namespace NDisplay
