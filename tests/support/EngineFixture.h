// A fresh engine for each test: the shared director, view, notification centre, caches,
// file utilities, script engine and pools are torn down after it.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/base/CCPoolManager.h"
#include "engine/core/label/CCLabelBMFont.h"
#include "engine/core/label/TextLayout.h"
#include "engine/core/nodes/CCDrawNode.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/core/director/CCNotificationCenter.h"
#include "engine/core/tree/CCScene.h"
#include "engine/core/script/CCScriptSupport.h"
#include "engine/core/shaders/CCGLProgram.h"
#include "engine/core/shaders/CCShaderCache.h"
#include "engine/core/textures/CCSpriteFrameCache.h"
#include "engine/core/textures/CCTextureCache.h"
#include "support/TempDir.h"

namespace enginetest {

class EngineFixture : public ::testing::Test {
protected:
  void SetUp() override {
    cocos2d::CCDirector::sharedDirector()->setOpenGLView(cocos2d::CCEGLView::sharedOpenGLView());
  }
  void TearDown() override {
    cocos2d::CCDirector::purgeSharedDirector();
    cocos2d::CCEGLView::purgeSharedOpenGLView();
    cocos2d::CCNotificationCenter::purgeNotificationCenter();
    cocos2d::CCScriptEngineManager::purgeSharedManager();
    cocos2d::CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    cocos2d::CCTextureCache::purgeSharedTextureCache();
    cocos2d::CCShaderCache::purgeSharedShaderCache();
    cocos2d::FNTConfigRemoveCache();
    cocos2d::setFontMetrics(nullptr);
    cocos2d::ccDrawResetState();
    cocos2d::CCFileUtils::purgeFileUtils();
    cocos2d::CCPoolManager::purgePoolManager();
  }

  cocos2d::CCDirector* director() { return cocos2d::CCDirector::sharedDirector(); }
  // One frame step of 1/60 s.
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) director()->mainLoop(1.f / 60);
  }
  // Runs an empty scene and steps into it, so that nodes added to it enter a running tree.
  cocos2d::CCScene* runEmptyScene() {
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    director()->runWithScene(scene);
    step();
    return scene;
  }
};

// The same, with the resource root in a fresh temporary folder that the test fills.
class ResourceFixture : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    cocos2d::CCFileUtils::sharedFileUtils()->setDefaultResRootPath(m_dir.path());
  }
  lmtest::TempDir m_dir;
};

}  // namespace enginetest
