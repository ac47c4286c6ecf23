// The settings panel as a person uses it, on its shipped layout in a lobby and a table scene:
// opened by the title bar's button, the stored values (or their defaults) shown, switches and
// sliders heard at once, Close putting the stored values back, Save writing every setting to the
// shared record, the statement links, the web pages in the desktop's opener, feedback, the hand
// cards locked while it is open, and a layout with widgets missing.
#include "Display/CommonRecipient/RecipientSetting.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "SettingWorld.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/window/SdlWindow.h"
#include "engine/ui/Slider.h"
#include "support/LayoutBuilder.h"
#include "support/LogCapture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "support/WindowFrame.h"

namespace settingtest {
namespace {

using NDisplay::CRecipientSetting;

// The box and mark names below occur again under several panels, so a widget is looked up by panel
// and name together; the name alone would not say which setting is meant.
constexpr const char* kMusic = "Panel_yinyue_setting";
constexpr const char* kEffect = "Panel_yinxiao_setting";
// The numbering runs against the order: a stored GiveCardStyle of 1 lights the dot under kFirst,
// and 0, which is also the default, lights the one under kSecond.
constexpr const char* kFirst = "Panel_chupaiqian_setting";
constexpr const char* kSecond = "Panel_chupaihou_setting";
constexpr const char* kMaximised = "Panel_morenchuangkou_setting";
constexpr const char* kPointer = "Panel_shubiaozhizheng_setting";
constexpr const char* kBox = "Img_goudi_setting";
constexpr const char* kMark = "Img_gou_setting";
// The two arrangements use this box and dot pair and behave as one choice, while the on/off
// settings use kBox and kMark.
constexpr const char* kDotBox = "Img_yuandi_setting";
constexpr const char* kDot = "Img_yuan_setting";

class RecipientSettingTest : public SettingFixture {
protected:
  // The cast gives null both for a widget that isn't found and for one of another type. Tests that
  // use the result directly rely on the shipped layout holding a real slider there.
  cocos2d::ui::Slider* slider(const char* panel, const char* name) {
    return dynamic_cast<cocos2d::ui::Slider*>(control(panel, name));
  }
  // Looked up anew on each call, because the panel is released on hide and built again on the next
  // opening; a pointer kept across that would dangle.
  cocos2d::ui::Slider* musicSlider() { return slider(kMusic, "Slider_yinyue_setting"); }
  cocos2d::ui::Slider* effectSlider() { return slider(kEffect, "Slider_yinxiao_setting"); }
  // The sound engine works from 0 to 1, while the sliders and the stored record count from 0 to
  // 100, so expectations divide by 100: a stored 30 is heard as 0.3.
  static float musicVolume() { return getGameSound().getBackgroundMusicVolume(); }
  static float effectVolume() { return getGameSound().getEffectsVolume(); }
  std::string currentMusic() { return m_music->getCurrentMusic(); }
  // Read from the one shared view, so it tells which pointer is really in force and not merely
  // what the box on the panel shows.
  static cocos2d::CCEGLView::CursorKind cursor() { return cocos2d::CCEGLView::sharedOpenGLView()->getCursor(); }
};

TEST_F(RecipientSettingTest, TheTitleBarOpensItWithTheDefaultsAndCloseLeavesNothingBehind) {
  enter();
  ASSERT_FALSE(isOpen());
  open();
  ASSERT_TRUE(isOpen());
  ASSERT_NE(setting()->getPanel(), nullptr);
  EXPECT_TRUE(setting()->getPanel()->isVisible());
  EXPECT_EQ(setting()->getPanel()->getParent(), scene()->getBody(4));
  EXPECT_EQ(m_urls.calls, (Lines{"llcustom@send_cmd2cassia~0,0 1"})) << "the operations dialog closes";
  EXPECT_EQ(scene()->played, (Lines{"Panel_setting"}));
  EXPECT_TRUE(m_passed.empty()) << "the show event stops at the panel";
  // The whole list is compared, so a second report sent by the panel while it opens would fail
  // here as well.
  EXPECT_EQ(toolkittest::StatisticUnit::reports, (Lines{"10000,10005"})) << "only the title bar's click";

  // Nothing stored: music and effects on at 50, arrangement 0, normal window, the game's pointer.
  EXPECT_TRUE(shown(kMusic, kMark));
  // The marks, sliders and volumes are checked separately because the panel has to bring both its
  // widgets and the sound engine to the same values on opening.
  EXPECT_TRUE(shown(kEffect, kMark));
  ASSERT_NE(musicSlider(), nullptr);
  ASSERT_NE(effectSlider(), nullptr);
  EXPECT_EQ(musicSlider()->getPercent(), 50);
  EXPECT_EQ(effectSlider()->getPercent(), 50);
  EXPECT_TRUE(musicSlider()->isEnabled() && musicSlider()->isBright());
  EXPECT_TRUE(effectSlider()->isEnabled() && effectSlider()->isBright());
  EXPECT_TRUE(shown(kSecond, kDot));
  EXPECT_FALSE(shown(kFirst, kDot));
  EXPECT_FALSE(shown(kMaximised, kMark));
  EXPECT_TRUE(shown(kPointer, kMark));
  EXPECT_FLOAT_EQ(musicVolume(), 0.5f);
  EXPECT_FLOAT_EQ(effectVolume(), 0.5f);
  EXPECT_EQ(currentMusic(), "Sound/MusicEx/MusicEx_Welcome.ogg") << "the lobby's music";
  EXPECT_FALSE(scene()->cards()->isCardsTouchable()) << "hand cards locked while open";
  EXPECT_TRUE(LMTitleBarController::getInstance()->isSettingsShown());

  // The pointer over a box shows its hover picture, and leaving hides it.
  hover(control(kMusic, kBox));
  EXPECT_TRUE(shown(kMusic, "Img_goudi_setting_hover"));
  hoverAway();
  EXPECT_FALSE(shown(kMusic, "Img_goudi_setting_hover"));

  // Closing has several effects that must come together: the panel leaves the scene and is
  // released, the cards are unlocked, and the title bar learns of it. Were one left out, the next
  // opening or the hand cards would be stuck in the open state.
  clickOn(control("Btn_guabi_setting"));
  EXPECT_FALSE(isOpen());
  EXPECT_EQ(setting()->getPanel(), nullptr) << "released on hide";
  EXPECT_EQ(scene()->getBody(4)->getChildByName(CRecipientSetting::kPanel), nullptr);
  EXPECT_TRUE(scene()->cards()->isCardsTouchable());
  EXPECT_FALSE(LMTitleBarController::getInstance()->isSettingsShown()) << "100288 reached the title bar";
  // A setting that was never stored reads as -1, which keeps it apart from a switch stored as 0.
  EXPECT_EQ(stored("MusicVolume", "Volume"), -1) << "Close writes nothing";

  // And it opens again, built anew.
  open();
  EXPECT_TRUE(isOpen());
  ASSERT_NE(setting()->getPanel(), nullptr);
  // One entry for each opening: the second time must play the opening again and not just show an
  // old panel.
  EXPECT_EQ(scene()->played, (Lines{"Panel_setting", "Panel_setting"}));
}

TEST_F(RecipientSettingTest, SlidersAreHeardAtOnceAndCloseRestoresTheStoredVolumes) {
  // The two volumes differ from each other and from the default 50, so a swapped pair or a fall
  // back to the default would be noticed.
  store("MusicVolume", "Volume", 30);
  store("SoundVolume", "Volume", 70);
  enter();
  open();
  EXPECT_EQ(musicSlider()->getPercent(), 30);
  EXPECT_EQ(effectSlider()->getPercent(), 70);
  EXPECT_FLOAT_EQ(musicVolume(), 0.3f);
  EXPECT_FLOAT_EQ(effectVolume(), 0.7f);

  // The two numbers are the start and end of the drag as fractions of the slider's width, so 0.5
  // to 0.9 ends near 90 percent.
  slide(musicSlider(), 0.5f, 0.9f);
  slide(effectSlider(), 0.5f, 0.1f);
  // The percent reached is read back instead of being assumed to be exactly 90 or 10, then used to
  // work out the volume. A slider resting at 89, for instance, must be heard as 0.89.
  const int music = musicSlider()->getPercent();
  const int effects = effectSlider()->getPercent();
  EXPECT_GT(music, 80);
  EXPECT_LT(effects, 20);
  EXPECT_FLOAT_EQ(musicVolume(), static_cast<float>(music) / 100.f) << "heard while moving";
  EXPECT_FLOAT_EQ(effectVolume(), static_cast<float>(effects) / 100.f);

  clickOn(control("Btn_guabi_setting"));
  // The drag has already changed the sound engine, so Close must apply the stored values again;
  // merely dropping the panel would leave the music near 0.9.
  EXPECT_FLOAT_EQ(musicVolume(), 0.3f);
  EXPECT_FLOAT_EQ(effectVolume(), 0.7f);
  EXPECT_EQ(stored("MusicVolume", "Volume"), 30);
  EXPECT_EQ(stored("SoundVolume", "Volume"), 70);
}

// Switching the music off and on restarts the scene's own music; effects only switch.
struct MusicCase {
  // Scene to enter before the panel is opened.
  const char* scene;
  // The file that must be playing there on opening, and again after the music is switched back on.
  const char* music;
};

class SettingMusicSwitch : public RecipientSettingTest, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(SettingMusicSwitch, OffStopsAndOnRestartsTheScenesMusic) {
  enter(GetParam().scene);
  open();
  EXPECT_EQ(currentMusic(), GetParam().music);
  clickOn(control(kMusic, kBox));
  EXPECT_FALSE(getGameSound().isMusicEnabled());
  EXPECT_EQ(currentMusic(), "") << "stopped";
  EXPECT_FALSE(shown(kMusic, kMark));
  // Off means both that the slider takes no input and that it is drawn dimmed. The two states are
  // separate on the widget, so both are checked.
  EXPECT_FALSE(musicSlider()->isEnabled());
  EXPECT_FALSE(musicSlider()->isBright());
  clickOn(control(kMusic, kBox));
  EXPECT_TRUE(getGameSound().isMusicEnabled());
  EXPECT_EQ(currentMusic(), GetParam().music) << "started again";
  EXPECT_TRUE(shown(kMusic, kMark));
  EXPECT_TRUE(musicSlider()->isEnabled() && musicSlider()->isBright());

  clickOn(control(kEffect, kBox));
  EXPECT_FALSE(getGameSound().isEffectsEnabled());
  EXPECT_FALSE(shown(kEffect, kMark));
  EXPECT_FALSE(effectSlider()->isEnabled());
  EXPECT_EQ(currentMusic(), GetParam().music) << "the music is left alone";
  // Close puts the stored (default) switches back.
  clickOn(control(kMusic, kBox));
  clickOn(control("Btn_guabi_setting"));
  EXPECT_TRUE(getGameSound().isMusicEnabled());
  EXPECT_TRUE(getGameSound().isEffectsEnabled());
  EXPECT_EQ(currentMusic(), GetParam().music);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SettingMusicSwitch,
                         ::testing::Values(MusicCase{LMSceneManager::kOuterMainScene,
                                                     "Sound/MusicEx/MusicEx_Welcome.ogg"},
                                           MusicCase{LMSceneManager::kGameScene, "Sound/MusicEx/MusicEx_Normal.ogg"}));

// What Save writes, and when the arrangement's statistic goes.
struct SaveCase {
  // Becomes the last part of the test's name, so it must be unique within the list and hold only
  // characters that GoogleTest accepts there.
  const char* name;
  // Below zero nothing is stored, and the panel falls back to arrangement 0.
  int storedArrangement;
  const char* clickArrangement;  // null: left as shown
  bool flipSwitches;             // music, effects, maximised and pointer boxes clicked once
  // The value the record must hold after Save, whether it was clicked, stored before or taken from
  // the default.
  int arrangement;
  const char* statistic;  // null: none
};

class SettingSave : public RecipientSettingTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SettingSave, WritesEverySettingAndReportsAChangedArrangement) {
  const SaveCase& c = GetParam();
  // Stored before the scene and the panel exist, so that opening reads it like a value left by an
  // earlier run.
  if (c.storedArrangement >= 0) store("GiveCardStyle", "Style", c.storedArrangement);
  // Listening starts before the scene is entered. The later comparison with exactly one event
  // therefore also shows that opening and clicking do not send it, only Save.
  LocalEvents locals;
  enter(LMSceneManager::kGameScene);
  open();
  // Opening through the title bar has already reported its own click; without clearing, that entry
  // would be compared with the arrangement's.
  toolkittest::StatisticUnit::reports.clear();
  if (c.clickArrangement) clickOn(control(c.clickArrangement, kDotBox));
  if (c.flipSwitches) {
    // From the defaults, one click turns music, effects and the pointer box off but turns
    // maximised on, since that one starts unchecked.
    for (const char* panel : {kMusic, kEffect, kMaximised, kPointer}) clickOn(control(panel, kBox));
    EXPECT_EQ(cursor(), cocos2d::CCEGLView::kCursorSysArrow) << "the box unchecked previews the system pointer";
  }
  slide(musicSlider(), 0.5f, 0.5f);
  // Taken before Save is clicked, because the panel and its slider are gone afterwards.
  const int music = musicSlider()->getPercent();
  clickOn(control("Btn_baocun_setting"));

  EXPECT_FALSE(isOpen());
  EXPECT_EQ(setting()->getPanel(), nullptr);
  EXPECT_EQ(stored("MusicVolume", "Volume"), music);
  EXPECT_EQ(stored("SoundVolume", "Volume"), 50);
  EXPECT_EQ(stored("MusicEnable", "enable"), c.flipSwitches ? 0 : 1);
  EXPECT_EQ(stored("SoundEffectEnable", "enable"), c.flipSwitches ? 0 : 1);
  EXPECT_EQ(stored("GiveCardStyle", "Style"), c.arrangement);
  // Not a 0/1 switch like the others: 1 stands for the normal window and 2 for the maximised one.
  EXPECT_EQ(stored("FullScreen", "value"), c.flipSwitches ? 2 : 1);
  // The value follows the box and not the key's wording: 1 is stored while the box is checked,
  // which gives the game's own pointer, and 0 gives the system arrow.
  EXPECT_EQ(stored("UseSystemCursor", "enable"), c.flipSwitches ? 0 : 1);
  // A case without a statistic expects an empty list, so a report sent for an unchanged
  // arrangement fails.
  EXPECT_EQ(toolkittest::StatisticUnit::reports, c.statistic ? Lines{c.statistic} : Lines{});
  EXPECT_EQ(locals.heard, (std::vector<int>{LM_EV_LOCAL_UI_REFRESH_GIVE_UI})) << "the play panel rebuilds";
  // After Save the pointer and the audio follow what was stored.
  EXPECT_EQ(cursor(), c.flipSwitches ? cocos2d::CCEGLView::kCursorSysArrow : cocos2d::CCEGLView::kCursorCustArrow);
  EXPECT_EQ(getGameSound().isMusicEnabled(), !c.flipSwitches);
  // The volume is kept apart from the switch: with the music off, the engine still holds the
  // slider's value.
  EXPECT_FLOAT_EQ(musicVolume(), static_cast<float>(music) / 100.f);

  // The next opening shows what was saved.
  open();
  // The panel is rebuilt from the record here, so this checks that the values written are read
  // back with the same meaning, for example 1 for the dot under kFirst.
  EXPECT_EQ(shown(kSecond, kDot), c.arrangement == 0);
  EXPECT_EQ(shown(kFirst, kDot), c.arrangement == 1);
  EXPECT_EQ(shown(kMaximised, kMark), c.flipSwitches);
  EXPECT_EQ(shown(kPointer, kMark), !c.flipSwitches);
  EXPECT_EQ(shown(kMusic, kMark), !c.flipSwitches);
}

// The statistic depends on old and new value together. FirstChosen goes from the default 0 to 1
// and reports 7000,7002; SecondChosen goes from 1 to 0 and reports 7000,7001; FirstKept saves 1
// over 1 and reports nothing.
INSTANTIATE_TEST_SUITE_P(Cases, SettingSave,
                         ::testing::Values(SaveCase{"Unchanged", -1, nullptr, false, 0, nullptr},
                                           SaveCase{"FirstChosen", -1, kFirst, true, 1, "7000,7002"},
                                           SaveCase{"SecondChosen", 1, kSecond, false, 0, "7000,7001"},
                                           SaveCase{"FirstKept", 1, kFirst, false, 1, nullptr}),
                         [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

TEST_F(RecipientSettingTest, ThePointerBoxPreviewsWhatItStoresAndCloseTakesItBack) {
  enter();
  open();
  clickOn(control(kPointer, kBox));
  EXPECT_FALSE(shown(kPointer, kMark));
  EXPECT_EQ(cursor(), cocos2d::CCEGLView::kCursorSysArrow);
  clickOn(control(kPointer, kBox));
  EXPECT_TRUE(shown(kPointer, kMark));
  EXPECT_EQ(cursor(), cocos2d::CCEGLView::kCursorCustArrow);
  // The third click leaves the system arrow in force, so that Close has a preview to undo; after
  // two clicks the pointer would already be the stored one.
  clickOn(control(kPointer, kBox));
  clickOn(control("Btn_guabi_setting"));
  EXPECT_EQ(cursor(), cocos2d::CCEGLView::kCursorCustArrow) << "the stored game pointer again";
  EXPECT_EQ(stored("UseSystemCursor", "enable"), -1);
}

// The statement links show and answer only when configured.
struct LinkCase {
  const char* privacy;
  const char* agreement;
};

class SettingLinks : public RecipientSettingTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(SettingLinks, ShownAndClickableOnlyWhenConfigured) {
  // Both addresses are set in each case, also when empty, because the manager is a singleton and
  // would otherwise carry over the previous case's link. They are set before opening, when the
  // panel decides what to show.
  LMCommonInfoManager::getInstance()->m_strPrivacyURL = GetParam().privacy;
  LMCommonInfoManager::getInstance()->m_strUserAgreeURL = GetParam().agreement;
  enter();
  open();
  // Opening has already recorded the call that closes the operations dialog.
  m_urls.calls.clear();
  struct Link {
    const char* name;
    std::string link;
  };
  // Icon and text of a statement share one link and must both answer, so a configured statement
  // yields two calls.
  const Link links[] = {{"Img_Privacy_Icon", GetParam().privacy},
                        {"Lab_Privacy_Text", GetParam().privacy},
                        {"Img_UserAgree_Icon", GetParam().agreement},
                        {"Lab_UserAgree_Text", GetParam().agreement}};
  Lines expected;
  for (const Link& link : links) {
    cocos2d::ui::Widget* widget = control("Panel_statement", link.name);
    ASSERT_NE(widget, nullptr) << link.name;
    EXPECT_EQ(widget->isVisible(), !link.link.empty()) << link.name;
    // Hidden widgets are clicked as well: they must stay silent. With only the privacy link set,
    // the list ends as that link twice, followed by " 1" both times, and nothing from the
    // agreement's pair.
    clickOn(widget);
    if (!link.link.empty()) expected.push_back(link.link + " 1");
  }
  EXPECT_EQ(m_urls.calls, expected);
  EXPECT_TRUE(isOpen());
}

INSTANTIATE_TEST_SUITE_P(Configurations, SettingLinks,
                         ::testing::Values(LinkCase{"", ""}, LinkCase{"llcustom@open_url~privacy", ""},
                                           LinkCase{"", "llcustom@open_url~agreement"},
                                           LinkCase{"llcustom@open_url~privacy", "llcustom@open_url~agreement"}));

TEST_F(RecipientSettingTest, FeedbackClosesThePanelAndAsksTheLobbyForItsForm) {
  enter();
  open();
  // Leaves an unsaved change behind, so that the volume check at the end proves feedback discards
  // it like Close does.
  slide(musicSlider(), 0.5f, 0.9f);
  // Drops what was passed on during opening, so the list below holds only what the feedback click
  // causes.
  m_passed.clear();
  clickOn(control("Button_fankui_setting"));
  EXPECT_FALSE(isOpen());
  EXPECT_EQ(setting()->getPanel(), nullptr);
  EXPECT_TRUE(scene()->cards()->isCardsTouchable());
  // The list is compared in order, so sending the feedback press before the close event would
  // fail.
  EXPECT_EQ(m_passed, (Lines{"100288", "100241 Feedback"})) << "close first, then the feedback press";
  EXPECT_FLOAT_EQ(musicVolume(), 0.5f) << "unsaved changes are not kept";
}

TEST_F(RecipientSettingTest, TheWebButtonsOpenTheirPagesInTheDesktopsOpener) {
  // A desktop opener of our own on the search path: it notes the address it was given.
  lmtest::TempDir bin;
  const std::string noted = bin.path() + "/opened.txt";
  // The script appends its first argument as one line, so three separate starts add up in one file
  // instead of overwriting each other.
  bin.write("xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + noted + "'\n");
  // Without the execute bit the search along PATH would pass over the script.
  ASSERT_EQ(::chmod((bin.path() + "/xdg-open").c_str(), 0755), 0);
  // The script's folder comes first, so it is found ahead of an installed opener; the system
  // folders stay for whatever else is started. The old PATH returns when this object goes out of
  // scope.
  lmtest::ScopedEnv path("PATH", (bin.path() + ":/usr/bin:/bin").c_str());
  enter();
  open();
  clickOn(control("Btn_guanwang_setting"));
  clickOn(control("Btn_luntan_setting"));
  clickOn(control("Btn_kefu_setting"));
  EXPECT_TRUE(isOpen()) << "the pages open beside the panel";
  const Lines expected = {std::string(LM_OFFICIAL_SITE) + "/", std::string(LM_FORUM_HOST) + "/forum-108-1.html",
                          std::string(LM_SERVICE_HOST) + "/menu/6629_1.html"};
  Lines opened;
  // The pages are opened by other processes, whose output may arrive after the clicks return. The
  // test polls the file and gives up after 20 seconds, so a missing page fails instead of hanging.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (opened.size() < expected.size() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream in(noted);
    // The whole file is read again in each round, so lines from the round before must be dropped
    // or they would be counted twice.
    opened.clear();
    for (std::string line; std::getline(in, line);) opened.push_back(line);
  }
  // Separately started openers may write in any order, so both lists are sorted and only their
  // content is compared.
  std::sort(opened.begin(), opened.end());
  Lines sorted = expected;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(opened, sorted);
}

TEST_F(RecipientSettingTest, WithoutBodyLayerTheSceneStaysUntouchedAndTheCardsAreUnlockedAgain) {
  m_bWithBody = false;
  enter(LMSceneManager::kGameScene);
  open();
  EXPECT_TRUE(isOpen());
  ASSERT_NE(setting()->getPanel(), nullptr) << "made, but not added to the scene";
  EXPECT_EQ(setting()->getPanel()->getParent(), nullptr);
  // Leaving the scene hides and releases it.
  director()->replaceScene(cocos2d::CCScene::create());
  // replaceScene only queues the new scene; the old one is left when the director runs its next
  // frames, so the check has to wait for them.
  step(2);
  EXPECT_FALSE(isOpen());
}

// A layout with most of the widgets missing: each missing one is skipped and logged; what is
// there still works.
TEST_F(RecipientSettingTest, MissingWidgetsAreSkippedWithTheirLogLines) {
  // Only the music box and the Close button are kept: one switch to try, without its mark and
  // slider, and a way to leave the panel.
  lmtest::LayoutBuilder layout(960, 640);
  auto& root = layout.root("Layout", "Pnl_Setting").size(960, 640).anchor(0, 0);
  auto& music = root.child("Layout", kMusic).size(200, 40).pos(100, 500).anchor(0, 0);
  music.child("ImageView", kBox).size(26, 26).pos(20, 20).touch();
  root.child("Button", "Btn_guabi_setting").size(60, 40).pos(700, 500).anchor(0, 0).touch();
  // Written under the panel's own layout name before opening, so that the panel loads this file in
  // place of the shipped one.
  m_dir.write(CRecipientSetting::kLayout, layout.json());
  enter();
  // Created just before opening, so log lines from entering the scene are not counted.
  lmtest::LogCapture logs;
  open();
  ASSERT_TRUE(isOpen());
  // One line for each missing parent panel: effects, two arrangements, maximised, pointer and
  // statement make 6. A lower bound is used, as further lines of the same text do no harm.
  EXPECT_GE(logs.count("[SET_TOUCHEVENT_BY_PARAM_AND_FUNC]: pBaseWidget NULL!"), 6u)
      << "effects, both arrangements, maximised, pointer, statement";
  // Save, feedback and the three web buttons make 5; Close is in this layout and adds none.
  EXPECT_GE(logs.count("[SET_COMMON_TOUCHEVENT]: wgt NULL"), 5u) << "the buttons";
  EXPECT_GE(logs.count("[SHOW_CTRL]: node not valid! --> Img_gou_setting"), 1u);
  EXPECT_EQ(logs.count("null ptr! name=m_pSliderMusic"), 1u);

  clickOn(control(kMusic, kBox));
  // The capture still runs from before open(), so opening and this click together may log the
  // missing mark just once.
  EXPECT_EQ(logs.count("null ptr! name=m_pImgMusic"), 1u);
  EXPECT_FALSE(getGameSound().isMusicEnabled()) << "the switch still takes effect";
  clickOn(control(kMusic, kBox));
  EXPECT_TRUE(getGameSound().isMusicEnabled());

  clickOn(control("Btn_guabi_setting"));
  EXPECT_FALSE(isOpen());
  EXPECT_TRUE(scene()->cards()->isCardsTouchable());
}

}  // namespace
}  // namespace settingtest

namespace settingtest {
namespace {

// The shipped panel drawn in a real window on the display the run has (skipped without one);
// LM_WINDOW_SHOTS=<folder> keeps the frame as setting_panel.png for a person to look at.
class RecipientSettingWindowTest : public windowtest::OnDisplay<SettingFixture> {};

TEST_F(RecipientSettingWindowTest, ThePanelIsDrawnOverTheScene) {
  store("GiveCardStyle", "Style", 1);
  enter();
  open();
  // Lets the scene run on for some frames, so that the picture read next was drawn with the panel
  // open.
  step(20);
  int width = 0, height = 0;
  const std::vector<unsigned char> pixels = m_window->readFrame(&width, &height);
  // Stops the test on an unexpected size, because the index below uses this width as the length of
  // a row and scene points as pixels.
  ASSERT_EQ(width, static_cast<int>(kWidth));
  // An unset variable and an empty one both mean that no picture is kept.
  const char* dir = std::getenv("LM_WINDOW_SHOTS");
  if (dir && *dir) {
    EXPECT_TRUE(m_window->saveLastFrame(std::string(dir) + "/setting_panel.png"));
  }
  // The box's middle is drawn in its own colour, not the empty scene's black.
  cocos2d::ui::Widget* box = control("Pnl_Setting_Box");
  ASSERT_NE(box, nullptr);
  // A point in the box's own space, halfway across and 40 above its lower edge, turned into scene
  // coordinates.
  const cocos2d::CCPoint middle = box->convertToWorldSpace(cocos2d::CCPoint(box->getSize().width / 2, 40));
  // The frame's rows count from the top while scene y grows upwards, so the row is height - 1 - y,
  // with four bytes to a pixel. In a 960 by 640 frame, the point (480, 100) lies in row 539, and
  // its bytes start at (539 * 960 + 480) * 4 = 2071680.
  const size_t at =
      (static_cast<size_t>(height - 1 - static_cast<int>(middle.y)) * width + static_cast<size_t>(middle.x)) * 4;
  // at + 2 is the last byte read below; the fourth byte of the pixel is not used.
  ASSERT_LT(at + 2, pixels.size());
  // The three colour bytes are summed: black gives 0, and a dark 11, 10, 10 gives 31 and just
  // passes.
  EXPECT_GT(pixels[at] + pixels[at + 1] + pixels[at + 2], 30) << "the panel covers the scene";
}

// Each volume slider's knob is a small square over the bar at the stored volume: the bar shows
// on both sides of it, and a click on the bar carries the knob (and its colour) to the click.
TEST_F(RecipientSettingWindowTest, TheSlidersKnobSitsOnTheBarAtTheVolumeAndFollowsAClick) {
  store("MusicVolume", "Volume", 50);
  store("SoundVolume", "Volume", 50);
  enter();
  open();
  // Pairs each slider with its panel, so that both go through the same checks within one opening.
  const struct {
    const char* panel;
    const char* slider;
  } sliders[] = {{kMusic, "Slider_yinyue_setting"}, {kEffect, "Slider_yinxiao_setting"}};
  for (const auto& named : sliders) {
    SCOPED_TRACE(named.slider);
    auto* slider = dynamic_cast<cocos2d::ui::Slider*>(control(named.panel, named.slider));
    ASSERT_NE(slider, nullptr);
    const float width = slider->getSize().width, height = slider->getSize().height;
    cocos2d::CCNode* knob = slider->getBallRenderer();
    ASSERT_NE(knob, nullptr);
    const cocos2d::CCRect box = knob->boundingBox();  // in the slider's space
    EXPECT_NEAR(box.size.width, box.size.height, 1.f) << "a square";
    // Together with the next check this bounds the knob by the bar: for a bar 12 high, the knob
    // must be between 12 and 24 high.
    EXPECT_GE(box.size.height, height);
    EXPECT_LE(box.size.height, 2 * height) << "about the bar's height";
    // The knob's centre is compared, not its edge: on a bar 200 wide, a volume of 50 puts it at
    // 100, give or take 1.
    EXPECT_NEAR(box.getMidX(), 0.5f * width, 1.f) << "at the stored 50";
    step(2);
    // fx is a fraction of the slider's width, sampled at half its height, so the points lie along
    // the middle of the bar.
    auto colourAt = [&](const windowtest::Frame& frame, float fx) {
      return frame.colourAt(slider->convertToWorldSpace(cocos2d::CCPoint(width * fx, height / 2)));
    };
    // Declared outside the block because the colour from the first frame is compared with the
    // second one, after the knob has moved.
    int knobColour = 0;
    {
      windowtest::Frame frame(m_window.get(), std::string("setting_") + named.slider + ".png");
      knobColour = colourAt(frame, 0.5f);
      // The samples at 0.15 and 0.85 lie well away from the knob at 0.5, so a knob stretched
      // across the bar would give its own colour there and fail.
      EXPECT_NE(colourAt(frame, 0.15f), knobColour) << "the volume's part of the bar shows left of the knob";
      EXPECT_NE(colourAt(frame, 0.85f), knobColour) << "the rest of the bar shows right of the knob";
    }
    // Start and end are the same, which makes this a click in place and not a drag: the knob must
    // jump to 80 by itself.
    slide(slider, 0.8f, 0.8f);
    EXPECT_NEAR(slider->getPercent(), 80, 1);
    step(2);
    // A new frame is read after the steps; the earlier one still shows the knob at the middle.
    windowtest::Frame frame(m_window.get());
    EXPECT_EQ(colourAt(frame, 0.8f), knobColour) << "the knob under the click";
    EXPECT_NE(colourAt(frame, 0.5f), knobColour) << "and gone from where it was";
  }
}

}  // namespace
}  // namespace settingtest
