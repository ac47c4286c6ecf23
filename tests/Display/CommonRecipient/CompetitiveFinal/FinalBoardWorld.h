// The ranked result board's test world: the shipped "FightRoundResult.json" and effect documents
// (the resource root is the test's folder, the shipped resources a search path behind it), the
// tier world of support/FightDuanKit.h, the data, display and toolkit contexts, the game logic
// with a recording statistics unit and an entry check that answers what a test sets, a provider
// whose layout timelines play and report their ends to its recipients as the scenes do, the final
// display added to it and entered, and recorders of local events and sound requests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Data/DataContext.h"
#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/CommonRecipient/CompetitiveFinal/CompetitiveFinalFightDuan.h"
#include "Display/CommonRecipient/CompetitiveFinal/RecipientCompetitiveFinal.h"
#include "Display/Logic/DisplayContext.h"
#include "Display/Logic/Provider.h"
#include "Display/Logic/ResizeManager.h"
#include "Display/Logic/UIScale.h"
#include "Source/GUI/ToolkitContext.h"
#include "Source/GUI/ToolkitLogic.h"
#include "engine/core/base/CCString.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TouchGroup.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMMusicParam.h"
#include "gen/framework/Event/LMEventId.h"
#include "support/EventRecorder.h"
#include "support/FightDuanKit.h"
#include "support/ResizeNotice.h"
#include "support/TempDir.h"

namespace finalboard {

// "<id>" with the base parameter's first integer, its flag, its result code; a sound request as
// "sound <path>".
inline std::string FinalEventLine(int nEventID, LMFramework::LMEventParam* pParam) {
  if (auto* music = dynamic_cast<LMMusicParam*>(pParam)) return "sound " + music->m_strResPath;
  std::string line = std::to_string(nEventID);
  if (auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(pParam))
    line += " n" + std::to_string(base->nParam1) + " b" + std::to_string(base->bParam1);
  return line;
}

// The entry check the next-round button asks.
class EnterCheckUnit : public LMFramework::CLogicUnit, public NLogic::IEnterRoomScene {
public:
  int checkCanEnterScene(uint32_t unSceneId, std::string* text) override {
    asked.push_back(unSceneId);
    if (text) *text = "some other reason";
    return answer;
  }
  void enterScene(uint32_t) override {}
  static inline int answer = 0;
  static inline std::vector<uint32_t> asked;
};

// A scene's provider: the layout timelines it is asked for play, and their ends reach the
// recipients as (widget, timeline) per node and (timeline, timeline) at the end.
class FinalProvider : public cocos2d::CCObject, public NDisplay::CProvider {
public:
  cocos2d::ui::Widget* getWidget() override { return root; }
  void playAnimation(cocos2d::ui::Layout*, cocos2d::CCObject* pAction) override {
    auto* name = dynamic_cast<cocos2d::CCString*>(pAction);
    if (!name) return;
    played.push_back(name->getCString());
    cocos2d::extension::ActionManager* actions = cocos2d::extension::ActionManager::shareManager();
    const std::string file = actions->findFileOfAction(name->getCString());
    if (!file.empty())
      actions->playActionByName(file.c_str(), name->getCString(), this,
                                actionobjecteventselector(FinalProvider::onTimeline));
  }
  void onTimeline(cocos2d::extension::ActionObject* pAction, cocos2d::CCNode* pNode, bool bPerNode) {
    const std::string timeline = pAction ? pAction->getName() : "";
    std::string node = timeline;
    if (bPerNode) {
      auto* widget = dynamic_cast<cocos2d::ui::Widget*>(pNode);
      node = widget ? widget->getName() : "";
    }
    notifyAnimationFinish(cocos2d::CCString::create(node), cocos2d::CCString::create(timeline));
  }
  void sendLocalEvent(int nEventID, LMFramework::LMEventParam* pParam) override {
    CEventManager::GetInstancePtr()->SendEvent(nEventID, pParam);
  }
  cocos2d::ui::Widget* root = nullptr;
  std::vector<std::string> played;
};

// Set up from the fixture's SetUp after the engine and scene; torn down before the engine.
class FinalBoardWorld {
public:
  static constexpr const char* kRoundOverText = "The round is over";
  static constexpr const char* kFailedText = "The fight could not end";
  static constexpr const char* kNewSeasonText = "A new season began";

  void Start(lmtest::TempDir& dir, cocos2d::CCNode* pScene) {
    ASSERT_TRUE(m_data.Start());
    // The window notices' way to the resize manager.
    if (LMFramework::LMEventManager::GetInstancePtr() == nullptr)
      m_events = std::make_unique<LMFramework::LMEventManager>();
    m_display = std::make_unique<CDisplayContext>();
    ASSERT_TRUE(m_display->Start());
    m_toolkit = std::make_unique<CToolkitContext>();
    ASSERT_TRUE(m_toolkit->Start());
    cocos2d::CCFileUtils::sharedFileUtils()->addSearchPath(LM_RESOURCE_DIR);
    EnterCheckUnit::answer = 0;
    EnterCheckUnit::asked.clear();
    toolkittest::ToolkitUnits::moreUnits = [](toolkittest::ToolkitUnits& units) {
      units.addUnit(new EnterCheckUnit(), NLogic::IEnterRoomScene::kUnitName);
    };
    m_logic = std::make_unique<toolkittest::ScopedLogic>();
    fightduankit::FillTiers(dir);
    LMOuterGameData* outer = LMDataManager::GetInstancePtr()->getOuterGameData();
    outer->m_mapStringInfo[NDisplay::CCompetitiveFinalFightDuan::kStrPointsPerStar] = "每颗星%d分";
    outer->m_mapStringInfo[NDisplay::CCompetitiveFinalFightDuan::kStrNewSeason] = kNewSeasonText;
    outer->m_mapStringInfo[NDisplay::CRecipientCompetitiveFinal::kStrRoundOver] = kRoundOverText;
    outer->m_mapStringInfo[NDisplay::CRecipientCompetitiveFinal::kStrEndFailed] = kFailedText;
    outer->m_mapStringInfo[399] = "保级成功";
    outer->m_mapStringInfo[400] = "仍在%s段位";

    m_group = cocos2d::ui::TouchGroup::create();
    pScene->addChild(m_group);
    auto* root = cocos2d::ui::Layout::create();
    root->setName("Panel_root");
    root->setSize(cocos2d::CCSize(960, 640));
    for (int body : {2, 5}) {
      auto* panel = cocos2d::ui::Layout::create();
      panel->setName(("Panel_body_" + std::to_string(body)).c_str());
      panel->setSize(cocos2d::CCSize(960, 640));
      root->addChild(panel);
    }
    m_group->addWidget(root);
    // Fitted to the window as the program's scenes are: the root given to the resize manager,
    // then the resize notice.
    NDisplay::CResizeManager::getInstance()->setRootWidget(root);
    ASSERT_TRUE(lmtest::SendResizeNotice());
    m_provider = new FinalProvider();
    m_provider->root = root;
    m_owner = new NDisplay::CRecipientCompetitiveFinal();
    m_provider->addRecipient(m_owner);
    m_owner->init(m_provider);
    m_provider->onProviderEnter();
    events.record({LM_EV_UI_FIGHT_DUAN_RESULT_REQ_NEXT_ROUND, LM_EV_UTE_SHOW_SHOP_ROUND, LM_EV_UI_SHOW_BUY_POWER,
                   LM_EV_UI_SHOW_FIGHT_SHARE, LM_EV_UT_SHOW_FIGHT_UP_STAR_STRATEGY,
                   LM_EV_UI_SHOW_COMPETITIVE_ROUND_RESULT, LM_EV_UTE_REQ_SHOW_COMPETITIVE,
                   LM_EV_UI_PINGO_LEAVE_ROOM_REQ, LM_EV_UTU_ON_TOUCH_LEAVE_ROOM, LM_EV_UI_MUSIC_CONTROL});
  }
  void Stop() {
    if (m_provider) {
      m_provider->onProviderExit();
      m_provider->clearRecipientList();
      m_provider->release();
      m_provider = nullptr;
    }
    LMCompetitiveData* ranked = LMDataManager::GetInstancePtr()->getCompetitiveData();
    ranked->m_vecFightStarChange.clear();
    ranked->m_bNewFightSeason = false;
    fightduankit::ClearTiers();
    m_logic.reset();
    cocos2d::extension::ActionManager::purge();
    m_toolkit.reset();
    m_display.reset();
    m_events.reset();
    m_data.Stop();
    // The fit's scales go with the world.
    LMUIScale::scaleX = LMUIScale::scaleY = LMUIScale::scale = 1.f;
    cocos2d::CCEGLView::sharedOpenGLView()->setResizeScale(1.f);
  }

  static LMCompetitiveData* ranked() { return LMDataManager::GetInstancePtr()->getCompetitiveData(); }
  static FightDuanInfo Duan(int tier, int star, int points = 0) {
    FightDuanInfo info;
    info.iFightDuanID = tier;
    info.iFightStar = star;
    info.iFightPoint = points;
    info.iFightPoint2AddStar = fightduankit::kPointsPerStar;
    return info;
  }
  // The end fight's record: before and after, the changes (kind, tier, stars) of the reply.
  static void EndFight(const FightDuanInfo& before, const FightDuanInfo& after,
                       const std::vector<FightStarChange_Competitive>& changes) {
    ranked()->m_stBeforeEndFightDuanInfo = before;
    ranked()->setCurFightDuan(after);
    ranked()->m_vecFightStarChange = changes;
  }
  // The end-fight reply's event as the ranked behaviour raises it.
  static void Reply(int result, int points) {
    LMFramework::LMEventParamBase param;
    param.nResult = result;
    param.nParam1 = points;
    CEventManager::GetInstancePtr()->DispatchEvent(LM_EV_LGE_RSP_UI_END_FIGHT, &param);
  }
  NDisplay::CCompetitiveFinalFightDuan* board() const { return m_owner ? m_owner->getBoard() : nullptr; }
  cocos2d::ui::Widget* onBoard(const char* name) const {
    cocos2d::ui::Widget* root = board() ? board()->getRoot() : nullptr;
    return root ? root->getOffspringByName(name) : nullptr;
  }
  // The events and sounds heard, without the sounds.
  std::vector<std::string> takeEvents() {
    std::vector<std::string> out;
    for (std::string& line : events.take())
      if (line.rfind("sound ", 0) != 0) out.push_back(line);
    return out;
  }

  screentest::EventRecorder events{&FinalEventLine};
  std::unique_ptr<LMFramework::LMEventManager> m_events;
  FinalProvider* m_provider = nullptr;
  NDisplay::CRecipientCompetitiveFinal* m_owner = nullptr;  // owned by the provider

private:
  CDataContext m_data;
  std::unique_ptr<CDisplayContext> m_display;
  std::unique_ptr<CToolkitContext> m_toolkit;
  std::unique_ptr<toolkittest::ScopedLogic> m_logic;
  cocos2d::ui::TouchGroup* m_group = nullptr;
};

}  // namespace finalboard
