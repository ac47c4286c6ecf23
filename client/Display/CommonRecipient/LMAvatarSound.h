// The table's one voice player: turns a seat's action or played card type into the voice file of
// that seat's avatar (its own folder, or "Man"/"Woman" by the avatar's sex), with the few fixed
// effects that go before some voices, and the lobby's "try" phrase of an avatar. Every sound goes
// out as a music-control request (100236) on the local bus; the music controller plays it.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/Event/EventHandler.h"

namespace LMFramework {
class LMEventParam;
}

enum LMAvatarSoundResType {
  LM_EFFECT_DEAL = 0,
  LM_EFFECT_ORDER = 1,
  LM_EFFECT_NOT_ORDER = 2,
  LM_EFFECT_ROB = 3,
  LM_EFFECT_NOT_ROB = 4,
  LM_EFFECT_GIVE = 5,
  LM_EFFECT_NOT_GIVE = 6,
  LM_EFFECT_MUTIPLY = 7,
  LM_EFFECT_NOT_MUTIPLY = 8,
  LM_EFFECT_SHARE = 9,
  LM_EFFECT_MUTIPLY_SUPER = 10,
  LM_EFFECT_MUTIPLY_SUPER_SPECIAL = 11,
  LM_EFFECT_SCORE_ORDER = 12,
  LM_EFFECT_SCORE_NOT_ORDER = 13,
  LM_EFFECT_CHAT = 14,
  LM_EFFECT_TRY_VOICE = 15,
  LM_EFFECT_WARNING = 16,
  LM_EFFECT_CARD_TYPE = 17,
  LM_EFFECT_BEAT = 18,
};

struct LMAvatarSoundParam {
  int enmResType = LM_EFFECT_DEAL;
  int8_t cViewChair = 0;
  // Bid points, chat phrase id, warning count or the card number of a single, pair or triple.
  int nValue = 0;
  int nCardType = 0;
  // 0: the avatar of the player on cViewChair.
  int nAvatarID = 0;
  int nMusicKind = 1;
};

// One record of the chat voice table (table 3) as the voice player reads it.
struct LMChatVoiceEntry {
  int32_t nPhraseID = 0;
  int32_t nAvatarID = 0;
  int32_t nOwnVoice = 0;
  std::string strText;
  // Scene ids separated by ";" where the phrase is not offered.
  std::string strSceneList;
};

class LMAvatarSound : public IEventHandler {
public:
  static constexpr const char* kDealSound = "Special/Special_Dispatch.ogg";
  static constexpr const char* kMultiplySound = "Special/Special_Multiply.ogg";
  static constexpr const char* kSuperMultiplySound = "Special/Special_Chaojijiabei.ogg";
  // Configuration tables read.
  static constexpr int kAvatarTable = 13;
  static constexpr int kChatVoiceTable = 3;
  // The statistic of a try phrase.
  static constexpr int kStatAvatarDetail = 29200;
  static constexpr int kStatTrySound = 29201;

  static LMAvatarSound* getInstance();

  void playEffect(LMAvatarSoundParam param);
  // A stop request: the dealing sound's path for LM_EFFECT_DEAL, an empty path otherwise.
  void stopEffect(int enmResType);
  // The avatar's chat voices, else the common ones (avatar 0); true when the avatar has its own.
  bool getChatVoiceList(int nAvatarID, std::vector<LMChatVoiceEntry>& out);
  // The avatar's own phrases (own-voice flag positive), in table order.
  void getOwnVoiceList(int nAvatarID, std::vector<LMChatVoiceEntry>& out);
  bool hasOwnVoice(int nAvatarID);
  bool isTryVoicePlaying(int enmResType);

  // Tests: the process-wide rob and pass counters and the last try phrase start again, no try
  // phrase is playing and refused folders are logged again.
  static void resetCounters();

private:
  LMAvatarSound();
  ~LMAvatarSound() override = default;

  // The folder of the avatar's voices; false when the avatar or its record is missing.
  bool voiceFolder(int nAvatarID, std::string& folder);
  std::string tryVoicePath(const std::string& folder, int nAvatarID);
  void playSoundFile(const std::string& path, int nMusicKind);
  int onSoundPlayCallBack(int nEventID, LMFramework::LMEventParam* pParam);
  std::vector<LMChatVoiceEntry> chatVoices();

  std::map<int, std::string> m_mapCardTypeSound;
  std::string m_strTryVoicePath;
  // Own folders refused as not plain names, each logged once.
  std::set<std::string> m_setRefusedFolders;
};
