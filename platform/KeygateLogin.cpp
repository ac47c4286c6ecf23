/*
 * Logs in with an account and password against an HTTPS service that speaks JSON, without blocking
 * the owner's thread. LoginWithPassword stores the credentials and starts Run on a worker, which
 * packs the body once, makes the request through Attempt as often as the retry rule allows, and
 * queues events with Push. DeliverEvents later takes that queue on the caller's thread and calls
 * the handler. The mutex guards the queue and the busy flag, while the atomic stop flag reaches
 * the transfer, the retry wait and the loop alike.
 */
#include "platform/KeygateLogin.h"

#include <rapidjson/document.h>

#include <cctype>
#include <chrono>
#include <utility>

#include "platform/Base64.h"
#include "platform/HttpsTransfer.h"
#include "platform/JsonRead.h"
#include "platform/SettingsFile.h"

namespace Keygate {

namespace {

constexpr const char kMalformed[] = "malformed answer of the login service";
constexpr const char kRefusedDefault[] = "the account or password was refused";

bool IsHttpsAddress(const std::string& url) {
  if (url.size() <= 8) return false;
  for (size_t i = 0; i < 8; ++i) {
    if (std::tolower(static_cast<unsigned char>(url[i])) != "https://"[i]) return false;
  }
  for (unsigned char c : url) {
    if (c <= ' ' || c == 0x7f) return false;
  }
  return true;
}

// The text as a JSON string literal: quotes, backslashes and control bytes escaped.
void AppendJsonString(std::string* out, const std::string& text) {
  static const char kHex[] = "0123456789abcdef";
  out->push_back('"');
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out->push_back('\\');
      out->push_back(static_cast<char>(c));
    } else if (c < 0x20 || c == 0x7f) {
      out->append("\\u00");
      out->push_back(kHex[c >> 4]);
      out->push_back(kHex[c & 15]);
    } else {
      out->push_back(static_cast<char>(c));
    }
  }
  out->push_back('"');
}

bool IsTransientStatus(long status) { return status == 408 || status == 429 || (status >= 500 && status <= 599); }

}  // namespace

// The volatile pointer keeps the compiler from dropping writes to memory that is not read again.
// Just the current size() bytes are overwritten, so call this before shortening the text.
void Wipe(std::string* text) {
  volatile char* bytes = text->empty() ? nullptr : &(*text)[0];
  for (size_t i = 0; i < text->size(); ++i) bytes[i] = 0;
  text->clear();
}

bool ParseSettings(const std::string& text, const std::string& programDir, LoginSettings* out) {
  LoginSettings settings;
  settings.serviceUrl = lm::SettingsValue(text, kSettingsSection, "ServiceUrl");
  settings.caFile = lm::SettingsPath(lm::SettingsValue(text, kSettingsSection, "CaFile"), programDir);
  // Filling a local first leaves *out untouched when the address is refused.
  if (!IsHttpsAddress(settings.serviceUrl)) return false;
  *out = settings;
  return true;
}

ServiceAnswer ParseAnswer(long status, const std::string& body) {
  ServiceAnswer answer;
  // Decided by the status alone, before the body is looked at: a 503 is retried whatever it
  // carries.
  if (IsTransientStatus(status)) {
    answer.kind = ServiceAnswer::kRetry;
    answer.reason = "the login service answered HTTP " + std::to_string(status);
    return answer;
  }
  const bool refused = status == 401 || status == 403;
  if (body.size() > kMaxAnswer) {
    // A refusal stays a refusal whatever its body; only the reason falls back to the default.
    answer.kind = refused ? ServiceAnswer::kRefused : answer.kind;
    answer.reason = refused ? kRefusedDefault : kMalformed;
    return answer;
  }
  rapidjson::Document doc;
  // Bounded and iterative: a deeply nested answer cannot run the stack out.
  lm::ReadJson(&doc, body.data(), body.size());
  const bool isObject = !doc.HasParseError() && doc.IsObject();
  if (refused) {
    answer.kind = ServiceAnswer::kRefused;
    answer.reason = kRefusedDefault;
    if (isObject) {
      const auto reason = doc.FindMember("reason");
      // A reason longer than kMaxReason is not cut; the default text stays.
      if (reason != doc.MemberEnd() && reason->value.IsString() && reason->value.GetStringLength() > 0 &&
          reason->value.GetStringLength() <= kMaxReason)
        answer.reason.assign(reason->value.GetString(), reason->value.GetStringLength());
    }
    return answer;
  }
  if (status != 200) {
    answer.reason = "the login service answered HTTP " + std::to_string(status);
    return answer;
  }
  // Set ahead of the field checks, so each early return below reports a malformed answer with the
  // kind still at its initial kFailed.
  answer.reason = kMalformed;
  if (!isObject) return answer;
  const auto uin = doc.FindMember("uin");
  const auto ticket = doc.FindMember("ticket");
  const auto key = doc.FindMember("key");
  if (uin == doc.MemberEnd() || ticket == doc.MemberEnd() || key == doc.MemberEnd()) return answer;
  // IsUint refuses negative numbers, fractions and values above 32 bits; zero is refused as well.
  if (!uin->value.IsUint() || uin->value.GetUint() == 0) return answer;
  if (!ticket->value.IsString() || !key->value.IsString()) return answer;
  // Base64 of kMaxTicket bytes is at most this long; a longer text is refused before decoding.
  const size_t ticketText = ticket->value.GetStringLength();
  // For 512 bytes the bound is 514 / 3 * 4 = 684 characters. Unpadded, those can decode to 513
  // bytes, which is why the decoded size is checked again.
  if (ticketText == 0 || ticketText > (kMaxTicket + 2) / 3 * 4) return answer;
  std::string bytes;
  if (!lm::DecodeBase64(std::string(ticket->value.GetString(), ticketText), &bytes) || bytes.empty() ||
      bytes.size() > kMaxTicket)
    return answer;
  const size_t keyLength = key->value.GetStringLength();
  if (keyLength == 0 || keyLength > kMaxKey) return answer;
  answer.kind = ServiceAnswer::kAccepted;
  answer.uin = uin->value.GetUint();
  answer.ticket = std::move(bytes);
  answer.key.assign(key->value.GetString(), keyLength);
  answer.reason.clear();
  return answer;
}

// Runs the libcurl set-up on the constructing thread, before a worker exists.
CKeygateLogin::CKeygateLogin(const LoginSettings& settings) : m_settings(settings) { lm::PrepareHttpsTransfers(); }

CKeygateLogin::~CKeygateLogin() { Stop(); }

void CKeygateLogin::SetAuthEventHandler(IAuthEventHandler* pHandler) { m_pHandler = pHandler; }

bool CKeygateLogin::IsBusy() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_busy;
}

bool CKeygateLogin::LoginWithPassword(const std::string& strAccount, const std::string& strPassword) {
  if (strAccount.empty() || strAccount.size() > kMaxAccount || strPassword.empty() ||
      strPassword.size() > kMaxPassword || m_stop.load())
    return false;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_busy) return false;
    // Claimed under the same lock as the check, so two callers cannot both start a login.
    m_busy = true;
  }
  // The last login's thread has ended its work; only its join is left.
  if (m_worker.joinable()) m_worker.join();
  // Held in the object (not passed by value) so that the one copy can be wiped in place.
  m_account = strAccount;
  m_password.assign(strPassword);
  // Run reads the account and password without the lock: they are stored before the thread starts,
  // and the busy flag keeps another login from replacing them.
  m_worker = std::thread(&CKeygateLogin::Run, this);
  return true;
}

void CKeygateLogin::Release(int nFlag) {
  (void)nFlag;
  // The object must come from new. The destructor stops and joins the worker before the members go
  // away.
  delete this;
}

void CKeygateLogin::Stop() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Set under the mutex so that Pause cannot miss the wake-up between its check and its wait,
    // and so that Push adds nothing after the queue is cleared.
    m_stop.store(true);
    m_events.clear();
  }
  m_wake.notify_all();
  // Joined with the mutex released, because Run takes it once more to clear the busy flag.
  if (m_worker.joinable()) m_worker.join();
}

void CKeygateLogin::DeliverEvents() {
  std::deque<Event> events;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Swapping lets the callbacks run without the lock, so a handler may call IsBusy or
    // LoginWithPassword. Events queued meanwhile wait for the next call.
    events.swap(m_events);
  }
  for (Event& event : events) {
    // Without a handler the events are discarded, not kept for later.
    if (m_pHandler != nullptr) {
      switch (event.kind) {
        case Event::kUin: m_pHandler->OnAuthUin(event.uin); break;
        case Event::kTicket: m_pHandler->OnAuthTicket(event.bytes.data(), static_cast<int>(event.bytes.size())); break;
        case Event::kString: m_pHandler->OnAuthString(event.bytes.data(), static_cast<int>(event.bytes.size())); break;
        case Event::kSuccess: m_pHandler->AuthSuccess(); break;
        case Event::kFailure: m_pHandler->AuthFailure(event.reconnect, event.bytes); break;
      }
    }
    // The ticket and the login key are secrets too.
    Wipe(&event.bytes);
  }
}

void CKeygateLogin::Push(Event event) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!m_stop.load()) m_events.push_back(std::move(event));
}

bool CKeygateLogin::Pause() {
  std::unique_lock<std::mutex> lock(m_mutex);
  // wait_for returns the stop flag's state, so true here means the whole delay passed without a
  // stop.
  return !m_wake.wait_for(lock, std::chrono::milliseconds(m_settings.retryDelayMs), [this] { return m_stop.load(); });
}

void CKeygateLogin::Run() {
  // Room for the longest escaping up front: a growing body would leave copies of the password
  // in the buffers it let go.
  std::string body;
  body.reserve(32 + 6 * (m_account.size() + m_password.size()));
  body = "{\"account\":";
  AppendJsonString(&body, m_account);
  body += ",\"password\":";
  AppendJsonString(&body, m_password);
  body += "}";
  Wipe(&m_password);
  for (int attempt = 0; !m_stop.load(); ++attempt) {
    ServiceAnswer answer = Attempt(body);
    // A stopped transfer comes back looking like a failure; leaving here keeps it from being
    // reported.
    if (m_stop.load()) break;
    if (answer.kind == ServiceAnswer::kAccepted) {
      Event uin(Event::kUin);
      uin.uin = answer.uin;
      Push(std::move(uin));
      Event ticket(Event::kTicket);
      ticket.bytes = std::move(answer.ticket);
      Push(std::move(ticket));
      Event key(Event::kString);
      key.bytes = std::move(answer.key);
      Push(std::move(key));
      Push(Event(Event::kSuccess));
      break;
    }
    // With retries at 3, attempts 0 to 3 make up to four requests. The first three failures carry
    // the reconnect flag, the fourth does not.
    const bool again = answer.kind == ServiceAnswer::kRetry && attempt < m_settings.retries;
    Event failure(Event::kFailure);
    failure.reconnect = again;
    failure.bytes = answer.reason;
    Push(std::move(failure));
    if (!again || !Pause()) break;
  }
  Wipe(&body);
  // Clearing the flag comes last, since a new login may then reuse the credential fields and the
  // thread object.
  std::lock_guard<std::mutex> lock(m_mutex);
  m_busy = false;
}

ServiceAnswer CKeygateLogin::Attempt(const std::string& body) {
  ServiceAnswer failed;
  failed.kind = ServiceAnswer::kFailed;
  lm::HttpsRequest request;
  request.url = m_settings.serviceUrl;
  request.caFile = m_settings.caFile;
  // The bare "Expect:" removes the header with which libcurl may wait for a go-ahead before
  // sending a body.
  request.headers = {"Content-Type: application/json", "Accept: application/json", "Expect:"};
  request.postBody = &body;
  request.connectTimeoutSec = m_settings.connectTimeoutSec;
  request.totalTimeoutSec = m_settings.timeoutSec;
  // Redirects and failOnHttpError keep their defaults: a 302 is not followed and ends as a
  // failure, and a 401 still reaches ParseAnswer with its body.
  request.maxBody = kMaxAnswer;
  request.stop = &m_stop;
  lm::HttpsResult result = lm::RunHttpsTransfer(request);
  if (!result.made) {
    failed.reason = "the login component cannot make a request";
    return failed;
  }
  // Tested before the code, because an oversized body also sets a write failure there.
  if (result.tooLarge) {
    failed.reason = kMalformed;
    return failed;
  }
  if (result.code != 0) {
    failed.kind = lm::IsPassingTransferFailure(result.code) ? ServiceAnswer::kRetry : ServiceAnswer::kFailed;
    failed.reason = "the login service cannot be reached: " + lm::TransferErrorText(result.code);
    return failed;
  }
  ServiceAnswer answer = ParseAnswer(result.status, result.body);
  // The raw body still holds the ticket and key after ParseAnswer has taken its own copies.
  Wipe(&result.body);
  return answer;
}

}  // namespace Keygate
