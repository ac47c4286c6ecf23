// The welfare exchange in the lobby as a player meets it: the welfare centre's screen with the
// real exchange unit among the lobby's units, whose requests are packed at the SDK boundary and
// whose replies come in through the game service's message registry; the exchange series and
// goods put into the exchange store as the configuration reader puts them; the clock and the
// time zone fixed, so that windows are set relative to a known "now".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/ExchangeDataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/ServersTime.h"
#include "Display/OuterMain/Welfare/RecipientWelfareExchangeCover.h"
#include "Display/OuterMain/Welfare/RecipientWelfareExchangeDetail.h"
#include "Display/OuterMain/Welfare/RecipientWelfareExchangeSeries.h"
#include "Display/OuterMain/Welfare/WelfareScreen.h"
#include "GameLogic/Logic/BehaviorExchange.h"
#include "Source/GUI/LMGridView.h"
#include "gen/GameLogic/ItemExchangeMsgPara/ItemExchangeMsgPara.h"
#include "support/ScopedTimeZone.h"
#include "support/SettableClock.h"

namespace exchangescreen {

// One goods of the exchange table.
struct Goods {
  uint32_t id = 1;
  int32_t series = 1;
  uint32_t type = 4;
  uint32_t price = 10;
  int64_t begin = -100;  // sale window, relative to now
  int64_t end = 100;
  int64_t discountBegin = 1000;  // no discount unless moved
  int64_t discountEnd = 2000;
  uint32_t discountPrice = 0;
  bool newbieOnly = false;
  int32_t badge = 0;
  uint32_t source = 33000000;
};

class ExchangeScreenFixture : public welfarescreen::WelfareScreenFixture {
protected:
  void SetUp() override {
    WelfareScreenFixture::SetUp();
    auto* units = dynamic_cast<gamescenetest::StandInUnits*>(logic()->getOuterUnitManager());
    ASSERT_NE(units, nullptr);
    exchange = new NLogic::CBehaviorExchange();
    units->addUnit(exchange, NLogic::CBehaviorExchange::kUnitName);
    now = static_cast<int64_t>(lmtest::SettableClock::kDefaultWallMs / 1000);
    *LMServersTime::getInstance() = LMServersTime();
    clearStore();
    outer()->m_un64NewBieStartTime = 0;
    auto& strings = outer()->m_mapStringInfo;
    strings[279] = "兑换成功";
    strings[280] = "兑换失败%d";
    strings[361] = "%s不足";
    strings[362] = "已达兑换上限";
    strings[367] = "账号受限，暂不能兑换";
    sdk.sent.clear();
  }
  void TearDown() override {
    clearStore();
    selfPlayer()->m_shPunishType = 0;
    WelfareScreenFixture::TearDown();
  }
  static LMExchangeDataManager* exchanges() { return LMExchangeDataManager::getInstancePtr(); }
  static void clearStore() {
    exchanges()->m_vecWelfareExchangeCategory.clear();
    exchanges()->m_vecExchangeItem.clear();
    exchanges()->m_mapExchangeLimit.clear();
    exchanges()->m_mapWelfareExchangeDetail.clear();
    exchanges()->m_curExchangeItem = ExchangeItem();
    exchanges()->m_strCfgTransparent.clear();
    exchanges()->setPersonInfor(PersonInformation());
  }
  // A series shown from `begin` to `end` seconds from now.
  void addSeries(int32_t id, const std::string& title, int64_t begin = -100, int64_t end = 100) {
    WelfareExchangeCategory entry;
    entry.nIndex = id;
    entry.strTitle = title;
    entry.strIcon = "image/UI/Welfare/exchange_cover.png";
    entry.n64BeginTime = now + begin;
    entry.n64EndTime = now + end;
    exchanges()->m_vecWelfareExchangeCategory.push_back(entry);
  }
  void addGoods(const Goods& g) {
    ExchangeItem item;
    item.exID = g.id;
    item.exType = g.type;
    item.exSrcNum = g.price;
    item.exSrcID = g.source;
    item.exSrcName = "福卡";
    item.exTargetNum = 1;
    item.exTargetID = 50000000 + g.id;
    item.exTargetName = "商品" + std::to_string(g.id);
    item.exTargetIcon = "image/UI/Welfare/exchange_goods.png";
    item.exBeginTime = static_cast<uint64_t>(now + g.begin);
    item.exEndTime = static_cast<uint64_t>(now + g.end);
    item.exDiscountBeginTime = static_cast<uint64_t>(now + g.discountBegin);
    item.exDiscountEndTime = static_cast<uint64_t>(now + g.discountEnd);
    item.exDiscountSrcNum = g.discountPrice;
    item.exExtra1 = g.series;
    item.exExtraFlag = g.newbieOnly;
    item.exExtra2 = g.badge;
    exchanges()->m_vecExchangeItem.push_back(item);
  }

  // The limits reply of the exchange service: (exchange id, stock left, own left, own total,
  // own period) per entry.
  struct Limit {
    int32_t id;
    int32_t stock;
    int32_t mine;
    int32_t mineTotal;
    int32_t period;
  };
  void replyLimits(const std::vector<Limit>& limits) {
    auto rsp = std::make_unique<ItemExchangeMsgPara::CResponseFetchExchangeCfg>();
    rsp->nResultID = 0;
    for (const Limit& l : limits) {
      ItemExchangeMsgPara::TExchangeCfg& cfg = rsp->astExchangeCfg[rsp->nCfgNum++];
      cfg.iExchangeID = l.id;
      cfg.nDynamicCfgNum = 1;
      cfg.stDynamicCfg[0].iLimitRemain = l.stock;
      cfg.stDynamicCfg[0].iLimitTotal = 100;
      cfg.stDynamicCfg[0].iPersonRemain = l.mine;
      cfg.stDynamicCfg[0].iPersonTotal = l.mineTotal;
      cfg.stDynamicCfg[0].iPersonDuration = l.period;
    }
    deliver(NLogic::CBehaviorExchange::kConfigMsgId, *rsp);
  }
  // How many requests of the message id reached the SDK since the last call.
  int sentCount(int msgId) {
    int count = 0;
    for (const auto& s : sdk.sent) count += s.id == msgId ? 1 : 0;
    return count;
  }
  std::vector<std::string> sentOf(int msgId) {
    std::vector<std::string> out;
    for (const auto& s : sdk.sent)
      if (s.id == msgId) out.push_back(s.bytes);
    return out;
  }

  NDisplay::CRecipientWelfareExchangeDetail* detail() { return panel<NDisplay::CRecipientWelfareExchangeDetail>(); }
  template <class T>
  T* section() {
    NDisplay::CRecipientWelfare* c = centre();
    if (!c) return nullptr;
    for (NDisplay::IRecipientChild* child : c->getChildren())
      if (auto* found = dynamic_cast<T*>(child)) return found;
    return nullptr;
  }
  cocos2d::ui::Widget* cover() { return pageWidget("Pnl_Welfare_Part_Exchange"); }
  cocos2d::ui::Widget* seriesTab() { return pageWidget("Pnl_Exchange_Series"); }
  cocos2d::ui::LMGridView* grid() {
    return dynamic_cast<cocos2d::ui::LMGridView*>(seriesTab() ? seriesTab()->getOffspringByName("ExchangeGridView")
                                                              : nullptr);
  }
  cocos2d::ui::Widget* cell(int index) {
    cocos2d::ui::LMGridView* g = grid();
    return g ? g->getItem(index) : nullptr;
  }
  int cellCount() {
    cocos2d::ui::LMGridView* g = grid();
    return g && g->getItems() ? static_cast<int>(g->getItems()->count()) : -1;
  }
  cocos2d::ui::Widget* popup() {
    NDisplay::CRecipientWelfareExchangeDetail* d = detail();
    return d ? d->getPopup() : nullptr;
  }
  cocos2d::ui::Widget* inPopup(const char* name) { return popup() ? popup()->getOffspringByName(name) : nullptr; }
  static std::string textOf(cocos2d::ui::Widget* w) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(w);
    return label ? label->getStringValue() : std::string("<none>");
  }
  static cocos2d::ui::Widget* in(cocos2d::ui::Widget* parent, const char* name) {
    return parent ? parent->getOffspringByName(name) : nullptr;
  }

  lmtest::ScopedTimeZone zone{"CST-8"};
  lmtest::ScopedClock clock;
  int64_t now = 0;
  NLogic::CBehaviorExchange* exchange = nullptr;
};

}  // namespace exchangescreen
