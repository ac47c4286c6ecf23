// What the table scene asks of parts built elsewhere: each a small interface registered by its
// owner (null until then, and the scene then skips that step), and the per-mode recipient lists
// the scene's mode classes fill their provider from (the table's panels built so far).
#pragma once

#include <functional>

#include "GameLogic/Control/LobbyUnitSeams.h"

namespace cocos2d {
namespace ui {
class Widget;
}
}  // namespace cocos2d

namespace NDisplay {
class CProvider;
}

class LMGameScene;
class LMUILayerBase;

// The in-game controller, a component registered under "lm_GameLogic"; told of the table's life.
class ILMInGameController {
public:
  virtual void onGameSceneEnter(LMGameScene* pScene) = 0;
  virtual void onGameSceneShown(LMGameScene* pScene) = 0;
  virtual void onGameSceneExit(LMGameScene* pScene) = 0;
  virtual void onGameSceneDestroyed(LMGameScene* pScene) = 0;

protected:
  ~ILMInGameController() = default;
};

// The bag's controller as the scenes use it.
class ILMBagController {
public:
  // Stores root and layer (the integer is ignored); true.
  virtual bool setRootWidget(cocos2d::ui::Widget* pRoot, int nIgnored, LMUILayerBase* pLayer) = 0;
  // Rebuilds an open bag dialog from the bag data.
  virtual void refreshBagDialog() = 0;
  // Hides and deletes the bag dialog and takes its layout away.
  virtual void closeBag() = 0;

protected:
  ~ILMBagController() = default;
};

// The operations activities' entries.
class IActivityEntries {
public:
  // Announces the activity entries to the UI again.
  virtual void announceEntries() = 0;

protected:
  ~IActivityEntries() = default;
};

// The marquee behaviour of the game logic, found under its unit name.
using IMarqueeBehavior = NLogic::IMarqueeBehavior;

// The table's play modes, in the order the creator tests them.
enum class GameSceneMode { Bankrupt = 0, Normal = 1, Challenge = 2, Competitive = 3 };

struct GameSceneServices {
  using RecipientList = std::function<void(NDisplay::CProvider* pProvider)>;

  static ILMBagController* bagController;
  static IActivityEntries* activityEntries;
  // Each adds its mode's recipients to the provider in their fixed order.
  static RecipientList recipientLists[4];
  // What the lists hold at start: the full recipient list of the mode (tests that replace a list
  // can still build the real table).
  static void addTablePanels(NDisplay::CProvider* pProvider, GameSceneMode mode);
};
