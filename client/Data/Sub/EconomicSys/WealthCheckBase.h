// The bean checks before the player enters a scene, starts a game or joins a match: the
// balance against the scene's limits, with a ready-made refusal text.
#pragma once

#include <cstdint>
#include <string>

// Result codes of the three checks.
enum E_WEALTH_CHECK_RESULT {
  E_WEALTH_CHECK_OK = 0,
  E_WEALTH_CHECK_TOO_RICH = 1,
  E_WEALTH_CHECK_TOO_POOR = 4,
  E_WEALTH_CHECK_NO_SCENE = 7,
};

// Outer-game strings of the refusals.
enum E_WEALTH_CHECK_STRING {
  eStrBeanLess = 1,
  eStrBeanMore = 2,
  eStrBeanMore3 = 3,
  eStrSceneIDErr = 8,
};

class IWealthCheck {
public:
  virtual int32_t checkCanEnterScene(uint32_t sceneId, std::string& message) = 0;
  // `flag` is set exactly when the balance is above the scene's start limit.
  virtual int32_t checkCanStartGame(std::string& message, bool& flag) = 0;
  // Scene id 0: the current scene.
  virtual int32_t checkCanJoinMatch(uint32_t sceneId, std::string& message) = 0;

protected:
  ~IWealthCheck() = default;
};

class LMWealthCheckBase : public IWealthCheck {
public:
  int32_t checkCanEnterScene(uint32_t sceneId, std::string& message) override;
  int32_t checkCanStartGame(std::string& message, bool& flag) override;
  int32_t checkCanJoinMatch(uint32_t sceneId, std::string& message) override;
  virtual ~LMWealthCheckBase() = default;
};
