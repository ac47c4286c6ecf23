// Holds the hand-over channel and the connection to the launcher for the life of the process.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "App/MsgChannel.h"

class CMsgChannelHolder {
public:
  // The launcher's endpoint: a local stream socket of this name in the runtime folder.
  static constexpr const char* kPipeName = "vexelpipe";
  // How long a launcher that does not take the connection yet is waited for.
  static constexpr uint64_t kDefaultWaitMs = 5000;

  CMsgChannelHolder();
  // Closes the connection and deletes the channel.
  ~CMsgChannelHolder();
  CMsgChannelHolder(const CMsgChannelHolder&) = delete;
  CMsgChannelHolder& operator=(const CMsgChannelHolder&) = delete;

  // Connects to the launcher, then hands the command line to the channel.
  void parseCommandLine(const std::string& strCommandLine);
  // Connects to the launcher's socket. An absent socket (or nobody listening) returns at
  // once; a launcher that keeps its queue full is waited for at most the bound. The
  // connection is kept open and never read or written. A socket that is not the user's own,
  // or lies in a folder where others could put one in its place, is not connected to.
  bool openLauncherPipe();

  // $XDG_RUNTIME_DIR + "/" + kPipeName, else the per-user "/tmp/" + kPipeName + "-" + user id;
  // or the path set.
  std::string getPipePath() const;
  void setPipePath(const std::string& path) { m_strPipePath = path; }
  void setWaitMs(uint64_t waitMs) { m_uWaitMs = waitMs; }
  bool isConnected() const { return m_nPipe >= 0; }
  CMsgChannel* getChannel() const { return m_pChannel.get(); }

private:
  int m_nPipe = -1;
  std::unique_ptr<CMsgChannel> m_pChannel;
  std::string m_strPipePath;
  uint64_t m_uWaitMs = kDefaultWaitMs;
};
