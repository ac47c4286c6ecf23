// The lobby's road into a room as a player takes it, shared by the end-to-end tests that start
// their games in the lobby: the selection configuration (rooms, sessions, play modes), the
// lobby's panels and controls in the running scene, the clicks through the engine's view from a
// mode button over the session list or a room tab to a room, and what the player sees on the
// way (the enter-room loading screen, the wait for the table's package). The caller steps its
// own program between the clicks.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/OuterMain/RecipientOuterAll.h"
#include "Display/OuterMain/RecipientOuterWaitingDownload.h"
#include "Display/OuterMain/SelectPanels/LMSelectPlayMode.h"
#include "Display/OuterMain/SelectPanels/LMSelectPlayRoomNew.h"
#include "Display/OuterMain/SelectPanels/LMSelectPlaySession.h"
#include "Display/OuterMain/SelectPanels/SelectItems.h"
#include "GameLogic/Control/GameLogicComponent.h"
#include "Source/GUI/CustomListView.h"
#include "Source/Scene/Main/LobbyScene.h"
#include "Source/Scene/SceneBase.h"
#include "SceneNeighbours.h"
#include "engine/core/base/CCArray.h"
#include "support/TempDir.h"
#include "support/ViewInput.h"

namespace lobbyroad {

// A room's record as the lobby lists it: a classic room of that play mode with its bean ranges
// (-1: no upper limit), its icon and its name.
inline LMOneSceneData Room(int32_t id, int playMode, int64_t low, int64_t up, const char* name) {
  LMOneSceneData scene;
  scene.unSceneID = static_cast<uint32_t>(id);
  scene.nPlayMode = playMode;
  scene.n64BeanLow = low;
  scene.u64BeanUp = up;
  scene.n64BeanShowLow = low;
  scene.n64BeanShowUp = up;
  scene.n64BeanPromoLow = low;
  scene.n64BeanPromoUp = up;
  scene.nBaseScore = 10;
  scene.strShowIconName = "chuji";
  scene.strSceneName = name;
  return scene;
}

// A session button listing the rooms of those scenes on the first room panel.
inline SESSION_BTN_CFG Session(const char* resource, int gameType, const std::vector<int32_t>& scenes) {
  SESSION_BTN_CFG s;
  s.bVisible = true;
  s.nRoomPanelIndex = 1;
  s.strResource = resource;
  s.strBackColor = "blue";
  s.nGameType = gameType;
  for (int32_t id : scenes) s.vecRoomCfg.push_back({true, id});
  return s;
}

// A play mode's button: its sessions (positions in the session list), listed first when
// `choose`, else the rooms of the first shown at once with a tab for each.
inline MODE_BTN_CFG Mode(const char* key, bool choose, const std::vector<int>& sessions) {
  MODE_BTN_CFG m;
  m.bChooseSession = choose;
  m.bShowQuickStart = true;
  m.strResource = key;
  m.strCCBName = key;
  m.vecSessionBtnCfgIndex = sessions;
  return m;
}

// The selection configuration, its pointer lists following the index lists as the
// configuration's reader fills them.
inline void Configure(const std::vector<SESSION_BTN_CFG>& sessions, const std::vector<MODE_BTN_CFG>& modes) {
  SESSION_CFG& cfg = LMDataManager::GetInstancePtr()->getOuterGameData()->m_SessionCfg;
  cfg = SESSION_CFG();
  cfg.vecSessionBtnCfg = sessions;
  cfg.vecModeBtnCfg = modes;
  for (MODE_BTN_CFG& m : cfg.vecModeBtnCfg) {
    m.vecSessionBtnCfgPtr.clear();
    for (int index : m.vecSessionBtnCfgIndex)
      m.vecSessionBtnCfgPtr.push_back(&cfg.vecSessionBtnCfg[static_cast<size_t>(index)]);
  }
}

// The table's package recorded in the program folder as done or still downloading.
inline void RecordTablePackage(lmtest::TempDir& programDir, bool done) {
  programDir.write("Download/IncreDown.ini", std::string("[Ver_") + NLogic::CGameLogicComponent::kVersionText + "]\n" +
                                                 NLogic::CGameLogicComponent::PackageName(2) +
                                                 (done ? "=done\n" : "=doing\n"));
}

inline LMOuterMainScene* Lobby() {
  return dynamic_cast<LMOuterMainScene*>(cocos2d::CCDirector::sharedDirector()->getRunningScene());
}
// The lobby's widget of that name inside the holder, or null.
inline cocos2d::ui::Widget* Control(const char* holder, const char* name) {
  LMOuterMainScene* lobby = Lobby();
  cocos2d::ui::Widget* root = lobby ? lobby->getRootWidget() : nullptr;
  cocos2d::ui::Widget* parent = root ? root->getOffspringByName(holder) : nullptr;
  return parent ? parent->getOffspringByName(name) : nullptr;
}
inline cocos2d::ui::Widget* ModeButton(int n) {
  return Control("Panel_SelectArea_New", ("Btn_Mode0" + std::to_string(n)).c_str());
}
// The lobby's panel of that class, or null.
template <class T>
T* Panel() {
  LMOuterMainScene* lobby = Lobby();
  if (!lobby) return nullptr;
  for (NDisplay::IRecipient* recipient : lobby->getRecipients())
    if (auto* found = dynamic_cast<T*>(recipient)) return found;
  return nullptr;
}
// The widget and every node above it are visible.
inline bool Shown(cocos2d::ui::Widget* widget) {
  if (!widget) return false;
  for (cocos2d::CCNode* node = widget; node; node = node->getParent())
    if (!node->isVisible()) return false;
  return true;
}
// The room list's room of that scene, or null.
inline NDisplay::UIRoomItem* ListedRoom(int32_t scene) {
  auto* rooms = Panel<NDisplay::LMSelectPlayRoomNew>();
  cocos2d::CCArray* items = rooms && rooms->getRoomList() ? rooms->getRoomList()->getItems() : nullptr;
  for (unsigned i = 0; items && i < items->count(); ++i) {
    auto* room = dynamic_cast<NDisplay::UIRoomItem*>(items->objectAtIndex(i));
    if (room && room->getSceneID() == scene) return room;
  }
  return nullptr;
}
// The session list's entry at that place, or null.
inline NDisplay::UISessionItem* ListedSession(unsigned index) {
  auto* sessions = Panel<NDisplay::LMSelectPlaySession>();
  cocos2d::ui::CustomListView* list = sessions ? sessions->getSessionList() : nullptr;
  cocos2d::CCArray* items = list ? list->getItems() : nullptr;
  return items && index < items->count() ? dynamic_cast<NDisplay::UISessionItem*>(items->objectAtIndex(index))
                                         : nullptr;
}
inline bool ModesShown() { return Shown(Control("Panel_SelectArea_New", "Panel_SelectPlay")); }
inline bool SessionsShown() {
  auto* sessions = Panel<NDisplay::LMSelectPlaySession>();
  return sessions && Shown(sessions->getSelectPlay());
}
inline bool RoomsShown() {
  auto* rooms = Panel<NDisplay::LMSelectPlayRoomNew>();
  return rooms && Shown(rooms->getSelectPlay());
}
// The enter-room loading screen covers the lobby.
inline bool LoadingShown() {
  auto* loading = Panel<NDisplay::CRecipientOuterEnterRoomLoading>();
  return loading && loading->getLoadingPanel() && loading->getLoadingPanel()->isVisible();
}
// The wait for the table's package shows.
inline bool DownloadWaitShown() {
  auto* wait = Panel<NDisplay::CRecipientOuterWaitingDownload>();
  return wait && Shown(wait->getPanel());
}

// A click at the widget's middle through the engine's view.
inline void ClickOn(cocos2d::ui::Widget* widget) {
  ASSERT_NE(widget, nullptr);
  viewinput::ClickOn(widget);
}

// The player's way to a room from the lobby's mode list: the mode button (1 to 4), then the
// session's entry in the session list where the mode lists its sessions (-1: the mode shows
// the rooms of its first session at once), then the room tab (1: the first, shown already).
struct Road {
  int modeButton = 1;
  int sessionEntry = -1;
  int tab = 1;
};

// Walks the road from the mode list to the listed room of that scene and clicks it; `frames`
// runs the program that many frames (the selection timelines need about 60 after each click).
// Each panel on the way is checked to show as the player reaches it.
inline void ClickToTheRoom(const Road& road, int32_t scene, const std::function<void(int)>& frames) {
  ASSERT_TRUE(ModesShown()) << "the mode list";
  ASSERT_NO_FATAL_FAILURE(ClickOn(ModeButton(road.modeButton)));
  frames(60);
  if (road.sessionEntry >= 0) {
    ASSERT_TRUE(SessionsShown()) << "the mode lists its sessions";
    EXPECT_FALSE(RoomsShown());
    ASSERT_NO_FATAL_FAILURE(ClickOn(ListedSession(static_cast<unsigned>(road.sessionEntry))));
    frames(60);
    EXPECT_FALSE(SessionsShown());
  }
  ASSERT_TRUE(RoomsShown()) << "the room list";
  EXPECT_FALSE(ModesShown());
  if (road.tab > 1) {
    ASSERT_NO_FATAL_FAILURE(
        ClickOn(Control("Panel_SelectRoom_04", ("Panel_Tab_Room_0" + std::to_string(road.tab)).c_str())));
    frames(60);
  }
  NDisplay::UIRoomItem* room = ListedRoom(scene);
  ASSERT_NE(room, nullptr) << "the room of scene " << scene << " listed";
  ASSERT_NO_FATAL_FAILURE(ClickOn(room->getItemRoot()));
  frames(1);
}

}  // namespace lobbyroad
