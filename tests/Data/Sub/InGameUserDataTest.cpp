// In-game user data: the values of a fresh record, what Reset clears and keeps, the logged
// scene changes.
#include <gtest/gtest.h>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "support/LogCapture.h"

namespace {

// Each value written before Reset in the cleared group differs from the one expected afterwards,
// so those checks pass only if Reset really rewrites the field.
TEST(InGameUserData, FreshRecordAndReset) {
  LMInGameUserData data;
  EXPECT_EQ(data.getBackgroundSceneID(), -1);
  EXPECT_EQ(data.getMultiType(), 1);
  EXPECT_TRUE(data.bCanMultiUp());
  EXPECT_TRUE(data.bCanShowUpHandCard());
  EXPECT_EQ(data.m_TriggerPresentBeans, 1000);
  EXPECT_EQ(data.m_ucSvrRoomType, 1);
  EXPECT_EQ(data.m_nMatchType, -1);

  data.setSceneID(12);
  data.m_unTicket = 5;
  data.m_shRoomID = 3;
  data.m_iOrderTimeout = 20;
  data.m_nGiveCardLimit = 40;
  data.m_nMatchType = 3;
  data.m_nTimeType = 2;
  data.m_nMatchResultType = 4;
  data.m_strTicketKey = "key";
  data.m_nTicketKeyLen = 3;
  data.m_eLifeStyle = 8;
  data.m_bIsNeedLogout = true;
  data.setBackgroundSceneID(9);
  data.setCanMultiUp(false);
  data.Reset();
  EXPECT_EQ(data.getSceneID(), 0);
  // Reset restores a working default here, not zero: 40 goes back to 25. The match and time types
  // likewise return to -1.
  EXPECT_EQ(data.m_nGiveCardLimit, 25);
  EXPECT_EQ(data.m_nMatchType, -1);
  EXPECT_EQ(data.m_nTimeType, -1);
  EXPECT_EQ(data.m_nMatchResultType, 0);
  EXPECT_TRUE(data.m_strTicketKey.empty());
  EXPECT_EQ(data.m_nTicketKeyLen, 0);
  EXPECT_EQ(data.m_eLifeStyle, -1);
  EXPECT_FALSE(data.m_bIsNeedLogout);
  // Kept.
  EXPECT_EQ(data.m_unTicket, 5u);
  EXPECT_EQ(data.m_shRoomID, 3);
  EXPECT_EQ(data.m_iOrderTimeout, 20);
  // A fresh record holds -1 here, so the surviving 9 shows that Reset is not the same as building
  // a new record.
  EXPECT_EQ(data.getBackgroundSceneID(), 9);
  EXPECT_FALSE(data.bCanMultiUp());
}

TEST(InGameUserData, SceneChangesAreLoggedEvenWhenUnchanged) {
  lmtest::LogCapture capture;
  LMInGameUserData data;
  data.setSceneID(7);
  data.setSceneID(7);
  // The message carries the old value first. The two calls give "0 to 7" and "7 to 7", each
  // exactly once; skipping the log for an equal value would break the second count.
  EXPECT_EQ(capture.count("[setSceneID]: change value 0 to 7"), 1u);
  EXPECT_EQ(capture.count("[setSceneID]: change value 7 to 7"), 1u);
  EXPECT_NE(LMDataManager::GetInstancePtr()->getInGameUserData(), nullptr);
}

}  // namespace
