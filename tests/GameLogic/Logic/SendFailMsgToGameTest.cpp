// Refused sit-down and ready replies reach the game logic as other message 40171 through the
// game service's message channel.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "GameLogic/Logic/SendFailMsgToGame.h"
#include "GameLogic/NOVA/LMNOVAOtherMsgParam.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/RecordingService.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/LMEventHandler.h"
#include "framework/Event/LMEventManager.h"
#include "platform/ProgramDir.h"
#include "support/TempDir.h"

namespace {

// "lm_GameLogic": keeps a copy of every other message that reaches it.
class LogicRecorder : public LMFramework::LMEventHandler {
public:
  // The name is set before reRegister, so the handler is registered again under the name that game
  // logic messages go to.
  LogicRecorder() : LMFramework::LMEventHandler(true) {
    setName("lm_GameLogic");
    reRegister();
  }
  // Returning false leaves every field as it was, so ids counts only events of type 2 that carry
  // an LMNOVAOtherMsgParam.
  bool EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam, LMFramework::LMEventHandle) override {
    auto* other = dynamic_cast<LMNOVAOtherMsgParam*>(pParam);
    if (nType != 2 || !other) return false;
    ids.push_back(nEventID);
    cmd = other->m_nCmd;
    length = other->m_nDataLen;
    // Copies the whole buffer, not just m_nDataLen bytes, so a test can also check what lies
    // beyond the stated length.
    data.assign(reinterpret_cast<const char*>(other->m_szData), sizeof other->m_szData);
    return true;
  }
  std::vector<int> ids;
  int cmd = 0;
  // Starts at -1 so that a message of length zero differs from none at all.
  int length = -1;
  std::string data;
};

class LocalRecorder : public IEventHandler {
public:
  LocalRecorder() { subscribeEvent(40171, this, &LocalRecorder::onLocal); }
  void onLocal(int, LMFramework::LMEventParam*) { ++count; }
  int count = 0;
};

class SendFailMsgToGameTest : public ::testing::Test {
protected:
  SendFailMsgToGameTest() : facade(&sdk) {
    lm::SetProgramDir(dir.path());
    facade.init();
  }
  ~SendFailMsgToGameTest() override { lm::SetProgramDir(std::string()); }

  // The order matters: events exists before the two recorders register and outlives them, and sdk
  // is built before the facade that holds its address.
  lmtest::TempDir dir;
  LMFramework::LMEventManager events;
  novatest::RecordingService sdk;
  NovaGameService facade;
  LogicRecorder logic;
  LocalRecorder local;
};

// Reads four bytes, lowest first, starting from the highest: 2C 01 00 00 gives 0x012C, or 300. The
// cast keeps bytes from 0x80 up from sign-extending. The caller must make sure that at + 3 lies
// inside the string.
uint32_t Le32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

TEST_F(SendFailMsgToGameTest, ARefusedSitDownCarriesItsText) {
  NLogic::SendFailMsgToGame(5, "abc");
  ASSERT_EQ(logic.ids, std::vector<int>{40171});
  EXPECT_EQ(local.count, 1);
  EXPECT_EQ(logic.cmd, 40171);
  // 140 is a zero word, the text length, 128 bytes of text and a last word of 2: 4 + 4 + 128 + 4.
  ASSERT_EQ(logic.length, 140);
  EXPECT_EQ(Le32(logic.data, 0), 0u);
  EXPECT_EQ(Le32(logic.data, 4), 3u);
  // The explicit length keeps the zero byte, which a plain literal would drop.
  EXPECT_EQ(logic.data.substr(8, 4), std::string("abc\0", 4));
  EXPECT_EQ(logic.data.substr(136, 4), std::string("\x02\0\0\0", 4));
  EXPECT_EQ(logic.data.find_first_not_of('\0', 140), std::string::npos);
}

TEST_F(SendFailMsgToGameTest, TheTextFieldHoldsAtMost128BytesUnterminated) {
  struct Case {
    size_t textLength;
    uint32_t lengthField;
  };
  // One byte short of the field, exactly full, and too long: 300 is cut to 128. From 128 on no
  // terminator fits, so a reader must rely on the length field.
  const Case kCases[] = {{127, 127}, {128, 128}, {300, 128}};
  for (const auto& c : kCases) {
    logic.ids.clear();
    const std::string text(c.textLength, 'x');
    NLogic::SendFailMsgToGame(5, text.c_str());
    ASSERT_EQ(logic.ids.size(), 1u) << c.textLength;
    EXPECT_EQ(Le32(logic.data, 4), c.lengthField) << c.textLength;
    EXPECT_EQ(logic.data.substr(8, c.lengthField), std::string(c.lengthField, 'x')) << c.textLength;
    // Nothing of the text spills past its field: the value 2 follows at once.
    EXPECT_EQ(logic.data.substr(8 + c.lengthField, 128 - c.lengthField), std::string(128 - c.lengthField, '\0'));
    EXPECT_EQ(logic.data.substr(136, 2), std::string("\x02\0", 2)) << c.textLength;
  }
}

TEST_F(SendFailMsgToGameTest, ARefusedReadyCarriesAFullZeroBody) {
  NLogic::SendFailMsgToGame(6, "ignored");
  ASSERT_EQ(logic.ids, std::vector<int>{40171});
  // The length is that of the whole buffer, and the text passed in appears nowhere in it.
  EXPECT_EQ(logic.length, 56320);
  EXPECT_EQ(logic.data.size(), 56320u);
  EXPECT_EQ(logic.data.find_first_not_of('\0'), std::string::npos);
}

TEST_F(SendFailMsgToGameTest, OtherKindsAndEmptyTextsSendNothing) {
  NLogic::SendFailMsgToGame(5, "");
  NLogic::SendFailMsgToGame(5, nullptr);
  for (int kind : {0, 4, 7, -1}) NLogic::SendFailMsgToGame(kind, "abc");
  EXPECT_TRUE(logic.ids.empty());
  EXPECT_EQ(local.count, 0);
  // Without a channel (after shut-down) nothing happens either.
  facade.shutdown();
  // Kind 6 did send while the channel was up, so the silence here comes from the shut-down.
  NLogic::SendFailMsgToGame(6, "");
  EXPECT_TRUE(logic.ids.empty());
}

}  // namespace
