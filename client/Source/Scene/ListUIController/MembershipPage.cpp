// The membership page of the rank rows.
#include "Source/Scene/ListUIController/MembershipPage.h"

#include "Display/Logic/MembershipPages.h"
#include "GameLogic/Logic/BehaviorConfigFile.h"
#include "GameLogic/NOVA/NovaGameService.h"

// Settles the launch channel first and the page second, so the table and the built-in default are
// both asked for the same channel. The lobby check comes first and wins; without a service neither
// channel applies.
std::string RankListMembershipPageCommand() {
  NovaGameService* service = NovaGameService::GetInstancePtr();
  const bool lobby = service && service->isLumoraPlatform();
  const bool social = !lobby && service && service->isPavilionPlatform();
  std::string url;
  if (lobby)
    url = NLogic::CBehaviorConfigFile::getCommonInfoValue("Cobalt", "URL");
  else if (social)
    url = NLogic::CBehaviorConfigFile::getCommonInfoValue("Saffron", "URL");
  // An empty table value falls through to the channel's default page.
  if (!url.empty()) return url;
  if (lobby) return NDisplay::MembershipPages::command(NDisplay::MembershipPages::lobbyPage());
  if (social) return NDisplay::MembershipPages::command(NDisplay::MembershipPages::socialPage());
  return std::string();
}
