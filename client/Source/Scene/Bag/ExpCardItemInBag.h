// The cell of the experience-card column: an avatar experience card is exchanged for its avatar.
// Using it checks the level gate and the game state, looks the card up in the avatar exchange
// table and exchanges at once or after the player confirms.
#pragma once

#include "Data/Sub/ItemInfoConfig.h"
#include "Source/Scene/Bag/BagCell.h"
#include "engine/ui/Widget.h"

class LMExpCardItemInBag : public LMBagCell {
public:
  static constexpr int kStrInGame = 434;
  static constexpr int kStrLevelGate = 435;
  static constexpr int kStrConfirmExchange = 436;
  static constexpr int kTipsSeconds = 3;
  static constexpr float kTipsWidth = 200.f;
  static constexpr const char* kConfirmLayout = "image/UI/Tips_1/Tips_1.json";
  // Card kinds of the exchange table: the avatar held for a time or for a count of games.
  static constexpr uint32_t kCardByTime = 1;
  static constexpr uint32_t kCardByCount = 2;

  LMExpCardItemInBag(cocos2d::ui::Widget* pRoot, const ItemInfo& item);
  // Hides the shared tips box; a confirmation still open keeps its own answer.
  ~LMExpCardItemInBag() override;

  bool show() override { return true; }
  bool hide() override;

  void onTouchBtnUse(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchItem(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  int getExchangeID() const { return m_nExchangeID; }

private:
  void initItem();
  void exchange(int nItemID);
  void openConfirmDialog(int nItemID);

  int m_nExchangeID = 0;
  ItemInfo m_itemInfo;
};
