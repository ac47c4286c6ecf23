// A goods cell on a fixture layout (only the widgets the cell looks up) read by the real reader,
// goods records in the real shop store, the purchase events heard on the local bus, and the
// statistics behaviour recorded through the real game-logic component.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/ShopData.h"
#include "GameLogic/Control/GameLogicComponent.h"
#include "GameLogic/Control/LobbyUnitSeams.h"
#include "GameLogic/Logic/LogicUnitManagerBase.h"
#include "LobbyPiecesFixture.h"
#include "Source/GUI/LMButton.h"
#include "Source/Scene/ShopItem.h"
#include "engine/ui/Label.h"
#include "framework/DateTime.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Logic/LogicUnit.h"
#include "gen/framework/Event/LMEventId.h"
#include "support/GameLogicStart.h"

namespace scenetest {

// Builds a working goods cell for the tests and records what it sends out. A test stocks the shop
// store, calls makeItem to load the layout and put an item over it, then acts on the widgets
// through the click, typing and lookup helpers. Purchases come back as text in PurchaseEvents, and
// statistics as text in the static list of this unit, which the game logic creates through
// StatisticValuesUnits. The item reads its record by shop type and index, so stocking comes before
// building; startLogic comes before a click whose statistics are wanted.
class StatisticValuesUnit : public LMFramework::CLogicUnit, public NLogic::IClientStatisticValues {
public:
  bool oWrenClientStatistic_VecVal(int nType, int nSubType, const std::vector<uint32_t>& values) override {
    std::string text = std::to_string(nType) + "," + std::to_string(nSubType) + ":";
    for (uint32_t v : values) text += " " + std::to_string(v);
    reports.push_back(text);
    return true;
  }
  static inline std::vector<std::string> reports;
};

// Registers the recording unit under the interface's own unit name, so code that looks up the
// statistics by that name reaches the recorder.
class StatisticValuesUnits : public LMFramework::CLogicUnitManagerBase {
public:
  void createUnits() override { addUnit(new StatisticValuesUnit(), NLogic::IClientStatisticValues::kUnitName); }
};

// The purchase events, as "id:param1,param2,param3"; `onHide` runs inside 100222.
class PurchaseEvents : public IEventHandler {
public:
  PurchaseEvents() {
    for (int id : {LM_EV_UI_BUY_GOODS_REQ, LM_EV_HIDE_ROUND_QUICK_BUY, LM_EV_UI_SHOP_DIAMOND_ITEM_BUY})
      subscribeEvent(id, this, &PurchaseEvents::onEvent);
  }
  // Events with an LMEventParamBase get their three numbers appended, as in "100207:501,2,3";
  // others are kept as the bare id, as in "100222".
  int onEvent(int nEventID, LMFramework::LMEventParam* pParam) {
    std::string text = std::to_string(nEventID);
    if (auto* p = dynamic_cast<LMFramework::LMEventParamBase*>(pParam))
      text += ":" + std::to_string(p->nParam1) + "," + std::to_string(p->nParam2) + "," + std::to_string(p->nParam3);
    heard.push_back(text);
    // Runs after the event is recorded, so a callback that deletes the sending item still leaves
    // its trace in the list.
    if (nEventID == LM_EV_HIDE_ROUND_QUICK_BUY && onHide) onHide();
    return 0;
  }
  std::vector<std::string> heard;
  std::function<void()> onHide;
};

// Holds one item at a time and releases only the last one made. A test that builds a second cell
// first releases the item and clears the group; one that releases the item for good also sets
// m_item to null, or teardown would release it again.
class ShopItemFixture : public LobbyPiecesFixture {
protected:
  void SetUp() override {
    LobbyPiecesFixture::SetUp();
    // The accumulator and the reports are static and outlive a test. Without the reset, a part of
    // a second left by an earlier test would shift the first sale tick.
    LMShopItem::saleTickAccumulator() = 0.f;
    StatisticValuesUnit::reports.clear();
  }
  void TearDown() override {
    if (m_item) m_item->release();
    m_item = nullptr;
    if (m_logic) lmtest::StopGameLogic();
    LobbyPiecesFixture::TearDown();
  }
  void startLogic() {
    m_logic = lmtest::StartGameLogicWith<StatisticValuesUnits>();
    ASSERT_NE(m_logic, nullptr);
  }

  int64_t serverNow() { return LMServersTime::getInstance()->calcCurServersTime(); }
  // A bean entry on sale from 100 s ago for `secondsLeft` more seconds (the remaining count
  // rounds the last started second up).
  GoodData good(int tag, int64_t secondsLeft = 3724) {
    // The defaults give a list price of 15000 and a sale price of 12000, so a label tells which
    // one the cell chose. With 3724 seconds left the countdown reads 3725, or 01:02:05.
    GoodData g;
    g.m_nGoodSeq = 501;
    g.m_nGoodID = 3001;
    g.m_strFoodName = "beans";
    g.m_fPrice = 15000.f;
    g.m_fLimitPrice = 12000.f;
    g.m_nMoneytype = 1;
    g.m_nTag = tag;
    g.m_strTips = "0";
    g.m_nPicture = 7;
    g.m_nMinNum = 1;
    g.m_nMaxNum = 99;
    g.m_strQuantifier = "0";
    g.m_dtStartTime = DateTime::fromSeconds(serverNow() - 100);
    g.m_dtEndTime = DateTime::fromSeconds(serverNow() + secondsLeft);
    return g;
  }
  // Replaces the shop's whole list, so indexes start at 0 again on each call.
  void stock(int shopType, std::vector<GoodData> goods) {
    ShopDataManager::getInstancePtr()->m_mapGoodData[shopType] = std::move(goods);
  }

  // The cell: every widget the item looks up, buttons where a pointer can click them.
  cocos2d::ui::Widget* loadCell() {
    // The cell covers x 100 to 260 and y 100 to 340 of the 800 by 600 layout. Sizes are set by
    // hand, since no pictures are loaded to give the widgets one, and the clicks need an area to
    // hit.
    lmtest::LayoutBuilder layout(800, 600);
    auto& root = layout.root("Layout", "root").size(800, 600).anchor(0, 0);
    auto& cell = root.child("Layout", "Panel_cell").size(160, 240).pos(100, 100).anchor(0, 0);
    cell.child("ImageView", "Img_xuanzhong_shop").size(160, 240);
    cell.child("ImageView", "Img_shangpin_bg_lan").size(160, 240);
    cell.child("ImageView", "Img_shangpin_bg_cheng").size(160, 240);
    cell.child("ImageView", "Img_duosong_shop")
        .size(40, 20)
        .pos(0, 220)
        .child("Label", "Label_duosong_shop")
        .option("ignoreSize", true);
    cell.child("ImageView", "Img_shangpintupian_shop").size(80, 80).pos(40, 120).touch();
    auto& badges = cell.child("Layout", "Panel_jiaobiao_shop").size(30, 30).pos(130, 210);
    for (const char* name : {"Img_cuxiao_shop", "Img_dazhe_shop", "Img_xianshi_shop", "Img_xianliang_shop"})
      badges.child("ImageView", name).size(30, 30);
    auto& simple = cell.child("Layout", "Panel_wenzi2_shop").size(160, 40).pos(0, 80);
    simple.child("Label", "Label_mingcheng2_shop").option("ignoreSize", true).pos(0, 20);
    simple.child("Label", "Label_jiage2_shop").option("ignoreSize", true);
    auto& sale = cell.child("Layout", "Panel_wenzi3_shop").size(160, 60).pos(0, 80);
    sale.child("Label", "Label_mingcheng3_shop").option("ignoreSize", true).pos(0, 40);
    sale.child("Label", "Label_yuanjia3_shop").option("ignoreSize", true).pos(0, 20);
    sale.child("Label", "Label_shengyu3_shop").option("ignoreSize", true).pos(60, 20);
    sale.child("Label", "Label_jiage3_shop").option("ignoreSize", true);
    sale.child("ImageView", "Img_shanchuxian_shop").size(40, 2).pos(0, 25);
    auto& buy = cell.child("Layout", "Panel_goumai_shop").size(160, 40);
    buy.child("Button", "Btn_goumai_shop").size(60, 30).pos(40, 20).touch();
    // An LMButton, unlike the plain regular button beside it, so both button types are clicked
    // through the same cell.
    buy.child("LMButton", "Btn_youhuigoumai_shop").size(60, 30).pos(120, 20).touch();
    for (const char* name : {"Img_weikaishi_shop", "Img_yijieshu_shop", "Img_yishouwan_shop"})
      cell.child("ImageView", name).size(60, 30).pos(50, 5);
    auto& counter = cell.child("Layout", "Panel_jishuqi_shop").size(160, 30).pos(0, 45);
    // Centred at their positions: minus 0-20, the field 40-120, plus 140-160.
    counter.child("Button", "Btn_jian_shop").size(20, 20).pos(10, 15).touch();
    counter.child("TextField", "TextField_jishuqi_shop").size(80, 20).pos(80, 15).touch();
    counter.child("Button", "Btn_jia_shop").size(20, 20).pos(150, 15).touch();
    cocos2d::ui::Widget* loaded = load(layout);
    return loaded ? loaded->getChildByName("Panel_cell") : nullptr;
  }
  // Item may be a class derived from LMShopItem: the caller gets the exact type, while m_item
  // keeps the base pointer for teardown. Returns null when the layout did not load.
  template <class Item = LMShopItem>
  Item* makeItem(int shopType, int index = 0) {
    m_cell = loadCell();
    if (!m_cell) return nullptr;
    if (auto* sale = dynamic_cast<cocos2d::ui::LMButton*>(w("Btn_youhuigoumai_shop")))
      sale->setPressedActionEnabled(true);
    auto* item = new Item(m_cell, shopType, index, 0);
    m_item = item;
    return item;
  }

  // Searches below the current cell only, so makeItem must have run and the cell must still be
  // alive.
  cocos2d::ui::Widget* w(const char* name) { return m_cell->getOffspringByName(name); }
  // A missing or differently typed widget gives a marker text, so the comparison fails with the
  // widget's name in the message.
  std::string text(const char* name) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(w(name));
    return label ? label->getStringValue() : "<no label " + std::string(name) + ">";
  }
  std::string field() { return dynamic_cast<cocos2d::ui::TextField*>(w("TextField_jishuqi_shop"))->getStringValue(); }
  bool shown(const char* name) { return w(name)->isVisible(); }
  // Types into the counter field: a click to attach it, the text, then the field stays attached.
  void type(const std::string& typed) {
    clickOn(w("TextField_jishuqi_shop"));
    view()->handleCharInput(typed);
  }
  void backspaces(int n) {
    // Each key down removes one character. The field must already hold the keyboard, which the
    // click in type() sees to.
    for (int i = 0; i < n; ++i) view()->handleKeyDown(0x08);
  }
  // A click on empty ground: the field loses the keyboard.
  void clickAway() {
    // The point (700, 550) is far outside the cell's rectangle, so no widget of the cell takes the
    // click.
    click(700, 550);
    step(20);
  }

  cocos2d::ui::Widget* m_cell = nullptr;
  LMShopItem* m_item = nullptr;
  PurchaseEvents m_events;
  NLogic::CGameLogicComponent* m_logic = nullptr;
};

}  // namespace scenetest
