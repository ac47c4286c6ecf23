// The loopback operations service.
#include "peers/OperationsPeer.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>

namespace peers {

namespace {

constexpr char kOperationsActivitiesPath[] = "/operations/activities";
constexpr char kOperationsPagesPath[] = "/pages/";

std::string OperationsReply(int status, const std::string& type, const std::string& body) {
  const char* reason = status == 200 ? "OK" : "Error";
  return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Type: " + type +
         "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// Each page in its own colour, so a picture tells them apart.
std::string OperationsPage(const std::string& name, const std::string& markup) {
  unsigned hash = 5381;
  for (char c : name) hash = hash * 33 + static_cast<unsigned char>(c);
  char colour[8];
  std::snprintf(colour, sizeof(colour), "#%06x", (hash & 0x7f7f7f) | 0x404040);
  return "<!DOCTYPE html><html><head><title>" + name + "</title></head><body style='margin:0;background:" + colour +
         ";font:32px sans-serif'><h1 id='name'>" + name + "</h1>" + markup + "</body></html>";
}

}  // namespace

COperationsPeer::COperationsPeer(const std::string& token) : m_token(token), m_http(&SharedTestCertificates()) {
  m_http.SetResponder([this](const HttpPeerRequest& request, const std::string& path) { return Reply(request, path); });
}

COperationsPeer::~COperationsPeer() {
  HoldAnswers(false);
  m_http.Stop();
}

void COperationsPeer::HoldAnswers(bool hold) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bHeld = hold;
  }
  m_released.notify_all();
}

const std::string& COperationsPeer::CaPem() const { return SharedTestCertificates().caPem; }

void COperationsPeer::SetActivities(const std::vector<OperationsActivity>& activities) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_activities = activities;
}

void COperationsPeer::SetPage(const std::string& name, const std::string& bodyMarkup) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_pages[name] = bodyMarkup;
}

void COperationsPeer::SetScriptedAnswer(int status, const std::string& body) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_scriptedStatus = status;
  m_scriptedBody = body;
}

std::vector<std::string> COperationsPeer::RequestBodies() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_bodies;
}

int COperationsPeer::PageRequests() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_pageRequests;
}

std::string COperationsPeer::ActivitiesAnswer() const {
  std::vector<OperationsActivity> activities;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    activities = m_activities;
  }
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  writer.Key("activities");
  writer.StartArray();
  for (const OperationsActivity& activity : activities) {
    writer.StartObject();
    writer.Key("name");
    writer.String(activity.name.c_str());
    if (!activity.dialog.empty()) {
      writer.Key("dialog");
      writer.String(activity.dialog.c_str());
    }
    writer.Key("entrystate");
    writer.Int(activity.entryState);
    writer.Key("redpoint");
    writer.Int(activity.redPoint);
    writer.Key("time");
    writer.Int(activity.time);
    writer.Key("page");
    writer.String(PageAddress(activity.name).c_str());
    writer.EndObject();
  }
  writer.EndArray();
  writer.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize());
}

std::string COperationsPeer::Reply(const HttpPeerRequest& request, const std::string& path) {
  if (path.rfind(kOperationsPagesPath, 0) == 0) {
    const std::string name = path.substr(sizeof(kOperationsPagesPath) - 1);
    std::string markup;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      ++m_pageRequests;
      auto page = m_pages.find(name);
      if (page != m_pages.end()) markup = page->second;
    }
    return OperationsReply(200, "text/html; charset=utf-8", OperationsPage(name, markup));
  }
  if (path != kOperationsActivitiesPath) return OperationsReply(404, "text/plain", "no such service");
  int status = 0;
  std::string body;
  {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_bodies.push_back(request.body);
    m_released.wait(lock, [this] { return !m_bHeld; });
    status = m_scriptedStatus;
    body = m_scriptedBody;
  }
  if (request.line.rfind("POST ", 0) != 0) return OperationsReply(405, "text/plain", "POST only");
  rapidjson::Document doc;
  doc.Parse(request.body.c_str());
  const bool known = !doc.HasParseError() && doc.IsObject() && doc.HasMember("accessToken") &&
                     doc["accessToken"].IsString() && m_token == doc["accessToken"].GetString();
  if (!known) return OperationsReply(403, "text/plain", "unknown player");
  if (status != 0) return OperationsReply(status, "application/json", body);
  return OperationsReply(200, "application/json", ActivitiesAnswer());
}

}  // namespace peers
