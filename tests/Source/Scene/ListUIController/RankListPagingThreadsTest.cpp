// A 3,000-player ranked-play list paged from the loopback directory peer through the logged-in
// client: the fixture rank panel on a running scene, the real rank list and rank unit, the wheel
// over the list. Scrolling down and back up asks for the next and the previous 30-row pages, the
// window of held records stays capped, and the rows show the pages as they come (no row reads an
// entry the window dropped).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Display/Logic/DisplayContext.h"
#include "ListFixture.h"
#include "Source/Scene/ListUIController/CompetitiveRankItem.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/ui/Label.h"
#include "engine/ui/TouchGroup.h"
#include "support/EngineFixture.h"
#include "support/LobbyWorld.h"
#include "support/ViewInput.h"

namespace {

using cocos2d::ui::Widget;

// A reply of the fixture's ranks for the logged-in account: its own entry carries its number.
std::unique_ptr<MRNewKRLRank::CResponseFetchRankInfo> RankPage(int first, int count, int total, int ownRank) {
  auto page = listtest::RankPage(first, count, total, ownRank);
  page->dwM_uiUin = lobbytest::kUin;
  for (int i = 0; i < count; ++i) {
    MRNewKRLRank::RankDetail& detail = page->astM_astRankInfo[i].stM_stRankDetail;
    if (detail.dwM_uiUin == listtest::kOwnUin) detail.dwM_uiUin = lobbytest::kUin;
  }
  return page;
}
using NLogic::CompetitiveScoreRankDataMgr;

// The engine test bench's tear-down, for a world that runs the engine beside the program.
struct EngineTeardown : enginetest::EngineFixture {
  void TestBody() override {}
  void tearDown() { EngineFixture::TearDown(); }
};

class RankListPagingTest : public lobbytest::LobbyWorld {
protected:
  void SetUp() override {
    ASSERT_TRUE(LogIn());
    LMDataManager::GetInstancePtr()->getLoginInfoData()->m_uUin = lobbytest::kUin;
    ASSERT_TRUE(m_display.Start());
    cocos2d::CCDirector::sharedDirector()->setOpenGLView(cocos2d::CCEGLView::sharedOpenGLView());
    cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(800, 600);
    cocos2d::CCFileUtils::sharedFileUtils()->setDefaultResRootPath(LM_RESOURCE_DIR);
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    m_group = cocos2d::ui::TouchGroup::create();
    scene->addChild(m_group);
    cocos2d::CCDirector::sharedDirector()->runWithScene(scene);
    step();
    m_root = cocos2d::ui::Layout::create();
    m_root->setSize(cocos2d::CCSize(800, 600));
    m_group->addWidget(m_root);
    m_panel = listtest::BuildRankPanel(m_dir, m_root);
    ASSERT_NE(m_panel.panel, nullptr);
    list()->attachPageSink();
    list()->setReqParam(30, 1, true, 100);
    CompetitiveScoreRankListAdapter::setFirstRequestPending(false);
    auto* adapter =
        new CompetitiveScoreRankListAdapter(m_panel.panel->getChildByName("Panel_Ranking01_main"), nullptr, list());
    m_controller =
        new LMScrollViewController(adapter, m_panel.container, m_panel.view, m_panel.loading, m_panel.noItem);
    m_controller->registerEvents();
    step();
  }
  void TearDown() override {
    if (m_controller) m_controller->release();
    cocos2d::CCDirector::sharedDirector()->replaceScene(cocos2d::CCScene::create());
    step(2);
    // The engine goes as after an engine test (the world keeps the program's side).
    EngineTeardown().tearDown();
    m_display.Stop();
    list()->resetData();
    list()->setListParam(0, 0, false, 0);
    LobbyWorld::TearDown();
  }
  static CompetitiveScoreRankDataMgr* list() { return CompetitiveScoreRankDataMgr::getInstance(); }
  static void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) cocos2d::CCDirector::sharedDirector()->mainLoop(1.f / 60);
  }
  // The program's frame and the engine's.
  bool RunShown(const std::function<bool()>& done) {
    return RunUntil([&] {
      step();
      return done();
    });
  }
  // The start index of the last page request the directory received.
  int lastStart() {
    const auto sent = Sent(16013);
    if (sent.empty()) return -999;
    const auto req = Decode<MRNewKRLRank::CRequestFetchRankInfo>(sent.back());
    return req ? req->iM_iStartIndex : -998;
  }
  void wheelOver(float delta) {
    const cocos2d::CCPoint at = m_panel.view->convertToWorldSpace(cocos2d::CCPoint(200, 150));
    ASSERT_NO_FATAL_FAILURE(viewinput::Wheel(delta, cocos2d::CCPoint(at.x, 600 - at.y), "the rank list"));
    step();
  }
  std::vector<Widget*> rows() const {
    std::vector<Widget*> out;
    if (cocos2d::CCArray* children = m_panel.view->getInnerContainer()->getChildren())
      for (cocos2d::CCObject* child : children->data())
        if (auto* row = dynamic_cast<Widget*>(child)) out.push_back(row);
    return out;
  }
  // Every data row shows the player of its position: nickname "p<rank>".
  void expectRowsShowTheirPlayers() {
    for (Widget* row : rows()) {
      auto* rank = dynamic_cast<CompetitiveRankItem*>(row);
      if (!rank) continue;
      ASSERT_NE(list()->getItemData(row->getTag()), nullptr) << "a shown row whose entry left: " << row->getTag();
      auto* name = dynamic_cast<cocos2d::ui::Label*>(rank->getContent()->getOffspringByName("Label_name_main"));
      ASSERT_NE(name, nullptr);
      EXPECT_EQ(name->getStringValue(), "p" + std::to_string(row->getTag() + 1));
    }
  }
  int topTag() const {
    int top = INT32_MAX;
    for (Widget* row : rows()) top = std::min(top, row->getTag());
    return top;
  }

  CDisplayContext m_display;
  lmtest::TempDir m_dir;
  cocos2d::ui::TouchGroup* m_group = nullptr;
  cocos2d::ui::Layout* m_root = nullptr;
  listtest::RankPanel m_panel;
  LMScrollViewController* m_controller = nullptr;
};

TEST_F(RankListPagingTest, ScrollingDownAndBackUpPagesThroughTheDirectory) {
  // The player at rank 1500 of 3000: the first page comes around it.
  Answer(16013, *RankPage(1486, 30, 3000, 1500));
  m_controller->initDatas();
  ASSERT_TRUE(RunShown([&] { return !rows().empty(); }));
  EXPECT_EQ(lastStart(), -1);
  EXPECT_EQ(topTag(), 1495);
  expectRowsShowTheirPlayers();

  // Down: each next page is asked for once the bottom row nears the held end, and shown.
  int asked = static_cast<int>(Sent(16013).size());
  for (int page = 0; page < 4; ++page) {
    const int next = list()->getMaxViewIndex() + 2;  // its first rank
    Answer(16013, *RankPage(next, 30, 3000, 1500));
    for (int i = 0; i < 60 && list()->getMaxViewIndex() < next + 28; ++i) {
      wheelOver(-1);
      Frames(3);
      step();
    }
    ASSERT_EQ(list()->getMaxViewIndex(), next + 28) << "page " << page;
    EXPECT_GT(static_cast<int>(Sent(16013).size()), asked);
    EXPECT_EQ(lastStart(), next) << "page " << page << ": the page right after the last row shown";
    asked = static_cast<int>(Sent(16013).size());
    EXPECT_LE(list()->getItemCount(), 101u) << "the window settles one above its cap";
    expectRowsShowTheirPlayers();
  }
  EXPECT_GT(list()->getMinViewIndex(), 1485) << "the first pages left the window";

  // Back up past the first held row: the previous pages come back.
  for (int page = 0; page < 2; ++page) {
    const int before = list()->getMinViewIndex();
    Answer(16013, *RankPage(before + 1 - 30, 30, 3000, 1500));
    for (int i = 0; i < 80 && list()->getMinViewIndex() >= before; ++i) {
      wheelOver(1);
      Frames(3);
      step();
    }
    ASSERT_EQ(list()->getMinViewIndex(), before - 30) << "page " << page;
    EXPECT_EQ(lastStart(), before + 1 - 30);
    expectRowsShowTheirPlayers();
  }
  EXPECT_EQ(rows().size() + m_controller->getItemPool()->count() <= 12u, true) << "only the rows in view exist";
}

TEST_F(RankListPagingTest, AHeartSentFromARowReachesTheMailService) {
  Answer(16013, *RankPage(1, 30, 3000, 0));
  m_controller->initDatas();
  ASSERT_TRUE(RunShown([&] { return !rows().empty(); }));
  auto* row = dynamic_cast<CompetitiveRankItem*>(rows().at(1));
  ASSERT_NE(row, nullptr);
  Widget* send = row->getContent()->getOffspringByName("Btn_SendHeart_Ranking");
  ASSERT_TRUE(send->isVisible());
  const size_t before = web.Requests().size();
  const cocos2d::CCPoint at =
      send->convertToWorldSpace(cocos2d::CCPoint(send->getSize().width / 2, send->getSize().height / 2));
  ASSERT_NO_FATAL_FAILURE(viewinput::ClickAt(cocos2d::CCPoint(at.x, 600 - at.y), viewinput::NameOf(send)));
  step();
  ASSERT_TRUE(RunShown([&] { return web.Requests().size() > before; }));
  const std::string body = web.Requests().back().body;
  EXPECT_NE(body.find(std::to_string(row->getUin())), std::string::npos) << body;
}

}  // namespace
