// The parameter of every sound request (LM_EV_UI_MUSIC_CONTROL): an operation, a path under
// the sound folder, a switch value and a volume.
#pragma once

#include <string>

#include "framework/Event/Param/LMEventParam.h"

// The operations the music controller carries out.
enum LMMusicOperation {
  LM_MUSIC_INVALID = 0,
  LM_EFFECT_PLAY = 1,
  LM_LONG_EFFECT = 2,
  LM_BG_MUSIC_PLAY = 3,
  LM_BG_MUSIC_PAUSE = 4,
  LM_BG_MUSIC_STOP = 5,
  LM_VIBRATE_PLAY = 6,
  LM_SET_EFFECT_ENABLE = 7,
  LM_SET_MUSIC_ENABLE = 8,
  LM_SET_VIBRATE_ENABLE = 9,
  LM_EFFECT_PLAY_MUTEX = 10,
  LM_EFFECT_STOP = 11,
  LM_BG_MUSIC_VOLUME = 12,
  LM_EFFECT_VOLUME = 13,
};

class LMMusicParam : public LMFramework::LMEventParam {
public:
  // Copies the four values.
  LMFramework::LMEventParam* Clone() const override;
  void setMusicPath(const std::string& path) { m_strResPath = path; }

  std::string m_strResPath;
  int m_enmOperation = LM_MUSIC_INVALID;
  bool m_bEnable = false;
  float m_fParam = 0.f;
};
