// The game's sound and music: background music, effects, vibration and the music controller.
#pragma once

#include <memory>
#include <string>

#include "framework/Event/LMEventHandle.h"
#include "framework/Event/Param/LMEventParam.h"

class IAppSound {
public:
  virtual void pauseBackgroundMusic() = 0;
  virtual void resumeBackgroundMusic() = 0;
  virtual void setMusicEnabled(bool enabled) = 0;
  virtual void setEffectEnabled(bool enabled) = 0;
  virtual void setVibrateEnabled(bool enabled) = 0;
  virtual bool isBackgroundMusicPlaying() = 0;
  virtual void setBackgroundMusicVolume(float volume) = 0;
  // A music parameter with that command and resource path.
  virtual std::unique_ptr<LMFramework::LMEventParam> makeMusicParam(int command, const std::string& path) = 0;
  // The music controller's handle (made on first call).
  virtual LMFramework::LMEventHandle getMusicControllerHandle() = 0;

protected:
  ~IAppSound() = default;
};
