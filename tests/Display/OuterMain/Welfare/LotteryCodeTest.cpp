// The lottery code popup as a player opens and pages it: the open event empties the cache and
// asks the draw service from the first code, the draw service's replies (packed as the SDK
// delivers them) fill pages of 21 codes in rows of three with the lucky code highlighted, a page
// the cache lacks is asked for from its first missing code, and the time-out, refusal and retry
// paths with their load-failure panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Display/Functional/PageCtrl.h"
#include "Display/OuterMain/Welfare/RecipientWelfareLotteryCode.h"
#include "Display/OuterMain/Welfare/WelfareScreen.h"
#include "engine/ui/Label.h"

namespace welfarescreen {
namespace {

class LotteryCodeTest : public WelfareScreenFixture {
protected:
  void SetUp() override {
    WelfareScreenFixture::SetUp();
    codes()->reset();
    sdk.sent.clear();
  }
  void TearDown() override {
    codes()->reset();
    WelfareScreenFixture::TearDown();
  }
  static CWelfareLotteryCodeData* codes() { return LMDataManager::GetInstancePtr()->getWelfareLotteryCodeData(); }
  NDisplay::CRecipientWelfareLotteryCode* popupPanel() { return panel<NDisplay::CRecipientWelfareLotteryCode>(); }
  cocos2d::ui::Widget* popup() { return popupPanel() ? popupPanel()->getPopup() : nullptr; }
  cocos2d::ui::Widget* inPopup(const char* name) { return popup() ? popup()->getOffspringByName(name) : nullptr; }
  cocos2d::ui::Widget* loadFail() {
    cocos2d::ui::Widget* host = inPopup("Img_Loading");
    return host ? host->getOffspringByName("Btn_jiazaishibao") : nullptr;
  }
  void open(int draw, int period) {
    LMFramework::LMEventParamBase param;
    param.nParam1 = draw;
    param.nParam2 = period;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTU_WELFARE_LOTTERY_CODE, &param);
    step();
  }
  // The first index of every lottery-code request that reached the SDK since the last call.
  std::vector<uint32_t> requests() {
    std::vector<uint32_t> out;
    for (const auto& s : sdk.sent) {
      if (s.id != NLogic::CBehaviorWelfareDuobao::kLotteryCodeMsgId) continue;
      MRDuoBaoSvrMsgPara::CReqLotteryCode req;
      if (req.Unpack(s.bytes.data(), static_cast<int16_t>(s.bytes.size())) == 0) out.push_back(req.dwFrom);
    }
    sdk.sent.clear();
    return out;
  }
  // The draw service's codes from `from` on: code i is base + i, the lucky code is given.
  void reply(int draw, int period, uint32_t total, uint32_t from, int count, uint32_t lucky, int16_t result = 0,
             uint32_t base = 10000000u) {
    auto rsp = std::make_unique<MRDuoBaoSvrMsgPara::CRspLotteryCode>();
    rsp->nResultID = result;
    rsp->iDuobaoID = draw;
    rsp->dwPeriod = static_cast<uint32_t>(period);
    rsp->dwTotal = total;
    rsp->dwLuckyCode = lucky;
    rsp->dwFrom = from;
    for (int i = 0; i < count; ++i) rsp->LotteryCode[rsp->nLotteryCodeNum++] = base + from + static_cast<uint32_t>(i);
    deliver(NLogic::CBehaviorWelfareDuobao::kLotteryCodeMsgId, *rsp);
  }
  // The codes shown, row by row.
  std::vector<std::vector<std::string>> rows() {
    std::vector<std::vector<std::string>> out;
    auto* list = dynamic_cast<cocos2d::ui::ListView*>(inPopup("ListView_CodeContainer"));
    if (!list || !list->getItems()) return out;
    for (unsigned r = 0; r < list->getItems()->count(); ++r) {
      std::vector<std::string> row;
      auto* cells = dynamic_cast<cocos2d::ui::ListView*>(
          list->getItem(static_cast<int>(r))->getOffspringByName("ListView_Codes"));
      for (unsigned c = 0; cells && cells->getItems() && c < cells->getItems()->count(); ++c) {
        auto* label =
            dynamic_cast<cocos2d::ui::Label*>(cells->getItem(static_cast<int>(c))->getOffspringByName("Lab_Code"));
        row.push_back(label ? label->getStringValue() : "?");
      }
      out.push_back(row);
    }
    return out;
  }
  cocos2d::ui::Label* codeLabel(int row, int column) {
    auto* list = dynamic_cast<cocos2d::ui::ListView*>(inPopup("ListView_CodeContainer"));
    auto* cells = list && list->getItem(row)
                      ? dynamic_cast<cocos2d::ui::ListView*>(list->getItem(row)->getOffspringByName("ListView_Codes"))
                      : nullptr;
    return cells && cells->getItem(column)
               ? dynamic_cast<cocos2d::ui::Label*>(cells->getItem(column)->getOffspringByName("Lab_Code"))
               : nullptr;
  }
  size_t shownCodes() {
    size_t n = 0;
    for (const auto& row : rows()) n += row.size();
    return n;
  }
};

TEST_F(LotteryCodeTest, OpeningAsksFromTheFirstCodeAndOnePageHidesThePageControl) {
  // The cache holding this very draw is emptied by the opening.
  codes()->setLotteryCodes(3, 2, 5, 0, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}});
  open(3, 2);
  ASSERT_NE(popup(), nullptr);
  EXPECT_TRUE(visible(popup()));
  EXPECT_EQ(requests(), std::vector<uint32_t>{0});
  EXPECT_TRUE(visible(inPopup("Img_Loading")));
  reply(3, 2, 21, 0, 21, 10000005);
  EXPECT_EQ(requests(), std::vector<uint32_t>{});
  EXPECT_EQ(shownCodes(), 21u);
  ASSERT_EQ(rows().size(), 7u);
  EXPECT_EQ(rows()[0], (std::vector<std::string>{"10000000", "10000001", "10000002"}));
  auto* lucky = dynamic_cast<cocos2d::ui::Label*>(inPopup("Lab_LuckCode"));
  ASSERT_NE(lucky, nullptr);
  EXPECT_EQ(lucky->getStringValue(), "10000005");
  ASSERT_NE(popupPanel()->getPageCtrl(), nullptr);
  EXPECT_EQ(popupPanel()->getPageCtrl()->getPageCount(), 1) << "21 codes fit one page";
  // The lucky code in its colour, the others in theirs.
  const cocos2d::ccColor3B luckyColour = codeLabel(1, 2)->getColor();
  const cocos2d::ccColor3B otherColour = codeLabel(1, 1)->getColor();
  EXPECT_EQ(luckyColour.r, 208);
  EXPECT_EQ(luckyColour.g, 105);
  EXPECT_EQ(luckyColour.b, 37);
  EXPECT_EQ(otherColour.r, 50);
  EXPECT_EQ(otherColour.g, 93);
  EXPECT_EQ(otherColour.b, 164);
}

TEST_F(LotteryCodeTest, TheSecondPageHoldsTheCodesFrom21OnAndIsAskedForWhereTheCacheEnds) {
  open(4, 1);
  requests();
  reply(4, 1, 22, 0, 21, 10000025);
  EXPECT_EQ(popupPanel()->getPageCtrl()->getPageCount(), 2) << "22 codes make two pages";
  reply(4, 1, 30, 0, 21, 10000025);
  ASSERT_NE(popupPanel()->getPageCtrl(), nullptr);
  EXPECT_EQ(popupPanel()->getPageCtrl()->getPageCount(), 2);
  EXPECT_TRUE(visible(inPopup("Pnl_Page")));
  // The second page's marker.
  auto* markers = dynamic_cast<cocos2d::ui::ListView*>(inPopup("ListView_Page"));
  ASSERT_NE(markers, nullptr);
  ASSERT_NE(markers->getItem(1), nullptr);
  tap(markers->getItem(1));
  EXPECT_EQ(requests(), std::vector<uint32_t>{21}) << "from the first code the cache lacks";
  // Five of the page's codes arrive: the rest is asked for from the sixth.
  reply(4, 1, 30, 21, 5, 10000025);
  EXPECT_EQ(requests(), std::vector<uint32_t>{26});
  reply(4, 1, 30, 26, 4, 10000025);
  EXPECT_EQ(requests(), std::vector<uint32_t>{});
  ASSERT_EQ(rows().size(), 3u);
  EXPECT_EQ(shownCodes(), 9u);
  EXPECT_EQ(rows()[0][0], "10000021");
  EXPECT_EQ(rows()[2][2], "10000029");
  EXPECT_EQ(codeLabel(1, 1)->getColor().r, 208) << "10000025 is the lucky code";
  EXPECT_EQ(popupPanel()->getPageCtrl()->getCurPage(), 1);
}

TEST_F(LotteryCodeTest, ATimeOutOrARefusalShowsTheRetryPanelAndALateReplyStillFills) {
  open(5, 1);
  requests();
  runFor(49.5f);
  ASSERT_NE(loadFail(), nullptr);
  EXPECT_FALSE(visible(loadFail()));
  runFor(1.0f);
  EXPECT_TRUE(visible(loadFail())) << "fifty seconds without an answer";
  reply(5, 1, 3, 0, 3, 1);
  EXPECT_FALSE(visible(loadFail()));
  EXPECT_EQ(shownCodes(), 3u);
  // A refusal, then the retry asks again from the first code.
  tap(inPopup("CBtn_Close"));
  EXPECT_FALSE(popup()->isVisible());
  open(5, 1);
  EXPECT_EQ(requests(), std::vector<uint32_t>{0});
  reply(5, 1, 0, 0, 0, 0, 9);
  EXPECT_TRUE(visible(loadFail()));
  tap(loadFail());
  EXPECT_EQ(requests(), std::vector<uint32_t>{0});
  EXPECT_FALSE(visible(loadFail()));
  // A reply while the popup is closed changes nothing.
  tap(inPopup("CBtn_Close"));
  reply(5, 1, 3, 0, 3, 1);
  EXPECT_FALSE(popup()->isVisible());
  EXPECT_EQ(shownCodes(), 0u);
}

TEST_F(LotteryCodeTest, ALateAnswerForADrawOpenedBeforeNeitherShowsNorMixesIntoTheShownDraw) {
  open(8, 1);
  EXPECT_EQ(requests(), std::vector<uint32_t>{0});
  tap(inPopup("CBtn_Close"));
  open(9, 2);
  EXPECT_EQ(requests(), std::vector<uint32_t>{0});
  auto* lucky = dynamic_cast<cocos2d::ui::Label*>(inPopup("Lab_LuckCode"));
  ASSERT_NE(lucky, nullptr);
  // Draw 8's answer arrives after draw 9 was opened.
  reply(8, 1, 3, 0, 3, 10000001);
  EXPECT_EQ(shownCodes(), 0u) << "draw 8's codes are not draw 9's";
  EXPECT_NE(lucky->getStringValue(), "10000001");
  EXPECT_FALSE(visible(loadFail()));
  reply(9, 2, 3, 0, 3, 20000002, 0, 20000000u);
  ASSERT_EQ(rows().size(), 1u);
  EXPECT_EQ(rows()[0], (std::vector<std::string>{"20000000", "20000001", "20000002"}))
      << "no code of draw 8 stands in for draw 9's";
  EXPECT_EQ(lucky->getStringValue(), "20000002");
  EXPECT_EQ(codeLabel(0, 2)->getColor().r, 208);
}

TEST_F(LotteryCodeTest, AReplyThatBringsNothingFromWhereItWasAskedIsNotAskedAgain) {
  open(6, 1);
  EXPECT_EQ(requests(), std::vector<uint32_t>{0});
  reply(6, 1, 10, 0, 0, 0);
  EXPECT_EQ(requests(), std::vector<uint32_t>{}) << "no endless asking";
  EXPECT_TRUE(visible(loadFail()));
}

TEST_F(LotteryCodeTest, CodesAboveTheSignedRangeShowUnsigned) {
  open(7, 1);
  requests();
  auto rsp = std::make_unique<MRDuoBaoSvrMsgPara::CRspLotteryCode>();
  rsp->iDuobaoID = 7;
  rsp->dwPeriod = 1;
  rsp->dwTotal = 2;
  rsp->dwLuckyCode = 4000000000u;
  rsp->nLotteryCodeNum = 2;
  rsp->LotteryCode[0] = 4000000000u;
  rsp->LotteryCode[1] = 12;
  deliver(NLogic::CBehaviorWelfareDuobao::kLotteryCodeMsgId, *rsp);
  ASSERT_EQ(rows().size(), 1u);
  EXPECT_EQ(rows()[0], (std::vector<std::string>{"4000000000", "12"}));
  EXPECT_EQ(dynamic_cast<cocos2d::ui::Label*>(inPopup("Lab_LuckCode"))->getStringValue(), "4000000000");
  EXPECT_EQ(codeLabel(0, 0)->getColor().r, 208);
}

}  // namespace
}  // namespace welfarescreen
