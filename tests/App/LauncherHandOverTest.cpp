// Launcher hand-over: cutting the command line, the fall-back channel, the platform strings,
// what reaches the facade and the data store, the masked log line and the launcher socket.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "App/MsgChannel.h"
#include "App/MsgChannelHolder.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/LoginInfoData.h"
#include "framework/Frame/GameServiceFacade.h"
#include "support/LogCapture.h"
#include "support/TempProgramDir.h"

namespace {

class RecordingFacade : public LMFramework::IGameServiceFacade {
public:
  std::vector<std::string> calls;
  void update() override {}
  void setup() override {}
  void shutdown() override {}
  void setLaunchParam1(const std::string& text) override { calls.push_back("param1 [" + text + "]"); }
  void setLaunchParam2(const std::string& text) override { calls.push_back("param2 [" + text + "]"); }
  void setPlatformString(const std::string& text) override { calls.push_back("platform " + text); }
  void setPlatformId(unsigned int id) override { calls.push_back("id " + std::to_string(id)); }
};

const std::string kLobby = "lumora-10001-html5-10001-lumora_pingo-pingo";
const std::string kSocial = "pavilion-10002-html5-10002-pavilion_pingo-pingo";

class LauncherHandOverTest : public ::testing::Test {
protected:
  void SetUp() override { LMDataManager::GetInstancePtr()->getLoginInfoData()->setLoginType(E_LOGIN_TYPE_NONE); }
  lmtest::TempProgramDir dir;
};

// A line with the launcher's "LAUNCHPARA=" key (also with an empty value) is a hand-over: the
// login kind becomes the lobby's and both launch parameters reach the facade. A line without
// it is a start outside the launcher: only the channel's platform is stored and the login kind
// stays what it was (the login scene then takes the tester's file or stops).
TEST_F(LauncherHandOverTest, CommandLinesReachTheFacadeInOrder) {
  struct Case {
    const char* name;
    const char* launchCfg;  // content of LaunchCfg.ini, null for none
    const char* commandLine;
    std::vector<std::string> expected;
  };
  const int kBefore = E_LOGIN_TYPE_GUEST;  // the kind a start without hand-over keeps
  const Case kHandOvers[] = {
      {"an empty hand-over",
       nullptr,
       "/opt/landlord/landlord LAUNCHPARA=",
       {"param1 []", "param2 []", "platform " + kLobby, "id 0"}},
      {"one parameter is both",
       nullptr,
       "landlord LAUNCHPARA=abc",
       {"param1 [abc]", "param2 [abc]", "platform " + kLobby, "id 0"}},
      {"cut at the first comma",
       nullptr,
       "landlord LAUNCHPARA=a,b,c",
       {"param1 [a]", "param2 [b,c]", "platform " + kLobby, "id 0"}},
      {"values run to the next key",
       nullptr,
       "landlord Channel=7 ID=12 LAUNCHPARA=abc,def",
       {"param1 [abc]", "param2 [def]", "platform " + kLobby, "id 7"}},
      {"keys in any order",
       nullptr,
       "landlord LAUNCHPARA=x,y Channel=5",
       {"param1 [x]", "param2 [y ]", "platform " + kLobby, "id 5"}},
      {"empty channel from LaunchCfg.ini",
       "[PfId]\nPfId=10002\n",
       "landlord LAUNCHPARA=p,q Channel=",
       {"param1 [p]", "param2 [q ]", "platform " + kSocial, "id 10002"}},
      {"a channel of spaces is not empty",
       "[PfId]\nPfId=10002\n",
       "landlord Channel= LAUNCHPARA=p",
       {"param1 [p]", "param2 [p]", "platform " + kLobby, "id 0"}},
      {"an empty hand-over in the middle",
       nullptr,
       "landlord LAUNCHPARA= Channel=10002",
       {"param1 [ ]", "param2 [ ]", "platform " + kSocial, "id 10002"}},
  };
  const Case kNoHandOvers[] = {
      {"no keys", nullptr, "/opt/landlord/landlord", {"platform " + kLobby, "id 0"}},
      {"no keys, channel from LaunchCfg.ini",
       "[PfId]\nPfId=10002\n",
       "landlord --frames 5",
       {"platform " + kSocial, "id 10002"}},
      {"LaunchCfg.ini without the key", "[PfId]\nOther=3\n", "landlord", {"platform " + kLobby, "id 0"}},
      {"the social network's channel", nullptr, "landlord Channel=10002", {"platform " + kSocial, "id 10002"}},
      {"the lobby's channel and an id", nullptr, "landlord Channel=10001 ID=12", {"platform " + kLobby, "id 10001"}},
      {"an unknown channel gets the lobby's string",
       nullptr,
       "landlord Channel=  42abc",
       {"platform " + kLobby, "id 42"}},
      {"a channel without digits", nullptr, "landlord Channel=abc", {"platform " + kLobby, "id 0"}},
      {"the key's name without its sign", nullptr, "landlord LAUNCHPARA Channel=7", {"platform " + kLobby, "id 7"}},
      {"the key is case-sensitive", nullptr, "landlord launchpara=a,b", {"platform " + kLobby, "id 0"}},
  };
  auto run = [&](const Case& c, int expectedType) {
    ::unlink(dir.file("LaunchCfg.ini").c_str());
    if (c.launchCfg) dir.write("LaunchCfg.ini", c.launchCfg);
    LMDataManager::GetInstancePtr()->getLoginInfoData()->setLoginType(kBefore);
    RecordingFacade facade;
    CMsgChannel channel;
    channel.setGameService(&facade);
    channel.onCommandLine(c.commandLine);
    EXPECT_EQ(facade.calls, c.expected) << c.name;
    EXPECT_EQ(LMDataManager::GetInstancePtr()->getLoginInfoData()->getLoginType(), expectedType) << c.name;
    EXPECT_EQ(CMsgChannel::CutKeys(c.commandLine).bHandOver, expectedType == E_LOGIN_TYPE_LOBBY) << c.name;
  };
  for (const auto& c : kHandOvers) run(c, E_LOGIN_TYPE_LOBBY);
  for (const auto& c : kNoHandOvers) run(c, kBefore);
}

TEST_F(LauncherHandOverTest, CutKeepsWhatLiesBetweenAValueAndTheNextKey) {
  LaunchKeys keys = CMsgChannel::CutKeys("C:\\x.exe \"Channel=7\" ID=12 LAUNCHPARA=abc,def");
  EXPECT_EQ(keys.strChannel, "7\" ");
  EXPECT_EQ(keys.strId, "12 ");
  EXPECT_EQ(keys.strLaunchPara, "abc,def");
  EXPECT_EQ(CMsgChannel::ParseChannelId("99999999999999"), 4294967295u);
}

TEST_F(LauncherHandOverTest, SessionStringsNeverReachTheLog) {
  lmtest::LogCapture capture;
  RecordingFacade facade;
  CMsgChannel channel;
  channel.setGameService(&facade);
  channel.Setkeys("landlord ID=98765 LAUNCHPARA=SessionOne,SessionTwo Channel=7");
  const std::string text = capture.allText();
  EXPECT_NE(text.find("CMsgChannel::Setkeys====landlord ID=*** LAUNCHPARA=*** Channel=7"), std::string::npos) << text;
  EXPECT_EQ(text.find("SessionOne"), std::string::npos);
  EXPECT_EQ(text.find("SessionTwo"), std::string::npos);
  EXPECT_EQ(text.find("98765"), std::string::npos);
  // The values still reach the facade.
  EXPECT_EQ(facade.calls[0], "param1 [SessionOne]");
}

TEST_F(LauncherHandOverTest, OnlyHarmlessValuesReachTheLog) {
  struct Case {
    const char* commandLine;
    const char* logged;
  };
  const Case kCases[] = {
      {"landlord --token=SECRET Channel=5 sessionkey=ABC ID=777 LAUNCHPARA=a,b",
       "landlord --token=*** Channel=5 sessionkey=*** ID=*** LAUNCHPARA=***"},
      // A value runs to the next key, so the words after a session string are masked as well.
      {"/opt/x/landlord LAUNCHPARA=a, b --frames --token SECRET",
       "/opt/x/landlord LAUNCHPARA=*** *** --frames *** ***"},
      // A channel that is not a number may carry a key in it.
      {"landlord Channel=5ID=777 \"ID=9\"", "landlord Channel=*** \"ID=***"},
  };
  for (const auto& c : kCases) EXPECT_EQ(CMsgChannel::MaskForLog(c.commandLine), c.logged) << c.commandLine;
}

// A listening local socket at a path, with the given queue length.
int Listen(const std::string& path, int backlog) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(fd, backlog) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

TEST_F(LauncherHandOverTest, LauncherSocketAbsentPresentAndBusy) {
  const std::string path = dir.file("vexelpipe");
  {
    CMsgChannelHolder holder;
    holder.setPipePath(path);
    EXPECT_FALSE(holder.openLauncherPipe());  // absent: returns at once
    EXPECT_FALSE(holder.isConnected());
  }
  int listener = Listen(path, 4);
  ASSERT_GE(listener, 0);
  {
    CMsgChannelHolder holder;
    holder.setPipePath(path);
    RecordingFacade facade;
    holder.getChannel()->setGameService(&facade);
    holder.parseCommandLine("landlord LAUNCHPARA=a,b");
    EXPECT_TRUE(holder.isConnected());
    EXPECT_EQ(facade.calls.size(), 4u);
    int accepted = ::accept(listener, nullptr, nullptr);
    EXPECT_GE(accepted, 0);
    if (accepted >= 0) ::close(accepted);
  }
  ::close(listener);
  ::unlink(path.c_str());

  // A launcher whose queue is full: given up after the bound, or connected once it accepts.
  listener = Listen(path, 0);
  ASSERT_GE(listener, 0);
  CMsgChannelHolder first;
  first.setPipePath(path);
  ASSERT_TRUE(first.openLauncherPipe());  // fills the queue
  {
    CMsgChannelHolder busy;
    busy.setPipePath(path);
    busy.setWaitMs(50);
    EXPECT_FALSE(busy.openLauncherPipe());
  }
  timeval limit{10, 0};  // an accept that nobody answers ends the test instead of hanging it
  ::setsockopt(listener, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
  std::thread launcher([listener] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    int a = ::accept(listener, nullptr, nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    int b = ::accept(listener, nullptr, nullptr);
    if (a >= 0) ::close(a);
    if (b >= 0) ::close(b);
  });
  CMsgChannelHolder waiting;
  waiting.setPipePath(path);
  waiting.setWaitMs(5000);
  EXPECT_TRUE(waiting.openLauncherPipe());
  launcher.join();
  ::close(listener);
}

// Without a runtime folder the socket's name is the user's own, and a socket is connected to
// only when no other user can have put it there.
TEST_F(LauncherHandOverTest, LauncherSocketIsTheUsersOwn) {
  const char* saved = std::getenv("XDG_RUNTIME_DIR");
  const std::string savedRuntime = saved ? saved : "";
  ::unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(CMsgChannelHolder().getPipePath(), "/tmp/vexelpipe-" + std::to_string(::geteuid()));
  ::setenv("XDG_RUNTIME_DIR", "relative", 1);
  EXPECT_EQ(CMsgChannelHolder().getPipePath(), "/tmp/vexelpipe-" + std::to_string(::geteuid()));
  ::setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
  EXPECT_EQ(CMsgChannelHolder().getPipePath(), dir.path() + "/vexelpipe");
  if (saved) {
    ::setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
  } else {
    ::unsetenv("XDG_RUNTIME_DIR");
  }

  struct Case {
    mode_t folderMode;
    bool connects;
  };
  const Case kCases[] = {
      {0700, true},
      {01777, true},  // sticky, as /tmp: others cannot replace the user's socket
      {0777, false},  // anyone could have put the socket there
      {0770, false},
  };
  const std::string folder = dir.file("run");
  ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
  const std::string path = folder + "/vexelpipe";
  const int listener = Listen(path, 4);
  ASSERT_GE(listener, 0);
  for (const auto& c : kCases) {
    ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
    CMsgChannelHolder holder;
    holder.setPipePath(path);
    EXPECT_EQ(holder.openLauncherPipe(), c.connects) << std::oct << c.folderMode;
  }
  ASSERT_EQ(::chmod(folder.c_str(), 0700), 0);
  // A socket of another user (only root can make one to try).
  if (::geteuid() == 0) {
    ASSERT_EQ(::lchown(path.c_str(), 65534, 65534), 0);
    CMsgChannelHolder holder;
    holder.setPipePath(path);
    EXPECT_FALSE(holder.openLauncherPipe());
  }
  // Not a socket at all.
  const std::string plain = dir.write("plain", "x");
  CMsgChannelHolder holder;
  holder.setPipePath(plain);
  EXPECT_FALSE(holder.openLauncherPipe());
  ::close(listener);
}

}  // namespace
