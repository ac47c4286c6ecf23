// The UI layer's first fit of the screen metrics, and the modal-dialog tracker.
#include <gtest/gtest.h>

#include "Display/Logic/ModalDialog.h"
#include "Display/Logic/UIScale.h"
#include "Source/GUI/ModalDialogListener.h"
#include "Source/GUI/ScreenMetrics.h"
#include "engine/core/base/CCArray.h"
#include "support/LogCapture.h"
#include "ToolkitFixture.h"

using namespace cocos2d;

namespace toolkittest {
namespace {

// Two groups of tests share the toolkit fixture. The first adds roots of chosen sizes to UI layers
// and checks that the first root with a width fixes the design size and that a later one leaves it
// alone. The second shows, hides and destroys small dialogs and reads the tracker's lists, one per
// scene, kept in ascending level. The tracker files a dialog under the running scene's name, so a
// test changes scene by assigning the fixture's query string. Dialogs told their new depth write
// it to a log that the test compares.
class ScreenMetricsTest : public ToolkitFixture {
protected:
  ui::Layout* rootOf(float w, float h) {
    ui::Layout* root = ui::Layout::create();
    root->setSize(CCSize(w, h));
    return root;
  }
};

TEST_F(ScreenMetricsTest, TheFirstRootFixesTheDesignSizeAtTheWindowsAspect) {
  view()->setFrameSize(1280, 720);
  LMScreenMetrics* metrics = LMScreenMetrics::getInstance();
  EXPECT_EQ(metrics->getFitScale(), 0.f) << "nothing is known before the first root";
  LMUIScale::scaleX = LMUIScale::scaleY = 0.5f;  // a resize before: the first root resets them
  LMUILayerBase* layer = LMUILayerBase::create();
  m_scene->addChild(layer);
  ui::Layout* root = rootOf(1440, 900);
  layer->addRootWidget(root);
  // The root's width is kept and the height follows the window: 1440 * 720 / 1280 = 810, so the
  // root's own 900 is not used. Both scales are then 0.8889, from 1280 / 1440 and 720 / 810.
  EXPECT_FLOAT_EQ(metrics->getDesignWidth(), 1440.f);
  EXPECT_FLOAT_EQ(metrics->getDesignHeight(), 810.f);
  EXPECT_NEAR(metrics->getScaleX(), 0.8889f, 1e-4);
  EXPECT_NEAR(metrics->getScaleY(), 0.8889f, 1e-4);
  EXPECT_NEAR(metrics->getFitScale(), 0.8889f, 1e-4);
  EXPECT_NEAR(metrics->getAspectRatio(), 1.7778f, 1e-4);
  EXPECT_FLOAT_EQ(metrics->getCenterX(), 720.f);
  EXPECT_FLOAT_EQ(metrics->getCenterY(), 405.f);
  // Right and top are the last coordinates inside the design area, one less than its size.
  EXPECT_FLOAT_EQ(metrics->getRight(), 1439.f);
  EXPECT_FLOAT_EQ(metrics->getTop(), 809.f);
  EXPECT_NEAR(LMUIScale::scale, 0.8889f, 1e-4);
  EXPECT_NEAR(LMUIScale::aspect, 1.7778f, 1e-4);
  // The 0.5 set before the root was added is gone; the root carries the reset scale of 1.
  EXPECT_EQ(root->getScaleX(), 1.f);
  EXPECT_EQ(root->getAnchorPoint(), CCPointZero);
  EXPECT_EQ(layer->getRootWidget()->getChildren()->indexOfObject(root), 0u);

  // A later scene in another window size keeps the first metrics and takes the current scale.
  view()->setFrameSize(1920, 1080);
  LMUIScale::scaleX = 1.25f;
  LMUIScale::scaleY = 1.5f;
  // The width differs on purpose: a second computation would give 1680 by 945 and fail the checks
  // below.
  ui::Layout* second = rootOf(1680, 810);
  LMUILayerBase::create()->addRootWidget(second);
  EXPECT_FLOAT_EQ(metrics->getDesignWidth(), 1440.f);
  EXPECT_NEAR(metrics->getAspectRatio(), 1.7778f, 1e-4);
  EXPECT_EQ(second->getScaleX(), 1.25f);
  EXPECT_EQ(second->getScaleY(), 1.5f);
}

TEST_F(ScreenMetricsTest, ARootOrFrameWithoutWidthLeavesTheMetricsForTheNextRoot) {
  lmtest::LogCapture log;
  view()->setFrameSize(1280, 720);
  LMUILayerBase* layer = LMUILayerBase::create();
  // The width is a divisor of the scale, so a zero must be refused. The fit scale then stays 0,
  // the value that means nothing is known yet.
  layer->addRootWidget(rootOf(0, 0));
  EXPECT_EQ(LMScreenMetrics::getInstance()->getFitScale(), 0.f);
  EXPECT_TRUE(log.contains("metrics unchanged"));
  // A height alone is not enough: width 0 is refused even beside a usable 810.
  EXPECT_FALSE(LMScreenMetrics::getInstance()->compute(CCSize(0, 810)));
  layer->addRootWidget(rootOf(1440, 810));
  EXPECT_NEAR(LMScreenMetrics::getInstance()->getFitScale(), 0.8889f, 1e-4) << "the next root fixes them";
}

// A dialog that records its depth reports.
class LevelDialog : public CModalDialog {
public:
  // The log is borrowed and must outlive the dialog. The tests pass the fixture's member, while
  // the dialogs are locals of the test body.
  explicit LevelDialog(std::vector<std::string>* log, std::string name) : m_log(log), m_name(std::move(name)) {}
  void onLevelChanged(int nDepth, int nCount) override {
    m_log->push_back(m_name + " " + std::to_string(nDepth) + "/" + std::to_string(nCount));
  }
  const char* getDialogName() const override { return "class LevelDialog"; }

private:
  std::vector<std::string>* m_log;
  std::string m_name;
};

class ModalDialogListenerTest : public ToolkitFixture {
protected:
  std::vector<int> levelsOf(const std::string& scene) {
    std::vector<int> levels;
    auto it = tracker()->getScenes().find(scene);
    // A scene the tracker does not know gives an empty vector, the same as a scene whose list is
    // empty.
    if (it != tracker()->getScenes().end())
      for (const auto& e : it->second) levels.push_back(e.nLevel);
    return levels;
  }
  ModalDialogListener* tracker() { return ModalDialogListener::getInstance(); }
  std::vector<std::string> log;
};

TEST_F(ModalDialogListenerTest, DialogsStackByLevelAndHearTheirDepth) {
  LevelDialog a(&log, "a"), b(&log, "b"), c(&log, "c"), d(&log, "d");
  a.notifyShow(3, nullptr);
  b.notifyShow(1, nullptr);
  c.notifyShow(2, nullptr);
  EXPECT_EQ(levelsOf("LMOuterMainScene"), (std::vector<int>{1, 2, 3}));
  // Reports run from the top down: depth 0 is the highest level and the second number is the
  // list's length. Only the last three are compared because the earlier shows have reported too.
  EXPECT_EQ(std::vector<std::string>(log.end() - 3, log.end()), (std::vector<std::string>{"a 0/3", "c 1/3", "b 2/3"}));
  d.notifyShow(2, "second");
  const auto& list = tracker()->getScenes().at("LMOuterMainScene");
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[1].pDialog, &c);
  EXPECT_EQ(list[2].pDialog, &d) << "after the first level-2 dialog";
  EXPECT_EQ(list[2].strName, "second");
  // Shown with a null name, the entry falls back to getDialogName().
  EXPECT_EQ(list[1].strName, "class LevelDialog");
  log.clear();
  a.notifyHide(3, nullptr);
  // Of two dialogs on the same level, the one shown later counts as nearer the top.
  EXPECT_EQ(log, (std::vector<std::string>{"d 0/3", "c 1/3", "b 2/3"}));
}

TEST_F(ModalDialogListenerTest, DoubleShowsAndStrayHidesLogTheMap) {
  lmtest::LogCapture capture;
  LevelDialog a(&log, "a"), stray(&log, "stray");
  a.notifyShow(5, nullptr);
  EXPECT_EQ(capture.count("ModalDialogListener::logError"), 0u);
  a.notifyShow(5, nullptr);
  EXPECT_EQ(capture.count("ModalDialogListener::logError"), 1u);
  // A double show is logged but not refused, so the dialog now stands in the list twice.
  EXPECT_EQ(levelsOf("LMOuterMainScene"), (std::vector<int>{5, 5}));
  size_t mapLines = 0;
  // Searching backwards from position 0 can only match at the start, so this is a prefix test;
  // each hit adds 1.
  for (const auto& r : capture.records()) mapLines += r.text.rfind("scene = LMOuterMainScene,ptr = ", 0) == 0;
  EXPECT_EQ(mapLines, 1u) << "the map as it was before the append";
  a.notifyHide(5, nullptr);
  EXPECT_EQ(capture.count("ModalDialogListener::logError"), 2u) << "two equal entries were found";
  // One hide takes away one entry, not both.
  EXPECT_EQ(levelsOf("LMOuterMainScene"), (std::vector<int>{5}));
  stray.notifyHide(5, nullptr);
  EXPECT_EQ(capture.count("ModalDialogListener::logError"), 3u);
  // The level matches but the dialog does not, so the entry of the other dialog stays.
  EXPECT_EQ(levelsOf("LMOuterMainScene"), (std::vector<int>{5}));
  // A hide while another scene runs is looked up there and finds nothing.
  m_query.running = "LMGameScene";
  a.notifyHide(5, nullptr);
  EXPECT_EQ(levelsOf("LMOuterMainScene"), (std::vector<int>{5}));
  EXPECT_EQ(capture.count("ModalDialogListener::logError"), 4u);
}

TEST_F(ModalDialogListenerTest, ADestroyedDialogLeavesEverySceneAndTheOthersHearTheirNewDepth) {
  LevelDialog keep(&log, "keep");
  keep.notifyShow(1, nullptr);
  {
    LevelDialog gone(&log, "gone");
    gone.notifyShow(5, nullptr);
    m_query.running = "LMGameScene";  // destroyed while another scene runs
  }
  EXPECT_EQ(levelsOf("LMOuterMainScene"), (std::vector<int>{1}));
  // The remaining dialog moves from depth 1 of 2 to 0 of 1 and hears it although its scene is not
  // the running one.
  EXPECT_EQ(log.back(), "keep 0/1");
  // A later change in that scene walks its list: no stale entry is called.
  m_query.running = "LMOuterMainScene";
  LevelDialog next(&log, "next");
  next.notifyShow(5, nullptr);
  EXPECT_EQ(levelsOf("LMOuterMainScene"), (std::vector<int>{1, 5}));
  next.notifyHide(5, nullptr);
  keep.notifyHide(1, nullptr);
}

}  // namespace
}  // namespace toolkittest
