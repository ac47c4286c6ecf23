// The multiple-add panel of the table's bottom bar (tables whose multiple is a sum): one line per
// common multiple with its contribution, their total, the own identity with its factor and the
// own total multiple. It fills and places a layout under the widget it is given; it is never
// placed in the scene itself and keeps no state.
#pragma once

#include <cstdint>

#include "engine/ui/Widget.h"

class CPanelMultiAdd : public cocos2d::ui::Widget {
public:
  static constexpr const char* kLayoutFile = "image/UI/playing_pc/InGame_PanelMulti_Add.json";
  static constexpr const char* kPanelName = "Panel_MultiAdd";
  static constexpr int kSlots = 6;

  // Autoreleased, anchored at (0.5, 0); null when the widget does not initialise.
  static CPanelMultiAdd* create();

  // Shows the panel (loaded once under the root) centred over the point and fills it.
  void showPanelMultiAdd(cocos2d::ui::Widget* pRoot, const cocos2d::CCPoint& point);
  void hidePanelMultiAdd(cocos2d::ui::Widget* pRoot);
  // The common multiple shown in a slot (0..5); 0 for any other slot.
  static int32_t getCommonMultiple(int nSlot);
  // The six lines and the public multiple, which it returns.
  int64_t updateMultipleItems(cocos2d::ui::Widget* pPanel);
  void updateIdentity(cocos2d::ui::Widget* pPanel, int64_t nPublic);
};
