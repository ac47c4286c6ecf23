// The strip at the top of the lobby: the player's nickname, head picture and frame, membership
// icons, level and rank tier, the four currencies (beans, diamonds, stamina, welfare cards) with
// their add buttons and a gain effect on change, and the count-down to the next stamina point.
// Every value is read from the data store when an event asks for a refresh.
#pragma once

#include "Display/Logic/Recipient.h"
#include "engine/ui/Widget.h"

namespace cocos2d {
class CCNode;
namespace ui {
class Label;
}
}  // namespace cocos2d

namespace NDisplay {

class CRecipientUserInfo : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr const char* kMainLayout = "main_1.json";
  static constexpr const char* kAppear = "Panel_top_main_chuxian";
  static constexpr const char* kDisappear = "Panel_top_main_xiaoshi";
  static constexpr const char* kGainEffect = "Add_PC";
  static constexpr int kNickBytes = 14;
  static constexpr float kHeadReloadSeconds = 3.5f;
  static constexpr int kDefaultTierString = 392;
  static constexpr int kPowerQueryFlag = 4;
  static constexpr int kPlayerInfoRequestKind = 4;
  static constexpr int kCommonInfoTable = 633;
  static constexpr int kTopCurrencyTable = 10041;
  // The flag the power answer raises the change with (the power query's own flag, 4).
  static constexpr int kPowerChangedBit = 4;

  // The four currencies in the strip's order of refresh.
  enum Currency { kDiamonds, kBeans, kPower, kWelfareCards, kCurrencies };

  CRecipientUserInfo();
  ~CRecipientUserInfo() override;

  const char* getName() const override { return "class NDisplay::CRecipientUserInfo"; }
  void init(IProvider* pProvider) override { setProvider(pProvider); }
  void setProvider(IProvider* pProvider);
  void registerEvents() override;
  void onEnter() override;
  void onExit() override;

  // Part 0 everything, 1 the currencies, 2 the identity.
  void refreshPersonalInfo(int nPart);
  void readTopCurrencyCfg();
  int getTopCurrencyShowType() const;
  void startPowerCountdown();
  void stopPowerCountdown();

  virtual int onTransformDownloadComplete(int nEventID, LMFramework::LMEventParam* pParam);
  virtual int onPlayerInfoRsp(int nEventID, LMFramework::LMEventParam* pParam);
  virtual int refreshHeadAndMembership(int nEventID, LMFramework::LMEventParam* pParam);
  virtual int onEconomicInfoChange(int nEventID, LMFramework::LMEventParam* pParam);
  virtual int onOutMainModuleDisplay(int nEventID, LMFramework::LMEventParam* pParam);

private:
  void refreshCurrency(Currency which, bool bEffect);
  void refreshHead();
  // "Img_kuang_main" from the local player's head-frame item.
  void refreshHeadFramePicture();
  void bindMembership();
  void refreshMembership();
  void refreshWelfareCardButton();
  void onPowerCountdownTick(float dt);
  void onPowerPointGained();
  void onDelayedHeadReload(float dt);
  void attachShineEffects();
  void runFakeUrl(const std::string& command);
  void onTouchImgCobalt(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchHead(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchNick(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchAddBean(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchAddDiamond(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchAddPower(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchWelfare(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  bool rootShown() const;

  cocos2d::ui::Widget* m_pRoot = nullptr;
  cocos2d::ui::Widget* m_pTop = nullptr;
  cocos2d::ui::Widget* m_apPanels[kCurrencies] = {};
  cocos2d::ui::Label* m_apLabels[kCurrencies] = {};
  cocos2d::ui::Widget* m_pHead = nullptr;
  cocos2d::ui::Label* m_pNick = nullptr;
  cocos2d::ui::Widget* m_pTimeBack = nullptr;
  cocos2d::ui::Label* m_pTime = nullptr;
  cocos2d::CCNode* m_apGainEffects[kCurrencies] = {};
  int m_anShowTypes[10] = {};
};

}  // namespace NDisplay
