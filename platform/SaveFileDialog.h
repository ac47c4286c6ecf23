// Where the player picks the file a picture is saved to: the desktop's save dialog behind one
// small interface. The program uses the desktop adapter (the desktop's own file chooser when
// one is installed, else a fixed name in the pictures folder); tests install a scripted one.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace lm {

struct SaveFileFilter {
  std::string label;    // what the player reads, "PNG picture (*.png)"
  std::string pattern;  // "*.png"
};

struct SaveFileRequest {
  std::string folder;       // proposed folder, without a trailing separator
  std::string defaultName;  // proposed file name in it
  std::vector<SaveFileFilter> filters;
  std::string defaultExtension;  // without the dot; added to a chosen name that has none
};

class ISaveFileDialog {
public:
  virtual ~ISaveFileDialog() = default;
  // The path the player chose; false when cancelled or when no dialog could be shown.
  virtual bool choosePath(const SaveFileRequest& request, std::string* pPath) = 0;
  // Whether the existing file at the path may be replaced.
  virtual bool confirmReplace(const std::string& path) = 0;
};

// The whole choice: the dialog's path, the default extension added to a name without one, and
// the player asked before an existing file is replaced. False: nothing is to be written.
bool ChooseSaveFile(ISaveFileDialog& dialog, const SaveFileRequest& request, std::string* pPath);

// The player's pictures folder: $XDG_PICTURES_DIR, else $HOME/Pictures when it exists, else
// $HOME, else the working folder ("."). No trailing separator.
std::string PicturesDir();

// The player's desktop folder: $XDG_DESKTOP_DIR, else $HOME/Desktop, when it is a folder; empty
// when there is none (nothing is saved there then). No trailing separator.
std::string DesktopDir();

// The desktop's dialog: "zenity" or "kdialog" found in the search folders (the PATH's by
// default), started with an argument vector, never through a shell. Without either, the
// proposed name in the proposed folder is taken and an existing file is never replaced.
class DesktopSaveFileDialog : public ISaveFileDialog {
public:
  DesktopSaveFileDialog();
  explicit DesktopSaveFileDialog(std::vector<std::string> searchDirs);

  bool choosePath(const SaveFileRequest& request, std::string* pPath) override;
  bool confirmReplace(const std::string& path) override;

  // The chooser's full path, "" when none was found.
  const std::string& chooser() const { return m_strChooser; }

private:
  std::string m_strChooser;
  bool m_bZenity = false;
};

// The dialog every save goes through; null puts the desktop adapter back. Main thread.
void SetSaveFileDialog(std::unique_ptr<ISaveFileDialog> dialog);
ISaveFileDialog& GetSaveFileDialog();

}  // namespace lm
