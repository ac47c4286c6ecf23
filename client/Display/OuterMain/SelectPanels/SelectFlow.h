// What the lobby's selection panels (play mode, session, room) share: the layout files and
// timelines they play, the panel numbers of the selection state, the switch events they raise,
// the player-configuration flags they read, and small helpers over the provider's timelines.
#pragma once

#include <string>

namespace cocos2d {
class CCObject;
namespace ui {
class Widget;
}
}  // namespace cocos2d
namespace NDisplay {
class IProvider;
}
struct MODE_BTN_CFG;
struct SESSION_BTN_CFG;
struct SESSION_CFG;
class LMOuterGameData;

namespace selectflow {

// The lobby's own layout (the selection area lives in it) and the panels' layouts.
constexpr const char* kMainLayout = "main_1.json";
constexpr const char* kLayoutFolder = "image/UI/main/";
constexpr const char* kSessionLayout = "ChooseRoom_03.json";
constexpr const char* kRoomLayout = "ChooseRoom_04.json";
constexpr const char* kSelectArea = "Panel_SelectArea_New";
constexpr const char* kHookPanel = "Panel_HookPanel";
constexpr const char* kSelectPlay = "Panel_SelectPlay";
constexpr const char* kChangeModeButton = "Btn_huanwanfa";
constexpr const char* kIconFolder = "image/Icon/SelectPlay/";
// Timelines of the lobby's layout around the ranked panel: the hook area switching to it,
// leaving and appearing, and the ranked lists leaving.
constexpr const char* kHookSwitch = "Panel_HookPanel_qiechang";
constexpr const char* kHookLeave = "Panel_HookPanel_chuchang";
constexpr const char* kHookAppear = "Panel_HookPanel_chuxian";
constexpr const char* kRankLeave = "Panel_Rank_Fight_xiaoshi";

// Panel numbers of LMOuterGameData::m_nCurShownSelectPlayPanel.
constexpr int kPanelModes = 0;
constexpr int kPanelRooms = 1;
constexpr int kPanelMatch = 2;
constexpr int kPanelSessions = 3;
constexpr int kPanelRanked = 4;
constexpr int kPanelRankedContinue = 5;

// Player-configuration sections and keys.
constexpr int kSectionNewbie = 1;
constexpr int kSectionUnlock = 5;

// The outer-game data of the store (never null while the store lives).
LMOuterGameData* Outer();
SESSION_CFG& Config();
// The mode of that index, null outside the list.
MODE_BTN_CFG* ModeAt(int index);
// The session at a position of the mode's list, null outside it.
SESSION_BTN_CFG* SessionOfMode(int modeIndex, int position);

// A switch or visibility event on the local bus, sent at once.
void SendLocal(int eventId);
void SendVisible(int eventId, bool visible);
// LM_EV_UIE_SWITCH_TO_ROOM with its five fields.
void SendSwitchToRoom(int panel, int modeIndex, int sessionIndex, unsigned position, bool fromModePanel);

// A player-configuration flag (section, key, default).
bool Flag(int section, int key, bool defaultValue);

// The text of the first CCString, "" for anything else.
std::string NameOf(cocos2d::CCObject* pObject);
// Whether the action manager knows the layout's timeline.
bool HasTimeline(const char* layout, const char* name);
// Plays the timeline through the provider's scene, which reports its node and end callbacks to
// every recipient; false (nothing played) when there is no scene or no such timeline.
bool PlayTimeline(NDisplay::IProvider* pProvider, const char* layout, const char* name);
// Plays it straight through the action manager, no report.
void PlayTimelineSilently(const char* layout, const char* name);
// Stops the timeline at its last frame when it is known.
void StopAtLastFrame(const char* layout, const char* name);
// Sets the frame time of a known timeline.
void SetFrameTime(const char* layout, const char* name, float seconds);

// "image/UI/main/<file>" made through the widget cache; null without one.
cocos2d::ui::Widget* CreatePanelLayout(const char* file);

}  // namespace selectflow
