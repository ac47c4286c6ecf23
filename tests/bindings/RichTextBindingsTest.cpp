// The rich-text package from Lua scripts: creation, element set-up, labels, element removal,
// argument errors and who frees what.
#include <gtest/gtest.h>

extern "C" {
#include <lua.h>
}
#include <tolua++.h>

#include <string>

#include "Source/GUI/RichElement.h"
#include "Source/GUI/RichLabel.h"
#include "Source/GUI/RichText.h"
#include "support/ScriptProbe.h"
#include "support/EngineFixture.h"
#include "engine/core/label/CCLabelFreeType.h"

using namespace cocos2d;
using namespace cocos2d::ui;

namespace {

// Runs short Lua chunks against the bound rich-text classes and checks the resulting C++ objects.
// A chunk leaves its results in Lua globals, since locals end with the chunk, and the test then
// fetches them with global<T>() or globalString(). run() gives back the error text, so comparing
// it with "" asserts that the whole chunk succeeded. Several tests call run() more than once and
// rely on globals from the earlier chunk, so the order of those calls matters.
class RichTextBindingsTest : public enginetest::ResourceFixture, protected lmtest::ScriptProbe {
protected:
  void SetUp() override {
    // The override replaces the base SetUp, so the engine fixture has to be started explicitly;
    // here that happens before the script state is opened.
    ResourceFixture::SetUp();
    openScripts();
  }
};

TEST_F(RichTextBindingsTest, CreateFromMarkupWithAndWithoutASize) {
  ASSERT_EQ(run("a = RichText:create('<font size=\"20\">abc</font>', 0)\n"
                "b = RichText:create('<font size=\"20\">abc</font>', 0, CCSize(0, 0))\n"
                "c = RichText:create('<font size=\"20\">abcdef</font>', 0, CCSize(40, 30))\n"
                "d = RichText:create()\n"
                "local s = a:getContentSize()\n"
                "size = s.width .. 'x' .. s.height\n"
                "kinds = RICH_TEXT .. RICH_IMAGE .. RICH_LINK .. RICH_BREAK .. RICH_CUSTOM"),
            "");
  RichText* a = global<RichText>("a");
  RichText* b = global<RichText>("b");
  RichText* c = global<RichText>("c");
  ASSERT_TRUE(a && b && c && global<RichText>("d"));
  EXPECT_TRUE(a->isIgnoreContentAdaptWithSize());
  // An explicit size of 0x0 counts as no size: b keeps adapting to its content just like a, while
  // the 40x30 given to c turns that off.
  EXPECT_TRUE(b->isIgnoreContentAdaptWithSize());
  EXPECT_FALSE(c->isIgnoreContentAdaptWithSize());
  EXPECT_EQ(a->getElements().size(), 1u);
  // The 30x20 measured for "abc" at font size 20 means 10 units per glyph, so "abcdef" needs 60
  // and cannot fit one row of width 40.
  EXPECT_EQ(c->getRows().size(), 2u);
  EXPECT_EQ(globalString("size"), "30x20");
  // Joining the constants pins their values as well as their presence: text 0, image 1, link 2,
  // break 3, custom 4.
  EXPECT_EQ(globalString("kinds"), "01234");
  EXPECT_EQ(run("ok = d:initWithString('<br/>', 1)\nd:ignoreContentAdaptWithSize()\nd:formatText()"), "");
  // ignoreContentAdaptWithSize() was called from Lua without its boolean, and the missing argument
  // arrives as false.
  EXPECT_FALSE(global<RichText>("d")->isIgnoreContentAdaptWithSize());
  EXPECT_EQ(global<RichText>("d")->getElements().size(), 1u);
}

TEST_F(RichTextBindingsTest, ElementInitReturnsTrueAndItsStrings) {
  ASSERT_EQ(
      run("t = RichElementText:create()\n"
          "r1, r2, r3 = t:init('hello', 'f.ttf', 18)\n"
          "i = RichElementImage:create()\n"
          "i1, i2 = i:init(nil)\n"
          "l = RichElementLink:create()\n"
          "l:init('go', nil, 12)\n"
          "l:setLinkUrl('cmd://go')\n"
          "b = RichElementBreak:create()\n"
          "b1 = b:init(3)\n"
          "n = RichElementCustomNode:create(nil)\n"
          "out = tostring(r1) .. '|' .. r2 .. '|' .. r3 .. '|' .. tostring(i1) .. '|' .. i2 .. '|' .. tostring(b1)"),
      "");
  // String arguments come back as extra results after the boolean, but the font size does not. The
  // empty field between the two bars is i2: nil went in and an empty string came out. Had i2 been
  // nil, the concatenation would have raised an error.
  EXPECT_EQ(globalString("out"), "true|hello|f.ttf|true||true");
  RichElementText* t = global<RichElementText>("t");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->getText(), "hello");
  EXPECT_EQ(t->getFontName(), "f.ttf");
  EXPECT_FLOAT_EQ(t->getFontSize(), 18.f);
  RichElementLink* l = global<RichElementLink>("l");
  EXPECT_EQ(l->getFontName(), "");  // nil as a string is the empty string
  EXPECT_EQ(l->getLinkUrl(), "cmd://go");
  EXPECT_FLOAT_EQ(global<RichElementBreak>("b")->getValue(), 3.f);
  EXPECT_EQ(global<RichElementCustomNode>("n")->getCustomNode(), nullptr);
}

TEST_F(RichTextBindingsTest, LabelOperations) {
  ASSERT_EQ(run("lab, text, font = RichLabel:createLabel('ab', 'f.ttf', 20, 2)\n"
                "lab:setUnderLine(true)\n"
                "lab:enableUnderLine(ccColor4B(1, 2, 3, 255))\n"
                "shownAfterNoSize = lab:getRichIndex()\n"
                "touch = CCTouch:new_local()\n"
                "touch:setTouchInfo(0, 500, 500)\n"
                "began = lab:onTouchBegan(touch, nil)\n"
                "e1 = lab:onTouchEnded(touch, nil)\n"
                "e2 = lab:onTouchEnded(touch, nil)\n"
                "len = lab:getStringLenWithDimensionWidth(15)\n"
                "lab:setHovered(true)\n"
                "hov = lab:IsHoverd()\n"
                "lab:setTextColor(ccColor4B(9, 8, 7, 6))\n"
                "lab:setOpacity(300)\n"
                "hit = lab:hitTest(CCPoint(0, 0))\n"
                "out = text .. font .. tostring(began) .. tostring(e1) .. tostring(e2) .. len .. tostring(hov)"),
            "");
  // The touch at (500, 500) misses the label, so began is false. The two onTouchEnded calls are
  // identical yet return true and then false, so the first one changes the label's state and their
  // order matters.
  EXPECT_EQ(globalString("out"), "abf.ttffalsetruefalse2true");
  RichLabel* lab = global<RichLabel>("lab");
  ASSERT_NE(lab, nullptr);
  EXPECT_EQ(lab->getRichIndex(), 2);
  EXPECT_FALSE(lab->getUnderlineNode()->isVisible());  // no size: -1 hides the underline
  // setTextColor on the label also reaches its underline node, which is why the red value 9 is
  // read there.
  EXPECT_EQ(lab->getUnderlineNode()->getTouchColor().r, 9);
  // Opacity is stored in one byte, so 300 wraps to 44 instead of being clamped to 255.
  EXPECT_EQ(lab->getTextLabel()->getOpacity(), 300 & 0xFF);
  ASSERT_EQ(run("u = UnderlineNode:createUnderlineNode(30)\n"
                "u:setTouchColor(ccColor3B(4, 5, 6))\n"
                "u:setNodeWidth(12)\nu:setUnderLineSize(3)\nu:draw()"),
            "");
  UnderlineNode* u = global<UnderlineNode>("u");
  EXPECT_FLOAT_EQ(u->getNodeWidth(), 12);
  EXPECT_EQ(u->getTouchColor().b, 6);
}

TEST_F(RichTextBindingsTest, RemoveElementByElementAndByIndex) {
  ASSERT_EQ(run("r = RichText:create()\n"
                "e1 = RichElementText:create()\n"
                "e2 = RichElementText:create()\n"
                "r:pushBackElement(e1)\nr:pushBackElement(e2)\nr:pushBackElement(e1)\n"
                "r:removeElement(e1)\n"
                "n1 = RichElementBreak:create()\n"
                "r:insertElement(n1, 0)\n"
                "r:removeElement(1)\n"),
            "");
  RichText* r = global<RichText>("r");
  // The list starts as e1, e2, e1. Removing e1 by element must drop both occurrences, leaving e2;
  // the break then goes in at 0 and index 1 removes e2. If only the first e1 were dropped, two
  // elements would remain here.
  ASSERT_EQ(r->getElements().size(), 1u);
  EXPECT_EQ(r->getElements()[0]->getType(), RICH_BREAK);
  // Taking out the last element lets formatText and visit run on an empty list.
  EXPECT_EQ(run("r:removeElement(0)\nr:formatText()\nr:visit()\nr:setVerticalSpace(2)\n"
                "r:setAnchorPoint(CCPoint(0, 0))\nr:setPosition(CCPoint(5, 6))\nd = r.__CCSAXDelegator__"),
            "");
  EXPECT_TRUE(r->getElements().empty());
  EXPECT_FLOAT_EQ(r->getPositionX(), 5.f);
}

TEST_F(RichTextBindingsTest, ArgumentErrorsNameTheFunction) {
  // Each message is matched as a substring, because the full error text carries more. The cases
  // cover missing and surplus arguments (a trailing nil still counts), wrong types, a nil self,
  // and a method that is not bound, where the error comes from Lua itself.
  const struct {
    const char* code;
    const char* message;
  } kCases[] = {
      {"RichLabel:createLabel('a')", "error in function 'createLabel'."},
      {"RichLabel:createLabel('a', 'f', 1, 2, nil)", "error in function 'createLabel'."},
      {"RichLabel.setTextColor(nil, ccColor4B(1, 2, 3, 4))", "invalid 'self' in function 'setTextColor'"},
      {"RichText:create():removeElement('x')", "error in function 'removeElement'."},
      {"RichText:create():pushBackElement(RichElementText:create(), 1)", "error in function 'pushBackElement'."},
      {"RichElementText:create():init('a', 'b')", "error in function 'init'."},
      {"RichLabel:create()", "attempt to call method 'create'"},
      {"RichLabel:createLabel('a', 'f', 1, 2):enableOutline(nil)", "error in function 'enableOutline'."},
      {"local x = RichText.__CCSAXDelegator__", "invalid 'self' in accessing variable '__CCSAXDelegator__'"},
  };
  for (const auto& c : kCases) {
    const std::string message = run(c.code);
    EXPECT_NE(message.find(c.message), std::string::npos) << c.code << " -> " << message;
  }
  // The failing argument is named as tolua++ names it.
  const std::string missing = run("RichLabel:createLabel('a')");
  // The class table before the colon is argument 1 and 'a' is argument 2, so the absent font name
  // is number 3.
  EXPECT_NE(missing.find("argument #3 is '[no object]'; 'string' expected."), std::string::npos) << missing;
}

TEST_F(RichTextBindingsTest, CollectingAScriptMadeLabelFreesNothingItsParentHolds) {
  CCNode* parent = CCNode::create();
  parent->retain();
  ASSERT_EQ(run("held = RichLabel:new_local()\nheld:init('a', 'f', 10, -1, CCSize(0, 0))\n"
                "gone = RichLabel:new_local()\nkept = RichElementText:new()"),
            "");
  RichLabel* held = global<RichLabel>("held");
  parent->addChild(held);
  // One reference belongs to the script, through new_local, and one to the parent.
  EXPECT_EQ(held->retainCount(), 2u);
  RichElementText* kept = global<RichElementText>("kept");
  ASSERT_EQ(run("held = nil\ngone = nil\nkept = nil\ncollectgarbage('collect')"), "");
  EXPECT_EQ(held->retainCount(), 1u);  // the parent's reference is left
  EXPECT_EQ(held->getTextLabel()->getParent(), held);
  EXPECT_EQ(kept->retainCount(), 1u);  // made with new: the script must delete it
  // The script's only handle to kept was cleared above, so the raw pointer is pushed back under
  // the same global name to let Lua delete it.
  tolua_pushusertype(L, kept, "RichElementText");
  lua_setglobal(L, "kept");
  // delete gives the script's reference back; a parent's stays.
  ASSERT_EQ(run("again = RichLabel:new_local()"), "");
  RichLabel* again = global<RichLabel>("again");
  parent->addChild(again);
  ASSERT_EQ(run("again:delete()\nagain = nil\nkept:delete()\ncollectgarbage('collect')"), "");
  // The collection after delete must not release a second time; otherwise the parent's reference
  // would be gone too.
  EXPECT_EQ(again->retainCount(), 1u);
  EXPECT_EQ(again->getParent(), parent);
  // held and again are owned only through the parent by now, so their raw pointers must not be
  // used after this.
  parent->release();
  // The engine freed the objects: scripts holding them see null.
  ASSERT_EQ(run("lab = RichLabel:createLabel('a', 'f', 1, 1)"), "");
  // createLabel gives the script no owning reference, so the label lasts only until the engine's
  // step, and the null check has to come after it.
  step();
  EXPECT_EQ(run("assert(tolua.isnull(lab))"), "");
}

}  // namespace
