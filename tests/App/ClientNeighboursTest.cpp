// The running client's neighbours of the application object: the display context lives with
// the application object, the resize manager answers the window's resize through the UI event
// centre, the key files are read from the program folder, the music parameter and the widget
// script bindings are the real ones.
#include <gtest/gtest.h>
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>

#include <memory>

#include "App/AppDelegate.h"
#include "App/Neighbours/ClientNeighbours.h"
#include "Display/Logic/ResizeManager.h"
#include "Display/Logic/UIScale.h"
#include "Display/Logic/WidgetCache.h"
#include "engine/core/director/CCEGLView.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMMusicParam.h"
#include "platform/ComponentManager.h"
#include "support/EngineFixture.h"
#include "support/TempProgramDir.h"

namespace {

class ClientNeighboursTest : public enginetest::EngineFixture {
protected:
  void TearDown() override {
    lm_common::ComponentManager::GetInstance()->ReleaseAllComponents();
    EngineFixture::TearDown();
  }
  lmtest::TempProgramDir dir;
  CClientNeighbours neighbours;
};

TEST_F(ClientNeighboursTest, TheResizeManagerLivesWithTheApplicationAndAnswersTheResize) {
  cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(2560, 1080);
  {
    AppDelegate app(&neighbours, nullptr);
    NDisplay::CResizeManager* manager = NDisplay::CResizeManager::peekInstance();
    ASSERT_NE(manager, nullptr) << "made when the application object starts its display context";
    LMFramework::LMEventManager* events = LMFramework::LMEventManager::GetInstancePtr();
    EXPECT_EQ(events->GetHandlerByName("lm_ResizableManger"), manager->getHandle());
    cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(1920, 1080);
    app.applicationDidResize();  // its result is the dialog manager's, and there is none
    EXPECT_FLOAT_EQ(manager->getClientSize().width, 1680.f);
    EXPECT_FLOAT_EQ(LMUIScale::scale, 1920.f / 1680.f);
  }
  EXPECT_EQ(NDisplay::CResizeManager::peekInstance(), nullptr) << "stopped with the application object";
}

TEST_F(ClientNeighboursTest, KeyFilesComeFromTheProgramFolder) {
  dir.write("KeyFilesAll.ctt", "image\\UI\\Shop\\Shop.json\n");
  dir.write("image/UI/Shop/Shop.json", "{}");
  dir.write("GameFileCheck.ini", "[image/ui/shop]\ncount=1\nfile_1=Shop.json\n");
  AppDelegate app(&neighbours, nullptr);
  neighbours.checkKeyFiles();
  CWidgetCache* cache = CWidgetCache::getInstance();
  EXPECT_EQ(cache->getRegisteredLayouts(), (std::map<std::string, bool>{{"image/UI/Shop/Shop.json", true}}));
  EXPECT_TRUE(cache->checkRelativeResource("image/UI/Shop/Shop.json"));
}

TEST_F(ClientNeighboursTest, MusicParameterAndWidgetBindings) {
  std::unique_ptr<LMFramework::LMEventParam> param = neighbours.makeMusicParam(LM_BG_MUSIC_PLAY, "MusicEx/a.m4a");
  auto* music = dynamic_cast<LMMusicParam*>(param.get());
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->m_enmOperation, LM_BG_MUSIC_PLAY);
  EXPECT_EQ(music->m_strResPath, "MusicEx/a.m4a");

  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  neighbours.openWidgetBindings(nullptr);
  neighbours.openWidgetBindings(L);
  ASSERT_EQ(luaL_dostring(L, "return type(RichText) == 'table' and type(RichText.create) == 'function'"), 0);
  EXPECT_TRUE(lua_toboolean(L, -1));
  lua_close(L);
}

}  // namespace
