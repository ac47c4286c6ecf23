// The activity centre's screen tests: a program folder, the settable clock and a 1440x810 window
// over the shipped resources with a running scene and its touch group, the dialog opened as the
// panel opens it, and clicks through the GL view.
#pragma once

#include <gtest/gtest.h>

#include "ActivityCenter/EventBus/ActivityCenterEventManager.h"
#include "ActivityCenter/MainUI/LMActivityCenterMainUI.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/tree/CCScene.h"
#include "engine/ui/TouchGroup.h"
#include "support/EngineFixture.h"
#include "support/SettableClock.h"
#include "support/TempProgramDir.h"
#include "support/ViewInput.h"

namespace actest {

class ActivityScreenFixture : public enginetest::EngineFixture {
protected:
  // The window over the shipped resources, with a running scene and its touch group; called
  // after EngineFixture::SetUp.
  void SetUpScreen() {
    cocos2d::CCFileUtils::sharedFileUtils()->setDefaultResRootPath(LM_RESOURCE_DIR);
    cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(1440, 810);
    scene = cocos2d::CCScene::create();
    group = cocos2d::ui::TouchGroup::create();
    scene->addChild(group);
    director()->runWithScene(scene);
    step();
  }
  // The dialog made, centred in the window and filled as the panel fills it.
  void OpenCentredDialog() {
    ui = LMActivityCenterMainUI::create();
    ASSERT_NE(ui, nullptr);
    group->addWidget(ui);
    CentreDialog();
    ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_FILL_MAIN_UI, nullptr);
    step(2);
  }
  // The dialog's middle at the window's middle, as the panel shows it, whatever its anchor.
  void CentreDialog() {
    const cocos2d::CCSize size = ui->getSize();
    const cocos2d::CCPoint anchor = ui->getAnchorPoint();
    ui->setPosition(cocos2d::CCPoint(720 + (anchor.x - 0.5f) * size.width, 405 + (anchor.y - 0.5f) * size.height));
  }
  void click(cocos2d::ui::Widget* widget) {
    ASSERT_NE(widget, nullptr);
    viewinput::ClickOn(widget);
    step();
  }

  lmtest::TempProgramDir dir;
  lmtest::ScopedClock clock;
  cocos2d::CCScene* scene = nullptr;
  cocos2d::ui::TouchGroup* group = nullptr;
  LMActivityCenterMainUI* ui = nullptr;
};

}  // namespace actest
