// The base widget of the activity modules (picture-and-word, prize, mission, exchange): each
// builds the content of one activity for the main UI's content list and may fill the dialog's
// fixed bottom panel. The modules register a maker per activity kind; the main UI makes one
// module per kind on first need.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"

class LMActivityModuleBase : public cocos2d::ui::Widget {
public:
  // Makes a module of the kind for the content width: autoreleased, or null when init fails.
  using Maker = std::function<LMActivityModuleBase*(float width)>;
  static void registerModule(int nKind, Maker maker);
  // A registered maker of the kind, else the kind's own module; null for a kind without module
  // or when making failed.
  static LMActivityModuleBase* createModule(int nKind, float width);

  using cocos2d::ui::Widget::init;
  // Stores the width and initialises the widget.
  virtual bool init(float width);
  // Builds the module's content for the activity.
  virtual void refreshUIWithData(int nActivityID) = 0;
  // Called on every cached module before another activity is shown.
  virtual void resetActivityState() = 0;
  // Fills the fixed bottom panel and returns the height it takes; the base hides the panel.
  virtual float layoutBottomBar(cocos2d::ui::Layout* pFixedPanel, int nActivityID);
  // The server's exchange information for the exchange module; others ignore it.
  virtual void handleExchangeInfo(void* /*pParam*/) {}

  // The touch handler of an activity's action button: on a click, runs the activity's action.
  void onTouchAction(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  int32_t m_nActivityID = 0;
  float m_fWidth = 0.f;
};
