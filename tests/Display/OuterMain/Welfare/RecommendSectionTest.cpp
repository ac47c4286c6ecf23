// The welfare centre's recommendation carousel as the player meets it: every opening asks the
// draw service for the promoted items (under a loading animation) and builds the carousel from
// the answer (a trailing copy of the first item, one dot a page, the kind labels downloaded);
// a draw item opens the draw's current period, an exchange item the exchange, a match item
// nothing; an empty answer shows that more is to come; a refusal or a silent server shows the
// retry panel, whose button asks again; the pointer on an item holds the carousel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/WelfareRecommendData.h"
#include "Display/OuterMain/Welfare/RecipientWelfareRecommend.h"
#include "Display/OuterMain/Welfare/WelfareScreen.h"
#include "GameLogic/Logic/BehaviorWelfareRecommend.h"
#include "Source/Scene/ListViewLoopScrollAndNavigationCtrl.h"
#include "engine/ui/Label.h"

namespace welfarescreen {
namespace {

using Lines = std::vector<std::string>;
using NLogic::CBehaviorWelfareRecommend;

struct Shown {
  uint32_t type;
  int32_t a;
  uint32_t b;
  std::string title;
};

class RecommendSectionTest : public WelfareScreenFixture {
protected:
  void SetUp() override {
    WelfareScreenFixture::SetUp();
    auto* units = dynamic_cast<gamescenetest::StandInUnits*>(logic()->getOuterUnitManager());
    ASSERT_NE(units, nullptr);
    recommend = new CBehaviorWelfareRecommend();
    units->addUnit(recommend, CBehaviorWelfareRecommend::kUnitName);
    recommend->registerEvents();
    *LMDataManager::GetInstancePtr()->getWelfareRecommendData() = CWelfareRecommendData();
    locals.record({LM_EV_UTE_SHOW_EXCHANGE_DETAIL});
    m_program.write("Config/Welfare.ini",
                    "[Welfare_Recommend_ShowType_1]\ntypename=Match\n[Welfare_Recommend_ShowType_2]\ntypename=Draw\n"
                    "[Welfare_Recommend_ShowType_3]\ntypename=Exchange\n");
  }
  void TearDown() override {
    *LMDataManager::GetInstancePtr()->getWelfareRecommendData() = CWelfareRecommendData();
    WelfareScreenFixture::TearDown();
  }
  NDisplay::CRecipientWelfareRecommend* recommendSection() {
    for (NDisplay::IRecipientChild* child : centre()->getChildren())
      if (auto* found = dynamic_cast<NDisplay::CRecipientWelfareRecommend*>(child)) return found;
    return nullptr;
  }
  // The show-area requests that reached the SDK since the last call; each must decode and
  // pack again to the very bytes sent.
  int showAreaRequests() {
    return repackedRequests<MRDuoBaoSvrMsgPara::CReqFetchShowArea>(CBehaviorWelfareRecommend::kMsgId);
  }
  void replyShown(const std::vector<Shown>& items, int16_t result = 0) {
    auto rsp = std::make_unique<MRDuoBaoSvrMsgPara::CRspFetchShowArea>();
    rsp->nResultID = result;
    for (const Shown& s : items) {
      MRDuoBaoSvrMsgPara::DuoBaoShowList& e = rsp->astShowList[rsp->nShowNum++];
      e.dwShowType = s.type;
      if (s.type == 1) e.stShowElem.stMatch.iMatchID = s.a;
      if (s.type == 2) {
        e.stShowElem.stDuoBao.iDuobaoID = s.a;
        e.stShowElem.stDuoBao.dwPeriod = s.b;
      }
      if (s.type == 3) e.stShowElem.stExchange.iExchangeID = s.a;
      e.set_szTitle(s.title.data(), s.title.size());
      const std::string sub = "sub %n " + s.title;
      e.set_szSubTitle(sub.data(), sub.size());
      e.set_szIconUrl("icon.png", 8);
    }
    deliver(CBehaviorWelfareRecommend::kMsgId, *rsp);
  }
  cocos2d::ui::ListView* carousel() { return dynamic_cast<cocos2d::ui::ListView*>(pageWidget("ListView_Recommend")); }
  Lines entries() {
    Lines out;
    cocos2d::ui::ListView* view = carousel();
    for (unsigned int i = 0; view && view->getItems() && i < view->getItems()->count(); ++i) {
      auto* item = static_cast<cocos2d::ui::Widget*>(view->getItems()->objectAtIndex(i));
      auto* kind = dynamic_cast<cocos2d::ui::Label*>(item->getOffspringByName("Label_Type"));
      auto* sub = dynamic_cast<cocos2d::ui::Label*>(item->getOffspringByName("Label_SubTitle"));
      std::string line =
          item->getName() + " " + (kind ? kind->getStringValue() : "?") + " " + (sub ? sub->getStringValue() : "?");
      if (item->getOffspringByName("Button_DuoBao")->isVisible()) line += " +draw";
      if (item->getOffspringByName("Button_Exchange")->isVisible()) line += " +exchange";
      out.push_back(line);
    }
    return out;
  }
  cocos2d::ui::Widget* loadFail() {
    cocos2d::ui::Widget* tips = pageWidget("ImageView_LoadTips");
    return tips ? tips->getOffspringByName("Btn_jiazaishibao") : nullptr;
  }
  bool emptyShown() { return visible(pageWidget("ImageView_Fuli")) && visible(pageWidget("Label_ToBeContinue")); }

  CBehaviorWelfareRecommend* recommend = nullptr;
};

TEST_F(RecommendSectionTest, TheOpeningAsksForTheItemsAndTheAnswerBuildsTheCarousel) {
  openCentre();
  EXPECT_TRUE(visible(pageWidget("Pnl_Welfare_Part_Recommend")));
  EXPECT_TRUE(visible(pageWidget("ImageView_LoadTips"))) << "loading";
  EXPECT_EQ(showAreaRequests(), 1);
  replyShown({{2, 7, 3, "Draw seven"}, {3, 55, 0, "Gift"}, {1, 9, 0, "Cup"}});
  EXPECT_EQ(entries(),
            (Lines{"RecommendItem0 Draw sub %n Draw seven +draw", "RecommendItem1 Exchange sub %n Gift +exchange",
                   "RecommendItem2 Match sub %n Cup", "RecommendItem0 Draw sub %n Draw seven +draw"}));
  ASSERT_NE(recommendSection()->getCarousel(), nullptr);
  EXPECT_EQ(recommendSection()->getCarousel()->getDotCount(), 3);
  EXPECT_TRUE(visible(pageWidget("Panel_Navigation")));
  EXPECT_FALSE(emptyShown());
  // One item: one entry and no dots.
  replyShown({{3, 56, 0, "Only"}});
  EXPECT_EQ(entries(), Lines{"RecommendItem0 Exchange sub %n Only +exchange"});
  EXPECT_FALSE(visible(pageWidget("Panel_Navigation")));
  // The next opening shows the held items at once, under the loading animation.
  clickOn(pageWidget("CBtn_Close"));
  runFor(0.2f);
  openCentre();
  EXPECT_EQ(entries(), Lines{"RecommendItem0 Exchange sub %n Only +exchange"});
  EXPECT_EQ(showAreaRequests(), 1);
}

TEST_F(RecommendSectionTest, ItemsOpenTheDrawsCurrentPeriodOrTheExchange) {
  Draw drawn{7, 2, 5};
  Draw open{7, 3, 3};
  openCentre();
  replyList({drawn, open});
  replyShown({{2, 7, 1, "Draw"}, {3, 55, 0, "Gift"}, {2, 8, 1, "Gone"}, {1, 9, 0, "Cup"}});
  locals.take();
  cocos2d::ui::ListView* view = carousel();
  ASSERT_NE(view, nullptr);
  struct Case {
    int page;
    Lines events;
    int requests;
  };
  const Case cases[] = {{3, {}, 0}, {2, {}, 1}, {1, {"100591 n55,0,0 u0 b0"}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    clickOn(recommendSection()->getCarousel()->getDots()[static_cast<size_t>(c.page)]);
    runFor(0.7f);
    showAreaRequests();
    cocos2d::ui::Widget* item = view->getItem(static_cast<unsigned int>(c.page));
    cocos2d::ui::Widget* button = item->getOffspringByName(c.page == 1 ? "Button_Exchange" : "Button_DuoBao");
    tap(button->isVisible() ? button : item);
    EXPECT_EQ(locals.take(), c.events);
    EXPECT_EQ(showAreaRequests(), c.requests) << "a draw no longer listed asks for the items again";
  }
}

// Its own case: the draw's detail opens over the page.
TEST_F(RecommendSectionTest, ADrawItemOpensTheDrawsOpenPeriod) {
  Draw drawn{7, 2, 5};
  Draw open{7, 3, 3};
  openCentre();
  replyList({drawn, open});
  replyShown({{2, 7, 1, "Draw"}, {3, 55, 0, "Gift"}});
  locals.take();
  tap(carousel()->getItem(0)->getOffspringByName("Button_DuoBao"));
  EXPECT_EQ(locals.take(), Lines{"100504 n7,3,0 u0 b0"}) << "the open period, not the one recommended";
}

TEST_F(RecommendSectionTest, AnEmptyAnswerSaysMoreIsComingAndAFailureOffersARetry) {
  openCentre();
  replyShown({});
  EXPECT_TRUE(emptyShown());
  EXPECT_TRUE(entries().empty());
  replyShown({}, 3);
  EXPECT_FALSE(emptyShown());
  ASSERT_NE(loadFail(), nullptr);
  EXPECT_TRUE(visible(loadFail()));
  showAreaRequests();
  tap(loadFail());
  EXPECT_EQ(showAreaRequests(), 1);
  EXPECT_FALSE(visible(loadFail()));
  // A server that stays silent: five seconds after the click (a third of it gone with the tap)
  // the retry panel.
  runFor(4.4f);
  EXPECT_FALSE(visible(loadFail()));
  runFor(0.6f);
  EXPECT_TRUE(visible(loadFail()));
}

TEST_F(RecommendSectionTest, ThePointerOnAnItemHoldsTheCarousel) {
  openCentre();
  replyShown({{3, 1, 0, "A"}, {3, 2, 0, "B"}});
  ListViewLoopScrollAndNavigationCtrl* ctrl = recommendSection()->getCarousel();
  ASSERT_NE(ctrl, nullptr);
  EXPECT_NE(ctrl->getAdvanceTimer(), 0u);
  moveOnto(carousel()->getItem(0));
  EXPECT_EQ(ctrl->getAdvanceTimer(), 0u);
  moveAway();
  EXPECT_NE(ctrl->getAdvanceTimer(), 0u);
}

}  // namespace
}  // namespace welfarescreen
