// The lobby's quick-start corner: the quick-start button with the name of the room a quick start
// would enter, the welfare-centre button beside it, and the ranked pair (start a ranked game,
// resume a running series). It remembers the player's last game type and play mode per user
// across runs, enters the recommended room through the room unit, opens the download wait while
// the table's package is missing, and lets stamina hearts fly for a ranked room.
#pragma once

#include "Display/Logic/Recipient.h"
#include "engine/ui/Widget.h"

class CDropHeartAnim;
namespace cocos2d {
namespace ui {
class Layout;
}
}  // namespace cocos2d

namespace NDisplay {

class CRecipientQuickSelect : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr const char* kMainLayout = "main_1.json";
  static constexpr const char* kPanel = "Pnl_QuickSelect";
  static constexpr const char* kQuickStart = "Btn_QuickStart_main";
  static constexpr const char* kWelfare = "Btn_Fuli_Center_main";
  static constexpr const char* kQuickStartFight = "Btn_QuickStart_Fight";
  static constexpr const char* kContinueFight = "Btn_ContinueFight";
  static constexpr int kQuickStartEffectTag = 1000003;
  static constexpr int kWelfareEffectTag = 1001064;
  static constexpr int kFightEffectTag = 1001066;
  static constexpr const char* kStartEffect = "startbutton_pc";
  static constexpr const char* kWelfareEffect = "startbutton_pc_red";
  static constexpr float kDelayedShowSeconds = 0.5f;
  static constexpr int kWelfareGuideKey = 10013;
  static constexpr int kStatisticMain = 6000;
  static constexpr int kStatisticQuickPlay = 6005;
  static constexpr int kStatisticQuickSession = 6006;
  static constexpr int kStatisticWelfare = 26000;
  static constexpr int kStatisticWelfareOpen = 26001;

  CRecipientQuickSelect() = default;
  ~CRecipientQuickSelect() override;

  const char* getName() const override { return "class NDisplay::CRecipientQuickSelect"; }
  void init(IProvider* pProvider) override { setProvider(pProvider); }
  void setProvider(IProvider* pProvider);
  void registerEvents() override;
  void onEnter() override;
  void onExit() override;
  void onResize() override;

  void quickEnterGame();
  void refreshQuickStartDesc();
  void refreshWelfareButton();
  void placeWelfareButton(bool bShow);
  void showQuickStart();
  void hideQuickStart();
  // Shows or hides the ranked start and continue buttons; showing one hides the quick start and
  // welfare buttons whose place they take.
  void showRankedPair(bool bFight, bool bContinue);
  void onDropHeartFinished();

  bool isQuickStartVisible() const { return m_bQuickStartVisible; }

private:
  int onSetQuickStartVisible(int nEventID, LMFramework::LMEventParam* pParam);
  int onSetWelfareVisible(int nEventID, LMFramework::LMEventParam* pParam);
  int onFightDetailRsp(int nEventID, LMFramework::LMEventParam* pParam);
  int onDownloadComplete(int nEventID, LMFramework::LMEventParam* pParam);
  int onEconomicInfoChange(int nEventID, LMFramework::LMEventParam* pParam);
  int onOutMainModuleDisplay(int nEventID, LMFramework::LMEventParam* pParam);
  int onQuickEnterGame(int nEventID, LMFramework::LMEventParam* pParam);
  int onShowFightStart(int nEventID, LMFramework::LMEventParam* pParam);
  int onShowFightContinue(int nEventID, LMFramework::LMEventParam* pParam);
  void onTouchQuickStart(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchQuickStartFight(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchContinueFight(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchWelfare(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onDelayedShowQuickStart(float dt);
  void readRememberedChoice();
  void shiftRoomName(cocos2d::ui::Widget* pButton, const std::string& name, const char* animation, bool bNotify);
  // False when the hearts cannot fly.
  bool playRemoveHeartAnimation();
  void openDownloadWait();
  cocos2d::ui::Widget* rootChild(const char* name) const;

  cocos2d::ui::Layout* m_pPnlQuickSelect = nullptr;
  cocos2d::ui::Widget* m_pBtnQuickStart = nullptr;
  cocos2d::ui::Widget* m_pBtnWelfare = nullptr;
  cocos2d::ui::Widget* m_pBtnQuickStartFight = nullptr;
  bool m_bQuickStartVisible = true;
  CDropHeartAnim* m_pDropHeartAnim = nullptr;
};

}  // namespace NDisplay
