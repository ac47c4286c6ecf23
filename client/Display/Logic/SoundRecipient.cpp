// Sound paths and sound requests of the recipients.
#include "Display/Logic/SoundRecipient.h"

#include "Data/Sub/AvatarBaseData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMMusicParam.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {

namespace {

// The speaker's gender letter: 'M' for chair -1, a missing seat or a missing avatar.
char SpeakerSex(int8_t cViewChair) {
  // Chair -1 means no particular speaker, so the player data is not consulted.
  if (cViewChair == -1) return LMAvatarBaseData::kDefaultSex;
  LMDataManager* data = LMDataManager::GetInstancePtr();
  LMPlayerData* player = data ? data->GetPlayerDataByViewChair(cViewChair) : nullptr;
  LMAvatarBaseData* avatars = LMAvatarBaseData::GetInstancePtr();
  if (!player || !avatars) return LMAvatarBaseData::kDefaultSex;
  return avatars->getAvartarSex(player->GetAvatarID());
}

}  // namespace

std::string CSoundRecipient::getSoundPath(int nSoundID, int8_t cViewChair) {
  std::string prefix;
  // The division drops the last three digits: 35 falls in group 0, 1035 in group 1 and 2035 in
  // group 2.
  switch (nSoundID / 1000) {
    case 0: prefix = "MusicEx/"; break;
    case 1: prefix = "Special/"; break;
    // Any letter other than 'M' selects the woman's folder; the file name begins with "Man_" in
    // both.
    case 2: prefix = SpeakerSex(cViewChair) == 'M' ? "Man/Man_" : "Woman/Man_"; break;
    default: break;
  }
  if (prefix.empty())
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[getSoundPath]: no such path! id=%d, chair=%d", nSoundID,
           static_cast<int>(cViewChair));
  // An empty prefix is still returned, and playSound then sends the bare file name.
  return prefix;
}

void CSoundRecipient::playSound(int nSoundID, int8_t cViewChair) {
  LMMusicParam param;
  // The same grouping decides the operation: id 35 is background music, while 1035, 2035 and ids
  // of unknown groups are effects.
  param.m_enmOperation = nSoundID / 1000 != 0 ? LM_EFFECT_PLAY : LM_BG_MUSIC_PLAY;
  std::string file;
  LMDataManager* data = LMDataManager::GetInstancePtr();
  // Without the game data the file name stays empty, yet the request is still sent with the folder
  // prefix alone.
  if (LMOuterGameData* outer = data ? data->getOuterGameData() : nullptr)
    file = outer->getSoundByID(static_cast<uint32_t>(nSoundID));
  param.setMusicPath(getSoundPath(nSoundID, cViewChair) + file);
  // The parameter lives on this stack frame, so a receiver must not keep the pointer after the
  // call.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_MUSIC_CONTROL, &param);
}

}  // namespace NDisplay
