// The table's card counter: for every card number, how many cards are still unseen by the
// player (neither played this round nor in the own hand), with the wild ranks of the wild
// modes marked. The bottom bar owns it, shows, hides and toggles it.
#pragma once

#include <string>

#include "Display/Logic/Resizable.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"
#include "framework/Event/LMEventHandler.h"

class LMRecordCardUI : public cocos2d::CCObject, public NDisplay::CResizable, public LMFramework::LMEventHandler {
public:
  // Show modes: 1 toggles, any other shows (refreshing the counts) or hides.
  enum { kModeToggle = 1 };

  // The counter panel (may be null); hidden until shown.
  explicit LMRecordCardUI(cocos2d::ui::Widget* panel);
  ~LMRecordCardUI() override;

  // Logs its start (the window/server handler's own init: no result).
  void init() override;
  // Binds "Btn_close" and hides the panel.
  void reset();
  void show(bool bVisible, int mode);
  // Recomputes the counts and the wild marks; the visibility stays.
  void refreshCounts();
  // Called after plays; the counts change only on a refresh.
  void updateRecordMarks() {}
  void onTouchClose(cocos2d::CCObject* sender, cocos2d::ui::TouchEventType type);

  // The suffix of a number's widgets: "A", "2".."10", "J", "Q", "K", "BlackJoker", "RedJoker".
  static std::string numberName(int number);

private:
  void showWildMark(int number);

  cocos2d::ui::Widget* m_pPanel = nullptr;  // retained
};
