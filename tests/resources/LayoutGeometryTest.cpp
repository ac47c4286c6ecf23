// Every shipped layout is legible: at its design size and in the 800 x 600, 1280 x 720 and
// 1600 x 900 windows (laid out by the program's resize rules: a layout that spreads takes the
// body, any other keeps its size in the body's middle), its visible texts lie inside their
// widgets and the window and over no other text, no control covers another, and every text is
// at least 12 pixels high. Small built screens show each fault the check finds.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Display/Logic/DisplayContext.h"
#include "Display/Logic/ResizeManager.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "framework/Event/LMEventManager.h"
#include "resources/Manifest.h"
#include "support/ScreenGeometry.h"
#include "support/TempDir.h"
#include "support/UIFixture.h"

using cocos2d::CCPoint;
using cocos2d::CCSize;
using cocos2d::ui::Button;
using cocos2d::ui::Label;
using cocos2d::ui::Layout;
using cocos2d::ui::Widget;

namespace {

// The shipped layouts' texts and controls the check leaves out, each with its reason.
const std::vector<screengeometry::Exception> kExceptions = {
    {"CLab_DuanName~Lab_Shadow", "the tier name drawn over its own darker copy, its shadow"},
    {"Img_bg~CBtn_Welfare", "the welfare missions frame takes the clicks that miss its rows; its button stands on it"},
    {"Img_avatar_touch_area~Button_Avatar_change", "the worn role's hover area shows nothing: its buttons lie on it"},
    {"Img_avatar_touch_area~Button_Avatar_levelup", "the worn role's hover area shows nothing: its buttons lie on it"},
    {"Img_Selfxinxi_playing~Btn_add_playing",
     "the own seat's hover area shows nothing; the table's add-beans button, under the bottom bar's own, meets its "
     "corner"},
};

// A screen of a layout: the widgets (each the first of its name, depth first) it does not show.
struct State {
  const char* what;
  std::vector<const char*> away;
};

// Layouts whose panels the program shows one at a time, or parks out of the window when it
// starts (a panel's disappear timeline jumped to its last frame): each of their screens is read.
const std::map<std::string, std::vector<State>> kStates = {
    {"image/UI/main/main_1.json",
     {{"the lobby as it starts: the ranked pair and lists parked",
       {"Panel_Btns_Fight", "Panel_Rank_Fight", "Panel_Record_Fight"}},
      {"the ranked pair, the mode list gone", {"Panel_SelectPlay", "Panel_Rank_Fight", "Panel_Record_Fight"}},
      {"the ranked lists", {"Panel_SelectPlay", "Panel_Btns_Fight", "Panel_Record_Fight"}},
      {"the last ranked games", {"Panel_SelectPlay", "Panel_Btns_Fight", "Panel_Rank_Fight"}}}},
};

// Layouts the program sizes to the window's client, which is never their design size: they are
// read in the windows only.
const std::map<std::string, std::string> kWindowOnly = {
    {"image/UI/main/main_1.json", "the lobby's root: a 960 x 640 window's client is 1440 x 960"},
};

// Layouts not yet legible, with what is still wrong in them. They are checked all the same: one
// that shows no fault any more must leave the list, and every other layout must show none.
const std::map<std::string, std::string> kNotYetLegible = {};

// The 800 x 600 window lays the layouts out in a client 1440 units wide (the resize rules), at
// 0.56 pixels a unit: a text under 21.6 units is under 12 pixels there. When set, those faults are
// counted and shown, not failed; the layouts' type is sized for that now (a layout whose type is
// not yet is on the list above).
constexpr bool kSmallTextAt800x600Pending = false;

class LayoutGeometryTest : public enginetest::UIFixture {
protected:
  void SetUp() override {
    UIFixture::SetUp();
    cocos2d::CCFileUtils::sharedFileUtils()->setDefaultResRootPath(LM_RESOURCE_DIR);
    m_events = std::make_unique<LMFramework::LMEventManager>();
    m_context = std::make_unique<CDisplayContext>();
    ASSERT_TRUE(m_context->Start());
  }
  void TearDown() override {
    m_context.reset();
    m_events.reset();
    view()->setFrameSize(kWidth, kHeight);
    UIFixture::TearDown();
  }

  Layout* screen(float w, float h) {
    Layout* root = Layout::create();
    root->setSize(CCSize(w, h));
    return root;
  }
  static Label* label(Widget* parent, const char* name, const char* text, float x, float y, float font = 20) {
    Label* l = Label::create();
    l->setName(name);
    l->setFontSize(font);
    l->setText(text);
    l->setPosition(CCPoint(x, y));
    parent->addChild(l);
    return l;
  }
  static Button* button(Widget* parent, const char* name, const char* title, float x, float y, float w, float h) {
    Button* b = Button::create();
    b->setName(name);
    b->ignoreContentAdaptWithSize(false);
    b->setSize(CCSize(w, h));
    b->setTitleFontSize(20);
    b->setTitleText(title);
    b->setTouchEnabled(true);
    b->setPosition(CCPoint(x, y));
    parent->addChild(b);
    return b;
  }

  std::unique_ptr<LMFramework::LMEventManager> m_events;
  std::unique_ptr<CDisplayContext> m_context;
};

// Each fault the check names, on a screen of 400 x 300 built to show it; the faults' first words.
TEST_F(LayoutGeometryTest, EachFaultOfABuiltScreenIsFound) {
  struct Case {
    const char* what;
    void (*build)(Layout* root);
    std::vector<std::string> faults;
  };
  const Case kCases[] = {
      {"a legible screen",
       [](Layout* root) {
         label(root, "Lbl_Title", "Title", 200, 250);
         button(root, "Btn_OK", "OK", 120, 60, 100, 40);
         button(root, "Btn_Cancel", "Cancel", 280, 60, 100, 40);
       },
       {}},
      {"two labels over each other",
       [](Layout* root) {
         label(root, "Lbl_Score", "Score", 200, 150);
         label(root, "Lbl_Points", "Points", 210, 152);
       },
       {"text 'Lbl_Score' \"Score\""}},
      {"a text running out of its widget",
       [](Layout* root) { button(root, "Btn_Long", "A title far too long for it", 200, 150, 60, 40); },
       {"text 'Btn_Long' \"A title far too long for it\""}},
      {"a label running out of the panel it stands in",
       [](Layout* root) {
         Layout* row = Layout::create();
         row->setName("Pnl_Row");
         row->setSize(CCSize(120, 40));
         row->setPosition(CCPoint(20, 100));
         root->addChild(row);
         label(row, "Lbl_Reward", "Reward: 100 gold", 110, 20);
       },
       {"text 'Lbl_Reward' \"Reward: 100 gold\""}},
      {"a text outside the window",
       [](Layout* root) { label(root, "Lbl_Off", "Off", 200, 310); },
       {"text 'Lbl_Off' \"Off\" (185,300 30x20) is outside the window",
        "text 'Lbl_Off' \"Off\" (185,300 30x20) is outside its widget"}},
      {"a button over another",
       [](Layout* root) {
         button(root, "Btn_Quick", "", 200, 150, 100, 40);
         button(root, "Btn_Fight", "", 230, 160, 100, 40);
       },
       {"control 'Btn_Quick'"}},
      {"a text too small to read",
       [](Layout* root) { label(root, "Lbl_Tiny", "tiny", 200, 150, 10); },
       {"text 'Lbl_Tiny' \"tiny\""}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Layout* root = screen(400, 300);
    c.build(root);
    const std::vector<std::string> faults = screengeometry::Faults(screengeometry::Read(root, 1.f), CCSize(400, 300));
    ASSERT_EQ(faults.size(), c.faults.size()) << (faults.empty() ? std::string() : faults.front());
    for (size_t i = 0; i < faults.size(); ++i) EXPECT_EQ(faults[i].rfind(c.faults[i], 0), 0u) << faults[i];
  }
}

// Hidden widgets, texts scrolled out of a clipping list, and a control's own children are no
// faults; a named exception leaves its widget out.
TEST_F(LayoutGeometryTest, WhatIsNotShownOrIsExceptedIsLeftOut) {
  Layout* root = screen(400, 300);
  label(root, "Lbl_Hidden", "Hidden", 200, 150)->setVisible(false);
  label(root, "Lbl_Shown", "Shown", 200, 150);
  Layout* list = Layout::create();
  list->setName("Pnl_List");
  list->setSize(CCSize(200, 40));
  list->setPosition(CCPoint(0, 0));
  list->setClippingEnabled(true);
  root->addChild(list);
  label(list, "Lbl_Scrolled", "Scrolled away", 100, 200);
  Button* ok = button(root, "Btn_OK", "", 200, 250, 100, 40);
  button(ok, "Btn_Badge", "", 90, 30, 20, 20);     // a control on a control: its own part
  button(root, "Btn_Near", "", 260, 232, 40, 24);  // over the OK button's corner, not its badge
  const screengeometry::Screen read = screengeometry::Read(root, 1.f);
  EXPECT_EQ(read.texts.size(), 1u);
  const std::vector<std::string> faults = screengeometry::Faults(read, CCSize(400, 300));
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].rfind("control 'Btn_OK'", 0), 0u) << faults[0];
  EXPECT_TRUE(screengeometry::Faults(read, CCSize(400, 300), {{"Btn_OK~Btn_Near", "a badge on its button"}}).empty());
}

// Whether the layout spreads over the size its root is given: its children stand or are sized
// by percent (a dialog that takes the client's size and keeps its box in the middle).
bool Spreads(const Widget* root) {
  cocos2d::CCArray* children = root->getChildren();
  for (unsigned int i = 0; children && i < children->count(); ++i)
    if (const auto* w = dynamic_cast<const Widget*>(children->objectAtIndex(i)))
      if (w->getPositionType() == cocos2d::ui::POSITION_PERCENT || w->getSizeType() == cocos2d::ui::SIZE_PERCENT)
        return true;
  return false;
}

// Lays every container of the tree out, parents first, as the screen's first drawing does: a
// linear or relative layout places its children before they are read.
void LayOut(Widget* widget) {
  if (auto* layout = dynamic_cast<Layout*>(widget)) layout->doLayout();
  cocos2d::CCArray* children = widget->getChildren();
  for (unsigned int i = 0; children && i < children->count(); ++i)
    if (auto* child = dynamic_cast<Widget*>(children->objectAtIndex(i))) LayOut(child);
}

TEST_F(LayoutGeometryTest, EveryShippedLayoutIsLegibleInEveryWindow) {
  struct Frame {
    float w, h;  // 0: the layout's own design size
  };
  const Frame kFrames[] = {{0, 0}, {800, 600}, {1280, 720}, {1600, 900}};
  int layouts = 0;
  std::vector<std::pair<std::string, std::string>> all;  // (layout, "frame: fault")
  const std::vector<State> kOneScreen = {{"", {}}};
  for (const std::string& name : restest::manifest()) {
    if (!restest::isLayout(name)) continue;
    ++layouts;
    const auto states = kStates.find(name);
    for (const Frame& f : kFrames) {
      if (f.w == 0 && kWindowOnly.count(name)) continue;
      for (const State& state : states == kStates.end() ? kOneScreen : states->second) {
        Widget* root = cocos2d::extension::GUIReader::shareReader()->widgetFromJsonFile(name.c_str());
        ASSERT_NE(root, nullptr) << name;
        for (const char* away : state.away) {
          Widget* widget = root->getOffspringByName(away);
          ASSERT_NE(widget, nullptr) << name << ": " << away;
          widget->setVisible(false);
        }
        const CCSize design = root->getSize();
        CCSize body = design;
        float scale = 1.f;
        if (f.w > 0) {
          view()->setFrameSize(f.w, f.h);
          view()->setTitleHeight(0);
          NDisplay::CResizeManager* manager = NDisplay::CResizeManager::getInstance();
          ASSERT_TRUE(manager->computeClientSize());
          body = manager->getBodySize();
          scale = manager->getScale();
        }
        Layout* window = screen(body.width, body.height);
        window->addChild(root);
        if (Spreads(root)) {
          root->setAnchorPoint(CCPoint(0, 0));
          root->setPosition(CCPoint(0, 0));
          root->setSize(body);
        } else {
          root->setAnchorPoint(CCPoint(0.5f, 0.5f));
          root->setPosition(CCPoint(body.width / 2, body.height / 2));
        }
        LayOut(window);
        const std::string at =
            (f.w > 0 ? std::to_string(static_cast<int>(f.w)) + "x" + std::to_string(static_cast<int>(f.h))
                     : std::string("design size")) +
            (*state.what ? std::string(" (") + state.what + ")" : std::string());
        for (const std::string& fault : screengeometry::Faults(
                 screengeometry::Read(window, scale), CCSize(body.width * scale, body.height * scale), kExceptions))
          all.emplace_back(name, at + ": " + fault);
      }
    }
  }
  EXPECT_GE(layouts, 100);
  std::ostringstream text;
  int small = 0;
  std::set<std::string> faulty;
  // LM_LAYOUT_GEOMETRY_ALL=1 prints every fault, those of the listed layouts too.
  const char* every = std::getenv("LM_LAYOUT_GEOMETRY_ALL");
  for (const auto& [name, fault] : all) {
    if (every && *every == '1') std::printf("%s at %s\n", name.c_str(), fault.c_str());
    if (kSmallTextAt800x600Pending && fault.rfind("800x600", 0) == 0 &&
        fault.find(" pixels high") != std::string::npos) {
      ++small;
      continue;
    }
    faulty.insert(name);
    if (!kNotYetLegible.count(name)) text << name << " at " << fault << "\n";
  }
  EXPECT_TRUE(text.str().empty()) << "faults of layouts not on the list of those not yet legible:\n" << text.str();
  for (const auto& [name, why] : kNotYetLegible)
    EXPECT_TRUE(faulty.count(name)) << name << " shows no fault any more (it had: " << why << "): take it off the list";
  std::printf("layout geometry: %d layouts, %zu not yet legible, %d texts under 12 pixels at 800x600\n", layouts,
              kNotYetLegible.size(), small);
}

}  // namespace
