// The table's seat figures from Lua scripts through the widget package: the desk manager seats,
// plays and removes figures by view chair (a chair is the number's low 8 bits), and the avatar
// actions are script constants.
#include <gtest/gtest.h>

extern "C" {
#include <lua.h>
}
#include <tolua++.h>

#include <string>
#include <vector>

#include "Source/Avatar/AvatarDeskManager.h"
#include "Source/Avatar/AvatarFixture.h"
#include "engine/lua/LuaEngineObjects.h"
#include "support/ScriptProbe.h"

namespace {

using avatartest::kFirstFormat;

// Fixture that puts a stage of seat panels next to a script state. A test drives the figures from
// Lua through the globals set here, reads the results back with globalString and globalNumber, and
// looks at the same widgets and the same desk manager from C++.
class AvatarBindingsTest : public avatartest::AvatarFixture, protected lmtest::ScriptProbe {
protected:
  void SetUp() override {
    AvatarFixture::SetUp();
    openScripts();
    // The order is the view chair: index 0 is the player's own panel, 1 the right one and 2 the
    // left one, so the script global seat1 is Panel_right_avatar. Swapping entries would break the
    // tests that check a panel by name.
    static const char* const kSeats[] = {"Panel_self_avatar", "Panel_right_avatar", "Panel_left_avatar"};
    for (int chair = 0; chair < 3; ++chair) {
      cocos2d::LuaPushEngineObject(L, widget(kSeats[chair]), "Widget");
      lua_setglobal(L, ("seat" + std::to_string(chair)).c_str());
    }
    cocos2d::LuaPushEngineObject(L, widget("Panel_room_avatar"), "Widget");
    lua_setglobal(L, "room");
    // The id handed to onEnter as the figure; getAvatarId is expected to give this number back.
    lua_pushnumber(L, kFirstFormat);
    lua_setglobal(L, "figure");
  }
  void TearDown() override {
    // The manager is one instance shared by the whole program, so a figure left seated would still
    // be there in the next test. It is emptied before the base fixture takes the stage down.
    desk()->onExit();
    AvatarFixture::TearDown();
  }
  // The same instance that scripts get from LMAvatarDeskManager:getInstancePtr(), so changes made
  // in Lua can be checked here directly.
  LMAvatarDeskManager* desk() { return LMAvatarDeskManager::getInstancePtr(); }
  // Collects the handed-over play-card moments in heard, as chair and action name, for example
  // "1:chupai". No test registers it; being a member is enough.
  avatartest::AvatarDone m_done;
};

TEST_F(AvatarBindingsTest, ScriptsSeatPlayAndRemoveFigures) {
  // run returns the error text, empty on success, so the test stops here before reading globals
  // that a failed script never set. The chair numbers are chosen for their low byte: 256 is 0x100
  // and gives chair 0, while -254 ends in the byte 0x02 and gives chair 2.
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
  // An empty chair answers every query without an error: no item, an empty action name, not in
  // position and no cards.
  EXPECT_EQ(globalString("empty"), "nil [] false 0");
  EXPECT_EQ(globalString("won"), "shengli true") << "chair 256 is chair 0";
  // enumConfigActionVictory and enumConfigActionOutGameResultWin both read back as shengli, so the
  // name alone does not tell which constant was played.
  EXPECT_EQ(globalString("left"), "shengli") << "the action form seats the figure, then plays";
  EXPECT_EQ(globalNumber("cards"), 5);
  EXPECT_EQ(globalString("gone"), "nil");
  // Leaving chair 2 must not touch chair 0, whose figure was seated by the same script.
  EXPECT_NE(desk()->getAvatarDeskItem(0), nullptr);
  EXPECT_EQ(desk()->getAvatarDeskItem(2), nullptr);
  // The manager is the program's: its delete refuses, and it keeps its seated figure.
  EXPECT_NE(run("desk:delete()").find("the desk manager belongs to the program and is never deleted"),
            std::string::npos);
  // With nil in place of the manager, delete is a silent no-op, unlike the call on the real
  // instance above, which raises an error.
  EXPECT_EQ(run("LMAvatarDeskManager.delete(nil)\nstill = desk:getAvatarActionName(0)"), "");
  EXPECT_EQ(globalString("still"), "shengli");
  EXPECT_NE(desk()->getAvatarDeskItem(0), nullptr);
}

// A figure a script makes and shows itself: fresh, it is no avatar and plays nothing; shown,
// it plays the configured actions, names its widget and gives bone positions and names back.
TEST_F(AvatarBindingsTest, ScriptsDriveTheirOwnBaseFigure) {
  cocos2d::CCNode* marker = cocos2d::CCNode::create();
  // Holds the marker for the test, so it can still be asked for its parent after the bone has let
  // go of it. The release further down balances this.
  marker->retain();
  cocos2d::LuaPushEngineObject(L, marker, "CCNode");
  lua_setglobal(L, "marker");
  // The order matters: the first avatarPlayEvent comes before onEnter and must be harmless, the
  // second comes after it and must take effect. Id 38 is one past
  // enumConfigActionOutGameResultLose, which is 37. getBoneDisplayPosByName returns two values,
  // the point and the bone name it was given.
  ASSERT_EQ(
      run("a = LMAvatarBase:new()\n"
          "fresh = a:getAvatarId() .. ' [' .. a:getAvatarActionName() .. '] ' .. tostring(a:getAvatarAttachNode())\n"
          "a:avatarPlayEvent(enumConfigActionVictory)\n"
          "shown = tostring(a:onEnter(figure, seat0))\n"
          "id = a:getAvatarId()\n"
          "sameSeat = tostring(rawequal(a:getAvatarAttachNode(), seat0))\n"
          "a:avatarPlayEvent(enumConfigActionVictory)\n"
          "won = a:getAvatarActionName()\n"
          "a:avatarPlayEvent(38)\n"
          "still = a:getAvatarActionName()\n"
          "a:updataAvatarAnim(0.1)\n"
          "a:continuePlayLastAction()\n"
          "a:updateAvatarCardCount(3)\n"
          "a:updateAvatarLeftCardCound(4, true)\n"
          "point, bone = a:getBoneDisplayPosByName('shouB')\n"
          "kind = tolua.type(point)\n"
          "added = a:addNodeToBone('shouB', marker)"),
      "");
  EXPECT_NE(marker->getParent(), nullptr) << "on the bone";
  // Kept apart from the first script so that the marker's parent can be checked in between. The
  // figure came from LMAvatarBase:new, so the script has to delete it itself, after leaving the
  // table and exiting.
  ASSERT_EQ(run("a:removeNodeFromBone(marker)\n"
                "left = tostring(a:leaveTable())\n"
                "a:onExit()\n"
                "a:delete()"),
            "");
  EXPECT_EQ(marker->getParent(), nullptr);
  marker->release();
  EXPECT_EQ(globalString("fresh"), "0 [] nil");
  EXPECT_EQ(globalString("shown"), "true");
  EXPECT_EQ(globalNumber("id"), kFirstFormat);
  // rawequal bypasses any equality metamethod, so this proves the script got back the very
  // userdata that SetUp stored as seat0.
  EXPECT_EQ(globalString("sameSeat"), "true");
  EXPECT_EQ(globalString("won"), "shengli");
  EXPECT_EQ(globalString("still"), "shengli") << "38 is no action";
  EXPECT_EQ(globalString("kind"), "CCPoint");
  EXPECT_EQ(globalString("bone"), "shouB");
  EXPECT_EQ(globalString("added"), "shouB");
  EXPECT_EQ(globalString("left"), "true");
  EXPECT_EQ(widget("Panel_self_avatar")->getChildrenCount(), 0u) << "leaving the table takes the figure away";
}

// The lobby's figure through its own entry, with the base's entries reaching its overrides.
TEST_F(AvatarBindingsTest, ScriptsShowTheLobbyFigure) {
  // The third argument of onEnter starts an action by itself: the greeting is read with no
  // avatarPlayEvent before it. The figure comes from new_local and belongs to the collector, so
  // dropping r and forcing a collection runs its cleanup inside the checked script.
  ASSERT_EQ(run("r = LMAvatarAtRoom:new_local()\n"
                "r:onEnter(figure, room, enumConfigActionOutGameLeft)\n"
                "greeting = r:getAvatarActionName() .. ' ' .. r:getAvatarId()\n"
                "r:avatarPlayEvent(enumConfigActionOutGamePersonInfo)\n"
                "showing = r:getAvatarActionName()\n"
                "r:stopAction()\n"
                "r:onExit()\n"
                "gone = '[' .. r:getAvatarActionName() .. ']'\n"
                "r = nil\n"
                "collectgarbage('collect')"),
            "");
  EXPECT_EQ(globalString("greeting"), std::string("dazhaohu ") + std::to_string(kFirstFormat));
  EXPECT_EQ(globalString("showing"), "zhanshi");
  EXPECT_EQ(globalString("gone"), "[]");
  EXPECT_EQ(widget("Panel_room_avatar")->getChildrenCount(), 0u);
}

// A seat's figure made by a script: hidden once shown, hands the play-card moment over on its
// frame event or its timer, and returns to normal play after a pleased action.
TEST_F(AvatarBindingsTest, ScriptsDriveASeatFigure) {
  // Chair 257 is 0x101, whose low byte is 1. Calling animListener by hand stands in for the frame
  // event, so no animation has to run. The figure stays in the global d for the second script.
  ASSERT_EQ(run("d = LMAvatarAtDesk()\n"
                "d:setViewChair(257)\n"
                "sits = tostring(d:getSitFlag())\n"
                "shown = tostring(d:onEnter(figure, seat1))\n"
                "d:avatarPlayEvent(enumConfigActionGiveCard, false)\n"
                "playing = d:getAvatarActionName()\n"
                "d:animListener(nil, nil)"),
            "");
  EXPECT_EQ(globalString("sits"), "false");
  EXPECT_EQ(globalString("shown"), "true");
  EXPECT_FALSE(widget("Panel_right_avatar")->isVisible()) << "hidden until its player sits down";
  EXPECT_EQ(globalString("playing"), "chupai");
  EXPECT_EQ(m_done.heard, std::vector<std::string>{"1:chupai"}) << "chair 257 is chair 1";
  // AvatarEventTimer(0) has two effects here: after enumConfigActionGiveCard it hands the moment
  // over, after enumConfigActionJustBigger it brings the figure back to daiji. The last play
  // passes true, and its frame event then reports nothing, so heard ends with two entries: one
  // from the first script and one from the timer.
  ASSERT_EQ(run("d:avatarPlayEvent(enumConfigActionGiveCard, false)\n"
                "d:AvatarEventTimer(0)\n"
                "d:avatarPlayEvent(enumConfigActionJustBigger, false)\n"
                "pleased = d:getAvatarActionName()\n"
                "d:AvatarEventTimer(0)\n"
                "after = d:getAvatarActionName()\n"
                "d:avatarPlayEvent(enumConfigActionGiveCard, true)\n"
                "d:animListener(nil, nil)\n"
                "d:onExit()\n"
                "d = nil\n"
                "collectgarbage('collect')"),
            "");
  EXPECT_EQ(m_done.heard, (std::vector<std::string>{"1:chupai", "1:chupai"})) << "the last play hands nothing over";
  EXPECT_EQ(globalString("pleased"), "deyi");
  EXPECT_EQ(globalString("after"), "daiji");
}

// The seat figures the desk manager hands out carry the seat figure's entries and the base's.
TEST_F(AvatarBindingsTest, TheManagersSeatFiguresAreScriptFigures) {
  // The item answers getSitFlag as well as getAvatarId, so it carries the seat figure's own
  // entries and the inherited ones. Dropping it and collecting shows that the script held no
  // ownership.
  ASSERT_EQ(run("desk = LMAvatarDeskManager:getInstancePtr()\n"
                "desk:onEnter(2, figure, seat2)\n"
                "item = desk:getAvatarDeskItem(2)\n"
                "item:avatarPlayEvent(enumConfigActionVictory, false)\n"
                "won = item:getAvatarActionName() .. ' ' .. item:getAvatarId() .. ' ' .. tostring(item:getSitFlag())\n"
                "item = nil\n"
                "collectgarbage('collect')"),
            "");
  EXPECT_EQ(globalString("won"), std::string("shengli ") + std::to_string(kFirstFormat) + " false");
  ASSERT_NE(desk()->getAvatarDeskItem(2), nullptr) << "the collector leaves the manager's figure alone";
  // The action played through the item is visible through the manager too, so both speak of one
  // figure.
  EXPECT_EQ(desk()->getAvatarActionName(2), "shengli");
}

}  // namespace
