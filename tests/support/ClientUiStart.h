// The client's UI started over a logged-in test world, as the end-to-end lobby and table tests
// need it: a fresh engine on the shipped resources in a view of the given size at scale 1, a
// real window when asked for (opened and shown before anything loads), the table's package
// recorded as downloaded in the world's writable folder (a room entry goes in at once), the
// display and toolkit contexts and the widget cache's key files. Stop() undoes it, the table's
// kept layout first, the window and the engine last. Needs LM_RESOURCE_DIR (the test program's
// resource root). The shipped pictures are decoded and the shipped layouts parsed once for the
// program, not once per case (every case still builds its own textures and widgets from them).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Display/Logic/DisplayContext.h"
#include "Display/Logic/UIScale.h"
#include "Display/Logic/WidgetCache.h"
#include "GameLogic/Control/GameLogicComponent.h"
#include "Source/GUI/ToolkitContext.h"
#include "Source/Scene/Main/GameScene.h"
#include "engine/core/window/SdlWindow.h"
#include "engine/ui/reader/ActionManager.h"
#include "support/DecodedPictureMemo.h"
#include "support/EngineFixture.h"
#include "support/KeyFilesMemo.h"
#include "support/ParsedLayoutMemo.h"
#include "support/ParsedSheetMemo.h"
#include "support/TempDir.h"

namespace uistart {

class ClientUi {
public:
  struct Engine : enginetest::EngineFixture {
    void TestBody() override {}
    using EngineFixture::director;
    using EngineFixture::runEmptyScene;
    using EngineFixture::SetUp;
    using EngineFixture::step;
    using EngineFixture::TearDown;
  };

  // Starts it all; a fatal failure of the test when the window or a context does not start
  // (ASSERT_NO_FATAL_FAILURE around the call stops the set-up there).
  void Start(lmtest::TempDir& programDir, float width, float height, bool windowed) {
    engine.SetUp();
    pictures = std::make_unique<lmtest::DecodedPictureMemo>(LM_RESOURCE_DIR);
    layouts = std::make_unique<lmtest::ParsedLayoutMemo>(LM_RESOURCE_DIR);
    sheets = std::make_unique<lmtest::ParsedSheetMemo>(LM_RESOURCE_DIR);
    cocos2d::CCFileUtils::sharedFileUtils()->setDefaultResRootPath(LM_RESOURCE_DIR);
    cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
    view->setFrameSize(width, height);
    if (windowed) {
      std::string error;
      window = cocos2d::CSdlWindow::create(view, &error);
      ASSERT_TRUE(window) << error;
      view->showWindow();
    }
    LMUIScale::scaleX = LMUIScale::scaleY = LMUIScale::scale = LMUIScale::aspect = 1.f;
    programDir.write("Download/IncreDown.ini", std::string("[Ver_") + NLogic::CGameLogicComponent::kVersionText +
                                                   "]\n" + NLogic::CGameLogicComponent::PackageName(2) + "=done\n");
    display = std::make_unique<CDisplayContext>();
    ASSERT_TRUE(display->Start());
    toolkit = std::make_unique<CToolkitContext>();
    ASSERT_TRUE(toolkit->Start());
    lmtest::KeyFilesMemo::Load(*CWidgetCache::getInstance(), std::string(LM_RESOURCE_DIR) + "/");
  }

  // After the test's own scenes, panels and scene manager are gone. The table's layout, kept
  // loaded from one table to the next, goes first, as at the client's end: its widgets run
  // their actions on this engine, and a table of the next test's engine must not reuse them
  // (its seats' sit-down appearance would wait on an engine no frame steps any more).
  void Stop() {
    LMGameScene::purgeGameLayout();
    toolkit.reset();
    display.reset();
    cocos2d::extension::ActionManager::purge();
    window.reset();
    engine.TearDown();
    pictures.reset();
    layouts.reset();
    sheets.reset();
  }

  Engine engine;
  std::unique_ptr<cocos2d::CSdlWindow> window;
  std::unique_ptr<CDisplayContext> display;
  std::unique_ptr<CToolkitContext> toolkit;
  std::unique_ptr<lmtest::DecodedPictureMemo> pictures;
  std::unique_ptr<lmtest::ParsedLayoutMemo> layouts;
  std::unique_ptr<lmtest::ParsedSheetMemo> sheets;
};

}  // namespace uistart
