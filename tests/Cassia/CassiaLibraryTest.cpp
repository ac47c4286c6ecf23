// The program's own operations library (built beside this test program) loaded by
// the real bridge, against the loopback operations service over HTTPS: the login brings the
// player's activities as entries, the dialogs show and hide the activities' pages in windows of
// their own (on the test's virtual display), a page's link to an in-app command runs in the
// client, the service's refusals and faulty answers leave no entries, and nothing reaches the
// client after "fini". GLib's default context is pumped as the game window's frame pumps it.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Cassia/LMCassiaController.h"
#include "CassiaTestBench.h"
#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "ConfigTables/ResTable/ResTableList.h"
#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/LoginInfoData.h"
#include "Data/Sub/ServersTime.h"
#include "FakeUrlHandler/LMFakeUrlHandler.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "OperationsDialogWindows.h"
#include "engine/core/director/CCEGLView.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "peers/HttpPeer.h"
#include "peers/OperationsPeer.h"
#include "platform/Cassia/OperationsAnswer.h"
#include "platform/Cassia/OperationsService.h"
#include "platform/ComponentManager.h"
#include "support/EngineFixture.h"
#include "support/KelpTableWriter.h"
#include "support/ScopedEnv.h"
#include "support/SettableClock.h"
#include "support/TempProgramDir.h"

namespace cassialibtest {
namespace {

using Lines = std::vector<std::string>;
using cassiatest::DialogWindow;
using cassiatest::PumpMainContext;
using cassiatest::VisibleDialog;

constexpr int kLibNow = 1767225600;
constexpr char kLibToken[] = "KEY-SECRET-31";
constexpr char kLibPayToken[] = "PAY-SECRET-32";
// The program's library, built beside the tests under a name of its own.
constexpr char kLibFile[] = "libcassia_under_test.so";
// A page's ground colour, to find the page on the screen.
constexpr char kLibPageStyle[] = "<style>body{background:#2050c0 !important}</style>";

// What the process writes to its standard error while the tap lives (the library logs there).
class StderrTap {
public:
  StderrTap() {
    std::fflush(stderr);
    if (pipe(m_fds) != 0) return;
    m_saved = dup(2);
    dup2(m_fds[1], 2);
    m_reader = std::thread([this] {
      char buffer[512];
      for (;;) {
        const ssize_t got = read(m_fds[0], buffer, sizeof(buffer));
        if (got <= 0) return;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_text.append(buffer, static_cast<size_t>(got));
      }
    });
  }
  ~StderrTap() {
    std::fflush(stderr);
    if (m_saved >= 0) {
      dup2(m_saved, 2);
      close(m_saved);
    }
    if (m_fds[1] >= 0) close(m_fds[1]);
    if (m_reader.joinable()) m_reader.join();
    if (m_fds[0] >= 0) close(m_fds[0]);
    // Shown again, for the run's own log.
    std::fputs(m_text.c_str(), stderr);
  }
  std::string text() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_text;
  }
  bool contains(const std::string& part) { return text().find(part) != std::string::npos; }

private:
  int m_fds[2] = {-1, -1};
  int m_saved = -1;
  std::mutex m_mutex;
  std::string m_text;
  std::thread m_reader;
};

class CassiaLibraryTest : public cassiatest::BridgeBench {
protected:
  CassiaLibraryTest() : BridgeBench(kLibFile, kLibToken, kLibPayToken, kLibNow) {}
  void SetUp() override {
    BridgeBench::SetUp();
    program.write("operations-ca.pem", peer.CaPem());
    address = std::make_unique<lmtest::ScopedEnv>(lmops::kServiceVariable, peer.Base().c_str());
    authority =
        std::make_unique<lmtest::ScopedEnv>(lmops::kCaVariable, (program.path() + "/operations-ca.pem").c_str());
    peer.SetActivities({{"a1", "", 1, 1, 60}, {"a2", "a2_Dialog", 0, 0, 0}});
  }
  void TearDown() override {
    bridge->fini();
    PumpMainContext();
    BridgeBench::TearDown();
  }

  static void logout() { send(LM_EV_UI_MSG_DATA_LOGOUT); }
  // Pumps the main context until `done` holds; false when it never did (bounded, about 20 s).
  template <class Done>
  static bool pumpUntil(Done done) {
    for (int i = 0; i < 4000; ++i) {
      PumpMainContext();
      if (done()) return true;
      usleep(5000);
    }
    return false;
  }
  // Starts the library and logs in; true once the service's activities reached the bridge.
  bool startAndLogIn(size_t entries = 2) {
    if (!bridge->init()) return false;
    loginReady();
    return pumpUntil([&] { return bridge->getEntryStates().size() == entries; });
  }
  int toLibrary(const char* type, const std::string& content) {
    return bridge->sendToCassia(LMCassiaController::makeCassiaMessage(type, content, true));
  }
  Lines entryEvents() {
    Lines out;
    for (const std::string& line : ui.take())
      if (line.rfind("entry ", 0) == 0) out.push_back(line);
    return out;
  }
  // The operations table: key name and dialog per row, all open to every level.
  void writeTable(const std::vector<std::pair<std::string, std::string>>& rows) {
    std::vector<cassiatest::CassiaRow> table;
    int key = 1;
    for (const auto& row : rows) table.push_back({key++, 1, 0, row.second, row.first});
    BridgeBench::writeTable(table);
  }

  peers::COperationsPeer peer{kLibToken};
  std::unique_ptr<lmtest::ScopedEnv> address;
  std::unique_ptr<lmtest::ScopedEnv> authority;
};

// ---- the login and the entries

TEST_F(CassiaLibraryTest, TheLoginBringsThePlayersActivitiesAsLobbyEntries) {
  ASSERT_TRUE(startAndLogIn()) << "the activities never reached the bridge";
  EXPECT_EQ(bridge->getEntryStates(),
            (std::map<std::string, std::string>{{entryKey("a1"), "open"}, {entryKey("a2"), "close"}}));
  EXPECT_EQ(bridge->getRedPoints(), (std::map<std::string, bool>{{entryKey("a1"), true}, {entryKey("a2"), false}}));
  EXPECT_EQ(bridge->getEntryTimes(),
            (std::map<std::string, int32_t>{{entryKey("a1"), kLibNow + 60}, {entryKey("a2"), kLibNow}}));
  // The lobby's operating row hears every entry, the last announcement holding both.
  const Lines events = entryEvents();
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(Lines(events.end() - 2, events.end()),
            (Lines{"entry " + entryKey("a1") + " open=1 red=1 t=" + std::to_string(kLibNow + 60),
                   "entry " + entryKey("a2") + " open=0 red=0 t=" + std::to_string(kLibNow)}));

  // The service heard the player's account, and no pay token.
  const Lines bodies = peer.RequestBodies();
  ASSERT_EQ(bodies.size(), 1u);
  rapidjson::Document request;
  request.Parse(bodies[0].c_str());
  ASSERT_TRUE(request.IsObject()) << bodies[0];
  EXPECT_STREQ(request["accessToken"].GetString(), kLibToken);
  EXPECT_STREQ(request["openId"].GetString(), "OPEN-1");
  EXPECT_STREQ(request["uid"].GetString(), "12345");
  EXPECT_EQ(bodies[0].find(kLibPayToken), std::string::npos);

  // A logout forgets the activities; the next login asks again.
  logout();
  EXPECT_EQ(toLibrary("showDialog", "a1"), 1) << "no activities after the logout";
  peer.SetActivities({{"a3", "", 1, 0, 0}});
  loginReady();
  ASSERT_TRUE(pumpUntil([&] { return bridge->getEntryStates().count(entryKey("a3")) == 1; }));
  EXPECT_EQ(peer.RequestBodies().size(), 2u);
  EXPECT_EQ(bridge->getEntryStates(), (std::map<std::string, std::string>{{entryKey("a3"), "open"}}));
}

TEST_F(CassiaLibraryTest, RefusedOversizedAndMalformedAnswersLeaveNoEntries) {
  const std::string page = "\"page\":\"" + peer.PageAddress("a1") + "\"";
  struct Case {
    const char* name;
    int status;
    std::string body;
    const char* token;  // the player's token ("" keeps the one the service knows)
    const char* why;
  };
  const std::vector<Case> cases = {
      {"refused", 500, "{}", "", "the service answered status 500"},
      {"unknown player", 0, "", "KEY-STRANGER", "the service answered status 403"},
      {"oversized", 200, "{\"activities\":[],\"pad\":\"" + std::string(lmops::kMaxAnswerBytes, 'x') + "\"}", "",
       "the answer is too large"},
      {"not JSON", 200, "<html>activities</html>", "", "the answer is not a JSON object"},
      {"plain http page", 200,
       R"({"activities":[{"name":"a1","entrystate":1,"redpoint":0,"page":"http://127.0.0.1/x"}]})", "",
       "activity a1 has no https page"},
      {"name with a command", 200, R"({"activities":[{"name":"a1~x","entrystate":1,"redpoint":0,)" + page + "}]}", "",
       "an activity has no usable name"},
  };
  ASSERT_TRUE(bridge->init());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StderrTap tap;
    peer.SetScriptedAnswer(c.status, c.body);
    if (*c.token) service.setOpenKey(c.token);
    loginReady();
    const std::string line = std::string("cassia: no activities: ") + c.why;
    EXPECT_TRUE(pumpUntil([&] { return tap.contains(line); })) << tap.text();
    PumpMainContext();
    EXPECT_TRUE(bridge->getEntryStates().empty());
    EXPECT_EQ(entryEvents(), Lines{});
    EXPECT_FALSE(tap.contains(kLibToken)) << "the token reached the log";
    EXPECT_FALSE(tap.contains("KEY-STRANGER")) << "the token reached the log";
    service.setOpenKey(kLibToken);
    logout();
  }
  // The same library still brings a good answer.
  peer.SetScriptedAnswer(0, "");
  loginReady();
  EXPECT_TRUE(pumpUntil([&] { return bridge->getEntryStates().size() == 2; }));
}

TEST_F(CassiaLibraryTest, WithoutAServiceTheLibraryStaysQuiet) {
  lmtest::ScopedEnv none(lmops::kServiceVariable, nullptr);
  ASSERT_TRUE(bridge->init());
  EXPECT_TRUE(bridge->canUseCassia());
  loginReady();
  for (int i = 0; i < 20; ++i) PumpMainContext();
  EXPECT_TRUE(peer.RequestBodies().empty());
  EXPECT_TRUE(bridge->getEntryStates().empty());
  EXPECT_EQ(toLibrary("showDialog", "a1"), 1);
}

// "fini" while the service is still answering: the worker ends, and its late answer never
// reaches the client; nor do answers that already wait for the main thread.
TEST_F(CassiaLibraryTest, NothingReachesTheClientAfterFini) {
  peer.HoldAnswers(true);
  ASSERT_TRUE(bridge->init());
  loginReady();
  ASSERT_TRUE(pumpUntil([&] { return peer.RequestBodies().size() == 1; }));
  bridge->fini();
  peer.HoldAnswers(false);
  for (int i = 0; i < 20; ++i) {
    PumpMainContext();
    usleep(5000);
  }
  EXPECT_TRUE(bridge->getEntryStates().empty());

  // Started again, the entries are fetched and wait for the main thread when "fini" comes.
  PumpMainContext();
  ASSERT_TRUE(bridge->init());
  logout();
  loginReady();
  bool waiting = false;
  for (int i = 0; i < 4000 && !waiting; ++i) {
    waiting = cassiatest::MainContextHasWork();
    if (!waiting) usleep(5000);
  }
  ASSERT_TRUE(waiting) << "the entries never waited for the main thread";
  bridge->fini();
  for (int i = 0; i < 20; ++i) PumpMainContext();
  EXPECT_TRUE(bridge->getEntryStates().empty());
  EXPECT_EQ(entryEvents(), Lines{});
}

// ---- the dialogs

TEST_F(CassiaLibraryTest, DialogsShowAndHideTheActivitiesPages) {
  peer.SetPage("a2", kLibPageStyle);
  ASSERT_TRUE(startAndLogIn());
  struct Case {
    const char* type;
    const char* dialog;
    int answer;
    const char* shown;  // the dialog visible afterwards ("" none)
  };
  const Case cases[] = {
      {"showDialog", "nobody", 1, ""},     {"showDialog", "a2_Dialog", 0, "a2"}, {"closeDialog", "a1", 0, "a2"},
      {"closeDialog", "a2_Dialog", 0, ""}, {"showDialog", "a1", 0, "a1"},        {"closeDialog", "a1", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.dialog);
    EXPECT_EQ(toLibrary(c.type, c.dialog), c.answer);
    PumpMainContext();
    for (const char* title : {"a1", "a2"}) EXPECT_EQ(VisibleDialog(title), std::string(c.shown) == title) << title;
  }
  DialogWindow shown;
  ASSERT_EQ(toLibrary("showDialog", "a2_Dialog"), 0);
  ASSERT_TRUE(VisibleDialog("a2", &shown));
  EXPECT_EQ(shown.address, peer.PageAddress("a2"));

  // The page itself over the screen's middle, in its colour (kept as operations_dialog.png when
  // LM_WINDOW_SHOTS names a folder).
  unsigned char rgb[3] = {0, 0, 0};
  const bool drawn = pumpUntil(
      [&] { return cassiatest::ScreenPixel(640, 400, rgb) && rgb[0] == 0x20 && rgb[1] == 0x50 && rgb[2] == 0xc0; });
  if (const char* shots = std::getenv("LM_WINDOW_SHOTS"))
    cassiatest::SaveScreen(std::string(shots) + "/operations_dialog.png");
  EXPECT_TRUE(drawn) << "the middle of the screen is " << int(rgb[0]) << "," << int(rgb[1]) << "," << int(rgb[2]);
  EXPECT_GE(peer.PageRequests(), 1);
  // The player closes it with Escape.
  ASSERT_TRUE(cassiatest::PressEscape("a2"));
  PumpMainContext();
  EXPECT_FALSE(VisibleDialog("a2"));
  // Or with the pointer, on the dialog's own close button in the bar above the page (a screen
  // without a window manager draws none on the window).
  ASSERT_EQ(toLibrary("showDialog", "a2_Dialog"), 0);
  std::string label;
  int x = 0;
  int y = 0;
  ASSERT_TRUE(pumpUntil([&] { return cassiatest::DialogButton("a2", &label, &x, &y); }));
  EXPECT_EQ(label, "关闭");
  EXPECT_LT(y, 60) << "the button stands above the page";
  ASSERT_TRUE(cassiatest::ClickInDialog("a2", x, y + 200));  // on the page: the dialog stays
  for (int i = 0; i < 20; ++i) PumpMainContext();
  EXPECT_TRUE(VisibleDialog("a2"));
  ASSERT_TRUE(cassiatest::ClickInDialog("a2", x, y));
  EXPECT_TRUE(pumpUntil([] { return !VisibleDialog("a2"); })) << "the click closes the dialog";
  // The client's own close command (sent when one of its panels takes the screen) closes the
  // dialog shown, whichever it is.
  ASSERT_EQ(toLibrary("showDialog", "a1"), 0);
  PumpMainContext();
  ASSERT_TRUE(VisibleDialog("a1"));
  EXPECT_EQ(bridge->sendToCassia(LMCassiaController::makeCassiaMessage("operation", "{\"cassia\":\"close\"}", false)),
            0);
  PumpMainContext();
  EXPECT_FALSE(VisibleDialog("a1"));
}

TEST_F(CassiaLibraryTest, WithoutADisplayDialogsAreAnsweredAndNotShown) {
  ASSERT_TRUE(startAndLogIn());
  lmtest::ScopedEnv x("DISPLAY", nullptr);
  lmtest::ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  EXPECT_EQ(toLibrary("showDialog", "a1"), 0);
  EXPECT_EQ(toLibrary("showDialog", "nobody"), 1);
  PumpMainContext();
  EXPECT_FALSE(VisibleDialog("a1"));
  EXPECT_EQ(toLibrary("closeDialog", "a1"), 0);
  EXPECT_EQ(peer.PageRequests(), 0);
}

// A page that follows a link to an in-app command: the library hands it to the client, whose
// command opens the other activity's dialog through the operations table.
TEST_F(CassiaLibraryTest, APagesCommandLinkRunsInTheClient) {
  writeTable({{"a2", "a2_Dialog"}});
  addCommandComponent();
  peer.SetPage("a1", "<script>location.href = 'llcustom@cassia_ui~a2';</script>");
  ASSERT_TRUE(startAndLogIn());
  ASSERT_EQ(toLibrary("showDialog", "a1"), 0);
  DialogWindow shown;
  ASSERT_TRUE(pumpUntil([&] { return VisibleDialog("a2", &shown); })) << "the link never reached the client";
  EXPECT_EQ(shown.address, peer.PageAddress("a2"));
  EXPECT_FALSE(VisibleDialog("a1")) << "one dialog at a time";
}

// A page leads only to https pages: its step to a plain http address is refused before any
// request goes out, and the page stays, its script still running to a command link.
TEST_F(CassiaLibraryTest, APageCannotLeadToAPlainHttpAddress) {
  writeTable({{"a2", "a2_Dialog"}});
  addCommandComponent();
  peers::CHttpPeer plain;
  peer.SetPage("a1", "<script>location.href = '" + plain.Base() +
                         "/elsewhere';"
                         "setTimeout(function () { location.href = 'llcustom@cassia_ui~a2'; }, 500);</script>");
  ASSERT_TRUE(startAndLogIn());
  ASSERT_EQ(toLibrary("showDialog", "a1"), 0);
  ASSERT_TRUE(pumpUntil([&] { return VisibleDialog("a2"); })) << "the page was left";
  EXPECT_TRUE(plain.Requests().empty());
}

}  // namespace
}  // namespace cassialibtest
