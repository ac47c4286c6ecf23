// The popup queue: priorities, what blocks it, waits, normal panels, the scene-show event and the
// panels' lifetimes, through the real window/server event manager and logic units.
#include <gtest/gtest.h>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Source/GUI/PopupPanel.h"
#include "Source/GUI/PopupPanelManager.h"
#include "engine/ui/TouchGroup.h"
#include "support/LogCapture.h"
#include "ToolkitFixture.h"
#include "ToolkitLogic.h"

namespace toolkittest {
namespace {

using Log = std::vector<std::string>;

// A lobby panel kept by its owner (a recipient).
class StackedPanel : public LMPopupPanelBase {
public:
  // The log is borrowed and has to outlive the panel. Tests pass the fixture's log, which does.
  StackedPanel(Log* log, std::string name, int priority)
      : LMPopupPanelBase(priority), m_log(log), m_name(std::move(name)) {}
  // Only notes the call. The panel belongs to the test's stack frame, so nothing is freed here.
  void removeUI() override { m_log->push_back(m_name + " removeUI"); }
  void onInit() override {}
  void onShow() override { m_log->push_back(m_name + " show"); }
  void onHide() override { m_log->push_back(m_name + " hide"); }
  const char* getDialogName() const override { return "class TestPanel"; }

private:
  Log* m_log;
  std::string m_name;
};

// A panel that is a UI layer: the queue holds a reference while it holds the panel.
class LayerPanel : public cocos2d::ui::TouchGroup, public LMPopupPanelBase {
public:
  LayerPanel(Log* log, int priority) : LMPopupPanelBase(priority), m_log(log) {}
  // The entry made here lets a test see when the last reference goes, relative to `removeUI`.
  ~LayerPanel() override { m_log->push_back("layer destroyed"); }
  void removeUI() override { m_log->push_back("layer removeUI"); }
  void onInit() override {}
  void onShow() override { m_log->push_back("layer show"); }
  void onHide() override { m_log->push_back("layer hide"); }

private:
  Log* m_log;
};

// Has no priority and does not queue: the manager keeps it in a separate list of open panels. It
// can show over a queued panel that is already up, and while open it holds back the next one.
class NormalPanel : public LMPopupPanelNormal {
public:
  NormalPanel(Log* log, std::string name) : m_log(log), m_name(std::move(name)) {}
  void onInit() override {}
  void onShow() override { m_log->push_back(m_name + " show"); }
  void onHide() override { m_log->push_back(m_name + " hide"); }
  const char* getDialogName() const override { return "class TestNormalPanel"; }

private:
  Log* m_log;
  std::string m_name;
};

class PopupPanelTest : public ToolkitFixture {
public:
  LMPopupPanelManager* manager() { return LMPopupPanelManager::getInstance(); }
  // Public, like `manager()`, because the lambdas in the blocking test reach both through a
  // `PopupPanelTest` pointer, which protected access would not allow from a derived test class.
  SceneQuery& query() { return m_query; }

protected:
  // These flags live in singletons and block the queue, so they are cleared even when a test stops
  // before doing so itself.
  void TearDown() override {
    LMDataManager::GetInstancePtr()->m_bIsNewbie = false;
    LMDataManager::GetInstancePtr()->getInGameUserData()->m_bIsReplay = false;
    ToolkitFixture::TearDown();
  }
  // One log shared by all panels of a test, so its entries give the order of calls across panels.
  Log log;
};

TEST_F(PopupPanelTest, TheHighestPriorityShowsFirstAndEachAfterThePreviousCloses) {
  ScopedLogic logic;
  StackedPanel a(&log, "a2", 2), b(&log, "b5", 5), c(&log, "c5", 5);
  manager()->requestWait();  // hold them until all three asked
  a.requestShow();
  b.requestShow();
  c.requestShow();
  EXPECT_TRUE(log.empty());
  manager()->requestGoingOn();
  EXPECT_EQ(log, (Log{"b5 show"}));
  // The showing panel has left the queue, so of the two with priority 5 only `c` is found.
  EXPECT_EQ(manager()->getPanelByPriority(5), &c);
  // Closing a panel brings up the next within the same call, so `c` and then `a` are already
  // showing when their turn to hide comes.
  b.hidePanel();
  c.hidePanel();
  a.hidePanel();
  // A closing panel finishes its hide and `removeUI` before the next one shows.
  EXPECT_EQ(log, (Log{"b5 show", "b5 hide", "b5 removeUI", "c5 show", "c5 hide", "c5 removeUI", "a2 show", "a2 hide",
                      "a2 removeUI"}));
  EXPECT_EQ(StatisticUnit::reports, (std::vector<std::string>{"10000,10010", "10000,10010", "10000,10010"}));
}

TEST_F(PopupPanelTest, WhatBlocksTheQueueShowsNothingAndLogsWhy) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture and are handed the test
    // instead.
    void (*block)(PopupPanelTest*);
    const char* flags;
  };
  const Case cases[] = {
      {"table", [](PopupPanelTest* t) { t->query().current = "LMGameScene"; }, "bIsSceneInGame = 1"},
      {"replay", [](PopupPanelTest*) { LMDataManager::GetInstancePtr()->getInGameUserData()->m_bIsReplay = true; },
       "bIsReplay = 1"},
      {"loading", [](PopupPanelTest* t) { t->query().loading = true; }, "bIsLoading = 1"},
      {"newbie", [](PopupPanelTest*) { LMDataManager::GetInstancePtr()->m_bIsNewbie = true; }, "bIsNewbie = 1"},
      {"wait", [](PopupPanelTest* t) { t->manager()->requestWait(); }, "m_nWaitReq = 1"},
  };
  for (const Case& c : cases) {
    m_query = SceneQuery();
    log.clear();
    // A new capture each round, so that a line logged for an earlier case cannot satisfy a later
    // one.
    lmtest::LogCapture capture;
    // The block has to be in place before the request, since an unblocked queue would show the
    // panel at once.
    c.block(this);
    StackedPanel p(&log, "p", 1);
    p.requestShow();
    EXPECT_TRUE(log.empty()) << c.name;
    EXPECT_TRUE(capture.contains("LMPopupPanelManager::isCanShow() false")) << c.name;
    EXPECT_TRUE(capture.contains("m_pPanelShowing = NULL")) << c.name;
    EXPECT_TRUE(capture.contains(c.flags)) << c.name << ": " << capture.allText();
    // Emptied before the block is lifted. Otherwise, in the wait case, `requestGoingOn()` would
    // show the panel still queued.
    manager()->clearQueue();
    if (std::string(c.name) == "wait") manager()->requestGoingOn();
    LMDataManager::GetInstancePtr()->m_bIsNewbie = false;
    LMDataManager::GetInstancePtr()->getInGameUserData()->m_bIsReplay = false;
  }
}

TEST_F(PopupPanelTest, QueuedAtTheTableItShowsWhenTheLobbyIsNextShown) {
  m_query.current = "LMGameScene";
  StackedPanel p(&log, "p", 1);
  p.requestShow();
  EXPECT_TRUE(log.empty());
  m_query.current = "LMLoginSceneEx";
  // The result tells that the manager took the event, not that a panel came up: it is true here
  // although the login scene shows nothing.
  EXPECT_TRUE(m_events->SendEventToHandler(7, 100226, nullptr, manager()->getHandle(), LMFramework::LMEventHandle()));
  EXPECT_TRUE(log.empty()) << "only the lobby shows queued panels";
  m_query.current = "LMOuterMainScene";
  // Another event number is refused, even with the lobby as the current scene.
  EXPECT_FALSE(m_events->SendEventToHandler(7, 100227, nullptr, manager()->getHandle(), LMFramework::LMEventHandle()));
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(m_events->SendEventToHandler(7, 100226, nullptr, manager()->getHandle(), LMFramework::LMEventHandle()));
  EXPECT_EQ(log, (Log{"p show"}));
  p.hidePanel();
}

TEST_F(PopupPanelTest, ANormalPanelBlocksAndTheNextQueuedPanelFollowsAFrameAfterItCloses) {
  lmtest::LogCapture capture;
  StackedPanel a(&log, "a", 1), b(&log, "b", 1);
  NormalPanel n(&log, "n");
  a.requestShow();
  n.requestShow();
  b.requestShow();
  EXPECT_EQ(log, (Log{"a show", "n show"}));
  // Closing `a` would normally bring up `b`, but `n` is still open, so the last entry stays at
  // `a`'s `removeUI`.
  a.hidePanel();
  EXPECT_EQ(log.back(), "a removeUI");
  EXPECT_TRUE(capture.contains("LMPopupPanelManager::getNextPanelByPriority, now has popnormal panel count = 1"));
  EXPECT_TRUE(capture.contains("LMPopupPanelManager::getNextPanelByPriority, nIndex = 0, class TestNormalPanel"));
  n.hidePanel();
  EXPECT_EQ(log.back(), "n hide");
  // Closing a normal panel does not show the next one itself; the manager's next update does.
  manager()->update(1.f / 60);
  EXPECT_EQ(log.back(), "b show") << "on the frame after";
  b.hidePanel();
}

TEST_F(PopupPanelTest, WaitsNeedAsManyGoOnsAndAGoOnAloneStaysAtZero) {
  StackedPanel p(&log, "p", 1);
  // The count stays at 0 here. Were it to fall to -1, the two waits below would only reach 1 and
  // the first go-on would already show the panel. As it is, the count runs 0, 1, 2, 1, 0.
  manager()->requestGoingOn();
  EXPECT_EQ(manager()->getWaitCount(), 0);
  manager()->requestWait();
  manager()->requestWait();
  p.requestShow();
  manager()->requestGoingOn();
  EXPECT_TRUE(log.empty());
  manager()->requestGoingOn();
  EXPECT_EQ(log, (Log{"p show"}));
  p.hidePanel();
}

TEST_F(PopupPanelTest, ARepeatedRequestMovesThePanelToTheEndOfItsGroup) {
  StackedPanel a(&log, "a", 3), b(&log, "b", 3), c(&log, "c", 1);
  manager()->requestWait();
  a.requestShow();
  b.requestShow();
  c.requestShow();
  a.requestShow();
  // The queue keeps the order of the requests and is not sorted by priority; the priority counts
  // only when the next panel is picked. From a, b, c the second request for `a` makes b, c, a.
  EXPECT_EQ(manager()->getQueue(), (std::vector<LMPopupPanelBase*>{&b, &c, &a}));
  manager()->requestGoingOn();
  EXPECT_EQ(log, (Log{"b show"}));
  b.requestShow();  // the panel showing is ignored
  EXPECT_EQ(manager()->getQueue(), (std::vector<LMPopupPanelBase*>{&c, &a}));
  // Now `a` shows with priority 3, although `c` with priority 1 stands ahead of it in the queue.
  b.hidePanel();
  a.hidePanel();
  c.hidePanel();
}

TEST_F(PopupPanelTest, APanelClosedWhileQueuedLeavesWithOneRemoveUI) {
  StackedPanel a(&log, "a", 1), b(&log, "b", 1);
  a.requestShow();
  b.requestShow();
  // A panel that never showed still gets its hide and `removeUI`, and the one showing is left
  // alone.
  b.hidePanel();
  EXPECT_EQ(log, (Log{"a show", "b hide", "b removeUI"}));
  EXPECT_EQ(manager()->getQueue().size(), 0u);
  a.hidePanel();
  // Closing `a` goes on to clean up, and must not call `b`'s `removeUI` a second time.
  EXPECT_EQ(std::count(log.begin(), log.end(), "b removeUI"), 1);
}

TEST_F(PopupPanelTest, ALayerPanelIsHeldWhileQueuedAndLetGoAfterItsRemoveUI) {
  auto* layer = new LayerPanel(&log, 1);
  // The wait keeps the panel in the queue, so that the reference tested below is the queue's.
  manager()->requestWait();
  layer->requestShow();
  layer->release();  // the queue's reference keeps it
  EXPECT_TRUE(log.empty());
  manager()->requestGoingOn();
  EXPECT_EQ(log, (Log{"layer show"}));
  // The last reference goes during this call, so `layer` must not be used after it.
  layer->hidePanel();
  EXPECT_EQ(log, (Log{"layer show", "layer hide", "layer removeUI", "layer destroyed"}));
}

TEST_F(PopupPanelTest, ADestroyedPanelLeavesEveryList) {
  StackedPanel first(&log, "first", 1);
  first.requestShow();
  {
    // Despite its higher priority this panel only queues, because `first` is already showing. It
    // is then destroyed without being closed.
    StackedPanel gone(&log, "gone", 9);
    gone.requestShow();
    NormalPanel normal(&log, "normal");
    normal.requestShow();
  }
  EXPECT_EQ(manager()->getQueue().size(), 0u);
  EXPECT_TRUE(manager()->getOpenNormalPanels().empty());
  first.hidePanel();  // walks the lists again
  manager()->update(1.f / 60);
  {
    StackedPanel showing(&log, "showing", 1);
    showing.requestShow();
    EXPECT_EQ(manager()->getShowingPanel(), &showing);
  }
  // Destroying the showing panel clears the manager's pointer to it. A stale one would keep `next`
  // from showing.
  EXPECT_EQ(manager()->getShowingPanel(), nullptr);
  StackedPanel next(&log, "next", 1);
  next.requestShow();
  EXPECT_EQ(log.back(), "next show");
  next.hidePanel();
}

TEST_F(PopupPanelTest, LeavingTheLobbyDropsTheShowingPanelButTheLoginSceneKeepsIt) {
  StackedPanel a(&log, "a", 1);
  a.requestShow();
  m_query.current = "LMLoginSceneEx";
  manager()->onSceneExit();
  EXPECT_EQ(manager()->getShowingPanel(), &a);
  // Leaving for the table drops the panel without a hide or a `removeUI` at that moment, so the
  // log still holds only its show.
  m_query.current = "LMGameScene";
  manager()->onSceneExit();
  EXPECT_EQ(manager()->getShowingPanel(), nullptr);
  EXPECT_EQ(log, (Log{"a show"}));
  StackedPanel b(&log, "b", 1);
  // The scene is still the table, so `b` only queues; that is why the log has its hide but no
  // show. `a` has to stay alive until here, as its `removeUI` is still owed.
  b.requestShow();
  b.hidePanel();
  EXPECT_EQ(log, (Log{"a show", "b hide", "a removeUI", "b removeUI"})) << "a's removeUI comes with the next close";
}

}  // namespace
}  // namespace toolkittest
