// The season carry-over on the lobby, driven by its two events as the ranked panel raises them:
// the panel loaded hidden with both badges drawn, the title, line and statistic of a first
// placement or of a carried-over tier, shown with its glow by the second event, the new badge
// and its one flash only when the arrow's node ends, the next button released (not only pressed)
// clearing the new-season flag and opening the ranked rooms once, the dialog tracker told in
// pairs, the lobby's exit letting the panel go; and the panel drawn in a window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Display/CommonRecipient/FightDuanBadge.h"
#include "Display/OuterMain/RecipientInheritanceFightDuan.h"
#include "Display/OuterMain/SelectPanels/SelectFlow.h"
#include "Source/GUI/ModalDialogListener.h"
#include "Source/ResManager/SpriteCCB.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "support/FightDuanKit.h"
#include "support/LobbyScreen.h"
#include "support/TempDir.h"
#include "support/WindowFrame.h"

namespace lobbyscreen {
namespace {

using Inheritance = NDisplay::CRecipientInheritanceFightDuan;
namespace fd = NDisplay::fightduan;

// Drives the season carry-over panel through its load and trigger events and checks what each
// leaves in the lobby. A test that looks at the badges writes both standings, built by Standing(),
// into the shared ranked data before announce(), because the badges are drawn at load. trigger()
// then shows the panel and starts the arrow, and letTheArrowEnd() runs the engine until the new
// badge may appear. The room and music events land in locals, which take() empties, so a test
// calls it first to drop older entries. The windowed fixture at the end walks the same path and
// compares pixels.
FightDuanInfo_Competitive Standing(int tier, int star) {
  FightDuanInfo_Competitive info;
  info.iFightDuanID = tier;
  info.iFightStar = star;
  return info;
}

class InheritanceFightDuanTest : public LobbyScreenFixture {
protected:
  void SetUp() override {
    LobbyScreenFixture::SetUp();
    fightduankit::FillTiers(m_kitDir);
    // Lets the engine find the kit's files by their names alone; TearDown removes the same path,
    // so the list does not grow from test to test.
    cocos2d::CCFileUtils::sharedFileUtils()->addSearchPath(m_kitDir.path().c_str());
    outer()->m_mapStringInfo[Inheritance::kStrCarriedOver] = "你的段位已继承";
    outer()->m_mapStringInfo[Inheritance::kStrPlacement] = "Play to be placed";
    outer()->m_mapSoundInfo[Inheritance::kBaseSound] = "Special_DuanInherit.ogg";
    locals.record({LM_EV_UI_SHOW_COMPETITIVE_SELECT_ROOM, LM_EV_UI_MUSIC_CONTROL});
    // Starts raised so that the test of the next button can see it cleared by the release and
    // untouched by a mere press.
    ranked()->m_bNewFightSeason = true;
  }
  void TearDown() override {
    ranked()->m_stFightDuanInfo = FightDuanInfo_Competitive();
    ranked()->m_stLastFightDuanInfo = FightDuanInfo_Competitive();
    ranked()->m_bNewFightSeason = false;
    outer()->m_mapSoundInfo.erase(Inheritance::kBaseSound);
    // The base fixture is taken down while the tiers and the search path still exist; they go only
    // afterwards.
    LobbyScreenFixture::TearDown();
    fightduankit::ClearTiers();
    cocos2d::CCFileUtils::sharedFileUtils()->removeSearchPath(m_kitDir.path().c_str());
  }
  static LMCompetitiveData* ranked() { return LMDataManager::GetInstancePtr()->getCompetitiveData(); }
  Inheritance* recipient() { return panel<Inheritance>(); }
  cocos2d::ui::Widget* root() { return control(Inheritance::kRootName); }
  cocos2d::ui::Widget* part(const char* name) { return root() ? root()->getOffspringByName(name) : nullptr; }
  // Both badges hold parts of the same names, such as CLab_DuanName, so the search has to begin at
  // the badge and not at the panel's root.
  cocos2d::ui::Widget* badgePart(const char* badge, const char* name) {
    cocos2d::ui::Widget* holder = part(badge);
    return holder ? holder->getOffspringByName(name) : nullptr;
  }
  std::string text(cocos2d::ui::Widget* widget) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(widget);
    return label ? label->getStringValue() : "<none>";
  }
  std::string texture(cocos2d::ui::Widget* widget) {
    auto* image = dynamic_cast<cocos2d::ui::ImageView*>(widget);
    return image ? image->getTextureFile() : "<none>";
  }
  static void send(int id) { CEventManager::GetInstancePtr()->SendEvent(id, nullptr); }
  // The new season as the ranked panel announces it: the panel made, then shown.
  void announce() {
    send(Inheritance::kEventLoad);
    step();
  }
  void trigger() {
    send(Inheritance::kEventTrigger);
    step();
  }
  // Counts instead of finding the first, so that a glow or flash added a second time shows up as
  // 2. A missing holder counts as 0.
  int nodesTagged(cocos2d::ui::Widget* holder, int tag) {
    int n = 0;
    if (holder)
      for (cocos2d::CCNode* node : holder->getNodes()) n += node->getTag() == tag;
    return n;
  }
  // The tracker's entries of the panel, in every scene.
  int trackerEntries() {
    // An entry counts only if both the dialog and its level match. The recipient is cast to
    // IModalDialog first, because the pointer to that base may differ from the pointer to the
    // whole object. Without a tracker the count is 0.
    ModalDialogListener* tracker = ModalDialogListener::peekInstance();
    int n = 0;
    if (tracker)
      for (const auto& scene : tracker->getScenes())
        for (const auto& entry : scene.second)
          n += entry.pDialog == static_cast<IModalDialog*>(recipient()) && entry.nLevel == Inheritance::kDialogLevel;
    return n;
  }
  // Engine time until the arrow's timeline has ended.
  void letTheArrowEnd() { settle(120); }

  lmtest::TempDir m_kitDir;
};

TEST_F(InheritanceFightDuanTest, TitleLineAndStatisticByLastSeasonsTier) {
  // Tiers 0 and -1 both mean that there was no placement last season: placement title, one
  // statistic and an empty old badge name. Tier 21 with star 3 is carried over, sends no statistic
  // and names its badge T21s3.
  const struct {
    int lastTier, lastStar;
    const char* title;
    const char* line;
    Log statistics;
    const char* beforeName;
  } kCases[] = {
      {0, 0, Inheritance::kTitlePlacement, "Play to be placed", {"statistic 29100 29118"}, ""},
      {-1, 0, Inheritance::kTitlePlacement, "Play to be placed", {"statistic 29100 29118"}, ""},
      {21, 3, Inheritance::kTitleCarriedOver, "你的段位已继承", {}, "T21s3"},
  };
  // The lobby is opened once for all the cases, so each later announcement must redraw a panel
  // already loaded and still leave a single tracker entry.
  openLobby();
  for (const auto& c : kCases) {
    ranked()->m_stLastFightDuanInfo = Standing(c.lastTier, c.lastStar);
    ranked()->m_stFightDuanInfo = Standing(12, 0);
    log.clear();
    announce();
    ASSERT_NE(root(), nullptr) << c.lastTier;
    EXPECT_EQ(root()->getParent(), lobby()->getBody(Inheritance::kBody));
    EXPECT_FALSE(root()->isVisible()) << "loaded hidden";
    EXPECT_EQ(texture(part("Img_Title")), c.title);
    EXPECT_EQ(text(part("Lab_Tips")), c.line);
    EXPECT_TRUE(part("Lab_Tips")->isVisible());
    EXPECT_EQ(only({"statistic"}), c.statistics) << "once per announcement";
    EXPECT_EQ(text(badgePart("Img_FightDuanBefore", "CLab_DuanName")), c.beforeName);
    // The new badge is filled at load, although it stays hidden until the arrow has ended.
    EXPECT_EQ(text(badgePart("Img_FightDuanAfter", "CLab_DuanName")), "T12s0");
    EXPECT_FALSE(part("Img_FightDuanAfter")->isVisible());
    EXPECT_TRUE(part("Img_FightDuanBefore")->isVisible());
    EXPECT_FALSE(badgePart("Img_FightDuanBefore", "Lab_Shadow_Copy0")->isVisible());
    EXPECT_EQ(trackerEntries(), 1) << "reported once while loaded";
  }
  // Last season's standing drawn with its own star row.
  ranked()->m_stLastFightDuanInfo = Standing(21, 3);
  announce();
  // Tier 21 uses the row of five. With star 3 the third spark is lit and the fourth is not, which
  // marks the border between lit and unlit.
  cocos2d::ui::Widget* stars = badgePart("Img_FightDuanBefore", "Pnl_Star5");
  ASSERT_NE(stars, nullptr);
  EXPECT_TRUE(stars->isVisible());
  EXPECT_TRUE(stars->getChildByName("Img_StartSpark03")->isVisible());
  EXPECT_FALSE(stars->getChildByName("Img_StartSpark04")->isVisible());
}

TEST_F(InheritanceFightDuanTest, TheNewBadgeAndOneFlashComeWhenTheArrowEnds) {
  ranked()->m_stLastFightDuanInfo = Standing(21, 3);
  ranked()->m_stFightDuanInfo = Standing(21, 1);
  openLobby();
  announce();
  // Another timeline of the lobby ending changes nothing.
  ASSERT_TRUE(selectflow::PlayTimeline(lobby(), "main_1.json", "Panel_HookPanel_chuxian"));
  // The other timeline runs to its end here, so its end event has been raised by the time the
  // badge is checked. The recipient has to tell its own arrow from the other timelines.
  settle();
  EXPECT_FALSE(part("Img_FightDuanAfter")->isVisible());

  trigger();
  ASSERT_TRUE(root()->isVisible());
  EXPECT_EQ(nodesTagged(part("Pnl_CCBNodeSpark"), Inheritance::kGlowTag), 1);
  auto* glow = dynamic_cast<CCSpriteCCB*>(part("Pnl_CCBNodeSpark")->getNodeByTag(Inheritance::kGlowTag));
  ASSERT_NE(glow, nullptr);
  EXPECT_TRUE(glow->isLoop());
  EXPECT_FALSE(part("Img_FightDuanAfter")->isVisible()) << "hidden while the arrow runs";
  // The flash must not come with the trigger: 0 before the arrow's end and 1 after it.
  EXPECT_EQ(nodesTagged(part("Pnl_FightDuan"), Inheritance::kFlashTag), 0);

  letTheArrowEnd();
  EXPECT_TRUE(part("Img_FightDuanAfter")->isVisible());
  ASSERT_EQ(nodesTagged(part("Pnl_FightDuan"), Inheritance::kFlashTag), 1);
  auto* flash = dynamic_cast<CCSpriteCCB*>(part("Pnl_FightDuan")->getNodeByTag(Inheritance::kFlashTag));
  EXPECT_EQ(flash->getCurrentAnimation(), "qiehuan_duanwei");
  EXPECT_FALSE(flash->isLoop());
  EXPECT_EQ(flash->getPosition().x, 200.f);
  EXPECT_EQ(flash->getPosition().y, 230.f);

  // Shown again: one glow and one flash still.
  trigger();
  // The earlier glow and flash are still tagged on their holders at this point, so a second run
  // that only added new ones would be counted as 2 below.
  letTheArrowEnd();
  EXPECT_EQ(nodesTagged(part("Pnl_CCBNodeSpark"), Inheritance::kGlowTag), 1);
  EXPECT_EQ(nodesTagged(part("Pnl_FightDuan"), Inheritance::kFlashTag), 1);
}

TEST_F(InheritanceFightDuanTest, AnAnimatedBaseStartsWithItsSoundThenLoops) {
  ranked()->m_stLastFightDuanInfo = Standing(21, 2);
  ranked()->m_stFightDuanInfo = Standing(11, 0);
  openLobby();
  // Drops whatever the opening of the lobby recorded, so the next take holds the announcement
  // alone.
  locals.take();
  announce();
  // Tier 11 belongs to group 1, which has an animated base here, while tier 21 with its group 2
  // uses a plain picture. The animation and its sound start at load; no trigger is sent in this
  // test.
  cocos2d::ui::Widget* base = badgePart("Img_FightDuanAfter", "Img_Base");
  auto* sprite = dynamic_cast<CCSpriteCCB*>(base->getNodeByTag(fd::kAnimBaseTag));
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getCurrentAnimation(), "duanbase_g1_start");
  EXPECT_FALSE(sprite->isLoop());
  EXPECT_EQ(locals.take(), Log{"100236 Special/Special_DuanInherit.ogg"}) << "only the animated base sounds";
  EXPECT_EQ(texture(badgePart("Img_FightDuanBefore", "Img_Base")), fightduankit::GroupBase(2));
  // Waits for the change from the start animation to the loop. The limit of 60 steps keeps the
  // test from hanging if it never comes, and the checks below then fail.
  for (int i = 0; i < 60 && !sprite->isLoop(); ++i) step();
  EXPECT_EQ(sprite->getCurrentAnimation(), "duanbase_g1");
  EXPECT_TRUE(sprite->isLoop());
  // The change to the loop must not play the sound a second time.
  EXPECT_EQ(locals.take(), Log{});
}

TEST_F(InheritanceFightDuanTest, TheNextButtonReleasedLeadsToTheRankedRoomsOnce) {
  ranked()->m_stLastFightDuanInfo = Standing(21, 3);
  ranked()->m_stFightDuanInfo = Standing(21, 0);
  openLobby();
  announce();
  trigger();
  letTheArrowEnd();
  locals.take();
  // Kept because the recipient outlives its panel: after the click root() is null, but this object
  // can still be asked for its panel.
  Inheritance* panel = recipient();
  ASSERT_NE(panel, nullptr);
  cocos2d::ui::Widget* next = part("CBtn_Next");
  ASSERT_NE(next, nullptr);

  // Pressed, then let go away from it: nothing.
  pressOn(next);
  moveAway();
  // The button is let go near the window's corner, away from the widget, so the press has no
  // release on it.
  cocos2d::CCEGLView::sharedOpenGLView()->handleMouseUp(cocos2d::kCCMouseButtonLeft, 2, 2);
  step();
  EXPECT_EQ(locals.take(), Log{});
  EXPECT_TRUE(ranked()->m_bNewFightSeason);
  EXPECT_NE(root(), nullptr);

  clickOn(next);
  // One entry exactly: the rooms are opened once, and no music event comes with them.
  EXPECT_EQ(locals.take(), Log{"100633"});
  EXPECT_FALSE(ranked()->m_bNewFightSeason);
  EXPECT_EQ(root(), nullptr) << "let go: the next season builds it afresh";
  EXPECT_EQ(panel->getPanel(), nullptr);
  EXPECT_EQ(trackerEntries(), 0);
  // The timeline is registered under the layout file and its own name, and has to go together with
  // the widgets it moves.
  EXPECT_EQ(cocos2d::extension::ActionManager::shareManager()->getActionByName(Inheritance::kLayoutFile,
                                                                               Inheritance::kTimeline),
            nullptr);

  announce();
  ASSERT_NE(root(), nullptr);
  EXPECT_FALSE(root()->isVisible());
  // Back to one after the 0 above: each load reports the panel, and each letting go takes the
  // report back.
  EXPECT_EQ(trackerEntries(), 1);
}

TEST_F(InheritanceFightDuanTest, TheLobbysExitLetsThePanelGo) {
  openLobby();
  announce();
  ASSERT_NE(root(), nullptr);
  ASSERT_EQ(trackerEntries(), 1);
  // Leaves the lobby without the next button, so the exit itself has to drop the panel.
  runEmptyScene();
  // A show without an announcement in the new lobby finds no panel.
  ASSERT_NE(openLobby(), nullptr);
  EXPECT_EQ(root(), nullptr);
  trigger();
  EXPECT_EQ(root(), nullptr);
  // Nothing was taken earlier in this test, so this covers the whole run: neither the first
  // lobby's exit nor the late trigger opened the rooms or played a sound.
  EXPECT_EQ(locals.take(), Log{});
}

class InheritanceFightDuanWindowTest : public InheritanceFightDuanTest {
protected:
  // Chosen in the constructor, which GoogleTest runs before the inherited SetUp.
  InheritanceFightDuanWindowTest() { m_bWindowed = true; }
};

TEST_F(InheritanceFightDuanWindowTest, TheCarryOverIsDrawnBeforeAndAfterTheArrow) {
  ranked()->m_stLastFightDuanInfo = Standing(21, 3);
  ranked()->m_stFightDuanInfo = Standing(12, 1);
  openFitted();
  announce();
  trigger();
  // Just far enough to draw the shown panel; the arrow is still running and the new badge hidden.
  step(2);
  // Declared outside the block because the colour is compared after the first frame has ended.
  int emptySpot = -1;
  {
    windowtest::Frame frame(m_window.get(), "lobby_season_carry_over_before.png");
    EXPECT_GE(frame.colourAt(part("Img_FightDuanBefore"), 0.5f, 0.5f), 0) << "inside the window";
    EXPECT_GE(frame.colourAt(part("CBtn_Next"), 0.5f, 0.5f), 0) << "inside the window";
    // The hidden badge still has its place, so this reads what lies behind it, right of its middle
    // at 85 percent of its width and half its height.
    emptySpot = frame.colourAt(part("Img_FightDuanAfter"), 0.85f, 0.5f);
  }
  letTheArrowEnd();
  windowtest::Frame frame(m_window.get(), "lobby_season_carry_over_after.png");
  EXPECT_NE(frame.colourAt(part("Img_FightDuanAfter"), 0.85f, 0.5f), emptySpot) << "the new badge is drawn";
  // The same relative spot is read in both badges; equal colours there show that the new badge is
  // drawn in full, as the old one is.
  EXPECT_EQ(frame.colourAt(part("Img_FightDuanBefore"), 0.85f, 0.5f),
            frame.colourAt(part("Img_FightDuanAfter"), 0.85f, 0.5f))
      << "both badges drawn alike";
}

}  // namespace
}  // namespace lobbyscreen
