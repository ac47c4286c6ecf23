// The game-logic component and the registry factories of the game logic and the downloads.
#include "GameLogic/Control/GameLogicComponent.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Download/Source/ILMDownloadManager.h"
#include "ConfigTables/Config/ConfigManager.h"
#include "ConfigTables/Config/LMConfigDataBase.h"
#include "GameLogic/Control/KeyFileList.h"
#include "Data/Sub/OuterGameData.h"
#include "GameLogic/Logic/LogicUnitManagerBase.h"
#include "GameLogic/Logic/UnitManagers.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "framework/DirUtil.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "platform/ComponentManager.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/LMComponentIds.h"

namespace NLogic {

namespace {

// A function-local static is built at the first call, so a maker can be installed from another
// source's static initialiser whatever order those run in. Until then it is an empty function,
// which MakeManager tests for.
CGameLogicComponent::UnitManagerMaker& UnitMaker() {
  static CGameLogicComponent::UnitManagerMaker s_maker;
  return s_maker;
}

CGameLogicComponent::DownloadManagerMaker& DownloadMaker() {
  static CGameLogicComponent::DownloadManagerMaker s_maker;
  return s_maker;
}

// Neither pointer owns its object. The destructor of CGameLogicComponent clears the first; nothing
// here clears the second, so StillHeld is what keeps a released download component from being
// handed out.
lm_common::IComponent* g_pGameLogic = nullptr;
lm_common::IComponent* g_pDownloadManager = nullptr;

// A factory's object is handed out again only while the registry still holds it: after the
// release at shut-down the next call makes a new one instead of a deleted one.
bool StillHeld(const lm_common::IComponent* component) {
  return component != nullptr && lm_common::ComponentManager::GetInstance()->HasComponent(component);
}

// The factories are in place before the entry point runs.
struct FactoryRegistration {
  // Hands over function addresses and makes no component, so neither factory's work is done during
  // static initialisation.
  FactoryRegistration() {
    lm_common::ComponentManager* registry = lm_common::ComponentManager::GetInstance();
    registry->set_factory("NLogic::CGameLogicComponent", &createGameLogicComponent);
    registry->set_factory("LMDownloadManager", &createDownloadManager);
  }
};
const FactoryRegistration g_factoryRegistration;

const char* const kOuterManagerClass = "NLogic::COuterUnitManagerNormal";
// The section name carries the version text, so a "done" written by a build with another version
// text is not found here and that build's packages do not count as downloaded.
const std::string kPackageSection = std::string("Ver_") + CGameLogicComponent::kVersionText;

// The file name contains "IncreDown", one of the two marks PurgeStaleDownloads spares; under
// another name the package states could be deleted at the next start.
std::string PackageStatePath() { return DirUtil::getResourceDir() + "Download/IncreDown.ini"; }

// Looked up anew for each send, so no handle is kept across the main UI's lifetime.
LMFramework::LMEventHandle MainUIHandle() {
  LMFramework::LMEventManager* manager = LMFramework::LMEventManager::GetInstancePtr();
  return manager ? manager->GetHandlerByName(LM_ID_MAIN_UI) : LMFramework::LMEventHandle::None();
}

// The unit manager class and table life style of a scene, by the play mode of its record.
bool ChooseTableManager(int sceneID, const char** className, int* lifeStyle) {
  struct Rule {
    int mode;
    const char* className;
    int lifeStyle;
  };
  // Searched from the top, first match wins. A play mode missing from this table cannot be
  // entered: initInner logs an error and leaves the current manager in place.
  static const Rule kRules[] = {
      {0, "NLogic::CGameUnitManagerNormal", 0},
      {26, "NLogic::CGameUnitManagerNormal", 0},
      {28, "NLogic::CGameUnitManagerNormal", 0},
      {1, "NLogic::CGameUnitManagerWild", 0},
      {21, "NLogic::CGameUnitManagerWildEx", 0},
      {2, "NLogic::GameUnitManagerChallenge", 3},
      {6, "NLogic::GameUnitManagerChallenge", 3},
      {29, "NLogic::GameUnitManagerChallenge", 3},
      {30, "NLogic::GameUnitManagerChallenge", 3},
      {3, "NLogic::GameUnitManagerChallengeWild", 3},
      {7, "NLogic::GameUnitManagerChallengeWild", 3},
      {22, "NLogic::GameUnitManagerChallengeWildEx", 3},
      {23, "NLogic::GameUnitManagerChallengeWildEx", 3},
      {4, "NLogic::CGameUnitManagerCompetitive", 1},
      {27, "NLogic::CGameUnitManagerCompetitive", 1},
      {5, "NLogic::CGameUnitManagerCompetitiveWild", 1},
      {24, "NLogic::CGameUnitManagerCompetitiveWildEx", 1},
  };
  for (const LMOneSceneData& scene : LMDataManager::GetInstancePtr()->getOuterGameData()->m_vecSceneData) {
    if (static_cast<int>(scene.unSceneID) != sceneID) continue;
    for (const auto& rule : kRules) {
      if (rule.mode != scene.nPlayMode) continue;
      *className = rule.className;
      *lifeStyle = rule.lifeStyle;
      return true;
    }
    // The first record with the scene's ID decides. If its play mode has no rule, later records
    // are not tried.
    return false;
  }
  return false;
}

// An installed maker replaces CreateUnitManager entirely: when it returns null there is no second
// try with the built-in one. The caller takes ownership of the result.
LMFramework::CLogicUnitManagerBase* MakeManager(const char* className) {
  const CGameLogicComponent::UnitManagerMaker& maker = UnitMaker();
  return maker ? maker(className) : CreateUnitManager(className);
}

}  // namespace

lm_common::IComponent* createGameLogicComponent() {
  if (!StillHeld(g_pGameLogic)) g_pGameLogic = new CGameLogicComponent();
  return g_pGameLogic;
}

lm_common::IComponent* createDownloadManager() {
  if (StillHeld(g_pDownloadManager)) return g_pDownloadManager;
  const CGameLogicComponent::DownloadManagerMaker& maker = DownloadMaker();
  // A null result is not remembered as an answer: StillHeld refuses null, so the next call asks
  // again and finds a maker installed in the meantime.
  g_pDownloadManager = maker ? maker() : nullptr;
  return g_pDownloadManager;
}

// Affects managers made from now on. A lobby manager that already exists is kept, since
// createOuterUnitManager makes it once.
void CGameLogicComponent::SetUnitManagerMaker(UnitManagerMaker maker) { UnitMaker() = std::move(maker); }

void CGameLogicComponent::SetDownloadManagerMaker(DownloadManagerMaker maker) { DownloadMaker() = std::move(maker); }

CGameLogicComponent::CGameLogicComponent() : LMFramework::LMEventHandler(true) {
  // The name has to be set before reRegister, which registers the handler again so that it can be
  // found under that name.
  setName(LM_ID_GAME_LOGIC);
  reRegister();
  m_strSrvDir = ReadSrvDir(DirUtil::getResourceDir() + "gameConfig.xml");
  PurgeStaleDownloads();
}

CGameLogicComponent::~CGameLogicComponent() {
  // The managers' units leave before the managers go; the handler unregisters in its base.
  m_pCurUnitManager = nullptr;
  m_vecRetired.clear();
  m_pInnerUnitManager.reset();
  m_pOuterUnitManager.reset();
  // Cleared only if it points to this object, so destroying another instance leaves the shared one
  // reachable.
  if (g_pGameLogic == this) g_pGameLogic = nullptr;
}

// For number 2 the name ends in "_Pack_02.7z". The zero is fixed text, not padding, so 10 would
// give "_Pack_010.7z". The version number inside the name is what lets PurgeStaleDownloads keep
// the file.
std::string CGameLogicComponent::PackageName(int number) {
  return std::string("vexel_0") + kVersionNumber + "_Pack_0" + std::to_string(number) + ".7z";
}

// Two different fallbacks: a file that cannot be opened gives kDefaultSrvDir, while one that opens
// but yields no quoted srvdir value gives an empty string.
std::string CGameLogicComponent::ReadSrvDir(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "r");
  if (!file) return kDefaultSrvDir;
  // Zeroed so that an empty file leaves an empty text. fgets takes at most 259 characters at a
  // time, so a longer line arrives in pieces and srvdir has to be in the same piece as
  // "<fileList".
  char line[260] = {0};
  // Line by line up to the one holding the file list (or the last one read).
  while (std::fgets(line, sizeof(line), file)) {
    if (std::strstr(line, "<fileList")) break;
  }
  std::fclose(file);
  const std::string text = line;
  size_t attribute = text.find("srvdir=");
  if (attribute == std::string::npos) return std::string();
  // The 7 is the length of "srvdir=". With the attribute at 10 and the value abc, the quotes are
  // at 17 and 21, and the result is the 3 characters from 18.
  size_t open = text.find('"', attribute + 7);
  if (open == std::string::npos) return std::string();
  size_t close = text.find('"', open + 1);
  if (close == std::string::npos) return std::string();
  return text.substr(open + 1, close - open - 1);
}

void CGameLogicComponent::PurgeStaleDownloads() {
  // Against the resource root, never the current folder.
  const std::string folder = DirUtil::getResourceDir() + "Download";
  DIR* dir = ::opendir(folder.c_str());
  // No folder means nothing was downloaded yet, or it cannot be read; either way there is nothing
  // to purge.
  if (!dir) return;
  while (dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = folder + "/" + name;
    struct stat info;
    // lstat: a link is judged (and removed) as the link.
    if (::lstat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) continue;
    // Both marks may stand anywhere in the name. A file with neither is deleted.
    if (name.find("IncreDown") != std::string::npos || name.find(kVersionNumber) != std::string::npos) continue;
    ::unlink(path.c_str());
  }
  ::closedir(dir);
}

// Besides the destructor, this is the one place where retired managers are deleted, so they pile
// up in m_vecRetired for as long as no tick comes.
void CGameLogicComponent::update(double dt) {
  // Table managers left during the last frame go now, outside any dispatch of theirs.
  m_vecRetired.clear();
  if (m_pCurUnitManager) m_pCurUnitManager->updateUnits(dt);
}

// The text is a unit's type name. The pointer returned was a CLogicUnit*, so a caller must cast
// the void* back to exactly that type before going on to a derived one.
void* CGameLogicComponent::handleCommand(const std::string& text) { return findLogicUnit(text); }

// Asks the current manager alone: while a table is current, the lobby's units are not found here,
// though their manager still exists.
LMFramework::CLogicUnit* CGameLogicComponent::findLogicUnit(const std::string& typeName) {
  return m_pCurUnitManager ? m_pCurUnitManager->findUnit(typeName) : nullptr;
}

bool CGameLogicComponent::initComponent() {
  // dynamic_cast passes null through, so a missing component and one of another type take the same
  // way out. The game logic still counts as initialised, just without packages.
  auto* downloads =
      dynamic_cast<ILMDownloadManager*>(lm_common::ComponentManager::GetInstance()->FindComponent(LM_ID_DOWNLOAD));
  if (!downloads) return true;
  downloads->Initialize();
  // Set before the first queryAllDownload, so that the packages requested there can report back.
  // The lambdas hold a bare this, so the component has to be alive whenever one of them runs.
  downloads->SetCallbacks(
      [this](const std::string& folder, const std::string& package) { addToKeyFiles(folder, package); },
      [this](const std::string& name, int value) { sendResourceProgress(name, value); },
      [this](const std::string& name) { sendResourceFinishOne(name); });
  queryAllDownload(downloads);
  return true;
}

void CGameLogicComponent::initInner() {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  const int sceneID = store->getInGameUserData()->getSceneID();
  const char* className = nullptr;
  int lifeStyle = -1;
  if (!ChooseTableManager(sceneID, &className, &lifeStyle)) {
    // The lobby stays entered and current, so the player can go on from there.
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "%s, NOT FOUND HOW TO MAKE A INNER LogicUnit !!! nSceneID = %d",
           "NLogic::CGameLogicComponent::initInner", sceneID);
    return;
  }
  // Made before any unit leaves: a failure here returns with the lobby or the old table untouched.
  LMFramework::CLogicUnitManagerBase* made = MakeManager(className);
  if (!made) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "%s, no unit manager %s for nSceneID = %d",
           "NLogic::CGameLogicComponent::initInner", className, sceneID);
    return;
  }
  std::unique_ptr<LMFramework::CLogicUnitManagerBase> table(made);
  if (m_pOuterUnitManager) m_pOuterUnitManager->exitUnits();
  // A table entered without leaving the last one first: the old table's units leave first.
  if (m_pInnerUnitManager) {
    // Moves the current pointer off the old table first, so events and unit look-ups that come
    // while its units leave go to the lobby's manager.
    if (m_pCurUnitManager == m_pInnerUnitManager.get()) m_pCurUnitManager = m_pOuterUnitManager.get();
    retireInner();
  }
  // Stored before the units are created, so their creation and entry can already read the new
  // table's life style.
  store->getInGameUserData()->m_eLifeStyle = lifeStyle;
  m_pInnerUnitManager = std::move(table);
  m_pInnerUnitManager->createCommonUnits();
  m_pInnerUnitManager->createUnits();
  m_pInnerUnitManager->initUnits();
  m_pInnerUnitManager->enterUnits();
  store->m_bIsLogicInGame = true;
  // Switched last: while the new units are created, initialised and entered, EventProc and
  // findLogicUnit still use the previous manager.
  m_pCurUnitManager = m_pInnerUnitManager.get();
}

void CGameLogicComponent::createOuterUnitManager() {
  LMDataManager::GetInstancePtr()->m_bIsLogicInGame = false;
  if (!m_pOuterUnitManager) {
    // If this fails the pointer stays null, the current manager ends up null as well, and
    // EventProc answers false. The next call tries again.
    m_pOuterUnitManager.reset(MakeManager(kOuterManagerClass));
    if (m_pOuterUnitManager) {
      m_pOuterUnitManager->createCommonUnits();
      m_pOuterUnitManager->createUnits();
      m_pOuterUnitManager->initUnits();
    } else {
      LM_LOG(NOVA::LOG_ERROR, "GAME", "%s, no unit manager %s", "NLogic::CGameLogicComponent::createOuterUnitManager",
             kOuterManagerClass);
    }
  }
  // The table's units leave while their manager is still current; it may be in the middle of
  // offering the event that asked for the lobby, so it is deleted at the next tick, not here.
  if (m_pInnerUnitManager) retireInner();
  m_pCurUnitManager = m_pOuterUnitManager.get();
  // Runs on each return to the lobby, not just after creation. Unlike in initInner, the manager is
  // already current here, so look-ups made during entry find the lobby's units.
  if (m_pOuterUnitManager) m_pOuterUnitManager->enterUnits();
}

// The caller must check that there is a table manager. The move leaves m_pInnerUnitManager null,
// so a second call to createOuterUnitManager does not exit the same units twice.
void CGameLogicComponent::retireInner() {
  m_pInnerUnitManager->exitUnits();
  m_vecRetired.push_back(std::move(m_pInnerUnitManager));
}

bool CGameLogicComponent::EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                                    LMFramework::LMEventHandle sender) {
  (void)sender;  // the manager answers as itself
  if (!m_pCurUnitManager) {
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "[EventProc]: no current Logic! event type=%d, id=%d", nType, nEventID);
    return false;
  }
  // A unit may ask for the lobby inside this call and change m_pCurUnitManager; the manager
  // running the call survives because retireInner only parks it.
  return m_pCurUnitManager->EventProc(nType, nEventID, pParam, m_pCurUnitManager->getHandle());
}

void CGameLogicComponent::queryAllDownload(ILMDownloadManager* pManager) {
  if (!pManager) return;
  // Packages are numbered from 2 to 4, and each is checked on its own, so one that is done,
  // refused or without a state file does not hold up the others.
  for (int number = 2; number <= 4; ++number) {
    const std::string package = PackageName(number);
    // Read anew: the download callbacks may have changed the file since.
    LMConfigDataBase* state = ConfigManager::GetInstance()->GetConfigData(PackageStatePath(), CONFIG_FILE_INI, true);
    if (!state) continue;
    const std::string value = state->getString(kPackageSection, package, false);
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "[queryAllDownload]: check need down, %s", package.c_str());
    // Only "done" counts. A package left at "doing" by a run that ended early is requested again.
    if (value == "done") continue;
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "[queryAllDownload]: need down, %s", package.c_str());
    DownloadRequest request;
    request.strBaseUrl = m_strSrvDir;
    request.strFileName = package;
    request.nPriority = 5;
    request.bUnpack = true;
    // The state is written after the request is accepted; a refused package keeps its old value
    // and is tried at the next query.
    if (!pManager->Download(request)) continue;
    state->setOption(true);
    state->setString(kPackageSection, package, "doing", false, false);
    state->flush();
  }
}

void CGameLogicComponent::checkDownloads() {
  // With no download component the cast gives null and queryAllDownload returns at once.
  queryAllDownload(
      dynamic_cast<ILMDownloadManager*>(lm_common::ComponentManager::GetInstance()->FindComponent(LM_ID_DOWNLOAD)));
}

void CGameLogicComponent::addToKeyFiles(const std::string& folder, const std::string& packageName) {
  // If the list cannot be opened no characters are copied, and KeyFileNames gets an empty text.
  std::ifstream list(folder + "/KeyFiles.ctt", std::ios::binary);
  std::ostringstream text;
  text << list.rdbuf();
  for (const std::string& name : KeyFileNames(text.str())) {
    LMFramework::LMEventParamBase param;
    param.strParam1 = name;
    param.strParam2 = packageName;
    sendEvent(LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_RESOURCE_READY, &param, MainUIHandle());
    // The same parameters go out a second time, to the listeners of the other event manager; the
    // send above addresses the main UI's handle.
    CEventManager::GetInstancePtr()->DispatchEvent(LM_EV_LGE_RESOURCE_READY, &param);
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "[addToKeyFiles]: file got, send msg to load name=%s", name.c_str());
  }
  LMConfigDataBase* state = ConfigManager::GetInstance()->GetConfigData(PackageStatePath(), CONFIG_FILE_INI, true);
  if (!state) return;
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[addToKeyFiles]: download finished, %s", packageName.c_str());
  state->setOption(true);
  // Written after the files are announced. If the program ends before this, the value is still not
  // "done" and the package is fetched again at the next query.
  state->setString(kPackageSection, packageName, "done", false, false);
  state->flush();
}

void CGameLogicComponent::sendResourceProgress(const std::string& name, int value) {
  LMFramework::LMEventParamBase param;
  param.strParam1 = name;
  param.nParam1 = value;
  sendEvent(LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_RESOURCE_PROGRESS, &param, MainUIHandle());
}

// Goes to the main UI alone and carries just the name, unlike the ready event of addToKeyFiles,
// which also names the package.
void CGameLogicComponent::sendResourceFinishOne(const std::string& name) {
  LMFramework::LMEventParamBase param;
  param.strParam1 = name;
  sendEvent(LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_RESOURCE_FINISH_ONE, &param, MainUIHandle());
}

}  // namespace NLogic
