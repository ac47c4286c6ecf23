// One row of the lobby's win-round rank list: the ranked row's look with the win counts and the
// win streak in their colours, and a give-bean button limited by the player's daily allowance
// in place of the send-heart button.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "Source/Scene/ListUIController/CompetitiveRankItem.h"

class WinRoundListViewData;

class WinRoundRankItem : public CompetitiveRankItem {
public:
  static constexpr const char* kBeanPicture = "image/sendBean.png";
  // Lobby strings: the win-count prefixes, the no-wins text, the streak format and the two
  // lines of the allowance message.
  static constexpr uint32_t kStrWinCount = 194;
  static constexpr uint32_t kStrNoWins = 195;
  static constexpr uint32_t kStrLastWeekWinCount = 196;
  static constexpr uint32_t kStrWinStreak = 57;
  static constexpr uint32_t kStrBeanAllowance = 210;
  static constexpr uint32_t kStrBeanAllowanceMore = 211;

  static WinRoundRankItem* create(cocos2d::ui::Widget* pModel);
  explicit WinRoundRankItem(cocos2d::ui::Widget* pModel) : CompetitiveRankItem(pModel) {}
  ~WinRoundRankItem() override;

  void fillItem(CPlayerRankInfo* pRecord) override;
  virtual void updateSendBeanBtn(cocos2d::ui::Widget* pContent, CPlayerRankInfo* pRecord);
  void onExit() override;

  LMRankListSendHeartUIController* getBeanController(uint32_t uin) const;
  size_t getBeanControllerCount() const { return m_mapSendBeanCtrl.size(); }

  void onTouchWinRoundItem(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchBtnGiveBean(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onGiveBeanAnimationFinish(cocos2d::CCNode* pImage, int uin);
  std::string getDescription() const override { return "WinRoundRankItem"; }

private:
  void fillWinCounts(const WinRoundListViewData& record, bool bOwn);
  void playSendBeanAnimation(uint32_t uin);
  void showAllowanceDialog();

  SendControllers m_mapSendBeanCtrl;
};
