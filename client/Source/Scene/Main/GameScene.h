// The table: the scene that shows one game, built anew for each room as the class of the room's
// play mode. It hosts the shared in-game layout (loaded once, kept while scenes come and go),
// owns the table's recipients as their provider, passes them the frame's update and the window
// events, and on entering and leaving tells the shared controllers that the table is shown or
// gone.
#pragma once

#include <string>

#include "Display/Logic/Provider.h"
#include "engine/ui/Widget.h"
#include "Source/Scene/Main/GameSceneSeams.h"
#include "Source/Scene/SceneBase.h"

class LMAvatarDeskManager;

class LMGameScene : public LMSceneBase, public NDisplay::CProvider {
public:
  static constexpr const char* kSceneName = "LMGameScene";
  static constexpr const char* kLayoutFile = "image/UI/playing_pc/InGame_Playing.json";
  static constexpr const char* kLayoutName = "InGame_Playing.json";
  static constexpr const char* kTableMusic = "MusicEx/MusicEx_Normal.m4a";
  static constexpr const char* kLobbyMusic = "MusicEx/MusicEx_Welcome.m4a";
  static constexpr int kVersionStringId = 187;

  // The creator registered under "LMGameScene": the class of the current room's play mode,
  // initialised and autoreleased; null without the layout, a scene record or a known mode.
  static cocos2d::CCScene* createScene();
  // The mode of a play mode; false for a mode no table has.
  static bool modeOfPlayMode(int nPlayMode, GameSceneMode* pMode);
  // Loads the shared layout (again when reload is set); nothing while its package is missing.
  static void preloadGameLayout(bool bReload);
  // The shared layout, null while not loaded.
  static cocos2d::ui::Widget* getGameLayout();
  // Releases the shared layout (program exit, tests).
  static void purgeGameLayout();
  // Empties the layout's bottom-card panels and hides their backgrounds.
  static void clearBottomCards();

  ~LMGameScene() override;

  bool init() override;
  void update(float dt) override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void onAnimationStart(const std::string& actionName) override;
  void onAnimationFinish(const std::string& name, const std::string& actionName) override;
  bool EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                 LMFramework::LMEventHandle sender) override;

  virtual LMUILayerBase* getUILayer() { return m_pUILayer; }
  virtual void setRecipientsPending(bool bPending) { m_bRecipientsPending = bPending; }

  // The provider side.
  cocos2d::ui::Widget* getWidget() override { return m_pRootWidget; }
  void playAnimation(cocos2d::ui::Layout* pLayout, cocos2d::CCObject* pAction) override;
  void stopAnimation(cocos2d::ui::Layout* pLayout, cocos2d::CCObject* pAction) override;
  void playAvatar(uint8_t cViewChair, int nAvatarEvent, bool bFlag) override;
  void sendLocalEvent(int nEventID, LMFramework::LMEventParam* pParam) override;
  void sendGlobalEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                       const std::string& strTarget) override;
  const char* getName() const override { return "class LMGameScene"; }

  // The touch handler of "Btn_add_playing".
  void onTouchAddBeans(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);

  virtual GameSceneMode getMode() const = 0;
  LMAvatarDeskManager* getDeskManager() const { return m_pDeskManager; }

protected:
  LMGameScene() = default;
  void createRecipients() override;

private:
  // The in-game controller under "lm_GameLogic", null when there is none.
  static ILMInGameController* inGameController();
  void sendMusic(const char* path);

  LMAvatarDeskManager* m_pDeskManager = nullptr;
  bool m_bRecipientsPending = false;
};

// The four tables; each fills its provider from its mode's recipient list.
class CInGameRecipientManagerBankrupt : public LMGameScene {
public:
  GameSceneMode getMode() const override { return GameSceneMode::Bankrupt; }
  const char* getName() const override { return "class CInGameRecipientManagerBankrupt"; }
};

class CInGameRecipientManagerNormal : public LMGameScene {
public:
  GameSceneMode getMode() const override { return GameSceneMode::Normal; }
  const char* getName() const override { return "class CInGameRecipientManagerNormal"; }
};

class CInGameRecipientManagerChallenge : public LMGameScene {
public:
  GameSceneMode getMode() const override { return GameSceneMode::Challenge; }
  const char* getName() const override { return "class CInGameRecipientManagerChallenge"; }
};

class CInGameRecipientManagerCompetitive : public LMGameScene {
public:
  GameSceneMode getMode() const override { return GameSceneMode::Competitive; }
  const char* getName() const override { return "class CInGameRecipientManagerCompetitive"; }
};
