// The UI utilities: centred rows and rows of clones on real widgets, label wrapping through the
// label's renderer, clock texts, key frames, the league markup from the real data store and
// rich text, bottom-card marks in competitive scenes and timer tips over the running scene.
#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/PlayerData.h"
#include "Display/Functional/LMUIUtility.h"
#include "Display/Logic/DisplayContext.h"
#include "Display/Logic/Provider.h"
#include "FunctionalFixture.h"
#include "Source/GUI/RichText.h"
#include "Source/GUI/TimerTipsDialog.h"
#include "Source/GUI/ToolkitContext.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/label/CCLabelFreeType.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/LMEventManager.h"
#include "support/DisplayStandIns.h"
#include "support/LogCapture.h"
#include "support/OneSceneStore.h"

namespace functionaltest {
namespace {

using cocos2d::CCPoint;
using cocos2d::CCSize;
using cocos2d::ui::Layout;
using cocos2d::ui::Widget;

// Adds two builders for plain boxes and items of exact size and anchor, so that expected positions
// can be worked out by hand. The returned pointers own nothing: the parent in the widget tree
// keeps each widget alive.
class LMUIUtilityTest : public FunctionalFixture {
protected:
  Layout* container(float w, float h, float ax, float ay) {
    Layout* box = Layout::create();
    box->setSize(CCSize(w, h));
    box->setAnchorPoint(CCPoint(ax, ay));
    m_group->addWidget(box);
    return box;
  }
  static Widget* child(Widget* parent, float w, float h, float ax, float ay) {
    Widget* item = Layout::create();
    item->setSize(CCSize(w, h));
    item->setAnchorPoint(CCPoint(ax, ay));
    // An off-centre start that no expected position shares. The 9 is what the horizontal-only
    // variant must leave untouched.
    item->setPosition(CCPoint(7, 9));
    parent->addChild(item);
    return item;
  }
};

// Runs each geometry through both centring functions and compares the results with positions
// worked out by hand. For one 100 wide, 40 high child with a corner anchor, x is 150 - 100/2 = 100
// and y is 30 - 40/2 = 10. Two children of 40 and 60 make a row of 100, which starts at 100, so
// the second stands at 140.
TEST_F(LMUIUtilityTest, ChildrenStandSideBySideAboutTheCentre) {
  struct Case {
    const char* what;
    CCSize box;
    CCPoint boxAnchor;
    std::vector<float> widths;
    CCPoint childAnchor;
    std::vector<CCPoint> expected;
  };
  // Positions in the container's space, from its lower left corner: the row stands about the
  // container's middle (150, 30) whatever its anchor.
  const Case kCases[] = {
      {"corner anchors", CCSize(300, 60), CCPoint(0, 0), {100}, CCPoint(0, 0), {CCPoint(100, 10)}},
      {"centre anchors", CCSize(300, 60), CCPoint(0.5f, 0.5f), {100}, CCPoint(0.5f, 0.5f), {CCPoint(150, 30)}},
      {"two children",
       CCSize(300, 60),
       CCPoint(0.5f, 0.5f),
       {40, 60},
       CCPoint(0, 0),
       {CCPoint(100, 10), CCPoint(140, 10)}},
  };
  for (const Case& c : kCases) {
    for (bool horizontalOnly : {false, true}) {
      // A new box and new children for each run, so that positions set by one variant cannot make
      // the other one pass.
      Layout* box = container(c.box.width, c.box.height, c.boxAnchor.x, c.boxAnchor.y);
      std::vector<Widget*> items;
      for (float w : c.widths) items.push_back(child(box, w, 40, c.childAnchor.x, c.childAnchor.y));
      if (horizontalOnly)
        LMUIUtility::centeringChildrenInHorizontal(box);
      else
        LMUIUtility::centeringChildren(box);
      for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_FLOAT_EQ(items[i]->getPositionX(), c.expected[i].x) << c.what << " " << i;
        EXPECT_FLOAT_EQ(items[i]->getPositionY(), horizontalOnly ? 9.f : c.expected[i].y)
            << c.what << " " << i << (horizontalOnly ? " keeps its y" : "");
      }
    }
  }
  // A hidden child keeps its place in the row.
  Layout* box = container(300, 60, 0.5f, 0.5f);
  // The hidden child still counts 40 towards the row of 100, so the second child lands on 140.
  // Were it skipped, the 60 wide child would stand alone at 150 - 30 = 120.
  Widget* first = child(box, 40, 40, 0, 0);
  first->setVisible(false);
  Widget* second = child(box, 60, 40, 0, 0);
  LMUIUtility::centeringChildren(box);
  EXPECT_FLOAT_EQ(second->getPositionX(), 140.f);
  // Nothing to centre.
  LMUIUtility::centeringChildren(container(10, 10, 0, 0));
  lmtest::LogCapture capture;
  LMUIUtility::centeringChildren(nullptr);
  LMUIUtility::centeringChildrenInHorizontal(nullptr);
  EXPECT_TRUE(capture.contains("LMUIUtility::centeringChildren, not found pContainer"));
  EXPECT_TRUE(capture.contains("LMUIUtility::centeringChildrenInHorizontal, not found pContainer"));
}

// Checks what cloneItemsInRow does to all it touches: the row's old children are replaced, the
// clones are placed and shown, the template is hidden and the row is resized to fit.
TEST_F(LMUIUtilityTest, ClonesStandInARowTheTemplateHidden) {
  Layout* box = container(500, 60.7f, 0, 0);
  child(box, 10, 10, 0, 0);  // an old child, replaced
  Layout* holder = container(100, 100, 0, 0);
  // The centre anchor differs from the one expected on the clones, which shows that cloning sets
  // the anchor to the left edge and does not just copy it.
  Widget* tpl = child(holder, 50, 30, 0.5f, 0.5f);
  const std::vector<Widget*> clones = LMUIUtility::cloneItemsInRow(box, tpl, 3, 10);
  ASSERT_EQ(clones.size(), 3u);
  EXPECT_EQ(box->getChildrenCount(), 3u);
  for (size_t i = 0; i < clones.size(); ++i) {
    // Each step is the template's width plus the gap, 50 + 10, giving 0, 60 and 120.
    EXPECT_FLOAT_EQ(clones[i]->getPositionX(), 60.f * i) << i;
    EXPECT_FLOAT_EQ(clones[i]->getPositionY(), 0.f);
    EXPECT_FLOAT_EQ(clones[i]->getAnchorPoint().x, 0.f);
    EXPECT_TRUE(clones[i]->isVisible());
    EXPECT_EQ(clones[i]->getParent(), box);
  }
  EXPECT_FALSE(tpl->isVisible());
  // Three widths and the two gaps between them, 3 * 50 + 2 * 10 = 170. No gap follows the last
  // clone.
  EXPECT_EQ(box->getSize().width, 170.f);
  EXPECT_EQ(box->getSize().height, 60.f) << "kept, truncated";
  struct Case {
    int count;
    float width;
    size_t made;
  };
  // One clone has no gap, so the row is 50 wide. Zero and negative counts empty the row to width
  // 0. The order matters: the last case leaves the width at 0, which the check after the null
  // template relies on.
  for (const Case& c : {Case{1, 50, 1}, Case{0, 0, 0}, Case{-2, 0, 0}}) {
    EXPECT_EQ(LMUIUtility::cloneItemsInRow(box, tpl, c.count, 10).size(), c.made) << c.count;
    EXPECT_EQ(box->getSize().width, c.width) << c.count;
  }
  EXPECT_TRUE(LMUIUtility::cloneItemsInRow(nullptr, tpl, 3, 10).empty());
  EXPECT_TRUE(LMUIUtility::cloneItemsInRow(box, nullptr, 3, 10).empty());
  EXPECT_EQ(box->getSize().width, 0.f) << "untouched without a template";
  // A template inside the row it fills, held by nothing else (as loaded from a layout): it
  // goes with the old children, but only once the clones are made (ASan checks).
  Layout* row = container(300, 40, 0, 0);
  Widget* inner = child(row, 40, 40, 0, 0);
  // Lets a frame pass so that the autorelease reference from create() is gone and the row is the
  // template's sole owner. Without it the template would outlive the call whatever the order
  // inside, and the case would prove nothing.
  step();
  // The call destroys the template, so inner must not be used after this line.
  EXPECT_EQ(LMUIUtility::cloneItemsInRow(row, inner, 2, 5).size(), 2u);
  // 2 * 40 + 5 = 85.
  EXPECT_EQ(row->getSize().width, 85.f);
}

// Sets a shorter and then a longer text on a three-line label. The width stays that of the
// original text in both runs; the keep flag decides whether the height may shrink with the shorter
// text.
TEST_F(LMUIUtilityTest, LabelsWrapAtTheirWidth) {
  for (bool keep : {false, true}) {
    // A label of a size of its own, as text areas in layouts are.
    cocos2d::ui::Label* label = cocos2d::ui::Label::create();
    label->ignoreContentAdaptWithSize(false);
    m_group->addWidget(label);
    label->setText("first line\nsecond line\nthird");
    // Measured on the renderer, before the call, because this is the size that the text itself
    // takes up. Its width is the limit for the wrapping below.
    const CCSize before = label->getVirtualRenderer()->getContentSize();
    LMUIUtility::setLabelWrapWidth(label, "short", keep, false);
    const float oneLine = label->getVirtualRenderer()->getContentSize().height;
    // Guards the height check below: if one line were as high as three, keeping the height and
    // shrinking it would look the same.
    ASSERT_LT(oneLine, before.height);
    EXPECT_FLOAT_EQ(label->getSize().width, before.width) << keep;
    EXPECT_FLOAT_EQ(label->getSize().height, keep ? before.height : oneLine) << keep;
    // A long text wraps at the kept width.
    LMUIUtility::setLabelWrapWidth(label, "word word word word word word word word word word word word", keep, false);
    EXPECT_LE(label->getVirtualRenderer()->getContentSize().width, before.width);
    EXPECT_GT(label->getSize().height, oneLine);
  }
  // A null label has to be ignored; the test passes here simply by coming back from the call.
  LMUIUtility::setLabelWrapWidth(nullptr, "x", true, true);
}

// Hours are neither wrapped at a day nor cut to two digits: 3725 is 1 * 3600 + 2 * 60 + 5, or
// 01:02:05, and 360000 gives 100 hours. Two-digit texts pad values below 10 and leave longer ones
// such as 123 whole.
TEST_F(LMUIUtilityTest, ClockAndTwoDigitTexts) {
  struct Clock {
    int64_t seconds;
    const char* text;
  };
  for (const Clock& c : {Clock{0, "00:00:00"}, Clock{3725, "01:02:05"}, Clock{360000, "100:00:00"},
                         Clock{59, "00:00:59"}, Clock{86399, "23:59:59"}})
    EXPECT_EQ(LMUIUtility::getTimeStringHMS(c.seconds), c.text) << c.seconds;
  struct Digits {
    int value;
    const char* text;
  };
  // A negative value gets its zero before the minus sign, as the clock has always shown it.
  for (const Digits& d : {Digits{9, "09"}, Digits{10, "10"}, Digits{0, "00"}, Digits{-5, "0-5"}, Digits{123, "123"}})
    EXPECT_EQ(LMUIUtility::getTwoDigitString(d.value), d.text) << d.value;
}

TEST_F(LMUIUtilityTest, KeyFramesOfTheThreeKinds) {
  cocos2d::CCArray* frames = cocos2d::CCArray::create();
  LMUIUtility::addFadeFrame(3, 128, frames, 2);
  LMUIUtility::addMoveFrame(5, CCPoint(10, 20), frames, 1);
  LMUIUtility::addScaleFrame(8, 1.5f, frames, 4);
  ASSERT_EQ(frames->count(), 3u);
  using namespace cocos2d::extension;
  auto* fade = dynamic_cast<ActionFadeFrame*>(frames->objectAtIndex(0));
  auto* move = dynamic_cast<ActionMoveFrame*>(frames->objectAtIndex(1));
  auto* scale = dynamic_cast<ActionScaleFrame*>(frames->objectAtIndex(2));
  // The casts give null for a frame of the wrong class, so this must stop the test before the
  // pointers are used.
  ASSERT_TRUE(fade && move && scale);
  EXPECT_EQ(fade->getFrameType(), 4);
  EXPECT_EQ(move->getFrameType(), 0);
  EXPECT_EQ(scale->getFrameType(), 1);
  EXPECT_EQ(fade->getFrameIndex(), 3);
  EXPECT_EQ(move->getFrameIndex(), 5);
  EXPECT_EQ(scale->getFrameIndex(), 8);
  EXPECT_EQ(fade->getEasingType(), 2);
  EXPECT_EQ(move->getEasingType(), 1);
  EXPECT_EQ(scale->getEasingType(), 4);
  EXPECT_EQ(fade->getOpacity(), 128);
  EXPECT_FLOAT_EQ(move->getPosition().y, 20.f);
  EXPECT_FLOAT_EQ(scale->getScaleX(), 1.5f);
  EXPECT_FLOAT_EQ(scale->getScaleY(), 1.5f);
  // The array retains what it is given, so a count of 1 means that the helper has already given up
  // its own reference. A count of 2 here would point to a leak or a release still pending.
  for (unsigned int i = 0; i < 3; ++i) EXPECT_EQ(frames->objectAtIndex(i)->retainCount(), 1u) << "the array's only";
}

TEST_F(LMUIUtilityTest, LeagueMarkupFromTheTierTable) {
  LMCompetitiveData* competitive = store()->getCompetitiveData();
  FightDuanEntry entry;
  entry.iFightDuanID = 21;
  // The name holds characters that mean something in markup. They must come out escaped, or the
  // rich text parser would take them for tags.
  entry.strName = "Gold <b>&";
  entry.iFightStar = 3;
  competitive->m_vecFightDuan = {entry};
  FightDisplayEntry display;
  // The icon path is read from this slot of the display entry, and league 21 finds its entry under
  // the number 2.
  display.strText[4] = "image/Icon/Competitive/league_2.png";
  competitive->setFightDisplay(2, display);
  // The text for every league and star pair that has no entry in the table.
  setString(392, "Unranked");
  const std::string font = "<font color=\"#ffcc00\" size = \"20\">";
  struct Case {
    int league, star;
    std::string markup;
    size_t elements;
  };
  const Case kCases[] = {
      {21, 3,
       "<img scale=\"0.70\" src=\"image/Icon/Competitive/league_2.png\"> </img>" + font +
           "Gold &lt;b&gt;&amp;</font><img scale=\"0.70\" src=\"image/Icon/Competitive/Pic_Star_big.png\"> </img>" +
           font + "3</font>",
       4},
      {0, 3, font + "Unranked</font>", 1},
      {21, 4, font + "Unranked</font>", 1},  // no entry for that star count
      {22, 3, font + "Unranked</font>", 1},
      {-1, -1, font + "Unranked</font>", 1},  // the default entry's id is no league
  };
  for (const Case& c : kCases) {
    // The markup is compared as a string and then also parsed, so that it is known to be readable
    // by the widget that shows it. A ranked result yields four elements: icon, name, star picture
    // and star count. The fallback yields one text.
    const std::string markup = LMUIUtility::getFightLeagueAndStarsDesc(c.league, c.star, "#ffcc00", "20");
    EXPECT_EQ(markup, c.markup) << c.league << "/" << c.star;
    cocos2d::ui::RichText* text = cocos2d::ui::RichText::createWithString(markup, 20, CCSize(0, 0));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getElements().size(), c.elements) << c.league << "/" << c.star;
  }
}

// The list of marks grows over the whole test, so each check is on the running total, and each
// refusal is set up with the other conditions still met.
TEST_F(LMUIUtilityTest, BottomCardsAreMarkedOnlyForTheirAvatarInCompetitiveScenes) {
  lmtest::RecordingCardPanels panels;
  lmtest::OneSceneStore scene(901, 24);
  char panelObject = 0;
  // Only an address to recognise the panel by. There is no panel object behind it, so nothing may
  // call through it; the recorder just compares and stores the pointer.
  auto* panel = reinterpret_cast<cocos2d::ui::LMCardPanel*>(&panelObject);
  CardSet& bottom = store()->getCardManager()->bottomCards();
  bottom.Clear();
  bottom.AddCard(1, 3);
  bottom.AddCard(2, 14);
  bottom.AddCard(0, 15);
  LMPlayerData* self = store()->GetPlayerDataByViewChair(0);
  self->SetAvatarID(LMUIUtility::kMarkingAvatarID);
  LMUIUtility::markListedCardsInPanel(panel);
  ASSERT_EQ(panels.marked.size(), 1u);
  EXPECT_EQ(panels.marked[0].first, panel);
  // The marks are the second arguments given to AddCard above, in the order of adding.
  EXPECT_EQ(panels.marked[0].second, (std::vector<int>{3, 14, 15}));
  LMUIUtility::markListedCardsInPanel(nullptr);
  // An anonymous match reports every avatar as the default one.
  store()->m_bIsLogicInGame = true;
  LMMatchDataManager::getInstance()->m_bIsAnonymousMatch = true;
  LMUIUtility::markListedCardsInPanel(panel);
  LMMatchDataManager::getInstance()->m_bIsAnonymousMatch = false;
  store()->m_bIsLogicInGame = false;
  // The anonymous match is switched off first, so that the avatar alone explains the missing
  // marks.
  self->SetAvatarID(10240001);
  LMUIUtility::markListedCardsInPanel(panel);
  EXPECT_EQ(panels.marked.size(), 1u) << "no panel, an anonymous match or another avatar: no marks";
  // Restores the marking avatar, which leaves the play mode as the one thing that varies in the
  // loop.
  self->SetAvatarID(LMUIUtility::kMarkingAvatarID);
  for (int32_t mode : {1, 2, 4, 5, 27}) {
    store()->getOuterGameData()->m_vecSceneData[0].nPlayMode = mode;
    LMUIUtility::markListedCardsInPanel(panel);
  }
  // One mark from the first call plus three from the loop.
  EXPECT_EQ(panels.marked.size(), 4u) << "the competitive modes 4, 5 and 27 mark, 1 and 2 do not";
  bottom.Clear();
}

// A scene's provider whose screen has the second body panel.
class TipsProvider : public NDisplay::CProvider {
public:
  Widget* getWidget() override { return root; }
  Widget* root = nullptr;
};

// The timer tips dialog shown in the body, if any.
cocos2d::ui::LMTimerTipsDialog* ShownTips(Widget* body) {
  // The child array can be null, hence the test in the loop condition. Hidden dialogs are passed
  // over, so a closed dialog that is still in the tree does not count as shown.
  cocos2d::CCArray* children = body->getChildren();
  for (unsigned int i = 0; children && i < children->count(); ++i)
    if (auto* tips = dynamic_cast<cocos2d::ui::LMTimerTipsDialog*>(children->objectAtIndex(i)))
      if (tips->isVisible()) return tips;
  return nullptr;
}

// The event manager, display context and toolkit are locals that the dialogs need, so they must
// outlive every dialog. They are destroyed when the test body ends, before the fixture's TearDown
// runs.
TEST_F(LMUIUtilityTest, TimerTipsGoOverTheRunningScenesSecondBody) {
  LMFramework::LMEventManager events;
  CDisplayContext display;
  ASSERT_TRUE(display.Start());
  CToolkitContext toolkit;
  ASSERT_TRUE(toolkit.Start());
  lmtest::RecordingCurrentScene scene;
  for (const char* file : {"image/UI/Tips_1/Tips_3.json", "image/UI/Tips_1/Tips_5.json"}) {
    lmtest::LayoutBuilder tips(800, 600);
    auto& root = tips.root("Layout", "Panel_tips").size(800, 600);
    root.child("ImageView", "Img_qingdutips").pos(400, 300).child("Label", "Label_wenzi_tips");
    m_dir.write(file, tips.json());
  }
  lmtest::LayoutBuilder layout(800, 600);
  layout.root("Layout", "Panel_root").size(800, 600).child("Layout", "Panel_body_2").size(800, 600);
  TipsProvider provider;
  provider.root = load(layout);
  Widget* body = provider.root->getChildByName("Panel_body_2");
  LMUIUtility::showTimerTips("nobody runs", 3);
  step();
  EXPECT_EQ(ShownTips(body), nullptr) << "no provider scene: nothing";
  // Set only now, so that the call above ran without a provider and had no body to attach to.
  scene.provider = &provider;
  LMUIUtility::showTimerTips("hello", 3);
  step();
  cocos2d::ui::LMTimerTipsDialog* tips = ShownTips(body);
  ASSERT_NE(tips, nullptr);
  auto* label = dynamic_cast<cocos2d::ui::Label*>(tips->getRootWidget()->getOffspringByName("Label_wenzi_tips"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getStringValue(), "hello");
  EXPECT_EQ(tips->getShowSeconds(), 3);
  // At 60 frames a second 3 s are 180 frames. With the single step above this makes 171, just
  // before the end; the 20 that follow make 191, just after it.
  step(170);
  EXPECT_NE(ShownTips(body), nullptr) << "shown for its seconds";
  step(20);
  EXPECT_EQ(ShownTips(body), nullptr) << "gone after 3 s";
  LMUIUtility::showTimerTips2("again", 5);
  step();
  // Looked up afresh, since the first dialog has closed and its pointer may no longer be good.
  tips = ShownTips(body);
  ASSERT_NE(tips, nullptr);
  EXPECT_EQ(tips->getShowSeconds(), 5);
  // The dialogs leave the screen while their manager lives.
  m_group->clear();
  // Gives the removal time to finish while the toolkit is still alive; the clearing in TearDown
  // would come too late for that.
  step(2);
}

}  // namespace
}  // namespace functionaltest
