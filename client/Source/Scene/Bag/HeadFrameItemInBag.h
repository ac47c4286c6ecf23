// The cell of the head-frame column: picture, name, how long the frame is still owned, and the
// use button or the in-use mark. Using a frame changes the player's competitive head frame;
// every cell of the column redraws its mark when the frame changes.
#pragma once

#include "Data/Sub/HeadFrameData.h"
#include "Source/Scene/Bag/BagCell.h"
#include "engine/ui/Widget.h"

class LMHeadFrameItemInBag : public LMBagCell {
public:
  static constexpr int kStrFrameInUse = 430;
  static constexpr int kStrFrameExpired = 431;
  static constexpr int kStrNoEnd = 305;
  static constexpr int kTipsSeconds = 2;

  LMHeadFrameItemInBag(cocos2d::ui::Widget* pRoot, const LMHeadFrameInfo& entry);

  // Subscribes the head-frame change; true.
  bool show() override;
  bool hide() override;

  void updateUsedState();
  void onTouchBtnUse(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  int onHeadFrameChanged(int nEventID, LMFramework::LMEventParam* pParam);

private:
  void initItem();

  LMHeadFrameInfo m_entry;
};
