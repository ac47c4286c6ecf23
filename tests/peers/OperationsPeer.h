// A loopback operations service over HTTPS (127.0.0.1, a port the system picks): it answers the
// activities request of a player whose token it knows with the activities it was given, and
// serves each activity's page under /pages/<name>. Every request body is recorded. A scripted
// answer (status and body) replaces the activities for the failure cases, and answers can be held
// back to stand for a slow service.
#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "peers/HttpPeer.h"

namespace peers {

struct OperationsActivity {
  std::string name;
  std::string dialog;  // "" leaves it out of the answer
  int entryState = 1;
  int redPoint = 0;
  int time = 0;
};

class COperationsPeer {
public:
  // The token a request must carry ("accessToken"); anything else is answered 403.
  explicit COperationsPeer(const std::string& token);
  ~COperationsPeer();
  COperationsPeer(const COperationsPeer&) = delete;
  COperationsPeer& operator=(const COperationsPeer&) = delete;

  // "https://127.0.0.1:port".
  std::string Base() const { return m_http.Base(); }
  // The authority that signed the peer's certificate, as PEM.
  const std::string& CaPem() const;
  // The address of an activity's page.
  std::string PageAddress(const std::string& name) const { return Base() + "/pages/" + name; }

  // The activities answered from now on; each page shows its name on a coloured ground, with the
  // given body markup when one is set with SetPage.
  void SetActivities(const std::vector<OperationsActivity>& activities);
  void SetPage(const std::string& name, const std::string& bodyMarkup);
  // The activities request answered with this status and body instead ("" body and status 0
  // restores the activities).
  void SetScriptedAnswer(int status, const std::string& body);
  // While held, activities requests wait for their answer (until released or the peer ends).
  void HoldAnswers(bool hold);
  // The bodies of the activities requests so far.
  std::vector<std::string> RequestBodies() const;
  // The number of page requests so far.
  int PageRequests() const;

  // The answer's text for the activities (exposed for the local servers' log and the tests).
  std::string ActivitiesAnswer() const;

private:
  std::string Reply(const HttpPeerRequest& request, const std::string& path);

  std::string m_token;
  mutable std::mutex m_mutex;
  std::vector<OperationsActivity> m_activities;
  std::map<std::string, std::string> m_pages;
  int m_scriptedStatus = 0;
  std::string m_scriptedBody;
  std::vector<std::string> m_bodies;
  int m_pageRequests = 0;
  bool m_bHeld = false;
  std::condition_variable m_released;
  CHttpPeer m_http;
};

}  // namespace peers
