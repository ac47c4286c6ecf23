// The modal-dialog tracker.
#include "Source/GUI/ModalDialogListener.h"

#include <algorithm>

#include "Display/Logic/ModalDialog.h"
#include "Source/GUI/ToolkitContext.h"
#include "Source/GUI/ToolkitServices.h"
#include "sdk/Log/LMLog.h"

namespace {

// Dialogs report through the display framework's service slot; this forwarder fills it before
// the first dialog can exist and reaches the tracker on demand (a destruction never makes one).
class TrackerForwarder : public NDisplay::IModalDialogListener {
public:
  TrackerForwarder() {
    // Fills the slot only when it is empty, so a listener installed earlier stays in place.
    if (!NDisplay::DisplayServices::modalDialogListener) NDisplay::DisplayServices::modalDialogListener = this;
  }
  void onWindowShow(IModalDialog* pDialog, int nLevel, const char* szName) override {
    // The tracker is null once the toolkit context has stopped, and the report is then dropped.
    if (ModalDialogListener* tracker = ModalDialogListener::getInstance())
      tracker->onWindowShow(pDialog, nLevel, szName);
  }
  void onWindowHide(IModalDialog* pDialog, int nLevel, const char* szName) override {
    if (ModalDialogListener* tracker = ModalDialogListener::getInstance())
      tracker->onWindowHide(pDialog, nLevel, szName);
  }
  void onDialogDestroyed(IModalDialog* pDialog) override {
    if (ModalDialogListener* tracker = ModalDialogListener::peekInstance()) tracker->onDialogDestroyed(pDialog);
  }
};

TrackerForwarder g_forwarder;

}  // namespace

ModalDialogListener::ModalDialogListener() {
  // A test's recording listener may have taken the slot and left it empty.
  if (!NDisplay::DisplayServices::modalDialogListener) NDisplay::DisplayServices::modalDialogListener = &g_forwarder;
}

ModalDialogListener* ModalDialogListener::getInstance() { return ToolkitSlot<ModalDialogListener>::Get(); }

ModalDialogListener* ModalDialogListener::peekInstance() { return ToolkitSlot<ModalDialogListener>::Peek(); }

void ModalDialogListener::onWindowShow(IModalDialog* pDialog, int nLevel, const char* szName) {
  const std::string scene = ToolkitServices::runningSceneName();
  // A null name is stored as an empty string. The hide builds its entry in the same way, so the
  // two compare equal.
  const Entry entry{pDialog, nLevel, szName ? szName : ""};
  LM_LOG(NOVA::LOG_EVENT, "GAME", "ModalDialogListener::onWindowShow scene = %s,ptr = %p,level = %d,name = %s",
         scene.c_str(), static_cast<void*>(pDialog), nLevel, entry.strName.c_str());
  // Makes an empty list for a scene seen for the first time. References into a std::map stay valid
  // when others are added, so a dialog shown in another scene from a level hook does not disturb
  // this one.
  EntryList& list = m_scenes[scene];
  // A duplicate is logged but still added, so it takes two hides to clear both entries.
  if (std::find(list.begin(), list.end(), entry) != list.end()) logError();
  list.push_back(entry);
  // The new entry moves below higher levels but stays above earlier ones of its own level. With
  // levels 1 and 5 listed, another 1 gives 1, 1, 5: the 5 keeps depth 0 and the newcomer hears
  // depth 1.
  std::stable_sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) { return a.nLevel < b.nLevel; });
  notifyLevel(list);
}

void ModalDialogListener::onWindowHide(IModalDialog* pDialog, int nLevel, const char* szName) {
  // The scene is the one running at the hide, not at the show. If it changed in between, the entry
  // is not found here and stays in the old scene's list until the dialog is destroyed.
  const std::string scene = ToolkitServices::runningSceneName();
  const Entry entry{pDialog, nLevel, szName ? szName : ""};
  LM_LOG(NOVA::LOG_EVENT, "GAME", "ModalDialogListener::onWindowHide scene = %s,ptr = %p,level = %d,name = %s",
         scene.c_str(), static_cast<void*>(pDialog), nLevel, entry.strName.c_str());
  EntryList& list = m_scenes[scene];
  if (std::count(list.begin(), list.end(), entry) != 1) logError();
  // With no match the list stays as it is, and its dialogs are still told their depths. With
  // several equal entries only the first goes.
  auto it = std::find(list.begin(), list.end(), entry);
  if (it != list.end()) list.erase(it);
  notifyLevel(list);
}

// Entries hold bare pointers, so a destroyed dialog has to leave every list before notifyLevel
// walks it again.
void ModalDialogListener::onDialogDestroyed(IModalDialog* pDialog) {
  for (auto& scene : m_scenes) {
    EntryList& list = scene.second;
    const auto end =
        std::remove_if(list.begin(), list.end(), [pDialog](const Entry& e) { return e.pDialog == pDialog; });
    // Scenes that did not hold the dialog are not notified.
    if (end == list.end()) continue;
    list.erase(end, list.end());
    notifyLevel(list);
  }
}

void ModalDialogListener::notifyLevel(const EntryList& list) {
  LM_LOG(NOVA::LOG_EVENT, "GAME", "ModalDialogListener::notifyLevel");
  // A dialog may show, hide or destroy another from its level hook: walk a copy and skip the
  // entries that left the list meanwhile.
  const EntryList copy = list;
  const int count = static_cast<int>(copy.size());
  for (int i = count - 1; i >= 0; --i)
    if (std::find(list.begin(), list.end(), copy[i]) != list.end())
      copy[i].pDialog->onLevelChanged(count - 1 - i, count);
}

void ModalDialogListener::logError() const {
  LM_LOG(NOVA::LOG_ERROR, "NOVA", "ModalDialogListener::logError");
  for (const auto& scene : m_scenes)
    for (const Entry& e : scene.second)
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "scene = %s,ptr = %p,level = %d,name = %s", scene.first.c_str(),
             static_cast<void*>(e.pDialog), e.nLevel, e.strName.c_str());
}
