// The save dialog: the choice's checks (default extension, replace question, cancel), the
// pictures folder, and the desktop adapter with stand-in choosers in a temporary folder that
// note the argument vector they were started with, and without any chooser.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "platform/SaveFileDialog.h"
#include "support/ScopedEnv.h"
#include "support/ScriptedSaveDialog.h"
#include "support/TempDir.h"

namespace {

// The proposed name ends in .jpg while the default extension is png, so a test that takes the
// proposal also shows that an extension already present is kept.
lm::SaveFileRequest Request(const std::string& folder) {
  lm::SaveFileRequest request;
  request.folder = folder;
  request.defaultName = "BigShare_1_2_3.jpg";
  request.filters = {{"PNG picture (*.png)", "*.png"}, {"JPEG picture (*.jpg)", "*.jpg"}};
  request.defaultExtension = "png";
  return request;
}

// A stand-in chooser: writes each argument on its own line to args.txt beside it, prints the
// answer file's content and exits with the status file's number.
std::string WriteChooser(const lmtest::TempDir& dir, const std::string& name, const std::string& answer, int status) {
  // Each call overwrites the answer and the script under the same names, so a dialog built earlier
  // behaves differently at its next run without being rebuilt.
  dir.write("answer.txt", answer);
  // The ": >" line empties args.txt at every start, so the file holds the arguments of the latest
  // run only. The paths stand in single quotes and so must not contain one themselves.
  const std::string script = "#!/bin/sh\n: > '" + dir.file("args.txt") +
                             "'\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + dir.file("args.txt") +
                             "'; done\ncat '" + dir.file("answer.txt") + "'\nexit " + std::to_string(status) + "\n";
  const std::string path = dir.write("bin/" + name, script);
  // Without the execute bit the script could not be started as a program.
  chmod(path.c_str(), 0755);
  // The folder is returned, not the script's path, because the dialog takes a list of folders and
  // looks for the chooser in them.
  return dir.file("bin");
}

TEST(SaveFileChoiceTest, AddsTheDefaultExtensionAsksBeforeReplacingAndHonoursCancel) {
  lmtest::TempDir dir;
  dir.write("old.png", "x");
  struct Case {
    const char* typed;
    bool cancel;
    // The answer to the replace question; it matters only where the final path names a file that
    // exists, here old.png.
    bool replace;
    bool chosen;
    const char* path;  // relative to the folder
    int questions;
  };
  // The extension is sought in the last name only, so the dot in "a.b/x" does not count, and a
  // leading dot as in ".hidden" starts no extension. "old" becomes "old.png" before the check for
  // an existing file, which is why it raises a question.
  const Case cases[] = {
      {"x", false, false, true, "x.png", 0},
      {"x.jpg", false, false, true, "x.jpg", 0},
      {"a.b/x", false, false, true, "a.b/x.png", 0},
      {".hidden", false, false, true, ".hidden.png", 0},
      {"x", true, false, false, "", 0},
      {"old.png", false, false, false, "", 1},
      {"old", false, true, true, "old.png", 1},
  };
  for (const Case& c : cases) {
    lmtest::ScriptedSaveDialog::Script script;
    script.cancel = c.cancel;
    script.path = dir.file(c.typed);
    script.replace = c.replace;
    // The dialog gets a pointer to the script and notes its questions there, so the script must
    // outlive it and is read after the choice.
    lmtest::ScriptedSaveDialog dialog(&script);
    // A refused or cancelled choice must leave the caller's path alone, and this text would show a
    // write.
    std::string path = "untouched";
    EXPECT_EQ(lm::ChooseSaveFile(dialog, Request(dir.path()), &path), c.chosen) << c.typed;
    EXPECT_EQ(path, c.chosen ? dir.file(c.path) : "untouched") << c.typed;
    EXPECT_EQ(static_cast<int>(script.questions.size()), c.questions) << c.typed;
  }
}

TEST(SaveFileChoiceTest, PicturesFolderFollowsTheDesktopSettingThenHome) {
  lmtest::TempDir dir;
  // The .keep files are there only to bring their folders into being.
  dir.write("home/Pictures/.keep", "");
  dir.write("bare/.keep", "");
  dir.write("xdg/.keep", "");
  {
    lmtest::ScopedEnv xdg("XDG_PICTURES_DIR", dir.file("xdg").c_str());
    lmtest::ScopedEnv home("HOME", dir.file("home").c_str());
    EXPECT_EQ(lm::PicturesDir(), dir.file("xdg"));
  }
  {
    // A desktop setting that names a missing folder is passed over, and Pictures under the home is
    // taken.
    lmtest::ScopedEnv xdg("XDG_PICTURES_DIR", dir.file("missing").c_str());
    lmtest::ScopedEnv home("HOME", dir.file("home").c_str());
    EXPECT_EQ(lm::PicturesDir(), dir.file("home/Pictures"));
  }
  {
    lmtest::ScopedEnv xdg("XDG_PICTURES_DIR", nullptr);
    lmtest::ScopedEnv home("HOME", dir.file("bare").c_str());
    // Without a Pictures folder the home itself is the answer; DesktopDir gives an empty text in
    // the same case.
    EXPECT_EQ(lm::PicturesDir(), dir.file("bare"));
  }
}

TEST(SaveFileChoiceTest, DesktopFolderFollowsTheDesktopSettingThenHomeElseNone) {
  lmtest::TempDir dir;
  dir.write("home/Desktop/.keep", "");
  dir.write("bare/.keep", "");
  dir.write("xdg/.keep", "");
  struct Case {
    const char* xdg;  // under dir, or null for none set
    const char* home;
    const char* expected;  // under dir, or "" for none
  };
  const Case cases[] = {
      {"xdg", "home", "xdg"},    {"missing", "home", "home/Desktop"}, {nullptr, "home", "home/Desktop"},
      {nullptr, "bare", ""},  // a home without a desktop: nowhere, never the home itself
      {"missing", "absent", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + c.home);
    const std::string xdgPath = c.xdg ? dir.file(c.xdg) : std::string();
    lmtest::ScopedEnv xdg("XDG_DESKTOP_DIR", c.xdg ? xdgPath.c_str() : nullptr);
    lmtest::ScopedEnv home("HOME", dir.file(c.home).c_str());
    // An expected "" means an empty answer, not the test folder itself, so it is not passed
    // through dir.file.
    EXPECT_EQ(lm::DesktopDir(), *c.expected ? dir.file(c.expected) : std::string());
  }
  lmtest::ScopedEnv xdg("XDG_DESKTOP_DIR", nullptr);
  lmtest::ScopedEnv home("HOME", nullptr);
  EXPECT_EQ(lm::DesktopDir(), "");
}

TEST(DesktopSaveDialogTest, WithoutAChooserTakesTheProposedNameButNeverReplacesAFile) {
  lmtest::TempDir dir;
  // The folders to search are handed in, so a chooser installed on the machine cannot change the
  // result.
  lm::DesktopSaveFileDialog dialog(std::vector<std::string>{dir.file("nothing-here")});
  EXPECT_EQ(dialog.chooser(), "");
  std::string path;
  ASSERT_TRUE(lm::ChooseSaveFile(dialog, Request(dir.path()), &path));
  EXPECT_EQ(path, dir.file("BigShare_1_2_3.jpg"));
  dir.write("BigShare_1_2_3.jpg", "old");
  // The first choice filled the path, so it is emptied to show that the refused one writes
  // nothing.
  path.clear();
  // With no chooser there is nobody to ask about replacing, so an existing file counts as a
  // refusal.
  EXPECT_FALSE(lm::ChooseSaveFile(dialog, Request(dir.path()), &path));
  EXPECT_EQ(path, "");
  EXPECT_EQ(dir.read("BigShare_1_2_3.jpg"), "old");
}

TEST(DesktopSaveDialogTest, RunsZenityWithAnArgumentVectorAndReadsTheChosenPath) {
  lmtest::TempDir dir;
  // A name a shell would expand: it must reach the chooser as it is.
  const std::string folder = dir.file("$(touch pwned) pics");
  const std::string bin = WriteChooser(dir, "zenity", dir.file("chosen") + "\n", 0);
  // The first folder holds no chooser, so the search has to go on to the second.
  lm::DesktopSaveFileDialog dialog(std::vector<std::string>{dir.file("empty"), bin});
  ASSERT_EQ(dialog.chooser(), bin + "/zenity");
  std::string path;
  ASSERT_TRUE(lm::ChooseSaveFile(dialog, Request(folder), &path));
  // The line end printed by the chooser is removed before the extension is added; otherwise it
  // would end up inside the name. chosen.png does not exist yet, so no question follows and
  // args.txt still shows the file selection.
  EXPECT_EQ(path, dir.file("chosen.png"));
  EXPECT_EQ(dir.read("args.txt"), "--file-selection\n--save\n--filename=" + folder +
                                      "/BigShare_1_2_3.jpg\n--file-filter=PNG picture (*.png) | *.png\n"
                                      "--file-filter=JPEG picture (*.jpg) | *.jpg\n");
  // A shell would have run the touch command in the folder's name. Its file could lie in the test
  // folder or in the working directory, so both are looked at.
  EXPECT_FALSE(lmtest::Exists(dir.file("pwned")));
  EXPECT_FALSE(lmtest::Exists("pwned"));

  // An existing file: the chooser is asked; its "no" (status 1) keeps the file.
  dir.write("chosen.png", "old");
  WriteChooser(dir, "zenity", dir.file("chosen.png") + "\n", 1);
  EXPECT_FALSE(lm::ChooseSaveFile(dialog, Request(folder), &path));
  WriteChooser(dir, "zenity", dir.file("chosen.png") + "\n", 0);
  ASSERT_TRUE(lm::ChooseSaveFile(dialog, Request(folder), &path));
  // The chooser ran twice, first for the path and then for the question; only the second run's
  // arguments are left in args.txt.
  EXPECT_EQ(dir.read("args.txt"), "--question\n--text=" + dir.file("chosen.png") + " exists. Replace it?\n");
}

TEST(DesktopSaveDialogTest, KdialogGetsItsFiltersAndACancelChoosesNothing) {
  lmtest::TempDir dir;
  const std::string bin = WriteChooser(dir, "kdialog", "", 1);
  lm::DesktopSaveFileDialog dialog(std::vector<std::string>{bin});
  std::string path = "untouched";
  EXPECT_FALSE(lm::ChooseSaveFile(dialog, Request(dir.path()), &path));
  EXPECT_EQ(path, "untouched");
  // Here the proposed path is an argument of its own and a filter puts the pattern before its
  // label, the reverse of the order zenity gets.
  EXPECT_EQ(dir.read("args.txt"), "--getsavefilename\n" + dir.path() +
                                      "/BigShare_1_2_3.jpg\n*.png|PNG picture (*.png)\n*.jpg|JPEG picture (*.jpg)\n");
  // Status 0 with an empty answer is no choice either.
  WriteChooser(dir, "kdialog", "\n", 0);
  EXPECT_FALSE(lm::ChooseSaveFile(dialog, Request(dir.path()), &path));
}

}  // namespace
