// The chooser of experience items over the level-up window: a grid of every experience item
// the player holds, each chosen with its whole count or with a counter, and a tick box per
// grade that chooses or clears the grade. The choice is the window's (its context), which the
// bottom bar prices and sends and the top and score views preview.
#pragma once

#include <string>

#include "Display/Logic/Resizable.h"
#include "Display/OuterMain/AvatarLevelUp/AvatarLevelViewBase.h"
#include "engine/ui/Widget.h"
#include "framework/Event/EventHandler.h"

class ItemInfo;

namespace cocos2d::ui {
class CustomGridView;
}

class AvatarLevelUpViewExpItemSelect : public AvatarLevelViewBase, public IEventHandler, public NDisplay::CResizable {
public:
  static constexpr const char* kLayout = "image/UI/AvatarLevelUp/AvatarLevelUpExpItemSelect.json";
  static constexpr const char* kLayoutFile = "AvatarLevelUpExpItemSelect.json";
  static constexpr const char* kRootName = "Panel_EXPItemSelect";
  static constexpr const char* kGridName = "EXPGridView";
  static constexpr int kItemsInARow = 4;
  static constexpr int kGrades = 5;

  AvatarLevelUpViewExpItemSelect() = default;
  ~AvatarLevelUpViewExpItemSelect() override;

  void onShow() override;
  void onHide() override;
  void onResourceReady(std::string name) override;
  void updateUI() override;

  // The chooser's panel in body layer 2; null when it is not open.
  cocos2d::ui::Widget* getPanel() const;
  cocos2d::ui::CustomGridView* getGrid() const;

private:
  int onShowExpItemSelect(int nEventID, LMFramework::LMEventParam* pParam);
  cocos2d::ui::CustomGridView* makeGrid(cocos2d::ui::Widget* pPanel);
  void fillCell(cocos2d::ui::Widget* pCell, const ItemInfo& item);
  void refreshCell(cocos2d::ui::Widget* pCell);
  void refreshCounter(cocos2d::ui::Widget* pCell, int nItemID);
  void refreshGradeBoxes(bool bBind);
  cocos2d::ui::Widget* findCell(int nItemID) const;
  bool gradeAllChosen(int nGrade);
  void hidePanel();
  void onTouchOK(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchClose(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchGet(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchGrade(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchItem(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchPlus(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchMinus(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
};
