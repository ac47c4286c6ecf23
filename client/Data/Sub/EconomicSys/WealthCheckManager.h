// Holder of the one wealth check that the room entry, the start buttons and the match
// enrolment ask.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class LMWealthCheckBase;

class LMWealthCheckManager {
public:
  static LMWealthCheckManager* getInstance();

  LMWealthCheckManager();
  ~LMWealthCheckManager();
  LMWealthCheckManager(const LMWealthCheckManager&) = delete;
  LMWealthCheckManager& operator=(const LMWealthCheckManager&) = delete;

  int32_t checkCanEnterScene(uint32_t sceneId, std::string& message);
  int32_t checkCanStartGame(std::string& message, bool& flag);
  LMWealthCheckBase* getCheck() const { return m_pCheck.get(); }

private:
  std::unique_ptr<LMWealthCheckBase> m_pCheck;
};
