// The custom-widget package from Lua scripts, on widgets a layout builds: the item-event
// constants, creation, the list's and the grid's scroll operations and item presses, the grid's
// children, the button's hover picture, cap insets and animation flags, and refused arguments.
#include <gtest/gtest.h>

extern "C" {
#include <lua.h>
}
#include <tolua++.h>

#include <deque>
#include <string>
#include <vector>

#include "Source/GUI/CustomButton.h"
#include "Source/GUI/CustomGridView.h"
#include "Source/GUI/CustomLabel.h"
#include "Source/GUI/CustomListView.h"
#include "Source/GUI/LMGridView.h"
#include "Source/ResManager/SpriteCCB.h"
#include "support/ScriptProbe.h"
#include "engine/ImageFiles.h"
#include "engine/core/base/CCArray.h"
#include "engine/lua/LuaEngineObjects.h"
#include "support/DisplayStandIns.h"
#include "support/LayoutBuilder.h"
#include "support/UIFixture.h"

using namespace cocos2d;
using namespace cocos2d::ui;

namespace {

// The item events a list or a grid reports, in order.
class ItemEvents : public CCObject {
public:
  // The list reports its own enum and the grid a plain int. Both go into one vector of ints, so
  // the two views can be checked against the same kind of expected list.
  void onList(CCObject*, ListViewEventType type) { events.push_back(type); }
  void onGrid(CCObject*, int type) { events.push_back(type); }
  std::vector<int> events;
};

// Fixture that builds its widgets the way the program does, from a layout document, and gives each
// one to scripts under a global name. Tests act through Lua and check the same objects through the
// button, list and grid pointers.
class CustomWidgetBindingsTest : public enginetest::UIFixture, protected lmtest::ScriptProbe {
protected:
  void SetUp() override {
    UIFixture::SetUp();
    openScripts();
    // Scripts cannot make an animation record: the program hands them its own, here newInfo().
    lua_pushlightuserdata(L, &m_infos);
    // The address of m_infos travels as the closure's first upvalue, which lets the static newInfo
    // reach this fixture without a global variable.
    lua_pushcclosure(L, newInfo, 1);
    lua_setglobal(L, "newInfo");

    // A button, a 200 x 300 list of 10 items 100 high and a 300 x 400 grid.
    lmtest::LayoutBuilder layout(800, 600);
    // The anchor 0, 0 puts the root's corner at the origin, so the positions below can be read as
    // scene coordinates.
    auto& root = layout.root("Layout", "root").size(800, 600).anchor(0, 0);
    root.child("CustomButton", "Button").size(100, 40).pos(500, 500).touch().custom("{}");
    // Ten items of 100 make 1000 of content in a view of 300. The inner container's y therefore
    // runs from -700, with the first item at the top, to 0, with the last item at the bottom. The
    // scroll tests rely on these numbers.
    auto& items = root.child("CustomListView", "List")
                      .size(200, 300)
                      .pos(100, 100)
                      .anchor(0, 0)
                      .touch()
                      .option("direction", 1)
                      .custom("{}");
    // The names Item0 to Item9 are looked up by a later test, and the touch flag lets the items
    // take presses.
    for (int i = 0; i < 10; ++i) items.child("Layout", "Item" + std::to_string(i)).size(160, 100).touch();
    // The grid starts without items; tests that need rows add their own.
    root.child("CustomGridView", "Grid").size(300, 400).pos(400, 50).anchor(0, 0).touch();
    // The document has to be on disk first, because the reader loads it by file name.
    m_dir.write("ui/widgets.json", layout.json());
    Widget* widgets = extension::GUIReader::shareReader()->widgetFromJsonFile("ui/widgets.json");
    ASSERT_NE(widgets, nullptr);
    m_group->addWidget(widgets);
    button = dynamic_cast<CustomButton*>(widgets->getChildByName("Button"));
    list = dynamic_cast<CustomListView*>(widgets->getChildByName("List"));
    grid = dynamic_cast<CustomGridView*>(widgets->getChildByName("Grid"));
    // A missing or wrongly typed widget is a fatal failure in SetUp, so googletest skips the test
    // body and no null pointer is used.
    ASSERT_TRUE(button && list && grid);
    // Tests read positions straight after SetUp, so one frame passes first.
    step();
    setGlobal(button, "CustomButton", "button");
    setGlobal(list, "CustomListView", "list");
    setGlobal(grid, "CustomGridView", "grid");
  }
  // Lua function that adds a fresh record to the fixture's deque and returns it. It is static
  // because Lua calls it through a plain function pointer.
  static int newInfo(lua_State* S) {
    auto* infos = static_cast<std::deque<CustomButtonCCBInfo>*>(lua_touserdata(S, lua_upvalueindex(1)));
    // Appending to a deque leaves references to its earlier elements valid. A vector could move
    // them and break the records that scripts still hold.
    infos->emplace_back();
    // Pushed without handing ownership over: the collector drops the userdata, and the record
    // stays with the fixture.
    tolua_pushusertype(S, &infos->back(), "CustomButtonCCBInfo");
    return 1;
  }
  // The push leaves one value on the Lua stack and lua_setglobal pops it, so the stack ends as it
  // began.
  void setGlobal(CCObject* object, const char* type, const char* name) {
    LuaPushEngineObject(L, object, type);
    lua_setglobal(L, name);
  }
  // The scroll position as the tests measure it. It is negative while content remains below the
  // view and 0 at the bottom.
  float innerY(ScrollView* view) { return view->getInnerContainer()->getPositionY(); }

  // Keeps the records alive until the fixture goes, since scripts and userdata refer to them by
  // address.
  std::deque<CustomButtonCCBInfo> m_infos;
  // This and the next two point into the widget tree, which owns the widgets; they are null until
  // SetUp has found them.
  CustomButton* button = nullptr;
  CustomListView* list = nullptr;
  CustomGridView* grid = nullptr;
};

TEST_F(CustomWidgetBindingsTest, ConstantsAndCreation) {
  // The constants are joined without separators, so the expected text is the list's four values 0
  // 1 2 3 followed by the grid's. CustomLayout is read as an ordinary global, which gives nil when
  // no package defines it.
  ASSERT_EQ(run("events = CustomListView_ONSELECTEDITEM_START .. CustomListView_ONSELECTERITEM_SCROLL .."
                " CustomListView_ONSELECTEDITEM_END .. CustomListView_ONSELECTEDITEM_CANCEL ..\n"
                " CustomGridView_ONSELECTEDITEM_START .. CustomGridView_ONSELECTERITEM_SCROLL .."
                " CustomGridView_ONSELECTEDITEM_END .. CustomGridView_ONSELECTEDITEM_CANCEL\n"
                "b = CustomButton:create()\nl = CustomLabel:create()\nlayoutBound = tostring(CustomLayout)\n"
                "lv = CustomListView:create()\ngv = CustomGridView:create()"),
            "");
  EXPECT_EQ(globalString("events"), "01230123");
  // The cast tests the real C++ type of the object, not the class name its userdata carries.
  EXPECT_NE(dynamic_cast<CustomButton*>(global<CCObject>("b")), nullptr);
  EXPECT_NE(dynamic_cast<CustomLabel*>(global<CCObject>("l")), nullptr);
  EXPECT_EQ(globalString("layoutBound"), "nil") << "the custom layout is no script class";
  auto* created = dynamic_cast<CustomListView*>(global<CCObject>("lv"));
  ASSERT_NE(created, nullptr);
  EXPECT_FALSE(created->isWheelPassThrough());
  EXPECT_NE(dynamic_cast<CustomGridView*>(global<CCObject>("gv")), nullptr);
  ASSERT_EQ(run("list:setEnableStartFromButtom(true)\nfromBottom = tostring(list:getEnableStartFromButtom())\n"
                "list:setEnableAutoItemVisible(true)\nauto = list:getEnableAutoItemVisible()"),
            "");
  EXPECT_TRUE(list->getEnableStartFromButtom());
  EXPECT_TRUE(list->getEnableAutoItemVisible());
  EXPECT_EQ(globalString("fromBottom"), "true");
  // Left out, the flag is false.
  ASSERT_EQ(run("list:setEnableAutoItemVisible()"), "");
  // The flag was true just before, so the call without an argument really wrote false instead of
  // leaving the old value.
  EXPECT_FALSE(list->getEnableAutoItemVisible());
}

TEST_F(CustomWidgetBindingsTest, ListScrollsAsScriptsAsk) {
  CCNode* thumb = CCNode::create();
  thumb->setContentSize(CCSize(10, 40));
  CCNode* channel = CCNode::create();
  channel->setContentSize(CCSize(10, 300));
  setGlobal(thumb, "CCNode", "thumb");
  setGlobal(channel, "CCNode", "channel");
  ASSERT_EQ(run("list:setThumbAndChannelSprite(thumb, channel, -5)"), "");
  EXPECT_EQ(list->getThumb(), thumb);
  EXPECT_EQ(list->getChannel(), channel);
  // The thumb sits at the right edge, shifted by the third argument: 200 wide, less 10 for the
  // thumb, less 5, gives 185.
  EXPECT_FLOAT_EQ(thumb->getPositionX(), 200 - 10 - 5);

  // The rows run in order, and each starts where the one before it stopped. scrollUp(50) raises y
  // from -700 to -650, while scrollDownPage raises it by one view height, from -650 to -350. The
  // page calls thus move y the opposite way to the distance calls of the same name. Item 2 at the
  // top is -700 + 2 * 100 = -500; the indexes -1 and 1e300 both give the top, -700.
  const struct {
    const char* code;
    float y;  // of the inner container afterwards (view 300, inner 1000)
  } kCases[] = {
      {"list:scrollToPercent(1)", -700},
      {"list:scrollUp(50)", -650},
      {"list:scrollDownPage()", -350},
      {"list:scrollDown(50)", -400},
      {"list:scrollUpPage()", -700},
      {"list:scrollToPercent(0)", 0},
      {"list:scrollItemToTop(-1)", -700},
      {"list:scrollItemToTop(2)", -500},
      {"list:scrollItemToTop(1e300)", -700},
      {"list:scrolltoNewest()", 0},
      {"list:scroll(CCPoint(0, 40), CCPoint(0, 0))", 0},
  };
  for (const auto& c : kCases) {
    // An ASSERT, because a failed step would make the expected positions of the later rows
    // meaningless.
    ASSERT_EQ(run(c.code), "") << c.code;
    EXPECT_FLOAT_EQ(innerY(list), c.y) << c.code;
  }
  ASSERT_EQ(run("list:scrollToPercent(1)\nlist:scroll(25, true)"), "");
  // Given a distance and true, scroll moves the content itself: -700 + 25.
  EXPECT_FLOAT_EQ(innerY(list), -675);

  // The newest entry: the thumb reaches the bottom of its track at the next update.
  ASSERT_EQ(run("list:scrolltoNewest()"), "");
  // The content has already jumped, but the thumb still stands at its old place until update is
  // called.
  EXPECT_GT(thumb->getPositionY(), 0);
  ASSERT_EQ(run("list:update(0)"), "");
  EXPECT_FLOAT_EQ(thumb->getPositionY(), 0);

  setGlobal(list->getItem(3), "Widget", "item");
  // The coordinates are copied into two global numbers, because the point itself is local to the
  // script.
  ASSERT_EQ(run("local p = list:getItemWorldPos(item)\nx, y = p.x, p.y"), "");
  // Computed by the same method called from C++, so the check is about carrying the point through
  // Lua and not about the layout.
  const CCPoint expected = list->getItemWorldPos(list->getItem(3));
  EXPECT_FLOAT_EQ(globalNumber("x"), expected.x);
  EXPECT_FLOAT_EQ(globalNumber("y"), expected.y);

  ASSERT_EQ(run("list:removeThumbAndChannelSprite()"), "");
  EXPECT_EQ(list->getThumb(), nullptr);
}

TEST_F(CustomWidgetBindingsTest, GridScrollsAndEmpties) {
  // Seven items at three to a row fill three rows, the last with a single item. At 300 a row the
  // content is 900 high in a view of 400, so the inner y runs from -500 at the top to 0 at the
  // bottom.
  grid->setNumOfItemsInARow(3);
  grid->getInnerContainer()->setLayoutType(LAYOUT_RELATIVE);
  for (int i = 0; i < 7; ++i) {
    Layout* item = Layout::create();
    item->setSize(CCSize(100, 300));
    grid->pushBackCustomItem(item);
  }
  // The rows are laid out and a frame passes before the content height is read and scrolling
  // begins.
  grid->refreshView();
  step();
  ASSERT_FLOAT_EQ(grid->getInnerContainerSize().height, 900);
  CCNode* thumb = CCNode::create();
  thumb->setContentSize(CCSize(10, 40));
  setGlobal(thumb, "CCNode", "thumb");
  // The channel may be nil, which leaves the grid with a thumb alone.
  ASSERT_EQ(run("grid:setThumbAndChannelSprite(thumb, nil)\ncount = grid:getChildrenCount()"), "");
  EXPECT_EQ(grid->getThumb(), thumb);
  // Asked for its children, the grid answers for its inner container.
  EXPECT_EQ(globalNumber("count"), grid->getInnerContainer()->getChildrenCount());

  ASSERT_EQ(run("grid:scrollToPercent(1)"), "");
  EXPECT_FLOAT_EQ(innerY(grid), -500);
  ASSERT_EQ(run("grid:scrollUp(100)"), "");
  // Raised by the distance, as with the list: -500 + 100.
  EXPECT_FLOAT_EQ(innerY(grid), -400);
  // A distance given alone is the content's, as with the flag set; along the thumb's travel
  // it is scaled by (900 - 400) / (400 - thumb height).
  ASSERT_EQ(run("grid:scroll(100)"), "");
  EXPECT_FLOAT_EQ(innerY(grid), -300);
  ASSERT_EQ(run("grid:scroll(-100, true)"), "");
  EXPECT_FLOAT_EQ(innerY(grid), -400);
  // The thumb is 40 high and travels 400 - 40 = 360 while the content travels 500, so 36 along the
  // track moves the content by 50, from -400 to -350.
  const float byThumb = 36 * 500 / (400 - thumb->getContentSize().height);
  ASSERT_EQ(run("grid:scroll(36, false)"), "");
  EXPECT_FLOAT_EQ(innerY(grid), -400 + byThumb);
  // An explicit nil counts as false and is scaled by the thumb's travel, so this undoes the step
  // before it. Leaving the flag out, as in scroll(100) above, means true.
  ASSERT_EQ(run("grid:scroll(-36, nil)"), "");
  EXPECT_FLOAT_EQ(innerY(grid), -400);
  ASSERT_EQ(run("grid:scrollDownPage()"), "");
  // A page is the view height, so -400 + 400 reaches the bottom exactly.
  EXPECT_FLOAT_EQ(innerY(grid), 0);
  ASSERT_EQ(run("grid:scrollItemToTop(3)"), "");
  // Item 3 is the first of the second row, one row of 300 below the top: -500 + 300.
  EXPECT_FLOAT_EQ(innerY(grid), -200);
  ASSERT_EQ(run("grid:scrolltoNewest()"), "");
  EXPECT_FLOAT_EQ(innerY(grid), 0);

  ASSERT_EQ(run("grid:removeAllItems()"), "");
  EXPECT_EQ(grid->getItems()->count(), 0u);
  // Without items the content shrinks to the view's own height instead of to zero. There is
  // nothing left to scroll, and the thumb is hidden.
  EXPECT_FLOAT_EQ(grid->getInnerContainerSize().height, 400);
  EXPECT_FALSE(thumb->isVisible());
}

// The rows every grid lays out, from a script: on a new grid and on the layout's custom grid,
// whose own overrides the shared members reach.
TEST_F(CustomWidgetBindingsTest, GridRowsFromScripts) {
  // Inserting b at 0 moves a to index 1, which gives the "10" in order, and pushing nil adds
  // nothing, so getItem(2) is nil. Of the two removals, index 5 is out of range and index 0 takes
  // b away, leaving a alone.
  ASSERT_EQ(
      run("g = LMGridView:create()\n"
          "fresh = g:getDescription() .. ' ' .. g:getItemsMarginHor() .. ' ' .. g:getItemsMarginVer() .. ' ' .."
          " g:getNumOfItemsInARow() .. ' ' .. g:getCurSelectedIndex() .. ' ' .. g:getIndex(nil) .. ' ' .."
          " tostring(g:getItem(0)) .. ' ' .. grid:getDescription()\n"
          "numbers = GRIDVIEW_GRAVITY_CENTER_HORIZONTAL .. GRIDVIEW_ONSELECTEDITEM_HOVER .. GRIDVIEW_PROPERTY_ALIGN .."
          " CUSTOM_BUTTON_STATE_HOVER .. UI_TEX_TYPE_PLIST\n"
          "a = CustomLabel:create()\nb = CustomLabel:create()\n"
          "grid:pushBackCustomItem(a)\ngrid:insertCustomItem(b, 0)\ngrid:pushBackCustomItem(nil)\n"
          "order = grid:getIndex(a) .. grid:getIndex(b) .. tostring(grid:getItem(2)) .. ' ' .. grid:getIndex(g)\n"
          "first = grid:getItem(0)\n"
          "grid:setItemsMargin(4, 6)\ngrid:setNumOfItemsInARow(3)\ngrid:setGravity(GRIDVIEW_GRAVITY_LEFT)\n"
          "margins = grid:getItemsMarginHor() .. ' ' .. grid:getItemsMarginVer() .. ' ' .. grid:getNumOfItemsInARow()\n"
          "grid:removeItem(5)\ngrid:removeItem(0)\n"
          "g:copyPropertiesFrom(grid, GRIDVIEW_PROPERTY_POSITION + GRIDVIEW_PROPERTY_SIZE)\n"
          "g:setDirection(2)"),
      "");
  // The start values of a new grid: no margins, one item in a row and selected index 0. An item
  // that is not in the grid has the index 4294967295, the unsigned form of -1.
  EXPECT_EQ(globalString("fresh"), "GridView 0 0 1 0 4294967295 nil GridView");
  EXPECT_EQ(globalString("numbers"), "246431");
  EXPECT_EQ(globalString("order"), "10nil 4294967295");
  auto* made = dynamic_cast<LMGridView*>(global<CCObject>("g"));
  ASSERT_NE(made, nullptr);
  // The item comes back as the same object that was inserted, not as a copy.
  EXPECT_EQ(global<CCObject>("first"), global<CCObject>("b"));
  EXPECT_EQ(globalString("margins"), "4 6 3");
  EXPECT_EQ(grid->getGravity(), 0);
  ASSERT_EQ(grid->getItems()->count(), 1u) << "an index outside the items removes nothing";
  EXPECT_EQ(grid->getItem(0), global<CCObject>("a"));
  // The two property values are added up to form a mask, so position and size are both taken over
  // in one call.
  EXPECT_TRUE(made->getPosition().equals(grid->getPosition()));
  EXPECT_TRUE(made->getSize().equals(grid->getSize()));
  // Direction 2 is the horizontal one, seen here in the layout type of the inner container.
  EXPECT_EQ(made->getInnerContainer()->getLayoutType(), LAYOUT_LINEAR_HORIZONTAL);
  // A direction that is neither vertical nor horizontal changes nothing.
  ASSERT_EQ(run("g:setDirection(7)\ng:removeAllItems()\ngrid:removeAllItems()"), "");
  EXPECT_EQ(made->getInnerContainer()->getLayoutType(), LAYOUT_LINEAR_HORIZONTAL);
  EXPECT_EQ(grid->getItems()->count(), 0u);
}

// The timeline sprite from a script: made from its document, its timelines asked for and run,
// each finished pass reported to the script's handlers (the second with the parent and tag).
TEST_F(CustomWidgetBindingsTest, TimelineSpriteReportsToScriptHandlers) {
  // A document with one timeline, x, lasting 0.1 seconds. autoPlay is off, so no pass can finish
  // before the script asks for one.
  m_dir.write("fx/pulse.ccbi",
              "{\"root\":{\"class\":\"CCNode\",\"children\":[{\"class\":\"CCLayerColor\",\"size\":[10,10]}]},"
              "\"sequences\":[{\"name\":\"x\",\"id\":0,\"duration\":0.1,\"autoPlay\":false}]}");
  // Texts passed in come back as extra results: createByCcbi returns the sprite and the path,
  // hasAnimation the answer and the name. A document that does not exist still gives a sprite,
  // which knows no timeline and whose runAnimation returns the name without raising an error.
  ASSERT_EQ(run("s, path = CCSpriteCCB:createByCcbi('fx/pulse.ccbi')\n"
                "has, hasName = s:hasAnimation('x')\nhas = tostring(has)\nhasNot = tostring(s:hasAnimation('y'))\n"
                "plain, pass = 0, 0\n"
                "s:registerScriptCompletedCallback(function() plain = plain + 1 end)\n"
                "s:registerScriptCompletedCallbackP(function(parent, tag) pass = pass + 1\n"
                "  passParent = parent\n  passTag = tag end)\n"
                "missing, missingPath = CCSpriteCCB:createByCcbi('fx/none.ccbi')\n"
                "ranMissing = missing:runAnimation('x', true, true) .. tostring(missing:hasAnimation('x'))"),
            "");
  auto* sprite = dynamic_cast<CCSpriteCCB*>(global<CCObject>("s"));
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(globalString("path"), "fx/pulse.ccbi");
  EXPECT_EQ(globalString("has") + globalString("hasName") + globalString("hasNot"), "truexfalse");
  EXPECT_EQ(globalString("missingPath"), "fx/none.ccbi");
  EXPECT_EQ(globalString("ranMissing"), "xfalse");
  // The tag and the parent are set after the handler was registered. The handler still receives
  // both, so they are read when the pass is reported.
  sprite->setTag(42);
  m_scene->addChild(sprite);
  // The second argument says whether the last frame is held. Here it is false, and the document
  // disappears when the pass ends; the later run passes true and it stays visible.
  ASSERT_EQ(run("ran = s:runAnimation('x', false, false)"), "");
  EXPECT_EQ(globalString("ran"), "x");
  ASSERT_NE(sprite->getCCBNode(), nullptr);
  EXPECT_TRUE(sprite->getCCBNode()->isVisible());
  // Steps until the report arrives, with a limit of 600 frames so that a missing report fails the
  // checks below instead of hanging the test.
  for (int frame = 0; frame < 600 && globalNumber("pass") < 1; ++frame) step();
  EXPECT_EQ(globalNumber("plain"), 1);
  EXPECT_EQ(globalNumber("pass"), 1);
  EXPECT_EQ(globalNumber("passTag"), 42);
  EXPECT_EQ(global<CCObject>("passParent"), m_scene);
  EXPECT_FALSE(sprite->getCCBNode()->isVisible()) << "a pass not held hides the document";
  // Without its handler the plain report stops; the other goes on.
  ASSERT_EQ(run("s:unregisterScriptCompletedCallback()\ns:runAnimation('x', true, false)"), "");
  for (int frame = 0; frame < 600 && globalNumber("pass") < 2; ++frame) step();
  EXPECT_EQ(globalNumber("pass"), 2);
  // The count stays at 1 although a second pass has finished, so the removed handler was not
  // called again.
  EXPECT_EQ(globalNumber("plain"), 1);
  EXPECT_TRUE(sprite->getCCBNode()->isVisible()) << "the last frame is held";
  ASSERT_EQ(run("s:unregisterScriptCompletedCallbackP()\ns:stopAnimation()"), "");
  // Stopping hides the document even though its last frame was being held.
  EXPECT_FALSE(sprite->getCCBNode()->isVisible());
}

TEST_F(CustomWidgetBindingsTest, ButtonHoverPictureAndAnimationFlags) {
  // The picture must exist as a file before the button is told to load it by name.
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "image/hover.png", 20, 10));
  ASSERT_EQ(run("button:loadTextureHover(nil)\nbefore = button:getTextureHover()"), "");
  // A nil name leaves the button with an empty name and no hover picture loaded.
  EXPECT_EQ(globalString("before"), "");
  EXPECT_FALSE(button->isHoverTextureLoaded());
  // A texture type beyond the two known ones is read as a file.
  ASSERT_EQ(run("button:loadTextureHover('image/hover.png', 7)\nafter = button:getTextureHover()"), "");
  EXPECT_EQ(globalString("after"), "image/hover.png");
  EXPECT_TRUE(button->isHoverTextureLoaded());
  // The stored type is the file type and not the 7 that the script passed.
  EXPECT_EQ(button->getHoverTextureType(), UI_TEX_TYPE_LOCAL);

  // The start and pause calls are made on a button that has no idle animation, and the empty
  // result of run shows that they raise no error.
  ASSERT_EQ(run("button:setScale(2)\nbutton:setScale9Enabled(true)\nbutton:setAnchorPoint(CCPoint(0, 1))\n"
                "hover = tostring(button:getHoverCCBEnable()) .. tostring(button:getNormalCCBEnable()) .."
                " tostring(button:getIsLoadedNormalCCB())\nbutton:startNormalCCB()\nbutton:pauseNormalCCB()\n"
                "button:setHoverCCBPosition(CCPoint(1, 2))"),
            "");
  EXPECT_FLOAT_EQ(button->getScale(), 2);
  EXPECT_TRUE(button->getAnchorPoint().equals(CCPoint(0, 1)));
  EXPECT_TRUE(button->isScale9Enabled());
  // The hover picture survives the switch to scale-9 drawing and the change of anchor.
  EXPECT_EQ(button->getTextureHover(), "image/hover.png");
  EXPECT_EQ(globalString("hover"), "falsefalsefalse");
}

TEST_F(CustomWidgetBindingsTest, PointerEntriesReachTheViews) {
  // A wheel step over the list (view 300, inner 1000, 10 items) moves it by 100.
  ASSERT_EQ(run("list:scrollToPercent(1)\n"
                "handled = tostring(list:onTouchWheel(CCPoint(150, 200), CCPoint(150, 150)))"),
            "");
  // The move is one item height and not the 50 between the two points: -700 + 100.
  EXPECT_FLOAT_EQ(innerY(list), -600);
  EXPECT_EQ(globalString("handled"), "true");
  // A press beside the list is not taken; a release leaves the content where it is.
  ASSERT_EQ(run("local t = CCTouch()\nt:setTouchInfo(0, 20, 580)\nbegan = tostring(list:onTouchBegan(t, nil))\n"
                "list:onTouchMoved(t, nil)\nlist:onTouchEnded(t, nil)\nlist:onTouchCancelled(t, nil)\n"
                "grid:onTouchBegan(t, nil)\ngrid:onTouchEnded(t, nil, 0)"),
            "");
  // The touch has x 20, left of the list, which covers x 100 to 300. The calls above also pass nil
  // as the event, which is accepted.
  EXPECT_EQ(globalString("began"), "false");
  EXPECT_FLOAT_EQ(innerY(list), -600);
  // A touch is required.
  EXPECT_NE(run("list:onTouchBegan(nil, nil)").find("error in function 'onTouchBegan'."), std::string::npos);
  // Only the touch is nil in a way that matters here; a nil event was accepted above.
  EXPECT_NE(run("grid:onTouchEnded(nil, nil, 0)").find("error in function 'onTouchEnded'."), std::string::npos);
  EXPECT_NE(run("grid:onTouchWheel(CCPoint(0, 0), nil)").find("error in function 'onTouchWheel'."), std::string::npos);
}

TEST_F(CustomWidgetBindingsTest, AnimationDescriptionsFromScripts) {
  // Stands in for the real effect sprites and records the calls made to them. It has to exist
  // before the script sets an animation, and it stays for the whole test.
  lmtest::RecordingEffectSprites effects;
  // Names the timelines each document is said to have: idle.ccbi knows only once, and hover.ccbi
  // only glow.
  effects.timelines["idle.ccbi"] = {"once"};
  effects.timelines["hover.ccbi"] = {"glow"};
  // The same hover record is used twice. With the timeline other, which hover.ccbi does not have,
  // the hover animation stays off; with glow it is switched on. rawget looks in the class table
  // alone, so an inherited new or delete would not be found by mistake.
  ASSERT_EQ(
      run("local idle = newInfo()\nidle.strCCBFileName = 'idle.ccbi'\n"
          "idle.strCCBAniName = 'once'\nidle.bLoop = true\nidle.bShowOriginPic = false\n"
          "fields = idle.strCCBFileName .. idle.strCCBAniName .. tostring(idle.bLoop) .."
          " tostring(idle.bHoldLastFrame) .. tostring(idle.bShowOriginPic)\n"
          "button:setNormalCCB(idle, true)\n"
          "local hover = newInfo()\nhover.strCCBFileName = 'hover.ccbi'\n"
          "hover.strCCBAniName = 'other'\nbutton:setHoverCCB(hover)\nmissing = tostring(button:getHoverCCBEnable())\n"
          "hover.strCCBAniName = 'glow'\nbutton:setHoverCCB(hover)\n"
          "made = tostring(rawget(CustomButtonCCBInfo, 'new')) .. ' ' .. tostring(rawget(CustomButtonCCBInfo, "
          "'delete'))"),
      "");
  // bHoldLastFrame was not assigned by the script and reads as false, the middle one of the three
  // flags.
  EXPECT_EQ(globalString("fields"), "idle.ccbioncetruefalsefalse");
  EXPECT_EQ(globalString("made"), "nil nil") << "no constructor and no delete for the record";
  EXPECT_NE(run("CustomButtonCCBInfo()").find("Attempt to call a non-callable object."), std::string::npos);
  EXPECT_TRUE(button->getIsLoadedNormalCCB());
  EXPECT_TRUE(button->getNormalCCBEnable());
  EXPECT_EQ(globalString("missing"), "false");
  // Read after the whole script, so this is the state left by the second setHoverCCB.
  EXPECT_TRUE(button->getHoverCCBEnable());
  ASSERT_FALSE(effects.calls.empty());
  EXPECT_EQ(effects.calls.front(), "create idle.ccbi");
  // nil descriptions are refused; a wrong field type too.
  EXPECT_NE(run("button:setHoverCCB(nil)").find("error in function 'setHoverCCB'."), std::string::npos);
  // Assigning a string to a boolean field raises an error instead of being converted.
  EXPECT_NE(run("local i = newInfo()\ni.bLoop = 'yes'").find("invalid type in variable assignment"), std::string::npos);
  // Left out, the idle animation is switched on; given false (or nil) it is not.
  const struct {
    const char* call;
    // Expected state of the idle animation. Note the last two rows: leaving the argument out
    // switches it on, while passing nil switches it off.
    bool enabled;
  } kIdleCalls[] = {{"button:setNormalCCB(idle, false)", false},
                    {"button:setNormalCCB(idle)", true},
                    {"button:setNormalCCB(idle, nil)", false}};
  for (const auto& idle : kIdleCalls) {
    ASSERT_EQ(run(std::string("local idle = newInfo()\nidle.strCCBFileName = 'idle.ccbi'\n"
                              "idle.strCCBAniName = 'once'\n") +
                  idle.call),
              "")
        << idle.call;
    // The flag decides only whether the animation is enabled; it is loaded in each of the three
    // cases.
    EXPECT_TRUE(button->getIsLoadedNormalCCB()) << idle.call;
    EXPECT_EQ(button->getNormalCCBEnable(), idle.enabled) << idle.call;
  }
  EXPECT_EQ(run("local i = newInfo()\nhide = i.bHideRedDot"), "");
  // Reading a field the record does not have gives nil without an error; globalString shows a nil
  // global as "<nil>".
  EXPECT_EQ(globalString("hide"), "<nil>");
}

TEST_F(CustomWidgetBindingsTest, ScriptsGiveBackOnlyTheirOwnReference) {
  // Four ways to make a widget, which differ in who gives the reference back: new_local and the
  // plain call leave it to the collector, new leaves it to the script's delete, and create keeps
  // no reference for the script.
  ASSERT_EQ(run("held = CustomButton:new_local()\nkept = CustomListView:new()\nmine = CustomGridView()\n"
                "plain = CustomLabel:create()"),
            "");
  step();  // the autorelease pool of creation is drained
  CCNode* parent = CCNode::create();
  // The parent itself comes from create, so the test retains it to keep it, and through it the
  // views, alive.
  parent->retain();
  auto* held = global<CustomButton>("held");
  auto* kept = global<CustomListView>("kept");
  auto* mine = global<CustomGridView>("mine");
  ASSERT_TRUE(held && kept && mine);
  for (CCNode* node : {static_cast<CCNode*>(held), static_cast<CCNode*>(kept), static_cast<CCNode*>(mine)}) {
    // The count of 1 is the script's own reference. addChild raises it to 2, which keeps the raw
    // pointers usable after the script has let go.
    EXPECT_EQ(node->retainCount(), 1u);
    parent->addChild(node);
  }
  // The collector gives back what new_local made; new needs delete.
  ASSERT_EQ(run("held = nil\nkept:delete()\nkept = nil\ncollectgarbage('collect')"), "");
  // From 2 back to 1: the collector took the script's reference and the parent's remains. Had it
  // freed the object outright, the parent would be left with a dangling child.
  EXPECT_EQ(held->retainCount(), 1u);
  EXPECT_EQ(kept->retainCount(), 1u);
  EXPECT_EQ(mine->retainCount(), 2u);  // still the script's until it goes
  EXPECT_EQ(held->getParent(), parent);
  // The object from the plain call goes back only when its last Lua variable is cleared and a
  // collection runs.
  ASSERT_EQ(run("mine = nil\ncollectgarbage('collect')"), "");
  EXPECT_EQ(mine->retainCount(), 1u);
  // Balances the retain above. The three views are held by this parent alone now, so their
  // pointers are not used after this line.
  parent->release();
  // A created widget nobody kept was freed by the engine: what the script holds is null.
  EXPECT_NE(run("plain:delete()").find("invalid 'self' in function 'delete'"), std::string::npos);
}

// Scripts hand the views an item's press, move and release as the scroll interface gets them:
// a press and a release stay a tap; a move past the tap threshold makes the release a cancel.
TEST_F(CustomWidgetBindingsTest, ItemPressesThroughTheScrollInterface) {
  // Two to a row, so the four items make two rows, and item 3, used below as cell, is the last
  // one.
  grid->setNumOfItemsInARow(2);
  for (int i = 0; i < 4; ++i) {
    Layout* item = Layout::create();
    item->setSize(CCSize(100, 100));
    grid->pushBackCustomItem(item);
  }
  grid->refreshView();
  step();
  // Created with one reference that belongs to the test and is released at the end. Both views
  // report to this one object.
  ItemEvents* events = new ItemEvents();
  list->addEventListenerListView(events, listvieweventselector(ItemEvents::onList));
  grid->addEventListenerGridView(events, gridvieweventselector(ItemEvents::onGrid));
  setGlobal(list->getItem(2), "Widget", "row");
  setGlobal(grid->getItem(3), "Widget", "cell");
  // In the scripts the first argument is the phase: 0 press, 1 move, 2 release, 3 cancel. Without
  // a move the events are 0 and 2. With a move from y 300 to y 100 the release of phase 2 is
  // reported as 3, and the move itself adds no event.
  const struct {
    const char* code;
    std::vector<int> events;
    int selected;  // by the view the code drove
    // Picks the view whose selected index is compared, since the two views keep separate
    // selections.
    bool onGrid;
  } kCases[] = {
      {"list:interceptTouchEvent(0, row, CCPoint(150, 300))\nlist:interceptTouchEvent(2, row, CCPoint(150, 300))",
       {0, 2},
       2,
       false},
      {"list:interceptTouchEvent(0, row, CCPoint(150, 300))\nlist:interceptTouchEvent(1, row, CCPoint(150, 100))\n"
       "list:interceptTouchEvent(2, row, CCPoint(150, 100))",
       {0, 3},
       2,
       false},
      {"grid:interceptTouchEvent(0, cell, CCPoint(500, 300))\ngrid:interceptTouchEvent(2, cell, CCPoint(500, 300))",
       {0, 2},
       3,
       true},
      {"grid:interceptTouchEvent(0, cell, CCPoint(500, 300))\ngrid:interceptTouchEvent(1, cell, CCPoint(500, 100))\n"
       "grid:interceptTouchEvent(3, cell, CCPoint(500, 100))",
       {0, 3},
       3,
       true},
  };
  for (const auto& c : kCases) {
    // Both views write into the same vector, so it is emptied before each row.
    events->events.clear();
    ASSERT_EQ(run(c.code), "") << c.code;
    EXPECT_EQ(events->events, c.events) << c.code;
    // The selection is set by the press and stays after a cancel, so the cancelled rows expect the
    // same index as the taps.
    EXPECT_EQ(c.onGrid ? grid->getCurSelectedIndex() : list->getCurSelectedIndex(), c.selected) << c.code;
  }
  // A release handled by the views themselves leaves the content where it was.
  ASSERT_EQ(run("list:scrollToPercent(0.5)\nlist:handleReleaseLogic(CCPoint(150, 20))\n"
                "grid:handleReleaseLogic(CCPoint(500, 20))\nlist:update(1)\ngrid:update(1)"),
            "");
  // Half of the range of 700 above the start: -700 + 350. The update of a whole second has not
  // moved it.
  EXPECT_FLOAT_EQ(innerY(list), -350);
  EXPECT_FALSE(list->isAutoScrolling());
  // The item is required.
  EXPECT_NE(run("list:interceptTouchEvent(0, nil, CCPoint(0, 0))").find("error in function 'interceptTouchEvent'."),
            std::string::npos);
  EXPECT_NE(run("grid:handleReleaseLogic(nil)").find("error in function 'handleReleaseLogic'."), std::string::npos);
  events->release();
}

// The grid's children are its content's: added, found, listed and removed from scripts.
TEST_F(CustomWidgetBindingsTest, GridChildrenFromScripts) {
  // The inner container may hold children of its own already, so the counts below are relative to
  // this number.
  const int before = static_cast<int>(grid->getInnerContainer()->getChildrenCount());
  Widget* first = Widget::create();
  first->setName("first");
  Widget* second = Widget::create();
  Widget* third = Widget::create();
  setGlobal(first, "Widget", "first");
  setGlobal(second, "Widget", "second");
  setGlobal(third, "Widget", "third");
  // The three forms of addChild: the child alone, with a drawing order, and with an order and a
  // tag.
  ASSERT_EQ(run("grid:addChild(first)\ngrid:addChild(second, 4)\ngrid:addChild(third, 2, 77)\n"
                "count = grid:getChildrenCount()\nlisted = #grid:getChildren()\n"
                "byTag = grid:getChildByTag(77)\nbyName = grid:getChildByName('first')\n"
                "none = tostring(grid:getChildByTag(78)) .. tostring(grid:getChildByName('missing'))"),
            "");
  // Children added to the grid land in its inner container, which is why they scroll with the
  // content.
  EXPECT_EQ(first->getParent(), grid->getInnerContainer());
  EXPECT_EQ(second->getZOrder(), 4);
  EXPECT_EQ(third->getZOrder(), 2);
  EXPECT_EQ(third->getTag(), 77);
  EXPECT_EQ(globalNumber("count"), before + 3);
  EXPECT_EQ(globalNumber("listed"), before + 3);
  EXPECT_EQ(global<Widget>("byTag"), third);
  EXPECT_EQ(global<Widget>("byName"), first);
  EXPECT_EQ(globalString("none"), "nilnil");
  // Lua tables count from 1, so the entry at the table's length is the last one and must match the
  // array's last object.
  ASSERT_EQ(run("local children = grid:getChildren()\nlast = children[#children]"), "");
  EXPECT_EQ(global<Widget>("last"), grid->getInnerChildren()->lastObject());

  // Removal from the grid may drop the last reference, and the parent of first is still checked
  // afterwards.
  first->retain();
  ASSERT_EQ(run("grid:removeChild(first, false)\ngrid:removeChild(second)\nafter = grid:getChildrenCount()"), "");
  EXPECT_EQ(first->getParent(), nullptr);
  // Two of the three added children are gone and third remains.
  EXPECT_EQ(globalNumber("after"), before + 1);
  first->release();
  ASSERT_EQ(run("grid:removeAllChildrenWithCleanup(true)\nempty = #grid:getChildren()"), "");
  // Zero and not the earlier count: whatever the inner container held before goes as well.
  EXPECT_EQ(globalNumber("empty"), 0);
  EXPECT_TRUE(grid->isBackgroundDirty());
  Widget* again = Widget::create();
  setGlobal(again, "Widget", "again");
  ASSERT_EQ(run("grid:addChild(again)\ngrid:removeAllChildren()\nfinal = grid:getChildrenCount()"), "");
  EXPECT_EQ(globalNumber("final"), 0);

  // The size-changed hook fits a content smaller than the view to the view again.
  grid->getInnerContainer()->setSize(CCSize(300, 100));
  ASSERT_EQ(run("grid:onSizeChanged()"), "");
  EXPECT_FLOAT_EQ(grid->getInnerContainerSize().height, 400);
  EXPECT_NE(run("grid:addChild(nil)").find("error in function 'addChild'."), std::string::npos);
  EXPECT_NE(run("grid:addChild(first, 1, 2, 3)").find("error in function 'addChild'."), std::string::npos);
}

TEST_F(CustomWidgetBindingsTest, ButtonCapInsetsListDrawingAndItems) {
  // The width is changed from 30 to 31 after construction, so the expected text also shows that a
  // field written by the script reaches the button.
  ASSERT_EQ(run("local r = CCRect(1, 2, 30, 40)\nr.width = 31\nbutton:setCapInsets(r)\n"
                "local got = button:getCapInsetHoverRenderer()\n"
                "insets = got.x .. ',' .. got.y .. ',' .. got.width .. ',' .. got.height"),
            "");
  EXPECT_EQ(globalString("insets"), "1,2,31,40");
  // The hover insets are the button's own, read through a constant reference that refuses writes.
  EXPECT_NE(run("button:getCapInsetHoverRenderer().x = 9").find("invalid 'self' in accessing variable 'x'"),
            std::string::npos);
  // The refused write left the old values in place.
  EXPECT_TRUE(button->getCapInsetHoverRenderer().equals(CCRect(1, 2, 31, 40)));
  // setCapInsets sets the hover insets together with the common ones.
  EXPECT_TRUE(button->getCapInsets().equals(CCRect(1, 2, 31, 40)));
  // The script deletes the rectangle straight after the call, and the insets are still right
  // below, so the button keeps its own copy.
  ASSERT_EQ(run("local r = CCRect:new(5, 6, 7, 8)\nbutton:setCapInsetsHoverRenderer(r)\nr:delete()"), "");
  EXPECT_TRUE(button->getCapInsetHoverRenderer().equals(CCRect(5, 6, 7, 8)));
  // The hover setter changes the hover insets alone.
  EXPECT_TRUE(button->getCapInsets().equals(CCRect(1, 2, 31, 40)));
  EXPECT_NE(run("button:setCapInsets(nil)").find("error in function 'setCapInsets'."), std::string::npos);
  EXPECT_NE(run("local r = CCRect()\nr.x = 'left'").find("invalid type in variable assignment"), std::string::npos);

  // Drawing a list taller than its view with borders on captures the translucent border.
  ASSERT_EQ(run("list:setTranslucentBorderEnable(true)\nlist:setButtomTranslucentBorderPercent(0.2)\n"
                "list:setTranslucentBorderDirty(true)\nlist:visit()"),
            "");
  // The sprite exists only if the visit above really went through the capture.
  EXPECT_NE(list->getTranslucentBorderSprite(), nullptr);

  // The list's children are its items, in the inner container.
  ASSERT_EQ(run("items = #list:getChildren()\ncount = list:getChildrenCount()\n"
                "byName = list:getChildByName('Item4')\nbyTag = list:getChildByTag(-12345)"),
            "");
  EXPECT_EQ(globalNumber("items"), 10);
  EXPECT_EQ(globalNumber("count"), 10);
  EXPECT_EQ(global<Widget>("byName"), list->getItem(4));
  // A tag that no child has gives nil in the script, read here as a null pointer.
  EXPECT_EQ(global<Widget>("byTag"), nullptr);
}

// Each row makes one call that must fail and names a part of the error text. Some pass a wrong
// argument, others call the method on nil or on an object of another class.
TEST_F(CustomWidgetBindingsTest, RefusedArgumentsNameTheFunction) {
  const struct {
    const char* code;
    // Only a fragment is compared, so the position Lua puts in front of the message does not
    // matter.
    const char* message;
  } kCases[] = {
      {"button:setAnchorPoint(nil)", "error in function 'setAnchorPoint'."},
      {"button:setHoverCCBPosition()", "error in function 'setHoverCCBPosition'."},
      {"button:loadTextures('a', 'b', 'c')", "error in function 'loadTextures'."},
      {"list:scrollToPercent('x')", "error in function 'scrollToPercent'."},
      {"list:scroll(CCPoint(0, 0), nil)", "error in function 'scroll'."},
      {"list:getItemWorldPos(nil)", "error in function 'getItemWorldPos'"},
      {"grid:scrollUp(1, 2)", "error in function 'scrollUp'."},
      {"grid:setThumbAndChannelSprite(nil, nil, 1)", "error in function 'setThumbAndChannelSprite'."},
      {"CustomListView.scrollUpPage(nil)", "invalid 'self' in function 'scrollUpPage'"},
      {"CustomGridView.scrolltoNewest(list)", "error in function 'scrolltoNewest'."},
      // A cast to another engine class finds no object of that class: the method refuses.
      {"tolua.cast(button, 'CustomListView'):scrollUp(1)", "invalid 'self' in function 'scrollUp'"},
      {"tolua.cast(list, 'CustomButton'):setScale(3)", "invalid 'self' in function 'setScale'"},
      {"tolua.cast(grid, 'CCSpriteCCB'):stopAnimation()", "invalid 'self' in function 'stopAnimation'"},
      {"tolua.cast(list, 'LMAvatarAtDesk'):setViewChair(1)", "invalid 'self' in function 'setViewChair'"},
      {"tolua.cast(button, 'CustomGridView'):addChild(CustomLabel:create())", "invalid 'self' in function 'addChild'"},
      {"tolua.cast(button, 'LMGridView'):delete()", "invalid 'self' in function 'delete'"},
  };
  for (const auto& c : kCases) {
    const std::string message = run(c.code);
    EXPECT_NE(message.find(c.message), std::string::npos) << c.code << " -> " << message;
  }
  // -700 is the top, where the list stands after SetUp, so none of the refused scroll calls moved
  // it.
  EXPECT_FLOAT_EQ(innerY(list), -700);  // nothing refused changed the list
  EXPECT_FLOAT_EQ(button->getScale(), 1);
  // A cast that names the object's own class or one of its bases reaches it.
  ASSERT_EQ(run("local asWidget = tolua.cast(grid, 'Widget')\n"
                "tolua.cast(asWidget, 'LMGridView'):setNumOfItemsInARow(4)\n"
                "tolua.cast(asWidget, 'CustomGridView'):scrollToPercent(0)"),
            "");
  // The grid was first cast to Widget and then to LMGridView, and the call still reached the
  // CustomGridView itself.
  EXPECT_EQ(grid->getNumOfItemsInARow(), 4);
}

}  // namespace
