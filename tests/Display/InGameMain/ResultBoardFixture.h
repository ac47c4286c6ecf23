// The table of the result boards' tests: the normal table screen with the result board, the
// remaining-hands and re-entry panels and the desk avatars (as the normal rooms' manager makes
// them); the result message goes through the real result unit, the UI's event centre hands the
// table's window events to the scene, and the events the board raises on the table, the bus and
// to the music controller are noted in one log, in order.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "ConfigTables/ResTable/ResTableList.h"
#include "Data/Sub/AvatarBaseData.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Display/InGameMain/RecipientAvatarAtDesk.h"
#include "Display/InGameMain/RecipientPlayerCards.h"
#include "Display/InGameMain/RecipientReplay.h"
#include "Display/InGameMain/RecipientResultNormal.h"
#include "Source/Avatar/AvatarDeskManager.h"
#include "Source/Avatar/AvatarFixture.h"
#include "Source/ResManager/AnimationManager.h"
#include "engine/core/base/CCArray.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "framework/Frame/GameServiceFacade.h"
#include "framework/Frame/LMUIEventCenter.h"
#include "DeskFigures.h"
#include "support/RecordingFrameNeighbours.h"
#include "support/TableScreen.h"

namespace resultboard {

using gamescenetest::Log;
using gamescenetest::Note;

constexpr int kResultAvatar = 100;
// The ranked board has tests of its own: these tables of the ranked mode go without a board.
constexpr int kRankedPlayMode = 4;

// Notes what the table's panels hear: the board's table events and the start-button request.
class ResultProbe : public NDisplay::CRecipient {
public:
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override {
    static const int kIds[] = {100530, 100531, 100533, 100537, 100300, 100550};
    if (std::find(std::begin(kIds), std::end(kIds), nEventID) == std::end(kIds)) return true;
    std::string line = "table " + std::to_string(nType) + "/" + std::to_string(nEventID);
    if (auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(pParam)) line += " n" + std::to_string(base->nParam1);
    Note(line);
    return true;
  }
};

// Notes the board's events on the local bus.
class ResultBusEar : public IEventHandler {
public:
  ResultBusEar() {
    for (int id : {100532, 100533, 100470, 100276, 100236}) subscribeEvent(id, this, &ResultBusEar::onEvent);
  }
  int onEvent(int nEventID, LMFramework::LMEventParam* pParam) {
    if (auto* sound = dynamic_cast<LMMusicParam*>(pParam))
      Note("sound " + sound->m_strResPath);
    else
      Note("bus " + std::to_string(nEventID));
    return 0;
  }
};

// The UI's event centre hands the table's window events to the running scene, as the program's.
class ResultSceneNeighbours : public lmtest::RecordingFrameNeighbours {
public:
  bool offerOn(int nType, int nEventID, LMFramework::LMEventParam* pParam,
               const LMFramework::LMEventHandle& sender) override {
    auto* scene = dynamic_cast<LMSceneBase*>(cocos2d::CCDirector::sharedDirector()->getRunningScene());
    return scene && scene->EventProc(nType, nEventID, pParam, sender);
  }
};

class ResultBoardFixture : public tablescreen::TableScreenFixture {
protected:
  void SetUp() override {
    TableScreenFixture::SetUp();
    panels = [this](NDisplay::CProvider* provider, GameSceneMode) {
      auto* probe = new ResultProbe();
      probe->init(provider);
      provider->addRecipient(probe);
      added<NDisplay::CRecipientAvatarAtDesk>(provider);
      board = added<NDisplay::CRecipientResultNormal>(provider);
      hands = added<NDisplay::CRecipientPlayerCards>(provider);
      replay = added<NDisplay::CRecipientReplay>(provider);
    };
    configs = avatartest::SeatFigure(m_program, kResultAvatar);
    LMOuterGameData* outer = store()->getOuterGameData();
    outer->m_mapStringInfo[184] = "胜利";
    outer->m_mapStringInfo[57] = "连胜";
    outer->m_mapSoundInfo[1003] = "Special_hover.ogg";
    for (int level : {3, 4, 5}) outer->m_mapLevelExpData[level].unExp = 100;
    gamescenetest::g_log = &log;
    music = std::make_unique<gamescenetest::NamedHandler>("lm_MusicController");
    centre = std::make_unique<LMFramework::LMUIEventCenter>(&neighbours);
  }
  void TearDown() override {
    music.reset();
    centre.reset();
    for (int8_t v = 0; v < 3; ++v) {
      LMPlayerData* player = seat(v);
      player->m_bLord = false;
      player->m_bShare = false;
      player->m_cShareType = 0;
      player->m_strWinLimitTips.clear();
      player->m_eMulti = 0;
    }
    store()->getInGameUserData()->m_iScoreBeanScale = 0;
    store()->getOuterGameData()->m_mapLevelExpData.clear();
    store()->getOuterGameData()->m_mapSoundInfo.clear();
    TableScreenFixture::TearDown();
    avatartest::EndFigures(configs);
  }

  template <class Panel>
  static Panel* added(NDisplay::CProvider* provider) {
    auto* panel = new Panel();
    panel->setProvider(provider);
    provider->addRecipient(panel);
    return panel;
  }
  static LMDataManager* store() { return LMDataManager::GetInstancePtr(); }
  static LMPlayerData* seat(int8_t v) { return store()->GetPlayerDataByViewChair(v); }
  static LMRoundData* round() { return store()->getRoundData(); }
  LMAvatarDeskManager* desk() { return LMAvatarDeskManager::getInstancePtr(); }

  // At a table of the play mode (a normal one unless named) with the three avatars seated, in
  // the play section.
  void atTable(int playMode = 0) {
    for (int8_t v = 0; v < 3; ++v) seat(v)->SetAvatarID(kResultAvatar);
    ASSERT_NE(sitDown(playMode), nullptr);
    ASSERT_TRUE(board || playMode == kRankedPlayMode) << "the mode's result board";
    seat(0)->SetAvatarID(kResultAvatar);
    for (uint32_t chair = 1; chair < 3; ++chair) {
      LMFramework::LMEventParamBase param;
      param.unParam1 = chair;
      CEventManager::GetInstancePtr()->SendEvent(LM_EV_LGE_AVATAR_CHANGE, &param);
    }
    round()->m_nCurSOSection = 7;
    steps(0.5f);
    log.clear();
  }
  // The server's result: the seats' score changes (beans the same), cards left 0 / 2 / 2.
  static GameSvr::TableMsg result(const int64_t (&scores)[3], int spring = 0) {
    GameSvr::TableMsg msg;
    msg.iMsgType = 5;
    auto& r = msg.stBody.stResult;
    r.bSpring = static_cast<uint8_t>(spring);
    for (int c = 0; c < 3; ++c) {
      r.allOffsetScore[c] = scores[c];
      r.allOffsetBean[c] = scores[c];
      r.allMulti[c] = 2;
      r.aiLevel[c] = 3;
      r.aiOldLevel[c] = 3;
      r.astHandCards[c].iCardNum = c == 0 ? 0 : 2;
      r.astHandCards[c].acCards[0] = static_cast<uint8_t>(5 + c);
      r.astHandCards[c].acCards[1] = static_cast<uint8_t>(18 + c);
    }
    return msg;
  }
  // The result with the own seat's level and experience before and after the game.
  static GameSvr::TableMsg levelled(GameSvr::TableMsg msg, int32_t oldLevel, int32_t oldExp, int32_t level,
                                    int32_t exp) {
    auto& r = msg.stBody.stResult;
    r.aiOldLevel[0] = oldLevel;
    r.aiOldExperience[0] = oldExp;
    r.aiLevel[0] = level;
    r.aiExperience[0] = exp;
    return msg;
  }
  void inject(const GameSvr::TableMsg& msg) {
    ASSERT_TRUE(kit->injectTableMsg(msg));
    step();
  }
  void injectResult(const int64_t (&scores)[3], int spring = 0) { inject(result(scores, spring)); }
  // What takes the table on past a result: the room entered again (true) or the next game's
  // start (false).
  void moveOn(bool entry) {
    if (entry) {
      CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_GET_INROOM, nullptr);
    } else {
      GameSvr::TableMsg start;
      start.iMsgType = 101;
      inject(start);
    }
  }
  // Frames through the seconds, the board hidden after each quarter.
  void staysHidden(float seconds) {
    for (float second = 0; second < seconds; second += 0.25f) {
      steps(0.25f);
      ASSERT_FALSE(board->getResultLayout()->isVisible()) << second;
    }
  }
  // Through the two seconds to the shown board.
  void toShownBoard() {
    steps(2.05f);
    ASSERT_NE(board->getResultLayout(), nullptr);
    ASSERT_TRUE(board->getResultLayout()->isVisible());
  }
  cocos2d::ui::Widget* onBoard(const char* name) {
    cocos2d::ui::Layout* layout = board->getResultLayout();
    return layout ? layout->getOffspringByName(name) : nullptr;
  }
  cocos2d::ui::Widget* onLine(int line, const char* name) {
    cocos2d::ui::Widget* panel = onBoard(("Pnl_Detail" + std::to_string(line + 1)).c_str());
    return panel ? panel->getOffspringByName(name) : nullptr;
  }
  std::string textOf(cocos2d::ui::Widget* widget) {
    if (auto* label = dynamic_cast<cocos2d::ui::Label*>(widget)) return label->getStringValue();
    if (auto* font = dynamic_cast<cocos2d::ui::LabelBMFont*>(widget)) return font->getStringValue();
    return "<no label>";
  }
  bool shownOnBoard(const char* name) {
    cocos2d::ui::Widget* widget = onBoard(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget && widget->isVisible();
  }
  int layoutsUnderBody(const char* name) {
    cocos2d::ui::Widget* body = control("Panel_body_2");
    int count = 0;
    cocos2d::CCArray* children = body->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i)
      if (auto* widget = dynamic_cast<cocos2d::ui::Widget*>(children->objectAtIndex(i));
          widget && widget->getName() == std::string(name))
        ++count;
    return count;
  }
  // The player leaves the table: an empty scene replaces it.
  void leaveTheTable() {
    director()->replaceScene(cocos2d::CCScene::create());
    step(2);
  }
  std::string action(int chair) { return desk()->getAvatarActionName(chair); }
  Log events() { return only({"table", "bus", "lm_MusicController"}); }
  cocos2d::ui::LMCardPanel* cardPanel(const char* name) {
    return dynamic_cast<cocos2d::ui::LMCardPanel*>(control(name));
  }

  NDisplay::CRecipientResultNormal* board = nullptr;  // owned by the scene
  NDisplay::CRecipientPlayerCards* hands = nullptr;
  NDisplay::CRecipientReplay* replay = nullptr;
  std::unique_ptr<LMConfigMgr> configs;
  std::unique_ptr<gamescenetest::NamedHandler> music;
  ResultSceneNeighbours neighbours;
  std::unique_ptr<LMFramework::LMUIEventCenter> centre;
  ResultBusEar bus;
};

}  // namespace resultboard
