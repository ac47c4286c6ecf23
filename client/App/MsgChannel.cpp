// The launcher's hand-over on the command line.
#include "App/MsgChannel.h"

#include <cctype>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>
#include <algorithm>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/LoginInfoData.h"
#include "framework/Frame/GameServiceFacade.h"
#include "framework/Frame/LMFrameDispatcher.h"
#include "platform/ProgramDir.h"
#include "sdk/INIConfig.h"
#include "sdk/Log/LMLog.h"

namespace {

// Cuts the launcher's values out of the command line and stores them for the login. Setkeys logs
// the line masked, cuts it and fills an empty channel from the configuration file; a hand-over
// then goes through applyLaunchParams, a plain start straight to storePlatform. Both need a
// game-service facade at that moment, or the values are dropped. The order of these keys is fixed:
// CutKeys reads the spans by index, and MaskForLog takes the first key as the channel.
const char* const kKeys[] = {"Channel=", "ID=", "LAUNCHPARA="};
constexpr size_t kKeyCount = sizeof(kKeys) / sizeof(kKeys[0]);

struct KeySpan {
  // npos marks a key that was not found; valueEnd then stays npos too and is not read.
  size_t keyPos = std::string::npos;    // where the key starts
  size_t valueEnd = std::string::npos;  // where its value ends
};

// The span of each key in kKeys order.
std::vector<KeySpan> FindKeys(const std::string& line) {
  std::vector<KeySpan> spans(kKeyCount);
  // Start positions of the keys found, plus the line's length as a closing mark. In "ID=7
  // Channel=10001" these are 0, 5 and 18, so the ID value is "7 " with its space, and the channel
  // runs to 18.
  std::vector<size_t> starts;
  for (size_t i = 0; i < kKeyCount; ++i) {
    spans[i].keyPos = line.find(kKeys[i]);
    if (spans[i].keyPos != std::string::npos) starts.push_back(spans[i].keyPos);
  }
  starts.push_back(line.size());
  std::sort(starts.begin(), starts.end());
  for (auto& span : spans) {
    if (span.keyPos == std::string::npos) continue;
    // upper_bound looks for a strictly greater position, which passes over the key's own start. It
    // finds one for every key, because the line's length lies beyond any key's start.
    span.valueEnd = *std::upper_bound(starts.begin(), starts.end(), span.keyPos);
  }
  return spans;
}

std::string ValueOf(const std::string& line, const KeySpan& span, const char* key) {
  if (span.keyPos == std::string::npos) return std::string();
  size_t begin = span.keyPos + std::char_traits<char>::length(key);
  // Two keys can overlap ("ID=" inside "LAUNCHPARA=ID=..."): then the value is empty.
  if (begin >= span.valueEnd) return std::string();
  return line.substr(begin, span.valueEnd - begin);
}

}  // namespace

int CMsgChannel::setListener(IMsgChannelListener* pListener) {
  // The listener is only borrowed and must outlive its use here; setting null makes notify do
  // nothing but return 0.
  m_pListener = pListener;
  return 1;
}

int CMsgChannel::notify(int nValue1, int nValue2, int nValue3) {
  if (m_pListener) m_pListener->onChannelNotify(nValue1, nValue2, nValue3);
  return 0;
}

LaunchKeys CMsgChannel::CutKeys(const std::string& strCommandLine) {
  std::vector<KeySpan> spans = FindKeys(strCommandLine);
  LaunchKeys keys;
  keys.strChannel = ValueOf(strCommandLine, spans[0], kKeys[0]);
  keys.strId = ValueOf(strCommandLine, spans[1], kKeys[1]);
  keys.strLaunchPara = ValueOf(strCommandLine, spans[2], kKeys[2]);
  // Decided by the key's presence, not its value: a bare "LAUNCHPARA=" still counts as a
  // hand-over.
  keys.bHandOver = spans[2].keyPos != std::string::npos;
  return keys;
}

// Works word by word and copies white space unchanged. "landlord Channel=10001 ID=7 --frames 5"
// becomes "landlord Channel=10001 ID=*** --frames ***": an option's separate value is a word of
// its own and is masked as well.
std::string CMsgChannel::MaskForLog(const std::string& strCommandLine) {
  // An allow-list: a launcher or a newer release may hand over any token on this line, so
  // every word but the program, its own options and a numeric channel shows only its key.
  static const char* const kHarmlessWords[] = {"--frames", "--program-dir", "--version"};
  std::string out;
  size_t i = 0;
  bool program = true;
  while (i < strCommandLine.size()) {
    // The cast matters because isspace is undefined for negative char values, which non-ASCII
    // bytes can give.
    if (std::isspace(static_cast<unsigned char>(strCommandLine[i]))) {
      out += strCommandLine[i++];
      continue;
    }
    size_t end = i;
    while (end < strCommandLine.size() && !std::isspace(static_cast<unsigned char>(strCommandLine[end]))) ++end;
    const std::string word = strCommandLine.substr(i, end - i);
    i = end;
    const bool harmless = std::find_if(std::begin(kHarmlessWords), std::end(kHarmlessWords),
                                       [&](const char* w) { return word == w; }) != std::end(kHarmlessWords);
    // The first word is shown whole whatever it holds, so the line must begin with the program's
    // name.
    if (program || harmless) {
      out += word;
      program = false;
      continue;
    }
    const size_t equals = word.find('=');
    if (equals == std::string::npos) {
      out += "***";
      continue;
    }
    const std::string key = word.substr(0, equals + 1);
    const std::string value = word.substr(equals + 1);
    // Also true for an empty value, so a bare "Channel=" is logged as it stands.
    const bool numeric = std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
    out += key;
    out += (key == kKeys[0] && numeric) ? value : std::string("***");
  }
  return out;
}

// Stopping at the first non-digit copes with the white space CutKeys leaves on a value: "10001 "
// gives 10001.
unsigned int CMsgChannel::ParseChannelId(const std::string& strChannel) {
  size_t i = 0;
  while (i < strChannel.size() && std::isspace(static_cast<unsigned char>(strChannel[i]))) ++i;
  uint64_t value = 0;
  for (; i < strChannel.size() && strChannel[i] >= '0' && strChannel[i] <= '9'; ++i) {
    value = value * 10 + static_cast<uint64_t>(strChannel[i] - '0');
    // Checked after each digit, so the 64-bit value cannot wrap: "4294967296" returns UINT32_MAX
    // however many digits follow.
    if (value > UINT32_MAX) return UINT32_MAX;
  }
  return static_cast<unsigned int>(value);
}

// Id 10002 gives "pavilion-10002-html5-10002-pavilion_pingo-pingo". Any other id, 0 included, gets
// the text with 10001, while storePlatform still stores the id it was given.
std::string CMsgChannel::PlatformStringOf(unsigned int uPlatformId) {
  const bool social = uPlatformId == kSocialChannelId;
  const std::string word = social ? "pavilion" : "lumora";
  const std::string id = std::to_string(social ? kSocialChannelId : kLobbyChannelId);
  return word + "-" + id + "-html5-" + id + "-" + word + "_pingo-pingo";
}

int CMsgChannel::ReadLaunchConfigPfId() {
  NOVA::INIConfig config;
  int value = 0;
  if (!config.Open(lm::ProgramDir() + "LaunchCfg.ini")) return 0;
  config.GetIntValue("PfId", "PfId", value, 0);
  return value;
}

// Null is treated as an empty line: no hand-over, and the platform comes from the configuration
// file.
void CMsgChannel::onCommandLine(const char* szCommandLine) { Setkeys(szCommandLine ? szCommandLine : ""); }

void CMsgChannel::Setkeys(const std::string& strCommandLine) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "CMsgChannel::Setkeys====%s", MaskForLog(strCommandLine).c_str());
  LaunchKeys keys = CutKeys(strCommandLine);
  // After this the channel is not empty: a missing file yields "0", hence platform 0. The lobby
  // default in applyLaunchParams therefore applies only to callers that pass an empty channel
  // directly.
  if (keys.strChannel.empty()) keys.strChannel = std::to_string(ReadLaunchConfigPfId());
  if (!keys.bHandOver) {
    // Started without the launcher: the login scene then takes the tester's file or asks for
    // a start from the platform's lobby, instead of a hand-over login with nothing to hand over.
    const unsigned int platformId = ParseChannelId(keys.strChannel);
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "CMsgChannel::Setkeys: no launcher hand-over, platform %u", platformId);
    storePlatform(service(), platformId);
    return;
  }
  applyLaunchParams(keys.strChannel, keys.strLaunchPara, keys.strId);
}

LMFramework::IGameServiceFacade* CMsgChannel::service() const {
  // The flag tells a facade deliberately set to null from one not set at all; only the latter
  // falls back to the dispatcher, which is asked anew on each call.
  if (m_bServiceSet) return m_pService;
  LMFrameDispatcher* dispatcher = LMFrameDispatcher::GetInstancePtr();
  return dispatcher ? dispatcher->getGameService() : nullptr;
}

void CMsgChannel::storePlatform(LMFramework::IGameServiceFacade* pService, unsigned int uPlatformId) {
  if (pService == nullptr) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "CMsgChannel: no game service, launch values of platform %u dropped", uPlatformId);
    return;
  }
  pService->setPlatformString(PlatformStringOf(uPlatformId));
  pService->setPlatformId(uPlatformId);
}

void CMsgChannel::applyLaunchParams(const std::string& strChannel, const std::string& strLaunchPara,
                                    const std::string& strId) {
  (void)strId;  // handed over but not used by the client
  const unsigned int platformId = strChannel.empty() ? kLobbyChannelId : ParseChannelId(strChannel);
  std::string param1 = strLaunchPara;
  std::string param2 = strLaunchPara;
  // Split at the first comma only: "a,b,c" gives "a" and "b,c". Without a comma both parameters
  // hold the whole text.
  size_t comma = strLaunchPara.find(',');
  if (comma != std::string::npos) {
    param1 = strLaunchPara.substr(0, comma);
    param2 = strLaunchPara.substr(comma + 1);
  }
  // Set before the facade is looked up, so the login kind changes even when the other values are
  // dropped. The data manager must already exist.
  LMDataManager::GetInstancePtr()->getLoginInfoData()->setLoginType(E_LOGIN_TYPE_LOBBY);

  LMFramework::IGameServiceFacade* facade = service();
  if (facade != nullptr) {
    facade->setLaunchParam1(param1);
    facade->setLaunchParam2(param2);
  }
  storePlatform(facade, platformId);
}
