// The welfare missions popup of the lobby: the ways to earn welfare cards, each with a title, a
// description, an icon and a go button that runs the mission's in-app command. It hangs below
// the control that opened it, in one of two variants: from the lobby's welfare zone (normal
// title, a button into the welfare centre) or from a get-cards control of the welfare centre
// (other title, no such button, further to the left). The trigger toggles it; any touch outside
// it that does not land on a trigger control closes it. While cards of this year are about to
// run out, it tells how many.
#pragma once

#include <map>
#include <set>
#include <string>

#include "Display/Logic/Recipient.h"
#include "Source/GUI/Penetration.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

namespace NDisplay {

class CRecipientWelfareMissionPoupup : public cocos2d::CCObject, public CRecipient, public ILMPenetrationCallback {
public:
  static constexpr const char* kLayoutFile = "Welfare_Mission_Main.json";
  static constexpr const char* kLayoutPath = "image/UI/Welfare/Welfare_Mission_Main.json";
  static constexpr const char* kRootName = "Pnl_Welfare_Mission_Main";
  static constexpr const char* kAppear = "Img_Container_Animation_chuxian";
  static constexpr const char* kDisappear = "Img_Container_Animation_xiaoshi";
  // The holder of the popup's frame, placed where the popup hangs.
  static constexpr const char* kHolderName = "Img_Container_Animation";
  static constexpr const char* kConfigName = "Welfare";
  static constexpr const char* kMainSection = "Welfare_Mission_Main";
  static constexpr const char* kMissionSection = "Welfare_Mission_";
  static constexpr int kBody = 2;
  static constexpr float kRowHeight = 100.0f;
  static constexpr float kBgExtra = 80.0f;
  static constexpr float kListTop = -60.0f;
  static constexpr float kListStartY = -80.0f;
  static constexpr float kZoneRatio = 0.5f;
  static constexpr float kZoneTop = 60.0f;
  static constexpr float kCardsRatio = 0.7f;
  static constexpr float kCardsTop = 30.0f;
  static constexpr int kFukaQueryFlag = 256;
  static constexpr int kExplainId = 26;
  static constexpr int kDefaultExpiryLead = 7776000;
  static constexpr int kTextExpiring = 458;
  static constexpr int kTextExpiringEnd = 459;
  static constexpr const char* kTipsSection = "TipsShowCommon";
  static constexpr const char* kTipsKey = "26";
  static constexpr int kStatWelfare = 26000;
  static constexpr int kStatGo = 26004;
  static constexpr int kStatWelfareBtn = 26024;

  CRecipientWelfareMissionPoupup() = default;
  ~CRecipientWelfareMissionPoupup() override;

  const char* getName() const override { return "class NDisplay::CRecipientWelfareMissionPoupup"; }
  void setProvider(IProvider* pProvider) { init(pProvider); }
  void onEnter() override;
  void onExit() override;
  void onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) override;
  void registerEvents() override;
  void onPenetration(cocos2d::CCTouch* pTouch) override;

  bool isShown() const { return m_bShown; }
  bool isOpenedForCards() const { return m_bOpenedForCards; }
  const std::map<int, std::string>& getFakeUrls() const { return m_mapFakeUrl; }
  size_t getExemptCount() const { return m_setTouchExempt.size(); }

private:
  void onOpen(int nEventID, LMFramework::LMEventParam* pParam);
  void closePopup();
  cocos2d::ui::Widget* createPopup(const cocos2d::CCPoint& anchor, float topOffset);
  void fillCardNotice(cocos2d::ui::Widget* root);
  // The mission rows; false when the count is 0 (the opening ends there).
  bool fillMissions(cocos2d::ui::Widget* root, float* pHeight);
  void playAction(const char* szName);

  void onTouchGo(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchWelfare(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchFukaHelp(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  std::map<int, std::string> m_mapFakeUrl;
  bool m_bShown = false;
  std::set<cocos2d::ui::Widget*> m_setTouchExempt;
  bool m_bOpenedForCards = false;
};

}  // namespace NDisplay
