#include "platform/KeygateLogin.h"

#include <curl/curl.h>
#include <rapidjson/document.h>

#include <cctype>
#include <chrono>
#include <utility>

namespace Keygate {

namespace {

constexpr const char kMalformed[] = "malformed answer of the login service";
constexpr const char kRefusedDefault[] = "the account or password was refused";

std::string Trim(const std::string& text) {
  const size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return std::string();
  const size_t end = text.find_last_not_of(" \t\r\n");
  return text.substr(begin, end - begin + 1);
}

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

int Base64Value(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

bool IsTransientStatus(long status) { return status == 408 || status == 429 || (status >= 500 && status <= 599); }

// Failures of the connection that may pass: the login is tried again after them. A failed TLS
// handshake (a certificate refused among them) is not one of them.
bool IsTransientError(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE: return true;
    default: return false;
  }
}

bool CurlReady() {
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ready;
}

}  // namespace

void Wipe(std::string* text) {
  volatile char* bytes = text->empty() ? nullptr : &(*text)[0];
  for (size_t i = 0; i < text->size(); ++i) bytes[i] = 0;
  text->clear();
}

bool ParseSettings(const std::string& text, const std::string& programDir, LoginSettings* out) {
  LoginSettings settings;
  bool inLogin = false;
  size_t begin = 0;
  while (begin < text.size()) {
    size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    const std::string line = Trim(text.substr(begin, end - begin));
    begin = end + 1;
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line[0] == '[') {
      inLogin = line == "[Login]";
      continue;
    }
    const size_t equals = line.find('=');
    if (!inLogin || equals == std::string::npos) continue;
    const std::string key = Trim(line.substr(0, equals));
    const std::string value = Trim(line.substr(equals + 1));
    if (key == "ServiceUrl") {
      settings.serviceUrl = value;
    } else if (key == "CaFile") {
      settings.caFile = value.empty() || value[0] == '/' ? value : programDir + value;
    }
  }
  if (!IsHttpsAddress(settings.serviceUrl)) return false;
  *out = settings;
  return true;
}

bool DecodeBase64(const std::string& text, std::string* out) {
  if (text.size() % 4 != 0) return false;
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    int values[4];
    int pads = 0;
    for (int j = 0; j < 4; ++j) {
      const unsigned char c = static_cast<unsigned char>(text[i + j]);
      // Padding only at the very end: "xx==" or "xxx=".
      if (c == '=' && last && j >= 2 && (j == 3 || text[i + 3] == '=')) {
        values[j] = 0;
        ++pads;
        continue;
      }
      if (pads > 0) return false;
      values[j] = Base64Value(c);
      if (values[j] < 0) return false;
    }
    const uint32_t group = (static_cast<uint32_t>(values[0]) << 18) | (static_cast<uint32_t>(values[1]) << 12) |
                           (static_cast<uint32_t>(values[2]) << 6) | static_cast<uint32_t>(values[3]);
    bytes.push_back(static_cast<char>(group >> 16));
    if (pads < 2) bytes.push_back(static_cast<char>((group >> 8) & 0xff));
    if (pads < 1) bytes.push_back(static_cast<char>(group & 0xff));
  }
  *out = std::move(bytes);
  return true;
}

ServiceAnswer ParseAnswer(long status, const std::string& body) {
  ServiceAnswer answer;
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
  // Iterative: a deeply nested answer cannot run the stack out.
  doc.Parse<rapidjson::kParseIterativeFlag>(body.data(), body.size());
  const bool isObject = !doc.HasParseError() && doc.IsObject();
  if (refused) {
    answer.kind = ServiceAnswer::kRefused;
    answer.reason = kRefusedDefault;
    if (isObject) {
      const auto reason = doc.FindMember("reason");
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
  answer.reason = kMalformed;
  if (!isObject) return answer;
  const auto uin = doc.FindMember("uin");
  const auto ticket = doc.FindMember("ticket");
  const auto key = doc.FindMember("key");
  if (uin == doc.MemberEnd() || ticket == doc.MemberEnd() || key == doc.MemberEnd()) return answer;
  if (!uin->value.IsUint() || uin->value.GetUint() == 0) return answer;
  if (!ticket->value.IsString() || !key->value.IsString()) return answer;
  // Base64 of kMaxTicket bytes is at most this long; a longer text is refused before decoding.
  const size_t ticketText = ticket->value.GetStringLength();
  if (ticketText == 0 || ticketText > (kMaxTicket + 2) / 3 * 4) return answer;
  std::string bytes;
  if (!DecodeBase64(std::string(ticket->value.GetString(), ticketText), &bytes) || bytes.empty() ||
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

// One request's state, shared with libcurl's callbacks.
struct CKeygateLogin::Transfer {
  explicit Transfer(const std::atomic<bool>* pStop) : stop(pStop) {}
  const std::atomic<bool>* stop;
  std::string body;
  bool oversized = false;

  static size_t OnWrite(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer->body.size() + bytes > kMaxAnswer) {
      transfer->oversized = true;
      return 0;
    }
    transfer->body.append(data, bytes);
    return bytes;
  }
  static int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->stop->load() ? 1 : 0;
  }
};

CKeygateLogin::CKeygateLogin(const LoginSettings& settings) : m_settings(settings) { CurlReady(); }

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
    m_busy = true;
  }
  // The last login's thread has ended its work; only its join is left.
  if (m_worker.joinable()) m_worker.join();
  // Held in the object (not passed by value) so that the one copy can be wiped in place.
  m_account = strAccount;
  m_password.assign(strPassword);
  m_worker = std::thread(&CKeygateLogin::Run, this);
  return true;
}

void CKeygateLogin::Release(int nFlag) {
  (void)nFlag;
  delete this;
}

void CKeygateLogin::Stop() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stop.store(true);
    m_events.clear();
  }
  m_wake.notify_all();
  if (m_worker.joinable()) m_worker.join();
}

void CKeygateLogin::DeliverEvents() {
  std::deque<Event> events;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    events.swap(m_events);
  }
  for (Event& event : events) {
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
    const bool again = answer.kind == ServiceAnswer::kRetry && attempt < m_settings.retries;
    Event failure(Event::kFailure);
    failure.reconnect = again;
    failure.bytes = answer.reason;
    Push(std::move(failure));
    if (!again || !Pause()) break;
  }
  Wipe(&body);
  std::lock_guard<std::mutex> lock(m_mutex);
  m_busy = false;
}

ServiceAnswer CKeygateLogin::Attempt(const std::string& body) {
  ServiceAnswer failed;
  failed.kind = ServiceAnswer::kFailed;
  CURL* curl = CurlReady() ? curl_easy_init() : nullptr;
  if (curl == nullptr) {
    failed.reason = "the login component cannot make a request";
    return failed;
  }
  Transfer transfer(&m_stop);
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
  headers = curl_slist_append(headers, "Accept: application/json");
  headers = curl_slist_append(headers, "Expect:");
  curl_easy_setopt(curl, CURLOPT_URL, m_settings.serviceUrl.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!m_settings.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, m_settings.caFile.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_POST, 1L);
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(m_settings.connectTimeoutSec));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(m_settings.timeoutSec));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Transfer::OnWrite);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  const CURLcode result = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  curl_slist_free_all(headers);
  if (transfer.oversized) {
    failed.reason = kMalformed;
    return failed;
  }
  if (result != CURLE_OK) {
    failed.kind = IsTransientError(result) ? ServiceAnswer::kRetry : ServiceAnswer::kFailed;
    failed.reason = std::string("the login service cannot be reached: ") + curl_easy_strerror(result);
    return failed;
  }
  ServiceAnswer answer = ParseAnswer(status, transfer.body);
  Wipe(&transfer.body);
  return answer;
}

}  // namespace Keygate
