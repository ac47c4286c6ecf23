// The ranked table of the side widget's tests: the real table scene of play mode 27 on the
// shipped layouts, with the side widget and the ranked bottom bar (where the hearts drop to) as
// the ranked rooms' manager makes them, fitted to the window; the ranked units' recorder stands
// in for the ranked unit (fight entry and end), a probe notes the table events the widget hands
// to the start buttons, the lobby is a plain scene; the run's data and a tier of three
// thresholds are in the data store.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/InGameMain/RecipientBottomBarCompetitive.h"
#include "Display/InGameMain/RecipientWidgetCompetitive.h"
#include "Display/Logic/ResizeManager.h"
#include "RankedUnitsRecorder.h"
#include "Source/Scene/LoadingSprite.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/LMEventManager.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "support/TableScreen.h"

namespace rankedwidget {

using Log = std::vector<std::string>;

constexpr int kRankedTable = 27;
constexpr int kTier = 31;
constexpr int kStar = 2;

// Notes the start-button hand-overs the table's panels hear: "table <type>/<id> n<nParam1>".
class StartProbe : public NDisplay::CRecipient {
public:
  explicit StartProbe(Log* heard) : m_heard(heard) {}
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override {
    if (nEventID != 100537) return true;
    auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
    m_heard->push_back("table " + std::to_string(nType) + "/" + std::to_string(nEventID) + " n" +
                       std::to_string(base ? base->nParam1 : -1));
    return true;
  }

private:
  Log* m_heard;
};

class RankedWidgetFixture : public tablescreen::TableScreenFixture {
protected:
  void SetUp() override {
    TableScreenFixture::SetUp();
    LMOneSceneData scene;
    scene.unSceneID = static_cast<uint32_t>(tablekit::ThreeSeats::SceneOf(kRankedTable));
    scene.nPlayMode = kRankedTable;
    store()->getOuterGameData()->m_vecSceneData.push_back(scene);
    panels = [this](NDisplay::CProvider* provider, GameSceneMode) {
      auto* probe = new StartProbe(&requests);
      probe->init(provider);
      provider->addRecipient(probe);
      auto* bar = new NDisplay::CRecipientBottomBarCompetitive();
      bar->setProvider(provider);
      provider->addRecipient(bar);
      widget = new NDisplay::CRecipientWidgetCompetitive();
      widget->init(provider);
      provider->addRecipient(widget);
    };
    m_manager->registerScene(LMSceneManager::kOuterMainScene, [this] {
      lobby = cocos2d::CCScene::create();
      return lobby;
    });
    auto& strings = store()->getOuterGameData()->m_mapStringInfo;
    strings[82] = "the fight could not start";
    strings[419] = "升星啦";
    setTier({{100, 1}, {200, 2}, {400, 3}}, 200);
    LMCompetitiveData* data = ranked();
    data->m_iCurFightDuanID = kTier;
    data->m_iCurFightStar = kStar;
    data->m_iFightScore2AddStar = 250;
    data->m_nPower = 5;
    FightInfo_Competitive& info = data->m_stFightInfor;
    info.bInStyle = true;
    info.iCurScore = 150;
    info.iFinishGameCount = 3;
    info.iCurHeart = 3;
    info.iRoundEndLeftTime = 600;
    locals.record({100294, 100330, 100006, 100468, 100646});
  }
  void TearDown() override {
    TableScreenFixture::TearDown();
    LMCompetitiveData* data = ranked();
    data->clearData();
    data->m_vecFightDuan.clear();
    data->m_iCurFightDuanID = data->m_iCurFightStar = data->m_iFightScore2AddStar = 0;
    if (LoadingSprite* loading = LoadingSprite::peekInstance()) loading->stopOnWidget();
  }

  static LMDataManager* store() { return LMDataManager::GetInstancePtr(); }
  static LMCompetitiveData* ranked() { return store()->getCompetitiveData(); }
  static FightInfo_Competitive& fight() { return ranked()->m_stFightInfor; }
  static int sceneId() { return tablekit::ThreeSeats::SceneOf(kRankedTable); }

  // The current tier's entry: its thresholds (score -> reward) and its marked score.
  static void setTier(const std::map<int32_t, int32_t>& thresholds, int marked) {
    FightDuanEntry entry;
    entry.iFightDuanID = kTier;
    entry.iFightStar = kStar;
    entry.iExtra2 = marked;
    entry.mapPairs = thresholds;
    ranked()->m_vecFightDuan = {entry};
  }

  // At the ranked table with the recorder in place of the ranked unit, the table's events taken.
  void atRankedTable() {
    ASSERT_NE(sitDown(kRankedTable), nullptr);
    ASSERT_NE(widget, nullptr);
    m_pTableUnits->addUnit(new rankedunits::RankedUnits(&requests), NLogic::ICompetitiveRequests::kUnitName);
    fitToWindow();
    locals.take();
    requests.clear();
  }
  static void send(int id, LMFramework::LMEventParam* param = nullptr) {
    CEventManager::GetInstancePtr()->SendEvent(id, param);
  }
  cocos2d::ui::Widget* part(const char* name) {
    return control(NDisplay::CRecipientWidgetCompetitive::kRootName, name);
  }
  bool shown(const char* name) { return part(name) && part(name)->isVisible(); }
  std::string text(const char* name) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(part(name));
    return label ? label->getStringValue() : "<none>";
  }
  int barPercent(const char* name) {
    auto* bar = dynamic_cast<cocos2d::ui::LoadingBar*>(part(name));
    return bar ? bar->getPercent() : -1;
  }
  // The score of this game goes up, as the ranked unit tells it.
  void pointUp(int gameScore) {
    ranked()->m_nGameingScore = gameScore;
    send(100402);
  }
  // The rising bar takes 125 frames whatever its distance.
  void untilBarRests() { steps(2.2f); }

  NDisplay::CRecipientWidgetCompetitive* widget = nullptr;  // owned by the scene
  cocos2d::CCScene* lobby = nullptr;
  Log requests;
};

}  // namespace rankedwidget
