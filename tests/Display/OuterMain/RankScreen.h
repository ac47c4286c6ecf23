// The lobby with its rank panels, for their tests: the lobby screen on the shipped layout, the
// game service over a recording SDK service that notes every rank-page request the real rank
// lists send ("rank <kind> <start>+<count>"), a ranked unit that notes the records request
// ("fight record"), replies handed to the rank lists as the rank unit hands them over, the
// season's end in the friends' list reply, the lobby strings the panels use, and the ranked
// selection panel's layout loaded into the hook panel so that its disappear timeline can run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/ServersTime.h"
#include "Display/Logic/WidgetCache.h"
#include "Display/OuterMain/RankPanelParts.h"
#include "Display/OuterMain/SelectPanels/SelectFlow.h"
#include "GameLogic/Control/CompetitiveUnitSeams.h"
#include "GameLogic/Logic/RankListDataManager.h"
#include "GameLogic/NOVA/RecordingService.h"
#include "Source/Scene/ListUIController/RankListAdapter.h"
#include "Source/Scene/ListUIController/RankPanel.h"
#include "engine/ui/Label.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/GameLogic/MRNewKRLRank/VEXELRankPara.h"
#include "support/LobbyScreen.h"
#include "support/SettableClock.h"

namespace lobbyscreen {

using gamescenetest::Note;

// The SDK service: a rank-page request is noted with its kind, start and count.
class RankRequestService : public novatest::RecordingService {
public:
  int SendTransparentMsg(NOVA::CMsg* msg, int timeout, uint32_t* seq) override {
    RecordingService::SendTransparentMsg(msg, timeout, seq);
    auto* fetch = msg ? dynamic_cast<MRNewKRLRank::CRequestFetchRankInfo*>(msg->GetPara()) : nullptr;
    if (fetch)
      gamescenetest::Note("rank " + std::to_string(fetch->iM_iRankID) + " " + std::to_string(fetch->iM_iStartIndex) +
                          "+" + std::to_string(fetch->iM_iShowNum));
    return 0;
  }
};

// The ranked unit as the record panel sees it.
class FightRecordUnit : public LMFramework::CLogicUnit, public NLogic::IFightRecordRequests {
public:
  int onReqFetchFightDuanRecord() override {
    gamescenetest::Note("fight record");
    return 0;
  }
};

class RankScreenFixture : public LobbyScreenFixture {
protected:
  static constexpr int kGlobal = rankpanel::kKindGlobal;
  static constexpr int kFriends = rankpanel::kKindFriends;
  static constexpr int kWinRound = rankpanel::kKindWinRound;
  static constexpr int32_t kNow = 1800000000;

  RankScreenFixture() : m_game(&m_sdk) {}
  void SetUp() override {
    LobbyScreenFixture::SetUp();
    m_game.setOpenId("OPEN-77");
    auto* units = dynamic_cast<gamescenetest::StandInUnits*>(logic()->getOuterUnitManager());
    ASSERT_NE(units, nullptr);
    units->addUnit(new FightRecordUnit(), NLogic::IFightRecordRequests::kUnitName);
    m_bFriendsFirstPending = CompetitiveScoreRankListAdapter::isFirstRequestPending();
    m_bWinRoundFirstPending = WinRoundRankListAdapter::isFirstRequestPending();
    resetLists();
    m_savedTime = *LMServersTime::getInstance();
    LMServersTime::getInstance()->setServersTime(kNow);
    auto& strings = outer()->m_mapStringInfo;
    strings[rankpanel::kStrDaysLeft] = "还剩%d天";
    strings[rankpanel::kStrLastDay] = "last day";
    strings[rankpanel::kStrRankingOver] = "ranking over";
    strings[rankpanel::kStrWinRoundRule] = "most games won this week";
  }
  void TearDown() override {
    // The server clock as it was: it lives on into the later tests of the program.
    *LMServersTime::getInstance() = m_savedTime;
    resetLists();
    for (auto* list : lists()) list->setListParam(0, 0, false, 0);
    CompetitiveScoreRankListAdapter::setFirstRequestPending(m_bFriendsFirstPending);
    WinRoundRankListAdapter::setFirstRequestPending(m_bWinRoundFirstPending);
    rankpanel::RulesPages::setPages(rankpanel::RulesPages::kDefaultRankedPage,
                                    rankpanel::RulesPages::kDefaultWinRoundPage);
    LobbyScreenFixture::TearDown();
  }
  static std::vector<NLogic::ListViewDataManagerBase*> lists() {
    return {NLogic::CompetitiveScoreRankDataMgr::getInstance(), NLogic::CompetitiveScoreGlobeRankDataMgr::getInstance(),
            NLogic::WinRoundRankDataMgr::getInstance()};
  }
  static NLogic::ListViewDataManagerBase* list(int kind) {
    return kind == kGlobal
               ? static_cast<NLogic::ListViewDataManagerBase*>(NLogic::CompetitiveScoreGlobeRankDataMgr::getInstance())
           : kind == kFriends
               ? static_cast<NLogic::ListViewDataManagerBase*>(NLogic::CompetitiveScoreRankDataMgr::getInstance())
               : NLogic::WinRoundRankDataMgr::getInstance();
  }
  // Every list empty, no request remembered, the adapters' first openings behind them.
  static void resetLists() {
    for (auto* l : lists()) l->resetData();
    CompetitiveScoreRankListAdapter::setFirstRequestPending(false);
    WinRoundRankListAdapter::setFirstRequestPending(false);
  }

  // The rank-page requests noted since the last call.
  Log takeRequests() {
    Log out = only({"rank "});
    log.clear();
    return out;
  }
  // A reply of that kind with ranks first .. first + count - 1 of total, the player at ownRank;
  // the friends' list carries the season's end (server seconds) among its extra values.
  static void deliver(int kind, int first, int count, int total, int ownRank = 0, int32_t seasonEnd = 0) {
    auto page = listtest::RankPage(first, count, total, ownRank, kind);
    const int32_t extra[6] = {0, 0, 0, 0, 0, seasonEnd};
    for (int k = 0; k < 6; ++k)
      for (int b = 0; b < 4; ++b)
        page->szM_abReserved[4 * k + b] = static_cast<char>((static_cast<uint32_t>(extra[k]) >> (8 * b)) & 0xFF);
    page->nM_shReservedLen = 24;
    list(kind)->rspData(nullptr, page.get());
  }

  // The ranked selection panel becomes the lobby's shown panel: the ranked pair comes in.
  void showRankedSelection() {
    outer()->m_bIsCompetivitePanelOnShown = true;
    LMFramework::LMEventParamBase param;
    param.bParam1 = true;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTU_OUT_MAIN_MODLE_DISPLAY, &param);
    settle();
  }
  // The ranked selection panel's layout in the hook panel, so that its timelines are known (the
  // ranked panel loads it on the lobby's first entry).
  void loadRankedSelectPanel() {
    cocos2d::ui::Widget* hook = control("Panel_HookPanel");
    ASSERT_NE(hook, nullptr);
    if (hook->getOffspringByName("Panel_SelectRoom_05")) return;
    cocos2d::ui::Widget* panel =
        CWidgetCache::getInstance()->createWidgetFromJsonFile("image/UI/main/ChooseRoom_05.json");
    ASSERT_NE(panel, nullptr);
    hook->addChild(panel);
  }
  // The ranked selection panel leaves: its disappear timeline runs through the scene.
  void rankedPanelLeaves() {
    ASSERT_TRUE(selectflow::PlayTimeline(lobby(), "ChooseRoom_05.json", "Panel_SelectRoom_xiaoshi"));
    settle();
  }
  // Whether the widget and every parent are visible.
  static bool shown(cocos2d::ui::Widget* widget) {
    for (cocos2d::CCNode* node = widget; node; node = node->getParent())
      if (!node->isVisible()) return false;
    return widget != nullptr;
  }
  static std::string text(cocos2d::ui::Widget* parent, const char* name) {
    auto* label = parent ? dynamic_cast<cocos2d::ui::Label*>(parent->getOffspringByName(name)) : nullptr;
    return label ? label->getStringValue() : "<none>";
  }

  lmtest::ScopedClock m_clock;
  LMServersTime m_savedTime;
  bool m_bFriendsFirstPending = true;
  bool m_bWinRoundFirstPending = true;
  RankRequestService m_sdk;
  NovaGameService m_game;
};

}  // namespace lobbyscreen
