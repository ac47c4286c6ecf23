// The lobby's advertisement board as a player meets it: the advertisements of the real data
// store on the shipped lobby, engine time stepped through the five-second rotation and its
// 0.3-second slide, the pointer moved onto the dots and clicks on the pictures through the GL
// view, a picture's late arrival as the logic's resource event, and the in-app commands and
// statistics in the bench's log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Display/OuterMain/RecipientAdvertisement.h"
#include "engine/ui/ImageView.h"
#include "support/LobbyScreen.h"
#include "support/LogCapture.h"

namespace lobbyscreen {
namespace {

using Board = NDisplay::CRecipientAdvertisement;

class AdvertisementBoardTest : public LobbyScreenFixture {
protected:
  void TearDown() override {
    LobbyScreenFixture::TearDown();
    LMDataManager::GetInstancePtr()->getAdvertList()->clear();
  }
  // `count` advertisements "ad<i>.png", each with the command "cmd<i>" (none for the indexes in
  // `silent`).
  static void adverts(int count, std::vector<int> silent = {}) {
    LMAdvertList* list = LMDataManager::GetInstancePtr()->getAdvertList();
    list->clear();
    for (int i = 1; i <= count; ++i) {
      LMAdvertInfo advert;
      advert.strResUrl = "ad" + std::to_string(i) + ".png";
      bool quiet = false;
      for (int s : silent) quiet = quiet || s == i;
      advert.strActionURL = quiet ? "" : "cmd" + std::to_string(i);
      list->push_back(advert);
    }
  }
  Board* board() { return panel<Board>(); }
  // Which dots show: "s" selected, "u" unselected, "-" neither, from dot 1 to 4.
  std::string dots() {
    std::string out;
    for (int k = 1; k <= 4; ++k) {
      const bool selected = visible(("Img_xuanzhong_" + std::to_string(k)).c_str());
      const bool unselected = visible(("Img_weixuan_" + std::to_string(k)).c_str());
      out += selected && !unselected ? "s" : !selected && unselected ? "u" : !selected && !unselected ? "-" : "?";
    }
    return out;
  }
  bool visible(const char* name) {
    cocos2d::ui::Widget* widget = control(name);
    return widget && widget->isVisible();
  }
  // The index of the one picture shown at rest at (0, 0); -1 when none or several.
  int resting() {
    int found = -1;
    for (int i = 0; i < board()->getCount(); ++i) {
      cocos2d::ui::Widget* view = board()->getView(i);
      if (!view || !view->isVisible()) continue;
      if (view->getPosition().x != 0 || view->getPosition().y != 0 || found != -1) return -1;
      found = i;
    }
    return found;
  }
  void seconds(float s) { step(static_cast<int>(s * 60 + 0.5f)); }
  void offerReady(const std::string& name) { offerResourceReady(name); }
  // The pictures in the container.
  static int pictures(cocos2d::ui::Widget* container) {
    int count = 0;
    cocos2d::CCObject* child = nullptr;
    CCARRAY_FOREACH(container->getChildren(), child) {
      if (dynamic_cast<cocos2d::ui::Widget*>(child)) ++count;
    }
    return count;
  }
  static std::string texture(cocos2d::ui::Widget* view) {
    auto* image = dynamic_cast<cocos2d::ui::ImageView*>(view);
    return image ? image->getTextureFile() : "<none>";
  }
};

TEST_F(AdvertisementBoardTest, OneAdvertisementShowsAloneWithoutDotsAndNeverSlides) {
  adverts(1);
  openLobby();
  ASSERT_NE(board(), nullptr);
  EXPECT_EQ(board()->getCount(), 1);
  EXPECT_EQ(resting(), 0);
  EXPECT_EQ(texture(board()->getView(0)), "ad1.png");
  EXPECT_EQ(dots(), "----");
  EXPECT_FALSE(visible("ImageView_179438"));
  seconds(11);
  EXPECT_EQ(resting(), 0);
  EXPECT_EQ(board()->getCurrent(), 0);
}

TEST_F(AdvertisementBoardTest, WithoutAdvertisementsNoPictureOffersAClickUntilOneComes) {
  adverts(0);
  enterLobby();
  cocos2d::ui::Widget* standIn = control(Board::kTemplate);
  ASSERT_NE(standIn, nullptr);
  EXPECT_FALSE(standIn->isVisible()) << "the layout's default picture promises a click that runs nothing";
  log.clear();
  clickOn(control(Board::kContainer));
  EXPECT_EQ(only({"go", "statistic 12000"}), Log{});

  // An advertisement arriving later shows on the board, clickable.
  adverts(1);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LTU_REFRESH_ADVERTISEMENT, nullptr);
  step();
  ASSERT_NE(board()->getView(0), nullptr);
  EXPECT_TRUE(board()->getView(0)->isVisible());
  EXPECT_EQ(resting(), 0);
  clickOn(board()->getView(0));
  EXPECT_EQ(only({"go", "statistic 12000"}), (Log{"go cmd1 1", "statistic 12000 12001"}));
}

TEST_F(AdvertisementBoardTest, AtMostFourPicturesAreShownAndOnlyTheirArrivalsReloadThem) {
  adverts(6);
  openLobby();
  EXPECT_EQ(board()->getCount(), 4);
  cocos2d::ui::Widget* container = control(Board::kContainer);
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(pictures(container), 4) << "the template went with the container's old children";
  EXPECT_EQ(dots(), "suuu");
  EXPECT_TRUE(visible("ImageView_179438"));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(texture(board()->getView(i)), "ad" + std::to_string(i + 1) + ".png");

  auto* second = dynamic_cast<cocos2d::ui::ImageView*>(board()->getView(1));
  ASSERT_NE(second, nullptr);
  second->loadTexture("stale.png");
  offerReady("ad5.png");
  EXPECT_EQ(texture(second), "stale.png") << "the fifth is not on the board";
  offerReady("ad2.png");
  EXPECT_EQ(texture(second), "ad2.png") << "its picture arrived";

  // A new list rebuilds the board from its first picture.
  adverts(3);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LTU_REFRESH_ADVERTISEMENT, nullptr);
  step();
  EXPECT_EQ(board()->getCount(), 3);
  EXPECT_EQ(pictures(container), 3);
  EXPECT_EQ(dots(), "-suu");
  EXPECT_EQ(resting(), 0);
}

TEST_F(AdvertisementBoardTest, TwoPicturesTakeTurnsEveryFiveSecondsAndADotSlidesAtOnce) {
  adverts(2);
  enterLobby();  // the five seconds run from the entry
  EXPECT_EQ(dots(), "--su");
  EXPECT_EQ(resting(), 0);
  seconds(4.8f);
  EXPECT_EQ(resting(), 0);
  seconds(0.3f);
  // Sliding in from the right.
  cocos2d::ui::Widget* next = board()->getView(1);
  EXPECT_TRUE(next->isVisible());
  EXPECT_GT(next->getPosition().x, 0);
  EXPECT_EQ(dots(), "--us");
  seconds(0.4f);
  EXPECT_EQ(resting(), 1);
  seconds(5);
  EXPECT_EQ(resting(), 0) << "the first returns";
  EXPECT_EQ(dots(), "--su");

  // Pointing at the unselected dot slides to its picture and starts the five seconds again.
  seconds(3);
  moveOnto(control("Img_weixuan_4"));
  seconds(0.4f);
  EXPECT_EQ(resting(), 1);
  EXPECT_EQ(dots(), "--us");
  seconds(4);
  EXPECT_EQ(resting(), 1) << "the rotation waits five seconds from the pointing";
  seconds(1.5f);
  EXPECT_EQ(resting(), 0);
  moveAway();
}

TEST_F(AdvertisementBoardTest, AClickRunsThePicturesCommandOnceAndReportsIt) {
  adverts(2, {1});
  enterLobby();
  log.clear();
  clickOn(board()->getView(0));
  EXPECT_EQ(only({"go", "statistic 12000"}), Log{}) << "no command, nothing";
  seconds(5.5f);
  ASSERT_EQ(resting(), 1);
  clickOn(board()->getView(1));
  EXPECT_EQ(only({"go", "statistic 12000"}), (Log{"go cmd2 1", "statistic 12000 12002"}));

  // Without the command handler the click is only logged.
  log.clear();
  NDisplay::DisplayServices::fakeUrlHandler = nullptr;
  lmtest::LogCapture logs;
  seconds(0.5f);  // not a double click
  clickOn(board()->getView(1));
  EXPECT_EQ(only({"go", "statistic 12000"}), Log{});
  EXPECT_TRUE(logs.contains("CRecipientAdvertisement::onTouchAdvertisement ILMFakeUrlHandler == NULL!"));
}

TEST_F(AdvertisementBoardTest, TheBoardFollowsTheModuleDisplayUnlessTheRankedPanelShows) {
  adverts(2);
  openLobby();
  seconds(1);
  cocos2d::ui::Widget* holder = control("Panel_AD_main");
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->getOpacity(), 255) << "appeared with the lobby";
  struct Case {
    bool ranked;
    bool show;
    int opacity;
  };
  const Case kCases[] = {{false, false, 0}, {false, true, 255}, {true, true, 0}, {false, true, 255}, {true, false, 0}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.ranked) + std::to_string(c.show));
    outer()->m_bIsCompetivitePanelOnShown = c.ranked;
    LMFramework::LMEventParamBase param;
    param.bParam1 = c.show;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTU_OUT_MAIN_MODLE_DISPLAY, &param);
    seconds(1);
    EXPECT_EQ(holder->getOpacity(), c.opacity);
  }
  // Without a parameter nothing changes.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTU_OUT_MAIN_MODLE_DISPLAY, nullptr);
  seconds(1);
  EXPECT_EQ(holder->getOpacity(), 0);
}

}  // namespace
}  // namespace lobbyscreen
