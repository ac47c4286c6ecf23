// The lobby: the scene shown after login and between games, kept in the scene manager's cache
// for the rest of the process. It owns the lobby's panels as their provider (built once, the
// selection flow on the first entry), hands its root to the shared controllers on every entry,
// and on its first entries does the start-up duties of the process: the download-gift check of
// "GameAppInfo.ini", the request of all missions and the in-app command of "LaunchLocal.ini".
#pragma once

#include <string>

#include "Display/Logic/Provider.h"
#include "Source/Scene/SceneBase.h"

class LMOuterMainScene : public LMSceneBase, public NDisplay::CProvider {
public:
  static constexpr const char* kSceneName = "LMOuterMainScene";
  static constexpr const char* kLayoutFolder = "image/UI/main/";
  static constexpr const char* kLayoutName = "main_1.json";
  static constexpr const char* kAppInfoFile = "GameAppInfo.ini";
  static constexpr const char* kLaunchLocalFile = "LaunchLocal.ini";
  static constexpr int kVersionStringId = 187;
  static constexpr int kMarqueeSceneType = 10000;
  static constexpr int64_t kBankruptInfoFlag = 512;

  // The creator registered under "LMOuterMainScene": initialised and autoreleased; null when
  // init fails.
  static cocos2d::CCScene* create();
  // Forgets the once-per-process duties (tests start a fresh process's lobby).
  static void resetOnceDuties();

  ~LMOuterMainScene() override;

  bool init() override;
  bool onFirstEnter() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void onAnimationFinish(const std::string& name, const std::string& actionName) override;
  bool EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                 LMFramework::LMEventHandle sender) override;

  // The provider side.
  cocos2d::ui::Widget* getWidget() override { return m_pRootWidget; }
  // A timeline of the lobby's layout, else of the panel layout loaded into it that has it.
  void playAnimation(cocos2d::ui::Layout* pLayout, cocos2d::CCObject* pAction) override;
  // To the game logic ("lm_GameLogic") as a UI event (type 9).
  void sendEvent(int nEventID, LMFramework::LMEventParam* pParam) override;
  bool onResourceReady(LMFramework::LMEventParam* pParam) override;
  void sendLocalEvent(int nEventID, LMFramework::LMEventParam* pParam) override;
  void sendGlobalEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                       const std::string& strTarget) override;
  const char* getName() const override { return "class LMOuterMainScene"; }

private:
  void checkAppInfo();
  void requestAllMissions();
  void runLaunchLocalCommand();
  void reportDesktopLink();
};
