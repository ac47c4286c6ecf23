// The UI's entry for loading its layouts and the keeper of two start-up facts about the
// resource tree: the layouts the client knows (the key-file list) and the files each layout
// folder needs (the file-check table). With them it tells whether a layout's files are present
// and whether the table's resource package is complete, and resets the package records when
// they say "done" but files are missing.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace cocos2d::ui {
class Widget;
}

class CWidgetCache {
public:
  // The table layout every table entry asks about, and its package.
  static constexpr const char* kTableLayout = "image\\UI\\playing_pc\\InGame_Playing.json";
  static constexpr int kTablePackage = 2;
  static constexpr const char* kKeyFilesName = "KeyFilesAll.ctt";
  static constexpr const char* kFileCheckName = "GameFileCheck.ini";

  // The one cache (the display context's), made on first use; null once the context stopped.
  static CWidgetCache* getInstance();

  CWidgetCache() = default;
  virtual ~CWidgetCache() = default;
  CWidgetCache(const CWidgetCache&) = delete;
  CWidgetCache& operator=(const CWidgetCache&) = delete;

  // The layout tree the engine's reader builds from the file; null when it fails. Nothing is
  // kept.
  cocos2d::ui::Widget* createWidgetFromJsonFile(const char* fileName);
  // The per-frame hook: nothing to do.
  void update(float dt) { (void)dt; }
  // Reads the key-file list and the file-check table of the program's resource folder.
  void loadKeyFiles();
  // The same from another folder (with a trailing '/').
  void loadKeyFilesFrom(const std::string& folder);
  // Takes what another cache read with loadKeyFiles or loadKeyFilesFrom (its folder, layouts
  // and file lists): what reading the same unchanged files again would give, without reading.
  void copyKeyFilesFrom(const CWidgetCache& source);
  // Marks a registered layout present; an unknown name is logged.
  void resourceReady(std::string name);
  // True when every file the layout's folder lists exists under that folder as the path writes
  // it (or the developer switch "CheckNoFile" is set); false when the folder lists nothing or a
  // file is missing.
  bool checkRelativeResource(const std::string& layoutPath);
  // True when package 2, 3 or 4 is recorded "done" in "Download/IncreDown.ini".
  bool checkDownloadPackageDone(int index);
  // The table layout's files and package; a "done" record with missing files is reset to
  // "doing" for packages 2 to 4 and the downloads are queried again.
  bool isLayoutPackageReady();
  // True when the resource folder followed by the path names an existing file.
  bool fileExists(const std::string& relativePath) const;

  const std::map<std::string, bool>& getRegisteredLayouts() const { return m_mapRegisteredLayouts; }
  const std::map<std::string, std::vector<std::string>>& getFolderFiles() const { return m_mapFolderFiles; }

private:
  std::string m_strFolder;  // the folder the key files were read from
  std::map<std::string, bool> m_mapRegisteredLayouts;
  std::map<std::string, std::vector<std::string>> m_mapFolderFiles;
};
