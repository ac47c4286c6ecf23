// The player's own records in the welfare centre as the player uses them: "my welfare" drops the
// view open on the draw tab and asks the draw service for the first page; the answer pages the
// records four at a time; the exchange tab asks the exchange service for eleven records a page
// and lists them with the exchanger's name masked and the rows striped; failures and silence
// show the retry panels; the contact-form button; a touch outside the frame closes the view,
// one on a control drawn in front of it does not; refresh notices coalesce into one request.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/ExchangeDataManager.h"
#include "Display/CommonRecipient/ExchangeInfoRequest.h"
#include "Display/Functional/PageCtrl.h"
#include "Display/OuterMain/Welfare/RecipientWelfareRecord.h"
#include "Display/OuterMain/Welfare/WelfareDuobaoRecord.h"
#include "Display/OuterMain/Welfare/WelfareScreen.h"
#include "GameLogic/Logic/BehaviorExchange.h"
#include "engine/ui/Label.h"
#include "gen/GameLogic/ItemExchangeMsgPara/ItemExchangeMsgPara.h"
#include "support/PackedBody.h"
#include "support/ViewInput.h"
#include "support/ScopedTimeZone.h"

namespace welfarescreen {
namespace {

using Lines = std::vector<std::string>;
using NDisplay::CRecipientWelfareRecord;

// The contact form's request, read while the event is dispatched.
class ContactProbe : public IEventHandler {
public:
  ContactProbe() { subscribeEvent(LM_EV_UTE_SHOW_SHOP_EXCHANGE_PERSONINFO, this, &ContactProbe::onEvent); }
  int onEvent(int, LMFramework::LMEventParam* pParam) {
    auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
    auto* request = param ? static_cast<const ExchangeInfoRequest*>(param->pParam) : nullptr;
    if (request)
      seen.push_back(std::to_string(request->bForExchange) + " " + std::to_string(request->nExType) + " [" +
                     request->strItemName + "]");
    return 0;
  }
  Lines seen;
};

class RecordViewTest : public WelfareScreenFixture {
protected:
  void SetUp() override {
    WelfareScreenFixture::SetUp();
    auto* units = dynamic_cast<gamescenetest::StandInUnits*>(logic()->getOuterUnitManager());
    ASSERT_NE(units, nullptr);
    exchange = new NLogic::CBehaviorExchange();
    // The manager subscribes the unit's events as it takes it in.
    units->addUnit(exchange, NLogic::CBehaviorExchange::kUnitName);
    LMExchangeDataManager::getInstancePtr()->clearExchangeRecord();
    LMDataManager::GetInstancePtr()->getWelfareDuobaoRecordData()->setBuyRecords(0, {});
  }
  void TearDown() override {
    LMExchangeDataManager::getInstancePtr()->clearExchangeRecord();
    LMDataManager::GetInstancePtr()->getWelfareDuobaoRecordData()->setBuyRecords(0, {});
    WelfareScreenFixture::TearDown();
  }
  CRecipientWelfareRecord* view() {
    for (NDisplay::IRecipientChild* child : centre()->getChildren())
      if (auto* found = dynamic_cast<CRecipientWelfareRecord*>(child)) return found;
    return nullptr;
  }
  cocos2d::ui::Widget* part() { return pageWidget("Pnl_Welfare_Part_Record"); }
  // The player opens the page and clicks "my welfare".
  void openRecords() {
    openCentre();
    sdk.sent.clear();
    tap(pageWidget("Pnl_MyWelfare"));
  }
  // Each request of that id since the last call, decoded; its bytes must pack again the same.
  template <class Req>
  std::vector<std::unique_ptr<Req>> requests(int msgId) {
    std::vector<std::unique_ptr<Req>> out;
    std::vector<DrawSdk::Sent> others;
    for (const auto& sent : sdk.sent) {
      if (sent.id != msgId) {
        others.push_back(sent);
        continue;
      }
      auto req = std::make_unique<Req>();
      EXPECT_EQ(req->Unpack(sent.bytes.data(), static_cast<int16_t>(sent.bytes.size())), 0);
      EXPECT_EQ(lmtest::PackedChecked(*req, true), sent.bytes) << "exact bytes";
      out.push_back(std::move(req));
    }
    sdk.sent = others;
    return out;
  }
  // "from+count" of every draw record request.
  Lines drawRequests() {
    Lines out;
    for (const auto& req : requests<MRDuoBaoSvrMsgPara::CReqBuyRecord>(NLogic::CBehaviorWelfareDuobao::kRecordMsgId))
      out.push_back(std::to_string(req->iFrom) + "+" + std::to_string(req->iCount));
    return out;
  }
  Lines exchangeRequests() {
    Lines out;
    for (const auto& req :
         requests<ItemExchangeMsgPara::CRequestFetchExchangeRecord>(NLogic::CBehaviorExchange::kRecordMsgId))
      out.push_back(std::to_string(req->iFrom) + "-" + std::to_string(req->iTo));
    return out;
  }
  void replyDraws(int32_t total, int32_t from, int count, int16_t result = 0) {
    auto rsp = std::make_unique<MRDuoBaoSvrMsgPara::CRspBuyRecord>();
    rsp->nResultID = result;
    rsp->iTotalRecord = total;
    rsp->iFrom = from;
    for (int i = 0; i < count; ++i) {
      MRDuoBaoSvrMsgPara::DuoBaoSpecial& e = rsp->astDuoBaoSpecial[i];
      e.iDuobaoID = 20 + from + i;
      e.dwCurPeriod = 3;
      e.nDuoBaoState = static_cast<int16_t>(i == 0 ? 5 : 3);
      e.set_szTitle("prize", 5);
      MRDuoBaoSvrMsgPara::DuoBaoSpecDyn& dyn = rsp->astDuoBaoSpecDyn[i];
      dyn.iDuobaoID = e.iDuobaoID;
      dyn.dwCurPeriod = 3;
      dyn.dwAwardStatus = i == 0 ? 2 : 0;
    }
    rsp->nCount = static_cast<int16_t>(count);
    deliver(NLogic::CBehaviorWelfareDuobao::kRecordMsgId, *rsp);
  }
  struct Exchanged {
    std::string gift;
    std::string name;
    uint32_t time;
  };
  void replyExchanges(int16_t total, int32_t from, const std::vector<Exchanged>& rows, int16_t result = 0) {
    auto rsp = std::make_unique<ItemExchangeMsgPara::CResponseFetchExchangeRecord>();
    rsp->nResultID = result;
    rsp->nTotalRecordNum = total;
    rsp->iFrom = from;
    rsp->iTo = from + static_cast<int32_t>(rows.size()) - 1;
    for (const Exchanged& row : rows) {
      ItemExchangeMsgPara::TExchangeRecord& r = rsp->astExchangeRecord[rsp->nRecordNum++];
      r.dwTime = row.time;
      r.set_szName(row.name.data(), row.name.size());
      r.set_szItemDesc(row.gift.data(), row.gift.size());
    }
    deliver(NLogic::CBehaviorExchange::kRecordMsgId, *rsp);
  }
  // The draw list as "key" of each record and "sep", the losing template marked "L".
  Lines drawItems() {
    Lines out;
    auto* list = dynamic_cast<cocos2d::ui::ListView*>(pageWidget("ListView_Record_DuoBao"));
    for (unsigned int i = 0; list && list->getItems() && i < list->getItems()->count(); ++i) {
      auto* w = static_cast<cocos2d::ui::Widget*>(list->getItems()->objectAtIndex(i));
      if (dynamic_cast<CWelfareDuobaoRecord*>(w))
        out.push_back(std::to_string(w->getUserDataInt()) +
                      (w->getName() == "Pnl_Duobao_Losing" || w->getOffspringByName("Pnl_Duobao_Losing") ? " L" : ""));
      else
        out.push_back("sep");
    }
    return out;
  }
  // The exchange rows as "gift|name|time|striped".
  Lines exchangeRows() {
    Lines out;
    auto* list = dynamic_cast<cocos2d::ui::ListView*>(pageWidget("ListView_Record_Exchange"));
    for (unsigned int i = 0; list && list->getItems() && i < list->getItems()->count(); ++i) {
      auto* row = static_cast<cocos2d::ui::Widget*>(list->getItems()->objectAtIndex(i));
      auto text = [&](const char* name) {
        auto* label = dynamic_cast<cocos2d::ui::Label*>(row->getOffspringByName(name));
        return label ? label->getStringValue() : std::string("?");
      };
      out.push_back(text("Label_title") + "|" + text("Label_name") + "|" + text("Label_time") + "|" +
                    (row->getOffspringByName("Img_bg")->isVisible() ? "striped" : "plain"));
    }
    return out;
  }
  cocos2d::ui::Widget* drawRetry() {
    cocos2d::ui::Widget* host = part() ? part()->getOffspringByName("Img_Loading") : nullptr;
    return host ? host->getOffspringByName("Btn_jiazaishibao") : nullptr;
  }

  NLogic::CBehaviorExchange* exchange = nullptr;
  lmtest::ScopedTimeZone zone{"CST-8"};
};

TEST_F(RecordViewTest, MyWelfareOpensTheDrawTabAndTheAnswerPagesTheRecords) {
  openRecords();
  ASSERT_NE(part(), nullptr);
  EXPECT_TRUE(visible(part()));
  EXPECT_EQ(view()->getCurTab(), 0);
  EXPECT_EQ(only({"statistic 26000 26009"}), Lines{"statistic 26000 26009"});
  EXPECT_EQ(drawRequests(), Lines{"0+4"});
  EXPECT_FALSE(pageWidget("Btn_Tab_Duobao")->isTouchEnabled()) << "the selected tab cannot be clicked";
  EXPECT_TRUE(pageWidget("Btn_Tab_Exchange")->isTouchEnabled());
  // Records 8 and 9 of ten: the third page of three.
  replyDraws(10, 8, 2);
  EXPECT_EQ(drawItems(), (Lines{"28000003 L", "sep", "29000003", "sep"}));
  EXPECT_EQ(view()->getDuobaoPageCtrl()->getPageCount(), 3);
  EXPECT_EQ(view()->getDuobaoPageCtrl()->getCurPage(), 2);
  // A refusal empties the list and shows the retry panel, whose button asks for page 0.
  replyDraws(10, 0, 0, 7);
  EXPECT_TRUE(drawItems().empty());
  ASSERT_NE(drawRetry(), nullptr);
  EXPECT_TRUE(visible(drawRetry()));
  drawRequests();
  tap(drawRetry());
  EXPECT_EQ(drawRequests(), Lines{"0+4"});
  // Silence for 50 seconds shows the retry panel again.
  runFor(49.5f);
  EXPECT_FALSE(visible(drawRetry()));
  runFor(1.0f);
  EXPECT_TRUE(visible(drawRetry()));
}

TEST_F(RecordViewTest, RefreshNoticesWithinSixSecondsMakeOneRequest) {
  openRecords();
  replyDraws(6, 4, 2);
  drawRequests();
  for (int i = 0; i < 3; ++i) {
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTU_WELFARE_REFRESH_DUOBAO_RECORD, nullptr);
    runFor(2.0f);
  }
  EXPECT_TRUE(drawRequests().empty());
  runFor(4.5f);
  EXPECT_EQ(drawRequests(), Lines{"4+4"}) << "the current page, six seconds after the last notice";
}

TEST_F(RecordViewTest, TheExchangeTabListsElevenAPageWithNamesMasked) {
  openRecords();
  log.clear();
  tap(pageWidget("Btn_Tab_Exchange"));
  EXPECT_EQ(view()->getCurTab(), 1);
  EXPECT_EQ(only({"statistic 26000 26010"}), Lines{"statistic 26000 26010"});
  EXPECT_EQ(exchangeRequests(), Lines{"0-10"});
  EXPECT_TRUE(visible(pageWidget("Panel_Exchange_loading_container")));
  EXPECT_FALSE(visible(pageWidget("Pnl_ListView_DuoBao")));
  // 2026-03-04 05:06 in UTC+8.
  replyExchanges(30, 22,
                 {{"Cup", "13812345678", 1772571960},
                  {"Pen", "\xe5\xbc\xa0\xe4\xb8\x89", 1772571960},
                  {"Hat", "%s%n", 1772571960}});
  EXPECT_FALSE(visible(pageWidget("Panel_Exchange_loading_container")));
  EXPECT_TRUE(visible(pageWidget("Panel_ExchangeItem_Head")));
  EXPECT_FALSE(visible(pageWidget("Panel_Exchange_Empty")));
  EXPECT_EQ(exchangeRows(), (Lines{"Cup|138****5678|2026.03.04 05:06|striped",
                                   "Pen|\xe5\xbc\xa0*|2026.03.04 05:06|plain", "Hat|%**n|2026.03.04 05:06|striped"}));
  EXPECT_EQ(view()->getExchangePageCtrl()->getPageCount(), 3);
  EXPECT_EQ(view()->getExchangePageCtrl()->getCurPage(), 2);
  // No records: the empty view.
  tap(pageWidget("Btn_Tab_Duobao"));
  tap(pageWidget("Btn_Tab_Exchange"));
  replyExchanges(0, 0, {});
  EXPECT_TRUE(visible(pageWidget("Panel_Exchange_Empty")));
  EXPECT_FALSE(visible(pageWidget("Panel_ExchangeItem_Head")));
  // A refusal, then silence: the failure view with its retry, which asks for page 0.
  exchangeRequests();
  tap(pageWidget("Btn_Tab_Duobao"));
  tap(pageWidget("Btn_Tab_Exchange"));
  replyExchanges(0, 0, {}, 5);
  cocos2d::ui::Widget* fail = pageWidget("Img_Exchange_fail");
  ASSERT_NE(fail, nullptr);
  EXPECT_TRUE(visible(pageWidget("Panel_Exchange_Fail")));
  // The failure panel stands in the middle of its frame, inside the failure view.
  cocos2d::ui::Widget* failPanel = fail->getOffspringByName("Panel_root_jiazaishibai");
  ASSERT_NE(failPanel, nullptr);
  const cocos2d::CCRect frame = viewinput::NodeWorldBox(fail);
  const cocos2d::CCRect drawn = viewinput::NodeWorldBox(failPanel);
  EXPECT_NEAR(drawn.getMidX(), frame.getMidX(), 0.5f);
  EXPECT_NEAR(drawn.getMidY(), frame.getMidY(), 0.5f);
  const cocos2d::CCRect view = viewinput::NodeWorldBox(pageWidget("Panel_Exchange_Fail"));
  EXPECT_TRUE(view.containsPoint(drawn.origin) &&
              view.containsPoint(cocos2d::CCPoint(drawn.getMaxX(), drawn.getMaxY())))
      << "the failure panel lies inside the failure view";
  exchangeRequests();
  tap(fail->getOffspringByName("Btn_jiazaishibao"));
  EXPECT_EQ(exchangeRequests(), Lines{"0-10"});
  EXPECT_FALSE(visible(pageWidget("Panel_Exchange_Fail")));
  runFor(10.3f);
  EXPECT_TRUE(visible(pageWidget("Panel_Exchange_Fail")));
}

TEST_F(RecordViewTest, ExchangerNamesAreMasked) {
  struct Case {
    const char* name;
    const char* masked;
  };
  const Case cases[] = {
      {"13812345678", "138****5678"},
      {"12345678", "12****78"},
      {"12345", "12*45"},
      {"1234", "1**4"},
      {"\xe5\xbc\xa0\xe4\xb8\x89", "\xe5\xbc\xa0*"},
      {"\xe4\xb8\x80\xe4\xba\x8c\xe4\xb8\x89\xe5\x9b\x9b\xe4\xba\x94", "\xe4\xb8\x80***\xe4\xba\x94"},
      {"a", "a"},
      {"", ""},
      {"123456789012", "1**********2"},
  };
  for (const Case& c : cases) EXPECT_EQ(CRecipientWelfareRecord::maskName(c.name), c.masked) << c.name;
}

TEST_F(RecordViewTest, TheContactButtonAsksForTheFormWithoutAGoods) {
  openRecords();
  ContactProbe probe;
  log.clear();
  tap(pageWidget("CBtn_PersonInfo"));
  EXPECT_EQ(probe.seen, Lines{"0 -1 []"});
  EXPECT_EQ(only({"statistic 26000 26011"}), Lines{"statistic 26000 26011"});
}

TEST_F(RecordViewTest, ATouchOutsideTheFrameClosesTheViewAndTheMissionsPopupToo) {
  openRecords();
  ASSERT_TRUE(visible(part()));
  clickAt(pageWidget("Pnl_Container"), 0.5f, 0.3f);
  EXPECT_TRUE(visible(part())) << "inside the frame";
  // On the page's header, outside the frame: the view closes after its hide timeline.
  clickAt(pageWidget("Pnl_Head"), 0.05f, 0.5f);
  EXPECT_TRUE(part()->isVisible()) << "the hide plays first";
  runFor(0.4f);
  EXPECT_FALSE(part()->isVisible());
  // Opened again, then the missions popup opens: the view closes.
  tap(pageWidget("Pnl_MyWelfare"));
  ASSERT_TRUE(visible(part()));
  LMFramework::LMEventParamBase closing;
  closing.bParam1 = false;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTU_WELFARE_MODLE_RECORD, &closing);
  runFor(0.4f);
  EXPECT_FALSE(part()->isVisible());
}

}  // namespace
}  // namespace welfarescreen
