// The bag's test bench: a running scene of the program whose root holds "Panel_body_2" (where
// the bag goes) and "Panel_body_5"; the shipped bag layout from the build's resource tree; the
// real data store on a settable clock (server time = local time); the game logic with a
// recording item unit (item queries, head-frame changes) and statistics unit and the real
// experience-card behaviour (its exchange requests are logged); a recorder named
// "lm_mainUI", a recorder of local events and a recording in-app command handler. Every request
// the bag makes lands in `log`.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/DataContext.h"
#include "Data/Sub/BagUIDataManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/HeadFrameData.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/ItemInfoManager.h"
#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RemindWareData.h"
#include "Data/Sub/SceneUIData.h"
#include "Data/Sub/ServersTime.h"
#include "Display/Logic/ResizeManager.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/Provider.h"
#include "GameLogic/Control/LobbyUnitSeams.h"
#include "GameLogic/Logic/BehaviorAvartarExpCard.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "GameLogic/Logic/ItemQuery.h"
#include "GameLogic/Logic/LogicUnitManagerBase.h"
#include "GameLogic/Logic/PlayerInfoNeighbourSeams.h"
#include "Source/GUI/CustomGridView.h"
#include "Source/GUI/ToolkitFixture.h"
#include "Source/GUI/ToolkitLogic.h"
#include "Source/Scene/Bag/BagController.h"
#include "Source/Scene/Bag/BagDialog.h"
#include "Source/Scene/DetailTipsSprite.h"
#include "Source/Scene/SceneBase.h"
#include "Source/Scene/SceneManager.h"
#include "engine/core/base/ccMacros.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/ui/Label.h"
#include "engine/ui/ListView.h"
#include "framework/Event/LMEventHandler.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "support/EventRecorder.h"
#include "support/LogCapture.h"
#include "support/SettableClock.h"
#include "support/ResizeNotice.h"
#include "support/ViewInput.h"

namespace bagtest {

using cocos2d::ui::Widget;
using Log = std::vector<std::string>;

// One log shared by the units, the main UI recorder and the command handler, so a test can compare
// the order of requests across all of them. Being a static in an inline function, it is the same
// object in every source file and outlives each test, which is why SetUp clears it.
inline Log& requests() {
  static Log log;
  return log;
}

// The item behaviour as the bag meets it: "query" for each item request, "frame <id>" for a
// competitive head-frame change.
class ItemUnit : public LMFramework::CLogicUnit, public NLogic::IItemQuery, public NLogic::IFightHeadFrameUpdate {
public:
  void reqQueryItems() override { requests().push_back("query"); }
  void reqUpdateFightHeadFrame(int32_t nItemID) override { requests().push_back("frame " + std::to_string(nItemID)); }
};

// The statistics behaviour: "stat <module> <action>[ <value>]".
class StatisticUnit : public LMFramework::CLogicUnit,
                      public NLogic::IClientStatistic,
                      public NLogic::IClientStatisticInts {
public:
  void oWrenClientStatistic(int nModule, int nAction) override {
    requests().push_back("stat " + std::to_string(nModule) + " " + std::to_string(nAction));
  }
  // The fourth argument is left out of the line, so no test can tell its value from the log.
  void oWrenClientStatistic_int_int(int nModule, int nAction, int nValue1, int) override {
    requests().push_back("stat " + std::to_string(nModule) + " " + std::to_string(nAction) + " " +
                         std::to_string(nValue1));
  }
};

class BagUnits : public LMFramework::CLogicUnitManagerBase {
public:
  // Units are registered under the names their interfaces define. The statistics unit is added
  // once, under IClientStatistic, although it also implements IClientStatisticInts.
  void createUnits() override {
    addUnit(new ItemUnit(), NLogic::IItemQuery::kUnitName);
    addUnit(new StatisticUnit(), NLogic::IClientStatistic::kUnitName);
    addUnit(new NLogic::CBehaviorAvartarExpCard(), NLogic::CBehaviorAvartarExpCard::kUnitName);
  }
};

// The lobby main UI's handler: "mainUI <type>,<id> <nParam1>,<nParam2>".
class MainUI : public LMFramework::LMEventHandler {
public:
  // The name is set before registering, so the handler is already "lm_mainUI" when it registers.
  MainUI() {
    setName("lm_mainUI");
    reRegister();
  }
  // Unregisters itself so that no event is sent to a destroyed handler.
  ~MainUI() override { unRegister(); }
  // A parameter of another type, or null, makes the cast fail and leaves the bare type and id.
  // With one, a package's opening reads "mainUI 8,100542 1004,3".
  bool EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam, LMFramework::LMEventHandle) override {
    std::string line = "mainUI " + std::to_string(nType) + "," + std::to_string(nEventID);
    if (auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(pParam))
      line += " " + std::to_string(base->nParam1) + "," + std::to_string(base->nParam2);
    requests().push_back(line);
    return true;
  }
};

// In-app commands: "url <command> <flag>", answering `answer` (0 done).
class Commands : public ILMFakeUrlHandler {
public:
  // Goes through go() with flag 1, so both entries leave the same kind of line, and turns the
  // answer 0 into true.
  bool handleUrl(const std::string& url) override { return go(url, 1) == 0; }
  int go(const std::string& command, int nFlag) override {
    // Looks at the bag at the moment of the call, which lets a test see whether a command ran
    // before or after the window closed.
    const bool open = LMBagController::getInstance()->getBagWidget() != nullptr;
    requests().push_back("url " + command + " " + std::to_string(nFlag) + (open ? " (bag open)" : ""));
    return answer;
  }
  // Stays in force for every call until a test changes it. Each test gets a new fixture object, so
  // it starts at 0 again.
  int answer = 0;
};

// Unlike the main UI's line, the second figure here is bParam1, not nParam2. An event without a
// base parameter gives only its id, as in "local 100187".
inline std::string LocalLine(int nEventID, LMFramework::LMEventParam* pParam) {
  std::string line = "local " + std::to_string(nEventID);
  if (auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(pParam))
    line += " " + std::to_string(base->nParam1) + "," + std::to_string(base->bParam1);
  return line;
}

// A scene of the program whose root has the bodies the bag and the dialogs use.
class BagScene : public LMSceneBase, public NDisplay::CProvider {
public:
  CREATE_FUNC(BagScene)
  bool init() override {
    // create() runs init() and gives null when it returns false, so a failing base class means no
    // scene at all.
    if (!LMSceneBase::init()) return false;
    m_pUILayer = LMUILayerBase::create();
    addChild(m_pUILayer);
    auto* root = cocos2d::ui::Layout::create();
    root->setName("Panel_root");
    root->setSize(cocos2d::CCSize(800, 600));
    // Both bodies are as large as the root and are found by name, so the names have to stay as
    // they are.
    for (const char* name : {"Panel_body_2", "Panel_body_5"}) {
      auto* body = cocos2d::ui::Layout::create();
      body->setName(name);
      body->setSize(cocos2d::CCSize(800, 600));
      root->addChild(body);
    }
    m_pUILayer->addRootWidget(root);
    // A plain pointer into the layer's widget tree, valid only as long as the scene lives.
    // getWidget() hands it to the bag controller and the resize manager, and TearDown takes it
    // back from both.
    m_pRootWidget = root;
    return true;
  }
  cocos2d::ui::Widget* getWidget() override { return m_pRootWidget; }
};

// A short form of one column's configuration for setColumns. Fields left out mean no empty-panel
// texts, no command and goto type 0, as for {"Tickets", 2}.
struct Column {
  const char* name;
  int type;
  const char* emptyWords = "";
  const char* emptyButton = "";
  const char* fakeUrl = "";
  int gotoType = 0;
};

// Tests usually call configure(), then hold(), then openWithItems(), and read the result through
// cellNames(), text(), visible() and take(). The data behind the bag lives in singletons, so
// whatever SetUp or a test puts there has to be removed in TearDown or it would reach the next
// test.
class BagFixture : public toolkittest::ToolkitFixture {
protected:
  // Item ids of the fixture's items table.
  static constexpr uint32_t kCard = 1001;
  static constexpr uint32_t kTicket = 1002;
  static constexpr uint32_t kTimed = 1003;
  static constexpr uint32_t kPackage = 1004;

  void SetUp() override {
    ToolkitFixture::SetUp();
    cocos2d::CCFileUtils::sharedFileUtils()->setDefaultResRootPath(LM_RESOURCE_DIR);
    requests().clear();
    ASSERT_TRUE(m_data.Start());
    // Whole seconds, taken once. Server time starts at the same value, so an end of now + 127 is
    // 127 seconds away until a test moves the clock.
    now = static_cast<uint32_t>(m_clock.WallMs() / 1000);
    LMServersTime::getInstance()->setServersTime(static_cast<int>(now));
    // Installed before the download component and the game logic are created; TearDown sets it
    // back to null after the logic has stopped.
    NLogic::CGameLogicComponent::SetDownloadManagerMaker([] { return new toolkittest::NoDownloads(); });
    lm_common::ComponentManager::GetInstance()->GenComponent("LMDownloadManager")->setId("lm_download");
    lmtest::StartGameLogicWith<BagUnits>();
    m_scenes = std::make_unique<LMSceneManager>();
    m_mainUI = std::make_unique<MainUI>();
    // Only these five events reach `locals`; a test that expects another local event has to add it
    // here.
    locals.record({LM_EV_UTE_SHOW_SHOP, LM_EV_UTE_SHOW_SHOP_PROP, LM_EV_UTE_SHOW_AVATAR_LEVEL_UP_VIEW,
                   LM_EV_LGE_TIMEOUT_REMIND_CHECK, LM_EV_UI_BACKGROUND_INFO_RSP});
    // A global pointer to a member of this fixture. TearDown clears it, because the handler dies
    // with the fixture.
    NDisplay::DisplayServices::fakeUrlHandler = &commands;
    // In this default set every column's index equals its type. A test that has to tell the two
    // apart needs its own columns.
    setColumns({{"All", 0, "Nothing yet", "Go shopping", "", 4},
                {"Props", 1, "No props", "To the prop shop", "llcustom@shop_ui~1", 0},
                {"Tickets", 2},
                {"Cards", 3}},
               0);
    m_scene = BagScene::create();
    // The director switches scenes on its next frame, so the step has to come before the bag is
    // bound to the new scene's root.
    director()->replaceScene(m_scene);
    step();
    bag()->bindScene(m_scene->getWidget(), 1, 0);
    // Fitted to the window as the program's scenes are: their root given to the resize manager
    // on entry, then the resize notice.
    NDisplay::CResizeManager::getInstance()->setRootWidget(m_scene->getWidget());
    ASSERT_TRUE(lmtest::SendResizeNotice());
    step();
    take();  // the resize manager's finish notice to the main UI
  }

  void TearDown() override {
    // peekInstance() is checked for null, and the manager is made to let go of the root before its
    // scene is replaced below.
    if (NDisplay::CResizeManager* resize = NDisplay::CResizeManager::peekInstance()) resize->setRootWidget(nullptr);
    // The bag is closed while its scene still exists, and only then unbound from the root.
    bag()->closeAndRelease();
    bag()->bindScene(nullptr, 0, 0);
    NDisplay::DisplayServices::fakeUrlHandler = nullptr;
    LMItemInfoConfig::getInstance()->clear();
    // Each round removes the item at the front of the list, whatever its sequence number, until
    // none is left.
    ItemInfoManager* items = ItemInfoManager::getInstance();
    while (!items->m_vecUserItemPackage.empty())
      items->deltItemInfoByID(items->m_vecUserItemPackage.front()->m_nID, ItemInfoManager::kAnySeq);
    BagUIDataManager::getInstancePtr()->m_vecColumnData.clear();
    BagUIDataManager::getInstancePtr()->m_nDefaultIndex = 0;
    LMMatchDataManager::getInstance()->getOfflineTicketInfo().reset();
    LMHeadFrameData::getInstance()->m_vecHeadFrames.clear();
    SceneUIDataManager::getInstancePtr()->setSceneUIData({});
    CRemindWareData::getInstance()->clear();
    // An empty scene takes the place of the bag's scene, and the two steps let the switch happen
    // while the scene manager and the game logic are still there.
    director()->replaceScene(cocos2d::CCScene::create());
    step(2);
    DetailTipsSprite::purgeInstance();
    // The recorder goes before the game logic stops, so its destructor unregisters while the logic
    // still runs.
    m_mainUI.reset();
    m_scenes.reset();
    lmtest::StopGameLogic();
    NLogic::CGameLogicComponent::SetDownloadManagerMaker(nullptr);
    m_data.Stop();
    ToolkitFixture::TearDown();
  }

  static LMBagController* bag() { return LMBagController::getInstance(); }
  // Null when no dialog is open, which cells() allows for; tests that call it directly need the
  // bag open.
  LMBagDialog* dialog() { return bag()->getBagDialog(); }
  Widget* bagWidget() { return bag()->getBagWidget(); }
  // A null `under` means the whole bag. A cell that was not found therefore turns into a search of
  // the entire window, so check a cell before looking inside it. With the bag closed the result is
  // null.
  Widget* named(const char* name, Widget* under = nullptr) {
    Widget* root = under ? under : bagWidget();
    return root ? root->getOffspringByName(name) : nullptr;
  }
  std::string text(const char* name, Widget* under = nullptr) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(named(name, under));
    return label ? label->getStringValue() : "<none>";
  }
  bool shown(const char* name, Widget* under = nullptr) {
    Widget* widget = named(name, under);
    if (!widget) return false;
    for (cocos2d::CCNode* node = widget; node; node = node->getParent())
      if (!node->isVisible()) return false;
    return true;
  }
  // Looks at the widget's own flag only, not at its parents'. A missing widget counts as not
  // visible, so a false result covers both cases.
  bool visible(const char* name, Widget* under = nullptr) {
    Widget* widget = named(name, under);
    return widget && widget->isVisible();
  }

  // Replaces the columns without telling anyone. A bag that is already open needs
  // LM_EV_LTU_UPDATE_BAGUI_CFG to notice the change.
  void setColumns(const std::vector<Column>& columns, int defaultIndex) {
    BagUIDataManager* manager = BagUIDataManager::getInstancePtr();
    manager->m_vecColumnData.clear();
    for (const Column& c : columns) {
      BagUIColumnData column;
      column.m_strName = c.name;
      column.m_BagType = c.type;
      column.m_strEmptyIcon = "image/UI/Bag_pc/empty.png";
      column.m_strEmptyWords = c.emptyWords;
      column.m_strEmptyButton = c.emptyButton;
      column.m_strFakeUrl = c.fakeUrl;
      column.m_GotoType = c.gotoType;
      manager->m_vecColumnData.push_back(column);
    }
    manager->m_nDefaultIndex = defaultIndex;
  }

  // An item of the items table.
  static ItemInfo& configure(uint32_t id, const std::string& name, uint32_t bagTab) {
    auto item = std::make_unique<ItemInfo>();
    item->m_nID = id;
    item->m_sName = name;
    item->m_sIconName = "image/UI/Bag_pc/item.png";
    item->m_nBagTab = bagTab;
    item->m_sQuantifier = "个";
    ItemInfo& kept = *item;
    LMItemInfoConfig::getInstance()->addItemInfo(std::move(item));
    return kept;
  }
  // The player holds the configured item with that count and those times.
  static void hold(uint32_t id, int32_t count, uint32_t start = 0, uint32_t end = 0, int32_t seq = 0) {
    ItemInfo item = *LMItemInfoConfig::getInstance()->find(id);
    item.m_nItemSeq = seq;
    item.m_nCount = count;
    item.m_nStartTime = start;
    item.m_nValidTime = end;
    ItemInfoManager::getInstance()->updateItem(item);
  }

  // The item service's answer, as the item behaviour dispatches it.
  void answerItems(int result = 0) {
    LMFramework::LMEventParamBase param;
    param.m_nResultID = result;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_GAMEMSG_GETITEMINFO, &param);
    step();
  }
  // Opens the bag on the tab and answers the item request.
  void openWithItems(int tab = 0) {
    ASSERT_TRUE(bag()->showBag(tab));
    step();
    answerItems();
  }
  // Returns the lines gathered since the last call and leaves the log empty, so no request is
  // checked twice.
  Log take() { return std::exchange(requests(), {}); }

  // The grid's cells in grid order.
  std::vector<Widget*> cells() {
    std::vector<Widget*> out;
    cocos2d::ui::CustomGridView* grid = dialog() ? dialog()->getGridView() : nullptr;
    cocos2d::CCArray* items = grid ? grid->getItems() : nullptr;
    for (unsigned int i = 0; items && i < items->count(); ++i) out.push_back(grid->getItem(static_cast<int>(i)));
    return out;
  }
  std::vector<std::string> cellNames() {
    std::vector<std::string> out;
    for (Widget* cell : cells()) out.push_back(text("Label_mingcheng_bag", cell));
    return out;
  }
  // Null for an index past the last tab, and also when the bag is closed.
  Widget* tab(int index) {
    auto* list = dynamic_cast<cocos2d::ui::ListView*>(named("ListView_yeqian_bag"));
    return list ? list->getItem(static_cast<unsigned int>(index)) : nullptr;
  }

  // Sends real pointer input, so the widget has to be reachable on screen. A null widget fails the
  // test here instead of crashing, but the caller runs on, since a fatal check only leaves this
  // function.
  void clickOn(Widget* widget) {
    ASSERT_NE(widget, nullptr);
    viewinput::ClickOn(widget);
    step();
  }
  void pointAt(Widget* widget) {
    ASSERT_NE(widget, nullptr);
    ASSERT_NO_FATAL_FAILURE(viewinput::MoveOnto(widget));
    step();
  }
  // Engine time in seconds.
  void run(float seconds) { step(static_cast<int>(seconds * 60 + 0.5f)); }

  lmtest::ScopedClock m_clock;
  CDataContext m_data;
  // The second at which SetUp ran; it does not follow m_clock.advance().
  uint32_t now = 0;
  std::unique_ptr<LMSceneManager> m_scenes;
  std::unique_ptr<MainUI> m_mainUI;
  screentest::EventRecorder locals{&LocalLine};
  Commands commands;
  // Not owned: the director keeps the scene alive until TearDown replaces it.
  BagScene* m_scene = nullptr;
};

}  // namespace bagtest
