// The operations-activity library's four entry points and its life. At the client's login it
// asks the operations service (named by the settings file beside the library, read at "init")
// for the player's activities on a worker thread and announces each to the client as an entry;
// the client's showDialog and closeDialog show and hide an activity's page; a page's link to an
// in-app command goes back to the client.
//
// Every call into the client happens on the main thread (the thread of "init"): the messages
// wait in an outbox and are handed over at the next "sendMessage" or when the main thread
// iterates GLib's default context (the game window pumps it every frame while the library is in
// use); never after "fini".
#include <dlfcn.h>
#include <glib.h>
#include <limits.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <curl/curl.h>

#include "platform/Cassia/OperationsAnswer.h"
#include "platform/Cassia/OperationsDialog.h"
#include "platform/Cassia/OperationsService.h"

#define CASSIA_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using RecvCallback = int (*)(int length, const char* text);

// The folder this library was loaded from, with a trailing '/'; "" when the loader cannot say.
std::string ModuleFolder() {
  static const char kAnchor = 0;
  Dl_info info;
  if (dladdr(&kAnchor, &info) == 0 || info.dli_fname == nullptr) return std::string();
  std::string path = info.dli_fname;
  if (path.empty() || path[0] != '/') {
    char real[PATH_MAX];
    if (realpath(info.dli_fname, real) == nullptr) return std::string();
    path = real;
  }
  return path.substr(0, path.rfind('/') + 1);
}

// What "sendMessage" answers: the message was taken, or not (unreadable, unknown, no dialog).
constexpr int kTaken = 0;
constexpr int kRefused = 1;

class Library {
public:
  void init(int width, int height) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_bStarted && !m_bFinished) return;
    // Started afresh, also after a "fini" (the client starts it once; its tests more often).
    m_bStarted = true;
    m_bFinished = false;
    m_bStop = false;
    m_bStopAtomic = false;
    m_bJob = false;
    m_bLoggedIn = false;
    m_account = lmops::Account();
    m_activities.clear();
    m_mainThread = std::this_thread::get_id();
    m_nWidth = width;
    m_nHeight = height;
    std::string why;
    m_settings = lmops::ReadServiceSettings(ModuleFolder(), &why);
    if (m_settings.address.empty()) {
      std::fprintf(stderr, "cassia: %s; no activities\n", why.c_str());
      return;
    }
    curl_global_init(CURL_GLOBAL_DEFAULT);
    m_worker = std::thread(&Library::work, this);
  }

  void setCallback(RecvCallback callback) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_bFinished) m_callback = callback;
  }

  int send(const char* data, int length) {
    if (!onMainThread()) return kRefused;
    deliver();
    const int result = data != nullptr && length >= 0 ? handle(data, static_cast<size_t>(length)) : kRefused;
    deliver();
    return result;
  }

  void fini() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (!m_bStarted || m_bFinished) return;
      m_bFinished = true;
      m_callback = nullptr;
      m_outbox.clear();
      m_bStop = true;
      m_bStopAtomic = true;
      ++m_nGeneration;
    }
    m_wake.notify_all();
    if (m_worker.joinable()) m_worker.join();
    if (m_nIdleSource != 0) {
      g_source_remove(m_nIdleSource);
      m_nIdleSource = 0;
    }
    m_pDialog.reset();
  }

private:
  bool onMainThread() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bStarted && !m_bFinished && std::this_thread::get_id() == m_mainThread;
  }

  int handle(const char* data, size_t size) {
    lmops::ClientMessage message;
    if (!lmops::ReadClientMessage(data, size, &message)) return kRefused;
    if (message.type == "login") return login(message);
    if (message.type == "refreshtoken") return refreshToken(message);
    if (message.type == "logout") return logout();
    if (message.type == "showDialog") return showDialog(message.text);
    if (message.type == "closeDialog") return closeDialog(message.text);
    if (lmops::IsCloseCommand(message)) {
      if (m_pDialog) m_pDialog->close();
      return kTaken;
    }
    // The client's answers (counts, share results, its own web view's notices) ask nothing of
    // the dialogs shown here.
    if (message.type == "marlodouCount" || message.type == "diamondCount" || message.type == "vexel_share_result" ||
        message.type == "cassia_fake_link")
      return kTaken;
    return kRefused;
  }

  int login(const lmops::ClientMessage& message) {
    lmops::Account account;
    if (!lmops::ReadAccount(message.objectJson, &account)) return kRefused;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_account = account;
    m_bLoggedIn = true;
    m_activities.clear();
    // A new login outdates whatever the last one still fetches.
    ++m_nGeneration;
    if (m_settings.address.empty()) return kTaken;
    m_bJob = true;
    m_wake.notify_all();
    return kTaken;
  }

  int refreshToken(const lmops::ClientMessage& message) {
    lmops::Account fresh;
    if (!lmops::ReadAccount(message.objectJson, &fresh)) return kRefused;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_bLoggedIn) return kRefused;
    m_account.accType = fresh.accType;
    m_account.accessToken = fresh.accessToken;
    m_account.appId = fresh.appId;
    m_account.payToken = fresh.payToken;
    return kTaken;
  }

  int logout() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_account = lmops::Account();
      m_bLoggedIn = false;
      m_bJob = false;
      m_activities.clear();
      m_outbox.clear();
      ++m_nGeneration;
    }
    if (m_pDialog) m_pDialog->close();
    return kTaken;
  }

  int showDialog(const std::string& dialog) {
    lmops::Activity activity;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      const lmops::Activity* found = findActivity(dialog);
      if (found == nullptr) return kRefused;
      activity = *found;
    }
    if (!lmops::OperationsDialog::DisplayAvailable()) return kTaken;  // headless: nothing to show
    if (!m_pDialog)
      m_pDialog = std::make_unique<lmops::OperationsDialog>(
          [this](const std::string& link) { post(lmops::FakeLinkMessage(link)); });
    return m_pDialog->show(activity.name, activity.page, m_nWidth, m_nHeight, m_settings.caFile) ? kTaken : kRefused;
  }

  int closeDialog(const std::string& dialog) {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      const lmops::Activity* found = findActivity(dialog);
      if (found == nullptr) return kRefused;
      // Another activity's dialog stays.
      if (!m_pDialog || m_pDialog->title() != found->name) return kTaken;
    }
    m_pDialog->close();
    return kTaken;
  }

  // The activity a dialog name names: by its dialog, else by its own name. Under the lock.
  const lmops::Activity* findActivity(const std::string& dialog) const {
    for (const lmops::Activity& activity : m_activities)
      if (activity.dialog == dialog) return &activity;
    for (const lmops::Activity& activity : m_activities)
      if (activity.name == dialog) return &activity;
    return nullptr;
  }

  // A message for the client, handed over on the main thread.
  void post(const std::string& text) {
    std::lock_guard<std::mutex> lock(m_mutex);
    postLocked(text);
  }

  void postLocked(const std::string& text) {
    if (m_bFinished) return;
    m_outbox.push_back(text);
    if (m_nIdleSource == 0) m_nIdleSource = g_idle_add(&Library::onIdle, this);
  }

  static gboolean onIdle(gpointer self) {
    auto* library = static_cast<Library*>(self);
    {
      std::lock_guard<std::mutex> lock(library->m_mutex);
      library->m_nIdleSource = 0;
    }
    if (library->onMainThread()) library->deliver();
    return G_SOURCE_REMOVE;
  }

  // Hands the outbox to the client, one message at a time and never from inside a delivery (the
  // client may send while it reads one).
  void deliver() {
    if (m_bDelivering) return;
    m_bDelivering = true;
    for (;;) {
      std::string text;
      RecvCallback callback = nullptr;
      {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_bFinished || m_outbox.empty()) break;
        text = std::move(m_outbox.front());
        m_outbox.pop_front();
        callback = m_callback;
      }
      if (callback != nullptr) callback(static_cast<int>(text.size()), text.c_str());
    }
    m_bDelivering = false;
  }

  void work() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
      m_wake.wait(lock, [this] { return m_bStop || m_bJob; });
      if (m_bStop) return;
      m_bJob = false;
      const lmops::Account account = m_account;
      const uint64_t generation = m_nGeneration;
      lock.unlock();
      std::vector<lmops::Activity> activities;
      std::string why;
      const bool ok = lmops::FetchActivities(m_settings, account, &m_bStopAtomic, &activities, &why);
      lock.lock();
      if (generation != m_nGeneration || m_bStop) continue;
      if (!ok) {
        std::fprintf(stderr, "cassia: no activities: %s\n", why.c_str());
        continue;
      }
      m_activities = activities;
      for (const lmops::Activity& activity : activities) postLocked(lmops::EntryMessage(activity));
    }
  }

  std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_bStarted = false;
  bool m_bFinished = false;
  bool m_bStop = false;
  std::atomic<bool> m_bStopAtomic{false};
  bool m_bJob = false;
  bool m_bLoggedIn = false;
  bool m_bDelivering = false;  // main thread only
  uint64_t m_nGeneration = 0;
  std::thread::id m_mainThread;
  int m_nWidth = 0;
  int m_nHeight = 0;
  lmops::ServiceSettings m_settings;
  lmops::Account m_account;
  std::vector<lmops::Activity> m_activities;
  std::deque<std::string> m_outbox;
  RecvCallback m_callback = nullptr;
  guint m_nIdleSource = 0;
  std::thread m_worker;
  std::unique_ptr<lmops::OperationsDialog> m_pDialog;  // main thread only
};

// Never destroyed: the client never unloads the library, and a worker may be running at exit.
Library& TheLibrary() {
  static Library* library = new Library();
  return *library;
}

}  // namespace

CASSIA_EXPORT void init(int kind, int width, int height) {
  (void)kind;
  TheLibrary().init(width, height);
}

CASSIA_EXPORT void setRecvMessageCallback(RecvCallback callback) { TheLibrary().setCallback(callback); }

CASSIA_EXPORT int sendMessage(int length, const char* text) { return TheLibrary().send(text, length); }

CASSIA_EXPORT void fini() { TheLibrary().fini(); }
