// Saving a section of the per-player configuration: the server-access behaviour keeps the
// sections and stores them on the server; table units only say which section changed.
#pragma once

namespace NLogic {

// The server-access behaviour's cache of player-configuration sections.
class IPlayerConfigSaver {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorServerAccess";
  // Writes the cache, with the section just changed, to disk.
  virtual void savePlayerConfigModule(int type) = 0;

protected:
  ~IPlayerConfigSaver() = default;
};

// Local event that asks the server-access behaviour to store a section on the server.
constexpr int kEvSavePlayerConfigModule = 100176;

// Saves the cache to disk through the server-access behaviour (skipped while it is missing), then
// posts 100176 with the section in nParam1.
void savePlayerConfigModule(int type);

}  // namespace NLogic
