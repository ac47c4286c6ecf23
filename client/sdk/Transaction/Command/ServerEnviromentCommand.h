// NOVA::CServerEnviromentCommand: moves the SDK to another server environment — drops the
// cached server lists, installs a new fallback directory-server list, closes the connections
// and, when asked, rebuilds the lists at once.
#pragma once

#include <string>

namespace NOVA {

// The three server connections the command closes (directory, game and report server); the
// SDK service provides them.
class IServerConnectionCloser {
public:
  virtual void CloseServerConnections() = 0;

protected:
  ~IServerConnectionCloser() = default;
};

class CServerEnviromentCommand {
public:
  explicit CServerEnviromentCommand(IServerConnectionCloser* connections) : m_pConnections(connections) {}

  // Always true: deletions and the copy fail quietly (the copy logs its own failures).
  bool ChangeServerEnvironment(const std::string& listFilePath, bool reload);

private:
  IServerConnectionCloser* m_pConnections;  // not owned; may be null
};

}  // namespace NOVA
