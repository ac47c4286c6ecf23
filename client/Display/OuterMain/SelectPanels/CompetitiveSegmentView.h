// The ranked panel's tier area: the player's tier badge (icon, animated or plain base, name,
// stars), what a series needs for a star, the season rewards of the best tier reached with the
// link to the reward details, and the ring of fight points towards the next star; with the rule
// button and the pointer tips of the points and the reward items. The ranked panel binds it to
// its layout once and redraws it from the data store on show and on every fight detail.
#pragma once

#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

namespace cocos2d {
class CCNode;
}  // namespace cocos2d

namespace NDisplay {

class CRecipient;

class CompetitiveSegmentView : public cocos2d::CCObject {
public:
  static constexpr const char* kRootName = "Panel_SelectRoom_05";
  static constexpr const char* kSegmentName = "Pnl_Segment";
  // Tag of the fight-point ring under "Img_LoadingBar".
  static constexpr int kRingTag = 286335522;
  // The ranked rules text of the common explanation panel.
  static constexpr int kRuleExplanation = 21;
  // Lobby strings of the fight-point tips: title, text.
  static constexpr int kStrPointTipsTitle = 427;
  static constexpr int kStrPointTipsText = 428;
  static constexpr float kTipsWidth = 200.f;
  // Client statistics: the ranked module, its rule button and its reward details.
  static constexpr int kStatModule = 29000;
  static constexpr int kStatRule = 29002;
  static constexpr int kStatRewardDetail = 29010;
  static constexpr const char* kRingPicture = "image/UI/main/Icon_jjpw_doishijindutiao.png";

  // Finds "Pnl_Segment" under the panel's root "Panel_SelectRoom_05" (the root itself or below
  // the given widget), binds the root's "CBtn_SegmentRule" and the area's "Pnl_FightPoint".
  void bind(cocos2d::ui::Widget* pSelectPlay, CRecipient* pOwner);
  // Redraws the whole area from the data store.
  void display();

  // The animated base's entry timeline ended: it goes on looping.
  void onBaseStartFinished(cocos2d::CCNode* pParent, int nTag);
  void onSegmentRuleTouch(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onFightPointTouch(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onRewardItemTouch(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onRewardDetailTouch(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  // "Special/<name>.ogg" as a sound effect.
  static void playSpecialSound(const char* szName);

  cocos2d::ui::Widget* getSegment() const { return m_pPnlSegment; }
  CRecipient* getOwner() const { return m_pOwner; }

private:
  void drawStarCondition(int nScore2AddStar);
  void drawSeasonRewards(int nTierId, int nBestTierId);
  void drawFightPoints(int nTierId, int nPoint, int nPoint2AddStar);

  cocos2d::ui::Widget* m_pSelectPlay = nullptr;
  cocos2d::ui::Widget* m_pPnlSegment = nullptr;
  CRecipient* m_pOwner = nullptr;
};

}  // namespace NDisplay
