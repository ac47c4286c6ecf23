// What the layers below the scenes ask of them, answered by the scene manager while it lives:
// the toolkit's scene names and loading state, the display framework's current provider, table
// question and shared loading animation, and the background scene's event procedure and blurred
// snapshot.
#pragma once

#include <string>

#include "Display/Logic/BackScene.h"
#include "Display/Logic/DisplayServices.h"
#include "Source/GUI/ToolkitServices.h"

class LMSceneManager;

class LMSceneServices : public IToolkitSceneQuery,
                        public NDisplay::ICurrentScene,
                        public NDisplay::ILoadingAnimation,
                        public IBackSceneBase {
public:
  // Takes the four slots; gives them back when destroyed (those still its own).
  explicit LMSceneServices(LMSceneManager* pManager);
  ~LMSceneServices();
  LMSceneServices(const LMSceneServices&) = delete;
  LMSceneServices& operator=(const LMSceneServices&) = delete;

  std::string getRunningSceneName() override;
  std::string getCurrentSceneName() override;
  bool isLoadingShowing() override;

  NDisplay::CProvider* getCurrentProvider() override;
  // The table query given by the script bindings' frame, which tests the current scene for the
  // table's class; without one, whether the running scene goes by the table's name.
  bool isRunningSceneGameScene() override;
  static void setTableQuery(bool (*query)()) { s_tableQuery = query; }

  // The shared loading animation over the root's "Panel_body_4", caption 1 with the flag.
  void show(cocos2d::CCNode* pNode, int nZOrder, bool bFlag) override;
  void hide() override;

  // The background scene has no UI layer of its own: the dialogs of the scene base's procedure
  // would open under the running scene, so its events are left to the running scene.
  bool EventProc(cocos2d::CCScene* pScene, int nType, int nEventID, LMFramework::LMEventParam* pParam,
                 LMFramework::LMEventHandle sender) override;
  bool isSnapshotShown(cocos2d::CCScene* pScene) override;
  void removeSnapshot(cocos2d::CCScene* pScene) override;
  void takeSnapshot(cocos2d::CCScene* pScene) override;

private:
  static bool (*s_tableQuery)();

  LMSceneManager* m_pManager;
  cocos2d::CCScene* m_pSnapshotScene = nullptr;  // not retained: the background scene
  cocos2d::CCNode* m_pSnapshot = nullptr;        // retained while shown
};
