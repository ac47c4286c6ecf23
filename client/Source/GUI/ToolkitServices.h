// What the toolkit asks of the scenes above it: the names of the running and the current scene
// and whether the shared loading animation shows. The scene layer registers its implementation;
// tests register their own. Null until then: scenes have no name and nothing is loading.
#pragma once

#include <string>

class IToolkitSceneQuery {
public:
  // The name of the director's running scene ("" when it has none).
  virtual std::string getRunningSceneName() = 0;
  // The name of the scene manager's current scene ("" when there is none).
  virtual std::string getCurrentSceneName() = 0;
  // Whether the shared loading animation is on screen.
  virtual bool isLoadingShowing() = 0;

protected:
  ~IToolkitSceneQuery() = default;
};

struct ToolkitServices {
  static IToolkitSceneQuery* sceneQuery;  // not owned

  static std::string runningSceneName() { return sceneQuery ? sceneQuery->getRunningSceneName() : std::string(); }
  static std::string currentSceneName() { return sceneQuery ? sceneQuery->getCurrentSceneName() : std::string(); }
  static bool loadingShowing() { return sceneQuery && sceneQuery->isLoadingShowing(); }
};
