// One row of the lobby's ranked-play rank lists, made on the rank panel's row model: the rank as
// a medal (1 to 3), digits or the not-on-the-list mark, head picture and frame, nickname, league
// and stars, membership icons, the player's own row marked, and a send-heart button with its
// cool-down. Touching the row opens the player's information; touching a membership icon opens
// the membership page. The win-round rows derive from it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/actions/CCActionInstant.h"
#include "engine/ui/Widget.h"

class CPlayerRankInfo;
class LMRankListSendHeartUIController;

class CompetitiveRankItem : public cocos2d::ui::Widget {
public:
  // The tag of the heart (or bean) that flies up from a send button.
  static constexpr int kFlyingImageTag = 12389;
  static constexpr float kFlyingSeconds = 0.3f;
  static constexpr float kFlyingRise = 40.f;
  static constexpr size_t kNameBytes = 12;
  static constexpr const char* kHeadMask = "image/playerCircleBg64.png";
  static constexpr const char* kHeartPicture = "image/sendHeart.png";
  static constexpr const char* kLeagueColour = "#B95135";

  // An autoreleased row showing a clone of the model; null when it cannot be made.
  static CompetitiveRankItem* create(cocos2d::ui::Widget* pModel);
  explicit CompetitiveRankItem(cocos2d::ui::Widget* pModel);
  ~CompetitiveRankItem() override;

  // Shows the record; nothing without one.
  virtual void fillItem(CPlayerRankInfo* pRecord);
  virtual void updateSendHeartBtn(cocos2d::ui::Widget* pContent, CPlayerRankInfo* pRecord);
  void onExit() override;

  void setShowBackground(bool bShow) { m_bShowBackground = bShow; }
  void setShowSendButton(bool bShow) { m_bShowSendButton = bShow; }
  bool isShowSendButton() const { return m_bShowSendButton; }
  cocos2d::ui::Widget* getContent() const { return m_pContent; }
  uint32_t getUin() const { return m_unUin; }
  // The send controller kept for an account, null when none.
  LMRankListSendHeartUIController* getSendController(uint32_t uin) const;
  size_t getSendControllerCount() const { return m_mapSendHeartCtrl.size(); }

  void onTouchItem(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchSendHeart(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchCobaltImg(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onSendBeanAnimationFinish(cocos2d::CCNode* pImage, int uin);
  std::string getDescription() const override { return "CompetitiveRankItem"; }

protected:
  bool init() override;
  void playSendHeartAnimation(uint32_t uin);
  // Flies the picture up from the named button of the content, ending in `finish` (image, uin).
  // False when the row has no parent.
  bool playFlyingImage(const char* szPicture, const char* szButton, uint32_t uin, cocos2d::SEL_CallFuncNI finish);
  // Takes the flying image off its parent.
  void removeFlyingImage();
  // The row's steps shared with the win-round rows.
  // The touch area of the whole row calls `selector`.
  void wireTouchArea(cocos2d::ui::SEL_TouchEvent selector);
  void showRankMedal(int nRank);
  void showRankDigits(int nRank);
  void fillHead(const CPlayerRankInfo& record);
  void fillName(const CPlayerRankInfo& record);
  void fillOwnMarksAndIcons(const CPlayerRankInfo& record);
  // Numbers the content's widget tree for the global drawing order.
  void numberDrawingOrder();
  // Opens the row's player information and reports the statistic.
  void showPlayerInfo(int nStatisticAction);
  void openMembershipPage();
  cocos2d::ui::Widget* contentChild(const char* szName) const;
  using SendControllers = std::map<uint32_t, std::unique_ptr<LMRankListSendHeartUIController>>;
  // The button's new controller for (kind, account) in `controllers`, replacing the one kept for
  // that account, showing the state of the last send of that kind.
  static void keepSendController(SendControllers& controllers, cocos2d::ui::Widget* pButton, cocos2d::ui::Widget* pSent,
                                 int nKind, uint32_t uin);
  void stopAllSendControllers();

  cocos2d::ui::Widget* m_pItemModel;
  cocos2d::ui::Widget* m_pContent = nullptr;
  uint32_t m_unUin = 0;
  SendControllers m_mapSendHeartCtrl;
  bool m_bShowBackground = true;
  bool m_bShowSendButton = true;
  // The heart or bean this row sent flying, while it flies.
  cocos2d::CCNode* m_pFlyingImage = nullptr;
};

// The account the client is logged in with; 0 before the login.
uint32_t RankItemLoginUin();
// Numbers a list row's widget tree for the global drawing order from 1, depth first, parents
// before their children, as the rank rows are numbered.
void NumberRankRowDrawingOrder(cocos2d::ui::Widget* pRow);
