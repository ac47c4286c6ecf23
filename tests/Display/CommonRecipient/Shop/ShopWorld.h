// The shop's test world: a scene of the program (root with body layer 2) run by the real scene
// manager, holding the frame, the two goods tabs, the top-up dialog and the purchase notice in
// the order the lobby makes them; the real local event bus, window/server event manager, popup-
// panel and dialog managers, data store and effect sprites (the shipped effect documents); the
// game-logic component with the real purchase and bankrupt-care behaviours and a unit noting the
// client statistics; the shipped layouts with their file lists; clicks and pointer moves placed
// on widgets through the GL view.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Data/DataContext.h"
#include "Data/Sub/BankruptCareInfoManager.h"
#include "Data/Sub/ChallengeData.h"
#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/ShopData.h"
#include "Display/CommonRecipient/Shop/RecipientShop.h"
#include "Display/CommonRecipient/Shop/RecipientShopRound.h"
#include "Display/CommonRecipient/Shop/RecipientShopTips.h"
#include "Display/CommonRecipient/Shop/ShopGoodsTab.h"
#include "Display/Logic/DisplayContext.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/Provider.h"
#include "Display/Logic/ResizeManager.h"
#include "Display/Logic/WidgetCache.h"
#include "GameLogic/Control/LobbyUnitSeams.h"
#include "GameLogic/Logic/BehaviorBankruptCare.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "GameLogic/Logic/BehaviorPurchase.h"
#include "Source/GUI/PopupPanelManager.h"
#include "Source/GUI/ToolkitContext.h"
#include "Source/GUI/ToolkitLogic.h"
#include "Source/GUI/UILayerBase.h"
#include "Source/Scene/SceneBase.h"
#include "Source/Scene/SceneManager.h"
#include "Source/Scene/ShopItem.h"
#include "engine/core/base/CCString.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/input/CCTouch.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/core/window/SdlWindow.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Frame/GameServiceFacade.h"
#include "framework/Frame/LMUIEventCenter.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "support/EngineFixture.h"
#include "support/BodyPanelScene.h"
#include "support/RunningSceneNeighbours.h"
#include "support/SceneWorld.h"
#include "support/TempProgramDir.h"
#include "support/ResizeNotice.h"
#include "support/ViewInput.h"

namespace shoptest {

using Lines = std::vector<std::string>;

// A scene of the program as the lobby is: the recipients' provider, handing them the events
// offered to it, playing the timelines they ask for and telling them when one ended.
class ShopScene : public sceneworld::RecipientsScene {
public:
  static ShopScene* create() { return Made(new ShopScene()); }
  void onAnimationFinish(const std::string& name, const std::string& actionName) override {
    notifyAnimationFinish(cocos2d::CCString::create(name), cocos2d::CCString::create(actionName));
  }

protected:
  ShopScene() : RecipientsScene("class ShopScene", 960, 640, "Panel_body_2") {}
};

using ShopNeighbours = lmtest::RunningSceneNeighbours;

// The client statistics, as "type,subtype: values".
class NotingStatistic : public LMFramework::CLogicUnit,
                        public NLogic::IClientStatistic,
                        public NLogic::IClientStatisticValues,
                        public NLogic::IClientStatisticInts {
public:
  void oWrenClientStatistic(int nModule, int nAction) override {
    reports.push_back(std::to_string(nModule) + "," + std::to_string(nAction));
  }
  bool oWrenClientStatistic_VecVal(int nType, int nSubType, const std::vector<uint32_t>& values) override {
    std::string line = std::to_string(nType) + "," + std::to_string(nSubType) + ":";
    for (uint32_t v : values) line += " " + std::to_string(v);
    reports.push_back(line);
    return true;
  }
  void oWrenClientStatistic_int_int(int nModule, int nAction, int nValue1, int nValue2) override {
    reports.push_back(std::to_string(nModule) + "," + std::to_string(nAction) + ": " + std::to_string(nValue1) + " " +
                      std::to_string(nValue2));
  }
  static inline Lines reports;
};

// Local events heard on the bus, as "id" with the tab number of the tab events, the button's
// name of a click and the purchase request's four values.
class BusListener : public IEventHandler {
public:
  void listen(std::initializer_list<int> ids) {
    for (int id : ids) subscribeEvent(id, this, &BusListener::onEvent);
  }
  int onEvent(int nEventID, LMFramework::LMEventParam* pParam) {
    std::string line = std::to_string(nEventID);
    auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
    if (base && (nEventID == LM_EV_UTE_SHOP_SHOW_TAB || nEventID == LM_EV_UTE_SHOP_HIDE_TAB))
      line += " tab " + std::to_string(base->nParam1);
    if (base && nEventID == LM_EV_UIE_BUTTON_CLICKED) line += " " + base->strParam1;
    if (base && nEventID == LM_EV_UI_BUY_GOODS_REQ)
      line += " seq " + std::to_string(base->nParam1) + " type " + std::to_string(base->nParam2) + " count " +
              std::to_string(base->nParam3) + " source " + std::to_string(base->unParam1);
    heard.push_back(line);
    return 0;
  }
  Lines take() { return std::exchange(heard, {}); }
  Lines heard;
};

// The bag as the bag area opens it.
class NotingBag : public NDisplay::IBagPanel {
public:
  NotingBag() : m_previous(NDisplay::DisplayServices::bagPanel) { NDisplay::DisplayServices::bagPanel = this; }
  ~NotingBag() { NDisplay::DisplayServices::bagPanel = m_previous; }
  void closeBag() override { calls.push_back("close"); }
  bool openBag(int nTab) override {
    calls.push_back("open " + std::to_string(nTab));
    return true;
  }
  Lines calls;

private:
  NDisplay::IBagPanel* m_previous;
};

class ShopFixture : public sceneworld::SceneWorldFixture<ShopNeighbours> {
protected:
  static constexpr float kWidth = 960;
  static constexpr float kHeight = 640;

  ShopFixture() : SceneWorldFixture(kWidth, kHeight) {}
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SceneWorldFixture::SetUp());
    if (m_bLayoutFiles) CWidgetCache::getInstance()->loadKeyFilesFrom(std::string(LM_RESOURCE_DIR) + "/");
    NotingStatistic::reports.clear();
    startLogic([](toolkittest::ToolkitUnits& units) {
      units.addUnit(new NLogic::CBehaviorPurchase(), NLogic::CBehaviorPurchase::kUnitName);
      units.addUnit(new NLogic::CBehaviorBankruptCare(), NLogic::CBehaviorBankruptCare::kUnitName);
      units.addUnit(new NotingStatistic(), NLogic::IClientStatisticValues::kUnitName);
    });
    m_scenes = std::make_unique<LMSceneManager>();
    m_scenes->registerScene(LMSceneManager::kOuterMainScene, [this] {
      ShopScene* scene = ShopScene::create();
      m_shop = new CRecipientShop();
      m_bean = new CRecipientShopBean();
      m_prop = new CRecipientShopProp();
      m_round = new CRecipientShopRound();
      m_tips = new CRecipientShopTips();
      for (NDisplay::CRecipient* recipient :
           std::initializer_list<NDisplay::CRecipient*>{m_shop, m_bean, m_prop, m_round, m_tips}) {
        recipient->init(scene);
        scene->addRecipient(recipient);
      }
      return scene;
    });
    shopData()->m_mapGoodData.clear();
    selfPlayer()->m_n64Bean = 0;
    selfPlayer()->m_n64Diamond = 0;
  }
  void endWorld() override {
    ShopDataManager* shop = shopData();
    shop->m_mapGoodData.clear();
    shop->setShopSwitch(false);
    shop->setShopState(0);
    shop->m_bIsShopShown = false;
    shop->m_nCurrShowTab = 0;
  }

  void enter() {
    m_scenes->replaceScene(LMSceneManager::kOuterMainScene);
    step();
    ASSERT_NE(scene(), nullptr);
    ASSERT_NO_FATAL_FAILURE(fitToWindow(scene()->getWidget()));
    step();
  }
  ShopScene* scene() { return dynamic_cast<ShopScene*>(director()->getRunningScene()); }
  // Engine time in tenths of a second.
  void wait(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i) director()->mainLoop(0.1f);
  }
  static void send(int nEventID, LMFramework::LMEventParam* pParam = nullptr) {
    CEventManager::GetInstancePtr()->SendEvent(nEventID, pParam);
  }
  static void sendTab(int nEventID, int nTab) {
    LMFramework::LMEventParamBase param;
    param.nParam1 = nTab;
    send(nEventID, &param);
  }

  static ShopDataManager* shopData() { return ShopDataManager::getInstancePtr(); }
  static LMOuterGameData* outer() { return LMDataManager::GetInstancePtr()->getOuterGameData(); }
  static LMPlayerData* selfPlayer() { return LMDataManager::GetInstancePtr()->GetSelfPlayer(); }
  static GoodData goods(int32_t seq, const std::string& name, std::vector<EShopType> from = {}) {
    GoodData g;
    g.m_nGoodSeq = seq;
    g.m_nGoodID = static_cast<uint32_t>(3000 + seq);
    g.m_strFoodName = name;
    g.m_fPrice = 100.f * static_cast<float>(seq);
    g.m_nMoneytype = 1;
    g.m_strTips = "0";
    g.m_strQuantifier = "0";
    g.m_nMinNum = 1;
    g.m_nMaxNum = 99;
    g.m_vecOriginalShopType = std::move(from);
    return g;
  }
  static void stock(int shopType, std::vector<GoodData> list) { shopData()->m_mapGoodData[shopType] = std::move(list); }

  cocos2d::ui::Widget* control(const char* name) { return FindIn(scene() ? scene()->getWidget() : nullptr, name); }
  static bool Shown(cocos2d::ui::Widget* widget) {
    for (cocos2d::CCNode* node = widget; node; node = node->getParent())
      if (!node->isVisible()) return false;
    return widget != nullptr;
  }
  std::string text(const char* name) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(control(name));
    return label ? label->getStringValue() : "<no label " + std::string(name) + ">";
  }

  static cocos2d::CCPoint middleOf(cocos2d::ui::Widget* widget) { return pointIn(widget, 0.5f, 0.5f); }
  // A click at the widget's middle, through the window.
  void clickOn(cocos2d::ui::Widget* widget) {
    ASSERT_NE(widget, nullptr);
    const cocos2d::CCPoint at = middleOf(widget);
    ASSERT_NO_FATAL_FAILURE(viewinput::ClickAt(at, viewinput::NameOf(widget)));
    // Half a second: the next click is not taken for the second of a double click.
    frames(30);
  }
  void moveOnto(cocos2d::ui::Widget* widget) {
    ASSERT_NE(widget, nullptr);
    const cocos2d::CCPoint at = middleOf(widget);
    ASSERT_NO_FATAL_FAILURE(viewinput::Move(at, viewinput::NameOf(widget)));
    frames();
  }

  bool m_bLayoutFiles = true;  // the file lists the frame checks its layout against
  CRecipientShop* m_shop = nullptr;
  CRecipientShopBean* m_bean = nullptr;
  CRecipientShopProp* m_prop = nullptr;
  CRecipientShopRound* m_round = nullptr;
  CRecipientShopTips* m_tips = nullptr;
};

}  // namespace shoptest
