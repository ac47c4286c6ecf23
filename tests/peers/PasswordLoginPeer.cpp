#include "peers/PasswordLoginPeer.h"

#include <openssl/evp.h>
#include <rapidjson/document.h>

namespace peers {

namespace {

std::string Reply(int status, const std::string& body) {
  return "HTTP/1.1 " + std::to_string(status) +
         " X\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// The string member of a JSON object, or false when the body is no such object.
bool Member(const rapidjson::Document& doc, const char* name, std::string* out) {
  if (!doc.IsObject()) return false;
  const auto it = doc.FindMember(name);
  if (it == doc.MemberEnd() || !it->value.IsString()) return false;
  out->assign(it->value.GetString(), it->value.GetStringLength());
  return true;
}

}  // namespace

CPasswordLoginPeer::CPasswordLoginPeer() : CPasswordLoginPeer(SharedTestCertificates()) {}

CPasswordLoginPeer::CPasswordLoginPeer(const TestCertificates& certs) : m_certs(certs), m_http(&m_certs) {
  m_http.SetResponder(
      [this](const HttpPeerRequest& request, const std::string& path) { return Answer(request, path); });
}

CPasswordLoginPeer::~CPasswordLoginPeer() { m_http.Stop(); }

void CPasswordLoginPeer::AddAccount(const std::string& account, const PasswordAccount& entry) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_accounts[account] = entry;
}

void CPasswordLoginPeer::SetUnavailable(int posts) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_unavailable = posts;
}

void CPasswordLoginPeer::SetAnswer(int status, const std::string& body) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_scripted = true;
  m_status = status;
  m_body = body;
}

std::vector<std::string> CPasswordLoginPeer::PostedAccounts() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_posted;
}

std::string CPasswordLoginPeer::Base64(const std::string& bytes) {
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int length =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(&out[0]), reinterpret_cast<const unsigned char*>(bytes.data()),
                      static_cast<int>(bytes.size()));
  out.resize(length < 0 ? 0 : static_cast<size_t>(length));
  return out;
}

std::string CPasswordLoginPeer::Answer(const HttpPeerRequest& request, const std::string& path) {
  // Other paths keep the plain peer's answers ("/hang" and the like).
  if (path != kPath) return std::string();
  if (request.line.rfind("POST ", 0) != 0) return Reply(405, "{}");
  rapidjson::Document doc;
  doc.Parse(request.body.data(), request.body.size());
  std::string account;
  std::string password;
  const bool readable = !doc.HasParseError() && Member(doc, "account", &account) && Member(doc, "password", &password);
  std::lock_guard<std::mutex> lock(m_mutex);
  m_posted.push_back(account);
  if (m_unavailable > 0) {
    --m_unavailable;
    return Reply(503, "{\"reason\":\"starting\"}");
  }
  if (m_scripted) return Reply(m_status, m_body);
  if (!readable) return Reply(400, "{\"reason\":\"bad request\"}");
  const auto it = m_accounts.find(account);
  if (it == m_accounts.end() || it->second.password != password)
    return Reply(403, std::string("{\"reason\":\"") + kRefusedReason + "\"}");
  const PasswordAccount& entry = it->second;
  return Reply(200, "{\"uin\":" + std::to_string(entry.uin) + ",\"ticket\":\"" + Base64(entry.ticket) +
                        "\",\"key\":\"" + entry.key + "\"}");
}

}  // namespace peers
