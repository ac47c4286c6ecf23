// The membership pages the lobby opens in an in-app window when the common-information table
// names none: one per launch channel, settings with the operators' placeholder addresses.
#pragma once

#include <string>
#include <utility>

#include "framework/Base/FakeUrlOps.h"

namespace NDisplay {

class MembershipPages {
public:
  static constexpr const char* kDefaultLobbyPage = "https://membership.lobby-operator.example/pc";
  static constexpr const char* kDefaultSocialPage = "https://membership.social-operator.example/pc";

  static const std::string& lobbyPage() { return lobby(); }
  static const std::string& socialPage() { return social(); }
  static void setPages(std::string lobbyPage, std::string socialPage) {
    lobby() = std::move(lobbyPage);
    social() = std::move(socialPage);
  }
  // The in-app command that opens the page in a 576 by 512 window.
  static std::string command(const std::string& page) {
    return std::string("llcustom@") + FAKE_URL_OP_URLIN + "~" + page + "~576*512";
  }

private:
  static std::string& lobby() {
    static std::string page = kDefaultLobbyPage;
    return page;
  }
  static std::string& social() {
    static std::string page = kDefaultSocialPage;
    return page;
  }
};

}  // namespace NDisplay
