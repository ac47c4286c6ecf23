// The treasure hunt as a player sees it in the lobby: the real lobby scene with the shop and the
// treasure-hunt recipient of its table, the real data store (items, avatars, strings, shop data,
// red dots), status pages and purchase replies raised as the treasure-hunt behaviour raises them,
// the player-information and item units noting what they are asked, engine time stepped, and
// clicks through the GL view. The treasure-hunt behaviour itself is absent here: requests are
// skipped, as with a client without game logic (the road test has the real one).
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/AvatarBaseData.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/RemindWareData.h"
#include "Data/Sub/ShopData.h"
#include "Display/CommonRecipient/Shop/RecipientShop.h"
#include "Display/OuterMain/Xunbao/RecipientXunBao.h"
#include "Display/OuterMain/Xunbao/XunbaoAnimationView.h"
#include "Display/OuterMain/Xunbao/XunbaoMainView.h"
#include "Display/OuterMain/Xunbao/XunbaoTujianView.h"
#include "GameLogic/Logic/ItemQuery.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TipsDialog.h"
#include "Source/Scene/DetailTipsSprite.h"
#include "Source/Scene/LoadingSprite.h"
#include "engine/ui/Label.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/Param/LMEventParamXunBao.h"
#include "support/LobbyScreen.h"

namespace xunbaotest {

using lobbyscreen::Log;

// The item unit: notes the refresh of the player's items.
class ItemQueryUnit : public LMFramework::CLogicUnit, public NLogic::IItemQuery {
public:
  void reqQueryItems() override { gamescenetest::Note("items"); }
};

struct Won {
  int id, count, order;
};

class XunbaoScreenFixture : public lobbyscreen::LobbyScreenFixture {
protected:
  // Items: three of type 1 in tiers 3, 5 and 0, one of tier 4, one of another type, an avatar.
  static constexpr int kCard3 = 70001;
  static constexpr int kCard5 = 70002;
  static constexpr int kCard0 = 70003;
  static constexpr int kCard4 = 70004;
  static constexpr int kBeans = 40000001;
  static constexpr int kAvatar = 10250000;

  void SetUp() override {
    LobbyScreenFixture::SetUp();
    auto* units = dynamic_cast<gamescenetest::StandInUnits*>(logic()->getOuterUnitManager());
    ASSERT_NE(units, nullptr);
    units->addUnit(new ItemQueryUnit(), NLogic::IItemQuery::kUnitName);
    auto& strings = outer()->m_mapStringInfo;
    strings[CRecipientXunBao::kStrNoDiamond] = "钻石不足";
    strings[XunbaoAnimationView::kStrBoxName] = "打开了%s";
    strings[XunbaoMainView::kStrNotice] = "祝你好运";
    strings[452] = "普通宝箱的说明";
    strings[453] = "高级宝箱的说明";
    strings[454] = "顶级宝箱的说明";
    addItem(kCard3, "三号卡", 1, 3, 30);
    addItem(kCard5, "五号卡", 1, 5, 50);
    addItem(kCard0, "零号卡", 1, 0, 5);
    addItem(kCard4, "四号卡", 1, 4, 40);
    addItem(kBeans, "欢乐豆", 33, 0, 0);
    addItem(kAvatar, "英雄", 28, 0, 0);
    LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig[kAvatar].nAvatarID = kAvatar;
    CRemindWareData* reminders = CRemindWareData::getInstance();
    TRemindWareItem* dot = reminders->createItem();
    dot->strName = CRecipientXunBao::kRedDotKey;
    reminders->m_mapNameToIndex[CRecipientXunBao::kRedDotKey] = 77;
    reminders->m_mapIndexToItem[77] = dot;
    selfPlayer()->m_n64Diamond = 10000;
    locals.record({LM_EV_UTE_SHOW_SHOP_DIAMOND, LM_EV_UIE_NOTIFY_FULL_CHECK_RED_DOT,
                   LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE, LM_EV_UI_ROLE_SHARE});
  }
  void TearDown() override {
    LobbyScreenFixture::TearDown();
    LMItemInfoConfig::getInstance()->clear();
    LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig.clear();
    CRemindWareData::getInstance()->clear();
    ShopDataManager* shop = ShopDataManager::getInstancePtr();
    shop->m_mapGoodData.clear();
    shop->setShopSwitch(false);
    shop->setShopState(0);
    shop->m_bIsShopShown = false;
    shop->m_nCurrShowTab = 0;
    selfPlayer()->m_n64Diamond = 0;
    DetailTipsSprite::purgeInstance();
    LoadingSprite::purgeInstance();
  }

  static void addItem(int id, const std::string& name, int type, int tier, int value) {
    auto item = std::make_unique<ItemInfo>();
    item->m_nID = static_cast<uint32_t>(id);
    item->m_sName = name;
    item->m_sIconName = "image/Icon/Head/default.png";
    item->m_nType = type;
    item->m_nItemOrder = tier;
    item->m_nValue = static_cast<uint32_t>(value);
    LMItemInfoConfig::getInstance()->addItemInfo(std::move(item));
  }

  // A status page: prices 100, 300, 980 without discount, free in `freeSeconds`.
  static TXunBaoStatusInfo Page(int freeSeconds) {
    TXunBaoStatusInfo page;
    page.iNormalGiftBuyType = 11;
    page.iNormalGiftBuyValue = 100;
    page.iHighGiftBuyType = 12;
    page.iHighGiftBuyValue = 300;
    page.iTopGiftBuyType = 13;
    page.iTopGiftBuyValue = 980;
    page.iSecondsToTakeNormalGiftForFree = freeSeconds;
    page.iNormalGiftPresentItemID = kCard0;
    page.strNormalGiftDesc = "小宝箱";
    page.iHighGiftPresentItemID = kCard4;
    page.strHighGiftDesc = "大宝箱";
    page.iTopGiftPresentItemID = kCard5;
    page.strTopGiftDesc = "超级宝箱";
    return page;
  }
  // The behaviour's status event.
  void answerStatus(const TXunBaoStatusInfo& page) {
    LMFramework::LMEventParamXunBaoPage param;
    param.data = page;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_LTU_RSP_XUNBAO_STATUS, &param);
    step();
  }
  static TXunBaoBuyInfo Reply(int gift, const std::vector<Won>& items, int freeSeconds = 600) {
    TXunBaoBuyInfo buy;
    buy.iBuyGiftType = gift;
    buy.iSecondsToTakeNormalGiftForFree = freeSeconds;
    buy.iItemNum = static_cast<int32_t>(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
      buy.ItemIndex[i] = items[i].id;
      buy.ItemCount[i] = items[i].count;
      buy.ItemOrder[i] = items[i].order;
    }
    return buy;
  }
  static TXunBaoBuyInfo Failed(const std::string& text) {
    TXunBaoBuyInfo buy;
    buy.iRet = 7;
    buy.iBuyGiftType = 1;
    buy.iSecondsToTakeNormalGiftForFree = 600;
    buy.nRetDescStrLen = static_cast<int16_t>(text.size());
    std::memcpy(buy.szRetDescStr, text.data(), text.size());
    return buy;
  }
  // The behaviour's purchase event.
  void answerBuy(const TXunBaoBuyInfo& buy) {
    LMFramework::LMEventParamXunBaoBuy param;
    param.data = buy;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_LTU_RSP_XUNBAO_BUY, &param);
    step();
  }

  // The lobby, then the shop on its treasure tab as the in-app command asks for it.
  void openTab() {
    openLobby();
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOW_SHOP_TREASURE, nullptr);
    settle();
  }
  // Game time in tenths of a second.
  void advance(float seconds) {
    for (float t = 0.f; t < seconds - 0.01f; t += 0.1f) director()->mainLoop(0.1f);
  }

  // A click, then half a second: the next click is not taken for the second of a double click.
  void press(cocos2d::ui::Widget* widget) {
    clickOn(widget);
    settle(30);
  }
  CRecipientXunBao* xunbao() { return panel<CRecipientXunBao>(); }
  cocos2d::ui::Widget* tab() { return xunbao() ? xunbao()->getPanel() : nullptr; }
  cocos2d::ui::Widget* box(int n) { return find(tab(), XunbaoMainView::kBoxes[n - 1]); }
  cocos2d::ui::Widget* scene() { return xunbao() ? xunbao()->getAnimationView()->getLayout() : nullptr; }
  cocos2d::ui::Widget* catalogue() { return xunbao() ? xunbao()->getTujianView()->getLayout() : nullptr; }
  static cocos2d::ui::Widget* find(cocos2d::ui::Widget* parent, const char* name) {
    if (!parent) return nullptr;
    if (cocos2d::ui::Widget* child = parent->getChildByName(name)) return child;
    return parent->getOffspringByName(name);
  }
  static cocos2d::ui::Widget* find(cocos2d::ui::Widget* parent, const char* holder, const char* name) {
    return find(find(parent, holder), name);
  }
  static std::string text(cocos2d::ui::Widget* widget) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(widget);
    return label ? label->getStringValue() : std::string("<no label>");
  }
  // The widget and every holder above it are visible.
  static bool seen(cocos2d::ui::Widget* widget) {
    for (cocos2d::ui::Widget* at = widget; at; at = at->getWidgetParent())
      if (!at->isVisible()) return false;
    return widget != nullptr;
  }
  // The current tips dialog's text, or "<none>".
  static std::string tipsText() {
    LMDialogManager* dialogs = LMDialogManager::peekInstance();
    auto* dialog = dialogs ? dynamic_cast<cocos2d::ui::LMTipsDialog*>(dialogs->getCurrentDialog()) : nullptr;
    if (!dialog || !dialog->getRootWidget()) return "<none>";
    return text(dialog->getRootWidget()->getOffspringByName("Label_neir_tips"));
  }
  static cocos2d::ui::Widget* tipsControl(const char* name) {
    LMDialogManager* dialogs = LMDialogManager::peekInstance();
    cocos2d::ui::LMDialogBase* dialog = dialogs ? dialogs->getCurrentDialog() : nullptr;
    return dialog && dialog->getRootWidget() ? dialog->getRootWidget()->getOffspringByName(name) : nullptr;
  }
  static bool redDot() {
    CRemindWareData* reminders = CRemindWareData::getInstance();
    return reminders->itemByIndex(77)->bOperateShow;
  }
  static bool loading() {
    LoadingSprite* sprite = LoadingSprite::peekInstance();
    return sprite && sprite->isShowing();
  }
  static cocos2d::extension::ActionObject* action(const char* name) {
    return cocos2d::extension::ActionManager::shareManager()->getActionByName(XunbaoAnimationView::kLayoutFile, name);
  }
};

}  // namespace xunbaotest
