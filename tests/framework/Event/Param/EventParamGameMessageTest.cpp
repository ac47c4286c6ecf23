// The table message parameter copies its whole body and its event number.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "framework/Event/Param/LMEventParamGameMessage.h"

namespace {

TEST(EventParamGameMessage, CloneCopiesBodyAndEventNumber) {
  auto original = std::make_unique<LMEventParamGameMessage>();
  EXPECT_EQ(original->nEno, 0);
  EXPECT_EQ(original->body[0], 0);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(original->body) % 8, 0u);
  for (int i = 0; i < LMEventParamGameMessage::kBodySize; ++i) {
    original->body[i] = static_cast<unsigned char>(i * 7 + 1);
  }
  original->nEno = -42;
  original->m_nResultID = 5;
  std::unique_ptr<LMFramework::LMEventParam> copy(original->Clone());
  auto* message = dynamic_cast<LMEventParamGameMessage*>(copy.get());
  ASSERT_NE(message, nullptr);
  ASSERT_NE(message, original.get());
  original->body[LMEventParamGameMessage::kBodySize - 1] ^= 0xFF;  // the copy is its own
  for (int i = 0; i < LMEventParamGameMessage::kBodySize; ++i) {
    ASSERT_EQ(message->body[i], static_cast<unsigned char>(i * 7 + 1)) << i;
  }
  EXPECT_EQ(message->nEno, -42);
  EXPECT_EQ(message->m_nResultID, 0);  // the value slot is not part of the copy
}

}  // namespace
