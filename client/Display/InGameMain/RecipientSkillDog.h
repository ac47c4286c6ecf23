// The clue dog's skill at ranked tables: a panel of three to five clues, each a lamp lit when
// its clue is found, a found-of-all count on the lamp button, the found clue dropping in with
// its effect, and at the last clue the all-collected effect that starts the skill. The lamp
// button opens and closes the clue panel, which closes by itself after a configured time.
#pragma once

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

struct CompetitiveSkillMsg;

namespace NDisplay {

class CRecipientSkillDog : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr const char* kRootName = "Panel_jineng_fuermos";
  static constexpr const char* kLayoutFile = "image/Script/CompetitiveSkillJson/jineng_fuermos.json";
  static constexpr const char* kAppearAnim = "Panel_jineng_chuxian";
  static constexpr const char* kAppearOnClickAnim = "Panel_jineng_chuxian_dianji";
  static constexpr const char* kDisappearAnim = "Panel_jineng_xiaoshi";
  static constexpr const char* kIdleAnim = "Panel_jineng_idle";
  static constexpr const char* kLampShakeAnim = "Img_deng_doudong";
  static constexpr const char* kClueDropAnim = "wenzi_diaoluo";
  static constexpr const char* kAppearEffect = "chuchang_jineng_fuermos";
  static constexpr const char* kClueFoundEffect = "jineng_fuermoswang";
  static constexpr const char* kAllCollectedEffect = "jineng_jiqi_fuermoswang";
  static constexpr int kDogAvatar = 10190000;
  static constexpr int kStrTitle = 417;
  static constexpr int kDefaultClueShowSeconds = 3;

  CRecipientSkillDog();
  ~CRecipientSkillDog() override;

  const char* getName() const override { return "class NDisplay::CRecipientSkillDog"; }
  void onEnter() override;
  void onExit() override;
  void onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) override;
  cocos2d::ui::Widget* getRecipientRoot() override;
  void registerEvents() override;

  int getStage() const { return m_nStage; }
  int getClueShowTime() const { return m_nClueShowTime; }
  bool areCluesShown() const { return m_bCluesShown; }

  // Timer and button callbacks.
  void onAutoHideClues(float dt);
  void onLampTouch(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);

private:
  int onInitDogSkill(int nEventID, LMFramework::LMEventParam* pParam);
  int onAvatarChanged(int nEventID, LMFramework::LMEventParam* pParam);
  int hideSkillPanel(int nEventID, LMFramework::LMEventParam* pParam);

  // Fills the slots, the title and the count from the record; true when every clue is found.
  bool refreshCluePanel(const CompetitiveSkillMsg& record);
  void showNewClue(const CompetitiveSkillMsg& record);
  void attachCollectAllCCB();
  // Plays an effect once in the effect holder (its other effects go first); false when it
  // cannot be shown.
  bool playEffect(const char* szEffect);
  void playAction(const char* szAction);
  void rescheduleAutoHide();
  void setLampTouchable(bool bTouchable);

  cocos2d::ui::Widget* m_pRootSkillDog = nullptr;
  cocos2d::ui::Widget* m_pPanelSkill = nullptr;
  cocos2d::ui::Widget* m_pPanelDengpao = nullptr;
  bool m_bCluesShown = false;
  int m_nStage = -1;
  int m_nClueShowTime = kDefaultClueShowSeconds;
};

}  // namespace NDisplay
