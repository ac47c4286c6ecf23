// The ranked table's skill dispatcher: each skill use the table logic reports goes to the clue
// dog's panel (the own clue skill), to the pig's golden touch, or to the shipped skill script
// ("image/Script/Skill.lua", loaded with the table) through its global functions "startSkill",
// "replaySkill" and "clearTable". Beside it the pig's x-ray eye, which only keeps its place in
// the table's list: the x-ray itself is drawn by the bottom-card bar.
#pragma once

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"

namespace NDisplay {

class CRecipientSkillCompetitive : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr const char* kRequireScript = "require 'image/Script/Skill.lua'";
  static constexpr int kDogKind = 5010;
  static constexpr int kGoldenTouchKind = 5014;
  // The skill record of a clue skill (its extra data is the clue list).
  static constexpr int kClueMode = 1;

  const char* getName() const override { return "class NDisplay::CRecipientSkillCompetitive"; }
  void init(IProvider* pProvider) override { setProvider(pProvider); }
  // Stores the provider and loads the skill script.
  void setProvider(IProvider* pProvider);
  void onExit() override;
  cocos2d::ui::Widget* getRecipientRoot() override;
  void registerEvents() override;

  int getRequireRet() const { return m_nRequireRet; }

private:
  int onLeaveRoom(int nEventID, LMFramework::LMEventParam* pParam);
  int onStartSkill(int nEventID, LMFramework::LMEventParam* pParam);
  int onSkillReplay(int nEventID, LMFramework::LMEventParam* pParam);
  int onDogSkillStart(int nEventID, LMFramework::LMEventParam* pParam);

  int m_nRequireRet = 0;
};

class CRecipientSkillPigXRayEye : public cocos2d::CCObject, public CRecipient {
public:
  const char* getName() const override { return "class NDisplay::CRecipientSkillPigXRayEye"; }
  cocos2d::ui::Widget* getRecipientRoot() override;
  void registerEvents() override {}
};

// The skill layer "Pnl_Skill" below the provider's root widget, the skill panels' common root.
cocos2d::ui::Widget* SkillLayerOf(IProvider* pProvider);

}  // namespace NDisplay
