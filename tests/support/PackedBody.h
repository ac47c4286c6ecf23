// A message's packed bytes for tests that inject or expect them, the packing part of the check.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "peers/PackedPara.h"

namespace lmtest {

// The bytes peers::PackedPara packs: the body alone (the 2-byte length dropped, as the client's
// connection hands a server message on) unless `withLength`. A message that does not pack fails
// the test; what it wrote still comes back.
template <class M>
std::string PackedChecked(M& msg, bool withLength = false) {
  int rc = -1;
  std::string bytes = peers::PackedPara(msg, {withLength, &rc});
  EXPECT_EQ(rc, 0) << "the message packs";
  return bytes;
}

}  // namespace lmtest
