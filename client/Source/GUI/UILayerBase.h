// The touch layer each scene holds its root widget in. The first root added in the process fixes
// the screen metrics (design size: the root's width at the window's aspect ratio); every root is
// scaled by the UI scale the resize manager keeps. The dialog manager finds a scene's dialogs by
// looking their attach widgets up in this layer.
#pragma once

#include "engine/ui/TouchGroup.h"
#include "framework/Event/LMEventHandler.h"

class LMUILayerBase : public cocos2d::ui::TouchGroup, public LMFramework::LMEventHandler {
public:
  static LMUILayerBase* create();
  LMUILayerBase();

  // Fits (the first time in the process) and adds the scene's root widget; null is ignored.
  void addRootWidget(cocos2d::ui::Widget* pWidget);
};
