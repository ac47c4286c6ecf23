// Small table units: the card counter's reset at each deal, three beginner tips shown once per
// account, and the testers' preset deals (developer switch "ConfigCard").
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "GameLogic/Logic/PlayerConfigSave.h"
#include "framework/Logic/Behavior.h"

struct TileConfigInfo;

namespace NLogic {

class CBehaviorCardRecorder : public LMFramework::CBehavior {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorCardRecorder";
  // The "Deal" table message (type 1, id 1) resets the counter and is consumed, so units after
  // this one never see it.
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;
};

class CBehaviorInGameNewbieTipsNormal : public LMFramework::CBehavior {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorInGameNewbieTipsNormal";
  static constexpr int kSection = 7;

  void registerEvents() override;
  int onSelfCanGiveCard(int nEventID, LMFramework::LMEventParam* pParam);
  int onSelfCanNotGiveCard(int nEventID, LMFramework::LMEventParam* pParam);
  // Shows the tip text (100479) and remembers it under the key, saved to the server.
  void showTips(uint32_t stringId, int key);

private:
  // Not shown yet, and the section has come from the server.
  static bool mayShow(int key);
};

class CBehaviorConfigCard : public LMFramework::CBehavior {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorConfigCard";
  static constexpr size_t kClassicBlock = 100;
  static constexpr size_t kWildBlock = 104;
  static constexpr int kClassicMsg = 21;
  static constexpr int kWildMsg = 40;
  static constexpr int kMaxLists = 4;
  static constexpr int kMaxListCards = 20;

  // The file-open dialog: true with the chosen path; false when cancelled. Headless it
  // answers "cancelled"; tests give it a path.
  using FileChooser = std::function<bool(std::string& path)>;
  static void SetFileChooser(FileChooser chooser);

  void registerEvents() override;
  // 100260: the tester chose a preset file.
  int ProcessConfigCard(int nEventID, LMFramework::LMEventParam* pParam);
  // "BaseInfo" (type 1, id 13) sends a waiting preset once; never consumed.
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;

  bool isPending() const { return m_bPending; }
  const unsigned char* classicBlock() const { return m_abClassic; }
  const unsigned char* wildBlock() const { return m_abWild; }

  // Fills the block of the preset: false (nothing changed) when it does not fit.
  bool fillBlocks(const TileConfigInfo& info, bool wildScene);
  // Whether the current scene plays a wild mode.
  static bool isWildScene();

private:
  void send();

  bool m_bPending = false;
  bool m_bSendWild = false;
  unsigned char m_abClassic[kClassicBlock] = {};
  unsigned char m_abWild[kWildBlock] = {};
};

}  // namespace NLogic
