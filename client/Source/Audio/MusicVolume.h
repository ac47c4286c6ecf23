// The sound requests of the panels that play reward sounds or set volumes: each goes at once to
// the music controller as a client-inner window event from the UI event centre.
#pragma once

// Plays the effect at the path (under the sound folder); exclusive stops the playing effects
// first.
void playSoundEffect(const char* szPath, bool bExclusive);
// 0.0 (silent) to 1.0 (full).
void setBackgroundMusicVolume(float fVolume);
void setEffectVolume(float fVolume);
