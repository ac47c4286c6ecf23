// The dynamic resource manager: the download and dynamic resource folders, the record of the
// installed resource packages, the start-up steps and the two download managers it drives.
#pragma once

#include <string>
#include <vector>

#include "ResMgr/AssertDownloadMgr.h"
#include "ResMgr/ResourceItem.h"
#include "engine/core/base/CCObject.h"
#include "framework/Base/LMSingleton.h"
#include "framework/DateTime.h"
#include "framework/Event/EventHandler.h"

class CSilentDownloadMgr;

// Outcome of the last resource configuration check.
enum ResourceUpdateType {
  E_RES_UPDATE_UNKNOWN = 0,
  E_RES_UPDATE_NONE = 1,
  E_RES_UPDATE_SILENT = 2,
  E_RES_UPDATE_NOTICE = 3,
  E_RES_UPDATE_FORCE = 4,
};

enum ResourceFlow {
  E_RES_FLOW_IDLE = 0,
  E_RES_FLOW_DOWNLOAD_CONFIG = 1,
  E_RES_FLOW_PARSE_CONFIG = 2,
};

// The folders getPatchPath hands out.
enum ResourcePatchKind {
  E_RES_PATCH_ROOT = 0,
  E_RES_PATCH_NORMAL = 1,
  E_RES_PATCH_TIMELINESS = 2,
  E_RES_PATCH_NONE = 3,
};

// (download id, list kind): the update's completion as the login scene receives it.
typedef void (cocos2d::CCObject::*SEL_ResourceUpdateCompleted)(int downloadId, int listKind);

class CDynamicResourceMgr : public cocos2d::CCObject,
                            public LMSingleton<CDynamicResourceMgr>,
                            public HttpPreProcessor,
                            public IEventHandler {
public:
  // Made on the first call and kept until the process ends.
  static CDynamicResourceMgr* getInstance();

  // Reads the resource information, registers the dynamic folders with the engine and makes
  // the two download managers.
  CDynamicResourceMgr();
  // Stores the resource information once more.
  ~CDynamicResourceMgr() override;

  // Start-up: after a client upgrade everything downloaded goes; the folders are made.
  void ensureAppResourceClean();
  // The dynamic-resource switch from the switch file, handed to the engine.
  void initSearchPath();

  // Folders under the resource directory, each ending with the separator.
  static std::string getDownloadPath();
  // Kind 0 (and any kind but 1 to 3) the root, 1 the normal folder, 2 the timeliness folder,
  // 3 the empty text.
  static std::string getPatchPath(int kind);
  static std::string getResourceInfoPath();

  void loadResourceInfo();
  void saveResourceInfo();
  bool isResVersionInstalled(int version) const;
  // Resource versions in the order they were installed; a version is appended, then
  // saveResourceInfo is called.
  std::vector<int>& installedVersions() { return m_vecInstalledVersions; }

  // "a.b.c.d" as a * 100000000 + b * 1000000 + c * 10000 + d.
  static int versionToNumber(const std::string& version);

  // HttpPreProcessor: the configuration's body is checked, every other body is taken.
  bool onProcessHttpResp(int downloadId, const char* data, int size) override;
  // The configuration download's result (0, -2 or -4).
  void onDownloadConfigCompleted(int result);
  // The asset download manager's completion of a download id.
  void onDownloadAllResourceCompleted(int downloadId, int listKind);

  CAssertDownloadMgr* getAssertDownloadMgr() const { return m_pAssertDownloadMgr; }
  CSilentDownloadMgr* getSilentDownloadMgr() const { return m_pSilentDownloadMgr; }

  int m_eUpdateType = E_RES_UPDATE_UNKNOWN;
  int m_configVersion = 0;
  int m_lastAppVersion = 0;
  ResourceLists m_mapResourceLists;
  DateTime m_lastUpateConfigDate;
  int m_eFlow = E_RES_FLOW_IDLE;
  // The login scene's completion of the update; both null until it subscribes.
  cocos2d::CCObject* m_pUpdateTarget = nullptr;
  SEL_ResourceUpdateCompleted m_pfnUpdateCompleted = nullptr;

private:
  // False (logged) for a configuration body the client must not keep.
  bool validateConfigXml(const char* data, int size);

  std::vector<int> m_vecInstalledVersions;
  CAssertDownloadMgr* m_pAssertDownloadMgr = nullptr;  // one reference, ours
  CSilentDownloadMgr* m_pSilentDownloadMgr = nullptr;  // one reference, ours
};
