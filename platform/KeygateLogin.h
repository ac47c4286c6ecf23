// The login component's account-and-password login: one HTTPS request to the login service,
// made on a thread of its own, whose outcome is queued and handed to the handler by
// DeliverEvents on the owner's thread, in the order number, ticket, key, success (or one
// failure).
//
// The service's wire format:
//   request  POST <service address>, Content-Type application/json,
//            {"account":"<account>","password":"<password>"}
//   accepted 200 {"uin":<game user number>,"ticket":"<Base64 of the ticket>","key":"<login key>"}
//   refused  401 or 403 {"reason":"<text>"} (the reason may be missing)
// No connection, a time-out, 408, 429 or a 5xx status is a network failure: the component tries
// again a bounded number of times, reporting each failure with the reconnect flag set, and the
// last one with it clear. Anything else ends the login with one failure, reconnect flag clear.
// The password is sent only over a verified HTTPS connection, never logged, and wiped from the
// component's memory once the login ends.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "platform/Keygate.h"

namespace Keygate {

// The settings file in the program folder: section [Login], keys "ServiceUrl" (an https
// address; without one the component makes no login object) and "CaFile" (the authorities the
// service's certificate is checked against, a path relative to the program folder or absolute;
// without one the system's).
constexpr const char* kSettingsFile = "Keygate.ini";
constexpr const char* kSettingsSection = "Login";

// Bounds of what is sent and of what is taken from an answer.
constexpr size_t kMaxAccount = 128;
constexpr size_t kMaxPassword = 128;
constexpr size_t kMaxAnswer = 16 * 1024;  // bytes of a whole answer body
constexpr size_t kMaxTicket = 512;        // decoded ticket bytes (the receiver's buffer)
constexpr size_t kMaxKey = 512;
constexpr size_t kMaxReason = 256;

struct LoginSettings {
  std::string serviceUrl;
  std::string caFile;  // empty: the system's authorities
  int retries = 3;     // further attempts after a network failure
  int retryDelayMs = 2000;
  int connectTimeoutSec = 10;
  int timeoutSec = 30;
};

// Reads the settings file's text; relative paths are taken under programDir (trailing '/').
// False when it names no https service address.
bool ParseSettings(const std::string& text, const std::string& programDir, LoginSettings* out);

// What one answer of the service says.
struct ServiceAnswer {
  enum Kind { kAccepted, kRefused, kRetry, kFailed };
  Kind kind = kFailed;
  uint32_t uin = 0;
  std::string ticket;  // raw bytes, 1..kMaxTicket
  std::string key;     // 1..kMaxKey bytes
  std::string reason;  // for every kind but kAccepted
};
// Reads an answer: its HTTP status and body. An accepted answer with a missing, mistyped or
// oversized field is kFailed ("malformed answer"), never partly taken.
ServiceAnswer ParseAnswer(long status, const std::string& body);

class CKeygateLogin : public IKeygate {
public:
  explicit CKeygateLogin(const LoginSettings& settings);
  CKeygateLogin(const CKeygateLogin&) = delete;
  CKeygateLogin& operator=(const CKeygateLogin&) = delete;

  void SetAuthEventHandler(IAuthEventHandler* pHandler) override;
  // False while a login runs, for an empty or oversized account or password, or after Release.
  bool LoginWithPassword(const std::string& strAccount, const std::string& strPassword) override;
  // Stops a running request (no event is delivered after this), joins the thread and deletes
  // the object.
  void Release(int nFlag) override;
  void DeliverEvents() override;

  // Whether a login's request is still running (its events may still wait for delivery).
  bool IsBusy() const;

protected:
  ~CKeygateLogin() override;

private:
  struct Event {
    enum Kind { kUin, kTicket, kString, kSuccess, kFailure };
    explicit Event(Kind eKind) : kind(eKind) {}
    Kind kind;
    uint32_t uin = 0;
    std::string bytes;
    bool reconnect = false;
  };

  void Run();
  ServiceAnswer Attempt(const std::string& body);
  void Push(Event event);
  // Waits the retry delay; false when the login was stopped meanwhile.
  bool Pause();
  void Stop();

  const LoginSettings m_settings;
  IAuthEventHandler* m_pHandler = nullptr;
  std::thread m_worker;
  std::atomic<bool> m_stop{false};
  mutable std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_busy = false;
  std::deque<Event> m_events;
  // The running login's account and password; the worker wipes the password once it is packed.
  std::string m_account;
  std::string m_password;
};

// Overwrites the bytes of the text before it is let go.
void Wipe(std::string* text);

}  // namespace Keygate
