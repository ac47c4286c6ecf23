// The result boards of the bankrupt-relief and challenge tables and the level-up panel, at the
// real table of their mode: the result board's fixture with the mode's board in place of the
// normal one, the level-up panel after it as the managers order them, and an ear after both
// that notes which saved results still reach the later panels.
#pragma once

#include <cstring>
#include <memory>
#include <string>

#include "Data/Sub/ChallengeData.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Display/InGameMain/RecipientPlayerLevelUp.h"
#include "Display/InGameMain/RecipientResultBankrupt.h"
#include "Display/InGameMain/RecipientResultChallenge.h"
#include "GameLogic/NOVA/NovaMatchRecords.h"
#include "ResultBoardFixture.h"
#include "Source/Scene/DetailTipsSprite.h"
#include "engine/ui/LabelAtlas.h"

namespace modeboard {

using resultboard::Log;
using resultboard::Note;

// Notes the saved results that reach the panels after the board.
class LateEar : public NDisplay::CRecipient {
public:
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam*) override {
    if (nEventID == 100344) Note("after " + std::to_string(nType) + "/" + std::to_string(nEventID));
    return true;
  }
};

// Notes the bus events of the bankrupt board and the level-up panel's sound.
class ModeBusEar : public IEventHandler {
public:
  ModeBusEar() {
    for (int id : {100614}) subscribeEvent(id, this, &ModeBusEar::onEvent);
  }
  int onEvent(int nEventID, LMFramework::LMEventParam*) {
    Note("mode bus " + std::to_string(nEventID));
    return 0;
  }
};

class ModeBoardFixture : public resultboard::ResultBoardFixture {
protected:
  static constexpr int kBankruptMode = 28;
  static constexpr int kChallengeMode = 2;
  static constexpr int kRankedMode = resultboard::kRankedPlayMode;

  void SetUp() override {
    ResultBoardFixture::SetUp();
    panels = [this](NDisplay::CProvider* provider, GameSceneMode mode) {
      auto* probe = new resultboard::ResultProbe();
      probe->init(provider);
      provider->addRecipient(probe);
      added<NDisplay::CRecipientAvatarAtDesk>(provider);
      if (mode == GameSceneMode::Bankrupt) {
        bankrupt = added<NDisplay::CRecipientResultBankrupt>(provider);
        board = bankrupt;
      } else if (mode == GameSceneMode::Challenge) {
        challenge = added<NDisplay::CRecipientResultChallenge>(provider);
        board = challenge;
      } else if (mode == GameSceneMode::Normal) {
        board = added<NDisplay::CRecipientResultNormal>(provider);
      }
      levelUp = added<NDisplay::CRecipientPlayerLevelUp>(provider);
      auto* ear = new LateEar();
      ear->init(provider);
      provider->addRecipient(ear);
      hands = added<NDisplay::CRecipientPlayerCards>(provider);
      replay = added<NDisplay::CRecipientReplay>(provider);
    };
  }
  void TearDown() override {
    LMChallengeData* match = store()->getChallengeData();
    match->Reset(true);
    store()->getInGameUserData()->m_nMatchResultType = 0;
    LMItemInfoConfig::getInstance()->clear();
    ResultBoardFixture::TearDown();
    DetailTipsSprite::purgeInstance();
  }

  void atModeTable(int playMode) {
    atTable(playMode);
    ASSERT_NE(levelUp, nullptr);
  }
  // The table of the mode with the panels the game scene gives it.
  void atShippedTable(int playMode) {
    panels = [](NDisplay::CProvider* provider, GameSceneMode mode) {
      GameSceneServices::addTablePanels(provider, mode);
    };
    for (int8_t v = 0; v < 3; ++v) seat(v)->SetAvatarID(resultboard::kResultAvatar);
    ASSERT_NE(sitDown(playMode), nullptr);
    seat(0)->SetNickname("赵六");
    seat(1)->SetNickname("钱七");
    seat(2)->SetNickname("孙八");
    round()->m_nCurSOSection = 7;
    steps(0.5f);
    log.clear();
  }
  cocos2d::ui::Widget* bodyPanel(const char* name) { return control("Panel_body_2", name); }
  // The match server's ranking after a game: each listed seat's new rank.
  void injectRanking(std::initializer_list<std::pair<int, int32_t>> ranks) {
    auto record = std::make_unique<NovaMatch::PlayerResultRecord>();
    for (const auto& [viewChair, rank] : ranks) {
      NovaMatch::PlayerResultEntry& entry = record->astEntry[record->iPlayerNum++];
      entry.iRank = rank;
      entry.dwUin = static_cast<uint32_t>(seat(static_cast<int8_t>(viewChair))->m_iPlayerID + 20000);
    }
    kit->injectOtherMsg(40165, std::string(reinterpret_cast<const char*>(record.get()), sizeof *record));
    step();
  }
  // Another panel of the table announces a local event (as the match's final board does).
  void announce(int nEventID) {
    auto* scene = dynamic_cast<LMGameScene*>(director()->getRunningScene());
    ASSERT_NE(scene, nullptr);
    scene->sendLocalEvent(nEventID, nullptr);
    step();
  }
  cocos2d::ui::Widget* scoreControl(const char* name) {
    return control(NDisplay::CRecipientResultBankrupt::kScorePanel, name);
  }
  cocos2d::ui::Widget* onLevelUp(const char* name) {
    cocos2d::ui::Widget* panel = levelUp->getPanel();
    return panel ? panel->getOffspringByName(name) : nullptr;
  }
  static void addItem(uint32_t id, const char* icon) {
    auto item = std::make_unique<ItemInfo>();
    item->m_nID = id;
    item->m_sName = "item " + std::to_string(id);
    item->m_sIconName = icon;
    LMItemInfoConfig::getInstance()->addItemInfo(std::move(item));
  }

  NDisplay::CRecipientResultBankrupt* bankrupt = nullptr;
  NDisplay::CRecipientResultChallenge* challenge = nullptr;
  NDisplay::CRecipientPlayerLevelUp* levelUp = nullptr;
  ModeBusEar modeBus;
};

}  // namespace modeboard
