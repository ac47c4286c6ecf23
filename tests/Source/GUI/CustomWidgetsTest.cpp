// The program's button, label and layout, read from layouts by the real layout reader and
// driven by injected pointer input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Source/GUI/CustomButton.h"
#include "Source/GUI/CustomLabel.h"
#include "Source/GUI/CustomLayout.h"
#include "engine/ImageFiles.h"
#include "engine/core/label/CCLabelFreeType.h"
#include "engine/core/sprites/CCScale9Sprite.h"
#include "engine/core/sprites/CCSprite.h"
#include "engine/core/textures/CCSpriteFrame.h"
#include "engine/core/textures/CCSpriteFrameCache.h"
#include "engine/core/textures/CCTextureCache.h"
#include "engine/ui/TextureLoading.h"
#include "support/DisplayStandIns.h"
#include "support/LayoutBuilder.h"
#include "support/UIFixture.h"

using namespace cocos2d;
using namespace cocos2d::ui;

namespace {

// Puts the program's button, label and layout through the real layout reader and through direct
// calls, then checks which renderer shows and which state is reported as the pointer moves. SetUp
// writes five 40 x 20 pictures under ui/. Layouts name them relative to their own folder
// (hover.png), while direct loads name them from the resource root (ui/hover.png). Tests read a
// panel with load(), or make a button by hand and add it to the widget layer when it must receive
// pointer input. Pictures are compared by texture pointer, with textureOf() giving the shown one
// and file() the expected one.
class CustomWidgetsTest : public enginetest::UIFixture {
protected:
  void SetUp() override {
    UIFixture::SetUp();
    for (const char* file : {"ui/n.png", "ui/p.png", "ui/d.png", "ui/hover.png", "ui/other.png"})
      ASSERT_TRUE(enginetest::writePatternPng(m_dir, file, 40, 20));
  }
  // Reads the layout through the real reader and puts it in the widget layer.
  Widget* load(const lmtest::LayoutBuilder& layout, const std::string& file = "ui/panel.json") {
    // The folder of this path matters: the reader resolves picture names against it, so hover.png
    // in ui/panel.json becomes ui/hover.png.
    m_dir.write(file, layout.json());
    Widget* root = extension::GUIReader::shareReader()->widgetFromJsonFile(file.c_str());
    // A layout that fails to load comes back as null and is not added, so callers assert on the
    // result before using it.
    if (root) m_group->addWidget(root);
    return root;
  }
  // The button covers x 100 to 140 and y 100 to 120, so the tests' pointer at (110, 110) is over
  // it and (300, 300) is not. The engine's pictures go in as ordinary properties; the custom text
  // carries just what the program's own reader handles, such as HoverData.
  lmtest::LayoutBuilder::Widget& button(lmtest::LayoutBuilder::Widget& root, const std::string& custom) {
    return root.child("CustomButton", "Btn")
        .size(40, 20)
        .pos(100, 100)
        .anchor(0, 0)
        .touch()
        .picture("normalData", "n.png")
        .picture("pressedData", "p.png")
        .picture("disabledData", "d.png")
        .custom(custom);
  }
  // A renderer is a plain sprite or, while nine-slice is on, a CCScale9Sprite, so both are tried.
  // Any other node, or null, gives null.
  static CCTexture2D* textureOf(CCNode* node) {
    if (CCSprite* s = dynamic_cast<CCSprite*>(node)) return s->getTexture();
    if (CCScale9Sprite* s = dynamic_cast<CCScale9Sprite*>(node)) return s->getTexture();
    return nullptr;
  }
  // The texture cache hands back the same object for a path it already holds, so comparing
  // pointers proves that a renderer uses this very file.
  CCTexture2D* file(const char* name) {
    return CCTextureCache::sharedTextureCache()->addImage(m_dir.file(name).c_str(), false);
  }
};

TEST_F(CustomWidgetsTest, AButtonShowsItsHoverPictureFromTheLayoutFolderWhileThePointerIsOver) {
  lmtest::LayoutBuilder layout(800, 600);
  button(layout.root("Layout", "root").size(800, 600).anchor(0, 0), "{\"HoverData\":\"hover.png\"}");
  Widget* root = load(layout);
  ASSERT_NE(root, nullptr);
  CustomButton* b = dynamic_cast<CustomButton*>(root->getChildByName("Btn"));
  ASSERT_NE(b, nullptr);
  m_log->listen(b);
  EXPECT_EQ(b->getTextureHover(), "ui/hover.png");
  EXPECT_TRUE(b->isHoverTextureLoaded());
  EXPECT_EQ(textureOf(b->getHoverRenderer()), file("ui/hover.png"));
  // The hover picture is loaded with the layout but stays hidden until the pointer enters.
  EXPECT_FALSE(b->getHoverRenderer()->isVisible());
  moveTo(110, 110);
  EXPECT_TRUE(b->getHoverRenderer()->isVisible());
  EXPECT_FALSE(b->getNormalRenderer()->isVisible());
  EXPECT_EQ(b->getState(), CUSTOM_BUTTON_STATE_HOVER);
  moveTo(300, 300);
  EXPECT_FALSE(b->getHoverRenderer()->isVisible());
  EXPECT_TRUE(b->getNormalRenderer()->isVisible());
  EXPECT_EQ(b->getState(), CUSTOM_BUTTON_STATE_NORMAL);
  // Entries are the widget's name and the event number: 6 on entering, 7 on leaving. One pass over
  // the button gives exactly one of each.
  EXPECT_EQ(m_log->events, (std::vector<std::string>{"Btn:6", "Btn:7"}));
  // Pressed: the pressed picture, no hover picture.
  press(110, 110);
  EXPECT_TRUE(b->getPressedRenderer()->isVisible());
  EXPECT_FALSE(b->getHoverRenderer()->isVisible());
  EXPECT_EQ(b->getState(), CUSTOM_BUTTON_STATE_PRESSED);
  release(110, 110);
}

TEST_F(CustomWidgetsTest, ButtonReaderTakesFramesAndDefaults) {
  // Type 1: the frame named by the layout's folder and the value.
  CCTexture2D* texture = file("ui/other.png");
  ASSERT_NE(texture, nullptr);
  // The frame is registered with the folder in its name, because the reader puts ui/ in front of
  // the layout's value hover_frame.png before it looks in the frame cache.
  CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
      CCSpriteFrame::createWithTexture(texture, CCRect(0, 0, 40, 20)), "ui/hover_frame.png");
  lmtest::LayoutBuilder layout(800, 600);
  auto& root = layout.root("Layout", "root").size(800, 600).anchor(0, 0);
  button(root, "{\"HoverData\":\"hover_frame.png\",\"HoverData_type\":1,\"HoverData_plist\":\"x.plist\"}");
  // Three buttons that must end up without a hover picture: no hover data at all, a type that is
  // neither 0 nor 1, and custom text that does not parse. Each must still be created as a
  // CustomButton, so bad custom data costs the hover picture and not the widget.
  root.child("CustomButton", "Plain").size(40, 20).custom("{}");
  root.child("CustomButton", "Odd").size(40, 20).custom("{\"HoverData\":\"hover.png\",\"HoverData_type\":2}");
  root.child("CustomButton", "Bad").size(40, 20).custom("not json");
  Widget* w = load(layout);
  ASSERT_NE(w, nullptr);
  auto* b = dynamic_cast<CustomButton*>(w->getChildByName("Btn"));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->getHoverTextureType(), UI_TEX_TYPE_PLIST);
  EXPECT_EQ(textureOf(b->getHoverRenderer()), texture);
  for (const char* name : {"Plain", "Odd", "Bad"}) {
    auto* other = dynamic_cast<CustomButton*>(w->getChildByName(name));
    ASSERT_NE(other, nullptr) << name;
    EXPECT_EQ(other->getTextureHover(), "") << name;
    EXPECT_FALSE(other->isHoverTextureLoaded()) << name;
  }
}

TEST_F(CustomWidgetsTest, ADarkButtonShowsOnlyItsDisabledPictureOnHoverAndKeepsItsState) {
  CustomButton* b = make<CustomButton>("b", 100, 100, 40, 20);
  b->loadTextures("ui/n.png", "ui/p.png", "ui/d.png", "ui/hover.png");
  m_group->addWidget(b);
  // Not bright means disabled. The later pointer moves check that entering and leaving do not
  // overwrite that state with hover or normal.
  b->setBright(false);
  EXPECT_EQ(b->getState(), CUSTOM_BUTTON_STATE_DISABLE);
  moveTo(110, 110);
  EXPECT_TRUE(b->getDisabledRenderer()->isVisible());
  EXPECT_FALSE(b->getNormalRenderer()->isVisible());
  EXPECT_FALSE(b->getPressedRenderer()->isVisible());
  EXPECT_FALSE(b->getHoverRenderer()->isVisible());
  EXPECT_EQ(b->getState(), CUSTOM_BUTTON_STATE_DISABLE);
  moveTo(300, 300);
  EXPECT_TRUE(b->getDisabledRenderer()->isVisible());
  EXPECT_EQ(b->getState(), CUSTOM_BUTTON_STATE_DISABLE);
}

TEST_F(CustomWidgetsTest, TheRedDotFollowsTheAnimationsAndTheDisabledState) {
  lmtest::RecordingEffectSprites effects;
  // Each file is listed with the timelines it offers, which decides whether an animation can
  // attach: shine is found in hover.ccbi, missing is not.
  effects.timelines["idle.ccbi"] = {"loop"};
  effects.timelines["hover.ccbi"] = {"shine"};
  CustomButton* b = make<CustomButton>("b", 100, 100, 40, 20);
  b->loadTextures("ui/n.png", "ui/p.png", "ui/d.png", "ui/hover.png");
  m_group->addWidget(b);
  CCNode* dot = CCNode::create();
  // Setting the node makes it a child of the button and hides it until it is asked for.
  b->setRedDotNode(dot);
  EXPECT_EQ(dot->getParent(), b);
  EXPECT_FALSE(dot->isVisible());
  // This request is remembered. Animations and the disabled state hide the dot for a while, and it
  // comes back below without a second call.
  b->setRedDotVisible(true);
  EXPECT_TRUE(dot->isVisible());
  CustomButtonCCBInfo idle;
  idle.strCCBFileName = "idle.ccbi";
  idle.strCCBAniName = "loop";
  idle.bLoop = true;
  idle.bShowOriginPic = false;
  idle.bHideRedDot = true;
  // With true the animation starts at once, so the picture (bShowOriginPic false) and the dot
  // (bHideRedDot true) both vanish. Pausing brings both back.
  b->setNormalCCB(idle, true);
  EXPECT_TRUE(b->getNormalCCBEnable());
  EXPECT_FALSE(dot->isVisible());
  EXPECT_FALSE(b->getNormalRenderer()->isVisible());
  b->pauseNormalCCB();
  EXPECT_TRUE(dot->isVisible());
  EXPECT_TRUE(b->getNormalRenderer()->isVisible());
  // The hover animation hides the dot only while it shows.
  CustomButtonCCBInfo hover;
  hover.strCCBFileName = "hover.ccbi";
  hover.strCCBAniName = "shine";
  hover.bHideRedDot = true;
  b->setHoverCCB(hover);
  EXPECT_TRUE(b->getHoverCCBEnable());
  moveTo(110, 110);
  EXPECT_FALSE(dot->isVisible());
  EXPECT_TRUE(b->getHoverCCBNode()->isVisible());
  moveTo(300, 300);
  EXPECT_TRUE(dot->isVisible());
  EXPECT_FALSE(b->getHoverCCBNode()->isVisible());
  // Disabled: never shown.
  b->setBright(false);
  EXPECT_FALSE(dot->isVisible());
  b->setBright(true);
  EXPECT_TRUE(dot->isVisible());
  // A file without the timeline attaches nothing; a node with a parent is no red dot.
  hover.strCCBAniName = "missing";
  // The failed load also drops the animation set before, so no old hover node is left behind.
  b->setHoverCCB(hover);
  EXPECT_FALSE(b->getHoverCCBEnable());
  EXPECT_EQ(b->getHoverCCBNode(), nullptr);
  CCNode* owned = CCNode::create();
  b->addChild(owned);
  // The node already has the button as its parent, so it is refused and the earlier dot stays in
  // place.
  b->setRedDotNode(owned);
  EXPECT_EQ(b->getRedDotNode(), dot);
}

TEST_F(CustomWidgetsTest, TheIdleAnimationStartsPausesAndGivesThePictureBackWhenItEnds) {
  lmtest::RecordingEffectSprites effects;
  effects.timelines["idle.ccbi"] = {"once"};
  CustomButton* b = make<CustomButton>("b", 100, 100, 40, 20);
  b->loadTextures("ui/n.png", "ui/p.png", "ui/d.png", "ui/hover.png");
  CustomButtonCCBInfo idle;
  idle.strCCBFileName = "idle.ccbi";
  idle.strCCBAniName = "once";
  idle.bShowOriginPic = false;
  // With false the animation is loaded but not started, so the normal picture stays even though
  // bShowOriginPic is false.
  b->setNormalCCB(idle, false);
  EXPECT_TRUE(b->getIsLoadedNormalCCB());
  EXPECT_FALSE(b->getNormalCCBEnable());
  EXPECT_TRUE(b->getNormalRenderer()->isVisible());
  // Forgets the calls made while loading, so the check below sees just what starting does.
  effects.calls.clear();
  b->startNormalCCB();
  EXPECT_TRUE(b->getNormalCCBEnable());
  EXPECT_EQ(effects.calls, (std::vector<std::string>{"run once"}));
  EXPECT_FALSE(b->getNormalRenderer()->isVisible());
  // A timeline that neither loops nor holds gives the picture back when it ends.
  ASSERT_TRUE(effects.completed[b->getNormalCCBNode()]);
  // Calling the listener by hand stands for the timeline reaching its end; no time has to pass.
  effects.completed[b->getNormalCCBNode()]();
  EXPECT_TRUE(b->getNormalRenderer()->isVisible());
  b->pauseNormalCCB();
  EXPECT_FALSE(b->getNormalCCBEnable());
  EXPECT_FALSE(b->getNormalCCBNode()->isVisible());
  // A button that goes takes its listener with it (the frame empties the autorelease pool).
  CCNode* node = b->getNormalCCBNode();
  step();
  EXPECT_FALSE(effects.completed[node]);
}

TEST_F(CustomWidgetsTest, ScalingKeepsTheHoverAnimationsSizeOnScreen) {
  lmtest::RecordingEffectSprites effects;
  effects.timelines["hover.ccbi"] = {"shine"};
  CustomButton* b = make<CustomButton>("b", 100, 100, 40, 20);
  CustomButtonCCBInfo hover;
  hover.strCCBFileName = "hover.ccbi";
  hover.strCCBAniName = "shine";
  b->setHoverCCB(hover);
  ASSERT_NE(b->getHoverCCBNode(), nullptr);
  b->setScale(2.f);
  // The animation is scaled by the inverse of the button's scale: 2 x 0.5 = 1, so its size on
  // screen does not change.
  EXPECT_FLOAT_EQ(b->getHoverCCBNode()->getScale(), 0.5f);
}

TEST_F(CustomWidgetsTest, NineSliceOnAndOffKeepsTexturesInsetsAndTheIgnoreFlag) {
  CustomButton* b = make<CustomButton>("b", 100, 100, 80, 40);
  // Nine-slice forces this flag to false while it is on. Starting from true shows that the old
  // value is remembered and restored when nine-slice goes off.
  b->ignoreContentAdaptWithSize(true);
  b->loadTextures("ui/n.png", "ui/p.png", "ui/d.png", "ui/hover.png");
  const CCRect insets(2, 2, 30, 10);
  // Set while the renderers are still plain sprites, so the insets have to be stored in the button
  // and applied once nine-slice renderers exist.
  b->setCapInsets(insets);
  b->setScale9Enabled(true);
  EXPECT_FALSE(b->isIgnoreContentAdaptWithSize());
  // Switching the mode changes the renderer's class, so a renderer pointer must be fetched again
  // after each switch. The textures have to be loaded into the new renderers as well.
  ASSERT_NE(dynamic_cast<CCScale9Sprite*>(b->getHoverRenderer()), nullptr);
  EXPECT_EQ(textureOf(b->getHoverRenderer()), file("ui/hover.png"));
  EXPECT_EQ(textureOf(b->getNormalRenderer()), file("ui/n.png"));
  EXPECT_TRUE(b->getCapInsetHoverRenderer().equals(insets));
  b->setScale9Enabled(false);
  EXPECT_TRUE(b->isIgnoreContentAdaptWithSize());
  ASSERT_NE(dynamic_cast<CCSprite*>(b->getHoverRenderer()), nullptr);
  EXPECT_EQ(textureOf(b->getHoverRenderer()), file("ui/hover.png"));
  EXPECT_EQ(textureOf(b->getDisabledRenderer()), file("ui/d.png"));
  EXPECT_TRUE(b->getCapInsets().equals(insets));
  EXPECT_TRUE(b->getCapInsetHoverRenderer().equals(insets));
}

TEST_F(CustomWidgetsTest, ClonesKeepTheirClassAndTheHoverPictureOnly) {
  lmtest::RecordingEffectSprites effects;
  effects.timelines["idle.ccbi"] = {"loop"};
  CustomButton* b = make<CustomButton>("b", 100, 100, 40, 20);
  b->loadTextures("ui/n.png", "ui/p.png", "ui/d.png", "ui/hover.png");
  CustomButtonCCBInfo idle;
  idle.strCCBFileName = "idle.ccbi";
  idle.strCCBAniName = "loop";
  // The source gets a running animation and a red dot first, so their absence from the copy shows
  // that cloning leaves them out.
  b->setNormalCCB(idle, true);
  b->setRedDotNode(CCNode::create());
  auto* copy = dynamic_cast<CustomButton*>(b->clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->getTextureHover(), "ui/hover.png");
  EXPECT_TRUE(copy->isHoverTextureLoaded());
  EXPECT_FALSE(copy->getIsLoadedNormalCCB());
  EXPECT_EQ(copy->getRedDotNode(), nullptr);
  // The label and the layout clone into engine classes.
  Widget* label = CustomLabel::create()->clone();
  Widget* layout = CustomLayout::create()->clone();
  EXPECT_EQ(dynamic_cast<CustomLabel*>(label), nullptr);
  EXPECT_NE(dynamic_cast<Label*>(label), nullptr);
  EXPECT_EQ(dynamic_cast<CustomLayout*>(layout), nullptr);
  EXPECT_NE(dynamic_cast<Layout*>(layout), nullptr);
}

TEST_F(CustomWidgetsTest, HoverPicturesAreDownloadedAndTakenOnlyWhileStillWanted) {
  struct Request {
    std::string name, savePath;
  };
  std::vector<Request> requests;
  // Records each request in place of a download, so the test decides when a file arrives and
  // whether it is still wanted.
  setTextureRequestHandler([&requests](Widget*, const std::string& name, const std::string& savePath) {
    requests.push_back(Request{name, savePath});
  });
  CustomButton* b = make<CustomButton>("b", 100, 100, 40, 20);
  b->setDownloadEnabled(true);
  b->loadTextureHover("shop/h1.png");
  // The file does not exist yet, so loading turns into one request: the name as given, and the
  // full path under the resource root to save it to.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].name, "shop/h1.png");
  EXPECT_EQ(requests[0].savePath, m_dir.file("shop/h1.png"));
  EXPECT_TRUE(b->isHoverDownloadPending());
  EXPECT_FALSE(b->isHoverTextureLoaded());
  // The file must be on disk before the button is told, since the button then loads its picture
  // from there.
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "shop/h1.png", 40, 20));
  b->onTextureDownloaded(requests[0].savePath);
  EXPECT_TRUE(b->isHoverTextureLoaded());
  EXPECT_EQ(textureOf(b->getHoverRenderer()), file("shop/h1.png"));
  // Renamed while the download ran: the old picture is not taken.
  CustomButton* c = make<CustomButton>("c", 100, 100, 40, 20);
  c->setDownloadEnabled(true);
  c->loadTextureHover("shop/h2.png");
  c->loadTextureHover("shop/h3.png");
  // The outdated file really exists, so it is turned down because the wanted name is now h3 and
  // not because it cannot be read.
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "shop/h2.png", 40, 20));
  c->onTextureDownloaded(m_dir.file("shop/h2.png"));
  EXPECT_FALSE(c->isHoverTextureLoaded());
  EXPECT_EQ(c->getTextureHover(), "shop/h3.png");
  // Names that would leave the resource root request nothing.
  requests.clear();
  // A parent step, an absolute path and a drive letter. Downloads are still enabled on this
  // button, so the empty list is due to the names alone.
  for (const char* name : {"../x.png", "/tmp/x.png", "C:x.png"}) c->loadTextureHover(name);
  EXPECT_TRUE(requests.empty());
}

TEST_F(CustomWidgetsTest, LabelReaderOutlines) {
  lmtest::LayoutBuilder layout(800, 600);
  auto& root = layout.root("Layout", "root").size(800, 600).anchor(0, 0);
  root.child("CustomLabel", "None").option("text", "a").custom("{\"OutlineSize\":0}");
  // Channels left out default to 255. With just R given as 0, the outline colour is (0, 255, 255,
  // 255).
  root.child("CustomLabel", "Red").option("text", "a").custom("{\"OutlineSize\":2,\"OutlineColor_R\":0}");
  root.child("CustomLabel", "Empty").option("text", "a");
  Widget* w = load(layout);
  ASSERT_NE(w, nullptr);
  auto outline = [w](const char* name) { return dynamic_cast<CustomLabel*>(w->getChildByName(name)); };
  ASSERT_NE(outline("None"), nullptr);
  EXPECT_FALSE(outline("None")->getVirtualRenderer()->isOutlineEnabled());
  // No custom data at all behaves like an outline size of 0.
  EXPECT_FALSE(outline("Empty")->getVirtualRenderer()->isOutlineEnabled());
  CCLabelFreeType* red = outline("Red")->getVirtualRenderer();
  EXPECT_TRUE(red->isOutlineEnabled());
  EXPECT_FLOAT_EQ(red->getOutlineSize(), 2.f);
  const ccColor4B c = red->getOutlineColor();
  EXPECT_EQ((std::vector<int>{c.r, c.g, c.b, c.a}), (std::vector<int>{0, 255, 255, 255}));
}

TEST_F(CustomWidgetsTest, LayoutReaderFollowsTheParentInOneDirection) {
  struct Case {
    const char* custom;
    int sizeType;  // layouts at percent size
  } cases[] = {
      {"{\"PercentWidth\":true}", SIZE_WIDTH_PERCENT},
      {"{\"PercentHeight\":true,\"PercentWidth\":false}", SIZE_HEIGHT_PERCENT},
      {"{\"PercentWidth\":true,\"PercentHeight\":true}", SIZE_PERCENT},
      {"{}", SIZE_PERCENT},
      {"{\"PercentWidth\":1}", SIZE_PERCENT},
  };
  // A single true flag narrows percent sizing to that direction; both flags, or none, leave it in
  // both. The number 1 is not taken as true, so the last case stays at SIZE_PERCENT.
  for (const Case& c : cases) {
    lmtest::LayoutBuilder layout(800, 600);
    auto& root = layout.root("Layout", "root").size(800, 600).anchor(0, 0);
    root.child("CustomLayout", "L").size(100, 50).sizePercent(1, 0.5, 0.5).custom(c.custom);
    // Same custom data on a layout with absolute size: the flags must not turn it into a percent
    // one.
    root.child("CustomLayout", "Abs").size(100, 50).custom(c.custom);
    Widget* w = load(layout);
    ASSERT_NE(w, nullptr);
    auto* l = dynamic_cast<CustomLayout*>(w->getChildByName("L"));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getSizeType(), c.sizeType) << c.custom;
    EXPECT_EQ(w->getChildByName("Abs")->getSizeType(), SIZE_ABSOLUTE) << c.custom;
    if (c.sizeType == SIZE_WIDTH_PERCENT) {
      // Half of the new parent width, 400 x 0.5, gives 200. The height keeps its absolute 50 and
      // does not become 300 x 0.5 = 150.
      w->setSize(CCSize(400, 300));
      EXPECT_FLOAT_EQ(l->getSize().width, 200.f);
      EXPECT_FLOAT_EQ(l->getSize().height, 50.f);
    }
    // Takes the panel away before the next case, which writes its own layout to the same file.
    m_group->removeWidget(w);
  }
}

}  // namespace
