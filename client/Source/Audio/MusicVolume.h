// The two volume requests of the settings and the scripts: each goes to the music controller as
// a client-inner window event, queued for the next frame.
#pragma once

// 0.0 (silent) to 1.0 (full).
void setBackgroundMusicVolume(float fVolume);
void setEffectsVolume(float fVolume);
