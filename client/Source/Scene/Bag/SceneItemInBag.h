// The cell of the scene column: a lobby background the player owns, how long it is still owned,
// and the use button or the in-use mark. Using it stores the background in the player's server
// configuration; every cell of the column redraws its mark when the choice changes.
#pragma once

#include "Data/Sub/SceneUIData.h"
#include "Source/Scene/Bag/BagCell.h"
#include "engine/ui/Widget.h"

class LMSceneItemInBag : public LMBagCell {
public:
  static constexpr int kStrNoEnd = 305;
  static constexpr int kWrenCommon = 10000;
  static constexpr int kWrenClickedBagSceneUse = 10020;
  // Where the player configuration keeps the chosen background.
  static constexpr int kConfigSection = 4;
  static constexpr int kConfigSceneKey = 40001;

  LMSceneItemInBag(cocos2d::ui::Widget* pRoot, const SceneUIData& entry);

  // Subscribes the background change; true.
  bool show() override;
  bool hide() override;

  void updateUsedState();
  void onTouchBtnUse(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  int onBackgroundChanged(int nEventID, LMFramework::LMEventParam* pParam);

private:
  void initItem();

  SceneUIData m_entry;
};
