// The scenes' UI layer.
#include "Source/GUI/UILayerBase.h"

#include "Display/Logic/UIScale.h"
#include "Source/GUI/ScreenMetrics.h"
#include "engine/core/base/CCCreate.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/ui/Widget.h"
#include "sdk/Log/LMLog.h"

// Creates a scene's touch layer and puts root widgets into it. The first root that yields usable
// metrics sets the shared UI scale and aspect, and every root is then scaled by the shared X and Y
// factors before it is added.
LMUILayerBase* LMUILayerBase::create() {
  return cocos2d::ccCreateAutoreleased<LMUILayerBase>([](LMUILayerBase* p) { return p->TouchGroup::init(); });
}

LMUILayerBase::LMUILayerBase() : LMFramework::LMEventHandler(true) {}

void LMUILayerBase::addRootWidget(cocos2d::ui::Widget* pWidget) {
  if (!pWidget) return;
  LMScreenMetrics* metrics = LMScreenMetrics::getInstance();
  if (metrics && !metrics->isFirstRootFitted()) {
    const cocos2d::CCSize frame = cocos2d::CCEGLView::sharedOpenGLView()->getFrameSize();
    const cocos2d::CCSize root = pWidget->getSize();
    LMUIScale::scaleX = 1.f;
    LMUIScale::scaleY = 1.f;
    if (frame.width > 0 && root.width > 0) {
      // A 1280 wide root in a 1920x1080 window gives a design size of 1280x720. Only a successful
      // compute sets the fitted flag, so after a failure the next root tries again.
      const cocos2d::CCSize design(root.width, frame.height * root.width / frame.width);
      if (metrics->compute(design)) {
        LMUIScale::scale = metrics->getFitScale();
        LMUIScale::aspect = metrics->getAspectRatio();
        metrics->setFirstRootFitted();
      }
    } else {
      // The next root gets another chance to fix the metrics.
      LM_LOG(NOVA::LOG_ERROR, "NOVA",
             "LMUILayerBase::addRootWidget frame width %.1f root width %.1f: metrics unchanged", frame.width,
             root.width);
    }
  }
  // Anchor and layer position are zero so that scaling grows the root from the lower-left corner.
  pWidget->setAnchorPoint(cocos2d::CCPointZero);
  pWidget->setScaleX(LMUIScale::scaleX);
  pWidget->setScaleY(LMUIScale::scaleY);
  setPosition(cocos2d::CCPointZero);
  addWidget(pWidget);
}
