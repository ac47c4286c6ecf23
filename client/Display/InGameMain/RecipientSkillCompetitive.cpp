/*
 * Routes the skill notices of the ranked table to one of three receivers: the dog's panel, the
 * golden touch event or a global function of the skill script. The handlers ignore their event
 * parameters and read the current skill from the shared ranked data, so that must be filled before
 * a notice arrives. For the own clue skill the script is not started at once but when the dog's
 * panel reports its clues complete, through onDogSkillStart.
 */
#include "Display/InGameMain/RecipientSkillCompetitive.h"

#include "Data/Sub/CompetitiveData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/InGameMain/TableAccess.h"
#include "Display/Logic/IProvider.h"
#include "engine/core/script/CCScriptSupport.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {
namespace {

cocos2d::CCScriptEngineProtocol* scriptEngine() {
  return cocos2d::CCScriptEngineManager::sharedManager()->getScriptEngine();
}

// A global function of the skill script; nothing without a script engine.
void callSkillScript(const char* szFunction) {
  if (cocos2d::CCScriptEngineProtocol* engine = scriptEngine()) engine->executeGlobalFunction(szFunction);
}

// The clue record goes to the dog's panel through the ranked data's pending record.
void sendToDog(const CompetitiveSkillMsg& record) {
  // The event carries no parameter, so the record must be stored before it is sent:
  // CRecipientSkillDog::onInitDogSkill reads it from m_stSkillMsg.
  ranked()->m_stSkillMsg = record;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_FUERMOWANG_INIT_DOG_SKILL, nullptr);
}

}  // namespace

cocos2d::ui::Widget* SkillLayerOf(IProvider* pProvider) {
  return FindNamedWidget(pProvider ? pProvider->getWidget() : nullptr, "Pnl_Skill");
}

void CRecipientSkillCompetitive::setProvider(IProvider* pProvider) {
  m_pProvider = pProvider;
  cocos2d::CCScriptEngineProtocol* engine = scriptEngine();
  m_nRequireRet = engine ? engine->executeString(kRequireScript) : 0;
}

void CRecipientSkillCompetitive::onExit() {
  if (cocos2d::CCScriptEngineProtocol* engine = scriptEngine()) engine->removeScriptHandler(m_nRequireRet);
  CRecipient::onExit();
}

cocos2d::ui::Widget* CRecipientSkillCompetitive::getRecipientRoot() { return SkillLayerOf(m_pProvider); }

void CRecipientSkillCompetitive::registerEvents() {
  subscribeEvent(LM_EV_UTU_ON_TOUCH_LEAVE_ROOM, this, &CRecipientSkillCompetitive::onLeaveRoom);
  subscribeEvent(LM_EV_LGE_NOTIFY_USE_SKILL, this, &CRecipientSkillCompetitive::onStartSkill);
  subscribeEvent(LM_EV_LGE_NOTIFY_USE_SKILL_REPLAY, this, &CRecipientSkillCompetitive::onSkillReplay);
  subscribeEvent(LM_EV_UI_FUERMOWANG_SKILL_START, this, &CRecipientSkillCompetitive::onDogSkillStart);
}

int CRecipientSkillCompetitive::onLeaveRoom(int, LMFramework::LMEventParam*) {
  callSkillScript("clearTable");
  return 0;
}

int CRecipientSkillCompetitive::onDogSkillStart(int, LMFramework::LMEventParam*) {
  callSkillScript("startSkill");
  return 0;
}

int CRecipientSkillCompetitive::onStartSkill(int, LMFramework::LMEventParam*) {
  LMCompetitiveData* data = ranked();
  const CompetitiveSkillMsg& record = data->getCurSkill();
  if (record.iSkillID == 0) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "[start]: skill id NULL!");
    return 0;
  }
  LM_LOG(NOVA::LOG_INFO, "GAME", "[%s] chair=%d, skillID:%d", "NDisplay::CRecipientSkillCompetitive::onStartSkill",
         record.chChair, record.iSkillID);
  // Only a clue record of chair 0 goes to the dog. One of another chair falls through to the test
  // below and, unless its kind is the golden touch, starts the script at once.
  if (record.iExtraType == kClueMode && data->m_cCurSkillChair == 0) {
    sendToDog(record);
    return 0;
  }
  const int32_t skillId = data->m_iCurSkillID;
  // The kind is the id without its last four digits: 50140012 / 10000 is 5014, the golden touch,
  // while 50100003 gives 5010 and goes on to the script.
  if (skillId / 10000 == kGoldenTouchKind) {
    LMFramework::LMEventParamBase param;
    param.nParam1 = skillId;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_SKILL_START, &param);
    return 0;
  }
  callSkillScript("startSkill");
  return 0;
}

int CRecipientSkillCompetitive::onSkillReplay(int, LMFramework::LMEventParam*) {
  // A copy: what the dog or the script does must not move the walk.
  const LMCompetitiveData::SkillMap skills = ranked()->getPlayerSkillInfos(0);
  for (const auto& [key, record] : skills) {
    (void)key;
    // Replay picks the dog by kind, not by iExtraType; onInitDogSkill still drops a record whose
    // iExtraType is not kClueMode.
    if (record.iSkillID / 10000 == kDogKind)
      sendToDog(record);
    else
      callSkillScript("replaySkill");
  }
  return 0;
}

cocos2d::ui::Widget* CRecipientSkillPigXRayEye::getRecipientRoot() { return SkillLayerOf(m_pProvider); }

}  // namespace NDisplay
