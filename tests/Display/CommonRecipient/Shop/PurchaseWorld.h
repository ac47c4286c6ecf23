// The purchase test world: the shop's world (ShopWorld.h) with a scene whose root holds the body
// layers 2 to 5, the shop's recipients followed by the purchase checker, the diamond tab, the
// diamond web view, the quick-buy panel and the scene tab in the order the lobby makes them; the
// game logic with the real purchase, ready-to-buy and bankrupt-care behaviours, a unit noting the
// player-information queries and the client statistics; handlers standing for the music
// controller and the main UI on the window/server bus; the URL commands noted.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Display/CommonRecipient/Shop/RecipientShopBuyChecker.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/LobbyUnits.h"
#include "GameLogic/Logic/BehaviorReadyToBuy.h"
#include "GameLogic/Logic/ShopBuyReqParam.h"
#include "GameLogic/Logic/ShopBuyRspParam.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TimerTipsDialog.h"
#include "Source/GUI/TipsDialog.h"
#include "Source/Scene/LoadingSprite.h"
#include "ShopWorld.h"
#include "framework/Event/LMEventHandler.h"
#include "framework/Event/Param/LMMusicParam.h"
#include "engine/core/base/ccMacros.h"

namespace shoptest {

// The lobby's root: body layers 2 to 5, each the size of the window.
class PurchaseScene : public ShopScene {
public:
  CREATE_FUNC(PurchaseScene)
  bool init() override {
    if (!ShopScene::init()) return false;
    for (int i = 3; i <= 5; ++i) {
      auto* body = cocos2d::ui::Layout::create();
      body->setName("Panel_body_" + std::to_string(i));
      body->setSize(cocos2d::CCSize(960, 640));
      m_pRootWidget->addChild(body, i);
    }
    return true;
  }
  // As the lobby scene: to the named handler of the window/server bus.
  void sendGlobalEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam, const std::string& target) override {
    sendToNamedHandler(nType, nEventID, pParam, target);
  }
};

// The player-information unit: its queries as "query FLAG".
class NotingPlayerInfo : public LMFramework::CLogicUnit, public NLogic::IPlayerInfoEvents {
public:
  void QueryInfoBitFlag(int64_t flag) override { calls.push_back("query " + std::to_string(flag)); }
  void OnFetchSelfInfo(int, const std::string&, int, const std::string&) override {}
  static inline Lines calls;
};

// A named handler of the window/server bus: "type/id", with the sound path of a music request.
class NamedTap : public LMFramework::LMEventHandler {
public:
  explicit NamedTap(const char* name) {
    setName(name);
    reRegister();
  }
  bool EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam, LMFramework::LMEventHandle) override {
    std::string line = std::to_string(nType) + "/" + std::to_string(nEventID);
    if (auto* music = dynamic_cast<LMMusicParam*>(pParam))
      line += " " + std::to_string(music->m_enmOperation) + " " + music->m_strResPath;
    heard.push_back(line);
    return true;
  }
  Lines take() { return std::exchange(heard, {}); }
  Lines heard;
};

// The URL command handler while installed: "command|flag".
class NotingUrlCommands : public ILMFakeUrlHandler {
public:
  void install() {
    m_previous = NDisplay::DisplayServices::fakeUrlHandler;
    NDisplay::DisplayServices::fakeUrlHandler = this;
  }
  void uninstall() {
    if (NDisplay::DisplayServices::fakeUrlHandler == this) NDisplay::DisplayServices::fakeUrlHandler = m_previous;
  }
  ~NotingUrlCommands() { uninstall(); }
  bool handleUrl(const std::string&) override { return true; }
  int go(const std::string& command, int flag) override {
    ran.push_back(command + "|" + std::to_string(flag));
    return 0;
  }
  Lines take() { return std::exchange(ran, {}); }
  Lines ran;

private:
  ILMFakeUrlHandler* m_previous = nullptr;
};

// The purchase requests the checker hands to the purchase behaviour:
// "seq S count C money M shop T quern Q source P".
class PurchaseRequests : public IEventHandler {
public:
  void listen() { subscribeEvent(LM_EV_UTE_REQ_SHOP_BUY_GOODS, this, &PurchaseRequests::onEvent); }
  int onEvent(int, LMFramework::LMEventParam* pParam) {
    auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
    const auto* req = base ? static_cast<const ShopBuyReqParam*>(base->pParam) : nullptr;
    if (!req) return 0;
    heard.push_back("seq " + std::to_string(req->m_nGoodsIndex) + " count " + std::to_string(req->m_nBuyCount) +
                    " money " + std::to_string(req->m_nMoneyType) + " shop " + std::to_string(req->m_nShopType) +
                    " quern " + std::to_string(req->m_nQuernType) + " source " + std::to_string(base->nParam2));
    return 0;
  }
  Lines take() { return std::exchange(heard, {}); }
  Lines heard;
};

class PurchaseFixture : public ShopFixture {
protected:
  void SetUp() override {
    ShopFixture::SetUp();
    // The logic again, with the ready-to-buy record and the player-information unit.
    m_logic.reset();
    NotingPlayerInfo::calls.clear();
    toolkittest::ToolkitUnits::moreUnits = [](toolkittest::ToolkitUnits& units) {
      units.addUnit(new NLogic::CBehaviorPurchase(), NLogic::CBehaviorPurchase::kUnitName);
      units.addUnit(new NLogic::CBehaviorBankruptCare(), NLogic::CBehaviorBankruptCare::kUnitName);
      units.addUnit(new NLogic::CBehaviorReadyToBuy(), NLogic::CBehaviorReadyToBuy::kUnitName);
      units.addUnit(new NotingPlayerInfo(), NLogic::IPlayerInfoEvents::kUnitName);
      units.addUnit(new NotingStatistic(), NLogic::IClientStatisticValues::kUnitName);
    };
    m_logic = std::make_unique<toolkittest::ScopedLogic>();
    m_scenes->unregisterScene(LMSceneManager::kOuterMainScene);
    m_scenes->registerScene(LMSceneManager::kOuterMainScene, [this] {
      PurchaseScene* scene = PurchaseScene::create();
      m_shop = new CRecipientShop();
      m_bean = new CRecipientShopBean();
      m_prop = new CRecipientShopProp();
      m_round = new CRecipientShopRound();
      m_tips = new CRecipientShopTips();
      m_checker = new RecipientShopBuyChecker();
      std::vector<NDisplay::CRecipient*> recipients = {m_shop, m_bean, m_prop, m_round, m_tips};
      for (NDisplay::CRecipient* extra : moreRecipients()) recipients.push_back(extra);
      recipients.push_back(m_checker);
      for (NDisplay::CRecipient* recipient : recipients) {
        recipient->init(scene);
        scene->addRecipient(recipient);
      }
      return scene;
    });
    m_requests.listen();
    m_music.ensureRegistered();
    m_mainUi.ensureRegistered();
    ShopDataManager* shop = shopData();
    shop->m_bCloseLimit = true;
    shop->m_nDayLimit = 10000000;
    shop->m_nDayAlreadyPay = 0;
    LMCommonInfoManager::getInstance()->m_bRecommandDiamond = true;
    LMCommonInfoManager::getInstance()->m_fRecommandDiamondLeastPrice = 10.f;
  }
  void TearDown() override {
    if (LoadingSprite* loading = LoadingSprite::peekInstance()) loading->stopOnWidget();
    ShopFixture::TearDown();
    LoadingSprite::purgeInstance();
  }
  // The recipients a test adds between the shop's and the checker.
  virtual std::vector<NDisplay::CRecipient*> moreRecipients() { return {}; }

  static NLogic::CBehaviorReadyToBuy* ready() {
    NLogic::CBehaviorReadyToBuy* unit = nullptr;
    return fetchLogicBehavior(&unit) ? unit : nullptr;
  }
  static NLogic::CBehaviorPurchase* purchase() {
    NLogic::CBehaviorPurchase* unit = nullptr;
    return fetchLogicBehavior(&unit) ? unit : nullptr;
  }
  static cocos2d::ui::LMDialogBase* currentDialog() { return LMDialogManager::getInstance()->getCurrentDialog(); }
  static cocos2d::ui::Widget* dialogControl(const char* name) {
    cocos2d::ui::LMDialogBase* dialog = currentDialog();
    return dialog ? FindIn(dialog->getRootWidget(), name) : nullptr;
  }
  static std::string dialogText(const char* name = "Label_neir_tips") {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(dialogControl(name));
    return label ? label->getStringValue() : "<no dialog text>";
  }
  // The texts of the timer tips on show or waiting for their turn.
  static Lines timerTips() {
    Lines texts;
    LMDialogManager* manager = LMDialogManager::getInstance();
    std::vector<cocos2d::ui::LMDialogBase*> dialogs = manager->getWaitingQueue();
    if (manager->getCurrentDialog() && (dialogs.empty() || dialogs.front() != manager->getCurrentDialog()))
      dialogs.insert(dialogs.begin(), manager->getCurrentDialog());
    for (cocos2d::ui::LMDialogBase* dialog : dialogs) {
      if (!dynamic_cast<cocos2d::ui::LMTimerTipsDialog*>(dialog) || dialog->isHidden()) continue;
      auto* label = dynamic_cast<cocos2d::ui::Label*>(FindIn(dialog->getRootWidget(), "Label_wenzi_tips"));
      texts.push_back(label ? label->getStringValue() : "<no text>");
    }
    return texts;
  }
  // Clicks a button of the current dialog and lets the dialog leave.
  void press(const char* name) {
    clickOn(dialogControl(name));
    frames(40);
  }
  static bool loading() {
    LoadingSprite* sprite = LoadingSprite::peekInstance();
    return sprite && sprite->isShowing();
  }
  // The purchase request of a panel (100207).
  void buy(int32_t seq, int shopType, int count, uint32_t source = 0) {
    LMFramework::LMEventParamBase param;
    param.nParam1 = seq;
    param.nParam2 = shopType;
    param.nParam3 = count;
    param.unParam1 = source;
    send(LM_EV_UI_BUY_GOODS_REQ, &param);
    frames(40);
  }
  // The purchase service's answer, applied by the real purchase behaviour.
  void answer(int nResult, int32_t seq, int shopType, uint32_t leftDiamonds = 0, const std::string& tips = "") {
    ShopBuyRspParam rsp;
    rsp.m_nIndex = static_cast<uint32_t>(seq);
    rsp.m_nShopType = shopType;
    rsp.m_nleftdiamond = leftDiamonds;
    rsp.m_strTips = tips;
    purchase()->onRspBuyResult(nResult, rsp);
    frames(5);
  }
  static Lines reports() { return std::exchange(NotingStatistic::reports, {}); }

  RecipientShopBuyChecker* m_checker = nullptr;
  PurchaseRequests m_requests;
  NamedTap m_music{"lm_MusicController"};
  NamedTap m_mainUi{"lm_mainUI"};
};

}  // namespace shoptest
