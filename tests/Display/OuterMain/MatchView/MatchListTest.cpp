// The match panel in the lobby, opened by clicks on the match mode and its match session: the
// tabs of the mode's matches, the series request and its 5-second checks, the failure panel and
// its retry, the rows of the reply, the recommended row of a challenge match, the change-mode
// button and the counts of the match list.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/platform/CCFileUtils.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelAtlas.h"
#include "peers/LobbyTables.h"
#include "support/LogCapture.h"
#include "support/ViewInput.h"
#include "Display/OuterMain/MatchView/MatchScreen.h"

namespace matchscreen {
namespace {

using cocos2d::ui::Widget;

class MatchListTest : public MatchScreenFixture {
protected:
  void SetUp() override {
    MatchScreenFixture::SetUp();
    locals.record({LM_EV_UIE_SWITCH_TO_MODE, LM_EV_UIE_SET_QUICKSTART_VISIBLE, LM_EV_UIE_SET_WELFARE_VISIBLE});
  }
  // Session 1 of the configuration (in mode 3 after the match session) belongs to match 78; the
  // two match sessions are named by the loopback world's match resources.
  void secondMatchSession() {
    std::vector<SESSION_BTN_CFG>& sessions = outer()->m_SessionCfg.vecSessionBtnCfg;
    sessions[1].nMatchId = 78;
    sessions[3].strResource = peers::kDailyMatchResource;
    sessions[1].strResource = peers::kWeekendMatchResource;
    relink();
  }
  // The pictures of the tab's title (selected, pointer over, pressed, plain), each a shipped file.
  static std::vector<std::string> titlePictures(Widget* t) {
    std::vector<std::string> files;
    for (int n = 1; n <= 4; ++n) {
      const std::string words = "Img_words_" + std::to_string(n);
      auto* picture = dynamic_cast<cocos2d::ui::ImageView*>(t->getOffspringByName(words.c_str()));
      if (!picture) return {};
      cocos2d::CCFileUtils* disk = cocos2d::CCFileUtils::sharedFileUtils();
      const std::string& file = picture->getTextureFile();
      files.push_back(disk->isFileExist(disk->fullPathForFilename(file.c_str())) ? file : "missing " + file);
    }
    return files;
  }
  Widget* tab(int n) { return dialog()->getTabWidget(n); }
  // The number of the tab's visible background, 0 when none or several are.
  static int tabState(Widget* t) {
    int state = 0;
    for (int n = 1; n <= 4; ++n) {
      const std::string back = "Img_Tab_" + std::to_string(n);
      const std::string words = "Img_words_" + std::to_string(n);
      if (shown(t, back.c_str()) != shown(t, words.c_str())) return -1;
      if (shown(t, back.c_str())) state = state ? -1 : n;
    }
    return state;
  }
  Widget* panelRoot() { return recipient()->getSelectRoomPanel(); }
  bool loading() {
    return !shown(panelRoot(), "Panel_Item_SelectRoom02") && !shown(panelRoot(), "Panel_loadingFail_SelectRoom02");
  }
  std::vector<int> listTags() {
    std::vector<int> tags;
    cocos2d::CCArray* items = dialog()->getList()->getItems();
    for (unsigned i = 0; i < items->count(); ++i)
      tags.push_back(static_cast<Widget*>(items->objectAtIndex(i))->getTag());
    return tags;
  }
  static std::vector<SeriesSpec> threeSeries() {
    std::vector<SeriesSpec> specs(3);
    for (int i = 0; i < 3; ++i) {
      specs[i].id = 501 + i;
      specs[i].scene = 1001 + 2 * i;
      specs[i].status = 4;  // running: no clock
    }
    return specs;
  }
};

TEST_F(MatchListTest, TheMatchSessionShowsItsMatchAndTheRowsOfTheReply) {
  listMatches({{kMatch, 1, 12}});
  NDisplay::CRecipientOuterMatchView* view = openMatchPanel();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(panelRoot()->isVisible());
  EXPECT_EQ(view->getCurrentView(), dialog());
  EXPECT_EQ(requests->take(), Log{"100304 77 0"});
  ASSERT_EQ(dialog()->getTabs().size(), 1u);
  EXPECT_EQ(tabState(tab(0)), LMMatchDialog::kTabSelected);
  // One match: no strip, the taller list.
  EXPECT_FALSE(shown(panelRoot(), "Panel_Tab_SelectRoom02"));
  EXPECT_FLOAT_EQ(dialog()->getList()->getSize().height, 520.f);
  EXPECT_TRUE(loading());
  EXPECT_TRUE(dialog()->isCheckArmed());
  const Log heard = locals.take();
  const auto quick = std::find(heard.begin(), heard.end(), "100183 n0,0,0 u0 b0");
  ASSERT_NE(quick, heard.end());
  EXPECT_NE(std::find(quick, heard.end(), "100184 n0,0,0 u0 b0"), heard.end()) << "quick start, then welfare off";

  answerSeries(threeSeries());
  EXPECT_TRUE(shown(panelRoot(), "Panel_Item_SelectRoom02"));
  EXPECT_FALSE(dialog()->isCheckArmed());
  // The spacers around the rows: 10 high at the top, the model's own size at the bottom.
  EXPECT_EQ(listTags(), (std::vector<int>{0, 300, 301, 302, 0}));
  cocos2d::CCArray* items = dialog()->getList()->getItems();
  EXPECT_FLOAT_EQ(static_cast<Widget*>(items->objectAtIndex(0))->getSize().height, 10.f);
  ASSERT_EQ(dialog()->getItems().size(), 3u);
  for (unsigned i = 0; i < 3; ++i) {
    EXPECT_EQ(row(i)->getSeriesId(), 501 + static_cast<int>(i));
    EXPECT_EQ(row(i)->getRow()->getUserDataInt(), i);
    EXPECT_TRUE(row(i)->getRow()->isVisible());
  }
  advance(11.f);
  EXPECT_EQ(requests->take(), Log{}) << "an answered request is not repeated";
}

TEST_F(MatchListTest, TabsOfTheModesMatchesShareTheStrip) {
  secondMatchSession();
  struct Case {
    int second;  // entries of match 78 in the list
    size_t tabs;
    float width;
    float listHeight;
  };
  const Case cases[] = {{1, 2, 304.f, 473.f}, {4, 5, 120.f, 473.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tabs);
    std::vector<std::vector<int>> matches{{kMatch, 1, 0}};
    for (int i = 0; i < c.second; ++i) matches.push_back({78, 1, 0});
    listMatches(matches);
    openMatchPanel();
    ASSERT_EQ(dialog()->getTabs().size(), c.tabs);
    EXPECT_TRUE(shown(panelRoot(), "Panel_Tab_SelectRoom02"));
    EXPECT_FLOAT_EQ(dialog()->getList()->getSize().height, c.listHeight);
    // Where the player sees them: side by side on the strip, a unit from its left edge, on its
    // bottom, two units apart.
    const cocos2d::CCRect strip = viewinput::WorldBox(in(panelRoot(), "Img_Tab_SelectRoom02_bg"));
    const float scale = strip.size.width / 612.f;  // the lobby as fitted to the window
    for (size_t i = 0; i < c.tabs; ++i) {
      Widget* t = tab(static_cast<int>(i));
      ASSERT_NE(t, nullptr);
      EXPECT_FLOAT_EQ(t->getSize().width, c.width);
      const cocos2d::CCRect box = viewinput::WorldBox(t);
      EXPECT_TRUE(viewinput::Within(box, strip)) << i;
      EXPECT_NEAR(box.getMinX() - strip.getMinX(), (static_cast<float>(i) * (c.width + 2.f) + 1.f) * scale, 0.5f) << i;
      EXPECT_NEAR(box.getMinY(), strip.getMinY(), 0.5f) << i;
      EXPECT_EQ(tabState(t), i == 0 ? LMMatchDialog::kTabSelected : LMMatchDialog::kTabNormal) << i;
    }
    // Each match's tab reads its own title, from its session's pictures.
    const std::string folder = "image/Icon/SelectPlay/match_title_";
    for (size_t i = 0; i < 2; ++i) {
      const std::string base = folder + (i == 0 ? peers::kDailyMatchResource : peers::kWeekendMatchResource);
      EXPECT_EQ(
          titlePictures(tab(static_cast<int>(i))),
          (std::vector<std::string>{base + ".png", base + "_mouseover.png", base + "_down.png", base + "_normal.png"}))
          << i;
    }
    EXPECT_EQ(requests->take(), Log{"100304 77 0"}) << "the wanted session's match is selected first";
    runEmptyScene();
    step();
  }
}

TEST_F(MatchListTest, ATabShowsPointerAndPressAndAClickAsksForItsMatch) {
  secondMatchSession();
  listMatches({{kMatch, 1, 0}, {78, 1, 0}});
  openMatchPanel();
  requests->take();
  moveOnto(tab(1));
  EXPECT_EQ(tabState(tab(1)), LMMatchDialog::kTabOver);
  moveAway();
  EXPECT_EQ(tabState(tab(1)), LMMatchDialog::kTabNormal);
  moveOnto(tab(0));
  EXPECT_EQ(tabState(tab(0)), LMMatchDialog::kTabSelected) << "the selected tab ignores the pointer";
  pressOn(tab(1));
  EXPECT_EQ(tabState(tab(1)), LMMatchDialog::kTabPressed);
  releaseOn(tab(1));
  EXPECT_EQ(tabState(tab(1)), LMMatchDialog::kTabSelected);
  EXPECT_EQ(tabState(tab(0)), LMMatchDialog::kTabNormal);
  EXPECT_EQ(dialog()->getCurrentMatchID(), 78);
  EXPECT_EQ(requests->take(), Log{"100304 78 0"});
  // The first match's reply is another view's business now: the dialog keeps waiting.
  std::vector<SeriesSpec> first = threeSeries();
  answerSeries(first);
  EXPECT_TRUE(loading());
  EXPECT_TRUE(dialog()->getItems().empty());
}

TEST_F(MatchListTest, AnUnansweredRequestIsRepeatedOnceThenFailsAndRetries) {
  listMatches({{kMatch, 1, 0}});
  openMatchPanel();
  EXPECT_EQ(requests->take(), Log{"100304 77 0"});
  // The panel's opening took part of the first 5 seconds already.
  advance(4.3f);
  EXPECT_EQ(requests->take(), Log{});
  advance(0.7f);
  EXPECT_EQ(requests->take(), Log{"100304 77 0"}) << "one repeat after 5 seconds";
  EXPECT_TRUE(loading());
  advance(4.3f);
  EXPECT_FALSE(shown(panelRoot(), "Panel_loadingFail_SelectRoom02"));
  advance(0.7f);
  EXPECT_TRUE(shown(panelRoot(), "Panel_loadingFail_SelectRoom02")) << "the failure 10 seconds after the request";
  EXPECT_FALSE(shown(panelRoot(), "Label_error"));
  EXPECT_FALSE(shown(panelRoot(), "Panel_Item_SelectRoom02"));
  EXPECT_EQ(requests->take(), Log{});
  advance(6.f);
  EXPECT_EQ(requests->take(), Log{}) << "the failure stops the checks";

  clickOn(in(panelRoot(), "Button_Retry_SelectRoom02"));
  EXPECT_EQ(requests->take(), Log{"100304 77 0"});
  EXPECT_TRUE(loading());
  answerSeries(threeSeries(), 0);
  EXPECT_EQ(dialog()->getItems().size(), 3u);

  // A refused reply of the dialog's match: the failure panel at once.
  clickOn(in(panelRoot(), "Button_Retry_SelectRoom02"));
  requests->take();
  LMFramework::LMEventParamBase refused;
  refused.m_nResultID = 3;
  LMMatchDataManager::getInstance()->setCurMatchId(kMatch);
  forwarder->EventProc(LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_MATCH_SERIES, &refused, LMFramework::LMEventHandle::None());
  step();
  EXPECT_TRUE(shown(panelRoot(), "Panel_loadingFail_SelectRoom02"));
}

TEST_F(MatchListTest, AChallengeMatchSelectsAndMarksTheSeriesThatSuitsThePlayer) {
  struct Case {
    int type;
    int64_t beans;
    int playModeOf1003;
    int selected;  // -1: no row selected
  };
  // Series on scenes 1001, 1003, 1005 (promotion 0-1000, 2000-3000, 4000-5000).
  const Case cases[] = {
      {E_MT_CHALLENGE, 2500, 0, 1},   // the second fits
      {E_MT_CHALLENGE, 90000, 0, 0},  // none fits: the first
      {E_MT_CHALLENGE, 2500, 1, 0},   // its mode category is another
      {E_MT_COMMON, 2500, 0, -1},     // a common match marks none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.beans));
    selfPlayer()->m_n64Bean = c.beans;
    outer()->getSceneDataBySceneID(1003)->nPlayMode = c.playModeOf1003;
    listMatches({{kMatch, c.type, 0}});
    openMatchPanel();
    answerSeries(threeSeries());
    ASSERT_EQ(dialog()->getItems().size(), 3u);
    for (int i = 0; i < 3; ++i) {
      Widget* r = row(static_cast<size_t>(i))->getRow();
      const bool marked = i == c.selected;
      EXPECT_EQ(shown(r, "Img_bg_item_Selected_SelectRoom02"), marked) << i;
      cocos2d::CCNode* effect = r->getChildByTag(LMMatchDialog::kRecommendTag);
      EXPECT_EQ(effect != nullptr, marked) << i;
      if (!effect) continue;
      EXPECT_FLOAT_EQ(effect->getPositionX(), 296.f);
      EXPECT_FLOAT_EQ(effect->getPositionY(), 46.f);
      EXPECT_FLOAT_EQ(effect->getScaleX(), 1.0509f);
      EXPECT_FLOAT_EQ(effect->getScaleY(), 1.1282f);
    }
    if (c.selected >= 0) {
      EXPECT_EQ(outer()->m_nCurSelectPlayModeIndex, 2);
    }
    runEmptyScene();
    step();
  }
}

TEST_F(MatchListTest, APromotionWithoutUpperBoundNeverExcludesTheScene) {
  selfPlayer()->m_n64Bean = 1000000;
  outer()->getSceneDataBySceneID(1003)->n64BeanPromoUp = -1;
  listMatches({{kMatch, E_MT_CHALLENGE, 0}});
  openMatchPanel();
  answerSeries(threeSeries());
  EXPECT_EQ(dialog()->getSelectedIndex(), 1);
}

TEST_F(MatchListTest, ChangeModeHidesThePanelAndAsksForTheModesAtItsMarker) {
  listMatches({{kMatch, 1, 0}});
  openMatchPanel();
  locals.take();
  outer()->m_nCurSelectPlayType = 3;
  clickOn(in(panelRoot(), "Btn_huanwanfa"));
  EXPECT_EQ(outer()->m_nCurSelectPlayType, -1);
  for (int i = 0; i < 60 && !recipient()->isSelectRoomHiding(); ++i) step();
  // Between the marker and the end the switch events leave the panel alone.
  ASSERT_TRUE(recipient()->isSelectRoomHiding());
  EXPECT_TRUE(panelRoot()->isVisible());
  settle();
  EXPECT_FALSE(recipient()->isSelectRoomHiding());
  EXPECT_FALSE(panelRoot()->isVisible());
  const Log heard = locals.take();
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "100179"), 1);
}

TEST_F(MatchListTest, TheMatchListReplyRebuildsTabsAndWritesTheSessionCounts) {
  listMatches({{kMatch, 1, 0}});
  openMatchPanel();
  // The three count labels of the lobby's session buttons under the hook panel's play holder.
  Widget* holder = control("Panel_HookPanel", "Panel_SelectPlay");
  ASSERT_NE(holder, nullptr);
  std::vector<cocos2d::ui::LabelAtlas*> labels;
  for (int n = 4; n <= 6; ++n) {
    auto* label = cocos2d::ui::LabelAtlas::create();
    label->setName(("Btn_Session0" + std::to_string(n) + "_Label_renshuNum_main").c_str());
    label->setStringValue("7");
    holder->addChild(label);
    labels.push_back(label);
  }
  secondMatchSession();
  requests->take();
  listMatches({{kMatch, 1, 31}, {78, E_MT_CHALLENGE, 44}});
  EXPECT_EQ(labels[0]->getStringValue(), "31");
  EXPECT_EQ(labels[1]->getStringValue(), "7") << "a challenge match's count stays";
  EXPECT_EQ(labels[2]->getStringValue(), "0");
  EXPECT_EQ(dialog()->getTabs().size(), 2u);
  EXPECT_EQ(requests->take(), Log{"100304 77 0"});
}

TEST_F(MatchListTest, LeavingTheLobbyDropsTheRows) {
  listMatches({{kMatch, 1, 0}});
  openMatchPanel();
  answerSeries(threeSeries());
  ASSERT_EQ(dialog()->getItems().size(), 3u);
  NDisplay::CRecipientOuterMatchView* view = recipient();
  LMMatchDialog* list = dialog();
  runEmptyScene();
  step();
  EXPECT_TRUE(list->getItems().empty());
  EXPECT_EQ(list->getList()->getItems()->count(), 0u);
  EXPECT_EQ(view->getCurrentView(), nullptr);
}

}  // namespace
}  // namespace matchscreen
