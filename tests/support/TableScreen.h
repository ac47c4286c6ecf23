// The table as a player sees it, for the table panels' tests: the real table scene of a mode on
// the shipped "InGame_Playing.json", its mode list holding the panels a test names (in the
// managers' order), the real data store and card manager, the real table units of the mode over
// the table kit's recording SDK service (plays end as recorded commands), three seats on a
// settable clock, engine time stepped, clicks and pointer moves through the GL view, and
// recorders of local events, sound requests and logs. Local records and the sort setting are the
// table's own units, on files in the fixture's program folder; the hand starts sorted by type.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/RoundData.h"
#include "Display/InGameMain/SingClockGroup.h"
#include "GameLogic/Control/LobbyUnitSeams.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/BehaviorGive.h"
#include "GameLogic/Logic/BehaviorGiveWild.h"
#include "GameLogic/Logic/BehaviorLocalRecord.h"
#include "GameLogic/Logic/BehaviorSetting.h"
#include "GameLogic/Logic/HandOrder.h"
#include "GameLogic/Logic/UnitManagers.h"
#include "Source/Card/CardPanel.h"
#include "Source/Card/CardWidget.h"
#include "Source/Scene/Main/GameSceneFixture.h"
#include "engine/core/input/CCTouch.h"
#include "engine/ui/ImageView.h"
#include "framework/Logic/Behavior.h"
#include "gen/framework/Event/LMEventType.h"
#include "peers/LobbyTables.h"
#include "support/ResizeNotice.h"
#include "support/EventRecorder.h"
#include "support/ViewInput.h"
#include "support/TableKit.h"
#include "framework/Base/LMComponentIds.h"

namespace tablescreen {

using Log = std::vector<std::string>;

// A local event noted "<id>" with the base parameter's first values, a sound request with its
// operation and file.
inline std::string TableEventLine(int nEventID, LMFramework::LMEventParam* pParam) {
  std::string line = std::to_string(nEventID);
  if (auto* music = dynamic_cast<LMMusicParam*>(pParam)) {
    line += " " + std::to_string(music->m_enmOperation) + " " + music->m_strResPath;
  } else if (auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(pParam)) {
    line += " n" + std::to_string(base->nParam1) + " b" + std::to_string(base->bParam1);
    if (!base->strParam1.empty()) line += " " + base->strParam1;
  }
  return line;
}

// Local events of the given ids, noted by TableEventLine.
class LocalRecorder : public screentest::EventRecorder {
public:
  LocalRecorder() : EventRecorder(&TableEventLine) {}
};

// Where the table's code places the right seat's open hand it puts at x on a table 1280 across:
// the same share of the hand's own table.
inline float RightOpenHandX(const cocos2d::ui::Widget* hand, float x) {
  return x / 1280.f * hand->getWidgetParent()->getSize().width;
}

class TableScreenFixture : public gamescenetest::GameSceneFixture {
protected:
  // The panels of a mode, added to the scene in this order: a test names them.
  using PanelMaker = std::function<void(NDisplay::CProvider* pProvider, GameSceneMode mode)>;

  void SetUp() override {
    m_resources = LM_RESOURCE_DIR;
    GameSceneFixture::SetUp();
    kit = std::make_unique<tablekit::TableKit>();
    seats = std::make_unique<tablekit::ThreeSeats>();
    // A player who sorts by type (the setting's default is by level).
    NLogic::CBehaviorLocalRecord().setLocalRecordInt(NLogic::CBehaviorSetting::kSortSection,
                                                     NLogic::CBehaviorSetting::kSortKey, false);
    NLogic::CGameLogicComponent::SetUnitManagerMaker(
        [this](const std::string& name) -> LMFramework::CLogicUnitManagerBase* {
          if (name == "NLogic::COuterUnitManagerNormal") return new gamescenetest::StandInUnits();
          m_pTableUnits = NLogic::CreateUnitManager(name);
          return m_pTableUnits;
        });
    for (int i = 0; i < 4; ++i) {
      GameSceneServices::recipientLists[i] = [this, i](NDisplay::CProvider* provider) {
        if (panels) panels(provider, static_cast<GameSceneMode>(i));
      };
    }
    auto& strings = LMDataManager::GetInstancePtr()->getOuterGameData()->m_mapStringInfo;
    // The table's tips in the loopback world's words.
    for (int id : {188, 189, 461}) strings[id] = peers::StringTexts().at(id);
  }
  void TearDown() override {
    CSingClockGroup::getInstance()->reset();
    director()->replaceScene(cocos2d::CCScene::create());
    step(2);
    logic()->createOuterUnitManager();
    step();
    CSingClockGroup::getInstance()->forgetWidgets();
    seats.reset();
    kit.reset();
    LMDataManager* store = LMDataManager::GetInstancePtr();
    store->m_bIsTurnToSelf = false;
    store->m_bIsHintDisableGiveBtn = false;
    store->m_bDealChoodeCard = false;
    // A play's animation cut short by the test's end must not hold the next table's trusteeship.
    store->getInGameUserData()->m_stUIData.bShowingPlayCardsAni = false;
    store->getCardManager()->Reset();
    store->getCardManager()->hintSet().Clear();
    store->getCardManager()->aiChosen().Clear();
    store->getCardManager()->giveReadings().clear();
    store->getRoundData()->Reset();
    // A round's reset keeps its section: the next test's table starts outside play.
    store->getRoundData()->m_nCurSOSection = 1;
    GameSceneFixture::TearDown();
  }

  NLogic::CGameLogicComponent* logic() {
    return dynamic_cast<NLogic::CGameLogicComponent*>(
        lm_common::ComponentManager::GetInstance()->FindComponent(LM_ID_GAME_LOGIC));
  }
  // Sits down at a table of the play mode: the table's units, then the scene, one frame on,
  // fitted to the window.
  LMGameScene* sitDown(int playMode) {
    seats->enterMode(playMode);
    m_pTableUnits = nullptr;
    logic()->initInner();
    NLogic::CBehaviorGive* give = nullptr;
    NLogic::CBehaviorGiveWild* giveWild = nullptr;  // the play unit of wild-rank tables
    EXPECT_TRUE(getBehavior(&give) || getBehavior(&giveWild)) << "the table's units of mode " << playMode;
    NLogic::CBehaviorLocalRecord* records = nullptr;
    NLogic::CBehaviorSetting* setting = nullptr;
    EXPECT_TRUE(getBehavior(&records) && getBehavior(&setting)) << "the table's record and setting units";
    m_manager->replaceScene(LMGameScene::kSceneName);
    step();
    // Fitted to the window, as the scene's entry has the program's UI event centre do.
    EXPECT_TRUE(lmtest::SendResizeNotice());
    return dynamic_cast<LMGameScene*>(director()->getRunningScene());
  }
  // A value of the player's local record file, as the table's units keep it (-1 when missing).
  static int record(const char* section, const char* key) {
    return NLogic::CBehaviorLocalRecord().getLocalRecordInt(section, key, -1, false);
  }
  static void setRecord(const char* section, const char* key, int value) {
    NLogic::CBehaviorLocalRecord().setLocalRecordInt(section, key, value, false);
  }
  // The same in the shared record file (every account's settings).
  static int sharedRecord(const char* section, const char* key) {
    return NLogic::CBehaviorLocalRecord().getLocalRecordInt(section, key, -1, true);
  }
  static void setSharedRecord(const char* section, const char* key, int value) {
    NLogic::CBehaviorLocalRecord().setLocalRecordInt(section, key, value, true);
  }
  cocos2d::ui::Widget* control(const char* name) {
    cocos2d::ui::Widget* layout = LMGameScene::getGameLayout();
    return layout ? layout->getOffspringByName(name) : nullptr;
  }
  cocos2d::ui::Widget* control(const char* parent, const char* name) {
    cocos2d::ui::Widget* holder = control(parent);
    return holder ? holder->getOffspringByName(name) : nullptr;
  }
  // A logic unit's answer (its result and first value) to the table scene, as the main UI hands
  // logic events on, one frame on.
  void logicAnswer(int id, int result, int value) {
    LMFramework::LMEventParamBase param;
    param.m_nResultID = result;
    param.nParam1 = value;
    LMGameScene* scene = dynamic_cast<LMGameScene*>(director()->getRunningScene());
    ASSERT_NE(scene, nullptr);
    scene->EventProc(LM_EV_TP_LOGIC_EVENT, id, &param, LMFramework::LMEventHandle::None());
    step();
  }
  // The point in window coordinates (y down) of a point of the widget, through the view's port
  // and scale at the frame's present size.
  static cocos2d::CCPoint windowPoint(cocos2d::CCNode* node, float x, float y) {
    return viewinput::WindowPoint(node, x, y);
  }
  // A click at the window point, which must lie in the window (`what`: what is aimed at).
  void clickAt(const cocos2d::CCPoint& window, int button = cocos2d::kCCMouseButtonLeft,
               const std::string& what = std::string()) {
    ASSERT_NO_FATAL_FAILURE(viewinput::ClickAt(window, what, button));
    step();
  }
  // A click at the middle of the widget.
  void clickOn(cocos2d::ui::Widget* widget, int button = cocos2d::kCCMouseButtonLeft) {
    ASSERT_NO_FATAL_FAILURE(viewinput::ClickOn(widget, 0.5f, 0.5f, button));
    step();
  }
  void doubleClickOn(cocos2d::ui::Widget* widget) {
    for (int i = 0; i < 2; ++i) ASSERT_NO_FATAL_FAILURE(viewinput::ClickOn(widget));
    step();
  }
  void moveOnto(cocos2d::ui::Widget* widget) {
    ASSERT_NO_FATAL_FAILURE(viewinput::MoveOnto(widget));
    step();
  }
  void moveAway() {
    ASSERT_NO_FATAL_FAILURE(viewinput::Move(cocos2d::CCPoint(2, 2), "the window's corner"));
    step();
  }
  // A click on the visible strip of the hand's card at the index.
  void clickCard(int index) {
    cocos2d::ui::LMCardPanel* hand = handPanel();
    ASSERT_NE(hand, nullptr);
    cocos2d::ui::LMCardWidget* card = hand->getCardAt(index);
    ASSERT_NE(card, nullptr) << index;
    const cocos2d::CCSize size = card->getContentSize();
    clickAt(windowPoint(card, 10, size.height / 2), cocos2d::kCCMouseButtonLeft,
            "the hand's card " + std::to_string(index));
  }
  // The index of the hand's card of that code, -1 when there is none.
  int cardIndexOf(uint8_t code) {
    cocos2d::ui::LMCardPanel* hand = handPanel();
    for (int i = 0; hand && i < hand->getCardChildrenCount(); ++i) {
      const cocos2d::ui::LMCardData data = hand->getCardAt(i)->getCardData();
      if (cocos2d::ui::LMCardPanel::cardCode(data.shape, data.number) == code) return i;
    }
    return -1;
  }
  // Picks a play as a player does: a click on each of its cards not yet selected (the panel may
  // choose the rest of a play with its first card).
  void pickCards(const std::vector<uint8_t>& codes) {
    for (uint8_t code : codes) {
      const int index = cardIndexOf(code);
      ASSERT_GE(index, 0) << int{code};
      if (!handPanel()->getCardAt(index)->isSelected()) clickCard(index);
    }
  }
  // The table fitted to the window as the resize manager does on a window change.
  void fitToWindow() {
    ASSERT_TRUE(lmtest::SendResizeNotice());
    step();
  }
  cocos2d::ui::LMCardPanel* handPanel() {
    return dynamic_cast<cocos2d::ui::LMCardPanel*>(control("Panel_selfHand_card"));
  }
  // The own hand in the card manager and on the table, open to clicks as after the deal.
  void dealOwnHand(const std::vector<uint8_t>& codes) {
    CCardManager* cards = LMDataManager::GetInstancePtr()->getCardManager();
    CardSet* hand = cards->GetHandCards(0);
    hand->Clear();
    hand->AddCardsByCode(codes.data(), static_cast<int>(codes.size()));
    hand->Sort();
    handPanel()->clear();
    handPanel()->addCardSet(hand, false, true);
    handPanel()->setCardsTouchable(true);
    step();
  }
  // The play section with the local player on turn, leading (no play to beat) or not.
  void ownTurn(bool leading) {
    LMRoundData* round = LMDataManager::GetInstancePtr()->getRoundData();
    round->m_nCurSOSection = 7;
    round->m_cOnTurnViewChair = 0;
    round->m_cLastGiveViewChair = leading ? 0 : 2;
    LMDataManager::GetInstancePtr()->m_bIsTurnToSelf = true;
  }
  void steps(float seconds) { step(static_cast<int>(seconds * 60.f + 0.5f)); }

  std::unique_ptr<tablekit::TableKit> kit;
  std::unique_ptr<tablekit::ThreeSeats> seats;
  PanelMaker panels;
  LocalRecorder locals;
  LMFramework::CLogicUnitManagerBase* m_pTableUnits = nullptr;  // the logic component's
};

}  // namespace tablescreen
