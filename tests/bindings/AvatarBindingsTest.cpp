// The table's seat figures from Lua scripts through the widget package: the desk manager seats,
// plays and removes figures by view chair (a chair is the number's low 8 bits), and the avatar
// actions are script constants.
#include <gtest/gtest.h>

extern "C" {
#include <lua.h>
}
#include <tolua++.h>

#include <string>

#include "Source/Avatar/AvatarDeskManager.h"
#include "Source/Avatar/AvatarFixture.h"
#include "engine/lua/LuaEngineObjects.h"
#include "support/ScriptProbe.h"

namespace {

using avatartest::kFirstFormat;

class AvatarBindingsTest : public avatartest::AvatarFixture, protected lmtest::ScriptProbe {
protected:
  void SetUp() override {
    AvatarFixture::SetUp();
    openScripts();
    static const char* const kSeats[] = {"Panel_self_avatar", "Panel_right_avatar", "Panel_left_avatar"};
    for (int chair = 0; chair < 3; ++chair) {
      cocos2d::LuaPushEngineObject(L, widget(kSeats[chair]), "Widget");
      lua_setglobal(L, ("seat" + std::to_string(chair)).c_str());
    }
    lua_pushnumber(L, kFirstFormat);
    lua_setglobal(L, "figure");
  }
  void TearDown() override {
    desk()->onExit();
    AvatarFixture::TearDown();
  }
  LMAvatarDeskManager* desk() { return LMAvatarDeskManager::getInstancePtr(); }
};

TEST_F(AvatarBindingsTest, ScriptsSeatPlayAndRemoveFigures) {
  ASSERT_EQ(run("actions = enumConfigActionNone .. ' ' .. enumConfigActionSitDown .. ' ' .."
                " enumConfigActionNormalPlay .. ' ' .. enumConfigActionOutGameResultLose\n"
                "desk = LMAvatarDeskManager:getInstancePtr()\n"
                "empty = tostring(desk:getAvatarDeskItem(0)) .. ' [' .. desk:getAvatarActionName(0) .. '] ' .."
                " tostring(desk:IsRightAvatarAlreadyInPostion(0, figure)) .. ' ' .. desk:getAvatarLeftCardNum(1)\n"
                "desk:onEnter(0, figure, seat0)\n"
                "desk:avatarPlayEvent(256, enumConfigActionOutGameResultWin, false)\n"
                "won = desk:getAvatarActionName(0) .. ' ' .. tostring(desk:IsRightAvatarAlreadyInPostion(0, figure))\n"
                "desk:avatarDeskEvent(2, figure, seat2, enumConfigActionVictory)\n"
                "left = desk:getAvatarActionName(-254)\n"
                "desk:updateAvatarLeftCardCound(2, 5)\ncards = desk:getAvatarLeftCardNum(2)\n"
                "desk:leaveTable(2)\n"
                "gone = tostring(desk:getAvatarDeskItem(2))"),
            "");
  EXPECT_EQ(globalString("actions"), "0 5 7 37");
  EXPECT_EQ(globalString("empty"), "nil [] false 0");
  EXPECT_EQ(globalString("won"), "shengli true") << "chair 256 is chair 0";
  EXPECT_EQ(globalString("left"), "shengli") << "the action form seats the figure, then plays";
  EXPECT_EQ(globalNumber("cards"), 5);
  EXPECT_EQ(globalString("gone"), "nil");
  EXPECT_NE(desk()->getAvatarDeskItem(0), nullptr);
  EXPECT_EQ(desk()->getAvatarDeskItem(2), nullptr);
}

}  // namespace
