// The launcher's hand-over on the command line: the platform channel and the two launch
// parameters, stored in the game-service facade, and the login kind in the data store.
#pragma once

#include <string>

namespace LMFramework {
class IGameServiceFacade;
}

// Told of what the launcher's channel reports.
class IMsgChannelListener {
public:
  virtual ~IMsgChannelListener() = default;
  virtual void onChannelNotify(int nValue1, int nValue2, int nValue3) = 0;
};

// The channel to the launcher. On this platform the launcher talks over nothing but the
// connection, so the operations keep their plain answers.
class IMsgChannel {
public:
  virtual ~IMsgChannel() = default;
  virtual int open() = 0;
  virtual int close() = 0;
  // Stores the listener; 1.
  virtual int setListener(IMsgChannelListener* pListener) = 0;
  // Passes the three values to the listener when one is set; 0.
  virtual int notify(int nValue1, int nValue2, int nValue3) = 0;
  virtual bool isSet(int nKind, int nValue) = 0;
};

// The three values cut from a command line.
struct LaunchKeys {
  std::string strChannel;
  std::string strId;
  std::string strLaunchPara;
  // Whether the line holds the launcher's "LAUNCHPARA=" key at all (its value may be empty).
  bool bHandOver = false;
};

class CMsgChannel : public IMsgChannel {
public:
  // The operator's channel ids of the platform's lobby and of the social network.
  static constexpr unsigned int kLobbyChannelId = 10001;
  static constexpr unsigned int kSocialChannelId = 10002;

  CMsgChannel() = default;

  int open() override { return 0; }
  int close() override { return 0; }
  int setListener(IMsgChannelListener* pListener) override;
  int notify(int nValue1, int nValue2, int nValue3) override;
  bool isSet(int nKind, int nValue) override { return (void)nKind, nValue != 0; }

  // The command-line entry.
  void onCommandLine(const char* szCommandLine);
  // Cuts the keys out of the command line, falls back to "LaunchCfg.ini" for an empty
  // channel, and applies the values. A line without the launcher's "LAUNCHPARA=" key (a start
  // outside the launcher) hands nothing over: the login kind and the launch parameters stay as
  // they are, and only the channel's platform is stored.
  void Setkeys(const std::string& strCommandLine);
  void applyLaunchParams(const std::string& strChannel, const std::string& strLaunchPara, const std::string& strId);

  // Where the values go; by default the frame dispatcher's facade. Null drops them.
  void setGameService(LMFramework::IGameServiceFacade* pService) {
    m_pService = pService;
    m_bServiceSet = true;
  }

  // Each key's value: from just after its first occurrence up to the next key found later
  // in the line, or the end; empty for a key not found. Nothing is trimmed.
  static LaunchKeys CutKeys(const std::string& strCommandLine);
  // The command line for the log: the program, its own options and a numeric "Channel="
  // shown; every other word shows at most its key, its value masked.
  static std::string MaskForLog(const std::string& strCommandLine);
  // Leading white space skipped, digits up to the first non-digit (saturating); 0 without.
  static unsigned int ParseChannelId(const std::string& strChannel);
  // The platform string of a channel id; the lobby's for every id but the social network's.
  static std::string PlatformStringOf(unsigned int uPlatformId);
  // The integer "PfId" of section "PfId" of "LaunchCfg.ini" beside the executable; 0 when
  // the file or the key is missing.
  static int ReadLaunchConfigPfId();

private:
  // Where the values go: the facade set, or the frame dispatcher's; null when there is none.
  LMFramework::IGameServiceFacade* service() const;
  // Stores the platform string and the platform id of a channel id.
  static void storePlatform(LMFramework::IGameServiceFacade* pService, unsigned int uPlatformId);

  IMsgChannelListener* m_pListener = nullptr;
  [[maybe_unused]] int m_nValue = 0;
  LMFramework::IGameServiceFacade* m_pService = nullptr;
  bool m_bServiceSet = false;
};
