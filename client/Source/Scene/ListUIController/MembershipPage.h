// The in-app command that opens the membership page from a rank row: the common-information
// table's page for the channel the client was launched from, else the channel's default page.
#pragma once

#include <string>

// "" when the client was launched from neither channel and the table names no page.
std::string RankListMembershipPageCommand();
