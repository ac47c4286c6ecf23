// The lobby as a player sees it, for the lobby panels' tests: the real lobby scene on the
// shipped "main_1.json" with every recipient of its table (the selection panels made on its
// first entry), the real data store with a selection configuration of four play modes, the real
// room unit over a recording entry check, recording units for statistics, test keys and the
// rest the lobby asks of the logic, named handlers "lm_mainUI" and "lm_GameLogic", engine time
// stepped, clicks and pointer moves through the GL view, and a recorder of local events. Every
// request lands in the bench's log (`log`, `only`).
#pragma once

#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerConfigManager.h"
#include "Data/Sub/PlayerData.h"
#include "Display/CommonRecipient/TableRandom.h"
#include "GameLogic/Control/LobbyUnitSeams.h"
#include "GameLogic/Logic/BehaviorOuterRoom.h"
#include "Source/GUI/PopupPanelManager.h"
#include "Source/Scene/Main/LobbySceneFixture.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/EventManager.h"
#include "gen/framework/Event/LMEventId.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMMusicParam.h"
#include "support/ResizeNotice.h"
#include "support/EventRecorder.h"
#include "support/ViewInput.h"
#include "framework/Base/LMComponentIds.h"

namespace lobbyscreen {

using Log = std::vector<std::string>;
using gamescenetest::Note;

// A local event noted "<id>" with the general parameter's fields the selection chain uses:
// " n<nParam1>,<nParam2>,<nParam3> u<unParam1> b<bParam1>"; a sound request with its file.
inline std::string LobbyEventLine(int nEventID, LMFramework::LMEventParam* pParam) {
  std::string line = std::to_string(nEventID);
  if (auto* music = dynamic_cast<LMMusicParam*>(pParam)) {
    line += " " + music->m_strResPath;
  } else if (auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(pParam)) {
    line += " n" + std::to_string(base->nParam1) + "," + std::to_string(base->nParam2) + "," +
            std::to_string(base->nParam3) + " u" + std::to_string(base->unParam1) + " b" +
            std::to_string(base->bParam1);
  }
  return line;
}

// Local events of the given ids, noted by LobbyEventLine.
class LocalRecorder : public screentest::EventRecorder {
public:
  LocalRecorder() : EventRecorder(&LobbyEventLine) {}
};

// The entry check of the room behaviour: notes "check <scene>" and by default refuses with a
// text, so an entry ends there (a test may set another answer).
class EnterRoomUnit : public LMFramework::CLogicUnit, public NLogic::IEnterRoomScene {
public:
  static inline int answer = 99;
  int checkCanEnterScene(uint32_t unSceneId, std::string* text) override {
    Note("check " + std::to_string(unSceneId));
    if (text) *text = "refused";
    return answer;
  }
  void enterScene(uint32_t unSceneId) override { Note("enter scene " + std::to_string(unSceneId)); }
};

class LobbyScreenFixture : public gamescenetest::LobbySceneFixture {
protected:
  // Scenes of the configuration: 1001 to 1007, with the icon keys below.
  static constexpr int kFirstScene = 1001;

  void SetUp() override {
    LobbySceneFixture::SetUp();
    // The lobby's unit manager is made once: the room unit and its entry check join it (the
    // bench's configuration unit answers the developer switches).
    auto* units = dynamic_cast<gamescenetest::StandInUnits*>(logic()->getOuterUnitManager());
    ASSERT_NE(units, nullptr);
    units->addUnit(new NLogic::CBehaviorOuterRoom(), NLogic::CBehaviorOuterRoom::kUnitName);
    units->addUnit(new EnterRoomUnit(), NLogic::IEnterRoomScene::kUnitName);
    NDisplay::SetTableRandomSource([this] { return draw; });
    LMPlayerConfigManager::getInstance()->initSections();
    configure(4);
    selfPlayer()->m_nLevel = 10;
    selfPlayer()->m_n64Bean = 500;  // the first room suits: the room list stays at its start
    LMDataManager::GetInstancePtr()->m_bIsFirstToPlay = false;
    // The guide was shown before: a test that wants it clears the flag.
    setFlag(5, 50004, true);
    auto& strings = outer()->m_mapStringInfo;
    strings[320] = "Level %d unlocks";
    strings[391] = "+%d%%";
  }
  void TearDown() override {
    NDisplay::SetTableRandomSource(nullptr);
    EnterRoomUnit::answer = 99;
    LMDataManager::GetInstancePtr()->getCompetitiveData()->m_nTotalGameCnt = 0;
    LMMatchDataManager::getInstance()->setAllMatchInfo({});
    LMPlayerConfigManager::getInstance()->initSections();
    LobbySceneFixture::TearDown();
    outer()->m_SessionCfg = SESSION_CFG();
    outer()->m_vecSceneData.clear();
    outer()->m_nCurShownSelectPlayPanel = 0;
    outer()->m_bIsCompetivitePanelOnShown = false;
    outer()->m_nCurSelectPlayModeIndex = 0;
    outer()->m_nCurSelectPlayType = -1;
    outer()->m_nCurSelectSceneID = 0;
    outer()->m_nCurSelectGameType = 1;
    LMDataManager::GetInstancePtr()->m_bClickedQuickStart = false;
  }

  NLogic::CGameLogicComponent* logic() {
    return dynamic_cast<NLogic::CGameLogicComponent*>(
        lm_common::ComponentManager::GetInstance()->FindComponent(LM_ID_GAME_LOGIC));
  }
  static LMOuterGameData* outer() { return LMDataManager::GetInstancePtr()->getOuterGameData(); }
  static LMPlayerData* selfPlayer() { return LMDataManager::GetInstancePtr()->GetSelfPlayer(); }
  static void setFlag(int section, int key, bool value) {
    LMPlayerConfigManager::getInstance()->setValue(section, key, value);
  }
  static bool flag(int section, int key, bool defaultValue) {
    return LMPlayerConfigManager::getInstance()->getValue(section, key, defaultValue);
  }

  // The selection configuration with the first `modes` of these play modes (index: key, kind):
  //   0 "jingdian": rooms of its first session at once; sessions 0 (rooms 1001-1007), 1
  //   1 "jingji": the ranked mode; session 2 (room 1006, panel 4)
  //   2 "bisai": sessions listed; 0, 3 (a match session, match 77), 1
  //   3 "laizi": sessions listed; session 1 (rooms 1006-1007, game type 4)
  //   4 "extra": a fifth mode, no button; session 0
  // Session 4 belongs to the tournament series (match id 1); a test adds it where it needs it.
  void configure(int modes) {
    LMOuterGameData* data = outer();
    data->m_vecSceneData.clear();
    const char* const icons[] = {"xinshou", "chuji", "zhongji", "gaoji", "gaoji", "chuji", "zhongji"};
    const char* const names[] = {"新手场", "初级场", "中级场", "高级场", "高级场", "初级场", "中级场"};
    for (int i = 0; i < 7; ++i) {
      LMOneSceneData scene;
      scene.unSceneID = static_cast<uint32_t>(kFirstScene + i);
      scene.strShowIconName = icons[i];
      scene.nBaseScore = 10 * (i + 1);
      scene.n64BeanShowLow = 1000 * i;
      scene.n64BeanShowUp = 1000 * (i + 1);
      scene.n64BeanPromoLow = 1000 * i;
      scene.n64BeanPromoUp = 1000 * (i + 1);
      scene.u64BeanUp = 1000 * (i + 1);
      scene.unOnlineNumber = static_cast<uint32_t>(100 + i);
      scene.strSceneName = names[i];
      data->m_vecSceneData.push_back(scene);
    }
    SESSION_CFG cfg;
    auto session = [&](int panel, const char* res, const char* colour, int gameType, int matchId,
                       std::vector<int> scenes) {
      SESSION_BTN_CFG s;
      s.bVisible = true;
      s.nRoomPanelIndex = panel;
      s.strResource = res;
      s.strBackColor = colour;
      s.nGameType = gameType;
      s.nMatchId = matchId;
      s.onlineNumber = static_cast<uint32_t>(300 + cfg.vecSessionBtnCfg.size());
      for (int id : scenes) s.vecRoomCfg.push_back({true, id});
      cfg.vecSessionBtnCfg.push_back(s);
    };
    session(1, "jingdian", "blue", 1, 0, {1001, 1002, 1003, 1004, 1005, 1006, 1007});
    session(1, "laizi", "gold", 4, 0, {1006, 1007});
    session(4, "jingji", "blue", 1, 0, {1006});
    session(2, "bisai", "green", 1, 77, {});
    session(1, "bisai", "gold", 1, 1, {1003});
    auto mode = [&](const char* key, bool choose, bool quick, std::vector<int> sessions) {
      MODE_BTN_CFG m;
      m.bChooseSession = choose;
      m.bShowQuickStart = quick;
      m.onlineNumber = static_cast<uint32_t>(1000 * (cfg.vecModeBtnCfg.size() + 1));
      m.strResource = key;
      m.strCCBName = key;
      m.vecSessionBtnCfgIndex = sessions;
      cfg.vecModeBtnCfg.push_back(m);
    };
    mode("jingdian", false, true, {0, 1});
    mode("jingji", false, false, {2});
    mode("bisai", true, false, {0, 3, 1});
    mode("laizi", true, true, {1});
    mode("extra", false, false, {0});
    cfg.vecModeBtnCfg.resize(static_cast<size_t>(modes));
    data->m_SessionCfg = cfg;
    relink();
  }
  // The pointer lists follow the index lists (as the configuration's reader fills them).
  static void relink() {
    SESSION_CFG& cfg = outer()->m_SessionCfg;
    for (MODE_BTN_CFG& m : cfg.vecModeBtnCfg) {
      m.vecSessionBtnCfgPtr.clear();
      for (int index : m.vecSessionBtnCfgIndex) m.vecSessionBtnCfgPtr.push_back(&cfg.vecSessionBtnCfg[index]);
    }
  }

  // Enters the lobby and lets the mode list come in.
  LMOuterMainScene* openLobby() {
    LMOuterMainScene* lobby = enterLobby();
    settle();
    return lobby;
  }
  // Enters the lobby and fits it to the window as the resize manager does on a window change.
  void openFitted() {
    openLobby();
    ASSERT_TRUE(lmtest::SendResizeNotice());
    step(3);
  }
  // Engine time for the selection timelines to end (0.07 s a frame, at most 9 frames): `frames`
  // sixtieths of a second, stepped in tenths (what is waited for here is the timelines' end,
  // not a frame between).
  void settle(int frames = 60) {
    for (int i = 0; i < frames / 6; ++i) director()->mainLoop(0.1f);
    step(frames % 6);
  }
  LMOuterMainScene* lobby() { return dynamic_cast<LMOuterMainScene*>(director()->getRunningScene()); }
  cocos2d::ui::Widget* control(const char* name) {
    LMOuterMainScene* scene = lobby();
    return scene && scene->getRootWidget() ? scene->getRootWidget()->getOffspringByName(name) : nullptr;
  }
  cocos2d::ui::Widget* control(const char* parent, const char* name) {
    cocos2d::ui::Widget* holder = control(parent);
    return holder ? holder->getOffspringByName(name) : nullptr;
  }
  cocos2d::ui::Widget* modeButton(int n) {
    const std::string name = "Btn_Mode0" + std::to_string(n);
    return control("Panel_SelectArea_New", name.c_str());
  }
  template <class T>
  T* panel() {
    LMOuterMainScene* scene = lobby();
    if (!scene) return nullptr;
    for (NDisplay::IRecipient* recipient : scene->getRecipients())
      if (auto* found = dynamic_cast<T*>(recipient)) return found;
    return nullptr;
  }
  // The point in window coordinates (y down) of a point of the node, through the view's port
  // and scale.
  static cocos2d::CCPoint windowPoint(cocos2d::CCNode* node, float x, float y) {
    return viewinput::WindowPoint(node, x, y);
  }
  static cocos2d::CCPoint middleOf(cocos2d::ui::Widget* widget) { return viewinput::PointOf(widget); }
  // A click at the middle of the widget, one frame on.
  void clickOn(cocos2d::ui::Widget* widget) { clickAt(widget, 0.5f, 0.5f); }
  // A click at a fraction of the widget (0.5, 0.5: its middle), one frame on.
  void clickAt(cocos2d::ui::Widget* widget, float fx, float fy) {
    ASSERT_NO_FATAL_FAILURE(viewinput::ClickOn(widget, fx, fy));
    step();
  }
  // Back to the play modes as the change-mode buttons ask for them, the list come in.
  void backToModes() {
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_SWITCH_TO_MODE, nullptr);
    settle();
  }
  // The left button pressed over the widget and held.
  void pressOn(cocos2d::ui::Widget* widget) {
    ASSERT_NE(widget, nullptr);
    ASSERT_NO_FATAL_FAILURE(viewinput::Press(middleOf(widget), viewinput::NameOf(widget)));
    step();
  }
  void releaseOn(cocos2d::ui::Widget* widget) {
    ASSERT_NE(widget, nullptr);
    ASSERT_NO_FATAL_FAILURE(viewinput::Release(middleOf(widget), viewinput::NameOf(widget)));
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
  // The logic's resource-ready event for the name, as a finished download raises it, one frame on.
  void offerResourceReady(const std::string& name) {
    LMFramework::LMEventParamBase param;
    param.strParam1 = name;
    LMFramework::LMEventManager* events = LMFramework::LMEventManager::GetInstancePtr();
    events->SendEventToHandler(LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_RESOURCE_READY, &param,
                               events->GetHandlerByName(LMOuterMainScene::kSceneName),
                               LMFramework::LMEventHandle::None());
    step();
  }
  static int popupHolds() {
    LMPopupPanelManager* popups = LMPopupPanelManager::peekInstance();
    return popups ? popups->getWaitCount() : -1;
  }

  LocalRecorder locals;
  int draw = 1;  // what the random source answers
};

// One icon section of the lobby's operating table ("Config/YunyingNew_OL.ini"): its command,
// its picture, its sort key and its schedule (every day, all day, 2016 to 2030 by default).
struct OperatingIcon {
  std::string url;
  std::string res;
  int iconShow = 0;
  std::string day = "1234567";
  std::string time = "(0:0:0-23:59:59)";
  std::string start = "2016.1.1";
  std::string end = "2030.12.31";
  std::string aux;
  int defaultShow = 1;
  // Base name of the idle animation ("image/CCB/main_ccb/<ccb>_ButtonNormal.ccbi"); none when empty.
  std::string ccb;
};

// An icon running that command with a picture the client ships ("image/UI/main/yunying/<res>").
inline OperatingIcon MakeOperatingIcon(const char* url, const char* res, int iconShow) {
  OperatingIcon icon;
  icon.url = url;
  icon.res = std::string("image/UI/main/yunying/") + res;
  icon.iconShow = iconShow;
  return icon;
}

inline std::string OperatingSectionText(const std::string& name, const OperatingIcon& icon) {
  return "[" + name + "]\nIconUrl=" + icon.url + "\nIconRes=" + icon.res + "\nIconCCB=" + icon.ccb +
         "\nIconShow=" + std::to_string(icon.iconShow) + "\nDefaultShow=" + std::to_string(icon.defaultShow) +
         "\nDay=" + icon.day + "\nStartDate=" + icon.start + "\nEndDate=" + icon.end + "\nTime=" + icon.time +
         "\nAuxilliaryFunction=" + icon.aux + "\n";
}

// The whole operating table: version, row capacity (none when negative), the row's sections
// "pos1" ..., the lobby's and the table's position lists, the left list's sections "Leftpos1" ....
inline std::string OperatingTableText(int ver, int horizon, const std::vector<OperatingIcon>& row,
                                      const std::string& main, const std::vector<OperatingIcon>& left = {},
                                      const std::string& playing = "") {
  std::string text = "[operatingVersion]\nver=" + std::to_string(ver) +
                     "\n[operatingPosition]\nCount=" + std::to_string(row.size()) + "\n";
  if (horizon >= 0) text += "HorizonCount=" + std::to_string(horizon) + "\n";
  for (size_t i = 0; i < row.size(); ++i) text += OperatingSectionText("pos" + std::to_string(i + 1), row[i]);
  text += "[Main]\nshowIcon=" + main + "\n[Playing]\nshowIcon=" + playing + "\n";
  text += "[operatingLeft]\nCount=" + std::to_string(left.size()) + "\n";
  for (size_t i = 0; i < left.size(); ++i) text += OperatingSectionText("Leftpos" + std::to_string(i + 1), left[i]);
  return text;
}

// The names of a container's child widgets in child order (none for no container).
inline std::vector<std::string> ChildWidgetNames(cocos2d::ui::Widget* container) {
  std::vector<std::string> out;
  cocos2d::CCArray* children = container ? container->getChildren() : nullptr;
  for (unsigned i = 0; children && i < children->count(); ++i) {
    if (auto* widget = dynamic_cast<cocos2d::ui::Widget*>(children->objectAtIndex(i))) out.push_back(widget->getName());
  }
  return out;
}

}  // namespace lobbyscreen
