// The marquee base under a screen of its own (a lobby-shaped strip on a small fixture layout
// read by the real reader): the store's notices for its flag, the pace, the idle path with and
// without the screen's widgets, and the pointer on the strip through the window.
#include "Display/CommonRecipient/RecipientMarqueeBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/Marquee/MarqueeDataManager.h"
#include "Display/Logic/Provider.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/GUIReader.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "support/LayoutBuilder.h"
#include "support/LogCapture.h"
#include "support/UIFixture.h"

namespace {

// Holds the root without owning it; the widget tree is added to the fixture's group, so the
// provider must not be asked for it after that tree is gone.
class MarqueeBaseProvider : public NDisplay::CProvider {
public:
  explicit MarqueeBaseProvider(cocos2d::ui::Widget* root) : m_root(root) {}
  cocos2d::ui::Widget* getWidget() override { return m_root; }

private:
  cocos2d::ui::Widget* m_root;
};

// A lobby-shaped marquee: its strip and label by name anywhere under the root, shown and hidden
// by two events of its own.
class LobbyShapedMarquee : public NDisplay::CRecipientMarqueeBase {
public:
  static constexpr int kShow = 100578;
  static constexpr int kHide = 100579;
  LobbyShapedMarquee() : CRecipientMarqueeBase(10000) {}
  // The handlers are the base's own; binding them to this screen's two ids lets a plain
  // send(kShow) or send(kHide) drive the base code under test.
  void registerMarqueeEvents() override {
    subscribeEvent(kShow, this, &LobbyShapedMarquee::onShowEvent);
    subscribeEvent(kHide, this, &LobbyShapedMarquee::onHideEvent);
  }
  // Each step may fail and ends in null: no provider, no root, no widget of that name, or one that
  // is not a Layout. The test without a strip takes this path.
  cocos2d::ui::Layout* getPanelNotice() override {
    cocos2d::ui::Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
    return root ? dynamic_cast<cocos2d::ui::Layout*>(root->getOffspringByName("Panel_notice_main")) : nullptr;
  }
  cocos2d::ui::Label* getNoticeLabel() override {
    cocos2d::ui::Layout* panel = getPanelNotice();
    return panel ? dynamic_cast<cocos2d::ui::Label*>(panel->getOffspringByName("Label_noticeTxt_main")) : nullptr;
  }
  cocos2d::ui::RichText* getRichTextNotice() override {
    cocos2d::ui::Layout* panel = getPanelNotice();
    // Searched among the direct children only, and null while no notice runs, since the rich text
    // exists just from a notice's start until it is hidden.
    return panel ? dynamic_cast<cocos2d::ui::RichText*>(panel->getChildByName(kRichTextName)) : nullptr;
  }
};

class RecipientMarqueeBaseTest : public enginetest::UIFixture {
protected:
  void SetUp() override {
    UIFixture::SetUp();
    LMMarqueeDataManager::getInstance()->reset();
    // Listening starts before any marquee exists, so not even an event posted during its entry
    // could be missed.
    recorder.listen();
  }
  void TearDown() override {
    // The marquee goes first because it was given a raw pointer to the provider; resetting the
    // provider before onExit could leave it dangling. The check covers a test that never called
    // screen.
    if (marquee) {
      marquee->onExit();
      marquee->release();
    }
    provider.reset();
    LMMarqueeDataManager::getInstance()->reset();
    UIFixture::TearDown();
  }
  // The screen with or without its strip, the marquee entered on it.
  void screen(bool withStrip) {
    lmtest::LayoutBuilder layout(800, 600);
    auto& root = layout.root("Layout", "Panel_root").size(800, 600).anchor(0, 0);
    if (withStrip) {
      // With its anchor at the corner the strip covers x 200 to 600 and y 560 to 584, so the
      // pointer test's (300, 570) is on it and (10, 10) is not.
      root.child("Layout", "Panel_notice_main")
          .size(400, 24)
          .pos(200, 560)
          .anchor(0, 0)
          .touch()
          .child("Label", "Label_noticeTxt_main")
          .size(400, 24)
          .pos(200, 12);
    }
    m_dir.write("ui/lobby.json", layout.json());
    cocos2d::ui::Widget* tree = cocos2d::extension::GUIReader::shareReader()->widgetFromJsonFile("ui/lobby.json");
    ASSERT_NE(tree, nullptr);
    m_group->addWidget(tree);
    // The order matters: the provider needs the loaded tree, init needs the provider, and onEnter
    // comes after init.
    provider = std::make_unique<MarqueeBaseProvider>(tree);
    marquee = new LobbyShapedMarquee();
    marquee->init(provider.get());
    marquee->onEnter();
    step();
  }
  static void notice(const std::string& text, int flag) {
    auto item = std::make_unique<MarqueeData>();
    item->strContent = "<font size='14'>" + text + "</font>";
    // One flag per notice, so it is meant for a single kind of screen; the item is then owned by
    // the store and goes with its reset or clear.
    item->vecSceneFlag = {flag};
    LMMarqueeDataManager::getInstance()->m_vecMarqueeItem.push_back(std::move(item));
  }
  static void send(int id) { CEventManager::GetInstancePtr()->SendEvent(id, nullptr); }
  // Counts sixty steps to a second and rounds to the nearest step: 4.1 seconds become 246.
  void steps(float seconds) { step(static_cast<int>(seconds * 60.f + 0.5f)); }

  // 100606 as the marquee posts it: whether a notice started.
  class ShownRecorder : public IEventHandler {
  public:
    explicit ShownRecorder(std::vector<bool>* pShown) : m_pShown(pShown) {}
    void listen() {
      subscribeEvent(NDisplay::CRecipientMarqueeBase::kEventShownOrHidden, this, &ShownRecorder::onEvent);
    }
    int onEvent(int, LMFramework::LMEventParam* pParam) {
      auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
      // A missing or foreign parameter counts as false, the same as a notice that did not start.
      m_pShown->push_back(base && base->bParam1);
      return 0;
    }

  private:
    std::vector<bool>* m_pShown;
  };

  std::unique_ptr<MarqueeBaseProvider> provider;
  LobbyShapedMarquee* marquee = nullptr;
  // Declared before recorder, which keeps a pointer to it: members are built in this order and
  // destroyed in reverse, so the vector outlives its user.
  std::vector<bool> shown;
  ShownRecorder recorder{&shown};
};

TEST_F(RecipientMarqueeBaseTest, ScreenFlagPaceAndTheIdlePath) {
  LMMarqueeDataManager::getInstance()->m_nSpeed = 100;
  LMMarqueeDataManager::getInstance()->m_fStayTime = 1.f;
  // Stands first in the store but carries another screen's flag, so the marquee has to pass over
  // it to reach the lobby notice.
  notice("table", 10002);
  notice("lobby", 10000);
  screen(true);
  EXPECT_EQ(marquee->getSceneFlag(), 10000);
  EXPECT_TRUE(shown.empty()) << "nothing runs before the screen's show event";
  send(LobbyShapedMarquee::kShow);
  ASSERT_NE(marquee->getRichTextNotice(), nullptr);
  EXPECT_EQ(shown, std::vector<bool>{true});
  EXPECT_TRUE(marquee->getPanelNotice()->isVisible());
  cocos2d::ui::RichText* rich = marquee->getRichTextNotice();
  const float width = rich->getContentSize().width;
  EXPECT_GT(width, 10.f);
  EXPECT_EQ(marquee->getPanelWidth(), 400.f);
  EXPECT_EQ(rich->getPositionX(), 400.f) << "the text starts right of the strip";
  // 400 units at 100 per second take 4 seconds; the extra 0.1 lands inside the 1 second stay, so
  // the position is exactly 0 and not merely near it.
  steps(400.f / 100.f + 0.1f);
  EXPECT_EQ(rich->getPositionX(), 0.f) << "then rests at its left edge";
  // A pass lasts (400 + width) / 100 + 1 seconds. With the 4.1 already run the total is 5.1 +
  // width / 100, just 0.1 past its end, enough for the second start and too little for a third.
  steps(1.f + width / 100.f);
  EXPECT_EQ(shown, (std::vector<bool>{true, true})) << "one pass: (W + T) / speed + stay";

  send(LobbyShapedMarquee::kHide);
  EXPECT_FALSE(marquee->getPanelNotice()->isVisible());
  EXPECT_EQ(marquee->getRichTextNotice(), nullptr);
  // Emptied while the strip is hidden, so the next show event finds no notice and takes the idle
  // path.
  LMMarqueeDataManager::getInstance()->m_vecMarqueeItem.clear();
  send(LobbyShapedMarquee::kShow);
  EXPECT_EQ(shown.back(), false) << "nothing to show: idle, and said so";
  EXPECT_FALSE(marquee->getPanelNotice()->isVisible());
}

TEST_F(RecipientMarqueeBaseTest, WithoutItsWidgetsTheMarqueeStaysIdleAndLogs) {
  notice("lobby", 10000);
  screen(false);
  lmtest::LogCapture logs;
  send(LobbyShapedMarquee::kShow);
  // The failed start is still reported, so a listener learns that the strip is not in use.
  EXPECT_EQ(shown, std::vector<bool>{false});
  EXPECT_TRUE(logs.contains("null ptr! name=getPanelNotice()"));
  send(NDisplay::CRecipientMarqueeBase::kEventMarqueeInfo);
  EXPECT_EQ(shown.size(), 1u) << "an update without a strip does nothing";
}

TEST_F(RecipientMarqueeBaseTest, PointerOnTheStripFreezesTextAndTimer) {
  LMMarqueeDataManager::getInstance()->m_nSpeed = 100;
  LMMarqueeDataManager::getInstance()->m_fStayTime = 1.f;
  notice("lobby", 10000);
  screen(true);
  send(LobbyShapedMarquee::kShow);
  // One second in, the text has moved about 100 units and is still sliding, so a freeze can be
  // told from the rest at the left edge.
  steps(1.f);
  moveTo(300, 570);
  step();
  const float at = marquee->getRichTextNotice()->getPositionX();
  // Unfrozen, ten seconds at this speed would carry the text 1000 units, so an unchanged position
  // cannot be chance.
  steps(10.f);
  EXPECT_EQ(marquee->getRichTextNotice()->getPositionX(), at);
  EXPECT_EQ(shown.size(), 1u) << "no next notice while frozen";
  moveTo(10, 10);
  step();
  steps(1.f);
  // Moving on from the frozen position, and not from the right edge again, shows that the pass was
  // resumed.
  EXPECT_LT(marquee->getRichTextNotice()->getPositionX(), at);
}

}  // namespace
