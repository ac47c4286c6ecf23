// The platform-key text that every service request carries in its pf-key field: the services
// take any fixed five-letter text there, and the client always sends this one.
#pragma once

#include <cstddef>

namespace Protocol {

inline constexpr char kPfKey[] = "pfkey";
inline constexpr std::size_t kPfKeyLen = sizeof(kPfKey) - 1;

}  // namespace Protocol
