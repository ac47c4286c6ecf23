// The save dialog: the choice with its checks, and the desktop adapter over zenity or kdialog.
#include "platform/SaveFileDialog.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "platform/StandInLog.h"

// Turns a save request into a checked path, asking the user through an external chooser program
// when one is found. ChooseSaveFile drives whichever ISaveFileDialog it is given: first
// choosePath, then, if the final name is taken, confirmReplace. The desktop adapter picks its
// chooser once, in its constructor, and both of its questions run that program through RunChooser,
// which blocks until it exits. One dialog is shared by the process and built on first use unless
// another was set.
extern char** environ;

namespace lm {

namespace {

bool ExistsForSave(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

bool IsSaveFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsChooserProgram(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The file name part has a dot that is not its first character.
bool NameHasExtension(const std::string& path) {
  // Only the last path part counts: "/a.b/shot", ".png" and "shot." give false, "shot.png" gives
  // true.
  const size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.find_last_of('.');
  return dot != std::string::npos && dot != 0 && dot + 1 < name.size();
}

std::vector<std::string> SearchPathDirs() {
  std::vector<std::string> dirs;
  const char* path = std::getenv("PATH");
  std::string all = path ? path : "";
  size_t start = 0;
  // The bound includes size(), so an empty tail still makes a last round; empty entries are
  // dropped, so "/usr/bin::/bin" yields two folders.
  while (start <= all.size()) {
    const size_t colon = all.find(':', start);
    const std::string dir = all.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    if (!dir.empty()) dirs.push_back(dir);
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  return dirs;
}

// Runs the program with the arguments (no shell) and collects its standard output; the exit
// status, or -1 when it could not be started or did not exit normally.
int RunChooser(const std::vector<std::string>& args, std::string* pOut) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child performs these in the order added: the write end must become its standard output
  // before both pipe descriptors are closed.
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  std::vector<char*> argv;
  // argv borrows the strings' memory, so args must stay alive and unchanged until the spawn
  // returns.
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its write end, or the read loop below would never see end of file.
  close(fds[1]);
  if (started != 0) {
    close(fds[0]);
    StandInLog("save dialog: cannot start %s (%d)", args[0].c_str(), started);
    return -1;
  }
  char buffer[512];
  // Reading to the end comes before waitpid: a child blocked on a full pipe would never exit.
  for (;;) {
    const ssize_t got = read(fds[0], buffer, sizeof buffer);
    if (got > 0) {
      if (pOut) pOut->append(buffer, static_cast<size_t>(got));
    } else if (got < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  close(fds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::unique_ptr<ISaveFileDialog>& InstalledSaveDialog() {
  static std::unique_ptr<ISaveFileDialog> dialog;
  return dialog;
}

}  // namespace

// False means nothing was chosen or replacing was refused; *pPath is written only on success.
bool ChooseSaveFile(ISaveFileDialog& dialog, const SaveFileRequest& request, std::string* pPath) {
  std::string path;
  if (!dialog.choosePath(request, &path) || path.empty()) return false;
  // The extension is added before the existence check, so that "shot" with default "png" asks
  // about "shot.png", the file really written.
  if (!NameHasExtension(path) && !request.defaultExtension.empty()) path += "." + request.defaultExtension;
  if (ExistsForSave(path) && !dialog.confirmReplace(path)) return false;
  if (pPath) *pPath = path;
  return true;
}

std::string PicturesDir() {
  const char* pictures = std::getenv("XDG_PICTURES_DIR");
  if (pictures && *pictures && IsSaveFolder(pictures)) return pictures;
  const char* home = std::getenv("HOME");
  if (!home || !*home) return ".";
  const std::string inHome = std::string(home) + "/Pictures";
  return IsSaveFolder(inHome) ? inHome : std::string(home);
}

// Unlike PicturesDir, this never falls back to the home folder; an empty result means no desktop
// folder was found.
std::string DesktopDir() {
  const char* desktop = std::getenv("XDG_DESKTOP_DIR");
  if (desktop && *desktop && IsSaveFolder(desktop)) return desktop;
  const char* home = std::getenv("HOME");
  if (!home || !*home) return std::string();
  const std::string inHome = std::string(home) + "/Desktop";
  return IsSaveFolder(inHome) ? inHome : std::string();
}

DesktopSaveFileDialog::DesktopSaveFileDialog() : DesktopSaveFileDialog(SearchPathDirs()) {}

DesktopSaveFileDialog::DesktopSaveFileDialog(std::vector<std::string> searchDirs) {
  // The name is the outer loop, so zenity in the last folder still wins over kdialog in the first.
  // With neither, m_strChooser stays empty.
  for (const char* name : {"zenity", "kdialog"}) {
    for (const std::string& dir : searchDirs) {
      const std::string candidate = dir + "/" + name;
      if (!IsChooserProgram(candidate)) continue;
      m_strChooser = candidate;
      m_bZenity = std::string(name) == "zenity";
      return;
    }
  }
}

bool DesktopSaveFileDialog::choosePath(const SaveFileRequest& request, std::string* pPath) {
  const std::string proposed = request.folder + "/" + request.defaultName;
  // Without a chooser the proposal is accepted unasked; confirmReplace then refuses, so
  // ChooseSaveFile succeeds only for a name not yet taken.
  if (m_strChooser.empty()) {
    *pPath = proposed;
    return true;
  }
  std::vector<std::string> args{m_strChooser};
  if (m_bZenity) {
    args.insert(args.end(), {"--file-selection", "--save", "--filename=" + proposed});
    for (const SaveFileFilter& filter : request.filters)
      args.push_back("--file-filter=" + filter.label + " | " + filter.pattern);
  } else {
    // kdialog takes all filters as one argument, one per line with the pattern first, such as
    // "*.png|Images".
    std::string filters;
    for (const SaveFileFilter& filter : request.filters) {
      if (!filters.empty()) filters += "\n";
      filters += filter.pattern + "|" + filter.label;
    }
    args.insert(args.end(), {"--getsavefilename", proposed, filters});
  }
  std::string out;
  // A cancelled dialog and a chooser that failed to start both end here, as no choice.
  if (RunChooser(args, &out) != 0) return false;
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  if (out.empty()) return false;
  *pPath = out;
  return true;
}

bool DesktopSaveFileDialog::confirmReplace(const std::string& path) {
  if (m_strChooser.empty()) {
    StandInLog("save dialog: %s exists and is not replaced", path.c_str());
    return false;
  }
  const std::string question = path + " exists. Replace it?";
  std::vector<std::string> args{m_strChooser};
  if (m_bZenity)
    args.insert(args.end(), {"--question", "--text=" + question});
  else
    args.insert(args.end(), {"--yesno", question});
  // Only exit status 0 is a yes; a failed start gives -1 and so keeps the existing file.
  return RunChooser(args, nullptr) == 0;
}

// Destroys the previous dialog, so references from GetSaveFileDialog end here; null makes the next
// call build a desktop dialog.
void SetSaveFileDialog(std::unique_ptr<ISaveFileDialog> dialog) { InstalledSaveDialog() = std::move(dialog); }

ISaveFileDialog& GetSaveFileDialog() {
  if (!InstalledSaveDialog()) InstalledSaveDialog().reset(new DesktopSaveFileDialog());
  return *InstalledSaveDialog();
}

}  // namespace lm
