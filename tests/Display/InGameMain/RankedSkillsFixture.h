// The ranked table of the skill panels' tests: the real table scene of play mode 27 on the shipped
// layouts with the skill dispatcher, the clue dog, the x-ray eye and the golden touch as the
// ranked rooms' manager makes them, the real table units over the table kit (skill uses and
// points come in as the table server's messages), and the script engine with the framework and
// data packages. A test may put a recording skill script in place of the shipped one.
#pragma once

#include <gtest/gtest.h>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include <string>
#include <utility>
#include <vector>

#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/InGameMain/RecipientSkillCompetitive.h"
#include "Display/InGameMain/RecipientSkillDog.h"
#include "Display/InGameMain/RecipientSkillPigAlchemy.h"
#include "GameLogic/NOVA/LMNOVAMsgChannel.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "bindings/DataBindings.h"
#include "bindings/FrameworkBindings.h"
#include "engine/lua/CCLuaEngine.h"
#include "engine/lua/CCLuaStack.h"
#include "support/TableScreen.h"

namespace rankedskills {

using Log = std::vector<std::string>;

constexpr int kRankedTable = 27;
constexpr int32_t kDogSkill = 50100001;
constexpr int32_t kXRaySkill = 50130001;
constexpr int32_t kGoldenTouch = 50140001;

// A clue of the dog's record: its text and whether it was found.
struct Clue {
  std::string text;
  bool found;
};

class RankedSkillsFixture : public tablescreen::TableScreenFixture {
protected:
  void SetUp() override {
    TableScreenFixture::SetUp();
    LMOneSceneData scene;
    scene.unSceneID = static_cast<uint32_t>(tablekit::ThreeSeats::SceneOf(kRankedTable));
    scene.nPlayMode = kRankedTable;
    LMDataManager::GetInstancePtr()->getOuterGameData()->m_vecSceneData.push_back(scene);
    panels = [this](NDisplay::CProvider* provider, GameSceneMode) {
      dispatcher = add(provider, new NDisplay::CRecipientSkillCompetitive());
      dog = add(provider, new NDisplay::CRecipientSkillDog());
      add(provider, new NDisplay::CRecipientSkillPigXRayEye());
      pig = add(provider, new NDisplay::CRecipientSkillPigAlchemy());
    };
    LMDataManager::GetInstancePtr()->getOuterGameData()->m_mapStringInfo[417] = "线索需要%s豆";
    cocos2d::CCLuaEngine* engine = cocos2d::CCLuaEngine::defaultEngine();
    ASSERT_NE(engine, nullptr);
    cocos2d::CCScriptEngineManager::sharedManager()->setScriptEngine(engine);
    L = engine->getLuaStack()->getLuaState();
    lmbindings::OpenFrameworkBindings(L);
    lmbindings::OpenDataBindings(L);
    locals.record({100640, 100641, 100639, 100648, 100669, 100112, 100113, 100114});
  }
  void TearDown() override {
    TableScreenFixture::TearDown();
    LMCompetitiveData* data = ranked();
    data->resetSeatSkills();
    data->clearData();
  }

  template <class Panel>
  static Panel* add(NDisplay::CProvider* provider, Panel* panel) {
    panel->init(provider);
    provider->addRecipient(panel);
    return panel;
  }
  static LMCompetitiveData* ranked() { return LMDataManager::GetInstancePtr()->getCompetitiveData(); }
  static LMNOVAFacade::LMNOVAMsgChannel* channel() {
    NovaGameService* service = NovaGameService::GetInstancePtr();
    return service ? service->getMsgChannel() : nullptr;
  }

  // A skill script that notes each call in the global `calls` with the skill the ranked data
  // holds as current ("startSkill 50130001"), in place of the shipped file.
  void useRecordingScript() {
    ASSERT_EQ(luaL_dostring(L,
                            "package.preload['image/Script/Skill.lua'] = function()\n"
                            "  calls = ''\n"
                            "  local function note(name)\n"
                            "    local ranked = LMDataManager:GetInstancePtr():getCompetitiveData()\n"
                            "    calls = calls .. name .. ' ' .. ranked:getCurSkillID() .. ';'\n"
                            "  end\n"
                            "  function startSkill() note('startSkill') end\n"
                            "  function replaySkill() note('replaySkill') end\n"
                            "  function clearTable() note('clearTable') end\n"
                            "end\n"),
              0);
  }
  // The calls the recording script noted since the last look.
  std::string scriptCalls() {
    lua_getglobal(L, "calls");
    std::string calls = lua_tostring(L, -1) ? lua_tostring(L, -1) : "<not loaded>";
    lua_pop(L, 1);
    luaL_dostring(L, "if calls then calls = '' end");
    return calls;
  }

  // At the ranked table, its events and the script's calls taken.
  void atRankedTable() {
    ASSERT_NE(sitDown(kRankedTable), nullptr);
    ASSERT_NE(dispatcher, nullptr);
    step();
    locals.take();
  }
  void inject(const GameSvr::TableMsg& msg) {
    ASSERT_TRUE(kit->injectTableMsg(msg));
    step();
  }
  // The table server's skill use by the player at the chair (view chairs equal the server's).
  static GameSvr::TableMsg skillUse(int8_t chair, int32_t skillId, const std::string& desc = std::string()) {
    GameSvr::TableMsg msg;
    msg.iMsgType = 30;
    GameSvr::TableMsgSkill& skill = msg.stBody.stSkill;
    skill.chChair = chair;
    skill.stSkillRecord.iSkillID = skillId;
    skill.nSkillDescLen = static_cast<int16_t>(desc.size());
    desc.copy(skill.szSkillDesc, desc.size());
    return msg;
  }
  // A clue-dog use: the clue list with the stage, the clue just found and the title number.
  static GameSvr::TableMsg dogUse(int8_t chair, int stage, const std::vector<Clue>& clues, int newClue = 0,
                                  int title = 123456) {
    GameSvr::TableMsg msg = skillUse(chair, kDogSkill);
    GameSvr::TableMsgSkill& skill = msg.stBody.stSkill;
    skill.iExtraType = 1;
    GameSvr::SkillExtraInfo& info = skill.stExtra.stExtraInfo;
    info.iValue1 = stage;
    info.nItemNum = static_cast<int16_t>(clues.size());
    for (size_t i = 0; i < clues.size(); ++i) {
      info.astItems[i].bValue2 = clues[i].found ? 1 : 0;
      info.astItems[i].set_szData(clues[i].text.data(), clues[i].text.size());
    }
    info.iValue2 = newClue;
    info.iValue3 = title;
    return msg;
  }
  // The table server's points of this game: a skill's points (type 32) hold the table's
  // messages until the skill has been shown.
  static GameSvr::TableMsg pointUp(int type, int card, int skill, int gameScore) {
    GameSvr::TableMsg msg;
    msg.iMsgType = 19;
    GameSvr::TableMsgPointUp& point = msg.stBody.stPointUp;
    point.iType = type;
    point.iCardPoint = card;
    point.iSkillPoint = skill;
    point.iGameingScore = gameScore;
    return msg;
  }
  cocos2d::ui::Widget* dogPart(const char* name) { return control(NDisplay::CRecipientSkillDog::kRootName, name); }
  bool dogShown(const char* name) { return dogPart(name) && dogPart(name)->isVisible(); }

  lua_State* L = nullptr;
  NDisplay::CRecipientSkillCompetitive* dispatcher = nullptr;  // owned by the scene
  NDisplay::CRecipientSkillDog* dog = nullptr;
  NDisplay::CRecipientSkillPigAlchemy* pig = nullptr;
};

}  // namespace rankedskills
