// The table of the in-room panel's tests: the table screen with the mode's start buttons and the
// in-room panel (as the mode managers make them), scenes with names, base scores and bean limits,
// a lobby scene to leave to, the seats' room events through the table kit, dialogs read and
// pressed through their buttons, and the local events recorded.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Display/InGameMain/RecipientInRoom.h"
#include "Display/InGameMain/RecipientStartGameBtnGroup.h"
#include "GameLogic/NOVA/NovaEventHandlerBase.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TipsDialog.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelAtlas.h"
#include "framework/Event/LMEventManager.h"
#include "support/TableScreen.h"
#include "support/ViewInput.h"

namespace inroom {

using tablescreen::Log;

// Extra play modes: a global-match table.
constexpr int kGlobalMatchMode = 6;

// The SDK event handler as far as the table asks it: the own player's status.
class StatusEventHandler : public INovaEventHandler {
public:
  void AuthSuccess() override {}
  void AuthFailure(bool, const std::string&) override {}
  void OnAuthUin(unsigned int) override {}
  void OnAuthTicket(const char*, int) override {}
  void OnAuthString(const char*, int) override {}
  int16_t getPlayerStatus() const override;
};

inline int16_t s_playerStatus = 0;
inline int16_t StatusEventHandler::getPlayerStatus() const { return s_playerStatus; }

class InRoomFixture : public tablescreen::TableScreenFixture {
protected:
  void SetUp() override {
    TableScreenFixture::SetUp();
    // The game service with an SDK event handler whose own player's status the test sets (0:
    // in the room, not playing, as after entering a room).
    kit.reset();
    s_playerStatus = 0;
    NovaGameService::SetEventHandlerMaker([] { return std::make_unique<StatusEventHandler>(); });
    kit = std::make_unique<tablekit::TableKit>();
    auto& scenes = store()->getOuterGameData()->m_vecSceneData;
    LMOneSceneData match;
    match.unSceneID = static_cast<uint32_t>(tablekit::ThreeSeats::SceneOf(kGlobalMatchMode));
    match.nPlayMode = kGlobalMatchMode;
    scenes.push_back(match);
    for (LMOneSceneData& scene : scenes) {
      scene.strSceneName = "房间" + std::to_string(scene.nPlayMode);
      scene.nBaseScore = 50;
      scene.n64BeanStartLow = 100;
      scene.n64BeanStartUp = -1;
    }
    store()->GetPlayerDataByViewChair(0)->m_n64Bean = 5000;
    auto& strings = store()->getOuterGameData()->m_mapStringInfo;
    strings[7] = "reconnect?";
    strings[193] = "start failed";
    strings[219] = "need beans, you have %lld";
    strings[357] = "multiple +%d";
    panels = [this](NDisplay::CProvider* provider, GameSceneMode mode) {
      start = nullptr;
      if (mode != GameSceneMode::Challenge) {
        start = mode == GameSceneMode::Competitive ? new NDisplay::CRecipientStartGameBtnCompetitive()
                                                   : new NDisplay::CRecipientStartGameBtnGroup();
        start->setProvider(provider);
        provider->addRecipient(start);
      }
      inRoom = new NDisplay::CRecipientInRoom();
      inRoom->setProvider(provider);
      provider->addRecipient(inRoom);
    };
    m_manager->registerScene(LMSceneManager::kOuterMainScene, [this] {
      m_lobby = cocos2d::CCScene::create();
      return m_lobby;
    });
  }
  void TearDown() override {
    store()->getOuterGameData()->m_bIsEnterRoomFromInRoom = false;
    store()->getInGameUserData()->m_iScoreBeanScale = 0;
    TableScreenFixture::TearDown();
    NovaGameService::SetEventHandlerMaker(nullptr);
  }

  static LMDataManager* store() { return LMDataManager::GetInstancePtr(); }
  static LMRoundData* round() { return store()->getRoundData(); }
  static LMPlayerData* seat(int viewChair) { return store()->GetPlayerDataByViewChair(static_cast<int8_t>(viewChair)); }

  // A press and release through the window without a frame stepped.
  void pressOn(cocos2d::ui::Widget* widget) {
    ASSERT_NE(widget, nullptr);
    const cocos2d::CCSize size = widget->getSize();
    const cocos2d::CCPoint at = windowPoint(widget, size.width / 2, size.height / 2);
    ASSERT_NO_FATAL_FAILURE(viewinput::ClickAt(at, viewinput::NameOf(widget)));
  }
  bool visible(const char* name) {
    cocos2d::ui::Widget* widget = control(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget && widget->isVisible();
  }
  std::string waitSeconds() {
    auto* label = dynamic_cast<cocos2d::ui::LabelAtlas*>(control("Panel_cuohe_playing", "Label_miao_playing"));
    return label ? label->getStringValue() : "<none>";
  }
  std::string labelText(const char* name) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(control(name));
    return label ? label->getStringValue() : "<none>";
  }
  // The dialog on screen (queued dialogs show one at a time), its text and code.
  static cocos2d::ui::LMTipsDialog* dialog() {
    LMDialogManager* dialogs = LMDialogManager::peekInstance();
    return dialogs ? dynamic_cast<cocos2d::ui::LMTipsDialog*>(dialogs->getCurrentDialog()) : nullptr;
  }
  static std::string dialogText(const char* labelName = "Label_neir_tips") {
    cocos2d::ui::LMTipsDialog* shown = dialog();
    cocos2d::ui::Widget* root = shown ? shown->getRootWidget() : nullptr;
    auto* label = root ? dynamic_cast<cocos2d::ui::Label*>(root->getOffspringByName(labelName)) : nullptr;
    return label ? label->getStringValue() : "<none>";
  }
  void pressDialogButton(const char* name) {
    cocos2d::ui::LMTipsDialog* shown = dialog();
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->getRootWidget(), nullptr);
    clickOn(shown->getRootWidget()->getOffspringByName(name));
    step(2);
  }
  // A window/logic event of that type to the table scene, as the main UI hands it on.
  void toScene(int type, int id, LMFramework::LMEventParam* param = nullptr) {
    LMFramework::LMEventManager* events = LMFramework::LMEventManager::GetInstancePtr();
    ASSERT_NE(events, nullptr);
    events->SendEventToHandler(type, id, param, events->GetHandlerByName(LMGameScene::kSceneName),
                               LMFramework::LMEventHandle());
    step();
  }
  bool atLobby() { return m_lobby && director()->getRunningScene() == m_lobby; }
  bool heardAny(const Log& log, const std::string& prefix) const {
    for (const std::string& line : log)
      if (line.rfind(prefix, 0) == 0) return true;
    return false;
  }
  int sentCount(const std::string& prefix) const {
    int n = 0;
    for (const std::string& call : kit->sdk().log.calls)
      if (call.rfind(prefix, 0) == 0) ++n;
    return n;
  }

  NDisplay::CRecipientStartGameBtnGroup* start = nullptr;  // owned by the scene
  NDisplay::CRecipientInRoom* inRoom = nullptr;
  cocos2d::CCScene* m_lobby = nullptr;  // the scene manager's
};

}  // namespace inroom
