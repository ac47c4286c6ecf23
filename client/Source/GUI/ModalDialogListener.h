// The modal-dialog tracker: per scene, the dialogs on screen in ascending level (equal levels in
// the order shown; the last is the topmost). After every change each dialog of the scene hears
// its depth under the topmost one, so a dialog that cannot be covered (the web view) can step
// aside while something lies above it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Display/Logic/DisplayServices.h"

class IModalDialog;

class ModalDialogListener final : public NDisplay::IModalDialogListener {
public:
  struct Entry {
    IModalDialog* pDialog;  // not owned
    int nLevel;
    std::string strName;
    bool operator==(const Entry& other) const {
      return pDialog == other.pDialog && nLevel == other.nLevel && strName == other.strName;
    }
  };
  using EntryList = std::vector<Entry>;

  ModalDialogListener();

  // The one tracker (the toolkit context's), made on first use; null once the context stopped.
  static ModalDialogListener* getInstance();
  // The tracker when it exists, never made.
  static ModalDialogListener* peekInstance();

  // Both act on the list of the director's running scene.
  void onWindowShow(IModalDialog* pDialog, int nLevel, const char* szName) override;
  void onWindowHide(IModalDialog* pDialog, int nLevel, const char* szName) override;
  // Removes the dialog's entries from every scene and tells the rest of each list their depths.
  void onDialogDestroyed(IModalDialog* pDialog) override;

  // Each dialog of the list hears (depth, count), from the topmost (depth 0) down.
  void notifyLevel(const EntryList& list);
  // Logs the whole map.
  void logError() const;

  const std::map<std::string, EntryList>& getScenes() const { return m_scenes; }

private:
  std::map<std::string, EntryList> m_scenes;
};
