// The test bench of the lobby's small pieces (shop cells, movers, rank-list buttons): a running
// scene with a widget layer, the real data store in a fresh data context, the SDK's run loop made
// anew, a settable clock that drives both the run loop and the server-time keeper, and fixture
// layouts read by the real layout reader.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Data/DataContext.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/ServersTime.h"
#include "sdk/LMRunLoop.h"
#include "support/LayoutBuilder.h"
#include "support/SettableClock.h"
#include "support/UIFixture.h"

namespace scenetest {

class LobbyPiecesFixture : public enginetest::UIFixture {
protected:
  void SetUp() override {
    UIFixture::SetUp();
    ASSERT_TRUE(m_data.Start());
    NOVA::LMRunLoop::DestroyInstance();
    // The server's clock agrees with the local one unless a test says otherwise.
    LMServersTime::getInstance()->setServersTime(static_cast<int>(m_clock.WallMs() / 1000));
  }
  void TearDown() override {
    m_group->clear();
    step();
    UIFixture::TearDown();
    NOVA::LMRunLoop::DestroyInstance();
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
  // Time goes on by `ms` in steps of 100 ms: the clock, the run loop's timers and 6 engine
  // frames a step.
  void advance(int ms) {
    for (int done = 0; done < ms; done += 100) {
      m_clock.advance(100);
      NOVA::LMRunLoop::GetInstance()->RunTimers();
      step(6);
    }
  }
  // The point in design coordinates of the widget's centre.
  static cocos2d::CCPoint centreOf(cocos2d::ui::Widget* widget) {
    return widget->convertToWorldSpace(cocos2d::CCPoint(widget->getSize().width / 2, widget->getSize().height / 2));
  }
  // A click on the widget's centre, then a pause long enough that the next one is no double
  // click.
  void clickOn(cocos2d::ui::Widget* widget) {
    const cocos2d::CCPoint at = centreOf(widget);
    click(at.x, at.y);
    step(20);
  }
  LMDataManager* store() { return LMDataManager::GetInstancePtr(); }

  lmtest::ScopedClock m_clock;
  CDataContext m_data;
};

}  // namespace scenetest
