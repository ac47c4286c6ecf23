// The project's own loopback servers for a run of the client: the HTTPS login service, the
// directory, the game and the report server on 127.0.0.1, a program folder whose server lists
// and CA point the client at them, and the client itself, started with launcher keys made up
// for the run. The servers are stepped until the client exits; the client's exit code is this
// program's. tools/local-servers builds and starts it (see there for the usage).
//   lm_local_servers LANDLORD PROGRAM_DIR [landlord options...]
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "peers/LoginServicePeer.h"
#include "peers/PeerServer.h"

namespace {

constexpr int kGameId = 260;  // the client's own game id: its server list is <id>.xml
constexpr char kPacketKey[] = "localpacketkey01";
constexpr int kUin = 5150;

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

std::string ServerList(uint16_t directory, uint16_t report, uint16_t gateway, const std::string& login) {
  const std::string dir = std::to_string(directory);
  // Every web service the client reaches while logging in is the loopback login peer.
  const std::string safeLogin = "<SafeLoginSvrInfo host=\"" + login + "\"/><ProfileSvrInfo host=\"" + login + "\"/>";
  return "<?xml version=\"1.0\"?>\n<RKY>\n"
         "  <Heron timeout=\"2000\" retrytimes=\"4\">\n"
         "    <HeronURL ip=\"127.0.0.1\" port=\"" +
         dir +
         "\"/>\n"
         "    <SvrGroup svrtype=\"0\"><SvrInfo ip=\"127.0.0.1\" port=\"" +
         dir +
         "\" isDomian=\"true\"/></SvrGroup>\n"
         "  </Heron>\n"
         "  <PinGoConfig>" +
         safeLogin +
         "</PinGoConfig>\n"
         "  <NatterConfig>" +
         safeLogin +
         "</NatterConfig>\n"
         "  <GameSvrConfig><ZPXInfo host=\"127.0.0.1\" port=\"" +
         std::to_string(gateway) +
         "\"/></GameSvrConfig>\n"
         "  <LookoutEyeSvr><SvrInfo host=\"127.0.0.1\" port=\"" +
         std::to_string(report) +
         "\" timeout=\"2000\" retrytimes=\"2\"/></LookoutEyeSvr>\n"
         "</RKY>\n";
}

// Launcher keys for this run only: not the account of anybody.
std::string RunKey(const char* prefix) {
  char text[64];
  std::snprintf(text, sizeof text, "%s%08x", prefix, static_cast<unsigned>(getpid() * 2654435761u));
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s LANDLORD PROGRAM_DIR [landlord options...]\n", argv[0]);
    return 2;
  }
  const std::string landlord = argv[1];
  std::string dir = argv[2];
  if (dir.back() != '/') dir += '/';

  peers::CLoginServicePeer login;
  peers::CDirectoryPeer directory{kPacketKey};
  peers::CGamePeer game{kPacketKey};
  peers::CReportPeer report;
  peers::LoginServiceSession session;
  session.uin = kUin;
  session.sessionKey = RunKey("session-");
  session.packetKey = kPacketKey;
  session.webKey = RunKey("web-");
  session.identity = std::string("\x01\x08\x02", 3);
  login.SetSession(session);

  const std::string list = ServerList(directory.Port(), report.Port(), game.Port(), login.Base());
  const std::string gameList = "[AppInfo]\nServerNum=1\nport=" + std::to_string(game.Port()) +
                               ";\n[Server0]\nServerID=12\nLevelNum=1\nIPLevel0=127.0.0.1;\n";
  if (::mkdir((dir + "NOVAConfig").c_str(), 0700) != 0 && errno != EEXIST) {
    std::fprintf(stderr, "local-servers: cannot make %sNOVAConfig: %s\n", dir.c_str(), std::strerror(errno));
    return 1;
  }
  if (!WriteFile(dir + std::to_string(kGameId) + ".xml", list) ||
      !WriteFile(dir + "GameSvrList_account4.ini", gameList) ||
      !WriteFile(dir + "NOVAConfig/cacert.pem", login.CaPem())) {
    std::fprintf(stderr, "local-servers: cannot write the server lists into %s\n", dir.c_str());
    return 1;
  }
  std::printf("local-servers: login %s, directory 127.0.0.1:%u, game 127.0.0.1:%u, report 127.0.0.1:%u\n",
              login.Base().c_str(), directory.Port(), game.Port(), report.Port());
  std::printf("local-servers: program folder %s\n", dir.c_str());
  std::fflush(stdout);

  std::vector<std::string> words = {landlord, "--program-dir", dir};
  for (int i = 3; i < argc; ++i) words.push_back(argv[i]);
  words.push_back("Channel=10001");
  words.push_back("LAUNCHPARA=" + RunKey("open-") + "," + RunKey("key-"));
  std::vector<char*> args;
  for (std::string& word : words) args.push_back(&word[0]);
  args.push_back(nullptr);
  const pid_t child = fork();
  if (child < 0) {
    std::perror("local-servers: fork");
    return 1;
  }
  if (child == 0) {
    execv(args[0], args.data());
    std::fprintf(stderr, "local-servers: cannot start %s: %s\n", args[0], std::strerror(errno));
    _exit(127);
  }
  int status = 0;
  for (;;) {
    directory.Step();
    game.Step();
    report.Step();
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) break;
    if (done < 0 && errno != EINTR) {
      std::perror("local-servers: waitpid");
      return 1;
    }
    usleep(2000);
  }
  const size_t posts = login.LoginTexts().size();
  std::printf("local-servers: %zu safe-login posts, %zu directory connections, %zu directory requests\n", posts,
              directory.AcceptedCount(), directory.Requests().size());
  login.Stop();
  if (WIFEXITED(status)) {
    std::printf("local-servers: landlord exited with %d\n", WEXITSTATUS(status));
    return WEXITSTATUS(status);
  }
  std::printf("local-servers: landlord ended by signal %d\n", WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  return 1;
}
