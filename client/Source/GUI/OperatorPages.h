// Which web pages belong to the operator: https pages on the operator's hosts (a listed host or
// one under it). Only they get the player's session values in their address and may call the
// client from page script; the in-app URL commands share the list.
#pragma once

#include <string>
#include <vector>

class LMOperatorPages {
public:
  // The hosts the client's own services live under.
  static const std::vector<std::string>& defaultHosts();

  // The list in use (the defaults until set). Main thread.
  static const std::vector<std::string>& getHosts();
  // Host names compared without letter case; an empty list trusts no page.
  static void setHosts(std::vector<std::string> hosts);
  static void resetHosts();

  // https, no user part, and a host on the list or under one of its hosts.
  static bool isOperatorPage(const std::string& url);
  // The address's host (lower case, no port), empty when it has none or a malformed one.
  static std::string hostOf(const std::string& url);
};
