// The rank lists' fixture pieces shared by the list tests and the list benchmark: a rank panel
// (a list area with a scroll view 300 high replaced by a desktop one with a bar, a loading area
// and a no-item tip over it, and the two row models 40 high with every widget the rank rows look
// up) written as a layout and read by the real reader; rank replies; and a paged rank list on the
// real paging base whose sends are recorded and whose replies are handed in as the rank unit
// delivers them.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Data/Sub/PlayerRankInfo.h"
#include "Data/Sub/WinRoundListViewData.h"
#include "GameLogic/Logic/RankListDataManager.h"
#include "Source/GUI/CustomScrollView.h"
#include "engine/ui/reader/GUIReader.h"
#include "gen/GameLogic/MRNewKRLRank/VEXELRankPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "support/LayoutBuilder.h"
#include "support/TempDir.h"

namespace listtest {

using cocos2d::ui::Widget;

constexpr uint32_t kOwnUin = 7777;
// The players of the fixture lists: rank r is account kFirstUin + r.
constexpr uint32_t kFirstUin = 100000;
constexpr float kViewHeight = 300.f;
constexpr float kRowHeight = 40.f;

// One page of a rank reply: ranks first .. first + count - 1 of `total`, the player at `ownRank`
// (0: not on the list). Rank r is kFirstUin + r, nicknamed "p<r>"; the win-round values are
// wins 5 and streak 2 unless `winValues` says otherwise.
inline std::unique_ptr<MRNewKRLRank::CResponseFetchRankInfo> RankPage(int first, int count, int total, int ownRank,
                                                                      int32_t rankId = 26006) {
  auto page = std::make_unique<MRNewKRLRank::CResponseFetchRankInfo>();
  page->dwM_uiUin = kOwnUin;
  page->iM_iRankID = rankId;
  page->iM_iMyRank = ownRank;
  page->iM_iAllFriendsCount = total;
  page->iM_iRankingStart = first;
  page->iM_iRankingEnd = first + count - 1;
  page->iM_iNodeNum = count;
  for (int i = 0; i < count; ++i) {
    MRNewKRLRank::RankInfo& node = page->astM_astRankInfo[i];
    const int rank = first + i;
    node.stM_stRankDetail.iM_iRankIndex = rank;
    node.stM_stRankDetail.dwM_uiUin = rank == ownRank ? kOwnUin : kFirstUin + static_cast<uint32_t>(rank);
    node.stM_stRankDetail.iM_iValue = 5;
    const std::string nick = "p" + std::to_string(rank);
    node.stM_stRankDetail.stM_stExData.nM_shNickLen = static_cast<int16_t>(nick.size());
    nick.copy(node.stM_stRankDetail.stM_stExData.szM_abNick, nick.size());
    node.stM_stPlugDetail.m_aiDetail[0] = 2;
  }
  return page;
}

// The paging base with recorded sends: every send "succeeds"; a reply is handed in with
// deliver(), which converts its entries as the ranked-play or win-round list does.
class RecordingRankList : public NLogic::ListViewDataManagerBase {
public:
  explicit RecordingRankList(bool bWinRound) : m_bWinRound(bWinRound) {
    m_nRspEventID = bWinRound ? LM_EV_UI_WIN_ROUND_RANK_LIST_DATA_RSP : LM_EV_UI_COMPETITIVE_RANK_LIST_DATA_RSP;
    setReqParam(30, 1, true, 100);
  }
  // A send that does not go (sendResult not 0) is not recorded.
  int sendReq(int32_t nStartIdx, int32_t nNum) override {
    if (sendResult == 0) sent.push_back(std::to_string(nStartIdx) + "+" + std::to_string(nNum));
    return sendResult;
  }
  void parseRspData(const Page& page, EntryList& out) override {
    const int32_t count = takePageTotals(page);
    for (int32_t i = 0; i < count; ++i) {
      const MRNewKRLRank::RankInfo& node = page.astM_astRankInfo[i];
      const MRNewKRLRank::RankDetail& detail = node.stM_stRankDetail;
      std::unique_ptr<CPlayerRankInfo> info;
      if (m_bWinRound) {
        auto rounds = std::make_unique<WinRoundListViewData>();
        rounds->nWinRoundNum = detail.iM_iValue;
        rounds->nWinStreakNum = node.stM_stPlugDetail.m_aiDetail[0];
        rounds->nWinRoundNumB = node.stM_stPlugDetail.m_aiDetail[1];
        rounds->nWinStreakNumB = node.stM_stPlugDetail.m_aiDetail[2];
        rounds->nShowPair = rounds->nWinRoundNum > 0 ? 0 : node.stM_stPlugDetail.m_aiDetail[4] == 1 ? 1 : 2;
        info = std::move(rounds);
      } else {
        info = std::make_unique<CPlayerRankInfo>();
      }
      placeEntry(*info, detail);
      info->strNickName.assign(detail.stM_stExData.szM_abNick,
                               static_cast<size_t>(std::max<int16_t>(0, detail.stM_stExData.nM_shNickLen)));
      out.push_back(std::move(info));
    }
  }
  // The reply as the rank unit hands it over.
  void deliver(const Page& page) { rspData(nullptr, &page); }
  void fail() {
    Page page;
    page.nM_shResultID = 3;
    rspData(nullptr, &page);
  }
  std::vector<std::string> take() {
    std::vector<std::string> out;
    out.swap(sent);
    return out;
  }
  std::vector<std::string> sent;
  int sendResult = 0;

private:
  bool m_bWinRound;
};

// The fixture rank panel, written to the folder and put on the parent: a list area with a
// scroll view 300 high (replaced by a desktop one with a bar), a loading area and a no-item tip
// over it, and the two row models (40 high) with every widget the rank rows look up.
struct RankPanel {
  Widget* panel = nullptr;
  Widget* container = nullptr;
  Widget* loading = nullptr;
  Widget* noItem = nullptr;
  cocos2d::ui::CustomScrollView* view = nullptr;
};

// A solid-coloured panel (the fixture draws no pictures of its own).
inline lmtest::LayoutBuilder::Widget& RankSolid(lmtest::LayoutBuilder::Widget& widget, int r, int g, int b) {
  return widget.option("colorType", 1).option("bgColorR", r).option("bgColorG", g).option("bgColorB", b);
}

// A label in the rows' dark text colour.
inline lmtest::LayoutBuilder::Widget& RankLabel(lmtest::LayoutBuilder::Widget& parent, const char* name) {
  return parent.child("Label", name)
      .option("text", "")
      .option("fontSize", 16)
      .option("colorR", 60)
      .option("colorG", 60)
      .option("colorB", 60);
}

// A row model 380 x 40; the win-round model has its counts and the give-bean button in place of
// the send-heart button. Backgrounds, marks and buttons are coloured panels.
inline void RankRowModel(lmtest::LayoutBuilder::Widget& root, const char* name, bool winRound) {
  auto& row = root.child("Layout", name).size(380, kRowHeight).pos(-1000, 0).anchor(0, 0);
  RankSolid(row.child("Layout", "Img_Background_other_main").size(380, kRowHeight).anchor(0, 0), 250, 244, 230);
  RankSolid(row.child("Layout", "Img_Background_self_main").size(380, kRowHeight).anchor(0, 0), 255, 222, 160);
  row.child("Layout", "Panel_Ranking02_touch_area").size(380, kRowHeight).anchor(0, 0).touch();
  row.child("ImageView", "Img_weishangbang_main").size(40, 30).pos(4, 5).anchor(0, 0).option("visible", false);
  row.child("ImageView", "Img_gold_main").size(40, 36).pos(4, 2).anchor(0, 0);
  auto& digits = row.child("Layout", "Panel_DigNumber_Ranking").size(44, 30).pos(6, 10).anchor(0, 0);
  for (const char* label : {"LabelAtlas_1734", "LabelAtlas_1734_Copy0", "LabelAtlas_1734_Copy1"})
    RankLabel(digits, label).size(44, 30).anchor(0, 0);
  // The head view is centred on its holder's corner.
  row.child("ImageView", "Img_head_main").size(36, 36).pos(95, 40).anchor(0, 0);
  RankLabel(row, "Label_name_main").size(100, 20).pos(125, 12).anchor(0, 0);
  RankLabel(row, "Label_score_main").size(80, 20).pos(200, 12).anchor(0, 0);
  RankSolid(row.child("Layout", "Img_xuanzhongkuang").size(6, kRowHeight).anchor(0, 0), 230, 120, 40);
  RankSolid(row.child("Layout", "Img_PaihangBotton_Ranking").size(380, 2).anchor(0, 0), 200, 190, 170);
  row.child("ImageView", "Img_cobalt_main").size(16, 16).pos(196, 24).anchor(0, 0).touch();
  row.child("ImageView", "Img_nianhui_main").size(16, 16).pos(214, 24).anchor(0, 0).touch();
  if (winRound) {
    RankLabel(row, "Label_shengjuNum_main").size(80, 20).pos(200, 12).anchor(0, 0);
    RankLabel(row, "Label_liansheng_main").size(60, 20).pos(250, 12).anchor(0, 0);
    RankSolid(row.child("Layout", "Btn_GiveDou_Ranking").size(60, 30).pos(310, 5).anchor(0, 0).touch(), 230, 170, 50);
  } else {
    RankSolid(row.child("Layout", "Btn_SendHeart_Ranking").size(60, 30).pos(310, 5).anchor(0, 0).touch(), 220, 80, 90);
  }
  RankLabel(RankSolid(row.child("Layout", "Panel_yisong").size(60, 30).pos(310, 5).anchor(0, 0), 170, 170, 170),
            "Label_songDou")
      .size(60, 30)
      .anchor(0, 0);
}

inline RankPanel BuildRankPanel(const lmtest::TempDir& dir, Widget* parent) {
  RankPanel out;
  lmtest::LayoutBuilder layout(800, 600);
  auto& root = layout.root("Layout", "Panel_rank").size(800, 600).anchor(0, 0);
  auto& list = RankSolid(root.child("Layout", "Panel_list").size(420, 340).pos(40, 40).anchor(0, 0), 70, 90, 120);
  list.child("ScrollView", "ScrollView_rank").size(400, kViewHeight).pos(0, 20).anchor(0, 0).touch();
  list.child("Layout", "Panel_loading").size(400, kViewHeight).pos(0, 20).anchor(0, 0);
  list.child("Label", "Label_noitem").size(200, 30).pos(100, 150).anchor(0, 0).option("text", "nobody");
  RankRowModel(root, "Panel_Ranking01_main", false);
  RankRowModel(root, "Panel_Ranking02_main", true);
  const std::string file = dir.write("ui/rank.json", layout.json());
  out.panel = cocos2d::extension::GUIReader::shareReader()->widgetFromJsonFile(file.c_str());
  if (!out.panel) return out;
  parent->addChild(out.panel);
  out.container = out.panel->getChildByName("Panel_list");
  auto* model = dynamic_cast<cocos2d::ui::ScrollView*>(out.container->getChildByName("ScrollView_rank"));
  out.view = cocos2d::ui::CustomScrollView::create();
  out.view->copyPropertiesFromScrollView(model);
  out.view->setName("CustomScrollView_rank");
  cocos2d::CCNode* thumb = cocos2d::CCNode::create();
  thumb->setContentSize(cocos2d::CCSize(10, 40));
  cocos2d::CCNode* channel = cocos2d::CCNode::create();
  channel->setContentSize(cocos2d::CCSize(10, kViewHeight));
  out.view->setThumbAndChannelSprite(thumb, channel, 0, 0, 1.f);
  out.container->addChild(out.view);
  out.container->removeChild(model, true);
  out.loading = out.container->getChildByName("Panel_loading");
  out.noItem = out.container->getChildByName("Label_noitem");
  // The loading area and the tip lie over the list, as in the rank panel.
  out.loading->setZOrder(1);
  out.noItem->setZOrder(1);
  return out;
}

}  // namespace listtest
