// The table of the bottom-card and wild-rank panels' tests: the beneath bar, the bottom cards
// into the hand, the wild-rank announcer and the tickets line, as the mode managers make them,
// with the Beneath and WildCard table messages built as the server sends them.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Display/InGameMain/RecipientBeneath.h"
#include "GameLogic/NOVA/LMNOVAMsgChannel.h"
#include "Display/InGameMain/RecipientBeneathBar.h"
#include "Display/InGameMain/RecipientShowWild.h"
#include "Display/InGameMain/RecipientSpendTicket.h"
#include "RoundPanelsFixture.h"
#include "engine/ui/Label.h"
#include "framework/Frame/GameServiceFacade.h"
#include "framework/Frame/LMUIEventCenter.h"
#include "support/RecordingFrameNeighbours.h"

namespace bottomcards {

using roundpanels::Log;

// Play modes: classic, one wild rank, two wild ranks, ranked with one wild rank.
constexpr int kClassic = 0;
constexpr int kOneWild = 1;
constexpr int kTwoWild = 21;
constexpr int kRankedWild = 5;

// The UI's receiver of the logic's window events ("lm_mainUI") over the running table scene, as
// the program's frame offers them.
class SceneNeighbours : public lmtest::RecordingFrameNeighbours {
public:
  bool offerOn(int nType, int nEventID, LMFramework::LMEventParam* pParam,
               const LMFramework::LMEventHandle& sender) override {
    auto* scene = dynamic_cast<LMGameScene*>(cocos2d::CCDirector::sharedDirector()->getRunningScene());
    return scene && scene->EventProc(nType, nEventID, pParam, sender);
  }
};

class BottomCardsFixture : public roundpanels::RoundPanelsFixture {
public:
  void SetUp() override {
    RoundPanelsFixture::SetUp();
    panels = [this](NDisplay::CProvider* provider, GameSceneMode mode) { makePanels(provider, mode); };
    locals.record({100112, 100113, 100274, 100268, 100269, 100270, 100271, 100267});
    if (!LMFramework::LMUIEventCenter::GetInstancePtr())
      centre = std::make_unique<LMFramework::LMUIEventCenter>(&neighbours);
  }
  void TearDown() override {
    RoundPanelsFixture::TearDown();
    centre.reset();
  }
  virtual void makePanels(NDisplay::CProvider* provider, GameSceneMode mode) {
    bar = new NDisplay::CRecipientBeneathBar();
    beneath = new NDisplay::CRecipientBeneath();
    showWild = new NDisplay::CRecipientShowWild();
    std::vector<NDisplay::CRecipient*> made = {bar, beneath, showWild};
    if (mode != GameSceneMode::Challenge) made.push_back(new NDisplay::CRecipientSpendTicket());
    for (NDisplay::CRecipient* recipient : made) {
      recipient->init(provider);
      provider->addRecipient(recipient);
    }
  }

  // Beneath: the landlord (server chair), the bottom cards, the multiplier and its text.
  void injectBottom(uint8_t lord, const std::vector<uint8_t>& codes, int multi = 1, const std::string& text = "") {
    GameSvr::TableMsg msg = msgOf(7);
    auto& body = msg.stBody.stBeneath;
    body.bLordChair = lord;
    body.chBeneathCardNum = static_cast<int8_t>(codes.size());
    std::memcpy(body.acBeneathCards, codes.data(), codes.size());
    body.bBottomMulti = static_cast<uint8_t>(multi);
    body.iBottomMultiDescLen = static_cast<int32_t>(text.size());
    std::memcpy(body.szBottomMultiDesc, text.data(), text.size());
    inject(msg);
  }
  // WildCard: the announced number and its type (0 the one wild, 1 and 2 those of two-wild play).
  void injectWild(int number, int type) {
    GameSvr::TableMsg msg = msgOf(29);
    msg.stBody.stWildCard.bWildNumber = static_cast<uint8_t>(number);
    msg.stBody.stWildCard.bWildType = static_cast<uint8_t>(type);
    inject(msg);
  }

  cocos2d::ui::Widget* bottomBar(int kind) { return control(NDisplay::CRecipientBeneathBar::kLayouts[kind]); }
  cocos2d::ui::LMCardPanel* barPanel(int kind, int panel) {
    return dynamic_cast<cocos2d::ui::LMCardPanel*>(
        control(NDisplay::CRecipientBeneathBar::kLayouts[kind], NDisplay::CRecipientBeneathBar::kCardPanels[panel]));
  }
  cocos2d::ui::Widget* fanbei(int kind) {
    return control(NDisplay::CRecipientBeneathBar::kLayouts[kind], NDisplay::CRecipientBeneathBar::kFanbeiPanels[kind]);
  }
  std::string fanbeiText(int kind, const char* label) {
    auto* text = dynamic_cast<cocos2d::ui::Label*>(fanbei(kind) ? fanbei(kind)->getOffspringByName(label) : nullptr);
    return text ? text->getStringValue() : "?";
  }
  // The cards shown side by side in the bar's bottom-card panel.
  static int sideCards(cocos2d::ui::LMCardPanel* panel) {
    return panel ? static_cast<int>(panel->getSideCards().size()) : -1;
  }
  static int count(const Log& log, const std::string& line) {
    return static_cast<int>(std::count(log.begin(), log.end(), line));
  }
  bool held() { return kit->channel().IsPauseGameMsg(); }

  NDisplay::CRecipientBeneathBar* bar = nullptr;  // owned by the scene
  NDisplay::CRecipientBeneath* beneath = nullptr;
  NDisplay::CRecipientShowWild* showWild = nullptr;
  SceneNeighbours neighbours;
  std::unique_ptr<LMFramework::LMUIEventCenter> centre;
};

}  // namespace bottomcards
