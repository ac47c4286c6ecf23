// The base URL of the application CGIs for the account type in the data store: one service
// for the Natter and guest accounts (types 1 and 3), the other for every other type.
#pragma once

#include <string>

namespace NOVA {

std::string AppCgiBaseUrl();

}  // namespace NOVA
