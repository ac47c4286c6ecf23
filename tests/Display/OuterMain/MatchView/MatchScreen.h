// The lobby's match panel as a player reaches it: the real lobby scene (LobbyScreenFixture) with
// the match-series unit of the logic answering through the real data store. The unit's replies
// go to "lm_mainUI", which here hands them to the lobby scene as the UI component does; the
// requests the panel sends to "lm_GameLogic" are noted with their numbers ("<id> <nParam1>
// <nParam2>", a join as "<id> join <series>,<game>,<check>").
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/ItemInfoConfig.h"
#include "Display/Logic/ResizeManager.h"
#include "Display/OuterMain/MatchView/LMMatchDetailDialog.h"
#include "Display/OuterMain/MatchView/LMMatchDialog.h"
#include "Display/OuterMain/MatchView/LMMatchItem.h"
#include "Display/OuterMain/MatchView/RecipientOuterMatchView.h"
#include "Display/OuterMain/SelectPanels/LMSelectPlaySession.h"
#include "GameLogic/Logic/BehaviorOuterMatchSeries.h"
#include "Source/GUI/CustomListView.h"
#include "engine/ui/Label.h"
#include "framework/Event/LMEventHandler.h"
#include "gen/GameLogic/MarloOlympicSvr/OlympicSvrMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "support/LobbyScreen.h"
#include "support/SettableClock.h"
#include "framework/Base/LMComponentIds.h"

namespace matchscreen {

using lobbyscreen::Log;

// "lm_GameLogic": the requests of the match views with their numbers.
class MatchRequests : public LMFramework::LMEventHandler {
public:
  MatchRequests() {
    setName("lm_GameLogic");
    reRegister();
  }
  ~MatchRequests() override { unRegister(); }
  bool EventProc(int, int nEventID, LMFramework::LMEventParam* pParam, LMFramework::LMEventHandle) override {
    auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
    std::string line = std::to_string(nEventID);
    if (param && nEventID == LM_EV_UTE_REQ_MARCH_JOINGAME) {
      const auto* join = static_cast<const TReqJoinGame*>(param->pParam);
      line += join ? " join " + std::to_string(join->nSeriesId) + "," + std::to_string(join->nGameId) + "," +
                         std::to_string(join->nCheckTime)
                   : " join none";
    } else if (param) {
      line += " " + std::to_string(param->nParam1) + " " + std::to_string(param->nParam2);
    }
    heard.push_back(line);
    return true;
  }
  Log take() {
    Log out;
    out.swap(heard);
    return out;
  }
  Log heard;
};

// "lm_mainUI": the logic's replies to the lobby scene, as the UI component hands them on; the
// window-change notice (the lobby sends one on entry) goes to the resize manager, which fits
// the lobby to the window.
class MainUiForwarder : public LMFramework::LMEventHandler {
public:
  MainUiForwarder() {
    setName("lm_mainUI");
    reRegister();
  }
  ~MainUiForwarder() override { unRegister(); }
  bool EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                 LMFramework::LMEventHandle sender) override {
    LMFramework::LMEventManager* events = LMFramework::LMEventManager::GetInstancePtr();
    const bool resize = nType == LM_EV_TP_CLIENT_INNER && nEventID == LM_EV_LOCAL_UI_RESIZE;
    events->SendEventToHandler(
        nType, nEventID, pParam,
        events->GetHandlerByName(resize ? LM_ID_RESIZABLE_MANAGER : LMOuterMainScene::kSceneName), sender);
    return true;
  }
};

// One series of a reply to build.
struct SeriesSpec {
  int id = 0;
  int matchId = 77;
  const char* title = "series";
  const char* desc = "";
  int timeType = 0;
  int status = 2;
  int startTime = 0;  // of the series and of its current game
  int gameId = 5;
  int joined = 0;
  int players = 0;
  int startCountdown = 3600;
  int joinCountdown = 60;
  int scene = 0;
  int icon = 1;
  int hasRank = 0;
  int challengePlayers = 0;
  std::vector<TTicketInfo> tickets;
  std::vector<TBonusInfo> bonuses;  // the first prize level
};

class MatchScreenFixture : public lobbyscreen::LobbyScreenFixture {
protected:
  static constexpr int kMatch = 77;

  void SetUp() override {
    lobbyscreen::LobbyScreenFixture::SetUp();
    gameLogic.reset();
    mainUI.reset();
    requests = std::make_unique<MatchRequests>();
    forwarder = std::make_unique<MainUiForwarder>();
    auto* units = dynamic_cast<gamescenetest::StandInUnits*>(logic()->getOuterUnitManager());
    ASSERT_NE(units, nullptr);
    series = new NLogic::CBehaviorOuterMatchSeries();
    units->addUnit(series, NLogic::CBehaviorOuterMatchSeries::kUnitName);
    auto& strings = outer()->m_mapStringInfo;
    strings[221] = "No.%d";
    strings[222] = "No.%d-%d";
    strings[233] = "Pay %d diamonds for %s?";
    strings[234] = "today %d/%d %02d:%02d";
    strings[235] = "on %d/%d %02d:%02d";
    strings[236] = "free";
    strings[237] = "%d x %s";
    strings[244] = "Use %d ticket for %s?";
    locals.record({LM_EV_UTE_REQ_SHOW_ENTER_ROOM_LOADING, LM_EV_UTE_REQ_HIDE_ENTER_ROOM_LOADING,
                   LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE, LM_EV_UI_SHOW_MATCH_REAL_NAME_VIEW, LM_EV_UTE_SHOW_SHOP_DIAMOND,
                   LM_EV_UTE_SHOW_SHOP_ROUND});
  }
  void TearDown() override {
    LMMatchDataManager* store = LMMatchDataManager::getInstance();
    store->setAllSeriesInfo({});
    store->m_vecSeriesDetail.clear();
    store->m_vecPlayerRankInfo.clear();
    store->setUseTicketInfo({});
    store->setTicketStrInfo({});
    store->setCurMatchId(0);
    store->setRVQMatchId(-1);
    requests.reset();
    forwarder.reset();
    lobbyscreen::LobbyScreenFixture::TearDown();
  }

  // The match list the match-series unit keeps: (id, type, online) each.
  void listMatches(const std::vector<std::vector<int>>& matches) {
    auto answer = std::make_unique<MarloOlympicSvr::CRspFetchMatchList>();
    answer->nMatchListLen = static_cast<int16_t>(matches.size());
    for (size_t i = 0; i < matches.size(); ++i) {
      answer->astMatchList[i].iId = matches[i][0];
      answer->astMatchExtraList[i].iMatchType = matches[i][1];
      answer->astMatchExtraList[i].iOnlinePlayerNum = matches[i][2];
    }
    series->OnRspFetchMatchList(0, answer.get());
    step();
  }

  // The series reply of the match-series unit.
  void answerSeries(const std::vector<SeriesSpec>& specs, int result = 0) {
    auto answer = std::make_unique<MarloOlympicSvr::CRspFetchSeriesList>();
    answer->nResultID = static_cast<int16_t>(result);
    answer->nSeriesListLen = static_cast<int16_t>(specs.size());
    for (size_t i = 0; i < specs.size(); ++i) {
      const SeriesSpec& s = specs[i];
      MarloOlympicSvr::TSeries& entry = answer->astSeriesList[i];
      entry.iId = s.id;
      entry.iMatchId = s.matchId;
      entry.nTitleLen = static_cast<int16_t>(std::strlen(s.title));
      std::memcpy(entry.szTitle, s.title, std::strlen(s.title));
      entry.nTimeDescLen = static_cast<int16_t>(std::strlen(s.desc));
      std::memcpy(entry.szTimeDesc, s.desc, std::strlen(s.desc));
      entry.iStartTime = s.startTime;
      entry.iHasRank = s.hasRank;
      entry.iServerTimeStamp = static_cast<int32_t>(nowSeconds());
      entry.iStartCountdownTime = s.startCountdown;
      entry.iJoinCountdownTime = s.joinCountdown;
      entry.nTicketLen = static_cast<int16_t>(s.tickets.size());
      for (size_t t = 0; t < s.tickets.size(); ++t) {
        entry.astTicket[t].iType = s.tickets[t].nTicketType;
        entry.astTicket[t].iId = s.tickets[t].nItemId;
        entry.astTicket[t].iNum = s.tickets[t].nNum;
      }
      if (!s.bonuses.empty()) {
        entry.nBonusLevelListLen = 1;
        entry.astBonusLevelList[0].nBonusListLen = static_cast<int16_t>(s.bonuses.size());
        for (size_t b = 0; b < s.bonuses.size(); ++b) {
          entry.astBonusLevelList[0].astBonusList[b].iType = s.bonuses[b].nBonusType;
          entry.astBonusLevelList[0].astBonusList[b].iId = s.bonuses[b].nItemId;
          entry.astBonusLevelList[0].astBonusList[b].iNum = s.bonuses[b].nNum;
        }
      }
      entry.stCurGame.iIsAlreadyJoin = s.joined;
      entry.stCurGame.iId = s.gameId;
      entry.stCurGame.iSeriesId = s.id;
      entry.stCurGame.iStartTime = s.startTime;
      entry.stCurGame.iStatus = s.status;
      entry.stCurGame.iPlayerNum = s.players;
      MarloOlympicSvr::TSeriesExtra& extra = answer->astSeriesExtraList[i];
      extra.iIconId = s.icon;
      extra.iTimeType = s.timeType;
      extra.iSceneId = s.scene;
      extra.iChallengePlayerNum = s.challengePlayers;
    }
    series->OnRspFetchSeriesList(0, answer.get());
    step();
  }

  static int64_t nowSeconds() { return lm::WallMs() / 1000; }

  // The match panel of the match session of mode 3 ("bisai", session 3 of match 77) opened by
  // clicks: the mode, then the session. The matches must be listed first.
  NDisplay::CRecipientOuterMatchView* openMatchPanel() {
    openLobby();
    if (!control("Panel_SelectArea_New", "Panel_SelectPlay")->isVisible()) backToModes();
    clickOn(modeButton(3));
    settle();
    auto* sessions = panel<NDisplay::LMSelectPlaySession>();
    cocos2d::ui::Widget* entry = nullptr;
    cocos2d::CCArray* items = sessions ? sessions->getSessionList()->getItems() : nullptr;
    for (unsigned i = 0; items && i < items->count() && !entry; ++i) {
      auto* each = static_cast<cocos2d::ui::Widget*>(items->objectAtIndex(i));
      if (each->getUserDataInt() == 1u) entry = each;  // session 3's position in the mode
    }
    EXPECT_NE(entry, nullptr) << "the match session is listed";
    requests->take();
    if (entry) clickOn(entry);
    settle(12);
    return recipient();
  }
  NDisplay::CRecipientOuterMatchView* recipient() { return panel<NDisplay::CRecipientOuterMatchView>(); }
  LMMatchDialog* dialog() { return recipient() ? recipient()->getMatchDialog() : nullptr; }
  LMMatchDetailDialog* detail() { return recipient() ? recipient()->getMatchDetailDialog() : nullptr; }
  // Row n of the list (the spacers not counted).
  LMMatchItem* row(size_t n) {
    const std::vector<LMMatchItem*>& items = dialog()->getItems();
    return n < items.size() ? items[n] : nullptr;
  }
  static cocos2d::ui::Widget* in(cocos2d::ui::Widget* parent, const char* name) {
    return parent ? parent->getOffspringByName(name) : nullptr;
  }
  static std::string text(cocos2d::ui::Widget* parent, const char* name) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(in(parent, name));
    return label ? label->getStringValue() : "<none>";
  }
  static bool shown(cocos2d::ui::Widget* parent, const char* name) {
    cocos2d::ui::Widget* widget = in(parent, name);
    return widget && widget->isVisible();
  }
  // The buttons of the row's bottom group that show, by index.
  static std::vector<int> rowButtons(LMMatchItem* item) {
    std::vector<int> out;
    for (int i = 0; i < 8; ++i)
      if (shown(item->getRow(), LMMatchItem::kButtons[i])) out.push_back(i);
    return out;
  }
  static std::vector<int> rowDetails(LMMatchItem* item) {
    std::vector<int> out;
    for (int i = 0; i < 4; ++i)
      if (shown(item->getRow(), LMMatchItem::kDetails[i])) out.push_back(i);
    return out;
  }
  // Engine time in steps of `step` seconds (a tenth unless asked otherwise): the rows' clocks tick
  // once a second, so long stretches may go a second a frame.
  void advance(float seconds, float step = 0.1f) {
    for (float done = 0; done < seconds - 1e-4f; done += step) director()->mainLoop(step);
  }

  std::unique_ptr<MatchRequests> requests;
  std::unique_ptr<MainUiForwarder> forwarder;
  NLogic::CBehaviorOuterMatchSeries* series = nullptr;  // owned by the unit manager
};

}  // namespace matchscreen
