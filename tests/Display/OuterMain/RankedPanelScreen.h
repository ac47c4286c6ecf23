// The lobby with its ranked panel, for the panel's tests: the lobby screen with every room a
// ranked room, a ranked mode of one session (rooms 1001 to 1003), the real ranked unit whose
// requests to the fight service are noted ("end fight <force> <reason>", "enrol <scene> <type>")
// instead of sent, the panel's texts, a player who has seen the ranked guide, a running series
// set up in the store, and the click on the ranked mode button that opens the panel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Display/InGameMain/RecipientCompetitiveNewbie.h"
#include "Display/OuterMain/SelectPanels/LMSelectPlayCompetitive.h"
#include "GameLogic/Logic/BehaviorCompetitive.h"
#include "engine/ui/Label.h"
#include "support/LobbyScreen.h"

namespace lobbyscreen {

class RankedUnit : public NLogic::CBehaviorCompetitive {
public:
  void onReqEndFight(int32_t bForceEnd, int32_t nEndReason) override {
    Note("end fight " + std::to_string(bForceEnd) + " " + std::to_string(nEndReason));
  }
  void onReqEnrollFight(uint32_t unSceneId, int nEnrollType) override {
    Note("enrol " + std::to_string(unSceneId) + " " + std::to_string(nEnrollType));
  }
};

class RankedPanelFixture : public LobbyScreenFixture {
protected:
  using Panel = NDisplay::LMSelectPlayCompetitive;
  static constexpr int kRankedGuideKey = NDisplay::CRecipientCompetitiveNewbie::kSelectRoomKey;

  void SetUp() override {
    LobbyScreenFixture::SetUp();
    auto* units = dynamic_cast<gamescenetest::StandInUnits*>(logic()->getOuterUnitManager());
    ASSERT_NE(units, nullptr);
    m_pRanked = new RankedUnit();
    units->addUnit(m_pRanked, NLogic::CBehaviorCompetitive::kUnitName);
    for (LMOneSceneData& scene : outer()->m_vecSceneData) scene.nPlayMode = 4;
    rankedSessions(1, {1001, 1002, 1003});
    // The ranked guide was seen before: a test that wants it clears the marker.
    setFlag(1, kRankedGuideKey, true);
    auto& strings = outer()->m_mapStringInfo;
    strings[Panel::kStrScoreMissing] = "再得%d分升星";
    strings[Panel::kStrAbandonAsk] = "abandon the series?";
  }
  void TearDown() override {
    LMCompetitiveData* data = ranked();
    data->m_stFightInfor = FightInfo_Competitive();
    data->m_stFightDuanInfo = FightDuanInfo_Competitive();
    data->m_bNewFightSeason = false;
    data->m_vecFightSeasonReward.clear();
    data->m_bCompetitiveAutoSit = false;
    LobbyScreenFixture::TearDown();
  }
  static LMCompetitiveData* ranked() { return LMDataManager::GetInstancePtr()->getCompetitiveData(); }

  // The ranked mode's sessions: `count` of them, each with these rooms; the first is "jingji"
  // (an animated icon), the others "dianfeng" (a still icon).
  void rankedSessions(int count, std::vector<int> rooms) {
    SESSION_CFG& cfg = outer()->m_SessionCfg;
    std::vector<int> indexes;
    for (int k = 0; k < count; ++k) {
      SESSION_BTN_CFG s;
      s.bVisible = true;
      s.nRoomPanelIndex = 4;
      s.strResource = k == 0 ? "jingji" : "dianfeng";
      s.strBackColor = k % 2 ? "gold" : "red";
      s.nGameType = 1;
      s.onlineNumber = static_cast<uint32_t>(500 + k);
      for (int id : rooms) s.vecRoomCfg.push_back({true, id});
      indexes.push_back(static_cast<int>(cfg.vecSessionBtnCfg.size()));
      cfg.vecSessionBtnCfg.push_back(s);
    }
    cfg.vecModeBtnCfg[1].vecSessionBtnCfgIndex = indexes;
    relink();
  }
  // Every ranked session gets these rooms.
  static void rankedRooms(const std::vector<int>& rooms) {
    SESSION_CFG& cfg = outer()->m_SessionCfg;
    for (int index : cfg.vecModeBtnCfg[1].vecSessionBtnCfgIndex) {
      cfg.vecSessionBtnCfg[static_cast<size_t>(index)].vecRoomCfg.clear();
      for (int id : rooms) cfg.vecSessionBtnCfg[static_cast<size_t>(index)].vecRoomCfg.push_back({true, id});
    }
  }
  // A running series in the room with the hearts (of max) and the score; the star needs
  // `starScore`.
  static void series(int scene, int hearts, int max, int score, int starScore = 0) {
    FightInfo_Competitive& fight = ranked()->m_stFightInfor;
    fight.bInStyle = true;
    fight.iSceneID = scene;
    fight.iCurHeart = hearts;
    fight.iMaxHeartCout = max;
    fight.iCurScore = score;
    fight.iRoundEndLeftTime = 600;
    ranked()->m_stFightDuanInfo.iFightScore2AddStar = starScore;
  }

  // Called just before the click on the ranked mode button.
  virtual void beforeRankedClick() {}
  // The lobby fitted to the window (the page buttons at the panel's right edge lie past the
  // window's edge otherwise), then a click on the ranked mode button, the panel come in.
  Panel* openRanked() {
    openFitted();
    if (!control("Panel_SelectArea_New", "Panel_SelectPlay")->isVisible()) backToModes();
    log.clear();
    beforeRankedClick();
    clickOn(modeButton(2));
    settle();
    return panel<Panel>();
  }
  // A widget of the panel, and one of its area.
  cocos2d::ui::Widget* part(const char* name) { return control(Panel::kRoot, name); }
  cocos2d::ui::Widget* part(const char* area, const char* name) {
    cocos2d::ui::Widget* holder = part(area);
    return holder ? holder->getOffspringByName(name) : nullptr;
  }
  static std::string label(cocos2d::ui::Widget* holder, const char* name) {
    auto* text = dynamic_cast<cocos2d::ui::Label*>(holder ? holder->getOffspringByName(name) : nullptr);
    return text ? text->getStringValue() : "<none>";
  }

  RankedUnit* m_pRanked = nullptr;
};

}  // namespace lobbyscreen
