// A player's personal information at the table while the pointer rests on that player's seat: a
// panel hung on the seat with head and frame, VIP marks, nickname, beans, avatar and its skills,
// game statistics, likes, an honour page with medals, the mode's high score and the rank tier;
// for an opponent the interactive emoji and the report button, for the own seat the own
// statistics and the welfare cards. The record comes from the player-information behaviour,
// which asks the server for it. View chairs: 0 self, 1 right, 2 left.
#pragma once

#include <cstdint>
#include <string>

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

namespace NLogic {
struct PlayerInfoRecord;
}

namespace NDisplay {

class CRecipientPersonalInfoInner : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr uint8_t kNoChair = 255;
  static constexpr uint32_t kTalkSwitchEmoji = 0x80;
  static constexpr int kStatisticModule = 24700;
  static constexpr int kStatisticSelfPanel = 24701;
  static constexpr int kStatisticOtherPanel = 24702;
  static constexpr int kStatisticEmoji = 24705;
  static constexpr uint32_t kStrTierSuffix = 392;

  CRecipientPersonalInfoInner() = default;
  ~CRecipientPersonalInfoInner() override;

  const char* getName() const override { return "class NDisplay::CRecipientPersonalInfoInner"; }
  virtual void showPlayerInfo(const NLogic::PlayerInfoRecord& record);
  virtual const char* getPanelName() const { return "Pnl_PersonalInfoCompetitiveInner"; }
  virtual const char* getLayoutFile() const { return "image/UI/PersonalInfo/PersonalInfoInCompetitive.json"; }

  void onEnter() override;
  void onExit() override;
  void registerEvents() override;

  void onShowPersonalInfo(int nEventID, LMFramework::LMEventParam* pParam);
  void onHidePersonalInfo(int nEventID, LMFramework::LMEventParam* pParam);
  void onRspPlayerInfo(int nEventID, LMFramework::LMEventParam* pParam);

  void onTouchPanel(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onReport(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onOpenHonour(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onCloseHonour(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onPageLeft(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onPageRight(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onEmojiClick(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);

  // The rank tier's markup of a tier id and star count (another player's adjusted to the own
  // tier); "" without a tier.
  static std::string tierMarkup(int32_t nFightDuanID, int32_t nStar);

  cocos2d::ui::Widget* getPanel() const { return m_pPanel; }
  uint8_t getShownChair() const { return m_cShownChair; }
  uint32_t getShownUin() const { return m_uShownUin; }

private:
  void show(int nViewChair);
  void hide();
  void updateData(int nViewChair);
  void fillEmojiList();
  void updatePageButtons();
  void pageEmoji(float fDirection);
  void resetPages();
  void setupHonourButtons();
  void showOwnStats(const NLogic::PlayerInfoRecord& record);
  void showHonour(const NLogic::PlayerInfoRecord& record);
  void showHighScore(const NLogic::PlayerInfoRecord& record);
  void showRankTier(const NLogic::PlayerInfoRecord& record);
  bool hitTest(int nViewChair, const cocos2d::CCPoint& point) const;
  bool isOwnRecord(const NLogic::PlayerInfoRecord& record) const;
  cocos2d::ui::Widget* panelChild(const char* szName) const;

  uint8_t m_cShownChair = kNoChair;
  uint32_t m_uShownUin = 0;
  cocos2d::ui::Widget* m_pPanel = nullptr;  // hangs on an attach point of the table
  cocos2d::ui::Widget* m_pInfoBackgrounds[3] = {};
  cocos2d::ui::Widget* m_pInfoImages[3] = {};
  cocos2d::ui::Widget* m_pAttachPoints[3] = {};
};

}  // namespace NDisplay
