// The functional widgets' test bench: a running scene with a widget layer (engine UI fixture),
// the real data store in a fresh data context, fixture layouts written with only the widgets a
// test looks up and read by the real layout reader, the sound requests heard on the local bus,
// and the game logic with a unit that records client statistics.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Data/DataContext.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "GameLogic/Control/GameLogicComponent.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "GameLogic/Logic/LogicUnitManagerBase.h"
#include "framework/Logic/LogicUnit.h"
#include "support/GameLogicStart.h"
#include "support/LayoutBuilder.h"
#include "support/SoundRequests.h"
#include "support/UIFixture.h"

namespace functionaltest {

using lmtest::SoundRequests;

// The statistic behaviour of the lobby, recording what it is told.
class StatisticUnit : public LMFramework::CLogicUnit, public NLogic::IClientStatistic {
public:
  void oWrenClientStatistic(int nModule, int nAction) override {
    reported.push_back(std::to_string(nModule) + "/" + std::to_string(nAction));
  }
  static inline std::vector<std::string> reported;
};

class StatisticManager : public LMFramework::CLogicUnitManagerBase {
public:
  void createUnits() override { addUnit(new StatisticUnit(), NLogic::IClientStatistic::kUnitName); }
};

class FunctionalFixture : public enginetest::UIFixture {
protected:
  void SetUp() override {
    UIFixture::SetUp();
    ASSERT_TRUE(m_data.Start());
  }
  void TearDown() override {
    if (m_logic) {
      lmtest::StopGameLogic();
      StatisticUnit::reported.clear();
    }
    m_group->clear();
    step();
    UIFixture::TearDown();
    m_data.Stop();
  }

  // Writes the layout, reads it with the real reader and puts it on the widget layer.
  cocos2d::ui::Widget* load(const lmtest::LayoutBuilder& layout, const std::string& file = "ui/fixture.json") {
    m_dir.write(file, layout.json());
    cocos2d::ui::Widget* root = cocos2d::extension::GUIReader::shareReader()->widgetFromJsonFile(file.c_str());
    if (root) m_group->addWidget(root);
    step();
    return root;
  }
  // The game logic with the statistic unit current.
  void startLogic() {
    m_logic = lmtest::StartGameLogicWith<StatisticManager>();
    ASSERT_NE(m_logic, nullptr);
  }
  // The point in the layer's (design) coordinates of the widget's anchor.
  static cocos2d::CCPoint worldOf(cocos2d::ui::Widget* widget) {
    return widget->convertToWorldSpace(cocos2d::CCPoint(widget->getAnchorPoint().x * widget->getSize().width,
                                                        widget->getAnchorPoint().y * widget->getSize().height));
  }
  void hover(cocos2d::ui::Widget* widget) {
    const cocos2d::CCPoint at = worldOf(widget);
    moveTo(at.x, at.y);
  }
  // A click, then a pause long enough that the next one is no double click.
  void clickOn(cocos2d::ui::Widget* widget) {
    const cocos2d::CCPoint at = worldOf(widget);
    click(at.x, at.y);
    step(20);
  }
  LMDataManager* store() { return LMDataManager::GetInstancePtr(); }
  void setString(uint32_t id, const std::string& text) { store()->getOuterGameData()->m_mapStringInfo[id] = text; }

  CDataContext m_data;
  NLogic::CGameLogicComponent* m_logic = nullptr;
};

// Records the callbacks of the animations it is the target of.
class Callbacks : public cocos2d::CCObject {
public:
  void onCycle() { ++cycles; }
  void onFinish() { ++finishes; }
  void onWalk(int value) { walks.push_back(value); }
  void onPage(int page) { pages.push_back(page); }
  int cycles = 0;
  int finishes = 0;
  std::vector<int> walks;
  std::vector<int> pages;
};

}  // namespace functionaltest
