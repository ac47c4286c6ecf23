// The readers of the widget cache's two start-up files: the key-file list "KeyFilesAll.ctt"
// (which layouts the client knows) and the file-check table "GameFileCheck.ini" (which files
// each layout folder needs). Both are outside input: nothing in them sets a size or a path
// outside the program's folder.
#pragma once

#include <string>
#include <vector>

class LMConfigDataBase;

namespace NDisplay {

// Longest path a key-file line may give; longer lines are skipped.
constexpr size_t kMaxKeyFileLine = 259;

// The layouts of a key-file list, in order: lines trimmed at both ends as a package's key
// files are (UTF-8 names kept), '\' turned into '/', lines naming a ".json" only.
std::vector<std::string> KeyFileLayouts(const std::string& text);
// The folder of a layout path (before its last '/'); empty when it has none.
std::string LayoutFolder(const std::string& layout);
// The files section `folder` of the file-check table lists: "count" entries "file_1" ...
// "file_<count>", empty values skipped; an empty list when the count is 0 or missing. Only keys
// present are read, so a count of any size costs what the section holds.
std::vector<std::string> FileCheckList(LMConfigDataBase& table, const std::string& folder, bool* pListed);

}  // namespace NDisplay
