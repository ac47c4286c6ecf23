// The test world of the smaller common panels (command notices, bankrupt care, reward drops,
// heart purchase, the newbie mask, the up-star strategy help, the table test panel): the popup
// world of PopupWorld.h (the real scene manager, buses, dialog and popup-panel managers, the
// shipped layouts, clicks through the GL view) whose two program scenes, the table's
// "LMGameScene" and the lobby's "LMOuterMainScene", hold the panels a test asks for. Their roots
// have body layers 2 to 5 and the lobby's bag button.
// The game logic holds the popup world's units, the real mission behaviour and whatever units a
// test adds.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "GameLogic/Logic/BehaviorMission.h"
#include "PopupWorld.h"
#include "engine/ui/Button.h"

namespace carepanels {

using popuptest::Lines;
using popuptest::PopupScene;

class CareFixture : public popuptest::PopupFixture {
protected:
  using Maker = std::function<std::vector<NDisplay::CRecipient*>()>;
  using UnitAdder = std::function<void(toolkittest::ToolkitUnits&)>;

  void SetUp() override {
    PopupFixture::SetUp();
    startLogic();
    // Both program scenes hold the panels the test asks for.
    m_scenes->unregisterScene(LMSceneManager::kOuterMainScene);
    for (const char* name : {LMSceneManager::kGameScene, LMSceneManager::kOuterMainScene})
      m_scenes->registerScene(name, [this] {
        PopupScene* made = PopupScene::create();
        cocos2d::ui::Widget* root = made->getWidget();
        addPanel(root, "Panel_body_4");
        auto* bag = cocos2d::ui::Button::create();
        bag->setName("llcustom@bag_ui");
        bag->ignoreContentAdaptWithSize(false);
        bag->setSize(cocos2d::CCSize(60, 60));
        bag->setPosition(cocos2d::CCPoint(700, 60));
        root->addChild(bag);
        m_recipients = m_make ? m_make() : std::vector<NDisplay::CRecipient*>{};
        for (NDisplay::CRecipient* recipient : m_recipients) {
          recipient->init(made);
          made->addRecipient(recipient);
        }
        return made;
      });
  }

  // The popup world's logic units, the mission behaviour and the test's own.
  void startLogic() {
    m_logic.reset();
    UnitAdder extra = m_units;
    toolkittest::ToolkitUnits::moreUnits = [extra](toolkittest::ToolkitUnits& units) {
      units.addUnit(new NLogic::CBehaviorLocalRecord(), NLogic::CBehaviorLocalRecord::kUnitName);
      units.addUnit(new NLogic::CBehaviorOuterRoom(), NLogic::CBehaviorOuterRoom::kUnitName);
      units.addUnit(new popuptest::NotingStatistic(), NLogic::IClientStatisticTexts::kUnitName);
      units.addUnit(new popuptest::NotingPlayerInfo(), NLogic::IPlayerInfoEvents::kUnitName);
      units.addUnit(new popuptest::NotingItems(), NLogic::IItemQuery::kUnitName);
      units.addUnit(new NLogic::CBehaviorMission(), NLogic::CBehaviorMission::kUnitName);
      if (extra) extra(units);
    };
    m_logic = std::make_unique<toolkittest::ScopedLogic>();
  }

  static cocos2d::ui::Layout* addPanel(cocos2d::ui::Widget* root, const char* name) {
    auto* layout = cocos2d::ui::Layout::create();
    layout->setName(name);
    layout->setSize(cocos2d::CCSize(800, 600));
    root->addChild(layout);
    return layout;
  }

  // Root units per window unit once the scene is fitted: the client, 1440 wide at least, shown
  // in the 800-wide window.
  static constexpr float kFit = 1440.f / kWidth;
  // Runs the scene (the table's unless named) of the panels the maker gives.
  void enterPanels(Maker make, const char* sceneName = LMSceneManager::kGameScene) {
    m_make = std::move(make);
    m_scenes->replaceScene(sceneName);
    frames(2);
    ASSERT_NE(scene(), nullptr);
    // Fitted to the window as the program's scenes are: the root given to the resize manager on
    // entry, then the resize notice.
    NDisplay::CResizeManager::getInstance()->setRootWidget(scene()->getWidget());
    ASSERT_TRUE(lmtest::SendResizeNotice());
    frames();
  }
  // Leaves for a scene without panels.
  void leavePanels() {
    director()->replaceScene(cocos2d::CCScene::create());
    frames(2);
  }
  static void raise(int nEventID, LMFramework::LMEventParam* pParam = nullptr) {
    CEventManager::GetInstancePtr()->SendEvent(nEventID, pParam);
  }
  // The client statistics reported, as "type,subtype".
  static Lines statistics() {
    Lines reports;
    for (const std::string& line : popuptest::LogicNotes::heard)
      if (line.rfind("statistic ", 0) == 0) reports.push_back(line.substr(10));
    return reports;
  }

  Maker m_make;
  UnitAdder m_units;
  std::vector<NDisplay::CRecipient*> m_recipients;
};

}  // namespace carepanels
