// The dynamic resource manager: the download and dynamic resource folders, the record of the
// installed resource packages, the start-up steps and the two download managers it drives.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ResMgr/AssertDownloadMgr.h"
#include "ResMgr/ResourceItem.h"
#include "engine/core/base/CCObject.h"
#include "framework/Base/LMSingleton.h"
#include "framework/DateTime.h"
#include "framework/Event/EventHandler.h"

class CSilentDownloadMgr;

namespace cocos2d {
namespace ui {
class LMDialogBase;
}
}  // namespace cocos2d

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
#define resourceupdate_selector(_SELECTOR) static_cast<SEL_ResourceUpdateCompleted>(&_SELECTOR)

// The tags the update dialogs hand their button callbacks.
const int kForceUpdateDialogTag = 29;
const int kNoticeUpdateDialogTag = 30;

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

  // Asks the resource configuration service which packages the client lacks, unless a check
  // runs or the switch is off; without force at most once a calendar day.
  void checkConfigUpdate(bool force);
  // Queues the configuration's download into the root's "Config" folder.
  void downloadConfig();
  // Where the downloaded configuration lies.
  static std::string getConfigPath();

  // HttpPreProcessor: the configuration's body is checked, every other body is taken.
  bool onProcessHttpResp(int downloadId, const char* data, int size) override;
  // HttpPreProcessor: the configuration's request carries the referer line.
  void addRequestHeaders(int downloadId, std::vector<std::string>& headers) override;
  // The configuration download's result (0, -2 or -4).
  void onDownloadConfigCompleted(int result);
  // Reads the configuration on disk into the lists and starts the process they call for.
  void checkResourceUpdate();
  // False when the configuration could not be loaded (the lists are empty then).
  bool parseResourceConfig();

  // The update processes: required packages, notice packages, silent packages.
  void processDownload_Force();
  void processDownload_Notice();
  void processDownload_Silence();
  // Button callbacks of the update dialogs: (dialog tag, dialog).
  void onUpgradeDialogButton(int tag, cocos2d::ui::LMDialogBase* dialog);
  void onNoticeDialogDismiss(int tag, cocos2d::ui::LMDialogBase* dialog);
  // The asset download manager's completion of a download id: the lists run required, notice,
  // silent.
  void onDownloadAllResourceCompleted(int downloadId, int listKind);
  // The login scene's subscription to the update's progress and end; all may be null. A list
  // that ended while nobody was subscribed (the new login scene still on its way in) is told to
  // the subscriber at once.
  void setUpdateCallbacks(cocos2d::CCObject* target, SEL_AssetDownloadProgress progress,
                          SEL_ResourceUpdateCompleted completion);
  // Ends the resource phase: the lobby and the in-game layout are built afresh from the updated
  // files and the login scene starts the login.
  void finishUpdate();
  // What the resource phase's end asks of the scenes above this layer: the in-game layout
  // reloaded (release first), the running login scene's login started.
  void setSceneHooks(std::function<void(bool)> preloadInGamePlayingLayout, std::function<void()> startLogin);

  // The title of the list's last package; empty for an empty list.
  std::string getListTitle(int listKind) const;
  // The part after the last "/", the whole text without one.
  static std::string getFileNameFromUrl(const std::string& url);
  // The configuration and the packages are fetched over HTTPS only: an http:// address becomes
  // https:// with its host and the rest kept, an https:// one stays; any other gives "".
  static std::string secureUrl(const std::string& url);
  // The first item of that file name, lists in key order; null when none.
  ResourceItem* findResourceByFileName(const std::string& fileName);
  // The process's generator reseeded with the time in seconds, then one value.
  static int getRandomNumber();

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
  // Tells the subscriber the update ended, or keeps the news for the next subscriber.
  void tellUpdateCompleted(int downloadId, int listKind);
  // The end of the update that found no subscriber; dropped by the next check.
  bool m_bCompletionUnheard = false;
  int m_nUnheardDownloadId = 0;
  int m_nUnheardListKind = 0;

  // False (logged) for a configuration body the client must not keep.
  bool validateConfigXml(const char* data, int size);

  // A list handed to the asset download manager (finishUpdate without one).
  void downloadList(int listKind);
  // The forced or notice process: the list at the login scene, the dialog in the lobby.
  void processDownload(int listKind, const char* layout, int tag);
  // A copy of list 1 to the silent download manager.
  void requestSilentList();

  std::vector<int> m_vecInstalledVersions;
  CAssertDownloadMgr* m_pAssertDownloadMgr = nullptr;  // one reference, ours
  CSilentDownloadMgr* m_pSilentDownloadMgr = nullptr;  // one reference, ours
  std::function<void(bool)> m_preloadInGamePlayingLayout;
  std::function<void()> m_startLogin;
};
