// The table of the bottom bar's tests: the real table scene with the bar of the mode and the play
// panel (or, for a test that asks, every panel the real mode lists make), the hover sound and the
// counter shop's title known, the quick-buy requests recorded as the shop would copy them, and
// helpers to read the bar's widgets and offer window events as the scene does.
#pragma once

#include "Display/InGameMain/RecipientBottomBarCompetitive.h"
#include "Display/InGameMain/RecipientBottomBarModes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/AvatarBaseData.h"
#include "Data/Sub/ChallengeData.h"
#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/ItemInfoManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Display/InGameMain/RecipientGive.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/ResizeManager.h"
#include "Source/Card/RecordCardUI.h"
#include "Source/GUI/DialogBase.h"
#include "Source/GUI/DialogManager.h"
#include "Source/Scene/Main/GameSceneSeams.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "framework/Event/Param/LMEventParamUILocalMsg.h"
#include "framework/Event/Param/RoundQuickBuyParam.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "support/TableScreen.h"

namespace bottombar {

using tablescreen::Log;

// Card codes: number + (shape - 1) x 13.
inline uint8_t BarCard(int number, int shape = 1) { return static_cast<uint8_t>(number + (shape - 1) * 13); }

// The quick-buy requests as the shop would take them (copied while the event is sent).
class BottomBarShop : public IEventHandler {
public:
  BottomBarShop() { subscribeEvent(LM_EV_SHOW_ROUND_QUICK_BUY, this, &BottomBarShop::onEvent); }
  int onEvent(int, LMFramework::LMEventParam* pParam) {
    auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
    auto* request = base ? static_cast<RoundQuickBuyParam*>(base->pParam) : nullptr;
    if (request) requests.push_back(*request);
    return 0;
  }
  std::vector<RoundQuickBuyParam> requests;
};

class BottomBarFixture : public tablescreen::TableScreenFixture {
protected:
  void SetUp() override {
    TableScreenFixture::SetUp();
    panels = [this](NDisplay::CProvider* provider, GameSceneMode mode) {
      if (realTable) {
        GameSceneServices::addTablePanels(provider, mode);
        return;
      }
      if (mode == GameSceneMode::Bankrupt)
        bar = new NDisplay::CRecipientBottomBarBankrupt();
      else if (mode == GameSceneMode::Challenge)
        bar = new NDisplay::CRecipientBottomBarChallenge();
      else if (mode == GameSceneMode::Competitive)
        bar = new NDisplay::CRecipientBottomBarCompetitive();
      else
        bar = new NDisplay::CRecipientBottomBar();
      bar->setProvider(provider);
      provider->addRecipient(bar);
      give = new NDisplay::CRecipientGive();
      give->setProvider(provider);
      provider->addRecipient(give);
    };
    // The stored multiple is a product (the detail panel, not the multiple-add panel) unless a
    // test says otherwise; the data's own default is the other kind.
    store()->getInGameUserData()->setMultiType(0);
    store()->getOuterGameData()->m_mapSoundInfo[1003] = "Special_hover.ogg";
    store()->getOuterGameData()->m_mapStringInfo[341] = "counter shop";
    locals.record({100298, 100249, 100250, 100295, 100297, 100188, 100236, 100112, 100113});
  }
  void TearDown() override {
    auto& package = ItemInfoManager::getInstance()->m_vecUserItemPackage;
    for (ItemInfo* item : {&counterItem})
      package.erase(std::remove(package.begin(), package.end(), item), package.end());
    LMItemInfoConfig::getInstance()->clear();
    store()->getRoundData()->m_vecInGameUseItemList.clear();
    store()->getInGameUserData()->setMultiType(0);
    store()->getInGameUserData()->m_nMatchResultType = 0;
    store()->getChallengeData()->Reset(true);
    LMCompetitiveData* ranked = store()->getCompetitiveData();
    ranked->m_nGameingScore = ranked->m_nPointChange = 0;
    ranked->m_stFightInfor.iCurHeart = -1;
    ranked->m_mapGameingCardPoint.clear();
    getConfigMap().clear();
    for (int8_t c = 0; c < 3; ++c) {
      LMPlayerData* seat = store()->GetPlayerDataByViewChair(c);
      seat->m_bLord = false;
      seat->m_eMulti = 0;
      seat->m_n64Multi = 0;
      seat->m_cTrust = 0;
    }
    TableScreenFixture::TearDown();
  }
  static LMDataManager* store() { return LMDataManager::GetInstancePtr(); }
  static void send(int id, LMFramework::LMEventParam* param = nullptr) {
    CEventManager::GetInstancePtr()->SendEvent(id, param);
  }
  LMGameScene* seated(int playMode = 0) {
    LMGameScene* scene = sitDown(playMode);
    locals.take();
    return scene;
  }
  cocos2d::ui::Widget* root() { return bar ? bar->getRecipientRoot() : nullptr; }
  cocos2d::ui::Widget* w(const char* name) {
    cocos2d::ui::Widget* r = root();
    return r ? r->getOffspringByName(name) : nullptr;
  }
  bool shown(const char* name) {
    cocos2d::ui::Widget* widget = w(name);
    return widget && widget->isVisible();
  }
  bool usable(const char* name) {
    cocos2d::ui::Widget* widget = w(name);
    return widget && widget->isBright() && widget->isEnabled();
  }
  std::string text(const char* name) {
    cocos2d::ui::Widget* widget = w(name);
    if (auto* label = dynamic_cast<cocos2d::ui::Label*>(widget)) return label->getStringValue();
    if (auto* font = dynamic_cast<cocos2d::ui::LabelBMFont*>(widget)) return font->getStringValue();
    return "(none)";
  }
  std::string stake(int row, int column) {
    cocos2d::ui::Widget* panel = w(("Pnl_beishuNum_0" + std::to_string(row)).c_str());
    auto* label = panel ? dynamic_cast<cocos2d::ui::Label*>(
                              panel->getOffspringByName(("Label_beishuNum_0" + std::to_string(column)).c_str()))
                        : nullptr;
    return label ? label->getStringValue() : "(none)";
  }
  // A window event as the scene offers it to its panels.
  void windowEvent(int type, int id, LMFramework::LMEventParam* param = nullptr) {
    LMGameScene* scene = dynamic_cast<LMGameScene*>(director()->getRunningScene());
    ASSERT_NE(scene, nullptr);
    scene->EventProc(type, id, param, LMFramework::LMEventHandle::None());
    step();
  }
  void trustNotice(int8_t viewChair, bool on) {
    const unsigned char data[2] = {static_cast<unsigned char>(viewChair), static_cast<unsigned char>(on ? 1 : 0)};
    NLogic::LMEventParamUILocalMsg param;
    param.setData(data, 2);
    windowEvent(LM_EV_TP_CLIENT_INNER, LM_EV_LOCAL_UI_TRUST, &param);
  }
  void ownCounterItem(int count) {
    counterItem.m_nID = kCounter;
    counterItem.m_nCount = count;
    auto& package = ItemInfoManager::getInstance()->m_vecUserItemPackage;
    if (std::find(package.begin(), package.end(), &counterItem) == package.end()) package.push_back(&counterItem);
  }
  void counterIsAnItem() {
    auto info = std::make_unique<ItemInfo>();
    info->m_nID = kCounter;
    info->m_nType = NDisplay::CRecipientBottomBar::kCounterItemType;
    LMItemInfoConfig::getInstance()->addItemInfo(std::move(info));
  }
  cocos2d::ui::Widget* counter() { return control("Panel_jipaiqi_root"); }
  // Long enough after a click that the next one on the same spot is not a double click.
  void apart() { steps(0.4f); }
  void setCommons(std::initializer_list<int32_t> values) {
    int k = 0;
    for (int32_t v : values) {
      for (auto& table : store()->getRoundData()->m_stMultiDetail) table.astDetail[k].TypeCount = v;
      ++k;
    }
  }

  static constexpr uint32_t kCounter = 30020003;
  bool realTable = false;
  NDisplay::CRecipientBottomBar* bar = nullptr;
  NDisplay::CRecipientGive* give = nullptr;
  ItemInfo counterItem;
  BottomBarShop shop;
};

}  // namespace bottombar
