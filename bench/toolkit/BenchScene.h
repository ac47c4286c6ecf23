// The toolkit benchmarks' stage: a running scene with a widget layer over an 800 x 600 window,
// and its teardown.
#pragma once

#include "engine/core/base/CCPoolManager.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/tree/CCScene.h"
#include "engine/ui/TouchGroup.h"

namespace benchscene {

inline cocos2d::ui::TouchGroup* startScene() {
  cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
  director->setOpenGLView(cocos2d::CCEGLView::sharedOpenGLView());
  cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(800, 600);
  cocos2d::CCScene* scene = cocos2d::CCScene::create();
  cocos2d::ui::TouchGroup* group = cocos2d::ui::TouchGroup::create();
  scene->addChild(group);
  director->runWithScene(scene);
  return group;
}

inline void stopScene() {
  cocos2d::CCDirector::purgeSharedDirector();
  cocos2d::CCEGLView::purgeSharedOpenGLView();
  cocos2d::CCPoolManager::sharedPoolManager()->pop();
}

}  // namespace benchscene
