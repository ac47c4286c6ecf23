// A save dialog that answers as a test scripts it: the path the player "types" (or a cancel),
// and the answer to the replace question. It notes each request and each question, so a test
// sees what the player was offered and whether they were asked. Installed for the test's life.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/SaveFileDialog.h"

namespace lmtest {

class ScriptedSaveDialog : public lm::ISaveFileDialog {
public:
  struct Script {
    bool cancel = false;
    std::string path;  // "" takes the proposed folder and name
    bool replace = false;
    std::vector<lm::SaveFileRequest> requests;
    std::vector<std::string> questions;
  };

  explicit ScriptedSaveDialog(Script* script) : m_pScript(script) {}

  bool choosePath(const lm::SaveFileRequest& request, std::string* pPath) override {
    m_pScript->requests.push_back(request);
    if (m_pScript->cancel) return false;
    *pPath = m_pScript->path.empty() ? request.folder + "/" + request.defaultName : m_pScript->path;
    return true;
  }
  bool confirmReplace(const std::string& path) override {
    m_pScript->questions.push_back(path);
    return m_pScript->replace;
  }

private:
  Script* m_pScript;
};

// Installs a scripted dialog on construction and puts the desktop one back at the end.
class ScopedSaveDialog {
public:
  ScopedSaveDialog() { lm::SetSaveFileDialog(std::make_unique<ScriptedSaveDialog>(&script)); }
  ~ScopedSaveDialog() { lm::SetSaveFileDialog(nullptr); }
  ScopedSaveDialog(const ScopedSaveDialog&) = delete;
  ScopedSaveDialog& operator=(const ScopedSaveDialog&) = delete;

  ScriptedSaveDialog::Script script;
};

}  // namespace lmtest
