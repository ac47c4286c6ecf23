// The background scene: the chosen background picture (a scene-UI record of the data store)
// drawn by the engine below the running scene, scaled to cover the frame, cropped around a
// focus point that differs at a table and in the lobby, with an optional looping animation.
// It follows window resizes, a changed choice and the arrival of background files.
#pragma once

#include <string>

#include "Data/Sub/SceneUIData.h"
#include "Display/Logic/Resizable.h"
#include "engine/core/tree/CCScene.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/LMEventHandle.h"

namespace LMFramework {
class LMEventParam;
}

namespace cocos2d::ui {
class ImageView;
class Widget;
}  // namespace cocos2d::ui

// What the program's scene base gives the background scene: its window/server event procedure
// and its blurred snapshot of the screen. Filled by the scene base; absent, events go unhandled
// and there is no snapshot to renew.
class IBackSceneBase {
public:
  virtual bool EventProc(cocos2d::CCScene* pScene, int nType, int nEventID, LMFramework::LMEventParam* pParam,
                         LMFramework::LMEventHandle sender) = 0;
  virtual bool isSnapshotShown(cocos2d::CCScene* pScene) = 0;
  virtual void removeSnapshot(cocos2d::CCScene* pScene) = 0;
  virtual void takeSnapshot(cocos2d::CCScene* pScene) = 0;

protected:
  ~IBackSceneBase() = default;
};

// Not a named window/server handler: the UI event centre offers it events through the frame's
// neighbours (and the engine's init and the handler's init could not share one class).
class LMBackScene : public cocos2d::CCScene, public IEventHandler, public NDisplay::CResizable {
public:
  // Tags of the nodes every refresh removes from the root; the animation carries the first.
  static constexpr int kAnimationTag = 1000002;
  static constexpr int kBackgroundTags[3] = {1000002, 1000012, 1000022};
  // Shares of the overflow cut on the left and at the bottom.
  static constexpr float kFocusXAtTable = 0.5f;
  static constexpr float kFocusXElsewhere = 0.38541666f;
  static constexpr float kFocusYAtTable = 0.74757284f;
  static constexpr float kFocusYElsewhere = 0.19809069f;
  static constexpr float kRefreshDelay = 0.2f;
  // The picture shown when the default record names none.
  static constexpr const char* kShippedPicture = "image/BackGround/SceneDefault.png";

  // The one background scene, made on first call; null when it cannot be made.
  static LMBackScene* getInstance();
  // Gives up the instance (its next getInstance makes a new one). For the program's end and tests.
  static void purgeInstance();
  static void setSceneBase(IBackSceneBase* pBase) { s_pSceneBase = pBase; }

  LMBackScene();
  ~LMBackScene() override;

  bool init() override;
  void onEnter() override;
  void onExit() override;

  const char* getName() const override { return "class LMBackScene"; }
  // A resize always redraws, then reports the change.
  bool onWindowResize(LMFramework::LMEventParam* pParam) override;
  // Shows the current background; unforced, nothing happens when it is already shown with its
  // own files.
  void refreshBackground(bool bForce);
  void loadBackgroundTexture(const std::string& path);
  // The scene base's event procedure; false without one.
  bool EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam, LMFramework::LMEventHandle sender);

  // What is shown, for the panels above and tests.
  cocos2d::ui::Widget* getRoot() const { return m_pRoot; }
  cocos2d::ui::ImageView* getPicture() const { return m_pPicture; }
  const SceneUIData& getShown() const { return m_shown; }
  bool isShownOwn() const { return m_bShownIsOwn; }

private:
  int onBackgroundInfo(int nEventID, LMFramework::LMEventParam* pParam);
  int onResourceReady(int nEventID, LMFramework::LMEventParam* pParam);
  void delayedRefresh(float dt);
  void showDarkBackdrop();

  static LMBackScene* s_pInstance;
  static IBackSceneBase* s_pSceneBase;

  cocos2d::ui::Widget* m_pRoot = nullptr;
  cocos2d::ui::ImageView* m_pPicture = nullptr;
  cocos2d::ui::ImageView* m_pPictureTemplate = nullptr;  // retained
  SceneUIData m_shown;
  bool m_bShownIsOwn = false;
  bool m_bMissingLogged = false;
};
