// The message channel: both deliveries of game and other messages, holding and release in
// arrival order, reset, input behind held entries, refused input, and the replay file.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <list>
#include <string>
#include <vector>

#include "GameLogic/NOVA/LMNOVAMsgChannel.h"
#include "GameLogic/NOVA/LMNOVAOtherMsgParam.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/LMEventHandler.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMEventParamGameMessage.h"
#include "platform/ProgramDir.h"
#include "support/Bytes.h"
#include "support/TempDir.h"

namespace {

using LMNOVAFacade::LMNOVAMsgChannel;
using Calls = std::vector<std::string>;

// A table message of the set-card layout (types 0, 2, 16 and 23): type, event number, a byte.
std::string ChannelTableMsg(int type, int eno, int value) {
  // Builds nine bytes with the type high byte first at offsets 2 and 3, the event number at offset
  // 7 and the value at offset 8. Type 23 with event 3 and value 90 gives 0 0 0 23 0 0 0 3 90.
  return lmtest::Bytes({0, 0, type >> 8, type, 0, 0, 0, eno, value});
}

// The other-message record's first bytes, host order: command, reserved, data length, result.
std::string Record(int32_t cmd, int32_t length, int32_t result, const std::string& data) {
  // The head takes 16 bytes. The length is written as given and not compared with the data, so a
  // test can claim more data than it supplies.
  int32_t head[4] = {cmd, 0, length, result};
  std::string bytes(reinterpret_cast<const char*>(head), sizeof head);
  return bytes + data;
}

// "lm_GameLogic": notes each window/server event with what its parameter carries.
class LogicRecorder : public LMFramework::LMEventHandler {
public:
  // The name is set after the base constructor has run, so the handler registers once more to be
  // found under it.
  explicit LogicRecorder(Calls* calls) : LMFramework::LMEventHandler(true), m_calls(calls) {
    setName("lm_GameLogic");
    reRegister();
  }
  bool EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam, LMFramework::LMEventHandle) override {
    std::string text = "window " + std::to_string(nType) + "/" + std::to_string(nEventID);
    // The parameter's real type decides what is noted, so the text shows which kind of message
    // arrived. Bytes appear in decimal: 0x5a reads as "byte 90".
    if (auto* game = dynamic_cast<LMEventParamGameMessage*>(pParam)) {
      text += " eno " + std::to_string(game->nEno) + " byte " + std::to_string(game->body[0]);
    }
    if (auto* other = dynamic_cast<LMNOVAOtherMsgParam*>(pParam)) {
      // Four data bytes are taken whatever m_nDataLen says, so zero padding behind short data
      // shows up in the text.
      text += " cmd " + std::to_string(other->m_nCmd) + " len " + std::to_string(other->m_nDataLen) + " result " +
              std::to_string(other->m_nResult) + " data " + std::string(reinterpret_cast<char*>(other->m_szData), 4);
    }
    m_calls->push_back(text);
    // The hook runs inside the delivery and after the event is noted, so a test can pause the
    // channel while the pump is still working through its entries.
    if (onEvent) onEvent(nEventID);
    return true;
  }
  std::function<void(int)> onEvent;

private:
  Calls* m_calls;
};

// A local-bus subscriber of some ids.
class LocalRecorder : public IEventHandler {
public:
  LocalRecorder(Calls* calls, std::initializer_list<int> ids) : m_calls(calls) {
    for (int id : ids) subscribeEvent(id, this, &LocalRecorder::onLocal);
  }
  void onLocal(int nEventID, LMFramework::LMEventParam*) { m_calls->push_back("local " + std::to_string(nEventID)); }

private:
  Calls* m_calls;
};

class MsgChannelTest : public ::testing::Test {
protected:
  void Game(int type, int eno = 0, int value = 0x5a) {
    const std::string bytes = ChannelTableMsg(type, eno, value);
    channel.OnGameMsg(static_cast<int32_t>(bytes.size()), bytes.data(), 1);
  }

  // Members are built from top to bottom and destroyed in reverse. The manager comes first, so it
  // is there when the recorders register and still there when they go, and calls precedes the
  // recorders that keep its address.
  LMFramework::LMEventManager manager;
  Calls calls;
  LogicRecorder logic{&calls};
  LocalRecorder local{&calls, {2, 16, 23, 40171}};
  LMNOVAMsgChannel channel;
};

TEST_F(MsgChannelTest, TheWindowRoadComesFirstAndTypeZeroStaysOffTheLocalBus) {
  Game(2, 7, 0x33);
  Game(0, 8);
  const std::string record = Record(40171, 4, -3, "abcd");
  channel.OnOtherMsg(40171, static_cast<int32_t>(record.size()), record.data());
  // The event id comes from the argument and m_nCmd from the record's head, so this delivery reads
  // as window 2/0 with cmd 40171.
  channel.OnOtherMsg(0, static_cast<int32_t>(record.size()), record.data());
  EXPECT_EQ(calls, (Calls{"window 1/2 eno 7 byte 51", "local 2", "window 1/0 eno 8 byte 90",
                          "window 2/40171 cmd 40171 len 4 result -3 data abcd", "local 40171",
                          "window 2/0 cmd 40171 len 4 result -3 data abcd"}));
}

TEST_F(MsgChannelTest, HeldMessagesComeInOrderAndARepauseKeepsTheRest) {
  channel.PauseGameMsgFire("test");
  Game(2, 1);
  Game(16, 2);
  Game(23, 3);
  channel.FireCacheGameMsg();  // still holding
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(channel.GetHeldCount(), 3u);

  // Pauses again from within the delivery of 16. That entry still completes on both roads, window
  // and local, while 23 stays held for a later pump.
  logic.onEvent = [&](int id) {
    if (id == 16) channel.PauseGameMsgFire("handler");
  };
  channel.ContinueGameMsgFire("test");
  EXPECT_TRUE(calls.empty());  // only the pump releases
  channel.FireCacheGameMsg();
  EXPECT_EQ(calls, (Calls{"window 1/2 eno 1 byte 90", "local 2", "window 1/16 eno 2 byte 90", "local 16"}));
  calls.clear();
  logic.onEvent = nullptr;
  // The pause made by the handler is still in force, so this pump releases nothing.
  channel.FireCacheGameMsg();
  EXPECT_TRUE(calls.empty());
  channel.ContinueGameMsgFire("test");
  channel.FireCacheGameMsg();
  EXPECT_EQ(calls, (Calls{"window 1/23 eno 3 byte 90", "local 23"}));
  EXPECT_EQ(channel.GetHeldCount(), 0u);
}

TEST_F(MsgChannelTest, ResetDiscardsWhatIsHeld) {
  channel.PauseGameMsgFire("test");
  Game(2);
  const std::string record = Record(40171, 0, 0, "");
  channel.OnOtherMsg(40171, static_cast<int32_t>(record.size()), record.data());
  // Reset drops held game and other messages alike and also lifts the pause, so the next message
  // goes straight out.
  channel.ResetGameMsg("test");
  EXPECT_FALSE(channel.IsPauseGameMsg());
  channel.FireCacheGameMsg();
  EXPECT_TRUE(calls.empty());
  Game(2);
  // One message makes two notes, one from the window road and one from the local bus.
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(MsgChannelTest, NewInputQueuesBehindHeldEntries) {
  channel.PauseGameMsgFire("test");
  Game(2, 1);
  channel.ContinueGameMsgFire("test");
  // The channel is no longer paused here, yet event 1 still waits for the pump. Delivering at once
  // would let event 2 overtake it, so the new message joins the queue.
  Game(16, 2);  // after the continue, before the pump
  EXPECT_TRUE(calls.empty());
  channel.FireCacheGameMsg();
  EXPECT_EQ(calls, (Calls{"window 1/2 eno 1 byte 90", "local 2", "window 1/16 eno 2 byte 90", "local 16"}));
}

TEST_F(MsgChannelTest, RefusedInputDeliversNothing) {
  // Six bytes still hold the type but end before the event number, so the message can be
  // recognised but not read.
  const std::string cut = ChannelTableMsg(2, 1, 0).substr(0, 6);
  channel.OnGameMsg(static_cast<int32_t>(cut.size()), cut.data(), 0);
  // A zero length with a valid pointer and, next, a valid length with a null pointer are refused
  // separately.
  channel.OnGameMsg(0, cut.data(), 0);
  channel.OnGameMsg(9, nullptr, 0);
  // A failed message held and released is dropped the same way.
  channel.PauseGameMsgFire("test");
  channel.OnGameMsg(static_cast<int32_t>(cut.size()), cut.data(), 0);
  channel.ContinueGameMsgFire("test");
  channel.FireCacheGameMsg();
  // An other message longer than the record, and a null one.
  const std::string tooLong(sizeof(LMNOVAOtherMsgRecord) + 1, '\0');
  channel.OnOtherMsg(40171, static_cast<int32_t>(tooLong.size()), tooLong.data());
  channel.OnOtherMsg(40171, 16, nullptr);
  EXPECT_TRUE(calls.empty());
  // The cut message left the queue when it was released; it is not kept for another try.
  EXPECT_EQ(channel.GetHeldCount(), 0u);
}

TEST_F(MsgChannelTest, AShortOtherMessageReadsAsZeroPaddedAlsoWhenHeld) {
  // 18 bytes: the head and two data bytes; the data length claims 4.
  const std::string record = Record(40171, 4, 5, "xy");
  channel.PauseGameMsgFire("test");
  channel.OnOtherMsg(40171, static_cast<int32_t>(record.size()), record.data());
  channel.ContinueGameMsgFire("test");
  channel.FireCacheGameMsg();
  // The two missing data bytes read as zero. They are appended as single characters because a zero
  // inside the literal would end the string there.
  EXPECT_EQ(calls,
            (Calls{std::string("window 2/40171 cmd 40171 len 4 result 5 data xy") + '\0' + '\0', "local 40171"}));
}

TEST(OtherMsgParam, CloneCopiesTheDataOnlyForAPositiveLength) {
  LMNOVAOtherMsgParam param;
  param.m_nCmd = 40005;
  param.m_nDataLen = 3;
  // Marks the very last data byte, far beyond the length of 3. Finding it in the copy shows that
  // the whole buffer is taken over and not just the first three bytes.
  param.m_szData[LMNOVAOtherMsgParam::kMaxDataLen - 1] = 9;
  std::unique_ptr<LMFramework::LMEventParam> copy(param.Clone());
  auto* other = dynamic_cast<LMNOVAOtherMsgParam*>(copy.get());
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->m_nCmd, 40005);
  EXPECT_EQ(other->m_szData[LMNOVAOtherMsgParam::kMaxDataLen - 1], 9);
  param.m_nDataLen = 0;
  // Clone hands ownership to the caller. Resetting the pointer frees the first copy, so other
  // can't be used from here on and the cast is made afresh.
  copy.reset(param.Clone());
  EXPECT_EQ(dynamic_cast<LMNOVAOtherMsgParam*>(copy.get())->m_szData[LMNOVAOtherMsgParam::kMaxDataLen - 1], 0);
}

// A replay file: count, then kind, command, length and bytes per entry (host order).
// The length written is the bytes' own unless one is given.
constexpr int32_t kOwnLength = INT32_MIN;
// INT32_MIN stands for "use the real size", which leaves other negative lengths such as -5 free to
// be written as they are.
std::string ReplayEntry(int32_t kind, int32_t cmd, const std::string& bytes, int32_t length = kOwnLength) {
  int32_t head[3] = {kind, cmd, length == kOwnLength ? static_cast<int32_t>(bytes.size()) : length};
  return std::string(reinterpret_cast<const char*>(head), sizeof head) + bytes;
}
std::string Count(int32_t count) { return std::string(reinterpret_cast<const char*>(&count), sizeof count); }

TEST(ReplayFile, EntriesAreReadOnlyWithinTheBytes) {
  const std::string one = ReplayEntry(1, 0, ChannelTableMsg(2, 1, 0));
  const std::string two = ReplayEntry(0, 40171, Record(40171, 0, 0, ""));
  struct Case {
    const char* name;
    std::string bytes;
    size_t entries;
  };
  // The count is an upper limit and the bytes decide. In "length beyond the file" the first entry
  // is whole, but the second claims 1000 bytes and has 3, so reading stops at one. "cut inside a
  // head" leaves 7 of the 12 head bytes, with the same outcome.
  const Case kCases[] = {
      {"whole", Count(2) + one + two, 2},
      {"count beyond the entries", Count(5) + one + two, 2},
      {"huge count, no entries", Count(0x7fffffff), 0},
      {"negative count", Count(-1) + one, 0},
      {"length beyond the file", Count(2) + one + ReplayEntry(1, 0, "abc", 1000), 1},
      {"negative length", Count(1) + ReplayEntry(1, 0, "abc", -5), 0},
      {"cut inside a head", Count(2) + one + two.substr(0, 7), 1},
      {"no count", std::string("\x01\x00", 2), 0},
  };
  for (const Case& c : kCases) {
    // A fresh list per case lets both the returned number and the list's size be checked against
    // the expected count.
    std::list<LMNOVAMsgChannel::HeldEntry> entries;
    EXPECT_EQ(LMNOVAMsgChannel::ParseReplayEntries(c.bytes, entries), c.entries) << c.name;
    EXPECT_EQ(entries.size(), c.entries) << c.name;
  }
}

TEST_F(MsgChannelTest, AReplayFilePlaysThroughThePump) {
  lmtest::TempDir dir;
  lm::SetProgramDir(dir.path());
  EXPECT_FALSE(channel.StartReadMsgFromLocal());  // no file
  dir.write(LMNOVAMsgChannel::kReplayFile, Count(2) + ReplayEntry(1, 0, ChannelTableMsg(2, 4, 0)) +
                                               ReplayEntry(0, 40171, Record(40171, 4, 0, "wxyz")));
  // The channel is paused on purpose, to show that starting a replay lifts the pause while the
  // entries still wait for the pump.
  channel.PauseGameMsgFire("test");
  EXPECT_TRUE(channel.StartReadMsgFromLocal());
  EXPECT_TRUE(channel.IsReadingFromLocal());
  EXPECT_FALSE(channel.IsPauseGameMsg());
  // Ending is refused as long as entries from the file are held, and succeeds once the pump has
  // delivered them.
  EXPECT_FALSE(channel.EndReadMsgFromLocal());  // still held
  channel.FireCacheGameMsg();
  EXPECT_EQ(calls, (Calls{"window 1/2 eno 4 byte 0", "local 2", "window 2/40171 cmd 40171 len 4 result 0 data wxyz",
                          "local 40171"}));
  EXPECT_TRUE(channel.EndReadMsgFromLocal());
  EXPECT_FALSE(channel.IsReadingFromLocal());
  // The program directory is set outside the fixture, so it must not go on pointing at this test's
  // temporary directory.
  lm::SetProgramDir(std::string());
}

}  // namespace
