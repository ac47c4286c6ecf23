// The component through which the program reaches the game logic: it owns the lobby's and the
// table's unit managers and makes one current, chooses the table's by the play mode of the scene
// entered, hands window/server events to the current one, and drives the on-demand resource
// packages.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/Event/LMEventHandler.h"
#include "gen/lm_version.h"
#include "platform/Component.h"

class ILMDownloadManager;
namespace LMFramework {
class CLogicUnit;
class CLogicUnitManagerBase;
}  // namespace LMFramework

namespace NLogic {

class IGameLogicComponent : public lm_common::IComponent {
public:
  // The logic unit of that type name in the current unit manager; null without one.
  virtual LMFramework::CLogicUnit* findLogicUnit(const std::string& typeName) = 0;
  // Builds the in-game logic of the room just entered.
  virtual void initInner() {}
};

class CGameLogicComponent : public lm_common::Component_impl<IGameLogicComponent, CGameLogicComponent>,
                            public LMFramework::LMEventHandler {
public:
  // The build's version text and number, which name the package section and files.
  static constexpr const char* kVersionText = LM_BUILD_VERSION_TEXT;
  static constexpr const char* kVersionNumber = LM_BUILD_VERSION_NUMBER_TEXT;
  // Used when "gameConfig.xml" cannot be read.
  static constexpr const char* kDefaultSrvDir = "https://download.lumora-games.net/landlord/pc/";

  // Makes a unit manager by its class name ("NLogic::CGameUnitManagerNormal" ...); the table
  // logic installs it. Null (or no maker) when it cannot.
  using UnitManagerMaker = std::function<LMFramework::CLogicUnitManagerBase*(const std::string& className)>;
  static void SetUnitManagerMaker(UnitManagerMaker maker);
  // Makes the one download component; the download subsystem installs it.
  using DownloadManagerMaker = std::function<ILMDownloadManager*()>;
  static void SetDownloadManagerMaker(DownloadManagerMaker maker);

  // Registers the handler as "lm_GameLogic", reads the package base address from
  // "gameConfig.xml" and purges stale package files.
  CGameLogicComponent();
  ~CGameLogicComponent() override;

  void update(double dt) override;
  void* handleCommand(const std::string& text) override;
  LMFramework::CLogicUnit* findLogicUnit(const std::string& typeName) override;

  // Creates and makes current the table's unit manager for the scene entered.
  void initInner() override;
  // Makes the lobby's unit manager current (created on first use), dropping the table's.
  void createOuterUnitManager();
  bool EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                 LMFramework::LMEventHandle sender) override;

  // Requests the packages not yet downloaded.
  void queryAllDownload(ILMDownloadManager* pManager);
  // queryAllDownload with the component "lm_download", when there is one.
  void checkDownloads();
  // Announces the resource files of an unpacked package and marks it done.
  void addToKeyFiles(const std::string& folder, const std::string& packageName);
  void sendResourceProgress(const std::string& name, int value);
  void sendResourceFinishOne(const std::string& name);

  // "vexel_0" + version number + "_Pack_0" + number + ".7z".
  static std::string PackageName(int number);
  // The value of srvdir in the first line holding "<fileList" of a "gameConfig.xml".
  static std::string ReadSrvDir(const std::string& path);
  // Deletes every file of the resource folder's "Download" that belongs to no version of this
  // build and is no package state file; folders are never touched, links never followed.
  static void PurgeStaleDownloads();

  const std::string& getSrvDir() const { return m_strSrvDir; }
  LMFramework::CLogicUnitManagerBase* getCurrentUnitManager() const { return m_pCurUnitManager; }
  LMFramework::CLogicUnitManagerBase* getOuterUnitManager() const { return m_pOuterUnitManager.get(); }
  LMFramework::CLogicUnitManagerBase* getInnerUnitManager() const { return m_pInnerUnitManager.get(); }

protected:
  bool initComponent() override;

private:
  // Exits the table's manager and keeps it for deletion at the next tick.
  void retireInner();

  LMFramework::CLogicUnitManagerBase* m_pCurUnitManager = nullptr;
  std::unique_ptr<LMFramework::CLogicUnitManagerBase> m_pOuterUnitManager;
  std::unique_ptr<LMFramework::CLogicUnitManagerBase> m_pInnerUnitManager;
  std::vector<std::unique_ptr<LMFramework::CLogicUnitManagerBase>> m_vecRetired;
  std::string m_strSrvDir;
};

// The registry factories of this program's game logic and download components; each makes
// its object on the first call and hands out that object afterwards.
lm_common::IComponent* createGameLogicComponent();
lm_common::IComponent* createDownloadManager();

}  // namespace NLogic
