// The recycling list's test bench: the scenes' test scene (its UI layer holds "Panel_root"
// with "Panel_body_5", where dialogs attach) running a fixture rank panel: a scroll view 300 high
// that a desktop scroll view with a drawn bar replaces, a loading area, a no-item tip and the
// two row models (40 high) with every widget the rows look up; the real data store, run loop
// and server clock on a settable clock; the shipped loading-row and failure-panel layouts; a
// paged rank list on the real paging base whose sends are recorded and whose pages are handed in
// as the rank unit delivers them; a recorder of the local events the rows send.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Data/DataContext.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/LoginInfoData.h"
#include "Data/Sub/MailData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerRankInfo.h"
#include "Data/Sub/ServersTime.h"
#include "Data/Sub/WinRoundListViewData.h"
#include "GameLogic/Logic/RankListDataManager.h"
#include "GameLogic/Protocol/LMEventParamUIProcessMailSystemReq.h"
#include "Source/GUI/CustomScrollView.h"
#include "Source/GUI/ToolkitFixture.h"
#include "Source/Scene/ListUIController/RankListAdapter.h"
#include "Source/Scene/ListUIController/ScrollViewController.h"
#include "Source/Scene/SceneFixture.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/ui/reader/GUIReader.h"
#include "framework/Event/EventHandler.h"
#include "gen/GameLogic/MRNewKRLRank/VEXELRankPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/LMRunLoop.h"
#include "support/SettableClock.h"
#include "RankPanel.h"

namespace listtest {

using cocos2d::ui::Widget;

// Local events the rows send or post: "<id> cmd,type,uin" for mail requests, "<id>" otherwise.
class RowEvents : public IEventHandler {
public:
  RowEvents() {
    subscribeEvent(LM_EV_UI_CGIMSG_PROCESS_MAIL_SYSTEM_REQ, this, &RowEvents::onEvent);
    subscribeEvent(LM_EV_UI_UPDATE_SEND_FRIEND_HEART_REQ, this, &RowEvents::onEvent);
  }
  int onEvent(int nEventID, LMFramework::LMEventParam* pParam) {
    std::string line = std::to_string(nEventID);
    if (auto* req = dynamic_cast<LMEventParamUIProcessMailSystemReq*>(pParam))
      line += " " + std::to_string(req->cmd) + "," + std::to_string(req->msgtype) + "," + std::to_string(req->dstuin);
    heard.push_back(line);
    return 0;
  }
  std::vector<std::string> take() {
    std::vector<std::string> out;
    out.swap(heard);
    return out;
  }
  std::vector<std::string> heard;
};

class ListFixture : public toolkittest::ToolkitFixture {
protected:
  void SetUp() override {
    ToolkitFixture::SetUp();
    cocos2d::CCFileUtils::sharedFileUtils()->setDefaultResRootPath(LM_RESOURCE_DIR);
    ASSERT_TRUE(m_data.Start());
    NOVA::LMRunLoop::DestroyInstance();
    LMServersTime::getInstance()->setServersTime(static_cast<int>(m_clock.WallMs() / 1000));
    store()->getLoginInfoData()->m_uUin = kOwnUin;
    CompetitiveScoreRankListAdapter::setFirstRequestPending(false);
    WinRoundRankListAdapter::setFirstRequestPending(false);
    m_scene = scenetest::TestScene::create();
    director()->replaceScene(m_scene);
    step();
    m_panel = loadPanel();
    ASSERT_NE(m_panel, nullptr);
  }
  void TearDown() override {
    if (m_controller) m_controller->release();
    m_controller = nullptr;
    director()->replaceScene(cocos2d::CCScene::create());
    step(2);
    m_list.reset();
    ToolkitFixture::TearDown();
    NOVA::LMRunLoop::DestroyInstance();
    m_data.Stop();
  }
  static LMDataManager* store() { return LMDataManager::GetInstancePtr(); }

  Widget* loadPanel() {
    RankPanel built = BuildRankPanel(m_dir, m_scene->getRootWidget());
    m_view = built.view;
    m_container = built.container;
    m_loading = built.loading;
    m_noItem = built.noItem;
    step();
    return built.panel;
  }
  Widget* rowModelNamed(const char* name) { return m_panel->getChildByName(name); }

  // A controller on a fresh recording list through the ranked-play (or win-round) adapter, its
  // events registered as the rank panel does.
  LMScrollViewController* makeList(bool winRound = false) {
    m_list = std::make_unique<RecordingRankList>(winRound);
    LMScrollViewAdapterBase* adapter =
        winRound ? new WinRoundRankListAdapter(rowModelNamed("Panel_Ranking02_main"), nullptr, m_list.get())
                 : new CompetitiveScoreRankListAdapter(rowModelNamed("Panel_Ranking01_main"), nullptr, m_list.get());
    m_controller = new LMScrollViewController(adapter, m_container, m_view, m_loading, m_noItem);
    m_controller->registerEvents();
    return m_controller;
  }
  // Opens the list and answers its first request with ranks first .. first + count - 1.
  void openWith(int first, int count, int total, int ownRank) {
    m_controller->initDatas();
    m_list->deliver(*RankPage(first, count, total, ownRank));
    step();
  }

  cocos2d::ui::Layout* inner() const { return m_view->getInnerContainer(); }
  float innerY() const { return inner()->getPositionY(); }
  // The rows in the view, by position: "tag" each, in child order.
  std::vector<Widget*> rows() const {
    std::vector<Widget*> out;
    if (cocos2d::CCArray* children = inner()->getChildren())
      for (cocos2d::CCObject* child : children->data())
        if (auto* row = dynamic_cast<Widget*>(child)) out.push_back(row);
    return out;
  }
  std::vector<int> tags() const {
    std::vector<int> out;
    for (Widget* row : rows()) out.push_back(row->getTag());
    std::sort(out.begin(), out.end());
    return out;
  }
  Widget* rowAt(int pos) const {
    for (Widget* row : rows())
      if (row->getTag() == pos) return row;
    return nullptr;
  }
  // The row's top edge in the view's coordinates (0 at its bottom).
  float topInView(Widget* row) const {
    return m_view->convertToNodeSpace(row->convertToWorldSpace(cocos2d::CCPoint(0, row->getSize().height))).y;
  }
  // One wheel step over the list: towards the user (down the list) with -1.
  void wheelOver(float delta) {
    const cocos2d::CCPoint at = m_view->convertToWorldSpace(cocos2d::CCPoint(200, 150));
    wheel(delta, at.x, at.y);
    step();
  }
  // A click on the widget's middle.
  void clickOn(Widget* widget) {
    ASSERT_NE(widget, nullptr);
    const cocos2d::CCPoint at =
        widget->convertToWorldSpace(cocos2d::CCPoint(widget->getSize().width / 2, widget->getSize().height / 2));
    click(at.x, at.y);
    step();
  }
  // Engine time in 1/60-second frames.
  void runSeconds(float seconds) { step(static_cast<int>(seconds * 60 + 0.5f)); }

  lmtest::ScopedClock m_clock;
  CDataContext m_data;
  scenetest::TestScene* m_scene = nullptr;
  Widget* m_panel = nullptr;
  Widget* m_container = nullptr;
  Widget* m_loading = nullptr;
  Widget* m_noItem = nullptr;
  cocos2d::ui::CustomScrollView* m_view = nullptr;
  std::unique_ptr<RecordingRankList> m_list;
  LMScrollViewController* m_controller = nullptr;
  RowEvents m_events;
};

}  // namespace listtest
