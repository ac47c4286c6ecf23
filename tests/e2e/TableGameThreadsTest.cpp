// The classic hand of the wire tests presented at the table: the real road below the game
// logic against the scripted game peer, the scene manager replacing to the table scene after
// the room entry, the shipped in-game layout, cards, effects, avatars and the music controller
// of the client, and the classic table's own panels: the table in room seats the players, the
// deal, bidding, doubling, bottom-card and play panels deal, bid, double, turn the bottom cards
// over and play, with the player's clicks on their buttons and on the hand through the engine's
// view. The table watcher (support/TableWatcher.h) notes what they do; every game fails when the
// table held its messages too long or looked up a widget its shipped layouts lack. Sounds go to a
// recording audio engine that ends each effect at its next update. Seeded whole games of the wild
// tables and of the ranked table follow (the peer's side from support/GameScript.h), and the
// classic game again in a real window. The classic, wild and bankrupt games start in the lobby
// on its shipped layouts: the player clicks a mode button, a session or a room tab and the room
// (LobbyRoad.h), the loading screen covers the lobby and the game server's answer brings the
// table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ClassicWireFixture.h"
#include "LobbyRoad.h"
#include "Data/Sub/AvatarBaseData.h"
#include "Data/Sub/OuterGameData.h"
#include "GameLogic/Logic/BehaviorOuterRoom.h"
#include "gen/sdk/NOVAPARA/NOVA_GameSvrMsgPara.h"
#include "Source/Audio/GameSound.h"
#include "Source/Audio/MusicController.h"
#include "Source/Avatar/AvatarAnimBase.h"
#include "Source/Avatar/AvatarAtDesk.h"
#include "Source/Avatar/AvatarDeskManager.h"
#include "Source/Avatar/AvatarFixture.h"
#include "Source/Card/CardPanel.h"
#include "Source/Card/CardWidget.h"
#include "Source/ResManager/AnimationManager.h"
#include "Source/ResManager/AnimationParam.h"
#include "Source/Scene/Main/GameScene.h"
#include "Source/Scene/Main/LobbyScene.h"
#include "Source/Scene/SceneBase.h"
#include "Source/Scene/SceneManager.h"
#include "engine/core/base/CCPoolManager.h"
#include "engine/core/window/SdlWindow.h"
#include "engine/extension/skeleton/CCSkeletonAnimation.h"
#include "peers/LoopbackTable.h"
#include "peers/PackedPara.h"
#include "peers/TableCards.h"
#include "peers/TableMessages.h"
#include "platform/Spine/Skeleton.h"
#include "framework/Frame/LMUIEventCenter.h"
#include "support/ClientUiStart.h"
#include "support/FightDuanKit.h"
#include "support/RecordingFrameNeighbours.h"
#include "support/TableWatcher.h"
#include "Data/Source/CardType.h"
#include "Display/InGameMain/RecipientChooseWild.h"
#include "Display/InGameMain/RecipientGive.h"
#include "Display/InGameMain/RecipientResultBankrupt.h"
#include "Display/InGameMain/RecipientResultCompetitive.h"
#include "Display/InGameMain/RecipientResultNormal.h"
#include "Display/InGameMain/TableWidgets.h"
#include "Display/OuterMain/SelectPanels/LMSelectPlayCompetitive.h"
#include "Display/InGameMain/RecipientChallengeFinal.h"
#include "Display/InGameMain/RecipientInRoomChallenge.h"
#include "Display/InGameMain/RecipientMatchEnroll.h"
#include "Display/InGameMain/RecipientOrderEx.h"
#include "Display/InGameMain/RecipientResultChallenge.h"
#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "ConfigTables/ResTable/ResTableList.h"
#include "GameLogic/Logic/BehaviorSkill.h"
#include "support/KelpTableWriter.h"
#include "Data/Sub/ChallengeData.h"
#include "Data/Sub/CommonInfoManager.h"
#include "GameLogic/Logic/BehaviorChallenge.h"
#include "gen/GameLogic/GameSvrMatchPara/GameSvrMatchPara.h"
#include "engine/ui/Label.h"
#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/PlayerConfigManager.h"
#include "GameLogic/Logic/BehaviorCompetitive.h"
#include "gen/GameLogic/FightSvr/FightSvrMsgPara.h"
#include "framework/Event/EventManager.h"
#include "support/SeededGame.h"
#include "support/CardCounters.h"
#include "support/ChatTables.h"
#include "Data/Sub/ShopData.h"
#include "Display/CommonRecipient/Shop/RecipientRoundQuickBuy.h"
#include "Display/InGameMain/RecipientBottomBar.h"
#include "Display/InGameMain/RecipientChat.h"
#include "Source/Card/RecordCardUI.h"
#include "Source/GUI/CustomGridView.h"
#include "support/SeatFigures.h"
#include "GameLogic/Logic/HandOrder.h"
#include "Source/GUI/UIUtils.h"
#include "Display/Logic/Provider.h"
#include "engine/ui/ImageView.h"
#include "Display/CommonRecipient/PingoShare/RecipientCommonShare.h"
#include "gen/GameLogic/MRReactRtiMsgPara/MRReactRtiMsgPara.h"
#include "support/ScriptedSaveDialog.h"
#include "support/TempDir.h"
#include "support/ViewInput.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/LoadingBar.h"
#include "Data/Sub/BankruptCareInfoManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/ServersTime.h"
#include "Display/InGameMain/RecipientTextFlash.h"
#include "Display/InGameMain/RecipientTopTotalTimer.h"
#include "Display/InGameMain/RecipientWidgetBankrupt.h"
#include "Display/InGameMain/RecipientWidgetChallenge.h"
#include "GameLogic/Logic/BehaviorBankruptCare.h"
#include "GameLogic/Logic/CountDownMgr.h"
#include "framework/Event/Param/LMEventParamGetReward.h"
#include "gen/GameLogic/MRBankruptCare/MRBankruptCareMsgPara.h"

namespace {

using namespace classicwire;
using cocos2d::ui::LMCardPanel;
using cocos2d::ui::LMCardWidget;

constexpr float kWidth = 960;
constexpr float kHeight = 640;
// The longest a table may hold its messages in a game: 5 s of frames, far below the channel's
// 30-s limit.
constexpr int kHoldBoundFrames = 300;
// The table messages of the hand, as the logic hears them.
const std::vector<int> kTableMsgs = {13, 101, 1, 6, 27, 7, 10, 11, 12, 46, 4, 5};

// The sound stand-in below the game sound: notes every sound it starts and lets each effect
// end at its next update; the music plays on.
class RecordingAudio : public LMGameMediaEngine::IGameAudioEngine {
public:
  int playEffect(const char* szPath) override {
    effects.push_back(szPath);
    m_running.push_back(szPath);
    return static_cast<int>(effects.size());
  }
  int playBackgroundMusic(const char* szPath, bool) override {
    music.push_back(szPath);
    return 0;
  }
  void pauseBackgroundMusic() override {}
  void resumeBackgroundMusic() override {}
  void stopBackgroundMusic() override {}
  void stopAllEffects() override {}
  void resumeAllEffects() override {}
  bool isBackgroundMusicPlaying() override { return !music.empty(); }
  void setBackgroundMusicVolume(float) override {}
  void setEffectsVolume(float) override {}
  float getBackgroundMusicVolume() override { return 1; }
  float getEffectsVolume() override { return 1; }
  void update() override {
    std::vector<std::string> ended;
    ended.swap(m_running);
    for (const std::string& path : ended) notifyPlayEnd(path, false);
  }
  std::vector<std::string> effects;
  std::vector<std::string> music;

private:
  std::vector<std::string> m_running;
};

// What the table and the logic tell the bus, into the watcher's trace: the table messages
// the logic takes ("msg <type>"), the table's holds ("hold", "resume"), the deal's end
// ("dealt"), the own clock the logic asks for ("turn"), the effects' ends, the avatars'
// hand-overs, the sounds' ends.
class TableEar : public IEventHandler {
public:
  explicit TableEar(std::vector<std::string>* trace) : m_trace(trace) {
    for (int type : kTableMsgs) subscribeEvent(type, this, &TableEar::onMsg);
    subscribeEvent(LM_EV_UI_LOCAL_PAUSE_GAMEMSG, this, &TableEar::onHold);
    subscribeEvent(LM_EV_UI_LOCAL_RESUME_GAMEMSG, this, &TableEar::onResume);
    subscribeEvent(LM_EV_LOCAL_UI_GIVE_CARD_TIME, this, &TableEar::onTurn);
    subscribeEvent(LM_EV_UTE_ANIMEND_DEAL_CARDS, this, &TableEar::onDealt);
    subscribeEvent(LM_EV_ANIM_COMPLETED, this, &TableEar::onEffect);
    subscribeEvent(LM_EV_ANIM_AVATAR_COMPLETED, this, &TableEar::onAvatar);
    subscribeEvent(LM_EV_SOUND_PLAY_CALL_BACK, this, &TableEar::onSound);
  }
  int onMsg(int id, LMFramework::LMEventParam*) {
    m_trace->push_back("msg " + std::to_string(id));
    return 0;
  }
  int onHold(int, LMFramework::LMEventParam*) {
    m_trace->push_back("hold");
    return 0;
  }
  int onResume(int, LMFramework::LMEventParam*) {
    m_trace->push_back("resume");
    return 0;
  }
  int onTurn(int, LMFramework::LMEventParam*) {
    m_trace->push_back("turn");
    return 0;
  }
  int onDealt(int, LMFramework::LMEventParam*) {
    m_trace->push_back("dealt");
    return 0;
  }
  int onEffect(int, LMFramework::LMEventParam* p) {
    auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(p);
    m_trace->push_back("effect end " + (param ? param->strParam1 : std::string("?")));
    return 0;
  }
  int onAvatar(int, LMFramework::LMEventParam* p) {
    auto* param = dynamic_cast<LMAvatarAnimationParam*>(p);
    if (param) m_trace->push_back("avatar " + std::to_string(param->m_nViewChair) + ":" + param->m_strActionName);
    return 0;
  }
  int onSound(int, LMFramework::LMEventParam* p) {
    auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(p);
    if (param) m_trace->push_back("sound end " + param->strParam1);
    return 0;
  }

private:
  std::vector<std::string>* m_trace;
};

// The lobby's requests for its enter-room loading screen, counted.
struct LoadingAsked : IEventHandler {
  LoadingAsked() { subscribeEvent(LM_EV_UTE_REQ_SHOW_ENTER_ROOM_LOADING, this, &LoadingAsked::on); }
  int on(int, LMFramework::LMEventParam*) { return ++count, 0; }
  int count = 0;
};

// The frame's side of the UI event centre ("lm_mainUI"): window events go on to the running
// scene, as in the program.
class RunningSceneNeighbours : public lobbyroad::SceneNeighbours {
public:
  bool offerOn(int nType, int nEventID, LMFramework::LMEventParam* pParam,
               const LMFramework::LMEventHandle& sender) override {
    // The rewards handed to the reward popup, as it gets them.
    if (auto* reward = dynamic_cast<LMFramework::LMEventParamGetReward*>(pParam))
      rewards.push_back("type " + std::to_string(nType) + " event " + std::to_string(nEventID) + " show " +
                        std::to_string(reward->nShowType) + " items " + std::to_string(reward->nItemCount) + " " +
                        std::to_string(reward->nItemID[0]) + " x" + std::to_string(reward->nItemNum[0]) + " " +
                        reward->strItemName[0]);
    return lobbyroad::SceneNeighbours::offerOn(nType, nEventID, pParam, sender);
  }
  std::vector<std::string> rewards;
};

class TableGameTest : public ClassicWireFixture {
protected:
  TableGameTest() : ClassicWireFixture(false) {}

  void SetUp() override {
    ClassicWireFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(m_ui.Start(dir, kWidth, kHeight, m_bWindowed));
    // Only the frames a step pictures are drawn; the game's other frames run undrawn.
    if (m_window) m_window->drawOnDemand(true);
    LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig[LMAvatarBase::kDefaultAvatarId] =
        avatartest::avatarConfig(LMAvatarBase::kDefaultAvatarId, "Moren");
    m_sound = std::make_unique<LMGameMediaEngine::LMGameSound>(&audio);
    m_music = std::make_unique<LMMusicController>(*m_sound);
    m_music->init();
    m_ear = std::make_unique<TableEar>(&trace);
    // The UI's event centre takes "lm_mainUI" over from the kit's recorder.
    m_eventCentre = std::make_unique<LMFramework::LMUIEventCenter>(&neighbours);
    // Each mode's table panels, then the watcher.
    for (int mode = 0; mode < kModes; ++mode) {
      m_tablePanels[mode] = GameSceneServices::recipientLists[mode];
      GameSceneServices::recipientLists[mode] = [this, mode](NDisplay::CProvider* p) {
        m_tablePanels[mode](p);
        provider = p;
        for (NDisplay::IRecipient* recipient : p->getRecipients())
          if (auto* give = dynamic_cast<NDisplay::CRecipientGive*>(recipient)) panel = give;
        for (NDisplay::IRecipient* recipient : p->getRecipients())
          if (auto* wild = dynamic_cast<NDisplay::CRecipientChooseWild*>(recipient)) choose = wild;
        for (NDisplay::IRecipient* recipient : p->getRecipients()) {
          if (auto* normal = dynamic_cast<NDisplay::CRecipientResultNormal*>(recipient)) resultBoard = normal;
          if (auto* ranked = dynamic_cast<NDisplay::CRecipientResultCompetitive*>(recipient)) board = ranked;
          if (auto* bankrupt = dynamic_cast<NDisplay::CRecipientResultBankrupt*>(recipient)) bankruptBoard = bankrupt;
        }
        watcher = new tablekit::TableWatcher(&trace);
        watcher->init(p);
        p->addRecipient(watcher);
      };
    }
    LMOuterMainScene::resetOnceDuties();
    m_manager = std::make_unique<LMSceneManager>();
    m_manager->registerScene(LMGameScene::kSceneName, &LMGameScene::createScene);
    m_manager->registerScene(LMOuterMainScene::kSceneName, &LMOuterMainScene::create);
    m_engine.runEmptyScene();
  }
  void TearDown() override {
    ExpectTheWatcherQuiet();
    m_engine.director()->replaceScene(cocos2d::CCScene::create());
    m_engine.step(2);
    m_manager.reset();
    LMOuterMainScene::resetOnceDuties();
    LMGameScene::purgeGameLayout();
    for (int mode = 0; mode < kModes; ++mode) GameSceneServices::recipientLists[mode] = m_tablePanels[mode];
    LMAnimationManager::getInstance()->stopAll();
    m_eventCentre.reset();
    m_ear.reset();
    m_music.reset();
    m_sound.reset();
    LMAvatarBaseFactory::getInstance()->clear();
    LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig.clear();
    m_ui.Stop();
    ClassicWireFixture::TearDown();
  }

  // The engine's frame of 1/60 s and the game sound's; the first frame each seat's figure
  // shows is noted with the action it plays.
  void AfterFrame() override {
    // Games that ask for it run on a server clock that follows the frames, and the program's
    // frame ticks the count-downs on it.
    if (m_clockFollowsFrames) {
      ++m_clockFrames;
      clock.jumpWall(m_clockFrames * 1000 / 60 - (m_clockFrames - 1) * 1000 / 60);
      LMService::LMCountDownMgr::getInstance()->update(1.f / 60);
    }
    m_engine.step();
    m_sound->update();
    LMAvatarDeskManager* desk = LMAvatarDeskManager::getInstancePtr();
    for (int chair = 0; chair < 3; ++chair) {
      cocos2d::ui::Widget* seat = watcher ? watcher->seat(chair) : nullptr;
      if (m_shown[chair] || !seat || !seat->isVisible() || !desk->getAvatarDeskItem(chair)) continue;
      m_shown[chair] = true;
      trace.push_back("shown " + std::to_string(chair) + " " + desk->getAvatarActionName(chair));
    }
    if (Holding()) m_mostHeld = std::max(m_mostHeld, facade->getMsgChannel()->GetHeldCount());
    m_heldFrames = Holding() ? m_heldFrames + 1 : 0;
    m_longestHold = std::max(m_longestHold, m_heldFrames);
    // Each reveal of a wild rank in the middle of the table, noted as it comes up.
    const bool revealing = choose && Shown(choose->getWildRoot());
    if (revealing && !m_revealing) m_reveals.push_back(round()->m_nWildNumber);
    m_revealing = revealing;
    // The ranked run's versus intro, once it shows.
    m_versusShown = m_versusShown || (board && Shown(Control("Pnl_CompetitiveVS")));
    // Until the game starts: whether the matching wait or a start button stood on the table.
    if (!m_started) {
      m_started = Traced("msg 101");
      m_waitShown = m_waitShown || Shown(Control("Panel_cuohe_playing"));
      m_startShown = m_startShown || StartButton() != nullptr;
    }
    // The own cards as the deal brings them, each new count once; whether the show-cards offer
    // stood on the table meanwhile.
    if (watcher && watcher->hand() && !Traced("dealt")) {
      const int count = watcher->hand()->getCardChildrenCount();
      if (count > 0 && (m_dealt.empty() || m_dealt.back() != count)) m_dealt.push_back(count);
      m_offered = m_offered || Shown(Control("Img_Mingpai4"));
      auto* multiple = dynamic_cast<cocos2d::ui::Label*>(In(Control("Img_Mingpai4"), "CLab_MingMulti"));
      if (multiple && Shown(multiple) && (m_multiples.empty() || m_multiples.back() != multiple->getStringValue()))
        m_multiples.push_back(multiple->getStringValue());
    }
  }

  // The watcher: the table never held its messages near the channel's 30-s limit, the limit never
  // released a hold, and every widget the table looked up in its shipped layouts was there (a
  // missing one, or a wild card drawn before it stands for anything, leaves its log line); the
  // lobby's lines before the room's click and after the table was left are not the table's.
  void ExpectTheWatcherQuiet() const {
    EXPECT_LT(m_longestHold, kHoldBoundFrames) << "frames the table held its messages";
    static const char* const kFaults[] = {"past the limit released",
                                          "node not valid",
                                          "[SET_COMMON_TOUCHEVENT]: wgt NULL",
                                          "[SET_TOUCHEVENT_BY_PARAM_AND_FUNC]: pBaseWidget NULL",
                                          "null ptr! name=",
                                          "[getRealCard]: target NULL"};
    const std::vector<lmtest::CapturedRecord> records = capture.records();
    for (size_t i = m_tableRecordsFrom; i < std::min(records.size(), m_tableRecordsTo); ++i) {
      const lmtest::CapturedRecord& record = records[i];
      for (const char* fault : kFaults) {
        EXPECT_EQ(record.text.find(fault), std::string::npos)
            << record.file << ":" << record.line << " " << record.text;
      }
    }
  }
  // The trace, a line each (sound ends shortened).
  std::string Dump() const {
    std::string out;
    for (const std::string& line : trace) out += (line.rfind("sound end", 0) == 0 ? "sound end" : line) + "\n";
    return out;
  }
  // The own hand stands in its laid-out row: each card one card spacing right of the one
  // before, the whole row inside the panel (no stack left over from a deal).
  void ExpectHandSpread() const {
    LMCardPanel* hand = watcher->hand();
    const int count = hand->getCardChildrenCount();
    ASSERT_GT(count, 1);
    const float spacing = hand->getCardDeltaWidth();
    const float half = hand->getCardSize().width / 2;
    for (int i = 1; i < count; ++i)
      EXPECT_NEAR(hand->getCardAt(i)->getPositionX() - hand->getCardAt(i - 1)->getPositionX(), spacing, 0.01)
          << "card " << i;
    EXPECT_GE(hand->getCardAt(0)->getPositionX() - half, 0.f);
    EXPECT_LE(hand->getCardAt(count - 1)->getPositionX() + half, hand->getSize().width);
  }
  // The program's frames.
  void Frames(int n) {
    int frames = 0;
    RunUntil([&] { return ++frames >= n; });
  }
  // The lobby's selection of the fixture's room (its play mode as the test set it) in three
  // play modes: the classic mode shows the rooms of its first session at once, a second
  // session on the next tab; the ranked mode has its own panel; the third lists its sessions
  // (the classic one and a wild one) first.
  static void ConfigureTheLobby();
  // The lobby on its shipped layouts, its mode list come in; the player holds 5000 beans.
  void OpenTheLobby();
  // The player's way from the lobby's mode list to the fixture's room by clicks, the peers
  // answering the entry (login: the room login's answer, empty for the plain one): the loading
  // screen covers the lobby, the directory is asked for a room and the game peer for the room
  // login once each, and the lobby's own handling of the answer brings the table scene.
  void EnterFromTheLobby(const lobbyroad::Road& road, const std::string& login = std::string());
  // The same with the player's own clicks from the mode list to the room's entry.
  void EnterFromTheLobby(const std::function<void()>& clicks, const std::string& login);
  // A picture of the lobby (windowed tests): not blank, kept as lobby_<name>.png with
  // LM_WINDOW_SHOTS.
  void LobbyShot(const char* name);
  // The window's next frame, kept (and saved as <file>.png when LM_WINDOW_SHOTS names a folder)
  // and checked not blank.
  void KeepFrame(const std::string& file);
  // The effects and music the lobby played before the room's click (the table's own come after).
  size_t m_lobbyEffects = 0, m_lobbyMusic = 0;
  size_t m_tableRecordsFrom = 0;       // the first log record of the way to the table
  size_t m_tableRecordsTo = SIZE_MAX;  // the first one after the table was left
  // Plays the hand from the room entry to leaving the table, checking each step.
  void PlayTheTableHand();
  // With m_bShareNotice, the directory pushes a share notice while the hand is dealt, and the
  // share card is checked and saved after the result board (SaveTheShareCard).
  void PushShareNotice();
  void SaveTheShareCard();
  bool m_bShareNotice = false;
  // A picture of the table at a step, with the own cards' region (windowed tests).
  void Shot(const char* name, LMCardPanel* region) {
    if (m_bWindowed) WindowShot(name, region);
  }
  // The window's next frame, kept (and saved as table_<name>.png when LM_WINDOW_SHOTS names a
  // folder) and checked: not blank, the client area filling the window, the version line drawn,
  // and the own cards' region (when given) standing out of the cloth.
  void WindowShot(const char* name, LMCardPanel* region);
  // A pixel of the last kept frame as 0xRRGGBB, y up as the engine counts.
  int FramePixel(int x, int y) const {
    const unsigned char* p = &m_frame[(static_cast<size_t>(m_frameHeight - 1 - y) * m_frameWidth + x) * 4];
    return (p[0] << 16) | (p[1] << 8) | p[2];
  }

  // The table holds its messages: the last hold not yet followed by a resume.
  bool Holding() const {
    const auto last =
        std::find_if(trace.rbegin(), trace.rend(), [](const std::string& l) { return l == "hold" || l == "resume"; });
    return last != trace.rend() && *last == "hold";
  }
  bool Traced(const std::string& line) const { return std::find(trace.begin(), trace.end(), line) != trace.end(); }
  size_t CountOf(const std::string& prefix) const {
    return static_cast<size_t>(
        std::count_if(trace.begin(), trace.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
  }
  // The table layout's widget of that name.
  static cocos2d::ui::Widget* Control(const char* name) {
    cocos2d::ui::Widget* root = LMGameScene::getGameLayout();
    return root ? root->getOffspringByName(name) : nullptr;
  }
  // The root's widget of that name, or null.
  static cocos2d::ui::Widget* In(cocos2d::ui::Widget* root, const char* name) {
    return root ? root->getOffspringByName(name) : nullptr;
  }
  // The widget and every widget above it are visible.
  static bool Shown(cocos2d::ui::Widget* widget) {
    if (!widget) return false;
    for (cocos2d::CCNode* node = widget; node; node = node->getParent())
      if (!node->isVisible()) return false;
    return true;
  }
  // A player's press on a button of the named button set, once the set shows.
  void Press(const char* buttons, const char* name) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(RunUntil([&] { return Shown(Control(buttons)); })) << buttons << "\n" << Dump();
    cocos2d::ui::Widget* button = Control(buttons)->getChildByName(name);
    ASSERT_TRUE(Shown(button));
    ClickAt(button, cocos2d::CCPoint(button->getSize().width / 2, button->getSize().height / 2));
  }
  // A click at a point of the node, through the view's pixels (the root's resize scale is in its
  // transform).
  static void ClickAt(cocos2d::CCNode* node, const cocos2d::CCPoint& local) {
    const cocos2d::CCPoint at = node->convertToWorldSpace(local);
    cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
    const float x = at.x * view->getScaleX();
    const float y = view->getWindowSize().height - at.y * view->getScaleY();
    ASSERT_NO_FATAL_FAILURE(viewinput::ClickAt(cocos2d::CCPoint(x, y)));
  }
  // The table's shown start button: the first round's (plain or beside the open-hand start) or
  // the one after a result; null while none shows.
  static cocos2d::ui::Widget* StartButton() {
    for (const char* set : {"Img_StartGame_button", "Img_Start_button", "Img_Start_button_BanShare"}) {
      cocos2d::ui::Widget* holder = Control(set);
      cocos2d::ui::Widget* button = holder ? holder->getChildByName("Btn_startgame") : nullptr;
      if (Shown(button)) return button;
    }
    cocos2d::ui::Widget* plain = Control("Btn_startgame_mid");
    return Shown(plain) ? plain : nullptr;
  }
  // The player's click on the start button once it shows: the button gives way to the wait for
  // the other players.
  void ClickStart() {
    ASSERT_TRUE(RunUntil([&] { return StartButton() != nullptr; })) << "no start button\n" << Dump();
    cocos2d::ui::Widget* start = StartButton();
    ClickAt(start, cocos2d::CCPoint(start->getSize().width / 2, start->getSize().height / 2));
    EXPECT_EQ(StartButton(), nullptr) << "the start button hides at the click";
    EXPECT_TRUE(Shown(Control("Panel_cuohe_playing"))) << "the wait shows";
  }
  // Picks the cards of a play by a click on each, on the left strip the next card leaves free.
  void Pick(const std::vector<uint8_t>& codes) {
    LMCardPanel* hand = watcher->hand();
    for (uint8_t code : codes) {
      LMCardWidget* card = nullptr;
      for (int i = 0; i < hand->getCardChildrenCount() && !card; ++i) {
        LMCardWidget* c = hand->getCardAt(i);
        const auto data = c->getCardData();
        if (LMCardPanel::cardCode(data.shape, data.number) == code) card = c;
      }
      ASSERT_NE(card, nullptr) << int{code};
      // The panel may have chosen it with an earlier card (the triple of the first seven).
      if (card->isSelected()) continue;
      ClickAt(card, cocos2d::CCPoint(8, card->getContentSize().height / 2));
      ++m_clicks;
      EXPECT_TRUE(card->isSelected()) << int{code};
    }
  }
  // The play panel's play button, where its shown buttons have it.
  void PressPlay() {
    cocos2d::ui::Widget* buttons = panel->getCurrentButtonsImage();
    ASSERT_NE(buttons, nullptr);
    Press(buttons->getName().c_str(), "Btn_chupai");
  }
  // Each table message the logic took arrived outside the table's holds.
  void ExpectNoMessageDuringAHold() const {
    bool held = false;
    for (const std::string& line : trace) {
      if (line == "hold") held = true;
      if (line == "resume") held = false;
      EXPECT_FALSE(held && line.rfind("msg ", 0) == 0) << line << " during a hold\n" << Dump();
    }
  }

  uistart::ClientUi m_ui;
  uistart::ClientUi::Engine& m_engine = m_ui.engine;
  std::unique_ptr<cocos2d::CSdlWindow>& m_window = m_ui.window;
  bool m_bWindowed = false;  // set before SetUp
  RecordingAudio audio;
  std::unique_ptr<LMGameMediaEngine::LMGameSound> m_sound;
  std::unique_ptr<LMMusicController> m_music;
  std::unique_ptr<TableEar> m_ear;
  RunningSceneNeighbours neighbours;
  std::unique_ptr<LMFramework::LMUIEventCenter> m_eventCentre;
  std::unique_ptr<LMSceneManager> m_manager;
  std::vector<std::string> trace;
  static constexpr int kModes = 4;
  GameSceneServices::RecipientList m_tablePanels[kModes];
  NDisplay::CProvider* provider = nullptr;                      // the table scene's
  tablekit::TableWatcher* watcher = nullptr;                    // owned by the table
  NDisplay::CRecipientGive* panel = nullptr;                    // owned by the table
  NDisplay::CRecipientChooseWild* choose = nullptr;             // owned by the table
  NDisplay::CRecipientResultNormal* resultBoard = nullptr;      // the table's result board
  NDisplay::CRecipientResultCompetitive* board = nullptr;       // owned by the ranked table
  NDisplay::CRecipientResultBankrupt* bankruptBoard = nullptr;  // owned by the bankrupt table
  std::vector<int> m_reveals;                                   // the wild number as each reveal came up
  bool m_revealing = false;
  bool m_versusShown = false;
  // Up to the game's start (the first "msg 101"): whether the matching wait and a start button
  // showed.
  bool m_started = false, m_waitShown = false, m_startShown = false;
  int m_heldFrames = 0, m_longestHold = 0;  // frames the table has held its messages
  std::vector<int> m_dealt;
  bool m_offered = false;
  std::vector<std::string> m_multiples;  // the show-cards offer's multiples as the deal went on
  bool m_shown[3] = {};
  size_t m_mostHeld = 0;
  int m_clicks = 0;
  bool m_clockFollowsFrames = false;  // each frame moves the wall clock on by its 1/60 s
  int64_t m_clockFrames = 0;
  std::vector<unsigned char> m_frame;  // the last kept frame (windowed tests)
  int m_frameWidth = 0, m_frameHeight = 0;
  int shots = 0;
};

// The ways to the rooms: the classic mode's first tab, its second tab, the third mode's second
// session.
constexpr lobbyroad::Road kClassicRoad{1, -1, 1};
constexpr lobbyroad::Road kSecondTabRoad{1, -1, 2};
constexpr lobbyroad::Road kSessionRoad{3, 1, 1};

void TableGameTest::ConfigureTheLobby() {
  using lobbyroad::Mode;
  using lobbyroad::Session;
  const auto scene = static_cast<int32_t>(kScene);
  lobbyroad::Configure({Session("jingdian", 1, {scene}), Session("laizi", 4, {scene})},
                       {Mode("jingdian", false, {0, 1}), Mode("jingji", false, {0}), Mode("laizi", true, {0, 1})});
}

void TableGameTest::OpenTheLobby() {
  LMOneSceneData& room = store()->getOuterGameData()->m_vecSceneData.at(0);
  room.strShowIconName = "chuji";
  room.strSceneName = "新手场";
  room.nBaseScore = 10;
  // For every bean count from the room's start range on, shown and recommended so.
  room.n64BeanLow = room.n64BeanShowLow = room.n64BeanPromoLow = room.n64BeanStartLow;
  room.u64BeanUp = room.n64BeanShowUp = room.n64BeanPromoUp = -1;
  store()->GetSelfPlayer()->m_uUin = kOwnUin;
  store()->GetSelfPlayer()->m_n64Bean = 5000;
  m_manager->replaceScene(LMOuterMainScene::kSceneName);
  ASSERT_TRUE(RunUntil([&] { return lobbyroad::Lobby() != nullptr; }));
  Frames(60);
  ASSERT_TRUE(lobbyroad::ModesShown()) << "the mode list";
}

void TableGameTest::EnterFromTheLobby(const lobbyroad::Road& road, const std::string& login) {
  EnterFromTheLobby(
      [&] { lobbyroad::ClickToTheRoom(road, static_cast<int32_t>(kScene), [this](int n) { Frames(n); }); }, login);
}

void TableGameTest::EnterFromTheLobby(const std::function<void()>& clicks, const std::string& login) {
  ASSERT_NE(logic, nullptr);
  ConfigureTheLobby();
  ASSERT_NO_FATAL_FAILURE(OpenTheLobby());
  LobbyShot("modes");
  const size_t recommendations = directory.CountOf(6100);
  const size_t logins = gamePeer.CountOf(15801);
  LoadingAsked loading;
  AnswerTheEntry(login);
  m_tableRecordsFrom = capture.records().size();
  ASSERT_NO_FATAL_FAILURE(clicks());
  m_lobbyEffects = audio.effects.size();
  m_lobbyMusic = audio.music.size();
  EXPECT_EQ(loading.count, 1) << "the loading screen asked for";
  EXPECT_TRUE(lobbyroad::LoadingShown()) << "the loading screen covers the lobby";
  LobbyShot("loading");
  EXPECT_EQ(store()->getOuterGameData()->m_nCurSelectSceneID, static_cast<int32_t>(kScene));
  ASSERT_TRUE(RunUntil([&] { return store()->m_bIsLogicInGame && Data()->m_userInfo.nRoomStatus == 4; }))
      << "in the room";
  EXPECT_EQ(directory.CountOf(6100), recommendations + 1) << "one recommendation asked for";
  EXPECT_EQ(gamePeer.CountOf(15801), logins + 1) << "one room login";
  EXPECT_EQ(store()->getInGameUserData()->getSceneID(), static_cast<int>(kScene));
  ASSERT_TRUE(RunUntil([&] { return dynamic_cast<LMGameScene*>(m_engine.director()->getRunningScene()); }))
      << "the table scene after the game server's answer";
  EXPECT_EQ(m_manager->getCurrentSceneName(), LMSceneManager::kGameScene);
  ASSERT_NE(watcher, nullptr);
}

void TableGameTest::LobbyShot(const char* name) {
  if (!m_bWindowed) return;
  SCOPED_TRACE(name);
  KeepFrame(std::string("lobby_") + name);
}

void TableGameTest::PlayTheTableHand() {
  ASSERT_NO_FATAL_FAILURE(EnterFromTheLobby(kClassicRoad));
  ASSERT_NE(watcher->hand(), nullptr);
  gamePeer.Script(ClassicScript());

  // The own figure greets at the table before the start; the start click sits the player down,
  // the answer seats the two others and the full table starts the game. Each other figure sits
  // hidden and shows a frame later with its sit-down action.
  ClickStart();
  EXPECT_TRUE(m_shown[0]) << "the own figure before the start\n" << Dump();
  EXPECT_FALSE(m_shown[1] || m_shown[2]) << "no other figure before the sit-down\n" << Dump();
  ASSERT_TRUE(RunUntil([&] { return m_shown[0] && m_shown[1] && m_shown[2]; })) << Dump();
  LMAvatarDeskManager* desk = LMAvatarDeskManager::getInstancePtr();
  const struct {
    int chair;
    float x, y;
    bool mirrored;
  } kPresets[] = {{0, -50, -110, false}, {1, 25, -102, true}, {2, -26, -36, false}};  // presets 7, 9, 8
  for (const auto& p : kPresets) {
    SCOPED_TRACE(p.chair);
    const auto seat = std::find(trace.begin(), trace.end(), "seat " + std::to_string(p.chair));
    const auto shown = std::find(trace.begin(), trace.end(), "shown " + std::to_string(p.chair) + " dazhaohu");
    ASSERT_NE(seat, trace.end());
    ASSERT_NE(shown, trace.end());
    if (p.chair != 0) {
      EXPECT_LT(seat, shown) << Dump();
    }
    LMAvatarAtDesk* avatar = desk->getAvatarDeskItem(p.chair);
    ASSERT_NE(avatar, nullptr);
    cocos2d::CCNode* figure = avatar->getAvatarAnim() ? avatar->getAvatarAnim()->getNode() : nullptr;
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->getParent(), watcher->seat(p.chair));
    // The presets' places count from the seat's anchor point: where the figure is drawn.
    const cocos2d::CCPoint from = watcher->seat(p.chair)->convertToNodeSpaceAR(viewinput::DrawnAt(figure));
    EXPECT_NEAR(from.x, p.x, 0.01f);
    EXPECT_NEAR(from.y, p.y, 0.01f);
    EXPECT_EQ(figure->getScaleX() < 0, p.mirrored);
  }

  // The deal: the own cards arrive one at a time, face up, while the show-cards offer stands;
  // the logic hears the deal's end once all 17 are there.
  ASSERT_TRUE(RunUntil([&] { return Traced("dealt"); })) << Dump();
  if (m_bShareNotice) PushShareNotice();
  EXPECT_EQ(store()->getInGameUserData()->m_nGiveCardLimit, 20) << "the room's base information";
  EXPECT_EQ(CountOf("dealt"), 1u);
  std::vector<int> oneByOne(17);
  for (int i = 0; i < 17; ++i) oneByOne[static_cast<size_t>(i)] = i + 1;
  EXPECT_EQ(m_dealt, oneByOne);
  EXPECT_TRUE(m_offered) << "the show-cards offer during the deal";
  EXPECT_EQ(m_multiples, (std::vector<std::string>{"x4", "x3", "x2"}))
      << "the offer's multiple falls as the deal goes on";
  EXPECT_FALSE(Shown(Control("Img_Mingpai4"))) << "and gone after it";
  ASSERT_EQ(watcher->hand()->getCardChildrenCount(), 17);
  for (int i = 0; i < 17; ++i) EXPECT_FALSE(watcher->hand()->getCardAt(i)->isFaceDown()) << i;
  EXPECT_EQ(desk->getAvatarLeftCardNum(1), 17);
  EXPECT_EQ(desk->getAvatarLeftCardNum(2), 17);
  ExpectHandSpread();
  Shot("deal", watcher->hand());
  if (m_bWindowed) {
    // Every seat's figure is drawn: the middle of its head (342 up its "tou" bone in the default
    // avatar's skeleton, which the table's pose scales) shows the face's colour.
    for (int chair = 0; chair < 3; ++chair) {
      auto* figure = dynamic_cast<cocos2d::extension::CCSkeletonAnimation*>(
          desk->getAvatarDeskItem(chair)->getAvatarAnim()->getNode());
      ASSERT_NE(figure, nullptr) << chair;
      const spine::Bone* tou = figure->findBone("tou");
      ASSERT_NE(tou, nullptr) << chair;
      const cocos2d::CCPoint head =
          figure->convertToWorldSpace(cocos2d::CCPoint(tou->worldX + tou->b * 342, tou->worldY + tou->d * 342));
      ASSERT_TRUE(head.x >= 0 && head.y >= 0 && head.x < m_frameWidth && head.y < m_frameHeight)
          << chair << ": " << head.x << ", " << head.y;
      EXPECT_EQ(FramePixel(static_cast<int>(head.x), static_cast<int>(head.y)), 0xfad6b4) << "chair " << chair;
    }
  }

  // The player calls with the bidding panel's button; the bottom cards turn over in the bottom
  // bar and join the own hand.
  ASSERT_TRUE(RunUntil([&] { return round()->m_nCurSOSection == 4 && Shown(Control("Img_BtnJiaodizhu")); }));
  Shot("bidding", watcher->hand());
  Press("Img_BtnJiaodizhu", "Btn_jiaodizhu");
  ASSERT_TRUE(RunUntil([&] { return Traced("inserted") && !Holding(); })) << Dump();
  ASSERT_EQ(watcher->bottomCards()->getSideCards().size(), 3u);
  for (cocos2d::CCNode* card : watcher->bottomCards()->getSideCards())
    EXPECT_FALSE(static_cast<LMCardWidget*>(card)->isFaceDown());
  // Side by side in the bar: no bottom card covers the next.
  const std::vector<cocos2d::CCNode*>& bottom = watcher->bottomCards()->getSideCards();
  for (size_t i = 1; i < bottom.size(); ++i) {
    const cocos2d::CCNode* before = bottom[i - 1];
    const float right = before->convertToWorldSpace(cocos2d::CCPoint(before->getContentSize().width, 0)).x;
    EXPECT_GE(bottom[i]->convertToWorldSpace(cocos2d::CCPoint(0, 0)).x, right) << "bottom card " << i;
  }
  EXPECT_EQ(watcher->hand()->getCardChildrenCount(), 20);
  EXPECT_GE(m_mostHeld, 1u) << "the doubling offer waited for the bottom cards";
  // And does not double, with the doubling panel's button.
  ASSERT_TRUE(RunUntil([&] { return round()->m_nCurSOSection == 5; }));
  Press("Img_BtnJiabei", "Btn_bujiabei");
  ASSERT_TRUE(RunUntil([&] { return round()->m_nCurSOSection == 7 && round()->m_cOnTurnViewChair == 0; }));

  // The own plays, picked by clicks and played with the panel's button.
  const size_t handOversBefore = CountOf("avatar 0:chupai");
  size_t turnsBefore = CountOf("turn");
  for (const hand::Play& p : hand::Plays()) {
    SCOPED_TRACE(p.left);
    ASSERT_TRUE(RunUntil([&] {
      return panel->getCurrentButtonsImage() && panel->getCurrentButtonsImage()->isVisible();
    })) << Dump();
    Pick(p.codes);
    const size_t removedBefore = CountOf("removed");
    const size_t handOvers = CountOf("avatar 0:chupai");
    const size_t effectEnds = CountOf("effect end ");
    PressPlay();
    // The cards leave the hand and show on the table.
    ASSERT_TRUE(RunUntil([&] { return CountOf("removed") == removedBefore + 1; })) << Dump();
    EXPECT_EQ(watcher->hand()->getCardChildrenCount(), p.left);
    EXPECT_EQ(watcher->played(0)->getCardChildrenCount(), static_cast<int>(p.codes.size()));
    // The server answers (the turn comes back, or the result), the avatar hands its cards over
    // (its last play leads into the end of the round without a hand-over) and the play's effect
    // ends.
    ASSERT_TRUE(RunUntil([&] {
      return CountOf("removed") == removedBefore + 1 && !Holding() &&
             (p.left == 0 ? Traced("msg 5") : CountOf("turn") == turnsBefore + 1) &&
             CountOf("avatar 0:chupai") == handOvers + (p.left > 0 ? 1 : 0) &&
             CountOf("effect end ") == effectEnds + (p.type == E_CARD_TYPE_STRAIGHT ? 1 : 0);
    })) << Dump();
    turnsBefore = CountOf("turn");
    EXPECT_EQ(*cards()->GetHandCount(0), p.left);
  }
  Shot("last_play", watcher->played(0));
  EXPECT_NE(store()->m_nGiveCardTypeAniIDConSingle, 0) << "the straight's effect";
  EXPECT_TRUE(Traced("shown")) << "the straight slid in";
  EXPECT_EQ(CountOf("effect end "), 1u);
  EXPECT_TRUE(Traced("effect end CCBCardTypeShunzi")) << Dump();
  EXPECT_EQ(CountOf("avatar 0:chupai"), handOversBefore + 2);

  // The result, the commands on the wire and the data store's end as in the wire test.
  ASSERT_TRUE(RunUntil([&] { return gamePeer.ScriptDone(); })) << ::testing::PrintToString(gamePeer.StepsTaken());
  ExpectHandCommands();
  hand::ExpectEndOfHand();
  EXPECT_NE(std::find(neighbours.offered.begin(), neighbours.offered.end(), "10,100344"), neighbours.offered.end())
      << ::testing::PrintToString(neighbours.offered);
  ExpectNoMessageDuringAHold();
  std::vector<std::string> types;
  for (const std::string& line : trace)
    if (line.rfind("msg ", 0) == 0) types.push_back(line.substr(4));
  EXPECT_EQ(types, (std::vector<std::string>{"13", "101", "1", "6", "27", "7", "10", "11", "12", "46", "4", "4", "4",
                                             "4", "4", "4", "4", "12", "5"}));

  // Sounds: the table's music, every click (cards and buttons) and each play's sound under the
  // sound folder, each effect's end announced.
  ASSERT_GT(audio.music.size(), m_lobbyMusic);
  EXPECT_NE(audio.music[m_lobbyMusic].find("Sound/MusicEx/MusicEx_Normal"), std::string::npos)
      << audio.music[m_lobbyMusic];
  const auto played = [&](const std::string& name) {
    const std::string tail = "/Sound/Special/" + name;
    return std::count_if(audio.effects.begin() + static_cast<std::ptrdiff_t>(m_lobbyEffects), audio.effects.end(),
                         [&](const std::string& path) {
                           return path.size() >= tail.size() &&
                                  path.compare(path.size() - tail.size(), tail.size(), tail) == 0;
                         });
  };
  EXPECT_EQ(played("SpecSelectCard.ogg"), m_clicks) << "one a card clicked";
  EXPECT_EQ(played("Special_star.ogg"), 1) << "the straight";
  EXPECT_EQ(played("Special_give.ogg"), 2) << "the other two plays";
  for (const std::string& path : audio.effects) EXPECT_NE(path.find("Sound/"), std::string::npos) << path;
  EXPECT_EQ(CountOf("sound end "), audio.effects.size());

  // The board shows after the result; its close button leaves the player at the table with the
  // start button of a next round.
  ASSERT_NE(resultBoard, nullptr) << "the table's result board";
  ASSERT_TRUE(RunUntil([&] { return resultBoard->getResultLayout() && Shown(resultBoard->getResultLayout()); }))
      << Dump();
  Shot("result", nullptr);
  if (m_bShareNotice) {
    ASSERT_NO_FATAL_FAILURE(SaveTheShareCard());
  }
  cocos2d::ui::Widget* close = resultBoard->getResultLayout()->getOffspringByName("Btn_Close");
  ASSERT_TRUE(Shown(close));
  ClickAt(close, cocos2d::CCPoint(close->getSize().width / 2, close->getSize().height / 2));
  ASSERT_TRUE(RunUntil([&] { return StartButton() != nullptr; })) << Dump();
  EXPECT_TRUE(round()->m_bResultClosed);
  EXPECT_FALSE(resultBoard->getResultLayout()->isVisible());
  EXPECT_TRUE(Shown(Control("Img_Start_button")) || Shown(Control("Img_Start_button_BanShare")))
      << "the start buttons of a next round";
  // Still seated, the player's start is a ready request; the answer marks the own seat ready.
  gamePeer.Script({ReadyAndStart()});
  ClickStart();
  ASSERT_TRUE(RunUntil([&] { return gamePeer.ScriptDone() && store()->GetSelfPlayer()->m_nPlayerState == 3; }))
      << ::testing::PrintToString(gamePeer.StepsTaken());
  const std::vector<uint16_t> seatRequests = TableRequests();
  EXPECT_EQ(std::count(seatRequests.begin(), seatRequests.end(), 15803), 1) << "one sit-down, at the first start";
  EXPECT_EQ(seatRequests.back(), 15810);

  // Leaving: the effects stopped, the avatars gone, the cards reset, the layout kept.
  m_engine.director()->replaceScene(cocos2d::CCScene::create());
  m_engine.step(2);
  EXPECT_EQ(LMAnimationManager::getInstance()->getRunningCount(), 0u);
  for (int chair = 0; chair < 3; ++chair) EXPECT_EQ(desk->getAvatarDeskItem(chair), nullptr) << chair;
  EXPECT_EQ(cards()->GetHandCards(0)->GetCount(), 0);
  ASSERT_NE(LMGameScene::getGameLayout(), nullptr);
  EXPECT_EQ(LMGameScene::getGameLayout()->getParent(), nullptr);
}

TEST_F(TableGameTest, AWholeClassicGamePresentedAtTheTable) { PlayTheTableHand(); }

void TableGameTest::PushShareNotice() {
  MRReactRtiMsgPara::CNotifyShareInfo notice;
  notice.iTemplateId = 2000;
  notice.nTransparentParamLen = 2;
  notice.TransparentparamList[0] = 7;
  notice.TransparentparamList[1] = 2000;
  const unsigned char hand[] = {1, 14, 27};
  notice.set_szCardSet(hand, sizeof hand);
  std::vector<char> buffer(8192);
  int16_t length = static_cast<int16_t>(buffer.size());
  ASSERT_EQ(notice.Pack(buffer.data(), length), 0);
  directory.Push(31902, std::string(buffer.data(), static_cast<size_t>(length)));
}

void TableGameTest::SaveTheShareCard() {
  CRecipientCommonShare* share = nullptr;
  for (NDisplay::IRecipient* recipient : provider->getRecipients())
    if (auto* found = dynamic_cast<CRecipientCommonShare*>(recipient)) share = found;
  ASSERT_NE(share, nullptr) << "the table's share card";
  auto open = [&] { return share->getCurrentPanel() && Shown(share->getCurrentPanel()); };
  EXPECT_FALSE(open()) << "held through the game, and a moment after the board";
  ASSERT_TRUE(RunUntil(open)) << Dump();
  EXPECT_EQ(share->getShareMsg().m_nTemplateID, 2000);
  EXPECT_EQ(share->getShareMsg().m_ushCardLen, 3);
  lmtest::TempDir pictures;
  lmtest::ScopedSaveDialog dialog;
  dialog.script.path = pictures.file("share.jpg");
  cocos2d::ui::Widget* save = share->getCurrentPanel()->getOffspringByName("CBtn_Save");
  ASSERT_TRUE(Shown(save));
  ClickAt(save, cocos2d::CCPoint(save->getSize().width / 2, save->getSize().height / 2));
  ASSERT_TRUE(RunUntil([&] { return !pictures.read("share.jpg").empty(); }));
  EXPECT_EQ(pictures.read("share.jpg").substr(0, 3), "\xFF\xD8\xFF");
  cocos2d::ui::Widget* close = share->getCurrentPanel()->getOffspringByName("Btn_Close");
  ClickAt(close, cocos2d::CCPoint(close->getSize().width / 2, close->getSize().height / 2));
  ASSERT_TRUE(RunUntil([&] { return !open(); }));
  // The saved tip goes before the board's buttons are clicked.
  for (int i = 0; i < 240; ++i) RunUntil([] { return true; });
}

TEST_F(TableGameTest, AShareNoticeDuringTheGameOpensItsCardAfterTheResultBoard) {
  m_bShareNotice = true;
  PlayTheTableHand();
}

// The lobby's quick start to the table, clicked on the classic mode's rooms: the recommendation
// picks the room the beans suit, the outer-room unit enters it (the loading screen, a quick
// entry with the client-information extra), the table's unit manager takes over and the lobby
// brings the table scene; entered by the quick start, the table sits the player down by itself.
TEST_F(TableGameTest, LobbyQuickStartReachesTheTableScene) {
  ASSERT_NE(logic, nullptr);
  constexpr int32_t kDearScene = 11;
  LMOuterGameData* outer = store()->getOuterGameData();
  LMOneSceneData dear = outer->m_vecSceneData[0];
  dear.unSceneID = kDearScene;
  dear.n64BeanPromoLow = 1000000;
  dear.strSceneName = "高级场";
  dear.strShowIconName = "gaoji";
  outer->m_vecSceneData.push_back(dear);
  outer->m_vecSceneData[0].n64BeanPromoUp = -1;
  outer->m_vecSceneData[0].u64BeanUp = -1;
  lobbyroad::Configure({lobbyroad::Session("jingdian", 1, {kDearScene, static_cast<int32_t>(kScene)})},
                       {lobbyroad::Mode("jingdian", false, {0})});
  ASSERT_NO_FATAL_FAILURE(OpenTheLobby());
  ASSERT_NO_FATAL_FAILURE(lobbyroad::ClickOn(lobbyroad::ModeButton(1)));
  Frames(60);
  ASSERT_TRUE(lobbyroad::RoomsShown());
  AnswerTheEntry();
  LMFramework::CLogicUnitManagerBase* lobby = logic->getCurrentUnitManager();
  auto* outerRoom =
      dynamic_cast<NLogic::CBehaviorOuterRoom*>(logic->findLogicUnit(NLogic::CBehaviorOuterRoom::kUnitName));
  ASSERT_NE(outerRoom, nullptr);
  LoadingAsked loading;

  // The quick start enters the session and asks the table to seat the player on entry.
  m_tableRecordsFrom = capture.records().size();
  ASSERT_NO_FATAL_FAILURE(lobbyroad::ClickOn(lobbyroad::Control("Pnl_QuickSelect", "Btn_QuickStart_main")));
  EXPECT_EQ(outerRoom->getRecommandSceneName(), "新手场") << "the room the beans suit, not the dear one";
  EXPECT_EQ(outer->m_nCurSelectSceneID, static_cast<int32_t>(kScene));
  EXPECT_TRUE(store()->getInGameUserData()->m_bIsEnterOKAutoSit);
  EXPECT_EQ(loading.count, 1);
  EXPECT_TRUE(lobbyroad::LoadingShown());
  // Nothing is asked of the table before its scene runs.
  bool seatedBeforeTheTable = false;
  const auto atTheTable = [&] {
    const bool table = dynamic_cast<LMGameScene*>(m_engine.director()->getRunningScene()) != nullptr;
    seatedBeforeTheTable = seatedBeforeTheTable || (!table && !TableRequests().empty());
    return table;
  };
  ASSERT_TRUE(RunUntil([&] {
    atTheTable();
    return store()->m_bIsLogicInGame && Data()->m_userInfo.nRoomStatus == 4;
  }));
  EXPECT_NE(logic->getCurrentUnitManager(), lobby);
  EXPECT_EQ(store()->getInGameUserData()->getSceneID(), static_cast<int>(kScene));
  // The room login carried the client-information extra (beside the SDK's own).
  std::vector<uint16_t> extras;
  for (const peers::PeerPacket& p : gamePeer.Requests()) {
    if (p.msgId != 15801) continue;
    auto login = std::make_unique<NOVAPARA::CRequestLoginRZPara>();
    ASSERT_EQ(login->Unpack(p.para.data(), static_cast<int16_t>(p.para.size())), 0);
    for (int i = 0; i < login->nTLVNum; ++i) extras.push_back(login->astTLVs[i].type());
  }
  EXPECT_EQ(std::count(extras.begin(), extras.end(), NovaGameService::kClientTransInfoType), 1) << extras.size();
  EXPECT_EQ(std::count(extras.begin(), extras.end(), 4), 0);  // no ticket record: a quick entry
  ASSERT_TRUE(RunUntil(atTheTable)) << "the lobby brings the table scene";
  EXPECT_FALSE(seatedBeforeTheTable);
  ASSERT_NE(watcher, nullptr);
  // The table's start sat the player down without a click: one sit-down, the wait for the other
  // players shown, the automatic seat used up.
  ASSERT_TRUE(RunUntil([&] { return !TableRequests().empty(); }));
  EXPECT_EQ(TableRequests(), std::vector<uint16_t>{15803});
  EXPECT_TRUE(Shown(Control("Panel_cuohe_playing")));
  EXPECT_FALSE(store()->getInGameUserData()->m_bIsEnterOKAutoSit);
}

// The first game at the game peer's own table with two bots (peers/LoopbackTable.h): the
// sit-down's answer lists the two, and from then on both their seat panels show, with the
// nicknames the table gave them, through the deal and into the bidding. Before the sit-down the
// table shows neither.
TEST_F(TableGameTest, BothOpponentsPanelsShowFromTheFirstGamesSitDown) {
  auto owned = std::make_unique<peers::CLoopbackTable>(
      peers::CLoopbackTable::SetupFor(kTable, static_cast<int16_t>(hand::kOwnChair), kOwnId, kOwnUin, 5000, 1));
  peers::CLoopbackTable* table = owned.get();
  gamePeer.HostBotTable(std::move(owned));
  ASSERT_NO_FATAL_FAILURE(EnterFromTheLobby(kClassicRoad));
  const char* const kPanels[3] = {nullptr, "Panel_Rightinformation", "Panel_Leftinformation"};
  for (int view = 1; view < 3; ++view) EXPECT_FALSE(Shown(Control(kPanels[view]))) << kPanels[view];
  ClickStart();
  ASSERT_TRUE(RunUntil([&] { return Traced("dealt"); })) << Dump();
  const auto expectBothShown = [&](const char* when) {
    SCOPED_TRACE(when);
    std::set<std::string> names;
    for (int view = 1; view < 3; ++view) {
      cocos2d::ui::Widget* panel = Control(kPanels[view]);
      EXPECT_TRUE(Shown(panel)) << kPanels[view];
      auto* name = dynamic_cast<cocos2d::ui::Label*>(In(panel, "Lab_name_playing"));
      ASSERT_NE(name, nullptr) << kPanels[view];
      EXPECT_TRUE(Shown(name)) << kPanels[view];
      const LMPlayerData* seat = store()->GetPlayerDataByViewChair(static_cast<int8_t>(view));
      EXPECT_EQ(name->getStringValue(), seat->GetNickname()) << kPanels[view];
      names.insert(name->getStringValue());
    }
    EXPECT_EQ(names, (std::set<std::string>{"蓝天", "朱竹"}));
  };
  expectBothShown("after the deal");
  ASSERT_TRUE(RunUntil([&] { return table->phase() != peers::CLoopbackTable::Phase::kDealing; })) << Dump();
  expectBothShown("at the bidding");
}

// ---------------------------------------------------------------- wild tables, whole games

// A seeded whole game of a wild table (one wild rank, two wild ranks) at the table: the peer
// plays the server side (support/SeededGame.h), the table reveals the wild ranks, the deal panel
// reports the deal's end, and each own turn is played as a player does: leading, a click on the
// lowest plain card and the play button; else the hint button and the play button, the pass of
// "Btn_yaobuqi" when nothing beats the play, and Down and Enter when the play reads several ways.
// The server finds nothing wrong with the plays and the table ends with its result.
class SeededTableGame : public TableGameTest {
protected:
  size_t NoticesHeard() const { return SeededPlay::NoticesHeard(heard.events); }
  // The shown button of that name among the play panel's buttons, or null.
  cocos2d::ui::Widget* ShownButton(const char* name) const {
    cocos2d::ui::Widget* buttons = panel ? panel->getCurrentButtonsImage() : nullptr;
    cocos2d::ui::Widget* button = buttons ? buttons->getChildByName(name) : nullptr;
    return Shown(button) ? button : nullptr;
  }
  void Click(cocos2d::ui::Widget* button) {
    ASSERT_NE(button, nullptr);
    ClickAt(button, cocos2d::CCPoint(button->getSize().width / 2, button->getSize().height / 2));
  }
  int SelectedCount() const {
    int selected = 0;
    for (int i = 0; i < watcher->hand()->getCardChildrenCount(); ++i)
      selected += watcher->hand()->getCardAt(i)->isSelected() ? 1 : 0;
    return selected;
  }
  bool ReadingsOpen() const {
    cocos2d::ui::Widget* root = choose ? choose->getWildRoot() : nullptr;
    return root && Shown(root->getOffspringByName("Panel_CardType"));
  }
  // Whether the card is of a wild rank of the game.
  bool IsWild(const cocos2d::ui::LMCardData& data, const seededgame::Referee& referee) const {
    return data.number == referee.wildNumber() || (m_mode->wildRanks == 2 && data.number == referee.firstWildNumber());
  }
  // The own hand's lowest card by level that is not wild (a wild card when it is the last one).
  uint8_t LowestPlainCard(const seededgame::Referee& referee) const {
    LMCardPanel* hand = watcher->hand();
    int best = -1;
    uint8_t code = 0;
    for (int i = 0; i < hand->getCardChildrenCount(); ++i) {
      const cocos2d::ui::LMCardData data = hand->getCardAt(i)->getCardData();
      if (IsWild(data, referee) && hand->getCardChildrenCount() > 1) continue;
      if (best < 0 || data.level < best) {
        best = data.level;
        code = LMCardPanel::cardCode(data.shape, data.number);
      }
    }
    return code;
  }
  // A lead of four plain cards in a row and a wild card, which stands either below them or above
  // them: a play the table asks to read; empty when the own hand holds no such cards.
  std::vector<uint8_t> AmbiguousStraight(const seededgame::Referee& referee) const {
    if (m_mode->wildRanks == 0) return {};
    LMCardPanel* hand = watcher->hand();
    // The straight's order of a number: 3 to K as they are, the ace above the king; 2 and the
    // jokers stand in no straight (0).
    const auto order = [](int number) { return number == 1 ? 14 : number >= 3 && number <= 13 ? number : 0; };
    std::map<int, uint8_t> plain;  // a plain card of each order
    uint8_t wild = 0;
    for (int i = 0; i < hand->getCardChildrenCount(); ++i) {
      const cocos2d::ui::LMCardData data = hand->getCardAt(i)->getCardData();
      const auto code = static_cast<uint8_t>(LMCardPanel::cardCode(data.shape, data.number));
      if (IsWild(data, referee)) {
        wild = code;
      } else if (order(data.number) > 0) {
        plain[order(data.number)] = code;
      }
    }
    if (wild == 0) return {};
    for (int low = 4; low + 3 <= 13; ++low) {
      if (plain.count(low) && plain.count(low + 1) && plain.count(low + 2) && plain.count(low + 3))
        return {plain[low], plain[low + 1], plain[low + 2], plain[low + 3], wild};
    }
    return {};
  }
  // One own turn through the play panel's buttons.
  void PlayOwnTurn(const seededgame::Referee& referee) {
    if (cocos2d::ui::Widget* pass = ShownButton("Btn_yaobuqi")) {
      ++m_passes;
      Click(pass);
      return;
    }
    if (cocos2d::ui::Widget* hint = ShownButton("Btn_tishi")) {
      Click(hint);
      m_engine.step();
      // Nothing to beat the play with: the player passes.
      if (SelectedCount() == 0) {
        ++m_passes;
        Click(ShownButton("Btn_buchu"));
        return;
      }
    } else {
      const std::vector<uint8_t> straight = m_choices == 0 ? AmbiguousStraight(referee) : std::vector<uint8_t>();
      Pick(straight.empty() ? std::vector<uint8_t>{LowestPlainCard(referee)} : straight);
    }
    ++m_plays;
    Click(ShownButton("Btn_chupai"));
    m_engine.step();
    if (ReadingsOpen()) ChooseReading();
  }
  // The next reading of the play, with Down and Enter.
  void ChooseReading() {
    ++m_choices;
    EXPECT_GE(choose->getCardTypeItems().size(), 2u) << "a play of several readings";
    const int first = choose->getSelectIndex();
    cocos2d::CCEGLView::sharedOpenGLView()->handleKeyDown(40);
    EXPECT_EQ(choose->getSelectIndex(), first + 1) << "Down moves to the next reading";
    cocos2d::CCEGLView::sharedOpenGLView()->handleKeyDown(13);
  }

  // The card codes the own hand panel shows, in its order.
  std::vector<uint8_t> PanelOrder() const {
    std::vector<uint8_t> codes;
    LMCardPanel* hand = watcher->hand();
    for (int i = 0; i < hand->getCardChildrenCount(); ++i) {
      const cocos2d::ui::LMCardData data = hand->getCardAt(i)->getCardData();
      codes.push_back(LMCardPanel::cardCode(data.shape, data.number));
    }
    return codes;
  }
  // The same, sorted.
  std::vector<uint8_t> HandCodes() const {
    std::vector<uint8_t> codes = PanelOrder();
    std::sort(codes.begin(), codes.end());
    return codes;
  }
  // The cards of a play command, sorted.
  std::vector<uint8_t> PlayedCodes(const GameSvr::TableCmd& cmd) const {
    const bool wild = m_mode->wildRanks > 0;
    const int count =
        std::max(0, std::min<int>(wild ? cmd.stBody.stWildGive.nCardNum : cmd.stBody.stGive.nCardNum, 20));
    const uint8_t* cards = wild ? cmd.stBody.stWildGive.acCards : cmd.stBody.stGive.acCards;
    std::vector<uint8_t> codes(cards, cards + count);
    std::sort(codes.begin(), codes.end());
    return codes;
  }
  // What the table shows of every seat equals the data store: the other seats' names, the
  // figures' remaining-cards counters and held cards, the played-card panels and the pass marks.
  void ExpectSeatsShowTheStore(const std::string& when) const {
    for (int v = 0; v < 3; ++v) {
      SCOPED_TRACE(when + ", view chair " + std::to_string(v));
      const int count = *cards()->GetHandCount(v);
      const LMPlayerData* seat = store()->GetPlayerDataByViewChair(static_cast<int8_t>(v));
      ASSERT_NE(seat, nullptr);
      ASSERT_NE(seatfigures::FigureAt(v), nullptr) << "the seat's figure";
      EXPECT_EQ(seatfigures::HeldCards(v), seatfigures::HeldCardsFor(count)) << "held cards, store " << count;
      if (v != 0) {
        EXPECT_EQ(seatfigures::CounterNumber(v), count) << "the counter";
        if (ShowsSeatNames()) {
          EXPECT_EQ(SeatName(v), seat->GetNickname().empty() ? "--" : seat->GetNickname()) << "the seat's name";
        }
      }
      // The seat on turn has its table area cleared for its turn; the store keeps its last play.
      const bool onTurn = v == round()->m_cOnTurnViewChair;
      const int played = onTurn ? 0 : cards()->GetGivenCards(v)->GetCount();
      EXPECT_EQ(watcher->played(v)->getCardChildrenCount(), played) << "played";
      // Another seat off turn whose latest action was a pass shows the pass mark, with no play
      // (the own seat may have passed by itself already, a pass the server is still to hear).
      if (!m_referee || v == 0) continue;
      const bool passed = !onTurn && m_referee->passedLast(seat->m_cChair);
      EXPECT_EQ(Shown(In(Control(NDisplay::tablewidgets::kSeatTips[v]), "Img_buchu")), passed) << "the pass mark";
      if (passed) {
        ++m_passMarks;
        EXPECT_EQ(cards()->GetGivenCards(v)->GetCount(), 0) << "a pass holds no play";
      }
    }
  }
  // The name an opponent's information panel shows (the panel of the table's kind that shows).
  static std::string SeatName(int viewChair) {
    const std::string side = viewChair == 1 ? "Panel_Rightinformation" : "Panel_Leftinformation";
    for (const char* kind : {"", "_Bankrupt", "_Challenge"}) {
      cocos2d::ui::Widget* info = Control((side + kind).c_str());
      if (!Shown(info)) continue;
      cocos2d::ui::Widget* name = ShownOffspring(info, "Lab_name_playing");
      return name ? TextOf(name) : "<no name shown>";
    }
    return "<no panel>";
  }
  // The root's shown widget of that name (a panel may hold one per variant), or null.
  static cocos2d::ui::Widget* ShownOffspring(cocos2d::ui::Widget* root, const std::string& name) {
    cocos2d::CCArray* children = root ? root->getChildren() : nullptr;
    for (unsigned i = 0; children && i < children->count(); ++i) {
      auto* child = dynamic_cast<cocos2d::ui::Widget*>(children->objectAtIndex(i));
      if (!child || !child->isVisible()) continue;
      if (child->getName() == name) return child;
      if (cocos2d::ui::Widget* found = ShownOffspring(child, name)) return found;
    }
    return nullptr;
  }
  // The bid marks the seats show: call, no call, rob, no rob or none (1, -1, 2, -2, 0), against
  // the bids the store holds.
  void ExpectBidMarksShowTheStore(const std::string& when) const {
    static const std::pair<int8_t, const char*> kMarks[] = {
        {1, "Img_jiaodizhu"}, {-1, "Img_bujiao"}, {2, "Img_qiangdizhu"}, {-2, "Img_buqiang"}};
    for (int v = 1; v < 3; ++v) {
      SCOPED_TRACE(when + ", view chair " + std::to_string(v));
      const int8_t bid = store()->GetPlayerDataByViewChair(static_cast<int8_t>(v))->m_cOrderType;
      for (const auto& mark : kMarks) {
        EXPECT_EQ(Shown(In(Control(NDisplay::tablewidgets::kSeatTips[v]), mark.second)), bid == mark.first)
            << mark.second;
      }
    }
  }
  // The player's bid and doubling through the panels, as the referee's bidding has them: the
  // call panel or, after a call, the rob panel at the own turn, the other seats' bids so far
  // marked on their seats; then the doubling panel once the bottom cards are known. Each click
  // sends its command: the bid's flag (call or rob: 1), the doubling's multiple.
  void BidByThePanels(const seededgame::Referee& referee) {
    const int8_t bid = referee.ownBid();
    const bool robTurn = bid == 2 || bid == -2;
    const char* buttons = robTurn ? "Img_BtnQingdizhu" : "Img_BtnJiaodizhu";
    const char* button = bid == 1    ? "Btn_jiaodizhu"
                         : bid == -1 ? "Btn_bujiao"
                         : bid == 2  ? "Btn_qiangdizhu"
                                     : "Btn_buqiang";
    ASSERT_TRUE(RunUntil([&] {
      return round()->m_nCurSOSection == 4 && round()->m_cOnTurnViewChair == 0 && Shown(Control(buttons)) && !Holding();
    })) << buttons
        << "\n"
        << Dump();
    EXPECT_FALSE(Shown(Control(robTurn ? "Img_BtnJiaodizhu" : "Img_BtnQingdizhu"))) << "the other bid panel";
    ExpectBidMarksShowTheStore("at the own bid");
    const size_t sent = CommandTypes().size();
    Press(buttons, button);
    ASSERT_TRUE(RunUntil([&] { return CommandTypes().size() > sent; }));
    const auto commands = Commands();
    ASSERT_EQ(commands[sent]->iMsgType, 6);
    EXPECT_EQ(commands[sent]->stBody.stOrder.bOrder, bid > 0 ? 1 : 0) << button;
    ASSERT_TRUE(RunUntil([&] { return Shown(Control("Img_BtnJiabei")) && !Holding(); })) << Dump();
    EXPECT_EQ(round()->m_cLordViewChair,
              store()->GetPlayerDataByChair(static_cast<int8_t>(referee.landlord()))->m_cViewChair);
    Press("Img_BtnJiabei", referee.ownDoubles() ? "Btn_jiabei" : "Btn_bujiabei");
    ASSERT_TRUE(RunUntil([&] { return CommandTypes().size() > sent + 1; }));
    const auto doubling = Commands();
    ASSERT_EQ(doubling[sent + 1]->iMsgType, 11);
    EXPECT_EQ(doubling[sent + 1]->stBody.stMultiUp.stMulti.chMulti, referee.ownDoubles() ? 2 : 1);
    ++m_panelBids;
    m_bids = {6, 11};
  }
  // The peer received exactly the table's commands of the game: those sent during the deal, the
  // deal's end, the bids (where the table bids), one play command a turn of the local seat,
  // trusteeship off at the result, and nothing else.
  void ExpectExactlyTheGamesCommands() const {
    std::vector<int32_t> expected = m_dealCommands;
    expected.push_back(1002);
    expected.insert(expected.end(), m_bids.begin(), m_bids.end());
    for (int turn = 0; turn < m_ownTurns; ++turn) {
      expected.push_back(m_mode->playMsg());
      // Trusteeship switched on at that turn: the logic plays the turn, then asks for it; it is
      // switched off after the play.
      if (turn == m_trustedTurn) expected.insert(expected.end(), {8, 8});
    }
    expected.push_back(8);
    ASSERT_EQ(CommandTypes(), expected);
    EXPECT_EQ(Commands().back()->stBody.stTrust.bTrust, 0) << "trusteeship off at the end";
  }

  // Whether the opponents' panels name the seats the sit-down lists.
  virtual bool ShowsSeatNames() const { return true; }
  // Whether the game starts in the lobby, and the player's clicks there from the mode list to the
  // room's entry (by default the road's).
  virtual bool ByTheLobby() const { return m_road != nullptr; }
  virtual void ClickToTheRoom() {
    lobbyroad::ClickToTheRoom(*m_road, static_cast<int32_t>(kScene), [this](int n) { Frames(n); });
  }
  // The peer's answer to the room login (empty: the fixture's plain answer).
  virtual std::string Login() const { return std::string(); }
  // What the player has done in the lobby before going to the room (nothing by default).
  virtual void BeforeEntry() {}
  // What the mode's player has done before the start click (nothing by default).
  virtual void BeforeStart() {}
  // Whether the room entry seats the player by itself (an automatic sit-down the entry sends),
  // so that the server starts the game with no start click (not by default).
  virtual bool SeatedByTheEntry() const { return false; }
  // The server's side of the game's start: the seeded start by default, whose server names the
  // landlord without a bidding.
  virtual std::vector<peers::CGamePeer::ScriptStep> StartScript(const seededgame::Referee& referee) {
    if (referee.bids().empty()) return SeededStart(referee, m_mode->roomType, false);
    return BiddingStart(referee, m_mode->roomType);
  }
  // The player's part of the bidding, where the start script has one: by default the panels'
  // bid and doubling where the referee bids.
  virtual void Bid(seededgame::Referee& referee) {
    if (!referee.bids().empty()) BidByThePanels(referee);
  }
  // The server's stamp on the table messages it pushes during the turns (none by default).
  virtual void Stamp(std::vector<GameSvr::TableMsg>&) {}
  // What the player does at an own turn before acting (nothing by default).
  virtual void AtOwnTurn() {}
  // The player's own way with the own turn of that index (counted from 0): true when the turn
  // was taken here, else the play panel's buttons take it (PlayOwnTurn).
  virtual bool TakeOwnTurn(int) { return false; }
  // What the player does once the own turn of that index was played, before the server's answer.
  virtual void AfterOwnTurn(int) {}
  // The table's recipient of that class, or null.
  template <class T>
  T* Recipient() const {
    if (!provider) return nullptr;
    for (NDisplay::IRecipient* recipient : provider->getRecipients())
      if (auto* found = dynamic_cast<T*>(recipient)) return found;
    return nullptr;
  }
  static std::string TextOf(cocos2d::ui::Widget* widget) {
    if (auto* label = dynamic_cast<cocos2d::ui::Label*>(widget)) return label->getStringValue();
    if (auto* font = dynamic_cast<cocos2d::ui::LabelBMFont*>(widget)) return font->getStringValue();
    return "<none>";
  }
  // Enters the mode's room (the peer's room login answer when given) and replaces to its table:
  // from the lobby by the player's clicks where the game has a road there, else by the room
  // unit's entry.
  void EnterTheTable(const std::string& login = std::string());
  // Enters the mode's room, replaces to its table and plays the referee's game through the
  // table's buttons and cards up to its decision; the ending is the caller's.
  void PlayToTheDecision(seededgame::Referee& referee);
  // The entry's own sit-down, the only one: the table shows the matching wait and no start
  // button, and the server's answer starts the game, which ends the wait.
  void ExpectTheEntrysSeatStartsTheGame();
  // The turns of the game once the first play is due, up to its decision.
  void PlayTheTurns(seededgame::Referee& referee);
  // The referee's ending and the game's end at the room: the table ends with the stored result.
  void EndTheGame(const seededgame::Referee& referee);

  // The game connection drops once the server has given the local seat its turn, before the
  // client hears of it: the room is entered again and the server's snapshot of the game
  // (support/SeededGame.h) brings the table back to that turn.
  void LoseTheLinkAndReenter(const seededgame::Referee& referee);

  const seededgame::Mode* m_mode = nullptr;
  int m_loseAtOwnTurn = -1;  // the own turn (counted from 0) the link is lost at; -1: never
  int m_trustedTurn = -1;    // the own turn played in trusteeship switched on and off; -1: none
  int m_reentries = 0;
  SeededPlay server{gamePeer};
  int m_plays = 0, m_passes = 0, m_choices = 0, m_ownTurns = 0, m_autoPasses = 0;
  std::vector<int32_t> m_bids;                     // the bidding commands the game's table sends after the deal
  int m_panelBids = 0;                             // biddings and doublings made through the panels
  std::vector<int32_t> m_dealCommands;             // the commands the table sends during the deal
  const seededgame::Referee* m_referee = nullptr;  // the game's server side, once it runs
  mutable int m_passMarks = 0;                     // pass marks seen against the store
  bool m_tableOnEntry = false;                     // the table replaces the lobby at the entry's answer
  const lobbyroad::Road* m_road = nullptr;         // the player's way to the room from the lobby
};

void SeededTableGame::EnterTheTable(const std::string& login) {
  ASSERT_NE(logic, nullptr);
  const seededgame::Mode& mode = *m_mode;
  store()->getOuterGameData()->m_vecSceneData[0].nPlayMode = mode.playMode;
  round()->m_nWildNumber = 0;
  round()->m_nExWildNumber = 0;
  round()->m_cWildType = 0;
  cards()->pool().destroy();
  heard.record({100093, 100095});
  if (ByTheLobby()) {
    ASSERT_NO_FATAL_FAILURE(EnterFromTheLobby([this] { ClickToTheRoom(); }, login));
    ASSERT_TRUE(watcher && panel);
    ASSERT_TRUE(mode.wildRanks == 0 || choose) << "the wild tables' reveal and readings";
    return;
  }
  // The entry's answer to the lobby: with m_tableOnEntry the table replaces the lobby there and
  // then, as the lobby's own panel has it, before the room's first messages come in.
  struct EntryAnswer : IEventHandler {
    explicit EntryAnswer(std::function<void()> then) : act(std::move(then)) {
      subscribeEvent(LM_EV_UI_PINGO_ENTER_GAME_RSP, this, &EntryAnswer::on);
    }
    int on(int, LMFramework::LMEventParam*) { return act(), 0; }
    std::function<void()> act;
  };
  bool replaced = false;
  EntryAnswer answer([&] {
    if (!m_tableOnEntry || replaced) return;
    m_manager->replaceScene(LMGameScene::kSceneName);
    replaced = true;
  });
  EnterRoom(login);
  if (!replaced) m_manager->replaceScene(LMGameScene::kSceneName);
  ASSERT_TRUE(RunUntil([&] { return dynamic_cast<LMGameScene*>(m_engine.director()->getRunningScene()); }));
  ASSERT_TRUE(watcher && panel);
  ASSERT_TRUE(mode.wildRanks == 0 || choose) << "the wild tables' reveal and readings";
}

void SeededTableGame::PlayToTheDecision(seededgame::Referee& referee) {
  const seededgame::Mode& mode = *m_mode;
  m_referee = &referee;
  // The own cards in the order the deal sends them.
  const std::vector<uint8_t>& own = referee.handOf(seededgame::Referee::ownChair());
  const std::vector<uint8_t> dealt(own.begin(), own.begin() + 17);
  BeforeEntry();
  if (HasFatalFailure()) return;
  // The server answers a sit-down the entry sends by itself as it answers a start click's.
  const bool seated = SeatedByTheEntry();
  if (seated) gamePeer.Script(StartScript(referee));
  EnterTheTable(Login());
  if (HasFatalFailure()) return;

  BeforeStart();
  if (HasFatalFailure()) return;
  if (seated) {
    ExpectTheEntrysSeatStartsTheGame();
  } else {
    gamePeer.Script(StartScript(referee));
    ClickStart();
  }
  if (HasFatalFailure()) return;
  Bid(referee);
  if (HasFatalFailure()) return;
  // The deal runs at the table; its end goes to the server, which names the landlord.
  ASSERT_TRUE(RunUntil([&] { return gamePeer.ScriptDone() && round()->m_nCurSOSection == 7 && !Holding(); }))
      << ::testing::PrintToString(gamePeer.StepsTaken()) << Dump();
  EXPECT_EQ(CountOf("dealt"), 1u);
  ExpectHandSpread();
  ExpectSeatsShowTheStore("after the deal");
  Shot((std::string(mode.name) + "_deal").c_str(), watcher->hand());
  // The table is of the mode's play mode. A table of the deal without shuffle keeps the own
  // cards in the store in the deal's order; its deal animation gathers them on the table in the
  // order the sort setting gives (a landlord's bottom cards join them).
  const LMOneSceneData* scene =
      store()->getOuterGameData()->getSceneDataBySceneID(store()->getInGameUserData()->getSceneID());
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->nPlayMode, mode.playMode) << "the table's play mode";
  const bool noShuffle = mode.playMode == 26 || mode.playMode == 27 || mode.playMode == 29 || mode.playMode == 30;
  if (noShuffle && referee.landlord() != seededgame::Referee::ownChair()) {
    EXPECT_EQ(peers::tablecards::CodesOf(*cards()->GetHandCards(0)), dealt) << "the store's hand in the deal's order";
    CardSet shown = peers::tablecards::SetOf(dealt);
    if (NLogic::isCardSortByLevel())
      shown.Sort();
    else
      shown.ArrangeByType();
    EXPECT_EQ(PanelOrder(), peers::tablecards::CodesOf(shown)) << "the hand panel in the setting's order";
  }
  // The wild rank was revealed at the table, and the logic holds the announced numbers.
  EXPECT_EQ(round()->m_nWildNumber, referee.wildNumber());
  ASSERT_EQ(m_reveals.empty(), mode.wildRanks == 0) << "the reveal showed at a wild table only";
  if (mode.wildRanks == 2) {
    EXPECT_EQ(round()->m_nExWildNumber, referee.firstWildNumber());
  }

  PlayTheTurns(referee);
}

void SeededTableGame::ExpectTheEntrysSeatStartsTheGame() {
  ASSERT_TRUE(RunUntil([&] { return m_started; })) << "the game's start after the entry\n" << Dump();
  EXPECT_EQ(gamePeer.CountOf(15803), 1u) << "one sit-down, the entry's";
  EXPECT_TRUE(m_waitShown) << "the matching wait before the game's start";
  EXPECT_FALSE(m_startShown) << "a start button before the game's start";
  EXPECT_TRUE(RunUntil([] { return !Shown(Control("Panel_cuohe_playing")); })) << "the wait ends with the start";
}

void SeededTableGame::PlayTheTurns(seededgame::Referee& referee) {
  const seededgame::Mode& mode = *m_mode;
  const auto push = [&](std::vector<GameSvr::TableMsg> msgs) {
    Stamp(msgs);
    server.Push(msgs);
  };
  push(referee.playOthers());
  while (!referee.over()) {
    SCOPED_TRACE("own turn " + std::to_string(m_ownTurns));
    ASSERT_TRUE(referee.ownTurn());
    // The player acts once the turn's buttons show; a seat that cannot but pass (against the
    // rocket) passes by itself at the notice.
    std::vector<std::unique_ptr<GameSvr::TableCmd>> plays;
    const auto sent = [&] {
      for (auto& play : server.NewPlays(mode.playMsg())) plays.push_back(std::move(play));
      return !plays.empty();
    };
    ASSERT_TRUE(RunUntil([&] {
      return sent() || (NoticesHeard() == server.notices() && !Holding() && round()->m_cOnTurnViewChair == 0 &&
                        (ShownButton("Btn_chupai") || ShownButton("Btn_yaobuqi")));
    })) << Dump();
    const std::vector<uint8_t> held = HandCodes();
    if (plays.empty()) {
      AtOwnTurn();
      if (!TakeOwnTurn(m_ownTurns)) PlayOwnTurn(referee);
      ASSERT_TRUE(RunUntil([&] {
        // The readings of the play may open a moment after the play button: the player chooses
        // as soon as they show.
        if (ReadingsOpen()) ChooseReading();
        return sent();
      })) << Dump();
    } else {
      ++m_autoPasses;
    }
    ASSERT_EQ(plays.size(), 1u);
    AfterOwnTurn(m_ownTurns);
    if (HasFatalFailure()) return;
    ++m_ownTurns;
    std::vector<GameSvr::TableMsg> answer = referee.answer(*plays[0]);
    if (m_ownTurns == m_loseAtOwnTurn && !referee.over()) {
      ASSERT_NO_FATAL_FAILURE(LoseTheLinkAndReenter(referee));
      ++m_reentries;
      continue;
    }
    push(answer);
    // The own hand on the table is the one the server keeps; the command carried exactly the
    // cards that left the hand panel.
    ASSERT_TRUE(RunUntil([&] { return NoticesHeard() == server.notices() && !Holding(); }));
    std::vector<uint8_t> left;
    const std::vector<uint8_t> kept = HandCodes();
    std::set_difference(held.begin(), held.end(), kept.begin(), kept.end(), std::back_inserter(left));
    EXPECT_EQ(PlayedCodes(*plays[0]), left);
    if (!referee.over()) seededgame::ExpectHands(referee);
    if (!referee.over()) ExpectSeatsShowTheStore("after own turn " + std::to_string(m_ownTurns));
    if (m_ownTurns == 1) Shot((std::string(mode.name) + "_play").c_str(), watcher->hand());
  }
  for (const std::string& fault : referee.faults()) ADD_FAILURE() << fault;
  EXPECT_GT(m_plays, 0);
}

void SeededTableGame::LoseTheLinkAndReenter(const seededgame::Referee& referee) {
  gamePeer.AnswerRoomEntry(RoomAnswer(3));
  std::vector<GameSvr::TableMsg> replay =
      replayscript::Script(referee.tableState(static_cast<int32_t>(kScene), false), m_mode->wildRanks > 0);
  ASSERT_EQ(replay.size(), 4u);
  // The replay leaves the multiples to the server's next sync.
  replay.push_back(tablemsg::MultiSync(referee.multiple()));
  gamePeer.SetReply(15806, ReplayInfo(replay));
  const size_t asked = gamePeer.CountOf(15806);
  heard.record({36});
  gamePeer.CloseClients();
  ASSERT_TRUE(RunUntil([&] { return gamePeer.CountOf(15806) == asked + 1 && Saw("36") && !Holding(); })) << Dump();
  EXPECT_EQ(round()->m_cOnTurnViewChair, 0) << "back on the own turn";
  seededgame::ExpectHands(referee);
  ExpectSeatsShowTheStore("after the re-entry");
  std::vector<uint8_t> own = referee.handOf(seededgame::Referee::ownChair());
  std::sort(own.begin(), own.end());
  EXPECT_EQ(HandCodes(), own) << "the own hand panel holds the server's hand";
}

void SeededTableGame::EndTheGame(const seededgame::Referee& referee) {
  server.Push(referee.ending());
  gamePeer.Push(15809, tablemsg::RoomEvent(6, kOwnId, kTable, hand::kOwnChair));
  ASSERT_TRUE(RunUntil([&] { return !round()->getIsPlaying() && round()->m_nCurSOSection == 8; }));
  EXPECT_TRUE(server.NewPlays(m_mode->playMsg()).empty()) << "nothing played after the game was decided";
  for (int c = 0; c < 3; ++c) EXPECT_GT(referee.tally().actionsOf(c), 0) << "chair " << c;
  ExpectExactlyTheGamesCommands();
  seededgame::ExpectStoredResult(referee);
  ExpectNoMessageDuringAHold();
}

class WildTableGameTest : public SeededTableGame, public ::testing::WithParamInterface<seededgame::Mode> {};

TEST_P(WildTableGameTest, AWholeGameIsPlayedAtTheTableWithItsWildRanksRevealed) {
  m_mode = &GetParam();
  m_road = &kSessionRoad;
  seededgame::Referee referee(*m_mode, 4);
  PlayToTheDecision(referee);
  if (HasFatalFailure()) return;
  EndTheGame(referee);
  EXPECT_EQ(m_choices, 1) << "the straight with a wild card read by Down and Enter";
  std::cout << "[ wild table ] " << m_mode->name << ": " << m_reveals.size() << " reveals, " << m_ownTurns
            << " own turns, " << m_plays << " plays, " << m_passes << " passes, " << m_choices << " readings chosen\n";
}

// A case of the normal tables' games: the play mode, the seed, whether the bidding has a rob
// (else the player bids first), whether the player doubles and whether the game presses the
// table's other buttons too: show cards at the deal, the chat's phrase and emoji, the card
// counter and, at the result, change table.
struct TurnsCase {
  const seededgame::Mode* mode;
  uint32_t seed;
  bool rob;
  bool doubles;
  bool everyButton;
};

// A seeded game per play mode of the normal table, named by its mode, bid and doubled through
// the panels, whose own turns take every way the table offers: the play panel's hint and play
// (or pass), one turn left to the clock, which plays it for the player, and one played by
// trusteeship switched on with the bottom bar's button and off with the trusteeship panel's,
// each command checked at the server; the bottom bar's sort and last round are pressed on a
// later turn.
class TurnsTableGameTest : public SeededTableGame, public ::testing::WithParamInterface<TurnsCase> {
protected:
  static constexpr int kTimedOutTurn = 1;
  static constexpr int kTrustedTurn = 2;
  static constexpr int kButtonsTurn = 3;
  // The chat's picks: a phrase at the first own turn, an emoji at the buttons' turn (the time-out
  // between them outlasts the chat's 6-s pause).
  static constexpr int kPhraseTurn = 0;
  static constexpr int kHello = 1, kWellPlayed = 2;
  static constexpr int kSmile = 11, kCry = 12;
  static constexpr uint32_t kPhrasesAndEmoji = 0x44;

  void TearDown() override {
    SeededTableGame::TearDown();
    if (!m_configs) return;
    m_configs.reset();
    cardcounters::Clear();
  }
  // The table's chat tables and the card counters (items of the counter kind, which the round
  // shop sells and the player owns none of), and the game server's answer to a chat.
  void BeforeEntry() override {
    if (!m_everyButton) return;
    chattables::Write(dir, {{kSmile, "smile"}, {kCry, "cry"}},
                      {{kHello, "Hello", ""}, {kWellPlayed, "Well played", ""}});
    m_configs = std::make_unique<LMConfigMgr>(100);
    cardcounters::Offer(cardcounters::kOffer);
    gamePeer.SetReply(peers::tablemsg::kTalkId, peers::tablemsg::TalkReply());
  }
  // The room allows the chat's phrases and emoji (its talk switches) where every button is pressed.
  std::string Login() const override {
    if (!m_everyButton) return std::string();
    peers::CGamePeer::LoginAnswer answer = RoomAnswer(0);
    answer.values[7] = kPhrasesAndEmoji;
    return peers::CGamePeer::LoginAnswerPara(answer);
  }
  void Bid(seededgame::Referee& referee) override {
    if (m_everyButton) ShowTheHand(referee);
    if (HasFatalFailure()) return;
    SeededTableGame::Bid(referee);
  }
  // The deal's show-cards offer: its button sends the multiple it offers as the way of showing
  // and goes; the server's announcement opens the own hand with its effect and music.
  void ShowTheHand(const seededgame::Referee& referee) {
    cocos2d::ui::Widget* offer = Control("Img_Mingpai4");
    ASSERT_TRUE(RunUntil([&] { return Shown(In(offer, "Btn_mingpai")); })) << "the show-cards offer\n" << Dump();
    const std::string multiple = TextOf(In(offer, "CLab_MingMulti"));
    ASSERT_TRUE(multiple == "x4" || multiple == "x3" || multiple == "x2") << multiple;
    const auto shareType = static_cast<int8_t>(multiple[1] - '0');
    Click(In(offer, "Btn_mingpai"));
    EXPECT_FALSE(Shown(offer)) << "the offer goes at the click";
    std::vector<std::unique_ptr<GameSvr::TableCmd>> shares;
    ASSERT_TRUE(RunUntil([&] {
      for (auto& share : server.NewPlays(9)) shares.push_back(std::move(share));
      return !shares.empty();
    })) << "the show-cards command";
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0]->stBody.stShare.chShareType, shareType);
    m_dealCommands.push_back(9);
    const size_t music = audio.music.size();
    server.Push({peers::tablemsg::Share(seededgame::Referee::ownChair(), shareType,
                                        referee.handOf(seededgame::Referee::ownChair()))});
    ASSERT_TRUE(RunUntil([&] { return store()->GetSelfPlayer()->m_bShare && Traced("effect end CCBMingPai"); }))
        << Dump();
    EXPECT_EQ(store()->GetSelfPlayer()->m_cShareType, shareType);
    ASSERT_GT(audio.music.size(), music);
    EXPECT_NE(audio.music.back().find("MusicEx/MusicEx_Exciting"), std::string::npos) << audio.music.back();
    EXPECT_FALSE(Shown(offer));
  }
  // A pick of the chat: its button opens the picker, the pick closes it and goes to the game
  // server; the table's notice of it writes the own line into the history and fills the own
  // bubble. A phrase of another seat comes in with it: its line and the bubble at that seat.
  void PickAtTheChat(bool phrase) {
    auto* chat = Recipient<NDisplay::CRecipientChat>();
    ASSERT_NE(chat, nullptr);
    EXPECT_FALSE(chat->isLocalChat()) << "the table's chat open";
    const char* picker = phrase ? "Panel_quickchat_playing" : "Panel_biaoqing_playing";
    Click(Control(phrase ? "Btn_kuaijieyu_playing" : "Btn_biaoqing_playing"));
    EXPECT_TRUE(phrase ? chat->isVoicePanelShown() : chat->isEmojiPanelShown());
    ASSERT_TRUE(Shown(Control(picker)));
    Frames(30);
    const size_t talks = gamePeer.CountOf(peers::tablemsg::kTalkId);
    cocos2d::ui::Widget* pick = phrase ? static_cast<cocos2d::ui::Widget*>(chat->getVoiceList()->getItem(1))
                                       : static_cast<cocos2d::ui::Widget*>(chat->getEmojiGrid()->getItem(1));
    std::vector<const char*> recs;
    ASSERT_NE(pick, nullptr);
    Click(pick);
    EXPECT_FALSE(Shown(Control(picker))) << "the picker closes at the pick";
    ASSERT_TRUE(RunUntil([&] { return gamePeer.CountOf(peers::tablemsg::kTalkId) == talks + 1; })) << "the chat sent";
    peers::tablemsg::Talk talk;
    for (const peers::PeerPacket& request : gamePeer.Requests()) peers::tablemsg::TalkOf(request, talk);
    EXPECT_EQ(talk.type, phrase ? 3 : 7);
    EXPECT_EQ(talk.id, phrase ? kWellPlayed : kCry);
    const size_t lines = chattables::HistoryTexts(chat->getHistoryList()).size();
    gamePeer.Push(peers::tablemsg::kChatNoticeId, peers::tablemsg::ChatNotice(kOwnId, talk));
    const LMPlayerData* right = store()->GetPlayerDataByViewChair(1);
    if (phrase) {
      gamePeer.Push(peers::tablemsg::kChatNoticeId, peers::tablemsg::ChatNotice(right->m_iPlayerID, {3, kHello}));
    }
    ASSERT_TRUE(RunUntil([&] {
      return chattables::HistoryTexts(chat->getHistoryList()).size() == lines + (phrase ? 2 : 1);
    })) << "the history's lines";
    const std::vector<std::string> history = chattables::HistoryTexts(chat->getHistoryList());
    EXPECT_EQ(history[lines], std::string("[房间]--:") + (phrase ? "Well played" : "[Icon/Emoji/emoj_cry.png]"));
    cocos2d::ui::Widget* own = Control("Img_selfqipao_playing");
    EXPECT_TRUE(Shown(own)) << "the own bubble";
    if (!phrase) return;
    EXPECT_EQ(TextOf(In(own, "Label_talk_playing")), "Well played");
    EXPECT_EQ(history[lines + 1], "[房间]" + right->GetNickname() + ":Hello");
    cocos2d::ui::Widget* theirs = Control("Img_rightqipao_playing");
    EXPECT_TRUE(Shown(theirs)) << "the right seat's bubble";
    EXPECT_EQ(TextOf(In(theirs, "Label_talk_playing")), "Hello");
  }
  // The bottom bar's card counter. Without a counter item its button offers the round shop's
  // two counters, and nothing goes to the table; once the server reports a counter used, the
  // counter shows, for every number, the cards the player has not seen, and the button hides
  // and shows it.
  void PressTheCardCounter() {
    auto* offer = Recipient<NDisplay::CRecipientRoundQuickBuy>();
    ASSERT_NE(offer, nullptr);
    const size_t commands = CommandTypes().size();
    Click(Control("Btn_jipaiqi_playing"));
    cocos2d::ui::Widget* box = offer->getRootWidget();
    ASSERT_TRUE(Shown(box)) << "the quick-buy offer";
    ASSERT_NO_FATAL_FAILURE(cardcounters::ExpectTheOffer(offer, cardcounters::kOffer));
    EXPECT_FALSE(Shown(Counter())) << "no counter without one used";
    Click(In(box, "Button_close"));
    EXPECT_EQ(offer->getRootWidget(), nullptr);
    server.Push({cardcounters::CounterUsed()});
    ASSERT_TRUE(RunUntil([&] { return Shown(Counter()); })) << "the counter in use";
    ExpectTheCounterShowsTheUnseenCards("when used");
    Frames(30);  // past the double-click time
    Click(Control("Btn_jipaiqi_playing"));
    EXPECT_FALSE(Shown(Counter())) << "hidden by its button";
    Frames(30);
    Click(Control("Btn_jipaiqi_playing"));
    EXPECT_TRUE(Shown(Counter())) << "shown again";
    EXPECT_EQ(CommandTypes().size(), commands) << "nothing sent to the table";
  }
  cocos2d::ui::Widget* Counter() const {
    return provider && provider->getBody(1) ? provider->getBody(1)->getOffspringByName("Panel_jipaiqi_root") : nullptr;
  }
  // The counter's figure for every number: the cards of that number the other two seats hold,
  // as the server has them.
  void ExpectTheCounterShowsTheUnseenCards(const std::string& when) const {
    SCOPED_TRACE(when);
    std::vector<std::vector<uint8_t>> others;
    for (int chair = 0; chair < 3; ++chair)
      if (chair != seededgame::Referee::ownChair()) others.push_back(m_referee->handOf(chair));
    cardcounters::ExpectShows(Counter(), others);
  }
  // The result board's change-table button: the board closes and the player sits down again
  // (a sit-down, not the ready of a player who stays); the answer seats two new players, whom
  // the seats name, and the table waits for the next game with an empty hand.
  void ChangeTheTable() {
    cocos2d::ui::Widget* change = resultBoard->getResultLayout()->getOffspringByName("Btn_Change");
    ASSERT_TRUE(Shown(change)) << "the change-table button";
    std::vector<peers::tablemsg::SeatRecord> newcomers(2);
    newcomers[0] = {kOwnId + 11, kOwnUin + 11, classichand::kRightChair, "Aspen"};
    newcomers[1] = {kOwnId + 12, kOwnUin + 12, classichand::kLeftChair, "Birch"};
    using P = peers::CGamePeer;
    gamePeer.Script({{"sit-down again",
                      gamescript::RequestOf(15803),
                      {P::ReplyOut(peers::tablemsg::SitDownReply(kTable + 1, classichand::kOwnChair, newcomers))}}});
    const size_t sitDowns = gamePeer.CountOf(15803), readies = gamePeer.CountOf(15810);
    Click(change);
    EXPECT_FALSE(resultBoard->getResultLayout()->isVisible()) << "the board closes";
    for (int8_t v = 1; v < 3; ++v)
      EXPECT_EQ(store()->GetPlayerDataByViewChair(v)->m_nPlayerState, 5)
          << "the old opponent left, view chair " << int{v};
    ASSERT_TRUE(RunUntil([&] { return gamePeer.ScriptDone() && SeatName(1) == "Aspen" && SeatName(2) == "Birch"; }))
        << SeatName(1) << ", " << SeatName(2) << "\n"
        << Dump();
    EXPECT_EQ(gamePeer.CountOf(15803), sitDowns + 1);
    EXPECT_EQ(gamePeer.CountOf(15810), readies) << "no ready";
    EXPECT_EQ(Data()->m_userInfo.nTableId, kTable + 1) << "the new table";
    EXPECT_EQ(watcher->hand()->getCardChildrenCount(), 0) << "the old hand gone";
  }

  // The bottom bar's sort (the hand in the other order, and back) and its last round: the
  // earlier plays shown for a while, then the table as it is.
  void PressTheRoundButtons() {
    const bool byLevel = NLogic::isCardSortByLevel();
    Click(Control("Btn_paixu_playing"));
    EXPECT_NE(NLogic::isCardSortByLevel(), byLevel) << "the sort setting";
    // A second press within 0.3 s is the toolkit's double click, which the sort button ignores;
    // one after that sorts back.
    Click(Control("Btn_paixu_playing"));
    EXPECT_NE(NLogic::isCardSortByLevel(), byLevel) << "a double click sorts nothing";
    ASSERT_TRUE(RunUntil([&] { return PanelOrder() == StoreOrder(); })) << "the hand panel in the new order";
    Frames(30);
    Click(Control("Btn_paixu_playing"));
    EXPECT_EQ(NLogic::isCardSortByLevel(), byLevel) << "the sort setting back";
    ASSERT_TRUE(RunUntil([&] { return PanelOrder() == StoreOrder(); })) << "the hand panel in the first order";
    Click(Control("Btn_shanglun_playing"));
    EXPECT_TRUE(store()->m_bIsShowingLastRound) << "the last round shown";
    ASSERT_TRUE(RunUntil([&] { return !store()->m_bIsShowingLastRound; })) << "the last round's view ends";
    // The played cards of the round come back with the panels' own animation.
    ASSERT_TRUE(RunUntil([&] {
      for (int v = 1; v < 3; ++v)
        if (watcher->played(v)->getCardChildrenCount() != cards()->GetGivenCards(v)->GetCount()) return false;
      return true;
    })) << "the round's plays shown again";
    ExpectSeatsShowTheStore("after the last round's view");
  }
  // The own hand in the store's order.
  static std::vector<uint8_t> StoreOrder() {
    std::vector<uint8_t> codes;
    const CardSet* hand = cards()->GetHandCards(0);
    for (int i = 0; i < hand->GetCount(); ++i) {
      const CCard* card = hand->GetCard(static_cast<int16_t>(i));
      codes.push_back(static_cast<uint8_t>(LMCardPanel::cardCode(card->getShape(), card->getNumber())));
    }
    return codes;
  }

  bool TakeOwnTurn(int turn) override {
    if (m_everyButton && turn == kPhraseTurn) PickAtTheChat(true);
    if (m_everyButton && turn > kButtonsTurn)
      ExpectTheCounterShowsTheUnseenCards("at own turn " + std::to_string(turn));
    if (turn == kButtonsTurn) PressTheRoundButtons();
    if (m_everyButton && turn == kButtonsTurn) {
      PickAtTheChat(false);
      PressTheCardCounter();
    }
    if (turn == kTimedOutTurn) {
      ++m_timeOuts;
      return true;  // nothing pressed: the own clock runs out
    }
    if (turn != kTrustedTurn) return false;
    const size_t trusts = TrustRequests().size();
    Click(Control("Btn_tuoguan_playing"));
    EXPECT_TRUE(RunUntil([&] { return TrustRequests().size() == trusts + 1; })) << "trusteeship asked for";
    EXPECT_EQ(TrustRequests(), std::vector<int>(trusts + 1, 1));
    EXPECT_TRUE(Shown(Control("Btn_quxiaotuoguan"))) << "the trusteeship panel";
    return true;
  }
  void AfterOwnTurn(int turn) override {
    if (turn != kTrustedTurn) return;
    cocos2d::ui::Widget* cancel = Control("Btn_quxiaotuoguan");
    ASSERT_TRUE(Shown(cancel)) << "trusteeship on after its play";
    Click(cancel);
    ASSERT_TRUE(RunUntil([&] { return TrustRequests().size() >= 2 && TrustRequests().back() == 0; }));
    EXPECT_FALSE(Shown(Control("Btn_quxiaotuoguan")));
  }
  // The trusteeship commands the client sent, on (1) or off (0), in order.
  std::vector<int> TrustRequests() const {
    std::vector<int> out;
    for (const auto& cmd : Commands())
      if (cmd && cmd->iMsgType == 8) out.push_back(cmd->stBody.stTrust.bTrust);
    return out;
  }
  // The game of the case, from the room's entry to the result board.
  void PlayEveryWay(const TurnsCase& param);
  int m_timeOuts = 0;
  bool m_everyButton = false;
  std::unique_ptr<LMConfigMgr> m_configs;  // the chat's tables, with every button pressed
};

TEST_P(TurnsTableGameTest, EveryWayOfTakingATurnPlaysOnToTheResult) { PlayEveryWay(GetParam()); }

void TurnsTableGameTest::PlayEveryWay(const TurnsCase& param) {
  m_mode = param.mode;
  m_road = &kSessionRoad;
  m_trustedTurn = kTrustedTurn;
  m_everyButton = param.everyButton;
  seededgame::Referee referee(*m_mode, param.seed);
  referee.setBidding(param.rob, param.doubles);
  PlayToTheDecision(referee);
  if (HasFatalFailure()) return;
  ASSERT_GT(m_ownTurns, kButtonsTurn) << "the game ended before every way was taken";
  EXPECT_EQ(m_timeOuts, 1);
  EXPECT_GT(m_plays, 0) << "the play button";
  EXPECT_GT(m_passes, 0) << "a pass by the play panel";
  EXPECT_EQ(m_panelBids, 1) << "the bid and the doubling by the panels";
  EXPECT_GT(m_passMarks, 0) << "a pass mark checked";
  EndTheGame(referee);
  if (HasFatalFailure()) return;
  // The result board names every seat with the bean change the server sent for its chair (the
  // own seat of this world has no name: a dash).
  ASSERT_NE(resultBoard, nullptr) << "the table's result board";
  ASSERT_TRUE(RunUntil([&] { return resultBoard->getResultLayout() && Shown(resultBoard->getResultLayout()); }))
      << Dump();
  std::multiset<std::string> shown, sent;
  for (int line = 1; line <= 3; ++line) {
    cocos2d::ui::Widget* detail =
        resultBoard->getResultLayout()->getOffspringByName(("Pnl_Detail" + std::to_string(line)).c_str());
    ASSERT_NE(detail, nullptr) << line;
    shown.insert(TextOf(detail->getOffspringByName("Lbl_Name")) + " " + TextOf(detail->getOffspringByName("Lbl_Bean")));
  }
  for (int8_t v = 0; v < 3; ++v) {
    const LMPlayerData* seat = store()->GetPlayerDataByViewChair(v);
    std::string beans;
    LMUIUtils::formatNumberWithUnits(beans, referee.result().allOffsetBean[seat->m_cChair], true);
    // A seat without a name is shown as a dash.
    const std::string name = seat->GetNickname().empty() ? "--" : seat->GetNickname();
    sent.insert(name + " " + beans);
  }
  EXPECT_EQ(shown, sent);
  Shot((std::string(m_mode->name) + "_result").c_str(), nullptr);
  if (m_everyButton) ChangeTheTable();
  std::cout << "[ turns table ] " << m_mode->name << ": " << m_ownTurns << " own turns, " << m_plays << " plays, "
            << m_passes << " passes, " << m_choices << " readings chosen, " << m_passMarks << " pass marks\n";
}

// The normal table's modes: the player calls first or robs a call, doubles or not.
std::vector<TurnsCase> TurnsCases() {
  const std::vector<seededgame::Mode>& modes = seededgame::NormalModes();
  // Seed 4 makes the player the landlord, seed 5 the seat after the player.
  return {{&modes[0], 4, false, false, true},
          {&modes[1], 4, true, true, false},
          {&modes[2], 5, false, true, false},
          {&modes[3], 5, true, false, false}};
}

INSTANTIATE_TEST_SUITE_P(Tables, TurnsTableGameTest, ::testing::ValuesIn(TurnsCases()),
                         [](const ::testing::TestParamInfo<TurnsCase>& info) { return info.param.mode->name; });

// The games of two wild ranks and of the unnamed table drawn in a real window: pictures of the
// lobby's mode list and loading screen, then after the deal, after the first own play and with
// the result board shown (LM_WINDOW_SHOTS keeps them as table_<mode>_deal.png,
// table_<mode>_play.png and table_<mode>_result.png).
class TurnsTableGameInWindowTest : public TurnsTableGameTest {
protected:
  TurnsTableGameInWindowTest() { m_bWindowed = true; }
};

TEST_P(TurnsTableGameInWindowTest, TheGameIsDrawnInAWindow) {
  PlayEveryWay(GetParam());
  EXPECT_EQ(shots, 5) << "the lobby's two and the table's three";
}

INSTANTIATE_TEST_SUITE_P(Tables, TurnsTableGameInWindowTest, ::testing::Values(TurnsCases()[2], TurnsCases()[3]),
                         [](const ::testing::TestParamInfo<TurnsCase>& info) { return info.param.mode->name; });

// A seeded game that loses the game server on the local seat's second turn: the table comes
// back from the server's snapshot on that turn, its own clock and buttons running as the play
// panel restarts them, and the player plays on through the table's buttons to the result.
class ReentryTableGameTest : public SeededTableGame, public ::testing::WithParamInterface<seededgame::Mode> {};

TEST_P(ReentryTableGameTest, AGameLostOnAnOwnTurnIsPlayedOnAtTheTableToItsResult) {
  m_mode = &GetParam();
  m_road = &kSessionRoad;
  m_loseAtOwnTurn = 1;
  seededgame::Referee referee(*m_mode, 4);
  PlayToTheDecision(referee);
  if (HasFatalFailure()) return;
  EXPECT_EQ(m_reentries, 1);
  EndTheGame(referee);
}

INSTANTIATE_TEST_SUITE_P(Tables, ReentryTableGameTest, ::testing::ValuesIn(seededgame::NormalModes()),
                         [](const ::testing::TestParamInfo<seededgame::Mode>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(WildTables, WildTableGameTest,
                         ::testing::Values(seededgame::Modes()[1], seededgame::Modes()[2]),
                         [](const ::testing::TestParamInfo<seededgame::Mode>& info) { return info.param.name; });

// ---------------------------------------------------------------- the ranked table

// A seeded whole game at the ranked table of one wild rank (play mode 5), played through the
// table's buttons and cards as at the wild tables: the server reports the round's points and the
// dropped items before the result, the ranked board shows the win with its score and the score
// sequence, a click on the board skips the sequence, and "Btn_EndRound" ends the run: the board
// closes and the ranked service receives the end of the run. A returning player who has seen
// every ranked guide, so no guide stands in the way. The player's avatar carries two skills (in
// the room login's player record): the show-cards skill, whose entry in the avatar skill table
// sets the offered multiples, and the reverse skill, which the server announces with the deal
// (its replayed skill message: the initial wild rank and the range of a change) and which the
// player uses at the bidding turn; the server answers with the new wild rank, announced anew.
// A ranked game's case: its play mode and its seed.
struct RankedRun {
  const seededgame::Mode* mode;
  uint32_t seed;
};

class RankedTableGameTest : public SeededTableGame, public ::testing::WithParamInterface<RankedRun> {
protected:
  static constexpr int32_t kShareSkill = 50030002;
  static constexpr int32_t kReverseSkill = 50050001;

  void SetUp() override {
    SeededTableGame::SetUp();
    // The show-cards skill's entry: the multiples 2, 3 and 4.
    lmtest::KelpTableWriter skills(64, 1);
    skills.addRecord(lmtest::RecordBytes().i32(0).i32(kShareSkill).i32(4).chars("", 28).i32(3).i32(2).i32(3).i32(4));
    dir.write(std::string("bincfg/") + s_AllResTable[RES_TABLE_AVATAR_SKILL].fileName, skills.build());
    m_configs = std::make_unique<LMConfigMgr>(100);
    LMPlayerConfigManager::getInstance()->initSections();
    for (int key : {10005, 10007, 10008, 10009}) LMPlayerConfigManager::getInstance()->setValue(1, key, true);
    LMCompetitiveData* data = ranked();
    data->clearData();
    data->resetSeatSkills();
    data->m_iFightScore2AddStar = 1000;  // the run's end is offered on the board
    FightInfo_Competitive& fight = data->m_stFightInfor;
    fight.iCurScore = 1000;
    fight.iCurHeart = 3;
    fight.iMaxHeartCout = 3;
    fight.iMaxReliveCount = 2;
    // The ranked service's record of the run: inside it, no game played yet, two hearts of three.
    auto run = std::make_unique<FightSvr::CRspFetchFightDetail>();
    run->iResult = 0;
    run->dwUin = kOwnUin;
    run->stFightInfo.chInFight = 1;
    run->stFightInfo.iCurHeart = 2;
    run->stFightInfo.iMaxHeartCout = 3;
    run->stFightInfo.iMaxReliveCount = 2;
    run->stFightInfo.iCurScore = 1000;
    run->stFightInfo.iFinishGameCount = 0;
    directory.SetReply(NLogic::CBehaviorCompetitive::kMsgFetchFightDetail, peers::PackedPara(*run));
  }
  // The run as the ranked page in the lobby asks for it when it shows, before the player goes to
  // the room (the lobby's own ranked panel asks on the road through the lobby).
  void BeforeEntry() override {
    if (m_fromLobby) return;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_REQ_FETCH_FIGHT_DETAIL, nullptr);
    ASSERT_TRUE(RunUntil([&] { return ranked()->m_stFightInfor.bInStyle; })) << "the run's record";
  }
  // The room entry keeps the run's record: inside the run, the start button plays the next game
  // rather than leaving, and the bar shows the run's hearts.
  void BeforeStart() override {
    EXPECT_TRUE(ranked()->m_stFightInfor.bInStyle) << "still inside the run after the room entry";
    EXPECT_EQ(ranked()->m_stFightInfor.iCurHeart, 2);
    EXPECT_EQ(directory.CountOf(NLogic::CBehaviorCompetitive::kMsgEndFight), 0u) << "the run goes on";
    EXPECT_EQ(HeartsShown(), (std::vector<bool>{true, true, false})) << "two hearts of three on the bar";
  }
  // The bar's hearts of the three-heart row, each shown or not; empty when the row is hidden.
  static std::vector<bool> HeartsShown() {
    std::vector<bool> hearts;
    cocos2d::ui::Widget* row = Control("Pnl_Heart_Mode_Three");
    if (!Shown(row)) return hearts;
    for (const char* name : {"Img_Heart_01", "Img_Heart_02", "Img_Heart_03"})
      hearts.push_back(Shown(row->getOffspringByName(name)));
    return hearts;
  }
  void TearDown() override {
    SeededTableGame::TearDown();
    m_configs.reset();
    ranked()->clearData();
    ranked()->resetSeatSkills();
    ranked()->m_iFightScore2AddStar = 0;
    if (m_answerEndFight) fightduankit::ClearTiers();
    store()->getOuterGameData()->m_bCompetitiveRankDirty = false;
    LMPlayerConfigManager::getInstance()->initSections();
  }
  // The game starts in the lobby: no series runs when the ranked panel asks the ranked service,
  // which answers the enrolment in the room with the new series (two hearts of three, the same
  // score); the player holds the stamina a ranked room takes and the level that unlocks ranked
  // play.
  void FromTheLobby() {
    m_fromLobby = true;
    ranked()->m_nPower = 10;
    store()->GetSelfPlayer()->m_nLevel = LMCommonInfoManager::getInstance()->m_nUnlockCompetitiveLevel;
    auto none = std::make_unique<FightSvr::CRspFetchFightDetail>();
    none->iResult = 0;
    none->dwUin = kOwnUin;
    none->stFightInfo.chInFight = 0;
    none->stFightInfo.iMaxHeartCout = 3;
    directory.SetReply(NLogic::CBehaviorCompetitive::kMsgFetchFightDetail, peers::PackedPara(*none));
    auto enrol = std::make_unique<FightSvr::CRspEnrollFight>();
    enrol->iResult = 0;
    enrol->dwUin = kOwnUin;
    enrol->iSceneID = static_cast<int32_t>(kScene);
    enrol->iCurPower = 7;
    enrol->iCurHeart = 2;
    enrol->iEnrollType = 0;
    FightSvr::TFightInfo& run = enrol->stFightInfo;
    run.chInFight = 1;
    run.iSceneID = static_cast<int32_t>(kScene);
    run.iCurHeart = 2;
    run.iMaxHeartCout = 3;
    run.iMaxReliveCount = 2;
    run.iCurScore = 1000;
    run.iRoundEndLeftTime = 3600;
    directory.SetReply(NLogic::CBehaviorCompetitive::kMsgEnrollFight, peers::PackedPara(*enrol));
  }
  bool ByTheLobby() const override { return m_fromLobby; }
  // The enrolment's entry asks the server for an automatic seat.
  bool SeatedByTheEntry() const override { return m_fromLobby; }
  // Mode button 2 opens the ranked panel on its sessions (no series runs); the session shows
  // its rooms; the room's click enrols at the ranked service while the hearts fly onto the
  // room, and the loading screen follows their flight.
  void ClickToTheRoom() override {
    using NDisplay::LMSelectPlayCompetitive;
    const size_t fetches = directory.CountOf(NLogic::CBehaviorCompetitive::kMsgFetchFightDetail);
    ASSERT_NO_FATAL_FAILURE(lobbyroad::ClickOn(lobbyroad::ModeButton(2)));
    auto* ranks = lobbyroad::Panel<LMSelectPlayCompetitive>();
    ASSERT_NE(ranks, nullptr) << "the lobby's ranked panel";
    ASSERT_TRUE(RunUntil([&] {
      return lobbyroad::Shown(ranks->getSelectPlay()) &&
             ranks->getSubPanel() == LMSelectPlayCompetitive::kSubSessions &&
             directory.CountOf(NLogic::CBehaviorCompetitive::kMsgFetchFightDetail) > fetches;
    })) << "the ranked panel's sessions, the series asked for: shown "
        << lobbyroad::Shown(ranks->getSelectPlay()) << ", view " << ranks->getSubPanel();
    Frames(60);
    EXPECT_FALSE(ranked()->m_stFightInfor.bInStyle) << "no series runs";
    ASSERT_NO_FATAL_FAILURE(lobbyroad::ClickOn(RankedItem("ListView_SelectSession", -1)));
    Frames(60);
    ASSERT_EQ(ranks->getSubPanel(), LMSelectPlayCompetitive::kSubRooms) << "the session's rooms";
    const size_t enrolments = directory.CountOf(NLogic::CBehaviorCompetitive::kMsgEnrollFight);
    const size_t recommendations = directory.CountOf(6100);
    ASSERT_NO_FATAL_FAILURE(lobbyroad::ClickOn(RankedItem("ListView_SelectRoom", static_cast<int32_t>(kScene))));
    // The room entry waits for the hearts' flight: nothing asked of the room before the loading
    // screen, which follows the flight.
    bool enteredInFlight = false;
    int frames = 0;
    ASSERT_TRUE(RunUntil([&] {
      ++frames;
      const bool loading = lobbyroad::LoadingShown();
      enteredInFlight = enteredInFlight || (!loading && directory.CountOf(6100) > recommendations);
      return loading;
    })) << "the loading screen after the hearts' flight";
    EXPECT_FALSE(enteredInFlight) << "the room entered before the hearts flew";
    EXPECT_GT(frames, 10) << "the hearts' flight takes its time";
    // One enrolment, in the room clicked.
    std::vector<int32_t> scenes;
    for (const peers::PeerPacket& p : directory.Requests()) {
      if (p.msgId != NLogic::CBehaviorCompetitive::kMsgEnrollFight) continue;
      auto request = std::make_unique<FightSvr::CReqEnrollFight>();
      scenes.push_back(request->Unpack(p.para.data(), static_cast<int16_t>(p.para.size())) == 0 ? request->iSceneID
                                                                                                : -1);
    }
    ASSERT_EQ(scenes.size(), enrolments + 1);
    EXPECT_EQ(scenes.back(), static_cast<int32_t>(kScene));
  }
  // The ranked panel's list item: the first of the list, or the room of that scene.
  static cocos2d::ui::Widget* RankedItem(const char* list, int32_t scene) {
    auto* ranks = lobbyroad::Panel<NDisplay::LMSelectPlayCompetitive>();
    cocos2d::ui::Widget* root = ranks ? ranks->getSelectPlay() : nullptr;
    auto* items = dynamic_cast<cocos2d::ui::ListView*>(root ? root->getOffspringByName(list) : nullptr);
    for (unsigned i = 0; items && i < items->getItems()->count(); ++i) {
      auto* item = dynamic_cast<NDisplay::UISelectItem*>(items->getItem(i));
      auto* room = dynamic_cast<NDisplay::UIRoomItem*>(item);
      if (item && (scene < 0 || (room && room->getSceneID() == scene))) return item->getItemRoot();
    }
    return nullptr;
  }
  // The tier board's close: the table is left for the lobby, which opens on its ranked panel.
  void CloseTheTierBoard() {
    cocos2d::ui::Widget* tierBoard = Control("Panel_FightRoundResult");
    ASSERT_TRUE(Shown(tierBoard));
    cocos2d::ui::Widget* close = In(In(tierBoard, "Pnl_UpButton"), "CBtn_Close");
    ASSERT_TRUE(Shown(close));
    Click(close);
    // The table's panels go with its scene.
    m_tableRecordsTo = capture.records().size();
    provider = nullptr;
    watcher = nullptr;
    panel = nullptr;
    choose = nullptr;
    resultBoard = nullptr;
    board = nullptr;
    bankruptBoard = nullptr;
    ASSERT_TRUE(RunUntil([] { return lobbyroad::Lobby() != nullptr; })) << "back in the lobby";
    EXPECT_TRUE(RunUntil([&] { return gamePeer.CountOf(15802) == 1; })) << "the room left at the game server";
    EXPECT_EQ(m_manager->getCurrentSceneName(), LMSceneManager::kOuterMainScene);
    auto* ranks = lobbyroad::Panel<NDisplay::LMSelectPlayCompetitive>();
    ASSERT_NE(ranks, nullptr);
    EXPECT_TRUE(RunUntil([&] {
      return lobbyroad::Shown(ranks->getSelectPlay()) &&
             ranks->getSubPanel() == NDisplay::LMSelectPlayCompetitive::kSubSessions;
    })) << "the lobby's ranked panel on its sessions: view "
        << ranks->getSubPanel();
  }
  bool m_fromLobby = false;
  // The room login's player record: the skills, and the run's two hearts (the entry reports them
  // to the run's record; a record of none would end the run).
  std::string Login() const override { return RoomLogin({kReverseSkill, kShareSkill}, nullptr, 2); }
  // The wild rank the reverse skill changes to: one above the dealt one, within the granted
  // range of 3 to king.
  static uint8_t ChangedWild(uint8_t wild) { return static_cast<uint8_t>(wild < 13 ? wild + 1 : wild - 1); }
  // The server's side of the start: the deal with the reverse skill replayed for the local seat
  // (its initial wild rank the dealt one), the bidding turn of the local seat, the change of the
  // wild rank answered and announced, then the landlord and the first turn once the player bid.
  std::vector<peers::CGamePeer::ScriptStep> StartScript(const seededgame::Referee& referee) override {
    if (!m_reverse) return SeededTableGame::StartScript(referee);
    using P = peers::CGamePeer;
    GameSvr::TableMsg base = peers::tablemsg::BaseInfo();
    base.stBody.stBaseInfo.iSvrRoomType = m_mode->roomType;
    std::vector<GameSvr::TableMsg> start = referee.dealing();
    GameSvr::TableMsg replay = tablemsg::MsgOf(NLogic::CBehaviorSkill::kMsgReplaySkill);
    GameSvr::SkillRecordList& own = replay.stBody.stReplaySkill.astSkillRecordList[seededgame::Referee::ownChair()];
    own.iSkillCount = 1;
    own.astSkillRecord[0].iSkillID = kReverseSkill;
    own.astSkillRecord[0].iValueCount = 4;
    const int32_t values[4] = {0, 3, 13, referee.wildNumber()};  // lowest, highest and initial rank
    std::copy(values, values + 4, own.astSkillRecord[0].aiValue);
    start.push_back(replay);
    GameSvr::TableMsg changed = tablemsg::MsgOf(NLogic::CBehaviorSkill::kMsgChangeWild);
    changed.stBody.stChangeWild.chWild = ChangedWild(referee.wildNumber());
    return {SitDownAndStart(base, start),
            {"dealt", PlayOf(1002), {P::PushOut(P::kGameDataId, tablemsg::GameData(hand::CallTurn()))}},
            {"reverse skill",
             PlayOf(NLogic::CBehaviorSkill::kMsgChangeWild),
             {P::WrapperOut(tablemsg::CarriedAll({changed, hand::WildCard(changed.stBody.stChangeWild.chWild, 0)}))}},
            {"bid", PlayOf(6), {P::WrapperOut(tablemsg::CarriedAll(AfterTheBid(referee)))}}};
  }
  // The server's answer to the own bid: the landlord named and the game opened; with
  // m_reportBid the table first hears the own bid (called when the player is the landlord to
  // be), as every seat's bid is reported, the next seat to bid after it.
  std::vector<GameSvr::TableMsg> AfterTheBid(const seededgame::Referee& referee) const {
    std::vector<GameSvr::TableMsg> out = referee.opening(false);
    if (!m_reportBid) return out;
    const int own = seededgame::Referee::ownChair();
    GameSvr::TableMsg bid = tablemsg::MsgOf(6);
    bid.stBody.stOrder.chCurChair = static_cast<int8_t>(own);
    bid.stBody.stOrder.chNextChar = static_cast<int8_t>((own + 1) % 3);
    bid.stBody.stOrder.chOrder = referee.landlord() == own ? 1 : -1;
    bid.stBody.stOrder.chFirstChair = static_cast<int8_t>(own);
    out.insert(out.begin(), bid);
    return out;
  }
  // The first wild rank the bar shows.
  static int BarWild() {
    auto* panel = dynamic_cast<LMCardPanel*>(In(Control("Panel_dipaiLZ_playing"), "Panel_LZBottom_card"));
    return panel && panel->getCardChildrenCount() > 0 ? panel->getCardAt(0)->getCardData().number : 0;
  }
  // At the bidding turn the bar offers the change of the wild rank: the player takes it, the
  // bar shows the new rank the server grants and the table plays with it; then the player calls
  // (the landlord to be) or passes.
  void Bid(seededgame::Referee& referee) override {
    if (!m_reverse) return SeededTableGame::Bid(referee);
    cocos2d::ui::Widget* skill = In(Control("Panel_dipaiLZ_playing"), "Panel_jineng");
    // The call buttons mark the turn: the section and the turn chair may still hold an earlier
    // game's values while the deal runs.
    ASSERT_TRUE(RunUntil([&] {
      return round()->m_nCurSOSection == 4 && round()->m_cOnTurnViewChair == 0 && Shown(Control("Img_BtnJiaodizhu")) &&
             Shown(In(skill, "Img_Bubble_02"));
    })) << Dump();
    EXPECT_EQ(BarWild(), referee.wildNumber()) << "the initial wild rank on the bar";
    ASSERT_TRUE(Shown(In(skill, "CBtn_change_wild")));
    Click(In(skill, "CBtn_change_wild"));
    const uint8_t changed = ChangedWild(referee.wildNumber());
    ASSERT_TRUE(RunUntil([&] { return round()->m_nWildNumber == changed && !Holding(); })) << Dump();
    EXPECT_EQ(BarWild(), changed);
    EXPECT_FALSE(Shown(skill)) << "the skill panel goes with the answer";
    referee.setWildNumber(changed);
    const bool call = referee.landlord() == seededgame::Referee::ownChair();
    Press("Img_BtnJiaodizhu", call ? "Btn_jiaodizhu" : "Btn_bujiao");
    m_bids = {NLogic::CBehaviorSkill::kMsgChangeWild, 6};
  }
  // The ranked game of the mode and seed, from the room entry to the run's end on the board.
  void PlayTheRankedGame(const seededgame::Mode& mode, uint32_t seed);
  // The ranked table of one wild rank, the reverse skill's.
  static const seededgame::Mode& OneWild() { return seededgame::RankedModes()[1]; }
  // The directory answers the run's end: a star won, the next small tier and a star in it (the
  // tier world of support/FightDuanKit.h), 200 fight points gained: with the 40 held, two full
  // rings after the star won.
  void AnswerTheEndFight() {
    fightduankit::FillTiers(dir);
    auto end = std::make_unique<FightSvr::CRspEndFight>();
    end->iResult = 0;
    end->dwUin = kOwnUin;
    end->stFightInfo.iCurHeart = 2;
    end->stFightInfo.iMaxHeartCout = 3;
    const auto duan = [](FightSvr::TFightDuanInfo& d, int tier, int star, int points) {
      d.iFightDuanID = tier;
      d.iFightStar = star;
      d.iFightPoint = points;
      d.iFightPoint2AddStar = fightduankit::kPointsPerStar;
    };
    duan(end->stBeforeEndFightDuanInfo, 11, 2, 40);
    duan(end->stAfterEndFightDuanInfo, 12, 1, 0);
    const int changes[3][3] = {{2, 11, 3}, {2, 12, 0}, {2, 12, 1}};
    end->nFightStarChangeInfoNum = 3;
    for (int i = 0; i < 3; ++i) {
      end->astFightStarChangeInfo[i].chFightStarChangeReason = static_cast<int8_t>(changes[i][0]);
      end->astFightStarChangeInfo[i].iFightDuanIDAfterStarChange = changes[i][1];
      end->astFightStarChangeInfo[i].iFightStarAfterStarChange = changes[i][2];
    }
    end->iFightPointChg = 200;
    directory.SetReply(NLogic::CBehaviorCompetitive::kMsgEndFight, peers::PackedPara(*end));
  }
  // The final display shows the tier board over the table: it replays the three changes and
  // ends on "Pnl_Next".
  void TheTierBoardReplaysTheChanges() {
    cocos2d::ui::Widget* tierBoard = nullptr;
    ASSERT_TRUE(RunUntil([&] {
      tierBoard = Control("Panel_FightRoundResult");
      return Shown(tierBoard);
    })) << "the tier board";
    EXPECT_TRUE(Shown(tierBoard->getOffspringByName("Pnl_UpButton"))) << "a won game's row at the table";
    ASSERT_TRUE(RunUntil([&] { return Shown(tierBoard->getOffspringByName("Pnl_Next")); })) << "the replay's end";
    auto* name = dynamic_cast<cocos2d::ui::Label*>(tierBoard->getOffspringByName("CLab_DuanName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getStringValue(), fightduankit::TierName(12, 1)) << "all three changes replayed";
    auto* held = dynamic_cast<cocos2d::ui::Label*>(
        tierBoard->getOffspringByName("Pnl_FightPointUp")->getChildByName("Lab_HavePoint"));
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(RunUntil([&] { return held->getStringValue() == "40"; })) << "the third ring stops part-way";
    EXPECT_TRUE(ranked()->m_vecFightStarChange.empty()) << "the list was handed over";
    Shot("tier_board", nullptr);
  }
  bool m_answerEndFight = false;
  // A picture of the table once the board shows (windowed tests).
  virtual void BoardShot() {}
  static LMCompetitiveData* ranked() { return store()->getCompetitiveData(); }
  std::unique_ptr<LMConfigMgr> m_configs;
  bool m_reverse = false;    // the server announces the reverse skill with the deal and bids
  bool m_reportBid = false;  // the server reports the own bid before naming the landlord
  cocos2d::ui::Widget* OnBoard(const char* name) const {
    cocos2d::ui::Layout* layout = board ? board->getResultLayout() : nullptr;
    return layout ? layout->getOffspringByName(name) : nullptr;
  }
  // The round's points of the local player's win or loss, then one dropped item.
  static std::vector<GameSvr::TableMsg> PointsAndDrops(bool win) {
    GameSvr::TableMsg points = tablemsg::MsgOf(17);
    auto& p = points.stBody.stChallengePoint;
    p.bWin = win ? 1 : 0;
    p.iCurHeart = 3;
    p.iPointUpCount = 1;
    p.aiPointUpType[0] = 2;
    p.aiPointUp[0] = 40;
    p.iRoundWinScore = win ? 200 : 0;
    p.iGameingScore = win ? 240 : 0;
    GameSvr::TableMsg drops = tablemsg::MsgOf(35);
    drops.stBody.stDropItem.iDropNum = 1;
    drops.stBody.stDropItem.aiItemID[0] = 3001;
    drops.stBody.stDropItem.aiItemCount[0] = 1;
    return {points, drops};
  }
};

void RankedTableGameTest::PlayTheRankedGame(const seededgame::Mode& mode, uint32_t seed) {
  m_mode = &mode;
  seededgame::Referee referee(mode, seed);
  // Bid and doubled through the panels: an even seed's player robs a call or lets it stand, an
  // odd seed's bids first; seed 5 doubles.
  if (!m_reverse) referee.setBidding(seed % 2 == 0, seed == 5);
  PlayToTheDecision(referee);
  if (HasFatalFailure()) return;
  ASSERT_NE(board, nullptr) << "the ranked table's board";
  EXPECT_TRUE(m_versusShown) << "the run's first game opens with the versus intro";
  // The show-cards offer takes the skill's multiples: x4 is offered as the value at 5 - 4, x3 as
  // the one at 5 - 3 (x2 has none and stays; the wild rank's reveal may end the deal before).
  ASSERT_GE(m_multiples.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(m_multiples.begin(), m_multiples.begin() + 2),
            (std::vector<std::string>{"x3", "x4"}));
  if (m_multiples.size() > 2) {
    EXPECT_EQ(m_multiples, (std::vector<std::string>{"x3", "x4", "x2"}));
  }
  EXPECT_EQ(store()->GetSelfPlayer()->GetSkillID(5005), kReverseSkill) << "the room login's skills";
  EXPECT_EQ(ranked()->m_stFightInfor.iFinishGameCount, 1) << "the game counted in the run";
  // A point-up of the game (a triple with one, 40 points) pops up on the bar with its points, and
  // the bar's score rolls to the game's points.
  GameSvr::TableMsg pointUp = tablemsg::MsgOf(19);
  pointUp.stBody.stPointUp.iType = 2;
  pointUp.stBody.stPointUp.iCardPoint = 40;
  pointUp.stBody.stPointUp.iGameingScore = 40;
  server.Push({pointUp});
  const auto text = [](const char* name) {
    auto* label = dynamic_cast<cocos2d::ui::LabelBMFont*>(Control(name));
    return label ? label->getStringValue() : std::string("<none>");
  };
  ASSERT_TRUE(RunUntil([&] { return text("Lab_jufen") == "40"; })) << text("Lab_jufen");
  EXPECT_TRUE(Shown(Control("LabelBM_CurScore"))) << "the ranked bar's score";
  ASSERT_TRUE(RunUntil([&] { return text("LabelBM_CurScore") == "40" && !Holding(); })) << text("LabelBM_CurScore");
  EXPECT_FALSE(Shown(Control("Panel_fenshu_jufen"))) << "the pop-up ended";
  // The side widget follows the run and this game's points.
  const auto label = [](const char* name) {
    auto* l = dynamic_cast<cocos2d::ui::Label*>(Control(name));
    return l ? l->getStringValue() : std::string("<none>");
  };
  EXPECT_TRUE(Shown(Control("Panel_Widget_Competitive"))) << "the ranked side widget";
  EXPECT_EQ(label("CLab_GameComScore"), "+40");
  EXPECT_EQ(label("CLab_TotalComScore"), "1000");
  EXPECT_EQ(label("Clab_Round_Number"), "1");
  // Skills of the round: the own clue dog enters with its clues, the own golden touch shows its
  // bonus panel; the table's messages are not held past the watcher's bound.
  GameSvr::TableMsg dogUse = tablemsg::MsgOf(30);
  GameSvr::TableMsgSkill& dogSkill = dogUse.stBody.stSkill;
  dogSkill.chChair = static_cast<int8_t>(seededgame::Referee::ownChair());
  dogSkill.stSkillRecord.iSkillID = 50100001;
  dogSkill.iExtraType = 1;
  dogSkill.stExtra.construct(1);
  dogSkill.stExtra.stExtraInfo.nItemNum = 3;
  for (int i = 0; i < 3; ++i) dogSkill.stExtra.stExtraInfo.astItems[i].set_szData("clue", 4);
  GameSvr::TableMsg goldenTouch = tablemsg::MsgOf(30);
  goldenTouch.stBody.stSkill.chChair = static_cast<int8_t>(seededgame::Referee::ownChair());
  goldenTouch.stBody.stSkill.stSkillRecord.iSkillID = 50140001;
  server.Push({dogUse, goldenTouch});
  ASSERT_TRUE(RunUntil([&] { return Shown(Control("Panel_SelfSkill")) && !Holding(); }));
  EXPECT_TRUE(Shown(Control("Panel_jineng_fuermos")) &&
              Control("Panel_jineng_fuermos")->getOffspringByName("Panel_jineng")->isVisible())
      << "the clue panel";
  const bool won = referee.result().allOffsetScore[seededgame::Referee::ownChair()] > 0;
  server.Push(PointsAndDrops(won));
  EndTheGame(referee);
  if (HasFatalFailure()) return;
  EXPECT_EQ(ranked()->m_nGameingScore, won ? 240 : 0);
  ASSERT_EQ(ranked()->m_vecDropItemInfo.size(), 1u);
  EXPECT_EQ(ranked()->m_vecDropItemInfo[0].nItemID, 3001);

  // The board shows after the result; a click skips its sequence, the run's end closes it.
  Shot("ranked_result", nullptr);
  ASSERT_TRUE(RunUntil([&] { return board->getResultLayout() && Shown(board->getResultLayout()); })) << Dump();
  BoardShot();
  ASSERT_TRUE(RunUntil([&] { return Shown(OnBoard("Pnl_Layout")); }));
  if (!won) {
    // The loss is told once: by the lose curtain's title, not by the normal board's ribbon too.
    EXPECT_TRUE(Shown(OnBoard("Img_Fail"))) << "the curtain's title";
    EXPECT_FALSE(Shown(OnBoard("Img_Lose"))) << "the ribbon's loss";
  }
  Click(OnBoard("Pnl_Layout"));
  ASSERT_TRUE(RunUntil([&] { return Shown(OnBoard("Btn_EndRound")); }));
  EXPECT_FALSE(board->canSkip());
  const size_t endsBefore = directory.CountOf(NLogic::CBehaviorCompetitive::kMsgEndFight);
  if (m_answerEndFight) AnswerTheEndFight();
  Click(OnBoard("Btn_EndRound"));
  ASSERT_TRUE(
      RunUntil([&] { return directory.CountOf(NLogic::CBehaviorCompetitive::kMsgEndFight) == endsBefore + 1; }));
  if (m_answerEndFight) {
    TheTierBoardReplaysTheChanges();
    if (m_fromLobby && !HasFatalFailure()) CloseTheTierBoard();
    return;
  }
  EXPECT_FALSE(board->getResultLayout()->isVisible());
  EXPECT_FALSE(board->isShowing());
  // The bar's hearts follow the run's after the game.
  const int hearts = ranked()->m_stFightInfor.iCurHeart;
  ASSERT_TRUE(hearts >= 0 && hearts <= 3) << hearts;
  EXPECT_EQ(HeartsShown(), (std::vector<bool>{hearts >= 1, hearts >= 2, hearts >= 3}));
  // The table commands: the deal's end and one play a turn, nothing after the board.
  ExpectExactlyTheGamesCommands();
  std::cout << "[ ranked table ] seed " << seed << ": " << (won ? "won" : "lost") << ", " << m_ownTurns
            << " own turns\n";
}

TEST_P(RankedTableGameTest, AWholeRankedGameEndsOnTheRankedBoard) {
  PlayTheRankedGame(*GetParam().mode, GetParam().seed);
}

// Every ranked mode with a lost game (seed 4) and a won one (5); one wild rank with another won
// one (7).
std::vector<RankedRun> RankedRuns() {
  std::vector<RankedRun> runs;
  for (const seededgame::Mode& mode : seededgame::RankedModes())
    for (uint32_t seed : {4u, 5u}) runs.push_back({&mode, seed});
  runs.push_back({&seededgame::RankedModes()[1], 7});
  return runs;
}

INSTANTIATE_TEST_SUITE_P(Modes, RankedTableGameTest, ::testing::ValuesIn(RankedRuns()),
                         [](const ::testing::TestParamInfo<RankedRun>& info) {
                           return std::string(info.param.mode->name) + "_seed" + std::to_string(info.param.seed);
                         });

// The ranked road from the lobby: mode button 2, the ranked panel's session and room, the hearts'
// flight and the enrolment, the ranked table, whose entry asks for an automatic seat (the server
// starts the game with no start click), and its game; the run's end answered with the tier
// changes: the tier board over the table replays them, and its close leads back to the lobby's
// ranked panel.
TEST_F(RankedTableGameTest, TheRunsEndOpensTheTierBoard) {
  FromTheLobby();
  m_answerEndFight = true;
  PlayTheRankedGame(OneWild(), 5);
}

// The reverse skill at the bidding turn: the bar shows the initial wild rank from the deal on,
// the turn offers the change, the click asks the server, whose answer and new announcement put
// the new rank on the bar and into the game, which is played with it to the run's end. In this
// seed an own play still flies when the new rank's reveal ends and redraws the hand: the
// play lands then, and the table holds its messages no longer than the watcher's bound.
// The round starts as a game played in trusteeship leaves it, on the player's own turn, which the
// round keeps until the next turn: the change is offered at the bidding turn all the same.
TEST_F(RankedTableGameTest, TheReverseSkillChangesTheWildRankAtTheBidding) {
  m_reverse = true;
  round()->SetOnTurnViewChair(0);
  PlayTheRankedGame(OneWild(), 4);
}

// Two games of the run one after the other at the same table, the reverse skill announced with
// each deal. The first game leaves its bidding and its turns in the round: the own bid reported
// by the server, the turn where the last play left it. The board's start plays the next game
// (the player still seated: a ready request), and its own first bidding turn offers the change
// of the wild rank as the first game's did; the click asks the server and the bar takes the rank
// it grants.
TEST_F(RankedTableGameTest, TheNextGameOffersTheReverseSkillAtItsBiddingToo) {
  m_reverse = true;
  m_reportBid = true;
  m_mode = &OneWild();
  // In this seed the last play gives the turn to the own seat.
  seededgame::Referee first(OneWild(), 7);
  ASSERT_NO_FATAL_FAILURE(PlayToTheDecision(first));
  ASSERT_NO_FATAL_FAILURE(EndTheGame(first));
  ranked()->m_iFightScore2AddStar = 5000;  // the run's star is far: the board offers the next game
  EXPECT_EQ(round()->GetLastTurnChair(), seededgame::Referee::ownChair()) << "the first game's last bidder";
  EXPECT_EQ(round()->GetOnTurnViewChair(), 0) << "the first game ends with the own seat on turn";

  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(RunUntil([&] { return board->getResultLayout() && Shown(board->getResultLayout()); })) << Dump();
  ASSERT_TRUE(RunUntil([&] { return Shown(OnBoard("Pnl_Layout")); }));
  Click(OnBoard("Pnl_Layout"));
  cocos2d::ui::Widget* start = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    start = In(OnBoard("Pnl_NextGame"), "Btn_Start");
    return Shown(start);
  })) << "the board's start of the run's next game";

  // The next game: the ready request answered with its start (the deal and the skill again),
  // then its bidding turn.
  seededgame::Referee second(OneWild(), 5);
  using P = peers::CGamePeer;
  std::vector<P::ScriptStep> steps = StartScript(second);
  P::ScriptStep ready = ReadyAndStart();
  ready.outs.push_back(steps[0].outs.back());
  steps[0] = ready;
  const size_t readies = gamePeer.CountOf(15810);
  const auto changesAsked = [&] {
    const std::vector<int32_t> types = CommandTypes();
    return std::count(types.begin(), types.end(), NLogic::CBehaviorSkill::kMsgChangeWild);
  };
  const auto changes = changesAsked();
  gamePeer.Script(steps);
  Click(start);
  ASSERT_TRUE(RunUntil([&] { return gamePeer.CountOf(15810) == readies + 1; })) << "the ready request";
  cocos2d::ui::Widget* skill = In(Control("Panel_dipaiLZ_playing"), "Panel_jineng");
  ASSERT_TRUE(RunUntil([&] {
    return CountOf("dealt") == 2 && round()->m_nCurSOSection == 4 && round()->m_cOnTurnViewChair == 0 &&
           Shown(Control("Img_BtnJiaodizhu"));
  })) << Dump();
  EXPECT_TRUE(Shown(In(skill, "Img_Bubble_02"))) << "the change offered";
  EXPECT_FALSE(Shown(In(skill, "Img_Bubble_01"))) << "no announcement that nothing can change";
  ASSERT_TRUE(Shown(In(skill, "CBtn_change_wild")));
  EXPECT_EQ(BarWild(), second.wildNumber()) << "the second deal's wild rank on the bar";
  Click(In(skill, "CBtn_change_wild"));
  const uint8_t changed = ChangedWild(second.wildNumber());
  ASSERT_TRUE(RunUntil([&] { return round()->m_nWildNumber == changed && !Holding(); })) << Dump();
  EXPECT_EQ(changesAsked(), changes + 1) << "one change asked";
  EXPECT_EQ(BarWild(), changed);
  EXPECT_FALSE(Shown(skill)) << "the skill panel goes with the answer";
}

// ---------------------------------------------------------------- the bankrupt table

// A seeded whole game at the bankrupt-relief table (play mode 28, the classic cards), played
// through the table's buttons and cards: 2 s after the result the bankrupt board shows the win
// or the loss, then the seats' win points (each seat's score change), and it closes itself 5 s
// after it showed.
// The room login brings the player's bean pool (its score, its bean reward and its end an hour
// and a minute away): the side widget shows them, its time counting down on the server clock.
// The room's base information gives each player 60 s of thinking time in all: the top timer
// shows it from the start and counts only while the turn is the player's (the server hands the
// time left over with each turn). The player takes the super double the server offers after
// the bottom cards, whose text flashes over the table. The server reports the pool finished
// before the result: the board's end asks the pool's service for the reward once, and its
// answer goes to the reward popup.
class BankruptTableGameTest : public SeededTableGame, public ::testing::WithParamInterface<uint32_t> {
protected:
  // The bean-pool table's opponents' panels show the seats' pool scores; a name comes only with
  // a seat's own entry, not with the sit-down's list.
  bool ShowsSeatNames() const override { return false; }
  static constexpr int kServerNow = 1800000000;
  static constexpr int32_t kPoolScore = 1250;
  static constexpr int32_t kPoolBeans = 3000;
  static constexpr int32_t kPoolLeft = 3661;  // seconds of the pool at the room entry
  static constexpr int32_t kTotalSeconds = 60;
  static constexpr int32_t kBeanItem = NDisplay::CRecipientWidgetBankrupt::kBeanItem;
  static constexpr int32_t kSuperCard = 5001;

  void SetUp() override {
    SeededTableGame::SetUp();
    using NDisplay::CRecipientWidgetBankrupt;
    auto& strings = store()->getOuterGameData()->m_mapStringInfo;
    strings[CRecipientWidgetBankrupt::kHoursFormat] = "%s h %s min";
    strings[CRecipientWidgetBankrupt::kMinutesFormat] = "%s min %s s";
    auto item = std::make_unique<ItemInfo>();
    item->m_nID = static_cast<uint32_t>(kBeanItem);
    item->m_sName = "Beans";
    item->m_sIconName = "image/Icon/Item/40000001.png";
    LMItemInfoConfig::getInstance()->addItemInfo(std::move(item));
    LMServersTime* time = LMServersTime::getInstance();
    m_savedTime = {time->m_nServersTime, time->m_nLocalTime};
    time->setServersTime(kServerNow);
  }
  void TearDown() override {
    SeededTableGame::TearDown();
    LMItemInfoConfig::getInstance()->clear();
    CBankruptCareInfoManager* pool = store()->getBankruptCareInfoManager();
    pool->resetAllData();
    pool->iTaoDouValue4 = 0;
    pool->iTaoDouScore = 0;
    pool->m_vecTaoDouPairs.clear();
    pool->setEndTimeStamp(0);
    pool->setTaoDouStatus(0);
    LMServersTime::getInstance()->m_nServersTime = m_savedTime.first;
    LMServersTime::getInstance()->m_nLocalTime = m_savedTime.second;
    for (int id :
         {NDisplay::CRecipientWidgetBankrupt::kHoursFormat, NDisplay::CRecipientWidgetBankrupt::kMinutesFormat})
      store()->getOuterGameData()->m_mapStringInfo.erase(id);
  }
  // The pool's record in the room login: running, its score, the fourth value the tips show,
  // and the bean reward.
  std::string Login() const override {
    GameSvr::GameSvrTlvTaoDouInfo pool;
    pool.dwIsFinished = 0;
    pool.iCurScore = 900;
    pool.iEndTimeStamp = kServerNow + kPoolLeft;
    pool.iValue4 = kPoolScore;
    pool.iPairNum = 1;
    pool.astPair[0].iValue1 = kBeanItem;
    pool.astPair[0].iValue2 = kPoolBeans;
    return RoomLogin({}, nullptr, 0, &pool);
  }
  // The seeded start with the room's total thinking time in the base information and the
  // game start; after the bottom cards the server offers the player the super double (with the
  // super-double card), and once the player takes it announces it and opens the play.
  std::vector<peers::CGamePeer::ScriptStep> StartScript(const seededgame::Referee& referee) override {
    using P = peers::CGamePeer;
    GameSvr::TableMsg base = peers::tablemsg::BaseInfo();
    base.stBody.stBaseInfo.iSvrRoomType = m_mode->roomType;
    base.stBody.stBaseInfo.iTotalTimeOut = kTotalSeconds;
    std::vector<GameSvr::TableMsg> start = referee.dealing();
    for (GameSvr::TableMsg& msg : start) {
      if (msg.iMsgType != 101) continue;
      msg.stBody.stGameStart.iTotalTimeOut = kTotalSeconds;
      msg.stBody.stGameStart.iTotalTimeOutLeft = kTotalSeconds * 1000;
    }
    const std::vector<GameSvr::TableMsg> opening = referee.opening(false);  // landlord, bottom, multiple, play
    std::vector<GameSvr::TableMsg> toTheOffer(opening.begin(), opening.begin() + 2);
    GameSvr::TableMsg offer = tablemsg::MsgOf(10);
    offer.stBody.stCanMulti.stModes.cModeCount = 1;
    offer.stBody.stCanMulti.stModes.astMulti[0].chMultiMode = 2;
    offer.stBody.stCanMulti.stModes.astMulti[0].chMulti = 4;
    offer.stBody.stCanMulti.stModes.astMulti[0].iModeValue = kSuperCard;
    toTheOffer.push_back(offer);
    GameSvr::TableMsg taken = tablemsg::MsgOf(11);
    taken.stBody.stMultiUp.chChair = static_cast<int8_t>(seededgame::Referee::ownChair());
    taken.stBody.stMultiUp.stMulti.chMultiMode = 2;
    taken.stBody.stMultiUp.stMulti.chMulti = 4;
    taken.stBody.stMultiUp.stMulti.iModeValue = kSuperCard;
    taken.stBody.stMultiUp.chEnd = 1;
    std::vector<GameSvr::TableMsg> play = {taken};
    play.insert(play.end(), opening.begin() + 2, opening.end());
    return {SitDownAndStart(base, start),
            {"dealt", PlayOf(1002), {P::WrapperOut(tablemsg::CarriedAll(toTheOffer))}},
            {"super double", PlayOf(11), {P::WrapperOut(tablemsg::CarriedAll(play))}}};
  }
  // The player takes the super double with its button; its announcement flashes the super
  // double's text over the table.
  void Bid(seededgame::Referee&) override {
    static const char* const kButtons = "Img_BtnChaojiJiabei_Xiaoyu8000";
    ASSERT_TRUE(RunUntil([&] { return round()->m_nCurSOSection == 5 && Shown(Control(kButtons)); })) << Dump();
    auto* flash = Recipient<NDisplay::CRecipientTextFlash>();
    ASSERT_NE(flash, nullptr);
    EXPECT_FALSE(flash->getRoot() && Shown(flash->getRoot()));
    Press(kButtons, "Btn_chaojijiabei");
    m_bids = {11};
    ASSERT_TRUE(RunUntil([&] { return flash->getRoot() && Shown(flash->getRoot()); })) << Dump();
    auto* text = dynamic_cast<cocos2d::ui::ImageView*>(In(flash->getRoot(), "Img_Content"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getTextureFile(), std::string(NDisplay::CRecipientTextFlash::kImageBases[0]) + ".png");
    EXPECT_EQ(store()->GetSelfPlayer()->m_eMulti, 4);
    // Gone two seconds on.
    int frames = 0;
    ASSERT_TRUE(RunUntil([&] {
      ++frames;
      return !flash->getRoot()->isVisible();
    }));
    EXPECT_NEAR(frames, 120, 3) << "the flash lasts 2 s";
  }
  // The server keeps the player's thinking time: an own play ends the turn the server handed
  // over, and each play notice that hands the turn to the player carries the time left.
  void Stamp(std::vector<GameSvr::TableMsg>& msgs) override {
    const int own = seededgame::Referee::ownChair();
    const int64_t now = clock.WallMs();
    for (GameSvr::TableMsg& msg : msgs) {
      if (msg.iMsgType != 4) continue;
      GameSvr::TableMsgGive& give = msg.stBody.stGive;
      if (give.bGiveChair == own && m_turnBeganMs >= 0) {
        m_serverLeftMs -= now - m_turnBeganMs;
        m_turnBeganMs = -1;
      }
      if (give.bNextChair == own) {
        give.iTotalTimeOutLeft = static_cast<int32_t>(std::max<int64_t>(m_serverLeftMs, 0));
        m_turnBeganMs = now;
      }
    }
  }
  // The player acts at once, but for 2.5 s at the first turn.
  void AtOwnTurn() override {
    if (m_turnBeganMs < 0) m_turnBeganMs = clock.WallMs();  // the opening's turn
    m_turnsSeen.push_back(Timer()->getShownSeconds());
    if (m_turnsSeen.size() == 1) RunFrames(150);
  }
  // The pool and the timer at the table before the start: the login's pool, its time ticking
  // once the server clock moves.
  void BeforeStart() override {
    using NDisplay::CRecipientWidgetBankrupt;
    auto* widget = Recipient<CRecipientWidgetBankrupt>();
    ASSERT_NE(widget, nullptr) << "the bean-pool widget";
    ASSERT_TRUE(Shown(widget->getTopPanel()));
    EXPECT_EQ(TextOf(In(widget->getTopPanel(), "CLab_Bankrupt_Tips_Score")), std::to_string(kPoolScore));
    EXPECT_EQ(TextOf(In(widget->getTopPanel(), "CLab_Bankrupt_Tips_Reward")), std::to_string(kPoolBeans) + "Beans");
    EXPECT_TRUE(Shown(widget->getMiddlePanel()));
    EXPECT_EQ(TextOf(In(widget->getMiddlePanel(), "CLab_Bankrupt_Tips_Rd_ONE")), "x" + std::to_string(kPoolBeans));
    EXPECT_EQ(TextOf(In(widget->getTopPanel(), "CLab_Bankrupt_Tips_LeftTime")), "01 h 01 min");
    m_clockFollowsFrames = true;
    ASSERT_TRUE(
        RunUntil([&] { return TextOf(In(widget->getTopPanel(), "CLab_Bankrupt_Tips_LeftTime")) == "01 h 00 min"; }));
    // The minute turns over at the widget's first one-second tick from 2 s on.
    EXPECT_GE(m_clockFrames, 120);
    EXPECT_LE(m_clockFrames, 181);
    ASSERT_NE(Timer(), nullptr);
    EXPECT_FALSE(Shown(In(Timer()->getTimerWidget(), "Panel_top_total_timer"))) << "no total time before the game";
  }
  NDisplay::CRecipientTopTotalTimer* Timer() const { return Recipient<NDisplay::CRecipientTopTotalTimer>(); }
  // Each frame of the play: whether the timer's seconds fell in it, in an own turn or not.
  void AfterFrame() override {
    SeededTableGame::AfterFrame();
    NDisplay::CRecipientTopTotalTimer* timer = m_clockFollowsFrames ? Timer() : nullptr;
    if (!timer || round()->m_nCurSOSection != 7) return;
    const bool own = round()->m_cOnTurnViewChair == 0;
    const int shown = timer->getShownSeconds();
    if (m_lastShown >= 0 && shown < m_lastShown) ++(own || m_lastOwn ? m_fallsInTurns : m_fallsOutside);
    m_lastShown = shown;
    m_lastOwn = own;
  }
  void RunFrames(int n) {
    int frames = 0;
    RunUntil([&] { return ++frames >= n; });
  }
  // The win points a seat's panel shows.
  std::string WinPoints(const char* seatPanel) const {
    cocos2d::ui::Widget* score = Control(NDisplay::CRecipientResultBankrupt::kScorePanel);
    cocos2d::ui::Widget* seat = score ? score->getOffspringByName(seatPanel) : nullptr;
    auto* atlas =
        seat ? dynamic_cast<cocos2d::ui::LabelAtlas*>(seat->getOffspringByName("LabelAtlas_shengdian")) : nullptr;
    return atlas ? atlas->getStringValue() : "<none>";
  }

  std::pair<int32_t, int32_t> m_savedTime;
  int64_t m_serverLeftMs = kTotalSeconds * 1000;
  int64_t m_turnBeganMs = -1;
  std::vector<int> m_turnsSeen;  // the timer's seconds as each own turn came
  int m_lastShown = -1;
  bool m_lastOwn = false;
  int m_fallsInTurns = 0, m_fallsOutside = 0;  // frames in which the timer's seconds fell
};

TEST_P(BankruptTableGameTest, AWholeBankruptGameEndsOnItsBoardWithTheWinPoints) {
  static const seededgame::Mode kBankrupt = {"bankrupt", 28, 1, 0};
  m_mode = &kBankrupt;
  m_road = &kSecondTabRoad;
  seededgame::Referee referee(kBankrupt, GetParam());
  PlayToTheDecision(referee);
  if (HasFatalFailure()) return;
  ASSERT_NE(bankruptBoard, nullptr) << "the bankrupt table's board";

  // The top timer: the room's total time at the start, counted down in the own turns only.
  NDisplay::CRecipientTopTotalTimer* timer = Timer();
  EXPECT_TRUE(Shown(In(timer->getTimerWidget(), "Panel_top_total_timer")));
  ASSERT_FALSE(m_turnsSeen.empty());
  EXPECT_GE(m_turnsSeen.front(), kTotalSeconds - 1) << "nothing counted before the first own turn";
  ASSERT_GE(m_turnsSeen.size(), 2u);
  EXPECT_LE(m_turnsSeen[1], kTotalSeconds - 2) << "the first turn's 2.5 s counted";
  EXPECT_GE(m_turnsSeen[1], kTotalSeconds - 4);
  EXPECT_GT(m_fallsInTurns, 0);
  EXPECT_EQ(m_fallsOutside, 0) << "the timer fell while another seat was on turn";
  // The server's time left at each turn is the client's: the turns' own seconds only.
  EXPECT_NEAR(m_turnsSeen.back(), static_cast<int>(m_serverLeftMs / 1000), 1) << ::testing::PrintToString(m_turnsSeen);
  const int seconds = timer->getShownSeconds();
  EXPECT_EQ(TextOf(In(timer->getTimerWidget(), "Label_timer_100")),
            (seconds < 10 ? "00:0" : "00:") + std::to_string(seconds));

  // The pool ends with this game: the server says so before the result.
  auto finished = std::make_unique<GameSvr::CNotifyTaoDouInfoRZPara>();
  finished->dwIsFinished = 1;
  finished->iCurScore = 1400;
  finished->iEndTimeStamp = kServerNow;
  gamePeer.Push(NLogic::CBehaviorBankruptCare::kProgressMsgId, peers::PackedPara(*finished));
  auto reward = std::make_unique<MRBankruptCare::CTaoDouRewardRsp>();
  reward->dwUin = kOwnUin;
  reward->iResultID = 0;
  reward->iRewardInfoNum = 1;
  reward->astRewardInfo[0].iItemID = kBeanItem;
  reward->astRewardInfo[0].iItemCount = kPoolBeans;
  directory.SetReply(NLogic::CBehaviorBankruptCare::kRewardMsgId, peers::PackedPara(*reward));
  ASSERT_TRUE(RunUntil([&] { return store()->getBankruptCareInfoManager()->getTaoDouStatus() == 2; }));
  EXPECT_EQ(store()->GetSelfPlayer()->m_n64Score, 1400);
  EndTheGame(referee);
  if (HasFatalFailure()) return;

  int frames = 0;
  ASSERT_TRUE(RunUntil([&] {
    ++frames;
    return bankruptBoard->getResultLayout() && Shown(bankruptBoard->getResultLayout());
  })) << Dump();
  EXPECT_NEAR(frames, 120, 10) << "2 s after the result";
  const int shownAt = frames;
  const auto* scores = referee.result().allOffsetScore;
  const int own = seededgame::Referee::ownChair();
  EXPECT_EQ(bankruptBoard->getResultLayout(),
            scores[own] >= 0 ? bankruptBoard->getWinLayout() : bankruptBoard->getLoseLayout());
  ASSERT_TRUE(RunUntil([&] {
    ++frames;
    return Shown(Control(NDisplay::CRecipientResultBankrupt::kScorePanel));
  })) << Dump();
  // View chairs 0, 1 and 2 are the server's own, right and left chairs.
  EXPECT_EQ(WinPoints("Panel_self_shengdian"), std::to_string(scores[own]));
  EXPECT_EQ(WinPoints("Panel_right_shengdian"), std::to_string(scores[classichand::kRightChair]));
  EXPECT_EQ(WinPoints("Panel_left_shengdian"), std::to_string(scores[classichand::kLeftChair]));
  EXPECT_EQ(directory.CountOf(NLogic::CBehaviorBankruptCare::kRewardMsgId), 0u) << "not before the board's end";
  ASSERT_TRUE(RunUntil([&] {
    ++frames;
    return !bankruptBoard->getResultLayout()->isVisible();
  }));
  EXPECT_NEAR(frames - shownAt, 300, 10) << "closed 5 s after it showed";
  EXPECT_FALSE(Shown(Control(NDisplay::CRecipientResultBankrupt::kScorePanel)));

  // The board's end asks for the pool's reward; its answer goes to the reward popup.
  ASSERT_TRUE(RunUntil([&] { return !neighbours.rewards.empty(); })) << Dump();
  RunFrames(30);
  EXPECT_EQ(directory.CountOf(NLogic::CBehaviorBankruptCare::kRewardMsgId), 1u) << "one reward request";
  EXPECT_EQ(neighbours.rewards,
            std::vector<std::string>{"type 8 event " + std::to_string(LOCAL_EVENT_RECIPIENT_GET_REWARD_EFFECT) +
                                     " show 4 items 1 " + std::to_string(kBeanItem) + " x" +
                                     std::to_string(kPoolBeans) + " Beans"});
  EXPECT_EQ(store()->getBankruptCareInfoManager()->getTaoDouStatus(), 0) << "the pool is over";
  std::cout << "[ bankrupt table ] seed " << GetParam() << ": " << (scores[own] >= 0 ? "won" : "lost") << ", closed "
            << frames - shownAt << " frames after it showed; timer at the own turns "
            << ::testing::PrintToString(m_turnsSeen) << "\n";
}

// Seeds of a lost game (4) and a won one (5).
INSTANTIATE_TEST_SUITE_P(Seeds, BankruptTableGameTest, ::testing::Values(4u, 5u));

// ---------------------------------------------------------------- the challenge table

// The game server's match messages: the enrolment, the player's status notification, the
// player's match information, the session and the rank page.
constexpr uint16_t kMatchEnrol = 15830;
constexpr uint16_t kMatchStatus = 15834;
constexpr uint16_t kMatchPlayer = 15835;
constexpr uint16_t kMatchSession = 15836;
constexpr uint16_t kMatchRank = 15838;
constexpr int32_t kSessionNo = 77;
constexpr int32_t kEntrants = 30;

// A seat's standing in the match: its player, its rank among the entrants and its match score.
struct Standing {
  int32_t playerId;
  int16_t rank;
  int32_t score;
};

// A whole game at a match table of the challenge (play mode 29: the deal without shuffle,
// point bidding, no doubling), from the room entry to the next match: the player's match
// information brings the enrolment panel, its button enrols, the session answer and the status
// notification seat the player at a table of the match, the game is dealt, the player bids three
// points and plays it out; the status after the game brings the ranking and the match's end, the
// challenge board shows the rank and closes by itself, the final board follows with its
// next-match button, which enrols again. The side widget follows the match information the
// server sends meanwhile: the preliminaries' progress, then a staged round with its stages.
class ChallengeTableGameTest : public SeededTableGame {
protected:
  void TearDown() override {
    SeededTableGame::TearDown();
    LMChallengeData* data = store()->getChallengeData();
    data->Reset(true);
    data->m_bInWinList = false;
    data->m_bIsEntering = false;
    data->m_iStartPoint = 0;
    store()->m_bNewRound = false;
    round()->m_bFinalPending = false;
    round()->m_bResultClosed = false;
    store()->getInGameUserData()->setOrderType(0);
    store()->getInGameUserData()->setCanMultiUp(true);
  }

  // The uin by which the match names a player.
  static uint32_t MatchUin(int32_t playerId) {
    return static_cast<uint32_t>(playerId + NLogic::CBehaviorChallenge::kPlayerIdBase);
  }
  // The room's rules: point bidding, no doubling, a match played without beans.
  static GameSvr::GameSvrTlvRoomInfo Rules() {
    GameSvr::GameSvrTlvRoomInfo rules;
    rules.iTriggerPresentBeans = 1000;
    rules.iMatchResultType = 1;
    rules.nOrderType = 2;
    rules.nCanMultiUp = 0;
    return rules;
  }
  // The player's match information: the cup and its two reward rows, the player's status in
  // the match, no sign-up simulation and a session refresh far beyond the test's time.
  static std::string PlayerPara(int16_t status) {
    auto answer = std::make_unique<GameSvr::CResponseSynMatchPlayerInfoRZPara>();
    answer->nResultID = 0;
    answer->iPlayerStatus = status;
    answer->iMatchSessionID = status == 0 ? -1 : kSessionNo;
    answer->iQueryMatchSessionInterval = 600000;
    answer->stMatchInfo.iValue7 = kEntrants;  // the players a match takes
    const std::string text = "Cup;1st:100 beans;2nd:50 beans";
    answer->nText1Len = static_cast<int16_t>(text.size());
    std::memcpy(answer->szText1, text.data(), text.size());
    return peers::PackedPara(*answer);
  }
  static std::string EnrolPara() {
    auto answer = std::make_unique<GameSvr::CResponseEnrollMatchRZPara>();
    answer->shResult = 0;
    answer->nCurPlayerNum = 2;
    answer->nLeftPlayerNum = 1;
    return peers::PackedPara(*answer);
  }
  // The session of an enrolled player: two enrolled, one missing.
  static std::string SessionPara() {
    auto answer = std::make_unique<GameSvr::CResponseMatchSessionRZPara>();
    answer->nResultID = 0;
    answer->iMatchSessionID = kSessionNo;
    answer->nPlayerStatus = 1;
    answer->nSessionStatus = 1;
    answer->iPlayerNum = 2;
    answer->iPlayerLeft = 1;
    return peers::PackedPara(*answer);
  }
  // The player's status in the session and the session's, the player's rank among the entrants
  // and, when given, the seats' standings; the round is the first game of the preliminaries,
  // eliminating below 100 points.
  static std::string StatusPara(int16_t player, int16_t session, uint16_t rank,
                                const std::vector<Standing>& seats = {}) {
    return peers::PackedPara(*StatusNotice(player, session, rank, seats));
  }
  static std::unique_ptr<GameSvr::CNotifyMatchPlayerStatusRZPara> StatusNotice(int16_t player, int16_t session,
                                                                               uint16_t rank,
                                                                               const std::vector<Standing>& seats) {
    auto notice = std::make_unique<GameSvr::CNotifyMatchPlayerStatusRZPara>();
    notice->iMatchSessionID = kSessionNo;
    notice->nPlayerStatus = player;
    notice->nSessionStatus = session;
    notice->stRoundInfo.wRank = rank;
    notice->stRoundInfo.nRoundIdx = 1;
    notice->stRoundInfo.nGameIdx = 1;
    notice->stRoundInfo.nRoundType = 0;
    notice->stRoundInfo.nRoundPhase = 0;
    notice->stRoundInfo.iDieOutPoint = 100;
    notice->nLockyDogNum = kEntrants;
    const int16_t count = static_cast<int16_t>(seats.size());
    notice->nPlayerNum = notice->nPlayerRankNum = notice->nRankNum = count;
    for (int16_t i = 0; i < count; ++i) {
      notice->astPlayerMatchRankInfo[i].dwUin = MatchUin(seats[static_cast<size_t>(i)].playerId);
      notice->astPlayerMatchRankInfo[i].nRank = seats[static_cast<size_t>(i)].rank;
      notice->astPlayerMatchRankInfo[i].iMatchScore = seats[static_cast<size_t>(i)].score;
      notice->playerMatchRank[i] = seats[static_cast<size_t>(i)].rank;
    }
    notice->dwUin = kOwnUin;
    return notice;
  }
  // The status in a staged round of the cup: its second round's second game of two, the player
  // eighth, the stages named "32", "16" and "Final", the second of them the current one.
  static std::string StagedStatusPara() {
    auto notice = StatusNotice(3, 3, 8, {});
    GameSvr::RoundInfo& round = notice->stRoundInfo;
    round.nRoundType = 2;
    round.nRoundIdx = 2;
    round.nGameIdx = 2;
    round.nFixRoundNum = 2;
    const std::string name = "Cup";
    round.nRoundNameLen = static_cast<int16_t>(name.size());
    std::memcpy(round.szRoundName, name.data(), name.size());
    GameSvr::RoundInfoExt& ext = notice->stRoundInfoExt;
    const std::vector<std::string> stages = {"32", "16", "Final"};
    ext.nUpgradeWaitingMsgNum = static_cast<int16_t>(stages.size());
    ext.nCurUpgradeWaitingMsgIdx = 1;
    for (size_t i = 0; i < stages.size(); ++i) {
      GameSvr::UpgradeWaitingMsg& stage = ext.astUpgradeWaitingMsg[i];
      stage.nRoundStageInfoLen = static_cast<int16_t>(stages[i].size());
      std::memcpy(stage.szRoundStageInfoName, stages[i].data(), stages[i].size());
      stage.nUpgradeNumLen = 1;
      stage.szUpgradeNum[0] = '9';
    }
    return peers::PackedPara(*notice);
  }
  // The rank page of the room: the seats' standings.
  static std::string RankPara(const std::vector<Standing>& seats) {
    auto answer = std::make_unique<GameSvr::CReponseGetPlayerRankInfoRZPara>();
    answer->nResultID = 0;
    answer->iMatchSessionID = kSessionNo;
    const int16_t count = static_cast<int16_t>(seats.size());
    answer->nPlayerNum = answer->nRankNum = count;
    for (int16_t i = 0; i < count; ++i) {
      answer->astPlayerRankInfo[i].dwUin = MatchUin(seats[static_cast<size_t>(i)].playerId);
      answer->astPlayerRankInfo[i].nRank = seats[static_cast<size_t>(i)].rank;
      answer->astPlayerRankInfo[i].iMatchScore = seats[static_cast<size_t>(i)].score;
      answer->playerMatchRank[i] = seats[static_cast<size_t>(i)].rank;
    }
    return peers::PackedPara(*answer);
  }
  // The match messages the peer received, in order.
  std::vector<uint16_t> MatchRequests() const {
    std::vector<uint16_t> ids;
    for (const peers::PeerPacket& p : gamePeer.Requests())
      if (p.msgId >= kMatchEnrol && p.msgId <= kMatchRank) ids.push_back(p.msgId);
    return ids;
  }
};

TEST_F(ChallengeTableGameTest, AMatchGameFromTheEnrolmentToTheNextMatch) {
  static const seededgame::Mode kChallenge = {"challenge", 29, 1, 0};
  m_mode = &kChallenge;
  // Seed 4 makes the local seat the landlord: its three points win the bidding.
  seededgame::Referee referee(kChallenge, 4);
  ASSERT_EQ(referee.landlord(), seededgame::Referee::ownChair());
  const std::vector<Standing> standings = {{kOwnId, 1, 900}, {kOwnId + 1, 2, 400}, {kOwnId + 2, 5, 200}};
  gamePeer.SetReply(kMatchPlayer, PlayerPara(0));
  gamePeer.SetReply(kMatchEnrol, EnrolPara());
  gamePeer.SetReply(kMatchSession, SessionPara());
  gamePeer.SetReply(kMatchRank, RankPara(standings));
  const GameSvr::GameSvrTlvRoomInfo rules = Rules();
  // The table is up before the room's match messages arrive.
  m_tableOnEntry = true;
  EnterTheTable(RoomLogin({}, &rules));
  if (HasFatalFailure()) return;
  LMInGameUserData* user = store()->getInGameUserData();
  EXPECT_EQ(user->getOrderType(), 2);
  EXPECT_EQ(user->m_nTimeType, 2) << "the match table's time type";

  // The challenge table's panels: the enrolment, both boards, and point bidding in place of
  // the call.
  auto* enroll = Recipient<NDisplay::CRecipientMatchEnroll>();
  auto* challengeBoard = Recipient<NDisplay::CRecipientResultChallenge>();
  auto* final = Recipient<NDisplay::CRecipientChallengeFinal>();
  ASSERT_TRUE(enroll && challengeBoard && final);
  ASSERT_NE(Recipient<NDisplay::CRecipientOrderEx>(), nullptr);
  for (NDisplay::IRecipient* recipient : provider->getRecipients())
    EXPECT_STRNE(recipient->getName(), "class NDisplay::CRecipientOrder");

  // The entry asked for the player's match information; its answer shows the cup, its rewards
  // and the enrol button.
  cocos2d::ui::Widget* enrolPanel = enroll->getEnrollRoot();
  ASSERT_TRUE(RunUntil([&] { return Shown(In(enrolPanel, "Btn_Enroll")); }))
      << ::testing::PrintToString(MatchRequests());
  EXPECT_EQ(MatchRequests(), std::vector<uint16_t>{kMatchPlayer});
  EXPECT_EQ(TextOf(In(enrolPanel, "Lab_title")), "Cup");
  EXPECT_EQ(store()->getChallengeData()->m_matchIntro.stIntro.nIntroLineNum, 2);
  EXPECT_TRUE(TableRequests().empty()) << "no start at a match table";

  // The enrol click: the answer confirms it and the session is asked for; the session brings
  // the player into the match, whose table seats the player with the two others and starts the
  // game with the deal.
  GameSvr::TableMsg base = peers::tablemsg::BaseInfo();
  base.stBody.stBaseInfo.iSvrRoomType = kChallenge.roomType;
  using P = peers::CGamePeer;
  gamePeer.Script({
      {"enrolled", RequestOf(kMatchEnrol), {}},
      {"in the match",
       RequestOf(kMatchSession),
       {P::PushOut(kMatchStatus, StatusPara(3, 3, 12)), P::PushOut(15803, SitDownReply()),
        P::PushOut(P::kGameDataId, tablemsg::GameData(base)), P::WrapperOut(tablemsg::CarriedAll(referee.dealing()))}},
      {"dealt", PlayOf(1002), {P::PushOut(P::kGameDataId, tablemsg::GameData(classichand::CallTurn()))}},
      {"three points", PlayOf(6), {P::WrapperOut(tablemsg::CarriedAll(referee.opening(false)))}},
  });
  Click(In(enrolPanel, "Btn_Enroll"));
  EXPECT_FALSE(In(enrolPanel, "Btn_Enroll")->isBright()) << "greyed until the answer";
  ASSERT_TRUE(RunUntil([&] { return Shown(In(enrolPanel, "Img_TipsBg")); }));
  EXPECT_EQ(TextOf(In(enrolPanel, "Lab_Tips")), "报名成功");
  // The banner of the match round shows at the round's first game start; the enrolment panel
  // goes once the player plays in the match.
  bool banner = false;
  auto* roundStart = Recipient<NDisplay::CRecipientInRoomChallenge>();
  ASSERT_NE(roundStart, nullptr);
  ASSERT_TRUE(RunUntil([&] {
    banner = banner || Shown(roundStart->getStartPanel());
    return Traced("dealt");
  })) << ::testing::PrintToString(gamePeer.StepsTaken())
      << Dump();
  EXPECT_TRUE(banner) << "the round's banner";
  EXPECT_FALSE(Shown(enrolPanel));
  EXPECT_EQ(store()->getChallengeData()->m_matchInfo.nPlayerStatus, 3);
  for (uint16_t id : TableRequests())
    EXPECT_EQ(id, peers::CGamePeer::kPlayId) << "seated by the match, not by a request";
  EXPECT_EQ(MatchRequests(), (std::vector<uint16_t>{kMatchPlayer, kMatchEnrol, kMatchSession}));
  for (int8_t v = 0; v < 3; ++v) EXPECT_EQ(store()->GetPlayerDataByViewChair(v)->m_shTableID, kTable) << int{v};
  EXPECT_EQ(CountOf("dealt"), 1u);
  ASSERT_EQ(watcher->hand()->getCardChildrenCount(), 17);
  ExpectHandSpread();

  // The match's side widget follows the match information: the first game of the
  // preliminaries, the player twelfth with all 30 entrants still in, the elimination line.
  auto* side = Recipient<NDisplay::CRecipientWidgetChallenge>();
  ASSERT_NE(side, nullptr);
  const auto sideText = [&](const char* name) { return TextOf(In(side->getRoot(), name)); };
  EXPECT_TRUE(Shown(side->getProgressPanel()));
  EXPECT_TRUE(Shown(In(side->getRoot(), "Panel_ProgressPart")));
  EXPECT_FALSE(Shown(In(side->getRoot(), "Panel_Stages")));
  EXPECT_EQ(sideText("Label_lunci"), "预赛-第1局");
  EXPECT_EQ(sideText("Lab_Rank"), "12");
  EXPECT_EQ(sideText("Lab_Number"), std::to_string(kEntrants));
  EXPECT_EQ(sideText("Label_LowScore"), "低于100分将被淘汰");
  auto* bar = dynamic_cast<cocos2d::ui::LoadingBar*>(In(side->getRoot(), "LoadingBar_Progress"));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->getPercent(), 100) << "no one out yet";
  EXPECT_FALSE(Shown(In(side->getRoot(), "Panel_token"))) << "the marker at the bar's end hides";

  // Point bidding: the own turn offers the points; three points make the player the landlord.
  ASSERT_TRUE(RunUntil([&] { return round()->m_nCurSOSection == 4 && Shown(Control("Img_BtnJiaofen")); })) << Dump();
  Click(In(Control("Img_BtnJiaofen"), "Btn_threepoint"));
  m_bids = {6};
  ASSERT_TRUE(RunUntil([&] { return gamePeer.ScriptDone() && round()->m_nCurSOSection == 7 && !Holding(); }))
      << ::testing::PrintToString(gamePeer.StepsTaken()) << Dump();
  ASSERT_GE(Commands().size(), 2u);
  EXPECT_EQ(Commands()[1]->stBody.stOrder.bOrder, 6) << "the three points' code";
  EXPECT_FALSE(Shown(Control("Img_BtnJiaofen")));
  EXPECT_EQ(round()->m_cLordViewChair, 0);
  EXPECT_EQ(watcher->hand()->getCardChildrenCount(), 20);

  // The match moves on to a staged round: the widget shows its caption, its games and the
  // strip of its stages, built from the last, with the current one's stripe.
  gamePeer.Push(kMatchStatus, StagedStatusPara());
  ASSERT_TRUE(RunUntil([&] { return sideText("Label_lunci") == "Cup-第2轮-第2局"; })) << sideText("Label_lunci");
  EXPECT_TRUE(Shown(In(side->getRoot(), "Panel_Stages")));
  EXPECT_FALSE(Shown(In(side->getRoot(), "Panel_ProgressPart")));
  EXPECT_EQ(sideText("Label_JushuDesc"), "本轮打2局，本桌积分最高者直接晋级");
  cocos2d::ui::Widget* strip = In(side->getRoot(), "Panel_Stages_ctn");
  ASSERT_NE(strip, nullptr);
  ASSERT_EQ(strip->getChildrenCount(), 3u);
  const char* const kStages[] = {"32", "16", "Final"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    auto* item = dynamic_cast<cocos2d::ui::Widget*>(strip->getChildren()->objectAtIndex(static_cast<unsigned>(2 - i)));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(Shown(item));
    EXPECT_EQ(TextOf(item->getChildByName("Label_StageDesc")), kStages[i]);
    auto* stripe = dynamic_cast<cocos2d::ui::ImageView*>(item->getChildByName("Img_Stripe"));
    ASSERT_NE(stripe, nullptr);
    EXPECT_EQ(stripe->getTextureFile(), i == 1 ? NDisplay::CRecipientWidgetChallenge::kCurrentStripe
                                               : NDisplay::CRecipientWidgetChallenge::kStripe);
  }

  PlayTheTurns(referee);
  if (HasFatalFailure()) return;
  EndTheGame(referee);
  if (HasFatalFailure()) return;

  // After the game the match reports the seats' standings and its end: the player finished
  // first of the entrants.
  int frames = 0;
  gamePeer.Push(kMatchStatus, StatusPara(4, 7, 1, standings));
  ASSERT_TRUE(RunUntil([&] {
    ++frames;
    return challengeBoard->getResultLayout() && Shown(challengeBoard->getResultLayout());
  })) << Dump();
  EXPECT_NEAR(frames, 120, 10) << "2 s after the result";
  const int shownAt = frames;
  EXPECT_TRUE(round()->m_bFinalPending) << "the final board waits for the board";
  cocos2d::ui::Widget* rank = In(In(challengeBoard->getResultLayout(), "Img_RibbonOut"), "Pnl_Layout");
  EXPECT_EQ(TextOf(In(rank, "Bmf_Rank")), "1");
  EXPECT_EQ(TextOf(In(rank, "Bmf_Count")), std::to_string(kEntrants));
  cocos2d::ui::Widget* lines = In(challengeBoard->getResultLayout(), "Pnl_NoBean");
  EXPECT_TRUE(Shown(lines)) << "a match without beans";
  std::vector<std::string> totals;
  for (const char* line : {"Pnl_Detail1", "Pnl_Detail2", "Pnl_Detail3"})
    totals.push_back(TextOf(In(In(lines, line), "Lbl_Total")));
  std::sort(totals.begin(), totals.end());
  EXPECT_EQ(totals, (std::vector<std::string>{"200", "400", "900"}));

  // The board closes itself 5 s after it showed; the final board follows: the podium of the
  // first place with its next-match button.
  ASSERT_TRUE(RunUntil([&] {
    ++frames;
    return !challengeBoard->getResultLayout()->isVisible();
  }));
  EXPECT_NEAR(frames - shownAt, 300, 10) << "closed 5 s after it showed";
  cocos2d::ui::Widget* next = In(final->getFinalRoot(), "Btn_Next");
  ASSERT_TRUE(RunUntil([&] { return Shown(next); })) << Dump();
  EXPECT_TRUE(Shown(In(final->getFinalRoot(), "Pnl_WinTop")));
  EXPECT_TRUE(Shown(In(final->getFinalRoot(), "Img_Gold")));

  // The next match: the click enrols again and asks for the player's match information, which
  // now has the player enrolled: the session and the room's rank page are asked for.
  gamePeer.SetReply(kMatchPlayer, PlayerPara(1));
  const size_t before = MatchRequests().size();
  Click(next);
  ASSERT_TRUE(RunUntil([&] {
    const std::vector<uint16_t> ids = MatchRequests();
    return std::count(ids.begin() + static_cast<long>(before), ids.end(), kMatchRank) == 1;
  })) << ::testing::PrintToString(MatchRequests());
  EXPECT_FALSE(Shown(In(final->getFinalRoot(), "Pnl_WinTop")));
  const std::vector<uint16_t> all = MatchRequests();
  std::vector<uint16_t> after(all.begin() + static_cast<long>(before), all.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, (std::vector<uint16_t>{kMatchEnrol, kMatchPlayer, kMatchSession, kMatchSession, kMatchRank}));
  std::cout << "[ challenge table ] " << m_ownTurns << " own turns; match messages " << ::testing::PrintToString(all)
            << "\n";
}

// The ranked game drawn in a real window: pictures after the deal, after the first own play, at
// the result and with the ranked board shown (LM_WINDOW_SHOTS keeps them as table_ranked_deal.png,
// table_ranked_play.png, table_ranked_result.png and table_ranked_board.png); the board's region
// is drawn differently once the board shows.
class RankedTableGameInWindowTest : public RankedTableGameTest {
protected:
  RankedTableGameInWindowTest() { m_bWindowed = true; }
  void BoardShot() override {
    cocos2d::ui::Widget* area = OnBoard("Pnl_Layout");
    ASSERT_NE(area, nullptr);
    // Half a second of the board's entrance, then the board's middle row before and after.
    for (int i = 0; i < 30; ++i) AfterFrame();
    const cocos2d::CCRect box = viewinput::WorldBox(area);
    const int y = static_cast<int>(box.getMidY());
    const int from = std::max(0, static_cast<int>(box.getMinX()));
    const int to = std::min(m_frameWidth, static_cast<int>(box.getMaxX()));
    std::vector<int> before;
    for (int x = from; x < to; x += 2) before.push_back(FramePixel(x, y));
    ASSERT_FALSE(before.empty());
    WindowShot("ranked_board", nullptr);
    int changed = 0, i = 0;
    for (int x = from; x < to; x += 2) changed += FramePixel(x, y) != before[static_cast<size_t>(i++)] ? 1 : 0;
    EXPECT_GT(changed * 2, static_cast<int>(before.size())) << changed << " of " << before.size() << " changed";
  }
};

// The ranked road from the lobby drawn: the lobby's mode list and loading screen
// (lobby_modes.png, lobby_loading.png), the game's pictures, then the tier board over the table
// at the end of its replay (table_tier_board.png).
TEST_F(RankedTableGameInWindowTest, TheRankedGameAndItsTierBoardAreDrawnInAWindow) {
  FromTheLobby();
  m_answerEndFight = true;
  PlayTheRankedGame(OneWild(), 5);
  EXPECT_EQ(shots, 7);
}

void TableGameTest::KeepFrame(const std::string& file) {
  // The next frame, drawn as it is read.
  m_engine.step();
  int width = 0, height = 0;
  m_frame = m_window->readFrame(&width, &height);
  m_frameWidth = width;
  m_frameHeight = height;
  ASSERT_EQ(width, static_cast<int>(kWidth));
  ASSERT_EQ(height, static_cast<int>(kHeight));
  ++shots;
  const char* dir = std::getenv("LM_WINDOW_SHOTS");
  if (dir && *dir) {
    EXPECT_TRUE(m_window->saveLastFrame(std::string(dir) + "/" + file + ".png"));
  }
  // Not blank: the frame holds more than a few colours, and the scaled client area fills the
  // window: no corner shows the black the frame is cleared to.
  std::set<int> colours;
  for (int y = 0; y < height; y += 4)
    for (int x = 0; x < width; x += 4) colours.insert(FramePixel(x, y));
  EXPECT_GT(colours.size(), 8u);
  const int corners[][2] = {{4, 4}, {width - 5, 4}, {4, height - 5}, {width - 5, height - 5}};
  for (const auto& corner : corners) EXPECT_NE(FramePixel(corner[0], corner[1]), 0) << corner[0] << "," << corner[1];
}

// The window's frame of a step of the game.
void TableGameTest::WindowShot(const char* name, LMCardPanel* region) {
  SCOPED_TRACE(name);
  ASSERT_NO_FATAL_FAILURE(KeepFrame(std::string("table_") + name));
  const int width = m_frameWidth, height = m_frameHeight;
  auto pixel = [this](int x, int y) { return FramePixel(x, y); };
  // The table's top left corner is its green cloth.
  const int cloth = pixel(4, height - 4);
  EXPECT_GT((cloth >> 8) & 0xff, (cloth >> 16) & 0xff) << std::hex << cloth;
  // The version line is drawn inside the window, in its top right quarter.
  cocos2d::ui::Widget* version = LMGameScene::getGameLayout()->getOffspringByName("Label_version");
  ASSERT_NE(version, nullptr);
  const cocos2d::CCPoint first = version->convertToWorldSpace(cocos2d::CCPoint(0, 0));
  const cocos2d::CCPoint last =
      version->convertToWorldSpace(cocos2d::CCPoint(version->getContentSize().width, version->getContentSize().height));
  EXPECT_GE(first.x, width / 2.f);
  EXPECT_GE(first.y, height / 2.f);
  EXPECT_LE(last.x, width);
  EXPECT_LE(last.y, height);
  int inked = 0;
  for (int y = static_cast<int>(first.y); y < static_cast<int>(last.y) && y < height; ++y)
    for (int x = static_cast<int>(first.x); x < static_cast<int>(last.x) && x < width; ++x)
      inked += pixel(x, y) != cloth;
  EXPECT_GT(inked, 0) << "the version line's text is drawn";
  // The own cards' region (from the first card's corner to the last one's, a panel may be
  // wider than its cards), in window pixels: most of its middle row is not cloth.
  if (!region) return;
  const int count = region->getCardChildrenCount();
  ASSERT_GT(count, 0);
  cocos2d::CCNode* firstCard = region->getCardAt(0);
  cocos2d::CCNode* lastCard = region->getCardAt(count - 1);
  const cocos2d::CCPoint low = firstCard->convertToWorldSpace(cocos2d::CCPoint(0, 0));
  const cocos2d::CCPoint high = lastCard->convertToWorldSpace(
      cocos2d::CCPoint(lastCard->getContentSize().width, lastCard->getContentSize().height));
  int cards = 0, all = 0;
  const int y = static_cast<int>((low.y + high.y) / 2);
  for (int x = static_cast<int>(low.x); x < static_cast<int>(high.x) && x < width; x += 2) {
    ++all;
    cards += pixel(x, y) != cloth;
  }
  ASSERT_GT(all, 0);
  EXPECT_GT(cards * 4, all) << cards << " of " << all << " pixels differ from the cloth";
  // Spread, not stacked: each card's left edge right of the one before, the row inside the
  // window.
  EXPECT_GE(low.x, 0.f);
  EXPECT_LE(high.x, static_cast<float>(width));
  float before = low.x;
  for (int i = 1; i < count; ++i) {
    const float left = region->getCardAt(i)->convertToWorldSpace(cocos2d::CCPoint(0, 0)).x;
    EXPECT_GT(left, before + 1) << "card " << i;
    before = left;
  }
}

// The same game drawn in a real window on the tests' own X server, with pictures of the lobby's
// mode list and of its loading screen on the way to the table, then after the deal, at the call,
// after the last play and with the result board shown (LM_WINDOW_SHOTS=<folder> keeps them as
// lobby_modes.png, lobby_loading.png, table_deal.png, table_bidding.png, table_last_play.png and
// table_result.png): none is blank, the own cards stand out of the table's cloth, and every
// seat's figure is drawn.
class TableGameInWindowTest : public TableGameTest {
protected:
  TableGameInWindowTest() { m_bWindowed = true; }
};

TEST_F(TableGameInWindowTest, TheGameIsDrawnInAWindow) {
  PlayTheTableHand();
  EXPECT_EQ(shots, 6);
}

}  // namespace
