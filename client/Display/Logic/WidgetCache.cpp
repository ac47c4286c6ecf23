// The widget cache and its resource checks.
#include "Display/Logic/WidgetCache.h"

#include <errno.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

#include "ConfigTables/Config/ConfigManager.h"
#include "ConfigTables/Config/LMConfigDataBase.h"
#include "Display/Logic/DisplayContext.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/WidgetCacheFiles.h"
#include "GameLogic/Control/GameLogicComponent.h"
#include "engine/ui/Widget.h"
#include "engine/ui/reader/GUIReader.h"
#include "platform/ComponentManager.h"
#include "platform/ProgramDir.h"
#include "sdk/DirUtil.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/LMComponentIds.h"

namespace {

// The version text is part of the section name, so a package recorded "done" under another
// version's section does not count for this one.
const std::string kPackageSection = std::string("Ver_") + NLogic::CGameLogicComponent::kVersionText;

// The download state table lies where the downloads write it.
std::string PackageStatePath() { return DirUtil::getResourceDir() + "Download/IncreDown.ini"; }

std::string Lower(std::string text) {
  // The character is taken as unsigned because tolower is undefined for negative values, which
  // bytes above 127 could otherwise give.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

CWidgetCache* CWidgetCache::getInstance() { return DisplaySlot<CWidgetCache>::Get(); }

cocos2d::ui::Widget* CWidgetCache::createWidgetFromJsonFile(const char* fileName) {
  if (!fileName) return nullptr;
  return cocos2d::extension::GUIReader::shareReader()->widgetFromJsonFile(fileName);
}

void CWidgetCache::loadKeyFiles() { loadKeyFilesFrom(lm::ResourceDir()); }

void CWidgetCache::loadKeyFilesFrom(const std::string& folder) {
  // Set before anything is read, because fileExists below resolves the layouts against it. It
  // stays changed even when the list cannot be opened, while the maps then keep their former
  // content.
  m_strFolder = folder;
  std::ifstream list(folder + kKeyFilesName, std::ios::binary);
  if (!list) return;
  std::ostringstream text;
  text << list.rdbuf();
  // A set, so that a folder shared by several layouts is looked up only once in the file-check
  // table.
  std::set<std::string> folders;
  for (const std::string& layout : NDisplay::KeyFileLayouts(text.str())) {
    m_mapRegisteredLayouts[layout] = fileExists(layout);
    const std::string layoutFolder = NDisplay::LayoutFolder(layout);
    if (!layoutFolder.empty()) folders.insert(layoutFolder);
  }
  LMConfigDataBase* table = ConfigManager::GetInstance()->GetConfigData(folder + kFileCheckName, CONFIG_FILE_INI, true);
  if (!table) return;
  for (const std::string& layoutFolder : folders) {
    const std::string section = Lower(layoutFolder);
    bool listed = false;
    std::vector<std::string> files = NDisplay::FileCheckList(*table, section, &listed);
    // Only a folder reported as listed gets an entry. For one without an entry
    // checkRelativeResource answers false, so a missing table makes layouts count as incomplete
    // rather than complete.
    if (listed) m_mapFolderFiles[section] = std::move(files);
  }
}

void CWidgetCache::copyKeyFilesFrom(const CWidgetCache& source) {
  if (&source == this) return;
  m_strFolder = source.m_strFolder;
  m_mapRegisteredLayouts = source.m_mapRegisteredLayouts;
  m_mapFolderFiles = source.m_mapFolderFiles;
}

void CWidgetCache::resourceReady(std::string name) {
  // The name must match the key-file list exactly; neither case nor slashes are adjusted here,
  // unlike in checkRelativeResource.
  auto it = m_mapRegisteredLayouts.find(name);
  if (it == m_mapRegisteredLayouts.end()) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[resourceReady]: widget not registered! name=%s", name.c_str());
    return;
  }
  it->second = true;
}

bool CWidgetCache::checkRelativeResource(const std::string& layoutPath) {
  NDisplay::IClientTestKeys* keys = nullptr;
  // The switch skips the file check only; isLayoutPackageReady still asks for the package record.
  if (fetchLogicBehavior(&keys) && keys->hasClientTestKey("CheckNoFile")) return true;
  std::string content = layoutPath;
  std::replace(content.begin(), content.end(), '\\', '/');
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[checkRelativeResource]: string replace -- name=%s, content=%s", layoutPath.c_str(),
         content.c_str());
  const size_t slash = content.rfind('/');
  // The table is keyed by the lower-case folder; the files are looked for under the folder as
  // the layout path writes it, since names on this system are case-sensitive.
  const std::string written = slash == std::string::npos ? content : content.substr(0, slash);
  const std::string folder = Lower(written);
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[checkRelativeResource]: string transform -- strContent=%s, strPath=%s",
         content.c_str(), folder.c_str());
  auto it = m_mapFolderFiles.find(folder);
  if (it == m_mapFolderFiles.end()) {
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "[checkRelativeResource]: no relative file! -- strContent=%s, strPath=%s",
           content.c_str(), folder.c_str());
    return false;
  }
  // Before any key files were loaded or copied, the program's resource folder serves as the root.
  const std::string root = m_strFolder.empty() ? lm::ResourceDir() : m_strFolder;
  for (const std::string& file : it->second) {
    const std::string full = root + written + "/" + file;
    // F_OK asks only whether the name exists, not whether the file can be read or is complete. The
    // first missing file ends the check.
    const int access = ::access(lm::NativePath(full).c_str(), F_OK);
    if (access != 0) {
      LM_LOG(NOVA::LOG_EVENT, "GAME", "[checkRelativeResource]: resource lost! access=%d, err=%d, name=%s, input=%s",
             access, errno, full.c_str(), layoutPath.c_str());
      return false;
    }
  }
  return true;
}

bool CWidgetCache::checkDownloadPackageDone(int index) {
  bool done = false;
  // Other indexes give false without reading the table. A missing table also counts as not done.
  if (index >= 2 && index <= 4) {
    LMConfigDataBase* table = ConfigManager::GetInstance()->GetConfigData(PackageStatePath(), CONFIG_FILE_INI, true);
    done = table && table->getString(kPackageSection, NLogic::CGameLogicComponent::PackageName(index), false) == "done";
  }
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[checkDownloadPackageDone]: index: %d, ret: %d", index, done ? 1 : 0);
  return done;
}

bool CWidgetCache::isLayoutPackageReady() {
  const bool filesOk = checkRelativeResource(kTableLayout);
  const bool packageDone = checkDownloadPackageDone(kTablePackage);
  // Files present but no "done" record gives false: the download may still be writing. Files
  // missing and no record also gives false, and the records are left alone. Only a "done" record
  // with missing files goes on to the reset below.
  if (filesOk) return packageDone;
  if (!packageDone) return false;
  // Recorded complete, yet files are missing: the packages load again.
  for (int index = 2; index <= 4; ++index) {
    LMConfigDataBase* table = ConfigManager::GetInstance()->GetConfigData(PackageStatePath(), CONFIG_FILE_INI, false);
    if (!table) break;
    table->setOption(true);
    table->setString(kPackageSection, NLogic::CGameLogicComponent::PackageName(index), "doing", true, false);
  }
  auto* logic = dynamic_cast<NLogic::CGameLogicComponent*>(
      lm_common::ComponentManager::GetInstance()->FindComponent(LM_ID_GAME_LOGIC));
  // The records must read "doing" before this call, so that the query does not find the packages
  // marked finished.
  if (logic) logic->checkDownloads();
  // The answer for this call stays false whatever the query starts; the caller has to ask again
  // later. While package 2 reads "doing", such a call stops at the package test and does not
  // repeat the reset.
  return false;
}

bool CWidgetCache::fileExists(const std::string& relativePath) const {
  const std::string root = m_strFolder.empty() ? lm::ResourceDir() : m_strFolder;
  return ::access(lm::NativePath(root + relativePath).c_str(), F_OK) == 0;
}
